#pragma once
// Vector maths for the game. Conventions: +Y is up, +Z is forward, +X is right; angles given
// to the game are in degrees, Euler angles are applied Z, then X, then Y (roll, pitch, yaw).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace trifront {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees (Z applied first, then X, then Y).
Quat FromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 ToEuler(const Quat& q);
// Rotation whose forward (+Z) points along `direction` with `up` as near to up as it can be.
Quat LookRotation(const Vec3& direction, const Vec3& up = kUp);
// A scale to divide by: axes scaled to nothing (below 1e-6) count as unscaled, since a flat
// object has no inverse along them.
Vec3 InvertibleScale(const Vec3& scale);
// Angle in degrees between two directions.
float Angle(const Vec3& a, const Vec3& b);

}  // namespace math
}  // namespace trifront
