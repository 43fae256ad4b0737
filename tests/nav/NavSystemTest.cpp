/*
 * Loads scenes through the engine and checks which navigation mesh ends up in use, where it came
 * from and what is reported on the way. The first group changes geometry, scene content or the
 * cache file between calls to Load, then asks LastOrigin whether the mesh was built or read back.
 * Others cover scenes without a mesh, bad input, and agents that outlive a scene or have no
 * navigation system. The last fixture sets no geometry source, so there the mesh comes from the
 * scene's own colliders.
 */
#include "platform/nav/NavSystem.h"

#include "NavTestWorld.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

using testing::kEast;
using testing::kWest;

class NavSystemTest : public testing::NavSceneTest {
 protected:
  // Asks a second cache object on the same folder for the path, so the tests need not repeat the
  // rule for file names.
  std::string CacheFile() const { return NavMeshCache(cacheDir.Path()).FileFor("Room").string(); }
};

TEST_F(NavSystemTest, SecondLoadOfTheSameSceneComesFromTheCache) {
  Load();
  EXPECT_EQ(nav.LastOrigin(), NavMeshOrigin::Built);
  ASSERT_TRUE(std::filesystem::exists(CacheFile()));
  // Taken before the second load replaces the mesh it came from.
  const auto builtPath = nav.FindPath(kWest, kEast).corners;
  Load();
  EXPECT_EQ(nav.LastOrigin(), NavMeshOrigin::Cache);
  EXPECT_EQ(nav.FindPath(kWest, kEast).corners, builtPath);
}

TEST_F(NavSystemTest, ChangedGeometryOrSettingsAreRebuilt) {
  Load();
  // Spans x = -4.5 to -3.5, in front of the room's wall, so the short ray to x = -2 can be stopped
  // only by this box.
  geometry.AddBox(Vec3(-4, 1, 0), Vec3(0.5f, 1, 3));  // a new obstacle
  Load();
  EXPECT_EQ(nav.LastOrigin(), NavMeshOrigin::Built);
  EXPECT_TRUE(nav.Raycast(kWest, Vec3(-2, 0, 0)).hit) << "the new obstacle is in the mesh";
  // Nothing changed since the last load, so a hit here shows that the rebuilt mesh was stored in
  // place of the outdated one.
  Load();
  EXPECT_EQ(nav.LastOrigin(), NavMeshOrigin::Cache);

  populate = [](Scene& scene) { scene.CreateObject("settings").AddComponent<NavMeshSettings>().agentRadius = 0.8f; };
  Load();
  EXPECT_EQ(nav.LastOrigin(), NavMeshOrigin::Built);
  EXPECT_EQ(nav.Mesh()->Settings().agentRadius, 0.8f);
}

TEST_F(NavSystemTest, CorruptCacheIsReportedRebuiltAndReplaced) {
  Load();
  std::string bytes = testing::ReadBytes(CacheFile());
  // Changes one bit and keeps the length, so it is the checksum that has to catch it.
  bytes[bytes.size() / 3] ^= 0x40;
  testing::WriteBytes(CacheFile(), bytes);
  {
    LogCapture log;
    Load();
    EXPECT_TRUE(log.ContainsError("checksum does not match; rebuilding"));
    EXPECT_EQ(nav.LastOrigin(), NavMeshOrigin::Built);
  }
  Load();
  EXPECT_EQ(nav.LastOrigin(), NavMeshOrigin::Cache) << "the rebuilt mesh replaced the bad file";
}

