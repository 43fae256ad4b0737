#pragma once
// The computer player's aim: it turns the view toward a point no faster than a person's
// thumb would (turnRate degrees a second), holds still for a reaction time when a new target
// appears, and aims off by an error drawn at first sight that halves with every
// errorHalfLife seconds spent on the target. Angles are degrees: yaw turns right, pitch up.

#include "platform/engine/Math.h"

#include <cstdint>

namespace trifront {

class Random;

struct AimSettings {
  float turnRate = 200;          // degrees per second, at most
  float turnGain = 14;           // per second: how quickly the view closes on the point
  float reactionSeconds = 0.25f; // still after a new target appears
  float startError = 4;          // degrees off at first sight, at most
  float errorHalfLife = 0.35f;   // seconds on target for the error to halve
  float fireCone = 2.5f;         // degrees: near enough to shoot, at most (a far body is smaller)
};

struct AimAngles {
  float yaw = 0;    // degrees
  float pitch = 0;  // degrees, +up
};

class AutopilotAim {
 public:
  explicit AutopilotAim(AimSettings settings = {}) : settings(settings) {}

  static constexpr float kBodyRadius = 0.3f;  // metres of a body the aim may land on

  // Aims at a target of `radius` metres; a new id starts the reaction and draws a new error.
  void Track(uint64_t id, const Vec3& point, Random& random, float radius = kBodyRadius);
  // Looks at a point with no target (where it walks, where an enemy was last seen): no
  // reaction, no error.
  void LookAt(const Vec3& point);
  // Nothing to look at: the view is left as it is.
  void Idle();

  // This frame's turn (x yaw, y pitch, degrees) for eyes at `eye` looking along `view`,
  // never longer than turnRate times dt.
  Vec2 Step(const Vec3& eye, AimAngles view, float dt);
  // The view is on the tracked target now: within its body, and within the fire cone.
  bool OnTarget(const Vec3& eye, AimAngles view) const;
  uint64_t TargetId() const { return targetId; }
  // Degrees the aim is off on purpose now.
  float Error() const;

  // The yaw and pitch that look from one point at another.
  static AimAngles AnglesTo(const Vec3& from, const Vec3& to);
  // An angle in degrees brought into (-180, 180].
  static float Wrap(float degrees);

  const AimSettings& Settings() const { return settings; }

 private:
  AimSettings settings;
  enum class Mode { Idle, Look, Track } mode = Mode::Idle;
  Vec3 point{0};
  float radius = kBodyRadius;
  uint64_t targetId = 0;
  float reactionLeft = 0;  // seconds
  float onTarget = 0;      // seconds since the reaction ended
  Vec2 errorDirection{0};  // unit
  float errorStart = 0;    // degrees
};

}  // namespace trifront
