#pragma once
// Reads the engine's sections of config.json into a Config:
//   { "tags": [ "Player", ... ],
//     "layers": { "Default": 0, ... },
//     "layerCollisions": { "ignore": [ ["Water", "UI"], [4, 9], ... ] },  (optional)
//     "scenes": [ { "name": "MainMenu", "buildIndex": 1 }, ... ] }
// Every key is required but layerCollisions (without it every pair of layers meets); a layer
// is a name of "layers" or a number 0..31; build indices run from 0 without gaps. The keys
// of the sections other layers read (ConfigSections.h) are allowed too; those layers check them.

#include "platform/content/JsonReader.h"

namespace trifront {

struct Config;

// False when the file has errors (each reported to `reader`); `out` then holds what was valid.
bool ParseConfig(const nlohmann::json& doc, JsonReader& reader, Config& out);

}  // namespace trifront
