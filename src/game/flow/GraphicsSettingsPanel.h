#pragma once
// The settings panel's graphics rows: three quality buttons (low, medium, high) and three
// frame-rate buttons (30, 60, no cap), the chosen one of each in the selected colour. A tap
// applies the choice to the renderer at once and stores it in the profile, which the
// renderer reads again at the next start.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

namespace ui {
class Image;
}

class GraphicsSettingsPanel : public Component {
  TRIFRONT_COMPONENT(GraphicsSettingsPanel)
 public:
  std::vector<Handle<ui::Image>> btnQuality;    // entry k for quality k: 0 low, 1 medium, 2 high
  std::vector<Handle<ui::Image>> btnFrameRate;  // entry k for the cap kFrameRates[k]
  std::vector<Color> color;                     // 0 an unselected button, 1 the selected one

  static constexpr int kFrameRates[3] = {30, 60, 0};  // frames a second; 0 no cap

  void OnEnable() override;
  void QualityController(int quality);    // 0 low, 1 medium, 2 high
  void FrameRateController(int choice);   // an index into kFrameRates
};

}  // namespace trifront
