/*
 * Collects the places where a soldier can shelter and ranks them against a threat. Build takes the
 * placed CoverPoints first, then samples the navigation mesh's boundary edges and probes both
 * sides with rays; whatever it finds goes through Add, which drops near twins. Soldiers then call
 * Rank, test the returned indices themselves and Claim one, which hides it from other soldiers'
 * rankings until Release. Those indices point into the spot list, so they hold only until the next
 * Build or Clear.
 */
#include "platform/ai/CoverMap.h"

#include "platform/ai/AiLayers.h"
#include "platform/ai/CoverPoint.h"
#include "platform/ai/Flat.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

namespace trifront {

namespace {

constexpr float kNearTwin = 0.9f;  // metres within which two spots of one side are one

// The mask only chooses layers; whether a collider is static is tested by ObstacleAt on the hit
// itself.
QueryFilter StaticWorld() {
  QueryFilter filter;
  filter.layerMask = ai::kSightMask;
  return filter;
}

// `ground` is the floor under the spot; heights are above it.
bool ObstacleAt(const PhysicsSystem& physics, const Vec3& ground, const Vec3& dir, float height) {
  RaycastHit hit;
  if (!physics.Raycast(ground + Vec3(0, height, 0), dir, hit, CoverMap::kProbe, StaticWorld())) return false;
  // Only the first hit counts, so something movable standing in front of a wall makes the probe
  // fail.
  return hit.collider && hit.collider->IsStatic();
}

// The mesh lies a voxel or so above what it was built from: find the floor itself.
Vec3 Ground(const PhysicsSystem& physics, const Vec3& onMesh) {
  RaycastHit hit;
  // Starts 0.5 m above the mesh and reaches 1 m below it; with no floor in that span the mesh
  // point is kept.
  if (physics.Raycast(onMesh + Vec3(0, 0.5f, 0), Vec3(0, -1, 0), hit, 1.5f, StaticWorld())) return hit.point;
  return onMesh;
}

}  // namespace

void CoverMap::Add(const CoverSpot& spot) {
  if (spots.size() >= kMaxSpots) return;
  for (const CoverSpot& s : spots) {
    // The earlier spot wins, so one placed in content keeps out those found beside it. A dot above
    // 0.7 means facing within about 45 degrees, so the two sides of a thin wall stay separate
    // spots.
    if (glm::distance(s.position, spot.position) < kNearTwin && glm::dot(s.normal, spot.normal) > 0.7f) return;
  }
  spots.push_back(spot);
}

void CoverMap::Build(Engine& engine, const PhysicsSystem& physics, const NavSystem& nav) {
  spots.clear();
  for (CoverPoint* point : engine.FindObjectsOfType<CoverPoint>()) {
    const Transform& t = point->GetTransform();
    CoverSpot spot;
    spot.position = nav.NearestPoint(t.Position()).value_or(t.Position());
    const Vec3 into = ai::Flat(t.Forward());
    // A forward axis pointing straight up or down leaves nothing on the ground plane, and
    // normalizing that would not give a usable direction.
    if (glm::length(into) < 1e-3f) continue;
    spot.normal = -glm::normalize(into);
    spot.tangent = glm::cross(math::kUp, spot.normal);
    spot.low = point->low;
    Add(spot);
  }
  NavDebugLines lines;
  nav.AppendDebugLines(lines);
  const auto& ends = lines.boundaries;
  // Boundary points come in pairs, one edge to each pair.
  for (size_t i = 0; i + 1 < ends.size(); i += 2) {
    const Vec3 a = ends[i], b = ends[i + 1];
    const Vec3 along = ai::Flat(b - a);
    const float length = glm::length(along);
    if (length < 0.3f) continue;
    const Vec3 tangent = along / length;
    const Vec3 side = glm::cross(math::kUp, tangent);
    // Samples sit in the middle of equal parts: a 3 m edge gives int(3 / 1.2) = 2, at 0.75 m and
    // 2.25 m. A short edge still gets one.
    const int samples = std::max(1, int(length / kSpacing));
    for (int k = 0; k < samples; ++k) {
      const Vec3 at = Ground(physics, a + (b - a) * ((float(k) + 0.5f) / float(samples)));
      // The edge does not tell which side the obstacle is on, so both are probed.
      for (const float sign : {1.0f, -1.0f}) {
        const Vec3 dir = side * sign;
        if (!ObstacleAt(physics, at, dir, kCrouchHeight)) continue;
        if (!ObstacleAt(physics, at, dir, 0.4f)) continue;  // a rail, not a wall
        CoverSpot spot;
        spot.position = at;
        spot.normal = -dir;
        spot.tangent = tangent;
        spot.low = !ObstacleAt(physics, at, dir, kStandHeight);
        Add(spot);
      }
    }
  }
}

bool CoverMap::Faces(const CoverSpot& spot, const Vec3& threat) {
  const Vec3 to = ai::Flat(threat - spot.position);
  const float d = glm::length(to);
  // True while the threat is within about 66 degrees of the direction into the obstacle. A threat
  // right on the spot has no bearing and counts as not faced.
  return d > 1e-3f && glm::dot(to / d, spot.normal) < -0.4f;
}

Vec3 CoverMap::HiddenPoint(const CoverSpot& spot) {
  return spot.position + Vec3(0, spot.low ? kHiddenCrouch : 1.3f, 0);
}

Vec3 CoverMap::PeekPosition(const CoverSpot& spot, const Vec3& threat) {
  // Behind low cover the soldier only has to stand up, so it stays in place.
  if (spot.low) return spot.position;
  // Lean out on the side nearer the threat's bearing.
  const float side = glm::dot(ai::Flat(threat - spot.position), spot.tangent) >= 0 ? 1.0f : -1.0f;
  return spot.position + spot.tangent * (side * 0.9f);
}

std::array<int, CoverMap::kCandidates> CoverMap::Rank(const CoverQuery& q) const {
  std::array<int, kCandidates> best;
  std::array<float, kCandidates> scores;
  best.fill(-1);
  scores.fill(-1e30f);
  for (size_t i = 0; i < spots.size(); ++i) {
    const CoverSpot& s = spots[i];
    if (int(i) == q.skip || (s.claimedBy && s.claimedBy != q.who)) continue;
    const float travel = glm::distance(ai::Flat(s.position), ai::Flat(q.self));
    if (travel > q.maxTravel) continue;
    const float range = glm::distance(ai::Flat(s.position), ai::Flat(q.threat));
    if (range < q.minRange || range > q.maxRange || !Faces(s, q.threat)) continue;
    // Near the preferred range, little running, and not across the threat's front.
    float score = -std::abs(range - q.preferredRange) * 0.6f - travel;
    const Vec3 toThreat = ai::Flat(q.threat - q.self);
    const float threatDistance = glm::length(toThreat);
    if (threatDistance > 1e-3f) {
      const float ahead = glm::dot(ai::Flat(s.position - q.self), toThreat / threatDistance);
      // A spot more than 60% of the way to the threat would mean running at the enemy, so it loses
      // 8 points, as much as 8 m of extra running.
      if (ahead > threatDistance * 0.6f) score -= 8;
    }
    if (!s.low) score -= 1.5f;  // leaning out shows more of the body
    for (int k = 0; k < kCandidates; ++k) {
      // Keeps the list sorted by moving lower entries down one place; the strict comparison leaves
      // the earlier spot ahead on a tie.
      if (score > scores[size_t(k)]) {
        for (int m = kCandidates - 1; m > k; --m) {
          scores[size_t(m)] = scores[size_t(m - 1)];
          best[size_t(m)] = best[size_t(m - 1)];
        }
        scores[size_t(k)] = score;
        best[size_t(k)] = int(i);
        break;
      }
    }
  }
  return best;
}

void CoverMap::Claim(int index, HandleId who) {
  // Overwrites whoever held the spot; soldiers rely on Rank having left out those held by others.
  if (index >= 0 && size_t(index) < spots.size()) spots[size_t(index)].claimedBy = who;
}

void CoverMap::Release(int index, HandleId who) {
  // Only the holder can free a spot, and an index of -1 is ignored, so callers need not check
  // whether they hold one.
  if (index >= 0 && size_t(index) < spots.size() && spots[size_t(index)].claimedBy == who) {
    spots[size_t(index)].claimedBy = HandleId{};
  }
}

void CoverMap::AppendDebugLines(std::vector<DebugLine>& out) const {
  const Color free{0.55f, 0.55f, 0.55f, 1}, held{1, 0.85f, 0.1f, 1};
  for (const CoverSpot& s : spots) {
    const Color& c = s.claimedBy ? held : free;
    const Vec3 base = s.position + Vec3(0, 0.05f, 0);
    out.push_back({base, base + Vec3(0, s.low ? 0.5f : 1.0f, 0), c});
    out.push_back({base, base + s.normal * 0.4f, c});
  }
}

}  // namespace trifront
