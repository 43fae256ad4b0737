#pragma once
// Turns the render world into a FramePlan: culls each renderer against each camera's view,
// sorts what is left by mesh and material (blended ones by distance), and packs the
// instance data. Keeps its buffers from frame to frame, so a steady frame allocates nothing.

#include "platform/engine/Math.h"
#include "platform/render/FramePlan.h"
#include "platform/render/RenderQuality.h"

#include <cstdint>
#include <vector>

namespace trifront::render {

class DecalPool;
class ParticlePool;
class RenderWorld;
struct Frustum;

class FrameBuilder {
 public:
  // views: cameras drawn into rectangles among the UI this frame, each given a pass of its own.
  void Build(const RenderWorld& world, Vec2 screen, const QualityPreset& quality, FramePlan& plan,
             const std::vector<UiCameraView>& views = {});

 private:
  struct Object {
    bool drawable = false;
    bool blended = false;
    bool casts = false;
    bool cutout = false;  // its material cuts texels out
    MeshId mesh = kNoMesh;
    MaterialId material = kNoMaterial;
    int layer = 0;
    Vec3 center{0, 0, 0};  // world bounding sphere
    float radius = 0;
  };
  struct Item {
    uint64_t key;
    uint32_t object;
  };
  struct Far {
    float distance;
    uint32_t index;
  };

  void Gather(const RenderWorld& world);
  void AddPass(const Camera& camera, float aspect, bool weapon, FramePlan& plan);
  // Fits the sun's cascades to the camera's view and gathers their casters.
  void PlanShadows(const Camera& camera, float aspect, const QualityPreset& quality, float distance, FramePlan& plan);
  void AddCasters(const Mat4& lightView, Vec3 centre, float radius, ShadowCascade& cascade, FramePlan& plan);
  void Look(const RenderWorld& world, FramePlan& plan);
  void AddParticles(const ParticlePool& pool, uint32_t mask, const Frustum& frustum, CameraPass& pass, FramePlan& plan);
  void AddDecals(const DecalPool& pool, const Frustum& frustum, CameraPass& pass, FramePlan& plan);
  static void PickPointLights(const RenderWorld& world, CameraPass& pass);

  std::vector<Object> objects;  // one per renderer, in the world's order
  std::vector<Item> items;
  std::vector<Far> blendedParticles;
  std::vector<const Camera*> cameras;
  const RenderWorld* current = nullptr;
};

}  // namespace trifront::render
