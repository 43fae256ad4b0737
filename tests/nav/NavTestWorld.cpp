/*
 * Builds the geometry that navigation tests run on and wires an engine to it. The fixture's
 * constructor registers a navigation system, a geometry source and the scene "Room". Both
 * callbacks read the fixture's members when they are called, so a test may replace `geometry` or
 * `populate` before it loads the scene.
 */
#include "NavTestWorld.h"

#include "platform/nav/NavMeshBuilder.h"

#include <gtest/gtest.h>

namespace trifront::testing {

NavGeometry WalledRoom() {
  NavGeometry g;
  g.AddFloor(Vec3(0), 30, 30);
  const float southEdge = -15;
  // A centre and half extents: z runs from -15 to 9, so the centre is -3 and the half length 12.
  g.AddBox(Vec3(0, 1.5f, (southEdge + kWallEndZ) / 2), Vec3(kWallHalfThickness, 1.5f, (kWallEndZ - southEdge) / 2));
  g.AddFloor(kIsland, 6, 6);
  return g;
}

std::unique_ptr<NavMesh> BuildMesh(const NavGeometry& geometry, const NavBuildSettings& settings) {
  NavMeshData data;
  std::string error;
  std::unique_ptr<NavMesh> mesh;
  if (NavMeshBuilder(settings).Build(geometry, data, error)) mesh = NavMesh::Create(std::move(data), error);
  EXPECT_TRUE(mesh) << error;
  return mesh;
}

bool CrossesWall(const Vec3& a, const Vec3& b) {
  if ((a.x < 0) == (b.x < 0) || a.x == b.x) return false;
  // The wall counts as the plane x = 0, without its thickness. From kWest to kEast t is 8 / 16 =
  // 0.5 and z there is 0, below 9, so that segment crosses.
  const float t = -a.x / (b.x - a.x);
  return a.z + (b.z - a.z) * t < kWallEndZ;
}

NavSceneTest::NavSceneTest()
    : nav(engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{cacheDir.Path(), 0}))) {
  nav.SetGeometrySource([this](Scene&, NavGeometry& g) { g = geometry; });
  engine.RegisterScene({"Room", 0, [this](Scene& scene) {
                          populate(scene);
                          return true;
                        }});
}

NavMeshAgent& NavSceneTest::AddAgent(const std::string& name, const Vec3& at,
                                     const std::function<void(NavMeshAgent&)>& setup, Scene* scene) {
  SceneObject& o = (scene ? *scene : ActiveScene()).CreateObject(name);
  // Inactive until placed and set up, so the agent is not enabled with default fields at the
  // origin.
  o.SetActive(false);
  o.GetTransform().SetPosition(at);
  auto& agent = o.AddComponent<NavMeshAgent>();
  if (setup) setup(agent);
  o.SetActive(true);
  return agent;
}

bool NavSceneTest::RunUntil(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < int(seconds / kFrame); ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

float Across(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace trifront::testing
