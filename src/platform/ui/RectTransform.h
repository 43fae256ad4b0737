#pragma once
// Rect layout: where an object's rectangle sits in its parent's.
// Units are canvas units (reference pixels before the canvas scale), y up. The anchors are
// fractions of the parent rectangle ((0, 0) its bottom-left, (1, 1) its top-right); the
// rectangle is the anchor box grown by sizeDelta, placed so that its pivot lies
// anchoredPosition away from the pivot's point of the anchor box. The object's transform
// local scale (x, y) scales it and its children about the pivot; rotation and position of the
// transform are not used by UI objects.
//
// An object under a canvas without a RectTransform fills its parent's rectangle.

#include "platform/ui/LocalRect.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/UiBehaviour.h"

namespace trifront::ui {

class RectTransform : public UiBehaviour {
  TRIFRONT_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};          // fraction of its own rectangle
  Vec2 anchoredPosition{0, 0};     // canvas units
  Vec2 sizeDelta{100, 100};        // canvas units added to the anchor box's size

  Role UiRole() const override { return Role::Rect; }

  struct Placement {
    Vec2 pivotPosition;  // in the parent's units, relative to the parent's pivot
    LocalRect rect;      // in its own units, relative to its pivot
  };
  // Where this object sits inside a parent rectangle given in the parent's units.
  Placement Place(const LocalRect& parent) const;
  // Where an object without a RectTransform sits: over the whole parent rectangle.
  static Placement Fill(const LocalRect& parent);

  // The rectangle now, computed from the canvas down (zero when not under a canvas).
  LocalRect GetRect() const;
  ScreenRect GetScreenRect() const;
};

}  // namespace trifront::ui
