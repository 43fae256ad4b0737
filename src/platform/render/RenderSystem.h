#pragma once
// The window, the GL renderer and the frame's input events. One RenderSystem per engine.
//
// Frame: the input system polls the window's events through this system (an EventSource),
// which toggles fullscreen on F11 and Alt+Enter on the way; components and the UI layer run
// (the UI submits its triangles in its LateUpdate); EndFrame draws every camera's view of the
// enabled mesh renderers, decals and particles (after moving the particles and ageing the
// decals by the frame's game time), then the UI triangles over it in submission order, and
// presents. Debug lines submitted during the frame are drawn in the world, by the first
// camera, after its opaque objects.
//
// Headless keeps the same API with no window, GL or SDL video: textures are kept as ids,
// UI submissions and world batches are counted (FrameStats) and nothing is drawn.

#include "platform/engine/DebugLine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/input/EventSource.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/UiVertex.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace trifront::render {

class Camera;
class DecalPool;
class DirectionalLight;
class ParticlePool;
class MeshRenderer;
class RenderSettings;
class RenderWorld;
}  // namespace trifront::render

namespace trifront {
class PrefsStore;
}

namespace trifront::render {

struct RenderConfig {
  bool headless = false;
  int width = 1280, height = 720;  // window size at start, screen points [> 0]
  std::string title = "Trifront";
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // tests: render without showing the window
};

// What the last EndFrame did; filled headless too.
struct FrameStats {
  int cameras = 0;         // camera passes drawn; a camera's weapon pass counts as one more
  int objectsDrawn = 0;   // mesh renderers inside some camera's view
  int objectsCulled = 0;  // outside every camera's view
  int batches = 0;        // instanced draw calls of the world
  int uiSubmissions = 0;  // SubmitUi calls
  int uiBatches = 0;      // UI draw calls after merging neighbours of the same texture and clip
  size_t uiVertices = 0;
  int lineSubmissions = 0;  // SubmitLines calls
  size_t lines = 0;         // debug lines submitted
  int particles = 0;        // particle quads drawn, summed over the cameras
  int decals = 0;           // decal quads drawn, summed over the cameras
  int shadowCascades = 0;   // drawn into the sun's shadow map
  int shadowBatches = 0;    // instanced draw calls of the shadow map
  int drawCalls = 0;        // every draw call of the frame: shadows, world, sky, particles, decals, lines, UI
};

class RenderSystem final : public EngineSystem, public input::EventSource {
 public:
  // Opens the window and its GL context unless headless. Returns null (after logging why)
  // when no window or GL 3.3 context can be had; headless never fails.
  static std::unique_ptr<RenderSystem> Create(const RenderConfig& config);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The screen -------------------------------------------------------------------------------
  bool Headless() const;
  // The drawable size in pixels (larger than the window's size on high-DPI screens).
  // Headless: 1920x1080 unless set.
  Vec2 ScreenSize() const;
  // Headless and tests: the size the UI lays out for. A window keeps its own size.
  void SetScreenSize(Vec2 pixels);
  bool Fullscreen() const;
  void SetFullscreen(bool on);  // also toggled by F11 and Alt+Enter

  // Input ------------------------------------------------------------------------------------
  // The window's events since the last call; headless: none.
  void Poll(std::vector<input::InputEvent>& out) override;
  // Text events (and an on-screen keyboard where there is one) while on.
  void SetTextInput(bool on);
  // Holds the mouse for looking (relative mode): the cursor hides, mouse events drive actions
  // and not the UI. Headless, only the flag is kept.
  void SetMouseCaptured(bool on);
  bool MouseCaptured() const { return mouseCaptured; }

  // Textures ---------------------------------------------------------------------------------
  // rgba: w*h texels of 4 bytes, rows top-down. smooth: linear filtering, else nearest.
  // Returns 0 (the white texel, after logging) on a bad size.
  TextureId CreateTexture(int w, int h, const uint8_t* rgba, bool smooth);
  // Replaces a texture's pixels; the size may change. An unknown id is logged and ignored.
  void UpdateTexture(TextureId texture, int w, int h, const uint8_t* rgba);
  void DestroyTexture(TextureId texture);
  bool HasTexture(TextureId texture) const;
  int TextureCount() const;  // made here and not destroyed (not 0, not the materials' own)

  // UI ---------------------------------------------------------------------------------------
  // Triangles (vertexCount a multiple of 3) drawn over the 3D scene this frame, in order.
  // clipRect: x, y, width, height in pixels, top-left origin; null draws unclipped. The
  // vertices are copied; the caller's buffer may change after the call.
  void SubmitUi(const UiVertex* triangles, size_t vertexCount, TextureId texture,
                const glm::vec4* clipRect = nullptr);
  // Draws a camera's view into a rectangle at this point of the UI (x, y, width, height in
  // pixels, top-left origin): over the UI submitted before, under what comes after, with its
  // own depth and its clear mode inside the rectangle. For cameras with drawsInUi; a camera
  // that is not enabled on an active object draws nothing.
  void SubmitCameraView(const Camera& camera, const glm::vec4& rect);

  // Debug lines -----------------------------------------------------------------------------
  // World-space segments drawn this frame with depth test (an outline on a surface shows),
  // over the opaque objects and under the blended ones of the first camera. Copied, like UI.
  void SubmitLines(const DebugLine* lines, size_t count);

  // Effects ----------------------------------------------------------------------------------
  // The world's particles and decals, for effects that need no object of their own:
  //   render.Particles().Play(ParticlePreset::ImpactSparks, point, normal);
  //   render.Decals().Place(DecalKind::BulletHole, point, normal);
  ParticlePool& Particles();
  DecalPool& Decals();

  // Quality ----------------------------------------------------------------------------------
  // Shadows, particle budget and decal limit of a preset (RenderQuality.h); takes effect at
  // the next frame.
  void SetQuality(RenderQuality quality);
  RenderQuality Quality() const;
  // Frames a second at most (30, 60, or 0 for no cap). A window waits out the rest of each
  // frame asleep, which saves battery; headless runs ignore it. Other values are logged and ignored.
  void SetFrameRateCap(int framesPerSecond);
  int FrameRateCap() const;
  // Reads both from the profile (kQualityKey, kFrameRateKey); a missing key keeps the
  // default, a stored value outside the choices is logged and the default kept.
  void LoadSettings(const PrefsStore& prefs);
  // Writes both to the profile.
  void StoreSettings(PrefsStore& prefs) const;

  // Output -----------------------------------------------------------------------------------
  // Writes the last rendered frame as a PNG. False (logged) when headless, before the first
  // frame, or when the file cannot be written.
  bool SaveScreenshot(const std::string& pngPath);
  // The last rendered frame, w*h RGBA texels, rows top-down. False when headless or before
  // the first frame.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) const;
  const FrameStats& LastFrameStats() const;
  // Headless runs that show nothing and read no FrameStats may stop planning frames: EndFrame
  // then still ages the particles and decals and drops the frame's submissions, but builds no
  // plan and leaves LastFrameStats as it was. On by default; a window always plans.
  void SetFramePlanning(bool on);
  bool FramePlanning() const;

  // Used by the render components; not for game code.
  RenderWorld& World();

  void EndFrame() override;

 private:
  struct Impl;
  explicit RenderSystem(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl;
  bool mouseCaptured = false;
};

}  // namespace trifront::render
