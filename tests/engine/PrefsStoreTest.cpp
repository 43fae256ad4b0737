/*
 * Tests the profile store, which keeps typed keys in memory and writes them to a SQLite file. Most
 * tests set values in one store, let it close at the end of a block, and open the file again to
 * see what reached the disk. Others hand the store damaged or foreign files and check whether it
 * moves them aside, or fails and leaves them as they were. Where a signal, a resource limit or a
 * kill is involved, the store runs in a child process. The last tests cover the choice of the
 * profile's path and the text form of values.
 */
#include "platform/engine/PrefsStore.h"

#include "platform/engine/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

namespace trifront {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Gives each test a folder of its own. No profile exists at path until a test makes one.
class PrefsStoreTest : public ::testing::Test {
 protected:
  // No file beside the profile is a profile moved aside.
  void ExpectNothingMovedAside() const {
    for (const auto& e : fs::directory_iterator(dir.Path())) {
      EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    }
  }

  TempDir dir;
  std::string path = dir.File("profile.db");
};

// Runs SQL on a database of the test's own, outside the store.
void RunSql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates a database where there is none, which the cases with a foreign file rely
  // on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // Runs all statements in the text, separated by semicolons. The error text belongs to SQLite and
  // is freed with sqlite3_free, which accepts null.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Compares the bytes because == calls -0.0 and 0.0 equal and would miss a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Declared early because the tests of a profile in use need it before the broken files, next to
// which it is defined.
void MakeProfile(const std::string& path);

TEST_F(PrefsStoreTest, KeysNeverWrittenReadZeroEmptyAndAreAbsent) {
  // Never opened, so it works from memory alone. It must answer reads like a store with a file.
  PrefsStore memoryOnly;
  PrefsStore store;
  ASSERT_EQ(store.Open(path).status, PrefsOpenStatus::Created);
  for (const PrefsStore* s : {&memoryOnly, &store}) {
    EXPECT_EQ(s->GetInt("currentCash"), 0);
    EXPECT_EQ(s->GetFloat("EXP"), 0.0f);
    EXPECT_EQ(s->GetString("PlayerName"), "");
    EXPECT_FALSE(s->HasKey("currentCash"));
    EXPECT_FALSE(s->TypeOf("currentCash"));
  }
}

TEST_F(PrefsStoreTest, EveryValueSurvivesReopenExactly) {
  const std::vector<std::pair<std::string, PrefsValue>> values = {
      {"intMin", std::numeric_limits<int32_t>::min()},
      {"intMax", std::numeric_limits<int32_t>::max()},
      {"intZero", 0},
      {"floatTenth", 0.1f},
      {"floatNegativeZero", -0.0f},
      {"floatSmallest", std::numeric_limits<float>::denorm_min()},
      {"floatMax", std::numeric_limits<float>::max()},
      {"floatInfinity", -std::numeric_limits<float>::infinity()},
      {"stringEmpty", std::string()},
      {"stringText", std::string("Guest_4512")},
      {"stringAwkward", std::string("line\nbreak, 'quote\" ; DROP TABLE prefs; -- ünï")},
      {"", std::string("an empty key is a key too")},
  };
  {
    // The block closes the store, so the next one has to get its values from the file.
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    for (const auto& [key, value] : values) ASSERT_TRUE(store.Set(key, value)) << key;
  }
  PrefsStore store;
  ASSERT_EQ(store.Open(path).status, PrefsOpenStatus::Opened);
  // Catches keys that were merged or dropped, the empty key included.
  EXPECT_EQ(store.Size(), values.size());
  for (const auto& [key, value] : values) {
    const PrefsValue* read = store.Find(key);
    ASSERT_NE(read, nullptr) << key;
    // The type must match before the value is compared, since std::get on the wrong alternative
    // throws.
    ASSERT_EQ(read->index(), value.index()) << key;
    if (const auto* f = std::get_if<float>(&value)) {
      EXPECT_TRUE(SameBits(std::get<float>(*read), *f)) << key << " read " << std::get<float>(*read);
    } else {
      EXPECT_EQ(*read, value) << key;
    }
  }
}

// Needs a test of its own because NaN equals nothing, itself included, and because SQLite turns a
// NaN bound as a real number into NULL.
TEST_F(PrefsStoreTest, NotANumberSurvivesReopen) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetFloat("EXP", std::numeric_limits<float>::quiet_NaN());
  }
  PrefsStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.TypeOf("EXP"), PrefsType::Float);
  EXPECT_TRUE(std::isnan(store.GetFloat("EXP")));
}

