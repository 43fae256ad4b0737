/*
 * Runs one soldier: what it knows of the enemy, what it decides, and how it walks, turns and
 * fires. Perceive, Hear, OnHit, Inform and FollowCaptainTarget write to memory and set mode; Think
 * reads both, calls Decide every 0.2 s, and on each call moves, turns, shoots and animates.
 * Decisions mostly leave wishes (destination, desiredYaw, crouching) that the later steps of the
 * same call carry out, so their order matters. The cover index goes with a claim in the CoverMap,
 * and PickCover, LeaveCover and Stop change the two together.
 */
#include "platform/ai/Soldier.h"

#include "platform/ai/AiSystem.h"
#include "platform/ai/CoverMap.h"
#include "platform/ai/Flat.h"
#include "platform/ai/SoldierAnimation.h"
#include "platform/ai/SoldierGun.h"
#include "platform/ai/SoldierHealth.h"
#include "platform/ai/SquadCaptain.h"
#include "platform/ai/SquadFollower.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/TransformWriters.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cmath>

namespace trifront {

TRIFRONT_REGISTER(Soldier, Component) {
  type.Field("combatStyle", &Soldier::combatStyle);
  type.Field("idleBehaviour", &Soldier::idleBehaviour);
  type.Field("accuracy", &Soldier::accuracy);
  type.Field("reactionSeconds", &Soldier::reactionSeconds);
  type.Field("aggression", &Soldier::aggression);
  type.Field("viewDistance", &Soldier::viewDistance);
  type.Field("viewAngle", &Soldier::viewAngle);
  type.Field("hearing", &Soldier::hearing);
  type.Field("walkSpeed", &Soldier::walkSpeed);
  type.Field("runSpeed", &Soldier::runSpeed);
  type.Field("turnSpeed", &Soldier::turnSpeed);
  type.Field("wanderRadius", &Soldier::wanderRadius);
  type.Field("searchRadius", &Soldier::searchRadius);
  type.Field("forgetSeconds", &Soldier::forgetSeconds);
  type.Field("patrolRoute", &Soldier::patrolRoute);
  type.Field("body", &Soldier::body);
}

namespace {

constexpr double kCombatLookSeconds = 0.1;
// Used by alert soldiers too; only Mode::Combat looks at the faster rate.
constexpr double kIdleLookSeconds = 0.25;
constexpr double kThinkSeconds = 0.2;
constexpr float kStandEye = 1.55f, kCrouchEye = 0.95f;
// The crouched value equals the height of CoverMap::HiddenPoint at low cover, so the point
// PickCover tests for shelter is the one enemies will aim at.
constexpr float kStandAim = 1.4f, kCrouchAim = CoverMap::kHiddenCrouch;
constexpr float kFeelDistance = 2.5f;  // metres within which an enemy is noticed from behind
constexpr float kArrived = 0.7f;       // metres

float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(ai::Flat(a - b)); }
// Degrees about the up axis, 0 along +z and 90 along +x; Heading turns such an angle back into a
// unit vector.
float YawOf(const Vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }
Vec3 Heading(float yawDegrees) {
  const float r = glm::radians(yawDegrees);
  return Vec3(std::sin(r), 0, std::cos(r));
}
// The remainder lies between -180 and 180, so 350 and 10 come out 20 apart, not 340.
float AngleBetween(float a, float b) { return std::abs(std::remainder(b - a, 360.0f)); }

}  // namespace

// -- lifecycle -----------------------------------------------------------------------------

void Soldier::OnCreate() {
  agent = GetComponent<NavMeshAgent>();
  gun = GetComponentInChildren<SoldierGun>(true);
  health = GetComponent<SoldierHealth>();
  animation = GetComponent<SoldierAnimation>();
  self = GetComponent<AiTarget>();
  // Without a target of its own the soldier would be missing from the list enemies look through,
  // and Team would have nothing to read.
  if (!self) self = &Object().AddComponent<AiTarget>();
  // The crowd moves the root; the soldier alone turns its body.
  if (agent) agent->angularSpeed = 0;
  if (!agent) Log::Error("Soldier on '{}': no NavMeshAgent; it stands where it is", Object().Path());
  if (!gun) Log::Error("Soldier on '{}': no SoldierGun below it; it cannot fire", Object().Path());
}

void Soldier::OnStart() {
  // Spawners make squads after the copy exists.
  follower = GetComponent<SquadFollower>();
  // Turn subtracts this from the world yaw to get the body's local rotation, which relies on the
  // root keeping its yaw (the agent's angularSpeed is 0).
  rootYaw = YawOf(GetTransform().Forward());
  const SceneObject* b = body.Get();
  yaw = desiredYaw = homeYaw = heading = b ? YawOf(b->GetTransform().Forward()) : rootYaw;
  // Wandering and searching pick their points round this place, wherever a fight has taken the
  // soldier since.
  home = GetTransform().Position();
}

