// The publisher of the weapon in hand.

#include "game/weapons/ToGetActiveWeaponStatus.h"
#include "game/weapons/WeaponsFixture.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// The status component is added to the "Player" root through the extra callback, set in the
// constructor so that it is ready when Start runs; the test then reads the component through its
// static instance.
class ActiveWeaponTest : public WeaponsTest {
 protected:
  ActiveWeaponTest() {
    extra = [](trifront::Scene& s) {
      for (const auto& root : s.Roots()) {
        if (root->Name() == "Player") root->AddComponent<ToGetActiveWeaponStatus>();
      }
    };
  }
};

TEST_F(ActiveWeaponTest, ItPublishesTheNameOfTheWeaponInHandAsItChanges) {
  Own({4});
  Start();
  const ToGetActiveWeaponStatus* status = ToGetActiveWeaponStatus::instance.Get();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->activeWeaponName, "2Pistol");
  EXPECT_EQ(status->currentWeapon, "2Pistol");
  Switcher().NWeapon();
  Settle();
  // One more frame after the switch has settled gives the component a chance to publish the new
  // name.
  Frames();
  EXPECT_EQ(status->activeWeaponName, "4AssaultRifle");
  EXPECT_EQ(status->currentWeapon, "4AssaultRifle");
}

}  // namespace
}  // namespace trifront::testing
