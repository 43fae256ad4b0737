#pragma once
// What a component implements, next to deriving from Component, to take hits: the player's
// damage handler, damageable props, a soldier's health. See HitDelivery.h for who gets a hit.

#include "platform/fps/Hit.h"

namespace trifront::fps {

class HitReceiver {
 public:
  virtual ~HitReceiver() = default;
  virtual void OnHit(const Hit& hit) = 0;
};

}  // namespace trifront::fps
