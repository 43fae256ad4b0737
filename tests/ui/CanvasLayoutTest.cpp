/*
 * Checks how a canvas turns its units into screen pixels and which widget a touch then reaches.
 * The parameterised tests set a screen size and scaler settings, then compare the scale factor and
 * the resulting rectangles with worked values. The hit tests build a small stack of widgets, lay
 * it out afresh before each raycast and change one property at a time. Canvas positions count y
 * upwards from the anchor, while screen rectangles count y downwards from the top, so expected
 * values flip between the two.
 */
#include "ui/UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace trifront::testing {
namespace {

using ui::RectTransform;
using ui::ScreenRect;

// A screen size, the scaler's match value (0 follows the width, 1 the height) and the pixels per
// canvas unit that must result.
struct ScaleCase {
  Vec2 screen;
  float match;
  float scale;
};

// GoogleTest finds this through the argument's namespace and uses it to print the parameter, so it
// must stay beside ScaleCase.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, ScalesFromTheReferenceResolutionAndKeepsCornerAnchorsInTheCorner) {
  const ScaleCase c = GetParam();
  ui->SetScreenSize(c.screen);
  canvas->GetComponent<ui::CanvasScaler>()->matchWidthOrHeight = c.match;
  EXPECT_NEAR(canvas->GetComponent<ui::Canvas>()->ScaleFactor(c.screen), c.scale, 1e-4f);

  // A 200x100 badge 20 units in from the top-right corner.
  SceneObject& badge = Widget("Badge", {-20, -20}, {200, 100});
  auto* rt = badge.GetComponent<RectTransform>();
  // With anchors and pivot all at the top-right, the position is the gap between the two corners.
  // At 1280x720, k is 2/3 and the badge covers x 1133.3 to 1266.7 and y 13.3 to 80.
  rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
  const float k = c.scale;
  ExpectRect(rt->GetScreenRect(), c.screen.x - 220 * k, 20 * k, c.screen.x - 20 * k, 120 * k);
  // GetRect stays in canvas units, so the width is 200 at every scale.
  EXPECT_NEAR(rt->GetRect().Width(), 200, 1e-3f);
}

// At match 0 the scale is width / 1920, at match 1 it is height / 1080: 2400x1080 gives 1.25 and
// 1.
INSTANTIATE_TEST_SUITE_P(Resolutions, CanvasScaling,
                         ::testing::Values(ScaleCase{{1920, 1080}, 0, 1}, ScaleCase{{1280, 720}, 0, 2.0f / 3},
                                           ScaleCase{{3840, 2160}, 1, 2}, ScaleCase{{2400, 1080}, 0, 1.25f},
                                           ScaleCase{{2400, 1080}, 1, 1},
                                           // Halfway in log space: sqrt(1.25 * 1).
                                           ScaleCase{{2400, 1080}, 0.5f, 1.118034f},
                                           ScaleCase{{1080, 1920}, 0, 0.5625f}));

// A screen size, the way the scaler fits the reference to it, and the scale that must result.
// Expand takes the smaller of the width and height ratios, Shrink the larger.
struct FitCase {
  Vec2 screen;
  ui::ScreenMatchMode mode;
  float scale;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.screen.x << "x" << c.screen.y << " mode " << int(c.mode); }

class CanvasFitting : public UiFixture, public ::testing::WithParamInterface<FitCase> {};

// A layout made for 1920x1080 that touches every edge of it stays on the screen at every
// shape when the canvas expands, and corner anchors stay in the corners.
TEST_P(CanvasFitting, ExpandKeepsTheWholeReferenceOnScreenAndShrinkCropsIt) {
  const FitCase c = GetParam();
  ui->SetScreenSize(c.screen);
  canvas->GetComponent<ui::CanvasScaler>()->screenMatchMode = c.mode;
  EXPECT_NEAR(canvas->GetComponent<ui::Canvas>()->ScaleFactor(c.screen), c.scale, 1e-4f);
  SceneObject& frame = Widget("Frame", {0, 0}, {1920, 1080});
  const ScreenRect r = frame.GetComponent<RectTransform>()->GetScreenRect();
  // The frame can touch the screen's edges exactly, so a hundredth of a pixel is allowed for
  // rounding.
  const bool fits = r.xMin >= -0.01f && r.yMin >= -0.01f && r.xMax <= c.screen.x + 0.01f && r.yMax <= c.screen.y + 0.01f;
  // Shrink at 1600x1200 scales by 1.111, which makes the frame 2133 pixels wide and puts its left
  // edge at about -267, so it must not fit.
  EXPECT_EQ(fits, c.mode == ui::ScreenMatchMode::Expand || c.scale == 1) << r.xMin << "," << r.yMin;
  SceneObject& corner = Widget("Corner", {0, 0}, {10, 10});
  auto* rt = corner.GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  // Anchor {0, 0} is the bottom-left corner, which on the screen is the largest y and x 0.
  EXPECT_NEAR(rt->GetScreenRect().yMax, c.screen.y, 0.01f);
  EXPECT_NEAR(rt->GetScreenRect().xMin, 0, 0.01f);
}

