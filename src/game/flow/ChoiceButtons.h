#pragma once
// A row of buttons for one setting, the chosen one in the selected colour: the settings
// panel's sensitivity, quality and frame-rate rows.

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

#include <vector>

namespace trifront {

namespace ui {
class Image;
}

// color: 0 an unselected button, 1 the selected one; fewer is logged as `owner`'s fault.
void ShowChoice(const std::vector<Handle<ui::Image>>& buttons, const std::vector<Color>& color, int chosen,
                const char* owner);

}  // namespace trifront
