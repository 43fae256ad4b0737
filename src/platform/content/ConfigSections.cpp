/*
 * Keeps one program-wide list of the config.json sections that other layers read, filled before
 * main and walked by the config code. ReadDocument stands apart from the list: it only parses the
 * file and checks its outer shape.
 */
#include "platform/content/ConfigSections.h"

#include <algorithm>
#include <cassert>

namespace trifront {

namespace {
// Filled by static initialisers only, before main; read afterwards.
std::vector<ConfigSection>& Sections() {
  // Built on first use, so a static initialiser in another source file can add a section whatever
  // order the initialisers run in.
  static std::vector<ConfigSection> sections;
  return sections;
}
}  // namespace

bool ConfigSections::Add(std::string key, ConfigSectionReader read) {
  assert(!Has(key) && "two layers read one section of config.json");
  Sections().push_back({std::move(key), std::move(read)});
  return true;
}

const std::vector<ConfigSection>& ConfigSections::All() { return Sections(); }

bool ConfigSections::Has(std::string_view key) {
  const auto& all = Sections();
  return std::any_of(all.begin(), all.end(), [&](const ConfigSection& s) { return s.key == key; });
}

std::optional<nlohmann::json> ConfigSections::ReadDocument(const ContentSource& source, Diagnostics& diagnostics) {
  std::optional<nlohmann::json> doc = JsonReader::Parse(source, "config.json", diagnostics);
  if (!doc) return std::nullopt;
  JsonReader reader(diagnostics, "config.json");
  // An array or a bare value can be valid JSON, so parsing alone is not enough.
  if (!reader.ExpectObject(*doc, JsonCursor(), "config.json")) return std::nullopt;
  return doc;
}

}  // namespace trifront
