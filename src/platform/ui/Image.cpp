/*
 * Registers an image's fields and enum names, and turns the image into triangles in the context's
 * mesh. Populate resolves the sprite, works out its texture coordinates in the atlas and hands
 * both to the image_mesh function for the type. The only geometry worked out here is the aspect
 * fit, which applies to Simple images alone.
 */
#include "platform/ui/Image.h"

#include "platform/ui/SpriteLibrary.h"

#include <algorithm>

TRIFRONT_ENUM(trifront::ui::ImageType, {"Simple", trifront::ui::ImageType::Simple},
              {"Sliced", trifront::ui::ImageType::Sliced}, {"Filled", trifront::ui::ImageType::Filled})
TRIFRONT_ENUM(trifront::ui::FillMethod, {"Horizontal", trifront::ui::FillMethod::Horizontal},
              {"Vertical", trifront::ui::FillMethod::Vertical}, {"Radial90", trifront::ui::FillMethod::Radial90},
              {"Radial180", trifront::ui::FillMethod::Radial180}, {"Radial360", trifront::ui::FillMethod::Radial360})

namespace trifront::ui {

TRIFRONT_REGISTER(Image, Graphic) {
  type.Field("sprite", &Image::sprite);
  type.Field("overrideSprite", &Image::overrideSprite);
  type.Field("type", &Image::type);
  type.Field("fillMethod", &Image::fillMethod);
  type.Field("fillOrigin", &Image::fillOrigin);
  type.Field("fillAmount", &Image::fillAmount);
  type.Field("fillClockwise", &Image::fillClockwise);
  type.Field("preserveAspect", &Image::preserveAspect);
}

void Image::Populate(DrawContext& ctx, const ScreenRect& rect, const Color& finalColor, float pixelsPerUnit) {
  if (finalColor.a <= 0 || rect.Empty()) return;
  const SpriteRef& name = ActiveSprite();
  const Sprite* found = name ? ctx.sprites.Find(name.name) : nullptr;
  // An unset or unknown name falls back to white, so the image still shows as a plain area of its
  // colour.
  const Sprite& s = found ? *found : ctx.sprites.White();
  // Texel centres at the edges, so filtering never reaches the gutter.
  const auto& r = s.region;
  const float inset = 0.5f;
  // A region at x 10 that is 32 texels wide is sampled from 10.5 to 41.5.
  const image_mesh::UvRect uv{ctx.atlas.Uv(static_cast<float>(r.x) + inset, static_cast<float>(r.y) + inset),
                              ctx.atlas.Uv(static_cast<float>(r.x + r.w) - inset, static_cast<float>(r.y + r.h) - inset)};
  switch (type) {
    case ImageType::Simple: {
      ScreenRect shown = rect;
      if (preserveAspect && r.h > 0 && rect.Height() > 0) {
        const float aspect = static_cast<float>(r.w) / static_cast<float>(r.h);
        // The tighter side decides. A 64x32 sprite has aspect 2: in a 300x100 rectangle (ratio 3)
        // it becomes 200 wide with 50 free on either side, and in a 100x100 one it becomes 50 tall
        // with 25 free above and below.
        if (rect.Width() / rect.Height() > aspect) {
          const float w = rect.Height() * aspect;
          shown.xMin = rect.Center().x - w * 0.5f;
          shown.xMax = shown.xMin + w;
        } else {
          const float h = rect.Width() / aspect;
          shown.yMin = rect.Center().y - h * 0.5f;
          shown.yMax = shown.yMin + h;
        }
      }
      image_mesh::AddSimple(ctx.mesh, shown, uv, finalColor);
      return;
    }
    case ImageType::Sliced: {
      if (s.border == Vec4(0)) {
        image_mesh::AddSimple(ctx.mesh, rect, uv, finalColor);
        return;
      }
      const float texel = 1.0f / static_cast<float>(ctx.atlas.Size());
      // The border is needed twice: in pixels for the cuts on screen and in texture units for the
      // cuts in the atlas. A border of 8 at 2 pixels per unit in a 1024 atlas gives 16 and 8 /
      // 1024.
      image_mesh::AddSliced(ctx.mesh, rect, uv, s.border * pixelsPerUnit, s.border * texel, finalColor);
      return;
    }
    case ImageType::Filled:
      // fillAmount is passed on as it is; AddFilled clamps it and draws nothing at 0.
      image_mesh::AddFilled(ctx.mesh, rect, uv, finalColor, fillMethod, fillOrigin, fillAmount, fillClockwise);
      return;
  }
}

}  // namespace trifront::ui
