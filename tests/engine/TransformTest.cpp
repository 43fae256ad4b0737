/*
 * Checks rotation conventions and how world and local poses follow from each other through a
 * hierarchy. The tests place objects through one side, world or local, and read the other, with
 * expected values worked out by hand. Values are read both before and after a parent changes, so a
 * stale cached pose would be caught. Comparisons go through Near, since the results carry rounding
 * errors.
 */
#include "support/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

namespace trifront::testing {
namespace {

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  // The tolerance is absolute and applies to each component on its own; a NaN component fails.
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

bool Finite(const Vec3& v) { return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v)); }

TEST(Euler, AnglesRoundTripAndFollowTheAxisConventions) {
  struct Case {
    Vec3 euler;
    Vec3 forward;  // where +Z ends up
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},     // yaw right
      {{0, 270, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},    // pitch down
      {{30, 45, 0}, {0.6124f, -0.5f, 0.6124f}},
      {{10, 200, 350}, {-0.3368f, -0.1736f, -0.9254f}},
  };
  for (const Case& c : cases) {
    const Quat q = math::FromEuler(c.euler);
    // With no roll, forward is (sin y cos x, -sin x, cos y cos x): for 30 and 45 degrees that is
    // 0.7071 * 0.8660 = 0.6124, then -0.5, then 0.6124.
    EXPECT_TRUE(Near(q * math::kForward, c.forward)) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    // At a pitch of 90 many yaw and roll pairs give the same rotation, so the angles need not come
    // back as given. Elsewhere they return as 270 or 350, not as negatives.
    if (c.euler.x != 90) {
      EXPECT_TRUE(Near(math::ToEuler(q), c.euler, 1e-2f));
    }
  }
  // Straight down: yaw and roll collapse, but the rotation survives the round trip.
  const Quat down = math::FromEuler({90, 30, 20});
  // A vector with three different components is turned, so a wrong roll would show as well as a
  // wrong direction.
  EXPECT_TRUE(Near(math::FromEuler(math::ToEuler(down)) * Vec3(1, 2, 3), down * Vec3(1, 2, 3)));
}

TEST_F(EngineTest, WorldAndLocalValuesFollowTheHierarchy) {
  SceneObject& parent = Make("parent");
  SceneObject& child = Make("child", &parent);
  Transform& p = parent.GetTransform();
  Transform& c = child.GetTransform();
  p.SetPosition({10, 0, 0});
  p.SetEulerAngles({0, 90, 0});
  p.SetLocalScale({2, 2, 2});
  c.SetLocalPosition({0, 0, 1});

  // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (10, 0, 0).
  EXPECT_TRUE(Near(c.Position(), {12, 0, 0}));  // forward of a parent turned right, scaled
  EXPECT_TRUE(Near(c.Forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(c.LossyScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(p.TransformPoint({0, 0, 1}), {12, 0, 0}));
  EXPECT_TRUE(Near(p.InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
  EXPECT_TRUE(Near(p.TransformDirection({0, 0, 1}), {1, 0, 0}));
  // A vector takes the parent's scale, while the direction above keeps its length.
  EXPECT_TRUE(Near(p.TransformVector({0, 0, 1}), {2, 0, 0}));
  EXPECT_TRUE(Near(p.InverseTransformDirection({1, 0, 0}), {0, 0, 1}));

  // Moving the parent moves the cached child.
  p.SetPosition({0, 5, 0});
  EXPECT_TRUE(Near(c.Position(), {2, 5, 0}));
  c.SetPosition({0, 0, 0});
  // The world offset (0, -5, 0) divided by the scale 2; a turn about Y leaves it alone.
  EXPECT_TRUE(Near(c.LocalPosition(), {0, -2.5f, 0}));

  // Detaching keeps the world pose.
  c.SetPosition({3, 4, 5});
  child.SetParent(nullptr);
  EXPECT_TRUE(Near(c.Position(), {3, 4, 5}));
  EXPECT_TRUE(Near(c.LocalScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(c.Forward(), {1, 0, 0}));
}

TEST_F(EngineTest, AParentScaledToNothingOnAnAxisLeavesItsChildrenFinite) {
  // As when a pop-in animation starts from zero.
  SceneObject& parent = Make("parent");
  Transform& p = parent.GetTransform();
  p.SetPosition({1, 0, 0});
  p.SetLocalScale({0, 2, 2});
  SceneObject& loose = Make("loose");
  loose.GetTransform().SetPosition({5, 4, 6});
  // Keeping the world pose means dividing by the parent's scale, which is 0 on X. That axis is
  // taken as 1, so the offset (4, 4, 6) is stored as (4, 2, 3).
  loose.SetParent(&parent);
  SceneObject& child = Make("child", &parent);
  child.GetTransform().SetPosition({3, 4, 6});

  for (SceneObject* o : {&loose, &child}) {
    const Transform& t = o->GetTransform();
    EXPECT_TRUE(Finite(t.LocalPosition())) << o->Name();
    EXPECT_TRUE(Finite(t.LocalScale())) << o->Name();
    EXPECT_TRUE(Near(t.Position(), {1, 4, 6})) << o->Name();  // as near as a flat parent allows
  }
  EXPECT_TRUE(Near(loose.GetTransform().LocalScale(), {1, 0.5f, 0.5f}));
  EXPECT_TRUE(Finite(p.InverseTransformPoint({3, 4, 6})));

  p.SetLocalScale({1, 2, 2});  // grown back: where and as large as they were placed
  EXPECT_TRUE(Near(loose.GetTransform().LossyScale(), {1, 1, 1}));
  EXPECT_TRUE(Near(loose.GetTransform().Position(), {5, 4, 6}));
  // The stored local X of 2 was multiplied by 0 while the parent was flat; at scale 1 it gives 1 +
  // 2 = 3 again.
  EXPECT_TRUE(Near(child.GetTransform().Position(), {3, 4, 6}));
}

TEST_F(EngineTest, LookAtTurnsForwardTowardTheTarget) {
  Transform& t = Make("eye").GetTransform();
  t.SetPosition({1, 1, 1});
  t.LookAt({1, 1, 10});
  EXPECT_TRUE(Near(t.Forward(), {0, 0, 1}));
  t.LookAt({4, 5, 1});
  // The offset (3, 4, 0) has length 5, hence 0.6 and 0.8.
  EXPECT_TRUE(Near(t.Forward(), {0.6f, 0.8f, 0}));
  EXPECT_GT(t.Up().y, 0);
  t.LookAt({1, 10, 1});  // straight up: still a valid rotation
  EXPECT_TRUE(Near(t.Forward(), {0, 1, 0}));
  // Translate moves along the object's own axes: its forward now points up, so 2 on Z raises Y
  // from 1 to 3.
  t.Translate({0, 0, 2});
  EXPECT_TRUE(Near(t.Position(), {1, 3, 1}));
}

TEST_F(EngineTest, AnObjectCannotBecomeItsOwnDescendant) {
  SceneObject& a = Make("a");
  SceneObject& b = Make("b", &a);
  LogCapture log;
  // Accepting this would make a loop of parents, and a walk up to the root would not end.
  a.SetParent(&b);
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_TRUE(log.ContainsError("below it"));
}

}  // namespace
}  // namespace trifront::testing
