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
}  // namespace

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

void FramePlan::Clear() {
  passes.clear();
  batches.clear();
  instances.clear();
  particles.clear();
  decals.clear();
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

void FrameBuilder::AddPass(const Camera& camera, float aspect, bool weapon, FramePlan& plan) {
  CameraPass pass;
  const Transform& eye = camera.GetTransform();
  pass.viewProjection = (weapon ? camera.WeaponProjection(aspect) : camera.Projection(aspect)) * camera.View();
  pass.position = eye.Position();
  pass.right = eye.Right();
  pass.up = eye.Up();
  pass.clearColor = camera.clearColor;
  pass.clearMode = weapon ? ClearMode::Depth : camera.clearMode;
  pass.weapon = weapon;
  pass.firstBatch = static_cast<uint32_t>(plan.batches.size());
  PickPointLights(*current, pass);

  const Frustum frustum(pass.viewProjection);
  const Vec3 forward = eye.Forward();
  auto mask = static_cast<uint32_t>(camera.cullingMask);
  if (camera.HasWeaponPass()) {
    const uint32_t weaponBit = 1u << camera.weaponLayer;
    mask = weapon ? (mask & weaponBit) : (mask & ~weaponBit);
  }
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
  AddParticles(current->Particles(), mask, frustum, pass, plan);
  if (!weapon) AddDecals(current->Decals(), frustum, pass, plan);
  plan.passes.push_back(pass);
}

void FrameBuilder::AddParticles(const ParticlePool& pool, uint32_t mask, const Frustum& frustum, CameraPass& pass,
                                FramePlan& plan) {
  pass.firstParticle = static_cast<uint32_t>(plan.particles.size());
  const auto& live = pool.Live();
  auto instance = [&](const Particle& p) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const Color& a = p.startColor;
    const Color& b = p.endColor;
    return ParticleInstance{p.position, p.startSize + (p.endSize - p.startSize) * t,
                            glm::mix(Vec4(a.r, a.g, a.b, a.a), Vec4(b.r, b.g, b.b, b.a), t), p.velocity * p.stretch,
                            glm::radians(p.angle)};
  };
  blendedParticles.clear();
  for (uint32_t i = 0; i < live.size(); ++i) {
    const Particle& p = live[i];
    if (!(mask & (1u << p.layer))) continue;
    const float reach = std::max(p.startSize, p.endSize) + glm::length(p.velocity) * p.stretch;
    if (!frustum.Touches(p.position, reach)) continue;
    if (p.blend == ParticleBlend::Alpha) {
      const Vec3 away = p.position - pass.position;
      blendedParticles.push_back({glm::dot(away, away), i});
    } else {
      plan.particles.push_back(instance(p));
      ++pass.additiveParticles;
    }
  }
  // Alpha ones go first, farthest first; the additive ones, already appended, move behind them.
  std::sort(blendedParticles.begin(), blendedParticles.end(),
            [](const Far& x, const Far& y) { return x.distance > y.distance; });
  const size_t additiveStart = pass.firstParticle;
  for (const Far& f : blendedParticles) plan.particles.push_back(instance(live[f.index]));
  std::rotate(plan.particles.begin() + static_cast<ptrdiff_t>(additiveStart),
              plan.particles.begin() + static_cast<ptrdiff_t>(additiveStart + pass.additiveParticles), plan.particles.end());
  pass.alphaParticles = static_cast<uint32_t>(blendedParticles.size());
}

void FrameBuilder::AddDecals(const DecalPool& pool, const Frustum& frustum, CameraPass& pass, FramePlan& plan) {
  pass.firstDecal = static_cast<uint32_t>(plan.decals.size());
  for (const Decal& d : pool.Live()) {
    if (!frustum.Touches(d.position, d.size)) continue;
    plan.decals.push_back({d.position, d.size, d.normal, DecalPool::Opacity(d), d.tangent, static_cast<float>(d.kind)});
  }
  pass.decalCount = static_cast<uint32_t>(plan.decals.size()) - pass.firstDecal;
}

void FrameBuilder::Build(const RenderWorld& world, Vec2 screen, FramePlan& plan) {
  plan.Clear();
  // Room for a full pool in the view and in a weapon pass, made once rather than grown
  // while an effect builds up.
  if (plan.particles.capacity() < 2 * ParticlePool::kCapacity) {
    plan.particles.reserve(2 * ParticlePool::kCapacity);
    plan.decals.reserve(2 * DecalPool::kCapacity);
    blendedParticles.reserve(ParticlePool::kCapacity);
  }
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
  for (const Camera* camera : cameras) {
    AddPass(*camera, aspect, false, plan);
    if (camera->HasWeaponPass()) AddPass(*camera, aspect, true, plan);
  }
}

}  // namespace trifront::render
