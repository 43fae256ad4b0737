// Copies of prototypes into a scene that is not live yet: what loaders build scenes with.

#include "platform/engine/Engine.h"
#include "support/Probe.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// A prototype whose root points into itself through every kind of reference the copy must
// remap: an object field, a handle to its own class, and an event's target and argument.
SceneObject& MakePrototype(Engine& engine) {
  SceneObject& root = engine.Templates().CreateObject("Turret");
  SceneObject& barrel = engine.Templates().CreateObject("Barrel", &root);
  auto& p = root.AddComponent<Probe>();
  auto& inner = barrel.AddComponent<Probe>();
  root.AddComponent<Recorder>().label = "turret";
  p.target = ObjectHandle(&barrel);
  p.partner = Handle<Probe>(&inner);
  p.onUse.bindings.push_back({ObjectHandle(&barrel), "Probe", "Follow", Value(ObjectHandle(&root))});
  return root;
}

TEST(SpawnInto, CopiesIntoAStagedSceneWithoutLifecycleAndRemapsEveryReference) {
  Recorder::Journal().clear();
  Engine engine;
  SceneObject& prototype = MakePrototype(engine);
  prototype.GetTransform().SetLocalPosition({1, 2, 3});
  Scene staged(engine, "Staged", -1);
  SceneObject& holder = staged.CreateObject("Holder");

  SceneObject& copy = engine.SpawnInto(staged, prototype, &holder);
  EXPECT_EQ(copy.GetScene(), &staged);
  EXPECT_EQ(copy.Parent(), &holder);
  EXPECT_EQ(copy.FindChild("Barrel")->GetScene(), &staged);
  EXPECT_EQ(copy.GetTransform().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_TRUE(Lifecycle("turret").empty());

  const Probe& p = *copy.GetComponent<Probe>();
  SceneObject* barrel = copy.FindChild("Barrel");
  EXPECT_EQ(p.target.Get(), barrel);
  EXPECT_EQ(p.partner.Get(), barrel->GetComponent<Probe>());
  ASSERT_EQ(p.onUse.bindings.size(), 1u);
  EXPECT_EQ(p.onUse.bindings[0].target.Get(), barrel);
  EXPECT_EQ(p.onUse.bindings[0].argument.AsObject().Get(), &copy);
  p.onUse.Invoke();
  EXPECT_EQ(barrel->GetComponent<Probe>()->calls, std::vector<std::string>{"Follow Turret"});
}

TEST(SpawnInto, ALiveSceneStartsTheCopyAtOnce) {
  Recorder::Journal().clear();
  Engine engine;
  SceneObject& prototype = MakePrototype(engine);
  engine.RegisterScene({"Live", 0, [](Scene&) { return true; }});
  ASSERT_TRUE(engine.LoadSceneNow("Live"));

  SceneObject& copy = engine.SpawnInto(*engine.ActiveScene(), prototype);
  EXPECT_TRUE(copy.ActiveInHierarchy());
  EXPECT_EQ(Lifecycle("turret"), (std::vector<std::string>{"create", "enable"}));
  EXPECT_EQ(engine.FindPath("Turret"), &copy);
}

}  // namespace
}  // namespace trifront::testing
