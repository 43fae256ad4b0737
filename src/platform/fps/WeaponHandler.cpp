/*
 * Keeps one weapon object active at a time and changes it in two halves: SelectWeaponByName
 * holsters the current weapon and records the next one in pending, then OnUpdate hands that one to
 * TakeOut once the holster is done. While pending is set, the start conditions that OnCreate puts
 * on the hub refuse Attack, Zoom and Reload. Cycle and the grenade sequence go through the same
 * selection. OnCreate has to run first, since it fills the list that Find searches.
 */
#include "platform/fps/WeaponHandler.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/Weapon.h"

namespace trifront::fps {

namespace {
constexpr float kGrenadeLeavesHand = 0.5f;  // seconds after the grenade is taken out
constexpr float kGrenadeThrowEnds = 2.0f;   // seconds after it left the hand
}  // namespace

TRIFRONT_REGISTER(WeaponHandler, Component) {
  type.Field("startWeapon", &WeaponHandler::startWeapon);
  type.Field("attackerId", &WeaponHandler::attackerId);
  type.Field("grenadeWeapon", &WeaponHandler::grenadeWeapon);
  type.Field("switchListeners", &WeaponHandler::switchListeners);
  type.Field("putAwayMessage", &WeaponHandler::putAwayMessage);
  type.Field("takenOutMessage", &WeaponHandler::takenOutMessage);
  type.Operation("SelectWeapon", &WeaponHandler::SelectWeapon);
}

void WeaponHandler::OnCreate() {
  hub = Object().GetComponentInParent<PlayerEventHandler>();
  eyes = Object().GetComponentInParent<PlayerCamera>();
  body = Object().GetComponentInParent<FirstPersonController>();
  weapons.clear();
  for (Weapon* w : GetComponentsInChildren<Weapon>(true)) {
    weapons.emplace_back(w);
    w->Object().SetActive(false);
  }
  PlayerEventHandler* h = hub.Get();
  if (!h) {
    Log::Error("weapon handler '{}': no player event handler above it", Object().Path());
    return;
  }
  // This condition has a side effect: asking for Attack cuts a round-by-round reload short once
  // the magazine holds a round. With 0 rounds in it the reload goes on and the attack is refused.
  h->Attack.AddStartCondition([this] {
    Weapon* w = Current();
    if (!w || IsSwitching() || !w->IsDrawn()) return false;
    // A shell-by-shell reload gives way to the trigger; a magazine reload does not.
    if (w->IsReloading() && w->reloadRoundByRound && w->roundsInMagazine > 0) w->StopReload();
    return !w->IsReloading();
  });
  h->Zoom.AddStartCondition([this] {
    Weapon* w = Current();
    return w && !IsSwitching() && w->IsDrawn() && w->zoomFieldOfView > 0;
  });
  h->Zoom.AddStartListener([this] {
    if (Weapon* w = Current(); w && eyes) eyes->SetZoomFieldOfView(w->zoomFieldOfView);
  });
  h->Reload.AddStartCondition([this] {
    Weapon* w = Current();
    return w && !IsSwitching() && w->CanReload();
  });
  h->Reload.AddStartListener([this] {
    if (Weapon* w = Current()) w->BeginReload(GetTime().time);
  });
  h->Reload.AddStopListener([this] {
    if (Weapon* w = Current(); w && w->IsReloading()) w->StopReload();
  });
  h->ThrowGrenade.AddListener([this] {
    if (!throwing && Find(grenadeWeapon)) StartSequence(ThrowGrenade(), "ThrowGrenade");
  });
}

void WeaponHandler::OnStart() {
  if (!startWeapon.empty() && !Current()) SelectWeaponByName(startWeapon);
}

SceneObject* WeaponHandler::RigRoot() const {
  PlayerEventHandler* h = hub.Get();
  return h ? &h->Object() : nullptr;
}

Weapon* WeaponHandler::Current() const { return current.Get(); }

Weapon* WeaponHandler::WeaponAt(size_t i) const { return i < weapons.size() ? weapons[i].Get() : nullptr; }

Weapon* WeaponHandler::Find(std::string_view name) const {
  for (const auto& h : weapons) {
    if (Weapon* w = h.Get(); w && w->Object().Name() == name) return w;
  }
  return nullptr;
}

bool WeaponHandler::IsSwitching() const { return static_cast<bool>(pending); }

bool WeaponHandler::SelectWeaponByName(const std::string& name) {
  Weapon* w = Find(name);
  if (!w) {
    Log::Error("weapon handler '{}': no weapon named '{}'", Object().Path(), name);
    return false;
  }
  if (w == pending.Get() || (w == Current() && !pending)) return true;
  // Stopped before current changes, so stop listeners that read Current() still act on the old
  // weapon.
  if (PlayerEventHandler* h = hub.Get()) {
    h->Attack.ForceStop();
    h->Zoom.ForceStop();
    h->Reload.ForceStop();
  }
  const double now = GetTime().time;
  Weapon* old = Current();
  if (old && w == old) {
    // Changed its mind while putting it away: take it out again.
    pending = nullptr;
    TakeOut(*w);
    return true;
  }
  // With A being put away for B, choosing C only replaces pending: the holster keeps its start
  // time and putAwayMessage is not sent again.
  if (old) {
    if (!pending) {
      old->Holster(now);
      Notify(putAwayMessage);
    }
    pending = w;
    return true;
  }
  TakeOut(*w);
  return true;
}

void WeaponHandler::TakeOut(Weapon& w) {
  if (Weapon* old = Current(); old && old != &w) old->Object().SetActive(false);
  // Set before the messages and WeaponChanged go out, so whoever they reach finds the new weapon
  // in Current().
  current = &w;
  w.Object().SetActive(true);
  w.Draw(GetTime().time);
  if (FirstPersonController* b = body.Get()) b->speedScale = w.moveSpeedScale;
  if (PlayerCamera* e = eyes.Get()) e->SetZoomFieldOfView(w.zoomFieldOfView);
  Notify(w.showsCrosshair ? takenOutMessage : putAwayMessage);
  if (PlayerEventHandler* h = hub.Get()) {
    h->CurrentWeaponName.Set(w.Object().Name());
    h->WeaponChanged.Send();
  }
}

void WeaponHandler::Notify(const std::string& message) {
  if (message.empty()) return;
  for (const ObjectHandle& o : switchListeners) {
    if (SceneObject* target = o.Get()) target->Send(message);
  }
}

void WeaponHandler::OnUpdate() {
  if (PlayerEventHandler* h = hub.Get()) h->Poll();
  Weapon* next = pending.Get();
  if (!next) return;
  Weapon* old = Current();
  if (!old || old->HolsterDone(GetTime().time)) {
    // Cleared first: a selection made in response to WeaponChanged sets pending anew, and clearing
    // it afterwards would lose that choice.
    pending = nullptr;
    TakeOut(*next);
  }
}

void WeaponHandler::Cycle(int step, const std::function<bool(const Weapon&)>& allowed) {
  if (weapons.empty() || step == 0) return;
  // Counts from the weapon on its way, so with A held and B pending a step of 1 goes on to C, not
  // to B again.
  const Weapon* from = pending ? pending.Get() : Current();
  const int count = static_cast<int>(weapons.size());
  int at = -1;
  for (int i = 0; i < count; ++i) {
    if (weapons[static_cast<size_t>(i)].Get() == from) at = i;
  }
  for (int tries = 1; tries <= count; ++tries) {
    // The remainder in C++ can be negative, hence the added count: with 4 weapons, going from 0 by
    // -1 gives -1, then 3. The last try comes back to the starting weapon.
    const int i = ((at + step * tries) % count + count) % count;
    Weapon* w = weapons[static_cast<size_t>(i)].Get();
    if (w && w->weaponIndex >= 0 && (!allowed || allowed(*w))) {
      SelectWeaponByName(w->Object().Name());
      return;
    }
  }
}

Sequence WeaponHandler::ThrowGrenade() {
  throwing = true;
  // Read before the grenade is selected, which can overwrite pending. A change under way counts,
  // so the throw returns to the weapon the player was changing to.
  const Weapon* held = pending ? pending.Get() : Current();
  const std::string kept = held ? held->Object().Name() : std::string();
  if (SelectWeaponByName(grenadeWeapon)) {
    co_await WaitSeconds(kGrenadeLeavesHand);
    // The throw waits for the grenade to be in hand (a slow holster).
    for (int frames = 0; frames < 120 && hub && !hub->Attack.TryStart(); ++frames) co_await NextFrame();
    // Counted from the end of the tries, so a late throw delays the return as well. If all 120
    // tries are refused, the sequence still goes on and brings the kept weapon back.
    co_await WaitSeconds(kGrenadeThrowEnds);
    if (onGrenadeThrown) onGrenadeThrown();
    if (!kept.empty() && kept != grenadeWeapon) SelectWeaponByName(kept);
  }
  throwing = false;
}

}  // namespace trifront::fps