TEST_F(PrefsStoreTest, KeysAreCaseSensitive) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("isSound", 1);
    store.SetInt("issound", 2);
    store.SetString("ISSOUND", "three");
  }
  PrefsStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("isSound"), 1);
  EXPECT_EQ(store.GetInt("issound"), 2);
  EXPECT_EQ(store.GetString("ISSOUND"), "three");
  EXPECT_FALSE(store.HasKey("IsSound"));
  // The keys come sorted by byte, with capitals before small letters: "ISSOUND" first, then
  // "isSound" before "issound", since S sorts before s.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"ISSOUND", "isSound", "issound"}));
}

TEST_F(PrefsStoreTest, ReadingAnotherTypeReadsAsMissingAndIsReportedOnce) {
  PrefsStore store;
  store.SetFloat("EXP", 0.5f);
  LogCapture log;
  EXPECT_EQ(store.GetInt("EXP"), 0);
  EXPECT_EQ(store.GetInt("EXP"), 0);
  EXPECT_EQ(store.GetString("EXP"), "");
  EXPECT_TRUE(store.HasKey("EXP"));
  EXPECT_EQ(store.GetFloat("EXP"), 0.5f);
  EXPECT_TRUE(log.ContainsError("\"EXP\" holds a float but was read as int"));
  // Three reads asked for the wrong type, two as int and one as string, yet the key is reported a
  // single time. A game that reads a key every frame would otherwise flood the log.
  EXPECT_EQ(log.ErrorCount(), 1u);
}

// A key has one row, so the later set must replace the stored type along with the value. Were the
// type left as string, the 4 would not come back as an int.
TEST_F(PrefsStoreTest, SettingAnotherTypeReplacesTheTypeOnDisk) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetString("EW", "1");
    store.SetInt("EW", 4);
  }
  PrefsStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.TypeOf("EW"), PrefsType::Int);
  EXPECT_EQ(store.GetInt("EW"), 4);
}

TEST_F(PrefsStoreTest, CreatesTheMissingFolders) {
  std::string deep = dir.File("a/b/c/profile.db");
  PrefsStore store;
  ASSERT_EQ(store.Open(deep).status, PrefsOpenStatus::Created);
  store.SetInt("v1.0", 1);
  EXPECT_TRUE(fs::is_regular_file(deep));
}

// A bare name has no folder part, so the step that creates missing folders must cope with an empty
// one.
TEST_F(PrefsStoreTest, ABareFileNameIsAProfileInTheWorkingFolder) {
  const fs::path before = fs::current_path();
  // The working folder belongs to the whole process, so it is put back before the checks run.
  fs::current_path(dir.Path());
  PrefsOpenResult r;
  {
    PrefsStore store;
    r = store.Open("new.db");
    store.SetInt("k", 1);
  }
  fs::current_path(before);
  EXPECT_EQ(r.status, PrefsOpenStatus::Created) << r.error;
  EXPECT_TRUE(fs::is_regular_file(dir.File("new.db")));
}

TEST_F(PrefsStoreTest, ExistingOnlyDoesNotCreateAProfile) {
  PrefsStore store;
  LogCapture log;
  PrefsOpenResult r = store.Open(path, PrefsStore::OpenMode::ExistingOnly);
  EXPECT_EQ(r.status, PrefsOpenStatus::Failed);
  EXPECT_TRUE(log.ContainsError(path + ": no such profile"));
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(PrefsStoreTest, AStoredValueThatIsNotItsTypeReadsAsMissing) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("good", 7);
  }
  // Four rows that the store would not write itself: 4294967296 is 2 to the 32nd and would become
  // 0 if cut to 32 bits, then text under int, a blob under string, and an unknown type. The
  // profile still opens, and only these keys are left out.
  RunSql(path,
         "INSERT INTO prefs VALUES ('bigInt', 'int', 4294967296), ('wordInt', 'int', 'seven'), "
         "('blobString', 'string', x'00ff'), ('oddType', 'bool', 1)");
  {
    LogCapture log;
    PrefsStore store;
    ASSERT_EQ(store.Open(path).status, PrefsOpenStatus::Opened);
    EXPECT_EQ(store.GetInt("good"), 7);
    for (const char* key : {"bigInt", "wordInt", "blobString", "oddType"}) {
      EXPECT_FALSE(store.HasKey(key)) << key;
      EXPECT_TRUE(log.ContainsError(fmt::format("stored key \"{}\" is unusable", key))) << key;
    }
    store.SetInt("bigInt", 1);  // a set mends it
  }
  PrefsStore again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(again.GetInt("bigInt"), 1);
}

