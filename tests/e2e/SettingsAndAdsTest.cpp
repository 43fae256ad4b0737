// Settings that outlive a launch, and the ad-removal setting seen from the ad service.

#include "e2e/GameRun.h"

namespace trifront::testing {
namespace {

class SettingsAndAdsTest : public GameRun {
 protected:
  void SetUp() override { ReturningPlayer(); }

  // Menu, a mission and back through its pause screen, with the ad service's requests in the
  // log. (The next level's interstitial is asked for at the scene level: MissionRigTest.)
  std::string PlayWithAds() {
    const auto run = Play(IntoFirstPoolLevel() +
                          "wait 0.5\n"
                          "click Mission/HUD/Mission/Pause\n"
                          "wait 1\n"
                          "click Mission/Screens/PauseScreen/Card/Menu\n"
                          "wait-until-scene MainMenu\n"
                          "wait 0.5\n",
                          {"-v"});
    ExpectHeld(run);
    return run.out + run.err;
  }
};

TEST_F(SettingsAndAdsTest, SoundOffIsStoredWhenTheSwitchHasSlidAndStaysOff) {
  ExpectHeld(Play("wait-until-scene MainMenu\n"
                  "click MenuCanvas/SettingsButton\n"
                  "click MenuCanvas/SettingsPanel/Card/SoundSwitch\n" +
                  ExpectPref(keys::kIsSound, "1") +
                  "wait 0.5\n" +
                  ExpectPref(keys::kIsSound, "0") +
                  "click MenuCanvas/SettingsPanel/Card/Sensitivity2\n" + ExpectPref(keys::kSensivity, "2") +
                  "click MenuCanvas/SettingsPanel/Card/AutoFireSwitch\n"
                  "wait 0.5\n" +
                  ExpectPref(keys::kIsAutoFire, "1")));
  ExpectHeld(Play("wait-until-scene MainMenu\n" + ExpectPref(keys::kIsSound, "0") +
                  ExpectPref(keys::kSoundInitialize, "1") + ExpectPref(keys::kSensivity, "2")));
}

TEST_F(SettingsAndAdsTest, WithAdsRemovedNoBannerOrInterstitialIsShown) {
  const std::string withAds = PlayWithAds();
  EXPECT_NE(withAds.find("ads: show banner"), std::string::npos) << withAds;

  SetInt(keys::kRemoveAds, 1);
  const std::string removed = PlayWithAds();
  EXPECT_EQ(removed.find("ads: show banner"), std::string::npos) << removed;
  EXPECT_EQ(removed.find("ads: show interstitial"), std::string::npos) << removed;
}

}  // namespace
}  // namespace trifront::testing
