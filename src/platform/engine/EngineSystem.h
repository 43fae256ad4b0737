#pragma once
// A platform layer that takes part in the frame (physics, navigation, input, rendering,
// audio). Systems are called in the order they were added.

namespace trifront {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnSceneLive(Scene&) {}       // a scene became live, its objects created
  virtual void OnSceneUnloading(Scene&) {}  // before the scene's objects are destroyed
  virtual void BeginFrame() {}              // input
  virtual void FixedStep(float) {}          // after the fixed updates: physics and triggers
  virtual void Update() {}                  // after the component updates
  virtual void LateUpdate() {}              // after the late updates
  virtual void EndFrame() {}                // after deferred destruction: render, present
};

}  // namespace trifront
