/*
 * Helpers that resolve a scene reference at the moment of use and skip the step when it is empty.
 * PickSprite and SetSprite work as a pair: the null that an empty list gives is accepted and
 * leaves the image unchanged.
 */
#include "game/flow/SceneUi.h"

#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trifront {

void Show(const ObjectHandle& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

void Show(const std::vector<ObjectHandle>& objects, bool shown) {
  for (const ObjectHandle& o : objects) Show(o, shown);
}

bool IsShown(const ObjectHandle& object) {
  const SceneObject* o = object.Get();
  // An object that is active itself but sits under an inactive parent counts as not shown.
  return o && o->ActiveInHierarchy();
}

void SetLabel(const Handle<ui::Text>& label, std::string text) {
  if (ui::Text* t = label.Get()) t->text = std::move(text);
}

bool PressFirstShownButton(const std::vector<Handle<ui::Button>>& buttons) {
  for (const Handle<ui::Button>& handle : buttons) {
    const ui::Button* button = handle.Get();
    if (!button || !button->Object().ActiveInHierarchy() || !button->IsInteractable()) continue;
    button->onClick.Invoke();
    // Returning straight after the press limits each call to one button, even if its handler
    // reveals another.
    return true;
  }
  return false;
}

const SpriteRef* PickSprite(const std::vector<SpriteRef>& sprites, int index, std::string_view key) {
  if (sprites.empty()) return nullptr;
  // With 3 sprites, both 3 and -1 become 0; the stored value itself is not corrected.
  if (index < 0 || static_cast<size_t>(index) >= sprites.size()) {
    Log::Error("stored '{}' = {} names no picture (there are {}); showing picture 0", key, index, sprites.size());
    index = 0;
  }
  return &sprites[static_cast<size_t>(index)];
}

void SetSprite(const Handle<ui::Image>& image, const SpriteRef* sprite) {
  ui::Image* i = image.Get();
  if (i && sprite) i->sprite = *sprite;
}

}  // namespace trifront
