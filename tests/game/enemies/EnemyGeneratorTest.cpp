/*
 * Covers how a spawner turns a template soldier into one in the scene, and how a trigger volume
 * starts a group of spawners. The fixture builds the template with the components and child paths
 * the spawner writes to, and the tests adjust a spawner's fields before stepping frames. Spawning
 * happens inside those frames, so fields set straight after Spawner() returns still take effect.
 * The wave test puts a spawner under a hidden group and shows the group through the detector.
 */
#include "EnemiesFixture.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/enemies/LevelEnemySpawningDetector.h"
#include "platform/ai/Soldier.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class EnemyGeneratorTest : public EnemiesTest {
 protected:
  SceneObject* prototype = nullptr;

  // Builds the soldier in the template scene, so it is not itself an enemy in the running one. The
  // nested names must form the paths EnemyGenerator::kFacePath and kBodyPath, because the look
  // tests follow those paths to the two renderers. Renaming a child here makes FindChild miss and
  // the tests dereference null.
  EnemyGeneratorTest() {
    trifront::Scene& templates = engine.Templates();
    prototype = &templates.CreateObject("Trooper");
    prototype->AddComponent<EnemyHealth>().health = 100;
    prototype->AddComponent<EnemyController>();
    prototype->AddComponent<Soldier>();
    SceneObject& torso = templates.CreateObject("Torso", &templates.CreateObject("Hips", &templates.CreateObject("Body", prototype)));
    templates.CreateObject("Chest", &torso).AddComponent<render::MeshRenderer>();
    templates.CreateObject("Face", &templates.CreateObject("Head", &torso)).AddComponent<render::MeshRenderer>();
  }

  // A spawner in `group` (or at the root), not yet started.
  EnemyGenerator& Spawner(float spawnTime, SceneObject* group = nullptr) {
    SceneObject& o = Make("Spawner", group);
    // The object stays inactive until its fields are filled, so the component does not wake with
    // an empty prefab or spawn point.
    o.SetActive(false);
    auto& g = o.AddComponent<EnemyGenerator>();
    g.enemyPrefab.root = prototype;
    g.spawnTime = spawnTime;
    SceneObject& point = Make("Point", group);
    point.GetTransform().SetPosition(Vec3(5, 0, -2));
    // The point is turned by 90 degrees on purpose: a soldier that copied its rotation would then
    // differ visibly from one that ignores it.
    point.GetTransform().SetEulerAngles(Vec3(0, 90, 0));
    g.spawnPoint = &point;
    o.SetActive(true);
    return g;
  }
};

TEST_F(EnemyGeneratorTest, OnlyAiIdOneFightsTacticallyAndUnknownBehaviourIdsPatrol) {
  const std::pair<int, int> styles[] = {{0, 0}, {1, 1}, {2, 0}, {7, 0}, {-1, 0}};
  for (auto [aiId, style] : styles) EXPECT_EQ(EnemyGenerator::CombatStyleFor(aiId), style) << aiId;
  // Ids 1 and 3 map to themselves, while 0, 5 and -3 fall back to 2, the same result as id 2
  // itself.
  const std::pair<int, int> behaviours[] = {{0, 2}, {1, 1}, {2, 2}, {3, 3}, {5, 2}, {-3, 2}};
  for (auto [id, idle] : behaviours) EXPECT_EQ(EnemyGenerator::IdleBehaviourFor(id), idle) << id;
}

TEST_F(EnemyGeneratorTest, TheSoldierGetsTheSpawnersHealthStyleAndBehaviourButKeepsItsBarsMark) {
  EnemyGenerator& g = Spawner(0);
  g.enemyPower = 10;
  // An AI_ID of 7 has no style of its own and so must give style 0, while behaviour 3 must arrive
  // unchanged.
  g.AI_ID = 7;
  g.behaviour_ID = 3;
  Frames(2);
  SceneObject* copy = g.Spawned();
  ASSERT_NE(copy, nullptr) << "a spawn time of 0 spawns on the first frame after the start";
  EXPECT_EQ(copy->GetTransform().Position(), Vec3(5, 0, -2));
  const Quat r = copy->GetTransform().Rotation();
  // For a unit quaternion w is the cosine of half the angle, so no rotation gives 1, and the
  // point's 90 degrees would give about 0.71. The absolute value is taken because q and -q are the
  // same rotation.
  EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-5f) << "no rotation";
  EXPECT_FLOAT_EQ(copy->GetComponent<EnemyHealth>()->health, 10);
  EXPECT_EQ(copy->GetComponent<Soldier>()->combatStyle, 0);
  EXPECT_EQ(copy->GetComponent<Soldier>()->idleBehaviour, 3);
  // The spawner writes its power of 10 after the copy's controller has taken its full mark, so the
  // mark stays at 100 although the health is 10.
  EXPECT_FLOAT_EQ(copy->GetComponent<EnemyController>()->maxAmount, 100) << "the template's health";
  const ObjectHandle first = copy;
  Frames(120);
  EXPECT_EQ(g.Spawned(), first.Get()) << "one soldier in the spawner's life";
}

