// The main menu's shop drawn in a window: the item's model shows inside the stand's view and
// nowhere else, and the not-enough-cash dialog dims it like the rest of the panel.

#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace trifront::render::testing {
namespace {

using trifront::testing::RunProcess;
using trifront::testing::TempDir;

const std::string kTrifront = TRIFRONT_BINARY_DIR "/trifront";

struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  bool Load(const std::string& png) {
    int channels = 0;
    stbi_uc* p = stbi_load(png.c_str(), &w, &h, &channels, 4);
    if (!p) return false;
    rgba.assign(p, p + static_cast<size_t>(w) * h * 4);
    stbi_image_free(p);
    return true;
  }
  const unsigned char* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * w + x) * 4; }
  // Pixels of the box (in 1920x1080 units of the layout) further than `far` from the colour.
  int Differing(int x0, int y0, int x1, int y1, const int (&colour)[3], int far = 24) const {
    int n = 0;
    for (int y = y0 * h / 1080; y < y1 * h / 1080; ++y) {
      for (int x = x0 * w / 1920; x < x1 * w / 1920; ++x) {
        const unsigned char* p = At(x, y);
        if (std::abs(p[0] - colour[0]) + std::abs(p[1] - colour[1]) + std::abs(p[2] - colour[2]) > far) ++n;
      }
    }
    return n;
  }
  int Brightness(int x0, int y0, int x1, int y1) const {
    long sum = 0;
    for (int y = y0 * h / 1080; y < y1 * h / 1080; ++y) {
      for (int x = x0 * w / 1920; x < x1 * w / 1920; ++x) sum += At(x, y)[0] + At(x, y)[1] + At(x, y)[2];
    }
    return static_cast<int>(sum / ((y1 - y0) * h / 1080) / ((x1 - x0) * w / 1920));
  }
};

constexpr int kStandBack[3] = {0x1d, 0x28, 0x40};
constexpr int kPanel[3] = {0x12, 0x18, 0x26};

TEST(ShopScreenshot, TheModelShowsInsideTheStandOnlyAndTheDialogDimsIt) {
  TempDir dir;
  const std::string stand = dir.File("stand.png"), dialog = dir.File("dialog.png");
  const std::string script = dir.File("script.txt");
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f,
                 "click Consent/Dialog/Card/Accept\nwait-until-scene MainMenu\nclick MenuCanvas/FlagPanel/Flag0\n"
                 "click MenuCanvas/ProfilePanel/ProfilePage/Back\nclick MenuCanvas/MainPanel/Shop\n"
                 "click MenuCanvas/ShopPanel/Items/Item4\nwait 0.5\nscreenshot %s\n"
                 "click MenuCanvas/ShopPanel/Buy\nwait 0.2\nscreenshot %s\n",
                 stand.c_str(), dialog.c_str());
    std::fclose(f);
  }
  const auto run = RunProcess({kTrifront, "--window", "960x540", "--profile", dir.File("profile.db"), "--script", script,
                               "--seconds", "60"},
                              {"TRIFRONT_CACHE=" + dir.File("cache")});
  if (run.exitCode != 0 && run.err.find("render: cannot") != std::string::npos) {
    GTEST_SKIP() << "no window: " << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  Shot open, dimmed;
  ASSERT_TRUE(open.Load(stand));
  ASSERT_TRUE(dimmed.Load(dialog));

  // The stand's view spans x 720-1500, y 140-640; the rifle lies in its middle.
  EXPECT_GT(open.Differing(900, 300, 1320, 460, kStandBack), 1000) << "no model on the stand";
  // Beside and below everything the panel shows plain: the camera drew into its rectangle only.
  EXPECT_EQ(open.Differing(0, 620, 40, 950, kPanel), 0);
  EXPECT_EQ(open.Differing(60, 800, 1500, 950, kPanel), 0);
  // The dialog's dim lies over the view as over everything drawn before it (above its card).
  EXPECT_LT(dimmed.Brightness(740, 150, 1480, 320) * 10, open.Brightness(740, 150, 1480, 320) * 7);
}

}  // namespace
}  // namespace trifront::render::testing
