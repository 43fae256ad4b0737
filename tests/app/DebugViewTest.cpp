// The systems the app installs between layers: the debug view, and mesh colliders over the
// generated meshes, in headless runs.

#include "app/App.h"
#include "app/DebugDrawSystem.h"
#include "app/ScheduleOverlay.h"
#include "app/Systems.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace trifront {
namespace {

using testing::ProcessResult;
using testing::RunProcess;
using testing::TempDir;

// Runs the app's own systems inside the test process, so a test can step frames and look into
// them. Start has to come first: Frame and Stats rely on the systems it installs.
class InstalledSystems : public ::testing::Test {
 protected:
  // Builds the scene with `populate` after installing the systems as a headless run does.
  void Start(bool debugDraw, const std::function<void(Scene&)>& populate) {
    // The navigation cache and the SDK files go into the test's folder.
    setenv("TRIFRONT_CACHE", dir.File("cache").c_str(), 1);
    // No window is opened, and the profile goes into the temporary folder so that a test does not
    // touch the player's own.
    AppOptions options;
    options.headless = true;
    options.debugDraw = debugDraw;
    options.profilePath = dir.File("profile.db");
    ASSERT_TRUE(InstallSystems(engine, options));
    // The loader keeps its own copy of populate, and returning true reports the scene as built.
    // LoadSceneNow runs it, so the objects exist when Start returns.
    engine.RegisterScene({"Test", 0, [populate](Scene& s) {
                            populate(s);
                            return true;
                          }});
    ASSERT_TRUE(engine.LoadSceneNow("Test"));
  }
  void Frame() { engine.Step(1.0 / 60); }
  const render::FrameStats& Stats() const { return engine.GetSystem<render::RenderSystem>()->LastFrameStats(); }

  TempDir dir;
  // Declared after dir and so destroyed before it: the folder with the profile and the cache
  // outlives the systems that use them.
  Engine engine;
};

SceneObject& Place(Scene& scene, const char* name, const Vec3& position, const Vec3& scale = {1, 1, 1}) {
  SceneObject& o = scene.CreateObject(name);
  o.GetTransform().SetPosition(position);
  o.GetTransform().SetLocalScale(scale);
  return o;
}

TEST_F(InstalledSystems, AMeshColliderOverAGeneratedMeshBlocksRaysHeadless) {
  LogCapture log;
  Start(false, [](Scene& s) {
    // The crate's centre is at z = 5 and its mesh reaches 0.5 * 2 = 1 m to each side, so a ray
    // from the origin meets it at 5 - 1 = 4.
    Place(s, "Crate", {0, 0, 5}, {2, 2, 2}).AddComponent<MeshCollider>().mesh.name = "Box";
    Place(s, "Ghost", {0, 0, 20}).AddComponent<MeshCollider>().mesh.name = "NoSuchMesh";
  });
  Frame();
  const auto& physics = *engine.GetSystem<PhysicsSystem>();
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->Name(), "Crate");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f) << "the 1 m box mesh, scaled by 2";
  // The ray starts at z = 10, behind the crate, so only the ghost at z = 20 could stop it.
  EXPECT_FALSE(physics.Raycast({0, 0, 10}, {0, 0, 1}, hit)) << "an unknown mesh gives no triangles";
  EXPECT_TRUE(log.ContainsError("there is no generated mesh 'NoSuchMesh'"));
}

bool Has(const std::vector<DebugLine>& lines, const std::function<bool(const Color&)>& colour) {
  return std::any_of(lines.begin(), lines.end(), [&](const DebugLine& l) { return colour(l.color); });
}

TEST_F(InstalledSystems, TheDebugViewSubmitsCollidersAndTheNavMeshUntilF3TurnsItOff) {
  Start(true, [](Scene& s) {
    // The box is 1 m thick and centred at -0.5, which puts its top at y = 0. Marking it walkable
    // is what gives the nav mesh a surface to show.
    auto& ground = Place(s, "Ground", {0, -0.5f, 0}).AddComponent<BoxCollider>();
    ground.size = {20, 1, 20};
    ground.walkable = true;
    Place(s, "Gate", {0, 1, 0}).AddComponent<BoxCollider>().isTrigger = true;
  });
  Frame();
  const auto& view = *engine.GetSystem<DebugDrawSystem>();
  const auto& lines = view.Lines();
  // The three colour ranges do not overlap, so one line cannot satisfy two of these checks: green
  // needs red below 0.5, yellow needs it above 0.9, and the nav mesh needs blue above 0.7, which
  // both others exclude.
  EXPECT_TRUE(Has(lines, [](const Color& c) { return c.g > 0.8f && c.r < 0.5f && c.b < 0.5f; })) << "static: green";
  EXPECT_TRUE(Has(lines, [](const Color& c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.5f; })) << "trigger: yellow";
  EXPECT_TRUE(Has(lines, [](const Color& c) { return c.r > 0.5f && c.b > 0.7f && c.g < 0.5f; })) << "nav mesh";
  // The renderer must receive exactly the view's lines, and all of them in a single submission.
  EXPECT_EQ(Stats().lines, lines.size());
  EXPECT_EQ(Stats().lineSubmissions, 1);

  auto* in = engine.GetSystem<input::InputSystem>();
  input::InputEvent f3;
  f3.type = input::InputEvent::Type::KeyDown;
  f3.key = "F3";
  in->InjectEvent(f3);
  // An injected event takes effect in the next frame, so each check of the toggle comes after a
  // step.
  Frame();
  EXPECT_FALSE(view.On());
  EXPECT_EQ(Stats().lines, 0u);
  f3.repeat = true;  // a held key does not toggle again
  in->InjectEvent(f3);
  Frame();
  EXPECT_FALSE(view.On());
  // A fresh press, unlike the repeat before it, switches the view on again.
  f3.repeat = false;
  in->InjectEvent(f3);
  Frame();
  EXPECT_GT(Stats().lines, 0u);
}

// The running sequences and pending calls are listed on screen while the view is on.
TEST_F(InstalledSystems, TheDebugViewListsThePendingCallsAndHidesThemWhenOff) {
  Start(true, [](Scene&) {});
  // The delay is far longer than the single frames stepped here, so the call is still pending when
  // the list is read. It is made before the first frame, which is why it is due at 100.
  engine.GetScheduler().CallLater([] {}, 100.0f);
  Frame();
  // The overlay is among the engine's kept objects and not in the scene, so it is looked up there.
  SceneObject* overlay = engine.KeptObjects().Find(ScheduleOverlay::kObjectName);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->ActiveInHierarchy());
  const auto* list = overlay->Child(0)->GetComponent<ui::Text>();
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->text.find("call (internal) of (engine) due at 100"), std::string::npos) << list->text;
  // Switching the view off hides the overlay at the next frame, not at once.
  engine.GetSystem<DebugDrawSystem>()->SetOn(false);
  Frame();
  EXPECT_FALSE(overlay->ActiveInHierarchy());
}

TEST(DebugDrawFlag, IsListedAndRunsHeadless) {
  const ProcessResult help = RunProcess({TRIFRONT_BINARY_DIR "/trifront", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--debug-draw"), std::string::npos) << help.out;
  TempDir dir;
  // Runs the real executable, so the flag is taken from parsing through 30 frames to a normal
  // exit, with profile and cache in a temporary folder.
  const ProcessResult run = RunProcess({TRIFRONT_BINARY_DIR "/trifront", "--headless", "--frames", "30", "--debug-draw",
                                        "--profile", dir.File("profile.db")},
                                       {"TRIFRONT_CACHE=" + dir.File("cache")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace trifront
