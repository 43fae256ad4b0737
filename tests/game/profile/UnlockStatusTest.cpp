/*
 * Checks that lock objects are matched by position with ownership flags in the preferences. The
 * fixture makes the locks and fills the component's list; each test sets flags, activates the
 * owner and looks at which locks went inactive. Flags have to be stored before the activation that
 * is meant to show them.
 */
#include "game/GameTest.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UnlockStatus.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class UnlockStatusTest : public GameTest {
 protected:
  // Fills the returned vector and status.locks in the same order, so index i is the same lock in
  // both.
  std::vector<SceneObject*> MakeLocks(size_t n, UnlockStatus& status) {
    std::vector<SceneObject*> locks;
    for (size_t i = 0; i < n; ++i) {
      locks.push_back(&Make("Lock" + std::to_string(i)));
      status.locks.emplace_back(locks.back());
    }
    return locks;
  }
};

TEST_F(UnlockStatusTest, HidesTheLocksOfOwnedWeaponsOnly) {
  prefs.SetInt(keys::kIsM5, 1);       // index 0
  prefs.SetInt(keys::kIsAK47, 1);     // index 3
  prefs.SetInt(keys::kIsGatling, 1);  // index 9
  prefs.SetInt(keys::kIsSniper, 2);   // index 7: only exactly 1 means owned
  SceneObject& shop = Make("Shop");
  shop.SetActive(false);
  auto& status = shop.AddComponent<UnlockStatus>();
  const auto locks = MakeLocks(10, status);
  shop.SetActive(true);
  Frames();
  const bool hidden[10] = {true, false, false, true, false, false, false, false, false, true};
  for (size_t i = 0; i < locks.size(); ++i) EXPECT_EQ(!locks[i]->ActiveSelf(), hidden[i]) << "lock " << i;
}

TEST_F(UnlockStatusTest, AWeaponBoughtWhileTheScreenWasClosedIsUnlockedWhenItOpensAgain) {
  SceneObject& loadout = Make("Loadout");
  auto& status = loadout.AddComponent<UnlockStatus>();
  const auto locks = MakeLocks(10, status);
  Frames();
  EXPECT_TRUE(locks[3]->ActiveSelf());
  loadout.SetActive(false);
  prefs.SetInt(keys::kIsAK47, 1);
  loadout.SetActive(true);
  // No frame runs after the reopening, so the refresh has to happen inside SetActive itself.
  EXPECT_FALSE(locks[3]->ActiveSelf());
  EXPECT_TRUE(locks[0]->ActiveSelf());
}

TEST_F(UnlockStatusTest, IndexOneStaysAndAShortOrGappedListIsSkipped) {
  for (const char* flag : {keys::kIsM5, keys::kIsAdShotGun, keys::kIsAK47, keys::kIsCQ, keys::kIsScarl,
                           keys::kIsPDR, keys::kIsSniper, keys::kIsHMG, keys::kIsGatling}) {
    prefs.SetInt(flag, 1);
  }
  SceneObject& shop = Make("Shop");
  shop.SetActive(false);
  auto& status = shop.AddComponent<UnlockStatus>();
  auto locks = MakeLocks(3, status);
  // The returned vector still points at the third lock, so the test can see that the gap left it
  // active.
  status.locks[2] = nullptr;
  shop.SetActive(true);
  Frames();
  EXPECT_FALSE(locks[0]->ActiveSelf());
  EXPECT_TRUE(locks[1]->ActiveSelf());
  EXPECT_TRUE(locks[2]->ActiveSelf());
}

}  // namespace
}  // namespace trifront::testing
