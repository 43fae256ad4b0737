#pragma once
// Where the input system gets the frame's events: the window. Headless runs have none.

#include "platform/input/InputEvent.h"

#include <vector>

namespace trifront::input {

class EventSource {
 public:
  virtual ~EventSource() = default;
  // Appends the events that happened since the last call, in order.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace trifront::input
