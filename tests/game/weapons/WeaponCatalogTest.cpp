// The weapon index table: ownership and stored weapon indices, with bad stored values
// reported and read as their defaults.

#include "game/GameTest.h"
#include "game/profile/ProfileKeys.h"
#include "game/weapons/WeaponCatalog.h"

#include <gtest/gtest.h>

#include <optional>

namespace trifront::testing {
namespace {

// Weapon indices are checked against a bare PrefsStore, without a scene or a running engine.
// Ownership comes from an unlock flag per weapon and a stored weapon from an index under a given
// key; both lookups fall back to a default and log an error naming the key when the value is
// unusable.
TEST(WeaponCatalogTest, OnlyTheFirstTwoAreAlwaysOwnedAndTheGrenadePackIsNoWeapon) {
  PrefsStore prefs;
  for (int i = -1; i <= 12; ++i) {
    EXPECT_EQ(WeaponCatalog::IsOwned(prefs, i), i == 0 || i == 1) << i;
    EXPECT_EQ(WeaponCatalog::IsWeapon(i), i >= 0 && i <= 11 && i != 8) << i;
  }
  EXPECT_EQ(WeaponCatalog::UnlockKey(5), "isSniper");
  EXPECT_EQ(WeaponCatalog::UnlockKey(2), "isM5");
  EXPECT_EQ(WeaponCatalog::UnlockKey(11), "isPDR");
  EXPECT_EQ(WeaponCatalog::UnlockKey(8), "");
}

TEST(WeaponCatalogTest, AnUnlockFlagOwnsOnlyAsTheInt1AndOtherValuesAreReported) {
  struct Case {
    std::optional<PrefsValue> stored;
    bool owned;
    bool reported;
  };
  // A missing flag is the normal state of a weapon not yet won, so it is not reported, and neither
  // is 0.
  const Case cases[] = {
      {std::nullopt, false, false},
      {PrefsValue{int32_t{1}}, true, false},
      {PrefsValue{int32_t{0}}, false, false},
      {PrefsValue{int32_t{2}}, false, true},
      {PrefsValue{std::string("1")}, false, true},
      {PrefsValue{1.0f}, false, true},
  };
  for (const Case& c : cases) {
    PrefsStore prefs;
    if (c.stored) prefs.Set(keys::kIsSniper, *c.stored);
    LogCapture log;
    EXPECT_EQ(WeaponCatalog::IsOwned(prefs, 5), c.owned);
    EXPECT_EQ(log.ContainsError(keys::kIsSniper), c.reported);
    // Reading must not repair a bad value: it stays in the store as it was.
    if (c.stored) {
      EXPECT_EQ(*prefs.Find(keys::kIsSniper), *c.stored);
    }
  }
}

TEST(WeaponCatalogTest, AStoredWeaponIndexOutsideTheTableGivesThePistol) {
  struct Case {
    std::optional<PrefsValue> stored;
    int read;
    bool reported;
  };
  // The ends of the table, 0 and 11, are returned as stored. The index 8 is inside it but is no
  // weapon, so it gives 1 just as 12 and -2 do.
  const Case cases[] = {
      {std::nullopt, 1, false},
      {PrefsValue{int32_t{0}}, 0, false},
      {PrefsValue{int32_t{11}}, 11, false},
      {PrefsValue{int32_t{8}}, 1, true},
      {PrefsValue{int32_t{12}}, 1, true},
      {PrefsValue{int32_t{-2}}, 1, true},
      {PrefsValue{std::string("7")}, 1, true},
      {PrefsValue{7.0f}, 1, true},
  };
  for (const Case& c : cases) {
    PrefsStore prefs;
    if (c.stored) prefs.Set(keys::kTDM_Weapon, *c.stored);
    LogCapture log;
    EXPECT_EQ(WeaponCatalog::StoredWeapon(prefs, keys::kTDM_Weapon), c.read);
    EXPECT_EQ(log.ContainsError(keys::kTDM_Weapon), c.reported);
  }
}

}  // namespace
}  // namespace trifront::testing
