#pragma once
// Colliders: the shapes of scene objects in the physics world.
//
// A collider is in the world while it is enabled on an active object: OnEnable adds it and
// OnDisable takes it out. Its object's layer decides what it meets (PhysicsSystem's layer
// matrix) and which queries see it (their layer masks); its object's tag is the object's.
//
// Who moves what: on an object with a non-kinematic Rigidbody, Bullet writes the object's
// transform after every fixed step. Every other collider (static ones, triggers, kinematic
// bodies, character controllers) follows its object: a transform change is picked up at the
// next fixed step, or at once by PhysicsSystem::SyncTransforms().
//
// Shape fields (size, radius, center...) may be changed at run time; the change is picked up
// at the next fixed step. A shape with a zero or negative size is raised to kMinShapeExtent
// and an error names the collider; one with a non-finite size stays out of the world, and so
// does a collider whose object's transform is not finite, until it is again.
//
// Trigger colliders meet other colliders without a collision response and report the meeting
// through Component::OnTriggerEnter/Stay/Exit (see PhysicsSystem.h for the exact rules).

#include "platform/engine/Registry.h"
#include "platform/engine/Math.h"
#include "platform/physics/ShapeSpec.h"

#include <string>
#include <vector>

namespace trifront {

class Rigidbody;
namespace physics {
struct Body;
class World;
}

class Collider : public Component {
  TRIFRONT_COMPONENT(Collider)
 public:
  bool isTrigger = false;
  // A static collider whose surfaces the navigation mesh is built from.
  bool walkable = false;
  // Centre of the shape in the object's local space, metres (scaled with the object).
  Vec3 center{0, 0, 0};

  // The shape at the collider's own size around its own centre, as its fields say.
  virtual ShapeSpec Shape() const = 0;
  // The shape placed in the world by the object's current transform, at world size: boxes and
  // meshes scale per axis, spheres by the largest scale, capsules by the largest scale across
  // their axis for the radius and the scale along it for the height.
  virtual PlacedShape Placed() const;

  // The shape as world-space triangles, appended; indices count from the current end of
  // `vertices`. Spheres and capsules come out as closed meshes of a few dozen triangles.
  void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;

  // Bumped when a shape's data changes in a way its fields do not show (mesh triangles).
  virtual int ShapeRevision() const { return 0; }

  // True when no non-kinematic Rigidbody moves this collider's object.
  virtual bool IsStatic() const;
  // The enabled Rigidbody on this collider's object, or null.
  Rigidbody* AttachedRigidbody() const;
  // True when it is in a physics world now.
  bool InWorld() const;

  const std::string& Tag() const;
  int Layer() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class physics::World;
  friend struct physics::Body;
  physics::Body* body = nullptr;  // set by the physics world while this collider is in it
};

}  // namespace trifront
