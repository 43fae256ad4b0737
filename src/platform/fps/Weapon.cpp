/*
 * Runs one first-person weapon: each frame it polls the player's hub, steps a running reload,
 * fires the shots that fell due and places the model. Drawing, holstering and reloading are kept
 * as times on the game clock, which the readiness checks, the trigger and the pose all read. Each
 * shot carries its own due time, so recoil, bloom and kick decay from that moment and the rate of
 * fire does not depend on the frame rate.
 */
#include "platform/fps/Weapon.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/fps/Bullet.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace trifront::fps {

namespace {
constexpr int kIgnoreRaycastLayer = 2;
constexpr float kHolsterDrop = 0.22f;   // metres the weapon sinks while put away
constexpr float kKickRecovery = 14;     // per second
}  // namespace

TRIFRONT_REGISTER(Weapon, Component) {
  type.Field("weaponIndex", &Weapon::weaponIndex);
  type.Field("displayName", &Weapon::displayName);
  type.Field("slotName", &Weapon::slotName);
  type.Field("equipLabel", &Weapon::equipLabel);
  type.Field("showsCrosshair", &Weapon::showsCrosshair);
  type.Field("fireKind", &Weapon::fireKind);
  type.Field("roundsPerMinute", &Weapon::roundsPerMinute);
  type.Field("burstRounds", &Weapon::burstRounds);
  type.Field("burstPauseSeconds", &Weapon::burstPauseSeconds);
  type.Field("spinUpSeconds", &Weapon::spinUpSeconds);
  type.Field("damage", &Weapon::damage);
  type.Field("range", &Weapon::range);
  type.Field("pellets", &Weapon::pellets);
  type.Field("impactForce", &Weapon::impactForce);
  type.Field("layerMask", &Weapon::layerMask);
  type.Field("projectile", &Weapon::projectile);
  type.Field("projectileSpeed", &Weapon::projectileSpeed);
  type.Field("muzzle", &Weapon::muzzle);
  type.Field("muzzleFlashSize", &Weapon::muzzleFlashSize);
  type.Field("magazineSize", &Weapon::magazineSize);
  type.Field("roundsInMagazine", &Weapon::roundsInMagazine);
  type.Field("reserveRounds", &Weapon::reserveRounds);
  type.Field("maxReserveRounds", &Weapon::maxReserveRounds);
  type.Field("reloadSeconds", &Weapon::reloadSeconds);
  type.Field("reloadRoundByRound", &Weapon::reloadRoundByRound);
  type.Field("reloadPhases", &Weapon::reloadPhases);
  type.Field("reloadPhaseSeconds", &Weapon::reloadPhaseSeconds);
  type.Field("reloadSounds", &Weapon::reloadSounds);
  type.Field("drawSeconds", &Weapon::drawSeconds);
  type.Field("holsterSeconds", &Weapon::holsterSeconds);
  type.Field("zoomFieldOfView", &Weapon::zoomFieldOfView);
  type.Field("moveSpeedScale", &Weapon::moveSpeedScale);
  type.Field("hipSpread", &Weapon::hipSpread);
  type.Field("aimSpread", &Weapon::aimSpread);
  type.Field("moveSpread", &Weapon::moveSpread);
  type.Field("jumpSpread", &Weapon::jumpSpread);
  type.Field("crouchSpreadScale", &Weapon::crouchSpreadScale);
  type.Field("spreadPerShot", &Weapon::spreadPerShot);
  type.Field("spreadRecovery", &Weapon::spreadRecovery);
  type.Field("recoilPitch", &Weapon::recoilPitch);
  type.Field("recoilYaw", &Weapon::recoilYaw);
  type.Field("recoilVariance", &Weapon::recoilVariance);
  type.Field("recoilRecovery", &Weapon::recoilRecovery);
  type.Field("kickBack", &Weapon::kickBack);
  type.Field("swayAmount", &Weapon::swayAmount);
  type.Field("aimPosition", &Weapon::aimPosition);
  type.Field("aimSpeed", &Weapon::aimSpeed);
  type.Field("fireSound", &Weapon::fireSound);
  type.Field("drySound", &Weapon::drySound);
  type.Field("drawSound", &Weapon::drawSound);
}