void Soldier::OnEnable() {
  if (auto* ai = GetEngine().GetSystem<AiSystem>()) ai->Add(*this);
  if (const SceneObject* b = body.Get()) TransformWriters::Claim(*b, *this, "turns it");
}

void Soldier::OnDisable() {
  if (const SceneObject* b = body.Get()) TransformWriters::Release(*b, *this);
  if (auto* ai = GetEngine().GetSystem<AiSystem>()) {
    // Rank skips spots claimed by others, so a claim left behind would close the spot to everybody
    // else.
    ai->Cover().Release(cover, Object().Id());
    ai->Remove(*this);
  }
}

void Soldier::Stop() {
  // Once this is set, Perceive, Hear, Inform, OnHit and Think all return at once. The cover is
  // released before its index is cleared, since Release needs the index.
  stopped = true;
  if (auto* ai = GetEngine().GetSystem<AiSystem>()) ai->Cover().Release(cover, Object().Id());
  cover = -1;
  coverPhase = CoverPhase::None;
  wantsMove = false;
  if (agent && agent->IsOnNavMesh()) agent->ResetPath();
}

int Soldier::Team() const { return self ? self->team : 0; }

Vec3 Soldier::Facing() const { return Heading(yaw); }

Vec3 Soldier::Eye() const {
  // Follows stance and yaw, so a ray cast after Decide or Turn may start elsewhere than one cast
  // before.
  return GetTransform().Position() + Vec3(0, crouching ? kCrouchEye : kStandEye, 0) + Facing() * 0.15f;
}

// Null for a soldier without a SquadFollower, the captain included, which therefore idles by its
// own behaviour.
SquadCaptain* Soldier::Captain() const {
  if (follower) return follower->captain.Get();
  return nullptr;
}

// Cuts a straight walk short where it meets the edge of the mesh, so a sidestep beside a wall ends
// at the wall. Without navigation the point comes back unchanged.
Vec3 Soldier::Reachable(const Vec3& to) const {
  const NavSystem* nav = GetEngine().GetSystem<NavSystem>();
  if (!nav || !agent || !agent->IsOnNavMesh()) return to;
  const NavRaycastHit r = nav->Raycast(GetTransform().Position(), to);
  return r.hit ? r.position : to;
}

float Soldier::YawTo(const Vec3& point) const {
  const Vec3 d = ai::Flat(point - GetTransform().Position());
  // A point on the soldier itself has no direction, and atan2 of two zeros would swing it round to
  // +z, so the present yaw is kept.
  return glm::length(d) < 1e-3f ? yaw : YawOf(d);
}

// -- perception ----------------------------------------------------------------------------

bool Soldier::Perceive(AiSystem& ai) {
  const double now = GetTime().time;
  // True means no look is owed: stopped, not yet due, or finished. False comes only from a
  // deferred ray and leaves memory and nextSight untouched, so the whole look is repeated on the
  // next call.
  if (stopped || now < nextSight) return true;
  const Vec3 eye = Eye();
  const Vec3 facing = Facing();
  // viewAngle is the full cone: 120 degrees gives cos 60 = 0.5, and 360 gives -1, which shuts out
  // nothing.
  const float halfCone = std::cos(glm::radians(std::clamp(viewAngle, 0.0f, 360.0f) * 0.5f));
  // The current target first, then the two nearest others in view.
  std::array<AiTarget*, 3> looks{};
  std::array<float, 3> distances{};
  int count = 0;
  AiTarget* current = memory.target.Get();
  if (current && !current->IsAlive()) current = nullptr;
  const int team = Team();
  for (const TargetPoint& p : ai.Living()) {
    if (p.team == team) continue;
    AiTarget* t = p.target;
    const Vec3 to = p.aim - eye;
    const float d = glm::length(to);
    if (d > viewDistance || d < 1e-3f) continue;
    // A current target known of within the last 2 s needs no place in the view cone, so an enemy
    // running past is not lost by angle alone.
    const bool tracked = t == current && now - memory.lastSeenTime < 2.0;
    if (d > kFeelDistance && !tracked && glm::dot(ai::Flat(to) / std::max(1e-3f, glm::length(ai::Flat(to))), facing) < halfCone) {
      continue;
    }
    // A key of -1 sorts the current target before every distance and keeps it from being replaced.
    // With keys -1, 12 and 20 held, a new enemy at 15 m takes the place of the one at 20.
    const float key = t == current ? -1.0f : d;
    int slot = count < 3 ? count++ : -1;
    if (slot < 0) {
      // Replace the farthest when this one is nearer.
      int far = 0;
      for (int k = 1; k < 3; ++k) if (distances[size_t(k)] > distances[size_t(far)]) far = k;
      if (key >= distances[size_t(far)]) continue;
      slot = far;
    }
    looks[size_t(slot)] = t;
    distances[size_t(slot)] = key;
  }
  // Nearest (the current target) first.
  for (int i = 1; i < count; ++i) {
    for (int j = i; j > 0 && distances[size_t(j)] < distances[size_t(j - 1)]; --j) {
      std::swap(distances[size_t(j)], distances[size_t(j - 1)]);
      std::swap(looks[size_t(j)], looks[size_t(j - 1)]);
    }
  }
  AiTarget* seen = nullptr;
  // Stops at the first clear line, so a look costs at most three rays, and one when the current
  // target is in plain view.
  for (int i = 0; i < count && !seen; ++i) {
    AiTarget* t = looks[size_t(i)];
    switch (ai.SightRay(eye, t->AimPoint(), &Object(), &t->Object())) {
      case SightResult::Deferred: return false;
      case SightResult::Visible: seen = t; break;
      case SightResult::Blocked: break;
    }
  }
  if (seen) {
    See(*seen, now);
  } else {
    // Only the sight is lost; target, lastSeen and known stay, so the soldier goes on fighting
    // from memory.
    memory.visible = false;
  }
  // Read after See, which may just have switched to Combat, so the faster rate begins with the
  // first sighting.
  nextSight = now + (mode == Mode::Combat ? kCombatLookSeconds : kIdleLookSeconds);
  return true;
}

