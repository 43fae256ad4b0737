/*
 * Ends the first level's intro, either by the motion's last event or early on Back, and hands the
 * scene over to the game. Both ways meet in EndIntro, which runs once and records its frame so
 * that HoldsBack can cover the rest of it.
 */
#include "game/campaign/LevelIntro.h"

#include "game/campaign/LevelOneManager.h"
#include "game/flow/SceneUi.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/engine/Time.h"
#include "platform/input/ActionNames.h"
#include "platform/input/InputSystem.h"

namespace trifront {

TRIFRONT_REGISTER(LevelIntro, Component) {
  type.Field("figure", &LevelIntro::figure);
  type.Field("ended", &LevelIntro::ended);
  type.Operation("LeaveFigure", &LevelIntro::LeaveFigure);
  type.Operation("EndIntro", &LevelIntro::EndIntro);
  type.Operation("Skip", &LevelIntro::Skip);
}

bool LevelIntro::HoldsBack() {
  const LevelIntro* intro = Current.Get();
  if (!intro) return false;
  if (!intro->ended) return intro->IsActiveAndEnabled();
  // The ending frame still counts, so the answer is the same whether the caller updates before or
  // after this component.
  return intro->endedFrame == intro->GetTime().frameCount;
}

void LevelIntro::OnEnable() {
  if (!ended) Current = this;
}

void LevelIntro::OnUpdate() {
  if (ended) return;
  const input::InputSystem* input = GetEngine().GetSystem<input::InputSystem>();
  if (input && input->ActionDown(input::actions::kBack)) Skip();
}

void LevelIntro::LeaveFigure() { Show(figure, false); }

void LevelIntro::EndIntro() {
  if (ended) return;
  ended = true;
  endedFrame = GetTime().frameCount;
  // Stop first: the motion's later events must not fire into the game that now begins.
  if (auto* player = Object().GetComponent<anim::LegacyAnimation>()) player->Stop();
  // These are the four objects LevelOneManager::OnStart hid; one missing here would stay hidden
  // after the intro.
  if (const LevelOneManager* steps = Object().GetComponent<LevelOneManager>()) {
    Show(steps->UI, true);
    Show(steps->player, true);
    Show(steps->grenade, true);
    Show(steps->targets, true);
  }
  Object().SetActive(false);
}

void LevelIntro::Skip() { EndIntro(); }

}  // namespace trifront