void Weapon::OnCreate() {
  // The hip pose that PlaceViewmodel works from; it must be read before the first placement moves
  // the weapon.
  restPosition = GetTransform().LocalPosition();
  // The inner max keeps the upper bound from falling below zero when a size is negative, since
  // std::clamp needs ordered bounds.
  roundsInMagazine = std::clamp(roundsInMagazine, 0, std::max(magazineSize, 0));
  reserveRounds = std::clamp(reserveRounds, 0, std::max(maxReserveRounds, 0));
  // The rig above; the weapon source sits on the handler's object.
  WeaponHandler* h = Object().GetComponentInParent<WeaponHandler>();
  handler = h;
  hub = Object().GetComponentInParent<PlayerEventHandler>();
  eyes = Object().GetComponentInParent<PlayerCamera>();
  body = Object().GetComponentInParent<FirstPersonController>();
  source = h ? h->GetComponent<AudioSource>() : nullptr;
  // Rounds in the air come from a pool made now, not mid-fight.
  if (const SceneObject* round = projectile.Get()) GetEngine().Prewarm(*round, fireKind == FireKind::GrenadeThrow ? 3 : 6);
}

// State --------------------------------------------------------------------------------------

bool Weapon::IsDrawn() const {
  const double now = GetTime().time;
  // A negative holsterAt means the weapon is not being put away.
  return holsterAt < 0 && now >= drawnAt;
}

bool Weapon::IsReady() const { return IsDrawn() && !reloading; }

bool Weapon::CanReload() const {
  return UsesAmmo() && IsDrawn() && !reloading && roundsInMagazine < magazineSize && reserveRounds > 0;
}

int Weapon::AddReserve(int rounds) {
  if (rounds <= 0) return 0;
  // With a maximum of 90 and 80 in reserve, an offer of 30 takes 10. The inner max makes a reserve
  // above the maximum take nothing instead of shrinking.
  const int taken = std::min(rounds, std::max(maxReserveRounds - reserveRounds, 0));
  reserveRounds += taken;
  return taken;
}

float Weapon::CurrentSpread() const {
  const PlayerEventHandler* h = hub.Get();
  const FirstPersonController* b = body.Get();
  float spread = h && h->Zoom.Active() ? aimSpread : hipSpread;
  if (b) {
    const Vec3 v = b->Velocity();
    // Only level speed counts, as a share of runSpeed up to 1. With hipSpread 2, moveSpread 1,
    // half the run speed and a crouch scale of 0.5, the spread is (2 + 0.5) * 0.5 = 1.25 degrees.
    spread += moveSpread * std::min(std::sqrt(v.x * v.x + v.z * v.z) / std::max(b->runSpeed, 0.1f), 1.0f);
    if (!b->IsGrounded()) spread += jumpSpread;
    if (b->IsCrouched()) spread *= crouchSpreadScale;
  }
  // Bloom is added after the crouch scale, so crouching does not reduce it. The limit of 45 is the
  // widest cone a HitScanShot accepts.
  return std::clamp(spread + bloom.At(GetTime().time), 0.0f, 45.0f);
}

// Drawing and holstering ---------------------------------------------------------------------

void Weapon::Draw(double now) {
  holsterAt = -1;
  aimBlend = 0;
  drawnAt = now + std::max(drawSeconds, 0.0f);
  // A trigger held through a weapon change counts as a new pull, so spin-up and burst start over.
  triggerHeld = false;
  burstCount = 0;
  // Keeps a longer wait from the last shot, so switching away and back cannot shorten it: a shot
  // due at 10.8 stays there even if the draw ends at 10.5.
  nextShot = std::max(nextShot, drawnAt);
  sway = {0, 0, 0};
  if (drawSound) PlaySound(drawSound, 0.7f);
  // Poses the weapon at once, so it does not appear for a frame where it was last left.
  PlaceViewmodel(now);
}

