/*
 * Turns the label's text into a fill every frame and writes it to the image found at creation.
 * FillFor answers -1 for unusable text, which keeps that case apart from a real 0, and badText
 * remembers the rejected text so that it is not logged again each frame.
 */
#include "game/weapons/HealthBarUpdater.h"

#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace trifront {

TRIFRONT_REGISTER(HealthBarUpdater, Component) { type.Field("HeathBarText", &HealthBarUpdater::HeathBarText); }

float HealthBarUpdater::FillFor(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && *begin == ' ') ++begin;
  while (end > begin && end[-1] == ' ') --end;
  // std::from_chars takes no leading plus sign, so it is skipped here and "+50" gives 0.5.
  if (begin < end && *begin == '+') ++begin;
  float value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // The whole text must be used up, so "75%" is refused; "inf" and "nan" do parse, and the finite
  // test refuses them.
  if (begin == end || error != std::errc{} || stop != end || !std::isfinite(value)) return -1;
  return std::clamp(value / kFullHealth, 0.0f, 1.0f);
}

void HealthBarUpdater::OnCreate() {
  bar = GetComponent<ui::Image>();
  if (!bar.Get()) Log::Error("health bar '{}': no image on this object to fill", Object().Path());
}

void HealthBarUpdater::OnUpdate() {
  const ui::Text* label = HeathBarText.Get();
  ui::Image* image = bar.Get();
  if (!label || !image) return;
  const float fill = FillFor(label->text);
  if (fill >= 0) {
    image->fillAmount = fill;
  } else if (label->text != badText) {
    badText = label->text;
    Log::Error("health bar '{}': health text '{}' is not a number; the bar stays as it was", Object().Path(), badText);
  }
}

}  // namespace trifront
