/*
 * Pins down the order in which objects and components are created, enabled, started, updated,
 * disabled and destroyed. Recorder components write their callbacks to a shared journal under a
 * label, and the tests compare that journal after changing the tree or running frames. Scenes
 * built by a loader and objects made in a live scene take different paths, so both are covered.
 * Destruction is marked at once but carried out at the end of a frame, hence the Frames call
 * between a Destroy and the checks on its result.
 */
#include "support/EngineFixture.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

#include <gmock/gmock.h>

namespace trifront::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A scene as a loader would build it: objects first, components attached while not live.
class LoadedSceneTest : public EngineTest {
 protected:
  // Registers a parent with one child and loads it as the active scene. The builder runs inside
  // LoadSceneNow, after this function has cleared the journal, so whatever the load records is
  // kept. It captures childActive by value because the engine keeps the builder.
  void LoadTree(bool childActive) {
    engine.RegisterScene({"Tree", 1, [childActive](Scene& s) {
      SceneObject& parent = s.CreateObject("parent");
      parent.AddComponent<Recorder>().label = "p";
      SceneObject& child = s.CreateObject("child", &parent);
      child.AddComponent<Recorder>().label = "c";
      child.SetActive(childActive);
      return true;
    }});
    Recorder::Journal().clear();
    ASSERT_TRUE(engine.LoadSceneNow("Tree"));
  }
  // Dereferences the lookup unchecked, so the path must name an existing object.
  SceneObject& Find(const char* path) { return *engine.FindPath(path); }
};

TEST_F(LoadedSceneTest, ObjectsLoadedInactiveAreCreatedAtFirstActivationOnly) {
  LoadTree(false);
  EXPECT_THAT(Lifecycle(), ElementsAre("p:create", "p:enable"));
  Frames(2);
  EXPECT_THAT(Lifecycle("c"), IsEmpty());

  Find("parent/child").SetActive(true);
  Find("parent/child").SetActive(false);
  Find("parent/child").SetActive(true);
  // Start belongs to the frame, not to the activation: the child was switched on twice before this
  // frame, yet it starts once, after both enables.
  Frames(1);
  EXPECT_THAT(Lifecycle("c"), ElementsAre("create", "enable", "disable", "enable", "start"));
}

TEST_F(LoadedSceneTest, ATreeIsCreatedWholeBeforeAnyOfItIsEnabled) {
  LoadTree(true);
  // Grouped by phase, not by object: a parent's enable callback may count on its children having
  // been created already.
  EXPECT_THAT(Lifecycle(), ElementsAre("p:create", "c:create", "p:enable", "c:enable"));
}

TEST_F(LoadedSceneTest, DeactivatingAnAncestorDisablesAndReactivatingEnablesWithoutASecondStart) {
  LoadTree(true);
  Frames(1);
  Find("parent").SetActive(false);
  EXPECT_FALSE(Find("parent/child").ActiveInHierarchy());
  // The child's own flag is untouched by its parent. That is what lets it come back when the
  // parent is switched on again.
  EXPECT_TRUE(Find("parent/child").ActiveSelf());
  Find("parent").SetActive(true);
  Frames(1);
  EXPECT_THAT(Lifecycle("c"), ElementsAre("create", "enable", "start", "disable", "enable"));
}

TEST_F(EngineTest, ATreeTurnsOnParentsFirstAndOffChildrenFirstWithSiblingsInOrder) {
  SceneObject& root = Make("root");
  SceneObject& a = Make("a", &root);
  SceneObject& a1 = Make("a1", &a);
  SceneObject& b = Make("b", &root);
  // With the root off, the recorders added below are not created yet, so the activation shows the
  // whole sequence from create onwards.
  root.SetActive(false);
  for (auto [o, label] : {std::pair{&root, "root"}, {&a, "a"}, {&a1, "a1"}, {&b, "b"}}) AddRecorder(*o, label);
  Recorder::Journal().clear();

  root.SetActive(true);
  EXPECT_THAT(Lifecycle(), ElementsAre("root:create", "a:create", "a1:create", "b:create", "root:enable", "a:enable",
                                       "a1:enable", "b:enable"));
  Recorder::Journal().clear();
  root.SetActive(false);
  // Only the parent and child order is turned round, not that of siblings: a1 goes before its
  // parent a, then b, and the root last.
  EXPECT_THAT(Lifecycle(), ElementsAre("a1:disable", "a:disable", "b:disable", "root:disable"));
}