TEST_F(NavSystemTest, NoCacheFolderStillBuilds) {
  Engine other;
  // A separate engine, as the fixture's own system has a cache folder. Default options name none.
  auto& uncached = other.AddSystem(std::make_unique<NavSystem>(other, NavSystemOptions{}));
  uncached.SetGeometrySource([this](Scene&, NavGeometry& g) { g = geometry; });
  other.RegisterScene({"Room", 0, [](Scene&) { return true; }});
  LogCapture log;
  ASSERT_TRUE(other.LoadSceneNow("Room"));
  // The second load is the point: with a cache it would report Cache, without one it has to build
  // again, and without logging an error.
  ASSERT_TRUE(other.LoadSceneNow("Room"));
  EXPECT_EQ(uncached.LastOrigin(), NavMeshOrigin::Built);
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(NavSystemTest, SceneWithoutWalkableGeometryReportsItAndItsAgentsStayPut) {
  geometry = NavGeometry{};
  const Vec3 spot(1, 0, 1);
  populate = [&](Scene& scene) {
    // This component says that the scene wants a mesh, which makes the lack of walkable ground an
    // error. The next test leaves it out and expects silence.
    scene.CreateObject("settings").AddComponent<NavMeshSettings>();
    // Runs while the scene is being filled, so the agent is put into that scene explicitly.
    AddAgent("guard", spot, {}, &scene);
  };
  LogCapture log;
  Load();
  EXPECT_FALSE(nav.Mesh());
  EXPECT_TRUE(log.ContainsError("scene 'Room': NavMeshSettings on 'settings' but no walkable static collider"));
  EXPECT_TRUE(log.ContainsError("NavMeshAgent on 'guard': scene 'Room' has no navigation mesh; the agent stays put"));
  NavMeshAgent* guard = engine.FindObjectOfType<NavMeshAgent>();
  ASSERT_TRUE(guard);
  EXPECT_FALSE(guard->SetDestination(kEast));
  EXPECT_FALSE(guard->Warp(kEast));
  Frames(30);
  // Compared exactly: after 30 frames without a mesh the agent may not have drifted at all.
  EXPECT_EQ(guard->GetTransform().Position(), spot);
  // From here on every query must give its empty answer instead of failing for want of a mesh: no
  // point, an Invalid path, no hit and no lines.
  EXPECT_FALSE(nav.NearestPoint(spot));
  EXPECT_EQ(nav.FindPath(spot, kEast).status, NavPathStatus::Invalid);
  EXPECT_FALSE(nav.Raycast(spot, kEast).hit);
  EXPECT_FALSE(nav.RandomPointInRadius(spot, 3));
  NavDebugLines lines;
  nav.AppendDebugLines(lines);
  EXPECT_TRUE(lines.edges.empty());
}

TEST_F(NavSystemTest, SceneWithNoNavigationAtAllIsQuiet) {
  geometry = NavGeometry{};
  LogCapture log;
  Load();
  EXPECT_FALSE(nav.Mesh());
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(NavSystemTest, BadSettingsAreReportedAndTheDefaultsBuilt) {
  populate = [](Scene& scene) {
    auto& s = scene.CreateObject("settings").AddComponent<NavMeshSettings>();
    s.agentRadius = 0;
    s.maxSlope = 120;
    // A second settings object in the scene. The first one counts and this one is reported by
    // name.
    scene.CreateObject("second").AddComponent<NavMeshSettings>();
  };
  LogCapture log;
  Load();
  EXPECT_TRUE(log.ContainsError("NavMeshSettings on 'settings': agentRadius 0: must be above 0 m; using the default"));
  EXPECT_TRUE(log.ContainsError("maxSlope 120"));
  EXPECT_TRUE(log.ContainsError("NavMeshSettings on 'second' ignored"));
  ASSERT_TRUE(nav.Mesh());
  // The bad radius falls back to the default, and a usable mesh is still built from it.
  EXPECT_EQ(nav.Mesh()->Settings().agentRadius, NavBuildSettings{}.agentRadius);
  EXPECT_EQ(nav.FindPath(kWest, kEast).status, NavPathStatus::Complete);
}

TEST_F(NavSystemTest, BrokenTrianglesAreReportedAndTheRestBuilt) {
  // Index 2 points past the two vertices given, so this triangle is dropped and counted while the
  // room added before it remains.
  geometry.AddTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
  LogCapture log;
  Load();
  EXPECT_TRUE(log.ContainsError("scene 'Room': 1 walkable triangles dropped"));
  EXPECT_TRUE(nav.Mesh());
}

TEST_F(NavSystemTest, RandomPointsFollowTheEngineSeed) {
  Load();
  auto draw = [&] {
    // Seeds the engine's generator before each series, so equal results show that the points are
    // drawn from it and not from some other source.
    engine.GetRandom().Seed(99);
    std::vector<Vec3> points;
    // An empty answer becomes the origin, which keeps both lists at ten entries.
    for (int i = 0; i < 10; ++i) points.push_back(nav.RandomPointInRadius(kWest, 4).value_or(Vec3(0)));
    return points;
  };
  EXPECT_EQ(draw(), draw());
}

TEST_F(NavSystemTest, KeptAgentWalksOnTheNextScenesMesh) {
  Load();
  NavMeshAgent& a = AddAgent("companion", kWest);
  engine.KeepAcrossLoads(a.Object());
  // Changes the room so that the second load has to build a different mesh; the kept agent must
  // move over to it.
  geometry.AddBox(Vec3(-4, 1, 0), Vec3(0.5f, 1, 3));
  Load();
  EXPECT_TRUE(a.IsOnNavMesh());
  ASSERT_TRUE(a.SetDestination(kWest + Vec3(0, 0, 6)));
  EXPECT_TRUE(RunUntil([&] { return !a.HasPath(); }, 10));
}

TEST_F(NavSystemTest, AgentWithoutANavigationSystemSaysSo) {
  Engine bare;
  SceneObject& o = bare.CreateObject("loner");
  // Switched off before the agent is added, so that the agent starts up at SetActive(true), when
  // the log is already being captured.
  o.SetActive(false);
  auto& agent = o.AddComponent<NavMeshAgent>();
  LogCapture log;
  o.SetActive(true);
  EXPECT_TRUE(log.ContainsError("NavMeshAgent on 'loner': the engine has no navigation system"));
  EXPECT_FALSE(agent.SetDestination(Vec3(0)));
}

// The scene's own walkable static colliders make the mesh when no other source is set.
class WalkableCollidersTest : public ::testing::Test {
 protected:
  // Declared before the engine, because the navigation system is given this path when it is
  // created, and the folder has to outlive the engine that uses it.
  testing::TempDir cacheDir;
  Engine engine;
  NavSystem& nav = engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{cacheDir.Path(), 0}));
};

