#pragma once
// Short-lived looks of shots: sparks and dust where a bullet strikes, bullet holes that stay
// (the newest 64; the oldest is reused), and glowing flashes (muzzle flash, blast). All come
// from fixed pools of objects made in the active scene the first time they are needed, so a
// firefight allocates nothing once they exist.

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

#include <array>
#include <string>

namespace trifront {
class Engine;
class Scene;
}

namespace trifront::fps {

// Impact kinds by the game's surface numbering.
inline constexpr int kSurfaceConcrete = 0, kSurfaceFlesh = 3, kSurfaceGlass = 5, kSurfaceMetal = 6,
                     kSurfaceWater = 13, kSurfaceWood = 14;

class ImpactEffects {
 public:
  static constexpr size_t kPuffs = 48;
  static constexpr size_t kDecals = 64;

  explicit ImpactEffects(Engine& engine) : engine(engine) {}

  // A bullet struck a surface of this kind: a puff (sparks on metal, blood on flesh, dust
  // elsewhere) and, on hard surfaces, a bullet hole.
  void Impact(const Vec3& point, const Vec3& normal, int surface);
  // A glow of `radius` metres that shrinks away over `seconds` (muzzle flash, blast).
  void Flash(const Vec3& point, float radius, Color color, float seconds);

  void Update(float deltaSeconds);
  // The pools' objects belong to that scene: forget them.
  void Forget(const Scene& scene);

  size_t DecalsShown() const;

 private:
  struct Puff {
    ObjectHandle object;
    float age = 0, life = 0, radius = 0;
  };
  bool Ready();
  ObjectHandle Make(const char* name, const char* mesh, const char* material);
  void StartPuff(const Vec3& point, float radius, Color color, const char* material, float seconds);

  Engine& engine;
  const Scene* home = nullptr;
  std::array<Puff, kPuffs> puffs{};
  std::array<ObjectHandle, kDecals> decals{};
  size_t nextPuff = 0, nextDecal = 0, decalsUsed = 0;
};

}  // namespace trifront::fps
