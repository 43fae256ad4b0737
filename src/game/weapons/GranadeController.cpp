/*
 * Runs the grenade button as a small state machine around the ready flag. A throw is accepted only
 * while ready is set; it clears the flag, signals the player's event hub, updates the stored
 * counters and, if grenades are left, starts the GrenadeRefill sequence, which sets the flag
 * again. The rig's callbacks lead back here through the static instance: the grenade input enters
 * at ThrowGrande, and the end of a throw reaches AfterThrow, which brings the fire button back.
 * Cooldown progress lives in members, so it outlasts a sequence that was ended early.
 */
#include "game/weapons/GranadeController.h"

#include "game/flow/SceneUi.h"
#include "game/flow/NumberLabel.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/services/PlayServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace trifront {

TRIFRONT_REGISTER(GranadeController, Component) {
  type.Field("btnGrenade", &GranadeController::btnGrenade);
  type.Field("progressBar", &GranadeController::progressBar);
  type.Field("nogrenadeSprite", &GranadeController::nogrenadeSprite);
  type.Field("btnFire", &GranadeController::btnFire);
  type.Field("grenadeThrow", &GranadeController::grenadeThrow);
  type.Field("grenadeQuantity", &GranadeController::grenadeQuantity);
  type.Operation("ThrowGrande", &GranadeController::ThrowGrande);
}

namespace {
constexpr char kLeftSuffix[] = "-Left";

void SetFill(ui::Image* image, float fill) {
  // A null image is skipped, so both the bar and the icon are optional.
  if (image) image->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}
}  // namespace

// Walks button, first child, first child of that; a missing link anywhere gives null, which
// callers have to test.
ui::Image* GranadeController::Icon() const {
  SceneObject* button = btnGrenade.Get();
  SceneObject* holder = button && button->ChildCount() > 0 ? button->Child(0) : nullptr;
  SceneObject* icon = holder && holder->ChildCount() > 0 ? holder->Child(0) : nullptr;
  return icon ? icon->GetComponent<ui::Image>() : nullptr;
}

void GranadeController::OnStart() {
  // The rig's callbacks read this handle when they are called, so a controller started later takes
  // over from this one.
  instance = this;
  HookRig();
  const int stock = GamePrefs(GetEngine()).GetInt(keys::kGrenadeCounter);
  ShowStock(stock);
  if (stock > 0) {
    SetReady(true);
    return;
  }
  SetReady(false);
  if (ui::Image* icon = Icon()) {
    icon->fillAmount = 0;
    icon->sprite = nogrenadeSprite;
  }
}

void GranadeController::OnEnable() {
  // Hiding the HUD ends its sequences; the cooldown goes on from where it stopped.
  if (cooling) StartSequence(GrenadeRefill(), "GrenadeRefill");
}

void GranadeController::OnDestroy() {
  // A controller that has been replaced as instance must leave the callbacks alone: they now serve
  // the newer one. One that never hooked has nothing to undo.
  if (instance.Get() != this || !hooked) return;
  // The rig may outlive this HUD (a test, a HUD swapped out): it throws on its own again.
  if (fps::PlayerInput* input = fps::PlayerInput::Instance.Get()) input->onGrenadeButton = nullptr;
  if (auto* weapons = GetEngine().FindObjectOfType<fps::WeaponHandler>(true)) weapons->onGrenadeThrown = nullptr;
}

void GranadeController::HookRig() {
  fps::PlayerInput* input = fps::PlayerInput::Instance.Get();
  auto* weapons = GetEngine().FindObjectOfType<fps::WeaponHandler>(true);
  // Both parts are required before either callback is set, so the rig is never left half hooked by
  // this call.
  if (!input || !weapons) {
    Log::Error("grenade button '{}': no player rig in the scene; the button cannot throw", Object().Path());
    return;
  }
  hooked = true;
  // The grenade key and the rig's own grenade action go through the button's rules too.
  input->onGrenadeButton = [] {
    if (GranadeController* c = instance.Get()) c->ThrowGrande();
  };
  weapons->onGrenadeThrown = [] {
    if (GranadeController* c = instance.Get()) c->AfterThrow();
  };
}

void GranadeController::AfterThrow() {
  // A fire button that was already hidden before the throw stays hidden; only one hidden by the
  // throw itself is shown again.
  if (!isAutoFire) Show(btnFire, true);
}

void GranadeController::SetReady(bool on) {
  ready = on;
  SceneObject* button = btnGrenade.Get();
  if (!button) return;
  if (auto* b = button->GetComponent<ui::Button>()) b->SetEnabled(on);
  if (ui::Image* image = button->GetComponent<ui::Image>()) image->color.a = on ? 1.0f : kCooldownAlpha;
}

void GranadeController::ShowStock(int stock) { ShowNumber(grenadeQuantity, stock, {}, kLeftSuffix); }

void GranadeController::ThrowGrande() {
  if (!ready) return;
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(grenadeThrow);
  if (auto* hub = GetEngine().FindObjectOfType<fps::PlayerEventHandler>()) {
    hub->ThrowGrenade.Send();
  } else {
    Log::Error("grenade button '{}': no player to throw the grenade", Object().Path());
  }
  // Has to be read before the next line hides the button; afterwards it would be true for every
  // throw.
  isAutoFire = !IsShown(btnFire);
  Show(btnFire, false);
  SetReady(false);
  SetFill(progressBar.Get(), 0);

  PrefsStore& prefs = GamePrefs(GetEngine());
  const int stock = prefs.GetInt(keys::kGrenadeCounter);
  // Ready is already cleared here and no cooldown starts, so with no stored stock the button stays
  // disabled.
  if (stock < 1) return;
  const int thrown = prefs.GetInt(keys::kThrownGrenades) + 1;
  prefs.SetInt(keys::kThrownGrenades, thrown);
  // Tests for equality, so the award is requested at the throw that brings the count to exactly
  // 30, not at each later one.
  if (thrown == kAchievementThrows) PlayServices::AwardOnce(GetEngine(), AchievementsType::grenade_god);
  const int left = stock - 1;
  prefs.SetInt(keys::kGrenadeCounter, left);
  ShowStock(left);
  ui::Image* icon = Icon();
  if (icon) icon->Object().SetActive(true);
  // Throwing the last grenade leaves before cooling is set, so neither this call nor a later
  // OnEnable starts a refill that would make the button ready.
  if (left <= 0) {
    SetFill(icon, 0);
    return;
  }
  cooling = true;
  // Only a new throw resets the progress; OnEnable restarts the sequence without doing so, which
  // is what lets it resume.
  refillFill = 0;
  refillStep = 0;
  StartSequence(GrenadeRefill(), "GrenadeRefill");
}

Sequence GranadeController::GrenadeRefill() {
  // The fill is kept here, not read back from the bar, so the cooldown runs without a bar too
  // and picks up where it was when the HUD comes back after being hidden.
  while (refillFill < 1) {
    co_await WaitSeconds(kRefillStepSeconds);
    // The step is added before it grows, so the first wait adds 0, the second 0.005, the third
    // 0.01. After 20 waits the fill is 0.95; the 21st would make it 1.05 and is held at 1, which
    // ends the loop.
    refillFill = std::min(1.0f, refillFill + refillStep);
    refillStep += kRefillStepGrowth;
    SetFill(progressBar.Get(), refillFill);
  }
  // Cleared once the bar is full, so showing the HUD again later does not start another refill.
  cooling = false;
  SetReady(true);
}

}  // namespace trifront
