// The graphics quality and frame-rate cap chosen in settings, kept for the next launch.

#include "e2e/GameRun.h"
#include "platform/render/RenderQuality.h"

namespace trifront::testing {
namespace {

class GraphicsSettingsTest : public GameRun {
 protected:
  void SetUp() override { ReturningPlayer(); }
};

// Quality0 stores 0, but the cap buttons store a rate and not their index: FrameRate0 stores 30
// and FrameRate2 stores 0.
TEST_F(GraphicsSettingsTest, TheChoicesAreStoredAndReadAgainAtTheNextLaunch) {
  ExpectHeld(Play("wait-until-scene MainMenu\n"
                  "click MenuCanvas/SettingsButton\n"
                  "click MenuCanvas/SettingsPanel/Card/Quality0\n" +
                  ExpectPref(render::kQualityKey, "0") +
                  "click MenuCanvas/SettingsPanel/Card/FrameRate0\n" +
                  ExpectPref(render::kFrameRateKey, "30") +
                  "click MenuCanvas/SettingsPanel/Card/FrameRate2\n" +
                  ExpectPref(render::kFrameRateKey, "0")));
  // This launch clicks nothing, so the 0 and 0 in its log line have to come from what the first
  // launch stored. The line is looked for in a run with -v.
  const auto run = Play("wait-until-scene MainMenu\n", {"-v"});
  ExpectHeld(run);
  EXPECT_NE(run.err.find("render: quality 0, frame-rate cap 0"), std::string::npos) << run.err;
}

TEST_F(GraphicsSettingsTest, AStoredValueOutsideTheChoicesIsNamedAndTheDefaultKept) {
  // Neither 7 nor 45 is among the choices. The stored 7 is left as it is, while the renderer runs
  // with quality 2 and cap 60.
  SetInt(render::kQualityKey, 7);
  SetInt(render::kFrameRateKey, 45);
  const auto run = Play("wait-until-scene MainMenu\n" + ExpectPref(render::kQualityKey, "7"), {"-v"});
  ExpectHeld(run);
  EXPECT_NE(run.err.find("graphicsQuality is 7, not 0, 1 or 2"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("frameRateCap is 45, not 30, 60 or 0"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("render: quality 2, frame-rate cap 60"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace trifront::testing
