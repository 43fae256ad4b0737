#pragma once
// How a surface looks: base colour, an optional generated texture, emitted light, and how it
// takes the light. Colours are as a painter picks them (sRGB); the renderer lights in linear.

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
  float roughness = 0.8f;       // 0 polished (small, sharp highlights) to 1 matt (none) [0, 1]
  float specular = 0.2f;        // strength of the highlights [0, 1]
  float bump = 0;               // metres of relief read from the texture's brightness (bricks, rock, bark) [>= 0]
  float alphaCutoff = 0;        // > 0: texels less opaque than this are cut out (foliage); drawn with the opaque
  bool doubleSided = false;     // both faces drawn and lit (leaves, cloth)
};

}  // namespace trifront::render
