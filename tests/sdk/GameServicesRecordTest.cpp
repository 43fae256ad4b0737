/*
 * Loads and saves the game services record against good, damaged, unreadable and missing files.
 * The outcome of Load decides what Save may do: a corrupt file is renamed out of the way and a
 * missing one is no error, so both leave an empty record that saves; a file that cannot be read
 * stays in place and Save then returns false. Each case has its own temporary folder, so leftovers
 * of one cannot change the next.
 */
#include "platform/engine/Log.h"
#include "platform/sdk/GameServicesRecord.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <string>
#include <string_view>

namespace trifront::testing {
namespace {

struct CorruptCase {
  const char* what;
  // A view with its own length, so that the binary case can hold NUL bytes: three control bytes
  // and the 7 letters of "garbage" make its 10.
  std::string_view text;
  const char* reason;  // part of the logged error
};

TEST(GameServicesRecord, ACorruptFileIsMovedAsideAndNeverTrusted) {
  // The reasons name the exact field, so each case must fail at its own fault and not at an
  // earlier check. The largest version is 2^64 - 1, which would read as -1 if squeezed into a
  // signed integer; the error has to show it in full.
  const CorruptCase cases[] = {
      {"truncated", R"({"format":"trifront-game-services","version":1,"achie)", "not valid JSON"},
      {"binary", std::string_view("\x00\x01\x02garbage", 10), "not valid JSON"},
      {"array", "[1,2,3]", "$ is not an object"},
      {"other program", R"({"format":"something-else","version":1,"achievements":[],"scores":[]})", "$.format"},
      {"newer version", R"({"format":"trifront-game-services","version":9,"achievements":[],"scores":[]})",
       "$.version is 9"},
      {"wrong kind", R"({"format":"trifront-game-services","version":1,"achievements":[{"id":"a","progress":"x",
        "unlocked":true,"reports":1}],"scores":[]})", "$.achievements[0].progress is string"},
      {"missing field", R"({"format":"trifront-game-services","version":1,"achievements":[],
        "scores":[{"leaderboard":"b","best":1,"reports":1}]})", "$.scores[0].last is missing"},
      {"largest version", R"({"format":"trifront-game-services","version":18446744073709551615,
        "achievements":[],"scores":[]})", "$.version is 18446744073709551615"},
      {"repeated id", R"({"format":"trifront-game-services","version":1,"achievements":[
        {"id":"a","progress":1,"unlocked":true,"reports":1},{"id":"a","progress":1,"unlocked":true,"reports":1}],
        "scores":[]})", "$.achievements[1].id is empty or repeated"},
  };
  for (const CorruptCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string file = dir.File("game-services.json");
    const std::string bytes(c.text);
    WriteBytes(file, bytes);
    GameServicesRecord record(file);
    LogCapture log;
    record.Load();
    EXPECT_TRUE(log.ContainsError(c.reason));
    EXPECT_TRUE(log.ContainsError(file));
    EXPECT_TRUE(record.Achievements().empty());
    EXPECT_TRUE(record.Scores().empty());
    EXPECT_EQ(record.MovedAside(), file + ".corrupt");
    EXPECT_EQ(ReadBytes(file + ".corrupt"), bytes);
    EXPECT_FALSE(std::filesystem::exists(file));

    // Achievement adds the entry when it is absent, while FindAchievement only looks and gives
    // null.
    record.Achievement("fresh").unlocked = true;  // the new record starts clean and saves
    ASSERT_TRUE(record.Save());
    GameServicesRecord reread(file);
    reread.Load();
    EXPECT_NE(reread.FindAchievement("fresh"), nullptr);
    // Saving the new record must leave the set-aside bytes as they were.
    EXPECT_EQ(ReadBytes(file + ".corrupt"), bytes);
  }
}

// What cannot be read is not corrupt: it stays where it is, is never written over, and the
// game goes on without a record. None of these may block the start or read without end.
TEST(GameServicesRecord, WhatCannotBeReadIsLeftAloneAndNotWrittenOver) {
  struct Case {
    const char* what;
    // Puts the obstacle at the path it is given, before the record is made.
    std::function<void(const std::string&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "it is a folder"},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "it is not a regular file"},
      {"a link to an endless device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "it is not a regular file"},
      {"a huge file",
       [](const std::string& p) {
         WriteBytes(p, "{");
         // 2^40 bytes is 1 TiB, of which almost nothing is stored on disk. The cast matters:
         // shifting a 32-bit int by 40 is undefined.
         std::filesystem::resize_file(p, uintmax_t(1) << 40);  // sparse
       },
       "it is larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string file = dir.File("game-services.json");
    c.make(file);
    // symlink_status does not follow links, so for the device case this is the link itself. A Save
    // that replaced it with a new file would change the type.
    const auto type = std::filesystem::symlink_status(file).type();
    GameServicesRecord record(file);
    LogCapture log;
    record.Load();
    EXPECT_TRUE(log.ContainsError("cannot read " + file + ": " + c.reason));
    EXPECT_TRUE(record.MovedAside().empty());
    EXPECT_FALSE(std::filesystem::exists(file + ".corrupt"));
    // Gives Save something to write, so its refusal comes from the failed Load and not from an
    // empty record.
    record.Achievement("a").unlocked = true;
    EXPECT_FALSE(record.Save());
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), type);
  }
}

TEST(GameServicesRecord, AnEarlierCorruptCopyIsNotOverwritten) {
  TempDir dir;
  const std::string file = dir.File("game-services.json");
  WriteBytes(file + ".corrupt", "first");
  WriteBytes(file, "second");
  GameServicesRecord record(file);
  LogCapture log;
  record.Load();
  EXPECT_EQ(ReadBytes(file + ".corrupt"), "first");
  // With ".corrupt" taken, the next copy gets a number, and both damaged files survive.
  EXPECT_EQ(ReadBytes(file + ".corrupt-1"), "second");
}

TEST(GameServicesRecord, AMissingFileIsAnEmptyRecordWithoutError) {
  TempDir dir;
  // The folder "sub" does not exist yet, so Load meets a missing folder as well as a missing file.
  GameServicesRecord record(dir.Path() / "sub" / "game-services.json");
  LogCapture log;
  record.Load();
  EXPECT_EQ(log.ErrorCount(), 0u);
  record.Score("board").best = 7;
  EXPECT_TRUE(record.Save());  // makes the folder
  GameServicesRecord reread(record.File());
  reread.Load();
  ASSERT_NE(reread.FindScore("board"), nullptr);
  EXPECT_EQ(reread.FindScore("board")->best, 7);
}

}  // namespace
}  // namespace trifront::testing
