#pragma once
// The player's event hub: what the rest of the game addresses instead of the rig's parts.
//
// Activities (PlayerActivity: start, stop, is active, refusals): Zoom, Crouch, Reload,
// Attack, Run, Jump. One-shots: ThrowGrenade, WeaponChanged. Values: CurrentWeaponName,
// Health. The rig's parts add their own conditions and listeners when they are created; the
// hub itself keeps these rules between activities:
//   - Run is refused while crouched, zoomed, reloading or attacking; starting any of those
//     stops Run;
//   - Zoom is refused while reloading; starting a reload leaves zoom and stops the attack.
//
// The per-frame inputs of movement and look are plain values here too, written by the
// player's input and read by the controller and camera.

#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"
#include "platform/fps/PlayerActivity.h"

#include <cstdint>
#include <functional>
#include <string>

namespace trifront::fps {

class PlayerEventHandler : public Component {
  TRIFRONT_COMPONENT(PlayerEventHandler)
 public:
  PlayerEventHandler();

  PlayerActivity Zoom{"Zoom"}, Crouch{"Crouch"}, Reload{"Reload"}, Attack{"Attack"}, Run{"Run"}, Jump{"Jump"};
  PlayerOneShot ThrowGrenade{"ThrowGrenade"}, WeaponChanged{"WeaponChanged"};
  PlayerValue<std::string> CurrentWeaponName;
  PlayerValue<float> Health;

  // This frame's movement, length <= 1 (+x right, +y forward), and look, degrees (+x right,
  // +y up); written by the player's input before the controller's update.
  Vec2 moveInput{0, 0};
  Vec2 lookInput{0, 0};

  // Brings this frame's input in, once a frame, before the rig's parts read it: each part
  // calls it first in its update, so their order does not matter.
  void Poll();
  void SetPoller(std::function<void()> poll) { poller = std::move(poll); }

  // The activities by name, for content and scripts ("Zoom", ...); null when unknown.
  PlayerActivity* FindActivity(std::string_view name);
  // For content: start or stop an activity by name.
  void StartActivity(const std::string& name);
  void StopActivity(const std::string& name);
  void SendThrowGrenade() { ThrowGrenade.Send(); }

  void OnCreate() override;

 private:
  std::function<void()> poller;
  int64_t polledFrame = -1;
};

}  // namespace trifront::fps
