#include "platform/engine/AssetCatalog.h"
#include "platform/ui/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace trifront::testing {
namespace {

// The RGBA texels of a placed sprite.
std::vector<uint8_t> Texels(const ui::UiAtlas& atlas, const ui::Sprite& sprite) {
  std::vector<uint8_t> out;
  const auto& px = atlas.Pixels();
  for (int y = sprite.region.y; y < sprite.region.y + sprite.region.h; ++y) {
    const size_t row = (static_cast<size_t>(y) * static_cast<size_t>(atlas.Size()) + static_cast<size_t>(sprite.region.x)) * 4;
    out.insert(out.end(), px.begin() + static_cast<long>(row), px.begin() + static_cast<long>(row + static_cast<size_t>(sprite.region.w) * 4));
  }
  return out;
}

TEST(SpriteLibrary, MenuPicturesAreCataloguedDrawnAndDistinct) {
  ui::UiAtlas atlas;
  ui::SpriteLibrary sprites(atlas);
  std::vector<std::string> names = {"lock", "cross"};
  for (int i = 0; i < ui::SpriteLibrary::kAvatarCount; ++i) names.push_back("avatar-" + std::to_string(i));
  std::set<std::vector<uint8_t>> seen;
  for (const std::string& name : names) {
    EXPECT_TRUE(AssetCatalog::Global().Has(AssetKind::Sprite, name)) << name;
    const ui::Sprite* sprite = sprites.Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    const std::vector<uint8_t> texels = Texels(atlas, *sprite);
    size_t opaque = 0, clear = 0;
    for (size_t i = 3; i < texels.size(); i += 4) {
      opaque += texels[i] == 255;
      clear += texels[i] == 0;
    }
    EXPECT_GT(opaque, texels.size() / 4 / 10) << name << " draws something";
    EXPECT_GT(clear, 0u) << name << " has a shape, not a filled square";
    EXPECT_TRUE(seen.insert(texels).second) << name << " looks like another picture";
  }
}

}  // namespace
}  // namespace trifront::testing
