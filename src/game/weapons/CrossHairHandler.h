#pragma once
// The 3D crosshair: a mark drawn in the view whose look follows the weapon in hand. Each
// weapon number has its look in idleCrossHair (materials carry the pictures here); a weapon
// change puts on the new weapon's look, and one without a look of its own keeps the last.
//
// It rides in front of the player's camera: when its object is not already below the camera
// it is moved there when it starts, keeping its local placement.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

namespace fps {
class WeaponHandler;
}

class CrossHairHandler : public Component {
  TRIFRONT_COMPONENT(CrossHairHandler)
 public:
  ObjectHandle crossHair;                 // the object with the mesh renderer
  std::vector<MaterialRef> idleCrossHair;  // one look per weapon number

  void OnCreate() override;
  void OnStart() override;
  void SetWeaponOffCrossHair(int weaponID);

 private:
  void FollowWeapon();
  Handle<fps::WeaponHandler> weapons;
};

}  // namespace trifront
