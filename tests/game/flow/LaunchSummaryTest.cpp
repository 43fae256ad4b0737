/*
 * Checks the three texts that describe a launch, which are filled from the surviving user stats
 * holder and, for matches, from a stored preference. Launch() sets up the holder first, then the
 * summary, and steps one frame so that the texts are written before a test reads them.
 */
#include "game/GameTest.h"
#include "game/flow/LaunchSummary.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class LaunchSummaryTest : public GameTest {
 protected:
  ui::Text *environment = nullptr, *mode = nullptr, *level = nullptr;

  void Launch(int env, int modeId, int levelId, bool withHolder = true) {
    if (withHolder) {
      SceneObject& data = Make("MainData");
      auto& holder = data.AddComponent<UserStatsHolder>();
      holder.selectedEnvID = env;
      holder.selectedMode = modeId;
      holder.selectedLevelID = levelId;
    }
    SceneObject& o = Make("Summary");
    // Kept inactive while the text references and names are assigned, since waking it earlier
    // would start the summary without them.
    o.SetActive(false);
    environment = &Make("Environment", &o).AddComponent<ui::Text>();
    mode = &Make("Mode", &o).AddComponent<ui::Text>();
    level = &Make("Level", &o).AddComponent<ui::Text>();
    auto& s = o.AddComponent<LaunchSummary>();
    s.environmentText = environment;
    s.modeText = mode;
    s.levelText = level;
    s.environmentNames = {"Pool Party", "Tunnel", "Forest"};
    o.SetActive(true);
    Frames();
  }
};

TEST_F(LaunchSummaryTest, ACampaignMissionShowsItsEnvironmentAndLevel) {
  // Environment ids count from 1: id 2 picks the second name, Tunnel, and id 3 in the next test
  // picks Forest.
  Launch(2, 0, 4);
  EXPECT_EQ(environment->text, "Tunnel");
  EXPECT_EQ(mode->text, "Campaign");
  EXPECT_EQ(level->text, "Level 4");
}

TEST_F(LaunchSummaryTest, AMatchShowsTheStoredLevel) {
  // The holder's level is 0 here, so a 6 on screen can only come from the preference.
  prefs.SetInt(keys::kTDM_Level_Selection, 6);
  Launch(3, 1, 0);
  EXPECT_EQ(environment->text, "Forest");
  EXPECT_EQ(mode->text, "Team Deathmatch");
  EXPECT_EQ(level->text, "Level 6");
}

TEST_F(LaunchSummaryTest, ASceneStartedWithoutTheMenuSaysSo) {
  Launch(0, 0, 0, false);
  EXPECT_EQ(mode->text, "No launch");
}

}  // namespace
}  // namespace trifront::testing
