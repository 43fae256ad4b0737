#pragma once
// Draws a tracer for the player's shots: a copy of `tracer` stretched from the muzzle to where
// the shot ended, for bullets (not blades, grenades or launched rounds). Copies come from the
// engine's pool, made ahead when it starts, so firing allocates nothing.
//
// It hooks the player's weapon handler's shot callback, keeping whatever was hooked before.

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace trifront {

namespace fps {
class Weapon;
}

class TracerSpawner : public Component {
  TRIFRONT_COMPONENT(TracerSpawner)
 public:
  TemplateRef tracer;       // a thin streak one metre long along its forward (+Z)
  int everyShot = 1;        // a tracer every this many shots [>= 1]
  float minDistance = 3;    // metres: shorter shots get none
  float width = 1;          // scale across the streak
  int prewarm = 24;         // copies made ahead

  void OnStart() override;

  // One shot from `from` to `to`; public for tests.
  void Shot(const fps::Weapon& weapon, const Vec3& from, const Vec3& to);
  int TracersSpawned() const { return spawned; }

 private:
  int shots = 0;
  int spawned = 0;
};

}  // namespace trifront
