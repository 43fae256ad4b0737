#pragma once
// The boss's animator controller "Boss", defined when the program starts: "Idle" (standing,
// rifle up, firing ShootEvent twice a second), "Walk" and "Dead", entered by the triggers of
// the same names. Its motions pose the soldier figure's bones (Body/Hips/...).

namespace trifront {

inline constexpr const char* kBossController = "Boss";
inline constexpr float kBossShotsPerSecond = 2;

// Defines the motions and the controller; true when the controller can be played.
bool DefineBossMotions();

}  // namespace trifront
