/*
 * Gathers line segments from physics, navigation and AI into one buffer each frame and submits
 * them to the renderer in a single call. BeginFrame settles whether the view is on, and LateUpdate
 * acts on it; a system that the engine lacks is passed over.
 */
#include "app/DebugDrawSystem.h"

#include "platform/ai/AiSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"

namespace trifront {

namespace {
constexpr Color kNavEdge{0.6f, 0.3f, 0.9f, 1};
constexpr Color kNavBoundary{1.0f, 0.2f, 0.8f, 1};
}  // namespace

void DebugDrawSystem::BeginFrame() {
  const auto* in = engine.GetSystem<input::InputSystem>();
  if (!in) return;
  for (const input::InputEvent& e : in->FrameEvents()) {
    // Repeats are skipped, so holding the key flips the view once.
    if (e.type == input::InputEvent::Type::KeyDown && !e.repeat && e.key == kToggleKey) on = !on;
  }
}

void DebugDrawSystem::LateUpdate() {
  auto* render = engine.GetSystem<render::RenderSystem>();
  auto* ai = engine.GetSystem<AiSystem>();
  // Told before the early return, so that switching off reaches them too.
  if (ai) ai->SetDebug(on);
  schedule.Update(on);
  if (!on || !render) return;
  lines.clear();
  if (const auto* physics = engine.GetSystem<PhysicsSystem>()) physics->DebugLines(lines);
  if (const auto* navigation = engine.GetSystem<NavSystem>()) {
    // AppendDebugLines adds to the lists, so last frame's edges go first.
    nav.edges.clear();
    nav.boundaries.clear();
    navigation->AppendDebugLines(nav);
    AppendNav(nav.edges, kNavEdge);
    AppendNav(nav.boundaries, kNavBoundary);
  }
  if (ai) ai->AppendDebugLines(lines);
  render->SubmitLines(lines.data(), lines.size());
}

void DebugDrawSystem::AppendNav(const std::vector<Vec3>& ends, const Color& color) {
  const Vec3 lift{0, kNavLift, 0};
  // Each two consecutive points make one segment; an odd last point is ignored.
  for (size_t i = 0; i + 1 < ends.size(); i += 2) lines.push_back({ends[i] + lift, ends[i + 1] + lift, color});
}

}  // namespace trifront
