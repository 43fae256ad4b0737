#pragma once
// The SDK layer's configured values: the store and legal pages, the ad mediation's app key
// and the game service's identifiers, read from config.json's "store", "legal", "ads" and
// "gameServices" sections (SdkConfigParser.h). When the config has been read the engine owns
// one and offers it as a service: engine.GetService<SdkConfig>(). Every value has been
// validated when it is read; nothing here is a fallback.

#include <map>
#include <string>

namespace trifront {

struct SdkConfig {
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

  // The game's details page in the store.
  std::string StorePageAddress() const { return storeAddress + "/store/apps/details?id=" + packageId; }
};

}  // namespace trifront