void Weapon::Holster(double now) {
  // Breaks off the reload: a magazine reload has moved nothing yet, while rounds loaded one by one
  // stay in.
  StopReload();
  holsterAt = now;
}

bool Weapon::HolsterDone(double now) const { return holsterAt >= 0 && now >= holsterAt + holsterSeconds; }

// Firing -------------------------------------------------------------------------------------

void Weapon::OnUpdate() {
  const double now = GetTime().time;
  // Polled first so that the trigger, zoom and look read below are this frame's.
  if (PlayerEventHandler* h = hub.Get()) h->Poll();
  // Comes before the trigger so that a reload ending in this frame can be followed by a shot in
  // the same frame.
  if (reloading) StepReload(now);
  Trigger(now);
  PlaceViewmodel(now);
}

void Weapon::Trigger(double now) {
  PlayerEventHandler* h = hub.Get();
  const bool held = h && h->Attack.Active();
  if (!held || !IsReady()) {
    if (!held) {
      triggerHeld = false;
      dryClicked = false;
      burstCount = 0;
      // Time spent with the trigger released earns no shots, yet a later nextShot is kept, so
      // quick tapping cannot beat the rate of fire.
      nextShot = std::max(nextShot, now - GetTime().deltaTime);
    } else {
      // Held while drawing, holstering or reloading: the due time moves along with the clock, or
      // the missed shots would all go off at once when the weapon is ready.
      nextShot = std::max(nextShot, now);
    }
    return;
  }
  if (!triggerHeld) {
    // The first shot falls at the moment the trigger was pulled, not at the frame after.
    triggerHeld = true;
    // For a pull at 5.004 seen in the frame at 5.016, the shot is timed 5.004 plus any spin-up,
    // unless the previous shot's interval ends later.
    nextShot = std::max(nextShot, std::min(h->Attack.StartTime(), now)) + std::max(spinUpSeconds, 0.0f);
  }
  // At 600 rounds a minute the interval is 0.1 s, so a frame of 0.25 s with a shot due at its
  // start fires three, at 0, 0.1 and 0.2 s. The loop below stops at 64 shots and leaves the rest
  // due for the next frame.
  const double interval = 60.0 / std::max(roundsPerMinute, 1.0f);
  // Every shot that fell due in this frame, at its own time.
  for (int guard = 0; nextShot <= now && guard < 64; ++guard) {
    if (UsesAmmo() && roundsInMagazine <= 0) {
      // nextShot stays due, so this is reached again each frame while the trigger is held and the
      // weapon is ready but empty.
      DryFire();
      return;
    }
    FireShot(nextShot, now);
    double next = interval;
    // With three rounds, an interval of 0.1 s and a pause of 0.3 s, the third shot is followed by
    // 0.4 s. Letting go resets the count, so each pull begins a full burst.
    if (fireKind == FireKind::Burst && ++burstCount % std::max(burstRounds, 1) == 0) next += burstPauseSeconds;
    nextShot += next;
    if (fireKind == FireKind::GrenadeThrow || fireKind == FireKind::Melee) {
      // Ends the activity so that one start gives one throw or swing.
      if (h->Attack.Active()) h->Attack.ForceStop();
      break;
    }
    // The onShot callback runs inside FireShot and may have holstered the weapon or begun a
    // reload.
    if (!IsReady()) break;
  }
}

void Weapon::DryFire() {
  // Clicks once per pull; Trigger clears the flag when the trigger is released.
  if (!dryClicked) PlaySound(drySound, 0.8f);
  dryClicked = true;
  if (PlayerEventHandler* h = hub.Get()) {
    if (reserveRounds > 0) h->Reload.TryStart();
  }
}

