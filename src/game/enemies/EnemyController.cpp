/*
 * Keeps a soldier's health bar in step with its health and handles what it leaves behind at death.
 * EnemyHealth drives it: a hit calls EnablingPlayerHBCanvas, which shows the bar and books its
 * hiding, and a death calls DropEnemyGun. In between, OnUpdate copies the health into the bar, but
 * only while the canvas is shown.
 */
#include "game/enemies/EnemyController.h"

#include "game/flow/SceneUi.h"
#include "platform/ai/SoldierHealth.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace trifront {

TRIFRONT_REGISTER(EnemyController, Component) {
  type.Field("enemyWeapon", &EnemyController::enemyWeapon);
  type.Field("WeaponDestroyerTime", &EnemyController::WeaponDestroyerTime);
  type.Field("Enemy", &EnemyController::Enemy);
  type.Field("Weapon", &EnemyController::Weapon);
  type.Field("HBCanvas", &EnemyController::HBCanvas);
  type.Field("hBar", &EnemyController::hBar);
  type.Field("maxAmount", &EnemyController::maxAmount);
  type.Field("currentHealth", &EnemyController::currentHealth);
  type.Field("coinExplosion", &EnemyController::coinExplosion);
  type.Field("coinSpawnPoint", &EnemyController::coinSpawnPoint);
  type.Field("isAnimationDie", &EnemyController::isAnimationDie);
  type.Operation("EnablingPlayerHBCanvas", &EnemyController::EnablingPlayerHBCanvas);
  type.Operation("AutoDisableCanvas", &EnemyController::AutoDisableCanvas);
  type.Operation("DropEnemyGun", &EnemyController::DropEnemyGun);
  type.Operation("DestroyEnemyWeapon", &EnemyController::DestroyEnemyWeapon);
}

void EnemyController::OnCreate() {
  playerHealthHandler = GetComponent<SoldierHealth>();
  // A spawner sets the soldier's health after this: the bar stays full until health falls
  // below the template's value.
  if (const SoldierHealth* health = playerHealthHandler.Get()) maxAmount = currentHealth = health->health;
}

void EnemyController::OnUpdate() {
  ui::Image* bar = hBar.Get();
  const SoldierHealth* health = playerHealthHandler.Get();
  if (!bar || !health || !IsShown(HBCanvas)) return;
  // With maxAmount 100, health 25 fills a quarter. Health 250 gives 2.5, clamped to a full bar; a
  // maxAmount of 0 counts as empty and avoids the division.
  const float fill = maxAmount > 0 ? health->health / maxAmount : 0.0f;
  bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
  if (fill <= 0) Show(HBCanvas, false);
}

void EnemyController::OnDisable() { Show(HBCanvas, false); }

// EnemyHealth calls this only while the bar is hidden, so one hiding is pending at a time on that
// path. The delayed call names its target by string, matching the operation registered above; a
// rename has to change both.
void EnemyController::EnablingPlayerHBCanvas() {
  Show(HBCanvas, true);
  CallLater("AutoDisableCanvas", kBarSeconds);
}

void EnemyController::AutoDisableCanvas() { Show(HBCanvas, false); }

// Every part is optional and skipped when its handle is empty. Without a coinSpawnPoint the coins
// appear at the soldier itself.
void EnemyController::DropEnemyGun() {
  if (const SceneObject* coins = coinExplosion.Get()) {
    const Transform& at = coinSpawnPoint ? coinSpawnPoint->GetTransform() : GetTransform();
    GetEngine().Spawn(*coins, at.Position(), at.Rotation());
  }
  if (SceneObject* weapon = Weapon.Get()) {
    if (auto* box = weapon->GetComponent<BoxCollider>()) box->SetEnabled(true);
  }
  if (SceneObject* gun = enemyWeapon.Get()) {
    if (auto* body = gun->GetComponent<Rigidbody>()) body->isKinematic = false;
    // Detached from the soldier, the gun no longer shares the fate of its hierarchy; it stays in
    // the scene, inactive, until its own timed removal.
    gun->SetParent(nullptr);
    gun->SetActive(false);
  }
  DestroyEnemyWeapon();
}

void EnemyController::DestroyEnemyWeapon() {
  if (SceneObject* gun = enemyWeapon.Get()) {
    // A negative WeaponDestroyerTime is treated as 0, which asks for removal without delay.
    GetEngine().Destroy(*gun, static_cast<float>(std::max(0, WeaponDestroyerTime)));
  }
}

// Recurses through the children, so the whole hierarchy under go ends on the same layer, whatever
// layers its parts had before.
void EnemyController::ChangeLayers(SceneObject& go, int layer) {
  go.SetLayer(layer);
  for (const auto& child : go.Children()) ChangeLayers(*child, layer);
}

}  // namespace trifront
