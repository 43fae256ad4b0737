/*
 * Measures the triangles that the image mesh builders emit instead of comparing vertex lists.
 * Filled images run as a parameterised table: one helper sums the triangle areas, another asks
 * whether a point is covered, and together they check how much is filled and from which side.
 * Sliced images are checked by vertex count, leading corner positions and total area.
 */
#include "platform/ui/ImageMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trifront::ui {
namespace {

constexpr ScreenRect kRect{100, 200, 500, 300};  // 400 x 100 pixels

// Takes three consecutive vertices per triangle and sums absolute areas, so winding does not
// matter, but overlapping triangles count twice and show up as too large a total.
float Area(const UiMesh& mesh) {
  float area = 0;
  const auto& v = mesh.Vertices();
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

bool Covers(const UiMesh& mesh, Vec2 point) {
  const auto& v = mesh.Vertices();
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    const float d1 = (point.x - b.x) * (a.y - b.y) - (a.x - b.x) * (point.y - b.y);
    const float d2 = (point.x - c.x) * (b.y - c.y) - (b.x - c.x) * (point.y - c.y);
    const float d3 = (point.x - a.x) * (c.y - a.y) - (c.x - a.x) * (point.y - a.y);
    // The point is outside a triangle only when the edge tests disagree in sign. A zero means it
    // lies on an edge line and does not rule it out.
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

struct FillCase {
  FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  float share;     // of the rectangle's area
  Vec2 inside;     // a point the fill covers
  Vec2 outside;    // a point it leaves bare
};

void PrintTo(const FillCase& c, std::ostream* os) {
  // Indexed by the numeric value of FillMethod, so the names must stay in enumerator order.
  static const char* const kNames[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
  *os << kNames[static_cast<int>(c.method)] << " origin " << c.origin << " amount " << c.amount
      << (c.clockwise ? " clockwise" : " counter-clockwise");
}

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, CoversItsShareOfTheRectangleFromItsOrigin) {
  const FillCase c = GetParam();
  UiMesh mesh;
  image_mesh::AddFilled(mesh, kRect, {}, Color{}, c.method, c.origin, c.amount, c.clockwise);
  EXPECT_NEAR(Area(mesh), c.share * 400 * 100, 1.0f);
  // A case with nothing filled has no inside point, and a full one has no outside point; their {}
  // entries are placeholders that these guards skip.
  if (c.share > 0) {
    EXPECT_TRUE(Covers(mesh, c.inside));
  }
  if (c.share < 1) {
    EXPECT_FALSE(Covers(mesh, c.outside));
  }
}

// Screen y grows downwards, so Vertical origin 0 at 0.3 fills y 270 to 300. An amount of 1.7 must
// clamp to 1. Radial90 at 0.5 expects 20000 square pixels: a true 45 degree ray would cut off only
// 5000 of this wide rectangle, so the sweep has to be stretched to its shape.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(
        // A half-filled bar from the left covers the left half.
        FillCase{FillMethod::Horizontal, 0, 0.5f, true, 0.5f, {150, 250}, {450, 250}},
        FillCase{FillMethod::Horizontal, 1, 0.25f, true, 0.25f, {480, 250}, {300, 250}},
        FillCase{FillMethod::Vertical, 0, 0.3f, true, 0.3f, {300, 290}, {300, 210}},
        FillCase{FillMethod::Vertical, 1, 1.0f, true, 1.0f, {300, 210}, {}},
        FillCase{FillMethod::Horizontal, 0, 0.0f, true, 0.0f, {}, {150, 250}},
        FillCase{FillMethod::Horizontal, 0, 1.7f, true, 1.0f, {499, 299}, {}},
        // Radial 360 from the bottom, clockwise: a quarter is the bottom-left quarter.
        FillCase{FillMethod::Radial360, 0, 0.25f, true, 0.25f, {150, 290}, {450, 290}},
        FillCase{FillMethod::Radial360, 0, 0.25f, false, 0.25f, {450, 290}, {150, 290}},
        FillCase{FillMethod::Radial360, 2, 0.5f, true, 0.5f, {450, 250}, {150, 250}},
        FillCase{FillMethod::Radial360, 0, 0.75f, true, 0.75f, {450, 210}, {450, 290}},
        FillCase{FillMethod::Radial180, 0, 0.5f, true, 0.5f, {150, 250}, {450, 250}},
        FillCase{FillMethod::Radial90, 0, 0.5f, true, 0.5f, {110, 210}, {490, 290}},
        FillCase{FillMethod::Radial90, 0, 1.0f, true, 1.0f, {490, 210}, {}}));

TEST(ImageSliced, KeepsBordersAndShrinksThemInSmallRectangles) {
  UiMesh mesh;
  image_mesh::AddSliced(mesh, kRect, {}, Vec4(20), Vec4(0.25f), Color{});
  ASSERT_EQ(mesh.Size(), 9u * 6);
  EXPECT_EQ(mesh.Vertices()[0].position, Vec2(100, 200));
  EXPECT_EQ(mesh.Vertices()[1].position, Vec2(120, 200)) << "the top-left corner keeps its 20 pixels";
  EXPECT_NEAR(Area(mesh), 400 * 100, 0.5f);

  mesh.Clear();
  // Two 20 pixel borders need 40 pixels but the side has 30, so they must shrink until they meet,
  // leaving four corners that still cover 30 * 30 = 900.
  image_mesh::AddSliced(mesh, {0, 0, 30, 30}, {}, Vec4(20), Vec4(0.25f), Color{});
  EXPECT_EQ(mesh.Size(), 4u * 6) << "no middle row or column is left";
  EXPECT_NEAR(Area(mesh), 900, 0.5f);
}

}  // namespace
}  // namespace trifront::ui
