#pragma once
// The mission HUD's objective pieces in one place: the plant button with its bar, the
// detonate button, the key counter, the waypoint arrow with its distance label and the
// door's bar. Objectives placed from templates cannot name the HUD, so a reference they are
// left without is taken from here when they are created. The HUD's plant and detonate
// buttons act on the spot the player stands in.

#include "platform/engine/Registry.h"

namespace trifront {

class BombAdjuster;
class BombTriggerScript;
namespace ui {
class Image;
class Text;
}  // namespace ui

class ObjectiveHud : public Component {
  TRIFRONT_COMPONENT(ObjectiveHud)
 public:
  static inline Handle<ObjectiveHud> Instance;  // the last created

  ObjectHandle plantUi;              // the plant button and its bar
  Handle<ui::Image> plantBar;        // filled; its parent's image is the bar's frame
  ObjectHandle detonateButton;
  ObjectHandle keysHolder;           // the key counter's group, shown on key levels
  Handle<ui::Text> keyCounter;
  Handle<ui::Image> keyIcon;
  ObjectHandle routeHolder;          // the arrow and its label, shown on waypoint levels
  ObjectHandle arrow;
  Handle<ui::Text> distance;
  ObjectHandle doorUi;               // the door's bar and hint
  Handle<ui::Image> doorBar;
  Handle<BombAdjuster> plantSpot;            // run time: the plant spot the player is in
  Handle<BombTriggerScript> detonationSpot;  // run time: the detonation spot the player is in

  void OnCreate() override;

  void OnPlantDown();
  void OnPlantUp();
  void OnDetonate();
};

}  // namespace trifront
