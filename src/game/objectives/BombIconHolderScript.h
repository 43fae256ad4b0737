#pragma once
// The HUD strip of bomb icons (tagged "BombHolder"): one icon per bomb of the campaign level
// still to be planted. A one-bomb level uses icon 1, a two-bomb level icons 0 and 1; team
// deathmatch shows none.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class UserStatsHolder;

class BombIconHolderScript : public Component {
  TRIFRONT_COMPONENT(BombIconHolderScript)
 public:
  static constexpr const char* kTag = "BombHolder";

  std::vector<ObjectHandle> bombIcons;     // entries 0 and 1 are used
  std::vector<int> bombPlantationInLevel;  // bombs per campaign level, entry k for level k + 1;
                                           // empty: the chosen level's plant spots are counted
  Handle<UserStatsHolder> mainMenuData;    // found when it starts
  int SelectedLevel = 0;                   // run time: level number - 1

  // The scene's strip: the object tagged "BombHolder"; null when there is none.
  static BombIconHolderScript* Find(const Engine& engine);

  void OnStart() override;
  void HideIcon(int index);

 private:
  int PlantSpotsOfLevel() const;
  void ShowFor(int bombs);
  void SetIcon(int index, bool shown);
};

}  // namespace trifront
