#include "platform/fps/PlayerInput.h"

#include "platform/engine/Engine.h"
#include "platform/fps/FpsActions.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace trifront::fps {

TRIFRONT_REGISTER(PlayerInput, Component) {
  type.Field("mouseLook", &PlayerInput::mouseLook);
  type.Field("mouseSensitivity", &PlayerInput::mouseSensitivity);
  type.Field("padLookSpeed", &PlayerInput::padLookSpeed);
  type.Field("padCurve", &PlayerInput::padCurve);
  type.Field("invertLook", &PlayerInput::invertLook);
  type.Operation("StartFiring", &PlayerInput::StartFiring);
  type.Operation("StopFiring", &PlayerInput::StopFiring);
}

void PlayerInput::OnCreate() {
  Instance = this;
  hub = GetComponent<PlayerEventHandler>();
  weapons = GetComponentInChildren<WeaponHandler>(true);
  health = GetComponent<PlayerDamageHandler>();
  eyes = GetComponentInChildren<PlayerCamera>(true);
  if (PlayerEventHandler* h = hub.Get()) h->SetPoller([this] { Gather(); });
}

bool PlayerInput::Held(std::string_view action) const {
  const auto* in = GetEngine().GetSystem<input::InputSystem>();
  return in && in->HasAction(action) && in->Action(action);
}

bool PlayerInput::Pressed(std::string_view action) const {
  const auto* in = GetEngine().GetSystem<input::InputSystem>();
  return in && in->HasAction(action) && in->ActionDown(action);
}

Vec2 PlayerInput::Read(std::string_view action) const {
  const auto* in = GetEngine().GetSystem<input::InputSystem>();
  return in && in->HasAction(action) ? in->Vector(action) : Vec2(0, 0);
}

void PlayerInput::OnDestroy() {
  if (PlayerEventHandler* h = hub.Get()) h->SetPoller({});
  if (Instance.Get() == this) Instance = nullptr;
}

bool PlayerInput::MouseCaptured() const {
  const auto* r = GetEngine().GetSystem<render::RenderSystem>();
  return r && r->MouseCaptured();
}

void PlayerInput::CaptureMouse() {
  auto* r = GetEngine().GetSystem<render::RenderSystem>();
  if (!mouseLook || !r || r->Headless()) return;
  r->SetMouseCaptured(true);
  if (pausedHere) {
    pausedHere = false;
    GetTime().SetTimeScale(1);
  }
}

void PlayerInput::ReleaseMouse(bool pause) {
  auto* r = GetEngine().GetSystem<render::RenderSystem>();
  if (!r || !r->MouseCaptured()) return;
  r->SetMouseCaptured(false);
  if (!pause) return;
  Pause();
  heldBeforePause = true;
}

void PlayerInput::Pause() {
  heldBeforePause = false;
  if (onPause) {
    onPause();
  } else if (GetTime().timeScale > 0) {
    pausedHere = true;
    GetTime().SetTimeScale(0);
  }
}

void PlayerInput::StartFiring() { autoFire = true; }

void PlayerInput::StopFiring() {
  autoFire = false;
  if (PlayerEventHandler* h = hub.Get(); h && h->Attack.Active() && !fireBtnUsed) {
    h->Attack.TryStop();
    if (onStopFiring) onStopFiring(0);
  }
}

Vec2 PlayerInput::PadLook(Vec2 pixels, float dt) const {
  const auto* in = GetEngine().GetSystem<input::InputSystem>();
  const input::ActionSpec* spec = in ? in->Bindings().Find(actions::kLook) : nullptr;
  if (!spec || dt <= 0 || spec->stickSpeed <= 0 || pixels == Vec2(0, 0)) return {0, 0};
  // Back to the stick's tilt (the binding has taken its dead zone off), then the curve.
  Vec2 tilt = pixels / (spec->stickSpeed * dt);
  const float len = glm::length(tilt);
  if (len <= 0) return {0, 0};
  const float live = std::min(len, 1.0f);
  tilt *= std::pow(live, std::clamp(padCurve, 1.0f, 4.0f)) / len;
  return tilt * padLookSpeed * dt;
}

