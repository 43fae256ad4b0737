#pragma once
// Materials by name: a palette defined in code, which content refers to by name and games
// may extend. The names join the asset catalogue at start-up.
//
// Built in: Default, White, Black, Grey, Red, Green, Blue, Yellow, Orange, Purple (plain
// colours); Checker, Noise (textured white, to tint with a renderer colour); Concrete,
// Asphalt, Brick, Rock, Tiles, Water, Glass, Grass, Dirt, Sand, Wood, Bark, Leaves (cut out,
// both sides), Metal, Camo, Skin (surfaces of the three environments); Glow, Lamp, Muzzle
// (emissive).

#include "platform/render/Material.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trifront::render {

using MaterialId = uint32_t;
inline constexpr MaterialId kNoMaterial = UINT32_MAX;

class MaterialLibrary {
 public:
  static MaterialLibrary& Global();

  // Adds a material, or replaces the one of that name (keeping its id).
  MaterialId Define(std::string name, Material material);
  MaterialId Find(std::string_view name) const;  // kNoMaterial when unknown
  const Material& Get(MaterialId id) const;
  // The surface of the named material (a bullet's impact); Concrete when there is none.
  Surface SurfaceOf(std::string_view name) const;
  const std::string& Name(MaterialId id) const;
  uint32_t Version(MaterialId id) const;  // bumped on each replacement
  size_t Count() const { return entries.size(); }

 private:
  MaterialLibrary();
  struct Entry {
    std::string name;
    Material material;
    uint32_t version = 0;
  };
  std::vector<Entry> entries;
  std::unordered_map<std::string, MaterialId> byName;
};

}  // namespace trifront::render
