/*
 * Checks the shared libraries that turn names into meshes, materials and texture pictures, and
 * that meshes and materials also appear in the asset catalogue. The mesh and material libraries
 * are global, and what a test defines can still be there for later tests in the same process. For
 * that reason the tests use names of their own and compare versions with an earlier reading
 * instead of a fixed number. Unknown names must give a clear failure value.
 */
#include "platform/engine/AssetCatalog.h"
#include "platform/engine/Log.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/TextureGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace trifront::render {
namespace {

TEST(MeshLibrary, KnowsEveryPrimitiveAndCombinedMeshByItsCatalogueName) {
  const auto& lib = MeshLibrary::Global();
  for (const char* name : {"Box", "Plane", "Quad", "Sphere", "Cylinder", "Cone", "Capsule", "Tree", "PineTree",
                           "Barrel", "Crate", "Soldier", "Lamp"}) {
    SCOPED_TRACE(name);
    const MeshId id = lib.Find(name);
    ASSERT_NE(id, kNoMesh);
    EXPECT_TRUE(AssetCatalog::Global().Has(AssetKind::Mesh, name));
    EXPECT_GT(lib.Data(id).TriangleCount(), 0u);
    EXPECT_GT(lib.Bounds(id).radius, 0);
  }
  EXPECT_EQ(lib.Find("Teapot"), kNoMesh);
}

TEST(MeshLibrary, RedefiningANameKeepsItsIdAndBumpsItsVersion) {
  auto& lib = MeshLibrary::Global();
  const MeshId id = lib.Define("TestRock", MeshBuilder::Sphere(1, 8, 6));
  const uint32_t version = lib.Version(id);
  // The same name with a new shape must keep the id, so that holders of the id stay valid, and the
  // version tells them that the data changed.
  EXPECT_EQ(lib.Define("TestRock", MeshBuilder::Box({2, 2, 2})), id);
  EXPECT_EQ(lib.Version(id), version + 1);
  // A box has 6 faces with 4 vertices each, which are not shared between faces. A size of 2 puts
  // its largest x at 1, so both checks show that the sphere's data and bounds were replaced.
  EXPECT_EQ(lib.Data(id).vertices.size(), 24u);
  EXPECT_NEAR(lib.Bounds(id).max.x, 1, 1e-5f);
  EXPECT_TRUE(AssetCatalog::Global().Has(AssetKind::Mesh, "TestRock"));
}

TEST(MaterialLibrary, EveryBuiltInMaterialIsCataloguedAndItsTextureExists) {
  const auto& lib = MaterialLibrary::Global();
  ASSERT_GT(lib.Count(), 20u);
  // Ids run from 0 to Count() - 1 without gaps. Finding the name again must give the same id,
  // which fails if two materials share a name.
  for (MaterialId id = 0; id < lib.Count(); ++id) {
    SCOPED_TRACE(lib.Name(id));
    EXPECT_TRUE(AssetCatalog::Global().Has(AssetKind::Material, lib.Name(id)));
    EXPECT_EQ(lib.Find(lib.Name(id)), id);
    const Material& m = lib.Get(id);
    // An empty texture name means that the material has no picture to generate.
    if (m.texture.empty()) continue;
    Image image;
    EXPECT_TRUE(TextureGenerator::Generate(m.texture, image));
  }
  EXPECT_EQ(lib.Find("Unobtainium"), kNoMaterial);
}

TEST(TextureGenerator, PatternsTileWithoutASeam) {
  for (const char* pattern : {"Checker", "Noise", "Bricks", "Stripes", "Grid"}) {
    SCOPED_TRACE(pattern);
    Image image;
    ASSERT_TRUE(TextureGenerator::Generate(pattern, image));
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width * image.height * 4));
    // Across the wrap (last column to first) the picture changes no more than it does
    // between neighbouring columns inside it.
    auto columnStep = [&](int a, int b) {
      long sum = 0;
      for (int y = 0; y < image.height; ++y) {
        // The index steps by 4 bytes per pixel and so compares the red channel only. The bytes are
        // widened to int before the subtraction, so a negative difference is kept for abs.
        sum += std::abs(image.rgba[(y * image.width + a) * 4] - image.rgba[(y * image.width + b) * 4]);
      }
      return sum;
    };
    long inside = 0;
    // The largest step inside is the limit, because a pattern such as Checker has hard edges of
    // its own. A seam shows as a wrap step bigger than any of these.
    for (int x = 1; x < image.width; ++x) inside = std::max(inside, columnStep(x - 1, x));
    EXPECT_LE(columnStep(image.width - 1, 0), inside);
  }
  Image none;
  EXPECT_FALSE(TextureGenerator::Generate("Plaid", none));
}

TEST(TextureGenerator, TakesPicturesOfTheGamesOwnWhenTheirSizeIsRight) {
  // 2 x 2 pixels of 4 bytes each make the 16 bytes that Define expects.
  Image cross{2, 2, std::vector<uint8_t>(16, 255)};
  EXPECT_TRUE(TextureGenerator::Define("TestCross", cross));
  Image back;
  ASSERT_TRUE(TextureGenerator::Generate("TestCross", back));
  EXPECT_EQ(back.rgba, cross.rgba);
  const auto names = TextureGenerator::Patterns();
  EXPECT_NE(std::find(names.begin(), names.end(), "TestCross"), names.end());

  LogCapture log;
  // 4 x 4 pixels would need 64 bytes and 15 are given. The refusal must name the pattern in the
  // log and leave nothing behind that Generate could find.
  EXPECT_FALSE(TextureGenerator::Define("TestBroken", Image{4, 4, std::vector<uint8_t>(15)}));
  EXPECT_TRUE(log.ContainsError("TestBroken"));
  EXPECT_FALSE(TextureGenerator::Generate("TestBroken", back));
}

}  // namespace
}  // namespace trifront::render
