#include "game/profile/UserStatsHolder.h"

namespace trifront {

TRIFRONT_REGISTER(UserStatsHolder, Component) {
  type.Field("envSceneNames", &UserStatsHolder::envSceneNames);
  type.Field("selectedWeaponOneName", &UserStatsHolder::selectedWeaponOneName);
  type.Field("selectedWeaponTwoName", &UserStatsHolder::selectedWeaponTwoName);
  type.Field("selectedEnvID", &UserStatsHolder::selectedEnvID);
  type.Field("selectedLevelID", &UserStatsHolder::selectedLevelID);
  type.Field("selectedMode", &UserStatsHolder::selectedMode);
  type.Field("TeamANames", &UserStatsHolder::TeamANames);
  type.Field("TeamBNames", &UserStatsHolder::TeamBNames);
  type.Field("TeamAFlagSprites", &UserStatsHolder::TeamAFlagSprites);
  type.Field("TeamBFlagSprites", &UserStatsHolder::TeamBFlagSprites);
  type.Field("totalPlayer", &UserStatsHolder::totalPlayer);
}

void UserStatsHolder::OnCreate() {
  UserStatsHolder* survivor = Instance.Get();
  if (survivor && survivor != this) {
    // Deactivated as well as destroyed, so that no lookup finds this copy while it waits
    // for the end of the frame.
    Object().SetActive(false);
    GetEngine().Destroy(Object());
    return;
  }
  Instance = this;
  GetEngine().KeepAcrossLoads(Object());
}

}  // namespace trifront
