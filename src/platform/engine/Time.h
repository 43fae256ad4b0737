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

// Shared by every component. Every value reads as a field (GetTime().deltaTime); only the
// three the game may change have setters, which refuse values out of range with a logged
// error. The engine writes the rest.
class Time {
  struct Values {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double realTime = 0;
    double fixedTime = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    bool inFrame = false;
  };

 public:
  Time() = default;
  Time(const Time&) = delete;
  Time& operator=(const Time&) = delete;

  void SetTimeScale(float scale);           // [>= 0]; 0 pauses game time
  void SetFixedDeltaTime(float seconds);    // [> 0]
  void SetMaximumDeltaTime(float seconds);  // [> 0]

 private:
  friend class Engine;
  Values v;

 public:
  const float& timeScale = v.timeScale;                // 0 pauses game time
  const float& fixedDeltaTime = v.fixedDeltaTime;      // seconds of game time per fixed step
  const float& maximumDeltaTime = v.maximumDeltaTime;  // longest real frame counted, seconds
  const float& deltaTime = v.deltaTime;  // seconds of game time this frame (the fixed step inside fixed updates)
  const float& unscaledDeltaTime = v.unscaledDeltaTime;  // seconds of real time this frame
  const double& time = v.time;                           // seconds of game time since start
  const double& realTime = v.realTime;                   // seconds of real time since start
  const double& fixedTime = v.fixedTime;                 // game time at the current or last fixed step
  const int64_t& frameCount = v.frameCount;              // frames completed
  const bool& inFixedStep = v.inFixedStep;
  const bool& inFrame = v.inFrame;  // between the start and the end of Engine::Frame
};

}  // namespace trifront
