/*
 * Copies a weapon's display name into the Text on its own object, working from the object name
 * held in another label. Refresh runs on enable and on every update, but it reads the weapon's
 * template only when the source text has changed since the last run.
 */
#include "game/menus/WeaponNameCaption.h"

#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Log.h"
#include "platform/fps/Weapon.h"
#include "platform/ui/Text.h"

namespace trifront {

TRIFRONT_REGISTER(WeaponNameCaption, Component) { type.Field("source", &WeaponNameCaption::source); }

std::string WeaponNameCaption::DisplayName(Engine& engine, const std::string& objectName) {
  ContentLibrary* content = engine.GetSystem<ContentLibrary>();
  if (!content || objectName.empty()) return {};
  Diagnostics diagnostics;
  std::string error;
  const SceneObject* prototype =
      content->Templates().Get("fps/weapons/" + objectName, TemplateLibrary::Use::Reference, diagnostics, error);
  const fps::Weapon* weapon = prototype ? prototype->GetComponent<fps::Weapon>() : nullptr;
  return weapon ? weapon->displayName : std::string();
}

void WeaponNameCaption::Refresh() {
  const ui::Text* from = source.Get();
  ui::Text* caption = GetComponent<ui::Text>();
  // Without shown, a source that starts empty would equal the initial shownFor, and the caption
  // would keep whatever text it was set up with.
  if (!from || !caption || (shown && from->text == shownFor)) return;
  // Remembered before the lookup, so a name that fails is not looked up and logged again every
  // frame.
  shownFor = from->text;
  shown = true;
  std::string name = DisplayName(GetEngine(), shownFor);
  if (name.empty() && !shownFor.empty()) {
    Log::Error("{}: '{}' is no weapon's object name; it is shown as it stands", Object().Path(), shownFor);
    name = shownFor;
  }
  caption->text = name;
}

}  // namespace trifront
