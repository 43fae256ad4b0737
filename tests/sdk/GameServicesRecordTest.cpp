#include "platform/engine/Log.h"
#include "platform/sdk/GameServicesRecord.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace trifront::testing {
namespace {

struct CorruptCase {
  const char* what;
  std::string_view text;
  const char* reason;  // part of the logged error
};

TEST(GameServicesRecord, ACorruptFileIsMovedAsideAndNeverTrusted) {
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

    record.Achievement("fresh").unlocked = true;  // the new record starts clean and saves
    ASSERT_TRUE(record.Save());
    GameServicesRecord reread(file);
    reread.Load();
    EXPECT_NE(reread.FindAchievement("fresh"), nullptr);
    EXPECT_EQ(ReadBytes(file + ".corrupt"), bytes);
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
  EXPECT_EQ(ReadBytes(file + ".corrupt-1"), "second");
}

TEST(GameServicesRecord, AMissingFileIsAnEmptyRecordWithoutError) {
  TempDir dir;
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
