/*
 * Turns a spawner's settings into one configured soldier. OnStart launches a sequence that waits
 * and then calls SpawnEnemyPrefab, which copies the template and sets look, health and behaviour
 * on the copy. The settings go on after the copy exists, so they replace the template's values. A
 * missing template or look is logged, and a missing component on the copy is skipped silently.
 */
#include "game/enemies/EnemyGenerator.h"

#include "platform/ai/Soldier.h"
#include "platform/ai/SoldierHealth.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace trifront {

TRIFRONT_REGISTER(EnemyGenerator, Component) {
  type.Field("enemyPrefab", &EnemyGenerator::enemyPrefab);
  type.Field("enemyPower", &EnemyGenerator::enemyPower);
  type.Field("spawnPoint", &EnemyGenerator::spawnPoint);
  type.Field("AI_ID", &EnemyGenerator::AI_ID);
  type.Field("behaviour_ID", &EnemyGenerator::behaviour_ID);
  type.Field("spawnTime", &EnemyGenerator::spawnTime);
  type.Field("isAssignRandomTexture", &EnemyGenerator::isAssignRandomTexture);
  type.Field("faceMaterials", &EnemyGenerator::faceMaterials);
  type.Field("bodyMaterials", &EnemyGenerator::bodyMaterials);
  type.Operation("SpawnEnemyPrefab", &EnemyGenerator::SpawnEnemyPrefab);
}

void EnemyGenerator::OnStart() { StartSequence(SpawnEnemy(), "SpawnEnemy"); }

// The wait lives in this coroutine; SpawnEnemyPrefab itself has none. That method is also a
// registered operation, and a direct call spawns at once.
Sequence EnemyGenerator::SpawnEnemy() {
  co_await WaitSeconds(spawnTime);
  SpawnEnemyPrefab();
}

void EnemyGenerator::SpawnEnemyPrefab() {
  const SceneObject* prototype = enemyPrefab.Get();
  if (!prototype) {
    Log::Error("EnemyGenerator on '{}': no enemyPrefab; nobody spawns", Object().Path());
    return;
  }
  const SceneObject* at = spawnPoint ? spawnPoint.Get() : &Object();
  // The identity rotation is used, so turning the spawn point has no effect on how the soldier
  // faces.
  SceneObject& copy = GetEngine().Spawn(*prototype, at->GetTransform().Position(), Quat(1, 0, 0, 0));
  // Holds only the latest copy: another call creates another soldier and replaces this handle.
  spawned = &copy;
  // Gives 0, 1 or 2. It is drawn even when no look is assigned, so the flag doesn't change how
  // many random numbers are used.
  const int look = GetRandom().Range(0, kLooks);
  if (isAssignRandomTexture) AssignLook(copy, look);
  if (auto* health = copy.GetComponent<SoldierHealth>()) health->SetHealth(static_cast<float>(enemyPower));
  if (auto* soldier = copy.GetComponent<Soldier>()) {
    // The IDs are mapped, not copied: AI_ID 2 gives style 0, and behaviour_ID 7 gives idle
    // behaviour 2.
    soldier->combatStyle = CombatStyleFor(AI_ID);
    soldier->idleBehaviour = IdleBehaviourFor(behaviour_ID);
  }
}

void EnemyGenerator::AssignLook(SceneObject& copy, int look) const {
  const size_t i = static_cast<size_t>(look);
  // Both lists are checked against the same index. With two face materials, looks 0 and 1 work and
  // look 2 is logged, leaving the template's materials.
  if (i >= faceMaterials.size() || i >= bodyMaterials.size()) {
    Log::Error("EnemyGenerator on '{}': look {} needs faceMaterials and bodyMaterials of 3 entries", Object().Path(),
               look);
    return;
  }
  const SceneObject* face = copy.FindChild(kFacePath);
  const SceneObject* body = copy.FindChild(kBodyPath);
  auto* faceRenderer = face ? face->GetComponent<render::MeshRenderer>() : nullptr;
  auto* bodyRenderer = body ? body->GetComponent<render::MeshRenderer>() : nullptr;
  // Both renderers must be found before either is changed, so a soldier never gets a new face on
  // its old body.
  if (!faceRenderer || !bodyRenderer) {
    Log::Error("EnemyGenerator on '{}': the soldier has no renderers at {} and {}; its look stays", Object().Path(),
               kFacePath, kBodyPath);
    return;
  }
  faceRenderer->SetMaterial(faceMaterials[i].name);
  bodyRenderer->SetMaterial(bodyMaterials[i].name);
}

}  // namespace trifront
