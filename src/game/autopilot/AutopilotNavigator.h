#pragma once
// The computer player's legs: a path on the navigation mesh to a destination, followed
// corner by corner as a move-stick vector in the body's own frame (x right, y forward), so
// the body may walk one way while it looks another. A destination that moves is re-planned
// when it has moved far enough or the path has grown old. Pushing the stick for a while without
// getting anywhere counts as stuck, whatever was planned meanwhile (a destination that keeps
// moving plans afresh all the time); the decision answers it with a step back and another way.

#include "platform/engine/Math.h"
#include "platform/nav/NavMesh.h"

#include <cmath>

namespace trifront {

class NavSystem;

class AutopilotNavigator {
 public:
  static constexpr float kCornerReach = 0.5f;   // metres from a corner that count as there
  static constexpr float kReplanMetres = 1.5f;  // the destination moved this far
  static constexpr float kReplanSeconds = 3;    // a path this old is planned again
  static constexpr float kStuckSeconds = 2;     // of pushing without progress is stuck
  static constexpr float kProgressMetres = 0.6f;

  // Heads for `destination` from `feet`; false when the mesh has no way there (the body
  // then stands).
  bool Go(const NavSystem& nav, const Vec3& feet, const Vec3& destination, double now);
  void Stop();
  bool HasPath() const { return hasPath; }
  const Vec3& Destination() const { return destination; }
  // The next corner to walk to; the destination when the path is done.
  Vec3 NextCorner() const;
  // Metres left along the path from `feet`.
  float Remaining(const Vec3& feet) const;
  bool Arrived(const Vec3& feet, float within) const;

  // The move stick for a body at `feet` turned to `yawDegrees`, unit length or zero, and
  // the progress watch.
  Vec2 Steer(const Vec3& feet, float yawDegrees, double now);
  bool Stuck() const { return pushedFor > kStuckSeconds; }
  // The watch starts again from `feet`.
  void Unstick(const Vec3& feet);

  const NavPath& Path() const { return path; }

  // A world direction in the frame of a body turned to yawDegrees (x right, y forward).
  static Vec2 ToLocal(const Vec3& direction, float yawDegrees);
  // Metres between two points over the ground, heights ignored.
  static float FlatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

 private:
  NavPath path;
  size_t next = 0;
  Vec3 destination{0};
  double plannedAt = -1e9;
  bool hasPath = false;
  Vec3 progressFrom{0};
  double steeredAt = -1;
  float pushedFor = 0;  // seconds the stick pushed since the last progress
};

}  // namespace trifront
