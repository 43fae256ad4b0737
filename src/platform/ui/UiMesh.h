#pragma once
// The UI triangles of a frame, in screen pixels. Capacity is kept between frames, so a
// steady frame allocates nothing.

#include "platform/render/UiVertex.h"

#include <vector>

namespace trifront::ui {

class UiMesh {
 public:
  void Clear() { vertices.clear(); }
  void AddTriangle(const render::UiVertex& a, const render::UiVertex& b, const render::UiVertex& c) {
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
  }
  // An axis-aligned quad from its top-left to its bottom-right corner.
  void AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Color& color) {
    const render::UiVertex tl{p0, uv0, color}, tr{{p1.x, p0.y}, {uv1.x, uv0.y}, color};
    const render::UiVertex bl{{p0.x, p1.y}, {uv0.x, uv1.y}, color}, br{p1, uv1, color};
    AddTriangle(tl, tr, br);
    AddTriangle(tl, br, bl);
  }

  const std::vector<render::UiVertex>& Vertices() const { return vertices; }
  size_t Size() const { return vertices.size(); }

 private:
  std::vector<render::UiVertex> vertices;
};

}  // namespace trifront::ui
