/*
 * Checks what raycasts, sweeps and overlaps report about a fixed row of boxes along +X. The
 * fixture builds the row once per test, and the expected numbers follow from the boxes being one
 * unit wide, so their near faces lie half a unit before their centres. Filters decide which
 * colliders can answer, and triggers stay hidden unless the filter asks for them. Transform
 * changes made by a test reach the queries through a fixed step.
 */
#include "physics/PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace trifront::testing {
namespace {

class Queries : public PhysicsTest {
 protected:
  // Along +X from the origin: a trigger at 2, a box on layer 3 at 5, a box at 10.
  Queries() {
    Box("Trigger", {2, 0, 0}, {1, 1, 1}, true);
    Box("Layer3", {5, 0, 0}, {1, 1, 1}).Object().SetLayer(3);
    Box("Far", {10, 0, 0}, {1, 1, 1});
  }
  // Casts along the row and gives the nearest object's name, or the word nothing for a miss, so
  // that hits and misses fit in one table of expected strings.
  std::string FirstHit(float maxDistance, const QueryFilter& filter) {
    RaycastHit hit;
    return physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, maxDistance, filter) ? hit.object->Name() : "nothing";
  }
};

TEST_F(Queries, RaysRespectMasksTriggersAndDistance) {
  struct Case {
    float maxDistance;
    QueryFilter filter;
    const char* expected;
  };
  // Far's near face is at 9.5, so a limit of 9.4 with Layer3 masked out reaches nothing. No object
  // is on layer 7.
  const Case cases[] = {
      {kUnlimited, {}, "Layer3"},                                   // triggers are not seen
      {kUnlimited, {kAllLayers, QueryTriggers::Collide}, "Trigger"},  // unless asked
      {kUnlimited, {~LayerBit(3)}, "Far"},                          // masked out
      {kUnlimited, {LayerBit(3)}, "Layer3"},
      {4.4f, {}, "nothing"},  // the box's face is at 4.5
      {4.6f, {}, "Layer3"},
      {9.4f, {~LayerBit(3)}, "nothing"},
      {kUnlimited, {LayerBit(7)}, "nothing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstHit(c.maxDistance, c.filter), c.expected)
        << "max " << c.maxDistance << " mask " << std::hex << c.filter.layerMask;
  }
}

TEST_F(Queries, AHitNamesColliderObjectPointNormalAndDistance) {
  RaycastHit hit;
  // The direction has length 2, yet the distance must come out as 4.5 and not 2.25: it is measured
  // in world units, not in multiples of the vector.
  ASSERT_TRUE(physics.Raycast({0, 0.2f, 0}, {2, 0, 0}, hit));  // not unit length
  EXPECT_EQ(hit.object->Name(), "Layer3");
  EXPECT_EQ(hit.collider, hit.object->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.point, Vec3(4.5f, 0.2f, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.normal, Vec3(-1, 0, 0)), 0, 1e-4f);
}

TEST_F(Queries, RaycastAllGivesEveryColliderNearestFirst) {
  std::vector<RaycastHit> hits;
  ASSERT_EQ(physics.RaycastAll({0, 0, 0}, {1, 0, 0}, hits, kUnlimited, {kAllLayers, QueryTriggers::Collide}), 3u);
  EXPECT_EQ(hits[0].object->Name(), "Trigger");
  EXPECT_EQ(hits[1].object->Name(), "Layer3");
  EXPECT_EQ(hits[2].object->Name(), "Far");
  EXPECT_NEAR(hits[2].distance, 9.5f, 1e-4f);
  // The default filter hides the trigger and the limit of 7 ends before Far at 9.5, which leaves
  // Layer3. The vector still holds three hits from the call above, so the count must be for this
  // call alone.
  EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {1, 0, 0}, hits, 7), 1u);
}

TEST_F(Queries, DisabledIgnoredAndMovedCollidersAreSeenAsTheyAreNow) {
  SceneObject& near = *engine.FindPath("Layer3");
  near.GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(FirstHit(kUnlimited, {}), "Far");
  near.GetComponent<Collider>()->SetEnabled(true);
  QueryFilter notNear;
  notNear.ignore = &near;
  EXPECT_EQ(FirstHit(kUnlimited, notNear), "Far");
  // At y = 3 the box spans 2.5 to 3.5, clear of the ray at y = 0. The first check still hits it
  // because no sync or step has run since the move.
  near.GetTransform().SetPosition({5, 3, 0});
  EXPECT_EQ(FirstHit(kUnlimited, {}), "Layer3") << "moves show from the next fixed step";
  FixedStep();
  EXPECT_EQ(FirstHit(kUnlimited, {}), "Far");
}

