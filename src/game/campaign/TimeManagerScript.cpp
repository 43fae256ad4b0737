/*
 * Slows the game clock on request and lets it climb back to full speed. DoSlowMotion sets the
 * scale and the slowing flag, OnUpdate raises the scale frame by frame, and Timesss is the
 * scheduled end that forces it to 1.
 */
#include "game/campaign/TimeManagerScript.h"

#include "game/flow/LevelManagerScript.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace trifront {

TRIFRONT_REGISTER(TimeManagerScript, Component) {
  type.Field("LMS", &TimeManagerScript::LMS);
  type.Field("player", &TimeManagerScript::player);
  type.Field("slowDownFactor", &TimeManagerScript::slowDownFactor);
  type.Field("slowDownLength", &TimeManagerScript::slowDownLength);
  type.Operation("DoSlowMotion", &TimeManagerScript::DoSlowMotion);
  type.Operation("Timesss", &TimeManagerScript::Timesss);
}

void TimeManagerScript::OnCreate() {
  if (!Instance) Instance = this;
  if (GetTime().timeScale < 1.0f) GetTime().SetTimeScale(1.0f);
}

void TimeManagerScript::DoSlowMotion() {
  Time& time = GetTime();
  time.SetTimeScale(slowDownFactor);
  // Finer physics steps so bodies and bullets stay smooth in the slowed clock.
  time.SetFixedDeltaTime(time.timeScale * kPhysicsStepPerScale);
  slowing = true;
  CallLater("Timesss", kRestoreAfterSeconds);
}

void TimeManagerScript::Timesss() {
  GetTime().SetTimeScale(1.0f);
  slowing = false;
}

void TimeManagerScript::OnUpdate() {
  const LevelManagerScript* manager = LMS.Get();
  const SceneObject* p = player.Get();
  // A paused game must not climb, or the update would start the stopped clock again.
  if (!slowing || !manager || manager->isGamePause || !p || !p->ActiveInHierarchy()) return;
  Time& time = GetTime();
  // Uses unscaled time, so the climb does not slow down with the clock: with a length of 2, a
  // frame of 0.02 s adds 0.01. A length of zero or less restores full speed at once.
  const float climb = slowDownLength > 0 ? time.unscaledDeltaTime / slowDownLength : 1.0f;
  time.SetTimeScale(std::clamp(time.timeScale + climb, 0.0f, 1.0f));
  if (time.timeScale >= 1.0f) slowing = false;
}

}  // namespace trifront
