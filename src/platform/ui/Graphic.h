#pragma once
// Something drawn on a canvas: an image or a text. One graphic per object. A graphic with
// raycastTarget takes touches over its whole rectangle (also where it is transparent), so
// a touch goes to the topmost such graphic and from it up to the nearest control.

#include "platform/ui/ScreenRect.h"
#include "platform/ui/UiBehaviour.h"

#include <cstddef>
#include <vector>

namespace trifront::ui {

class GlyphCache;
class SpriteLibrary;
class UiAtlas;
class UiMesh;

class ModelView;

// Where a ModelView's camera is drawn among the UI's triangles.
struct CameraCut {
  size_t vertex = 0;  // the camera draws after this many of the frame's vertices
  const ModelView* view = nullptr;
  ScreenRect rect;
};

// What a graphic draws with.
struct DrawContext {
  UiMesh& mesh;
  UiAtlas& atlas;
  SpriteLibrary& sprites;
  GlyphCache& glyphs;
  std::vector<CameraCut>* cameraCuts = nullptr;  // null: camera views are left out
};

inline Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class Graphic : public UiBehaviour {
  TRIFRONT_COMPONENT(Graphic)
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  Role UiRole() const override { return Role::Graphic; }

  // The tint of a control's state and a fade of alpha, set by controls at run time and
  // multiplied with color; not saved with the scene. Both change at once.
  void CrossFadeColor(const Color& c) { tint = c; }
  void CrossFadeAlpha(float a) { fadeAlpha = a; }
  const Color& Tint() const { return tint; }
  float FadeAlpha() const { return fadeAlpha; }

  // color × tint, with alpha also × fade × the canvas groups' alpha.
  Color FinalColor(float groupAlpha) const;

  // Adds its triangles for a rectangle in screen pixels. pixelsPerUnit converts canvas units
  // (font sizes, sprite borders) to pixels.
  virtual void Populate(DrawContext& context, const ScreenRect& rect, const Color& finalColor, float pixelsPerUnit) = 0;

 private:
  Color tint{1, 1, 1, 1};
  float fadeAlpha = 1;
};

}  // namespace trifront::ui
