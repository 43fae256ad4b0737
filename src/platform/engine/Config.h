#pragma once
// The game's configured values, read from content/config.json by the content layer and put
// into the engine as a service: engine.GetService<Config>(). Every value has been validated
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
  // Store pages.
  std::string storeAddress;   // the store's address, without a trailing '/'
  std::string packageId;      // reverse-domain package identifier of the game
  std::string publisherPage;  // the maker's developer page, a whole address
  std::string privacyPolicyAddress;
  std::string termsAddress;

  // Ad mediation.
  std::string adAppKey;  // 32 hexadecimal characters
  bool adDevelopment = false;

  // Game services: achievement identifiers by achievement name, and the leaderboard's.
  std::map<std::string, std::string> achievementIds;
  std::string leaderboardId;

  // Tags objects may carry ("Untagged" is always allowed) and named layers [0, 31].
  std::vector<std::string> tags;
  std::map<std::string, int> layers;
  // Pairs of layers [0, 31] whose colliders neither collide nor trigger each other; every
  // other pair does. The physics system applies them when it starts.
  std::vector<std::pair<int, int>> ignoredLayerCollisions;

  // The build list, ordered by build index.
  std::vector<SceneBuildEntry> scenes;

  // The game's details page in the store.
  std::string StorePageAddress() const { return storeAddress + "/store/apps/details?id=" + packageId; }
};

}  // namespace trifront
