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

bool IsWebAddress(std::string_view s) {
  for (std::string_view scheme : {"https://", "http://"}) {
    if (s.starts_with(scheme) && s.size() > scheme.size() && s[scheme.size()] != '/') {
      return std::none_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) || std::iscntrl(c); });
    }
  }
  return false;
}

// Reverse-domain: at least two dot-separated parts, each a letter then letters, digits or '_'.
bool IsPackageId(std::string_view s) {
  int parts = 0;
  size_t start = 0;
  while (start <= s.size()) {
    const size_t dot = std::min(s.find('.', start), s.size());
    const std::string_view part = s.substr(start, dot - start);
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
    if (!std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; })) {
      return false;
    }
    ++parts;
    start = dot + 1;
  }
  return parts >= 2;
}

bool IsHexKey(std::string_view s, size_t length) {
  return s.size() == length && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// A scene name is also a file name under scenes/.
bool IsSceneName(std::string_view s) {
  return !s.empty() && s.front() != '.' && s.find_first_of("/\\") == std::string_view::npos;
}

class ConfigParser {
 public:
  ConfigParser(JsonReader& r, Config& c) : reader(r), config(c) {}

  bool Parse(const Json& doc) {
    const size_t before = reader.Errors().Reported();
    const JsonCursor top;
    if (!reader.ExpectObject(doc, top, "config.json")) return false;
    std::vector<std::string_view> keys{"store", "legal", "ads", "gameServices", "tags", "layers", "layerCollisions", "scenes"};
    for (const ConfigSection& s : ConfigSections::All()) keys.push_back(s.key);
    reader.OnlyKeys(doc, top, keys);
    Section(doc, top, "store", {"address", "packageId", "publisherPage"}, [&](const Json& s, const JsonCursor& at) {
      Address(s, at, "address", config.storeAddress);
      if (config.storeAddress.ends_with('/')) {
        const JsonCursor here = at.Key("address");
        reader.Error(here, "the store address ends without '/' (the page path is appended)");
      }
      Text(s, at, "packageId", config.packageId, [](std::string_view v) { return IsPackageId(v); },
           "is not a package identifier such as \"com.maker.game\"");
      Address(s, at, "publisherPage", config.publisherPage);
    });
    Section(doc, top, "legal", {"privacyPolicy", "terms"}, [&](const Json& s, const JsonCursor& at) {
      Address(s, at, "privacyPolicy", config.privacyPolicyAddress);
      Address(s, at, "terms", config.termsAddress);
    });
    Section(doc, top, "ads", {"appKey", "development"}, [&](const Json& s, const JsonCursor& at) {
      Text(s, at, "appKey", config.adAppKey, [](std::string_view v) { return IsHexKey(v, 32); },
           "is not 32 hexadecimal characters");
      if (const Json* v = reader.Require(s, at, "development")) {
        const JsonCursor here = at.Key("development");
        reader.ReadBool(*v, here, config.adDevelopment);
      }
    });
    Section(doc, top, "gameServices", {"achievements", "leaderboard"}, [&](const Json& s, const JsonCursor& at) {
      Achievements(s, at);
      Text(s, at, "leaderboard", config.leaderboardId, [](std::string_view v) { return !v.empty(); }, "is empty");
    });
    Tags(doc, top);
    Layers(doc, top);
    LayerCollisions(doc, top);
    Scenes(doc, top);
    return reader.Errors().Reported() == before;
  }

 private:
  template <class Fn>
  void Section(const Json& doc, const JsonCursor& top, std::string_view key,
               std::initializer_list<std::string_view> keys, Fn&& read) {
    const Json* s = reader.Require(doc, top, key);
    const JsonCursor at = top.Key(key);
    if (!s || !reader.ExpectObject(*s, at, key)) return;
    reader.OnlyKeys(*s, at, keys);
    read(*s, at);
  }

  template <class Check>
  void Text(const Json& s, const JsonCursor& at, std::string_view key, std::string& out, Check&& valid,
            std::string_view problem) {
    const Json* v = reader.Require(s, at, key);
    const JsonCursor here = at.Key(key);
    std::string text;
    if (!v || !reader.ReadString(*v, here, text)) return;
    if (!valid(text)) {
      reader.Error(here, fmt::format("'{}' {}", text, problem));
      return;
    }
    out = std::move(text);
  }

  void Address(const Json& s, const JsonCursor& at, std::string_view key, std::string& out) {
    Text(s, at, key, out, [](std::string_view v) { return IsWebAddress(v); }, "is not a web address (https://...)");
  }

  void Achievements(const Json& s, const JsonCursor& at) {
    const Json* list = reader.Require(s, at, "achievements");
    const JsonCursor listAt = at.Key("achievements");
    if (!list || !reader.ExpectObject(*list, listAt, "achievements")) return;
    for (const auto& [name, id] : list->items()) {
      const JsonCursor here = listAt.Key(name);
      std::string text;
      if (!reader.ReadString(id, here, text)) continue;
      if (text.empty()) {
        reader.Error(here, "an achievement identifier must not be empty");
        continue;
      }
      config.achievementIds[name] = std::move(text);
    }
  }

  void Tags(const Json& doc, const JsonCursor& top) {
    const Json* list = reader.Require(doc, top, "tags");
    const JsonCursor at = top.Key("tags");
    if (!list || !reader.ExpectArray(*list, at, "tags")) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const JsonCursor here = at.Index(i);
      std::string tag;
      if (!reader.ReadString((*list)[i], here, tag)) continue;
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
      bool ok = name && reader.ReadString(*name, nameAt, entry.name);
      if (ok && !IsSceneName(entry.name)) {
        reader.Error(nameAt, fmt::format("'{}' cannot be a scene name (it names the file scenes/<name>.json)", entry.name));
        ok = false;
      }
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
        seen[static_cast<size_t>(entry.buildIndex)] = true;
      }
      if (ok) config.scenes.push_back(std::move(entry));
    }
    std::sort(config.scenes.begin(), config.scenes.end(),
              [](const SceneBuildEntry& a, const SceneBuildEntry& b) { return a.buildIndex < b.buildIndex; });
  }

  JsonReader& reader;
  Config& config;
};

}  // namespace

bool ParseConfig(const Json& doc, JsonReader& reader, Config& out) { return ConfigParser(reader, out).Parse(doc); }

}  // namespace trifront
