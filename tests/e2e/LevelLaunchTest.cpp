// Launching levels of both modes from the menu and leaving them again.

#include "e2e/GameRun.h"

namespace trifront::testing {
namespace {

class LevelLaunchTest : public GameRun {
 protected:
  void SetUp() override { ReturningPlayer(); }
};

TEST_F(LevelLaunchTest, ACampaignLevelLoadsItsSceneAndLeavesByRestartAndMenu) {
  // Level4 is clicked below, and a level that is still locked does not take a click, as
  // ALockedLevelCannotBeChosen shows.
  SetInt(keys::kTurrenEnvProgress, 4);
  // A restart loads the same scene again, so waiting for the scene name could not tell it from no
  // restart at all. The script therefore checks that the loading screen comes up, gives it 0.2 s,
  // and then wants both it and the pause screen gone with the caption still at level 4.
  ExpectHeld(Play(
      "wait-until-scene MainMenu\n"
      "click MenuCanvas/MainPanel/Play\n"
      "click MenuCanvas/ModePanel/Campaign\n"
      "click MenuCanvas/EnvironmentPanel/Tunnel\n"
      "click MenuCanvas/LevelPanel/Page0/Level4\n"
      "expect-active MenuCanvas/LoadingScreen true\n"
      "wait-until-scene Tunnel_Gameplay\n"
      "expect-text Mission/HUD/Mission/Caption \"Level : 4\"\n"
      "expect-active Mission/Screens/MatchStandIn false\n" +
      ExpectPref(keys::kZarvo_TDM_Scene, "Tunnel_Gameplay") + ExpectPref(keys::kTDM_Level_Selection, "4") +
      "click Mission/HUD/Mission/Pause\n"
      "expect-active Mission/Screens/PauseScreen true\n"
      "click Mission/Screens/PauseScreen/Card/Restart\n"
      "expect-active Mission/Screens/LoadingScreen true\n"
      "wait 0.2\n"
      "expect-active Mission/Screens/LoadingScreen false\n"
      "expect-active Mission/Screens/PauseScreen false\n"
      "expect-scene Tunnel_Gameplay\n"
      "expect-text Mission/HUD/Mission/Caption \"Level : 4\"\n"
      "click Mission/HUD/Mission/Pause\n"
      "click Mission/Screens/PauseScreen/Card/Menu\n"
      "wait-until-scene MainMenu\n"
      "expect-active MenuCanvas/MainPanel true\n"));
}

// No Forest progress is set here, so Level2 is still locked. The click is the script's last line
// and is meant to fail, which is why the exit code and message are checked in place of ExpectHeld.
TEST_F(LevelLaunchTest, ALockedLevelCannotBeChosen) {
  const auto run = Play("wait-until-scene MainMenu\n"
                        "click MenuCanvas/MainPanel/Play\n"
                        "click MenuCanvas/ModePanel/Campaign\n"
                        "click MenuCanvas/EnvironmentPanel/Forest\n"
                        "click MenuCanvas/LevelPanel/Page0/Level2\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE((run.out + run.err).find("Level2' interactable, found it not interactable"), std::string::npos)
      << run.out << run.err;
}

TEST_F(LevelLaunchTest, ADeathmatchLevelGoesThroughTheRosterScreenIntoItsEnvironment) {
  // Deathmatch progress has a key of its own for each environment; 3 goes with the click on
  // Level3.
  SetInt(keys::kTDM_ForestEnvProgress, 3);
  // Choosing the level stores its number but launches nothing: the scene is still MainMenu while
  // the roster screen is up. Only the roster's Start button leads into Forest_Gameplay, and the
  // scene name is checked in the profile after that load.
  ExpectHeld(Play(
      "wait-until-scene MainMenu\n"
      "click MenuCanvas/MainPanel/Play\n"
      "click MenuCanvas/ModePanel/Deathmatch\n"
      "click MenuCanvas/EnvironmentPanel/Forest\n"
      "expect-active MenuCanvas/DeathmatchLevelPanel true\n"
      "click MenuCanvas/DeathmatchLevelPanel/Page0/Level3\n"
      "expect-active MenuCanvas/RosterPanel true\n"
      "expect-scene MainMenu\n" +
      ExpectPref(keys::kTDM_Level_Selection, "3") +
      "click MenuCanvas/RosterPanel/Start\n"
      "wait-until-scene Forest_Gameplay\n"
      "expect-text Mission/Screens/MatchStandIn/Summary/Mode Team Deathmatch\n"
      "expect-text Mission/Screens/MatchStandIn/Summary/Level Level 3\n" +
      ExpectPref(keys::kZarvo_TDM_Scene, "Forest_Gameplay")));
}

// Each Back closes one panel and shows the one before it: levels, environments, modes, main panel.
// The settings button has to be there again at the top before Quit is clicked.
TEST_F(LevelLaunchTest, BackStepsUpThroughThePanelsToTheExitQuestion) {
  const auto run = Play("wait-until-scene MainMenu\n"
                        "click MenuCanvas/MainPanel/Play\n"
                        "click MenuCanvas/ModePanel/Campaign\n"
                        "click MenuCanvas/EnvironmentPanel/Pool\n"
                        "click MenuCanvas/LevelPanel/Back\n"
                        "expect-active MenuCanvas/EnvironmentPanel true\n"
                        "click MenuCanvas/EnvironmentPanel/Back\n"
                        "expect-active MenuCanvas/ModePanel true\n"
                        "click MenuCanvas/ModePanel/Back\n"
                        "expect-active MenuCanvas/MainPanel true\n"
                        "expect-active MenuCanvas/SettingsButton true\n"
                        "click MenuCanvas/MainPanel/Quit\n"
                        "click MenuCanvas/ExitPanel/Card/QuitButton\n"
                        "wait 1\n");
  // The game quits before the last line is done: the run ends there.
  EXPECT_EQ(run.exitCode, 1);
  // The message names the script line that was cut short. Finding "wait 1" there shows that every
  // line before it held, so the exit code of 1 comes from the quit and not from a failed
  // expectation.
  EXPECT_NE((run.out + run.err).find("wait 1: the game quit first"), std::string::npos) << run.out << run.err;
}

}  // namespace
}  // namespace trifront::testing
