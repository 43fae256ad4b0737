/*
 * Walks a fixed table that pairs positions in locks with profile flags, and deactivates the object
 * at each position whose flag is 1; nothing here switches a lock back on.
 */
#include "game/profile/UnlockStatus.h"

#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"

#include <utility>

namespace trifront {

TRIFRONT_REGISTER(UnlockStatus, Component) { type.Field("locks", &UnlockStatus::locks); }

namespace {
// Index in locks and the ownership flag that hides it.
constexpr std::pair<size_t, const char*> kLockFlags[] = {
    {0, keys::kIsM5}, {2, keys::kIsAdShotGun}, {3, keys::kIsAK47}, {4, keys::kIsCQ}, {5, keys::kIsScarl},
    {6, keys::kIsPDR}, {7, keys::kIsSniper}, {8, keys::kIsHMG}, {9, keys::kIsGatling},
};
}  // namespace

void UnlockStatus::OnEnable() {
  const PrefsStore& prefs = GamePrefs(GetEngine());
  for (const auto& [index, flag] : kLockFlags) {
    // The size test comes first, so a list shorter than the table is not read past its end.
    if (index >= locks.size() || prefs.GetInt(flag) != 1) continue;
    if (SceneObject* lock = locks[index].Get()) lock->SetActive(false);
  }
}

}  // namespace trifront
