/*
 * Checks the engine's sections of config.json one after another and fills a Config with the
 * entries that pass. A bad entry is reported and skipped while its neighbours are still read, so
 * one run can show many mistakes. Success is judged by whether the reader's error count grew,
 * which is why the section methods return nothing. Layers must run before LayerCollisions, which
 * looks names up in the finished layer table.
 */
#include "platform/content/ConfigParser.h"

#include "platform/content/ConfigSections.h"
#include "platform/engine/Config.h"
#include "platform/engine/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace trifront {

using Json = nlohmann::json;

namespace {

// A scene name is also a file name under scenes/.
bool IsSceneName(std::string_view s) {
  // Refusing separators and a leading dot keeps the name a plain file directly under scenes/:
  // "a/b" and "..", for instance, are rejected.
  return !s.empty() && s.front() != '.' && s.find_first_of("/\\") == std::string_view::npos;
}

class ConfigParser {
 public:
  ConfigParser(JsonReader& r, Config& c) : reader(r), config(c) {}

  bool Parse(const Json& doc) {
    // The reader may already carry errors from earlier work, so only growth from this point counts
    // as failure.
    const size_t before = reader.Errors().Reported();
    const JsonCursor top;
    if (!reader.ExpectObject(doc, top, "config.json")) return false;
    std::vector<std::string_view> keys{"tags", "layers", "layerCollisions", "scenes"};
    // Keys registered by other layers are accepted here so that they are not reported as unknown;
    // their contents are not looked at.
    for (const ConfigSection& s : ConfigSections::All()) keys.push_back(s.key);
    reader.OnlyKeys(doc, top, keys);
    Tags(doc, top);
    Layers(doc, top);
    LayerCollisions(doc, top);
    Scenes(doc, top);
    return reader.Errors().Reported() == before;
  }

 private:
  void Tags(const Json& doc, const JsonCursor& top) {
    const Json* list = reader.Require(doc, top, "tags");
    const JsonCursor at = top.Key("tags");
    if (!list || !reader.ExpectArray(*list, at, "tags")) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const JsonCursor here = at.Index(i);
      std::string tag;
      if (!reader.ReadString((*list)[i], here, tag)) continue;
      // The untagged name is reserved for objects without a tag, so a declaration of it is refused
      // along with the empty string.
      if (tag.empty() || tag == kUntagged) {
        reader.Error(here, fmt::format("'{}' cannot be declared as a tag", tag));
      } else if (std::find(config.tags.begin(), config.tags.end(), tag) != config.tags.end()) {
        reader.Error(here, fmt::format("tag '{}' is declared twice", tag));
      } else {
        config.tags.push_back(std::move(tag));
      }
    }
  }

  void Layers(const Json& doc, const JsonCursor& top) {
    const Json* list = reader.Require(doc, top, "layers");
    const JsonCursor at = top.Key("layers");
    if (!list || !reader.ExpectObject(*list, at, "layers")) return;
    // Holds the numbers taken so far, so that two names cannot share one layer: after "A": 4, an
    // entry "B": 4 is reported and left out.
    std::set<int> used;
    for (const auto& [name, value] : list->items()) {
      const JsonCursor here = at.Key(name);
      int n = 0;
      if (!reader.ReadInt(value, here, n)) continue;
      if (n < 0 || n >= kLayerCount) {
        reader.Error(here, fmt::format("layer {} is outside 0..{}", n, kLayerCount - 1));
      } else if (!used.insert(n).second) {
        reader.Error(here, fmt::format("layer {} already has a name", n));
      } else {
        config.layers[name] = n;
      }
    }
  }

