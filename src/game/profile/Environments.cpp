/*
 * Keeps the environment table and looks up rows and launch scenes by id.
 */
#include "game/profile/Environments.h"

#include "game/profile/ProfileKeys.h"

namespace trifront {

const std::array<EnvironmentInfo, 3>& Environments() {
  // Rows must stay in id order from 1, because FindEnvironment goes by position and does not read
  // the id field.
  static const std::array<EnvironmentInfo, 3> table = {{
      {1, "PoolParty_Gameplay", keys::kPoolEnvProgress, keys::kTDM_PoolEnvProgress, "levels/pool.json"},
      {2, "Tunnel_Gameplay", keys::kTurrenEnvProgress, keys::kTDM_TurrenEnvProgress, "levels/tunnel.json"},
      {3, "Forest_Gameplay", keys::kForestEnvProgress, keys::kTDM_ForestEnvProgress, "levels/forest.json"},
  }};
  return table;
}

const EnvironmentInfo* FindEnvironment(int envId) {
  if (envId < 1 || envId > 3) return nullptr;
  // Id 1 reads index 0 and id 3 reads index 2.
  return &Environments()[static_cast<size_t>(envId - 1)];
}

std::string_view LaunchScene(int envId) {
  if (envId == 0) return kMainMenuScene;
  const EnvironmentInfo* env = FindEnvironment(envId);
  return env ? env->sceneName : std::string_view();
}

}  // namespace trifront
