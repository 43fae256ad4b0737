/*
 * Recognises and finds the player by tag, and turns distances into whole-metre label text.
 */
#include "game/objectives/ObjectiveScene.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace trifront {

bool IsPlayer(const Collider& other) { return other.Object().CompareTag(kPlayerTag); }

SceneObject* FindPlayer(const Engine& engine) { return engine.FindWithTag(kPlayerTag); }

int RoundMetres(float metres) {
  // Converting NaN or infinity to int is undefined, so they read 0.
  if (!std::isfinite(metres)) return 0;
  return static_cast<int>(std::nearbyint(metres));  // the default rounding mode: half to even
}

void MetresLabel::Show(const Handle<ui::Text>& label, float metres) {
  ui::Text* text = label.Get();
  if (!text) return;
  const int whole = RoundMetres(metres);
  // written lets the first call through even if the number equals shown's starting -1.
  if (written && whole == shown) return;
  shown = whole;
  written = true;
  text->text = fmt::format("{} m", whole);
}

}  // namespace trifront
