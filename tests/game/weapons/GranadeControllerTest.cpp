// The grenade button over a player rig: the stored stock, the throw through the rig, the
// cooldown bar and its timing, taps ignored while it cools down or the stock is empty, the
// fire button through the throw, and the grenade achievement at exactly 30 throws.

#include "game/profile/ProfileKeys.h"
#include "game/services/PlayServices.h"
#include "game/weapons/GranadeController.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "game/weapons/ArmsFixture.h"

#include <algorithm>

namespace trifront::testing {
namespace {

// Compared with whole log lines, so it has to match the text logged for grenade_god character by
// character.
constexpr char kAchievementLine[] = "Achievement Unlocked! Use 30 Grenades to Kill Enemies";

class GranadeControllerTest : public ArmsTest {
 protected:
  SceneObject* hud = nullptr;
  SceneObject* button = nullptr;
  ui::Image* buttonImage = nullptr;
  ui::Button* buttonControl = nullptr;
  ui::Image* icon = nullptr;
  ui::Image* bar = nullptr;
  ui::Text* label = nullptr;
  SceneObject* fire = nullptr;
  GranadeController* controller = nullptr;

  // The HUD's grenade button beside the rig, both started with `stock` grenades stored.
  void Start(int stock) {
    // Stored first, because the controller reads the stock when it starts.
    prefs.SetInt(keys::kGrenadeCounter, stock);
    StartWithStoredStock();
  }
  // Separate from Start so that a test can store something other than a number beforehand.
  void StartWithStoredStock() {
    hud = &Make("Hud");
    hud->AddComponent<AudioSource>().playOnAwake = false;
    button = &Make("Grenade", hud);
    buttonImage = &button->AddComponent<ui::Image>();
    // Four different components make it visible if dimming the button touches more than the alpha.
    buttonImage->color = {0.2f, 0.4f, 0.6f, 1};
    buttonControl = &button->AddComponent<ui::Button>();
    SceneObject& holder = Make("Holder", button);
    SceneObject& iconObject = Make("Icon", &holder);
    icon = &iconObject.AddComponent<ui::Image>();
    // Starts hidden, so the throw test can see the cooldown icon being switched on.
    iconObject.SetActive(false);
    bar = &Make("Bar", hud).AddComponent<ui::Image>();
    label = &Make("Left", hud).AddComponent<ui::Text>();
    fire = &Make("Fire", hud);
    controller = &hud->AddComponent<GranadeController>();
    controller->btnGrenade = button;
    controller->progressBar = bar;
    controller->nogrenadeSprite = {"nogrenade"};
    controller->btnFire = fire;
    controller->grenadeQuantity = label;
    controller->grenadeThrow = {"grenade_throw"};
    StartRig();
    Frames(2);
  }
  // A new mission: the HUD and the rig go, a fresh rig waits.
  void Reset() {
    // Objects are destroyed and a frame is run before the new rig is built, so old and new do not
    // stand side by side. The HUD pointers are only good again after the next Start.
    engine.Destroy(*hud);
    engine.Destroy(*player);
    Frames(1);
    BuildRig();
  }
  // Asks both the controller and the button, so a disagreement between the two counts as not
  // ready.
  bool Ready() const { return controller->IsReady() && buttonControl->Enabled(); }
};

TEST_F(GranadeControllerTest, AMissionWithoutGrenadesStartsDisabledAndIgnoresEveryTap) {
  Start(0);
  EXPECT_EQ(label->text, "0-Left");
  EXPECT_FALSE(Ready());
  EXPECT_EQ(icon->sprite.name, "nogrenade");
  EXPECT_EQ(icon->fillAmount, 0.0f);
  controller->ThrowGrande();
  input->onGrenadeButton();  // the grenade key
  Run(3);
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), 0);
  // Checks for the key and not for 0, since an ignored tap must not even create the counter.
  EXPECT_FALSE(prefs.HasKey(keys::kThrownGrenades));
  EXPECT_TRUE(fire->ActiveSelf()) << "no throw hid the fire button";
}

