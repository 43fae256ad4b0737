/*
 * Maps physics material names to matID numbers through a fixed table, falling back to concrete.
 */
#include "game/profile/Globals.h"

#include <utility>

namespace trifront {

int Globals::GetMaterialID(std::string_view name) {
  using M = matID;
  // In the order the names are tested.
  static constexpr std::pair<std::string_view, M> kNames[] = {
      {"Concrete", M::CONCRETE}, {"Dirt", M::DIRT},       {"Grass", M::DIRT},          {"Sand", M::SAND},
      {"Stone", M::STONE},       {"Brick", M::BRICK},     {"Mud", M::MUD},             {"Flesh", M::FLESH},
      {"Foliage", M::FOLIAGE},   {"Glass", M::GLASS},     {"CarGlass", M::GLASS},      {"Metal", M::METAL},
      {"CarMaterial", M::METAL}, {"Paper", M::PAPER},     {"Plaster", M::PLASTER},     {"Plastic", M::PLASTIC},
      {"Water", M::WATER},       {"Wood", M::WOOD},
  };
  // Several names can share an id: "Grass" gives DIRT (2) and "CarGlass" gives GLASS (5). Whole
  // names are compared, so "Glass" does not catch "CarGlass".
  for (const auto& [n, id] : kNames) {
    if (n == name) return static_cast<int>(id);
  }
  return static_cast<int>(M::CONCRETE);
}

}  // namespace trifront
