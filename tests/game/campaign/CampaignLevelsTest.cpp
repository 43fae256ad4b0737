// The hand-made campaign levels of the three environment scenes, as content/ holds them:
// every soldier, spawner, wave trigger, patrol point and objective stands on the navigation
// mesh where the player can walk to it from the level's start, every level counts only real
// enemies, and each level comes up without an error. In every level, hand-made or composed,
// the player, who keeps facing +z at the start, begins looking towards the fight.

#include "game/GameTest.h"
#include "game/campaign/LevelHandler.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/enemies/BossAIScript.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/enemies/LevelEnemySpawningDetector.h"
#include "game/objectives/BombAdjuster.h"
#include "game/objectives/BombTriggerScript.h"
#include "game/objectives/DoorOpeningScript.h"
#include "game/objectives/KeyCollectionScript.h"
#include "game/objectives/TargetPassDetector.h"
#include "game/weapons/InGameWeaponPickupScript.h"
#include "platform/ai/AiSystem.h"
#include "platform/ai/Soldier.h"
#include "platform/ai/SoldierHealth.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace trifront::testing {
namespace {

// Each test loads an environment scene into an engine with physics, soldier AI and navigation,
// then treats the children of the placement manager's object as the levels, level n being child
// n-1. One test asks the navigation mesh for a path from the level's start to its placed points.
// Another switches the levels on one after another and compares the manager's enemy count with a
// count of components. The last is plain geometry on positions. Mesh and level pointers belong to
// the scene loaded last, so both are read again after each load and a first frame.
constexpr int kHandMadeLevels = 12;
// Applied to x and z separately, so a point 0.6 m off along both axes, about 0.85 m in a straight
// line, is still within the limit.
constexpr float kSideways = 0.6f;  // metres a placed point may be off the mesh
// Kept small so that a point does not match a floor of another storey above or below it.
constexpr float kUpDown = 0.6f;
// Wider than the view, so a start may look past the fight's edge but never away from it.
constexpr float kFacingDegrees = 100.0f;

// A scene listed here is held to all three tests, so it needs at least twelve hand-made levels and
// one composed level after them.
const char* const kScenes[] = {"PoolParty_Gameplay", "Tunnel_Gameplay", "Forest_Gameplay"};


// How far, in degrees about +y, `to` lies from the +z view of a player standing at `from`.
float DegreesOffView(const Vec3& from, const Vec3& to) {
  // Taking z as the forward axis gives 0 straight ahead, 90 to either side and 180 behind; abs
  // folds left onto right. From the origin, (3, 0, 3) gives 45 and (0, 0, -4) gives 180. Height
  // plays no part.
  return glm::degrees(std::atan2(std::abs(to.x - from.x), to.z - from.z));
}

// Where a level's enemies stand: its soldiers, hidden waves included, and its spawners.
std::vector<std::pair<std::string, Vec3>> EnemySpots(SceneObject& level) {
  std::vector<std::pair<std::string, Vec3>> spots;
  for (const SoldierHealth* s : level.GetComponentsInChildren<SoldierHealth>(true)) spots.emplace_back(s->Object().Name(), s->GetTransform().Position());
  for (const EnemyGenerator* g : level.GetComponentsInChildren<EnemyGenerator>(true)) {
    // An enemy appears at the spawn point when one is set and at the generator itself otherwise.
    // The walking test below makes the same choice, so change both together.
    const SceneObject* at = g->spawnPoint ? g->spawnPoint.Get() : &g->Object();
    spots.emplace_back(g->Object().Name(), at->GetTransform().Position());
  }
  return spots;
}

class CampaignLevelsTest : public GameTest {
 protected:
  // Borrowed from the engine, which owns the system.
  NavSystem* nav = nullptr;

