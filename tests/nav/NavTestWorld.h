#pragma once
// Small worlds for the navigation tests.
//
// The walled room: a 30 m square floor centred on the origin, split by a wall 1 m thick
// along x = 0 from the south edge (z = -15) to z = kWallEndZ, so that going from west to east
// means walking round the wall's north end. A 6 m square island lies apart, 40 m east.

#include "platform/engine/Engine.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace trifront::testing {

inline constexpr float kWallEndZ = 9.0f;
inline constexpr float kWallHalfThickness = 0.5f;
inline const Vec3 kWest{-8, 0, 0};
inline const Vec3 kEast{8, 0, 0};
inline const Vec3 kIsland{40, 0, 0};

NavGeometry WalledRoom();
// Builds a mesh of `geometry`, failing the test when none comes out.
std::unique_ptr<NavMesh> BuildMesh(const NavGeometry& geometry, const NavBuildSettings& settings = {});
// True when the segment from a to b passes through the wall.
bool CrossesWall(const Vec3& a, const Vec3& b);

// An engine with a navigation system caching into a temporary folder, and a scene "Room"
// whose walkable geometry is `geometry` and whose objects `populate` makes.
class NavSceneTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  NavSceneTest();
  void Load() { ASSERT_TRUE(engine.LoadSceneNow("Room")); }
  Scene& ActiveScene() { return *engine.ActiveScene(); }
  // An agent set up by `setup` before it is enabled.
  NavMeshAgent& AddAgent(const std::string& name, const Vec3& at,
                         const std::function<void(NavMeshAgent&)>& setup = {}, Scene* scene = nullptr);
  void Frames(int n) { engine.StepFrames(n, kFrame); }
  // Steps frames until `done` holds or `seconds` have passed; false on time out.
  bool RunUntil(const std::function<bool()>& done, double seconds);

  TempDir cacheDir;
  NavGeometry geometry = WalledRoom();
  std::function<void(Scene&)> populate = [](Scene&) {};
  Engine engine;
  NavSystem& nav;
};

// Metres between two points seen from above.
float Across(const Vec3& a, const Vec3& b);

}  // namespace trifront::testing
