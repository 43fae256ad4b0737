/*
 * Runs the SDK's overlay in a headless engine and checks what a player would meet: full-screen
 * ads, the banner strip, the service screens, and which of them a tap or the Back key closes. The
 * fixture adds the renderer, input, UI and SDK, loads an empty scene and steps a first frame.
 * Tests then initialise ads or services, step frames until an ad is ready or sign-in is done, open
 * a screen and look at the overlay's objects.
 */
#include "platform/render/RenderSystem.h"
#include "platform/sdk/SdkOverlay.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/input/ActionNames.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

constexpr const char* kOverlayAppKey = "0123456789abcdef0123456789abcdef";

// A windowed game without a window: headless renderer, input and UI, and the SDK as in a
// window, so that the overlay is made at the first frame.
class SdkOverlayTest : public ::testing::Test {
 protected:
  // Declared before the engine and so destroyed after it: the SDK's folder outlives the systems
  // that use it.
  TempDir folder;
  Engine engine;
  // These three point at systems the engine owns, so they hold only as long as the engine does.
  render::RenderSystem* renderer = nullptr;
  input::InputSystem* input = nullptr;
  SdkSystem* sdk = nullptr;

  SdkOverlayTest() {
    render::RenderConfig config;
    config.headless = true;
    renderer = &engine.AddSystem(render::RenderSystem::Create(config));
    input = &engine.AddSystem(std::make_unique<input::InputSystem>(engine));
    engine.AddSystem(std::make_unique<ui::UiSystem>(engine));
    SdkOptions options;
    options.folder = folder.Path();
    options.window = true;
    sdk = &SdkSystem::Install(engine, options);
    engine.RegisterScene({"Menu", 0, [](Scene&) { return true; }});
    engine.LoadSceneNow("Menu");
    Frames();
  }
  // Steps of a fixed 1/60 second, so the 1200 frames FramesUntil allows by default come to 20
  // seconds of engine time.
  void Frames(int n = 1) { engine.StepFrames(n, 1.0 / 60); }
  template <class P>
  bool FramesUntil(P pred, int limit = 1200) {
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more at the end to count the last frame.
    for (int i = 0; i < limit && !pred(); ++i) Frames();
    return pred();
  }
  // Press and release are both injected before a single frame, so that one frame has the whole tap
  // to handle. The event is reused to keep the pointer and position the same.
  void Tap(Vec2 at) {
    input::InputEvent e;
    e.pointerId = 1;
    e.position = at;
    e.type = input::InputEvent::Type::PointerDown;
    input->InjectEvent(e);
    e.type = input::InputEvent::Type::PointerUp;
    input->InjectEvent(e);
    Frames();
  }
  // Needs the overlay to exist already, which the constructor sees to by asking for a window and
  // stepping a frame.
  SdkOverlay& Overlay() { return *sdk->Overlay(); }
  // The device's Back key, pressed and let go; true when the overlay took it.
  bool PressBack() {
    // Ties the Back action to the Escape key, so the key events injected below reach it whatever
    // bindings the game would load.
    input::InputBindings bindings;
    bindings.actions.push_back({std::string(input::actions::kBack), input::ActionKind::Button, {{.name = "escape"}}});
    input->SetBindings(bindings);
    input::InputEvent e;
    e.key = "Escape";
    e.type = input::InputEvent::Type::KeyDown;
    input->InjectEvent(e);
    Frames();
    // Read between press and release, because letting the key go steps another frame and the
    // answer wanted is the one for the press.
    const bool taken = sdk->BackTaken();
    e.type = input::InputEvent::Type::KeyUp;
    input->InjectEvent(e);
    Frames();
    return taken;
  }
};

TEST_F(SdkOverlayTest, AnInterstitialCoversTheScreenUntilTapped) {
  ASSERT_NE(sdk->Overlay(), nullptr);
  LocalAdMediation& ads = sdk->Ads();
  ads.Initialise({kOverlayAppKey, false, true, AdPlatform::Google});
  Frames();
  ads.LoadInterstitial();
  ASSERT_TRUE(FramesUntil([&] { return ads.IsInterstitialReady(AdPlacement::OnPause); }));
  bool closed = false;
  // The connection must stay in a variable: the subscription ends when it is destroyed.
  Connection c = ads.Events().interstitialClosed.Connect([&](AdPlacement) { closed = true; });
  ads.ShowInterstitial(AdPlacement::OnPause);
  EXPECT_TRUE(Overlay().FullScreenAd()->ActiveSelf());
  Frames(10);
  EXPECT_TRUE(ads.IsShowingFullScreen()) << "a window keeps the ad up for seconds";
  // The middle of a 1920 by 1080 screen.
  Tap({960, 540});
  EXPECT_FALSE(ads.IsShowingFullScreen());
  EXPECT_FALSE(Overlay().FullScreenAd()->ActiveSelf());
  // The ad is already gone from the screen, but its closed event is only checked after one more
  // frame.
  Frames();
  EXPECT_TRUE(closed);
}

TEST_F(SdkOverlayTest, AnUntouchedAdClosesByItselfAfterAFewSeconds) {
  LocalAdMediation& ads = sdk->Ads();
  ads.Initialise({kOverlayAppKey, false, true, AdPlatform::Google});
  Frames();
  ads.LoadRewardedVideo();
  ASSERT_TRUE(FramesUntil([&] { return ads.IsRewardedVideoAvailable(AdPlacement::MainMenu); }));
  bool completed = false;
  Connection c = ads.Events().rewardedVideoCompleted.Connect([&](AdPlacement) { completed = true; });
  ads.ShowRewardedVideo(AdPlacement::MainMenu);
  // Nothing is tapped here, so the ad has to run out by itself within the 20 seconds FramesUntil
  // allows.
  ASSERT_TRUE(FramesUntil([&] { return completed; }));
  EXPECT_FALSE(Overlay().FullScreenAd()->ActiveSelf());
}

