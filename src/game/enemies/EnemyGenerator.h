#pragma once
// A spawner in a group of soldiers: once, spawnTime seconds after it first becomes active, it
// creates one soldier from its template with the spawner's health, combat style, idle
// behaviour and, if asked, one of three looks.
//
// A look is a face and a body material: the face on the renderer at kFacePath of the copy, the
// body on the one at kBodyPath (the soldier's head and chest).

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace trifront {

class EnemyGenerator : public Component {
  TRIFRONT_COMPONENT(EnemyGenerator)
 public:
  static constexpr int kLooks = 3;
  static constexpr const char* kFacePath = "Body/Hips/Torso/Head/Face";
  static constexpr const char* kBodyPath = "Body/Hips/Torso/Chest";

  TemplateRef enemyPrefab;
  int enemyPower = 10;                    // the soldier's health
  ObjectHandle spawnPoint;                // where it appears; the spawner itself when empty
  int AI_ID = 1;                          // 1 tactical, anything else charges
  int behaviour_ID = 1;                   // 1 search, 3 wander, anything else patrols
  float spawnTime = 0;                    // seconds from the spawner's start to the spawn
  bool isAssignRandomTexture = false;
  std::vector<MaterialRef> faceMaterials;  // per look; entries 0 to 2
  std::vector<MaterialRef> bodyMaterials;  // per look; entries 0 to 2

  static int CombatStyleFor(int aiId) { return aiId == 1 ? 1 : 0; }
  static int IdleBehaviourFor(int behaviourId) { return behaviourId == 1 || behaviourId == 3 ? behaviourId : 2; }

  void OnStart() override;
  void SpawnEnemyPrefab();
  // The soldier this spawner made; null before the spawn and once it is gone.
  SceneObject* Spawned() const { return spawned.Get(); }

 private:
  Sequence SpawnEnemy();
  void AssignLook(SceneObject& copy, int look) const;
  ObjectHandle spawned;
};

}  // namespace trifront