// 1600x1200 has ratios 0.833 and 1.111, so Expand and Shrink give different scales; 1280x720 has
// 2/3 for both, the shape of the reference itself.
INSTANTIATE_TEST_SUITE_P(Shapes, CanvasFitting,
                         ::testing::Values(FitCase{{1600, 1200}, ui::ScreenMatchMode::Expand, 1600.0f / 1920},
                                           FitCase{{2400, 1080}, ui::ScreenMatchMode::Expand, 1},
                                           FitCase{{2560, 1080}, ui::ScreenMatchMode::Expand, 1},
                                           FitCase{{1080, 1920}, ui::ScreenMatchMode::Expand, 0.5625f},
                                           FitCase{{1280, 720}, ui::ScreenMatchMode::Expand, 2.0f / 3},
                                           FitCase{{1600, 1200}, ui::ScreenMatchMode::Shrink, 1200.0f / 1080},
                                           FitCase{{1080, 1920}, ui::ScreenMatchMode::Shrink, 1920.0f / 1080}));

// Between stretched anchors, sizeDelta is added to the span of the anchors instead of being the
// size. The 1920x1080 canvas less 40 each way leaves 1880x1040 units, an inset of 20 on every
// side.
TEST_F(UiFixture, StretchedAnchorsFollowTheParentAndSizeDeltaInsetsThem) {
  ui->SetScreenSize({1280, 720});  // scale 2/3
  SceneObject& panel = Widget("Panel", {0, 0}, {-40, -40});
  auto* prt = panel.GetComponent<RectTransform>();
  prt->anchorMin = {0, 0};
  prt->anchorMax = {1, 1};
  SceneObject& bar = Widget("Bar", {0, 10}, {0, 60}, &panel);
  auto* brt = bar.GetComponent<RectTransform>();
  brt->anchorMin = {0, 0};
  brt->anchorMax = {0.5f, 0};
  brt->pivot = {0, 0};
  // Panel: 1880x1040 units centred; bar: left half of its bottom edge, 10 units up.
  ExpectRect(prt->GetScreenRect(), 20 * 2.0f / 3, 20 * 2.0f / 3, 1280 - 20 * 2.0f / 3, 720 - 20 * 2.0f / 3);
  // The bar's expected place is worked out from the panel's bottom-left corner. It comes to x 13.3
  // to 640 and y 660 to 700, the upper edge being 10 + 60 units above the panel's bottom.
  const float left = 20 * 2.0f / 3, bottom = 720 - 20 * 2.0f / 3;
  ExpectRect(brt->GetScreenRect(), left, bottom - 70 * 2.0f / 3, left + 940 * 2.0f / 3, bottom - 10 * 2.0f / 3);
}

// The icon grows to 200 pixels about its centre at (960, 540). The dot's offset of 25 and size of
// 10 double too, so it is centred on x 1010 and 20 pixels wide.
TEST_F(UiFixture, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
  SceneObject& icon = Widget("Icon", {0, 0}, {100, 100});
  icon.GetTransform().SetLocalScale({2, 2, 1});
  SceneObject& dot = Widget("Dot", {25, 0}, {10, 10}, &icon);
  ExpectRect(icon.GetComponent<RectTransform>()->GetScreenRect(), 860, 440, 1060, 640);
  ExpectRect(dot.GetComponent<RectTransform>()->GetScreenRect(), 1000, 530, 1020, 550);
  // GetScreenRect answers without a layout, but the node list is filled by Layout. The parent's
  // node comes before the child's, so index 1 is the dot.
  ui->Layout();
  ASSERT_EQ(ui->LastLayout().Nodes().size(), 2u);
  ExpectRect(ui->LastLayout().Nodes()[1].rect, 1000, 530, 1020, 550);
}

// Which object a touch at the centre reaches, for stacks of three overlapping widgets.
class HitTesting : public UiFixture {
 protected:
  // Around the centre at (960, 540), Back spans x 760 to 1160, Middle 860 to 1060 and Front 985 to
  // 1085. The centre is therefore on Middle and Back but not on Front.
  HitTesting() {
    back = &Widget("Back", {0, 0}, {400, 400});
    middle = &Widget("Middle", {0, 0}, {200, 200});
    front = &Widget("Front", {75, 0}, {100, 100}, middle);
  }
  // Lays out first, so that changes the test has just made count. Returns null when the point is
  // on no widget that takes touches.
  SceneObject* Hit(Vec2 p = kCentre) {
    ui->Layout();
    const ui::UiNode* n = ui->LastLayout().Raycast(p);
    return n ? n->object : nullptr;
  }
  SceneObject *back, *middle, *front;
};

