/*
 * Checks how a running mission is left: for the next level, for a restart, or for a scene given by
 * name. The fixture plays the route from the main menu, where the holder is created and filled,
 * into an environment scene whose manager does the leaving. A request changes the holder and shows
 * the loading screen at once, while the scene itself is replaced some frames later. Tests
 * therefore check the holder first and then wait with ReplacedBy().
 */
#include "game/GameTest.h"
#include "game/flow/LevelManagerScript.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsManagers.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// An environment scene launched from a menu: the holder survives, the scene has the level
// manager, the ad components and a hidden loading screen.
class LevelManagerScriptTest : public GameTest {
 protected:
  ObjectHandle loading;

  LevelManagerScriptTest() {
    Scene("MainMenu", [](trifront::Scene& s) {
      SceneObject& data = s.CreateObject("MainData");
      data.SetTag(UserStatsHolder::kTag);
      data.AddComponent<UserStatsHolder>();
    });
    for (const char* env : {"Tunnel_Gameplay", "Forest_Gameplay"}) {
      Scene(env, [this](trifront::Scene& s) {
        SceneObject& level = s.CreateObject("Level");
        level.AddComponent<AdsManagers>();
        level.AddComponent<AdsManager>();
        SceneObject& screen = s.CreateObject("Loading");
        screen.SetActive(false);
        // Set on every build, so after a reload the handle points at the new scene's screen and
        // not at the destroyed one.
        loading = &screen;
        level.AddComponent<LevelManagerScript>().loadingScreen = loading;
      });
    }
    EXPECT_TRUE(engine.LoadSceneNow("MainMenu"));
    // The holder exists once MainMenu has been loaded, so the selection is written between the two
    // loads.
    Holder().selectedEnvID = 2;
    Holder().selectedLevelID = 7;
    EXPECT_TRUE(engine.LoadSceneNow("Tunnel_Gameplay"));
    Frames();
  }

  UserStatsHolder& Holder() { return *UserStatsHolder::Instance.Get(); }
  LevelManagerScript& Manager() { return *engine.FindObjectOfType<LevelManagerScript>(); }
  const trifront::Scene* Running() const { return engine.ActiveScene(); }
  // Waits for the scene to be replaced by a new one called `name`.
  bool ReplacedBy(const char* name) {
    // Scenes are compared by address as well as by name, because a restart loads a scene with the
    // same name and a name check alone would succeed before anything had happened.
    const trifront::Scene* before = Running();
    return FramesUntil([&] { return Running() != before && Running()->Name() == name; }, 10);
  }
};

TEST_F(LevelManagerScriptTest, NextLevelStartsTheSameSceneWithTheFollowingLevel) {
  Manager().BtnNextLevel();
  EXPECT_TRUE(loading->ActiveSelf());
  EXPECT_EQ(Holder().selectedLevelID, 8);
  ASSERT_TRUE(ReplacedBy("Tunnel_Gameplay"));
  // Read again after the load to show that the new scene does not reset or advance the level a
  // second time.
  EXPECT_EQ(Holder().selectedLevelID, 8);
}

TEST_F(LevelManagerScriptTest, NextLevelAsksForTheNextLevelInterstitialUnlessAdsAreRemoved) {
  sdk.Ads().Initialise({"00112233445566778899aabbccddeeff", false, true, AdPlatform::Google});
  // Initialisation finishes during later frames, and the requests are counted only once the
  // service reports ready.
  ASSERT_TRUE(FramesUntil([&] { return sdk.Ads().IsInitialised(); }));
  struct Case {
    int removeAds;
    size_t requests;
  };
  for (const Case c : {Case{1, 0}, Case{0, 1}}) {
    prefs.SetInt(keys::kRemoveAds, c.removeAds);
    // Requests accumulate in the service, including those from initialisation and from the
    // previous case.
    sdk.Ads().ClearRequests();
    Manager().BtnNextLevel();
    // Showing and loading are added together, so the test accepts either kind of request but
    // insists on a single one.
    const size_t asked = sdk.Ads().CountRequests(AdRequestKind::ShowInterstitial) +
                         sdk.Ads().CountRequests(AdRequestKind::LoadInterstitial);
    EXPECT_EQ(asked, c.requests) << "RemoveAds " << c.removeAds;
    ASSERT_TRUE(ReplacedBy("Tunnel_Gameplay"));
  }
}

TEST_F(LevelManagerScriptTest, RestartKeepsTheLevelAndANamedSceneIsLoadedAsNamed) {
  Manager().LoadSceneWithName("");
  ASSERT_TRUE(ReplacedBy("Tunnel_Gameplay"));
  EXPECT_EQ(Holder().selectedLevelID, 7);
  Manager().LoadSceneWithName("MainMenu");
  // Loading the menu builds another MainData with a fresh holder, yet Instance still has level 7,
  // so the surviving holder must win over the new one.
  ASSERT_TRUE(ReplacedBy("MainMenu"));
  EXPECT_EQ(Holder().selectedLevelID, 7);
}

TEST_F(LevelManagerScriptTest, ATapWhileLeavingDoesNotLeaveTwice) {
  Manager().BtnNextLevel();
  Manager().BtnNextLevel();
  // All three calls come before a frame is stepped. The level goes from 7 to 8 and not to 9, and
  // the first destination wins over Forest_Gameplay.
  Manager().LoadSceneWithName("Forest_Gameplay");
  EXPECT_EQ(Holder().selectedLevelID, 8);
  ASSERT_TRUE(ReplacedBy("Tunnel_Gameplay"));
}

TEST_F(LevelManagerScriptTest, AnUnknownSceneKeepsTheMissionRunning) {
  LogCapture log;
  Manager().LoadSceneWithName("Nowhere");
  Frames(2);
  // The loading screen must not stay up when the load is refused, or it would cover a mission that
  // goes on running.
  EXPECT_FALSE(loading->ActiveSelf());
  EXPECT_EQ(Running()->Name(), "Tunnel_Gameplay");
  EXPECT_TRUE(log.ContainsError("Nowhere"));
}

}  // namespace
}  // namespace trifront::testing
