#pragma once
// Shows the name players know a weapon by, for a label that holds the weapon's object name:
// the loadout screen keeps object names ("3Shotgun") in its labels because they are what it
// stores, and players read "Pump Shotgun" instead. The names come from the weapons' own
// templates (fps/weapons/NAME), so the game has one list of them. A name that matches no
// weapon is shown as it stands and logged once.

#include "platform/engine/Registry.h"

#include <string>

namespace trifront {

namespace ui {
class Text;
}  // namespace ui

class WeaponNameCaption : public Component {
  TRIFRONT_COMPONENT(WeaponNameCaption)
 public:
  Handle<ui::Text> source;  // holds a weapon object name; the caption is the Text on this object

  void OnEnable() override { Refresh(); }
  // The source label changes whenever a slot takes a weapon.
  void OnUpdate() override { Refresh(); }

  // The weapon's own name for an object name; empty when no weapon has it.
  static std::string DisplayName(Engine& engine, const std::string& objectName);

 private:
  void Refresh();

  std::string shownFor;
  bool shown = false;
};

}  // namespace trifront
