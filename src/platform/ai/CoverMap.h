#pragma once
// The cover spots of the loaded scene: found along the navigation mesh's outer edges where a
// static collider stands beside the walkable surface (an obstacle at least waist high), and
// placed in content with CoverPoint. Made once when a scene's navigation mesh is ready.
//
// A spot shelters from a threat on the obstacle's far side. Ranking is geometry only; the
// soldier confirms its choice with sight rays from its own budget (the threat cannot see the
// sheltered body, the soldier can see the threat when it peeks).

#include "platform/engine/DebugLine.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

#include <array>
#include <vector>

namespace trifront {

class Engine;
class NavSystem;
class PhysicsSystem;

struct CoverSpot {
  Vec3 position{0};  // on the floor, metres
  Vec3 normal{0};    // horizontal unit vector from the obstacle toward the spot
  Vec3 tangent{0};   // horizontal unit vector along the obstacle
  bool low = true;   // crouch behind it; else lean out beside it
  HandleId claimedBy;  // the soldier that holds it
};

struct CoverQuery {
  Vec3 self{0};              // the soldier's position
  Vec3 threat{0};            // where the enemy is (last known)
  float preferredRange = 14;  // metres from the threat
  float minRange = 4;        // closer to the threat is never chosen
  float maxRange = 1e9f;     // nor farther
  float maxTravel = 25;      // metres from the soldier
  HandleId who;              // spots held by others are skipped
  int skip = -1;             // a spot not to choose again (the one just left)
};

class CoverMap {
 public:
  static constexpr float kSpacing = 1.2f;       // metres between spots along an edge
  static constexpr float kProbe = 1.1f;         // metres from the edge an obstacle is looked for
  // Heights above the floor, metres.
  static constexpr float kCrouchHeight = 1.0f;  // an obstacle this high hides a crouching soldier's body
  static constexpr float kStandHeight = 1.5f;   // one this high hides a standing one
  static constexpr float kHiddenCrouch = 0.75f; // the crouching body's middle
  static constexpr size_t kMaxSpots = 8192;
  static constexpr int kCandidates = 3;

  void Clear() { spots.clear(); }
  // Finds the spots of the current navigation mesh and the CoverPoints of the loaded scenes.
  void Build(Engine& engine, const PhysicsSystem& physics, const NavSystem& nav);
  void Add(const CoverSpot& spot);

  const std::vector<CoverSpot>& Spots() const { return spots; }
  CoverSpot& Spot(int index) { return spots[size_t(index)]; }
  // The best few spots for the query, best first; -1 fills the rest.
  std::array<int, kCandidates> Rank(const CoverQuery& query) const;
  // True when the obstacle lies between the spot and the threat.
  static bool Faces(const CoverSpot& spot, const Vec3& threat);
  // The soldier's eye when sheltered and when it comes out to fire.
  static Vec3 HiddenPoint(const CoverSpot& spot);
  static Vec3 PeekPosition(const CoverSpot& spot, const Vec3& threat);

  void Claim(int index, HandleId who);
  void Release(int index, HandleId who);

  void AppendDebugLines(std::vector<DebugLine>& out) const;

 private:
  std::vector<CoverSpot> spots;
};

}  // namespace trifront
