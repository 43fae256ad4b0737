/*
 * Turns a path over the navigation mesh into move-stick vectors. Go plans the path or keeps the
 * present one, then Steer moves the shared corner index past corners reached and pushes toward the
 * next. NextCorner and Remaining read that index, so they are as current as the last Go or Steer.
 * Go and Stop leave the progress watch running.
 */
#include "game/autopilot/AutopilotNavigator.h"

#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cmath>

namespace trifront {

Vec2 AutopilotNavigator::ToLocal(const Vec3& direction, float yawDegrees) {
  const float yaw = yawDegrees * 0.0174532925f;
  // Yaw 0 faces +z and 90 faces +x: at yaw 90, the direction (1, 0, 0) gives (0, 1), straight
  // ahead.
  const Vec3 forward{std::sin(yaw), 0, std::cos(yaw)}, right{std::cos(yaw), 0, -std::sin(yaw)};
  Vec2 local{glm::dot(direction, right), glm::dot(direction, forward)};
  const float length = glm::length(local);
  return length > 1e-4f ? local / length : Vec2(0, 0);
}

bool AutopilotNavigator::Go(const NavSystem& nav, const Vec3& feet, const Vec3& to, double now) {
  // Measured from the destination last planned for, so small moves add up to a new plan; after a
  // failed search every call searches again.
  const bool fresh = !hasPath || FlatDistance(to, destination) > kReplanMetres || now - plannedAt > kReplanSeconds;
  if (!fresh) return true;
  destination = to;
  plannedAt = now;
  path = nav.FindPath(feet, to);
  hasPath = path.status != NavPathStatus::Invalid && !path.corners.empty();
  next = 0;
  return hasPath;
}

void AutopilotNavigator::Stop() {
  hasPath = false;
  path.corners.clear();
  next = 0;
}

void AutopilotNavigator::Unstick(const Vec3& feet) {
  progressFrom = feet;
  pushedFor = 0;
}

Vec3 AutopilotNavigator::NextCorner() const {
  return hasPath && next < path.corners.size() ? path.corners[next] : destination;
}

float AutopilotNavigator::Remaining(const Vec3& feet) const {
  if (!hasPath) return 0;
  float metres = 0;
  Vec3 from = feet;
  for (size_t i = next; i < path.corners.size(); ++i) {
    metres += FlatDistance(from, path.corners[i]);
    from = path.corners[i];
  }
  return metres;
}

bool AutopilotNavigator::Arrived(const Vec3& feet, float within) const {
  if (!hasPath) return false;
  // hasPath guarantees at least one corner here.
  const Vec3 end = path.corners.back();
  // The height check keeps a spot on the floor above or below from counting.
  return FlatDistance(feet, end) <= within && std::abs(feet.y - end.y) < 1.5f;
}

Vec2 AutopilotNavigator::Steer(const Vec3& feet, float yawDegrees, double now) {
  // Frames apart by more than a moment are not counted as pushing all along.
  const float dt = steeredAt < 0 ? 0 : float(std::clamp(now - steeredAt, 0.0, 0.25));
  steeredAt = now;
  if (FlatDistance(feet, progressFrom) >= kProgressMetres) Unstick(feet);
  if (!hasPath) return {0, 0};
  while (next < path.corners.size() && FlatDistance(feet, path.corners[next]) < kCornerReach) ++next;
  if (next >= path.corners.size()) return {0, 0};
  const Vec3 to = path.corners[next] - feet;
  const Vec2 stick = ToLocal({to.x, 0, to.z}, yawDegrees);
  if (stick != Vec2(0, 0)) pushedFor += dt;
  return stick;
}

}  // namespace trifront
