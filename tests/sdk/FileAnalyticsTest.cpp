/*
 * Writes analytics events to files in a temporary folder and reads them back as JSON, one object
 * per line. The tests cover the normal path (initialise, send events, read the lines) and the ways
 * it can be refused: no initialisation, or something at the path that is not a regular file.
 * Refused events show up in EventsWritten staying at 0 and, once initialised, in a logged error;
 * the call itself returns normally.
 */
#include "platform/engine/Log.h"
#include "platform/sdk/FileAnalytics.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace trifront::testing {
namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  // nlohmann's parse throws on bad JSON, so a broken or half-written line, even an empty one,
  // fails the test that reads it.
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(FileAnalytics, AppendsOneJsonLinePerProgressionEvent) {
  TempDir dir;
  const auto file = dir.Path() / "analytics.jsonl";
  {
    // The inner scope destroys `first` before `second` opens the same file, as if the game had
    // been closed in between.
    FileAnalytics first(file);
    first.Initialise();
    first.ProgressionEvent(ProgressionStatus::Start, "Solo Match Completed");
  }
  FileAnalytics second(file);  // a later launch appends
  second.Initialise();
  second.ProgressionEvent(ProgressionStatus::Fail, "Solo Match Failed");
  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "progression");
  EXPECT_EQ(lines[0]["status"], "Start");
  EXPECT_EQ(lines[0]["text"], "Solo Match Completed");
  EXPECT_EQ(lines[1]["status"], "Fail");
  // Only the kind is checked, since the value changes with each run.
  EXPECT_TRUE(lines[1]["time"].is_string());
}

TEST(FileAnalytics, TextIsEscapedSoEveryEventStaysOneLine) {
  TempDir dir;
  FileAnalytics analytics(dir.Path() / "analytics.jsonl");
  analytics.Initialise();
  // The explicit length 12 keeps the text with a NUL whole; built from the bare literal it would
  // end after "nul ". The line break in the second text would split its record in two if written
  // raw.
  const std::vector<std::string> texts = {
      "quote \" and backslash \\", "two\nlines\r\tand tab", std::string("nul \0 inside", 12), "Überfall ☂",
      "\x01\x1f control"};
  for (const auto& t : texts) analytics.ProgressionEvent(ProgressionStatus::Complete, t);
  const auto lines = ReadLines(analytics.File());
  ASSERT_EQ(lines.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(lines[i]["text"], texts[i]);
}

TEST(FileAnalytics, TextThatIsNotUtf8IsKeptWithReplacementCharacters) {
  TempDir dir;
  FileAnalytics analytics(dir.Path() / "analytics.jsonl");
  analytics.Initialise();
  analytics.ProgressionEvent(ProgressionStatus::Start, "bad \xff byte");
  const auto lines = ReadLines(analytics.File());
  ASSERT_EQ(lines.size(), 1u);
  // The byte 0xFF never occurs in UTF-8. It becomes U+FFFD, whose UTF-8 form is the three bytes EF
  // BF BD, and the text around it stays.
  EXPECT_EQ(lines[0]["text"], "bad \xEF\xBF\xBD byte");
}

TEST(FileAnalytics, EventsBeforeInitialisationAreDropped) {
  TempDir dir;
  FileAnalytics analytics(dir.Path() / "analytics.jsonl");
  analytics.ProgressionEvent(ProgressionStatus::Start, "Team Death Match Started");
  // Dropped means that not even an empty file is made.
  EXPECT_FALSE(std::filesystem::exists(analytics.File()));
  EXPECT_EQ(analytics.EventsWritten(), 0u);
}

TEST(FileAnalytics, AWriteFailureIsLoggedAndTheGameGoesOn) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "analytics.jsonl");  // a folder where the file should be
  FileAnalytics analytics(dir.Path() / "analytics.jsonl");
  analytics.Initialise();
  // Starts after Initialise, so the errors found below come from the event and not from the
  // set-up.
  LogCapture log;
  analytics.ProgressionEvent(ProgressionStatus::Start, "Team Death Match Started");
  EXPECT_TRUE(log.ContainsError("cannot append to"));
  EXPECT_TRUE(log.ContainsError("analytics.jsonl"));
  EXPECT_EQ(analytics.EventsWritten(), 0u);
}

// A pipe with no reader would block the game at its first event, and a device could take
// lines for ever: both are refused at once.
TEST(FileAnalytics, APipeOrDeviceInPlaceOfTheFileIsRefusedWithoutBlocking) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("pipe.jsonl").c_str(), 0600), 0);
  // Writes to /dev/null succeed and vanish, so checking for failed writes alone would count this
  // event as written.
  std::filesystem::create_symlink("/dev/null", dir.Path() / "device.jsonl");
  for (const char* name : {"pipe.jsonl", "device.jsonl"}) {
    SCOPED_TRACE(name);
    FileAnalytics analytics(dir.Path() / name);
    analytics.Initialise();
    LogCapture log;
    analytics.ProgressionEvent(ProgressionStatus::Start, "Team Death Match Started");
    EXPECT_TRUE(log.ContainsError("cannot append to"));
    EXPECT_EQ(analytics.EventsWritten(), 0u);
  }
}

}  // namespace
}  // namespace trifront::testing
