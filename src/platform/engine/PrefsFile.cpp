#include "platform/engine/PrefsFile.h"

#include "platform/engine/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

namespace trifront {
namespace {

namespace fs = std::filesystem;

// "TriF": marks a database as a Trifront profile.
constexpr int kApplicationId = 0x54726946;
constexpr int kSchemaVersion = 1;

// Why a file could not be used as it stands. Only a Corrupt file is moved aside: the others
// may belong to someone else, be open in another process or need the player's hand.
enum class Verdict { Usable, Fresh, Corrupt, NotProfile, InUse, CannotOpen };

struct Inspection {
  Verdict verdict = Verdict::CannotOpen;
  std::string reason;
};

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  return Statement(stmt, &sqlite3_finalize);
}

std::string Reason(sqlite3* db) {
  std::string text = sqlite3_errmsg(db);
  if (int err = sqlite3_system_errno(db); err != 0) text += fmt::format(" ({})", std::strerror(err));
  return text;
}

bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The verdict on a failed read of an existing file. A running game holds its profile locked
// for as long as it plays, so a locked file is never taken for a damaged one.
Inspection ReadFailure(sqlite3* db, int rc) {
  if (IsCorruption(rc)) return {Verdict::Corrupt, Reason(db)};
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
    return {Verdict::InUse, "it is in use by another process (is the game running?)"};
  }
  return {Verdict::CannotOpen, Reason(db)};
}

// SQLite reads a missing end of its last page as zeros, so a file cut short inside a page
// passes its own checks with a changed value: a profile holds whole pages only.
std::string SizeProblem(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  unsigned char header[18] = {};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  const bool read = f && std::fread(header, 1, sizeof header, f) == sizeof header;
  if (f) std::fclose(f);
  if (ec || !read) return "";  // too short for a header: SQLite's own checks judge it
  unsigned pageSize = unsigned(header[16]) << 8 | header[17];
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return "";
  if (size % pageSize == 0) return "";
  return fmt::format("its size ({} bytes) is not a whole number of {}-byte pages: it was cut short", size, pageSize);
}

// Runs one statement that returns a single integer.
int QueryInt(sqlite3* db, const char* sql, int& rc) {
  Statement stmt = Prepare(db, sql, rc);
  if (rc != SQLITE_OK) return 0;
  rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return 0;
  rc = SQLITE_OK;
  return sqlite3_column_int(stmt.get(), 0);
}

bool Exec(sqlite3* db, const char* sql, std::string& reason) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  reason = message ? message : Reason(db);
  sqlite3_free(message);
  return false;
}

// Checks an existing database before anything writes to it.
Inspection Inspect(sqlite3* db, const std::string& path) {
  int rc = SQLITE_OK;
  int appId = QueryInt(db, "PRAGMA application_id", rc);
  if (rc != SQLITE_OK) return ReadFailure(db, rc);
  if (std::string problem = SizeProblem(path); !problem.empty()) return {Verdict::Corrupt, "damaged: " + problem};

  Statement check = Prepare(db, "PRAGMA quick_check(1)", rc);
  if (rc != SQLITE_OK) return ReadFailure(db, rc);
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return ReadFailure(db, rc);
  std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (verdict != "ok") return {Verdict::Corrupt, "damaged: " + verdict};
  check.reset();

  int objects = QueryInt(db, "SELECT count(*) FROM sqlite_schema", rc);
  if (rc != SQLITE_OK) return ReadFailure(db, rc);
  if (appId == 0 && objects == 0) return {Verdict::Fresh, ""};
  if (appId != kApplicationId) {
    return {Verdict::NotProfile, appId == 0 ? std::string("an SQLite database of another program, not a profile")
                                            : fmt::format("an SQLite database of another program (application id "
                                                          "{:#x}), not a profile", appId)};
  }
  int version = QueryInt(db, "PRAGMA user_version", rc);
  if (rc != SQLITE_OK) return ReadFailure(db, rc);
  if (version > kSchemaVersion) {
    return {Verdict::NotProfile, fmt::format("written by a newer version of the game (profile format {}, this "
                                             "version reads up to {})", version, kSchemaVersion)};
  }
  Statement probe = Prepare(db, "SELECT key, type, value FROM prefs", rc);
  if (rc != SQLITE_OK) return {Verdict::Corrupt, "its table of keys is missing or damaged: " + Reason(db)};
  return {Verdict::Usable, ""};
}

