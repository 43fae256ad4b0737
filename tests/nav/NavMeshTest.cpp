/*
 * Checks path finding, ray casts, nearest and random points on a finished mesh, then the builder,
 * the geometry and the settings that produce one. The query tests share one mesh of a walled room,
 * built once for the suite, and expect results near known places, because a mesh made from voxels
 * only approximates the geometry. The builder tests make their own worlds and look at the error
 * text or at where the surface ended up. The last tests cover what geometry and settings do with
 * bad input before a build.
 */
#include "platform/nav/NavMesh.h"

#include "NavTestWorld.h"
#include "platform/engine/Random.h"
#include "platform/nav/NavMeshBuilder.h"
#include "support/NavInsideSolids.h"

#include <gtest/gtest.h>

#include <functional>

namespace trifront {
namespace {

using testing::kEast;
using testing::kIsland;
using testing::kWallEndZ;
using testing::kWest;

// The mesh is built once and shared, so tests may query it but must not change it. release() hands
// ownership to the static pointer, and TearDownTestSuite deletes it.
class NavMeshQueries : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { mesh = testing::BuildMesh(testing::WalledRoom()).release(); }
  static void TearDownTestSuite() { delete mesh; }
  static NavMesh* mesh;
};
NavMesh* NavMeshQueries::mesh = nullptr;

TEST_F(NavMeshQueries, NearestPointSnapsNearbyPointsAndRefusesFarOnes) {
  struct Case {
    const char* what;
    Vec3 at;
    bool found;
  };
  const Case cases[] = {
      {"above the floor", {-5, 0.8f, 3}, true},
      {"just past the floor's edge", {-16, 0, 0}, true},
      {"inside the wall", {0, 1, 0}, true},
      {"far out", {-30, 0, 0}, false},
      {"high above", {-5, 10, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = mesh->NearestPoint(c.at);
    ASSERT_EQ(p.has_value(), c.found);
    // A refused point has no position, so the checks below apply to found ones.
    if (!p) continue;
    EXPECT_NEAR(p->y, 0, 0.25f);
    // These bounds prove that the point was moved and not handed back: x = -16 has to return at
    // -15 or nearer, and x = 0 has to leave the wall, which reaches 0.5 m to either side.
    EXPECT_LE(std::abs(p->x), 15.0f);
    EXPECT_GT(std::abs(p->x), 0.5f) << "never inside the wall";
  }
}

TEST_F(NavMeshQueries, PathGoesRoundTheWall) {
  const NavPath path = mesh->FindPath(kWest, kEast);
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  // Two corners would be a straight line from start to end, which the wall blocks, so a way round
  // needs at least one more.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_FALSE(path.polygons.empty());
  EXPECT_NEAR(glm::distance(path.corners.front(), kWest), 0, 0.3f);
  EXPECT_NEAR(glm::distance(path.corners.back(), kEast), 0, 0.3f);
  for (size_t i = 1; i < path.corners.size(); ++i) {
    EXPECT_FALSE(testing::CrossesWall(path.corners[i - 1], path.corners[i])) << "segment " << i;
  }
  // Round the wall's end and back: at least twice the distance from each side to the gap.
  EXPECT_GT(path.Length(), 2 * glm::distance(kWest, Vec3(0, 0, kWallEndZ)) - 0.5f);
}

TEST_F(NavMeshQueries, PathToAnIslandIsPartialAndEndsOnTheNearSide) {
  // The start is good but the goal cannot be reached, so the path still has corners and leads as
  // far as it can. That is Partial; the next test shows Invalid, where the start itself finds no
  // mesh.
  const NavPath path = mesh->FindPath(kWest, kIsland);
  ASSERT_EQ(path.status, NavPathStatus::Partial);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_LE(path.corners.back().x, 15.0f);
  EXPECT_GT(path.corners.back().x, 13.0f) << "as near the island as the floor goes";
}

TEST_F(NavMeshQueries, PathFromOffTheMeshIsInvalidAndEmpty) {
  const NavPath path = mesh->FindPath(Vec3(-50, 0, 0), kEast);
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
  EXPECT_TRUE(path.polygons.empty());
}

TEST_F(NavMeshQueries, RaycastStopsAtTheWallAndRunsFreeInTheGap) {
  const NavRaycastHit blocked = mesh->Raycast(kWest, kEast);
  EXPECT_TRUE(blocked.hit);
  // The wall's face is at x = -0.5, but the mesh ends an agent's radius before it, so the ray
  // stops near -1.
  EXPECT_NEAR(blocked.position.x, -1.0f, 0.35f) << "the wall less the agent's radius";
  // The normal points back west, towards where the ray came from.
  EXPECT_NEAR(blocked.normal.x, -1.0f, 0.05f);
  EXPECT_NEAR(blocked.distance, 7.0f, 0.35f);

  // Moves both ends 12 m along z, past the end of the wall. A ray that meets nothing ends at its
  // target with a zero normal.
  const Vec3 north(0, 0, 12);
  const NavRaycastHit free = mesh->Raycast(kWest + north, kEast + north);
  EXPECT_FALSE(free.hit);
  EXPECT_NEAR(glm::distance(free.position, kEast + north), 0, 0.3f);
  EXPECT_EQ(free.normal, Vec3(0));

  // So hit == false does not by itself mean a free line: a start that finds no mesh gives the same
  // answer.
  EXPECT_FALSE(mesh->Raycast(Vec3(-50, 0, 0), kEast).hit) << "a start off the mesh gives nothing";
}

TEST_F(NavMeshQueries, RandomPointsLieOnTheMeshWithinTheRadiusAndRepeatWithTheSeed) {
  auto draw = [&](uint64_t seed) {
    // A new generator for each call, so two calls with one seed begin from the same state.
    Random random(seed);
    std::vector<Vec3> points;
    for (int i = 0; i < 40; ++i) {
      const auto p = mesh->RandomPointInRadius(kWest, 5.0f, random);
      // EXPECT, because a fatal assertion cannot be used in a lambda that returns a value. The
      // test on the next line keeps an empty result from being read.
      EXPECT_TRUE(p.has_value());
      if (p) points.push_back(*p);
    }
    return points;
  };
  const auto first = draw(11);
  for (const Vec3& p : first) {
    // The radius is measured on the ground plane, without y, and has no tolerance: a point just
    // outside the circle fails.
    EXPECT_LE(glm::length(Vec2(p.x - kWest.x, p.z - kWest.z)), 5.0f);
    // Snapping a point that already lies on the mesh should hardly move it, so a shift of more
    // than 5 cm means it was off the surface.
    const auto back = mesh->NearestPoint(p);
    ASSERT_TRUE(back);
    EXPECT_NEAR(glm::distance(*back, p), 0, 0.05f);
  }
  EXPECT_EQ(first, draw(11));
  EXPECT_NE(first, draw(12));

  Random random(1);
  EXPECT_FALSE(mesh->RandomPointInRadius(Vec3(-50, 0, 0), 5.0f, random)) << "centre off the mesh";
  EXPECT_FALSE(mesh->RandomPointInRadius(kWest, -1.0f, random)) << "negative radius";
  // Zero is a valid radius and gives the centre itself, while a negative one is refused.
  const auto atCentre = mesh->RandomPointInRadius(kWest, 0.0f, random);
  ASSERT_TRUE(atCentre);
  EXPECT_NEAR(glm::length(Vec2(atCentre->x - kWest.x, atCentre->z - kWest.z)), 0, 0.01f);
}

TEST_F(NavMeshQueries, DebugLinesOutlineTheWalkableSurface) {
  NavDebugLines lines;
  mesh->AppendDebugLines(lines);
  ASSERT_FALSE(lines.boundaries.empty());
  ASSERT_FALSE(lines.edges.empty());
  // Two points in a row make one segment, so an odd count would mean a line without an end.
  EXPECT_EQ(lines.boundaries.size() % 2, 0u);
  EXPECT_EQ(lines.edges.size() % 2, 0u);
  // The wall's west face shows as a boundary segment running north-south near x = -1.
  bool wallFace = false;
  for (size_t i = 0; i < lines.boundaries.size(); i += 2) {
    const Vec3 a = lines.boundaries[i], b = lines.boundaries[i + 1];
    // Both ends must lie near x = -1, and the segment must run more than 1 m along z. That rules
    // out short pieces and edges that merely cross this x.
    wallFace |= std::abs(a.x + 1) < 0.35f && std::abs(b.x + 1) < 0.35f && std::abs(a.z - b.z) > 1;
  }
  EXPECT_TRUE(wallFace);
}

TEST(NavMeshBuilder, ReportsWhyNothingCameOut) {
  struct Case {
    const char* what;
    std::function<void(NavGeometry&, NavBuildSettings&)> make;
    const char* error;
  };
  const Case cases[] = {
      {"no geometry", [](NavGeometry&, NavBuildSettings&) {}, "no walkable geometry"},
      {"only a wall", [](NavGeometry& g, NavBuildSettings&) { g.AddBox(Vec3(0, 5, 0), Vec3(0.001f, 5, 5)); },
       "no walkable surface"},
      {"a ledge narrower than the agent",
       [](NavGeometry& g, NavBuildSettings&) { g.AddFloor(Vec3(0), 0.6f, 20); }, "no walkable surface"},
      {"a slope steeper than allowed",
       [](NavGeometry& g, NavBuildSettings& s) {
         s.maxSlope = 20;
         // Rises 5 m over 10 m, about 26.6 degrees, which is above the 20 allowed here.
         g.AddTriangles({{-5, 0, -5}, {5, 5, -5}, {5, 5, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
       },
       "no walkable surface"},
      {"a bad cell size",
       [](NavGeometry& g, NavBuildSettings& s) {
         s.cellSize = 0;
         g.AddFloor(Vec3(0), 10, 10);
       },
       "cellSize 0"},
      {"a world too wide for the tiles",
       [](NavGeometry& g, NavBuildSettings&) {
         g.AddFloor(Vec3(0), 10, 10);
         // One tiny triangle a million metres away stretches the bounds, and with them the number
         // of tiles, though there is almost nothing to build.
         g.AddTriangle({1e6f, 0, 0}, {1e6f, 0, 1}, {1e6f + 1, 0, 0});
       },
       "more than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavGeometry geometry;
    NavBuildSettings settings;
    c.make(geometry, settings);
    NavMeshData data;
    std::string error;
    EXPECT_FALSE(NavMeshBuilder(settings).Build(geometry, data, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(NavMeshBuilder, GivesTheSameTilesOnOneThreadAsOnMany) {
  const NavGeometry room = testing::WalledRoom();
  NavBuildSettings settings;
  // With a single tile the threads would have nothing to share and the comparison would prove
  // little; the check for more than four tiles guards this.
  settings.tileSize = 32;  // several tiles
  NavMeshData one, many;
  std::string error;
  NavMeshBuilder builder(settings);
  builder.SetThreads(1);
  ASSERT_TRUE(builder.Build(room, one, error)) << error;
  builder.SetThreads(4);
  ASSERT_TRUE(builder.Build(room, many, error)) << error;
  EXPECT_GT(one.tiles.size(), 4u);
  // Compares the bytes of the tiles and their order, so the order in which threads finish must not
  // show in the result.
  EXPECT_EQ(one.tiles, many.tiles);
}

// Blocks taller than an agent on a floor that runs on under them: the floor meets each
// block's bottom face and has the block's height of room above it to the voxels.
TEST(NavMeshBuilder, LeavesNoWalkableSurfaceInsideASolidBlock) {
  NavGeometry g;
  g.AddFloor(Vec3(0), 30, 30);
  g.AddBox(Vec3(-7, 1.5f, 0), Vec3(3, 1.5f, 3));                            // standing on the floor
  // Reaches from y = -0.3 to 2.7, so the floor passes through the block above its bottom face.
  g.AddBox(Vec3(0, 1.2f, -7), Vec3(3, 1.5f, 3));                            // sunk into it
  g.AddBox(Vec3(7, 1.5f, 0), Vec3(3, 1.5f, 3), math::FromEuler(Vec3(0, 30, 0)));  // turned
  // The floor is no solid, the three boxes are. With an empty list the search below would find
  // nothing and pass for the wrong reason.
  ASSERT_EQ(g.Solids().size(), 3u);
  const auto mesh = testing::BuildMesh(g);
  ASSERT_TRUE(mesh);
  for (const Vec3& p : testing::MeshPointsInsideSolids(*mesh, g.Solids())) {
    ADD_FAILURE() << "mesh inside a block at (" << p.x << ", " << p.y << ", " << p.z << ")";
  }
  struct Case {
    const char* what;
    Vec3 at;
    float y;
  };
  const Case cases[] = {
      {"on top of the standing block", {-7, 3.5f, 0}, 3},
      {"on top of the turned block", {7, 3.5f, 0}, 3},
      {"floor between the blocks", {0, 0.5f, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The small search box keeps the answer local: from y = 3.5 it reaches down to 2.5, so the
    // floor at 0 cannot stand in for a block's top at 3.
    const auto p = mesh->NearestPoint(c.at, Vec3(0.5f, 1, 0.5f));
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->y, c.y, 0.25f);
  }
  // The straight line at z = 0 runs through both the standing and the turned block, so a complete
  // path must bend round them.
  EXPECT_EQ(mesh->FindPath(Vec3(-12, 0, 0), Vec3(12, 0, 0)).status, NavPathStatus::Complete) << "round the blocks";
}

// A room 8 m square with a doorway in its south wall, under a roof slab no ramp leads onto.
TEST(NavMeshBuilder, KeepsOnlyTheSurfaceJoinedToAStart) {
  constexpr float kRoofTop = 3.4f;
  const Vec3 outside(-12, 0, 0), inRoom(0, 0, 1);
  // The run without a start is the control: it shows that the roof does get a surface, so its
  // absence in the other run is due to the start.
  for (const bool withStart : {false, true}) {
    SCOPED_TRACE(withStart ? "with a start outside" : "without a start");
    NavGeometry g;
    g.AddFloor(Vec3(0), 30, 30);
    g.AddBox(Vec3(-4, 1.5f, 0), Vec3(0.25f, 1.5f, 4.25f));
    g.AddBox(Vec3(4, 1.5f, 0), Vec3(0.25f, 1.5f, 4.25f));
    g.AddBox(Vec3(0, 1.5f, 4), Vec3(4.25f, 1.5f, 0.25f));
    // The two halves of the south wall cover x from 1 to 4.25 on either side, which leaves a
    // doorway 2 m wide.
    g.AddBox(Vec3(-2.625f, 1.5f, -4), Vec3(1.625f, 1.5f, 0.25f));
    g.AddBox(Vec3(2.625f, 1.5f, -4), Vec3(1.625f, 1.5f, 0.25f));
    // The slab spans y = 3.0 to 3.4 and rests on walls 3 m high.
    g.AddBox(Vec3(0, kRoofTop - 0.2f, 0), Vec3(4.5f, 0.2f, 4.5f));
    if (withStart) g.AddStart(outside);
    const auto mesh = testing::BuildMesh(g);
    ASSERT_TRUE(mesh);
    NavDebugLines lines;
    mesh->AppendDebugLines(lines);
    size_t onRoof = 0;
    for (const auto* edges : {&lines.edges, &lines.boundaries}) {
      // Counts segment ends above 3.3, a little under the roof's top, to allow for the mesh not
      // matching the height exactly.
      for (const Vec3& p : *edges) onRoof += p.y > kRoofTop - 0.1f ? 1 : 0;
    }
    EXPECT_EQ(onRoof > 0, !withStart) << onRoof << " edge ends on the roof";
    // The search box covers y = 3.4 to 4.0, so the floor of the room below cannot answer for the
    // roof.
    EXPECT_EQ(mesh->NearestPoint(Vec3(0, kRoofTop + 0.3f, 0), Vec3(0.5f, 0.3f, 0.5f)).has_value(), !withStart);
    EXPECT_EQ(mesh->FindPath(outside, inRoom).status, NavPathStatus::Complete) << "through the doorway";
    EXPECT_TRUE(testing::MeshPointsInsideSolids(*mesh, g.Solids()).empty());
  }
}

TEST(NavGeometry, DropsAndCountsBrokenTriangles) {
  NavGeometry g;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Read in threes, the 14 indices give (0,2,1), which is kept, then (0,1,7), (0,3,1) and
  // (-1,0,1), which are dropped. The last two, 2 and 1, make no whole triangle and count as one
  // more, hence 4.
  g.AddTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {nan, 0, 0}}, {0, 2, 1, 0, 1, 7, 0, 3, 1, -1, 0, 1, 2, 1});
  EXPECT_EQ(g.TriangleCount(), 1u);
  EXPECT_EQ(g.DroppedTriangles(), 4u) << "index 7, the NaN vertex, index -1 and the two left over";
  Vec3 lo, hi;
  g.Bounds(lo, hi);
  EXPECT_EQ(lo, Vec3(0, 0, 0));
  EXPECT_EQ(hi, Vec3(1, 0, 1)) << "the NaN vertex is in no triangle";
}

TEST(NavGeometry, HashFollowsEveryVertexAndTriangle) {
  auto hashOf = [](const std::function<void(NavGeometry&)>& add) {
    NavGeometry g;
    g.AddFloor(Vec3(0), 10, 10);
    add(g);
    return g.Hash();
  };
  const uint64_t base = hashOf([](NavGeometry&) {});
  EXPECT_EQ(base, hashOf([](NavGeometry&) {}));
  EXPECT_NE(base, hashOf([](NavGeometry& g) { g.AddBox(Vec3(1, 0, 1), Vec3(0.5f)); }));
  // A triangle with 1 mm sides lying within the floor changes neither the bounds nor the walkable
  // shape in any visible way, yet must change the hash.
  EXPECT_NE(base, hashOf([](NavGeometry& g) { g.AddTriangle({0, 0, 0}, {0, 0, 1e-3f}, {1e-3f, 0, 0}); }));
}

TEST(NavBuildSettings, NamesEachBadValueAndRepairsItToTheDefault) {
  struct Case {
    std::function<void(NavBuildSettings&)> spoil;
    const char* problem;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {[](NavBuildSettings& s) { s.agentRadius = 0; }, "agentRadius 0"},
      {[](NavBuildSettings& s) { s.agentHeight = -1; }, "agentHeight -1"},
      {[nan](NavBuildSettings& s) { s.maxClimb = nan; }, "maxClimb nan"},
      {[](NavBuildSettings& s) { s.maxSlope = 90; }, "maxSlope 90"},
      {[](NavBuildSettings& s) { s.cellSize = 0.001f; }, "cellSize 0.001"},
      {[](NavBuildSettings& s) { s.cellHeight = 0; }, "cellHeight 0"},
      {[](NavBuildSettings& s) { s.tileSize = 4; }, "tileSize 4"},
  };
  EXPECT_TRUE(NavBuildSettings{}.Problems().empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    NavBuildSettings s;
    c.spoil(s);
    const auto problems = s.Problems();
    ASSERT_EQ(problems.size(), 1u);
    // rfind with position 0 tests whether the message starts with this text, so a problem must
    // open with the field's name and its value.
    EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
    const NavBuildSettings fixed = s.Repaired();
    EXPECT_TRUE(fixed.Problems().empty());
    // One field was spoiled and the rest were defaults, so a right repair gives the hash of
    // untouched settings.
    EXPECT_EQ(fixed.Hash(), NavBuildSettings{}.Hash());
  }
  NavBuildSettings mixed;
  mixed.agentRadius = -2;
  // A valid value other than the default would be lost if one bad field reset them all.
  mixed.maxClimb = 0.3f;
  const NavBuildSettings fixed = mixed.Repaired();
  EXPECT_EQ(fixed.agentRadius, NavBuildSettings{}.agentRadius);
  EXPECT_EQ(fixed.maxClimb, 0.3f) << "good values stay";
}

}  // namespace
}  // namespace trifront
