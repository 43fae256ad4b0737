#pragma once
// A filled bar that mirrors a health text (a number out of 100): every frame the image on
// its own object fills to the number / 100, held within [0, 1]. A text that is not a number
// is logged once and leaves the bar as it was.

#include "platform/engine/Registry.h"

#include <string>

namespace trifront {

namespace ui {
class Image;
class Text;
}  // namespace ui

class HealthBarUpdater : public Component {
  TRIFRONT_COMPONENT(HealthBarUpdater)
 public:
  static constexpr float kFullHealth = 100;

  Handle<ui::Text> HeathBarText;

  // The fill a health text gives, or -1 when it is not a number.
  static float FillFor(const std::string& text);

  void OnCreate() override;
  void OnUpdate() override;

 private:
  Handle<ui::Image> bar;
  std::string badText;  // the last text that was not a number, logged once
};

}  // namespace trifront
