#include "platform/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace trifront::ui::image_mesh {

namespace {

constexpr float kPi = 3.14159265358979f;

// Points of the unit square (0..1, y up) to screen and texture coordinates.
struct SquareMap {
  const ScreenRect& rect;
  const UvRect& uv;
  const Color& color;
  render::UiVertex operator()(Vec2 q) const {
    return {{rect.xMin + q.x * rect.Width(), rect.yMax - q.y * rect.Height()},
            {uv.min.x + q.x * (uv.max.x - uv.min.x), uv.max.y - q.y * (uv.max.y - uv.min.y)},
            color};
  }
};

void AddBox(UiMesh& mesh, const SquareMap& map, Vec2 lo, Vec2 hi) {
  const auto a = map(lo), b = map({hi.x, lo.y}), c = map(hi), d = map({lo.x, hi.y});
  mesh.AddTriangle(a, b, c);
  mesh.AddTriangle(a, c, d);
}

// Where a ray from c (inside or on the edge of the unit square) leaves it.
Vec2 Exit(Vec2 c, float angle) {
  const Vec2 d{std::cos(angle), std::sin(angle)};
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  return glm::clamp(c + d * t, Vec2(0), Vec2(1));
}

// The part of the unit square swept by a ray from c turning from `start` by `sweep` radians
// (positive counter-clockwise), as a fan through the square's corners.
void AddPie(UiMesh& mesh, const SquareMap& map, Vec2 c, float start, float sweep) {
  if (std::abs(sweep) < 1e-6f) return;
  float angles[6];
  int n = 0;
  angles[n++] = start;
  const float dir = sweep > 0 ? 1.0f : -1.0f;
  float corners[4];
  int m = 0;
  for (Vec2 k : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
    if (glm::length(k - c) < 1e-5f) continue;
    // The corner's angle as a distance along the sweep from its start, in [0, 2 pi).
    float a = (std::atan2(k.y - c.y, k.x - c.x) - start) * dir;
    a = std::fmod(a, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    if (a > 1e-5f && a < std::abs(sweep) - 1e-5f) {
      // Kept in order as they come: at most four.
      int j = m++;
      for (; j > 0 && corners[j - 1] > a; --j) corners[j] = corners[j - 1];
      corners[j] = a;
    }
  }
  for (int i = 0; i < m; ++i) angles[n++] = start + dir * corners[i];
  angles[n++] = start + sweep;
  const auto centre = map(c);
  for (int i = 0; i + 1 < n; ++i) mesh.AddTriangle(centre, map(Exit(c, angles[i])), map(Exit(c, angles[i + 1])));
}

}  // namespace

void AddSimple(UiMesh& mesh, const ScreenRect& r, const UvRect& uv, const Color& color) {
  mesh.AddQuad({r.xMin, r.yMin}, {r.xMax, r.yMax}, uv.min, uv.max, color);
}

void AddSliced(UiMesh& mesh, const ScreenRect& r, const UvRect& uv, Vec4 border, Vec4 uvBorder, const Color& color) {
  // border: left, bottom, right, top.
  const float w = r.Width(), h = r.Height();
  if (border.x + border.z > w && border.x + border.z > 0) {
    const float k = w / (border.x + border.z);
    border.x *= k;
    border.z *= k;
  }
  if (border.y + border.w > h && border.y + border.w > 0) {
    const float k = h / (border.y + border.w);
    border.y *= k;
    border.w *= k;
  }
  const float xs[4] = {r.xMin, r.xMin + border.x, r.xMax - border.z, r.xMax};
  const float ys[4] = {r.yMin, r.yMin + border.w, r.yMax - border.y, r.yMax};
  const float us[4] = {uv.min.x, uv.min.x + uvBorder.x, uv.max.x - uvBorder.z, uv.max.x};
  const float vs[4] = {uv.min.y, uv.min.y + uvBorder.w, uv.max.y - uvBorder.y, uv.max.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
    }
  }
}

void AddFilled(UiMesh& mesh, const ScreenRect& r, const UvRect& uv, const Color& color, FillMethod method, int origin,
               float amount, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  const SquareMap map{r, uv, color};
  const float turn = clockwise ? -1.0f : 1.0f;
  switch (method) {
    case FillMethod::Horizontal:
      if (origin == 1) AddBox(mesh, map, {1 - amount, 0}, {1, 1}); else AddBox(mesh, map, {0, 0}, {amount, 1});
      return;
    case FillMethod::Vertical:
      if (origin == 1) AddBox(mesh, map, {0, 1 - amount}, {1, 1}); else AddBox(mesh, map, {0, 0}, {1, amount});
      return;
    case FillMethod::Radial90: {
      // Centre in a corner; the sweep spans the square's quarter turn seen from it.
      static constexpr Vec2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static constexpr float kInward[4] = {45, -45, -135, 135};  // degrees, towards the opposite corner
      const int o = std::clamp(origin, 0, 3);
      const float inward = kInward[o] * kPi / 180;
      AddPie(mesh, map, kCorner[o], inward - turn * kPi / 4, turn * amount * kPi / 2);
      return;
    }
    case FillMethod::Radial180: {
      static constexpr Vec2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float kInward[4] = {90, 0, -90, 180};
      const int o = std::clamp(origin, 0, 3);
      const float inward = kInward[o] * kPi / 180;
      AddPie(mesh, map, kEdge[o], inward - turn * kPi / 2, turn * amount * kPi);
      return;
    }
    case FillMethod::Radial360: {
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      const int o = std::clamp(origin, 0, 3);
      if (amount >= 1) {
        AddBox(mesh, map, {0, 0}, {1, 1});
        return;
      }
      AddPie(mesh, map, {0.5f, 0.5f}, kStart[o] * kPi / 180, turn * amount * 2 * kPi);
      return;
    }
  }
}

}  // namespace trifront::ui::image_mesh
