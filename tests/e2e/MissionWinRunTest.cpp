// A won mission, end to end: the computer player wins level 1 of the pool environment in a
// headless run, and the profile it leaves holds the pay and the next level unlocked.

#include "e2e/GameRun.h"

namespace trifront::testing {
namespace {

class MissionWinRunTest : public GameRun {};

TEST_F(MissionWinRunTest, AWonMissionPaysAndUnlocksTheNextLevel) {
  const ProcessResult run =
      RunProcess({TRIFRONT_BINARY_DIR "/trifront", "--headless", "--profile", ProfilePath(), "--play", "campaign:pool:1",
                  "--autopilot", "--seed", "1", "--seconds", "200"},
                 {"TRIFRONT_CACHE=" + dir.File("cache")});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  ASSERT_EQ(run.out.rfind("result: victory mode=campaign env=pool level=1", 0), 0u) << run.out;
  const auto number = [&](const char* key) {
    const std::optional<PrefsValue> v = Stored(key);
    EXPECT_TRUE(v) << key << " was not stored";
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : -1;
  };
  EXPECT_EQ(number(keys::kPoolEnvProgress), 2);
  EXPECT_EQ(number(keys::kTDM_Level_Selection), 2) << "the next level is the one chosen";
  // 20 a soldier of the level (all of them dead), 10 a headshot, and 10 for each bonus earned:
  // kills, headshots, accuracy.
  const size_t at = run.out.find(" kills=");
  ASSERT_NE(at, std::string::npos) << run.out;
  const int kills = std::stoi(run.out.substr(at + 7));
  const int headshots = number(keys::kZarvoTotalShots);
  const std::optional<PrefsValue> hits = Stored(keys::kBulletHit);
  const bool hit = hits && std::holds_alternative<float>(*hits) && std::get<float>(*hits) > 0;
  EXPECT_EQ(number(keys::kCurrentCash), kills * 20 + headshots * 10 + 10 + (headshots > 0 ? 10 : 0) + (hit ? 10 : 0));
  EXPECT_EQ(number(keys::kPlayerRank), 1);
}

}  // namespace
}  // namespace trifront::testing
