/*
 * Builds the figure and fills the motion and controller libraries that the animation tests share.
 * The libraries are global to the process, so the definitions are made by the first AnimTest
 * constructed and reused by later ones, while the figure's objects are made anew for each test.
 * Controllers name their motions and states by string, and motions name the bones they move, so
 * the names here must match the children made in the constructor.
 */
#include "anim/AnimFixture.h"

#include "platform/anim/ControllerLibrary.h"
#include "platform/anim/KeyframeMotion.h"
#include "platform/anim/MotionLibrary.h"
#include "platform/anim/PoseWriter.h"
#include "platform/anim/ProceduralMotion.h"
#include "platform/engine/Transform.h"

namespace trifront::testing {

namespace {

using namespace anim;

bool DefineOnce() {
  MotionLibrary& motions = MotionLibrary::Global();
  // At 90 degrees a second the 4 s loop is one full turn, so the arm does not jump when it starts
  // over.
  motions.Make<ProceduralMotion>("Test.Wave", 4.0f, true,
                                 [](PoseWriter& pose, float s) { pose.Rotate("ArmL", {90 * s, 0, 0}); });
  auto nod = std::make_unique<KeyframeMotion>("Test.Nod", 1.0f, true);
  nod->AddEuler("Head", 0, {0, 0, 0});
  nod->AddEuler("Head", 1, {40, 0, 0});
  motions.Define(std::move(nod));
  auto hop = std::make_unique<KeyframeMotion>("Test.Hop", 1.0f, false);
  hop->AddPosition("Body", 0, {0, 0, 0});
  hop->AddPosition("Body", 1, {0, 1, 0});
  hop->AddEvent({0.5f, "SetLabel", Value("Landed")});
  motions.Define(std::move(hop));

  AnimatorController c;
  c.name = "Test.Figure";
  c.parameters = {{"speed", ParameterType::Float, 0}, {"crouch", ParameterType::Bool, 0},
                  {"isFlyingDeath", ParameterType::Trigger, 0}, {"mode", ParameterType::Int, 0}};
  LayerDef base;
  base.name = "Base";
  base.entry = "Idle";
  // Idle has no motion and so shows the rest pose. Wave takes its pace from the parameter speed,
  // so at 0.5 it runs at half speed.
  base.states = {{"Idle", "", 1, ""}, {"Wave", "Test.Wave", 1, "speed"}, {"Nod", "Test.Nod", 1, ""},
                 {"Death", "Test.Hop", 1, ""}};
  // An empty source state means any state. The last entry has no condition: it leaves Nod by its
  // exit time alone, after 2 loops.
  base.transitions = {
      {"", "Death", {{"isFlyingDeath", Condition::Test::If, 0}}, 0.0f},
      {"Idle", "Wave", {{"speed", Condition::Test::Greater, 0.1f}}, 0.0f},
      {"Wave", "Idle", {{"speed", Condition::Test::Less, 0.1f}}, 0.5f},
      {"Idle", "Nod", {{"mode", Condition::Test::Equals, 2}}, 0.0f},
      {"Nod", "Idle", {}, 0.0f, true, 2.0f},
  };
  c.layers = {base};
  // Only the controller's result is returned. It comes last because its states refer to the
  // motions defined above.
  return ControllerLibrary::Global().Define(std::move(c));
}

}  // namespace

AnimTest::AnimTest() {
  // The static runs DefineOnce a single time, yet its result is checked in every construction, so
  // a failure shows in each test.
  static const bool defined = DefineOnce();
  EXPECT_TRUE(defined);
  figure = &Make("Figure");
  body = &Make("Body", figure);
  head = &Make("Head", body);
  arm = &Make("ArmL", body);
  Make("ArmR", body);
  head->GetTransform().SetLocalPosition({0, 1.6f, 0});
}

float AnimTest::ArmAngle() const { return arm->GetTransform().LocalEulerAngles().x; }
float AnimTest::HeadAngle() const { return head->GetTransform().LocalEulerAngles().x; }
float AnimTest::BodyHeight() const { return body->GetTransform().LocalPosition().y; }

}  // namespace trifront::testing
