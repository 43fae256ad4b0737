// Fullscreen on and off: the size the game draws and lays out for is the window's real size
// as the display server has it, whether or not a window manager follows the request.

#include "render/WindowedRender.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <gtest/gtest.h>

namespace trifront::render::testing {
namespace {

class FullscreenSize : public WindowedRender {
 protected:
  // The window's size from the display server, past SDL.
  Vec2 RealSize() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {-1, -1};
    XWindowAttributes attributes{};
    XSync(info.info.x11.display, False);
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return {-1, -1};
    return {static_cast<float>(attributes.width), static_cast<float>(attributes.height)};
  }
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      SDL_Delay(10);
      Frame();
      render->Poll(events);
    }
  }
  std::vector<input::InputEvent> events;
};

TEST_F(FullscreenSize, TheScreenSizeIsTheWindowsRealSizeAfterEveryToggle) {
  if (RealSize().x < 0) GTEST_SKIP() << "not an X11 window";
  SDL_ShowWindow(SDL_GL_GetCurrentWindow());  // a hidden window keeps its size whatever is asked
  Settle();
  EXPECT_EQ(render->ScreenSize(), RealSize());
  for (const bool on : {true, false, true, false}) {
    render->SetFullscreen(on);
    EXPECT_EQ(render->ScreenSize(), RealSize()) << "right after switching " << (on ? "on" : "off");
    Settle();
    EXPECT_EQ(render->ScreenSize(), RealSize()) << "once settled " << (on ? "on" : "off");
  }
}

}  // namespace
}  // namespace trifront::render::testing