// In the child, RLIMIT_FSIZE falls to 64 KiB, and ignoring SIGXFSZ makes a write beyond it fail
// instead of ending the process. The 200000 characters cannot be stored, so Set returns false and
// logs the key, but the value can still be read. With the limit raised again, the next set must
// succeed, so one failure does not shut the store off. Exit codes 3 to 7 tell which step went
// wrong.
TEST_F(PrefsStoreTest, AFailedWriteIsReportedAndKeptForTheSession) {
  // A full disk, in a child process so the limit stays there.
  EXPECT_EXIT(
      {
        Log::SetPrinting(false);
        signal(SIGXFSZ, SIG_IGN);
        PrefsStore store;
        if (!store.Open(path)) _exit(3);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        if (store.SetString("currentCash", std::string(200000, '5'))) _exit(4);
        if (!log.ContainsError("could not store key \"currentCash\"")) _exit(5);
        if (store.GetString("currentCash").size() != 200000) _exit(6);
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(store.SetInt("currentCash", 600) ? 0 : 7);
      },
      ::testing::ExitedWithCode(0), "");
}

// Another process must never take a profile the game has open for a damaged one.
TEST_F(PrefsStoreTest, AProfileInUseIsLeftAloneEvenWhenItsJournalIsLost) {
  MakeProfile(path);
  {
    PrefsStore game;
    ASSERT_EQ(game.Open(path).status, PrefsOpenStatus::Opened);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(game.SetInt(fmt::format("k{}", i), i));
    // Removes only the name. The game still has the journal open and goes on using it, but anyone
    // opening the path now sees a profile without its latest sets, which could look like damage.
    fs::remove(path + "-wal");
    // Both modes must be turned away, since opening for writing is the one that could move the
    // profile aside.
    for (PrefsStore::OpenMode mode : {PrefsStore::OpenMode::ReadOnly, PrefsStore::OpenMode::CreateIfMissing}) {
      LogCapture log;
      PrefsStore other;
      PrefsOpenResult r = other.Open(path, mode);
      EXPECT_EQ(r.status, PrefsOpenStatus::Failed) << r.error;
      EXPECT_NE(r.error.find("in use by another process"), std::string::npos) << r.error;
    }
    ExpectNothingMovedAside();
    EXPECT_TRUE(game.SetInt("later", 7));
  }
  PrefsStore again;
  ASSERT_EQ(again.Open(path).status, PrefsOpenStatus::Opened);
  // Everything set before and after the journal's name was removed must have reached the profile
  // when the game closed it.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(again.GetInt(fmt::format("k{}", i)), i);
  EXPECT_EQ(again.GetInt("later"), 7);
}

// A shared index file mapped into memory would crash the game with a bus error once it
// shrinks or cannot grow; the game keeps its index to itself.
TEST_F(PrefsStoreTest, AJournalIndexCutShortUnderTheGameNeverCrashesIt) {
  MakeProfile(path);
  // Runs in a child because a bus error ends the process, which EXPECT_EXIT then reports. The
  // index is cut only if there is one, and the 200 sets of 2000 bytes after it make the journal
  // grow well past its earlier size. The child leaves through _exit, which skips the store's
  // destructor, so the reopening below has to recover the values from the journal.
  EXPECT_EXIT(
      {
        Log::SetPrinting(false);
        PrefsStore store;
        if (!store.Open(path)) _exit(3);
        if (!store.SetInt("a", 1)) _exit(4);
        if (fs::exists(path + "-shm")) fs::resize_file(path + "-shm", 0);
        for (int i = 0; i < 200; ++i) {
          if (!store.SetString(fmt::format("b{}", i), std::string(2000, 'b'))) _exit(5);
        }
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  PrefsStore again;
  ASSERT_EQ(again.Open(path).status, PrefsOpenStatus::Opened);
  EXPECT_EQ(again.GetString("b199"), std::string(2000, 'b'));
}

// ---------------------------------------------------------------------------------------
// Files that are not a usable profile.

struct BrokenFile {
  std::string name;
  // Creates the file at the given path. It may use ASSERT macros, which return from this function
  // only, so callers check HasFatalFailure afterwards.
  std::function<void(const std::string& path)> make;
  PrefsOpenStatus status;   // Recovered (moved aside) or Failed (left untouched)
  std::string reason;       // part of the error
};

// GoogleTest finds this overload by name and prints the case's name in place of the bytes of the
// struct.
void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.name; }

// A real profile of some 20 pages, with its journal folded in.
void MakeProfile(const std::string& path) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(path));
  // 300 values of 200 characters are 60000 bytes, nearly 15 pages of 4096 before keys and page
  // overhead. The cases below count on at least 16 pages.
  for (int i = 0; i < 300; ++i) store.SetString(fmt::format("key{}", i), std::string(200, 'x'));
}

