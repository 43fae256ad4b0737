/*
 * Two kinds of stored flags decide whether the prompt opens: one for each of the two levels and
 * one that rules out both. ShowRateUsPanel only reads them, and the answer buttons write them, so
 * what the player presses now settles what a later call shows.
 */
#include "game/menus/RateUsScript.h"

#include "game/flow/LinkToast.h"
#include "game/flow/SceneUi.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SdkConfig.h"

namespace trifront {

TRIFRONT_REGISTER(RateUsScript, Component) {
  type.Field("rateUsPanel", &RateUsScript::rateUsPanel);
  type.Field("starsPanel", &RateUsScript::starsPanel);
  type.Field("thanksPanel", &RateUsScript::thanksPanel);
  type.Operation("OnStarsClick", &RateUsScript::OnStarsClick);
  type.Operation("OnLaterBtnClick", &RateUsScript::OnLaterBtnClick);
  type.Operation("OnNeverButtonClick", &RateUsScript::OnNeverButtonClick);
  type.Operation("OnOkBtnClick", &RateUsScript::OnOkBtnClick);
  type.Operation("Restart", &RateUsScript::Restart);
}

void RateUsScript::OnCreate() {
  if (!instance) instance = this;
}

// Showing the prompt sets no flag, so one closed with OK comes up again at the next call for that
// level. Other levels do nothing.
void RateUsScript::ShowRateUsPanel(LevelNum level) {
  const char* key = level == LevelNum::Level_3 ? keys::kLevel3RateUsShown
                    : level == LevelNum::Level_6 ? keys::kLevel6RateUsShown
                                                 : nullptr;
  if (!key) return;
  const PrefsStore& prefs = GamePrefs(GetEngine());
  if (prefs.GetInt(keys::kNeverShowRateUs) != 0) {
    Show(rateUsPanel, false);
  } else if (prefs.GetInt(key) == 0) {
    Show(rateUsPanel, true);
  }
}

// A value other than 1 skips the store page but still thanks the player and ends the prompts. The
// thanks state plays on the animator of rateUsPanel, not of thanksPanel.
void RateUsScript::OnStarsClick(int fiveStars) {
  if (fiveStars == 1) {
    if (const SdkConfig* config = GetEngine().GetService<SdkConfig>()) LinkToast::Open(GetEngine(), config->StorePageAddress());
  }
  Show(thanksPanel, true);
  GamePrefs(GetEngine()).SetInt(keys::kNeverShowRateUs, 1);
  SceneObject* panel = rateUsPanel.Get();
  anim::Animator* animator = panel ? panel->GetComponent<anim::Animator>() : nullptr;
  if (animator) animator->Play(kThanksState);
}

// The flags decide, not the prompt on screen: the first call sets the level-3 flag and the second
// the level-6 one. Further calls only close the panel.
void RateUsScript::OnLaterBtnClick() {
  PrefsStore& prefs = GamePrefs(GetEngine());
  if (prefs.GetInt(keys::kLevel3RateUsShown) == 0) {
    prefs.SetInt(keys::kLevel3RateUsShown, 1);
  } else if (prefs.GetInt(keys::kLevel6RateUsShown) == 0) {
    prefs.SetInt(keys::kLevel6RateUsShown, 1);
  }
  Show(rateUsPanel, false);
}

void RateUsScript::OnNeverButtonClick() {
  GamePrefs(GetEngine()).SetInt(keys::kNeverShowRateUs, 1);
  Show(rateUsPanel, false);
}

void RateUsScript::OnOkBtnClick() { Show(rateUsPanel, false); }

void RateUsScript::Restart() {
  const Scene* running = Object().GetScene();
  if (!running) {
    Log::Error("rate-us: '{}' belongs to no scene to restart", Object().Name());
    return;
  }
  GetEngine().LoadSceneAsync(running->Name());
}

}  // namespace trifront
