#pragma once
// The profile screen: the player's name (stored when the panel closes), the avatar chooser
// and the lifetime statistics, with a hint on its first opening.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

namespace ui {
class InputField;
class Text;
}  // namespace ui

class ProfileScreenHandler : public Component {
  TRIFRONT_COMPONENT(ProfileScreenHandler)
 public:
  Handle<ui::Text> kills;
  Handle<ui::Text> headshots;
  Handle<ui::Text> rank;
  Handle<ui::InputField> playerNameIF;
  Handle<ui::Text> PlayerNameTag;    // the name label the editor starts from and writes back to
  Handle<ui::Text> IFLengthCounter;  // "<length>/20"
  ObjectHandle avatarScreen;
  ObjectHandle profileScreen;
  std::vector<ObjectHandle> isSelectedPlayerIcon;  // one marker per avatar
  ObjectHandle Ptutorial;                          // the first-opening hint

  void OnEnable() override;
  void OnDisable() override;

  void OnBtnPlayerIconClick(int iconID);
  void OnBtnMainPlayerIconClick();
  void OnBtnPlayerIconSureClick();
  void UpdateTextLength();

  // Characters (not bytes) of a UTF-8 text, as the counter shows them.
  static size_t CharacterCount(std::string_view utf8);
};

}  // namespace trifront
