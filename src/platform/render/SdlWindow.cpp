/*
 * Owns one SDL window with its GL context and turns SDL's event queue into InputEvents. Open
 * builds the object in steps and returns null when a needed step fails; each Poll then measures
 * the window, drains the queue and opens or closes gamepads as they come and go. Pointer positions
 * leave here in drawable pixels: mouse points are scaled by PixelsPerPoint, finger fractions are
 * multiplied by the size RefreshSize last found. The GL calls need the context to be current on
 * the calling thread.
 */
#include "platform/render/SdlWindow.h"

#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <cstring>

#include <algorithm>

namespace trifront::render {

namespace {
// The raw range is lopsided: -32768 / 32767 falls just below -1, so the clamp brings it back to
// exactly -1.
float AxisValue(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const RenderConfig& config) {
  // The mouse is ours to read; touches come as finger events, not as a second mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("render: cannot start SDL video: {}", SDL_GetError());
    return nullptr;
  }
  // Built as soon as video has started, so that every early return below runs the destructor,
  // which undoes just the steps that were reached.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  // A missing controller subsystem only loses gamepads.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Error("render: no game controllers: {}", SDL_GetError());
  }

  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, config.width), std::max(1, config.height), flags);
  if (!w->window) {
    Log::Error("render: cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  w->fullscreen = config.fullscreen;
  w->glContext = SDL_GL_CreateContext(w->window);
  if (!w->glContext) {
    Log::Error("render: cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
    return nullptr;
  }
  // Has to follow the context's creation, which also makes it current: RefreshSize asks GLX for
  // the current surface.
  w->RefreshSize();
  // epoxy gives the version as 10 * major + minor, so 33 is 3.3 and the message splits it with /
  // and %. It too reads the current context.
  if (epoxy_gl_version() < 33) {
    Log::Error("render: OpenGL 3.3 is needed, the driver gives {}.{}", epoxy_gl_version() / 10,
               epoxy_gl_version() % 10);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  Log::Info("render: {} on {} ({} video)", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)), SDL_GetCurrentVideoDriver());
  return w;
}

// Runs for half-built windows as well, hence the null checks. Pads close before their subsystem
// quits, and the context goes before the window it draws to. The controller subsystem may have
// failed to start, so it is asked for first; video has always started by the time an object
// exists.
SdlWindow::~SdlWindow() {
  for (auto& [id, pad] : pads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (glContext) SDL_GL_DeleteContext(glContext);
  if (window) SDL_DestroyWindow(window);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::RefreshSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  drawable = {static_cast<float>(w), static_cast<float>(h)};
  // SDL takes the screen's size as the window's the moment fullscreen is asked for, and keeps
  // it when the window manager does not follow (or there is none); the GL surface has the
  // window's real size, which is what is drawn and seen.
  const char* driver = SDL_GetCurrentVideoDriver();
  // GLX can be asked only under X11; with another video driver, or with no current surface, SDL's
  // size stands.
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable surface = glXGetCurrentDrawable();
  if (!display || !surface) return;
  unsigned int realW = 0, realH = 0;
  glXQueryDrawable(display, surface, GLX_WIDTH, &realW);
  glXQueryDrawable(display, surface, GLX_HEIGHT, &realH);
  // A failed query leaves the zeros in place, and then SDL's size is kept.
  if (realW > 0 && realH > 0) drawable = {static_cast<float>(realW), static_cast<float>(realH)};
}

Vec2 SdlWindow::PixelsPerPoint() const {
  // SDL's own two sizes, which agree on the scale even where they disagree with the surface.
  int w = 0, h = 0, pw = 0, ph = 0;
  // A window 1280 points wide with 2560 pixels gives 2. A zero size gives a scale of 1 instead of
  // a division by zero.
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  return {w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f,
          h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f};
}

void SdlWindow::Present() { SDL_GL_SwapWindow(window); }

void SdlWindow::SetFullscreen(bool on) {
  // On failure the flag and the measured size stay as they were, so Fullscreen() goes on telling
  // the last state that took effect.
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error("render: cannot switch fullscreen: {}", SDL_GetError());
    return;
  }
  fullscreen = on;
  RefreshSize();
}

void SdlWindow::SetTextInput(bool on) {
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// Maps SDL's finger id to a small pointer id, which stays the same until ReleaseFinger drops the
// pair. With claim off, an unknown finger gives -1 and nothing is stored. If fingers hold 1 and 2
// and the first lifts, the next to land gets 1 again while the other keeps 2.
int SdlWindow::PointerIdOfFinger(int64_t finger, bool claim) {
  for (const auto& [f, id] : fingers) {
    if (f == finger) return id;
  }
  if (!claim) return -1;
  // The lowest free id, so a lone finger is always pointer 1.
  int id = 1;
  while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& p) { return p.second == id; })) ++id;
  fingers.emplace_back(finger, id);
  return id;
}

void SdlWindow::ReleaseFinger(int64_t finger) {
  std::erase_if(fingers, [finger](const auto& p) { return p.first == finger; });
}

