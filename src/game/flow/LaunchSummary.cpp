/*
 * Fills three labels once, at start, from the selection holder, or with the scene's name and a "No
 * launch" note when there is no holder. Names come from the configured lists, and an id without an
 * entry still gets a numbered label.
 */
#include "game/flow/LaunchSummary.h"

#include "game/flow/SceneUi.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/ui/Text.h"

namespace trifront {

TRIFRONT_REGISTER(LaunchSummary, Component) {
  type.Field("environmentText", &LaunchSummary::environmentText);
  type.Field("modeText", &LaunchSummary::modeText);
  type.Field("levelText", &LaunchSummary::levelText);
  type.Field("environmentNames", &LaunchSummary::environmentNames);
  type.Field("modeNames", &LaunchSummary::modeNames);
}

namespace {
// Bounds-checked, so callers can pass an index worked out from an id they have not tested.
std::string NameOr(const std::vector<std::string>& names, int index, const std::string& fallback) {
  if (index < 0 || static_cast<size_t>(index) >= names.size()) return fallback;
  return names[static_cast<size_t>(index)];
}
}  // namespace

void LaunchSummary::OnStart() {
  const UserStatsHolder* holder = UserStatsHolder::Instance.Get();
  if (!holder) {  // started on its own (--scene), not from the menu
    // Index -1 is in no list, so this takes the fallback: the scene's name, or nothing without a
    // scene.
    SetLabel(environmentText, NameOr(environmentNames, -1, Object().GetScene() ? Object().GetScene()->Name() : ""));
    SetLabel(modeText, "No launch");
    SetLabel(levelText, "");
    return;
  }
  // Environment ids count from 1: id 2 reads entry 1, while id 0 becomes index -1 and shows
  // "Environment 0". Modes count from 0 and need no shift.
  SetLabel(environmentText, NameOr(environmentNames, holder->selectedEnvID - 1,
                                   "Environment " + std::to_string(holder->selectedEnvID)));
  SetLabel(modeText, NameOr(modeNames, holder->selectedMode, "Mode " + std::to_string(holder->selectedMode)));
  // A match is launched by the stored level alone; a campaign mission by the holder's.
  const int level = holder->selectedMode == 1 ? GamePrefs(GetEngine()).GetInt(keys::kTDM_Level_Selection)
                                              : holder->selectedLevelID;
  SetLabel(levelText, "Level " + std::to_string(level));
}

}  // namespace trifront
