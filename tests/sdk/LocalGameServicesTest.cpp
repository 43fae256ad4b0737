/*
 * Drives the local game services through an SDK whose files go to a fresh folder, and checks
 * sign-in, reported achievements and scores, and the two service screens. Requests answer through
 * callbacks, so the fixture's helpers step frames until the answer arrives and hand it back as an
 * optional. Signing in comes first wherever a report or a screen should succeed, since a
 * signed-out service refuses both.
 */
#include "platform/engine/Log.h"
#include "sdk/SdkTest.h"

#include <gtest/gtest.h>

#include <optional>

namespace trifront::testing {
namespace {

class GameServicesTest : public SdkTest {
 protected:
  explicit GameServicesTest(SdkOptions options = {}) : SdkTest(options), services(sdk.Services()) {}
  LocalGameServices& services;

  std::optional<bool> SignIn() {
    // Stays empty when no answer comes within the frame limit, so comparing it with true or false
    // also fails on a callback that never ran.
    std::optional<bool> result;
    services.Initialise({true});
    services.Authenticate([&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value()) << "the callback must not run inside Authenticate";
    FramesUntil([&] { return result.has_value(); });
    return result;
  }
  std::optional<bool> Report(const char* id, double progress) {
    std::optional<bool> result;
    services.ReportProgress(id, progress, [&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value());
    FramesUntil([&] { return result.has_value(); });
    return result;
  }
};

TEST_F(GameServicesTest, SignInFinishesOnALaterFrame) {
  EXPECT_EQ(SignIn(), true);
  EXPECT_TRUE(services.IsAuthenticated());
  EXPECT_FALSE(services.User().name.empty());
}

TEST_F(GameServicesTest, AchievementsAndScoresAreKeptInTheServicesOwnFile) {
  ASSERT_EQ(SignIn(), true);
  EXPECT_EQ(Report("ach_gladiator", 5), true);
  // A lower value after a higher one: the record must keep 5 as the progress and still count both
  // reports.
  EXPECT_EQ(Report("ach_gladiator", 1), true);
  services.ReportScore(120, "board", {});
  services.ReportScore(80, "board", {});
  Frames();

  Engine later;  // the next launch reads what this one reported
  LocalGameServicesSettings settings;
  settings.file = folder.Path() / SdkSystem::kGameServicesFile;
  LocalGameServices next(later, settings);
  next.Initialise({});
  const AchievementRecord* a = next.Record().FindAchievement("ach_gladiator");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->unlocked);
  EXPECT_EQ(a->progress, 5);
  EXPECT_EQ(a->reports, 2);
  const ScoreRecord* s = next.Record().FindScore("board");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->best, 120);
  // The best score stays at 120 when 80 follows it.
  EXPECT_EQ(s->last, 80);
}

TEST_F(GameServicesTest, ScreensOpenOnlyWhenSignedIn) {
  // Initialising alone signs nobody in, so the calls below must not count as openings.
  services.Initialise({});
  services.ShowAchievementsUI();
  services.ShowLeaderboardUI();
  EXPECT_EQ(services.AchievementsScreenOpens(), 0);
  ASSERT_EQ(SignIn(), true);
  services.ShowAchievementsUI();
  services.ShowLeaderboardUI();
  EXPECT_EQ(services.AchievementsScreenOpens(), 1);
  EXPECT_EQ(services.LeaderboardScreenOpens(), 1);
}

class SignedOutTest : public GameServicesTest {
 protected:
  SignedOutTest() : GameServicesTest(SignedOut()) {}
};

TEST_F(SignedOutTest, SignInFailsAndNothingIsReported) {
  EXPECT_EQ(SignIn(), false);
  EXPECT_FALSE(services.IsAuthenticated());
  // The callback still has to run when signed out, with false as its answer.
  EXPECT_EQ(Report("ach_rookie", 0), false);
  services.ShowAchievementsUI();
  EXPECT_EQ(services.AchievementsScreenOpens(), 0);
  EXPECT_TRUE(services.Record().Achievements().empty());
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / SdkSystem::kGameServicesFile));
}

}  // namespace
}  // namespace trifront::testing
