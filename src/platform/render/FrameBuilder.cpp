/*
 * Turns a RenderWorld into a FramePlan of passes, batches and instances. Build runs the steps in
 * order: Look sets light, fog and sky, Gather resolves every renderer once, AddPass culls and
 * sorts for each view, and PlanShadows comes last, using the light direction from Look. Passes and
 * cascades refer to ranges of the plan's shared arrays, so each step appends and leaves earlier
 * entries in place. objects[i] belongs to Renderers()[i], and items and blendedParticles are
 * scratch space reused from pass to pass.
 */
#include "platform/render/FrameBuilder.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace trifront::render {

namespace {
Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
}  // namespace

// The six planes of a view-projection's frustum, pointing inwards (Gribb and Hartmann).
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    // glm stores columns, so the transpose makes the matrix's rows available as t[0] to t[3]. Each
    // plane is one clip condition, such as x >= -w for the first.
    const Mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // Scaled to unit normals, a plane gives distances in metres, which Touches compares with a
    // radius.
    for (auto& p : planes) p /= glm::length(Vec3(p));
  }
  // Errs towards drawing: a sphere just outside a corner can pass all six planes, but one that
  // reaches into the view is not rejected.
  bool Touches(const Vec3& c, float r) const {
    for (const auto& p : planes) {
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    }
    return true;
  }
};

// The vectors keep their memory for the next frame. Light, fog and sky are not reset here because
// Look writes them anew.
void FramePlan::Clear() {
  passes.clear();
  batches.clear();
  instances.clear();
  particles.clear();
  decals.clear();
  shadowBatches.clear();
  shadow.cascades = 0;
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
    // An object that cannot be drawn keeps old values in its other fields, so drawable must be
    // tested before they are read.
    o.drawable = r.Resolve(o.mesh, o.material);
    if (!o.drawable) continue;
    const Mat4& model = r.GetTransform().LocalToWorld();
    const MeshBounds& bounds = meshes.Bounds(o.mesh);
    o.center = Vec3(model * Vec4(bounds.center, 1));
    // The largest axis scale keeps the sphere around the whole mesh: radius 0.5 scaled by (1, 3,
    // 2) becomes 1.5.
    const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    o.radius = bounds.radius * scale;
    // Material and renderer alpha multiply, so either can make an object blended. Blended objects
    // cast no shadow.
    o.blended = materials.Get(o.material).color.a * r.color.a < 0.999f;
    o.casts = r.castShadows && !o.blended;
    o.cutout = materials.Get(o.material).alphaCutoff > 0;
    o.layer = r.Object().Layer();
  }
}

void FrameBuilder::PickPointLights(const RenderWorld& world, CameraPass& pass) {
  // Keeps the nearest few, by insertion into a short sorted array.
  float distances[kPointLightLimit];
  // Distance of the nearest light that found no place, used below to fade the last one kept.
  float nearestLeftOut = std::numeric_limits<float>::infinity();
  for (const PointLight* light : world.PointLights()) {
    if (light->intensity <= 0 || light->range <= 0) continue;
    const Vec3 at = light->GetTransform().Position();
    const float d = glm::distance(at, pass.position);
    int slot = pass.pointLightCount;
    while (slot > 0 && distances[slot - 1] > d) --slot;
    // The array is full of lights at least as near, so this one is left out.
    if (slot >= kPointLightLimit) {
      nearestLeftOut = std::min(nearestLeftOut, d);
      continue;
    }
    // Inserting into a full array pushes out its last light. That distance has to be read before
    // the shift overwrites it.
    if (pass.pointLightCount == kPointLightLimit) nearestLeftOut = std::min(nearestLeftOut, distances[kPointLightLimit - 1]);
    const int last = std::min(pass.pointLightCount, kPointLightLimit - 1);
    for (int i = last; i > slot; --i) {
      distances[i] = distances[i - 1];
      pass.pointLights[i] = pass.pointLights[i - 1];
    }
    distances[slot] = d;
    // A spot of 60 degrees stores cos 30, about 0.87. Other lights store -2, which is below any
    // cosine, so no direction lies outside their cone.
    const bool spot = light->spotAngle > 0 && light->spotAngle < 180;
    pass.pointLights[slot] = {at, Rgb(light->color) * light->intensity, light->range, light->GetTransform().Forward(),
                              spot ? std::cos(glm::radians(light->spotAngle * 0.5f)) : -2.0f};
    pass.pointLightCount = std::min(pass.pointLightCount + 1, kPointLightLimit);
  }
  // The farthest one kept fades as the nearest one left out comes as close, so walking past a
  // row of lamps hands one over to the next without a jump in the light.
  if (pass.pointLightCount == kPointLightLimit && nearestLeftOut < std::numeric_limits<float>::infinity()) {
    constexpr float kHandOverMetres = 5;
    // With the last kept light at 20 m and the nearest left out at 22 m, the factor is 0.4. It
    // reaches 0 when they are level, the moment they trade places.
    const float keep = std::clamp((nearestLeftOut - distances[kPointLightLimit - 1]) / kHandOverMetres, 0.0f, 1.0f);
    pass.pointLights[kPointLightLimit - 1].color *= keep;
  }
}