TEST_F(Queries, RaysHitMeshesRigidBodiesAndCharacters) {
  SceneObject& rampObject = Make("Ramp");
  rampObject.SetActive(false);  // so that it enters the world with its triangles
  auto& ramp = rampObject.AddComponent<MeshCollider>();
  ramp.SetTriangles({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2});
  rampObject.GetTransform().SetPosition({0, 0, 3});
  rampObject.SetActive(true);
  auto& crate = Box("Crate", {0, 0, 6}, {1, 1, 1});
  // Without gravity the crate stays at y = 0 through the step and remains on the ray.
  crate.Object().AddComponent<Rigidbody>().useGravity = false;
  Character("Guard", {0, -1, 9});
  FixedStep();
  std::vector<RaycastHit> hits;
  physics.RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 20);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object->Name(), "Ramp");
  EXPECT_EQ(hits[1].object->Name(), "Crate");
  EXPECT_EQ(hits[2].object->Name(), "Guard");
  // The guard stands at z = 9 and its feet at y = -1 put its body across the ray. A distance of
  // 8.5 is its axis less a radius of 0.5.
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);
}

TEST_F(Queries, SweepsAndOverlapsFindWhatTheShapeMeets) {
  RaycastHit hit;
  // The sphere's lowest point is 0.9 - 0.5 = 0.4, under the boxes' tops at 0.5. At a height of 1.1
  // further down it is 0.6, which clears them.
  ASSERT_TRUE(physics.SphereCast({0, 0.9f, 0}, 0.5f, {1, 0, 0}, hit));
  EXPECT_EQ(hit.object->Name(), "Layer3") << "a ray at this height would pass over everything";
  ASSERT_TRUE(physics.SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit));
  // The distance is how far the sphere's centre travels before contact: the face at 4.5 less the
  // radius 0.5.
  EXPECT_NEAR(hit.distance, 4.0f, 2e-2f);
  EXPECT_NEAR(glm::distance(hit.normal, Vec3(-1, 0, 0)), 0, 1e-3f);
  EXPECT_FALSE(physics.SphereCast({0, 1.1f, 0}, 0.5f, {1, 0, 0}, hit));

  // A lying capsule reaching down to the boxes' tops.
  ASSERT_TRUE(physics.CapsuleCast({5, 3, -1}, {5, 3, 1}, 0.5f, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object->Name(), "Layer3");
  // The capsule's underside starts at 3 - 0.5 = 2.5 and the box's top is at 0.5.
  EXPECT_NEAR(hit.distance, 2.0f, 2e-2f);

  std::vector<Collider*> found;
  // The gap between the solid boxes runs from 5.5 to 9.5. Around 7.5, a radius of 1.9 covers 5.6
  // to 9.4 and touches neither, while 2.1 reaches both. Around 8.5, a radius of 1.1 ends at 9.6
  // and meets Far alone.
  EXPECT_EQ(physics.OverlapSphere({7.5f, 0, 0}, 1.9f, found), 0u);
  EXPECT_EQ(physics.OverlapSphere({8.5f, 0, 0}, 1.1f, found), 1u);
  EXPECT_EQ(found[0]->Object().Name(), "Far");
  EXPECT_EQ(physics.OverlapSphere({7.5f, 0, 0}, 2.1f, found), 2u);
  EXPECT_EQ(physics.OverlapSphere({2, 0, 0}, 0.1f, found), 0u);
  EXPECT_EQ(physics.OverlapSphere({2, 0, 0}, 0.1f, found, {kAllLayers, QueryTriggers::Collide}), 1u);
}

TEST_F(Queries, BadInputIsReportedAndFindsNothing) {
  LogCapture log;
  RaycastHit hit;
  std::vector<RaycastHit> hits;
  std::vector<Collider*> found;
  const float nan = std::nanf("");
  EXPECT_FALSE(physics.Raycast({nan, 0, 0}, {1, 0, 0}, hit));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, hit));
  EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {1, nan, 0}, hits), 0u);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, nan));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, -1));
  EXPECT_FALSE(physics.SphereCast({0, 0, 0}, 0, {1, 0, 0}, hit));
  EXPECT_FALSE(physics.CapsuleCast({0, 0, 0}, {0, nan, 0}, 0.5f, {1, 0, 0}, hit));
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, -2, found), 0u);
  // Eight calls find nothing but seven errors are expected, so a check that starts or stops
  // logging breaks this test even if its return value stays the same.
  EXPECT_EQ(log.ErrorCount(), 7u);
  EXPECT_TRUE(log.ContainsError("Raycast: the direction is zero"));
  EXPECT_TRUE(log.ContainsError("SphereCast: radius 0 is not above zero"));
}

}  // namespace
}  // namespace trifront::testing
