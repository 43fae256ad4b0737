#pragma once
// Physics layers the soldiers use. Sight rays look past both, so a soldier never hides
// behind a comrade's arm or a fallen body.

#include "platform/physics/PhysicsQuery.h"

namespace trifront::ai {

inline constexpr int kSoldierLayer = 25;  // hit zones of living soldiers ("Enemies")
inline constexpr int kRagdollLayer = 26;  // limbs of fallen soldiers ("Ragdoll")

// What a line of sight or a line of fire is stopped by: the world and the player.
inline constexpr uint32_t kSightMask = ~(LayerBit(kSoldierLayer) | LayerBit(kRagdollLayer));

}  // namespace trifront::ai
