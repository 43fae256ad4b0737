/*
 * Keeps settings in a hash map and copies each change to a PrefsFile when one is open. Open fills
 * the map from the file's rows. After that, reads use only the map, while a set updates the map
 * first and then writes that key. The numeric value of PrefsType, the index in the PrefsValue
 * variant and the position in kTypeNames must agree, because the code casts between them.
 */
#include "platform/engine/PrefsStore.h"

#include "platform/engine/Log.h"
#include "platform/engine/PrefsFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>

namespace trifront {
namespace {

// In PrefsType order: PrefsTypeName indexes this table and ParsePrefsType casts the position back,
// so "float" at 1 is PrefsType::Float.
constexpr std::string_view kTypeNames[] = {"int", "float", "string"};

// An environment variable, or empty when unset.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  // getenv returns null for an unset name, and a std::string must not be built from null.
  return value ? value : "";
}

}  // namespace

std::string_view PrefsTypeName(PrefsType type) { return kTypeNames[static_cast<size_t>(type)]; }

std::optional<PrefsType> ParsePrefsType(std::string_view name) {
  for (size_t i = 0; i < std::size(kTypeNames); ++i) {
    if (kTypeNames[i] == name) return static_cast<PrefsType>(i);
  }
  return std::nullopt;
}

std::string FormatPrefsValue(const PrefsValue& value) {
  // Strings go out unquoted and unescaped, so only the two number types reach the formatter.
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

std::optional<PrefsValue> ParsePrefsValue(PrefsType type, std::string_view text, std::string* why) {
  auto fail = [&](std::string_view reason) -> std::optional<PrefsValue> {
    if (why) *why = reason;
    return std::nullopt;
  };
  const char* end = text.data() + text.size();
  switch (type) {
    case PrefsType::Int: {
      int32_t v = 0;
      auto [ptr, ec] = std::from_chars(text.data(), end, v);
      // Checked first so that 2147483648 is reported as too large and not as malformed.
      if (ec == std::errc::result_out_of_range) return fail("out of the 32-bit integer range");
      // from_chars stops at the first character it can't use: "12x" yields 12 with ptr at the x,
      // so ptr must reach the end. It also takes no leading space or plus sign.
      if (ec != std::errc() || ptr != end || text.empty()) return fail("not a decimal integer");
      return v;
    }
    case PrefsType::Float: {
      float v = 0;
      auto [ptr, ec] = std::from_chars(text.data(), end, v);
      if (ec == std::errc::result_out_of_range) return fail("out of the 32-bit float range");
      if (ec != std::errc() || ptr != end || text.empty()) return fail("not a number");
      return v;
    }
    case PrefsType::String:
      return std::string(text);
  }
  return fail("unknown type");
}

// Defined here and not in the header because the unique_ptr member needs the complete PrefsFile
// type to destroy it.
PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;

// A variable set to an empty string counts as unset and falls through to the next choice.
std::string PrefsStore::ProfilePath(const std::string& flagPath) {
  if (!flagPath.empty()) return flagPath;
  if (std::string fromEnv = Env("TRIFRONT_PROFILE"); !fromEnv.empty()) return fromEnv;
  // The base directory rules ignore a relative XDG_DATA_HOME.
  if (std::string data = Env("XDG_DATA_HOME"); !data.empty() && data.front() == '/') {
    return data + "/trifront/profile.db";
  }
  if (std::string home = Env("HOME"); !home.empty()) return home + "/.local/share/trifront/profile.db";
  return "";
}

PrefsOpenResult PrefsStore::Open(const std::string& path, OpenMode mode) {
  PrefsOpenResult result;
  result.path = path;
  PrefsFile::Rows rows;
  std::unique_ptr<PrefsFile> opened = PrefsFile::Open(mode, result, rows);
  // Stored before the failure return, so LastOpen also reports a failed attempt, even while the
  // store goes on with its earlier file and keys.
  lastOpen = result;
  if (!opened) {
    Log::Error("{}", result.error);
    return result;
  }
  if (result.status == PrefsOpenStatus::Recovered) {
    Log::Error("{}", result.error);
  } else {
    Log::Info("profile {}: {} with {} keys", path, result.status == PrefsOpenStatus::Created ? "created" : "opened",
              rows.size());
  }
  // Only a successful open replaces the file and the keys.
  file = std::move(opened);
  entries.clear();
  entries.reserve(rows.size());
  for (auto& [key, value] : rows) entries.emplace(std::move(key), Entry{std::move(value)});
  return result;
}

const PrefsStore::Entry* PrefsStore::Lookup(std::string_view key, PrefsType type) const {
  auto it = entries.find(key);
  if (it == entries.end()) return nullptr;
  const Entry& entry = it->second;
  // Once the index matches, the std::get in the typed getters cannot throw.
  if (entry.value.index() == static_cast<size_t>(type)) return &entry;
  if (!entry.mismatchLogged) {
    // The flag is mutable so that a const read can set it.
    entry.mismatchLogged = true;
    Log::Error("profile key \"{}\" holds a {} but was read as {}; it reads as missing",
               key, PrefsTypeName(static_cast<PrefsType>(entry.value.index())), PrefsTypeName(type));
  }
  return nullptr;
}

int32_t PrefsStore::GetInt(std::string_view key) const {
  const Entry* e = Lookup(key, PrefsType::Int);
  return e ? std::get<int32_t>(e->value) : 0;
}

float PrefsStore::GetFloat(std::string_view key) const {
  const Entry* e = Lookup(key, PrefsType::Float);
  return e ? std::get<float>(e->value) : 0.0f;
}

std::string PrefsStore::GetString(std::string_view key) const {
  const Entry* e = Lookup(key, PrefsType::String);
  return e ? std::get<std::string>(e->value) : std::string();
}

bool PrefsStore::HasKey(std::string_view key) const { return entries.find(key) != entries.end(); }

std::optional<PrefsType> PrefsStore::TypeOf(std::string_view key) const {
  const PrefsValue* value = Find(key);
  if (!value) return std::nullopt;
  return static_cast<PrefsType>(value->index());
}

// The pointer leads into the map. Adding other keys leaves it valid, but a successful Open clears
// the entries and ends its life.
const PrefsValue* PrefsStore::Find(std::string_view key) const {
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : &it->second.value;
}

bool PrefsStore::SetInt(std::string_view key, int32_t value) { return Set(key, value); }
bool PrefsStore::SetFloat(std::string_view key, float value) { return Set(key, value); }
bool PrefsStore::SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }

bool PrefsStore::Set(std::string_view key, PrefsValue value) {
  auto it = entries.find(key);
  if (it == entries.end()) {
    it = entries.emplace(std::string(key), Entry{std::move(value)}).first;
  } else {
    // Replacing the whole entry also clears mismatchLogged, so a wrong-type read of the new value
    // is logged again.
    it->second = Entry{std::move(value)};
  }
  // Writes from the entry because value has been moved from. With no file open the set counts as
  // successful.
  return !file || file->Write(key, it->second.value);
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries.size());
  for (const auto& [key, entry] : entries) keys.push_back(key);
  // The hash map has no useful order, so sorting makes the listing repeatable.
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace trifront
