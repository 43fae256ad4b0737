#include "platform/engine/AssetCatalog.h"
#include "platform/engine/Log.h"
#include "platform/ui/SpriteLibrary.h"

#include <gtest/gtest.h>

namespace trifront::ui {
namespace {

TEST(SpriteLibrary, EveryGeneratedSpriteIsCataloguedAndPaintsSomething) {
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
  SpriteLibrary::AddRecipe("test-red-square", 8, 8, Vec4(0), [](int w, int h, uint8_t* rgba) {
    for (int i = 0; i < w * h; ++i) {
      rgba[i * 4] = 255;
      rgba[i * 4 + 3] = 255;
    }
  });
  EXPECT_TRUE(AssetCatalog::Global().Has(AssetKind::Sprite, "test-red-square"));
  const Sprite* s = sprites.Find("test-red-square");
  ASSERT_NE(s, nullptr);
  const uint8_t* px = &atlas.Pixels()[(static_cast<size_t>(s->region.y) * atlas.Size() + s->region.x) * 4];
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);

  LogCapture log;
  EXPECT_EQ(sprites.Find("no-such-sprite"), nullptr);
  EXPECT_EQ(sprites.Find("no-such-sprite"), nullptr);
  EXPECT_EQ(log.ErrorCount(), 1u);
  EXPECT_TRUE(log.ContainsError("no sprite named 'no-such-sprite'"));
}

}  // namespace
}  // namespace trifront::ui
