/*
 * Finds the world a component draws in and keeps the mesh renderer list dense. Each renderer
 * stores its own index in worldSlot, with -1 meaning not listed, so Add and Remove need no search
 * and a repeated call does nothing.
 */
#include "platform/render/RenderWorld.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

#include "platform/engine/Time.h"

#include <cassert>

namespace trifront::render {

RenderWorld* RenderWorld::Of(const Component& component) {
  Engine& engine = component.GetEngine();
  auto* render = engine.GetSystem<RenderSystem>();
  if (!render) return nullptr;
  render->World().UseClock(engine.GetTime());
  return &render->World();
}

float RenderWorld::DeltaTime() const { return clock ? clock->deltaTime : 1.0f / 60; }
float RenderWorld::Seconds() const { return clock ? static_cast<float>(clock->time) : 0.0f; }

void RenderWorld::Add(MeshRenderer& r) {
  if (r.worldSlot >= 0) return;
  r.worldSlot = static_cast<int>(renderers.size());
  renderers.push_back(&r);
}

void RenderWorld::Remove(MeshRenderer& r) {
  if (r.worldSlot < 0) return;
  const auto slot = static_cast<size_t>(r.worldSlot);
  assert(slot < renderers.size() && renderers[slot] == &r);
  // Removing A from A, B, C leaves C, B. When r is itself the last, this is a self-assignment, so
  // its slot is cleared only after the swap.
  renderers[slot] = renderers.back();
  renderers[slot]->worldSlot = static_cast<int>(slot);
  renderers.pop_back();
  r.worldSlot = -1;
}

}  // namespace trifront::render
