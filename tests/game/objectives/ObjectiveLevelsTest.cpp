// The sample objective levels of content/templates/objectives/levels/, each played as level 1
// of a floor with the content's mission rig: how the bomb, the door and the last kill meet
// the mission's one victory, and the HUD pieces each kind shows.

#include "game/GameTest.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/MissionCompleteHandler.h"
#include "game/campaign/MissionParts.h"
#include "game/campaign/PlayerManager.h"
#include "game/enemies/BossAIScript.h"
#include "game/enemies/EnemyHealth.h"
#include "game/objectives/BombAdjuster.h"
#include "game/objectives/BombTriggerScript.h"
#include "game/objectives/DoorOpeningScript.h"
#include "game/objectives/NavigationManager.h"
#include "game/objectives/ObjectiveHud.h"
#include "game/objectives/ObjectiveTasks.h"
#include "game/profile/ProfileKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/Hit.h"
#include "platform/fps/HitDelivery.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/ContentTemplate.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace trifront::testing {
namespace {

// Where the samples put their pieces, in the level's space (the level sits at the origin).
constexpr Vec3 kBombSpot{0, 0, 12}, kLevelDetonation{0, 0, -6}, kDoorZone{0, 0, 28.2f}, kLevelKey{6, 0, 8}, kLevelAway{0, 0, -14};

class ObjectiveLevelsTest : public GameTest {
 protected:
  ObjectHandle rig, level;

  ObjectiveLevelsTest() {
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
    engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{folder.File("cache"), 0}));
    engine.AddSystem(std::make_unique<fps::FpsSystem>(engine));
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    EXPECT_NE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")), nullptr);
    // Level 1 of the pool environment is the newest unlocked one.
    prefs.SetInt(keys::kPoolEnvProgress, 1);
    prefs.SetInt(keys::kTDM_Level_Selection, 1);
  }

  const SceneObject* Template(const std::string& name) { return ContentTemplate(engine, name); }

  // Plays the sample `name` as level 1, its bombInLevel entry `bombs`.
  void Play(const std::string& name, int bombs) {
    const SceneObject* rigTemplate = Template("mission/MissionRig");
    const SceneObject* levelTemplate = Template("objectives/levels/" + name);
    ASSERT_TRUE(rigTemplate && levelTemplate);
    Scene("ObjectiveLevel", [&](trifront::Scene& s) {
      SceneObject& floor = s.CreateObject("Floor");
      floor.GetTransform().SetPosition({0, -0.2f, 0});
      auto& ground = floor.AddComponent<BoxCollider>();
      ground.size = {120, 0.4f, 120};
      ground.walkable = true;
      AddSelectionHolder(s, 0, 1).selectedEnvID = 1;
      SceneObject& r = engine.SpawnInto(s, *rigTemplate);
      SceneObject& levels = *r.FindChild("Levels");
      SceneObject& l = engine.SpawnInto(s, *levelTemplate);
      l.SetParent(&levels);
      levels.GetComponent<LevelPlacementManager>()->bombInLevel = {bombs};
      r.FindChild("Screens/CompleteScreen")->AddComponent<Recorder>().label = "Complete";
      rig = &r;
      level = &l;
    });
    LogCapture log;
    ASSERT_TRUE(engine.LoadSceneNow("ObjectiveLevel"));
    Frames();
    EXPECT_EQ(log.ErrorCount(), 0u) << name << ": " << (log.Lines().empty() ? "" : log.Lines().front().text);
  }

  LevelPlacementManager& Placement() { return *LevelPlacementManager::Find(engine); }
  ObjectiveHud& Hud() { return *ObjectiveHud::Instance.Get(); }
  SceneObject& Part(const std::string& path) { return *level->FindChild(path); }
  int CompleteShown() {
    const auto journal = Lifecycle("Complete");
    return static_cast<int>(std::count(journal.begin(), journal.end(), "enable"));
  }
  int Cash() { return prefs.GetInt(keys::kCurrentCash); }
  int Progress() { return prefs.GetInt(keys::kPoolEnvProgress); }
  // What one settlement of the complete screen pays: the kills and headshots, and the bonus.
  int PaidOnce() {
    const auto& screen = *rig->FindChild("Screens/CompleteScreen")->GetComponentInChildren<MissionCompleteHandler>(true);
    return screen.getRewardedAmount + screen.AdditionalCoins;
  }

  void Walk(const Vec3& feet) {
    rig->FindChild("Player")->GetComponent<fps::FirstPersonController>()->Teleport(feet);
    Frames(3);
  }
  void GameSeconds(double seconds) {
    const double until = engine.GetTime().time + seconds;
    for (int i = 0; i < 200000 && engine.GetTime().time < until - 1e-6; ++i) Frames();
  }
  void KillSoldiers() {
    for (EnemyHealth* soldier : Part("Soldiers").GetComponentsInChildren<EnemyHealth>()) soldier->Damage(100000);
  }
  // Taps the HUD's detonate button.
  void Detonate() { Hud().detonateButton->GetComponent<ui::Button>()->onClick.Invoke(); }
  // Holds the HUD's plant button in the spot at `where` until its bomb is in.
  void Plant(const Vec3& where, const std::function<void()>& asItGoesIn = {}) {
    Walk(where);
    ASSERT_TRUE(Hud().plantUi->ActiveSelf());
    // A handle: the planted spot removes itself at the end of its frame.
    const Handle<BombAdjuster> spot = Hud().plantSpot;
    ASSERT_TRUE(spot);
    ui::Button& button = *Hud().plantUi->FindChild("Button")->GetComponent<ui::Button>();
    button.onPress.Invoke();
    for (int i = 0; i < 2000 && spot && !spot->Planted(); ++i) Frames();
    ASSERT_TRUE(!spot || spot->Planted());
    if (asItGoesIn) asItGoesIn();  // in the frame the bomb went in
    button.onRelease.Invoke();
  }
};