TEST_F(LoadedSceneTest, DestroyCallbacksRunWhenDestroyedAndWhenTheSceneIsReplaced) {
  LoadTree(true);
  Frames(1);
  engine.Destroy(Find("parent/child"));
  EXPECT_THAT(Lifecycle("c"), ElementsAre("create", "enable", "start"));  // deferred
  Frames(1);
  EXPECT_THAT(Lifecycle("c"), ElementsAre("create", "enable", "start", "disable", "destroy"));

  ASSERT_TRUE(engine.LoadSceneNow("Test"));
  // Replacing the scene tears down the remaining parent without a further frame.
  EXPECT_THAT(Lifecycle("p"), ElementsAre("create", "enable", "start", "disable", "destroy"));
}

TEST_F(LoadedSceneTest, AnInactiveObjectThatWasNeverCreatedIsNotDestroyedEither) {
  LoadTree(false);
  ASSERT_TRUE(engine.LoadSceneNow("Test"));
  // Destroy callbacks pair with create callbacks: a component that never had the one must not get
  // the other.
  EXPECT_THAT(Lifecycle("c"), IsEmpty());
}

TEST_F(EngineTest, StartRunsOnceBeforeTheFirstUpdateAndUpdatesFollowTheFrameOrder) {
  Recorder& r = AddRecorder(Make("a"), "a");
  Frames(2);
  r.SetEnabled(false);
  r.SetEnabled(true);
  Frames(1);
  auto& j = Recorder::Journal();
  // The first frame has no fixed step, and start comes right before its update. In the later
  // frames fixed comes before update and late after it. Switching the component off and on between
  // frames adds disable and enable but no second start.
  const std::vector<std::string> expected = {"a:create", "a:enable", "a:start", "a:update", "a:late",
                                             "a:fixed", "a:update", "a:late", "a:disable", "a:enable",
                                             "a:fixed", "a:update", "a:late"};
  EXPECT_EQ(j, expected);
}

TEST_F(EngineTest, DisabledComponentsAreNotStartedUntilEnabled) {
  SceneObject& o = Make("a");
  Recorder& r = AddRecorder(o, "a");
  r.SetEnabled(false);
  Frames(2);
  // The component was enabled on being added, then disabled before any frame ran, so start is
  // still owed and comes after the second enable.
  EXPECT_THAT(Lifecycle("a"), ElementsAre("create", "enable", "disable"));
  r.SetEnabled(true);
  Frames(1);
  EXPECT_THAT(Lifecycle("a"), ElementsAre("create", "enable", "disable", "enable", "start"));
}

// Destroys every object in its list during its update, including ones later in the frame.
class Reaper : public Component {
  TRIFRONT_COMPONENT(Reaper)
 public:
  std::vector<ObjectHandle> victims;
  int updates = 0;
  void OnUpdate() override {
    ++updates;
    for (auto& v : victims) {
      // The same object is asked to be destroyed more than once when several reapers share a list,
      // so Destroy must accept one that is already marked. Objects that are gone read as null and
      // are skipped.
      if (SceneObject* o = v.Get()) GetEngine().Destroy(*o);
    }
  }
};
TRIFRONT_REGISTER(Reaper, Component) {}

TEST_F(EngineTest, DestroyingObjectsWhileTheFrameIteratesThemIsSafe) {
  std::vector<ObjectHandle> all;
  std::vector<Reaper*> reapers;
  for (int i = 0; i < 20; ++i) {
    SceneObject& o = Make("o" + std::to_string(i));
    reapers.push_back(&o.AddComponent<Reaper>());
    all.emplace_back(&o);
  }
  // Filled in only after the loop, since each list needs the handles of all 20 objects.
  for (Reaper* r : reapers) r->victims = all;  // everyone kills everyone, self included
  Frames(1);
  for (const auto& h : all) EXPECT_EQ(h.Get(), nullptr);
  EXPECT_TRUE(ActiveScene().Roots().empty());
  // One more frame over the emptied scene would trip on anything still queued for a freed object.
  Frames(1);
}

