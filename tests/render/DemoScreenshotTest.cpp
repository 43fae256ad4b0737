/*
 * Runs the built executable as a child process and judges it from outside, by its exit code, its
 * error output and the PNG it leaves behind. Each test keeps its picture and profile database in
 * its own temporary directory, so neither run meets the other's files.
 */
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TrifrontExecutable.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <set>
#include <string>

namespace trifront::render::testing {
namespace {

using trifront::testing::RunProcess;
using trifront::testing::TempDir;

TEST(DemoScreenshot, ShowsTheSceneWithTheRedBoxInTheMiddle) {
  TempDir dir;
  const std::string png = dir.File("demo.png");
  const auto run = RunProcess({kTrifront, "--scene", "Demo", "--frames", "3", "--screenshot", png, "--profile",
                               dir.File("profile.db")});
  // A failed run is skipped when the renderer says it cannot start; other failures fall through to
  // the exit code check.
  if (run.exitCode != 0 && run.err.find("render: cannot") != std::string::npos) {
    GTEST_SKIP() << "no window: " << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels gives RGBA whatever the file holds, which the 4-byte step below relies
  // on.
  stbi_uc* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr) << "no PNG at " << png;
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  std::set<int> shades;
  int redInMiddle = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const stbi_uc* p = pixels + (static_cast<size_t>(y) * w + x) * 4;
      shades.insert(p[0] << 16 | p[1] << 8 | p[2]);
      // At 1280 x 720 this is x from 513 to 767 and y from 241 to 479.
      const bool middle = x > w * 2 / 5 && x < w * 3 / 5 && y > h / 3 && y < h * 2 / 3;
      if (middle && p[0] > 150 && p[1] < 60 && p[2] < 60) ++redInMiddle;
    }
  }
  stbi_image_free(pixels);
  EXPECT_GT(shades.size(), 1000u) << "the frame is nearly blank";
  EXPECT_GT(redInMiddle, 1000) << "the red box is not in the middle";
}

TEST(DemoScreenshot, AHeadlessRunHasNothingToSave) {
  TempDir dir;
  const auto run = RunProcess({kTrifront, "--headless", "--scene", "Demo", "--frames", "2", "--screenshot",
                               dir.File("none.png"), "--profile", dir.File("profile.db")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("headless"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace trifront::render::testing
