#pragma once
// The sections of config.json that another layer reads itself (the input layer's "input",
// the SDK layer's "store", "legal", "ads" and "gameServices").
// A layer adds its reader when the program starts; every read of config.json then requires
// the section and hands it to the reader, which reports each mistake to `reader` and, when
// the section is valid, may put it to use in `engine` (check-content's engine has no
// systems, so there the section is only checked). A program that does not link the layer
// does not know the key, which is then an unknown key like any other.

#include "platform/content/JsonReader.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {

class ContentSource;
class Engine;

using ConfigSectionReader =
    std::function<void(const nlohmann::json& section, JsonReader& reader, const JsonCursor& at, Engine& engine)>;

struct ConfigSection {
  std::string key;
  ConfigSectionReader read;
};

class ConfigSections {
 public:
  // Returns true, so a layer can register with a namespace-scope constant.
  static bool Add(std::string key, ConfigSectionReader read);
  static const std::vector<ConfigSection>& All();
  static bool Has(std::string_view key);

  // config.json of `source` when it is a JSON object (else null, the errors reported), for
  // tools and tests that read one layer's sections.
  static std::optional<nlohmann::json> ReadDocument(const ContentSource& source, Diagnostics& diagnostics);
};

}  // namespace trifront