TEST_F(EngineTest, HandlesReadNullOnceTheTargetIsDestroyed) {
  SceneObject& o = Make("a");
  Recorder& r = AddRecorder(o, "a");
  ObjectHandle object(&o);
  Handle<Recorder> component(&r);
  // A handle to a derived component converts to a handle to its base and refers to the same
  // object.
  Handle<Component> base = component;
  EXPECT_EQ(base.Get(), &r);

  engine.Destroy(o);
  EXPECT_EQ(object.Get(), &o);  // still there until the end of the frame
  Frames(1);
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_EQ(component.Get(), nullptr);
  EXPECT_FALSE(base);
  // A new object in the same slot does not revive old handles.
  SceneObject& again = Make("b");
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_NE(ObjectHandle(&again), object);
}

TEST_F(EngineTest, DestroyWithADelayWaitsThatMuchGameTime) {
  SceneObject& o = Make("a");
  ObjectHandle h(&o);
  // The delay is counted in scaled time. With the scale at 0 the 120 frames add nothing, and once
  // it is 1 again the object must go after the 55th running frame and by the 65th.
  engine.Destroy(o, 1.0f);
  engine.GetTime().SetTimeScale(0);
  Frames(120);
  EXPECT_TRUE(h);  // paused game time does not count
  engine.GetTime().SetTimeScale(1);
  Frames(55);
  EXPECT_TRUE(h);
  Frames(10);
  EXPECT_FALSE(h);
}

TEST_F(EngineTest, DestroyingAComponentLeavesItsObject) {
  SceneObject& o = Make("a");
  Recorder& r = AddRecorder(o, "a");
  Frames(1);
  engine.Destroy(r);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);  // gone for lookups at once
  Frames(1);
  EXPECT_THAT(Lifecycle("a"), ElementsAre("create", "enable", "start", "disable", "destroy"));
  EXPECT_TRUE(o.Components().empty());
}

// Whether an object is doomed depends on where it stands in the tree as well as on its own mark.
// Leaving a doomed parent clears what the trail had inherited, the shell keeps the mark it was
// given itself, and the stray takes on the doom of its new parent.
TEST_F(EngineTest, AChildTakenOutOfADestroyedParentLivesOnAndOneMovedInGoesWithIt) {
  SceneObject& bullet = Make("bullet");
  SceneObject& trail = Make("trail", &bullet);
  AddRecorder(trail, "trail");
  SceneObject& shell = Make("shell", &bullet);
  SceneObject& stray = Make("stray");
  Frames(1);
  engine.Destroy(bullet);
  engine.Destroy(shell);
  trail.SetParent(nullptr);  // left to fade out on its own
  shell.SetParent(nullptr);  // destroyed in its own right
  stray.SetParent(&bullet);
  EXPECT_FALSE(trail.IsDestroying());
  EXPECT_TRUE(shell.IsDestroying());
  EXPECT_TRUE(stray.IsDestroying());
  ObjectHandle trailHandle(&trail), shellHandle(&shell), strayHandle(&stray);
  Frames(1);
  EXPECT_FALSE(strayHandle);
  EXPECT_FALSE(shellHandle);
  ASSERT_EQ(engine.FindPath("trail"), &trail);

  // Having escaped once, the trail can still be destroyed later, and its callbacks run a single
  // time.
  engine.Destroy(trail, 0.5f);
  Frames(40);
  EXPECT_FALSE(trailHandle);
  EXPECT_THAT(Lifecycle("trail"), ElementsAre("create", "enable", "start", "disable", "destroy"));
}

// When destroyed, pulls another object into its own tree.
class Gatherer : public Component {
  TRIFRONT_COMPONENT(Gatherer)
 public:
  ObjectHandle stray;
  void OnDestroy() override {
    // Changes the hierarchy in the middle of its teardown, so the engine has to pick up children
    // that arrive after destruction has begun.
    if (SceneObject* s = stray.Get()) s->SetParent(&Object());
  }
};
TRIFRONT_REGISTER(Gatherer, Component) {}

