// The hand-made levels that teach the bomb, the exit door and the scoped rifle, played in
// their environment scenes: with every soldier down, the bombs planted and set off through the
// mission HUD (or the door opened) bring up the mission-complete screen, and not before; the
// sniper level's rifle lies by its start.

#include "game/GameTest.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/LevelEnemySpawningDetector.h"
#include "game/objectives/BombAdjuster.h"
#include "game/objectives/BombTriggerScript.h"
#include "game/objectives/DoorOpeningScript.h"
#include "game/objectives/ObjectiveHud.h"
#include "game/profile/UserStatsHolder.h"
#include "game/weapons/InGameWeaponPickupScript.h"
#include "platform/ai/AiSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <string>

namespace trifront::testing {
namespace {

// Levels are started through a selection holder: a test writes mode, environment and level into
// it, loads the scene and expects the chosen level to be running. The helpers then play by
// teleporting the player, dealing damage directly and invoking button events, while frames let the
// game's own scripts react. The objective test kills everyone, checks that the mission is still
// open, does the goal named in its table row and checks for the completion screen. The rifle test
// only walks to the pick-up and looks at the weapon in hand.
enum class Goal { OneBomb, TwoBombs, Door };

// The environment number must agree with the scene: 1 for the pool, 2 for the tunnel, 3 for the
// forest. Levels count from 1. The rifle test does not read the goal, so the value in its rows has
// no effect.
struct Case {
  const char* scene;
  int env, level;
  Goal goal;
};

class CampaignObjectiveLevelsTest : public GameTest {
 protected:
  // A plain pointer that stays in use over many loads, which works only because its object
  // outlives the scene changes.
  UserStatsHolder* holder = nullptr;

  CampaignObjectiveLevelsTest() {
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
    engine.AddSystem(std::make_unique<AiSystem>(engine));
    engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{folder.File("cache"), 0}));
    engine.AddSystem(std::make_unique<fps::FpsSystem>(engine));
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    EXPECT_NE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")), nullptr);
    // The menus' selection holder, kept across the load as theirs is.
    SceneObject& o = Make("MainData");
    o.SetTag(UserStatsHolder::kTag);
    holder = &o.AddComponent<UserStatsHolder>();
  }

  // Counts from 1, and n must name an existing child: there is no range check, and 0 would wrap to
  // a huge index.
  SceneObject& Level(int n) { return *LevelPlacementManager::Find(engine)->Object().Children()[size_t(n - 1)]; }
  bool CompleteShown() { return LevelPlacementManager::Find(engine)->missionCompleteScreenObject->ActiveSelf(); }
  // Follows the instance handle unchecked, so call it only while a scene with the mission HUD is
  // loaded.
  ObjectiveHud& Hud() { return *ObjectiveHud::Instance.Get(); }

  // Runs frames until the game clock has moved on by the given time. The small tolerance keeps
  // rounding from costing an extra frame, and the frame cap ends the loop if the clock stands
  // still; reaching the cap is not reported.
  void GameSeconds(double seconds) {
    const double until = engine.GetTime().time + seconds;
    for (int i = 0; i < 100000 && engine.GetTime().time < until - 1e-6; ++i) Frames();
  }
  void Walk(const Vec3& feet) {
    engine.FindWithTag("Player")->GetComponent<fps::FirstPersonController>()->Teleport(feet);
    // The scripts at the new place need some frames to notice the player before their effects can
    // be checked.
    Frames(3);
  }
  // Wakes every wave, lets its spawners spawn, and brings every soldier down.
  void KillEveryone(SceneObject& level) {
    for (LevelEnemySpawningDetector* w : level.GetComponentsInChildren<LevelEnemySpawningDetector>()) {
      if (w->enemies) w->enemies->SetActive(true);
    }
    // The wait comes before the damage, because a soldier spawned afterwards would survive and
    // keep the level from being cleared.
    GameSeconds(3);
    // Searches the whole scene, so soldiers are found wherever their spawners put them.
    for (EnemyHealth* soldier : engine.FindObjectsOfType<EnemyHealth>()) soldier->Damage(100000);
    Frames(2);
  }
  void Plant(BombAdjuster& where) {
    // A handle: the planted spot removes itself at the end of its frame.
    const Handle<BombAdjuster> spot = &where;
    Walk(where.GetTransform().Position());
    ASSERT_TRUE(Hud().plantUi->ActiveSelf()) << "the plant button shows in the spot";
    ui::Button& button = *Hud().plantUi->FindChild("Button")->GetComponent<ui::Button>();
    // Planting needs the button held down, so press and release are invoked apart, with the
    // waiting in between.
    button.onPress.Invoke();
    // The handle is tested before it is followed, since the spot may vanish during a frame. A
    // vanished spot counts as planted in the check after the loop.
    for (int i = 0; i < 2000 && spot && !spot->Planted(); ++i) Frames();
    ASSERT_TRUE(!spot || spot->Planted());
    button.onRelease.Invoke();
  }
};

