#pragma once
// A prop that blows up when shot to pieces (a fuel barrel): at 0 health it sets off a blast
// at its centre on behalf of whoever gave the last hit, and goes. A blast nearby can set it
// off in turn, a moment later, so a row of barrels goes up one after another.

#include "platform/fps/DamageableObject.h"

namespace trifront::fps {

class ExplosiveProp : public DamageableObject {
  TRIFRONT_COMPONENT(ExplosiveProp)
 public:
  float explosionRadius = 6;     // metres
  float explosionDamage = 140;   // health points at the centre
  float explosionForce = 16;     // newton seconds at the centre
  float fuseSeconds = 0.15f;     // from the killing hit to the blast

  void OnUpdate() override;

 protected:
  void Die() override;

 private:
  float fuse = -1;  // seconds left; < 0 not lit
};

}  // namespace trifront::fps
