// config.json's "store", "legal", "ads" and "gameServices" sections: checked wherever
// config.json is read, and kept by the engine as its SdkConfig service once valid.

#include "platform/content/ConfigSections.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/SdkConfigParser.h"

#include <set>

namespace trifront {

namespace {
// The engine's SdkConfig and which of its sections the last read found valid: it is a service
// only while all of them are.
struct SdkConfigRead {
  SdkConfig config;
  std::set<std::string_view> valid;
};

const bool registered = [] {
  for (std::string_view key : kSdkConfigSections) {
    ConfigSections::Add(std::string(key), [key](const nlohmann::json& section, JsonReader& reader,
                                                const JsonCursor& at, Engine& engine) {
      SdkConfigRead& read = engine.Owned<SdkConfigRead>();
      if (ParseSdkSection(key, section, reader, at, read.config)) {
        read.valid.insert(key);
      } else {
        read.valid.erase(key);
      }
      const bool complete = read.valid.size() == kSdkConfigSections.size();
      engine.SetService<SdkConfig>(complete ? &read.config : nullptr);
    });
  }
  return true;
}();
}  // namespace

}  // namespace trifront
