/*
 * Sets up a motion's length and keeps its events in time order, those of equal time in the order
 * added.
 */
#include "platform/anim/Motion.h"

#include <algorithm>

namespace trifront::anim {

Motion::Motion(std::string n, float lengthSeconds, bool l)
    : name(std::move(n)), length(lengthSeconds > 0 ? lengthSeconds : 1.0f), loop(l) {}

void Motion::AddEvent(MotionEvent event) {
  // An event placed at 3 s in a 2 s motion moves to 2 s.
  event.seconds = std::clamp(event.seconds, 0.0f, length);
  const auto at = std::upper_bound(events.begin(), events.end(), event.seconds,
                                   [](float s, const MotionEvent& e) { return s < e.seconds; });
  events.insert(at, std::move(event));
}

}  // namespace trifront::anim