void PlayerInput::Gather() {
  PlayerEventHandler* h = hub.Get();
  if (!h) return;
  const float dt = GetTime().deltaTime;
  Vec2 turn = Read(actions::kTurn);
  bool mouseFire = false;
  const auto* in = GetEngine().GetSystem<input::InputSystem>();
  bool focusLost = false, focusGained = false;
  if (in) {
    for (const auto& e : in->FrameEvents()) {
      focusLost |= e.type == input::InputEvent::Type::FocusLost;
      focusGained |= e.type == input::InputEvent::Type::FocusGained;
    }
  }
  // Away from the window the game waits; back in it, a pause of the input's own ends, unless
  // the mouse must be held again first (a click on the look area does that).
  if (focusLost && !MouseCaptured()) Pause();
  if (focusGained && !focusLost && pausedHere && !heldBeforePause) {
    pausedHere = false;
    GetTime().SetTimeScale(1);
  }
  if (MouseCaptured()) {
    const bool letGo = Pressed(actions::kBack) || focusLost;
    if (letGo) {
      ReleaseMouse(true);
    } else {
      turn += Read(actions::kMouseLook) * mouseSensitivity;
      mouseFire = Held(actions::kMouseFire);
      if (Pressed(actions::kMouseAim)) h->Zoom.TryStart();
      if (in->HasAction(actions::kMouseAim) && in->ActionUp(actions::kMouseAim)) h->Zoom.TryStop();
    }
  }
  const PlayerDamageHandler* d = health.Get();
  if ((d && d->IsDead()) || dt <= 0) {
    h->moveInput = h->lookInput = {0, 0};
    fireBtnUsed = false;
    if (h->Attack.Active()) h->Attack.ForceStop();
    return;
  }

  Vec2 move = Read(actions::kMove);
  turn += PadLook(Read(actions::kLook), dt);
  if (glm::length(move) > 1) move = glm::normalize(move);
  if (invertLook) turn.y = -turn.y;
  // Zoomed in, the view turns in step with what is seen.
  if (PlayerCamera* e = eyes.Get(); e && e->defaultFieldOfView > 0) {
    turn *= std::clamp(e->renderingFieldOfView / e->defaultFieldOfView, 0.05f, 1.0f);
  }
  turn *= std::clamp(aimAssist, 0.05f, 1.0f);
  h->moveInput = move;
  h->lookInput = turn;

  // Firing: the button, or the crosshair's automatic fire.
  fireBtnUsed = Held(actions::kFire) || mouseFire;
  const bool wantFire = fireBtnUsed || autoFire;
  if (wantFire && !firing) {
    firing = h->Attack.TryStart();
  } else if (!wantFire && firing) {
    firing = false;
    h->Attack.TryStop();
    if (onStopFiring) onStopFiring(0);
  }
  if (firing && !h->Attack.Active()) firing = h->Attack.TryStart();

  if (Pressed(actions::kAim)) h->Zoom.TryToggle();
  if (Pressed(actions::kCrouch)) h->Crouch.TryToggle();
  if (Pressed(actions::kJump)) h->Jump.TryStart();
  if (Pressed(actions::kReload)) h->Reload.TryStart();
  if (Pressed(actions::kGrenade)) {
    if (onGrenadeButton) {
      onGrenadeButton();
    } else {
      h->ThrowGrenade.Send();
    }
  }
  if (Pressed(actions::kPause) && onPause) onPause();
  const bool wantRun = Held(actions::kRun);
  if (wantRun && !h->Run.Active() && move.y > 0.5f) h->Run.TryStart();
  if (!wantRun && h->Run.Active()) h->Run.TryStop();

  WeaponHandler* w = weapons.Get();
  for (size_t i = 0; i < actions::kWeaponSlots.size(); ++i) {
    if (!Pressed(actions::kWeaponSlots[i])) continue;
    if (onWeaponSlot) {
      onWeaponSlot(static_cast<int>(i) + 1);
    } else if (w) {
      int n = 0;
      for (size_t k = 0; k < w->WeaponCount(); ++k) {
        Weapon* weapon = w->WeaponAt(k);
        if (weapon && weapon->weaponIndex >= 0 && n++ == static_cast<int>(i)) w->SelectWeaponByName(weapon->Object().Name());
      }
    }
  }
  for (const int step : {1, -1}) {
    if (!Pressed(step > 0 ? actions::kNextWeapon : actions::kPreviousWeapon)) continue;
    if (onCycleWeapon) {
      onCycleWeapon(step);
    } else if (w) {
      w->Cycle(step);
    }
  }
}

}  // namespace trifront::fps
