#pragma once
// The debug view (--debug-draw, toggled by F3): while on, every frame the outline of each
// collider in the physics worlds (static solid green, trigger yellow, rigid body blue,
// character controller cyan) and the edges of the navigation mesh (purple between polygons,
// magenta where the walkable surface ends) and what the soldiers see, where they take cover
// and where they walk go to the renderer as lines, and the running sequences and pending
// calls are listed on screen (ScheduleOverlay). Lives in the app,
// the one layer that sees physics, navigation and rendering alike.
//
// Added after the RenderSystem, so that its BeginFrame sees the polled keys; submits in
// LateUpdate, before the renderer's EndFrame draws. A steady frame reuses its buffers.

#include "app/ScheduleOverlay.h"
#include "platform/engine/DebugLine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/nav/NavMesh.h"

#include <vector>

namespace trifront {

class Engine;

class DebugDrawSystem final : public EngineSystem {
 public:
  static constexpr const char* kToggleKey = "F3";
  // Navigation edges are lifted this many metres, so that a mesh lying a voxel below the
  // ground it was built from still shows.
  static constexpr float kNavLift = 0.05f;

  DebugDrawSystem(Engine& engine, bool on) : engine(engine), on(on), schedule(engine) {}

  bool On() const { return on; }
  void SetOn(bool value) { on = value; }
  // The lines of the last frame that was on.
  const std::vector<DebugLine>& Lines() const { return lines; }

  void BeginFrame() override;
  void LateUpdate() override;

 private:
  void AppendNav(const std::vector<Vec3>& ends, const Color& color);

  Engine& engine;
  bool on;
  std::vector<DebugLine> lines;
  NavDebugLines nav;
  ScheduleOverlay schedule;
};

}  // namespace trifront
