#pragma once
// The engine's clocks. Game time advances by the scaled frame time and stops while timeScale
// is 0; real time always advances. Headless runs and tests use a ManualClock so that every
// frame is the same length.

#include <chrono>
#include <cstdint>
#include <memory>

namespace trifront {

class RealClock {
 public:
  virtual ~RealClock() = default;
  virtual double Now() = 0;  // seconds, monotonic
};

class SteadyClock final : public RealClock {
 public:
  double Now() override;

 private:
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

class ManualClock final : public RealClock {
 public:
  double Now() override { return now; }
  void Advance(double seconds) { now += seconds; }

 private:
  double now = 0;
};

// Shared by every component; fields the game may set are marked.
struct Time {
  float timeScale = 1.0f;        // set by the game; 0 pauses game time [>= 0]
  float fixedDeltaTime = 0.02f;  // set by the game; seconds of game time per fixed step [> 0]
  float maximumDeltaTime = 1.0f / 3.0f;  // longest real frame counted, seconds

  float deltaTime = 0;          // seconds of game time this frame (the fixed step inside fixed updates)
  float unscaledDeltaTime = 0;  // seconds of real time this frame
  double time = 0;              // seconds of game time since start
  double realTime = 0;          // seconds of real time since start
  double fixedTime = 0;         // game time at the current or last fixed step
  int64_t frameCount = 0;       // frames completed
  bool inFixedStep = false;
  bool inFrame = false;         // between the start and the end of Engine::Frame
};

}  // namespace trifront
