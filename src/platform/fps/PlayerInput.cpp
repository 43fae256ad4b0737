/*
 * Reads the input system's actions once a frame and turns them into movement, look and activity
 * requests on the hub. OnCreate installs Gather as the hub's poller, so it runs when the first
 * part polls in a frame. Gather deals with focus and the mouse first, leaves early when the player
 * is dead or time stands still, and only then handles movement, firing and the other buttons. A
 * pause made here is tracked by pausedHere, so that this code ends only its own.
 */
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

// Indexed by Act, so the order of the names must follow the enum; a mismatch would read one
// action's binding for another.
const std::array<std::string_view, PlayerInput::kActCount> PlayerInput::kActionNames = [] {
  std::array<std::string_view, kActCount> names{
      actions::kMove,      actions::kLook,      actions::kTurn,     actions::kFire,       actions::kAim,
      actions::kCrouch,    actions::kJump,      actions::kReload,   actions::kGrenade,    actions::kRun,
      actions::kPause,     actions::kBack,      actions::kMouseLook, actions::kMouseFire, actions::kMouseAim,
      actions::kNextWeapon, actions::kPreviousWeapon};
  for (size_t i = 0; i < actions::kWeaponSlots.size(); ++i) names[kWeapon1 + i] = actions::kWeaponSlots[i];
  return names;
}();

const input::InputSystem* PlayerInput::Bound() {
  const auto* in = GetEngine().GetSystem<input::InputSystem>();
  // Ids are looked up again only when the bindings' version changes. The result is null without an
  // input system, so callers test it.
  if (!in || (bound && in->BindingsVersion() == boundVersion)) return in;
  for (size_t i = 0; i < kActCount; ++i) ids[i] = in->Id(kActionNames[i]);
  boundVersion = in->BindingsVersion();
  bound = true;
  return in;
}

// An action config.json leaves out has no id and reads as nothing, without a log line.
bool PlayerInput::Held(Act action) {
  const auto* in = Bound();
  return in && in->Action(ids[action]);
}

bool PlayerInput::Pressed(Act action) {
  const auto* in = Bound();
  return in && in->ActionDown(ids[action]);
}

bool PlayerInput::Released(Act action) {
  const auto* in = Bound();
  return in && in->ActionUp(ids[action]);
}

Vec2 PlayerInput::Read(Act action) {
  const auto* in = Bound();
  return in ? in->Vector(ids[action]) : Vec2(0, 0);
}

void PlayerInput::OnDestroy() {
  // The poller captured this, so it is removed before the hub could call into a destroyed object.
  if (PlayerEventHandler* h = hub.Get()) h->SetPoller({});
  // A newer PlayerInput may have taken over Instance, in which case it is left alone.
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
  // Taking the mouse again ends only a pause made here; one handled by onPause belongs to the
  // game.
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
  // Set after Pause, which clears it. It stops a mere return of focus from resuming play while the
  // mouse is still free.
  heldBeforePause = true;
}

void PlayerInput::Pause() {
  heldBeforePause = false;
  if (onPause) {
    onPause();
  } else if (GetTime().timeScale > 0) {
    // Claimed only if time was running, so a pause set elsewhere is not later undone from here.
    pausedHere = true;
    GetTime().SetTimeScale(0);
  }
}

void PlayerInput::StartFiring() { autoFire = true; }

void PlayerInput::StopFiring() {
  autoFire = false;
  // A fire button still held as of the last Gather keeps the attack going after automatic fire
  // ends.
  if (PlayerEventHandler* h = hub.Get(); h && h->Attack.Active() && !fireBtnUsed) {
    h->Attack.TryStop();
    if (onStopFiring) onStopFiring(0);
  }
}

Vec2 PlayerInput::PadLook(Vec2 pixels, float dt) {
  if (dt <= 0 || pixels == Vec2(0, 0)) return {0, 0};
  const auto* in = Bound();
  const int look = ids[kLook].index;
  const input::ActionSpec* spec = in && look >= 0 ? &in->Bindings().actions[static_cast<size_t>(look)] : nullptr;
  if (!spec || spec->stickSpeed <= 0) return {0, 0};
  // Back to the stick's tilt (the binding has taken its dead zone off), then the curve.
  Vec2 tilt = pixels / (spec->stickSpeed * dt);
  const float len = glm::length(tilt);
  if (len <= 0) return {0, 0};
  const float live = std::min(len, 1.0f);
  // Dividing by the length keeps the direction while the curve reshapes the size: half tilt with
  // padCurve 2 gives 0.25, so a quarter of padLookSpeed. A length over 1 counts as full tilt.
  tilt *= std::pow(live, std::clamp(padCurve, 1.0f, 4.0f)) / len;
  return tilt * padLookSpeed * dt;
}

