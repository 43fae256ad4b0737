#pragma once
// The screen crosshair: one crosshair object per weapon number, and the aim ray that tints
// it. A ray of `range` metres along the view against the layers of `mask`: on the enemies'
// layer (25) the crosshair turns red and, in auto-fire mode ("_ZarvoAutoFireBtnState" 1),
// the weapon starts firing by itself; on anything else it turns green and auto fire stops,
// unless the player holds the fire button. A ray that hits nothing changes nothing.
//
// The ray starts at aimFrom, or, without one, at the player's camera (the crosshair itself
// lives on the HUD canvas, whose transform is not in the world). While the player zooms in,
// the weapon's own sights aim: the tinted images hide, as the HUD's own crosshair does, and
// the ray goes on working.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

namespace fps {
class PlayerEventHandler;
class PlayerInput;
class WeaponHandler;
}  // namespace fps
namespace ui {
class Image;
}

class TPSCrossHairHandler : public Component {
  TRIFRONT_COMPONENT(TPSCrossHairHandler)
 public:
  static constexpr int kEnemyLayer = 25;
  static constexpr Color kOnEnemy{1, 0, 0, 1};
  static constexpr Color kOffEnemy{0, 1, 0, 1};

  std::vector<ObjectHandle> crossHairs;       // one per weapon number
  ObjectHandle idleCrossHair;                 // run time: first child of the active crosshair
  Handle<ui::Image> idleCrossHairImage;       // run time: its image
  std::vector<Handle<ui::Image>> newCrossHair;  // the images that are tinted
  int mask = ~(1 << 2);                       // layers the aim ray sees (all but "Ignore Raycast")
  float range = 200;                          // metres
  ObjectHandle aimFrom;                       // where the ray starts, along its forward; the player's camera if none

  void OnCreate() override;
  void OnStart() override;  // finds the rig once every object of the scene is made
  void OnUpdate() override;

  // Shows crosshair number weaponID; the others stay as they are.
  void ChangeWeaponByID(int weaponID);
  // Whether the last ray that hit something hit an enemy.
  bool OnEnemy() const { return onEnemy; }

 private:
  void Tint(const Color& color);
  void ShowImages(bool shown);

  Handle<fps::WeaponHandler> weapons;  // the rig, whose own colliders the ray passes
  Handle<fps::PlayerEventHandler> hub;  // the player's zoom
  bool imagesShown = true;
  bool onEnemy = false;
};

}  // namespace trifront
