#pragma once
// The game's part of a soldier: the health bar above its head, shown for 2 s on a hit, its
// gun freed, hidden and later destroyed at death, and an optional coin burst.

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace trifront {

class SoldierHealth;
namespace ui {
class Image;
}

class EnemyController : public Component {
  TRIFRONT_COMPONENT(EnemyController)
 public:
  static constexpr float kBarSeconds = 2;  // how long a hit shows the bar

  ObjectHandle enemyWeapon;            // the gun model the soldier holds
  int WeaponDestroyerTime = 60;        // seconds from the drop to the gun's removal
  ObjectHandle Enemy;                  // editor data; nothing reads it
  ObjectHandle Weapon;                 // its box collider goes on at death
  ObjectHandle HBCanvas;               // the health-bar canvas above the head
  Handle<SoldierHealth> playerHealthHandler;  // the soldier's health, found when created
  Handle<ui::Image> hBar;              // filled image: health left
  float maxAmount = 100;               // health at creation: the bar's 100% mark
  float currentHealth = 100;           // health at creation
  TemplateRef coinExplosion;           // optional: spawned at death
  ObjectHandle coinSpawnPoint;         // where the coins appear
  bool isAnimationDie = false;         // true: the death animation; false: a ragdoll

  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

  void EnablingPlayerHBCanvas();
  void AutoDisableCanvas();
  // Coins, the gun's collider on, the gun freed, hidden and destroyed later.
  void DropEnemyGun();
  void DestroyEnemyWeapon();
  // Sets the physics layer of `go` and of everything below it.
  static void ChangeLayers(SceneObject& go, int layer);
};

}  // namespace trifront
