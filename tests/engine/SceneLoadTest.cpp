/*
 * Exercises scene loading through the engine, both over several frames and at once: progress,
 * replacement of the loaded scenes, objects kept across loads, requests made from callbacks, and
 * failures. The fixture registers Menu and Level, each with a Holder that competes to be the
 * single kept instance and a Recorder labelled with the scene's name, whose log shows what
 * happened to it. Switcher asks for a load from a chosen callback. Holder::instance is static and
 * shared by the tests, so the fixture resets it before registering the scenes.
 */
#include "support/EngineFixture.h"

#include "platform/engine/Registry.h"

#include <gmock/gmock.h>

namespace trifront::testing {
namespace {

// Kept across loads; a second copy that arrives with a reloaded scene removes itself.
class Holder : public Component {
  TRIFRONT_COMPONENT(Holder)
 public:
  static inline Handle<Holder> instance;
  int level = 0;
  void OnCreate() override {
    // The first Holder finds no live instance and claims the handle; a later one sees another
    // object there, destroys its own and returns before it can overwrite the handle.
    if (instance && instance.Get() != this) {
      GetEngine().Destroy(Object());
      return;
    }
    instance = this;
    GetEngine().KeepAcrossLoads(Object());
  }
};
TRIFRONT_REGISTER(Holder, Component) { type.Field("level", &Holder::level); }

// Asks for another scene at once from one of its callbacks, which must not pull the scene
// out from under the engine while it walks it.
class Switcher : public Component {
  TRIFRONT_COMPONENT(Switcher)
 public:
  std::string when;  // "create", "update" or "destroy"
  std::string scene;
  void OnCreate() override { Switch("create"); }
  void OnUpdate() override { Switch("update"); }
  void OnDestroy() override { Switch("destroy"); }
  void Switch(const std::string& now) {
    // The exchange empties scene before the load is requested, so a Switcher asks at most once,
    // even if its callback runs again.
    if (when == now && !scene.empty()) GetEngine().LoadSceneNow(std::exchange(scene, ""));
  }
};
TRIFRONT_REGISTER(Switcher, Component) {}

class SceneLoadTest : public EngineTest {
 protected:
  SceneLoadTest() {
    Holder::instance.Reset();
    for (const char* name : {"Menu", "Level"}) {
      // Menu gets build index 1 and Level 2, the number a later test loads by.
      engine.RegisterScene({name, name[0] == 'M' ? 1 : 2, [name](Scene& s) {
        s.CreateObject("Holder").AddComponent<Holder>();  // first, so it leaves the roots mid-walk
        s.CreateObject(std::string(name) + "Root").AddComponent<Recorder>().label = name;
        return true;
      }});
    }
  }
};

TEST_F(SceneLoadTest, AnAsyncLoadReportsProgressUpToNineTenthsThenDone) {
  auto load = engine.LoadSceneAsync("Menu");
  ASSERT_TRUE(load);
  std::vector<float> progress{load->progress};
  bool sawDoneBeforeActive = false;
  while (!load->isDone) {
    Frames(1);
    progress.push_back(load->progress);
    sawDoneBeforeActive |= load->isDone && engine.ActiveScene()->Name() != "Menu";
  }
  // One entry comes from before the first frame and one from each frame after, so this also fixes
  // the load at exactly two frames.
  EXPECT_THAT(progress, ::testing::ElementsAre(0.0f, 0.9f, 1.0f));
  EXPECT_FALSE(sawDoneBeforeActive);
  EXPECT_EQ(engine.ActiveScene()->Name(), "Menu");
  EXPECT_FALSE(load->failed);
}

TEST_F(SceneLoadTest, ANewSceneReplacesEveryLoadedSceneButKeptObjects) {
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  // A fresh Holder has level 0, so 4 identifies this one after the second load.
  Holder::instance->level = 4;
  engine.LoadSceneAsync(2);
  Frames(3);
  ASSERT_EQ(engine.LoadedScenes().size(), 1u);
  EXPECT_EQ(engine.ActiveScene()->Name(), "Level");
  EXPECT_EQ(engine.FindPath("MenuRoot"), nullptr);
  EXPECT_NE(engine.FindPath("LevelRoot"), nullptr);
  // The reloaded scene's holder removed itself; the first kept its state.
  auto holders = engine.FindObjectsOfType<Holder>();
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0], Holder::instance.Get());
  EXPECT_EQ(Holder::instance->level, 4);
  EXPECT_EQ(Holder::instance->Object().GetScene(), &engine.KeptObjects());
  EXPECT_THAT(Lifecycle("Menu"), ::testing::ElementsAre("create", "enable", "start", "disable", "destroy"));
}

TEST_F(SceneLoadTest, LoadingAtOnceFromACallbackIsPutOffToTheNextFrame) {
  for (const char* when : {"create", "update", "destroy"}) {
    engine.RegisterScene({"Switch", 4, [when](Scene& s) {
      for (int i = 0; i < 3; ++i) {
        auto& sw = s.CreateObject("Switcher" + std::to_string(i)).AddComponent<Switcher>();
        sw.when = when;
        sw.scene = "Level";
        s.CreateObject("Bystander", &sw.Object()).AddComponent<Recorder>();
      }
      return true;
    }});
    LogCapture log;
    ASSERT_TRUE(engine.LoadSceneNow("Switch"));
    Frames(1);
    // In the destroy case, unloading Switch here is what runs the OnDestroy callbacks; the Level
    // request they make must still win over Menu.
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    Frames(3);
    EXPECT_EQ(engine.ActiveScene()->Name(), "Level") << when;
    EXPECT_EQ(engine.LoadedScenes().size(), 1u) << when;
    EXPECT_TRUE(log.ContainsError("loading it at the next frame")) << when;
  }
}

TEST_F(SceneLoadTest, UnknownAndFailingScenesAreReportedAndTheCurrentSceneStays) {
  engine.RegisterScene({"Broken", 3, [](Scene&) { return false; }});
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  LogCapture log;
  // An unknown name or index gives no load object at all, while a scene whose builder returns
  // false gives one that ends both done and failed.
  EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(engine.LoadSceneAsync(99), nullptr);
  auto load = engine.LoadSceneAsync("Broken");
  Frames(3);
  EXPECT_TRUE(load->isDone);
  EXPECT_TRUE(load->failed);
  EXPECT_EQ(engine.ActiveScene()->Name(), "Menu");
  EXPECT_TRUE(log.ContainsError("'Nowhere' is not in the build list"));
  EXPECT_TRUE(log.ContainsError("build index 99"));
  EXPECT_TRUE(log.ContainsError("'Broken' could not be built"));
}

}  // namespace
}  // namespace trifront::testing
