#include "platform/render/FrameBuilder.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

namespace trifront::render {

namespace {

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The six planes of a view-projection's frustum, pointing inwards (Gribb and Hartmann).
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    const Mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (auto& p : planes) p /= glm::length(Vec3(p));
  }
  bool Touches(const Vec3& c, float r) const {
    for (const auto& p : planes) {
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    }
    return true;
  }
};

}  // namespace

void FramePlan::Clear() {
  passes.clear();
  batches.clear();
  instances.clear();
  objectsDrawn = objectsCulled = 0;
}

void FrameBuilder::Gather(const RenderWorld& world) {
  const auto& renderers = world.Renderers();
  objects.resize(renderers.size());
  const auto& meshes = MeshLibrary::Global();
  const auto& materials = MaterialLibrary::Global();
  for (size_t i = 0; i < renderers.size(); ++i) {
    MeshRenderer& r = *renderers[i];
    Object& o = objects[i];
    o.drawable = r.Resolve(o.mesh, o.material);
    if (!o.drawable) continue;
    const Mat4& model = r.GetTransform().LocalToWorld();
    const MeshBounds& bounds = meshes.Bounds(o.mesh);
    o.center = Vec3(model * Vec4(bounds.center, 1));
    const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    o.radius = bounds.radius * scale;
    o.blended = materials.Get(o.material).color.a * r.color.a < 0.999f;
    o.layer = r.Object().Layer();
  }
}

void FrameBuilder::PickPointLights(const RenderWorld& world, CameraPass& pass) {
  // Keeps the nearest few, by insertion into a short sorted array.
  float distances[kPointLightLimit];
  for (const PointLight* light : world.PointLights()) {
    if (light->intensity <= 0 || light->range <= 0) continue;
    const Vec3 at = light->GetTransform().Position();
    const float d = glm::distance(at, pass.position);
    int slot = pass.pointLightCount;
    while (slot > 0 && distances[slot - 1] > d) --slot;
    if (slot >= kPointLightLimit) continue;
    const int last = std::min(pass.pointLightCount, kPointLightLimit - 1);
    for (int i = last; i > slot; --i) {
      distances[i] = distances[i - 1];
      pass.pointLights[i] = pass.pointLights[i - 1];
    }
    distances[slot] = d;
    pass.pointLights[slot] = {at, Rgb(light->color) * light->intensity, light->range};
    pass.pointLightCount = std::min(pass.pointLightCount + 1, kPointLightLimit);
  }
}

void FrameBuilder::AddPass(const Camera& camera, float aspect, FramePlan& plan) {
  CameraPass pass;
  pass.viewProjection = camera.Projection(aspect) * camera.View();
  pass.position = camera.GetTransform().Position();
  pass.clearColor = camera.clearColor;
  pass.clearMode = camera.clearMode;
  pass.firstBatch = static_cast<uint32_t>(plan.batches.size());
  PickPointLights(*current, pass);

  const Frustum frustum(pass.viewProjection);
  const Vec3 forward = camera.GetTransform().Forward();
  const auto mask = static_cast<uint32_t>(camera.cullingMask);
  items.clear();
  for (size_t i = 0; i < objects.size(); ++i) {
    const Object& o = objects[i];
    if (!o.drawable || !(mask & (1u << o.layer))) continue;
    if (!frustum.Touches(o.center, o.radius)) {
      ++plan.objectsCulled;
      continue;
    }
    uint64_t key;
    if (o.blended) {
      // After every opaque one, farthest first.
      const float distance = std::max(0.0f, glm::dot(o.center - pass.position, forward));
      key = (uint64_t{1} << 63) | (uint64_t{~std::bit_cast<uint32_t>(distance)} << 16);
    } else {
      key = (uint64_t{o.mesh} << 32) | o.material;
    }
    items.push_back({key, static_cast<uint32_t>(i)});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });

  const auto& renderers = current->Renderers();
  for (const Item& item : items) {
    const Object& o = objects[item.object];
    DrawBatch* batch = plan.batches.size() > pass.firstBatch ? &plan.batches.back() : nullptr;
    if (!batch || batch->mesh != o.mesh || batch->material != o.material || batch->blended != o.blended) {
      plan.batches.push_back({o.mesh, o.material, static_cast<uint32_t>(plan.instances.size()), 0, o.blended});
      batch = &plan.batches.back();
    }
    MeshRenderer& r = *renderers[item.object];
    const Mat4& model = r.GetTransform().LocalToWorld();
    plan.instances.push_back({model, glm::inverseTranspose(glm::mat3(model)), Vec4(r.color.r, r.color.g, r.color.b, r.color.a)});
    ++batch->instanceCount;
  }
  plan.objectsDrawn += static_cast<int>(items.size());
  pass.batchCount = static_cast<uint32_t>(plan.batches.size()) - pass.firstBatch;
  plan.passes.push_back(pass);
}

void FrameBuilder::Build(const RenderWorld& world, Vec2 screen, FramePlan& plan) {
  plan.Clear();
  current = &world;

  if (const DirectionalLight* light = world.Light()) {
    plan.lightDirection = -light->GetTransform().Forward();
    plan.lightColor = Rgb(light->color) * std::max(0.0f, light->intensity);
    plan.ambient = Rgb(light->ambient);
  } else {
    // Without a light, colours show as they are.
    plan.lightDirection = {0, 1, 0};
    plan.lightColor = {0, 0, 0};
    plan.ambient = {1, 1, 1};
  }
  const RenderSettings* settings = world.Settings();
  plan.fog = settings && settings->fog;
  if (plan.fog) {
    plan.fogColor = Rgb(settings->fogColor);
    plan.fogStart = std::max(0.0f, settings->fogStart);
    plan.fogEnd = std::max(plan.fogStart + 0.01f, settings->fogEnd);
  }

  cameras.assign(world.Cameras().begin(), world.Cameras().end());
  if (cameras.empty()) return;
  // Insertion sort: stable, so cameras of equal depth keep the order they were enabled in,
  // and free of the buffer std::stable_sort would allocate.
  for (size_t i = 1; i < cameras.size(); ++i) {
    for (size_t j = i; j > 0 && cameras[j - 1]->depth > cameras[j]->depth; --j) std::swap(cameras[j - 1], cameras[j]);
  }
  Gather(world);
  const float aspect = screen.x / std::max(screen.y, 1.0f);
  for (const Camera* camera : cameras) AddPass(*camera, aspect, plan);
}

}  // namespace trifront::render
