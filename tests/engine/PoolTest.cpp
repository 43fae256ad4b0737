/*
 * Checks that copies spawned from a template are kept after destruction and handed out again as if
 * new. Each test works on one template with a child, a recorder and a Shell, whose registered
 * fields are copied from the template at each spawn. Destroy followed by a frame puts a copy in
 * the pool, and the next Spawn takes it out. Old handles must stay dead although the memory is the
 * same, and a copy whose shape no longer matches the template must not be handed out.
 */
#include "support/EngineFixture.h"

#include "platform/engine/Registry.h"

#include <gmock/gmock.h>

namespace trifront::testing {
namespace {

using ::testing::ElementsAre;

class Shell : public Component {
  TRIFRONT_COMPONENT(Shell)
 public:
  float speed = 1;       // metres per second
  ObjectHandle tip;      // inside the template
  ObjectHandle shooter;  // outside it
  int hitsTaken = 0;     // not a field: a fresh copy starts at 0
};
// The two handles are copied differently: tip is redirected to the matching child of the copy,
// while shooter, which lies outside the template, goes on pointing at the same object.
TRIFRONT_REGISTER(Shell, Component) {
  type.Field("speed", &Shell::speed);
  type.Field("tip", &Shell::tip);
  type.Field("shooter", &Shell::shooter);
}

class PoolTest : public EngineTest {
 protected:
  PoolTest() {
    prototype = &engine.Templates().CreateObject("Shell");
    prototype->SetTag("Projectile");
    tip = &engine.Templates().CreateObject("Tip", prototype);
    tip->GetTransform().SetLocalPosition({0, 0, 1});
    // Adding the recorder here records nothing, since templates are not live. Its journal
    // therefore shows the copies alone.
    AddRecorder(*tip, "tip");
    shooter = &Make("Shooter");
    Shell& s = prototype->AddComponent<Shell>();
    s.speed = 40;
    s.tip = tip;
    s.shooter = shooter;
  }
  SceneObject& SpawnOne() { return engine.Spawn(*prototype, {1, 2, 3}, Quat(1, 0, 0, 0)); }
  // Spawns, dirties and destroys a copy; returns its handles.
  std::pair<ObjectHandle, Handle<Shell>> UseAndDestroy() {
    SceneObject& copy = SpawnOne();
    Shell* s = copy.GetComponent<Shell>();
    s->speed = 5;
    s->hitsTaken = 3;
    copy.SetTag("Spent");
    copy.SetName("Renamed");
    // Switching a child off is a change of state, not of shape, so the copy can still be pooled
    // and must come back with the child on.
    copy.FindChild("Tip")->SetActive(false);
    std::pair<ObjectHandle, Handle<Shell>> handles{&copy, s};
    engine.Destroy(copy);
    Frames(1);
    return handles;
  }