// The cases fall into two groups. A damaged profile is Recovered: the file is moved aside and a
// new one begun. A file that belongs to another program or to a newer game, or a folder, is Failed
// and stays where it is, since it may be of use to someone. The application id of 42 appears in
// the error in hexadecimal, as 0x2a.
const std::vector<BrokenFile>& BrokenFiles() {
  static const std::vector<BrokenFile> files = {
      {"GarbageBytes", [](const std::string& p) { WriteBytes(p, std::string(5000, '\x5a')); },
       PrefsOpenStatus::Recovered, "file is not a database"},
      {"TruncatedProfile",
       [](const std::string& p) {
         MakeProfile(p);
         std::string bytes = ReadBytes(p);
         // Makes sure that the cut to 8 pages below really removes something.
         ASSERT_GT(bytes.size(), 16u * 4096);
         WriteBytes(p, bytes.substr(0, 8 * 4096));
       },
       PrefsOpenStatus::Recovered, "corrupt"},
      {"DamagedPage",
       [](const std::string& p) {
         MakeProfile(p);
         std::string bytes = ReadBytes(p);
         // Overwrites the sixth page, bytes 20480 to 24575, and keeps the length. The header on
         // the first page stays intact, so the damage does not show from the start of the file.
         bytes.replace(5 * 4096, 4096, std::string(4096, '\x01'));
         WriteBytes(p, bytes);
       },
       PrefsOpenStatus::Recovered, "corrupt"},
      {"CutShortByOneByte",
       [](const std::string& p) {
         MakeProfile(p);
         std::string bytes = ReadBytes(p);
         // Leaves the length one short of a multiple of 4096, so the size alone gives the damage
         // away.
         WriteBytes(p, bytes.substr(0, bytes.size() - 1));
       },
       PrefsOpenStatus::Recovered, "not a whole number of 4096-byte pages"},
      {"ProfileTableMissing",
       [](const std::string& p) {
         MakeProfile(p);
         // The rest of the file is left as the store made it, so it is treated as a damaged
         // profile and not as a foreign file.
         RunSql(p, "DROP TABLE prefs");
       },
       PrefsOpenStatus::Recovered, "table of keys is missing"},
      {"ForeignSchema", [](const std::string& p) { RunSql(p, "CREATE TABLE contacts (name TEXT, phone TEXT)"); },
       PrefsOpenStatus::Failed, "another program, not a profile; it was left untouched"},
      {"ForeignApplication",
       [](const std::string& p) { RunSql(p, "PRAGMA application_id = 42; CREATE TABLE prefs (key, type, value)"); },
       PrefsOpenStatus::Failed, "application id 0x2a"},
      {"NewerGameVersion",
       [](const std::string& p) {
         MakeProfile(p);
         // Moving such a profile aside would cost the player the progress made with the newer
         // game, so the open fails instead.
         RunSql(p, "PRAGMA user_version = 9");
       },
       PrefsOpenStatus::Failed, "newer version of the game"},
      {"FolderAtThePath", [](const std::string& p) { fs::create_directory(p); }, PrefsOpenStatus::Failed,
       "it is a folder"},
  };
  return files;
}

class PrefsBrokenFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<BrokenFile> {
 protected:
  // Makes the broken file; what it holds (empty for one that is not a file).
  std::string Make() {
    GetParam().make(path);
    isFile = fs::is_regular_file(path);
    return isFile ? ReadBytes(path) : "";
  }
  bool isFile = false;
};

