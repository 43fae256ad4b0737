#pragma once
// The flag panel: the player picks the flag shown beside their name in the menu and on the
// team-deathmatch rosters. Opened from a panel (the main panel's flag, the profile page's),
// it returns there, after a choice or on its back button; opened by the first-run guide it
// returns to the main panel.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

namespace ui {
class Image;
}

class FlagSelectionHandler : public Component {
  TRIFRONT_COMPONENT(FlagSelectionHandler)
 public:
  std::vector<Handle<ui::Image>> flags;  // the flag buttons' images
  std::vector<ObjectHandle> isSelected;  // one selection marker per flag
  std::vector<SpriteRef> flagsSprites;   // entry i is flag i, as in every flag list of the game
  ObjectHandle returnPanel;              // run time: the panel it was opened from

  void OnEnable() override;

  void OpenFrom(SceneObject* panel);  // hides panel and shows the flags until a choice or back
  void BtnBack();                     // closes without a choice
  void OnFlayClick(int flagID);  // bound to each flag button with its index
  void DisableAnimator();        // the panel has no animator here; kept for the panel's bindings

 private:
  void Return();
};

}  // namespace trifront