void Soldier::See(AiTarget& target, double now) {
  // Compared before the fields below are overwritten. Shoot counts reactionSeconds from seenSince,
  // so a new target, or one that comes back into view, has to be reacted to afresh.
  if (memory.target.Get() != &target || !memory.visible) memory.seenSince = now;
  memory.target = &target;
  memory.lastSeen = target.GetTransform().Position();
  memory.lastSeenTime = now;
  memory.visible = true;
  memory.known = true;
  mode = Mode::Combat;
  ShareWithSquad(now);
}

void Soldier::Inform(const Handle<AiTarget>& target, const Vec3& where, double when) {
  // Word from others never replaces what the soldier sees itself, nor news as fresh as its own. It
  // is not passed on from here, so a sighting does not circle through the squad.
  if (stopped || memory.visible || when <= memory.lastSeenTime) return;
  // A time far ahead keeps now - seenSince negative, so the reaction test in Shoot cannot pass
  // until See sets a real one.
  if (memory.target != target) memory.seenSince = 1e9;  // not seen by its own eyes yet
  memory.target = target;
  memory.lastSeen = where;
  memory.lastSeenTime = when;
  memory.known = true;
  mode = Mode::Combat;
}

void Soldier::ShareWithSquad(double now) {
  // A follower reports through its captain; a soldier without a SquadFollower looks for the
  // captain on its own object, so a captain's sightings go out the same way.
  SquadCaptain* captain = follower ? follower->captain.Get() : GetComponent<SquadCaptain>();
  if (!captain) return;
  auto tell = [&](Soldier* mate) {
    if (mate && mate != this) mate->Inform(memory.target, memory.lastSeen, now);
  };
  tell(captain->GetComponent<Soldier>());
  for (const auto& m : captain->squadMembers) {
    if (SquadFollower* f = m.Get()) tell(f->GetComponent<Soldier>());
  }
}

void Soldier::FollowCaptainTarget() {
  SquadCaptain* captain = Captain();
  const Soldier* lead = captain ? captain->GetComponent<Soldier>() : nullptr;
  if (!lead || lead->stopped) return;
  const Memory& theirs = lead->memory;
  AiTarget* t = theirs.target.Get();
  if (!theirs.known || !t || !t->IsAlive() || t == memory.target.Get()) return;
  // The captain's target wins unless this soldier is looking at another enemy right now.
  if (memory.visible && memory.target) return;
  // Unlike Inform, this accepts a sighting older than the soldier's own and copies its time as
  // well, so forgetSeconds goes on counting from that sighting.
  memory.target = theirs.target;
  memory.lastSeen = theirs.lastSeen;
  memory.lastSeenTime = theirs.lastSeenTime;
  memory.seenSince = 1e9;
  memory.visible = false;
  memory.known = true;
  mode = Mode::Combat;
}

void Soldier::Hear(const Vec3& where, SceneObject* source) {
  if (stopped || memory.visible) return;
  AiTarget* from = source ? source->GetComponent<AiTarget>() : nullptr;
  if (from && from->team == Team()) return;
  const double now = GetTime().time;
  if (from && from->IsAlive()) memory.target = from;
  memory.lastSeen = where;
  // Dated a second back, so a squad mate's actual sighting from within that second can still
  // replace it through Inform.
  memory.lastSeenTime = now - 1;
  memory.known = memory.target && memory.target->IsAlive();
  if (mode == Mode::Idle) {
    // Without a living target there is only a place to go and see, which is what Alert does.
    mode = memory.known ? Mode::Combat : Mode::Alert;
    lookUntil = now + 4;
  }
  // Brings the next look forward, but does not put off one already overdue.
  nextSight = std::min(nextSight, now);
}

