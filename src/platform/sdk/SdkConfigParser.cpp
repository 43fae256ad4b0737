/*
 * Validates the SDK layer's configuration sections and copies their values into an SdkConfig.
 * ReadSdkConfig goes through the sections in turn, ParseSdkSection fills a copy and commits it
 * only when the section is valid, and SdkSectionParser checks the individual keys. Problems are
 * reported to the shared JsonReader, and the growth of its error count decides whether a section
 * passed.
 */
#include "platform/sdk/SdkConfigParser.h"

#include "platform/content/ConfigSections.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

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
  // The "<=" lets a trailing dot produce one last, empty part: "com.maker." has 10 characters,
  // start reaches 10, and the empty part is refused. Without a further dot, find gives npos, which
  // min clamps to the size, and the next start ends the loop.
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

class SdkSectionParser {
 public:
  SdkSectionParser(JsonReader& r, SdkConfig& c) : reader(r), config(c) {}

  bool Parse(std::string_view key, const Json& s, const JsonCursor& at) {
    // The reader may already hold errors from other sections, so success means that the count has
    // not grown: 3 before and 3 after is a valid section.
    const size_t before = reader.Errors().Reported();
    if (!reader.ExpectObject(s, at, key)) return false;
    if (key == "store") {
      reader.OnlyKeys(s, at, {"address", "packageId", "publisherPage"});
      Address(s, at, "address", config.storeAddress);
      // StorePageAddress joins its path with a leading '/', so a trailing one here would be
      // doubled. The value is already in config at this point, but the error makes ParseSdkSection
      // drop the whole copy.
      if (config.storeAddress.ends_with('/')) {
        reader.Error(at.Key("address"), "the store address must not end in '/' (the page path is appended to it)");
      }
      Text(s, at, "packageId", config.packageId, IsPackageId, "is not a package identifier such as \"com.maker.game\"");
      Address(s, at, "publisherPage", config.publisherPage);
    } else if (key == "legal") {
      reader.OnlyKeys(s, at, {"privacyPolicy", "terms"});
      Address(s, at, "privacyPolicy", config.privacyPolicyAddress);
      Address(s, at, "terms", config.termsAddress);
    } else if (key == "ads") {
      reader.OnlyKeys(s, at, {"appKey", "development"});
      Text(s, at, "appKey", config.adAppKey, IsAdAppKey, "is not 32 hexadecimal characters");
      if (const Json* v = reader.Require(s, at, "development")) reader.ReadBool(*v, at.Key("development"), config.adDevelopment);
    } else if (key == "gameServices") {
      reader.OnlyKeys(s, at, {"achievements", "leaderboard"});
      Achievements(s, at);
      Text(s, at, "leaderboard", config.leaderboardId, [](std::string_view v) { return !v.empty(); }, "is empty");
    } else {
      reader.Error(at, fmt::format("'{}' is not a section of the SDK layer", key));
    }
    return reader.Errors().Reported() == before;
  }

 private:
  // Assigns out only once the key is present, holds a string and passes the check; otherwise the
  // earlier value stays.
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
    Text(s, at, key, out, IsWebAddress, "is not a web address (https://...)");
  }

  void Achievements(const Json& s, const JsonCursor& at) {
    // The config starts as a copy of the earlier one, so without this, names removed from the file
    // would survive a second read.
    config.achievementIds.clear();
    const Json* list = reader.Require(s, at, "achievements");
    const JsonCursor listAt = at.Key("achievements");
    if (!list || !reader.ExpectObject(*list, listAt, "achievements")) return;
    for (const auto& [name, id] : list->items()) {
      const JsonCursor here = listAt.Key(name);
      std::string text;
      // A bad entry is skipped rather than ending the loop, so one read reports the problems of
      // every entry.
      if (!reader.ReadString(id, here, text)) continue;
      if (text.empty()) {
        reader.Error(here, "an achievement identifier must not be empty");
        continue;
      }
      config.achievementIds[name] = std::move(text);
    }
  }

  JsonReader& reader;
  SdkConfig& config;
};

}  // namespace

bool IsAdAppKey(std::string_view key) {
  return key.size() == 32 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

bool ParseSdkSection(std::string_view key, const Json& section, JsonReader& reader, const JsonCursor& at,
                     SdkConfig& out) {
  // Starting from a copy of out keeps the values of the other sections when this one is committed.
  SdkConfig next = out;
  if (!SdkSectionParser(reader, next).Parse(key, section, at)) return false;
  out = std::move(next);
  return true;
}

bool ReadSdkConfig(const ContentSource& source, Diagnostics& diagnostics, SdkConfig& out) {
  const std::optional<Json> doc = ConfigSections::ReadDocument(source, diagnostics);
  if (!doc) return false;
  JsonReader reader(diagnostics, "config.json");
  const JsonCursor top;
  bool ok = true;
  for (std::string_view key : kSdkConfigSections) {
    const Json* section = reader.Require(*doc, top, key);
    // The parse stands before "&& ok" so that it still runs after an earlier failure; with ok
    // first, a bad "store" would hide the errors in "ads". Valid sections are written to out even
    // when the final result is false.
    ok = section && ParseSdkSection(key, *section, reader, top.Key(key), out) && ok;
  }
  return ok;
}

}  // namespace trifront