void FrameBuilder::AddPass(const Camera& camera, float aspect, bool weapon, FramePlan& plan) {
  CameraPass pass;
  const Transform& eye = camera.GetTransform();
  pass.viewProjection = (weapon ? camera.WeaponProjection(aspect) : camera.Projection(aspect)) * camera.View();
  pass.inverseViewProjection = glm::inverse(pass.viewProjection);
  pass.position = eye.Position();
  pass.right = eye.Right();
  pass.up = eye.Up();
  pass.clearColor = camera.clearColor;
  // The weapon pass clears depth and leaves the colour, so the weapon lands on top of the view
  // already drawn.
  pass.clearMode = weapon ? ClearMode::Depth : camera.clearMode;
  pass.weapon = weapon;
  pass.firstBatch = static_cast<uint32_t>(plan.batches.size());
  PickPointLights(*current, pass);

  const Frustum frustum(pass.viewProjection);
  const Vec3 forward = eye.Forward();
  auto mask = static_cast<uint32_t>(camera.cullingMask);
  // The weapon's layer is taken out of the normal view and is the only one in the weapon pass. A
  // cullingMask without that layer leaves the weapon pass empty.
  if (camera.HasWeaponPass()) {
    const uint32_t weaponBit = 1u << camera.weaponLayer;
    mask = weapon ? (mask & weaponBit) : (mask & ~weaponBit);
  }
  // Each drawn object gets a 64-bit key, and one sort of the keys gives the whole drawing order.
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
      // The bits of non-negative floats sort like the numbers themselves, and inverting them puts
      // 10 m before 5 m. Bit 63 places blended objects after opaque ones.
      key = (uint64_t{1} << 63) | (uint64_t{~std::bit_cast<uint32_t>(distance)} << 16);
    } else {
      // Equal mesh and material end up side by side and share a batch. Mesh ids must stay below
      // 2^31 to leave bit 63 clear.
      key = (uint64_t{o.mesh} << 32) | o.material;
    }
    items.push_back({key, static_cast<uint32_t>(i)});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });

  const auto& renderers = current->Renderers();
  for (const Item& item : items) {
    const Object& o = objects[item.object];
    // A batch of an earlier pass is not continued, even with the same mesh and material, because
    // each pass draws its own range.
    DrawBatch* batch = plan.batches.size() > pass.firstBatch ? &plan.batches.back() : nullptr;
    // Blended objects keep their distance order, so they share a batch only when neighbours happen
    // to match.
    if (!batch || batch->mesh != o.mesh || batch->material != o.material || batch->blended != o.blended) {
      plan.batches.push_back({o.mesh, o.material, static_cast<uint32_t>(plan.instances.size()), 0, o.blended});
      batch = &plan.batches.back();
    }
    MeshRenderer& r = *renderers[item.object];
    const Mat4& model = r.GetTransform().LocalToWorld();
    // The inverse transpose keeps normals at right angles to the surface when the scale differs
    // between axes.
    plan.instances.push_back({model, glm::inverseTranspose(glm::mat3(model)), Vec4(r.color.r, r.color.g, r.color.b, r.color.a),
                              r.receiveShadows ? 1.0f : 0.0f});
    ++batch->instanceCount;
  }
  // Counted for each pass, so an object seen by two cameras counts twice.
  plan.objectsDrawn += static_cast<int>(items.size());
  pass.batchCount = static_cast<uint32_t>(plan.batches.size()) - pass.firstBatch;
  AddParticles(current->Particles(), mask, frustum, pass, plan);
  if (!weapon) AddDecals(current->Decals(), frustum, pass, plan);
  // The pass is copied into the plan, so its ranges and counts must be complete by now.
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
    // Takes the larger of the two sizes and adds the full stretch along the velocity, so a streak
    // is not dropped while its end is still in view.
    const float reach = std::max(p.startSize, p.endSize) + glm::length(p.velocity) * p.stretch;
    if (!frustum.Touches(p.position, reach)) continue;
    if (p.blend == ParticleBlend::Alpha) {
      // Squared distances sort the same as real ones and save the root.
      const Vec3 away = p.position - pass.position;
      blendedParticles.push_back({glm::dot(away, away), i});
    } else {
      // Adding light gives the same sum in any order, so additive particles need no sorting.
      plan.particles.push_back(instance(p));
      ++pass.additiveParticles;
    }
  }
  // Alpha ones go first, farthest first; the additive ones, already appended, move behind them.
  std::sort(blendedParticles.begin(), blendedParticles.end(),
            [](const Far& x, const Far& y) { return x.distance > y.distance; });
  const size_t additiveStart = pass.firstParticle;
  for (const Far& f : blendedParticles) plan.particles.push_back(instance(live[f.index]));
  // Three additive and two alpha particles stand as A A A B B and become B B A A A. This pass's
  // particles must be the last in the array, as the rotation runs to its end.
  std::rotate(plan.particles.begin() + static_cast<ptrdiff_t>(additiveStart),
              plan.particles.begin() + static_cast<ptrdiff_t>(additiveStart + pass.additiveParticles), plan.particles.end());
  pass.alphaParticles = static_cast<uint32_t>(blendedParticles.size());
}

