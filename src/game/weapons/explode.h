#pragma once
// An explosive object such as a barrel: once its health is used up it blows up, once, leaving
// a copy of explosionEffect at explosionEffectLocation, and tells the scene's barrel-game
// controller (tagged "GameController", if any) that a barrel went.
//
// TakeDamage is its entry point; the player's shots and blasts reach it through their hit
// message too.

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/fps/Hit.h"

namespace trifront {

class explode : public Component {
  TRIFRONT_COMPONENT(explode)
 public:
  static constexpr const char* kControllerTag = "GameController";
  static constexpr const char* kDestroyedMessage = "BarrelDestroyed";

  TemplateRef explosionEffect;        // spawned where it blows up
  ObjectHandle explosionEffectLocation;  // where; its own position without one
  float health = 100;                 // health points
  bool bExploded = false;             // run time
  ObjectHandle gameController;        // run time: the barrel-game controller, found when created

  void OnCreate() override;
  void OnUpdate() override;
  void TakeDamage(float flDamage);
  void OnHit(const fps::Hit& hit) { TakeDamage(hit.amount); }
};

}  // namespace trifront
