#pragma once
// The scope's zoom: while the player looks through a scope, the HUD's zoom slider sets the
// field of view, held between FieldOfViewSetting (strongest zoom) and maxFOV (no zoom). The
// wanted field of view is kept between zooms for the mission and starts at
// deaultScopeZoomAmount.
//
// It works only with a scoped weapon's zoom: other weapons' zooms keep their own sights, and
// the slider is shown only while a scope is up.

#include "platform/engine/Registry.h"

namespace trifront {

namespace fps {
class PlayerCamera;
class PlayerEventHandler;
class WeaponHandler;
}  // namespace fps
namespace render {
class Camera;
}
namespace ui {
class Slider;
}

class SniperScript : public Component {
  TRIFRONT_COMPONENT(SniperScript)
 public:
  float FieldOfViewSetting = 9;       // degrees: the smallest field of view
  float deaultScopeZoomAmount = 15;   // degrees on entering the scope
  Handle<fps::PlayerEventHandler> m_Player;  // run time, found when it starts
  Handle<fps::PlayerCamera> m_camera;        // run time
  Handle<render::Camera> myCamera;           // run time: the camera on m_camera's object
  Handle<ui::Slider> zoomAdjuster;    // the HUD's zoom slider
  float DefaultFOV = 60;              // degrees; the player camera's when created
  float maxFOV = 60;                  // degrees: the largest field of view
  float tempFOV = 15;                 // degrees: the wanted field of view

  // The rig's parts are looked up once every object of the scene has been made.
  void OnStart() override;
  void OnLateUpdate() override;

  // The slider moved: its value is the wanted field of view.
  void ScopeZoomAdjuster();
  // Whether the slider governs the view now: a scoped weapon's zoom is up.
  bool Scoped() const;

 private:
  Handle<fps::WeaponHandler> weapons;
};

}  // namespace trifront
