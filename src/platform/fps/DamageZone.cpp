/*
 * Decides which body part a struck object stands for and how far its damage is scaled.
 */
#include "platform/fps/DamageZone.h"

#include <algorithm>

namespace trifront::fps {

TRIFRONT_REGISTER(DamageZone, Component) {
  type.Field("zone", &DamageZone::zone);
  type.Field("damageMultiplier", &DamageZone::damageMultiplier);
}

HitZone DamageZone::ZoneOf(const SceneObject& struck, float& multiplier) {
  // A disabled DamageZone counts as absent, so the tag decides.
  if (const auto* z = struck.GetComponent<DamageZone>(); z && z->Enabled()) {
    multiplier = std::max(0.0f, z->damageMultiplier);
    return z->zone;
  }
  multiplier = 1;
  return struck.CompareTag("Head") ? HitZone::Head : HitZone::Body;
}

}  // namespace trifront::fps
