#pragma once
// A level-selection panel of the main menu, for either mode: numbered level buttons on pages
// of twelve, open up to the environment's stored progress, the newest open one highlighted.
// A campaign level launches its mission; a deathmatch level opens the roster screen.

#include "platform/engine/Registry.h"

#include <optional>
#include <vector>

namespace trifront {

namespace ui {
class Button;
}

class LevelSelectionScript : public Component {
  TRIFRONT_COMPONENT(LevelSelectionScript)
 public:
  static inline Handle<LevelSelectionScript> Instance;  // the last one created
  static constexpr int kLevelsPerPage = 12;
  static constexpr int kLastPage = 8;  // levels 97 to 100

  std::vector<ObjectHandle> levelButtons;  // entry i is level i + 1; child 0 its lock, child 1 its highlight
  std::vector<ObjectHandle> levelText;     // the number label of each button
  std::vector<ObjectHandle> highLighter;   // every highlight
  std::vector<ObjectHandle> screens;       // the pages
  int selectedScreenID = 0;
  int clickedEnvID = 0;                    // [1, 3], from the main menu when the panel opens
  Handle<ui::Button> btnScreenN;
  Handle<ui::Button> btnScreenP;

  void OnCreate() override;
  void OnEnable() override;

  void OnLevelClick(int levelID);
  void PScreenClick();
  void NScreenClick();
  void SetScreen(int screenID);
  void checkMode(int modeNum);
  void LockLevels();
  void SetUnLockingStatus(int envID);

  // The campaign page that holds the newest open level; none for a progress outside 1 to 100.
  static std::optional<int> CampaignPageFor(int progress);

 private:
  bool Deathmatch() const;
  int ProgressOf(int envID) const;
  void ShowPage(int page);
  void HighlightNewest(int progress);
  void OpenLevelsUpTo(int progress);
};

}  // namespace trifront
