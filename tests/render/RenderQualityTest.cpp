// The quality presets and the frame-rate cap, applied and read from the profile.

#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/DecalPool.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePool.h"
#include "platform/render/RenderSystem.h"
#include "render/HeadlessRender.h"

#include <gtest/gtest.h>

namespace trifront::render::testing {
namespace {

using RenderQualityTest = HeadlessRender;

TEST_F(RenderQualityTest, EachPresetSetsTheShadowsTheParticleBudgetAndTheDecalLimit) {
  AddCamera({0, 2, -6}, {0, 0, 0});
  engine.CreateObject("Sun").AddComponent<DirectionalLight>().GetTransform().SetEulerAngles({50, 30, 0});
  engine.CreateObject("Box").AddComponent<MeshRenderer>();
  const struct {
    RenderQuality quality;
    int cascades;
  } cases[] = {{RenderQuality::Low, 0}, {RenderQuality::Medium, 1}, {RenderQuality::High, 2}};
  // Each preset has to beat the one before it, starting from zero, so the table must stay in
  // rising order and even Low needs a positive particle budget and decal limit.
  float lastBudget = 0;
  int lastLimit = 0;
  for (const auto& c : cases) {
    render->SetQuality(c.quality);
    // The stats describe the last frame, so the step must follow SetQuality before the cascade
    // counts can reflect the new preset.
    engine.Step(1.0 / 60);
    EXPECT_EQ(render->Quality(), c.quality);
    EXPECT_EQ(render->LastFrameStats().shadowCascades, c.cascades);
    EXPECT_EQ(render->LastFrameStats().shadowBatches, c.cascades);  // the one box in each
    EXPECT_GT(render->Particles().Budget(), lastBudget);
    EXPECT_GT(render->Decals().Limit(), lastLimit);
    lastBudget = render->Particles().Budget();
    lastLimit = render->Decals().Limit();
  }
  // A sun that casts nothing draws no shadow map at any quality.
  engine.FindObjectOfType<DirectionalLight>()->shadows = false;
  // The loop ended on High, which gave 2 cascades with this same sun, so the drop to 0 comes from
  // the light's flag and not from the preset.
  engine.Step(1.0 / 60);
  EXPECT_EQ(render->LastFrameStats().shadowCascades, 0);
}

TEST_F(RenderQualityTest, TheFrameRateCapTakesOnlyThePlayersChoices) {
  EXPECT_EQ(render->FrameRateCap(), kDefaultFrameRate);
  render->SetFrameRateCap(30);
  EXPECT_EQ(render->FrameRateCap(), 30);
  render->SetFrameRateCap(0);
  EXPECT_EQ(render->FrameRateCap(), 0);
  // Opened after the accepted calls, so it holds just the two refusals: -5 at index 0 and 144 at
  // index 1. Both leave the cap at the 0 set above.
  LogCapture log;
  render->SetFrameRateCap(-5);
  render->SetFrameRateCap(144);
  EXPECT_EQ(render->FrameRateCap(), 0);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[1].text.find("144 is not 30, 60 or 0"), std::string::npos) << log.Lines()[1].text;
}

TEST_F(RenderQualityTest, SettingsGoToTheProfileAndComeBackAndMissingKeysKeepTheDefaults) {
  PrefsStore prefs;  // in memory
  render->LoadSettings(prefs);
  EXPECT_EQ(render->Quality(), kDefaultQuality);
  EXPECT_EQ(render->FrameRateCap(), kDefaultFrameRate);
  render->SetQuality(RenderQuality::Low);
  render->SetFrameRateCap(30);
  render->StoreSettings(prefs);
  EXPECT_EQ(prefs.GetInt(kQualityKey), 0);
  EXPECT_EQ(prefs.GetInt(kFrameRateKey), 30);

  RenderConfig config;
  config.headless = true;
  // No setter has run on this second system, so Low and 30 must reach it through prefs. That tells
  // something only while the defaults differ from these two values.
  auto fresh = RenderSystem::Create(config);
  fresh->LoadSettings(prefs);
  EXPECT_EQ(fresh->Quality(), RenderQuality::Low);
  EXPECT_EQ(fresh->FrameRateCap(), 30);
  // A stored value of the wrong type reads as missing: the defaults stand, nothing is rewritten.
  PrefsStore odd;
  odd.SetString(kQualityKey, "ultra");
  // Opened before Create, so whatever creation logs would land here too. The type complaint is
  // expected at index 0, which means creation itself must log nothing ahead of it.
  LogCapture log;
  auto other = RenderSystem::Create(config);
  other->LoadSettings(odd);
  EXPECT_EQ(other->Quality(), kDefaultQuality);
  EXPECT_EQ(odd.GetString(kQualityKey), "ultra");
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines()[0].text.find("graphicsQuality holds a string"), std::string::npos) << log.Lines()[0].text;
}

}  // namespace
}  // namespace trifront::render::testing
