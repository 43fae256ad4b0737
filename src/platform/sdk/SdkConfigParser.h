#pragma once
// Reads the SDK layer's sections of config.json into an SdkConfig:
//   "store": { "address": url, "packageId": "com.maker.game", "publisherPage": url },
//   "legal": { "privacyPolicy": url, "terms": url },
//   "ads": { "appKey": 32 hexadecimal characters, "development": bool },
//   "gameServices": { "achievements": { "name": "identifier", ... }, "leaderboard": "identifier" }
// Every key is required. The layer registers the four sections with ConfigSections, so every
// read of config.json in a program that links the layer checks them and, when they are valid,
// makes the engine's SdkConfig a service.

#include "platform/content/JsonReader.h"
#include "platform/sdk/SdkConfig.h"

#include <array>
#include <string_view>

namespace trifront {

class ContentSource;

inline constexpr std::array<std::string_view, 4> kSdkConfigSections{"store", "legal", "ads", "gameServices"};

// Reads section `key` (one of kSdkConfigSections) into its fields of `out`. False when the
// section has errors (each reported to `reader`); `out` is then left as it was.
bool ParseSdkSection(std::string_view key, const nlohmann::json& section, JsonReader& reader, const JsonCursor& at,
                     SdkConfig& out);

// The four sections of a content folder's config.json, for tools and tests.
bool ReadSdkConfig(const ContentSource& source, Diagnostics& diagnostics, SdkConfig& out);

// An ad mediation app key: 32 hexadecimal characters.
bool IsAdAppKey(std::string_view key);

}  // namespace trifront