  CampaignLevelsTest() {
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
    engine.AddSystem(std::make_unique<AiSystem>(engine));
    // The navigation cache goes into the fixture's own folder, apart from the content folder that
    // is read below.
    nav = &engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{folder.File("cache"), 0}));
    // gtest's fatal ASSERT macros cannot be used in a constructor, so a failed install is recorded
    // here and the test body still runs.
    EXPECT_NE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")), nullptr);
  }

  // Gives the levels in child order, hand-made ones first, or an empty list when the scene has no
  // manager. Callers assert the size before they index. The pointers are borrowed from the loaded
  // scene and must not be kept across the next load.
  std::vector<SceneObject*> Levels() {
    std::vector<SceneObject*> levels;
    if (LevelPlacementManager* manager = LevelPlacementManager::Find(engine)) {
      for (const auto& child : manager->Object().Children()) levels.push_back(child.get());
    }
    return levels;
  }

  // A level without a T passes, since there is nothing to loop over; this checks where objectives
  // stand, not that a level has them.
  template <class T>
  void ExpectObjectivesReachable(SceneObject& level, const std::string& what, const Vec3& start) {
    for (const T* o : level.GetComponentsInChildren<T>(true)) ExpectReachable(what + " " + o->Object().Name(), start, o->GetTransform().Position());
  }

  // A point of `what` the player can walk to from `from`.
  void ExpectReachable(const std::string& what, const Vec3& from, const Vec3& p) {
    const std::optional<Vec3> on = nav->Mesh()->NearestPoint(p, Vec3(kSideways, kUpDown, kSideways));
    // A fatal failure returns from this helper only, so the caller carries on and one run can
    // report several misplaced points.
    ASSERT_TRUE(on.has_value()) << what << " at " << Where(p) << " is off the navigation mesh";
    const NavPath path = nav->FindPath(from, *on);
    // A path without corners counts as ending where it began, so it passes only if the target is
    // itself within 0.3 m of the start.
    const Vec3 end = path.corners.empty() ? from : path.corners.back();
    // The end is compared with the snapped point, not with p, because p may lie up to 0.6 m off
    // the mesh on an axis and a good path would then miss it.
    EXPECT_TRUE(path.status == NavPathStatus::Complete && glm::length(end - *on) < 0.3f)
        << what << " at " << Where(p) << " cannot be walked to from the start; the way ends at " << Where(end);
  }
};

TEST_F(CampaignLevelsTest, EverySoldierSpawnerTriggerPatrolPointAndObjectiveCanBeWalkedToFromTheStart) {
  for (const char* scene : kScenes) {
    ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene;
    Frames();
    ASSERT_NE(nav->Mesh(), nullptr) << scene;
    const std::vector<SceneObject*> levels = Levels();
    // Guards the indexing below, which takes the first twelve children without a further check.
    ASSERT_GE(levels.size(), size_t(kHandMadeLevels)) << scene;
    // The list is matched to levels by position, so composed levels need their entries here too.
    EXPECT_EQ(LevelPlacementManager::Find(engine)->bombInLevel.size(), levels.size()) << scene << ": one bomb entry a level";
    for (int n = 1; n <= kHandMadeLevels; ++n) {
      SceneObject& level = *levels[size_t(n - 1)];
      const std::string name = std::string(scene) + " level " + std::to_string(n);
      const LevelHandler* handler = level.GetComponent<LevelHandler>();
      ASSERT_NE(handler, nullptr) << name;
      ASSERT_TRUE(handler->playerPos) << name << " has no start";
      // The start is snapped to the mesh first, so that a failed path speaks of the way and not of
      // where it begins.
      const std::optional<Vec3> start = nav->NearestPoint(handler->playerPos->GetTransform().Position());
      ASSERT_TRUE(start.has_value()) << name << ": the start is off the mesh";
      for (const SoldierHealth* s : level.GetComponentsInChildren<SoldierHealth>(true)) {
        ExpectReachable(name + " soldier " + s->Object().Name(), *start, s->GetTransform().Position());
        for (const ObjectHandle& point : s->GetComponent<Soldier>()->patrolRoute) {
          // The handle is tested before it is followed; a route entry whose object is gone would
          // otherwise be dereferenced.
          ASSERT_TRUE(point) << name << " soldier " << s->Object().Name() << ": a patrol point is missing";
          ExpectReachable(name + " patrol point of " + s->Object().Name(), *start, point->GetTransform().Position());
        }
      }
      for (const EnemyGenerator* g : level.GetComponentsInChildren<EnemyGenerator>(true)) {
        const SceneObject* at = g->spawnPoint ? g->spawnPoint.Get() : &g->Object();
        ExpectReachable(name + " spawner " + g->Object().Name(), *start, at->GetTransform().Position());
      }
      for (const LevelEnemySpawningDetector* w : level.GetComponentsInChildren<LevelEnemySpawningDetector>(true)) {
        ExpectReachable(name + " wave trigger " + w->Object().Name(), *start, w->GetTransform().Position());
        // The trigger's work is to show this group, so a group that is already active would leave
        // it nothing to reveal.
        EXPECT_TRUE(w->enemies && !w->enemies->ActiveSelf()) << name << " " << w->Object().Name() << ": its wave starts hidden";
      }
      ExpectObjectivesReachable<BombAdjuster>(level, name + " bomb spot", *start);
      ExpectObjectivesReachable<BombTriggerScript>(level, name + " detonation spot", *start);
      ExpectObjectivesReachable<DoorOpeningScript>(level, name + " exit door's zone", *start);
      ExpectObjectivesReachable<KeyCollectionScript>(level, name + " key", *start);
      ExpectObjectivesReachable<TargetPassDetector>(level, name + " waypoint", *start);
      ExpectObjectivesReachable<BossAIScript>(level, name + " boss", *start);
      ExpectObjectivesReachable<InGameWeaponPickupScript>(level, name + " weapon pick-up", *start);
    }
  }
}

