#pragma once
// One frame of the world, ready to draw: for every camera the batches of instances that are
// in its view, batched by mesh and material, opaque first and blended ones back to front.
// Built on the CPU alike with a window and headless.

#include "platform/engine/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/PointLight.h"

#include <cstdint>
#include <vector>

namespace trifront::render {

// Per-instance vertex data, packed as the GL attributes read it.
struct InstanceData {
  Mat4 model;         // object to world
  glm::mat3 normal;   // inverse transpose of the model's 3x3: normals under non-uniform scale
  Vec4 color;         // the renderer's colour
};
static_assert(sizeof(InstanceData) == 116);

// A camera-facing quad of a particle; axis non-zero stretches it along that world vector.
struct ParticleInstance {
  Vec3 position;  // metres, world
  float size;     // metres across
  Vec4 color;     // rgb, opacity
  Vec3 axis;      // metres: the stretch along the velocity, or zero
  float angle;    // radians, turn in the view plane (unstretched only)
};
static_assert(sizeof(ParticleInstance) == 48);

// A decal's quad lying on its surface.
struct DecalInstance {
  Vec3 position;  // metres, world
  float size;     // metres across
  Vec3 normal;
  float opacity;
  Vec3 tangent;
  float cell;     // the picture's cell in the decal atlas (its DecalKind)
};
static_assert(sizeof(DecalInstance) == 48);

struct DrawBatch {
  MeshId mesh = kNoMesh;
  MaterialId material = kNoMaterial;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
  bool blended = false;
};

struct PointLightData {
  Vec3 position{0, 0, 0};
  Vec3 color{0, 0, 0};  // colour times intensity
  float range = 1;      // metres
};

struct CameraPass {
  Mat4 viewProjection{1};
  Vec3 position{0, 0, 0};
  Color clearColor;
  ClearMode clearMode = ClearMode::Color;
  Vec3 right{1, 0, 0}, up{0, 1, 0};  // the camera's axes in the world, for billboards
  uint32_t firstBatch = 0, batchCount = 0;
  // Blended particles back to front, then the additive ones.
  uint32_t firstParticle = 0, alphaParticles = 0, additiveParticles = 0;
  uint32_t firstDecal = 0, decalCount = 0;
  bool weapon = false;  // the first-person weapon, drawn over its camera's view after a depth clear
  int pointLightCount = 0;
  PointLightData pointLights[kPointLightLimit];  // the nearest to the camera
};

struct FramePlan {
  std::vector<CameraPass> passes;
  std::vector<DrawBatch> batches;
  std::vector<InstanceData> instances;
  std::vector<ParticleInstance> particles;
  std::vector<DecalInstance> decals;
  Vec3 lightDirection{0, 1, 0};  // towards the light
  Vec3 lightColor{0, 0, 0};      // colour times intensity
  Vec3 ambient{1, 1, 1};
  bool fog = false;
  Vec3 fogColor{0, 0, 0};
  float fogStart = 0, fogEnd = 1;  // metres
  int objectsDrawn = 0, objectsCulled = 0;

  void Clear();
};

}  // namespace trifront::render
