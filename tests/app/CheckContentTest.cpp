// trifront check-content on a content folder: every error printed with file and JSON path,
// exit 1 on any error, 0 on none.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct ProcessResult {
  int exitCode = -1;
  std::string output;
};

ProcessResult CheckContent(const fs::path& folder) {
  const std::string command =
      std::string(TRIFRONT_BINARY_DIR) + "/trifront --content '" + folder.string() + "' check-content 2>&1";
  ProcessResult run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer;
  while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A copy of the game's content in a temporary folder, to break.
class ContentCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("trifront-check-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::copy(fs::path(TRIFRONT_SOURCE_DIR) / "content", folder, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(folder); }
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((folder / file).parent_path());
    std::ofstream(folder / file) << text;
  }
  fs::path folder;
};

TEST_F(ContentCopy, PassesWhenNothingIsWrong) {
  const ProcessResult run = CheckContent(folder);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("is valid"), std::string::npos) << run.output;
}

TEST_F(ContentCopy, PrintsEveryErrorOfEveryFileAndFails) {
  Write("scenes/Extra.json", R"({ "objects": [{ "name": "A", "components": [{ "type": "NoSuchType" }] },
                                              { "name": "B", "tag": "NoSuchTag" }] })");
  Write("templates/Broken.json", R"({ "name": "Broken", "children": [{ "template": "Broken" }] })");
  const ProcessResult run = CheckContent(folder);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  for (const std::string& line : {
           folder.string() + "/scenes/Extra.json: /objects/0/components/0/type: unknown component type 'NoSuchType'",
           folder.string() + "/scenes/Extra.json: /objects/1/tag: unknown tag 'NoSuchTag'",
           folder.string() + "/templates/Broken.json: /children/0/template: template cycle: Broken -> Broken",
           std::string("check-content: 3 error(s)")}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << run.output;
  }
}

}  // namespace
