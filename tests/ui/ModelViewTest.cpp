// A ModelView puts its camera's view among the UI while it shows, and reports drags over it.

#include "ui/UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/ui/ModelView.h"

#include "support/allocations/AllocationCounter.h"

namespace trifront::testing {
namespace {

// Reads the view's drag in each frame's update, as a turning model does.
class DragReader : public Component {
  TRIFRONT_COMPONENT(DragReader)
 public:
  Handle<ui::ModelView> view;
  float last = 0;
  // An unset view reads as no drag. The value holds for one frame, so it has to be copied during
  // the update for the test to see it after Step.
  void OnUpdate() override { last = view ? view->DragThisFrame() : 0; }
};
TRIFRONT_REGISTER(DragReader, Component) {}

class ModelViewTest : public UiFixture {
 protected:
  // These members initialise in declaration order, and later ones use earlier ones: the view
  // object needs the panel, and the view needs its object.
  SceneObject& panel = Widget("Panel", {0, 0}, {1200, 800});
  SceneObject& viewObject = Widget("View", {0, 0}, {960, 540}, &panel, false);
  ui::ModelView& view = viewObject.AddComponent<ui::ModelView>();
  render::Camera& stand = engine.CreateObject("Stand").AddComponent<render::Camera>();

  ModelViewTest() {
    stand.drawsInUi = true;
    view.camera = &stand;
    // Created after the view, so it lies over the middle 200 by 200 units and takes presses there.
    Widget("Dialog", {0, 0}, {200, 200});
  }
  // Reports the frame last drawn, so a change shows only after another Step.
  int Cameras() const { return render->LastFrameStats().cameras; }
};

TEST_F(ModelViewTest, ItsCameraDrawsOnlyWhileTheViewShows) {
  Step();
  EXPECT_EQ(Cameras(), 1);
  viewObject.SetActive(false);
  Step();
  EXPECT_EQ(Cameras(), 0) << "a camera that draws into the UI never draws over the whole screen";
  viewObject.SetActive(true);
  stand.Object().SetActive(false);
  Step();
  EXPECT_EQ(Cameras(), 0) << "a camera on a hidden object draws nowhere";
  // Brought back first, so that the zero below can come only from the view having no camera.
  stand.Object().SetActive(true);
  view.camera = nullptr;
  Step();
  EXPECT_EQ(Cameras(), 0);
}

TEST_F(ModelViewTest, AScreenCameraBesideItStillDrawsOnce) {
  engine.CreateObject("Main").AddComponent<render::Camera>();
  Step();
  // One camera for the screen and one for the view; a higher count would mean that one of them was
  // drawn twice.
  EXPECT_EQ(Cameras(), 2);
}

TEST_F(ModelViewTest, ADragOverItIsMeasuredInScreenWidthsForTheFrameItHappens) {
  // Screen x 560: inside the view, which spans 480 to 1440, and left of the dialog, which starts
  // at 860.
  const Vec2 left = kCentre - Vec2(400, 0);  // clear of the dialog over the middle
  DragReader& reader = engine.CreateObject("Reader").AddComponent<DragReader>();
  reader.view = &view;
  Step();
  Down(left);
  Step();
  Move(left + Vec2(96, 0));
  Move(left + Vec2(192, 40));
  Step();
  EXPECT_TRUE(view.Dragging());
  // The two moves in one frame add up to 192 pixels, and 192 / 1920 = 0.1. The 40 pixels of
  // vertical movement do not count.
  EXPECT_NEAR(reader.last, 0.1f, 1e-4f);
  Step();
  EXPECT_EQ(reader.last, 0) << "a frame without movement";
  Move(left);
  Step();
  EXPECT_NEAR(reader.last, -0.1f, 1e-4f);
  Up(left);
  Step();
  EXPECT_FALSE(view.Dragging());
}

TEST_F(ModelViewTest, ASteadyFrameWithTheViewAllocatesNothing) {
  // Lets buffers reach their working size before counting starts.
  Step(5);
  AllocationCounter counter;
  Step(10);
  EXPECT_EQ(counter.Stop(), 0);
  // Shows that the view was really being drawn, since a hidden one could also pass the allocation
  // check.
  EXPECT_EQ(Cameras(), 1);
}

}  // namespace
}  // namespace trifront::testing
