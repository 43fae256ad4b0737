// The main menu's shop from content/: the item on show stands turning in the panel's view,
// and a steady frame of turning models and counting labels allocates nothing.

#include "game/flow/MenuScreens.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"

#include <cmath>

#include "support/allocations/AllocationCounter.h"

namespace trifront::testing {
namespace {

class ShopScreen : public MenuScreens {
 protected:
  SceneObject* Stand(int item) { return engine.FindPath("ShopStand/Item" + std::to_string(item)); }
  std::string Label(const std::string& path) {
    const SceneObject* o = engine.FindPath("MenuCanvas/ShopPanel/" + path);
    const auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
    return t ? t->text : "<no label>";
  }
  int Cameras() { return engine.GetSystem<render::RenderSystem>()->LastFrameStats().cameras; }
  // A tap delivered in the next frame, without waiting for panels to settle.
  void TapNow(const std::string& path) {
    const Vec2 at = CentreOf(path);
    Touch(input::InputEvent::Type::PointerDown, at);
    Touch(input::InputEvent::Type::PointerUp, at);
    Frames();
  }
};

TEST_F(ShopScreen, TheItemOnShowStandsBuiltAndTurningInThePanelsViewAndNoOther) {
  LoadMenu();
  const int before = Cameras();
  Tap("MainPanel/Shop");
  EXPECT_EQ(Cameras(), before + 1) << "the stand's camera, inside the panel";
  Tap("ShopPanel/Items/Item4");
  SceneObject* rifle = Stand(4);
  ASSERT_NE(rifle, nullptr);
  EXPECT_TRUE(rifle->ActiveSelf());
  EXPECT_GT(rifle->ChildCount(), 3u) << "the rifle's parts";
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Stand(i)->ActiveSelf(), i == 4) << i;
  EXPECT_EQ(Stand(7)->ChildCount(), 0u) << "an item never shown is never built";
  const Quat turned = rifle->GetTransform().LocalRotation();
  Frames(10);
  EXPECT_NE(rifle->GetTransform().LocalRotation(), turned);
  Tap("ShopPanel/Back");
  EXPECT_EQ(Cameras(), before);
}

TEST_F(ShopScreen, ADragAcrossTheStandTurnsTheModelOnShowBeyondItsIdleSpin) {
  LoadMenu();
  Tap("MainPanel/Shop");
  SceneObject* pistol = Stand(1);
  ASSERT_TRUE(pistol && pistol->ActiveSelf());
  // Yaw about the world's up axis, in degrees.
  auto yaw = [&] {
    const Vec3 front = pistol->GetTransform().Rotation() * Vec3(0, 0, 1);
    return glm::degrees(std::atan2(front.x, front.z));
  };
  auto turnedOver = [&](float dx) {
    const float before = yaw();
    Swipe("ShopPanel/Stand", dx);
    return std::remainder(yaw() - before, 360.0f);
  };
  const float idle = turnedOver(0);  // the same frames without a drag
  const float dragged = turnedOver(192);  // a tenth of the screen: 36 degrees the other way
  EXPECT_NEAR(dragged - idle, -36, 3);
}

TEST_F(ShopScreen, TurningModelsAndCountingLabelsAllocateNothingInASteadyFrame) {
  prefs.SetInt(keys::kCurrentCash, 10000);
  LoadMenu();
  Tap("MainPanel/Shop");
  Tap("ShopPanel/Items/Item8");
  // Every digit at every place of both labels rasterised once (each place has its own sub-pixel
  // offset), as purchases over time would have done.
  for (int length = 1; length <= 6; ++length) {
    for (char digit = '0'; digit <= '9'; ++digit) {
      for (const char* label : {"Cash", "GrenadeTag/Grenades"}) {
        engine.FindPath(std::string("MenuCanvas/ShopPanel/") + label)->GetComponent<ui::Text>()->text =
            std::string(static_cast<size_t>(length), digit);
      }
      Frames();
    }
  }
  Tap("ShopPanel/Back");
  Tap("MainPanel/Shop");
  Tap("ShopPanel/Items/Item8");
  TapNow("ShopPanel/Buy");  // the pack: both labels count, 0.05 s a step
  Frames(2);
  AllocationCounter counter;
  Frames(12);
  const long allocations = counter.Stop();
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(Label("Cash"), "8500") << "three steps of 500 for the pack's 1200";
  EXPECT_EQ(Label("GrenadeTag/Grenades"), "7") << "four of six steps up from 3";
}

}  // namespace
}  // namespace trifront::testing
