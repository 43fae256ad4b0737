/*
 * Keeps the two button rows and the renderer in step. Enabling the panel reads the renderer's
 * present quality and cap to colour the buttons; a tap goes the other way, through a range check
 * to the renderer, then into the stored settings, then to the colours. The panel keeps no copy of
 * either setting, and without a render system nothing is applied or recoloured.
 */
#include "game/flow/GraphicsSettingsPanel.h"

#include "game/flow/ChoiceButtons.h"
#include "game/profile/GamePrefs.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <iterator>

namespace trifront {

TRIFRONT_REGISTER(GraphicsSettingsPanel, Component) {
  type.Field("btnQuality", &GraphicsSettingsPanel::btnQuality);
  type.Field("btnFrameRate", &GraphicsSettingsPanel::btnFrameRate);
  type.Field("color", &GraphicsSettingsPanel::color);
  type.Operation("QualityController", &GraphicsSettingsPanel::QualityController);
  type.Operation("FrameRateController", &GraphicsSettingsPanel::FrameRateController);
}

namespace {
// Turns a cap back into its button index: 30 gives 0, 60 gives 1 and 0 gives 2. Another cap, say
// 120, gives 3, one past the table, so it is not mistaken for a listed rate.
int ChoiceOf(int framesPerSecond) {
  const auto* at = std::find(std::begin(GraphicsSettingsPanel::kFrameRates), std::end(GraphicsSettingsPanel::kFrameRates),
                             framesPerSecond);
  return static_cast<int>(at - std::begin(GraphicsSettingsPanel::kFrameRates));
}
}  // namespace

void GraphicsSettingsPanel::OnEnable() {
  const auto* render = GetEngine().GetSystem<render::RenderSystem>();
  if (!render) return;
  ShowChoice(btnQuality, color, static_cast<int>(render->Quality()), "graphics settings");
  ShowChoice(btnFrameRate, color, ChoiceOf(render->FrameRateCap()), "graphics settings");
}

void GraphicsSettingsPanel::QualityController(int quality) {
  auto* render = GetEngine().GetSystem<render::RenderSystem>();
  const auto chosen = render::QualityFromInt(quality);
  if (!render || !chosen) {
    if (!chosen) Log::Error("graphics settings on '{}': quality {} is not 0, 1 or 2", Object().Path(), quality);
    return;
  }
  // The renderer takes the new value first, because it is the renderer itself that then writes its
  // settings to the store.
  render->SetQuality(*chosen);
  render->StoreSettings(GamePrefs(GetEngine()));
  ShowChoice(btnQuality, color, quality, "graphics settings");
}

void GraphicsSettingsPanel::FrameRateController(int choice) {
  auto* render = GetEngine().GetSystem<render::RenderSystem>();
  // Tested before choice indexes kFrameRates; choice 2 is valid and yields 0, no cap.
  if (choice < 0 || choice >= static_cast<int>(std::size(kFrameRates))) {
    Log::Error("graphics settings on '{}': frame-rate choice {} is not 0, 1 or 2", Object().Path(), choice);
    return;
  }
  if (!render) return;
  render->SetFrameRateCap(kFrameRates[choice]);
  render->StoreSettings(GamePrefs(GetEngine()));
  ShowChoice(btnFrameRate, color, choice, "graphics settings");
}

}  // namespace trifront
