#pragma once
// The player's weapons: the Weapon objects below this one (under the player's camera), found
// by object name. One is current; making another current puts the current one away
// (holsterSeconds) and then takes the new one out (drawSeconds), during which it cannot fire.
//
// It ties the weapons to the player's hub: Attack, Zoom and Reload are refused unless the
// current weapon can (a reload needs room and spare rounds; zoom a weapon that zooms), and a
// weapon change stops all three. CurrentWeaponName follows the weapon being taken out, and
// WeaponChanged is sent as it comes out.
//
// Changed for this game: when a weapon is put away, every object of switchListeners is sent
// putAwayMessage, and when one is taken out takenOutMessage (putAwayMessage instead for a
// weapon that hides the crosshair). The grenade one-shot throws in three steps: the current
// weapon's name is kept and "5GrenadeThrow" made current; 0.5 s later the Attack activity
// starts (the grenade leaves the hand); 2 s after that onGrenadeThrown runs and the kept
// weapon is made current again.

#include "platform/engine/Registry.h"

#include <functional>
#include <string>
#include <vector>

namespace trifront::fps {

class FirstPersonController;
class PlayerCamera;
class PlayerEventHandler;
class Weapon;

class WeaponHandler : public Component {
  TRIFRONT_COMPONENT(WeaponHandler)
 public:
  std::string startWeapon;       // made current when the rig starts; empty: none
  int attackerId = 0;            // the player's roster id on its shots (the game's playerID)
  std::string grenadeWeapon = "5GrenadeThrow";
  std::vector<ObjectHandle> switchListeners;
  std::string putAwayMessage = "DisbleCrossHair";
  std::string takenOutMessage = "EnableCrossHair";

  // After the third step of a grenade throw (the game shows its fire button again).
  std::function<void()> onGrenadeThrown;
  // Every shot of a weapon: from the muzzle to where it ended (tracers).
  std::function<void(const Weapon&, const Vec3& from, const Vec3& to)> onShot;

  // Makes the weapon of that object name current. False (and logged) when there is none.
  bool SelectWeaponByName(const std::string& name);
  void SelectWeapon(const std::string& name) { SelectWeaponByName(name); }
  // The weapon being held or taken out; null before the first.
  Weapon* Current() const;
  // The weapon of that object name, active or not; null when none.
  Weapon* Find(std::string_view name) const;
  size_t WeaponCount() const { return weapons.size(); }
  Weapon* WeaponAt(size_t i) const;
  // Next or previous weapon in the order of the objects, among those `allowed` says yes to.
  void Cycle(int step, const std::function<bool(const Weapon&)>& allowed = {});
  bool IsSwitching() const;

  // The object of the player's hub (the rig's root), whose colliders its shots pass.
  SceneObject* RigRoot() const;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override { throwing = false; }

 private:
  Sequence ThrowGrenade();
  void TakeOut(Weapon& w);
  void Notify(const std::string& message);

  std::vector<Handle<Weapon>> weapons;  // the weapons below, in object order
  Handle<PlayerEventHandler> hub;
  Handle<PlayerCamera> eyes;
  Handle<FirstPersonController> body;
  Handle<Weapon> current, pending;
  bool throwing = false;
};

}  // namespace trifront::fps
