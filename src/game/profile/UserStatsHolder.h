#pragma once
// The selections that travel from the main menu into a level scene: mode, environment,
// level and the deathmatch rosters. The first holder survives every scene load; a copy that
// arrives with a reloaded main menu removes itself at once, so the selections stay. Reach
// it through Instance, the tag "MainDataHolder" or a lookup by type: all give the same one.
// Nothing here is stored; every launch starts from 0.

#include "platform/engine/Registry.h"

#include <string>
#include <vector>

namespace trifront {

class UserStatsHolder : public Component {
  TRIFRONT_COMPONENT(UserStatsHolder)
 public:
  static constexpr const char* kTag = "MainDataHolder";
  static inline Handle<UserStatsHolder> Instance;  // the surviving holder

  std::vector<std::string> envSceneNames;  // editor data; the game's logic does not read it
  std::string selectedWeaponOneName;
  std::string selectedWeaponTwoName;
  int selectedEnvID = 0;    // 1 pool, 2 tunnel, 3 forest; 0 before a choice
  int selectedLevelID = 0;  // level within the environment, from 1
  int selectedMode = 0;     // 0 campaign, 1 team deathmatch
  std::vector<std::string> TeamANames;
  std::vector<std::string> TeamBNames;
  std::vector<SpriteRef> TeamAFlagSprites;
  std::vector<SpriteRef> TeamBFlagSprites;
  int totalPlayer = 0;  // not read by the game's logic

  void OnCreate() override;
};

}  // namespace trifront
