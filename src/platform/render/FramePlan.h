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
  float receiveShadows;  // 1 or 0
};
static_assert(sizeof(InstanceData) == 120);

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
  Vec3 spotAxis{0, 0, 1};
  float spotCosine = -2;  // of the cone's half-angle; -2 shines all round
};

// One slice of the view's depth, seen from the sun.
struct ShadowCascade {
  Mat4 viewProjection{1};  // world to the sun's clip space
  Mat4 lookup{1};          // world to the cascade's place in the shadow map (uv, depth)
  float farDistance = 0;   // metres along the view where this cascade ends
  float texelMetres = 0;   // world size of one shadow-map texel
  uint32_t firstBatch = 0, batchCount = 0;  // in FramePlan::shadowBatches
};

struct ShadowPlan {
  int cascades = 0;    // 0: no shadows this frame
  int mapSize = 1024;  // texels a side of one cascade
  bool soft = false;   // filtered over nine taps, else one
  Vec3 viewForward{0, 0, 1};  // of the camera the cascades follow
  ShadowCascade cascade[2];
};

struct SkyLook {
  Vec3 zenith{0.3f, 0.5f, 0.85f}, horizon{0.7f, 0.8f, 0.9f}, ground{0.35f, 0.33f, 0.3f};
  Vec3 sunColor{1, 0.95f, 0.85f}, cloudColor{1, 1, 1};
  float sunCosine = 0.9997f;  // of the disc's angular radius
  float cloudCover = 0.4f;    // [0, 1]
  float seconds = 0;          // game time: the clouds drift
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
  bool inUiView = false;  // drawn among the UI, into viewport, where its UI view stands
  glm::vec4 viewport{0, 0, 0, 0};  // x, y, width, height in pixels, top-left origin (inUiView)
  Mat4 inverseViewProjection{1};  // for the sky's view rays
  int pointLightCount = 0;
  PointLightData pointLights[kPointLightLimit];  // the nearest to the camera
};

// A camera drawn into a rectangle among the UI (RenderSystem::SubmitCameraView).
struct UiCameraView {
  const Camera* camera = nullptr;
  glm::vec4 rect{0, 0, 0, 0};  // x, y, width, height in pixels, top-left origin
};

struct FramePlan {
  std::vector<CameraPass> passes;
  std::vector<int> uiViewPasses;  // per UI camera view of the frame, its pass, or -1 when not drawn
  std::vector<DrawBatch> batches;
  std::vector<InstanceData> instances;
  std::vector<ParticleInstance> particles;
  std::vector<DecalInstance> decals;
  Vec3 lightDirection{0, 1, 0};  // towards the light
  Vec3 lightColor{0, 0, 0};      // colour times intensity
  Vec3 ambient{1, 1, 1};        // from the sky
  Vec3 groundAmbient{1, 1, 1};  // from below
  bool toneMap = false;         // highlights rolled off: on in a sunlit world
  ShadowPlan shadow;
  std::vector<DrawBatch> shadowBatches;  // material kNoMaterial, or a cut-out one whose texels cast
  Vec3 reflectZenith{1, 1, 1}, reflectHorizon{1, 1, 1};  // what polished surfaces mirror
  SkyLook sky;
  bool fog = false;
  Vec3 fogColor{0, 0, 0};
  float fogStart = 0, fogEnd = 1;  // metres
  int objectsDrawn = 0, objectsCulled = 0;

  void Clear();
};

}  // namespace trifront::render
