#pragma once
// The SQLite side of PrefsStore: opening, checking and recovering a profile file, and
// writing one key at a time. One table, prefs(key TEXT PRIMARY KEY, type TEXT, value),
// marked with the game's application id so that another program's database is never
// taken for a profile.

#include "platform/engine/PrefsStore.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace trifront {

class PrefsFile {
 public:
  using Rows = std::vector<std::pair<std::string, PrefsValue>>;

  // Opens (or creates, or recovers) the profile at result.path and reads every valid key
  // into rows. Returns null when the status is Failed.
  static std::unique_ptr<PrefsFile> Open(PrefsStore::OpenMode mode, PrefsOpenResult& result, Rows& rows);
  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  // Stores one key in its own transaction. Returns false after logging a failure.
  bool Write(std::string_view key, const PrefsValue& value);

 private:
  PrefsFile(sqlite3* db, sqlite3_stmt* upsert, std::string path);
  static std::unique_ptr<PrefsFile> OpenToRead(PrefsOpenResult& result, Rows& rows);

  sqlite3* db;
  sqlite3_stmt* upsert;  // prepared once, reused by every write; null when read-only
  std::string path;
};

}  // namespace trifront
