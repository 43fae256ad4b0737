/*
 * Builds the small worlds that the physics tests run in. Each builder makes an object, places it,
 * adds its component, writes the fields and then syncs the physics system, so a query made
 * straight after sees the finished shape. The returned references let a test change fields
 * further; such changes need another sync or a fixed step. The probe helpers reduce a journal of
 * trigger events to what a test compares.
 */
#include "physics/PhysicsFixture.h"

#include <algorithm>

namespace trifront::testing {

TRIFRONT_REGISTER(TriggerProbe, Component) {}

std::vector<std::string> TriggerProbe::Changes() const {
  std::vector<std::string> out;
  // rfind with position 0 matches at the start of the string alone, so this is a prefix test.
  std::copy_if(events.begin(), events.end(), std::back_inserter(out), [](const std::string& e) { return e.rfind("stay", 0) != 0; });
  return out;
}

int TriggerProbe::Count(const std::string& event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

BoxCollider& PhysicsTest::Box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger) {
  SceneObject& o = Make(name);
  o.GetTransform().SetPosition(position);
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  // Fields are set after the collider entered the world; let it take them now.
  physics.SyncTransforms();
  return box;
}

SphereCollider& PhysicsTest::Ball(const std::string& name, const Vec3& position, float radius, bool trigger) {
  SceneObject& o = Make(name);
  o.GetTransform().SetPosition(position);
  auto& ball = o.AddComponent<SphereCollider>();
  ball.radius = radius;
  ball.isTrigger = trigger;
  physics.SyncTransforms();
  return ball;
}

SphereCollider& PhysicsTest::KinematicBall(const std::string& name, const Vec3& position, float radius) {
  SphereCollider& ball = Ball(name, position, radius);
  // The body comes after the sync inside Ball, hence the second sync below.
  ball.Object().AddComponent<Rigidbody>().isKinematic = true;
  physics.SyncTransforms();
  return ball;
}

CharacterController& PhysicsTest::Character(const std::string& name, const Vec3& feet) {
  SceneObject& o = Make(name);
  o.GetTransform().SetPosition(feet);
  auto& cc = o.AddComponent<CharacterController>();
  // Lifts the capsule by half its height plus the skin, so that the object's position is at the
  // feet. A height of 1.8 and a skin of 0.05 give 0.95.
  cc.center = {0, cc.height * 0.5f + cc.skinWidth, 0};
  physics.SyncTransforms();
  return cc;
}

}  // namespace trifront::testing
