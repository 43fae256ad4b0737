// The scenes of the content folder's build list, as the executable registers them.

#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace trifront {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunProcess;
using testing::TempDir;

// Every run gets a profile inside the test's temporary folder, so no test reads or changes the
// player's own.
class SystemsTest : public ::testing::Test {
 protected:
  ProcessResult Game(std::vector<std::string> args) {
    std::vector<std::string> argv = {TRIFRONT_BINARY_DIR "/trifront", "--headless", "--profile", dir.File("profile.db")};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv);
  }
  TempDir dir;
};

// No --scene is given, so the program itself has to pick the start scene.
TEST_F(SystemsTest, TheFirstSceneOfTheBuildListRunsHeadless) {
  const ProcessResult run = Game({"--frames", "600"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

// The option is well formed and only its value fits no scene, so the exit code is 1 and not the 2
// of a usage error.
TEST_F(SystemsTest, AnUnknownStartSceneFails) {
  const ProcessResult run = Game({"--frames", "1", "--scene", "Nowhere"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("--scene Nowhere: no such scene in the build list"), std::string::npos) << run.err;
}

TEST_F(SystemsTest, ABrokenContentFolderStopsTheGameWithItsErrors) {
  const fs::path content = dir.Path() / "content";
  // The broken scene goes into a copy. Its JSON parses, so the failure comes from the layer's
  // name, and /objects/0/layer leads to that field of the first object.
  fs::copy(fs::path(TRIFRONT_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  testing::WriteBytes((content / "scenes/Consent.json").string(), R"({ "objects": [{ "name": "A", "layer": "Nope" }] })");
  const ProcessResult run = Game({"--frames", "1", "--content", content.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(content.string() + "/scenes/Consent.json: /objects/0/layer: unknown layer 'Nope'"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace trifront
