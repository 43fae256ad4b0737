#pragma once
// A soldier's ragdoll: the rigid bodies of its limbs, idle (disabled) while it lives. At
// death each limb leaves the animated hierarchy for the soldier's root, keeping where it is,
// goes to the ragdoll layer, and its body turns dynamic; the colliders listed for death are
// switched on. It happens once.

#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class Collider;
class Rigidbody;

class SoldierRagdoll : public Component {
  TRIFRONT_COMPONENT(SoldierRagdoll)
 public:
  std::vector<Handle<Rigidbody>> bodies;
  std::vector<Handle<Collider>> deathColliders;
  float pushSpeed = 2.5f;  // metres per second given to the limbs along the last hit

  void Activate();
  void Activate(const Vec3& push);
  bool Active() const { return active; }

 private:
  bool active = false;
};

}  // namespace trifront
