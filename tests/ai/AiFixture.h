#pragma once
// Soldiers in small yards built in code, with the game's own soldier template: an engine with
// physics, navigation (caching into a temporary folder), the shooter system, the AI system and
// the content folder of the source tree.

#include "platform/ai/AiSystem.h"
#include "platform/ai/AiTarget.h"
#include "platform/ai/Soldier.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefsStore.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/Hit.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace trifront::testing {

// Counts the "OnAIDeath" messages its object receives.
class DeathCounter : public Component {
  TRIFRONT_COMPONENT(DeathCounter)
 public:
  int deaths = 0;
  void OnAIDeath() { ++deaths; }
};

// Counts the hits its object takes.
class HitCounter : public Component {
  TRIFRONT_COMPONENT(HitCounter)
 public:
  int hits = 0;
  void OnHit(const fps::Hit&) { ++hits; }
};

class AiTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  AiTest();
  ~AiTest() override;

  // Loads the yard: a 40 m square walkable floor, and what `build` adds.
  void LoadYard();
  std::function<void(Scene&)> build = [](Scene&) {};
  // A static box, walkable (so the mesh goes round it), standing on the floor.
  SceneObject& Wall(Scene& scene, const std::string& name, const Vec3& centreOnFloor, const Vec3& size);

  // A soldier of the content's template at `feet`, facing `yawDegrees` (0 along +z), made
  // ready by `setup` before its first frame.
  Soldier& SpawnSoldier(const std::string& name, const Vec3& feet, float yawDegrees, int team,
                        const std::function<void(Soldier&)>& setup = {});
  // A target that does not fight back: an AiTarget with a body collider.
  AiTarget& Dummy(const std::string& name, const Vec3& feet, int team);

  void Frames(int n) { engine.StepFrames(n, kFrame); }
  // Steps until `done` holds or `seconds` pass; false on time out.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  double Now() { return engine.GetTime().time; }
  const SceneObject& SoldierTemplate();

  TempDir cache;
  PrefsStore prefs;
  Engine engine;
  PhysicsSystem& physics;
  AiSystem& ai;
  NavSystem& nav;
  fps::FpsSystem& fpsSystem;
};

// Degrees between where the soldier looks and the point, seen from above.
float FacingError(const Soldier& soldier, const Vec3& point);

}  // namespace trifront::testing
