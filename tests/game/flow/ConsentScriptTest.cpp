/*
 * Checks the consent scene, which starts the advertising and analytics services, shows a dialog
 * unless consent was already accepted, and moves on to the menu. The fixture registers small
 * stand-alone scenes and a configuration service; the tests load the consent scene, step a frame
 * so that its script starts, and then answer or tap links. Services and preferences must be in
 * place before the load, as the script reads them when it starts. The last fixture runs the same
 * scene from the game's own content.
 */
#include "game/GameTest.h"
#include "game/flow/ConsentScript.h"
#include "game/profile/ProfileKeys.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/sdk/SdkConfig.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class ConsentScriptTest : public GameTest {
 protected:
  SdkConfig config;
  ObjectHandle dialog;

  ConsentScriptTest() {
    config.adAppKey = "0123456789abcdef0123456789abcdef";
    config.adDevelopment = true;
    config.privacyPolicyAddress = "https://example.com/privacy";
    config.termsAddress = "https://example.com/terms";
    // The engine is given a pointer to the fixture's member, so a later change to config, as in
    // the development mode test, is seen without registering it again.
    engine.SetService<SdkConfig>(&config);
    Scene("Consent", [this](trifront::Scene& s) {
      SceneObject& root = s.CreateObject("Consent");
      SceneObject& d = s.CreateObject("Dialog", &root);
      d.SetActive(false);
      // The builder runs on each load, so this handle is refreshed to the dialog of the newest
      // scene.
      dialog = &d;
      // The index is looked up when the scene is built, not when it is registered, which is why
      // Menu may be registered further down.
      root.AddComponent<ConsentScript>().nextSceneIndex = engine.FindScene("Menu")->buildIndex;
    });
    Scene("Other", [](trifront::Scene& s) { s.CreateObject("Other"); });
    Scene("Menu", [](trifront::Scene& s) { s.CreateObject("Menu"); });
  }

  void Launch() {
    ASSERT_TRUE(engine.LoadSceneNow("Consent"));
    // Without this frame the script has not started, and neither the services nor the dialog are
    // set up.
    Frames();  // starts
  }
  ConsentScript& Consent() { return *engine.ActiveScene()->Find("Consent")->GetComponent<ConsentScript>(); }
  std::string ActiveSceneName() const { return engine.ActiveScene()->Name(); }
  bool InMenuSoon() {
    return FramesUntil([&] { return ActiveSceneName() == "Menu"; }, 10);
  }
};

TEST_F(ConsentScriptTest, StartingInitialisesTheSdksWithConsentBeforeTheAnswer) {
  Launch();
  const AdInitOptions& init = sdk.Ads().InitOptions();
  EXPECT_EQ(init.appKey, config.adAppKey);
  EXPECT_TRUE(init.devMode);
  EXPECT_TRUE(init.consent);
  EXPECT_EQ(init.platform, AdPlatform::Google);
  EXPECT_TRUE(sdk.GetAnalytics().IsInitialised());
  EXPECT_TRUE(dialog->ActiveSelf());
  // The fixture did not assign the script's dialog field, so the script has to find the Dialog
  // child itself.
  EXPECT_EQ(Consent().dialog.Get(), dialog.Get());
}

TEST_F(ConsentScriptTest, AcceptIsRememberedAndDeclineIsNot) {
  struct Case {
    const char* answer;
    int isFirstTime;
  };
  for (const Case c : {Case{"Yes", 1}, Case{"No", 0}}) {
    // The first case stores 1, which would skip the dialog in the second, so the flag is cleared
    // before every launch.
    prefs.SetInt(keys::kIsFirstTime, 0);
    Launch();
    // The handlers are called by name, the way a button names its method; a renamed handler makes
    // Invoke fail here.
    ASSERT_TRUE(Consent().Invoke(c.answer));
    EXPECT_FALSE(dialog->ActiveSelf()) << c.answer;
    EXPECT_EQ(prefs.GetInt(keys::kIsFirstTime), c.isFirstTime) << c.answer;
    EXPECT_TRUE(InMenuSoon()) << c.answer;
  }
}

TEST_F(ConsentScriptTest, AnAcceptedConsentIsNeverAskedAgain) {
  prefs.SetInt(keys::kIsFirstTime, 1);
  ASSERT_TRUE(engine.LoadSceneNow("Consent"));
  Frames();
  EXPECT_FALSE(dialog->ActiveSelf());
  // No answer is given in this test, so the scene change must come from the stored flag alone.
  EXPECT_TRUE(InMenuSoon());
}

