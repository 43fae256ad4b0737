/*
 * Runs a table of names through a pure lookup and compares the numbers; names that are not listed,
 * including a change of case or an added digit, give 0.
 */
#include "game/profile/Globals.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

TEST(Globals, MaterialNamesMapToTheirImpactNumbers) {
  // Glass and CarGlass share 5, and Metal and CarMaterial share 6.
  const std::pair<const char*, int> cases[] = {
      {"", 0},        {"Concrete", 0}, {"Dirt", 2},     {"Grass", 2},     {"Sand", 11},  {"Stone", 12},
      {"Brick", 1},   {"Mud", 7},      {"Flesh", 3},    {"Foliage", 4},   {"Glass", 5},  {"CarGlass", 5},
      {"Metal", 6},   {"CarMaterial", 6}, {"Paper", 8}, {"Plaster", 9},   {"Plastic", 10}, {"Water", 13},
      {"Wood", 14},   {"Lava", 0},     {"grass", 0},    {"Grass2", 0},
  };
  for (const auto& [name, id] : cases) EXPECT_EQ(Globals::GetMaterialID(name), id) << name;
}

}  // namespace
}  // namespace trifront
