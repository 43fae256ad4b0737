#pragma once
// An engine with the physics system and a live scene, and shorthands for building worlds.

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace trifront::testing {

// Journals the trigger events its object receives as "enter Other", "stay Other", "exit Other".
class TriggerProbe : public Component {
  TRIFRONT_COMPONENT(TriggerProbe)
 public:
  std::vector<std::string> events;
  void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.Object().Name()); }
  void OnTriggerStay(Collider& other) override { events.push_back("stay " + other.Object().Name()); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.Object().Name()); }
  // The events without the stays.
  std::vector<std::string> Changes() const;
  int Count(const std::string& event) const;
};

class PhysicsTest : public EngineTest {
 protected:
  PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>(engine));

  PhysicsTest() { engine.GetTime().SetFixedDeltaTime(0.02f); }

  BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false);
  SphereCollider& Ball(const std::string& name, const Vec3& position, float radius, bool trigger = false);
  // A sphere on a kinematic body, moved by its transform.
  SphereCollider& KinematicBall(const std::string& name, const Vec3& position, float radius);
  CharacterController& Character(const std::string& name, const Vec3& feet);
  TriggerProbe& Probe(Collider& c) { return c.Object().AddComponent<TriggerProbe>(); }
  // Runs exactly one fixed step (and the frame around it).
  void FixedStep() { engine.Step(engine.GetTime().fixedDeltaTime); }
  void FixedSteps(int n) {
    for (int i = 0; i < n; ++i) FixedStep();
  }
};

}  // namespace trifront::testing