void Soldier::OnHit(const fps::Hit& hit) {
  if (stopped) return;
  const double now = GetTime().time;
  Random& random = GetRandom();
  const SceneObject* attacker = hit.attacker.Get();
  AiTarget* from = attacker ? attacker->GetComponent<AiTarget>() : nullptr;
  if (from && from->team != Team() && from->IsAlive()) {
    // An attacker already in view needs no update; any other becomes the target, even in place of
    // an enemy the soldier is watching.
    if (!memory.visible || memory.target.Get() != from) {
      memory.target = from;
      memory.lastSeen = from->GetTransform().Position();
      memory.lastSeenTime = now;
    }
  } else if (!memory.visible) {
    const float along = glm::length(hit.direction);
    // With no enemy to name, the shooter is assumed 15 m back along the shot: a round travelling
    // toward +z that strikes at z = 0 puts lastSeen at z = -15.
    memory.lastSeen = along > 1e-4f ? hit.point - hit.direction / along * 15.0f : hit.point;
    memory.lastSeenTime = now;
  }
  memory.known = memory.known || memory.target;
  mode = memory.known ? Mode::Combat : Mode::Alert;
  // Until then Turn does not replace the heading set below with the walking direction; in combat
  // it faces the enemy regardless.
  lookUntil = now + 3;
  desiredYaw = YawTo(memory.lastSeen);
  nextSight = now;
  // The dodge is drawn only when the stagger did not happen, so one hit never causes both. A
  // stagger holds fire for 0.45 s.
  if (health && random.Value() < health->staggerChance) {
    staggerUntil = now + 0.45;
    if (animation) animation->SetTrigger("Hit");
  } else if (health && coverPhase != CoverPhase::Hiding && random.Value() < health->dodgeChance) {
    const float side = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
    MoveTo(Reachable(GetTransform().Position() + glm::cross(math::kUp, Facing()) * (2.5f * side)), true);
  }
  // A hit behind cover means the cover no longer shelters.
  if (coverPhase == CoverPhase::Hiding) phaseUntil = 0, coverPhase = CoverPhase::None;
}

// lastSeen and lastSeenTime are kept on purpose: Investigate still walks to that place while it is
// fresh enough.
void Soldier::Forget() {
  memory.target = nullptr;
  memory.known = false;
  memory.visible = false;
}

// -- decisions -----------------------------------------------------------------------------

void Soldier::Think(AiSystem& ai, float dt) {
  if (stopped) return;
  const double now = GetTime().time;
  if (agent && !agent->IsOnNavMesh() && !offMesh) {
    // Set so that the error is logged once; while it is set, IssueMove sends no destinations.
    offMesh = true;
    Log::Error("Soldier on '{}': off the navigation mesh; it stands and fights from where it is", Object().Path());
  }
  if (memory.known) {
    AiTarget* t = memory.target.Get();
    if (!t || !t->IsAlive()) {
      Forget();
      mode = Mode::Alert;
      lookUntil = now + 3;
    } else if (now - memory.lastSeenTime > forgetSeconds) {
      Forget();
      // lookUntil is left alone here: the sighting is too old for Investigate to walk to, so once
      // that time is past the next decision returns to Idle.
      mode = Mode::Alert;
    }
  }
  // Comes after forgetting and before Decide, so a soldier that has just lost its enemy can take
  // the captain's in the same step.
  FollowCaptainTarget();
  if (now >= nextThink) {
    nextThink = now + kThinkSeconds;
    Decide(ai);
  }
  // Runs on every call, not only when a decision falls due. IssueMove sends what Decide chose, and
  // Turn goes before Shoot, which checks the new yaw against the target.
  IssueMove(ai);
  Turn(dt);
  Shoot(ai);
  Animate();
}

void Soldier::Decide(AiSystem& ai) {
  // A spot is held only in combat; in other modes it is given back for others to claim.
  if (mode != Mode::Combat && cover >= 0) LeaveCover(ai);
  switch (mode) {
    case Mode::Idle: Idle(ai); break;
    case Mode::Alert: Investigate(ai); break;
    case Mode::Combat:
      if (combatStyle == 1) {
        Tactical(ai);
      } else {
        Charge(ai);
      }
      break;
  }
}

