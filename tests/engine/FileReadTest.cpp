/*
 * Checks reading a whole file under a byte limit against a temporary folder that each test fills
 * for itself. A read gives either the bytes or a status with an error text and no bytes, and it
 * converts to true only on success.
 */
#include "platform/engine/FileRead.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace trifront {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(FileRead, ReadsARegularFileUpToItsLimit) {
  TempDir dir;
  testing::WriteBytes(dir.File("a"), std::string(100, 'a'));
  // The limit is inclusive: 100 bytes pass under a limit of 100, while the 101 bytes of the next
  // test are too large.
  FileRead read = FileRead::Whole(dir.File("a"), 100);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.bytes, std::string(100, 'a'));
  testing::WriteBytes(dir.File("empty"), "");
  EXPECT_TRUE(FileRead::Whole(dir.File("empty"), 100));
}

// None of these may block, or read without end: each is refused at once.
TEST(FileRead, RefusesWhatIsNotASmallRegularFile) {
  TempDir dir;
  testing::WriteBytes(dir.File("big"), std::string(101, 'b'));
  fs::create_directory(dir.File("folder"));
  // Nobody ever writes to this pipe, so an ordinary open for reading would hang the test.
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.File("zero"));
  struct Case {
    const char* name;
    FileRead::Status status;
    const char* error;
  };
  const Case cases[] = {
      {"missing", FileRead::Status::Missing, "does not exist"},
      {"big", FileRead::Status::TooLarge, "larger than 100 bytes"},
      {"folder", FileRead::Status::NotRegular, "it is a folder"},
      {"pipe", FileRead::Status::NotRegular, "not a regular file"},
      {"zero", FileRead::Status::NotRegular, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileRead read = FileRead::Whole(dir.File(c.name), 100);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.status, c.status);
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    EXPECT_TRUE(read.bytes.empty());
  }
}

}  // namespace
}  // namespace trifront
