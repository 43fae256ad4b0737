#include "game/objectives/KeyCollectionScript.h"

#include "game/flow/SceneUi.h"
#include "game/objectives/ObjectiveHud.h"
#include "game/objectives/ObjectiveScene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace trifront {

TRIFRONT_REGISTER(KeyCollectionScript, Component) {
  TRIFRONT_FIELDS(keysCounterTag, keyImage, pickKeySprite);
}

void KeyCollectionScript::OnCreate() {
  // A key placed from a template finds the HUD's counter, and shows it.
  const ObjectiveHud* hud = ObjectiveHud::Instance.Get();
  if (!hud || (keysCounterTag && keyImage)) return;
  if (!keysCounterTag) keysCounterTag = hud->keyCounter;
  if (!keyImage) keyImage = hud->keyIcon;
  Show(hud->keysHolder, true);
}

void KeyCollectionScript::OnStart() { WriteCounter(); }

void KeyCollectionScript::OnTriggerEnter(Collider& other) {
  // Two of the player's colliders arriving in one step take the key once.
  if (collected || !IsPlayer(other)) return;
  collected = true;
  if (ui::Image* icon = keyImage.Get()) icon->sprite = pickKeySprite;
  Object().SetActive(false);
  WriteCounter();
}

void KeyCollectionScript::WriteCounter() {
  const ui::Text* label = keysCounterTag.Get();
  if (!label) return;
  int taken = 0, keys = 0;
  for (const KeyCollectionScript* key : GetEngine().FindObjectsOfType<KeyCollectionScript>(true)) {
    // A key of a level not being played is no key of this one.
    if (key->keysCounterTag.Get() != label || !(key->collected || key->Object().ActiveInHierarchy())) continue;
    ++keys;
    taken += key->collected;
  }
  SetLabel(keysCounterTag, fmt::format("{}/{}", taken, keys));
}

}  // namespace trifront
