#pragma once
// What a surface is made of, for the effects of hitting it: sparks off metal, dust off
// concrete, splinters off wood, a splash off water. Every material names one.

#include "platform/engine/Registry.h"

#include <cstdint>

namespace trifront::render {

enum class Surface : uint8_t { Concrete, Metal, Wood, Dirt, Water, Flesh, Glass };

}  // namespace trifront::render

TRIFRONT_ENUM(trifront::render::Surface, {"Concrete", trifront::render::Surface::Concrete},
              {"Metal", trifront::render::Surface::Metal}, {"Wood", trifront::render::Surface::Wood},
              {"Dirt", trifront::render::Surface::Dirt}, {"Water", trifront::render::Surface::Water},
              {"Flesh", trifront::render::Surface::Flesh}, {"Glass", trifront::render::Surface::Glass})
