/*
 * Checks how a player's profile is filled when the game starts, by loading a scene with a
 * GameplayStatistic and reading the preferences afterwards. The v1.0 entry is the marker that
 * decides the outcome: absent, all defaults are written; a valid one leaves the profile alone; one
 * of the wrong type is repaired and only gaps are filled. Tests that prepare stored values must do
 * so before StartScene(), which can run again on the same preferences to act as a later start.
 */
#include "game/GameTest.h"
#include "game/profile/GameplayStatistic.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Log.h"
#include "support/Regex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace trifront::testing {
namespace {

// What a new player's profile holds, written out independently of the code that writes it.
const std::vector<std::pair<std::string, PrefsValue>>& FreshProfile() {
  // PlayerName is left out because its number is random. Text is wrapped in std::string, as a bare
  // literal would be a char pointer.
  static const std::vector<std::pair<std::string, PrefsValue>> table = {
      {"v1.0", 1},
      {"weaponOne", std::string("2Pistol")},
      {"weaponTwo", std::string("3Shotgun")},
      {"currentCash", 0},
      {"EW", 1},
      {"isM5", 0}, {"isAK47", 0}, {"isAdShotGun", 0}, {"isSniper", 0}, {"isHMG", 0}, {"isGatling", 0},
      {"isGrenadeLauncher", 0}, {"isCQ", 0}, {"isScarl", 0}, {"isPDR", 0},
      {"PoolEnvProgress", 1}, {"TurrenEnvProgress", 1}, {"ForestEnvProgress", 1},
      {"TDM_PoolEnvProgress", 1}, {"TDM_TurrenEnvProgress", 1}, {"TDM_ForestEnvProgress", 1},
      {"GrenadeCounter", 3},
      {"isAutoFire", 0},
      {"sensivity", 1},
  };
  return table;
}

class FirstRunTest : public GameTest {
 protected:
  void StartScene() {
    Scene("Start", [](trifront::Scene& s) { s.CreateObject("Stats").AddComponent<GameplayStatistic>(); });
    ASSERT_TRUE(engine.LoadSceneNow("Start"));
    Frames();
  }
};

TEST_F(FirstRunTest, AFreshProfileGetsEveryDefault) {
  StartScene();
  for (const auto& [key, value] : FreshProfile()) {
    ASSERT_NE(prefs.Find(key), nullptr) << key;
    EXPECT_EQ(*prefs.Find(key), value) << key;
  }
  EXPECT_TRUE(std::regex_match(prefs.GetString("PlayerName"), std::regex("Guest_[1-9][0-9]{2,4}")))
      << prefs.GetString("PlayerName");
  // The table has 24 entries, so the store must hold 25; a stray extra key fails here.
  EXPECT_EQ(prefs.Size(), FreshProfile().size() + 1) << "nothing but the defaults and the name";
}

TEST_F(FirstRunTest, GuestNumbersStayWithinTheirRange) {
  int lowest = 1 << 30, highest = 0;
  for (uint64_t seed = 0; seed < 3000; ++seed) {
    // A new store for each seed makes every round a first run.
    PrefsStore fresh;
    Random random(seed);
    ASSERT_TRUE(GameplayStatistic::InitialiseProfile(fresh, random));
    // "Guest_" is six characters long, so "Guest_451" gives 451.
    const int n = std::stoi(fresh.GetString("PlayerName").substr(6));
    lowest = std::min(lowest, n);
    highest = std::max(highest, n);
  }
  EXPECT_GE(lowest, 451);
  EXPECT_LT(highest, 45135);
  // With even draws about 1.2% of the numbers have three digits, some 37 in 3000 rounds; the fixed
  // seeds make the result repeatable.
  EXPECT_LT(lowest, 1000) << "three-digit names occur";
  EXPECT_GE(highest, 10000) << "five-digit names occur";
}

TEST_F(FirstRunTest, LaterStartsChangeNothing) {
  StartScene();
  prefs.SetString(keys::kPlayerName, "Renamed");
  prefs.SetInt(keys::kCurrentCash, 750);
  // Zero is a real value here: a start that took it for unset would put back 3.
  prefs.SetInt(keys::kGrenadeCounter, 0);
  StartScene();
  EXPECT_EQ(prefs.GetString(keys::kPlayerName), "Renamed");
  EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 750);
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), 0);
}

TEST_F(FirstRunTest, AnInterruptedFirstRunIsRepeatedInFull) {
  prefs.SetString(keys::kWeaponOne, "2Pistol");
  prefs.SetInt(keys::kCurrentCash, 99);  // written before the marker, then the process died
  StartScene();
  EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 0);
  EXPECT_EQ(prefs.GetInt(keys::kV1_0), 1);
}

TEST_F(FirstRunTest, ADamagedMarkerKeepsTheProfileAndFillsOnlyWhatIsMissing) {
  prefs.SetString(keys::kV1_0, "1");
  prefs.SetInt(keys::kCurrentCash, 5000);
  prefs.SetString(keys::kPlayerName, "Veteran");
  LogCapture log;
  StartScene();
  EXPECT_TRUE(log.ContainsError("'v1.0' is stored as string"));
  EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 5000);
  EXPECT_EQ(prefs.GetString(keys::kPlayerName), "Veteran");
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), 3);
  // The text "1" has to become the integer 1, or the next start would meet the same damage.
  EXPECT_EQ(prefs.TypeOf(keys::kV1_0), PrefsType::Int);
  EXPECT_EQ(prefs.GetInt(keys::kV1_0), 1);
}

}  // namespace
}  // namespace trifront::testing