// The four points have x 1035, 960, 810 and 710: over all three widgets, over Middle and Back,
// over Back alone, and outside them all.
TEST_F(HitTesting, TheLastDrawnGraphicUnderThePointIsHit) {
  EXPECT_EQ(Hit(kCentre + Vec2(75, 0)), front);
  EXPECT_EQ(Hit(), middle);
  EXPECT_EQ(Hit(kCentre + Vec2(-150, 0)), back);
  EXPECT_EQ(Hit(kCentre + Vec2(-250, 0)), nullptr);
}

TEST_F(HitTesting, TouchesPassThroughWhatDoesNotBlockThem) {
  middle->GetComponent<ui::Image>()->raycastTarget = false;
  EXPECT_EQ(Hit(), back);
  // Turned on again so that the group alone can account for the next result.
  middle->GetComponent<ui::Image>()->raycastTarget = true;
  auto& group = middle->AddComponent<ui::CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(Hit(), back);
  middle->SetActive(false);
  EXPECT_EQ(Hit(kCentre + Vec2(75, 0)), back) << "an inactive parent hides its children from touches";
  middle->SetActive(true);
  // Unlike deactivating the object, disabling its image leaves the child in place, so Front can
  // still be hit.
  middle->GetComponent<ui::Image>()->SetEnabled(false);
  group.blocksRaycasts = true;
  EXPECT_EQ(Hit(), back) << "a disabled image is not hit";
  EXPECT_EQ(Hit(kCentre + Vec2(75, 0)), front);
}

// Cover and Middle both contain the centre, so only the sorting order of their canvases decides
// which is hit.
TEST_F(HitTesting, AHigherSortingOrderCanvasLiesOnTop) {
  SceneObject& overlay = engine.CreateObject("Overlay");
  overlay.AddComponent<ui::Canvas>().sortingOrder = 5;
  overlay.AddComponent<ui::CanvasScaler>();
  SceneObject& cover = Widget("Cover", {0, 0}, {50, 50}, &overlay);
  EXPECT_EQ(Hit(), &cover);
  overlay.GetComponent<ui::Canvas>()->sortingOrder = -1;
  EXPECT_EQ(Hit(), middle);
}

// The world canvas is placed by the camera's perspective, not by a scaler. Middle must win while
// both are shown, so the overlay canvas is switched off before the tag itself is hit.
TEST_F(HitTesting, AWorldCanvasFacesTheScreenWhereTheCameraSeesItAndLiesUnderOverlays) {
  SceneObject& camera = engine.CreateObject("Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<render::Camera>();  // at the origin, looking along +Z, 60 degrees high
  SceneObject& tag = engine.CreateObject("Name Tag");
  tag.GetTransform().SetPosition({0, 0, 10});
  tag.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  tag.AddComponent<ui::Canvas>().renderMode = ui::RenderMode::WorldSpace;
  tag.AddComponent<RectTransform>().sizeDelta = {100, 20};
  tag.AddComponent<ui::Image>();
  // 0.01 m a unit, 10 m away: 540 / tan(30 degrees) / 10 * 0.01 pixels a unit.
  const float k = 540 / std::tan(glm::radians(30.0f)) / 10 * 0.01f;
  ExpectRect(tag.GetComponent<RectTransform>()->GetScreenRect(), 960 - 50 * k, 540 - 10 * k, 960 + 50 * k, 540 + 10 * k);
  EXPECT_EQ(Hit(), middle) << "the overlay lies on top";
  canvas->SetActive(false);
  EXPECT_EQ(Hit(), &tag);
  // About 47 pixels below the centre, while the tag reaches only about 9.4.
  EXPECT_EQ(Hit(kCentre + Vec2(0, 50 * k)), nullptr);
  tag.GetTransform().SetPosition({0, 0, -5});
  EXPECT_EQ(Hit(), nullptr) << "behind the camera it is not shown";
}

// Rectangles include their smallest coordinate and exclude their largest, so a point on the line
// between two touching widgets belongs to one of them, not both.
TEST_F(HitTesting, EdgesBelongToOneSideOnly) {
  // Middle spans y 440..640: its bottom edge is outside, so the back is hit there.
  EXPECT_EQ(Hit({900, 440}), middle);
  EXPECT_EQ(Hit({900, 640}), back);
}

}  // namespace
}  // namespace trifront::testing
