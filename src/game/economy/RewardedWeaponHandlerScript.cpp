/*
 * Grants a weapon as soon as its reward screen is enabled, by setting the weapon's unlock key in
 * the profile. OnEnable first clears other objects away, then stores the grant and fills in the
 * name and picture. It reads only the first entry of each reward list. InventoryHandler's unlock
 * table decides which keys count as valid.
 */
#include "game/economy/RewardedWeaponHandlerScript.h"

#include "game/economy/InventoryHandler.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trifront {

TRIFRONT_REGISTER(RewardedWeaponHandlerScript, Component) {
  type.Field("controllerCanvas", &RewardedWeaponHandlerScript::controllerCanvas);
  type.Field("rewardItemID", &RewardedWeaponHandlerScript::rewardItemID);
  type.Field("missionComplete", &RewardedWeaponHandlerScript::missionComplete);
  type.Field("objToDisable", &RewardedWeaponHandlerScript::objToDisable);
  type.Field("rewardWeaponSprites", &RewardedWeaponHandlerScript::rewardWeaponSprites);
  type.Field("rewardWeaponImage", &RewardedWeaponHandlerScript::rewardWeaponImage);
  type.Field("rewardText", &RewardedWeaponHandlerScript::rewardText);
  type.Field("gunName", &RewardedWeaponHandlerScript::gunName);
  type.Field("currentGun", &RewardedWeaponHandlerScript::currentGun);
  type.Field("nameShown", &RewardedWeaponHandlerScript::nameShown);
}

namespace {
// Only a weapon's unlock key may be set: a misspelt key would grant nothing and leave a
// stray key in the profile.
bool IsUnlockKey(const std::string& key) {
  for (int item = 0; item < InventoryHandler::kItems; ++item) {
    const char* k = InventoryHandler::UnlockKey(item);
    // Items 0, 1 and the grenade pack have no key, and comparing a string with a null pointer is
    // undefined, so null is tested first.
    if (k && key == k) return true;
  }
  return false;
}
}  // namespace

void RewardedWeaponHandlerScript::OnEnable() {
  for (const ObjectHandle& o : objToDisable) {
    if (SceneObject* object = o.Get()) object->SetActive(false);
  }
  PrefsStore& prefs = GamePrefs(GetEngine());
  // The test for an empty list must come first, because front() needs an element. A refused key
  // stops only the grant: the gun number, name and picture below are still handled.
  if (gunName.empty() || !IsUnlockKey(gunName.front())) {
    Log::Error("{}: RewardedWeaponHandlerScript.gunName[0] '{}' is no weapon's unlock key; nothing is granted",
               Object().Name(), gunName.empty() ? std::string() : gunName.front());
  } else {
    // Enabling the screen again writes the same 1, so a repeat changes nothing.
    prefs.SetInt(gunName.front(), 1);
  }
  if (!currentGun.empty()) prefs.SetInt(keys::kCurrentGun, currentGun.front());
  if (ui::Text* t = rewardText.Get(); t && !nameShown.empty()) t->text = nameShown.front();
  if (ui::Image* i = rewardWeaponImage.Get(); i && !rewardWeaponSprites.empty()) i->sprite = rewardWeaponSprites.front();
}

}  // namespace trifront