TEST_F(EnemyGeneratorTest, ASpawnerWaitsItsTime) {
  EnemyGenerator& g = Spawner(1);
  // 55 frames are about 0.92 s and the 10 further ones reach about 1.08 s, so the 1 s wait must
  // end between the two checks.
  engine.StepFrames(55, kFrame);
  EXPECT_EQ(g.Spawned(), nullptr);
  engine.StepFrames(10, kFrame);
  EXPECT_NE(g.Spawned(), nullptr);
}

TEST_F(EnemyGeneratorTest, ARandomLookSetsTheFaceAndBodyMaterialsOfOneLook) {
  EnemyGenerator& g = Spawner(0);
  g.isAssignRandomTexture = true;
  g.faceMaterials = {{"Skin"}, {"Skin2"}, {"Skin3"}};
  g.bodyMaterials = {{"Camo"}, {"Camo2"}, {"Camo3"}};
  Frames(2);
  ASSERT_NE(g.Spawned(), nullptr);
  const std::string face = g.Spawned()->FindChild(EnemyGenerator::kFacePath)->GetComponent<render::MeshRenderer>()->material.name;
  const std::string body = g.Spawned()->FindChild(EnemyGenerator::kBodyPath)->GetComponent<render::MeshRenderer>()->material.name;
  // The draw is random, so any of the three pairs is accepted, but face and body must share an
  // index: Skin with Camo2 would fail.
  const std::pair<std::string, std::string> looks[] = {{"Skin", "Camo"}, {"Skin2", "Camo2"}, {"Skin3", "Camo3"}};
  EXPECT_NE(std::find(std::begin(looks), std::end(looks), std::make_pair(face, body)), std::end(looks))
      << face << " with " << body;
}

TEST_F(EnemyGeneratorTest, ShortLookListsAndAMissingSpawnPointAreLoggedAndTheSoldierStillComes) {
  LogCapture log;
  EnemyGenerator& g = Spawner(0);
  g.Object().GetTransform().SetPosition(Vec3(-3, 0, 8));
  // With the point cleared the spawner has to fall back to its own position, which is set to
  // differ from the fixture's point at (5, 0, -2).
  g.spawnPoint = {};
  g.enemyPower = 40;
  g.isAssignRandomTexture = true;
  g.faceMaterials = {{"Skin"}};
  g.bodyMaterials = {{"Camo"}};
  Frames(2);
  ASSERT_NE(g.Spawned(), nullptr);
  EXPECT_EQ(g.Spawned()->GetTransform().Position(), Vec3(-3, 0, 8)) << "at the spawner itself";
  EXPECT_FLOAT_EQ(g.Spawned()->GetComponent<EnemyHealth>()->health, 40);
  const std::string face = g.Spawned()->FindChild(EnemyGenerator::kFacePath)->GetComponent<render::MeshRenderer>()->material.name;
  // Look 0 may be drawn; any other look has no entry and keeps the template's material.
  EXPECT_TRUE(face == "Skin" || log.Contains("needs faceMaterials and bodyMaterials of 3 entries")) << face;
}

TEST_F(EnemyGeneratorTest, AWaveStartsOnlyForThePlayerAndOnlyOnce) {
  SceneObject& group = Make("Wave 1");
  EnemyGenerator& g = Spawner(0, &group);
  // Hidden before the first frame is stepped; with a spawn time of 0 the soldier would otherwise
  // appear almost at once.
  group.SetActive(false);
  Frames(30);
  EXPECT_EQ(g.Spawned(), nullptr) << "a spawner whose group is hidden never spawns";

  SceneObject& trigger = Make("Trigger");
  auto& detector = trigger.AddComponent<LevelEnemySpawningDetector>();
  detector.enemies = &group;
  SceneObject& grenade = Make("Grenade");
  auto& grenadeCollider = grenade.AddComponent<BoxCollider>();
  SceneObject& soldier = Make("Soldier");
  soldier.SetTag("HitBox");
  auto& soldierCollider = soldier.AddComponent<BoxCollider>();
  const ObjectHandle triggerHandle = &trigger;
  // The callback is called directly, so the outcome depends on the collider's object and not on a
  // simulated overlap. One collider has no tag set and the other has a tag that is not the
  // player's.
  detector.OnTriggerEnter(grenadeCollider);
  detector.OnTriggerEnter(soldierCollider);
  Frames();
  EXPECT_TRUE(triggerHandle) << "non-player colliders leave the trigger in place";
  EXPECT_FALSE(group.ActiveSelf());

  SceneObject& player = Make("Player");
  player.SetTag(LevelEnemySpawningDetector::kPlayerTag);
  detector.OnTriggerEnter(player.AddComponent<BoxCollider>());
  // The group is shown inside the callback itself, before a frame passes, while the trigger's
  // removal is checked after two frames.
  EXPECT_TRUE(group.ActiveSelf());
  Frames(2);
  EXPECT_FALSE(triggerHandle) << "each wave triggers once";
  EXPECT_NE(g.Spawned(), nullptr) << "showing the group starts its spawners";
}

}  // namespace
}  // namespace trifront::testing
