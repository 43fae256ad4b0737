/*
 * Keeps one wanted field of view, tempFOV, and applies it to the view late in each frame while a
 * scope is up. The slider only writes tempFOV; OnLateUpdate limits it, then hands the same value
 * to the player camera, the render camera and the slider. Out of the scope the cameras are left
 * alone and tempFOV waits for the next zoom.
 */
#include "game/weapons/SniperScript.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"

namespace trifront {

TRIFRONT_REGISTER(SniperScript, Component) {
  type.Field("FieldOfViewSetting", &SniperScript::FieldOfViewSetting);
  type.Field("deaultScopeZoomAmount", &SniperScript::deaultScopeZoomAmount);
  type.Field("zoomAdjuster", &SniperScript::zoomAdjuster);
  type.Operation("ScopeZoomAdjuster", &SniperScript::ScopeZoomAdjuster);
}

void SniperScript::OnStart() {
  Engine& engine = GetEngine();
  m_Player = engine.FindObjectOfType<fps::PlayerEventHandler>();
  m_camera = engine.FindObjectOfType<fps::PlayerCamera>();
  weapons = engine.FindObjectOfType<fps::WeaponHandler>(true);
  if (fps::PlayerCamera* eyes = m_camera.Get()) {
    myCamera = eyes->GetComponent<render::Camera>();
    // Read before any scope zoom is applied, so the unzoomed view becomes the upper limit.
    DefaultFOV = maxFOV = eyes->renderingFieldOfView;
  } else {
    Log::Error("scope zoom '{}': no player camera in the scene", Object().Path());
  }
  GetTime().SetTimeScale(1);
  tempFOV = deaultScopeZoomAmount;
}

bool SniperScript::Scoped() const {
  const fps::PlayerEventHandler* hub = m_Player.Get();
  const fps::WeaponHandler* handler = weapons.Get();
  const fps::Weapon* weapon = handler ? handler->Current() : nullptr;
  return hub && hub->Zoom.Active() && weapon && weapon->fireKind == fps::FireKind::Scoped;
}

void SniperScript::ScopeZoomAdjuster() {
  // The raw value is stored; its limits are applied in OnLateUpdate.
  if (const ui::Slider* slider = zoomAdjuster.Get()) tempFOV = slider->value;
}

void SniperScript::OnLateUpdate() {
  const bool scoped = Scoped();
  ui::Slider* slider = zoomAdjuster.Get();
  if (slider && slider->Object().ActiveSelf() != scoped) slider->Object().SetActive(scoped);
  if (!scoped) return;
  // With limits of 9 and 60, a wanted 75 becomes 60 and a wanted 5 becomes 9.
  if (tempFOV >= maxFOV) {
    tempFOV = maxFOV;
  } else if (tempFOV <= FieldOfViewSetting) {
    tempFOV = FieldOfViewSetting;
  }
  if (fps::PlayerCamera* eyes = m_camera.Get()) {
    // Also the camera's zoom target, so its easing holds this value instead of pulling away.
    eyes->SetZoomFieldOfView(tempFOV);
    eyes->renderingFieldOfView = tempFOV;
  }
  if (render::Camera* camera = myCamera.Get()) camera->fieldOfView = tempFOV;
  // Shows the limited value without calling the slider's listeners, so this write does not come
  // back as a player's move.
  if (slider) slider->SetValueWithoutNotify(tempFOV);
}

}  // namespace trifront
