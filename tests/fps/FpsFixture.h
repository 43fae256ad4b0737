#pragma once
// An engine with physics, the shooter system and an in-memory profile, and shorthands for
// ranges of targets.

#include "platform/engine/PrefsStore.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/Hit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace trifront::testing {

// Journals what a struck object receives, in order: "record 7", "hit 25".
class HitProbe : public Component {
  TRIFRONT_COMPONENT(HitProbe)
 public:
  std::vector<std::string> journal;
  std::vector<fps::Hit> hits;
  void RecordhitByEnemyID(int id) { journal.push_back("record " + std::to_string(id)); }
  void OnHit(const fps::Hit& hit);
  float Total() const;
};

class FpsTest : public EngineTest {
 protected:
  PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
  fps::FpsSystem& fpsSystem = engine.AddSystem(std::make_unique<fps::FpsSystem>(engine));
  PrefsStore prefs;

  FpsTest() {
    engine.SetService<PrefsStore>(&prefs);
    engine.GetTime().SetFixedDeltaTime(0.02f);
  }

  BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size, SceneObject* parent = nullptr);
  // A 2 m tall target of a body box tagged "HitBox" and a head box tagged "Head" above it,
  // whose root journals what it takes.
  HitProbe& Soldier(const std::string& name, const Vec3& feet);
  // Lets colliders take fields set after they entered the world.
  void Sync() { physics.SyncTransforms(); }
  float Pref(const char* key) const { return prefs.GetFloat(key); }
};

}  // namespace trifront::testing