void Soldier::Idle(AiSystem& ai) {
  const double now = GetTime().time;
  Random& random = GetRandom();
  running = false;
  crouching = false;
  if (SquadCaptain* captain = Captain()) {
    const Soldier* lead = captain->GetComponent<Soldier>();
    const Vec3 at = captain->GetTransform().Position();
    // Uses the captain's walking direction, not its yaw, so the formation does not swing round
    // while the captain looks about.
    const Vec3 forward = lead ? Heading(lead->heading) : captain->GetTransform().Forward();
    const Vec3 right = glm::cross(forward, math::kUp);
    // With the captain at the origin heading along +z, right is -x, so an offset of x 2 and z -3
    // gives the place (-2, 0, -3).
    const Vec3 place = Reachable(at + right * follower->formationOffset.x + forward * follower->formationOffset.z);
    const bool far = FlatDistance(place, GetTransform().Position()) > 6;
    // A new destination is set only after the place has moved more than 1.2 m from the one issued,
    // so small shifts cost no path request. Beyond 6 m the follower runs to catch up.
    if (FlatDistance(place, issued) > 1.2f || !moveIssued) MoveTo(place, far);
    desiredYaw = lead ? lead->yaw : desiredYaw;
    return;
  }
  // 1 searches and 3 wanders; other values patrol, and a patrol with an empty route drops through
  // to wandering.
  const int behaviour = idleBehaviour == 1 || idleBehaviour == 3 ? idleBehaviour : 2;
  if (behaviour == 2 && !patrolRoute.empty()) {
    const SceneObject* point = patrolRoute[size_t(patrolIndex) % patrolRoute.size()].Get();
    // A route point that no longer exists is passed over, and the next decision tries the one
    // after it.
    if (!point) {
      patrolIndex = (patrolIndex + 1) % int(patrolRoute.size());
      return;
    }
    const Vec3 goal = point->GetTransform().Position();
    if (FlatDistance(goal, GetTransform().Position()) < kArrived) {
      // Zero means the pause has not begun. The first decision on arrival sets its end, and
      // clearing it afterwards gives the next point a pause of its own.
      if (phaseUntil == 0) phaseUntil = now + random.Range(1.0f, 2.0f);
      if (now >= phaseUntil) {
        phaseUntil = 0;
        patrolIndex = (patrolIndex + 1) % int(patrolRoute.size());
      }
      Hold();
    } else {
      MoveTo(goal, false);
    }
    return;
  }
  if (behaviour == 1) {
    // Search: goes from place to place over the whole ground, looking round at each.
    if (!wantsMove || FlatDistance(destination, GetTransform().Position()) < kArrived) {
      if (phaseUntil == 0) {
        phaseUntil = now + random.Range(1.5f, 3.0f);
        // The sweep swings round this fixed yaw; measured from the current yaw, it would drift
        // along with the body.
        lookYaw = yaw;
      }
      Hold();
      // Up to 60 degrees either way, closing on lookYaw as the pause runs out, since the sine goes
      // to 0.
      desiredYaw = lookYaw + 60.0f * float(std::sin((phaseUntil - now) * 2.0));
      if (now >= phaseUntil) {
        phaseUntil = 0;
        NavSystem* nav = ai.Nav();
        // If no point is found, wantsMove stays false and the next decision begins another pause.
        if (auto p = nav ? nav->RandomPointInRadius(home, searchRadius) : std::nullopt) MoveTo(*p, false);
      }
    }
    return;
  }
  // Wander (and a patrol without a route).
  if (!wantsMove || FlatDistance(destination, GetTransform().Position()) < kArrived) {
    if (phaseUntil == 0) phaseUntil = now + random.Range(1.0f, 3.0f);
    Hold();
    if (now >= phaseUntil) {
      phaseUntil = 0;
      NavSystem* nav = ai.Nav();
      if (auto p = nav ? nav->RandomPointInRadius(home, wanderRadius) : std::nullopt) MoveTo(*p, false);
    }
  }
}

void Soldier::Investigate(AiSystem&) {
  const double now = GetTime().time;
  crouching = false;
  running = false;
  // The time limit also ends the walk to a place that cannot be reached: after forgetSeconds the
  // soldier stops and looks round.
  if (FlatDistance(memory.lastSeen, GetTransform().Position()) > 2.0f && now - memory.lastSeenTime < forgetSeconds) {
    MoveTo(Reachable(memory.lastSeen), true);
    // Pushed on for as long as it walks, so the 4 s of looking round begin on arrival.
    lookUntil = now + 4;
    return;
  }
  Hold();
  desiredYaw = yaw + 90 * float(std::sin(now * 1.3));
  if (now >= lookUntil) {
    mode = Mode::Idle;
    // Combat uses phaseUntil as well, and Idle takes anything but zero for a pause already begun.
    phaseUntil = 0;
  }
}

void Soldier::Charge(AiSystem&) {
  const double now = GetTime().time;
  crouching = false;
  const Vec3 at = GetTransform().Position();
  const float range = FlatDistance(memory.lastSeen, at);
  // 14 m at aggression 0, 9.5 m at 0.5, 5 m at 1.
  const float holdRange = 14.0f - 9.0f * std::clamp(aggression, 0.0f, 1.0f);
  if (memory.visible && range < holdRange) {
    // Close enough: stand and fire, stepping aside now and then.
    if (now >= phaseUntil) {
      phaseUntil = now + GetRandom().Range(1.5f, 3.0f);
      const float side = GetRandom().Range(-1.5f, 1.5f);
      MoveTo(Reachable(at + glm::cross(math::kUp, Facing()) * side), false);
    }
    return;
  }
  // The soldier has come to the last known place and nobody has been seen for over 3 s, so it
  // stops charging and looks round.
  if (!memory.visible && range < 2.0f && now - memory.lastSeenTime > 3) {
    mode = Mode::Alert;
    lookUntil = now + 4;
    return;
  }
  MoveTo(memory.lastSeen, true);
}