TEST_P(PrefsBrokenFileTest, IsReportedAndNeverOverwritten) {
  const BrokenFile& broken = GetParam();
  const std::string before = Make();
  // A failed ASSERT in Make returns only from the helper that holds it. Without this check the
  // test would go on with a half-made file.
  if (HasFatalFailure()) return;

  LogCapture log;
  PrefsStore store;
  PrefsOpenResult r = store.Open(path);
  ASSERT_EQ(r.status, broken.status) << r.error;
  EXPECT_TRUE(log.ContainsError(path)) << r.error;
  EXPECT_NE(r.error.find(broken.reason), std::string::npos) << r.error;
  EXPECT_EQ(store.LastOpen().status, broken.status);

  if (broken.status == PrefsOpenStatus::Failed) {
    EXPECT_FALSE(store.IsPersistent());
    // Compares every byte, so a refused open may not change even a header field.
    EXPECT_EQ(isFile ? ReadBytes(path) : "", before);
    ExpectNothingMovedAside();
    return;
  }
  ASSERT_NE(r.movedTo.find(path + ".corrupt-"), std::string::npos);
  EXPECT_NE(r.error.find(r.movedTo), std::string::npos) << "the error says where it went";
  // The old file is moved whole, and the store starts empty at the original path.
  EXPECT_EQ(ReadBytes(r.movedTo), before);
  EXPECT_EQ(store.Size(), 0u);
  ASSERT_TRUE(store.SetInt("v1.0", 1));
  // Opening another path makes this store let go of the first one, so that the next store can open
  // it.
  store.Open(dir.File("another.db"));  // one process holds a profile at a time
  PrefsStore again;
  EXPECT_EQ(again.Open(path).status, PrefsOpenStatus::Opened);
  EXPECT_EQ(again.GetInt("v1.0"), 1);
  // Read once more after the new profile has been written and reopened, to show that the two files
  // have nothing in common.
  EXPECT_EQ(ReadBytes(r.movedTo), before);
}

// What the prefs tool's dump and get do: report, and leave every file as it was.
TEST_P(PrefsBrokenFileTest, ReadOnlyReportsItAndLeavesItAsItIs) {
  const BrokenFile& broken = GetParam();
  const std::string before = Make();
  if (HasFatalFailure()) return;
  LogCapture log;
  PrefsStore store;
  PrefsOpenResult r = store.Open(path, PrefsStore::OpenMode::ReadOnly);
  // Read-only gives Failed in every case, including those the game would recover from, because
  // recovering means renaming a file.
  ASSERT_EQ(r.status, PrefsOpenStatus::Failed) << r.error;
  // What the game would move aside is said to be left as it is.
  const std::string said = broken.status == PrefsOpenStatus::Failed ? broken.reason : "it was left untouched";
  EXPECT_NE(r.error.find(said), std::string::npos) << r.error;
  EXPECT_TRUE(log.ContainsError(path)) << r.error;
  EXPECT_EQ(isFile ? ReadBytes(path) : "", before);
  ExpectNothingMovedAside();
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores and needs each to be unique.
INSTANTIATE_TEST_SUITE_P(Files, PrefsBrokenFileTest, ::testing::ValuesIn(BrokenFiles()),
                         [](const auto& info) { return info.param.name; });

// SQLite takes a file of zero bytes for a new database, so there is nothing to rescue and nothing
// is moved.
TEST_F(PrefsStoreTest, AnEmptyFileBecomesANewProfile) {
  WriteBytes(path, "");
  PrefsStore store;
  EXPECT_EQ(store.Open(path).status, PrefsOpenStatus::Created);
  EXPECT_TRUE(store.SetInt("v1.0", 1));
}

TEST_F(PrefsStoreTest, AFolderThatCannotBeMadeFailsNamingIt) {
  // An ordinary file stands where the path needs a folder, so creating the folder has to fail.
  WriteBytes(dir.File("file"), "x");
  LogCapture log;
  PrefsStore store;
  PrefsOpenResult r = store.Open(dir.File("file/profile.db"));
  EXPECT_EQ(r.status, PrefsOpenStatus::Failed);
  EXPECT_TRUE(log.ContainsError("cannot create the folder " + dir.File("file")));
}

TEST_F(PrefsStoreTest, ACorruptProfileMovesAsideWithItsJournalFiles) {
  WriteBytes(path, "not a database at all, but long enough to have a header....................");
  WriteBytes(path + "-wal", "journal");
  WriteBytes(path + "-shm", "shared");
  PrefsStore store;
  PrefsOpenResult r = store.Open(path);
  ASSERT_EQ(r.status, PrefsOpenStatus::Recovered);
  // The journal may hold the latest sets, so it must stay with its profile byte for byte. Left at
  // the old path, it would lie beside the new profile.
  EXPECT_EQ(ReadBytes(r.movedTo + "-wal"), "journal");
  // The shared-memory index is SQLite's cache of the journal and may be rebuilt; it moves too.
  EXPECT_TRUE(fs::exists(r.movedTo + "-shm"));
}

TEST_F(PrefsStoreTest, AJournalWithoutItsProfileIsMovedAsideNotReplayed) {
  MakeProfile(path);
  // Keep the journal of a killed process, then lose the profile beside it.
  std::string wal = path + "-wal";
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("x", 1);
    // Copied while the store is open, because closing folds the journal into the profile and would
    // leave nothing to copy.
    fs::copy_file(wal, dir.File("kept-wal"));
  }
  fs::remove(path);
  // Only the journal is at the path now. It describes changes to a database that is gone, so the
  // store must start empty and not take over x.
  fs::copy_file(dir.File("kept-wal"), wal);
  PrefsStore store;
  PrefsOpenResult r = store.Open(path);
  ASSERT_EQ(r.status, PrefsOpenStatus::Recovered);
  EXPECT_TRUE(fs::exists(r.movedTo + "-wal"));
  EXPECT_EQ(store.Size(), 0u);
}

