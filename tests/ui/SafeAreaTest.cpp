/*
 * Checks how screen insets move UI rectangles, both for a panel that keeps its children inside the
 * safe area and for a control that shifts itself. Rectangles come from two sources, the
 * transform's own calculation and the nodes of the layout pass, and several tests require both to
 * give the same answer. Insets are in screen pixels, ordered left, top, right, bottom.
 */
#include "ui/UiFixture.h"

#include "platform/ui/SafeArea.h"

namespace trifront::testing {
namespace {

using ui::RectTransform;
using ui::SafeArea;
using ui::SafeAreaTarget;
using ui::ScreenRect;

// The node the layout pass drew for an object, to check it agrees with GetScreenRect.
ScreenRect Drawn(ui::UiSystem& ui, const SceneObject& o) {
  // Lays out afresh on every call, so changes made just before, such as new insets, are included.
  ui.Layout();
  for (const ui::UiNode& n : ui.LastLayout().Nodes()) {
    if (n.object == &o) return n.rect;
  }
  // Records the failure without ending the function, so an empty rectangle is still returned to
  // the caller.
  ADD_FAILURE() << o.Name() << " not drawn";
  return {};
}

SceneObject& Stretched(UiFixture& f, const std::string& name, SceneObject* parent = nullptr) {
  SceneObject& o = f.Widget(name, {0, 0}, {0, 0}, parent);
  auto* rt = o.GetComponent<RectTransform>();
  // With anchors on opposite corners the size is an addition to the parent's, so the {0, 0} above
  // makes the object fill its parent exactly.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  return o;
}

class SafeAreaLayout : public UiFixture {
 protected:
  // On the 1920 by 1080 screen this leaves x 120 to 1880 and y 30 to 1080.
  SafeAreaLayout() { ui->SetSafeAreaInsets({120, 30, 40, 0}); }

  // A 200x100 button in the top-left corner of its parent.
  SceneObject& CornerButton(SceneObject& parent) {
    SceneObject& b = Widget("Button", {0, 0}, {200, 100}, &parent);
    auto* rt = b.GetComponent<RectTransform>();
    // Anchor y runs upwards, so {0, 1} is the top-left corner, although screen rectangles count y
    // downwards. Sharing that value with the pivot puts the button's own corner there.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    return b;
  }
};

TEST_F(SafeAreaLayout, APanelsBackgroundBleedsWhileItsChildrenStayInside) {
  SceneObject& panel = Stretched(*this, "Panel");
  panel.AddComponent<SafeArea>();
  SceneObject& button = CornerButton(panel);
  SceneObject& fill = Stretched(*this, "Fill", &panel);
  for (const ScreenRect& r : {panel.GetComponent<RectTransform>()->GetScreenRect(), Drawn(*ui, panel)}) {
    ExpectRect(r, 0, 0, 1920, 1080);
  }
  for (const ScreenRect& r : {button.GetComponent<RectTransform>()->GetScreenRect(), Drawn(*ui, button)}) {
    ExpectRect(r, 120, 30, 320, 130);
  }
  ExpectRect(Drawn(*ui, fill), 120, 30, 1880, 1080);
}

TEST_F(SafeAreaLayout, ACornerControlMovesInFromTheCutoutWithItsChildren) {
  SceneObject& button = CornerButton(*canvas);
  button.AddComponent<SafeArea>().applyTo = SafeAreaTarget::Self;
  SceneObject& icon = Widget("Icon", {0, 0}, {50, 50}, &button);
  for (const ScreenRect& r : {button.GetComponent<RectTransform>()->GetScreenRect(), Drawn(*ui, button)}) {
    ExpectRect(r, 120, 30, 320, 130);
  }
  // The button's centre is at (220, 80) after the move, and the 50 unit icon reaches 25 to each
  // side of it.
  ExpectRect(Drawn(*ui, icon), 195, 55, 245, 105);
}

TEST_F(SafeAreaLayout, ScalesWithTheCanvasAndFollowsTheInsetsWhenTheyChange) {
  ui->SetScreenSize({960, 540});  // canvas scale 1/2; insets stay in pixels
  SceneObject& panel = Stretched(*this, "Panel");
  panel.AddComponent<SafeArea>();
  SceneObject& button = CornerButton(panel);
  // The button halves to 100 by 50 pixels, while the inset stays at 120 and 30 because it is not
  // scaled with the canvas.
  ExpectRect(Drawn(*ui, button), 120, 30, 220, 80);
  ui->SetSafeAreaInsets({});
  ExpectRect(Drawn(*ui, button), 0, 0, 100, 50);
}

TEST_F(SafeAreaLayout, ADisabledSafeAreaDoesNothing) {
  SceneObject& panel = Stretched(*this, "Panel");
  panel.AddComponent<SafeArea>().SetEnabled(false);
  SceneObject& button = CornerButton(panel);
  ExpectRect(Drawn(*ui, button), 0, 0, 200, 100);
  ExpectRect(button.GetComponent<RectTransform>()->GetScreenRect(), 0, 0, 200, 100);
}

TEST_F(UiFixture, SafeAreaInsetsTooLargeForTheScreenLeaveHalfOfEachSide) {
  struct Case {
    ui::ScreenInsets insets;
    ScreenRect safe;
  };
  // Insets that take more than half of a side are shrunk in proportion. 1500 + 500 is cut to 960,
  // giving 1500 * 960 / 2000 = 720 on the left and 240 on the right, hence 720 to 1680. A negative
  // inset counts as 0.
  for (const Case& c : {Case{{0, 0, 0, 0}, {0, 0, 1920, 1080}}, Case{{100, 0, 0, 50}, {100, 0, 1920, 1030}},
                        Case{{1500, 0, 500, 0}, {720, 0, 1680, 1080}}, Case{{0, 2000, 0, 0}, {0, 540, 1920, 1080}},
                        Case{{-5, 0, 0, 0}, {0, 0, 1920, 1080}}}) {
    ui->SetSafeAreaInsets(c.insets);
    SCOPED_TRACE(c.insets.left);
    ExpectRect(ui->SafeArea(), c.safe.xMin, c.safe.yMin, c.safe.xMax, c.safe.yMax);
  }
}

}  // namespace
}  // namespace trifront::testing
