/*
 * Turns a point in the world into a small view turn for each frame. Track, LookAt or Idle sets the
 * mode and the point; Step then runs down the reaction, ages the error and returns a turn limited
 * by gain and speed. OnTarget measures against the true point, without the error, so it can hold
 * only once the view has really come round.
 */
#include "game/autopilot/AutopilotAim.h"

#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>

namespace trifront {

namespace {
constexpr float kDegrees = 57.2957795f;
}  // namespace

float AutopilotAim::Wrap(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  float d = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so one shift is enough: 270 becomes -90, and -180 becomes 180.
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

AimAngles AutopilotAim::AnglesTo(const Vec3& from, const Vec3& to) {
  const Vec3 d = to - from;
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  if (flat < 1e-5f && std::abs(d.y) < 1e-5f) return {};
  return {std::atan2(d.x, d.z) * kDegrees, std::atan2(d.y, flat) * kDegrees};
}

void AutopilotAim::Track(uint64_t id, const Vec3& target, Random& random, float targetRadius) {
  point = target;
  radius = targetRadius;
  // A known target only gets its point and radius refreshed; restarting on every call would keep
  // the reaction from running out.
  if (mode == Mode::Track && id == targetId) return;
  mode = Mode::Track;
  targetId = id;
  reactionLeft = settings.reactionSeconds;
  onTarget = 0;
  const float angle = random.Range(0.0f, 6.2831853f);
  errorDirection = {std::cos(angle), std::sin(angle)};
  errorStart = settings.startError * random.Range(0.5f, 1.0f);
}

void AutopilotAim::LookAt(const Vec3& target) {
  point = target;
  mode = Mode::Look;
  targetId = 0;
}

void AutopilotAim::Idle() {
  mode = Mode::Idle;
  targetId = 0;
}

float AutopilotAim::Error() const {
  if (mode != Mode::Track) return 0;
  const float halfLife = std::max(settings.errorHalfLife, 1e-3f);
  return errorStart * std::exp2(-onTarget / halfLife);
}

Vec2 AutopilotAim::Step(const Vec3& eye, AimAngles view, float dt) {
  if (mode == Mode::Idle || !(dt > 0)) return {0, 0};
  if (mode == Mode::Track && reactionLeft > 0) {
    reactionLeft -= dt;
    return {0, 0};
  }
  if (mode == Mode::Track) onTarget += dt;
  AimAngles want = AnglesTo(eye, point);
  if (mode == Mode::Look) want.pitch = 0;  // walking, the eyes keep level
  const float error = Error();
  Vec2 turn{Wrap(want.yaw + errorDirection.x * error - view.yaw), want.pitch + errorDirection.y * error - view.pitch};
  // With the default settings and dt 0.02, a 20 degree gap is scaled by 0.28 to 5.6, then cut to
  // 4.
  turn *= std::min(1.0f, settings.turnGain * dt);
  const float most = settings.turnRate * dt;
  const float length = glm::length(turn);
  if (length > most && length > 0) turn *= most / length;
  return turn;
}

bool AutopilotAim::OnTarget(const Vec3& eye, AimAngles view) const {
  if (mode != Mode::Track || reactionLeft > 0) return false;
  const AimAngles want = AnglesTo(eye, point);
  const float distance = std::max(glm::length(point - eye), 0.1f);
  // A 0.3 m radius gives about 1.7 degrees at 10 m; at 5 m its 3.4 is capped to 2.5.
  const float cone = std::min(settings.fireCone, std::atan(radius / distance) * kDegrees);
  return std::abs(Wrap(want.yaw - view.yaw)) <= cone && std::abs(want.pitch - view.pitch) <= cone;
}

}  // namespace trifront
