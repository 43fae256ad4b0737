// The weapon pick-up where a soldier died: the player takes it once, other bodies leave it,
// and the weapon taken joins the ones the player can cycle to for the rest of the mission.

#include "game/profile/ProfileKeys.h"
#include "game/weapons/InGameWeaponPickupScript.h"
#include "platform/physics/BoxCollider.h"
#include "game/weapons/WeaponsFixture.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class PickupTest : public WeaponsTest {
 protected:
  Handle<InGameWeaponPickupScript> pickup;
  ObjectHandle pickupObject;
  std::array<ObjectHandle, 3> models;

  // The pick-up is described here as a step for the fixture's scene set-up. It is left inactive so
  // that its ids and models are complete before StartWithPickup first activates it.
  PickupTest() {
    extra = [this](trifront::Scene& s) {
      SceneObject& p = s.CreateObject("WeaponPickUp");
      p.SetActive(false);
      pickupObject = &p;
      auto& script = p.AddComponent<InGameWeaponPickupScript>();
      pickup = &script;
      // The ids and the models run in parallel: the same index picks the weapon and the model that
      // shows it.
      script.weaponOrgGameID = {6, 10, 11};
      for (size_t i = 0; i < models.size(); ++i) {
        models[i] = &s.CreateObject("Model" + std::to_string(i), &p);
        script.weaponModels.push_back(models[i]);
      }
      script.pickupGameObject = pickupObject;
    };
  }
  void StartWithPickup() {
    Start();
    pickupObject->SetActive(true);
  }
  // weaponID is an index into the list and not a weapon number: an index of 1 stands for weapon
  // 10. Tests compare through this, so they hold whichever entry was picked.
  int Offered() const { return pickup->weaponOrgGameID[static_cast<size_t>(pickup->weaponID)]; }
};

TEST_F(PickupTest, ItShowsTheModelOfTheWeaponItOffers) {
  StartWithPickup();
  for (size_t i = 0; i < models.size(); ++i) {
    // Exactly one model is active, the one at the chosen index; the test does not assume which.
    EXPECT_EQ(models[i]->ActiveSelf(), static_cast<int>(i) == pickup->weaponID) << i;
  }
}

TEST_F(PickupTest, OnlyThePlayerTakesItAndOnlyOnce) {
  StartWithPickup();
  SceneObject& soldier = engine.ActiveScene()->CreateObject("Soldier");
  pickup->OnTriggerEnter(soldier.AddComponent<BoxCollider>());
  EXPECT_TRUE(pickupObject->ActiveSelf()) << "a soldier walking over it leaves it";
  EXPECT_EQ(pickup->wSelector.Get(), switcher.Get());

  const int offered = Offered();
  BoxCollider& body = playerObject->AddComponent<BoxCollider>();
  pickup->OnTriggerEnter(body);
  EXPECT_FALSE(pickupObject->ActiveSelf());
  // The object is already inactive, but the call is made directly, so the script itself has to
  // cope with a repeated contact.
  pickup->OnTriggerEnter(body);  // a second contact in the same step
  EXPECT_EQ(InHand(), "2Pistol") << "the switch waits 0.5 s";
  // 0.6 s passes the 0.5 s delay of the switch.
  Seconds(0.6f);
  Settle();
  EXPECT_EQ(InHand(), kWeaponNames[static_cast<size_t>(offered)]);
  EXPECT_FALSE(prefs.HasKey(keys::kEW)) << "a picked-up weapon is neither stored";
  EXPECT_FALSE(WeaponCatalog::IsOwned(prefs, offered)) << "nor unlocked";
  EXPECT_TRUE(Switcher().IsCarried(offered));

  Switcher().NWeapon();  // away from it and round again: it is still there
  // Without this check the loop below could end at once and prove nothing. Its limit of 12 steps
  // keeps a weapon missing from the cycle from hanging the test.
  ASSERT_NE(Switcher().wID, offered);
  for (int k = 0; k < 12 && Switcher().wID != offered; ++k) Switcher().NWeapon();
  EXPECT_EQ(Switcher().wID, offered);
}

TEST_F(PickupTest, AnEmptyListOffersNothingAndIsReported) {
  StartWithPickup();
  // Switching the object off and on again makes the script choose anew, this time from an empty
  // list.
  pickupObject->SetActive(false);
  pickup->weaponOrgGameID.clear();
  LogCapture log;
  pickupObject->SetActive(true);
  EXPECT_TRUE(log.ContainsError("weaponOrgGameID"));
  // No index is valid in an empty list, so the contact must do nothing. The wait outlasts the 0.5
  // s delay, so a late switch would be seen.
  pickup->OnTriggerEnter(playerObject->AddComponent<BoxCollider>());
  Seconds(0.6f);
  EXPECT_EQ(InHand(), "2Pistol");
}

}  // namespace
}  // namespace trifront::testing