TEST_F(GranadeControllerTest, AThrowTakesOneFromTheStockAndTheRigThrowsIt) {
  Start(3);
  EXPECT_EQ(label->text, "3-Left");
  ASSERT_TRUE(Ready());
  controller->ThrowGrande();
  // No frame has run since the tap: stock, counter, label and button change at once. Only the
  // rig's throw needs time, hence the Run below.
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), 2);
  EXPECT_EQ(prefs.GetInt(keys::kThrownGrenades), 1);
  EXPECT_EQ(label->text, "2-Left");
  EXPECT_TRUE(icon->Object().ActiveSelf());
  EXPECT_FALSE(Ready());
  EXPECT_EQ(bar->fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(buttonImage->color.a, 0.5f);
  EXPECT_FLOAT_EQ(buttonImage->color.b, 0.6f) << "only the alpha changes";
  Run(1);
  EXPECT_EQ(grenade->ShotsFired(), 1) << "the rig threw it";
}

TEST_F(GranadeControllerTest, TheCooldownFillsSlowlyThenFasterAndEndsAfterTenAndAHalfSeconds) {
  Start(3);
  controller->ThrowGrande();
  struct Step {
    double at;  // seconds after the throw
    float fill;
  };
  // The fill grows every half second, each time by 0.005 more than before. After k steps it is
  // 0.005 * k * (k - 1) / 2: k = 4 gives 0.03 and k = 20 gives 0.95. The times lie midway between
  // steps, so a frame's difference does not matter.
  const Step steps[] = {{0.25, 0}, {0.75, 0}, {1.25, 0.005f}, {1.75, 0.015f}, {2.25, 0.03f}, {10.25, 0.95f}};
  double now = 0;
  for (const Step& s : steps) {
    Run(s.at - now);
    now = s.at;
    EXPECT_NEAR(bar->fillAmount, s.fill, 1e-4) << "at " << s.at << " s";
    EXPECT_FALSE(Ready()) << "at " << s.at << " s";
  }
  // Step 21 at 10.5 s would give 1.05, which ends the cooldown with a full bar; 10.6 is just past
  // it.
  Run(10.6 - now);
  EXPECT_EQ(bar->fillAmount, 1.0f);
  EXPECT_TRUE(Ready());
  EXPECT_FLOAT_EQ(buttonImage->color.a, 1.0f);
}

TEST_F(GranadeControllerTest, TapsAndTheGrenadeKeyDuringTheCooldownAreIgnored) {
  Start(5);
  controller->ThrowGrande();
  Run(3);
  // Tries all three ways to throw: the direct call, the grenade key and the button's click. The
  // stock stays at 5 - 1 = 4.
  controller->ThrowGrande();
  input->onGrenadeButton();
  buttonControl->onClick.Invoke();
  Run(3);
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), 4);
  EXPECT_EQ(grenade->ShotsFired(), 1);
  // 3 + 3 + 5 = 11 s since the throw, past the 10.5 s cooldown.
  Run(5);
  ASSERT_TRUE(Ready());
  input->onGrenadeButton();
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), 3) << "the key throws once the button is ready";
}

TEST_F(GranadeControllerTest, TheLastGrenadeLeavesTheButtonDisabledWithNoCooldown) {
  Start(1);
  controller->ThrowGrande();
  EXPECT_EQ(label->text, "0-Left");
  EXPECT_EQ(icon->fillAmount, 0.0f);
  // Longer than a whole cooldown, so a bar still at 0 shows that none was started.
  Run(12);
  EXPECT_FALSE(Ready());
  EXPECT_EQ(bar->fillAmount, 0.0f);
  controller->ThrowGrande();
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), 0);
  EXPECT_EQ(prefs.GetInt(keys::kThrownGrenades), 1);
}

TEST_F(GranadeControllerTest, TheFireButtonComesBackAfterTheThrowOnlyInTapFire) {
  for (const bool tapFire : {true, false}) {
    SCOPED_TRACE(tapFire ? "tap fire" : "auto fire");
    Start(2);
    // The controller takes the fire mode from this button: visible at the throw means tap fire,
    // hidden means auto fire.
    fire->SetActive(tapFire);
    controller->ThrowGrande();
    EXPECT_EQ(controller->isAutoFire, !tapFire);
    EXPECT_FALSE(fire->ActiveSelf());
    Run(2.3);
    EXPECT_FALSE(fire->ActiveSelf()) << "hidden while the grenade is in hand";
    // Now 2.7 s after the throw. The button returns only if it was visible before; in auto fire it
    // stays hidden.
    Run(0.4);
    EXPECT_EQ(fire->ActiveSelf(), tapFire);
    EXPECT_EQ(weapons->Current(), rifle) << "the rifle is back";
    Reset();
  }
}