void SdlWindow::OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Error("render: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
    return;
  }
  // The device index only serves to open the pad and can shift as devices come and go. The
  // instance id stays with the pad while it is connected, and removal events carry it, so it is
  // the key.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  pads.emplace_back(id, pad);
  Log::Info("render: game controller {} connected", SDL_GameControllerName(pad));
}

void SdlWindow::ClosePad(int instanceId) {
  // The predicate closes the pad while choosing it for removal; erase_if asks once per entry, so a
  // matching handle is closed once. An id that was never opened matches nothing.
  std::erase_if(pads, [instanceId](const auto& p) {
    if (p.first != instanceId) return false;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(p.second));
    return true;
  });
}

void SdlWindow::SetMouseCaptured(bool on) {
  if (on == mouseCaptured) return;
  // If SDL refuses, the flag is false, so mouse events are not marked captured and a later request
  // to capture is tried again.
  mouseCaptured = SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0 ? on : false;
}

void SdlWindow::Poll(std::vector<InputEvent>& out) {
  RefreshSize();
  const Vec2 scale = PixelsPerPoint();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Starts fresh for each SDL event. In the switch, break leads to the push_back at the bottom,
    // while continue drops the event without a trace in out.
    InputEvent ev;
    switch (e.type) {
      case SDL_QUIT:
        ev.type = InputEvent::Type::Quit;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          ev.type = e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? InputEvent::Type::FocusLost
                                                                 : InputEvent::Type::FocusGained;
          break;
        }
        if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) continue;
        RefreshSize();  // the size after the change, not the one the frame began with
        ev.type = InputEvent::Type::Resized;
        ev.position = drawable;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        // Names the key by the keyboard layout's symbol, not by its physical position.
        ev.key = SDL_GetKeyName(e.key.keysym.sym);
        ev.repeat = e.key.repeat != 0;
        if (e.key.keysym.mod & KMOD_SHIFT) ev.modifiers |= InputEvent::kShift;
        if (e.key.keysym.mod & KMOD_CTRL) ev.modifiers |= InputEvent::kCtrl;
        if (e.key.keysym.mod & KMOD_ALT) ev.modifiers |= InputEvent::kAlt;
        break;
      case SDL_TEXTINPUT:
        ev.type = InputEvent::Type::Text;
        ev.text = e.text.text;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Drops mouse events that SDL makes out of touches, since the finger itself is reported
        // below and would otherwise count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) continue;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
        ev.position = Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * scale;
        ev.button = e.button.button;
        ev.captured = mouseCaptured;
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
        ev.type = InputEvent::Type::PointerMove;
        ev.position = Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * scale;
        ev.delta = Vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) * scale;
        ev.captured = mouseCaptured;
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) continue;
        int x = 0, y = 0;
        // The wheel's place is taken from the mouse state, in window points like the other mouse
        // positions.
        SDL_GetMouseState(&x, &y);
        ev.type = InputEvent::Type::Wheel;
        ev.position = Vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
        // A flipped wheel reports its amounts with the sign reversed; multiplying by -1 gives both
        // kinds of wheel the same direction.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        ev.delta = Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
        ev.captured = mouseCaptured;
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const bool down = e.type == SDL_FINGERDOWN;
        // Only a landing finger may claim an id.
        const int id = PointerIdOfFinger(e.tfinger.fingerId, down);
        if (id < 0) continue;  // motion or release of a finger we never saw land
        ev.type = down ? InputEvent::Type::PointerDown
                       : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp : InputEvent::Type::PointerMove;
        ev.pointerId = id;
        // Finger coordinates are fractions of the window, not points, so they take the drawable
        // size and not scale: 0.5 across 1920 pixels is 960.
        ev.position = Vec2(e.tfinger.x, e.tfinger.y) * drawable;
        ev.delta = Vec2(e.tfinger.dx, e.tfinger.dy) * drawable;
        ev.value = e.tfinger.pressure;
        // Freed only after the id was copied into the event, so the PointerUp still carries it and
        // the next finger can reuse it.
        if (e.type == SDL_FINGERUP) ReleaseFinger(e.tfinger.fingerId);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, but in the removal event below it is an instance id; the
        // two must not be swapped.
        OpenPad(e.cdevice.which);
        continue;
      case SDL_CONTROLLERDEVICEREMOVED:
        ClosePad(e.cdevice.which);
        continue;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadButtonDown : InputEvent::Type::PadButtonUp;
        ev.button = e.cbutton.button;
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        // SDL returns null for a button it has no name for, and a string cannot be built from
        // null.
        ev.key = name ? name : "";
        ev.pad = e.cbutton.which;
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        ev.type = InputEvent::Type::PadAxis;
        ev.axis = e.caxis.axis;
        ev.value = AxisValue(e.caxis.value);
        const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
        ev.key = name ? name : "";
        ev.pad = e.caxis.which;
        break;
      }
      default:
        continue;
    }
    out.push_back(std::move(ev));
  }
}

}  // namespace trifront::render
