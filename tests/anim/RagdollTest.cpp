// An animated figure that becomes a ragdoll: the animator lets go of its bones when it is
// switched off, and bodies turned dynamic while it still runs are reported.

#include "anim/AnimFixture.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace trifront::testing {
namespace {

class RagdollTest : public AnimTest {
 protected:
  RagdollTest() : animator(figure->AddComponent<anim::Animator>()) {
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
    animator.controller.name = "Test.Figure";
    animator.SetFloat("speed", 1);
    animator.Evaluate(0.1f);  // waving: the arm is animated
    arm->AddComponent<BoxCollider>().size = {0.1f, 0.6f, 0.1f};
    armBody = &arm->AddComponent<Rigidbody>();
    armBody->isKinematic = true;  // follows the animation
    auto& shoulder = arm->AddComponent<ConeTwistJoint>();
    shoulder.anchor = {0, 0.3f, 0};
  }
  anim::Animator& animator;
  Rigidbody* armBody = nullptr;
};

TEST_F(RagdollTest, SwitchingTheAnimatorOffBeforeTheBodiesGoLimpIsQuiet) {
  LogCapture log;
  Frames(3);
  animator.SetEnabled(false);
  armBody->isKinematic = false;
  const float before = arm->GetTransform().Position().y;
  Frames(30);
  EXPECT_EQ(log.ErrorCount(), 0u);
  EXPECT_NE(arm->GetTransform().Position().y, before) << "physics moves the arm now";
}

TEST_F(RagdollTest, ABodyGoingLimpUnderARunningAnimatorIsReportedNamingBoth) {
  LogCapture log;
  Frames(3);
  armBody->isKinematic = false;
  Frames(3);
  EXPECT_TRUE(log.ContainsError("two writers drive the transform of 'ArmL': Animator on 'Figure' already does, and "
                                "Rigidbody on 'ArmL' moves it (a dynamic body) too"));
}

}  // namespace
}  // namespace trifront::testing
