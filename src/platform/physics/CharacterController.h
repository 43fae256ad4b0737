#pragma once
// A character's upright capsule, moved only by Move: it slides along what it meets, climbs
// steps up to stepOffset and slopes up to slopeLimit, and keeps skinWidth of air between
// itself and the world. It is a collider: rays hit it, rigid bodies bounce off it, and it
// raises trigger events like a body (on the fixed step after the move).
//
// The capsule stands along world +Y at the object's position plus `center` (rotated with the
// object); the object's rotation and scale do not turn or size it. Writing the object's
// position directly is a teleport: no trigger between the two places sees it.

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsQuery.h"

namespace trifront {

enum CollisionFlags : unsigned {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

class CharacterController : public Collider {
  TRIFRONT_COMPONENT(CharacterController)
 public:
  float radius = 0.5f;      // metres [> 0]
  float height = 2.0f;      // end to end, caps included, metres [>= 2 radius]
  float stepOffset = 0.3f;  // highest step climbed without a jump, metres [0, height - 2 radius]
  float slopeLimit = 45;    // steepest slope walked up, degrees from level [0, 90]
  float skinWidth = 0.08f;  // gap kept to the world, metres [> 0, below radius]

  // Moves by `delta` (world space, metres) as far as the world lets it; returns what it
  // touched on the way. A non-finite delta is logged and ignored.
  unsigned Move(const Vec3& delta);

  bool IsGrounded() const { return (flags & kCollidedBelow) != 0; }
  unsigned Flags() const { return flags; }
  // Metres per second over the last Move.
  const Vec3& Velocity() const { return velocity; }

  ShapeSpec Shape() const override;
  PlacedShape Placed() const override;
  bool IsStatic() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pass;
  // One try at the move; false when a step up landed on ground too steep to stand on.
  bool MoveFrom(const Vec3& start, const Vec3& delta, bool allowStep, Pass& pass, Vec3& end);
  Vec3 Slide(Vec3 position, Vec3 motion, bool sideways, Pass& pass) const;
  Vec3 Recover(Vec3 position, Pass& pass);

  unsigned flags = kCollidedNone;
  Vec3 velocity{0, 0, 0};
  std::vector<Penetration> penetrations;  // kept between moves to spare allocations
};

}  // namespace trifront
