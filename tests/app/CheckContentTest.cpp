// trifront check-content on a content folder: every error printed with file and JSON path,
// exit 1 on any error, 0 on none.

#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace trifront {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunProcess;
using testing::TempDir;

// A copy of the game's content in a temporary folder, to break.
class CheckContentTest : public ::testing::Test {
 protected:
  // Tests add broken files to this copy, so the source folder stays as it is. The recursive option
  // is needed to bring the subfolders along.
  void SetUp() override {
    fs::copy(fs::path(TRIFRONT_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  }
  // The path is relative to the content folder, and missing parent folders are created first.
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((content / file).parent_path());
    testing::WriteBytes((content / file).string(), text);
  }
  ProcessResult Check() { return RunProcess({TRIFRONT_BINARY_DIR "/trifront", "--content", content.string(), "check-content"}); }

  TempDir dir;
  // Has to stay below dir, whose path its initializer reads; members are initialized in the order
  // of declaration.
  fs::path content = dir.Path() / "content";
};

// The baseline for the other tests: the exact error count below holds only while the untouched
// content has no errors of its own.
TEST_F(CheckContentTest, PassesWhenNothingIsWrong) {
  const ProcessResult run = Check();
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("is valid"), std::string::npos) << run.out;
}

TEST_F(CheckContentTest, PrintsEveryErrorOfEveryFileAndFails) {
  Write("scenes/Extra.json", R"({ "objects": [{ "name": "A", "components": [{ "type": "NoSuchType" }] },
                                              { "name": "B", "tag": "NoSuchTag" }] })");
  // The template names itself as its child, the shortest possible cycle.
  Write("templates/Broken.json", R"({ "name": "Broken", "children": [{ "template": "Broken" }] })");
  const ProcessResult run = Check();
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  // Two errors in the scene and one in the template make three, so the check goes on after an
  // error, both within a file and on to the next file.
  for (const std::string& line : {
           content.string() + "/scenes/Extra.json: /objects/0/components/0/type: unknown component type 'NoSuchType'",
           content.string() + "/scenes/Extra.json: /objects/1/tag: unknown tag 'NoSuchTag'",
           content.string() + "/templates/Broken.json: /children/0/template: template cycle: Broken -> Broken",
           std::string("check-content: 3 error(s)")}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << run.out;
  }
}

// None of these may block the check or read without end, nor be skipped as if absent.
TEST_F(CheckContentTest, ContentFilesThatAreNotSmallRegularFilesAreErrors) {
  fs::create_directory(content / "templates/Folder.json");
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
  ASSERT_EQ(mkfifo((content / "templates/Pipe.json").c_str(), 0600), 0);
  // The link leads to a device that never reaches an end of file, so the check has to judge the
  // target and not the link.
  fs::create_symlink("/dev/zero", content / "templates/Zero.json");
  Write("templates/Huge.json", "{");
  // 1 << 40 bytes is 1 TiB, far above the 16 MiB limit, yet being sparse it takes hardly any disk
  // space. The size has to be refused before the content is read.
  fs::resize_file(content / "templates/Huge.json", uintmax_t(1) << 40);  // sparse
  const ProcessResult run = Check();
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  for (const std::string& line : {
           content.string() + "/templates/Folder.json: cannot read the file: it is a folder",
           content.string() + "/templates/Pipe.json: cannot read the file: it is not a regular file",
           content.string() + "/templates/Zero.json: cannot read the file: it is not a regular file",
           content.string() + "/templates/Huge.json: cannot read the file: it is larger than 16 MiB"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << run.out;
  }
}

}  // namespace
}  // namespace trifront
