/*
 * Measures that spawning and destroying a hundred objects a frame settles into making no
 * allocations. A Gun spawns Rounds from a template, and each Round moves, sends the Dummy an
 * Impact and destroys itself in its first update. The pool must be prewarmed and a few frames run
 * before counting starts, since growth in that time is expected.
 */
#include "support/EngineFixture.h"
#include "support/allocations/AllocationCounter.h"

#include "platform/engine/Registry.h"

namespace trifront::testing {
namespace {

struct Impact {
  TRIFRONT_MESSAGE(Impact)
  float amount = 0;
  Vec3 point{0, 0, 0};
  ObjectHandle attacker{};
};

class Dummy : public Component {
  TRIFRONT_COMPONENT(Dummy)
 public:
  float damageTaken = 0;
  void OnImpact(const Impact& impact) { damageTaken += impact.amount; }
};
TRIFRONT_REGISTER(Dummy, Component) { type.Receive(&Dummy::OnImpact); }

// Flies for one update, hits the dummy and is gone.
class Round : public Component {
  TRIFRONT_COMPONENT(Round)
 public:
  float speed = 300;  // metres per second
  // Points at a child of the template, so spawning has a reference to remap within the measured
  // frames.
  ObjectHandle trail;
  void OnUpdate() override {
    GetTransform().Translate({0, 0, speed * GetTime().deltaTime});
    if (SceneObject* target = GetEngine().FindWithTag("Dummy")) {
      // One unit of damage per round makes damageTaken a count of the rounds that hit.
      target->Send(Impact{.amount = 1, .point = GetTransform().Position(), .attacker = &Object()});
    }
    GetEngine().Destroy(Object());
  }
};
TRIFRONT_REGISTER(Round, Component) {
  type.Field("speed", &Round::speed);
  type.Field("trail", &Round::trail);
}

class Gun : public Component {
  TRIFRONT_COMPONENT(Gun)
 public:
  TemplateRef round;
  int perFrame = 100;
  void OnUpdate() override {
    for (int i = 0; i < perFrame; ++i) {
      GetEngine().Spawn(*round.Get(), {static_cast<float>(i), 0, 0}, Quat(1, 0, 0, 0));
    }
  }
};
TRIFRONT_REGISTER(Gun, Component) { type.Field("round", &Gun::round); }

TEST_F(EngineTest, ASteadyFrameThatSpawnsAndDestroysAHundredRoundsAllocatesNothing) {
  SceneObject& round = engine.Templates().CreateObject("Round");
  SceneObject& trail = engine.Templates().CreateObject("Trail", &round);
  round.AddComponent<Round>().trail = &trail;
  Make("Dummy").SetTag("Dummy");
  Dummy& dummy = engine.FindWithTag("Dummy")->AddComponent<Dummy>();
  engine.Prewarm(round, 200);  // a frame's rounds fly while the next frame's are spawned
  Make("Gun").AddComponent<Gun>().round.root = &round;

  Frames(5);  // lists and queues grow to their size once
  const float before = dummy.damageTaken;
  AllocationCounter counter;
  Frames(10);
  // Stopped before the other checks, because FindObjectsOfType returns a list that may itself
  // allocate.
  EXPECT_EQ(counter.Stop(), 0);
  // Ten frames of 100 rounds at 1 damage each; the 100 still alive are those spawned in the last
  // frame.
  EXPECT_EQ(dummy.damageTaken - before, 1000);
  EXPECT_EQ(engine.FindObjectsOfType<Round>().size(), 100u);
}

}  // namespace
}  // namespace trifront::testing
