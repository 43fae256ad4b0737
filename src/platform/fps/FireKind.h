#pragma once
// How a weapon shoots.

#include "platform/engine/Registry.h"

namespace trifront::fps {

enum class FireKind {
  SemiAutomatic,  // a ray per shot; holding repeats at the weapon's rate
  Automatic,      // a ray per shot while held
  Burst,          // burstRounds at the weapon's rate, then burstPauseSeconds
  Shotgun,        // `pellets` rays in the spread per shot
  Melee,          // a short ray; no ammunition
  GrenadeThrow,   // throws the projectile template; no ammunition (the game keeps the stock)
  Launcher,       // fires the projectile template toward the aim point
  Scoped,         // a ray per shot; zooming hides the weapon and shows the scope
};

}  // namespace trifront::fps

TRIFRONT_ENUM(trifront::fps::FireKind, {"SemiAutomatic", trifront::fps::FireKind::SemiAutomatic},
              {"Automatic", trifront::fps::FireKind::Automatic}, {"Burst", trifront::fps::FireKind::Burst},
              {"Shotgun", trifront::fps::FireKind::Shotgun}, {"Melee", trifront::fps::FireKind::Melee},
              {"GrenadeThrow", trifront::fps::FireKind::GrenadeThrow},
              {"Launcher", trifront::fps::FireKind::Launcher}, {"Scoped", trifront::fps::FireKind::Scoped})
