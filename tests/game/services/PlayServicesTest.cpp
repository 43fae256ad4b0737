/*
 * Checks achievement and score reporting through a component that signs in to a local game service
 * when its scene starts. Start loads the menu scene and runs frames until sign-in; tests then go
 * through the static instance or AwardOnce and compare the service's record, the stored flags and
 * the logged lines. UnlockAchievement reports directly, while AwardOnce is guarded by a stored
 * flag. A derived fixture repeats the path with sign-in refused.
 */
#include "game/GameTest.h"
#include "game/profile/ProfileKeys.h"
#include "game/services/PlayServices.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SdkConfig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace trifront::testing {
namespace {

class PlayServicesTest : public GameTest {
 protected:
  // Takes the service options as a parameter so that a derived fixture can start the same scenes
  // signed out.
  explicit PlayServicesTest(SdkOptions options = {}) : GameTest(std::move(options)) {
    Scene("MainMenu", [](trifront::Scene& s) { s.CreateObject("PlayServices").AddComponent<PlayServices>(); });
    Scene("Forest_Gameplay", [](trifront::Scene& s) { s.CreateObject("Level"); });
  }
  LocalGameServices& services = sdk.Services();

  void Start() {
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
    // The result is ignored on purpose: in the signed-out fixture this wait runs to its limit.
    // Tests that depend on sign-in check it themselves.
    FramesUntil([&] { return services.IsAuthenticated(); }, 60);
  }
  bool ErrorLineIs(const LogCapture& log, const std::string& text) const {
    // Compares the level and the whole text, so the trailing space in the team_trooper line and
    // the double space in the annihilator line count.
    return std::any_of(log.Lines().begin(), log.Lines().end(),
                       [&](const LogCapture::Line& l) { return l.level == LogLevel::Error && l.text == text; });
  }
};

TEST_F(PlayServicesTest, EachAchievementIsReportedWithItsProgressAndExactLine) {
  Start();
  ASSERT_TRUE(services.IsAuthenticated());
  struct Case {
    AchievementsType type;
    const char* id;
    double progress;
    const char* line;
  };
  const Case cases[] = {
      {AchievementsType::gladiator, "gladiator", 5, "Achievement Unlocked! Kill 200 Enemies"},
      {AchievementsType::skull_buster, "skull_buster", 1, "Achievement Unlocked! Take 50 Headshots"},
      {AchievementsType::team_trooper, "team_trooper", 5,
       "Achievement Unlocked! Complete First Level of Team Death Match "},
      {AchievementsType::ace_fighter, "ace_fighter", 0, "Achievement Unlocked! Complete 30 Levels"},
      {AchievementsType::rookie, "rookie", 0, "Achievement Unlocked! You completed 5 levels"},
      {AchievementsType::annihilator, "annihilator", 0, "Achievement Unlocked!  Kill 70 Enemies"},
      {AchievementsType::grenade_god, "grenade_god", 0, "Achievement Unlocked! Use 30 Grenades to Kill Enemies"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps an earlier achievement's line from satisfying the check.
    LogCapture log;
    PlayServices::instance->UnlockAchievement(c.type);
    EXPECT_TRUE(ErrorLineIs(log, c.line)) << c.id;
    const AchievementRecord* reported = services.Record().FindAchievement(c.id);
    ASSERT_NE(reported, nullptr) << c.id;
    EXPECT_EQ(reported->progress, c.progress) << c.id;
    // Holds for progress 0 too: ace_fighter is reported with 0 and still counts as unlocked.
    EXPECT_TRUE(reported->unlocked);
  }
  EXPECT_EQ(services.Record().Achievements().size(), 7u);
}

TEST_F(PlayServicesTest, UnknownNumbersReportNothingAndLogTheFailureLine) {
  Start();
  for (int n : {0, 9, -1}) {
    LogCapture log;
    // Calling by name with a plain int lets numbers through that have no AchievementsType.
    PlayServices::instance->Invoke("UnlockAchievement", n);
    EXPECT_TRUE(ErrorLineIs(log, "failed >>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>")) << n;
  }
  EXPECT_TRUE(services.Record().Achievements().empty());
}

TEST_F(PlayServicesTest, AnAchievementIsEarnedOnce) {
  Start();
  EXPECT_TRUE(PlayServices::AwardOnce(engine, AchievementsType::annihilator));
  EXPECT_FALSE(PlayServices::AwardOnce(engine, AchievementsType::annihilator));
  EXPECT_EQ(prefs.GetInt(keys::kAnnihilator), 1);
  // The second award stops at the flag, so the service has seen one report and not two.
  EXPECT_EQ(services.Record().FindAchievement("annihilator")->reports, 1);
  // Setting the flag alone is enough to block the award, even though the service holds no record
  // of it.
  prefs.SetInt(keys::kGladiator, 1);  // reported in an earlier session
  EXPECT_FALSE(PlayServices::AwardOnce(engine, AchievementsType::gladiator));
  EXPECT_EQ(services.Record().FindAchievement("gladiator"), nullptr);
}

TEST_F(PlayServicesTest, ConfiguredIdentifiersAreUsedForReportsAndScores) {
  SdkConfig config;
  config.achievementIds = {{"rookie", "CgkI_rookie"}};
  config.leaderboardId = "CgkI_board";
  // Registered before Start so that the configuration is in place when the component starts.
  engine.SetService<SdkConfig>(&config);
  Start();
  PlayServices::instance->UnlockAchievement(AchievementsType::rookie);
  EXPECT_NE(services.Record().FindAchievement("CgkI_rookie"), nullptr);
  // One call has three effects: the score is stored under the given key, kept in playerScore and
  // sent to the configured leaderboard. The key names only the preference, not the board.
  PlayServices::instance->AddScoreToLeaderboard("BestScore", 420);
  EXPECT_EQ(prefs.GetInt("BestScore"), 420);
  EXPECT_EQ(PlayServices::instance->playerScore, 420);
  ASSERT_NE(services.Record().FindScore("CgkI_board"), nullptr);
  EXPECT_EQ(services.Record().FindScore("CgkI_board")->best, 420);
}

TEST_F(PlayServicesTest, TheServiceScreensOpenWhenSignedIn) {
  Start();
  PlayServices::instance->ShowAchievement();
  PlayServices::instance->ShowLeaderboard();
  EXPECT_EQ(services.AchievementsScreenOpens(), 1);
  EXPECT_EQ(services.LeaderboardScreenOpens(), 1);
}

TEST_F(PlayServicesTest, AReloadedSceneBringsANewInstanceThatInitialisesAndReplacesTheOld) {
  Start();
  PlayServices* first = PlayServices::instance.Get();
  ASSERT_TRUE(first && first->isLoaded);
  ASSERT_TRUE(engine.LoadSceneNow("Forest_Gameplay"));
  Frames();
  EXPECT_EQ(PlayServices::instance.Get(), first) << "kept across loads";
  ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
  // The newest instance wins here, and it does so during the load itself, before any frame has
  // run.
  PlayServices* second = PlayServices::instance.Get();
  EXPECT_NE(second, first);
  // The instance is already replaced but not yet initialised; that takes the frames below.
  EXPECT_FALSE(second->isLoaded);
  Frames(2);
  EXPECT_TRUE(second->isLoaded);
  EXPECT_EQ(PlayServices::instance.Get(), second);
  EXPECT_EQ(engine.FindObjectsOfType<PlayServices>(true).size(), 1u) << "copies do not pile up";
  // The replacement has to be able to report without a new sign-in wait.
  PlayServices::instance->UnlockAchievement(AchievementsType::rookie);
  EXPECT_NE(services.Record().FindAchievement("rookie"), nullptr);
}

class SignedOutPlayServicesTest : public PlayServicesTest {
 protected:
  SignedOutPlayServicesTest() : PlayServicesTest(SignedOut()) {}
};

TEST_F(SignedOutPlayServicesTest, SignedOutAnAchievementSetsItsFlagAndIsNeverReported) {
  Start();
  ASSERT_FALSE(services.IsAuthenticated());
  LogCapture log;
  // Returns true although nothing can be reported: the result tells that the flag was newly set,
  // not that the service was reached.
  EXPECT_TRUE(PlayServices::AwardOnce(engine, AchievementsType::annihilator));
  EXPECT_EQ(prefs.GetInt(keys::kAnnihilator), 1);
  EXPECT_EQ(log.ErrorCount(), 0u) << "nothing is said while signed out";
  PlayServices::instance->ShowAchievement();
  EXPECT_EQ(services.AchievementsScreenOpens(), 0);

  services.SetSignInAllowed(true);  // the player signs in later
  bool signedIn = false;
  services.Authenticate([&](bool ok) { signedIn = ok; });
  ASSERT_TRUE(FramesUntil([&] { return signedIn; }));
  // Signing in later does not make up for it. The flag is already 1, so the award is refused and
  // the record stays empty.
  EXPECT_FALSE(PlayServices::AwardOnce(engine, AchievementsType::annihilator));
  EXPECT_TRUE(services.Record().Achievements().empty());
  // With no report made, the service has had no reason to write its file.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / SdkSystem::kGameServicesFile));
}

}  // namespace
}  // namespace trifront::testing
