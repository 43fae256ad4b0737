#pragma once
// The shop's statistics of a weapon, worked out from the tuning it fires with, so that what
// the shop promises is what the weapon does.
//   damage:   health points one shot takes (every pellet, or a round's blast), as a percentage
//             of a soldier's 100, at most 100
//   accuracy: 100 less 10 per degree of spread (the mean of hip and aimed spread for a weapon
//             that zooms, the hip spread otherwise); 100 for a weapon that does not spread
//   capacity: the magazine's rounds

namespace trifront {

class SceneObject;
namespace fps {
class Weapon;
}

struct WeaponStats {
  int damage = 0;    // percent [0, 100]
  int accuracy = 0;  // percent [0, 100]
  int capacity = 0;  // rounds

  static WeaponStats Of(const fps::Weapon& weapon);
};

}  // namespace trifront