TEST_F(SdkOverlayTest, TheBannerIsAStripAlongTheBottom) {
  LocalAdMediation& ads = sdk->Ads();
  ads.Initialise({kOverlayAppKey, false, true, AdPlatform::Google});
  Frames();
  const BannerView view = ads.CreateBannerView();
  ads.ShowBanner(view, AdPlacement::MainMenu);
  Frames();
  SceneObject* strip = Overlay().Banner();
  ASSERT_TRUE(strip->ActiveInHierarchy());
  // In screen coordinates y grows downwards, so a yMax of 1080 is the bottom edge. The checks
  // allow one pixel for rounding.
  const auto rect = strip->GetComponent<ui::RectTransform>()->GetScreenRect();
  EXPECT_NEAR(rect.xMin, 0, 1);
  EXPECT_NEAR(rect.xMax, 1920, 1);
  EXPECT_NEAR(rect.yMax, 1080, 1) << "the strip ends at the bottom edge";
  EXPECT_NEAR(rect.Height(), SdkOverlay::kBannerHeight, 1);
  // Hiding takes effect in the call itself: no frame is stepped before the check.
  ads.HideBanner(view);
  EXPECT_FALSE(strip->ActiveSelf());
}

TEST_F(SdkOverlayTest, ServiceScreensListWhatWasReportedAndClose) {
  LocalGameServices& services = sdk->Services();
  services.Initialise({});
  // An empty callback is accepted, and the test watches IsAuthenticated instead.
  services.Authenticate({});
  ASSERT_TRUE(FramesUntil([&] { return services.IsAuthenticated(); }));
  services.ReportProgress("rookie", 0, {});
  services.ShowAchievementsUI();
  ASSERT_TRUE(Overlay().ServiceScreen()->ActiveSelf());
  // No titles were configured, so the reported id itself has to appear in the text.
  EXPECT_NE(Overlay().ServiceScreenText().find("rookie"), std::string::npos);
  Frames();
  Tap({150, 90});  // the back button in the top-left corner
  EXPECT_FALSE(Overlay().ServiceScreen()->ActiveSelf());
}

TEST_F(SdkOverlayTest, BackClosesTheAdThenTheServiceScreenAndIsLeftToTheGameWhenNeitherIsUp) {
  LocalGameServices& services = sdk->Services();
  services.Initialise({});
  services.Authenticate({});
  ASSERT_TRUE(FramesUntil([&] { return services.IsAuthenticated(); }));
  LocalAdMediation& ads = sdk->Ads();
  ads.Initialise({kOverlayAppKey, false, true, AdPlatform::Google});
  Frames();
  ads.LoadInterstitial();
  ASSERT_TRUE(FramesUntil([&] { return ads.IsInterstitialReady(AdPlacement::MainMenu); }));
  // Opens the service screen first and the ad after it, so both are up and the order in which Back
  // closes them can be seen.
  services.ShowLeaderboardUI();
  ads.ShowInterstitial(AdPlacement::MainMenu);

  EXPECT_TRUE(PressBack());
  EXPECT_FALSE(ads.IsShowingFullScreen());
  EXPECT_TRUE(Overlay().ServiceScreen()->ActiveSelf()) << "one press closes one screen";
  EXPECT_TRUE(PressBack());
  EXPECT_FALSE(Overlay().ServiceScreen()->ActiveSelf());
  // With nothing left to close, the press is not taken and stays with the game.
  EXPECT_FALSE(PressBack());
}

TEST_F(SdkOverlayTest, TheAchievementsScreenListsTheGamesOwnTitlesLockedAndUnlocked) {
  LocalGameServices& services = sdk->Services();
  GameServicesConfig config;
  // Each entry holds the id used in reports, then the title and description shown on the screen.
  // The ids themselves must not appear in the list.
  config.achievements = {{"CgkI_a", "Rookie", "Complete 5 levels"}, {"CgkI_b", "Gladiator", "Kill 200 enemies"}};
  services.Initialise(config);
  services.Authenticate({});
  ASSERT_TRUE(FramesUntil([&] { return services.IsAuthenticated(); }));
  // A single report with progress 0 is enough to unlock this one; the other is never reported and
  // must be listed as locked.
  services.ReportProgress("CgkI_a", 0, {});
  services.ShowAchievementsUI();
  EXPECT_EQ(Overlay().ServiceScreenText(),
            "Achievements\nRookie  Complete 5 levels  Unlocked\nGladiator  Kill 200 enemies  Locked");
}

TEST_F(SdkOverlayTest, TheHouseAdSaysNothingOfItsPlacement) {
  LocalAdMediation& ads = sdk->Ads();
  ads.Initialise({kOverlayAppKey, false, true, AdPlatform::Google});
  Frames();
  ads.LoadInterstitial();
  ASSERT_TRUE(FramesUntil([&] { return ads.IsInterstitialReady(AdPlacement::OnFailure); }));
  ads.ShowInterstitial(AdPlacement::OnFailure);
  std::string shown;
  // Joins every text found under the ad, so the checks below cover all its wording and not one
  // label.
  for (const ui::Text* t : Overlay().FullScreenAd()->GetComponentsInChildren<ui::Text>()) shown += t->text + "\n";
  EXPECT_EQ(shown.find(AdPlacementName(AdPlacement::OnFailure)), std::string::npos) << shown;
  EXPECT_EQ(shown.find("house"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Tap to close"), std::string::npos) << shown;
}

}  // namespace
}  // namespace trifront::testing
