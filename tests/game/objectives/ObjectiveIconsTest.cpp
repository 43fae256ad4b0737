// The objective HUD's own pictures are in every sprite library and show a shape: the bomb
// keeps a dark body under a bright spark, so it reads on the pool's sky and the tunnel's gloom.

#include "game/objectives/ObjectiveIcons.h"
#include "platform/engine/AssetCatalog.h"
#include "platform/ui/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace trifront {
namespace {

TEST(ObjectiveIcons, BombAndKeyAreCataloguedShapes) {
  ui::UiAtlas atlas(256);
  ui::SpriteLibrary sprites(atlas);
  for (const std::string name : {kBombSprite, kKeySprite}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(AssetCatalog::Global().Has(AssetKind::Sprite, name));
    const ui::Sprite* s = sprites.Find(name);
    ASSERT_NE(s, nullptr);
    int opaque = 0, clear = 0, dark = 0, warm = 0;
    for (int y = 0; y < s->region.h; ++y) {
      for (int x = 0; x < s->region.w; ++x) {
        const uint8_t* p = &atlas.Pixels()[(static_cast<size_t>(s->region.y + y) * atlas.Size() + s->region.x + x) * 4];
        if (p[3] == 0) ++clear;
        if (p[3] < 250) continue;
        ++opaque;
        dark += p[0] < 60 && p[1] < 60 && p[2] < 60;
        warm += p[0] > 230 && p[1] > 100 && p[2] < 80;
      }
    }
    EXPECT_GT(opaque, s->region.w * s->region.h / 10);
    EXPECT_GT(clear, s->region.w * s->region.h / 4);
    if (name == kBombSprite) {
      EXPECT_GT(dark, opaque / 3);
      EXPECT_GT(warm, 20);
    }
  }
}

}  // namespace
}  // namespace trifront
