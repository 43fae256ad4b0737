/*
 * Checks that physics keeps a separate world per scene and that kept objects move from one to the
 * next. Two registered scenes differ in floor height, 0 and 3, so the height a downward ray
 * returns tells which world answered. Other tests cover colliders made before any scene is loaded
 * and the outlines drawn for debugging.
 */
#include "physics/PhysicsFixture.h"

#include <algorithm>
#include <cmath>

namespace trifront::testing {
namespace {

// Each scene has a floor at its own height, so a ray down tells which world it looked at.
bool BuildFloorAt(Scene& scene, float top) {
  // The floor is 1 thick, so its centre goes half a unit under the wanted top. The zone is 2 high
  // and stands on the floor: for a top of 3 it spans y from 3 to 5.
  SceneObject& floor = scene.CreateObject("Floor");
  floor.GetTransform().SetPosition({0, top - 0.5f, 0});
  floor.AddComponent<BoxCollider>().size = {50, 1, 50};
  SceneObject& zone = scene.CreateObject("Zone");
  zone.GetTransform().SetPosition({0, top + 1, 0});
  auto& box = zone.AddComponent<BoxCollider>();
  box.size = {4, 2, 4};
  box.isTrigger = true;
  return true;
}

class SceneWorlds : public PhysicsTest {
 protected:
  SceneWorlds() {
    engine.RegisterScene({"Low", 1, [](Scene& s) { return BuildFloorAt(s, 0); }});
    engine.RegisterScene({"High", 2, [](Scene& s) { return BuildFloorAt(s, 3); }});
  }
  // The default x = 10 keeps the ray off a character standing at the origin. A miss gives -100,
  // far from either floor's height.
  float FloorBelow(float x = 10) {
    RaycastHit hit;
    return physics.Raycast({x, 50, 0}, {0, -1, 0}, hit) ? hit.point.y : -100;
  }
};

TEST_F(SceneWorlds, EachLoadedSceneHasItsOwnWorldAndKeptObjectsMoveAlong) {
  ASSERT_TRUE(engine.LoadSceneNow("Low"));
  EXPECT_NEAR(FloorBelow(), 0, 1e-4f);
  auto& cc = Character("Player", {0, 0, 0});
  // Must come before the load, or the player would go away with its scene.
  engine.KeepAcrossLoads(cc.Object());
  auto& probe = Probe(cc);
  FixedStep();
  ASSERT_EQ(probe.Changes(), (std::vector<std::string>{"enter Zone"}));

  auto load = engine.LoadSceneAsync("High");
  ASSERT_TRUE(load);
  while (!load->isDone) Frames(1);
  EXPECT_NEAR(FloorBelow(), 3, 1e-4f) << "the old world went with its scene";
  // The new floor and zone plus the kept controller; the old scene's two colliders are gone.
  EXPECT_EQ(physics.ColliderCount(), 3u);
  EXPECT_TRUE(cc.InWorld());
  // The player is still near y = 0, below the new zone, which starts at 3. No second enter is due
  // either.
  EXPECT_EQ(probe.Changes(), (std::vector<std::string>{"enter Zone"})) << "an unload drops pairs without events";

  // The kept controller stands in the new world: it meets the new floor.
  cc.GetTransform().SetPosition({0, 6, 0});
  // 40 moves of 0.2 would go 8 m down, from 6 to -2, if the floor at 3 did not stop them.
  for (int i = 0; i < 40; ++i) cc.Move({0, -0.2f, 0});
  EXPECT_NEAR(cc.GetTransform().Position().y, 3, 0.1f);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 50, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &cc.Object());
}

TEST_F(SceneWorlds, CollidersMadeBeforeAnySceneJoinTheFirstOne) {
  // A fresh engine, because the object has to exist before any scene is loaded.
  Engine bare;
  auto& system = bare.AddSystem(std::make_unique<PhysicsSystem>(bare));
  SceneObject& early = bare.CreateObject("Early");  // goes to the kept objects
  early.AddComponent<BoxCollider>();
  bare.RegisterScene({"Low", 0, [](Scene& s) { return BuildFloorAt(s, 0); }});
  ASSERT_TRUE(bare.LoadSceneNow("Low"));
  bare.Step(0.02);
  std::vector<RaycastHit> hits;
  system.RaycastAll({0, 50, 0}, {0, -1, 0}, hits);
  // The trigger zone lies on the ray too, but the default filter leaves it out.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object, &early);
  EXPECT_EQ(hits[1].object->Name(), "Floor");
}

TEST_F(SceneWorlds, DebugLinesOutlineEveryColliderInItsColour) {
  ASSERT_TRUE(engine.LoadSceneNow("Low"));
  std::vector<DebugLine> lines;
  physics.DebugLines(lines);
  ASSERT_EQ(lines.size(), 24u) << "two boxes of twelve edges";
  const auto yellow = std::count_if(lines.begin(), lines.end(), [](const DebugLine& l) { return l.color.b < 0.5f && l.color.r > 0.9f; });
  EXPECT_EQ(yellow, 12) << "the trigger";
  // The floor's edges are 50 or 1 long and the zone's 4 or 2, so any other length means a line
  // that is not a box edge.
  for (const DebugLine& l : lines) {
    const float length = glm::distance(l.from, l.to);
    const bool edge = std::abs(length - 50) < 1e-3f || std::abs(length - 1) < 1e-3f || std::abs(length - 4) < 1e-3f ||
                      std::abs(length - 2) < 1e-3f;
    EXPECT_TRUE(edge) << length;
  }
  Character("Player", {5, 0, 0});
  // Cleared so that the first call's 24 lines cannot count towards the second result.
  lines.clear();
  physics.DebugLines(lines);
  EXPECT_GT(lines.size(), 24u);
}

}  // namespace
}  // namespace trifront::testing