void Soldier::Tactical(AiSystem& ai) {
  const double now = GetTime().time;
  Random& random = GetRandom();
  const Vec3 at = GetTransform().Position();
  const Vec3 threat = memory.lastSeen;
  // An enemy at arm's length is fought, not hidden from.
  if (FlatDistance(threat, at) < 4.0f && memory.visible) {
    LeaveCover(ai);
    Charge(ai);
    return;
  }
  CoverMap& map = ai.Cover();
  if (cover >= 0) {
    const CoverSpot& spot = map.Spot(cover);
    // Flanked: the enemy is round the obstacle, or sees the crouching soldier.
    const bool flanked = !CoverMap::Faces(spot, threat) ||
                         (coverPhase == CoverPhase::Hiding && crouching && memory.visible &&
                          now - memory.seenSince > 0.3);
    if (flanked) {
      const int old = cover;
      LeaveCover(ai);
      // LeaveCover has already set cover to -1, so the old index is handed over; otherwise the
      // flanked spot could be chosen again.
      PickCover(ai, false, old);
      return;
    }
  }
  if (cover < 0 || coverPhase == CoverPhase::None) {
    // Where there is no cover, it fights in the open and looks again a second later.
    if (now < coverRetry || !PickCover(ai)) {
      // Moved on only when a search was actually made; pushing it on every decision would put the
      // next search off for good.
      if (now >= coverRetry) coverRetry = now + 1.0;
      Charge(ai);
      return;
    }
  }
  // Nobody to fire at for a while: move up to cover nearer the enemy.
  const double patience = 7.0 - 5.0 * std::clamp(aggression, 0.0f, 1.0f);
  const double holding = 14.0 - 9.0 * std::clamp(aggression, 0.0f, 1.0f);
  const bool settled = coverPhase == CoverPhase::Hiding || coverPhase == CoverPhase::Peeking;
  if (settled && ((now - memory.lastSeenTime > patience && now - phaseStarted > patience) || now - phaseStarted > holding)) {
    // Restarted before the search: when a deferred ray makes PickCover keep the present spot, the
    // soldier waits out another spell before asking again.
    phaseStarted = now;
    if (!PickCover(ai, true)) {
      LeaveCover(ai);
      Charge(ai);
      return;
    }
  }
  // Looked up afresh, as PickCover may have changed the index.
  const CoverSpot& spot = map.Spot(cover);
  switch (coverPhase) {
    // None gets here when a hit broke the cover and a deferred ray made PickCover keep the same
    // spot; the soldier then heads back to it.
    case CoverPhase::None:
    case CoverPhase::Moving:
      running = true;
      crouching = false;
      MoveTo(spot.position, true);
      // On arrival it goes straight on into hiding within the same decision.
      if (FlatDistance(spot.position, at) >= kArrived) break;
      coverPhase = CoverPhase::Hiding;
      phaseStarted = now;
      phaseUntil = now + random.Range(0.8f, 2.0f);
      [[fallthrough]];
    case CoverPhase::Hiding:
      crouching = spot.low;
      MoveTo(spot.position, false);
      // Reloads below two fifths of a magazine: with 30 rounds, at 11 or fewer, since 12 * 5 is
      // not less than 60.
      if (gun && gun->RoundsLeft() * 5 < gun->magazineSize * 2) gun->Reload();
      if (now >= phaseUntil && !(gun && gun->Reloading())) {
        coverPhase = CoverPhase::Peeking;
        // Boldness lengthens the peek and shortens the hiding after it: at aggression 0 they last
        // 0.84 to 1.4 s and 1.12 to 2.8 s, at 1 they last 2.04 to 3.4 s and 0.32 to 0.8 s.
        phaseUntil = now + random.Range(1.2f, 2.0f) * (0.7f + aggression);
      }
      break;
    case CoverPhase::Peeking:
      crouching = false;
      MoveTo(CoverMap::PeekPosition(spot, threat), false);
      if (now >= phaseUntil) {
        coverPhase = CoverPhase::Hiding;
        crouching = spot.low;
        phaseUntil = now + random.Range(0.8f, 2.0f) * (1.4f - aggression);
      }
      break;
  }
}