bool CreateSchema(sqlite3* db, std::string& reason) {
  return Exec(db,
              "BEGIN;"
              "PRAGMA application_id = 1416784198;"  // kApplicationId
              "PRAGMA user_version = 1;"             // kSchemaVersion
              "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
              "COMMIT;",
              reason);
}
static_assert(kApplicationId == 1416784198 && kSchemaVersion == 1, "keep CreateSchema in step");

// Reads one stored row; false (with why) when it cannot be a value of its stated type.
bool ReadRow(sqlite3_stmt* row, PrefsValue& value, std::string& why) {
  const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
  std::optional<PrefsType> type = ParsePrefsType(typeText ? typeText : "");
  if (!type) {
    why = fmt::format("unknown type \"{}\"", typeText ? typeText : "");
    return false;
  }
  int stored = sqlite3_column_type(row, 2);
  switch (*type) {
    case PrefsType::Int: {
      sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (stored != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
          v > std::numeric_limits<int32_t>::max()) {
        why = "not a 32-bit integer";
        return false;
      }
      value = static_cast<int32_t>(v);
      return true;
    }
    case PrefsType::Float:
      // SQLite keeps NaN as NULL.
      if (stored == SQLITE_NULL) {
        value = std::numeric_limits<float>::quiet_NaN();
        return true;
      }
      if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER) {
        why = "not a number";
        return false;
      }
      value = static_cast<float>(sqlite3_column_double(row, 2));
      return true;
    case PrefsType::String: {
      if (stored != SQLITE_TEXT) {
        why = "not text";
        return false;
      }
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      value = std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2)));
      return true;
    }
  }
  return false;
}

bool LoadRows(sqlite3* db, const std::string& path, PrefsFile::Rows& rows, std::string& reason) {
  int rc = SQLITE_OK;
  Statement select = Prepare(db, "SELECT key, type, value FROM prefs ORDER BY key", rc);
  if (rc != SQLITE_OK) {
    reason = Reason(db);
    return false;
  }
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
    PrefsValue value;
    std::string why;
    if (ReadRow(select.get(), value, why)) {
      rows.emplace_back(std::move(key), std::move(value));
    } else {
      Log::Error("profile {}: stored key \"{}\" is unusable ({}); it reads as missing until it is set again", path,
                 key, why);
    }
  }
  if (rc != SQLITE_DONE) {
    reason = Reason(db);
    return false;
  }
  return true;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

const char* const kCompanions[] = {"", "-wal", "-shm"};

// Renames the profile and its journal files to an unused "<path>.corrupt-<stamp>[-n]".
// Returns the new name of the profile, or empty with why.
std::string MoveAside(const std::string& path, std::string& why) {
  std::string base = path + ".corrupt-" + UtcStamp();
  std::string target = base;
  for (int n = 2;; ++n) {
    bool taken = false;
    for (const char* suffix : kCompanions) taken = taken || Exists(target + suffix);
    if (!taken) break;
    target = fmt::format("{}-{}", base, n);
  }
  for (const char* suffix : kCompanions) {
    if (!Exists(path + suffix)) continue;
    std::error_code ec;
    fs::rename(path + suffix, target + suffix, ec);
    if (ec) {
      why = fmt::format("could not move {} to {}: {}", path + suffix, target + suffix, ec.message());
      return "";
    }
  }
  return target;
}

struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close(db); }
  sqlite3* Release() { return std::exchange(db, nullptr); }
};

enum class Access { Inspect, Write };

