/*
 * Puts hand-made SDL events into SDL's queue, runs one frame of the hidden window and checks the
 * InputEvents that the renderer reports. The helpers fill in the SDL fields and push; Frame then
 * steps the engine and polls the renderer into `events`, which the tests read through Events. What
 * is pushed after a Frame is only seen by the next one, and each Frame throws away the reports of
 * the one before.
 */
#include "render/WindowedRender.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace trifront::render::testing {
namespace {

using input::InputEvent;
using Type = InputEvent::Type;

class WindowInput : public WindowedRender {
 protected:
  // SDL_PushEvent copies the event, so a local is enough, and returns 1 only when it was queued (0
  // means a filter dropped it). A failed ASSERT leaves Push alone; the calling test runs on.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Key(SDL_EventType type, SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    Push(e);
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
  void Finger(SDL_EventType type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  void Mouse(SDL_EventType type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  // A frame, then what the window reported since the last one (as the input system polls it).
  void Frame() {
    // Qualified, as a plain Frame() would call this method again without end.
    WindowedRender::Frame();
    events.clear();
    render->Poll(events);
  }
  const std::vector<InputEvent>& Events() const { return events; }
  std::vector<InputEvent> events;
};

TEST_F(WindowInput, KeysTextAndTheMouseArriveInOrder) {
  Key(SDL_KEYDOWN, SDLK_w, KMOD_LSHIFT);
  Key(SDL_KEYUP, SDLK_ESCAPE);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "é", sizeof text.text.text);
  Push(text);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  Mouse(SDL_MOUSEBUTTONUP, 11, 21, SDL_TOUCH_MOUSEID);  // a touch seen as a mouse: ignored
  Frame();
  // Five events go in and four come out. If the touch's mouse copy were let through, one touch
  // could count as both a finger and a mouse.
  ASSERT_EQ(Events().size(), 4u);
  EXPECT_EQ(Events()[0].type, Type::KeyDown);
  EXPECT_EQ(Events()[0].key, "W");
  EXPECT_EQ(Events()[0].modifiers, InputEvent::kShift);
  EXPECT_EQ(Events()[1].type, Type::KeyUp);
  EXPECT_EQ(Events()[1].key, "Escape");
  EXPECT_EQ(Events()[2].type, Type::Text);
  EXPECT_EQ(Events()[2].text, "é");
  EXPECT_EQ(Events()[3].type, Type::PointerDown);
  // The mouse is pointer 0, so fingers are numbered from 1.
  EXPECT_EQ(Events()[3].pointerId, 0);
  EXPECT_EQ(Events()[3].button, 1);
  EXPECT_EQ(Events()[3].position, Vec2(10, 20));
}

// Finger 777 takes id 1 and 888 takes id 2; lifting 777 frees id 1, so 555 gets 1 and not 3.
// Positions are scaled by the window's size: (0.5, 0.25) of 320x240 is (160, 60).
TEST_F(WindowInput, FingersGetTheLowestFreePointerIdInPixels) {
  Finger(SDL_FINGERDOWN, 777, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 888, 0.1f, 0.1f);
  Finger(SDL_FINGERMOTION, 999, 0.2f, 0.2f);  // never landed: dropped
  Finger(SDL_FINGERUP, 777, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 555, 1, 1);
  Frame();
  ASSERT_EQ(Events().size(), 4u);
  const struct { Type type; int id; Vec2 at; } expected[] = {
      {Type::PointerDown, 1, {kWidth * 0.5f, kHeight * 0.25f}},
      {Type::PointerDown, 2, {kWidth * 0.1f, kHeight * 0.1f}},
      {Type::PointerUp, 1, {kWidth * 0.5f, kHeight * 0.25f}},
      {Type::PointerDown, 1, {kWidth, kHeight}},  // id 1 is free again
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Events()[i].type, expected[i].type);
    EXPECT_EQ(Events()[i].pointerId, expected[i].id);
    EXPECT_NEAR(Events()[i].position.x, expected[i].at.x, 1e-3f);
    EXPECT_NEAR(Events()[i].position.y, expected[i].at.y, 1e-3f);
  }
}

TEST_F(WindowInput, PadButtonsAndAxesAreNamed) {
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Push(button);
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The lowest 16-bit value must give exactly -1. Dividing by 32767 without a clamp would give
  // about -1.00003.
  axis.caxis.value = -32768;
  Push(axis);
  Frame();
  ASSERT_EQ(Events().size(), 2u);
  EXPECT_EQ(Events()[0].type, Type::PadButtonDown);
  EXPECT_EQ(Events()[0].key, "a");
  EXPECT_EQ(Events()[1].type, Type::PadAxis);
  EXPECT_EQ(Events()[1].key, "leftx");
  EXPECT_EQ(Events()[1].value, -1);
}

TEST_F(WindowInput, ClosingTheWindowReportsQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Frame();
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].type, Type::Quit);
}

TEST_F(WindowInput, AResizeCarriesTheNewDrawableSize) {
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  Push(resize);
  SDL_Event moved{};
  moved.type = SDL_WINDOWEVENT;
  moved.window.event = SDL_WINDOWEVENT_MOVED;  // not an input: dropped
  Push(moved);
  Frame();
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].type, Type::Resized);
  // The pushed event sets no size, so the reported one has to match the renderer's own.
  EXPECT_EQ(Events()[0].position, render->ScreenSize());
}

// Each key needs its own Frame, since the toggle takes effect while the frame handles the queue.
TEST_F(WindowInput, F11AndAltEnterToggleFullscreen) {
  ASSERT_FALSE(render->Fullscreen());
  Key(SDL_KEYDOWN, SDLK_F11);
  Frame();
  EXPECT_TRUE(render->Fullscreen());
  Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
  Frame();
  EXPECT_FALSE(render->Fullscreen());
  Key(SDL_KEYDOWN, SDLK_RETURN);  // Enter alone is just a key
  Frame();
  EXPECT_FALSE(render->Fullscreen());
  // Only the last event is checked, so others reported in the same frame do not matter.
  EXPECT_EQ(Events().back().key, "Return");
}

}  // namespace
}  // namespace trifront::render::testing