bool Soldier::PickCover(AiSystem& ai, bool advance, int skip) {
  CoverMap& map = ai.Cover();
  CoverQuery q;
  q.self = GetTransform().Position();
  q.threat = memory.lastSeen;
  // A view distance of 40 m gives 16, and aggression 0.5 scales that by 0.95 to 15.2 m.
  q.preferredRange = std::clamp(viewDistance * 0.4f, 6.0f, 20.0f) * (1.2f - 0.5f * aggression);
  if (advance) {
    const float range = FlatDistance(q.self, q.threat);
    // From 20 m away this asks for 11 m and allows 17 m at most, so a spot that gains less than 3
    // m is not an advance.
    q.preferredRange = std::max(6.0f, range * 0.55f);
    q.maxRange = range - 3;
  }
  q.who = Object().Id();
  q.skip = skip >= 0 ? skip : cover;
  const auto ranked = map.Rank(q);
  const Vec3 threatEye = memory.lastSeen + Vec3(0, kStandEye, 0);
  for (const int index : ranked) {
    if (index < 0) break;
    const CoverSpot& spot = map.Spot(index);
    const SceneObject* enemy = memory.target ? &memory.target->Object() : nullptr;
    // Cast from the enemy's side, with the enemy as looker so its own colliders do not block the
    // ray. No target is named, so the result is Visible only when nothing stands between, and then
    // the spot gives no shelter.
    const SightResult r = ai.SightRay(threatEye, CoverMap::HiddenPoint(spot), enemy, nullptr);
    // With the rays spent, a soldier in cover keeps its spot and reports success; one without
    // cover reports failure and fights in the open for now.
    if (r == SightResult::Deferred) return cover >= 0;
    if (r == SightResult::Visible) continue;
    // Released while cover still holds the old index, which the next line overwrites.
    map.Release(cover, Object().Id());
    cover = index;
    map.Claim(index, Object().Id());
    coverPhase = CoverPhase::Moving;
    return true;
  }
  return false;
}

void Soldier::LeaveCover(AiSystem& ai) {
  // Also called with no cover held; Release ignores -1.
  ai.Cover().Release(cover, Object().Id());
  cover = -1;
  coverPhase = CoverPhase::None;
  crouching = false;
}

// -- movement, turning, firing -------------------------------------------------------------

void Soldier::MoveTo(const Vec3& where, bool run) {
  // Only notes the wish. IssueMove sends it, so asking for the same place at every decision costs
  // no path request.
  destination = where;
  wantsMove = true;
  running = run;
}

void Soldier::Hold() {
  // The path is reset only on the first call, while wantsMove is still true. Clearing moveIssued
  // lets the same destination be sent again later.
  if (wantsMove && agent && agent->IsOnNavMesh()) agent->ResetPath();
  wantsMove = false;
  moveIssued = false;
}

void Soldier::IssueMove(AiSystem& ai) {
  if (!agent || offMesh) return;
  // Set even when no new destination goes out, so a change between walking and running takes
  // effect on the path already under way.
  agent->speed = running ? runSpeed : walkSpeed;
  if (!wantsMove) return;
  if (moveIssued && glm::distance(destination, issued) < 0.3f) return;
  // When the budget refuses, issued and moveIssued stay as they were, so the request is made again
  // on the next call.
  if (!ai.RequestPath(*agent, destination)) return;
  issued = destination;
  moveIssued = true;
  if (ai.Debug()) {
    if (NavSystem* nav = ai.Nav()) debugPath = nav->FindPath(GetTransform().Position(), destination).corners;
  }
}

void Soldier::Turn(float dt) {
  const double now = GetTime().time;
  if (mode == Mode::Combat && memory.known) {
    AiTarget* t = memory.target.Get();
    desiredYaw = YawTo(memory.visible && t ? t->GetTransform().Position() : memory.lastSeen);
  } else if (agent && now >= lookUntil && glm::length(ai::Flat(agent->Velocity())) > 0.3f) {
    desiredYaw = YawOf(ai::Flat(agent->Velocity()));
  }
  // Left alone at low speed, so a captain that stops keeps its last direction and its followers
  // keep their places.
  if (agent && glm::length(ai::Flat(agent->Velocity())) > 0.5f) heading = YawOf(ai::Flat(agent->Velocity()));
  // Takes the shorter way round: from 170 to -170 the difference is 20, not -340. At 360 degrees
  // per second and 60 frames per second the step is 6 degrees.
  const float diff = std::remainder(desiredYaw - yaw, 360.0f);
  const float step = turnSpeed * dt;
  yaw += std::clamp(diff, -step, step);
  yaw = std::remainder(yaw, 360.0f);
  if (SceneObject* b = body.Get()) {
    b->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(yaw - rootYaw), math::kUp));
  }
  if (self) self->aimHeight = crouching ? kCrouchAim : kStandAim;
}

