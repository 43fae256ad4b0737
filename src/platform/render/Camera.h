#pragma once
// A view into the world from its object's position, looking along its forward (+Z) with its
// up (+Y) up. Cameras draw in ascending depth, each over the ones before.

#include "platform/engine/Registry.h"

namespace trifront::render {

// Sky: the scene's sky (RenderSettings) behind everything; Color: flat clearColor.
enum class ClearMode { Color, Depth, Nothing, Sky };

class Camera : public Component {
  TRIFRONT_COMPONENT(Camera)
 public:
  float fieldOfView = 60;    // degrees, vertical [1, 179]
  float nearClip = 0.1f;     // metres [> 0]
  float farClip = 1000;      // metres [> nearClip]
  Color clearColor{0.53f, 0.68f, 0.85f, 1};  // the sky, with ClearMode::Color
  ClearMode clearMode = ClearMode::Color;
  int depth = 0;             // draw order among cameras; higher draws later
  int cullingMask = -1;      // layers drawn: bit n for layer n
  // The first-person weapon: objects (and particles) on this layer are left out of the
  // view and drawn after it, over a cleared depth, with their own field of view and clip
  // planes, so the weapon never sinks into a wall and keeps its shape while the view zooms.
  int weaponLayer = -1;            // a layer 0 to 31, or -1 for none
  float weaponFieldOfView = 55;    // degrees, vertical [1, 179]
  float weaponNearClip = 0.01f;    // metres [> 0]
  float weaponFarClip = 10;        // metres [> weaponNearClip]
  // Drawn only into the rectangles of UI views that name it (ui::ModelView), in the UI's
  // order, and never over the whole screen: a model on a menu panel.
  bool drawsInUi = false;

  void OnEnable() override;
  void OnDisable() override;

  // The enabled camera tagged "MainCamera", or null.
  static Camera* Main(const Engine& engine);

  // Clip values as drawn: out-of-range fields are clamped into range.
  float ClampedFieldOfView() const;
  float ClampedNear() const;
  float ClampedFar() const;

  Mat4 View() const;
  Mat4 Projection(float aspect) const;  // aspect = width / height
  bool HasWeaponPass() const { return weaponLayer >= 0 && weaponLayer < 32; }
  Mat4 WeaponProjection(float aspect) const;
  // Pixels from the top-left of a screen of `screen` pixels; z is the distance in front of
  // the camera in metres (negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screen) const;
  // The ray from the camera through a screen pixel: origin on the near plane, unit direction.
  void ScreenPointToRay(Vec2 pixel, Vec2 screen, Vec3& origin, Vec3& direction) const;
};

}  // namespace trifront::render

TRIFRONT_ENUM(trifront::render::ClearMode, {"Color", trifront::render::ClearMode::Color},
              {"Depth", trifront::render::ClearMode::Depth}, {"Nothing", trifront::render::ClearMode::Nothing},
              {"Sky", trifront::render::ClearMode::Sky})
