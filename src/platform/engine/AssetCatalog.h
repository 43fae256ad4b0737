#pragma once
// The names of the generated assets (meshes, materials, sprites, clips, fonts, motions and
// animator controllers) that content
// may refer to. Each layer that makes assets adds its names when it starts, so that content
// validation can report a missing asset without loading the layer.

#include "platform/engine/TypeInfo.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {

class AssetCatalog {
 public:
  static AssetCatalog& Global();

  void Add(AssetKind kind, std::string name);
  bool Has(AssetKind kind, std::string_view name) const;
  std::vector<std::string> Names(AssetKind kind) const;

 private:
  std::set<std::string, std::less<>> names[static_cast<int>(AssetKind::Count)];
};

}  // namespace trifront
