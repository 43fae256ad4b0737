#pragma once
// The objective HUD's pictures, painted by code and added to every sprite library at start-up:
// "bomb" (a round charge with its fuse alight, in its own colours) for the bomb strip and "key"
// (white, tinted by its image) for the key counter. A plain disc or a padlock did not read as
// either at a glance.

namespace trifront {

inline constexpr char kBombSprite[] = "bomb";
inline constexpr char kKeySprite[] = "key";

}  // namespace trifront
