#pragma once
// The HUD's weapon pictures: one side-on silhouette per weapon index, named "weapon-0" to
// "weapon-11" (8 is the grenade pack), white so an image's colour tints them. They are
// added to the sprite library at program start, so content can name them.

#include <string>

namespace trifront {

class WeaponIcons {
 public:
  static constexpr int kWidth = 192;  // texels
  static constexpr int kHeight = 80;

  static std::string Name(int index);
};

}  // namespace trifront
