#pragma once
// Small shared enumerations, and the surface lookup that picks a bullet-impact effect.

#include "platform/engine/Registry.h"

#include <string_view>

namespace trifront {

class Globals {
 public:
  enum class matID {
    CONCRETE = 0, BRICK = 1, DIRT = 2, FLESH = 3, FOLIAGE = 4, GLASS = 5, METAL = 6, MUD = 7,
    PAPER = 8, PLASTER = 9, PLASTIC = 10, SAND = 11, STONE = 12, WATER = 13, WOOD = 14,
  };
  enum class damageType { CRUSH = 0, BULLET = 1, EXPLOSIVE = 2, FIRE = 3 };
  enum class healthState { ALIVE = 0, DEAD = 1, INVINCIBLE = 2 };

  // The matID number of a physics material by its name; an empty name (no material) and
  // names it does not know give CONCRETE. Names match whole and case-sensitively.
  static int GetMaterialID(std::string_view physMatName);
};

}  // namespace trifront

TRIFRONT_ENUM(trifront::Globals::matID, {"CONCRETE", trifront::Globals::matID::CONCRETE},
              {"BRICK", trifront::Globals::matID::BRICK}, {"DIRT", trifront::Globals::matID::DIRT},
              {"FLESH", trifront::Globals::matID::FLESH}, {"FOLIAGE", trifront::Globals::matID::FOLIAGE},
              {"GLASS", trifront::Globals::matID::GLASS}, {"METAL", trifront::Globals::matID::METAL},
              {"MUD", trifront::Globals::matID::MUD}, {"PAPER", trifront::Globals::matID::PAPER},
              {"PLASTER", trifront::Globals::matID::PLASTER}, {"PLASTIC", trifront::Globals::matID::PLASTIC},
              {"SAND", trifront::Globals::matID::SAND}, {"STONE", trifront::Globals::matID::STONE},
              {"WATER", trifront::Globals::matID::WATER}, {"WOOD", trifront::Globals::matID::WOOD})
TRIFRONT_ENUM(trifront::Globals::damageType, {"CRUSH", trifront::Globals::damageType::CRUSH},
              {"BULLET", trifront::Globals::damageType::BULLET},
              {"EXPLOSIVE", trifront::Globals::damageType::EXPLOSIVE},
              {"FIRE", trifront::Globals::damageType::FIRE})
TRIFRONT_ENUM(trifront::Globals::healthState, {"ALIVE", trifront::Globals::healthState::ALIVE},
              {"DEAD", trifront::Globals::healthState::DEAD},
              {"INVINCIBLE", trifront::Globals::healthState::INVINCIBLE})
