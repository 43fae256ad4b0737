#pragma once
// One of the player's weapons: an object under the player's camera, named as the game names
// it ("2Pistol"), with its viewmodel as children. Only the current weapon's object is active;
// the WeaponHandler makes one current, and the weapon then fires, reloads and moves itself.
//
// Firing keeps exact shot times in game time: while the Attack activity lasts, a shot falls
// due every 60 / roundsPerMinute seconds from the first, so the rate does not depend on the
// frame rate (a slow frame fires the shots that fell due in it). An empty magazine clicks
// once per pull and reloads by itself when there are spare rounds.
//
// Reload: the rounds move from the reserve into the magazine only when the reload completes
// (or, round by round, as each is put in), so a reload cut short by a weapon change gives
// nothing. Each reload phase sends its message (reloadPhases) to this object at its time
// (reloadPhaseSeconds) and plays its sound, so reload-sound components hang on the phases.
//
// Spread (degrees, half the cone): hipSpread, or aimSpread while zoomed, plus moveSpread at
// full running speed, jumpSpread in the air, times crouchSpreadScale when crouched, plus the
// bloom of recent shots. Recoil kicks the view (PlayerCamera::Kick) at each shot's time.
// Zoomed in, the weapon comes up to its sights (aimPosition) and sways and kicks less.

#include "platform/audio/AudioSource.h"
#include "platform/engine/Registry.h"
#include "platform/fps/DecayingValue.h"
#include "platform/fps/FireKind.h"

#include <string>
#include <vector>

namespace trifront::fps {

class FirstPersonController;
class FpsSystem;
class PlayerCamera;
class PlayerEventHandler;
class WeaponHandler;

class Weapon : public Component {
  TRIFRONT_COMPONENT(Weapon)
 public:
  // What it is.
  int weaponIndex = -1;          // the game's weapon index; -1 none (the grenade throw)
  std::string displayName;       // what the HUD calls it ("Gatling Gun")
  std::string slotName;          // a shorter name where room is tight (a loadout slot); empty: displayName
  std::string equipLabel;        // the touch switcher's label when displayName is empty
  bool showsCrosshair = true;    // the level crosshair shows while it is held
  FireKind fireKind = FireKind::Automatic;
  // Shooting.
  float roundsPerMinute = 600;   // [> 0]
  int burstRounds = 3;           // Burst [>= 1]
  float burstPauseSeconds = 0.25f;
  float spinUpSeconds = 0;       // held this long before the first shot (a gatling's barrels)
  float damage = 20;             // per pellet, health points
  float range = 250;             // metres
  int pellets = 1;               // rays per shot [1, 32]
  float impactForce = 2;         // newton seconds per pellet
  int layerMask = -1;            // layers the shots strike; -1 all but "Ignore Raycast"
  TemplateRef projectile;        // Launcher and GrenadeThrow
  float projectileSpeed = 30;    // metres per second
  Vec3 muzzle{0, 0.03f, 0.5f};   // muzzle point, this object's local space, metres
  float muzzleFlashSize = 1;     // scale of the muzzle flash; 0 none
  // Ammunition. magazineSize 0: the weapon needs none.
  int magazineSize = 30;
  int roundsInMagazine = 30;     // at start
  int reserveRounds = 90;        // spare rounds at start
  int maxReserveRounds = 240;
  float reloadSeconds = 2.0f;    // the whole reload, or one round when round by round
  bool reloadRoundByRound = false;
  std::vector<std::string> reloadPhases;     // messages sent to this object during a reload
  std::vector<float> reloadPhaseSeconds;     // when, seconds into the reload
  std::vector<ClipRef> reloadSounds;         // played at each phase (an entry may be empty)
  // Handling.
  float drawSeconds = 0.45f;
  float holsterSeconds = 0.3f;
  float zoomFieldOfView = 45;    // degrees while zoomed; 0 cannot zoom
  float moveSpeedScale = 1;      // the player's speed while it is held
  float hipSpread = 2.5f, aimSpread = 0.5f, moveSpread = 2.0f, jumpSpread = 5, crouchSpreadScale = 0.7f;
  float spreadPerShot = 0.5f;    // bloom added by a shot, degrees
  float spreadRecovery = 5;      // bloom lost, per second (exponential)
  float recoilPitch = 1.0f;      // degrees up per shot
  float recoilYaw = 0.35f;       // degrees either way per shot, at random
  float recoilVariance = 0.2f;   // each kick up is recoilPitch × (1 ± this), at random [0, 1]
  float recoilRecovery = 9;      // per second (exponential)
  float kickBack = 0.035f;       // metres the weapon jumps back per shot
  float swayAmount = 0.0025f;    // metres per degree of look this frame
  // Aiming down the sights: while zoomed the weapon moves from where it rests to its sights
  // before the eye (local position, metres; y is how far its sight line sits below the eye).
  Vec3 aimPosition{0, -0.064f, 0.34f};
  float aimSpeed = 12;           // per second (exponential)
  // Sounds, on the rig's weapon source.
  ClipRef fireSound, drySound{"gun_dry_fire"}, drawSound;

  // State ----------------------------------------------------------------------------------
  bool UsesAmmo() const { return magazineSize > 0; }
  bool IsReady() const;          // drawn and not reloading
  bool IsReloading() const { return reloading; }
  bool IsDrawn() const;
  // Degrees, half the cone, now.
  float CurrentSpread() const;
  int ShotsFired() const { return shotsFired; }
  double LastShotTime() const { return lastShotTime; }
  bool CanReload() const;
  // Spare rounds added, up to maxReserveRounds; returns how many were taken.
  int AddReserve(int rounds);

  // Called by the WeaponHandler.
  void Draw(double now);
  void Holster(double now);
  bool HolsterDone(double now) const;
  void BeginReload(double now);
  void StopReload();

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Trigger(double now);
  void FireShot(double shotTime, double now);
  void DryFire();
  void StepReload(double now);
  void FinishReload();
  void PlaceViewmodel(double now);
  void PlaySound(const ClipRef& clip, float volume = 1);
  Vec3 AimPoint(const Vec3& origin, const Vec3& forward) const;

  Handle<WeaponHandler> handler;
  Handle<PlayerEventHandler> hub;
  Handle<PlayerCamera> eyes;
  Handle<FirstPersonController> body;
  Handle<AudioSource> source;
  Vec3 restPosition{0, 0, 0};
  double drawnAt = 0, holsterAt = -1;
  double nextShot = 0;
  bool triggerHeld = false, dryClicked = false;
  int burstCount = 0;
  int shotsFired = 0;
  double lastShotTime = -1;
  bool reloading = false;
  double reloadStart = 0, reloadLast = 0;
  DecayingValue bloom, kick;
  Vec3 sway{0, 0, 0};
  float aimBlend = 0;  // 0 at rest, 1 at the sights
};

}  // namespace trifront::fps
