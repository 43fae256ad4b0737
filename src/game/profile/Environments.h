#pragma once
// The three environments: their ids, scenes and progress keys. Campaign and team
// deathmatch are played in the same scenes.

#include <array>
#include <string_view>

namespace trifront {

inline constexpr char kMainMenuScene[] = "MainMenu";

struct EnvironmentInfo {
  int id;                      // [1, 3]
  const char* sceneName;
  const char* progressKey;     // unlocked campaign levels
  const char* tdmProgressKey;  // unlocked team-deathmatch levels
  const char* levelTable;      // content file of the campaign levels composed after the hand-made ones
};

const std::array<EnvironmentInfo, 3>& Environments();
// Null for an id outside 1 to 3.
const EnvironmentInfo* FindEnvironment(int envId);
// The scene a launch id opens: 0 the main menu, 1 to 3 the environments; empty otherwise.
std::string_view LaunchScene(int envId);

}  // namespace trifront
