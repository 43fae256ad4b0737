#pragma once
// The grenade button's pictures, painted by code and added to every sprite library at
// start-up: "grenade" (a round body with its lever and pin ring) and "grenade-none" (the same,
// struck through, for a mission started without grenades).

namespace trifront {

inline constexpr char kGrenadeSprite[] = "grenade";
inline constexpr char kNoGrenadeSprite[] = "grenade-none";

}  // namespace trifront
