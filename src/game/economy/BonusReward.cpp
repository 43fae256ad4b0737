/*
 * Checks the stored prize number and claim time against the wall clock, and redraws the bonus
 * panel to match. OnStart runs one check at once and then one every kCheckSeconds, each reading
 * the store afresh, so the progress of the wait is not held in the component. A prize number of 1
 * or less leads to CheckReward, a higher one to Hide. ClaimPrize only moves the stored time to
 * now, and the next check picks that up.
 */
#include "game/economy/BonusReward.h"

#include "game/economy/WallClock.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace trifront {

TRIFRONT_REGISTER(BonusReward, Component) {
  type.Field("t", &BonusReward::t);
  type.Field("timeToClaim", &BonusReward::timeToClaim);
  type.Field("claimTime", &BonusReward::claimTime);
  type.Field("gunNameText", &BonusReward::gunNameText);
  type.Field("gunName", &BonusReward::gunName);
  type.Field("gunImg", &BonusReward::gunImg);
  type.Field("gunSprites", &BonusReward::gunSprites);
  type.Operation("ClaimPrize", &BonusReward::ClaimPrize);
  type.Operation("RewardChecking", &BonusReward::RewardChecking);
}

namespace {
void SetInteractable(ui::Button* button, bool on) {
  if (button) button->interactable = on;
}
}  // namespace

void BonusReward::OnStart() {
  RewardChecking();
  CallRepeating("RewardChecking", kCheckSeconds, kCheckSeconds);
}

void BonusReward::RewardChecking() {
  if (GamePrefs(GetEngine()).GetInt(keys::k1stTime) <= 1) {
    CheckReward();
  } else {
    Hide();
  }
}

// Makes the panel invisible and lets touches through while its object stays active, so the
// repeating check goes on. Without a CanvasGroup nothing is hidden.
void BonusReward::Hide() {
  if (auto* group = GetComponent<ui::CanvasGroup>()) {
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
}

void BonusReward::CheckReward() {
  using namespace std::chrono;
  PrefsStore& prefs = GamePrefs(GetEngine());
  const WallClock::LocalTime now = WallClock::Of(GetEngine()).Now();
  std::string stored = prefs.GetString(keys::kLastClaimed);
  // On the first showing no time is stored yet, so now is written and the first wait starts here.
  if (stored.empty()) {
    stored = WallClock::Format(now);
    prefs.SetString(keys::kLastClaimed, stored);
  }
  std::optional<WallClock::LocalTime> last = WallClock::Parse(stored);
  if (!last || *last > now) {
    Log::Error("{}: the stored \"LastClaimed\" '{}' is {}; the wait starts again from now", Object().Name(), stored,
               last ? "after the clock's time" : "no date and time (YYYY-MM-DD HH:MM:SS)");
    last = now;
    prefs.SetString(keys::kLastClaimed, WallClock::Format(now));
  }
  // "1stTime" is 0 or 1 here, unless a stored value below 0 came in: that offers prize 0.
  const int k = std::max(prefs.GetInt(keys::k1stTime), 0);
  const auto item = static_cast<size_t>(k);
  if (ui::Text* label = gunNameText.Get(); label && item < gunName.size()) label->text = gunName[item];
  if (ui::Image* picture = gunImg.Get(); picture && item < gunSprites.size()) picture->sprite = gunSprites[item];
  // A prize with no entry in claimTime has no wait and can be claimed at once.
  const int waitMinutes = item < claimTime.size() ? claimTime[item] : 0;
  // With a last claim at 10:00:00, a wait of 90 minutes and a clock at 10:30:00, 3600 seconds
  // remain and the label reads "1:0:0".
  const seconds remaining = duration_cast<seconds>(*last + minutes{waitMinutes} - now);

  ui::Button* own = GetComponent<ui::Button>();
  ui::Button* picture = gunImg ? gunImg.Get()->Object().GetComponent<ui::Button>() : nullptr;
  SetInteractable(picture, true);
  ui::Text* label = t.Get();
  if (remaining.count() <= 0) {
    SetInteractable(own, true);
    if (label) label->text = "Claim Now!";
    return;
  }
  SetInteractable(own, false);
  if (!label) return;
  // Hours, minutes and seconds without leading zeros; whole days are not shown.
  const hh_mm_ss parts{remaining % days{1}};
  // The parts stay below 24, 60 and 60, so the text fits the buffer. A wait of 90065 seconds
  // leaves 3665 after the whole day and reads "1:1:5".
  char text[32];
  std::snprintf(text, sizeof text, "%d:%d:%d", static_cast<int>(parts.hours().count()),
                static_cast<int>(parts.minutes().count()), static_cast<int>(parts.seconds().count()));
  label->text = text;
}

void BonusReward::ClaimPrize() {
  // The button goes off at once, not at the next check, so a second press in between does not
  // claim again.
  SetInteractable(GetComponent<ui::Button>(), false);
  GamePrefs(GetEngine()).SetString(keys::kLastClaimed, WallClock::Format(WallClock::Of(GetEngine()).Now()));
}

}  // namespace trifront
