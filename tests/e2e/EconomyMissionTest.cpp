// What the shop sells and the daily bonus hands over, found again in a mission.

#include "e2e/GameRun.h"
#include "e2e/ScriptLines.h"

#include <variant>

namespace trifront::testing {
namespace {

constexpr const char* kHud = "Mission/HUD/";
constexpr const char* kBonus = "Mission/HUD/Mission/DailyBonus";

// The weapon in the player's hands, by the label the HUD gives it.
std::string InHands(const std::string& label) { return Text(std::string(kHud) + "Status/WeaponName", label); }

class EconomyMissionTest : public GameRun {
 protected:
  void SetUp() override { ReturningPlayer(); }

  // From the shop (open) into level 1 of the pool environment, past its intro.
  static std::string ShopToFirstPoolLevel() {
    return Click(std::string(kShop) + "Back") + Click("MenuCanvas/MainPanel/Play") +
           Click("MenuCanvas/ModePanel/Campaign") + Click("MenuCanvas/EnvironmentPanel/Pool") +
           Click("MenuCanvas/LevelPanel/Page0/Level1") + "wait-until-scene PoolParty_Gameplay\n" + PastTheIntro() +
           "wait 0.5\n";
  }
  // A mission of level 1 started from the command line, past its intro, as far as its first second.
  ProcessResult Mission(const std::string& script) {
    return Play("wait-until-scene PoolParty_Gameplay\n" + PastTheIntro() + "wait 1\n" + script,
                {"--play", "campaign:pool:1"});
  }
};

TEST_F(EconomyMissionTest, ABoughtAndEquippedWeaponIsInThePlayersHandsInTheMission) {
  SetInt(keys::kCurrentCash, 6000);
  const std::string shop = kShop;
  ExpectHeld(Play("wait-until-scene MainMenu\n" + Click("MenuCanvas/MainPanel/Shop") + Click(shop + "Items/Item4") +
                  Click(shop + "Buy") + Click(shop + "Select") + ExpectPref(keys::kEW, "4") + ShopToFirstPoolLevel() +
                  InHands("AK-47")));
}

TEST_F(EconomyMissionTest, BothLoadoutSlotsFilledInTheMenuSwitchTheWeaponInHandInTheMission) {
  SetInt(keys::kIsAK47, 1);
  const std::string loadout = std::string(kShop) + "Loadout/", slots = std::string(kHud) + "Controls/LoadoutSlots/";
  ExpectHeld(Play("wait-until-scene MainMenu\n" + Click("MenuCanvas/MainPanel/Shop") +
                  Click(std::string(kShop) + "LoadoutButton") + "wait 0.1\n" + Click(loadout + "Slot1") +
                  Click(loadout + "Weapons/W0") + Click(loadout + "Slot2") + Click(loadout + "Weapons/W4") +
                  Click(loadout + "Done") + ShopToFirstPoolLevel() + InHands("CZ-75") +
                  Text(slots + "Slot1/Label", "Combat Knife") + Text(slots + "Slot2/Label", "AK-47") +
                  Click(slots + "Slot2") + "wait 0.5\n" + InHands("AK-47") + Click(slots + "Slot1") +
                  "wait 0.5\n" + InHands("Combat Knife") + Click(slots + "Slot2") + "wait 0.5\n" + InHands("AK-47")));
}

TEST_F(EconomyMissionTest, ABoughtGrenadePackIsWhatTheGrenadeButtonThrowsFrom) {
  SetInt(keys::kCurrentCash, 1200);
  SetInt(keys::kGrenadeCounter, 0);
  const std::string shop = kShop, grenade = std::string(kHud) + "Controls/GrenadeButton/";
  ExpectHeld(Play("wait-until-scene MainMenu\n" + Click("MenuCanvas/MainPanel/Shop") + Click(shop + "Items/Item8") +
                  Click(shop + "Buy") + ExpectPref(keys::kGrenadeCounter, "6") + ShopToFirstPoolLevel() +
                  Text(grenade + "Left", "6-Left") + Click(grenade + "Button") + "wait 0.2\n" +
                  ExpectPref(keys::kGrenadeCounter, "5") + Text(grenade + "Left", "5-Left")));
}

TEST_F(EconomyMissionTest, BothDailyPrizesComeInTheirOrderADayApartThenThePanelIsGone) {
  const std::string bonus = kBonus;
  // First showing: the wait for the rifle starts.
  wallClock = "2026-03-01 10:00:00";
  ExpectHeld(Mission(Text(bonus + "/GunName", "AK-47")));
  const std::optional<PrefsValue> first = Stored(keys::kLastClaimed);
  ASSERT_TRUE(first && std::holds_alternative<std::string>(*first));
  const std::string& shown = std::get<std::string>(*first);
  EXPECT_EQ(shown.rfind("2026-03-01 10:00:", 0), 0u) << shown;

  // A day and a minute later: the rifle, unlocked and put into the player's hands.
  wallClock = "2026-03-02 10:01:00";
  ExpectHeld(Mission(Text(bonus + "/Countdown", "Claim Now!") +
                     // The prize's picture takes taps but hands nothing over.
                     Click(bonus + "/GunImg") + "wait 1\n" + ExpectPref(keys::kIsAK47, "0") +
                     Click(bonus) + "wait 1\n" + ExpectPref(keys::k1stTime, "1") + ExpectPref(keys::kIsAK47, "1") + ExpectPref(keys::kEW, "4") +
                     InHands("AK-47") +
                     // The Gatling gun next, a whole day away again.
                     Text(bonus + "/GunName", "Gatling Gun")));
  EXPECT_EQ(Stored(keys::kIsGatling), PrefsValue(0));

  // Not yet a day after the claim: still counting.
  wallClock = "2026-03-03 09:00:00";
  ExpectHeld(Mission(Text(bonus + "/GunName", "Gatling Gun") + ExpectPref(keys::k1stTime, "1")));
  const ProcessResult early = Mission(Click(bonus));
  EXPECT_NE((early.out + early.err).find("found it not interactable"), std::string::npos) << early.out << early.err;

  wallClock = "2026-03-03 10:05:00";
  ExpectHeld(Mission(Text(bonus + "/Countdown", "Claim Now!") + Click(bonus) + "wait 1.5\n" +
                     ExpectPref(keys::k1stTime, "2") + ExpectPref(keys::kIsGatling, "1") + ExpectPref(keys::kEW, "7")));

  // Gone for good: its canvas group takes no touches, days later too.
  wallClock = "2026-04-01 10:00:00";
  const ProcessResult gone = Mission(Click(bonus));
  EXPECT_NE((gone.out + gone.err).find("found it locked by a canvas group"), std::string::npos) << gone.out << gone.err;
  EXPECT_EQ(Stored(keys::k1stTime), PrefsValue(2));
}

// The run ends on the frame after the tap, long before anything timed could follow it: the
// claim, the count and the weapon must already be stored, or the next start would offer the
// rifle again (or lose it).
TEST_F(EconomyMissionTest, AGameClosedRightAfterAClaimKeepsThePrizeAndDoesNotOfferItAgain) {
  const std::string bonus = kBonus;
  wallClock = "2026-03-01 10:00:00";
  ExpectHeld(Mission(Text(bonus + "/GunName", "AK-47")));
  wallClock = "2026-03-02 10:01:00";
  ExpectHeld(Mission(Text(bonus + "/Countdown", "Claim Now!") + Click(bonus)));
  EXPECT_EQ(Stored(keys::k1stTime), PrefsValue(1));
  EXPECT_EQ(Stored(keys::kIsAK47), PrefsValue(1));
  EXPECT_EQ(Stored(keys::kEW), PrefsValue(4));
  const std::optional<PrefsValue> claimed = Stored(keys::kLastClaimed);
  ASSERT_TRUE(claimed && std::holds_alternative<std::string>(*claimed));
  EXPECT_EQ(std::get<std::string>(*claimed).rfind("2026-03-02 10:01:", 0), 0u) << std::get<std::string>(*claimed);

  // The next start: the Gatling gun, a whole wait away, and the rifle in hand.
  wallClock = "2026-03-02 10:02:00";
  ExpectHeld(Mission(Text(bonus + "/GunName", "Gatling Gun") + InHands("AK-47") + ExpectPref(keys::k1stTime, "1")));
  const ProcessResult again = Mission(Click(bonus));
  EXPECT_NE((again.out + again.err).find("found it not interactable"), std::string::npos) << again.out << again.err;
  EXPECT_EQ(Stored(keys::k1stTime), PrefsValue(1));
  EXPECT_EQ(Stored(keys::kIsGatling), PrefsValue(0));
}

}  // namespace
}  // namespace trifront::testing