// Inspecting opens read-only, so that nothing (not even a journal checkpoint on close) writes
// to a file that may turn out to be corrupt or someone else's; only the -shm index, which
// SQLite rebuilds from the journal, may be refreshed. Writing creates the file.
Inspection Connect(const std::string& path, Access access, Connection& c) {
  int flags = access == Access::Inspect ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(path.c_str(), &c.db, flags, nullptr) != SQLITE_OK) {
    return {Verdict::CannotOpen, c.db ? Reason(c.db) : std::string("out of memory")};
  }
  sqlite3_extended_result_codes(c.db, 1);
  if (access == Access::Write && sqlite3_db_readonly(c.db, "main") == 1) {
    return {Verdict::CannotOpen, "the file is read-only"};
  }
  // Another process (the prefs tool beside the game) may hold the write lock for a moment.
  sqlite3_busy_timeout(c.db, 2000);
  return {Verdict::Usable, ""};
}

PrefsOpenResult& FailOpen(PrefsOpenResult& result, std::string_view what) {
  result.status = PrefsOpenStatus::Failed;
  result.error = fmt::format("profile {}: {}", result.path, what);
  if (!result.movedTo.empty()) result.error += fmt::format(" (the corrupt profile was moved to {})", result.movedTo);
  return result;
}

// Looks at what is at the path before anything writes there. Returns false (after Fail)
// when the file must be left alone; otherwise sets status Opened for a usable profile and
// fills corruptReason for one that must be moved aside.
bool Examine(PrefsStore::OpenMode mode, PrefsOpenResult& result, std::string& corruptReason) {
  const std::string& path = result.path;
  if (path.empty()) {
    FailOpen(result, "no profile path (give --profile or TRIFRONT_PROFILE, or set HOME)");
    return false;
  }
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    FailOpen(result, fs::is_directory(status) ? "cannot open: it is a folder" : "cannot open: not a regular file");
    return false;
  }
  if (!fs::exists(status)) {
    if (mode != PrefsStore::OpenMode::CreateIfMissing) {
      FailOpen(result, "no such profile");
      return false;
    }
    // A journal without its database would be replayed into the new file.
    if (Exists(path + "-wal")) corruptReason = "its journal was there without the profile";
    fs::path folder = fs::path(path).parent_path();
    ec.clear();  // it held why the profile was not there
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
      FailOpen(result, fmt::format("cannot create the folder {}: {}", folder.string(), ec.message()));
      return false;
    }
    return true;
  }
  Connection probe;
  Inspection seen = Connect(path, Access::Inspect, probe);
  if (seen.verdict == Verdict::Usable) seen = Inspect(probe.db, path);
  if (seen.verdict == Verdict::Corrupt && mode == PrefsStore::OpenMode::ReadOnly) {
    FailOpen(result, seen.reason + "; it was left untouched");
    return false;
  }
  switch (seen.verdict) {
    case Verdict::Usable:
      result.status = PrefsOpenStatus::Opened;
      return true;
    case Verdict::Fresh:
      return true;
    case Verdict::Corrupt:
      corruptReason = seen.reason;
      return true;
    case Verdict::NotProfile:
    case Verdict::InUse:
      FailOpen(result, seen.reason + "; it was left untouched");
      return false;
    case Verdict::CannotOpen:
      break;
  }
  FailOpen(result, "cannot open: " + seen.reason);
  return false;
}

bool Recover(PrefsOpenResult& result, const std::string& corruptReason) {
  std::string why;
  result.movedTo = MoveAside(result.path, why);
  if (result.movedTo.empty()) {
    FailOpen(result, fmt::format("corrupt ({}), and {}", corruptReason, why));
    return false;
  }
  result.status = PrefsOpenStatus::Recovered;
  result.error = fmt::format("profile {} was corrupt ({}); moved it to {} and started a new profile", result.path,
                             corruptReason, result.movedTo);
  return true;
}

bool UseWriteAheadLog(sqlite3* db, const std::string& path, std::string& reason) {
  // The game holds its profile alone: with the lock kept, SQLite keeps the journal's index in
  // its own memory instead of a shared file mapped into memory, which turns a lost or full
  // index file into a failed set instead of a crash, and no other process can read a half-
  // written profile, or take it for a damaged one and move it away, while the game runs.
  if (!Exec(db, "PRAGMA locking_mode = EXCLUSIVE", reason)) return false;
  int rc = SQLITE_OK;
  Statement mode = Prepare(db, "PRAGMA journal_mode = WAL", rc);
  if (rc != SQLITE_OK || sqlite3_step(mode.get()) != SQLITE_ROW) {
    reason = Reason(db);
    return false;
  }
  std::string now = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
  // Sets stay safe in any journal mode, only slower; the file system may not share memory.
  if (now != "wal") Log::Error("profile {}: the journal stays in {} mode (no write-ahead log here)", path, now);
  // NORMAL skips the disk flush per set, which a killed process does not need: the log is in
  // the system's hands once a set returns. A power cut may lose the last sets, not the file.
  return Exec(db, "PRAGMA synchronous = NORMAL", reason);
}

}  // namespace

