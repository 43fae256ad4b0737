#pragma once
// The looks of shots, on the renderer's particle and decal pools (both bounded; the oldest
// decal makes way): a puff where a bullet strikes, chosen by what the surface is made of,
// and a bullet hole on hard surfaces; the muzzle flash; a blast's fireball and scorch mark.
// Without a renderer (tests, tools) nothing is shown.

#include "platform/engine/Math.h"

namespace trifront {
class Engine;
}

namespace trifront::fps {

// Impact kinds by the game's surface numbering (Globals' matID).
inline constexpr int kSurfaceConcrete = 0, kSurfaceBrick = 1, kSurfaceDirt = 2, kSurfaceFlesh = 3,
                     kSurfaceFoliage = 4, kSurfaceGlass = 5, kSurfaceMetal = 6, kSurfaceMud = 7,
                     kSurfaceSand = 11, kSurfaceWater = 13, kSurfaceWood = 14;

class ImpactEffects {
 public:
  explicit ImpactEffects(Engine& engine) : engine(engine) {}

  // A bullet struck a surface of this kind; `lasting` is false for things that move or fall
  // (targets, soldiers), which keep no holes.
  void Impact(const Vec3& point, const Vec3& normal, int surface, bool lasting = true);
  // The muzzle flash, along `direction`, on `layer` (the first-person weapon's, so it is
  // drawn with the weapon).
  void MuzzleFlash(const Vec3& point, const Vec3& direction, int layer, float size);
  // A blast: fireball, debris and smoke, and a scorch on the ground beneath.
  void Blast(const Vec3& centre, float radius, bool scorch, const Vec3& groundPoint, const Vec3& groundNormal);

  // Counted since start (tests and the debug view).
  int Impacts() const { return impacts; }
  int HolesLeft() const { return holes; }

 private:
  Engine& engine;
  int impacts = 0;
  int holes = 0;
};

}  // namespace trifront::fps