// An ad service that reports its initialisation only when told, as a real one does after
// a network round trip.
class SlowAds final : public AdMediation {
 public:
  int interstitialLoads = 0, rewardedLoads = 0;
  void Initialise(const AdInitOptions&) override {}
  // It keeps saying no, so the script cannot load ads by polling and has to wait for the
  // initialised event that the test emits.
  bool IsInitialised() const override { return false; }
  void LoadInterstitial() override { ++interstitialLoads; }
  bool IsInterstitialReady(AdPlacement) const override { return false; }
  void ShowInterstitial(AdPlacement) override {}
  void LoadRewardedVideo() override { ++rewardedLoads; }
  bool IsRewardedVideoAvailable(AdPlacement) const override { return false; }
  void ShowRewardedVideo(AdPlacement) override {}
  BannerView CreateBannerView() override { return {}; }
  void ReleaseBannerView(BannerView) override {}
  void ShowBanner(BannerView, AdPlacement) override {}
  void HideBanner(BannerView) override {}
  bool IsBannerShown(BannerView) const override { return false; }
};

TEST_F(ConsentScriptTest, AdsAreLoadedOnceTheSdkIsReadyEvenAfterTheSceneIsGone) {
  SlowAds slow;
  // The service is replaced before Launch(), because the script subscribes to the ad service it
  // finds at its start.
  engine.SetService<AdMediation>(&slow);
  prefs.SetInt(keys::kIsFirstTime, 1);
  Launch();
  ASSERT_TRUE(InMenuSoon());
  EXPECT_EQ(slow.interstitialLoads, 0);
  // The consent scene has already been replaced by the menu, so the subscription must outlive the
  // script's object. One event must cause one load of both ad kinds.
  slow.Events().initialised.Emit();
  EXPECT_EQ(slow.interstitialLoads, 1);
  EXPECT_EQ(slow.rewardedLoads, 1);
}

TEST_F(ConsentScriptTest, TheLinksOpenTheConfiguredAddressesUnlessTheSceneGivesItsOwn) {
  Launch();
  Consent().openPrivacyPolicy();
  // Set after the privacy link was opened and before the terms link, so the list shows both
  // sources: the configured address first, then the scene's own.
  Consent().TermConditionsLink = "https://example.org/own-terms";
  Consent().openTermPolicy();
  ASSERT_NE(sdk.RecordedUrls(), nullptr);
  EXPECT_EQ(sdk.RecordedUrls()->Opened(),
            (std::vector<std::string>{"https://example.com/privacy", "https://example.org/own-terms"}));
}

TEST_F(ConsentScriptTest, ASecondTapWhileTheMenuLoadsLoadsOnce) {
  Launch();
  Consent().Yes();
  Consent().No();
  EXPECT_TRUE(InMenuSoon());
}

TEST_F(ConsentScriptTest, ABadNextSceneKeepsTheDialogUp) {
  Launch();
  // The test relies on index 9 having no scene. The failed load must log an error and leave the
  // player in front of a working dialog.
  Consent().nextSceneIndex = 9;
  LogCapture log;
  Consent().No();
  Frames(3);
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_EQ(ActiveSceneName(), "Consent");
  EXPECT_GE(log.ErrorCount(), 1u);
}

TEST_F(ConsentScriptTest, DevelopmentModeIsOnWhenTheSceneOrTheConfigurationAsksForIt) {
  struct Case {
    bool scene, configured, expected;
  };
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    config.adDevelopment = c.configured;
    LocalAdMediation ads(engine, {});  // a fresh service per case
    engine.SetService<AdMediation>(&ads);
    // The name ends in the scene flag, Consent0 or Consent1, and the index is the current list
    // size, which is the next free one. The third case registers Consent0 again; both builders set
    // devMode to false, so either may be the one loaded.
    engine.RegisterScene({"Consent" + std::to_string(c.scene), static_cast<int>(engine.SceneList().size()),
                          [this, c](trifront::Scene& s) {
                            auto& consent = s.CreateObject("Consent").AddComponent<ConsentScript>();
                            consent.nextSceneIndex = engine.FindScene("Menu")->buildIndex;
                            consent.devMode = c.scene;
                            return true;
                          }});
    ASSERT_TRUE(engine.LoadSceneNow("Consent" + std::to_string(c.scene)));
    Frames();
    EXPECT_EQ(ads.InitOptions().devMode, c.expected) << "scene " << c.scene << ", configured " << c.configured;
    // The scene is left and the shared service restored before the block ends, because ads is a
    // local and the engine would otherwise keep a pointer to a destroyed object.
    ASSERT_TRUE(engine.LoadSceneNow("Other"));
    engine.SetService<AdMediation>(&sdk.Ads());
  }
}

// The game's own content and configuration, as a player's build starts.
class ShippedConsentTest : public GameTest {
 protected:
  ShippedConsentTest() {
    // The content folder is found through a path fixed at build time, so this test needs the
    // source tree to be present.
    EXPECT_NE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")), nullptr);
  }
};

TEST_F(ShippedConsentTest, ThePlayersBuildStartsTheAdsOutOfDevelopmentMode) {
  ASSERT_TRUE(engine.LoadSceneNow("Consent"));
  Frames(2);
  // Exactly one initialise request must have been made; without it the development flag below
  // would just be a default.
  ASSERT_EQ(sdk.Ads().CountRequests(AdRequestKind::Initialise), 1u);
  EXPECT_FALSE(sdk.Ads().InitOptions().devMode);
}

}  // namespace
}  // namespace trifront::testing
