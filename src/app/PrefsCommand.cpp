#include "app/ToolModes.h"

#include "platform/engine/PrefsStore.h"
#include "platform/engine/PrintableText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace trifront {
namespace {

constexpr const char* kUsage = "use: trifront prefs dump | get KEY | set KEY int|float|string VALUE";

int Usage(const std::string& what) {
  std::cerr << "trifront prefs: " << PrintableText::Of(what) << "\n" << kUsage << "\n";
  return kExitUsage;
}

std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Strings are quoted so that empty ones, spaces and line breaks stay visible on one line.
std::string DumpValue(const PrefsValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return Quoted(*s);
  return FormatPrefsValue(value);
}

// Keys of plain printable characters stand as they are; any other is quoted, so that every
// key stays one word of its one line.
std::string DumpKey(const std::string& key) {
  const bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return c > ' ' && c < 0x7f && c != '"' && c != '\\';
  });
  return plain ? key : Quoted(key);
}

int Dump(const PrefsStore& store) {
  for (const std::string& key : store.Keys()) {
    const PrefsValue& value = *store.Find(key);
    std::cout << DumpKey(key) << ' ' << PrefsTypeName(static_cast<PrefsType>(value.index())) << ' ' << DumpValue(value)
              << '\n';
  }
  return kExitOk;
}

int Get(const PrefsStore& store, const std::string& key) {
  const PrefsValue* value = store.Find(key);
  if (!value) {
    std::cerr << "trifront prefs: " << PrintableText::Of("no key \"" + key + "\" in " + store.LastOpen().path) << "\n";
    return kExitFailed;
  }
  std::cout << FormatPrefsValue(*value) << '\n';
  return kExitOk;
}

}  // namespace

int RunPrefsCommand(const AppOptions& options) {
  const std::vector<std::string>& words = options.args;
  if (words.empty()) return Usage("no command given");
  const std::string& command = words[0];

  std::optional<PrefsValue> newValue;
  if (command == "dump") {
    if (words.size() != 1) return Usage("dump takes no other words");
  } else if (command == "get") {
    if (words.size() != 2) return Usage("get takes one KEY");
  } else if (command == "set") {
    if (words.size() != 4) return Usage("set takes KEY TYPE VALUE");
    std::optional<PrefsType> type = ParsePrefsType(words[2]);
    if (!type) return Usage("unknown type \"" + words[2] + "\" (int, float or string)");
    std::string why;
    newValue = ParsePrefsValue(*type, words[3], &why);
    if (!newValue) return Usage("\"" + words[3] + "\" is not a valid " + words[2] + ": " + why);
  } else {
    return Usage("unknown command \"" + command + "\"");
  }

  // Reading never creates, moves or writes a profile: a mistyped path should not leave an
  // empty one behind, and a damaged one is for the game (or the player) to deal with.
  PrefsStore store;
  auto mode = newValue ? PrefsStore::OpenMode::CreateIfMissing : PrefsStore::OpenMode::ReadOnly;
  if (!store.Open(PrefsStore::ProfilePath(options.profilePath), mode)) return kExitFailed;

  if (command == "dump") return Dump(store);
  if (command == "get") return Get(store, words[1]);
  return store.Set(words[1], std::move(*newValue)) ? kExitOk : kExitFailed;
}

}  // namespace trifront
