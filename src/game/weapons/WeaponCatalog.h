#pragma once
// The weapon index as the shop, the profile and the mission share it: 0 to 11, where 8 is the
// shop's grenade pack and never a weapon in hand. Indices 0 and 1 are always owned; every other
// weapon is owned while its unlock key holds the int 1.
//
// Stored values are read defensively: a key of the wrong type, or an int the table does not
// allow, is logged naming the key and read as the key's default, and nothing stored is changed.

#include <string_view>

namespace trifront {

class PrefsStore;

class WeaponCatalog {
 public:
  static constexpr int kCount = 12;
  static constexpr int kGrenadePack = 8;
  static constexpr int kDefaultWeapon = 1;  // the pistol: first run, after a death, deathmatch
  static constexpr int kGatlingIndex = 7;   // cannot zoom

  // Weapon object names that carry rules of their own.
  static constexpr std::string_view kKnife = "1Knife";
  static constexpr std::string_view kGatling = "7GatlingGun";
  static constexpr std::string_view kSniper = "8AssaultSniper";
  static constexpr std::string_view kGrenadeLauncher = "11GrenadeLauncherGun123";

  // A weapon a player can hold: 0 to 11 but not the grenade pack.
  static bool IsWeapon(int index) { return index >= 0 && index < kCount && index != kGrenadePack; }
  // The unlock key of a weapon; empty for the always-owned 0 and 1 and for non-weapons.
  static std::string_view UnlockKey(int index);
  // Whether the stored profile owns the weapon (false for anything that is not a weapon).
  static bool IsOwned(const PrefsStore& prefs, int index);
  // An ownership flag: true for the int 1, false for 0 or a missing key; any other value is
  // logged and read as 0.
  static bool FlagIsSet(const PrefsStore& prefs, std::string_view key);
  // A stored weapon index ("EW", "TDM_Weapon"): a missing key, a value of another type, or
  // an int that is not a weapon is logged (unless missing) and gives kDefaultWeapon.
  static int StoredWeapon(const PrefsStore& prefs, std::string_view key);
};

}  // namespace trifront
