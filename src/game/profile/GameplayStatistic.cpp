/*
 * Gives a new profile its starting values and recognises the guest names made for it. OnStart
 * hands the store and the random source to InitialiseProfile, which reads the first-run marker,
 * writes the rows of Defaults and then sets the marker. A nonzero int marker stops it before
 * anything is written. IsGuestName shares its prefix with Defaults, so both follow a change to it.
 */
#include "game/profile/GameplayStatistic.h"

#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace trifront {

TRIFRONT_REGISTER(GameplayStatistic, Component) {}

namespace {
// "Guest_" and a number of three to five digits.
constexpr std::string_view kGuestPrefix = "Guest_";
constexpr int kGuestNumberMin = 451;
// The highest number drawn is therefore 45134.
constexpr int kGuestNumberEnd = 45135;  // excluded

std::vector<std::pair<const char*, PrefsValue>> Defaults(Random& random) {
  const std::string guest = std::string(kGuestPrefix) + std::to_string(random.Range(kGuestNumberMin, kGuestNumberEnd));
  return {
      {keys::kWeaponOne, std::string("2Pistol")},
      {keys::kWeaponTwo, std::string("3Shotgun")},
      {keys::kCurrentCash, 0},
      {keys::kPlayerName, guest},
      {keys::kEW, 1},
      {keys::kIsM5, 0},
      {keys::kIsAK47, 0},
      {keys::kIsAdShotGun, 0},
      {keys::kIsSniper, 0},
      {keys::kIsHMG, 0},
      {keys::kIsGatling, 0},
      {keys::kIsGrenadeLauncher, 0},
      {keys::kIsCQ, 0},
      {keys::kIsScarl, 0},
      {keys::kIsPDR, 0},
      {keys::kPoolEnvProgress, 1},
      {keys::kTurrenEnvProgress, 1},
      {keys::kForestEnvProgress, 1},
      {keys::kTDM_PoolEnvProgress, 1},
      {keys::kTDM_TurrenEnvProgress, 1},
      {keys::kTDM_ForestEnvProgress, 1},
      {keys::kGrenadeCounter, 3},
      {keys::kIsAutoFire, 0},
      {keys::kSensivity, 1},
  };
}
}  // namespace

void GameplayStatistic::OnStart() { InitialiseProfile(GamePrefs(GetEngine()), GetRandom()); }

bool GameplayStatistic::InitialiseProfile(PrefsStore& prefs, Random& random) {
  const auto markerType = prefs.TypeOf(keys::kV1_0);
  // A missing marker and an int 0 both go on to write every default, over values already stored.
  if (markerType == PrefsType::Int && prefs.GetInt(keys::kV1_0) != 0) return false;
  // A marker of another type is a damaged value, not a new player: starting over would
  // throw away their cash and progress, so only keys that are missing get their default.
  const bool damagedMarker = markerType.has_value() && markerType != PrefsType::Int;
  if (damagedMarker) {
    Log::Error("profile: first-run marker '{}' is stored as {}, not int; keeping the profile and writing only "
               "the defaults it lacks",
               keys::kV1_0, PrefsTypeName(*markerType));
  }
  for (auto& [key, value] : Defaults(random)) {
    if (damagedMarker && prefs.HasKey(key)) continue;
    prefs.Set(key, std::move(value));
  }
  // After a damaged marker this also puts an int in its place, so the next start returns early.
  prefs.SetInt(keys::kV1_0, 1);
  return true;
}

bool GameplayStatistic::IsGuestName(std::string_view name) {
  // The bare prefix is refused here because all_of is true for an empty range.
  if (!name.starts_with(kGuestPrefix) || name.size() == kGuestPrefix.size()) return false;
  const std::string_view number = name.substr(kGuestPrefix.size());
  // The number of digits is not checked: "Guest_7" passes as "Guest_451" does, while "Guest_4a"
  // fails.
  return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace trifront
