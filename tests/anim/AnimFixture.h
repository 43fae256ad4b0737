#pragma once
// A little figure to animate (Body with Head and ArmL/ArmR below it) in a live scene, and
// motions and a controller defined once for the tests: "Test.Wave" turns ArmL about x by
// 90 degrees a second, "Test.Nod" keys Head from 0 to 40 degrees over a second, "Test.Hop"
// moves Body up one metre, not looping, with an event "Landed" at 0.5 s.

#include "support/EngineFixture.h"

#include "platform/anim/Animator.h"
#include "platform/anim/LegacyAnimation.h"

namespace trifront::testing {

class AnimTest : public EngineTest {
 protected:
  AnimTest();

  float ArmAngle() const;   // ArmL about x, degrees
  float HeadAngle() const;  // Head about x, degrees
  float BodyHeight() const;

  SceneObject* figure = nullptr;
  SceneObject* body = nullptr;
  SceneObject* head = nullptr;
  SceneObject* arm = nullptr;
};

}  // namespace trifront::testing
