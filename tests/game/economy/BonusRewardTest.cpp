/*
 * Tests a gift panel that is claimable after a wait, using a wall clock the tests set by hand. The
 * panel stores the moment a wait began under kLastClaimed, checks it against the clock about once
 * a second and enables its button when the wait is over. The stored count k1stTime decides which
 * prize and which wait come next. A claim takes two calls, ClaimPrize and then the gift, and the
 * count rises only half a second later, so tests press, run frames and then look. The last test
 * covers the stored date's text form alone.
 */
#include "game/GameTest.h"
#include "game/economy/BonusReward.h"
#include "game/economy/SettableWallClock.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

using namespace std::chrono;
using LocalTime = WallClock::LocalTime;

const LocalTime kStart = local_days{year{2026} / 12 / 24} + hours{9};

// Stands in for the weapon switcher's gift path: counts the prize half a second later.
class GiftStandIn : public Component {
  TRIFRONT_COMPONENT(GiftStandIn)
 public:
  int gifts = 0;
  void Gift() {
    ++gifts;
    // gifts rises at once but the stored count only when the sequence gets there, so for half a
    // second after a press the two differ.
    StartSequence(Count(), "gift");
  }

 private:
  Sequence Count() {
    co_await WaitSeconds(0.5f);
    PrefsStore& p = *GetEngine().GetService<PrefsStore>();
    p.SetInt(keys::k1stTime, p.GetInt(keys::k1stTime) + 1);
  }
};
TRIFRONT_REGISTER(GiftStandIn, Component) {}

class BonusRewardTest : public GameTest {
 protected:
  SettableWallClock clock{engine.GetTime(), kStart};
  SceneObject& panel = Make("Bonus");
  BonusReward* bonus = nullptr;
  ui::Button* own = nullptr;
  ui::Button* picture = nullptr;
  ui::CanvasGroup* group = nullptr;
  ui::Text *countdown = nullptr, *gunName = nullptr;
  ui::Image* gunImage = nullptr;
  GiftStandIn* gift = nullptr;

  BonusRewardTest() {
    engine.SetService<WallClock>(&clock);
    // Inactive while it is wired up, so the panel first runs in Show(), with its fields set and
    // with whatever a test has stored by then.
    panel.SetActive(false);
    group = &panel.AddComponent<ui::CanvasGroup>();
    own = &panel.AddComponent<ui::Button>();
    bonus = &panel.AddComponent<BonusReward>();
    gift = &panel.AddComponent<GiftStandIn>();
    countdown = &Make("Countdown", &panel).AddComponent<ui::Text>();
    gunName = &Make("Name", &panel).AddComponent<ui::Text>();
    SceneObject& pic = Make("Picture", &panel);
    gunImage = &pic.AddComponent<ui::Image>();
    picture = &pic.AddComponent<ui::Button>();
    // Off at first, so finding it enabled later shows that the panel did it.
    picture->interactable = false;
    bonus->t = countdown;
    bonus->gunNameText = gunName;
    bonus->gunImg = gunImage;
    // In minutes, one for each prize: 120 is first shown as 2:0:0.
    bonus->claimTime = {120, 600};
    bonus->gunName = {"AK-47", "Gatling Gun"};
    bonus->gunSprites = {SpriteRef{"ak"}, SpriteRef{"gatling"}};
  }
  // The clock is a member of this class and is destroyed before the base class, so the engine must
  // let go of the pointer first.
  ~BonusRewardTest() override { engine.SetService<WallClock>(nullptr); }

  void Show() {
    panel.SetActive(true);
    Frames();
  }
  // The panel's own button: what the scene wires to it.
  void Press() {
    // A failed assertion here leaves only Press(), not the test that called it; the prize is then
    // neither claimed nor counted.
    ASSERT_TRUE(own->interactable) << "pressed while not claimable";
    bonus->ClaimPrize();
    gift->Gift();
  }
  // Sixty frames make a second, and the 0.5 rounds to the nearest frame: 1.05 s is 63 frames,
  // enough for one check.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  bool Hidden() const { return group->alpha == 0 && !group->interactable && !group->blocksRaycasts; }
};

TEST_F(BonusRewardTest, TheFirstShowingStartsTheWaitAndCountsDownWithoutLeadingZeros) {
  Show();
  EXPECT_EQ(prefs.GetString(keys::kLastClaimed), "2026-12-24 09:00:00");
  EXPECT_EQ(countdown->text, "2:0:0");
  EXPECT_EQ(gunName->text, "AK-47");
  EXPECT_EQ(gunImage->sprite.name, "ak");
  EXPECT_FALSE(own->interactable);
  EXPECT_TRUE(picture->interactable) << "the picture's button is always enabled";
  // 54:51 into a wait of two hours leaves 1:05:09, which is shown as 1:5:9.
  clock.Set(kStart + minutes{54} + seconds{51});
  bonus->RewardChecking();
  EXPECT_EQ(countdown->text, "1:5:9");
  Seconds(2.05);  // the checks every second go on
  EXPECT_NE(countdown->text, "1:5:9");
}