bool Soldier::FriendInLineOfFire(const AiSystem& ai, const Vec3& from, const Vec3& to) const {
  const Vec3 line = to - from;
  const float length2 = glm::dot(line, line);
  if (length2 < 1e-6f) return false;
  const int team = Team();
  // The box round the line rejects most comrades before any arithmetic on the line.
  const Vec3 low = glm::min(from, to) - Vec3(0.6f), high = glm::max(from, to) + Vec3(0.6f);
  for (const TargetPoint& friendPoint : ai.Living()) {
    if (friendPoint.team != team || friendPoint.target == self) continue;
    const Vec3 p = friendPoint.feet + Vec3(0, 1.0f, 0);
    if (p.x < low.x || p.x > high.x || p.z < low.z || p.z > high.z) continue;
    // The fraction of the way along the shot. Comrades behind the muzzle or beyond the aim point
    // fall outside 0 to 1 and do not hold fire.
    const float along = glm::dot(p - from, line) / length2;
    if (along <= 0 || along >= 1) continue;
    const Vec3 off = p - (from + line * along);
    // On a level shot along z, a comrade 0.5 m to the side blocks it (0.25 < 0.36), while one at
    // 0.7 m does not (0.49).
    if (off.x * off.x + off.z * off.z < 0.6f * 0.6f && std::abs(off.y) < 1.0f) return true;
  }
  return false;
}

void Soldier::Shoot(AiSystem& ai) {
  if (!gun) return;
  const double now = GetTime().time;
  AiTarget* t = memory.target.Get();
  // Below aggression 0.6 a soldier does not shoot while running to cover; bolder ones do.
  const bool hiding = coverPhase == CoverPhase::Hiding || (coverPhase == CoverPhase::Moving && aggression < 0.6f);
  bool fire = mode == Mode::Combat && memory.visible && t && t->IsAlive() && now >= staggerUntil && !hiding &&
              now - memory.seenSince >= reactionSeconds && AngleBetween(yaw, YawTo(t->GetTransform().Position())) < 12;
  Vec3 aim = t ? t->AimPoint() : memory.lastSeen;
  float spread = 0;
  if (fire) {
    const float distance = glm::distance(Eye(), aim);
    const float moving = agent ? std::min(1.0f, glm::length(agent->Velocity()) / std::max(0.1f, runSpeed)) : 0;
    // Between looks visible stays true while the last sighting ages, so the spread widens until
    // the next look confirms the target.
    const float unseen = float(std::min(2.0, now - memory.lastSeenTime));
    // Base 1 degree, accuracy 0.6 and 20 m give 1 * 1.0 * 1.5 = 1.5 degrees standing still; at
    // full run that is multiplied by 2.5 to 3.75.
    spread = gun->baseSpreadDegrees * (1.6f - std::clamp(accuracy, 0.0f, 1.0f)) * (1 + distance / 40) *
             (1 + 1.5f * moving) * (1 + 2 * unseen);
    // Only when a round would leave now: the check walks every comrade.
    if (gun->Ready()) fire = !FriendInLineOfFire(ai, gun->MuzzlePosition(), aim);
  }
  const int attackerId = health ? health->killPerson : -1;
  if (gun->Tick(fire, aim, spread, attackerId) > 0 && animation) animation->SetTrigger("Fire");
}

void Soldier::Animate() {
  if (!animation) return;
  animation->SetSpeed(agent ? glm::length(ai::Flat(agent->Velocity())) : 0);
  animation->SetCrouch(crouching);
  animation->SetAim(mode == Mode::Combat && memory.known);
}

// -- debug view ------------------------------------------------------------------------------

void Soldier::AppendDebugLines(const AiSystem& ai, std::vector<DebugLine>& out) const {
  const Color seen{0.1f, 1, 0.2f, 1}, remembered{1, 0.5f, 0.1f, 1}, coverColor{1, 0.9f, 0.1f, 1},
      path{0.2f, 0.9f, 1, 1}, facing{1, 1, 1, 1};
  const Vec3 eye = Eye();
  out.push_back({eye, eye + Facing() * 1.0f, facing});
  if (memory.known) {
    const AiTarget* t = memory.target.Get();
    const Vec3 to = memory.visible && t ? t->AimPoint() : memory.lastSeen + Vec3(0, 1.2f, 0);
    out.push_back({eye, to, memory.visible ? seen : remembered});
  }
  // The index is checked against the list, as the map may have been cleared or rebuilt shorter
  // since it was chosen.
  if (cover >= 0 && size_t(cover) < ai.Cover().Spots().size()) {
    const Vec3 c = ai.Cover().Spots()[size_t(cover)].position + Vec3(0, 0.1f, 0);
    out.push_back({GetTransform().Position() + Vec3(0, 0.1f, 0), c, coverColor});
    out.push_back({c + Vec3(-0.3f, 0, -0.3f), c + Vec3(0.3f, 0, 0.3f), coverColor});
    out.push_back({c + Vec3(-0.3f, 0, 0.3f), c + Vec3(0.3f, 0, -0.3f), coverColor});
  }
  if (wantsMove) {
    // IssueMove fills debugPath only while the debug view is on, so this is the path as it was
    // found when a destination was sent, not the way still ahead.
    for (size_t i = 0; i + 1 < debugPath.size(); ++i) {
      out.push_back({debugPath[i] + Vec3(0, 0.15f, 0), debugPath[i + 1] + Vec3(0, 0.15f, 0), path});
    }
  }
}

}  // namespace trifront
