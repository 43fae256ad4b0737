#pragma once
// The SDL2 window with its GL 3.3 core context, and the translation of SDL's events into
// input events. Only this class and the GL renderer's source see SDL or GL.

#include "platform/engine/Math.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct SDL_Window;

namespace trifront::render {

struct RenderConfig;
using input::InputEvent;

class SdlWindow {
 public:
  // Null (after logging why) when SDL video, the window or the GL context cannot be had.
  static std::unique_ptr<SdlWindow> Open(const RenderConfig& config);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Appends this frame's events.
  void Poll(std::vector<InputEvent>& out);
  // The size of what is drawn, in pixels, as of the last poll or fullscreen switch.
  Vec2 DrawableSize() const { return drawable; }
  void Present();

  bool Fullscreen() const { return fullscreen; }
  void SetFullscreen(bool on);
  void SetTextInput(bool on);
  // Relative mode: the cursor hides and stays, and mouse events come marked captured.
  void SetMouseCaptured(bool on);

 private:
  SdlWindow() = default;
  bool mouseCaptured = false;
  Vec2 PixelsPerPoint() const;
  void RefreshSize();
  int PointerIdOfFinger(int64_t finger, bool claim);
  void ReleaseFinger(int64_t finger);
  void OpenPad(int deviceIndex);
  void ClosePad(int instanceId);

  SDL_Window* window = nullptr;
  void* glContext = nullptr;
  bool fullscreen = false;
  Vec2 drawable{0, 0};
  std::vector<std::pair<int, void*>> pads;          // instance id, SDL_GameController*
  std::vector<std::pair<int64_t, int>> fingers;     // SDL finger id, pointer id
};

}  // namespace trifront::render