TEST_F(BonusRewardTest, RemainingTimesShowHoursMinutesAndSecondsAndZeroIsClaimable) {
  struct Case {
    seconds remaining;
    const char* shown;
    bool claimable;
  };
  const Case cases[] = {
      {days{1} + hours{2} + minutes{3} + seconds{4}, "2:3:4", false},  // days are not shown
      {seconds{1}, "0:0:1", false},
      {seconds{0}, "Claim Now!", true},
      {-hours{30}, "Claim Now!", true},
  };
  prefs.SetString(keys::kLastClaimed, "2026-12-24 09:00:00");
  // 3000 minutes are 50 hours, longer than the largest remaining time of 26:03:04. The clock
  // therefore never falls before the stored date, which would count as a date that lies ahead.
  const minutes wait{3000};
  bonus->claimTime = {static_cast<int>(wait.count()), 0};
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    clock.Set(kStart + wait - c.remaining);
    bonus->RewardChecking();
    EXPECT_EQ(countdown->text, c.shown);
    EXPECT_EQ(own->interactable, c.claimable);
  }
}

TEST_F(BonusRewardTest, TwoPrizesInOrderEachAfterItsWaitThenThePanelHidesForGood) {
  Show();
  clock.Set(kStart + minutes{120});
  Seconds(1.05);
  EXPECT_EQ(countdown->text, "Claim Now!");
  Press();
  EXPECT_FALSE(own->interactable) << "one press, one prize";
  Seconds(1.05);
  EXPECT_EQ(prefs.GetInt(keys::k1stTime), 1);
  EXPECT_EQ(gunName->text, "Gatling Gun");
  EXPECT_EQ(gunImage->sprite.name, "gatling");
  EXPECT_FALSE(own->interactable);
  // The claim came 63 frames after the clock was set to 11:00:00, hence the one second; the frames
  // since the claim do not count.
  EXPECT_EQ(prefs.GetString(keys::kLastClaimed), "2026-12-24 11:00:01") << "the wait counts from the claim";
  // 599 minutes after 11:00 is still short of the second wait of 600, and 601 is past it even with
  // the extra second.
  clock.Set(kStart + minutes{120 + 599});
  Seconds(1.05);
  EXPECT_FALSE(own->interactable);
  clock.Set(kStart + minutes{120 + 601});
  Seconds(1.05);
  ASSERT_TRUE(own->interactable);
  EXPECT_FALSE(Hidden());
  Press();
  Seconds(1.05);
  EXPECT_EQ(prefs.GetInt(keys::k1stTime), 2);
  EXPECT_TRUE(Hidden());
  // Far beyond either wait, to show that no third prize turns up.
  clock.Set(kStart + days{30});
  Seconds(2);
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(gift->gifts, 2);
}

TEST_F(BonusRewardTest, AStoredDateThatCannotBeReadOrLiesAheadRestartsTheWaitFromNow) {
  for (const char* stored : {"yesterday", "2026-02-30 10:00:00", "2026-12-24 9:00:00", "2027-06-01 09:00:00"}) {
    SCOPED_TRACE(stored);
    prefs.SetString(keys::kLastClaimed, stored);
    LogCapture log;
    // Only the first round opens the panel; later rounds find it open and ask for a check
    // directly.
    if (panel.ActiveSelf()) {
      bonus->RewardChecking();
    } else {
      Show();
    }
    EXPECT_TRUE(log.ContainsError("LastClaimed"));
    EXPECT_EQ(prefs.GetString(keys::kLastClaimed), WallClock::Format(clock.Now()));
    EXPECT_FALSE(own->interactable) << "no prize for a damaged date";
    EXPECT_EQ(countdown->text, "2:0:0") << "a full wait, not one that never ends";
  }
}

TEST(WallClockText, ReadsBackWhatItWritesAndRefusesAnythingElse) {
  const LocalTime t = local_days{year{2031} / 2 / 28} + hours{23} + minutes{5} + seconds{9};
  EXPECT_EQ(WallClock::Format(t), "2031-02-28 23:05:09");
  EXPECT_EQ(WallClock::Parse("2031-02-28 23:05:09"), t);
  // Some have the right shape but a value out of range, such as hour 24, month 13 or minute 60;
  // others differ by one character, such as the T, the leading space or the final x.
  for (const char* bad : {"", "2031-02-28", "2031-02-28 24:00:00", "2031-13-01 00:00:00", "2031-02-28 23:60:00",
                          "2031-02-28T23:05:09", " 2031-02-28 23:05:09", "2031-02-28 23:05:0x"}) {
    EXPECT_FALSE(WallClock::Parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace trifront::testing
