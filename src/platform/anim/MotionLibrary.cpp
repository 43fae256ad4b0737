/*
 * Keeps one program-wide index of motions by name: Define takes ownership and points the name at
 * the newest motion, which Find and Names then see.
 */
#include "platform/anim/MotionLibrary.h"

#include "platform/engine/AssetCatalog.h"

namespace trifront::anim {

MotionLibrary& MotionLibrary::Global() {
  static MotionLibrary library;
  return library;
}

const Motion& MotionLibrary::Define(std::unique_ptr<Motion> motion) {
  // Stays valid after the move below, since owned holds pointers and its growth never moves a
  // motion.
  const Motion& m = *motion;
  byName[m.Name()] = &m;
  AssetCatalog::Global().Add(AssetKind::Motion, m.Name());
  owned.push_back(std::move(motion));
  return m;
}

const Motion* MotionLibrary::Find(std::string_view name) const {
  const auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

std::vector<std::string> MotionLibrary::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, m] : byName) out.push_back(name);
  return out;
}

}  // namespace trifront::anim