TEST_F(CampaignObjectiveLevelsTest, BombAndDoorLevelsAreWonThroughTheirObjectivesAndNotBefore) {
  const Case cases[] = {
      {"PoolParty_Gameplay", 1, 3, Goal::OneBomb},   {"PoolParty_Gameplay", 1, 5, Goal::Door},
      {"PoolParty_Gameplay", 1, 8, Goal::TwoBombs},  {"Tunnel_Gameplay", 2, 3, Goal::OneBomb},
      {"Tunnel_Gameplay", 2, 5, Goal::Door},         {"Tunnel_Gameplay", 2, 8, Goal::TwoBombs},
      {"Forest_Gameplay", 3, 3, Goal::OneBomb},      {"Forest_Gameplay", 3, 5, Goal::Door},
      {"Forest_Gameplay", 3, 8, Goal::TwoBombs},     {"PoolParty_Gameplay", 1, 11, Goal::TwoBombs},
      {"Tunnel_Gameplay", 2, 11, Goal::TwoBombs},    {"Forest_Gameplay", 3, 11, Goal::TwoBombs},
      // Composed from the level tables.
      {"PoolParty_Gameplay", 1, 14, Goal::OneBomb},  {"PoolParty_Gameplay", 1, 18, Goal::Door},
      {"PoolParty_Gameplay", 1, 27, Goal::TwoBombs}, {"Tunnel_Gameplay", 2, 14, Goal::OneBomb},
      {"Tunnel_Gameplay", 2, 18, Goal::Door},        {"Tunnel_Gameplay", 2, 27, Goal::TwoBombs},
      {"Forest_Gameplay", 3, 14, Goal::OneBomb},     {"Forest_Gameplay", 3, 18, Goal::Door},
      {"Forest_Gameplay", 3, 27, Goal::TwoBombs},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.scene) + " level " + std::to_string(c.level);
    SCOPED_TRACE(name);
    // The selection has to be in place before the load, as the scene brings up its level while
    // starting.
    holder->selectedMode = 0;
    holder->selectedEnvID = c.env;
    holder->selectedLevelID = c.level;
    ASSERT_TRUE(engine.LoadSceneNow(c.scene)) << name;
    Frames();
    SceneObject& level = Level(c.level);
    ASSERT_TRUE(level.ActiveSelf()) << name;
    GameSeconds(3.5);  // past the placement manager's guard
    KillEveryone(level);
    EXPECT_EQ(LevelPlacementManager::Find(engine)->remainingEnemy, 0) << name;
    // A win that comes with a delay would slip past an immediate check, so the level gets eight
    // seconds to show one too early.
    GameSeconds(8);
    EXPECT_FALSE(CompleteShown()) << name << ": won before its objective";
    if (c.goal == Goal::Door) {
      DoorOpeningScript* door = level.GetComponentInChildren<DoorOpeningScript>();
      ASSERT_NE(door, nullptr) << name;
      Walk(door->GetTransform().Position());
      // The time is read from the door itself, so a retuned door still gets its full opening time
      // and a second to spare.
      GameSeconds(door->openSeconds + 1);
      EXPECT_TRUE(door->progressionDone) << name;
    } else {
      const std::vector<BombAdjuster*> spots = level.GetComponentsInChildren<BombAdjuster>();
      ASSERT_EQ(spots.size(), c.goal == Goal::TwoBombs ? 2u : 1u) << name;
      // Each spot is used only until its own planting, so the pointers still to come stay good
      // when a planted spot removes itself.
      for (BombAdjuster* spot : spots) Plant(*spot);
      // Looked up only after planting, because this search skips inactive objects and would find
      // nothing earlier.
      BombTriggerScript* detonation = level.GetComponentInChildren<BombTriggerScript>();
      ASSERT_NE(detonation, nullptr) << name << ": the detonation spot shows once the bombs are in";
      Walk(detonation->GetTransform().Position());
      ASSERT_TRUE(Hud().detonateButton->ActiveSelf()) << name;
      Hud().detonateButton->GetComponent<ui::Button>()->onClick.Invoke();
    }
    GameSeconds(12);
    EXPECT_TRUE(CompleteShown()) << name;
  }
}

TEST_F(CampaignObjectiveLevelsTest, TheSniperLevelsHandTheScopedRifleToWhoeverWalksOnFromTheStart) {
  const Case cases[] = {{"PoolParty_Gameplay", 1, 9, Goal::Door}, {"Tunnel_Gameplay", 2, 9, Goal::Door},
                        {"Forest_Gameplay", 3, 9, Goal::Door},
                        // Composed from the level tables.
                        {"PoolParty_Gameplay", 1, 28, Goal::Door}, {"Tunnel_Gameplay", 2, 28, Goal::Door},
                        {"Forest_Gameplay", 3, 28, Goal::Door}};
  for (const Case& c : cases) {
    const std::string name = std::string(c.scene) + " level " + std::to_string(c.level);
    holder->selectedMode = 0;
    holder->selectedEnvID = c.env;
    holder->selectedLevelID = c.level;
    ASSERT_TRUE(engine.LoadSceneNow(c.scene)) << name;
    GameSeconds(1);
    InGameWeaponPickupScript* rifle = Level(c.level).GetComponentInChildren<InGameWeaponPickupScript>();
    ASSERT_NE(rifle, nullptr) << name;
    const Vec3 start = engine.FindWithTag("Player")->GetTransform().Position();
    EXPECT_LT(glm::length(rifle->GetTransform().Position() - start), 5.0f) << name << ": the rifle lies by the start";
    Walk(rifle->GetTransform().Position());
    GameSeconds(2);
    // The rifle must be in the player's hands and not merely added to the weapons carried; the two
    // seconds before leave time for the change.
    const fps::Weapon* held = engine.FindObjectOfType<fps::WeaponHandler>()->Current();
    ASSERT_NE(held, nullptr) << name;
    EXPECT_EQ(held->Object().Name(), "8AssaultSniper") << name;
  }
}

}  // namespace
}  // namespace trifront::testing
