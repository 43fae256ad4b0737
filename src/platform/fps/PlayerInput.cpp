#include "platform/fps/PlayerInput.h"

#include "platform/engine/Engine.h"
#include "platform/fps/MoveStick.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/TouchLook.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/ui/InputSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace trifront::fps {

namespace {
constexpr std::string_view kRun = "Run";
constexpr std::array<std::string_view, 9> kSlotKeys{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
}  // namespace

TRIFRONT_REGISTER(PlayerInput, Component) {
  type.Field("mouseSensitivity", &PlayerInput::mouseSensitivity);
  type.Field("padLookSpeed", &PlayerInput::padLookSpeed);
  type.Field("padDeadZone", &PlayerInput::padDeadZone);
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
  if (auto* input = GetEngine().GetSystem<ui::InputSystem>()) {
    input->Bind(std::string(kRun), {{"left shift"}, {ui::PadButton::LeftStick}, {}});
  }
}

void PlayerInput::OnDestroy() {
  if (PlayerEventHandler* h = hub.Get()) h->SetPoller({});
  if (Instance.Get() == this) Instance = nullptr;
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
  const auto* input = GetEngine().GetSystem<ui::InputSystem>();
  if (!input || dt <= 0 || input->lookSpeed <= 0) return {0, 0};
  // Back to stick tilt, then through the dead zone and the response curve.
  Vec2 tilt = pixels / (input->lookSpeed * dt);
  const float len = glm::length(tilt);
  if (len <= padDeadZone) return {0, 0};
  const float live = std::min((len - padDeadZone) / (1 - padDeadZone), 1.0f);
  tilt *= std::pow(live, std::clamp(padCurve, 1.0f, 4.0f)) / len;
  return tilt * padLookSpeed * dt;
}

void PlayerInput::Gather() {
  PlayerEventHandler* h = hub.Get();
  if (!h) return;
  auto* input = GetEngine().GetSystem<ui::InputSystem>();
  const float dt = GetTime().deltaTime;
  TouchLook* touchLook = TouchLook::Instance.Get();
  MoveStick* stick = MoveStick::Instance.Get();
  Vec2 turn = touchLook ? touchLook->TakeTurn() : Vec2(0, 0);
  const PlayerDamageHandler* d = health.Get();
  if ((d && d->IsDead()) || dt <= 0) {
    h->moveInput = h->lookInput = {0, 0};
    fireBtnUsed = false;
    if (h->Attack.Active()) h->Attack.ForceStop();
    return;
  }

  Vec2 move = stick ? stick->Value() : Vec2(0, 0);
  if (input) {
    move += input->MoveVector();
    turn += PadLook(input->LookDelta(), dt);
  }
  if (glm::length(move) > 1) move = glm::normalize(move);
  if (invertLook) turn.y = -turn.y;
  // Zoomed in, the view turns in step with what is seen.
  if (PlayerCamera* e = eyes.Get(); e && e->defaultFieldOfView > 0) {
    turn *= std::clamp(e->renderingFieldOfView / e->defaultFieldOfView, 0.05f, 1.0f);
  }
  turn *= std::clamp(aimAssist, 0.05f, 1.0f);
  h->moveInput = move;
  h->lookInput = turn;
  if (!input) return;

  // Firing: the button, or the crosshair's automatic fire.
  fireBtnUsed = input->Action(ui::actions::kFire);
  const bool wantFire = fireBtnUsed || autoFire;
  if (wantFire && !firing) {
    firing = h->Attack.TryStart();
  } else if (!wantFire && firing) {
    firing = false;
    h->Attack.TryStop();
    if (onStopFiring) onStopFiring(0);
  }
  if (firing && !h->Attack.Active()) firing = wantFire && h->Attack.TryStart();

  if (input->ActionDown(ui::actions::kAim)) h->Zoom.TryToggle();
  if (input->ActionDown(ui::actions::kCrouch)) h->Crouch.TryToggle();
  if (input->ActionDown(ui::actions::kJump)) h->Jump.TryStart();
  if (input->ActionDown(ui::actions::kReload)) h->Reload.TryStart();
  if (input->ActionDown(ui::actions::kGrenade)) {
    if (onGrenadeButton) {
      onGrenadeButton();
    } else {
      h->ThrowGrenade.Send();
    }
  }
  if (input->ActionDown(ui::actions::kPause) && onPause) onPause();
  const bool wantRun = input->Action(kRun) || (stick && stick->WantsRun());
  if (wantRun && !h->Run.Active() && move.y > 0.5f) h->Run.TryStart();
  if (!wantRun && h->Run.Active() && !(stick && stick->IsTouched())) h->Run.TryStop();

  WeaponHandler* w = weapons.Get();
  for (size_t i = 0; i < kSlotKeys.size(); ++i) {
    if (!input->KeyDown(kSlotKeys[i])) continue;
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
  for (const auto& e : input->Events()) {
    if (e.type == render::InputEvent::Type::Wheel && w && e.delta.y != 0) w->Cycle(e.delta.y > 0 ? -1 : 1);
  }
}

}  // namespace trifront::fps
