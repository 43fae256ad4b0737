#pragma once
// Steps another layer adds to the building of every scene file. Each runs once the file's
// objects exist and its references are resolved, before the scene goes live, so it may add
// objects built from data of its own (the game composes campaign levels from a table). A
// step reports its mistakes to `diagnostics`, naming its own files: the scene then fails to
// load as with any other content error, and check-content, which builds every scene file,
// reports them too. A program that does not link the layer runs no step of it.

#include <functional>
#include <string>
#include <vector>

namespace trifront {

class ContentSource;
class Diagnostics;
class Scene;
struct ContentContext;

struct SceneBuildInput {
  Scene& scene;            // not live: nothing is created or enabled yet
  const std::string& file;  // the scene's file, "scenes/Forest_Gameplay.json"
  ContentContext& context;
  const ContentSource& source;
  Diagnostics& diagnostics;
};

using SceneBuildStep = std::function<void(SceneBuildInput& input)>;

class SceneBuildSteps {
 public:
  // Returns true, so a layer can register with a namespace-scope constant.
  static bool Add(std::string name, SceneBuildStep step);
  // Runs every step, in the order they were added.
  static void RunAll(SceneBuildInput& input);
};

}  // namespace trifront
