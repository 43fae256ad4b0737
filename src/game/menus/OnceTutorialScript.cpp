/*
 * Each enabling resets the time settings, sends a profile whose kIsOT is still 0 to the flag panel
 * and empties the rosters. TriggerProfileSelectionT ends the guide by writing the flags that keep
 * it from coming back.
 */
#include "game/menus/OnceTutorialScript.h"

#include "game/flow/SceneUi.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"

namespace trifront {

TRIFRONT_REGISTER(OnceTutorialScript, Component) {
  type.Field("countrySelection", &OnceTutorialScript::countrySelection);
  type.Field("profileSelection", &OnceTutorialScript::profileSelection);
  type.Field("mm", &OnceTutorialScript::mm);
  type.Field("userStatsHolder", &OnceTutorialScript::userStatsHolder);
  type.Operation("TriggerProfileSelectionT", &OnceTutorialScript::TriggerProfileSelectionT);
}

namespace {
constexpr float kFixedStepSeconds = 0.02f;
}

void OnceTutorialScript::OnEnable() {
  Time& time = GetTime();
  // Normal speed and 50 fixed steps a second apply from here, whatever was in force before.
  time.SetTimeScale(1);
  time.SetFixedDeltaTime(kFixedStepSeconds);
  if (GamePrefs(GetEngine()).GetInt(keys::kIsOT) == 0) {
    Show(mm, false);
    Show(countrySelection, true);
  }
  userStatsHolder = UserStatsHolder::Instance;
  if (UserStatsHolder* holder = userStatsHolder.Get()) {
    holder->TeamANames.clear();
    holder->TeamBNames.clear();
    holder->TeamAFlagSprites.clear();
    holder->TeamBFlagSprites.clear();
  }
}

void OnceTutorialScript::TriggerProfileSelectionT() {
  PrefsStore& prefs = GamePrefs(GetEngine());
  if (prefs.GetInt(keys::kIsOT1) != 0) return;
  Show(profileSelection, true);
  Show(mm, false);
  // Both flags are written here and not in OnEnable, so a guide left before this point starts
  // again at the next opening.
  prefs.SetInt(keys::kIsOT1, 1);
  prefs.SetInt(keys::kIsOT, 1);
}

}  // namespace trifront
