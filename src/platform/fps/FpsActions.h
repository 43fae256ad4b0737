#pragma once
// The gameplay actions the player's input reads; config.json's "input" section binds them.

#include <array>
#include <string_view>

namespace trifront::fps::actions {

inline constexpr std::string_view kMove = "Move";        // vector: keys, left stick, the move stick
inline constexpr std::string_view kLook = "Look";        // delta in pixels: the right stick
inline constexpr std::string_view kTurn = "Turn";        // delta in degrees: the touch-look area
inline constexpr std::string_view kFire = "Fire";
inline constexpr std::string_view kAim = "Aim";
inline constexpr std::string_view kCrouch = "Crouch";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kReload = "Reload";
inline constexpr std::string_view kGrenade = "Grenade";
inline constexpr std::string_view kRun = "Run";
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kBack = "Back";            // lets the held mouse go, and pauses
// Read only while the window holds the mouse for looking.
inline constexpr std::string_view kMouseLook = "MouseLook";  // delta in pixels
inline constexpr std::string_view kMouseFire = "MouseFire";
inline constexpr std::string_view kMouseAim = "MouseAim";    // zooms while held
inline constexpr std::string_view kNextWeapon = "NextWeapon";
inline constexpr std::string_view kPreviousWeapon = "PreviousWeapon";
inline constexpr std::array<std::string_view, 9> kWeaponSlots{"Weapon1", "Weapon2", "Weapon3", "Weapon4", "Weapon5",
                                                              "Weapon6", "Weapon7", "Weapon8", "Weapon9"};

}  // namespace trifront::fps::actions
