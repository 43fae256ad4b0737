#pragma once
// What a RenderSystem draws: the enabled mesh renderers, cameras, lights and render settings
// of its engine. The components join in OnEnable and leave in OnDisable, so the frame walks
// plain lists instead of searching the scene.

#include "platform/render/DecalPool.h"
#include "platform/render/ParticlePool.h"

#include <algorithm>
#include <vector>

namespace trifront {
class Component;
class Time;
}

namespace trifront::render {

class Camera;
class DirectionalLight;
class MeshRenderer;
class PointLight;
class RenderSettings;

class RenderWorld {
 public:
  // The world of the RenderSystem of a component's engine; null when there is none. The
  // world learns that engine's clock here: particles and decals age in its game time.
  static RenderWorld* Of(const Component& component);

  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void Add(Camera& c) { Join(cameras, &c); }
  void Remove(Camera& c) { Leave(cameras, &c); }
  void Add(DirectionalLight& l) { Join(lights, &l); }
  void Remove(DirectionalLight& l) { Leave(lights, &l); }
  void Add(PointLight& l) { Join(pointLights, &l); }
  void Remove(PointLight& l) { Leave(pointLights, &l); }
  void Add(RenderSettings& s) { Join(settings, &s); }
  void Remove(RenderSettings& s) { Leave(settings, &s); }

  const std::vector<MeshRenderer*>& Renderers() const { return renderers; }
  const std::vector<Camera*>& Cameras() const { return cameras; }
  const std::vector<PointLight*>& PointLights() const { return pointLights; }
  // The first enabled of each wins; later ones wait their turn.
  DirectionalLight* Light() const { return lights.empty() ? nullptr : lights.front(); }
  RenderSettings* Settings() const { return settings.empty() ? nullptr : settings.front(); }

  ParticlePool& Particles() { return particles; }
  const ParticlePool& Particles() const { return particles; }
  DecalPool& Decals() { return decals; }
  const DecalPool& Decals() const { return decals; }
  // Seconds of game time since the last step, from the engine's clock (1/60 before any
  // component has joined: tests that use the pools alone).
  float DeltaTime() const;
  float Seconds() const;  // game time since the engine started
  void UseClock(const Time& time) { clock = &time; }

 private:
  template <class T> static void Join(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T> static void Leave(std::vector<T*>& list, T* item) { std::erase(list, item); }

  std::vector<MeshRenderer*> renderers;  // unordered: removal swaps the last one in
  std::vector<Camera*> cameras;
  std::vector<DirectionalLight*> lights;
  std::vector<PointLight*> pointLights;
  std::vector<RenderSettings*> settings;
  ParticlePool particles;
  DecalPool decals;
  const Time* clock = nullptr;
};

}  // namespace trifront::render
