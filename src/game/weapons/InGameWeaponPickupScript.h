#pragma once
// A weapon lying where a soldier died (the mission manager places it). Each time it shows it
// offers one of its weapons at random, with that weapon's model; the player walking into its
// trigger takes the weapon for the rest of the mission (the switch follows 0.5 s later) and
// the pick-up hides. It is taken once: further contacts before it shows again do nothing.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class SwtichingWeaponsScript;

class InGameWeaponPickupScript : public Component {
  TRIFRONT_COMPONENT(InGameWeaponPickupScript)
 public:
  static constexpr const char* kPlayerTag = "Player";

  int weaponID = 0;                     // run time: the entry on offer
  std::vector<int> weaponOrgGameID;     // the weapon indices it may offer
  std::vector<ObjectHandle> weaponModels;  // one display model per entry
  ObjectHandle pickupGameObject;        // hidden once taken
  Handle<SwtichingWeaponsScript> wSelector;  // run time: the scene's switcher

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Choose();
  bool taken = false;
};

}  // namespace trifront
