#pragma once
// Private to the physics layer: between the game's maths and Bullet's.

#include "platform/engine/Math.h"

#include <btBulletCollisionCommon.h>

namespace trifront::physics {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform Pose(const Vec3& position, const Quat& rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

}  // namespace trifront::physics
