/*
 * OnStart fixes the deadline, overwriting any dieTime set in the scene; OnUpdate compares it with
 * game time and requests destruction once.
 */
#include "game/effects/SelfDestruct.h"

#include "platform/engine/Time.h"

namespace trifront {

TRIFRONT_REGISTER(SelfDestruct, Component) {
  type.Field("lifeTime", &SelfDestruct::lifeTime);
  type.Field("dieTime", &SelfDestruct::dieTime);
}

void SelfDestruct::OnStart() { dieTime = static_cast<float>(GetTime().time) + lifeTime; }

void SelfDestruct::OnUpdate() {
  if (GetTime().time >= dieTime && !Object().IsDestroying()) GetEngine().Destroy(Object());
}

}  // namespace trifront