enum class LastKill { BeforeThePlant, AsTheBombGoesIn, AsTheBombsGoOff, AfterTheBlast };

class BombLevelTest : public ObjectiveLevelsTest, public ::testing::WithParamInterface<LastKill> {};

// However the last kill and the bombs meet, the mission is won once: one victory, one showing
// of the complete screen, one payment and one level unlocked.
TEST_P(BombLevelTest, IsWonOnceWhereverTheLastKillFalls) {
  const LastKill when = GetParam();
  Play("BombLevel", 1);
  if (when == LastKill::BeforeThePlant) KillSoldiers();
  Plant(kBombSpot, [&] {
    if (when == LastKill::AsTheBombGoesIn) KillSoldiers();
  });
  EXPECT_TRUE(Part("BombSpot/Bomb").ActiveSelf());
  GameSeconds(1);
  EXPECT_FALSE(Placement().isOnce);  // a planted bomb has not gone off
  Walk(kLevelDetonation);
  ASSERT_TRUE(Hud().detonateButton->ActiveSelf());
  if (when == LastKill::AsTheBombsGoOff) KillSoldiers();
  Detonate();
  Detonate();  // a second tap in the same frame
  if (when == LastKill::AfterTheBlast) {
    GameSeconds(9);
    EXPECT_EQ(CompleteShown(), 0);
    KillSoldiers();
  }
  const int beforeTheScreen = Cash();  // with what the kills paid on the spot
  GameSeconds(12);
  EXPECT_TRUE(Placement().isOnce);
  EXPECT_EQ(CompleteShown(), 1);
  EXPECT_GT(PaidOnce(), 0);
  EXPECT_EQ(Cash() - beforeTheScreen, PaidOnce());
  EXPECT_EQ(Progress(), 2);
}