// Finds what the middle of the view points at, so a projectile starting at the muzzle, off the
// eye's line, can be sent towards the same spot.
Vec3 Weapon::AimPoint(const Vec3& origin, const Vec3& forward) const {
  RaycastHit hit;
  QueryFilter filter;
  // A mask of -1 means every layer but the ignore-raycast one; other values are used bit for bit.
  filter.layerMask = layerMask == -1 ? ~LayerBit(kIgnoreRaycastLayer) : static_cast<uint32_t>(layerMask);
  // The line starts inside the player's own rig and must not stop at its colliders.
  if (const WeaponHandler* w = handler.Get()) filter.ignore = w->RigRoot();
  auto* physics = GetEngine().GetSystem<PhysicsSystem>();
  if (physics && physics->Raycast(origin, forward, hit, range, filter)) return hit.point;
  return origin + forward * range;
}

void Weapon::FireShot(double shotTime, double now) {
  FpsSystem* system = GetEngine().GetSystem<FpsSystem>();
  WeaponHandler* w = handler.Get();
  PlayerCamera* e = eyes.Get();
  // Leaves before a round is spent or a shot counted.
  if (!system || !w) return;
  if (UsesAmmo()) roundsInMagazine = std::max(roundsInMagazine - 1, 0);
  ++shotsFired;
  lastShotTime = shotTime;
  const Transform& view = e ? e->GetTransform() : GetTransform();
  // Rays start at the eye, not the muzzle, so they follow the crosshair even with a wall close to
  // the barrel.
  const Vec3 origin = view.Position();
  const Vec3 forward = view.Forward();
  const Vec3 muzzleWorld = GetTransform().TransformPoint(muzzle);

  ShotInfo info;
  info.attackerId = w->attackerId;
  info.attacker = ObjectHandle(w->RigRoot());
  info.byPlayer = true;
  info.layerMask = layerMask == -1 ? ~LayerBit(kIgnoreRaycastLayer) : static_cast<uint32_t>(layerMask);
  Vec3 tracerEnd = origin + forward * range;
  switch (fireKind) {
    case FireKind::Melee: {
      info.kind = DamageKind::Melee;
      info.counted = false;
      HitScanShot shot{info, origin, forward, range, damage, 1, 0, impactForce};
      system->FireHitScan(shot);
      break;
    }
    case FireKind::Launcher:
    case FireKind::GrenadeThrow: {
      SceneObject* prototype = projectile.Get();
      if (!prototype) {
        Log::Error("weapon '{}' fires a projectile but has none", Object().Path());
        break;
      }
      const bool thrown = fireKind == FireKind::GrenadeThrow;
      // Must come before the copy is set up, because JoinShot needs the shot's id. A thrown
      // grenade begins no shot here.
      if (!thrown) system->BeginShot(info);
      const Vec3 target = AimPoint(origin, forward);
      Vec3 dir = glm::normalize(target - muzzleWorld);
      // Normalizing a zero vector gives NaN, which happens when the aim point coincides with the
      // muzzle.
      if (!std::isfinite(dir.x)) dir = forward;
      // A throw ignores the aim point and goes upwards of the view, by about 14 degrees when
      // looking level.
      if (thrown) dir = glm::normalize(forward + Vec3(0, 0.25f, 0));
      SceneObject& copy = GetEngine().Spawn(*prototype, muzzleWorld, math::LookRotation(dir));
      if (auto* b = copy.GetComponent<Bullet>()) {
        b->attackerId = info.attackerId;
        b->attacker = info.attacker;
        b->byPlayer = true;
        b->JoinShot(info.shotId);
        b->Launch(dir, projectileSpeed);
      } else if (auto* body = copy.GetComponent<Rigidbody>()) {
        body->velocity = dir * projectileSpeed;
      }
      // ThrownGrenade receives its attacker through this message, as the branches above set it
      // only on a Bullet.
      copy.Send("SetAttacker", info.attackerId);
      break;
    }
    default: {
      const int rays = fireKind == FireKind::Shotgun ? pellets : 1;
      // The spread is read before the bloom is kicked below, so a shot is not widened by itself.
      HitScanShot shot{info, origin, forward, range, damage, rays, CurrentSpread(), impactForce};
      const HitScanResult result = system->FireHitScan(shot);
      tracerEnd = result.lastPoint;
      break;
    }
  }
  // Feedback: the view and the weapon kick, the flash, the sound.
  const float age = static_cast<float>(now - shotTime);
  Random& random = GetRandom();
  const float variance = std::clamp(recoilVariance, 0.0f, 1.0f);
  // With a pitch of 1.5 and a variance of 0.2 the kick is between 1.2 and 1.8. Limiting the
  // variance to 1 keeps the factor from going negative.
  const float up = recoilPitch * random.Range(1 - variance, 1 + variance);
  if (e) e->Kick(up, recoilYaw * random.Range(-1.0f, 1.0f), shotTime, recoilRecovery);
  bloom.Kick(spreadPerShot, shotTime, spreadRecovery);
  kick.Kick(kickBack, shotTime, kKickRecovery);
  // A shot made up for more than 0.05 s late in a long frame gets no flash.
  if (muzzleFlashSize > 0 && fireKind != FireKind::Melee && fireKind != FireKind::GrenadeThrow && age < 0.05f) {
    system->Effects().MuzzleFlash(muzzleWorld, GetTransform().Forward(), Object().Layer(),
                                  muzzleFlashSize * random.Range(0.85f, 1.2f));
  }
  PlaySound(fireSound, fireKind == FireKind::Melee ? 0.7f : 1);
  // Called last, when ammunition, recoil and bloom already include this shot. For projectiles and
  // melee the end point is simply the full range ahead.
  if (w->onShot) w->onShot(*this, muzzleWorld, tracerEnd);
}

