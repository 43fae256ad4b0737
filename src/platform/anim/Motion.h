#pragma once
// Something that poses a tree over time: a keyframed clip, a pose function, or a blend of
// other motions by a parameter. Motions are shared definitions (MotionLibrary); animators and
// the legacy player keep their own time.
//
// Events: at `seconds` into the motion, playback sends the message `function` (with its
// argument, if any) to the animated object's components, as content's messages are sent, and
// tells the player's listeners. A looping motion fires them every loop.

#include "platform/engine/Value.h"

#include <string>
#include <vector>

namespace trifront::anim {

class PoseWriter;

struct MotionEvent {
  float seconds = 0;  // into the motion [0, length]
  std::string function;
  Value argument;
};

class Motion {
 public:
  Motion(std::string name, float lengthSeconds, bool loop);
  virtual ~Motion() = default;

  const std::string& Name() const { return name; }
  float Length() const { return length; }  // seconds [> 0]
  bool Loops() const { return loop; }
  const std::vector<MotionEvent>& Events() const { return events; }
  // Kept in time order.
  void AddEvent(MotionEvent event);

  // Writes the pose at `seconds` into the motion (already wrapped for a loop, held at the end
  // otherwise).
  virtual void Sample(PoseWriter& pose, float seconds) const = 0;

 private:
  std::string name;
  float length;
  bool loop;
  std::vector<MotionEvent> events;
};

}  // namespace trifront::anim
