#pragma once
// Labels that show a number, for counters that change every few frames: writing reuses the
// label's own string, so once it has held a number that long, counting allocates nothing.

#include "platform/engine/Handle.h"

#include <optional>
#include <string_view>

namespace trifront {

namespace ui {
class Text;
}

// The whole number a label shows; nothing when it shows anything else (or is missing).
std::optional<int> ReadWholeNumber(const Handle<ui::Text>& label);
// prefix, the number, suffix; skipped on a missing label.
void ShowNumber(const Handle<ui::Text>& label, int value, std::string_view prefix = {}, std::string_view suffix = {});

}  // namespace trifront
