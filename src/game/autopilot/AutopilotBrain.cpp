#include "game/autopilot/AutopilotBrain.h"

#include "game/autopilot/AutopilotPerception.h"
#include "game/enemies/BossAIScript.h"
#include "platform/ai/CoverMap.h"
#include "platform/engine/Random.h"
#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cmath>

namespace trifront {

namespace {
constexpr float kEyeHeight = 1.6f;     // metres: where the eyes look while walking
constexpr float kWanderMetres = 25;

// The soldier seen most lately within the memory, or null; a boss is no one to go after.
const AutopilotContact* Remembered(const std::vector<AutopilotContact>& contacts, double now, double memory) {
  const AutopilotContact* best = nullptr;
  for (const AutopilotContact& c : contacts) {
    if (now - c.seenAt > memory || c.boss.Get()) continue;
    if (!best || c.seenAt > best->seenAt) best = &c;
  }
  return best;
}

// The goal to go for: the highest priority, the nearest among equals, the one already
// headed for counted nearer so that two as near do not take turns; null when none.
const AutopilotGoal* NextGoal(const std::vector<AutopilotGoal>& goals, const Vec3& feet, const SceneObject* heading) {
  constexpr float kKeepMetres = 8;
  const AutopilotGoal* best = nullptr;
  float bestDistance = 0;
  for (const AutopilotGoal& g : goals) {
    if (!g.object.Get()) continue;
    const float d = glm::length(g.position - feet) - (g.object.Get() == heading ? kKeepMetres : 0);
    if (!best || g.priority > best->priority || (g.priority == best->priority && d < bestDistance)) {
      best = &g;
      bestDistance = d;
    }
  }
  return best;
}
}  // namespace

AutopilotIntent AutopilotBrain::Think(const AutopilotPerception& seen, const NavSystem* nav, const CoverMap* cover,
                                      double now, float dt, Random& random) {
  AutopilotIntent intent;
  const AutopilotBody& b = seen.Body();
  if (!b.present || !b.alive) {
    mode = AutopilotMode::Idle;
    aim.Idle();
    legs.Stop();
    return intent;
  }
  // Its own trigger finger: the fire mode that shoots by itself is turned off first.
  if (b.autoFire && b.tapFireButton.Get() && now - tappedAt > kTapSeconds) {
    intent.button = b.tapFireButton;
    tappedAt = now;
  }
  const std::vector<AutopilotContact>& contacts = seen.Contacts();
  // The mission waits only for its soldiers: rounds go to a boss only when they leave enough.
  int soldiersLeft = b.soldiersLeft;
  if (soldiersLeft < 0) {
    soldiersLeft = int(std::count_if(contacts.begin(), contacts.end(),
                                     [](const AutopilotContact& c) { return !c.boss.Get(); }));
  }
  const bool gun = b.usesAmmo && !b.melee && !b.throws;
  const bool spare = b.rounds + b.reserve > soldiersLeft * kRoundsPerSoldier + b.magazine;
  // A boss about to reach, or long in the way, is fought whatever it costs.
  const int nearestBoss = AutopilotPerception::NearestBoss(contacts, b.feet);
  const AutopilotContact* boss = nearestBoss >= 0 ? &contacts[size_t(nearestBoss)] : nullptr;
  const float bossMetres = boss ? AutopilotNavigator::FlatDistance(b.feet, boss->feet) : 1e9f;
  const bool pressed = boss && (bossMetres < boss->reach + kBossMarginMetres || retreatedFor > kInTheWaySeconds);
  const int chosen = AutopilotPerception::ChooseTarget(contacts, gun && (spare || pressed));
  const AutopilotContact* foe = chosen >= 0 ? &contacts[size_t(chosen)] : nullptr;
  // One at a time: the enemy on the sights stays the mark while it shows, unless another
  // comes much nearer; turning to each nearest in turn would start every aim afresh.
  for (const AutopilotContact& c : contacts) {
    if (foe && c.id == aim.TargetId() && c.id != foe->id && c.visible && (!c.boss.Get() || foe->boss.Get()) &&
        c.distance < foe->distance * kSwitchTargetRatio + kSwitchTargetMetres) {
      foe = &c;
    }
  }
  const AutopilotContact* remembered = Remembered(contacts, now, kRememberSeconds);

  // The weapon: another one when this has nothing left; reload when empty, or low with
  // nobody in sight.
  // A gun with rounds is wanted; a blade or a grenade in the hand only when none has any.
  // After a round of every weapon without a gun with rounds, the blade is kept.
  const bool spent = b.hasWeapon && b.usesAmmo && b.rounds == 0 && b.reserve == 0;
  const bool noGun = b.hasWeapon && (b.melee || b.throws);
  const bool tooNear = b.scoped && foe && foe->distance < kScopedNearMetres;
  if (!spent && !noGun && !tooNear) switchTries = 0;
  const bool looking = switchTries < kSwitchTries ? spent || noGun || tooNear
                                                  : (spent || noGun) && !b.melee && switchTries < 2 * kSwitchTries;
  if (looking && now - switchedAt > kSwitchSeconds) {
    intent.nextWeapon = true;
    switchedAt = now;
    ++switchTries;
  }
  const bool low = b.usesAmmo && b.magazine > 0 && b.rounds < b.magazine * kLowMagazine;
  if (!b.reloading && b.canReload && (b.rounds == 0 || (low && !foe))) intent.reload = true;

  // Hurt below the mark: shelter for a while, longer with each new wound.
  if (b.health < lastHealth - 1e-4f && b.health < kLowHealth) coverUntil = now + kCoverSeconds;
  lastHealth = b.health;

  // A boss's gun needs no sight of its mark: the ground where it comes after the player is
  // left before anything else. Stepping just inside where it wakes lets it come a little, out
  // into the open; out past it again, it stands.
  if (boss && nav) {
    const float come = std::max(boss->reach + kBossMarginMetres / 2, boss->wakes - 1);
    const float calm = std::max(boss->reach + kBossMarginMetres, boss->wakes + 0.5f);
    retreating = bossMetres < (retreating ? calm : come);
  } else {
    retreating = false;
  }
  if (retreating && (now - retreatPlannedAt > kRetreatSeconds || legs.Arrived(b.feet, 1))) {
    PlanRetreat(*nav, b.feet, boss->feet, boss->reach, now);
  }
  // No way farther off: it is stood up to where it is.
  if (retreating && AutopilotNavigator::FlatDistance(retreatTo, b.feet) < 1) retreating = false;
  if (retreating) retreatedFor += dt;

  // Shot by someone unseen: the nearest soldier is the one to look for.
  const int nearestContact = AutopilotPerception::Nearest(contacts, b.feet);
  const bool hurtUnseen = !foe && !remembered && nearestContact >= 0 && now - b.hurtAt < kTurnToHurtSeconds;
  const AutopilotContact* threat = foe ? foe : remembered ? remembered : hurtUnseen ? &contacts[size_t(nearestContact)] : nullptr;
  bool covering = false;
  if (!retreating && nav && cover && threat && (b.reloading || intent.reload || now < coverUntil)) {
    covering = FindCover(seen, *nav, *cover, threat->feet, now);
  } else {
    inCover = false;
  }

  if (foe) {
    foughtAt = now;
    mode = covering ? AutopilotMode::Cover : AutopilotMode::Fight;
    // The head is the mark only while the spread is tight enough to land on it.
    bool onHead = foe->head;
    if (onHead && foe->chestSeen) {
      const float headSize = std::atan(AutopilotPerception::kHeadRadius / std::max(foe->distance, 0.5f)) * 57.29578f;
      onHead = b.spread <= std::max(1.5f * headSize, kCloseSpread);
    }
    const float radius = onHead ? AutopilotPerception::kHeadRadius : AutopilotAim::kBodyRadius;
    aim.Track(foe->id, onHead ? foe->aim : foe->chest, random, radius);
    // Rounds are few: a shot waits until the spread has settled to about the target's size.
    const float size = std::atan(radius / std::max(foe->distance, 0.5f)) * 57.29578f;
    // A fight with no shot for long (the way on blocked, a spread that does not settle where
    // it stands) is fought where it stands, spread or not, for a while.
    if (b.rounds != lastRounds) {
      lastRounds = b.rounds;
      shotAt = now;
    }
    if (now - shotAt > kStallSeconds) {
      standUntil = now + kStandSeconds;
      shotAt = now;
    }
    const bool holding = now < standUntil;
    // A spray of pellets lands a few within a wider cone.
    const float cone = 1.5f * size * std::sqrt(std::max(float(b.pellets) / 2, 1.0f));
    const bool settled = b.spread <= std::max(cone, kCloseSpread) || foe->distance < kPointBlankMetres || holding;
    Burst(intent, b.ready && settled && aim.OnTarget(b.eye, b.view), foe->distance > kSightsMetres, dt, random);
    if (!settled) intent.fire = false;
    if (retreating) {
      // The legs are the retreat's (below).
    } else if (b.melee) {
      // A blade: right up to it, striking once in reach.
      intent.fire = foe->distance < kMeleeMetres + 0.4f && aim.OnTarget(b.eye, b.view);
      Walk(intent, seen, nav, foe->feet, now, random);
    } else if (!covering) {
      if (foe->distance > (b.scoped ? kScopedCloseInMetres : kCloseInMetres) && !holding) {
        Walk(intent, seen, nav, foe->feet, now, random);
      } else {
        legs.Stop();
      }
    }
  } else {
    burstLeft = pauseLeft = 0;
    if (retreating) {
      aim.LookAt(boss->aim);
    } else if (covering) {
      mode = b.reloading ? AutopilotMode::Reload : AutopilotMode::Cover;
      aim.LookAt(threat->aim);
    } else {
      mode = AutopilotMode::Advance;
      Vec3 to = b.feet;
      if (b.reloading || intent.reload) mode = AutopilotMode::Reload;
      const int nearest = AutopilotPerception::Nearest(contacts, b.feet, true);
      const AutopilotGoal* goal = NextGoal(seen.Goals(), b.feet, heading.object.Get());
      if (mode == AutopilotMode::Reload) {
        // Never walk on into a fight with an empty gun.
      } else if (goal && goal->button.Get()) {
        heading = *goal;
        // In the zone, its button offered: stand and use it.
        mode = AutopilotMode::Objective;
        intent.button = goal->button;
        intent.hold = goal->hold;
        if (!goal->hold) {
          if (now - tappedAt > kTapSeconds) {
            tappedAt = now;
          } else {
            intent.button = {};
          }
        }
      } else if (b.health < kHoldHealth && now - foughtAt < kHoldSeconds && !contacts.empty()) {
        // Hurt: the ground won is held a while for the next to come, rather than walked on.
        to = b.feet;
      } else if (remembered && now - remembered->seenAt < kWatchSeconds) {
        // Just lost from sight: watch where it went before going after it.
        to = b.feet;
      } else if (remembered) {
        to = remembered->feet;
      } else if (goal && (goal->priority > 0 || nearest < 0)) {
        to = goal->position;
        heading = *goal;
      } else if (nearest >= 0) {
        to = contacts[size_t(nearest)].feet;
      } else if (nav) {
        if (!wandering || legs.Arrived(b.feet, 1) || !legs.HasPath()) {
          const auto point = nav->RandomPointInRadius(b.feet, kWanderMetres);
          wandering = point.has_value();
          if (point) wander = *point;
        }
        to = wander;
      }
      if (mode == AutopilotMode::Reload || mode == AutopilotMode::Objective || to == b.feet) {
        legs.Stop();
      } else {
        Walk(intent, seen, nav, to, now, random);
      }
      // Eyes where an enemy was last seen (or toward the one that must have shot), else
      // along the way.
      if (remembered) {
        aim.LookAt(remembered->aim);
      } else if (hurtUnseen) {
        aim.LookAt(contacts[size_t(nearestContact)].aim);
      } else {
        const Vec3 corner = legs.NextCorner();
        if (glm::length(Vec3(corner.x - b.feet.x, 0, corner.z - b.feet.z)) > 0.3f) {
          aim.LookAt(corner + Vec3(0, kEyeHeight, 0));
        }
        intent.run = intent.move.y > 0.7f;
      }
    }
  }
  if (retreating) {
    mode = AutopilotMode::Retreat;
    legs.Go(*nav, b.feet, retreatTo, now);
    // Backwards at a walk, which outpaces it; a plant held down would be let go anyway.
    intent.move = legs.Steer(b.feet, b.view.yaw, now);
    intent.run = false;
    if (intent.hold) intent.button = {};
    intent.hold = false;
  } else if (covering) {
    intent.move = legs.Steer(b.feet, b.view.yaw, now);
    intent.run = false;
  }
  // The sights for a far enemy while standing to fight; out of them for anything else.
  const bool standing = glm::length(intent.move) < 0.2f;
  const bool wantZoom = b.canZoom && foe && standing && !retreating && !b.reloading && !intent.reload && foe->distance > kSightsMetres;
  if (wantZoom != b.zoomed && now - zoomedAt > 0.4) {
    intent.zoom = true;
    zoomedAt = now;
  }
  // Low cover shelters only a crouching body: down while hiding there, up to fight or move.
  const bool hiding = covering && coverLow && legs.Arrived(b.feet, 0.8f) && (b.reloading || !foe);
  // A crouching body is slower than a boss.
  const bool wantCrouch = !retreating && (hiding || (foe && standing && !covering));
  if (wantCrouch != b.crouched && now - crouchedAt > 0.5) {
    intent.crouch = true;
    crouchedAt = now;
  }
  intent.turn = aim.Step(b.eye, b.view, dt);
  return intent;
}

bool AutopilotBrain::FindCover(const AutopilotPerception& seen, const NavSystem& nav, const CoverMap& cover,
                               const Vec3& threat, double now) {
  const AutopilotBody& b = seen.Body();
  CoverSpot held;
  held.position = coverSpot;
  held.normal = coverNormal;
  if (!inCover || !CoverMap::Faces(held, threat)) {
    CoverQuery q;
    q.self = b.feet;
    q.threat = threat;
    q.preferredRange = 12;
    q.minRange = 5;
    q.maxTravel = kCoverTravelMetres;
    const int best = cover.Rank(q)[0];
    if (best < 0) return false;
    coverSpot = cover.Spots()[size_t(best)].position;
    coverNormal = cover.Spots()[size_t(best)].normal;
    coverLow = cover.Spots()[size_t(best)].low;
    inCover = true;
  }
  return legs.Go(nav, b.feet, coverSpot, now);
}

// Each way is scored by how far from the danger it ends and how much room lies on beyond it,
// so that a corner is left along its walls rather than backed into; a way that passes within
// the reach is taken only when every way does.
void AutopilotBrain::PlanRetreat(const NavSystem& nav, const Vec3& feet, const Vec3& danger, float reach,
                                 double now) {
  constexpr int kWays = 16;
  constexpr float kRoomMetres = 5;  // more room than this beyond is as good
  constexpr float kRoomWeight = 0.5f;
  retreatPlannedAt = now;
  float best = -1e9f;
  for (int i = 0; i < kWays; ++i) {
    const float angle = 6.2831853f * float(i) / kWays;
    const Vec3 way{std::sin(angle), 0, std::cos(angle)};
    const NavRaycastHit hit = nav.Raycast(feet, feet + way * kRetreatMetres);
    const Vec3 reached = hit.hit ? hit.position : feet + way * kRetreatMetres;
    const NavRaycastHit beyond = nav.Raycast(reached, reached + way * kRoomMetres);
    const float room = beyond.hit ? AutopilotNavigator::FlatDistance(reached, beyond.position) : kRoomMetres;
    // The nearest the way comes to the danger.
    const Vec2 along{reached.x - feet.x, reached.z - feet.z}, toDanger{danger.x - feet.x, danger.z - feet.z};
    const float length2 = glm::dot(along, along);
    const float t = length2 > 1e-4f ? std::clamp(glm::dot(toDanger, along) / length2, 0.0f, 1.0f) : 0;
    const float closest = glm::length(toDanger - along * t);
    float score = AutopilotNavigator::FlatDistance(reached, danger) + kRoomWeight * room;
    if (closest < reach + 1) score -= 1000;
    if (score > best) {
      best = score;
      retreatTo = reached;
    }
  }
}

// Far off, short bursts with longer pauses, so the spread of the shots settles between them.
void AutopilotBrain::Burst(AutopilotIntent& intent, bool onTarget, bool far, float dt, Random& random) {
  if (burstLeft > 0) {
    burstLeft -= dt;
    intent.fire = true;
    if (burstLeft <= 0) pauseLeft = far ? random.Range(0.25f, 0.45f) : random.Range(0.12f, 0.3f);
    return;
  }
  if (pauseLeft > 0) {
    pauseLeft -= dt;
    return;
  }
  if (!onTarget) return;
  burstLeft = far ? random.Range(0.1f, 0.25f) : random.Range(0.3f, 0.7f);
  intent.fire = true;
}

void AutopilotBrain::Walk(AutopilotIntent& intent, const AutopilotPerception& seen, const NavSystem* nav,
                          const Vec3& to, double now, Random& random) {
  const AutopilotBody& b = seen.Body();
  if (!nav) return;
  if (now < backOffUntil) {
    intent.move = AutopilotNavigator::ToLocal(backOff, b.view.yaw);
    return;
  }
  std::erase_if(snags, [&](const Snag& s) { return now - s.seenAt > kSnagSeconds; });
  if (now < detourUntil && AutopilotNavigator::FlatDistance(b.feet, detour) < 1) detourUntil = now;
  if (now < detourUntil) {
    legs.Go(*nav, b.feet, detour, now);
  } else if (!legs.Go(*nav, b.feet, to, now)) {
    wandering = false;
    return;
  } else if (!snags.empty() && AutopilotNavigator::FlatDistance(roundFor, to) > AutopilotNavigator::kReplanMetres && !ClearOfSnags(legs.Path())) {
    // The way goes through a spot it was caught on: round by a point that keeps clear of it,
    // looked for once for each destination (none found, the way is tried as it is).
    roundFor = to;
    if (WayRound(*nav, b.feet, to)) {
      detourUntil = now + kDetourSeconds;
      legs.Stop();
      legs.Go(*nav, b.feet, detour, now);
    }
  }
  intent.move = legs.Steer(b.feet, b.view.yaw, now);
  if (legs.Stuck()) {
    // Caught on something: a hop, a step back and aside, and another way.
    intent.jump = true;
    Snagged(*nav, b.feet, legs.NextCorner(), now);
    intent.move = AutopilotNavigator::ToLocal(backOff, b.view.yaw);
    wandering = false;
  }
  (void)random;
}

void AutopilotBrain::Snagged(const NavSystem& nav, const Vec3& feet, const Vec3& corner, double now) {
  constexpr float kSideMetres = 3;
  Vec3 ahead{corner.x - feet.x, 0, corner.z - feet.z};
  ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vec3(0, 0, 1);
  if (snags.size() >= kSnagsKept) snags.erase(snags.begin());
  snags.push_back({feet + ahead * 0.5f, now});
  // Aside to where the mesh leaves more room.
  const Vec3 side{ahead.z, 0, -ahead.x};
  const auto room = [&](const Vec3& way) {
    const NavRaycastHit hit = nav.Raycast(feet, feet + way * kSideMetres);
    return hit.hit ? hit.distance : kSideMetres;
  };
  backOff = glm::normalize(room(side) >= room(-side) ? side - ahead : -side - ahead);
  backOffUntil = now + kBackOffSeconds;
  detourUntil = now;
  roundFor = Vec3(1e9f);
  legs.Stop();
  legs.Unstick(feet);
}

bool AutopilotBrain::ClearOfSnags(const NavPath& path) const {
  for (size_t i = 1; i < path.corners.size(); ++i) {
    const Vec2 a{path.corners[i - 1].x, path.corners[i - 1].z}, ab = Vec2{path.corners[i].x, path.corners[i].z} - a;
    const float length2 = glm::dot(ab, ab);
    for (const Snag& s : snags) {
      const Vec2 p = Vec2{s.at.x, s.at.z} - a;
      const float t = length2 > 1e-6f ? std::clamp(glm::dot(p, ab) / length2, 0.0f, 1.0f) : 0;
      if (glm::length(p - ab * t) < kSnagMetres) return false;
    }
  }
  return true;
}

bool AutopilotBrain::WayRound(const NavSystem& nav, const Vec3& feet, const Vec3& to) {
  constexpr int kTries = 16;
  constexpr float kRoundMetres = 12;
  float best = 1e9f;
  for (int i = 0; i < kTries; ++i) {
    const auto point = nav.RandomPointInRadius(feet, kRoundMetres);
    if (!point) continue;
    const NavPath there = nav.FindPath(feet, *point);
    if (there.status != NavPathStatus::Complete || !ClearOfSnags(there)) continue;
    const NavPath on = nav.FindPath(*point, to);
    if (on.status == NavPathStatus::Invalid || !ClearOfSnags(on)) continue;
    const float length = there.Length() + on.Length();
    if (length < best) {
      best = length;
      detour = *point;
    }
  }
  return best < 1e9f;
}

}  // namespace trifront