// Reloading ----------------------------------------------------------------------------------

void Weapon::BeginReload(double now) {
  reloading = true;
  reloadStart = reloadLast = now;
}

void Weapon::StopReload() {
  // Cleared before the activity is stopped, so whatever the stop sets off finds the weapon no
  // longer reloading.
  reloading = false;
  if (PlayerEventHandler* h = hub.Get(); h && h->Reload.Active()) h->Reload.ForceStop();
}

void Weapon::StepReload(double now) {
  // A phase is due when its time lies after the last step and not after this one, so none is sent
  // twice: with steps at 0.48 and 0.52 s, a phase at 0.5 goes out in the second.
  const double from = reloadLast - reloadStart, to = now - reloadStart;
  reloadLast = now;
  const ObjectHandle self(&Object());
  for (size_t i = 0; i < reloadPhaseSeconds.size() && i < reloadPhases.size(); ++i) {
    const double at = reloadPhaseSeconds[i];
    if (at <= from || at > to) continue;
    if (!reloadPhases[i].empty()) Object().Send(reloadPhases[i]);
    // The message may run code that destroys the weapon or stops the reload, so both are checked
    // before its members are used again.
    if (!self.Get() || !reloading) return;
    if (i < reloadSounds.size() && reloadSounds[i]) PlaySound(reloadSounds[i], 0.8f);
  }
  const double length = std::max(reloadSeconds, 0.05f);
  if (reloadRoundByRound) {
    // One round each reloadSeconds, as long as there is room and spares.
    while (reloading && now - reloadStart >= length) {
      if (roundsInMagazine < magazineSize && reserveRounds > 0) {
        ++roundsInMagazine;
        --reserveRounds;
      }
      // Moving the start by one length keeps the leftover time: at 0.5 s a round, 1.1 s loads two
      // and carries 0.1 s over.
      reloadStart += length;
      // Falls back to the new round's start, so phases within the leftover time are still sent by
      // the next step.
      reloadLast = std::max(reloadLast - length, reloadStart);
      if (roundsInMagazine >= magazineSize || reserveRounds <= 0) FinishReload();
    }
    return;
  }
  if (to >= length) {
    // With 12 of 30 loaded and 10 in reserve, all 10 move, giving 22 and 0. Nothing moves before
    // the end, so an interrupted reload changes no counts.
    const int moved = std::min(magazineSize - roundsInMagazine, reserveRounds);
    roundsInMagazine += std::max(moved, 0);
    reserveRounds -= std::max(moved, 0);
    FinishReload();
  }
}