void PlayerInput::Gather() {
  PlayerEventHandler* h = hub.Get();
  if (!h) return;
  const float dt = GetTime().deltaTime;
  Vec2 turn = Read(kTurn);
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
    // Losing focus with the mouse captured is handled here and not above, so that the pause also
    // waits for the mouse to be taken again.
    const bool letGo = Pressed(kBack) || focusLost;
    if (letGo) {
      ReleaseMouse(true);
    } else {
      turn += Read(kMouseLook) * mouseSensitivity;
      mouseFire = Held(kMouseFire);
      // Mouse aim zooms for as long as it is held, whereas kAim below toggles.
      if (Pressed(kMouseAim)) h->Zoom.TryStart();
      if (Released(kMouseAim)) h->Zoom.TryStop();
    }
  }
  const PlayerDamageHandler* d = health.Get();
  // Paused time gives a step of zero and leaves here. The focus and mouse handling sits above this
  // test because it must still work during a pause.
  if ((d && d->IsDead()) || dt <= 0) {
    h->moveInput = h->lookInput = {0, 0};
    fireBtnUsed = false;
    // The firing flag is left set: once play resumes, a button still held starts the attack again
    // and a released one goes through the normal stop.
    if (h->Attack.Active()) h->Attack.ForceStop();
    return;
  }

  Vec2 move = Read(kMove);
  turn += PadLook(Read(kLook), dt);
  // Only shortens: a diagonal (1, 1) becomes about (0.71, 0.71), while a half tilt keeps its
  // slower pace.
  if (glm::length(move) > 1) move = glm::normalize(move);
  if (invertLook) turn.y = -turn.y;
  // Zoomed in, the view turns in step with what is seen.
  if (PlayerCamera* e = eyes.Get(); e && e->defaultFieldOfView > 0) {
    // Zoomed from 60 degrees to 15, the same input turns the view a quarter as far.
    turn *= std::clamp(e->renderingFieldOfView / e->defaultFieldOfView, 0.05f, 1.0f);
  }
  // Capped at 1, so aim assist can slow the turn but not speed it up.
  turn *= std::clamp(aimAssist, 0.05f, 1.0f);
  h->moveInput = move;
  h->lookInput = turn;

  // Firing: the button, or the crosshair's automatic fire.
  fireBtnUsed = Held(kFire) || mouseFire;
  const bool wantFire = fireBtnUsed || autoFire;
  if (wantFire && !firing) {
    // A refused start leaves firing false, so a held button tries again each frame until the
    // attack is allowed.
    firing = h->Attack.TryStart();
  } else if (!wantFire && firing) {
    firing = false;
    h->Attack.TryStop();
    if (onStopFiring) onStopFiring(0);
  }
  // Something else, such as a reload, may have stopped the attack while the button stayed down;
  // this picks it up again.
  if (firing && !h->Attack.Active()) firing = h->Attack.TryStart();

  if (Pressed(kAim)) h->Zoom.TryToggle();
  if (Pressed(kCrouch)) h->Crouch.TryToggle();
  if (Pressed(kJump)) h->Jump.TryStart();
  if (Pressed(kReload)) h->Reload.TryStart();
  if (Pressed(kGrenade)) {
    if (onGrenadeButton) {
      onGrenadeButton();
    } else {
      h->ThrowGrenade.Send();
    }
  }
  if (Pressed(kPause) && onPause) onPause();
  const bool wantRun = Held(kRun);
  // Forward movement above 0.5 is needed only to start; after that, letting go of the button is
  // what ends the run here.
  if (wantRun && !h->Run.Active() && move.y > 0.5f) h->Run.TryStart();
  if (!wantRun && h->Run.Active()) h->Run.TryStop();

  WeaponHandler* w = weapons.Get();
  for (size_t i = 0; i < actions::kWeaponSlots.size(); ++i) {
    if (!Pressed(static_cast<Act>(kWeapon1 + i))) continue;
    if (onWeaponSlot) {
      onWeaponSlot(static_cast<int>(i) + 1);
    } else if (w) {
      int n = 0;
      for (size_t k = 0; k < w->WeaponCount(); ++k) {
        Weapon* weapon = w->WeaponAt(k);
        // Only weapons with an index of 0 or more are counted, so with indices 0, -1 and 2 the
        // second slot selects the third weapon.
        if (weapon && weapon->weaponIndex >= 0 && n++ == static_cast<int>(i)) w->SelectWeaponByName(weapon->Object().Name());
      }
    }
  }
  for (const int step : {1, -1}) {
    if (!Pressed(step > 0 ? kNextWeapon : kPreviousWeapon)) continue;
    // When set, the callback replaces the weapon handler's own cycling.
    if (onCycleWeapon) {
      onCycleWeapon(step);
    } else if (w) {
      w->Cycle(step);
    }
  }
}

}  // namespace trifront::fps