std::string LastKillName(const ::testing::TestParamInfo<LastKill>& info) {
  constexpr const char* kNames[] = {"BeforeThePlant", "AsTheBombGoesIn", "AsTheBombsGoOff", "AfterTheBlast"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(LastKill, BombLevelTest,
                         ::testing::Values(LastKill::BeforeThePlant, LastKill::AsTheBombGoesIn,
                                           LastKill::AsTheBombsGoOff, LastKill::AfterTheBlast),
                         LastKillName);

// The button hides with the spot's HUD while the finger is still on it: the hold ends there.
TEST_F(ObjectiveLevelsTest, WalkingOutOfTheSpotWhileHoldingLetsGoAndEmptiesTheBar) {
  Play("BombLevel", 1);
  Walk(kBombSpot);
  ui::Button& button = *Hud().plantUi->FindChild("Button")->GetComponent<ui::Button>();
  ui::Image& bar = *Hud().plantBar.Get();
  button.onPress.Invoke();
  GameSeconds(3);
  EXPECT_GT(bar.fillAmount, 0.2f);
  Walk(kLevelAway);
  EXPECT_FALSE(Hud().plantUi->ActiveSelf());
  EXPECT_EQ(bar.fillAmount, 0);
  GameSeconds(5);
  EXPECT_FALSE(Part("BombSpot/Bomb").ActiveSelf());
  Walk(kBombSpot);
  EXPECT_TRUE(Hud().plantUi->ActiveSelf());
  EXPECT_EQ(bar.fillAmount, 0);
}

TEST_F(ObjectiveLevelsTest, TwoBombsAreBothPlantedBeforeTheyCanGoOff) {
  Play("TwoBombLevel", 1);
  SceneObject& icons = *Hud().Object().FindChild("BombIcons");
  EXPECT_TRUE(icons.FindChild("Icon0")->ActiveSelf());
  EXPECT_TRUE(icons.FindChild("Icon1")->ActiveSelf());
  KillSoldiers();
  Plant({-8, 0, 12});
  EXPECT_FALSE(Part("DetonationSpot").ActiveSelf());
  EXPECT_FALSE(icons.FindChild("Icon0")->ActiveSelf());
  Plant({8, 0, 12});
  EXPECT_TRUE(Part("DetonationSpot").ActiveSelf());
  EXPECT_FALSE(icons.FindChild("Icon1")->ActiveSelf());
  EXPECT_TRUE(Part("BombSpotA/Bomb").ActiveSelf());
  EXPECT_TRUE(Part("BombSpotB/Bomb").ActiveSelf());
  EXPECT_EQ(CompleteShown(), 0);
  Walk(kLevelDetonation);
  Detonate();
  EXPECT_TRUE(Part("DetonationSpot/Blast").ActiveSelf());
  EXPECT_TRUE(Part("DetonationSpot/Blast/Smoke").ActiveSelf());
  EXPECT_TRUE(PlayerManager::Instance->temp);  // the ground shakes
  GameSeconds(0.4);
  EXPECT_FALSE(PlayerManager::Instance->temp);
  GameSeconds(12);
  EXPECT_EQ(CompleteShown(), 1);
}

TEST_F(ObjectiveLevelsTest, TheDoorLevelIsWonOnlyThroughTheDoorAfterTheLastKill) {
  Play("DoorLevel", 1);
  auto& door = *Part("ExitDoor/Zone").GetComponent<DoorOpeningScript>();
  Walk(kDoorZone);
  GameSeconds(5);
  EXPECT_FALSE(door.progressionDone);  // soldiers live: the zone is off
  EXPECT_FALSE(Hud().doorUi->ActiveSelf());
  Walk(kLevelAway);
  KillSoldiers();
  GameSeconds(12);
  EXPECT_FALSE(Placement().isOnce);  // every soldier is dead, but the door is shut
  EXPECT_EQ(CompleteShown(), 0);
  const int beforeTheScreen = Cash();
  Walk(kDoorZone);
  EXPECT_TRUE(Hud().doorUi->ActiveSelf());
  GameSeconds(3);
  EXPECT_TRUE(door.progressionDone);
  GameSeconds(6);
  EXPECT_EQ(CompleteShown(), 1);
  Walk(kLevelAway);
  Walk(kDoorZone);
  GameSeconds(8);
  EXPECT_EQ(CompleteShown(), 1);
  EXPECT_EQ(Cash() - beforeTheScreen, PaidOnce());
  EXPECT_EQ(Progress(), 2);
}

TEST_F(ObjectiveLevelsTest, TheKeyLevelCountsItsKeyAndIsWonByItsKills) {
  Play("KeyLevel", 0);
  SceneObject& keys = *Hud().keysHolder.Get();
  EXPECT_TRUE(keys.ActiveSelf());
  EXPECT_EQ(Hud().keyCounter->text, "0/1");
  Walk(kLevelKey);
  EXPECT_EQ(Hud().keyCounter->text, "1/1");
  KillSoldiers();
  GameSeconds(12);
  EXPECT_EQ(CompleteShown(), 1);
}

TEST_F(ObjectiveLevelsTest, TheRouteLevelsArrowAndLabelFollowTheWaypoints) {
  Play("RouteLevel", 0);
  EXPECT_TRUE(Hud().routeHolder->ActiveSelf());
  EXPECT_FALSE(Hud().keysHolder->ActiveSelf());
  auto& route = *NavigationManager::instance.Get();
  EXPECT_EQ(route.targets.size(), 3u);
  Walk({0, 0, 0});
  EXPECT_EQ(Hud().distance->text, "24 m");  // to the last waypoint, (2, 0, 24)
  Walk({0, 0, 6});
  Walk({10, 0, 14});
  Walk({2, 0, 24});
  EXPECT_TRUE(route.RouteDone());
  const std::string last = Hud().distance->text;
  Walk(kLevelAway);
  EXPECT_EQ(Hud().distance->text, last);  // the route is walked: the label stays
}

TEST_F(ObjectiveLevelsTest, TheBossLevelIsWonByItsSoldiersAndItsBossCountsNoKill) {
  Play("BossLevel", 0);
  EXPECT_EQ(Placement().remainingEnemy, 2);  // the boss is not one of the level's soldiers
  // The player's bullets strike the boss's body parts and hurt the boss above them.
  auto& boss = *Part("Boss").GetComponent<BossAIScript>();
  SceneObject* part = nullptr;
  for (Collider* c : Part("Boss").GetComponentsInChildren<Collider>()) {
    if (c->Object().CompareTag("HitBox")) part = &c->Object();
  }
  ASSERT_NE(part, nullptr);
  fps::Hit hit;
  hit.amount = boss.health / 2;
  hit.byPlayer = true;
  EXPECT_TRUE(fps::DeliverHit(*part, hit));
  EXPECT_FALSE(boss.IsDead());
  EXPECT_TRUE(fps::DeliverHit(*part, hit));
  EXPECT_TRUE(boss.IsDead());
  GameSeconds(1);
  EXPECT_TRUE(Part("Boss").ActiveSelf());  // it lies where it fell
  EXPECT_EQ(Placement().remainingEnemy, 2);
  EXPECT_EQ(Placement().killCounter, 0);
  KillSoldiers();
  GameSeconds(12);
  EXPECT_EQ(CompleteShown(), 1);
}

// What a computer player reads of the level: the tasks left, in order, as the level moves on.
std::vector<ObjectiveAction> Actions(const std::vector<ObjectiveTask>& tasks) {
  std::vector<ObjectiveAction> out;
  for (const ObjectiveTask& t : tasks) out.push_back(t.action);
  return out;
}

TEST_F(ObjectiveLevelsTest, ThePendingObjectivesOfABombLevelFollowItsPlantsAndBlast) {
  using A = ObjectiveAction;
  Play("TwoBombLevel", 1);
  auto tasks = PendingObjectives(engine);
  ASSERT_EQ(Actions(tasks), (std::vector{A::HoldPlant, A::HoldPlant}));
  EXPECT_EQ(tasks[0].button.Get(), Hud().plantUi->FindChild("Button"));
  EXPECT_NEAR(tasks[0].position.z, 12, 1e-4);
  EXPECT_GT(tasks[0].reach, 0.5f);
  EXPECT_LT(tasks[0].reach, 1.5f);  // well inside the 3-m spot
  Plant(tasks[0].position);
  Plant(PendingObjectives(engine)[0].position);
  tasks = PendingObjectives(engine);
  ASSERT_EQ(Actions(tasks), (std::vector{A::TapDetonate}));
  EXPECT_EQ(tasks[0].button.Get(), Hud().detonateButton.Get());
  Walk(tasks[0].position);
  Detonate();
  EXPECT_TRUE(PendingObjectives(engine).empty());
}

TEST_F(ObjectiveLevelsTest, ThePendingObjectivesOfTheOtherKinds) {
  using A = ObjectiveAction;
  Play("DoorLevel", 1);
  EXPECT_TRUE(PendingObjectives(engine).empty());  // the door waits for the last kill
  KillSoldiers();
  Frames();
  auto tasks = PendingObjectives(engine);
  ASSERT_EQ(Actions(tasks), (std::vector{A::Stand}));
  Walk(tasks[0].position);
  GameSeconds(3);
  EXPECT_TRUE(PendingObjectives(engine).empty());

  Play("KeyLevel", 0);
  tasks = PendingObjectives(engine);
  ASSERT_EQ(Actions(tasks), (std::vector{A::Walk}));
  Walk(tasks[0].position);
  EXPECT_TRUE(PendingObjectives(engine).empty());

  Play("RouteLevel", 0);
  for (const char* waypoint : {"Route/Waypoint1", "Route/Waypoint2", "Route/Waypoint3"}) {
    SCOPED_TRACE(waypoint);
    tasks = PendingObjectives(engine);
    ASSERT_EQ(Actions(tasks), (std::vector{A::Walk}));
    EXPECT_EQ(tasks[0].object.Get(), &Part(waypoint));
    Walk(tasks[0].position);
  }
  EXPECT_TRUE(PendingObjectives(engine).empty());
}

}  // namespace
}  // namespace trifront::testing
