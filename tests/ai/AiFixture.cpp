/*
 * Sets up an engine with the systems and content that soldiers need, and helpers to fill a test
 * yard. The constructor only registers the scene; LoadYard builds it, so a test assigns its build
 * function first and spawns soldiers or dummies afterwards. RunUntil then steps the engine until a
 * condition holds.
 */
#include "AiFixture.h"

#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

#include <cmath>

namespace trifront::testing {

TRIFRONT_REGISTER(DeathCounter, Component) { type.Operation("OnAIDeath", &DeathCounter::OnAIDeath); }
TRIFRONT_REGISTER(HitCounter, Component) { type.Receive(&HitCounter::OnHit); }

AiTest::AiTest()
    : physics(engine.AddSystem(std::make_unique<PhysicsSystem>(engine))),
      ai(engine.AddSystem(std::make_unique<AiSystem>(engine))),
      nav(engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{cache.Path(), 0}))),
      fpsSystem(engine.AddSystem(std::make_unique<fps::FpsSystem>(engine))) {
  // The engine keeps a pointer to prefs, which is declared before the engine and so is destroyed
  // after it.
  engine.SetService<PrefsStore>(&prefs);
  EXPECT_TRUE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")));
  engine.RegisterScene({"Yard", 100, [this](Scene& scene) {
                          SceneObject& floor = scene.CreateObject("Floor");
                          // The box is 0.2 thick and centred at -0.1, which puts the walking
                          // surface at height 0.
                          floor.GetTransform().SetPosition(Vec3(0, -0.1f, 0));
                          auto& box = floor.AddComponent<BoxCollider>();
                          box.size = Vec3(40, 0.2f, 40);
                          box.walkable = true;
                          // Read when the scene loads, not when it is registered, so a function
                          // assigned after construction is used.
                          build(scene);
                          return true;
                        }});
}

AiTest::~AiTest() = default;

void AiTest::LoadYard() { ASSERT_TRUE(engine.LoadSceneNow("Yard")); }

SceneObject& AiTest::Wall(Scene& scene, const std::string& name, const Vec3& centre, const Vec3& size) {
  SceneObject& o = scene.CreateObject(name);
  // The given centre is on the floor, so the box is raised by half its height: one 3 m high is
  // centred at 1.5 m and its base stays at the given height.
  o.GetTransform().SetPosition(centre + Vec3(0, size.y / 2, 0));
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  box.walkable = true;
  return o;
}

const SceneObject& AiTest::SoldierTemplate() {
  auto* library = engine.GetSystem<ContentLibrary>();
  Diagnostics diagnostics;
  std::string error;
  SceneObject* t = library ? library->Templates().Get("soldiers/Soldier", TemplateLibrary::Use::Reference,
                                                      diagnostics, error)
                           : nullptr;
  EXPECT_TRUE(t) << error;
  return *t;
}

Soldier& AiTest::SpawnSoldier(const std::string& name, const Vec3& feet, float yaw, int team,
                              const std::function<void(Soldier&)>& setup) {
  SceneObject& o = engine.Spawn(SoldierTemplate(), feet, glm::angleAxis(glm::radians(yaw), math::kUp));
  o.SetName(name);
  o.GetComponent<AiTarget>()->team = team;
  Soldier& s = *o.GetComponent<Soldier>();
  // Called after the name and team are set, so it can read or replace them.
  if (setup) setup(s);
  return s;
}

AiTarget& AiTest::Dummy(const std::string& name, const Vec3& feet, int team) {
  SceneObject& o = engine.ActiveScene()->CreateObject(name);
  // Inactive while it is put together, so the collider and target have their size and team before
  // the object becomes active.
  o.SetActive(false);
  o.GetTransform().SetPosition(feet);
  auto& capsule = o.AddComponent<CapsuleCollider>();
  capsule.radius = 0.35f;
  capsule.height = 1.8f;
  // Half of the 1.8 height, so the capsule's lowest point is at the feet.
  capsule.center = Vec3(0, 0.9f, 0);
  auto& target = o.AddComponent<AiTarget>();
  target.team = team;
  o.SetActive(true);
  return target;
}

bool AiTest::RunUntil(const std::function<bool()>& done, double seconds) {
  // The frame count is cut to a whole number: 0.01 s gives 0 frames and tests the condition once
  // without stepping. The last call below sees the result of the final frame.
  const int frames = int(seconds / kFrame);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

float FacingError(const Soldier& soldier, const Vec3& point) {
  const Vec3 to = point - soldier.GetTransform().Position();
  // The point must differ from the soldier's position in x or z, as a zero vector has no
  // direction.
  const Vec3 flat = glm::normalize(Vec3(to.x, 0, to.z));
  // Rounding can push the dot product slightly past 1, where acos gives NaN, hence the clamp. A
  // soldier facing +z with the point straight along +x gives 90 degrees.
  return glm::degrees(std::acos(std::clamp(glm::dot(flat, soldier.Facing()), -1.0f, 1.0f)));
}

}  // namespace trifront::testing
