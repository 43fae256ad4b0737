#pragma once
// A hand grenade in flight: a rigid body that bounces about and blows up when its fuse runs
// out (FpsSystem::Explode), on behalf of whoever threw it ("SetAttacker" with the id).

#include "platform/engine/Registry.h"
#include "platform/fps/Hit.h"

namespace trifront::fps {

class ThrownGrenade : public Component {
  TRIFRONT_COMPONENT(ThrownGrenade)
 public:
  float fuseSeconds = 2.4f;
  float explosionRadius = 7;   // metres
  float explosionDamage = 150; // health points at the centre
  float explosionForce = 14;   // newton seconds at the centre
  int attackerId = kNoAttacker;
  bool byPlayer = true;

  void SetAttacker(int id) { attackerId = id; }
  void OnEnable() override { lit = 0; }
  void OnUpdate() override;

 private:
  float lit = 0;
};

}  // namespace trifront::fps