  // After Layers: pairs may name layers.
  void LayerCollisions(const Json& doc, const JsonCursor& top) {
    // Found rather than required: a missing section is no error and leaves the ignore list empty.
    const Json* section = JsonReader::Find(doc, "layerCollisions");
    if (!section) return;
    const JsonCursor at = top.Key("layerCollisions");
    if (!reader.ExpectObject(*section, at, "layerCollisions")) return;
    reader.OnlyKeys(*section, at, {"ignore"});
    const Json* list = reader.Require(*section, at, "ignore");
    const JsonCursor listAt = at.Key("ignore");
    if (!list || !reader.ExpectArray(*list, listAt, "the ignored layer pairs")) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const JsonCursor here = listAt.Index(i);
      const Json& pair = (*list)[i];
      if (!pair.is_array() || pair.size() != 2) {
        reader.Error(here, fmt::format("expected a pair of layers [a, b], got {}", JsonReader::Describe(pair)));
        continue;
      }
      int a = 0, b = 0;
      // Both halves are read before the results are combined, so a pair with two bad layers gets
      // two errors. Testing `first` last is what keeps the second read from being skipped.
      const bool first = reader.ReadLayer(pair[0], here.Index(0), config.layers, a);
      if (reader.ReadLayer(pair[1], here.Index(1), config.layers, b) && first) {
        config.ignoredLayerCollisions.emplace_back(a, b);
      }
    }
  }

  void Scenes(const Json& doc, const JsonCursor& top) {
    const Json* list = reader.Require(doc, top, "scenes");
    const JsonCursor at = top.Key("scenes");
    if (!list || !reader.ExpectArray(*list, at, "the build list")) return;
    if (list->empty()) {
      reader.Error(at, "the build list needs at least one scene");
      return;
    }
    // One flag per possible build index. With n entries, each index must be below n and unused, so
    // a list whose entries all pass covers 0 to n - 1 exactly. Two scenes numbered 0 and 2 fail
    // because 2 is not below the list's size.
    std::vector<bool> seen(list->size(), false);
    for (size_t i = 0; i < list->size(); ++i) {
      const JsonCursor here = at.Index(i);
      const Json& e = (*list)[i];
      if (!reader.ExpectObject(e, here, "a build list entry")) continue;
      reader.OnlyKeys(e, here, {"name", "buildIndex"});
      SceneBuildEntry entry;
      const Json* name = reader.Require(e, here, "name");
      const Json* index = reader.Require(e, here, "buildIndex");
      const JsonCursor nameAt = here.Key("name");
      const JsonCursor indexAt = here.Key("buildIndex");
      // Name and index are checked independently, with `ok` gathering the outcome, so an entry
      // wrong in both is reported for both.
      bool ok = name && reader.ReadString(*name, nameAt, entry.name);
      if (ok && !IsSceneName(entry.name)) {
        reader.Error(nameAt, fmt::format("'{}' cannot be a scene name (it names the file scenes/<name>.json)", entry.name));
        ok = false;
      }
      // Compares with the entries accepted so far, which are the only ones in the Config.
      if (ok && std::any_of(config.scenes.begin(), config.scenes.end(),
                            [&](const SceneBuildEntry& s) { return s.name == entry.name; })) {
        reader.Error(nameAt, fmt::format("scene '{}' is listed twice", entry.name));
        ok = false;
      }
      if (!index || !reader.ReadInt(*index, indexAt, entry.buildIndex)) {
        ok = false;
      } else if (entry.buildIndex < 0 || static_cast<size_t>(entry.buildIndex) >= list->size()) {
        reader.Error(indexAt, fmt::format("build index {} is outside 0..{}: indices run from 0 without gaps",
                                          entry.buildIndex, list->size() - 1));
        ok = false;
      } else if (seen[static_cast<size_t>(entry.buildIndex)]) {
        reader.Error(indexAt, fmt::format("build index {} is used twice", entry.buildIndex));
        ok = false;
      } else {
        // The index is claimed even when the name was bad, so a later entry reusing it is still
        // reported.
        seen[static_cast<size_t>(entry.buildIndex)] = true;
      }
      if (ok) config.scenes.push_back(std::move(entry));
    }
    // The file may list scenes in any order; users of the Config get them by build index. Accepted
    // indices are unique, so the order has no ties.
    std::sort(config.scenes.begin(), config.scenes.end(),
              [](const SceneBuildEntry& a, const SceneBuildEntry& b) { return a.buildIndex < b.buildIndex; });
  }

  JsonReader& reader;
  Config& config;
};

}  // namespace

bool ParseConfig(const Json& doc, JsonReader& reader, Config& out) { return ConfigParser(reader, out).Parse(doc); }

}  // namespace trifront
