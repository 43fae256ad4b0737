#pragma once
// The player's input: it reads the input layer's actions (FpsActions.h; config.json binds
// them to keys, mouse, game controllers and the on-screen controls) into the hub once a frame
// (PlayerEventHandler::Poll).
//
//   Move        walks (keys, the left stick, the on-screen MoveStick)
//   Turn        degrees from the TouchLook area, as they come
//   Look        the right stick, as pixels at the binding's stickSpeed past the binding's
//               dead zone: turned back into the stick's tilt, through the response curve
//               |v|^padCurve, at padLookSpeed degrees a second at full tilt
//   Fire        held: the Attack activity; letting go stops it and calls onStopFiring
//   Aim         toggles Zoom;   Crouch toggles Crouch;   Jump and Reload start theirs
//   Run         held (Left Shift, the left stick's click, the move stick pushed far up)
//   Grenade     onGrenadeButton (the game's grenade button), else the ThrowGrenade one-shot
//   Weapon1..9  onWeaponSlot, else the n-th weapon;  NextWeapon / PreviousWeapon
//               onCycleWeapon (+1, -1), else cycle through every weapon
//   Pause       onPause
// In a window, a mouse click on the look area holds the mouse (relative mode): then mouse
// motion looks (mouseSensitivity), the left button fires and the right zooms while held, and
// Escape (Back) or losing the window's focus lets it go and pauses (onPause, else the time
// scale goes to 0 until the mouse is held again). Losing the focus otherwise pauses too, until
// the window has it back.
// Look speed is scaled by the field of view (zoomed in turns slower) and by the crosshair's
// aim assist. Nothing moves while the player is dead. An action config.json leaves out
// reads as nothing.
//
// StartFiring and StopFiring are for the crosshair's automatic fire; fireBtnUsed says
// whether the fire button itself is held.

#include "platform/engine/Registry.h"
#include "platform/input/InputBindings.h"

#include <array>
#include <functional>

namespace trifront::input {
class InputSystem;
}

namespace trifront::fps {

class PlayerCamera;
class PlayerDamageHandler;
class PlayerEventHandler;
class WeaponHandler;

class PlayerInput : public Component {
  TRIFRONT_COMPONENT(PlayerInput)
 public:
  static inline Handle<PlayerInput> Instance;  // the player's, set when created

  bool mouseLook = true;           // a click on the look area holds the mouse
  float mouseSensitivity = 0.12f;  // degrees per pixel
  Vec2 padLookSpeed{220, 150};     // degrees a second at full tilt (across, up)
  float padCurve = 2;              // response exponent [1, 4]
  bool invertLook = false;

  bool fireBtnUsed = false;        // run time: the fire button is held
  float aimAssist = 1;             // run time: look speed factor the crosshair sets (0, 1]

  // Stops firing with this animation number (the game's FireTapAnim).
  std::function<void(int)> onStopFiring;
  std::function<void()> onGrenadeButton;
  std::function<void(int)> onWeaponSlot;  // 1..9
  std::function<void(int)> onCycleWeapon;  // +1 next, -1 previous
  std::function<void()> onPause;

  // Holds the mouse for looking (in a window); resumes a pause of the input's own.
  void CaptureMouse();
  // Lets it go, pausing when asked.
  void ReleaseMouse(bool pause);
  bool MouseCaptured() const;

  // For the crosshair's automatic fire.
  void StartFiring();
  void StopFiring();
  bool IsAutoFiring() const { return autoFire; }

  void OnCreate() override;
  void OnDestroy() override;

  // This frame's input into the hub; the hub calls it.
  void Gather();

 private:
  // The actions Gather reads (FpsActions.h), by their place in kActionNames.
  enum Act : size_t { kMove, kLook, kTurn, kFire, kAim, kCrouch, kJump, kReload, kGrenade, kRun, kPause, kBack,
                      kMouseLook, kMouseFire, kMouseAim, kNextWeapon, kPreviousWeapon, kWeapon1, kActCount = kWeapon1 + 9 };
  static const std::array<std::string_view, kActCount> kActionNames;

  Vec2 PadLook(Vec2 pixels, float dt);
  // The input system, with `ids` looked up again if its bindings changed since the last time.
  const input::InputSystem* Bound();
  bool Held(Act action);
  bool Pressed(Act action);
  bool Released(Act action);
  Vec2 Read(Act action);

  Handle<PlayerEventHandler> hub;
  Handle<WeaponHandler> weapons;
  Handle<PlayerDamageHandler> health;
  Handle<PlayerCamera> eyes;
  std::array<input::ActionId, kActCount> ids{};  // of the input system's bindings of boundVersion
  unsigned boundVersion = 0;
  bool bound = false;
  bool autoFire = false;
  bool firing = false;
  void Pause();

  bool pausedHere = false;       // the time scale was set to 0 by this input
  bool heldBeforePause = false;  // the mouse was held when it paused
};

}  // namespace trifront::fps
