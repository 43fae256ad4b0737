#pragma once
// Scene-wide look: the sky drawn by cameras that clear to Sky, distance fog, and how far the
// sun's shadows reach. The first enabled one applies to every camera. With `sky` on, the
// fog takes the sky's horizon colour, so far ground melts into the sky without a seam.

#include "platform/engine/Registry.h"

namespace trifront::render {

class RenderSettings : public Component {
  TRIFRONT_COMPONENT(RenderSettings)
 public:
  bool fog = false;
  Color fogColor{0.6f, 0.65f, 0.7f, 1};
  float fogStart = 20;  // metres from the camera where fog begins [>= 0]
  float fogEnd = 150;   // metres where it hides everything [> fogStart]
  bool sky = false;  // off: a camera that clears to Sky draws a plain daytime sky, the fog its fogColor
  Color skyZenith{0.28f, 0.48f, 0.82f, 1};   // straight up
  Color skyHorizon{0.72f, 0.82f, 0.92f, 1};  // at eye level
  Color skyGround{0.38f, 0.36f, 0.33f, 1};   // below the horizon
  Color sunColor{1, 0.95f, 0.85f, 1};        // the disc and its glow
  float sunSize = 1.2f;                      // degrees across the disc [> 0]
  float cloudCover = 0.45f;                  // 0 clear to 1 overcast
  Color cloudColor{1, 1, 1, 1};
  float shadowDistance = 60;                 // metres from the camera the shadows reach [> 0]

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace trifront::render