  SceneObject* prototype = nullptr;
  SceneObject* tip = nullptr;
  SceneObject* shooter = nullptr;
};

TEST_F(PoolTest, ADestroyedCopyIsKeptAndItsOldHandlesReadNull) {
  SceneObject& copy = SpawnOne();
  const ObjectHandle object(&copy);
  const Handle<Shell> shell(copy.GetComponent<Shell>());
  const ObjectHandle child(copy.FindChild("Tip"));
  engine.Destroy(copy);
  Frames(1);
  EXPECT_FALSE(object);
  EXPECT_FALSE(shell);
  EXPECT_FALSE(child);
  EXPECT_EQ(engine.PooledCount(*prototype), 1u);
}

TEST_F(PoolTest, AReusedCopyIsInEveryWayAFreshOne) {
  SceneObject& fresh = SpawnOne();
  Frames(1);
  Recorder::Journal().clear();
  const SceneObject* freshAddress = &fresh;
  engine.Destroy(fresh);
  Frames(1);
  EXPECT_THAT(Lifecycle("tip"), ElementsAre("disable", "destroy"));

  // Draws the pooled copy again, dirties it and returns it. One object thus serves three spawns in
  // a row, which the address and the empty pool below confirm.
  auto [oldObject, oldShell] = UseAndDestroy();
  EXPECT_FALSE(oldObject);
  Recorder::Journal().clear();
  SceneObject& reused = SpawnOne();
  EXPECT_EQ(&reused, freshAddress) << "the pooled copy was not reused";
  EXPECT_EQ(engine.PooledCount(*prototype), 0u);
  Frames(1);

  Shell* s = reused.GetComponent<Shell>();
  ASSERT_NE(s, nullptr);
  SceneObject* reusedTip = reused.FindChild("Tip");
  ASSERT_NE(reusedTip, nullptr);
  EXPECT_EQ(reused.Name(), "Shell");
  EXPECT_EQ(reused.Tag(), "Projectile");
  EXPECT_EQ(s->speed, 40);
  EXPECT_EQ(s->hitsTaken, 0);
  EXPECT_EQ(s->tip.Get(), reusedTip);
  EXPECT_EQ(s->shooter.Get(), shooter);
  EXPECT_TRUE(reusedTip->ActiveInHierarchy());
  // The template's tip sits at local (0, 0, 1) and the copy at (1, 2, 3) without rotation, which
  // gives (1, 2, 4).
  EXPECT_EQ(reusedTip->GetTransform().Position(), Vec3(1, 2, 4));
  // The address is the same, so a handle has to compare more than the pointer to tell the two
  // lives apart.
  EXPECT_NE(ObjectHandle(&reused), oldObject);
  EXPECT_FALSE(oldShell);
  EXPECT_THAT(Lifecycle("tip"), ElementsAre("create", "enable", "start"));
  EXPECT_EQ(engine.FindWithTag("Projectile"), &reused);
  EXPECT_EQ(engine.FindWithTag("Spent"), nullptr);
}

TEST_F(PoolTest, ACopyThatChangedShapeIsFreedNotKept) {
  struct Case {
    const char* change;
    std::function<void(SceneObject&)> apply;
  };
  const Case cases[] = {
      {"component added", [](SceneObject& c) { c.AddComponent<Recorder>(); }},
      {"child destroyed", [&](SceneObject& c) { engine.Destroy(*c.FindChild("Tip")); }},
      {"child added", [&](SceneObject& c) { ActiveScene().CreateObject("Extra", &c); }},
      {"component destroyed", [&](SceneObject& c) { engine.Destroy(*c.GetComponent<Shell>()); }},
  };
  for (const Case& c : cases) {
    SceneObject& copy = SpawnOne();
    c.apply(copy);
    // Lets the destroyed child or component really go before the copy itself is destroyed, so the
    // pool judges the finished shape.
    Frames(1);
    engine.Destroy(copy);
    Frames(1);
    EXPECT_EQ(engine.PooledCount(*prototype), 0u) << c.change;
  }
}

TEST_F(PoolTest, ACopyOfAnOlderShapeIsNotReused) {
  engine.Destroy(SpawnOne());
  Frames(1);
  ASSERT_EQ(engine.PooledCount(*prototype), 1u);
  // Changes the template while a copy waits in the pool. That copy lacks the new child, so it is
  // discarded and a new one is built, which leaves the pool at 0.
  engine.Templates().CreateObject("Fin", prototype);
  SceneObject& copy = SpawnOne();
  EXPECT_NE(copy.FindChild("Fin"), nullptr);
  EXPECT_EQ(engine.PooledCount(*prototype), 0u);
}

TEST_F(PoolTest, PoolsKeepNoMoreThanTheirLimit) {
  engine.SetPoolLimit(*prototype, 2);
  std::vector<SceneObject*> copies;
  for (int i = 0; i < 5; ++i) copies.push_back(&SpawnOne());
  for (SceneObject* c : copies) engine.Destroy(*c);
  Frames(1);
  EXPECT_EQ(engine.PooledCount(*prototype), 2u);
  // Lowering the limit also trims what is already kept, here from 2 to 0, and a limit of 0 turns
  // pooling off for this template.
  engine.SetPoolLimit(*prototype, 0);
  EXPECT_EQ(engine.PooledCount(*prototype), 0u);
  engine.Destroy(SpawnOne());
  Frames(1);
  EXPECT_EQ(engine.PooledCount(*prototype), 0u);
}

TEST_F(PoolTest, PrewarmMakesCopiesAheadAndOnlyForTemplates) {
  engine.Prewarm(*prototype, 10);
  EXPECT_EQ(engine.PooledCount(*prototype), 10u);
  EXPECT_TRUE(Lifecycle("tip").empty()) << "pooled copies have no lifecycle";
  SpawnOne();
  // The spawn drew on the ten copies made ahead, and only now does its tip get create and enable.
  EXPECT_EQ(engine.PooledCount(*prototype), 9u);
  EXPECT_THAT(Lifecycle("tip"), ElementsAre("create", "enable"));

  LogCapture log;
  // The shooter stands in the active scene and not among the templates, so the call is refused
  // with an error.
  engine.Prewarm(*shooter, 3);
  EXPECT_TRUE(log.ContainsError("not a template"));
}

TEST_F(PoolTest, CopiesOfObjectsOutsideTheTemplatesAreNeverPooled) {
  SceneObject& copy = engine.Spawn(*shooter);
  engine.Destroy(copy);
  Frames(1);
  EXPECT_EQ(engine.PooledCount(*shooter), 0u);
}

}  // namespace
}  // namespace trifront::testing
