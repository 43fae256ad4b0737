#pragma once
// What the UI layer hands the renderer: textured, coloured triangles in screen pixels.

#include "platform/engine/Math.h"

#include <cstdint>

namespace trifront::render {

// A texture made by RenderSystem::CreateTexture. 0 is a plain white texel, so untextured
// shapes need no texture of their own.
using TextureId = uint32_t;
inline constexpr TextureId kWhiteTexture = 0;

struct UiVertex {
  Vec2 position;  // pixels, top-left origin
  Vec2 uv;        // [0, 1], v down: (0, 0) is the first row of the texture's pixels
  Color color;    // multiplies the texel; straight (not premultiplied) alpha
};

}  // namespace trifront::render
