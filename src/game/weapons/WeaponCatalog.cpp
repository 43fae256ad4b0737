/*
 * Turns stored preferences into answers about weapons. IsOwned goes from index to key through
 * UnlockKey and on to FlagIsSet; StoredWeapon validates a saved index by itself. Both check the
 * stored type before reading an int.
 */
#include "game/weapons/WeaponCatalog.h"

#include "game/profile/ProfileKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"

#include <array>

namespace trifront {

namespace {
// The position in the table is the weapon index, so the order must match the indices used
// elsewhere.
constexpr std::array<std::string_view, WeaponCatalog::kCount> kUnlockKeys = {
    "",          "",          keys::kIsM5, keys::kIsAdShotGun, keys::kIsAK47, keys::kIsSniper,
    keys::kIsHMG, keys::kIsGatling, "",  keys::kIsCQ,        keys::kIsScarl, keys::kIsPDR,
};
}  // namespace

std::string_view WeaponCatalog::UnlockKey(int index) {
  return index >= 0 && index < kCount ? kUnlockKeys[static_cast<size_t>(index)] : std::string_view{};
}

bool WeaponCatalog::FlagIsSet(const PrefsStore& prefs, std::string_view key) {
  const auto type = prefs.TypeOf(key);
  if (!type) return false;
  if (*type == PrefsType::Int) {
    const int32_t value = prefs.GetInt(key);
    // Other ints fall through to the log: a stored 2 is reported and counts as locked.
    if (value == 0 || value == 1) return value == 1;
  }
  Log::Error("weapons: stored {} is {} ({}), not the int 0 or 1; the weapon counts as locked", key,
             FormatPrefsValue(*prefs.Find(key)), PrefsTypeName(*type));
  return false;
}

bool WeaponCatalog::IsOwned(const PrefsStore& prefs, int index) {
  // Must come first: UnlockKey gives an empty key for an index such as -1, and the return below
  // takes an empty key as owned.
  if (!IsWeapon(index)) return false;
  const std::string_view key = UnlockKey(index);
  return key.empty() || FlagIsSet(prefs, key);
}

int WeaponCatalog::StoredWeapon(const PrefsStore& prefs, std::string_view key) {
  const auto type = prefs.TypeOf(key);
  if (!type) return kDefaultWeapon;
  if (*type == PrefsType::Int && IsWeapon(prefs.GetInt(key))) return prefs.GetInt(key);
  Log::Error("weapons: stored {} is {} ({}), not a weapon index 0 to 11 other than 8; weapon {} is used", key,
             FormatPrefsValue(*prefs.Find(key)), PrefsTypeName(*type), kDefaultWeapon);
  return kDefaultWeapon;
}

}  // namespace trifront
