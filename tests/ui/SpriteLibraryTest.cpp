/*
 * Looks sprites up by name and inspects the pixels they leave in the atlas, to show that they are
 * catalogued, visibly painted and, for the menu pictures, different from one another. The last
 * test registers a sprite from outside the library and checks how a missing name is reported.
 * Pixels and atlas size are read again after a lookup, because placing a sprite can make the atlas
 * grow and change its row length.
 */
#include "platform/engine/AssetCatalog.h"
#include "platform/engine/Log.h"
#include "platform/ui/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace trifront::ui {
namespace {

// The RGBA texels of a placed sprite.
std::vector<uint8_t> Texels(const UiAtlas& atlas, const Sprite& sprite) {
  std::vector<uint8_t> out;
  const auto& px = atlas.Pixels();
  for (int y = sprite.region.y; y < sprite.region.y + sprite.region.h; ++y) {
    // The atlas is square with four bytes per texel, so a sprite's rows are not adjacent and must
    // be copied one at a time. In a 256 atlas, x 10 and y 2 start at byte (2 * 256 + 10) * 4 =
    // 2088.
    const size_t row = (static_cast<size_t>(y) * static_cast<size_t>(atlas.Size()) + static_cast<size_t>(sprite.region.x)) * 4;
    out.insert(out.end(), px.begin() + static_cast<long>(row), px.begin() + static_cast<long>(row + static_cast<size_t>(sprite.region.w) * 4));
  }
  return out;
}

TEST(SpriteLibrary, MenuPicturesAreCataloguedDrawnAndDistinct) {
  UiAtlas atlas;
  SpriteLibrary sprites(atlas);
  std::vector<std::string> names = {"lock", "cross"};
  for (int i = 0; i < SpriteLibrary::kAvatarCount; ++i) names.push_back("avatar-" + std::to_string(i));
  std::set<std::vector<uint8_t>> seen;
  for (const std::string& name : names) {
    EXPECT_TRUE(AssetCatalog::Global().Has(AssetKind::Sprite, name)) << name;
    const Sprite* sprite = sprites.Find(name);
    // Stops the test here, since the pointer is dereferenced next.
    ASSERT_NE(sprite, nullptr) << name;
    const std::vector<uint8_t> texels = Texels(atlas, *sprite);
    size_t opaque = 0, clear = 0;
    // Steps through the alpha bytes only. Half-covered edge texels count as neither opaque nor
    // clear.
    for (size_t i = 3; i < texels.size(); i += 4) {
      opaque += texels[i] == 255;
      clear += texels[i] == 0;
    }
    // Dividing by 4 turns bytes into texels, so a 64 by 64 picture needs more than 409 opaque
    // ones.
    EXPECT_GT(opaque, texels.size() / 4 / 10) << name << " draws something";
    EXPECT_GT(clear, 0u) << name << " has a shape, not a filled square";
    // The set refuses a duplicate, so one insertion compares this picture with those before it.
    EXPECT_TRUE(seen.insert(texels).second) << name << " looks like another picture";
  }
}

TEST(SpriteLibrary, EveryGeneratedSpriteIsCataloguedAndPaintsSomething) {
  // Starts small so that placing the sprites forces the growth checked at the end.
  UiAtlas atlas(256);
  SpriteLibrary sprites(atlas);
  for (const std::string& name : SpriteLibrary::Names()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(AssetCatalog::Global().Has(AssetKind::Sprite, name));
    const Sprite* s = sprites.Find(name);
    ASSERT_NE(s, nullptr);
    int opaque = 0;
    for (int y = 0; y < s->region.h; ++y) {
      for (int x = 0; x < s->region.w; ++x) {
        opaque += atlas.Pixels()[(static_cast<size_t>(s->region.y + y) * atlas.Size() + s->region.x + x) * 4 + 3] > 128;
      }
    }
    EXPECT_GT(opaque, s->region.w * s->region.h / 8);
  }
  EXPECT_GT(atlas.Size(), 256) << "the atlas grew to take them all";
}

TEST(SpriteLibrary, OtherLayersAddSpritesAndUnknownNamesAreReportedOnce) {
  UiAtlas atlas(256);
  SpriteLibrary sprites(atlas);  // made before the recipe: it still finds it
  // The painter writes only red and alpha, so the check for zero green below also relies on
  // receiving a cleared buffer.
  SpriteLibrary::AddRecipe("test-red-square", 8, 8, Vec4(0), [](int w, int h, uint8_t* rgba) {
    for (int i = 0; i < w * h; ++i) {
      rgba[i * 4] = 255;
      rgba[i * 4 + 3] = 255;
    }
  });
  // Registering the recipe is enough to catalogue the name; no lookup has painted it yet.
  EXPECT_TRUE(AssetCatalog::Global().Has(AssetKind::Sprite, "test-red-square"));
  const Sprite* s = sprites.Find("test-red-square");
  ASSERT_NE(s, nullptr);
  const uint8_t* px = &atlas.Pixels()[(static_cast<size_t>(s->region.y) * atlas.Size() + s->region.x) * 4];
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);

  LogCapture log;
  EXPECT_EQ(sprites.Find("no-such-sprite"), nullptr);
  // The repeated lookup must fail again but stay silent, so code that asks every frame does not
  // flood the log.
  EXPECT_EQ(sprites.Find("no-such-sprite"), nullptr);
  EXPECT_EQ(log.ErrorCount(), 1u);
  EXPECT_TRUE(log.ContainsError("no sprite named 'no-such-sprite'"));
}

}  // namespace
}  // namespace trifront::ui
