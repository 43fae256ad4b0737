#pragma once
// Marks where an environment scene's composed levels go: when the scene file is built, before
// it goes live, the levels of the environment's level table (LevelTable, LevelComposer) are
// added to `levels` after its hand-made ones, each with its bombInLevel entry, and the rows'
// rewards join the scene's MissionCompleteHandler. A table the scene cannot use (a mistake in
// it, a firstLevel that does not follow the scene's own levels) is reported and the scene
// does not load; check-content reports the same.
//
// At run time the component does nothing: the levels are already there.

#include "platform/engine/Registry.h"

#include <optional>

namespace trifront {

struct SceneBuildInput;

class ComposedLevels : public Component {
  TRIFRONT_COMPONENT(ComposedLevels)
 public:
  int environment = 0;  // [1, 3]: names the table (Environments())
  ObjectHandle levels;  // the object with the LevelPlacementManager

  // Composes into the scene being built; mistakes go to input.diagnostics.
  void Compose(SceneBuildInput& input);

  // The campaign levels of an environment, hand-made and composed: what its table counts.
  // Nothing when the engine has no content or the table cannot be read (logged).
  static std::optional<int> LevelCount(const Engine& engine, int environment);
};

}  // namespace trifront
