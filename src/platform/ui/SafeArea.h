#pragma once
// Keeps widgets clear of camera cutouts, rounded corners and system bars: the part of the
// screen the UI system's SafeArea() gives (UiSystem.h). On an object under an overlay canvas:
//   applyTo Children  the object's own rectangle (and graphic) stays as laid out, so a
//                     panel's background bleeds to the screen's edges, while its children
//                     are placed in the part of that rectangle inside the safe area;
//   applyTo Self      the object's anchors refer to the safe part of its parent's rectangle,
//                     so a corner button moves in from a cutout, its children with it.
// Put it on the root of a panel or HUD whose controls must stay usable; leave banners and
// backgrounds outside it.

#include "platform/ui/LocalRect.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiSpace.h"

namespace trifront::ui {

enum class SafeAreaTarget { Children, Self };

class SafeArea : public UiBehaviour {
  TRIFRONT_COMPONENT(SafeArea)
 public:
  SafeAreaTarget applyTo = SafeAreaTarget::Children;

  Role UiRole() const override { return Role::SafeArea; }

  // The part of rect (in space's units) that lies inside a screen rectangle; an empty
  // rectangle at the nearest edge when none does.
  static LocalRect Clip(const UiSpace& space, const LocalRect& rect, const ScreenRect& screen);
};

}  // namespace trifront::ui
