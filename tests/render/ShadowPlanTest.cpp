// The sun's shadow cascades as planned on the CPU: fitted to the view, stable as it moves.

#include "platform/render/DirectionalLight.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/RenderSettings.h"
#include "render/HeadlessRender.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trifront::render::testing {
namespace {

class ShadowPlan : public HeadlessRender {
 protected:
  void SetUp() override {
    HeadlessRender::SetUp();
    camera = &AddCamera({0, 1.7f, 0}, {0, 1.5f, 10});
    engine.CreateObject("Sun").AddComponent<DirectionalLight>().GetTransform().SetEulerAngles({50, 30, 0});
    for (int i = 0; i < 10; ++i) AddRenderer("Box", "Grey", {static_cast<float>(i) * 4 - 20, 0.5f, 8});
  }
  FramePlan Plan() {
    FramePlan plan;
    FrameBuilder().Build(render->World(), render->ScreenSize(), PresetOf(RenderQuality::High), plan);
    return plan;
  }
  // Where a world point falls in a cascade's part of the map, in texels.
  static Vec2 Texel(const FramePlan& plan, int cascade, Vec3 world) {
    const Vec4 p = plan.shadow.cascade[cascade].lookup * Vec4(world, 1);
    const float across = static_cast<float>(plan.shadow.mapSize * plan.shadow.cascades);
    return {p.x * across, p.y * static_cast<float>(plan.shadow.mapSize)};
  }
  Camera* camera = nullptr;
};

TEST_F(ShadowPlan, TheCascadesMoveInWholeTexelsAndKeepTheirSizeWhileTheViewMovesAndTurns) {
  const Vec3 ground{1.3f, 0, 6.2f};
  const FramePlan first = Plan();
  ASSERT_EQ(first.shadow.cascades, 2);
  for (int step = 1; step <= 12; ++step) {
    Transform& eye = camera->GetTransform();
    eye.SetPosition(eye.Position() + Vec3(0.0137f, 0.003f, 0.021f));
    eye.SetEulerAngles(eye.EulerAngles() + Vec3(0.3f, 1.7f, 0));
    const FramePlan plan = Plan();
    for (int c = 0; c < 2; ++c) {
      SCOPED_TRACE(::testing::Message() << "step " << step << ", cascade " << c);
      // The same size of texel in the world, however the camera turned...
      EXPECT_FLOAT_EQ(plan.shadow.cascade[c].texelMetres, first.shadow.cascade[c].texelMetres);
      // ...and a point of the ground keeps its place within its texel.
      const Vec2 was = Texel(first, c, ground), now = Texel(plan, c, ground);
      const Vec2 shift = now - was;
      EXPECT_NEAR(shift.x, std::round(shift.x), 2e-2f);
      EXPECT_NEAR(shift.y, std::round(shift.y), 2e-2f);
    }
  }
}

TEST_F(ShadowPlan, TheNearCascadeIsFinerAndBothEndWhereTheShadowsReach) {
  engine.CreateObject("Look").AddComponent<RenderSettings>().shadowDistance = 40;
  const FramePlan plan = Plan();
  ASSERT_EQ(plan.shadow.cascades, 2);
  EXPECT_LT(plan.shadow.cascade[0].texelMetres, plan.shadow.cascade[1].texelMetres / 2);
  EXPECT_FLOAT_EQ(plan.shadow.cascade[1].farDistance, 40);
  EXPECT_LT(plan.shadow.cascade[0].farDistance, 40);
  // Casters in reach are drawn into each cascade, all ten boxes in one instanced batch.
  EXPECT_EQ(plan.shadow.cascade[1].batchCount, 1u);
  EXPECT_EQ(plan.shadowBatches[plan.shadow.cascade[1].firstBatch].instanceCount, 10u);
}

}  // namespace
}  // namespace trifront::render::testing
