#pragma once
// Small steps the menus take on their scene references, each safe on a missing reference:
// a reference the scene left empty is skipped, as the menus treat every reference as
// optional unless they say otherwise.

#include "platform/engine/Handle.h"
#include "platform/engine/Registry.h"

#include <string>
#include <string_view>
#include <vector>

namespace trifront {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

void Show(const ObjectHandle& object, bool shown);
void Show(const std::vector<ObjectHandle>& objects, bool shown);
// Shown: active in the hierarchy.
bool IsShown(const ObjectHandle& object);
void SetLabel(const Handle<ui::Text>& label, std::string text);
// Back's first rule on a screen with overlays: the first button (topmost overlay first) that is
// shown and interactable is pressed as a tap would. False when none is.
bool PressFirstShownButton(const std::vector<Handle<ui::Button>>& buttons);

// Entry `index` of a picture list chosen by a stored value. A stored index outside the list
// is bad data, not a crash: it is logged (naming `key`) and entry 0 is used; null when the
// list is empty.
const SpriteRef* PickSprite(const std::vector<SpriteRef>& sprites, int index, std::string_view key);
void SetSprite(const Handle<ui::Image>& image, const SpriteRef* sprite);

}  // namespace trifront
