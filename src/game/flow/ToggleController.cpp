/*
 * Runs a switch whose slide is a progress value t going from 0 to 1, while isOn keeps the old
 * state until the slide ends. A tap only starts the slide; updates advance and draw it, and Finish
 * flips the state, stores it and draws the resting position. Enabling reads the state back from
 * the preferences, so the picture follows the stored setting.
 */
#include "game/flow/ToggleController.h"

#include "game/flow/MMSoundHandler.h"
#include "game/flow/MainMenuManager.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace trifront {

TRIFRONT_REGISTER(ToggleController, Component) {
  type.Field("isOn", &ToggleController::isOn);
  type.Field("onColorBg", &ToggleController::onColorBg);
  type.Field("offColorBg", &ToggleController::offColorBg);
  type.Field("toggleBgImage", &ToggleController::toggleBgImage);
  type.Field("toggle", &ToggleController::toggle);
  type.Field("handle", &ToggleController::handle);
  type.Field("handleTransform", &ToggleController::handleTransform);
  type.Field("handleSize", &ToggleController::handleSize);
  type.Field("onPosX", &ToggleController::onPosX);
  type.Field("offPosX", &ToggleController::offPosX);
  type.Field("handleOffset", &ToggleController::handleOffset);
  type.Field("onIcon", &ToggleController::onIcon);
  type.Field("offIcon", &ToggleController::offIcon);
  type.Field("speed", &ToggleController::speed);
  type.Field("t", &ToggleController::t);
  type.Field("switching", &ToggleController::switching);
  type.Field("isAutoFire", &ToggleController::isAutoFire);
  type.Field("isSound", &ToggleController::isSound);
  type.Operation("Switching", &ToggleController::Switching);
  type.Operation("DoYourStaff", &ToggleController::DoYourStaff);
}

namespace {
Color Lerp(const Color& a, const Color& b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

void SetAlpha(const ObjectHandle& icon, float alpha) {
  if (SceneObject* o = icon.Get()) {
    if (auto* g = o->GetComponent<ui::Graphic>()) g->color.a = alpha;
  }
}

// Goes through the menu's sound handler; where none exists, muting is skipped while the setting is
// still stored.
void MuteAll(bool mute) {
  if (MMSoundHandler* sound = MMSoundHandler::Instance.Get()) sound->SetAllAudioSource(mute);
}
}  // namespace

void ToggleController::OnCreate() {
  // A rectangle assigned in the scene is kept; only an empty one is looked up on the knob object.
  if (!handleTransform) {
    if (SceneObject* knob = handle.Get()) handleTransform = knob->GetComponent<ui::RectTransform>();
  }
  const ui::RectTransform* knob = handleTransform.Get();
  const ui::RectTransform* frame = toggle.Get();
  if (!knob || !frame) return;
  handleSize = knob->GetRect().Width();
  // Positions are measured from the middle of the frame. A frame 100 wide with a knob 40 wide and
  // a gap of 4 gives 50 - 20 - 4 = 26 when on, and -26 when off.
  onPosX = frame->GetRect().Width() / 2 - handleSize / 2 - handleOffset;
  offPosX = -onPosX;
}

void ToggleController::OnEnable() {
  const PrefsStore& prefs = GamePrefs(GetEngine());
  if (isAutoFire) {
    isOn = prefs.GetInt(keys::kIsAutoFire) == 1;
  } else if (isSound) {
    const int sound = prefs.GetInt(keys::kIsSound);
    isOn = sound == 1;
    // Only 0 and 1 change the muting; any other stored value draws the switch as off and leaves
    // the sources as they are.
    if (sound == 0) MuteAll(true);
    if (sound == 1) MuteAll(false);
  }
  // Starts at rest, because the state was just read from storage and a leftover slide would flip
  // it.
  switching = false;
  t = 0;
  Draw(0);
  // Also brings the menu's sensitivity buttons in line with the stored value when the switch
  // appears.
  if (MainMenuManager* menu = MainMenuManager::Instance.Get()) menu->OnSensivityClick(prefs.GetInt(keys::kSensivity));
}

// A panel closed mid-slide would otherwise drop a change the player already made.
void ToggleController::OnDisable() {
  if (switching) Finish();
}

void ToggleController::Switching() {
  if (switching) return;
  switching = true;
  t = 0;
}

void ToggleController::OnUpdate() {
  if (!switching) return;
  // Scaled by frame time, so the slide lasts 1 / speed seconds whatever the frame rate: at speed 5
  // it takes about 0.2 s, and a 0.02 s frame adds 0.1.
  t += speed * GetTime().deltaTime;
  if (t > 1) {
    Finish();
  } else {
    Draw(t);
  }
}

// The flip must come before both calls: DoYourStaff stores isOn, and Draw(0) shows the current
// state. Draw(0) after the flip gives the same picture as Draw(1) before it, so the slide ends
// without a jump.
void ToggleController::Finish() {
  switching = false;
  t = 0;
  isOn = !isOn;
  DoYourStaff();
  Draw(0);
}

void ToggleController::DoYourStaff() {
  PrefsStore& prefs = GamePrefs(GetEngine());
  if (isAutoFire) {
    prefs.SetInt(keys::kIsAutoFire, isOn ? 1 : 0);
  } else if (isSound) {
    MuteAll(!isOn);
    prefs.SetInt(keys::kIsSound, isOn ? 1 : 0);
  }
}

void ToggleController::Draw(float progress) {
  const float k = std::clamp(progress, 0.0f, 1.0f);
  const bool from = isOn;
  auto stateOf = [](bool on) { return on ? 1.0f : 0.0f; };
  // Sliding from on to off at a quarter of the way gives 1 + (0 - 1) * 0.25 = 0.75. Colour, icons
  // and knob all use this one value, so they stay in step.
  const float onness = stateOf(from) + (stateOf(!from) - stateOf(from)) * k;  // 1 fully on
  if (ui::Image* bg = toggleBgImage.Get()) bg->color = Lerp(offColorBg, onColorBg, onness);
  SetAlpha(onIcon, onness);
  SetAlpha(offIcon, 1 - onness);
  if (ui::RectTransform* knob = handleTransform.Get()) knob->anchoredPosition.x = offPosX + (onPosX - offPosX) * onness;
}

}  // namespace trifront