TEST_F(EngineTest, AnObjectPulledIntoADyingTreeByOnDestroyIsDestroyedWithIt) {
  SceneObject& dying = Make("dying");
  SceneObject& stray = Make("stray");
  // The stray also has a call by name pending. It must be dropped together with the component, or
  // the scheduler would later call into freed memory.
  AddRecorder(stray, "stray").CallLater("Ping", 1);
  dying.AddComponent<Gatherer>().stray = &stray;
  Frames(1);
  engine.Destroy(dying);
  Frames(1);
  EXPECT_EQ(engine.FindPath("stray"), nullptr);
  EXPECT_THAT(Lifecycle("stray"), ElementsAre("create", "enable", "start", "disable", "destroy"));
  EXPECT_EQ(engine.GetScheduler().PendingCalls(), 0u);
  Frames(70);  // past the call's time: it must not reach the freed component
  EXPECT_THAT(Lifecycle("stray"), ElementsAre("create", "enable", "start", "disable", "destroy"));
}

TEST_F(EngineTest, ComponentsAddedToAnActiveObjectAreCreatedAndEnabledAtOnce) {
  SceneObject& o = Make("a");
  AddRecorder(o, "a");
  EXPECT_THAT(Lifecycle("a"), ElementsAre("create", "enable"));
}

TEST_F(EngineTest, ReparentingUnderAnInactiveParentDisablesAndKeepsTheWorldPosition) {
  SceneObject& parent = Make("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.SetActive(false);
  SceneObject& o = Make("a");
  o.GetTransform().SetPosition({1, 2, 3});
  AddRecorder(o, "a");
  o.SetParent(&parent);
  EXPECT_FALSE(o.ActiveInHierarchy());
  // World x stays 1 under a parent at x 10, so local x becomes 1 - 10 = -9. The other axes match
  // because the parent is at 0 there.
  EXPECT_EQ(o.GetTransform().LocalPosition(), Vec3(-9, 2, 3));
  EXPECT_EQ(o.Path(), "parent/a");
  EXPECT_THAT(Lifecycle("a"), ElementsAre("create", "enable", "disable"));
}

TEST_F(EngineTest, LookupsFindActiveObjectsByTagAndComponentsByType) {
  SceneObject& a = Make("a");
  a.SetTag("Player");
  SceneObject& b = Make("b");
  b.SetTag("Player");
  b.SetActive(false);
  SceneObject& child = Make("child", &a);
  Recorder& r = AddRecorder(child, "c");

  EXPECT_EQ(engine.FindWithTag("Player"), &a);
  // Two objects carry the tag, but b is inactive and is left out.
  EXPECT_EQ(engine.FindAllWithTag("Player").size(), 1u);
  EXPECT_EQ(engine.FindWithTag("Nobody"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), &r);
  EXPECT_EQ(a.GetComponentInChildren<Recorder>(), &r);
  // GetComponent looks at the object alone, so the recorder on the child is found only by the
  // search through children above.
  EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(r.GetComponent<Recorder>(), &r);
  EXPECT_EQ(child.GetComponentInParent<Recorder>(), &r);
  EXPECT_EQ(engine.FindPath("a/child"), &child);

  child.SetActive(false);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
  // Passing true includes inactive objects, which these lookups otherwise pass over.
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(true), &r);
  EXPECT_EQ(a.GetComponentsInChildren<Recorder>(true).size(), 1u);
}

TEST_F(EngineTest, LayersOutsideTheRangeAreRefusedWithAnError) {
  SceneObject& o = Make("a");
  o.SetLayer(8);
  LogCapture log;
  // A refused layer leaves the earlier one in place instead of being clamped or wrapped.
  o.SetLayer(32);
  EXPECT_EQ(o.Layer(), 8);
  EXPECT_TRUE(log.ContainsError("layer 32"));
}

}  // namespace
}  // namespace trifront::testing