TEST_F(CampaignLevelsTest, EachLevelComesUpCleanlyAndCountsOnlyItsSoldiersAndSpawners) {
  for (const char* scene : kScenes) {
    ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene;
    Frames();
    const std::vector<SceneObject*> levels = Levels();
    ASSERT_GE(levels.size(), size_t(kHandMadeLevels)) << scene;
    for (int n = 1; n <= kHandMadeLevels; ++n) {
      SceneObject& level = *levels[size_t(n - 1)];
      const std::string name = std::string(scene) + " level " + std::to_string(n);
      const SceneObject& soldiers = *level.Children()[LevelHandler::kSoldiersChild];
      // A soldier already placed and a spawner count as one enemy each. The sum is taken before
      // the level is switched on, when its spawners have not yet added soldiers to the group.
      const size_t enemies = soldiers.GetComponentsInChildren<SoldierHealth>(true).size() +
                             soldiers.GetComponentsInChildren<EnemyGenerator>(true).size();
      EXPECT_GE(enemies, 2u) << name;
      // Made anew for each level and before it is activated, so the errors counted belong to this
      // level.
      LogCapture log;
      level.SetActive(true);
      Frames();
      EXPECT_EQ(log.ErrorCount(), 0u) << name << (log.Lines().empty() ? "" : ": " + log.Lines().front().text);
      // A child of the soldiers that is neither an enemy nor holds one would be counted as
      // one: the mission could never be won.
      EXPECT_EQ(LevelPlacementManager::Find(engine)->enemiesInLevel, int(enemies)) << name;
      // Switched off again so that the next level comes up alone and its count is not mixed with
      // this one's.
      level.SetActive(false);
    }
  }
}

TEST_F(CampaignLevelsTest, EachStartFacesItsNearestEnemyAndTheMiddleOfItsEnemies) {
  for (const char* scene : kScenes) {
    ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene;
    Frames();
    const std::vector<SceneObject*> levels = Levels();
    // Strictly more than twelve, because this test must also cover at least one composed level.
    ASSERT_GT(levels.size(), size_t(kHandMadeLevels)) << scene << ": no composed levels";
    for (int n = 1; n <= int(levels.size()); ++n) {
      SceneObject& level = *levels[size_t(n - 1)];
      const std::string name = std::string(scene) + " level " + std::to_string(n);
      const LevelHandler* handler = level.GetComponent<LevelHandler>();
      ASSERT_TRUE(handler && handler->playerPos) << name << " has no start";
      const Vec3 start = handler->playerPos->GetTransform().Position();
      const std::vector<std::pair<std::string, Vec3>> spots = EnemySpots(level);
      ASSERT_FALSE(spots.empty()) << name;
      // Distance on the ground only, so an enemy on a roof nearby still counts as near.
      const auto flat = [&](const Vec3& p) { return glm::length(glm::vec2(p.x - start.x, p.z - start.z)); };
      const auto* nearest = &spots.front();
      Vec3 middle(0.0f);
      for (const auto& spot : spots) {
        if (flat(spot.second) < flat(nearest->second)) nearest = &spot;
        // Each position is divided before it is added, which yields the average: x values 2, 4 and
        // 6 give 4.
        middle += spot.second / float(spots.size());
      }
      // At 100 degrees the limit lets an enemy stand slightly behind the player's side: 5 m across
      // and 0.5 m back is about 96 degrees and passes, 5 m across and 1 m back is about 101 and
      // fails.
      EXPECT_LE(DegreesOffView(start, nearest->second), kFacingDegrees)
          << name << ": from the start at " << Where(start) << " the nearest enemy, " << nearest->first << " at "
          << Where(nearest->second) << ", lies " << DegreesOffView(start, nearest->second) << " degrees off the view along +z";
      // The nearest enemy alone could mislead: one at z +5 with four at z -20 has its middle at z
      // -15, straight behind the start.
      EXPECT_LE(DegreesOffView(start, middle), kFacingDegrees)
          << name << ": from the start at " << Where(start) << " the middle of the enemies, " << Where(middle) << ", lies "
          << DegreesOffView(start, middle) << " degrees off the view along +z";
    }
  }
}

}  // namespace
}  // namespace trifront::testing
