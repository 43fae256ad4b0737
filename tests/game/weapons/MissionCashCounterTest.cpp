// The in-mission cash counter: it opens at the stored cash and counts each kill's pay onto it
// as the kills come, with the pay the mission-complete screen will settle.

#include "game/GameTest.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/MissionCompleteHandler.h"
#include "game/economy/GamePlayStatsManager.h"
#include "game/weapons/MissionCashCounter.h"
#include "game/profile/ProfileKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class MissionCashCounterTest : public GameTest {
 protected:
  ui::Text* label = nullptr;
  MissionCashCounter* counter = nullptr;
  LevelPlacementManager* placement = nullptr;

  MissionCashCounterTest() { engine.AddSystem(std::make_unique<AudioSystem>(engine, true)); }

  // The HUD's counter over a mission whose complete screen pays `killAmount` a kill (none: no
  // screen), with `stored` cash in the profile.
  void Start(int stored, std::optional<int> killAmount, int cashPerKill = 0) {
    prefs.SetInt(keys::kCurrentCash, stored);
    SceneObject& manager = Make("LevelPlacementManager");
    manager.SetTag(LevelPlacementManager::kTag);
    manager.SetActive(false);
    placement = &manager.AddComponent<LevelPlacementManager>();
    placement->SetEnabled(false);  // only its kill count is read here
    manager.SetActive(true);
    if (killAmount) {
      SceneObject& screen = Make("MissionComplete");
      screen.SetActive(false);
      screen.AddComponent<MissionCompleteHandler>().killAmount = *killAmount;
    }
    SceneObject& hud = Make("Cash");
    hud.SetActive(false);
    hud.AddComponent<AudioSource>().playOnAwake = false;
    label = &Make("Label", &hud).AddComponent<ui::Text>();
    auto& stats = hud.AddComponent<GamePlayStatsManager>();
    stats.cashText = label;
    stats.source = hud.GetComponent<AudioSource>();
    counter = &hud.AddComponent<MissionCashCounter>();
    counter->cashPerKill = cashPerKill;
    hud.SetActive(true);
    Frames(2);
  }
  void Kills(int n) { placement->killCounter += n; }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(MissionCashCounterTest, OpensAtTheStoredCashAndCountsEachKillsPay) {
  Start(250, 100);
  EXPECT_EQ(label->text, "250");
  EXPECT_EQ(counter->PayPerKill(), 100);
  Kills(1);
  Seconds(1);
  EXPECT_EQ(label->text, "350");
  Kills(2);  // two in one frame
  Seconds(2);
  EXPECT_EQ(label->text, "550");
  EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 250) << "the counter stores nothing";
}

TEST_F(MissionCashCounterTest, WithoutACompleteScreenItsOwnPayIsUsed) {
  Start(0, std::nullopt, 30);
  Kills(1);
  Seconds(0.5);
  EXPECT_EQ(label->text, "30");
}

}  // namespace
}  // namespace trifront::testing
