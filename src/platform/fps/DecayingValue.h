#pragma once
// A value that sinks back to zero at a fixed rate per second, kicked at exact moments of game
// time: its reading at any time is the same whatever frames came between, so recoil and
// spread recover alike at 30, 60 or 144 frames a second.

#include <cmath>

namespace trifront::fps {

class DecayingValue {
 public:
  // rate: the fraction 1 − e^(−rate) is lost each second [>= 0].
  void Kick(float amount, double atTime, float rate) {
    value = At(atTime) + amount;
    since = atTime;
    decay = rate;
  }
  float At(double time) const {
    if (value == 0) return 0;
    const double age = time > since ? time - since : 0;
    return static_cast<float>(value * std::exp(-decay * age));
  }
  void Clear() { value = 0; }

 private:
  float value = 0;
  double since = 0;
  float decay = 0;
};

}  // namespace trifront::fps
