#pragma once
// A target of the shooting range: it takes hits like any damageable object, tips over when
// its health runs out and stands up again after standUpSeconds at full health. It may slide
// back and forth along `travel` (metres, local) at `speed` (metres per second).

#include "platform/fps/DamageableObject.h"

namespace trifront::fps {

class RangeTarget : public DamageableObject {
  TRIFRONT_COMPONENT(RangeTarget)
 public:
  float standUpSeconds = 2.0f;
  Vec3 travel{0, 0, 0};
  float speed = 2.5f;

  int TimesDown() const { return timesDown; }

  void OnCreate() override;
  void OnUpdate() override;

 protected:
  void Die() override;

 private:
  Vec3 home{0, 0, 0};
  Quat upright{1, 0, 0, 0};
  float downFor = -1;  // seconds since it fell; < 0 standing
  float phase = 0;     // metres along the way there and back
  int timesDown = 0;
};

}  // namespace trifront::fps