std::unique_ptr<PrefsFile> PrefsFile::Open(PrefsStore::OpenMode mode, PrefsOpenResult& result, Rows& rows) {
  std::string corruptReason;
  if (!Examine(mode, result, corruptReason)) return nullptr;
  if (mode == PrefsStore::OpenMode::ReadOnly) return OpenToRead(result, rows);
  if (!corruptReason.empty() && !Recover(result, corruptReason)) return nullptr;
  const bool isNew = result.status != PrefsOpenStatus::Opened;
  if (isNew && result.status != PrefsOpenStatus::Recovered) result.status = PrefsOpenStatus::Created;

  const std::string& path = result.path;
  Connection c;
  Inspection connected = Connect(path, Access::Write, c);
  if (connected.verdict != Verdict::Usable) {
    FailOpen(result, "cannot open: " + connected.reason);
    return nullptr;
  }
  std::string reason;
  if (!UseWriteAheadLog(c.db, path, reason)) {
    FailOpen(result, "cannot open: " + reason);
    return nullptr;
  }
  if (isNew && !CreateSchema(c.db, reason)) {
    FailOpen(result, "cannot create: " + reason);
    return nullptr;
  }
  if (!isNew && !LoadRows(c.db, path, rows, reason)) {
    FailOpen(result, "cannot read: " + reason);
    rows.clear();
    return nullptr;
  }
  int rc = SQLITE_OK;
  Statement upsert = Prepare(c.db,
                             "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                             rc);
  if (rc != SQLITE_OK) {
    FailOpen(result, "cannot prepare writes: " + Reason(c.db));
    return nullptr;
  }
  return std::unique_ptr<PrefsFile>(new PrefsFile(c.Release(), upsert.release(), path));
}

std::unique_ptr<PrefsFile> PrefsFile::OpenToRead(PrefsOpenResult& result, Rows& rows) {
  Connection c;
  Inspection connected = Connect(result.path, Access::Inspect, c);
  std::string reason;
  if (connected.verdict != Verdict::Usable) {
    FailOpen(result, "cannot open: " + connected.reason);
    return nullptr;
  }
  if (result.status != PrefsOpenStatus::Opened) {
    FailOpen(result, "an empty file, not a profile yet");
    return nullptr;
  }
  if (!LoadRows(c.db, result.path, rows, reason)) {
    FailOpen(result, "cannot read: " + reason);
    rows.clear();
    return nullptr;
  }
  return std::unique_ptr<PrefsFile>(new PrefsFile(c.Release(), nullptr, result.path));
}

PrefsFile::PrefsFile(sqlite3* database, sqlite3_stmt* statement, std::string filePath)
    : db(database), upsert(statement), path(std::move(filePath)) {}

PrefsFile::~PrefsFile() {
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}

bool PrefsFile::Write(std::string_view key, const PrefsValue& value) {
  if (!upsert) {
    Log::Error("profile {}: could not store key \"{}\": the profile was opened read-only", path, key);
    return false;
  }
  std::string_view type = PrefsTypeName(static_cast<PrefsType>(value.index()));
  // A null pointer would bind SQL NULL, not an empty key.
  sqlite3_bind_text(upsert, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsert, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(upsert, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  int rc = sqlite3_step(upsert);
  bool stored = rc == SQLITE_DONE;
  if (!stored) Log::Error("profile {}: could not store key \"{}\": {}", path, key, Reason(db));
  sqlite3_reset(upsert);
  sqlite3_clear_bindings(upsert);
  return stored;
}

}  // namespace trifront
