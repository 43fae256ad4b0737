/*
 * Checks how real frame time becomes game time and fixed steps, and which settings the clock
 * accepts. Time scale stretches or stops game time while real time runs on, and fixed steps are
 * drawn from the scaled share. Most frames last kFrame, a sixtieth of a second.
 */
#include "support/EngineFixture.h"

#include "platform/engine/EngineSystem.h"

#include <cmath>

namespace trifront::testing {
namespace {

class StepCounter : public EngineSystem {
 public:
  std::vector<float> steps;
  void FixedStep(float dt) override { steps.push_back(dt); }
};

TEST_F(EngineTest, FixedStepsArePaidFromScaledTime) {
  struct Case {
    float timeScale, fixedStep;
    int frames;
    size_t expectedSteps;
  };
  const Case cases[] = {
      {1.0f, 0.02f, 60, 50},     // one real second
      {0.05f, 0.01f, 600, 50},   // ten real seconds of slow motion: 0.5 s of game time
      {0.0f, 0.02f, 60, 0},      // paused
      {2.0f, 0.02f, 30, 50},     // double speed
  };
  for (const Case& c : cases) {
    // A fresh engine for each case, so no leftover time or steps carry over.
    Engine e;
    auto& counter = e.AddSystem(std::make_unique<StepCounter>());
    e.GetTime().SetTimeScale(c.timeScale);
    e.GetTime().SetFixedDeltaTime(c.fixedStep);
    e.StepFrames(c.frames, kFrame);
    // Off by one is allowed because summed frame times may land just short of a step boundary.
    EXPECT_NEAR(static_cast<double>(counter.steps.size()), static_cast<double>(c.expectedSteps), 1.0)
        << "scale " << c.timeScale << " step " << c.fixedStep;
    for (float dt : counter.steps) EXPECT_EQ(dt, c.fixedStep);
  }
}

TEST_F(EngineTest, TimeKeepsGameAndRealClocksApart) {
  Time& t = engine.GetTime();
  t.SetTimeScale(0.5f);
  Frames(60);
  EXPECT_NEAR(t.time, 0.5, 1e-6);
  EXPECT_NEAR(t.realTime, 1.0, 1e-6);
  EXPECT_NEAR(t.deltaTime, kFrame * 0.5, 1e-6);
  EXPECT_NEAR(t.unscaledDeltaTime, kFrame, 1e-6);
  EXPECT_EQ(t.frameCount, 60);
}

TEST_F(EngineTest, ALongFrameCountsAtMostTheMaximumDeltaTime) {
  engine.Step(5.0);
  EXPECT_NEAR(engine.GetTime().deltaTime, 1.0 / 3.0, 1e-6);
}

TEST_F(EngineTest, TimeRefusesSettingsOutOfRange) {
  struct Case {
    void (Time::*set)(float);
    float value;
    // A reference to the live field, so reading it after the setter shows whether the value was
    // taken.
    const float& field;
  };
  Time& t = engine.GetTime();
  // NAN needs its own case because it compares false with everything, and a plain "less than zero"
  // test would let it through.
  const Case cases[] = {
      {&Time::SetTimeScale, -1, t.timeScale},
      {&Time::SetTimeScale, NAN, t.timeScale},
      {&Time::SetFixedDeltaTime, 0, t.fixedDeltaTime},
      {&Time::SetFixedDeltaTime, INFINITY, t.fixedDeltaTime},
      {&Time::SetMaximumDeltaTime, -0.5f, t.maximumDeltaTime},
  };
  for (const Case& c : cases) {
    const float before = c.field;
    LogCapture log;
    (t.*c.set)(c.value);
    EXPECT_EQ(c.field, before) << c.value;
    EXPECT_EQ(log.ErrorCount(), 1u) << c.value;
  }
  // Zero is the edge of the range: valid as a scale, where it pauses, but refused above as a fixed
  // step.
  t.SetTimeScale(0);
  EXPECT_EQ(t.timeScale, 0);
}

}  // namespace
}  // namespace trifront::testing
