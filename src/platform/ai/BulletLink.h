#pragma once
// Where the soldiers' guns meet the shooter framework's bullets: arms a spawned bullet with
// its damage, its attacker id and the shooter it must not strike.

namespace trifront {

class SceneObject;

class BulletLink {
 public:
  static void Arm(SceneObject& bullet, float damage, int attackerId, SceneObject& shooter);
};

}  // namespace trifront