// Two recoveries follow each other at once. If the second chose the same name, it would overwrite
// the first rescued file, so each is filled with its own letter and read back.
TEST_F(PrefsStoreTest, SecondCorruptionInARowGetsItsOwnName) {
  WriteBytes(path, std::string(3000, 'a'));
  std::string first;
  {
    PrefsStore store;
    first = store.Open(path).movedTo;
  }
  WriteBytes(path, std::string(3000, 'b'));
  PrefsStore store;
  std::string second = store.Open(path).movedTo;
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadBytes(first), std::string(3000, 'a'));
  EXPECT_EQ(ReadBytes(second), std::string(3000, 'b'));
}

// ---------------------------------------------------------------------------------------
// A killed process keeps every set that returned.

TEST_F(PrefsStoreTest, NoSetThatReturnedIsLostWhenTheProcessIsKilled) {
  // The child reports each finished round through this pipe, so the parent knows which sets had
  // returned before the kill.
  int reports[2];
  ASSERT_EQ(pipe(reports), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(reports[0]);
    Log::SetPrinting(false);
    PrefsStore store;
    if (!store.Open(path)) _exit(3);
    for (int32_t i = 0;; ++i) {
      // The number goes into the pipe only after all three sets have returned true. The s keys
      // repeat every seven rounds, which tests overwritten rows as well as new ones.
      bool stored = store.SetInt(fmt::format("n{}", i), i) && store.SetInt("last", i) &&
                    store.SetString(fmt::format("s{}", i % 7), fmt::format("value {}", i));
      if (!stored || write(reports[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  // The parent has to close its own copy of the writing end, or the reading loop after the kill
  // would never see the end of the pipe.
  close(reports[1]);
  int32_t lastReported = -1, i = 0;
  while (lastReported < 3000 && read(reports[0], &i, sizeof i) == sizeof i) lastReported = i;
  // SIGKILL cannot be caught, so the store has no chance to close its file or fold in the journal.
  kill(child, SIGKILL);
  // Reports already in the pipe are sets that returned too.
  while (read(reports[0], &i, sizeof i) == sizeof i) lastReported = i;
  close(reports[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // The child loops for ever unless something fails, so an exit of its own means the open failed
  // (3) or a set or report did (4).
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
  ASSERT_GE(lastReported, 3000);
  EXPECT_TRUE(fs::exists(path + "-wal")) << "the kill should leave a journal to recover";

  PrefsStore store;
  ASSERT_EQ(store.Open(path).status, PrefsOpenStatus::Opened);
  for (int32_t n = 0; n <= lastReported; ++n) ASSERT_EQ(store.GetInt(fmt::format("n{}", n)), n) << n;
  // Not an exact match, since the child may have finished more sets between its last report and
  // the kill.
  EXPECT_GE(store.GetInt("last"), lastReported);
  // Seven rounds in a row touch each of the seven s keys once. After report 3000 these are rounds
  // 2994 to 3000, with 3000 in s4.
  for (int32_t n = lastReported - 6; n <= lastReported; ++n) {
    // Later sets of the same key may have landed after the last report.
    std::string value = store.GetString(fmt::format("s{}", n % 7));
    // "value " has six characters, so substr(6) leaves the number: "value 3000" gives 3000. A
    // higher number is fine, a lower one means that a set was lost.
    EXPECT_GE(std::stoi(value.substr(6)), n) << value;
  }
}

// ---------------------------------------------------------------------------------------
// Where the profile lives.

class ScopedEnv {
 public:
  // Sets the variable, or removes it when value is null, until the object goes out of scope. The
  // old value is copied into a string because the pointer from getenv may no longer hold after
  // setenv.
  ScopedEnv(const char* variable, const char* value) : name(variable) {
    if (const char* old = std::getenv(name)) saved = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // A variable that was unset is removed again and not left empty, a difference that the
    // optional keeps.
    if (saved) {
      setenv(name, saved->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  // Only the pointer is kept, so the text must outlive this object. The callers pass literals.
  const char* name;
  std::optional<std::string> saved;
};

// Each block sets up one more source and expects it to win over those below it: the flag beats
// TRIFRONT_PROFILE, which beats XDG_DATA_HOME, which beats the folder under HOME. The variables
// are set or cleared explicitly, so the environment the tests run in does not matter.
TEST(PrefsProfilePath, FlagThenVariableThenDataFolderThenHome) {
  ScopedEnv home("HOME", "/home/ana");
  {
    ScopedEnv profile("TRIFRONT_PROFILE", nullptr);
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(PrefsStore::ProfilePath(""), "/home/ana/.local/share/trifront/profile.db");
    EXPECT_EQ(PrefsStore::ProfilePath("mine.db"), "mine.db");
  }
  {
    ScopedEnv profile("TRIFRONT_PROFILE", nullptr);
    ScopedEnv data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(PrefsStore::ProfilePath(""), "/data/trifront/profile.db");
  }
  {
    ScopedEnv profile("TRIFRONT_PROFILE", nullptr);
    // A relative data folder would depend on where the game was started, so the path falls back to
    // HOME.
    ScopedEnv data("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(PrefsStore::ProfilePath(""), "/home/ana/.local/share/trifront/profile.db");
  }
  {
    ScopedEnv profile("TRIFRONT_PROFILE", "/tmp/env.db");
    ScopedEnv data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(PrefsStore::ProfilePath(""), "/tmp/env.db");
    EXPECT_EQ(PrefsStore::ProfilePath("/tmp/flag.db"), "/tmp/flag.db");
  }
}

TEST(PrefsValueText, ParsesWhatItFormats) {
  for (const PrefsValue& v : {PrefsValue(-45135), PrefsValue(0.1f), PrefsValue(3e38f), PrefsValue(std::string(" a b "))}) {
    // Works only while the alternatives of PrefsValue stand in the same order as the enumerators
    // of PrefsType.
    auto type = static_cast<PrefsType>(v.index());
    // Formatting must lose nothing: 0.1f is written as the short "0.1" and still reads back as the
    // same float, and the spaces around "a b" survive.
    EXPECT_EQ(ParsePrefsValue(type, FormatPrefsValue(v)), v) << FormatPrefsValue(v);
  }
  EXPECT_EQ(FormatPrefsValue(0.1f), "0.1");
  // The whole text has to be a decimal int, so leading spaces and trailing letters are refused.
  // 2147483648 is one more than the largest int32, 2147483647.
  for (const char* bad : {"", "12abc", " 1", "1.5", "2147483648", "0x10"}) {
    EXPECT_FALSE(ParsePrefsValue(PrefsType::Int, bad)) << bad;
  }
  // 1e99 is well formed but beyond the largest float, about 3.4e38, and is refused, not read as
  // infinity.
  for (const char* bad : {"", "one", "1.0f", "1e99"}) EXPECT_FALSE(ParsePrefsValue(PrefsType::Float, bad)) << bad;
}

}  // namespace
}  // namespace trifront