void Weapon::FinishReload() { StopReload(); }

// Looks --------------------------------------------------------------------------------------

void Weapon::PlaySound(const ClipRef& clip, float volume) {
  if (!clip) return;
  if (AudioSource* s = source.Get()) s->PlayOneShot(clip, volume);
}

void Weapon::PlaceViewmodel(double now) {
  const float dt = GetTime().deltaTime;
  // Lowered while drawn out or put away; swayed against the look; kicked back by shots.
  float lowered = 0;
  if (holsterAt >= 0) {
    // Goes from 0 to 1 while being put away; the draw below runs from 1 back to 0. A zero holster
    // time lowers it at once.
    lowered = holsterSeconds > 0 ? std::clamp(static_cast<float>((now - holsterAt) / holsterSeconds), 0.0f, 1.0f) : 1;
  } else if (now < drawnAt && drawSeconds > 0) {
    lowered = std::clamp(static_cast<float>((drawnAt - now) / drawSeconds), 0.0f, 1.0f);
  }
  const PlayerEventHandler* h = hub.Get();
  const Vec2 look = h ? h->lookInput : Vec2(0, 0);
  const Vec3 wantSway{-look.x * swayAmount, -look.y * swayAmount, 0};
  // The exponential step makes the easing independent of frame rate; at 60 frames a second it
  // covers about 15 percent of the gap. The target is held within 4 cm.
  sway += (glm::clamp(wantSway, Vec3(-0.04f), Vec3(0.04f)) - sway) * (1 - std::exp(-10 * dt));
  float reloadDip = 0;
  if (reloading && !reloadRoundByRound) {
    const float k = static_cast<float>((now - reloadStart) / std::max(reloadSeconds, 0.05f));
    // Half a sine wave: no dip at either end of the reload and 8 cm halfway, so the weapon returns
    // without a jump.
    reloadDip = 0.08f * std::sin(std::clamp(k, 0.0f, 1.0f) * glm::pi<float>());
  }
  const bool aiming = h && h->Zoom.Active() && IsDrawn();
  // An aimSpeed of zero or less leaves the blend where it is.
  aimBlend += ((aiming ? 1.0f : 0.0f) - aimBlend) * (1 - std::exp(-std::max(aimSpeed, 0.0f) * dt));
  const Vec3 rest = glm::mix(restPosition, aimPosition, aimBlend);
  // Fully aimed, the kick is halved and the sway below is cut to 30 percent, which keeps the
  // sights steadier.
  const float back = kick.At(now) * (1 - 0.5f * aimBlend);
  // Squaring makes the drop start gently: half lowered is 5.5 cm of the full 22.
  Vec3 p = rest + sway * (1 - 0.7f * aimBlend) + Vec3(0, -kHolsterDrop * lowered * lowered - reloadDip, -back);
  GetTransform().SetLocalPosition(p);
  // At the deepest reload dip of 0.08 this pitches the weapon 16 degrees and rolls it 12.
  GetTransform().SetLocalEulerAngles({back * 60 + reloadDip * 200, 0, reloadDip * 150});
  // A scope hides the weapon while zoomed in.
  if (fireKind == FireKind::Scoped && h) {
    const bool scoped = h->Zoom.Active() && IsDrawn();
    for (size_t i = 0; i < Object().ChildCount(); ++i) {
      SceneObject* child = Object().Child(i);
      // Only the children are switched, so this object stays active and can bring them back when
      // the zoom ends.
      if (child->ActiveSelf() == scoped) child->SetActive(!scoped);
    }
  }
}

}  // namespace trifront::fps
