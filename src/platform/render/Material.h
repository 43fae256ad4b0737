#pragma once
// How a surface looks: base colour, an optional generated texture, and emitted light.

#include "platform/engine/Math.h"
#include "platform/render/Surface.h"

#include <string>

namespace trifront::render {

struct Material {
  Color color;                  // multiplies texture and vertex colours; alpha < 1 is blended
  Color emissive{0, 0, 0, 1};   // added after lighting (rgb; alpha unused): lamps, muzzle flashes
  std::string texture;          // a TextureGenerator pattern ("Checker", "Noise", ...); empty for none
  Vec2 tiling{1, 1};            // texture repeats across the mesh's uv
  float worldTile = 0;          // > 0: texture laid out in world space, metres per repeat, so a
                                // floor scaled to any size keeps its tiles the same size
  bool unlit = false;           // colour as is, without the light (fog still applies)
  Surface surface = Surface::Concrete;  // what hitting it throws up (sparks, dust, a splash)
};

}  // namespace trifront::render
