/*
 * Keeps the program's animator controllers by name, letting in only those whose Problems list is
 * empty. Each is held through its own pointer, so one handed out by Find stays valid while more
 * are defined or its name is replaced.
 */
#include "platform/anim/ControllerLibrary.h"

#include "platform/engine/AssetCatalog.h"
#include "platform/engine/Log.h"

namespace trifront::anim {

ControllerLibrary& ControllerLibrary::Global() {
  static ControllerLibrary library;
  return library;
}

bool ControllerLibrary::Define(AnimatorController controller) {
  const std::vector<std::string> problems = controller.Problems();
  for (const std::string& p : problems) Log::Error("animator controller '{}': {}", controller.name, p);
  if (!problems.empty()) return false;
  owned.push_back(std::make_unique<AnimatorController>(std::move(controller)));
  // The argument has been moved from, so the name is read from the stored copy.
  const AnimatorController& c = *owned.back();
  byName[c.name] = &c;
  AssetCatalog::Global().Add(AssetKind::AnimatorController, c.name);
  return true;
}

const AnimatorController* ControllerLibrary::Find(std::string_view name) const {
  const auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

}  // namespace trifront::anim
