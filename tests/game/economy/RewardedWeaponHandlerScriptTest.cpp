/*
 * Builds a one-weapon reward panel in code and checks what opening it does to the stored profile,
 * to its label and picture and to the objects it covers. The fixture prepares the panel while
 * hidden, and each test opens it through Open(), which activates it and steps a frame before
 * anything is read. Stored values persist between openings within a test, so repeated openings can
 * be compared.
 */
#include "game/GameTest.h"
#include "game/economy/RewardedWeaponHandlerScript.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class RewardedWeaponHandlerScriptTest : public GameTest {
 protected:
  SceneObject& panel = Make("Reward");
  RewardedWeaponHandlerScript* reward = nullptr;
  SceneObject* covered = nullptr;
  ui::Text* name = nullptr;
  ui::Image* picture = nullptr;

  RewardedWeaponHandlerScriptTest() {
    // Must come before the component is added, so that the fields below are filled in before the
    // handler is first enabled.
    panel.SetActive(false);
    reward = &panel.AddComponent<RewardedWeaponHandlerScript>();
    covered = &Make("MissionButtons");
    name = &Make("Name", &panel).AddComponent<ui::Text>();
    picture = &Make("Picture", &panel).AddComponent<ui::Image>();
    reward->objToDisable = {covered};
    reward->rewardText = name;
    reward->rewardWeaponImage = picture;
    // The four lists run in parallel: index 0 of each describes the same weapon.
    reward->gunName = {keys::kIsCQ};
    reward->currentGun = {9};
    reward->nameShown = {"CQ16"};
    reward->rewardWeaponSprites = {SpriteRef{"cq16"}};
  }
  void Open() {
    panel.SetActive(true);
    Frames();
  }
};

TEST_F(RewardedWeaponHandlerScriptTest, OpeningGrantsTheWeaponForGoodWithoutEquippingIt) {
  prefs.SetInt(keys::kEW, 1);
  prefs.SetInt(keys::kCurrentCash, 700);
  Open();
  EXPECT_FALSE(covered->ActiveSelf());
  EXPECT_EQ(prefs.GetInt(keys::kIsCQ), 1);
  EXPECT_EQ(prefs.GetInt(keys::kCurrentGun), 9);
  EXPECT_EQ(name->text, "CQ16");
  EXPECT_EQ(picture->sprite.name, "cq16");
  EXPECT_EQ(prefs.GetInt(keys::kEW), 1);
  // Again: nothing new, nothing refunded.
  panel.SetActive(false);
  // Shown again by hand, so the last check proves that the second opening hides it too.
  covered->SetActive(true);
  Open();
  EXPECT_EQ(prefs.GetInt(keys::kIsCQ), 1);
  EXPECT_EQ(prefs.GetInt(keys::kCurrentGun), 9);
  EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 700);
  EXPECT_FALSE(covered->ActiveSelf());
}

TEST_F(RewardedWeaponHandlerScriptTest, AKeyThatIsNoWeaponsIsReportedAndNotStored) {
  // An unknown key and an empty list must both end in an error about entry 0, the second without
  // reading past the list's end.
  for (std::vector<std::string> names : {std::vector<std::string>{"isCq"}, std::vector<std::string>{}}) {
    reward->gunName = names;
    // A fresh capture each pass, so the first pass's error cannot satisfy the second check.
    LogCapture log;
    panel.SetActive(false);
    Open();
    EXPECT_TRUE(log.ContainsError("gunName[0]"));
    EXPECT_FALSE(prefs.HasKey("isCq"));
    EXPECT_EQ(prefs.GetInt(keys::kCurrentGun), 9) << "the rest of the panel still works";
    EXPECT_EQ(name->text, "CQ16");
  }
}

}  // namespace
}  // namespace trifront::testing
