/*
 * Colours a row of button images by comparing each index with the chosen one.
 */
#include "game/flow/ChoiceButtons.h"

#include "platform/engine/Log.h"
#include "platform/ui/Image.h"

namespace trifront {

void ShowChoice(const std::vector<Handle<ui::Image>>& buttons, const std::vector<Color>& color, int chosen,
                const char* owner) {
  if (color.size() < 2) {
    Log::Error("{}: 'color' needs an unselected and a selected colour, has {}", owner, color.size());
    return;
  }
  for (size_t k = 0; k < buttons.size(); ++k) {
    // With chosen 2, the third button gets color[1] and the others color[0]. A value outside the
    // row, such as -1, leaves them all unselected.
    if (ui::Image* button = buttons[k].Get()) button->color = color[static_cast<int>(k) == chosen ? 1 : 0];
  }
}

}  // namespace trifront