TEST_F(WalkableCollidersTest, OnlyEnabledStaticWalkableSolidCollidersCount) {
  auto floor = [](Scene& scene, const char* name, const Vec3& at) -> BoxCollider& {
    SceneObject& o = scene.CreateObject(name);
    // Lowered by half its thickness of 0.2, so the top of the slab lies at the height asked for.
    o.GetTransform().SetPosition(at + Vec3(0, -0.1f, 0));
    auto& box = o.AddComponent<BoxCollider>();
    box.size = Vec3(10, 0.2f, 10);
    box.walkable = true;
    return box;
  };
  engine.RegisterScene({"Yard", 0, [&](Scene& scene) {
                          // One floor qualifies and the others each miss a single condition. They
                          // stand 30 m apart and are 10 m wide, so the walkable one ends 25 m
                          // short of its nearest neighbours' centres and cannot answer for them.
                          floor(scene, "walkable", Vec3(0, 0, 0));
                          floor(scene, "plain", Vec3(30, 0, 0)).walkable = false;
                          floor(scene, "trigger", Vec3(-30, 0, 0)).isTrigger = true;
                          floor(scene, "disabled", Vec3(0, 0, 30)).SetEnabled(false);
                          // A Rigidbody makes the object a moving one, so its collider is no
                          // longer static.
                          floor(scene, "moving", Vec3(0, 0, -30)).Object().AddComponent<Rigidbody>();
                          SceneObject& hidden = scene.CreateObject("hidden");
                          hidden.SetActive(false);
                          // The floor object is active itself; its parent is not, and that must be
                          // enough to leave it out.
                          floor(scene, "inactive", Vec3(30, 0, 30)).Object().SetParent(&hidden);
                          return true;
                        }});
  ASSERT_TRUE(engine.LoadSceneNow("Yard"));
  ASSERT_TRUE(nav.Mesh());
  EXPECT_TRUE(nav.NearestPoint(Vec3(0, 0, 0)));
  for (const Vec3 at : {Vec3(30, 0, 0), Vec3(-30, 0, 0), Vec3(0, 0, 30), Vec3(0, 0, -30), Vec3(30, 0, 30)}) {
    EXPECT_FALSE(nav.NearestPoint(at)) << at.x << ", " << at.z;
  }
}

TEST_F(WalkableCollidersTest, AgentWalksRoundAColliderWall) {
  auto box = [](Scene& scene, const char* name, const Vec3& at, const Vec3& size) {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& b = o.AddComponent<BoxCollider>();
    b.size = size;
    b.walkable = true;  // a source of the mesh: its top is floor, its sides are walls
  };
  engine.RegisterScene({"Yard", 0, [&](Scene& scene) {
                          box(scene, "floor", Vec3(0, -0.1f, 0), Vec3(30, 0.2f, 30));
                          // Covers z = -15 to 9 on a floor that reaches 15, so the way round is a
                          // gap 6 m wide at one end.
                          box(scene, "wall", Vec3(0, 1.5f, -3), Vec3(1, 3, 24));
                          return true;
                        }});
  ASSERT_TRUE(engine.LoadSceneNow("Yard"));
  SceneObject& o = engine.CreateObject("walker");
  o.GetTransform().SetPosition(kWest);
  auto& agent = o.AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent.SetDestination(kEast));
  Vec3 last = o.GetTransform().Position();
  bool crossed = false;
  // The limit of 1200 steps is 20 seconds of game time, so an agent that gets stuck ends the loop
  // and fails the HasPath check below.
  for (int i = 0; i < 1200 && agent.HasPath(); ++i) {
    engine.Step(1.0 / 60);
    // Tests the line between two positions, not the positions alone, so a step that jumps right
    // through the wall is noticed too.
    crossed |= testing::CrossesWall(last, o.GetTransform().Position());
    last = o.GetTransform().Position();
  }
  EXPECT_FALSE(agent.HasPath());
  EXPECT_FALSE(crossed);
  EXPECT_NEAR(testing::Across(last, kEast), 0, 0.12f);
}

}  // namespace
}  // namespace trifront
