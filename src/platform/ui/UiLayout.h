#pragma once
// The layout pass: walks every root canvas's active tree in drawing order, places each
// object's rectangle, calls its UI behaviours' OnLayout, and lists the graphics to draw
// with their screen rectangles and canvas-group state. The list is what touches are tested
// against, topmost last.
//
// OnLayout must not change the hierarchy or any object's active state.

#include "platform/ui/LocalRect.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/UiSpace.h"

#include <vector>

namespace trifront {
class SceneObject;
}

namespace trifront::ui {

class Canvas;
class Graphic;
class UiBehaviour;
class UiSystem;

struct UiNode {
  SceneObject* object = nullptr;  // valid until the hierarchy next changes
  Graphic* graphic = nullptr;
  ScreenRect rect;
  float alpha = 1;          // canvas groups' alpha
  float pixelsPerUnit = 1;  // screen pixels per canvas unit here
  bool blocksRaycasts = true;
};

class UiLayout {
 public:
  // canvases: the root canvases in drawing order.
  void Run(UiSystem& system, const std::vector<Canvas*>& canvases);
  const std::vector<UiNode>& Nodes() const { return nodes; }
  // The topmost raycast-target graphic at a screen point, or null.
  const UiNode* Raycast(Vec2 point) const;

  // Where an object is now, computed from its root canvas down (for a single object, outside
  // the pass). False when it is not under an enabled root canvas.
  static bool Locate(const SceneObject& object, UiSpace& space, LocalRect& rect);
  // The same, with the rectangle its children are placed in (SafeArea.h).
  static bool Locate(const SceneObject& object, UiSpace& space, LocalRect& rect, LocalRect& inner);

 private:
  struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  void Visit(SceneObject& object, const UiSpace& parentSpace, const LocalRect& parentRect, GroupState state,
             const Canvas* root);

  UiSystem* system = nullptr;
  ScreenRect safeArea;
  std::vector<UiNode> nodes;
  std::vector<UiBehaviour*> behaviours;  // scratch for one object at a time
};

}  // namespace trifront::ui
