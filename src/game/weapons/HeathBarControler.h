#pragma once
// The floating health bar of a soldier: while its canvas is shown, the bar fills to the
// soldier's health over its health when the bar started, and turns to face the player
// (the object tagged "Player"). The soldier's health is the package's SoldierHealth on this
// object or the nearest one above it. A starting health of 0 or less gives an empty bar
// (logged once), never a division by zero.

#include "platform/engine/Registry.h"

namespace trifront {

class SoldierHealth;
namespace ui {
class Image;
}

class HeathBarControler : public Component {
  TRIFRONT_COMPONENT(HeathBarControler)
 public:
  static constexpr const char* kPlayerTag = "Player";

  ObjectHandle healthCanvas;
  Handle<ui::Image> healthBar;
  float maxHealth = 0;  // health points when the bar started

  void OnStart() override;
  void OnUpdate() override;

 private:
  Handle<SoldierHealth> soldier;
  ObjectHandle player;
  bool warned = false;
};

}  // namespace trifront
