#pragma once
// The engine's configured values (tags, layers, the build list), read from content/config.json
// by the content layer and put into the engine as a service: engine.GetService<Config>().
// Other layers read sections of their own (ConfigSections.h). Every value has been validated
// when it is read; nothing here is a fallback.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace trifront {

struct SceneBuildEntry {
  std::string name;    // also the file: content/scenes/<name>.json
  int buildIndex = 0;  // [0, scene count)
};

struct Config {
  // Tags objects may carry ("Untagged" is always allowed) and named layers [0, 31].
  std::vector<std::string> tags;
  std::map<std::string, int> layers;
  // Pairs of layers [0, 31] whose colliders neither collide nor trigger each other; every
  // other pair does. The physics system applies them when it starts.
  std::vector<std::pair<int, int>> ignoredLayerCollisions;

  // The build list, ordered by build index.
  std::vector<SceneBuildEntry> scenes;
};

}  // namespace trifront
