#pragma once
// The triangles of an image: simple, nine-sliced and filled (horizontal, vertical and
// radial; a radial fill's angle runs in the rectangle's own normalised
// square, so a half-filled pie is half the rectangle whatever its shape).

#include "platform/ui/ScreenRect.h"
#include "platform/ui/UiMesh.h"

namespace trifront::ui {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

namespace image_mesh {

// Texture coordinates of a picture: top-left and bottom-right, v down.
struct UvRect {
  Vec2 min{0, 0}, max{1, 1};
};

void AddSimple(UiMesh& mesh, const ScreenRect& rect, const UvRect& uv, const Color& color);

// border and uvBorder: left, bottom, right, top, in pixels and in texture units. Borders wider
// than the rectangle shrink in proportion.
void AddSliced(UiMesh& mesh, const ScreenRect& rect, const UvRect& uv, Vec4 border, Vec4 uvBorder, const Color& color);

// origin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left, 2 top, 3 right;
// Radial360 0 bottom, 1 right, 2 top, 3 left. amount in [0, 1].
void AddFilled(UiMesh& mesh, const ScreenRect& rect, const UvRect& uv, const Color& color, FillMethod method,
               int origin, float amount, bool clockwise);

}  // namespace image_mesh
}  // namespace trifront::ui
