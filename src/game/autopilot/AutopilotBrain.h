#pragma once
// The computer player's decisions, a frame at a time, from what its perception knows:
//   fight    an enemy in sight, one at a time: aim at it (AutopilotAim) and fire in bursts
//            once on target and the spread has settled to its size (the head while it is
//            tight enough, else the body), closing in when it is far;
//   reload   when the magazine runs low and nobody is in sight, or when it is empty;
//   cover    when hurt or reloading with an enemy about: a cover spot of the soldiers' cover
//            map that shelters from that enemy, fighting from it until the danger passes;
//   sights   a far enemy fought standing is fought through the sights (or the scope), which
//            shoot tighter; out of them to walk, reload or look round;
//   retreat  from a boss that has started to come (its gun needs no sight of its mark): away
//            along the navigation mesh, walking backwards and fighting on the way out, until
//            it stands still again, along the way that leaves the most room behind; it is
//            fought when the soldiers the mission waits for leave rounds to spare, when it is
//            about to reach, or once it has stood in the way for long (never with a blade);
//   switch   to the next weapon when the one in hand has no rounds left at all, is a blade
//            while a gun may have some (a blade alone walks up and strikes), or is a scoped
//            rifle with an enemy close by; a scoped rifle fights from where it stands;
//   advance  otherwise to the objectives (AutopilotGoal.h) and the nearest enemy, else to the
//            wave triggers, else to a random place, along the navigation mesh
//            (AutopilotNavigator); caught on something (pushing without getting anywhere,
//            as where the mesh has a way the body does not fit), a step back and aside, and
//            then a way that keeps clear of that spot for a while, round by a point beside it;
//   objective in a goal's zone with nobody in sight: stand there, holding or tapping the HUD
//            button it offers (planting, detonating), until it is done.
// What it decides is an intent: the player's input actions to drive this frame.

#include "game/autopilot/AutopilotAim.h"
#include "game/autopilot/AutopilotGoal.h"
#include "game/autopilot/AutopilotNavigator.h"
#include "platform/engine/Handle.h"

#include <vector>

namespace trifront {

class AutopilotPerception;
class CoverMap;
class NavSystem;
class Random;
struct AutopilotContact;

struct AutopilotIntent {
  Vec2 move{0, 0};  // the move stick: x right, y forward
  Vec2 turn{0, 0};  // degrees: x yaw, y pitch
  bool fire = false;        // held
  bool run = false;         // held
  bool reload = false;      // pressed this frame
  bool nextWeapon = false;  // pressed this frame
  bool jump = false;        // pressed this frame
  bool crouch = false;      // pressed this frame: crouches or stands up
  bool zoom = false;        // pressed this frame: into the sights or out of them
  ObjectHandle button;      // a HUD button to touch: held while `hold`, else tapped this frame
  bool hold = false;
};

enum class AutopilotMode { Idle, Advance, Fight, Reload, Cover, Objective, Retreat };

class AutopilotBrain {
 public:
  static constexpr float kLowHealth = 0.45f;      // of the most: time to take cover
  static constexpr float kLowMagazine = 0.3f;     // of a magazine: reload when nobody is in sight
  static constexpr float kCloseInMetres = 25;     // farther targets are walked toward
  static constexpr float kScopedCloseInMetres = 70;  // through a scope
  static constexpr float kScopedNearMetres = 9;   // nearer, a scoped rifle is put away
  static constexpr float kCoverSeconds = 5;       // held after taking cover when hurt
  static constexpr float kCoverTravelMetres = 16;
  static constexpr float kRememberSeconds = 4;    // a last sighting is gone to this long
  static constexpr float kWatchSeconds = 1.2f;    // first watched from where it stands
  static constexpr float kSwitchSeconds = 1.5f;   // between weapon switches
  static constexpr float kDetourSeconds = 8;      // at most, to the point a way round goes by
  static constexpr float kBackOffSeconds = 0.8f;  // stepping back and aside from a snag
  static constexpr float kSnagSeconds = 30;       // a snag is kept clear of this long
  static constexpr float kSnagMetres = 0.9f;      // a way passing nearer goes through it
  static constexpr size_t kSnagsKept = 8;
  static constexpr float kMeleeMetres = 1.6f;     // a blade reaches this far
  static constexpr float kTurnToHurtSeconds = 1.5f;  // shot by someone unseen: look round
  static constexpr int kSwitchTries = 8;           // weapons tried in turn for one with rounds
  static constexpr float kTapSeconds = 0.5f;       // between taps of one HUD button
  static constexpr float kHoldHealth = 0.8f;       // below, a fight's ground is held a while
  static constexpr float kHoldSeconds = 8;
  static constexpr float kStallSeconds = 6;        // a fight this long without a shot
  static constexpr float kStandSeconds = 4;        // is then fought where it stands
  static constexpr float kSwitchTargetRatio = 1.5f;   // the mark is kept over one nearer than
  static constexpr float kSwitchTargetMetres = 2;     // this much of its distance
  static constexpr float kCloseSpread = 0.6f;      // degrees of spread always fired at
  static constexpr float kPointBlankMetres = 4;    // nearer, nothing waits
  static constexpr float kSightsMetres = 9;        // a standing fight this far is fought through the sights
  static constexpr float kBossMarginMetres = 4;    // kept beyond a boss's reach at least
  static constexpr float kRetreatMetres = 9;       // each step back is planned this long
  static constexpr float kRetreatSeconds = 1.5f;   // and planned again this often
  static constexpr int kRoundsPerSoldier = 10;     // kept back for each soldier still to kill
  static constexpr float kInTheWaySeconds = 8;     // of backing away from a boss: it is in the way

