/*
 * Sets up the rules between the player's activities in the constructor and later lends them the
 * game clock. The rules live in the activities as conditions and listeners, so they hold whoever
 * starts one, including the calls by name.
 */
#include "platform/fps/PlayerEventHandler.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace trifront::fps {

TRIFRONT_REGISTER(PlayerEventHandler, Component) {
  type.Operation("StartActivity", &PlayerEventHandler::StartActivity);
  type.Operation("StopActivity", &PlayerEventHandler::StopActivity);
  type.Operation("ThrowGrenade", &PlayerEventHandler::SendThrowGrenade);
}

PlayerEventHandler::PlayerEventHandler() {
  auto stopsRun = [this] { Run.ForceStop(); };
  Run.AddStartCondition([this] { return !Crouch.Active() && !Zoom.Active() && !Reload.Active() && !Attack.Active(); });
  Crouch.AddStartListener(stopsRun);
  Zoom.AddStartListener(stopsRun);
  Reload.AddStartListener(stopsRun);
  Attack.AddStartListener(stopsRun);
  Zoom.AddStartCondition([this] { return !Reload.Active(); });
  // Reload is already active when this runs, so a listener on the end of Zoom cannot start it
  // again.
  Reload.AddStartListener([this] {
    Zoom.ForceStop();
    Attack.ForceStop();
  });
}

void PlayerEventHandler::OnCreate() {
  // The address is passed, not the value, so each start reads the time of that moment.
  const double* clock = &GetTime().time;
  for (PlayerActivity* a : {&Zoom, &Crouch, &Reload, &Attack, &Run, &Jump}) a->SetClock(clock);
}

void PlayerEventHandler::Poll() {
  const int64_t frame = GetTime().frameCount;
  if (frame == polledFrame) return;
  // Recorded before the poller runs, so a call back into Poll from inside it returns at once
  // instead of recursing.
  polledFrame = frame;
  if (poller) poller();
}

PlayerActivity* PlayerEventHandler::FindActivity(std::string_view name) {
  for (PlayerActivity* a : {&Zoom, &Crouch, &Reload, &Attack, &Run, &Jump}) {
    if (a->Name() == name) return a;
  }
  return nullptr;
}

void PlayerEventHandler::StartActivity(const std::string& name) {
  if (PlayerActivity* a = FindActivity(name)) {
    // A refused start is silent; only an unknown name is logged.
    a->TryStart();
  } else {
    Log::Error("player '{}': no activity '{}'", Object().Path(), name);
  }
}

void PlayerEventHandler::StopActivity(const std::string& name) {
  if (PlayerActivity* a = FindActivity(name)) {
    a->TryStop();
  } else {
    Log::Error("player '{}': no activity '{}'", Object().Path(), name);
  }
}

}  // namespace trifront::fps
