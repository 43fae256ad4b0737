/*
 * Keeps one ordered set of names per asset kind, so adding a name twice changes nothing and Names
 * returns them sorted.
 */
#include "platform/engine/AssetCatalog.h"

namespace trifront {

AssetCatalog& AssetCatalog::Global() {
  static AssetCatalog catalog;
  return catalog;
}

// The kind is the array index and must be below AssetKind::Count.
void AssetCatalog::Add(AssetKind kind, std::string name) { names[static_cast<int>(kind)].insert(std::move(name)); }

bool AssetCatalog::Has(AssetKind kind, std::string_view name) const {
  const auto& set = names[static_cast<int>(kind)];
  return set.find(name) != set.end();
}

std::vector<std::string> AssetCatalog::Names(AssetKind kind) const {
  const auto& set = names[static_cast<int>(kind)];
  return {set.begin(), set.end()};
}

}  // namespace trifront