  explicit AutopilotBrain(AimSettings aim = {}) : aim(aim) {}

  AutopilotIntent Think(const AutopilotPerception& seen, const NavSystem* nav, const CoverMap* cover, double now,
                        float dt, Random& random);

  AutopilotMode Mode() const { return mode; }
  // The goal last walked to or used; its object is gone once it is done.
  const AutopilotGoal& Heading() const { return heading; }
  const AutopilotAim& Aim() const { return aim; }
  const AutopilotNavigator& Legs() const { return legs; }

 private:
  bool WantsCover(const AutopilotPerception& seen, double now) const;
  bool FindCover(const AutopilotPerception& seen, const NavSystem& nav, const CoverMap& cover, const Vec3& threat,
                 double now);
  // A point about kRetreatMetres away on the mesh, as far from `danger` as the ways out allow.
  void PlanRetreat(const NavSystem& nav, const Vec3& feet, const Vec3& danger, float reach, double now);
  void Burst(AutopilotIntent& intent, bool onTarget, bool far, float dt, Random& random);
  // Caught at `feet` while heading for `corner`: remembers the spot and steps away from it.
  void Snagged(const NavSystem& nav, const Vec3& feet, const Vec3& corner, double now);
  // A point to go by on the way to `to` whose ways there and on keep clear of the snags; false
  // when none of the points tried is.
  bool WayRound(const NavSystem& nav, const Vec3& feet, const Vec3& to);
  bool ClearOfSnags(const NavPath& path) const;
  void Walk(AutopilotIntent& intent, const AutopilotPerception& seen, const NavSystem* nav, const Vec3& to, double now,
            Random& random);

  AutopilotAim aim;
  AutopilotNavigator legs;
  AutopilotMode mode = AutopilotMode::Idle;
  AutopilotGoal heading;
  // Bursts: seconds left of the one firing, or of the pause before the next.
  float burstLeft = 0, pauseLeft = 0;
  bool reloadPressed = false;
  double switchedAt = -1e9;
  double coverUntil = -1e9;
  bool inCover = false;
  Vec3 coverSpot{0};
  Vec3 coverNormal{0};
  double detourUntil = -1e9;
  Vec3 detour{0};
  struct Snag {
    Vec3 at{0};
    double seenAt = 0;
  };
  std::vector<Snag> snags;
  double backOffUntil = -1e9;
  Vec3 backOff{0};          // the world direction stepped in
  Vec3 roundFor{1e9f};      // the destination the last way round was looked for
  bool wandering = false;
  Vec3 wander{0};
  float lastHealth = 1;
  int switchTries = 0;      // weapons tried since the last one with rounds
  bool coverLow = false;    // the cover spot held shelters a crouching body
  double crouchedAt = -1e9;
  double zoomedAt = -1e9;
  double tappedAt = -1e9;
  int lastRounds = -1;
  double foughtAt = -1e9;   // an enemy was last in sight
  double shotAt = -1e9;     // the rounds in the magazine last changed
  double standUntil = -1e9;
  Vec3 retreatTo{0};
  double retreatPlannedAt = -1e9;
  bool retreating = false;
  float retreatedFor = 0;  // seconds backed away from bosses in this mission
};

}  // namespace trifront