void FrameBuilder::AddDecals(const DecalPool& pool, const Frustum& frustum, CameraPass& pass, FramePlan& plan) {
  pass.firstDecal = static_cast<uint32_t>(plan.decals.size());
  for (const Decal& d : pool.Live()) {
    // size is the full width, so as a radius it also covers the corners of a square, which lie
    // about 0.71 of it from the centre.
    if (!frustum.Touches(d.position, d.size)) continue;
    plan.decals.push_back({d.position, d.size, d.normal, DecalPool::Opacity(d), d.tangent, static_cast<float>(d.kind)});
  }
  pass.decalCount = static_cast<uint32_t>(plan.decals.size()) - pass.firstDecal;
}

// Collects the casters of one cascade. They go into the same instances array as the camera passes,
// but into batches of their own.
void FrameBuilder::AddCasters(const Mat4& lightView, Vec3 centre, float radius, ShadowCascade& cascade,
                              FramePlan& plan) {
  cascade.firstBatch = static_cast<uint32_t>(plan.shadowBatches.size());
  items.clear();
  for (size_t i = 0; i < objects.size(); ++i) {
    const Object& o = objects[i];
    if (!o.drawable || !o.casts) continue;
    // Inside the cascade's box across the light, and anywhere towards the light.
    const Vec3 p = Vec3(lightView * Vec4(o.center, 1));
    const float reach = radius + o.radius;
    // In light space z grows away from the light. A caster wholly beyond the slice cannot shade it
    // and is dropped, while one on the light's side is kept at any distance.
    if (std::abs(p.x - centre.x) > reach || std::abs(p.y - centre.y) > reach || p.z > centre.z + reach) continue;
    // Solid casters batch by mesh alone; cut-out ones by mesh and material, for their texture.
    const MaterialId material = o.cutout ? o.material : kNoMaterial;
    items.push_back({(uint64_t{o.mesh} << 32) | material, static_cast<uint32_t>(i)});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
  const auto& renderers = current->Renderers();
  for (const Item& item : items) {
    const Object& o = objects[item.object];
    const MaterialId material = o.cutout ? o.material : kNoMaterial;
    DrawBatch* batch = plan.shadowBatches.size() > cascade.firstBatch ? &plan.shadowBatches.back() : nullptr;
    if (!batch || batch->mesh != o.mesh || batch->material != material) {
      plan.shadowBatches.push_back({o.mesh, material, static_cast<uint32_t>(plan.instances.size()), 0, false});
      batch = &plan.shadowBatches.back();
    }
    const Mat4& model = renderers[item.object]->GetTransform().LocalToWorld();
    // Only the model matrix comes from the caster; the other values are fixed, and no colour or
    // normal is looked up.
    plan.instances.push_back({model, glm::mat3(1), Vec4(1), 0});
    ++batch->instanceCount;
  }
  cascade.batchCount = static_cast<uint32_t>(plan.shadowBatches.size()) - cascade.firstBatch;
}

void FrameBuilder::PlanShadows(const Camera& camera, float aspect, const QualityPreset& quality, float distance,
                               FramePlan& plan) {
  ShadowPlan& shadow = plan.shadow;
  shadow.cascades = std::clamp(quality.shadowCascades, 0, 2);
  shadow.mapSize = quality.shadowMapSize;
  shadow.soft = quality.softShadows;
  const DirectionalLight* light = current->Light();
  // Written as !(distance > 0) so that NaN turns shadows off as well.
  if (!light || !light->shadows || light->intensity <= 0 || !(distance > 0)) shadow.cascades = 0;
  if (shadow.cascades == 0) return;

  const Transform& eye = camera.GetTransform();
  shadow.viewForward = eye.Forward();
  const float nearClip = camera.ClampedNear();
  const float farClip = std::min(distance, camera.ClampedFar());
  const float tanY = std::tan(glm::radians(camera.ClampedFieldOfView()) * 0.5f);
  // With 60 degrees and 16:9 this is 0.333 * 4.16, about 1.39: at depth d a corner lies about 1.18
  // d off the axis.
  const float corner2 = tanY * tanY * (1 + aspect * aspect);  // squared off-axis reach per metre of depth
  // The near cascade takes the first quarter: most of the screen is close by.
  const float split = shadow.cascades == 2 ? std::max(farClip * 0.25f, nearClip * 2) : farClip;
  const Vec3 towardsLight = plan.lightDirection;
  // lookAt needs an up that is not parallel to the view, so a sun nearly overhead or underfoot
  // uses Z.
  const Vec3 up = std::abs(towardsLight.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // Turns into the light's axes without moving the origin, so the texel grid below stays fixed in
  // the world while the camera moves.
  const Mat4 lightView = glm::lookAtLH(Vec3(0), -towardsLight, up);
  for (int c = 0; c < shadow.cascades; ++c) {
    const float n = c == 0 ? nearClip : split, f = c == 0 ? split : farClip;
    // The slice's bounding sphere: its size is the same however the camera turns, and its
    // centre moves in whole texels, so shadow edges stand still while the view moves.
    const float along = std::min(f, (f + n) * 0.5f * (1 + corner2));
    float radius = std::sqrt((f - along) * (f - along) + f * f * corner2);
    // Rounding up to quarter metres keeps tiny float differences from changing the texel size
    // between frames: 17.66 becomes 17.75.
    radius = std::ceil(radius * 4) / 4;
    const float texel = 2 * radius / static_cast<float>(shadow.mapSize);
    Vec3 centre = Vec3(lightView * Vec4(eye.Position() + shadow.viewForward * along, 1));
    // Snaps the centre to whole texels across the light. Without this, shadow edges would crawl as
    // the camera moves.
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    // Casters far towards the light still throw their shadow in.
    const float back = std::max(80.0f, 2 * radius);
    // The near plane is pulled back towards the light. A radius of 17.75 m puts it 97.75 m before
    // the centre, and the far plane 17.75 m behind it.
    const Mat4 projection = glm::orthoLH_NO(centre.x - radius, centre.x + radius, centre.y - radius, centre.y + radius,
                                            centre.z - radius - back, centre.z + radius);
    ShadowCascade& cascade = shadow.cascade[c];
    cascade.viewProjection = projection * lightView;
    // Clip space to the cascade's half (or whole) of the map, depth to [0, 1].
    const float width = 1.0f / static_cast<float>(shadow.cascades);
    Mat4 toMap(1);
    toMap[0][0] = 0.5f * width;
    toMap[1][1] = 0.5f;
    toMap[2][2] = 0.5f;
    // With two cascades, x from -1 to 1 maps to 0 to 0.5 for the first and 0.5 to 1 for the
    // second, side by side in one map.
    toMap[3] = Vec4(0.5f * width + width * static_cast<float>(c), 0.5f, 0.5f, 1);
    cascade.lookup = toMap * cascade.viewProjection;
    cascade.farDistance = f;
    cascade.texelMetres = texel;
    AddCasters(lightView, centre, radius, cascade, plan);
  }
}

void FrameBuilder::Look(const RenderWorld& world, FramePlan& plan) {
  if (const DirectionalLight* light = world.Light()) {
    // The plan stores the direction towards the light, the opposite of the way it shines.
    plan.lightDirection = -light->GetTransform().Forward();
    plan.lightColor = Rgb(light->color) * std::max(0.0f, light->intensity);
    plan.ambient = Rgb(light->ambient);
    plan.groundAmbient = Rgb(light->groundAmbient);
    plan.toneMap = true;
  } else {
    // Without a light, colours show as they are.
    plan.lightDirection = {0, 1, 0};
    plan.lightColor = {0, 0, 0};
    plan.ambient = plan.groundAmbient = {1, 1, 1};
    plan.toneMap = false;
  }
  const RenderSettings* settings = world.Settings();
  plan.fog = settings && settings->fog;
  if (plan.fog) {
    // Under a sky the fog takes the horizon's colour, so distant things fade into what is behind
    // them.
    plan.fogColor = Rgb(settings->sky ? settings->skyHorizon : settings->fogColor);
    plan.fogStart = std::max(0.0f, settings->fogStart);
    // The end stays at least 1 cm past the start, so the fog's ramp has a length above zero.
    plan.fogEnd = std::max(plan.fogStart + 0.01f, settings->fogEnd);
  }
  SkyLook& sky = plan.sky;
  // Clear leaves the sky alone, so it is reset here, or a scene without a sky would keep the last
  // one's colours.
  sky = SkyLook{};
  if (settings && settings->sky) {
    sky.zenith = Rgb(settings->skyZenith);
    sky.horizon = Rgb(settings->skyHorizon);
    sky.ground = Rgb(settings->skyGround);
    sky.sunColor = Rgb(settings->sunColor);
    sky.cloudColor = Rgb(settings->cloudColor);
    // sunSize is the full angle in degrees, while the cosine is of half of it, measured from the
    // sun's centre.
    sky.sunCosine = std::cos(glm::radians(std::clamp(settings->sunSize, 0.05f, 20.0f) * 0.5f));
    sky.cloudCover = std::clamp(settings->cloudCover, 0.0f, 1.0f);
  }
  sky.seconds = world.Seconds();
  // Without a sky of its own, a scene's polished surfaces mirror its ambient light.
  const bool ownSky = settings && settings->sky;
  plan.reflectZenith = ownSky ? sky.zenith : plan.ambient;
  plan.reflectHorizon = ownSky ? sky.horizon : plan.ambient;
}

void FrameBuilder::Build(const RenderWorld& world, Vec2 screen, const QualityPreset& quality, FramePlan& plan,
                         const std::vector<UiCameraView>& views) {
  plan.Clear();
  // Room for a full pool in the view and in a weapon pass, made once rather than grown
  // while an effect builds up.
  if (plan.particles.capacity() < 2 * ParticlePool::kCapacity) {
    plan.particles.reserve(2 * ParticlePool::kCapacity);
    plan.decals.reserve(2 * DecalPool::kCapacity);
    blendedParticles.reserve(ParticlePool::kCapacity);
  }
  // AddPass and PlanShadows reach the world through this pointer, so it must be set before they
  // run.
  current = &world;
  Look(world, plan);

  cameras.clear();
  for (const Camera* camera : world.Cameras()) {
    if (!camera->drawsInUi) cameras.push_back(camera);
  }
  // -1 means the view has no pass. It is set before the early return, so each view has an entry
  // even then.
  plan.uiViewPasses.assign(views.size(), -1);
  if (cameras.empty() && views.empty()) return;
  // Insertion sort: stable, so cameras of equal depth keep the order they were enabled in,
  // and free of the buffer std::stable_sort would allocate.
  for (size_t i = 1; i < cameras.size(); ++i) {
    // Depths 1, 0, 1 become 0, 1, 1 with the two equal ones in their first order, because only a
    // strictly greater depth moves.
    for (size_t j = i; j > 0 && cameras[j - 1]->depth > cameras[j]->depth; --j) std::swap(cameras[j - 1], cameras[j]);
  }
  Gather(world);
  const float aspect = screen.x / std::max(screen.y, 1.0f);
  for (const Camera* camera : cameras) {
    AddPass(*camera, aspect, false, plan);
    // The weapon follows its own camera's view directly, before a later camera draws over both.
    if (camera->HasWeaponPass()) AddPass(*camera, aspect, true, plan);
  }
  for (size_t v = 0; v < views.size(); ++v) {
    const UiCameraView& view = views[v];
    // A rectangle under a pixel wide or high gets no pass and keeps its -1, which also keeps a
    // zero height out of the aspect.
    if (!view.camera || view.rect.z < 1 || view.rect.w < 1) continue;
    // A UI view has the aspect of its own rectangle, and no weapon pass is made for it.
    AddPass(*view.camera, view.rect.z / view.rect.w, false, plan);
    plan.passes.back().inUiView = true;
    plan.passes.back().viewport = view.rect;
    plan.uiViewPasses[v] = static_cast<int>(plan.passes.size()) - 1;
  }
  // UI views by themselves plan no shadows; the plan keeps the zero cascades set by Clear.
  if (cameras.empty()) return;
  // The shadows follow the first camera, which draws the world; later ones share them.
  const RenderSettings* settings = world.Settings();
  // After the sort the front camera is the one of lowest depth. Without settings shadows reach 60
  // m.
  PlanShadows(*cameras.front(), aspect, quality, settings ? settings->shadowDistance : 60.0f, plan);
}

}  // namespace trifront::render