TEST_F(GranadeControllerTest, AHiddenHudFinishesItsCooldownWhenShownAgain) {
  Start(3);
  controller->ThrowGrande();
  Run(3);
  hud->SetActive(false);
  Run(2);
  hud->SetActive(true);
  Run(4);
  EXPECT_FALSE(Ready());
  // Shown for 3 + 4 + 5 = 12 s in all, which is past 10.5. A cooldown restarted on reopening would
  // have had only 9 s and would not be ready.
  Run(5);
  EXPECT_TRUE(Ready()) << "the cooldown went on from where it stopped";
}

TEST_F(GranadeControllerTest, AStockStoredAsTextIsReportedAndLeftAsItIs) {
  prefs.SetString(keys::kGrenadeCounter, "lots");
  // Opened before the HUD starts, because the bad value is reported while the stock is read.
  LogCapture log;
  StartWithStoredStock();
  EXPECT_TRUE(log.ContainsError("GrenadeCounter"));
  EXPECT_EQ(label->text, "0-Left");
  EXPECT_FALSE(Ready());
  controller->ThrowGrande();
  // The unreadable stock counts as 0, so the tap is ignored and the stored text is not
  // overwritten.
  EXPECT_EQ(prefs.GetString(keys::kGrenadeCounter), "lots");
}

class GrenadeAchievementTest : public GranadeControllerTest {
 protected:
  LocalGameServices& services = sdk.Services();
  GrenadeAchievementTest() {
    Make("PlayServices").AddComponent<PlayServices>();
    // Awards are only reported and logged when signed in, so sign-in has to finish before the
    // first throw.
    FramesUntil([&] { return services.IsAuthenticated(); }, 60);
  }
};

TEST_F(GrenadeAchievementTest, TheThirtiethThrowEarnsItOnceAndOnlyAtThirty) {
  struct Case {
    int thrownBefore;
    int godBefore;
    int throws;
    int reports;   // achievement lines
    int godAfter;
  };
  const Case cases[] = {
      {28, 0, 1, 0, 0},  // 29: not yet
      {29, 0, 1, 1, 1},  // the 30th
      {29, 0, 2, 1, 1},  // the 30th and the 31st: once
      {30, 0, 1, 0, 0},  // passed 30 without it: only exactly 30 earns it
      {29, 1, 1, 0, 1},  // earned before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.thrownBefore << " thrown, flag " << c.godBefore << ", " << c.throws << " throws");
    prefs.SetInt(keys::kThrownGrenades, c.thrownBefore);
    prefs.SetInt(keys::kGrenadeGod, c.godBefore);
    // Five grenades outlast the two throws a case makes at most, so the cooldown runs and the
    // button comes back each time.
    Start(5);
    // Opened after the start, so it holds only what the throws log.
    LogCapture log;
    for (int i = 0; i < c.throws; ++i) {
      controller->ThrowGrande();
      // Longer than the 10.5 s cooldown; otherwise the second tap of a two-throw case would be
      // ignored.
      Run(11);
    }
    const auto lines = std::count_if(log.Lines().begin(), log.Lines().end(),
                                     [](const LogCapture::Line& l) { return l.text == kAchievementLine; });
    // In the third case the counter goes 29, 30, 31: the throw reaching 30 logs the line and the
    // next one does not.
    EXPECT_EQ(lines, c.reports);
    EXPECT_EQ(prefs.GetInt(keys::kGrenadeGod), c.godAfter);
    // Throws go on being counted whether or not the achievement is earned.
    EXPECT_EQ(prefs.GetInt(keys::kThrownGrenades), c.thrownBefore + c.throws);
    Reset();
  }
}

}  // namespace
}  // namespace trifront::testing
