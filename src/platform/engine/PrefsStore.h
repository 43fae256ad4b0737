#pragma once
// The profile: a persistent key-value settings store of 32-bit ints, 32-bit floats and
// strings by case-sensitive key.
//
// Reads come from memory. Every set is written through to the profile file (SQLite, WAL
// journal) before it returns, so a process that is killed loses no set that had returned.
// A power cut may lose the last sets before the journal reached the disk, but never
// corrupts the file.
//
// A key holds one value of one type. A key that was never written reads 0, 0.0 or "";
// reading a key as another type than it holds reads the same as a missing key (no
// conversion), and is logged once per key as a bad stored value. Setting a key with
// another type replaces its type.
//
// A store that was never opened keeps its values in memory only (tests, tools). Not
// thread-safe: the game has one thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace trifront {

class PrefsFile;

enum class PrefsType { Int, Float, String };

// "int", "float" or "string", as the prefs tool and the file write them.
std::string_view PrefsTypeName(PrefsType type);
std::optional<PrefsType> ParsePrefsType(std::string_view name);

// The variant's index is the PrefsType.
using PrefsValue = std::variant<int32_t, float, std::string>;

// Text forms, as the prefs tool and scripts write and read them: decimal ints, floats in
// their shortest exact form ("0.1", "1e+20", "inf", "nan"), strings as they are.
std::string FormatPrefsValue(const PrefsValue& value);
// The value of type written in text, or nullopt (with why) when text is not one.
std::optional<PrefsValue> ParsePrefsValue(PrefsType type, std::string_view text, std::string* why = nullptr);

enum class PrefsOpenStatus {
  Opened,     // an existing profile
  Created,    // no profile was there (or an empty file): a new one was started
  Recovered,  // the profile was corrupt: it was moved to movedTo and a new one started
  Failed,     // nothing was opened and no file was touched; error says why
};

struct PrefsOpenResult {
  PrefsOpenStatus status = PrefsOpenStatus::Failed;
  std::string path;     // the profile file
  std::string movedTo;  // Recovered: where the corrupt file went
  std::string error;    // Recovered or Failed: what was wrong, naming the file
  explicit operator bool() const { return status != PrefsOpenStatus::Failed; }
};

class PrefsStore {
 public:
  // ReadOnly opens an existing profile only to read it (the prefs tool's dump and get): a
  // damaged file is reported and left as it is, and every set fails.
  enum class OpenMode { CreateIfMissing, ExistingOnly, ReadOnly };

  PrefsStore();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // The profile file: flagPath (--profile) if given, else $TRIFRONT_PROFILE, else
  // $XDG_DATA_HOME/trifront/profile.db, else ~/.local/share/trifront/profile.db. Empty
  // when none can be made (no HOME).
  static std::string ProfilePath(const std::string& flagPath);

  // Opens the profile at path, creating its folder and the file when missing (unless
  // ExistingOnly), and loads every key into memory. A corrupt profile is never written to:
  // it is moved aside (with its journal files) to "<path>.corrupt-<UTC time>" and a new
  // profile starts. A file that cannot be opened, belongs to something else or is open in
  // another process (a game holds its profile locked while it runs) is left alone and the
  // store stays as it was. Errors are logged, naming the file and the reason.
  PrefsOpenResult Open(const std::string& path, OpenMode mode = OpenMode::CreateIfMissing);
  // How the last Open went, so the game can tell the player.
  const PrefsOpenResult& LastOpen() const { return lastOpen; }
  bool IsPersistent() const { return file != nullptr; }

  int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  std::optional<PrefsType> TypeOf(std::string_view key) const;
  const PrefsValue* Find(std::string_view key) const;  // null when missing

  // Each set is stored at once. Returns false (after logging) when the file could not be
  // written; the value is still kept in memory for this session.
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool Set(std::string_view key, PrefsValue value);

  // Every key, sorted bytewise.
  std::vector<std::string> Keys() const;
  size_t Size() const { return entries.size(); }

 private:
  struct Entry {
    PrefsValue value;
    mutable bool mismatchLogged = false;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  // The entry holding key as type, or null (logging a type mismatch once).
  const Entry* Lookup(std::string_view key, PrefsType type) const;

  Map entries;
  std::unique_ptr<PrefsFile> file;
  PrefsOpenResult lastOpen;
};

}  // namespace trifront
