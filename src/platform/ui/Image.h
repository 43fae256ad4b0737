#pragma once
// A picture: a generated sprite (white when none) tinted by color. Simple stretches it over
// the rectangle (keeping its aspect with preserveAspect), Sliced keeps the sprite's border
// at its size in canvas units and stretches the middle, Filled shows the part fillAmount
// says (see ImageMesh.h for the methods and origins). overrideSprite, when set, is shown
// instead of sprite.

#include "platform/engine/Registry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageMesh.h"

namespace trifront::ui {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
  TRIFRONT_COMPONENT(Image)
 public:
  SpriteRef sprite;
  SpriteRef overrideSprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;  // [0, 1]; only Filled images use it
  bool fillClockwise = true;
  bool preserveAspect = false;

  const SpriteRef& ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
  void Populate(DrawContext& context, const ScreenRect& rect, const Color& finalColor, float pixelsPerUnit) override;
};

}  // namespace trifront::ui
