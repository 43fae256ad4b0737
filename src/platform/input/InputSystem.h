#pragma once
// The frame's input events and the player's named actions. BeginFrame takes the events the
// window (an EventSource) reported since the last frame, then those injected by tests and the
// script driver, and works out every action from them; the UI routes the same events to its
// widgets afterwards. A Quit event asks the engine to stop; when the window loses the focus,
// held keys and mouse buttons count as let go.
//
// Actions and their bindings come from config.json's "input" section (BindingParser.h);
// without it there are none. Keys are SDL key names, case ignored. On-screen controls
// (OnScreenButton, OnScreenStick, TouchLookArea) drive the actions that bind them by name
// ("Touch Fire"); they report during the UI's routing, so what they do reads at once.
//
// While an input field is being edited, keys type into it and drive no action.
//
// No allocation in a steady frame: lookups by name do not copy it, and the event list keeps
// its capacity.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {
class Engine;
}

namespace trifront::input {

class EventSource;

class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;

  // The window, or null. Borrowed: the caller keeps it alive while it is set.
  void SetSource(EventSource* source) { eventSource = source; }

  // Replaces every action. On-screen holds are kept by control name.
  void SetBindings(InputBindings bindings);
  const InputBindings& Bindings() const { return bindings; }
  bool HasAction(std::string_view name) const { return Find(name) != nullptr; }

  // Events -------------------------------------------------------------------------------
  // Every event of this frame, in order: the window's, then the injected ones.
  const std::vector<InputEvent>& FrameEvents() const { return events; }
  // Tests and drivers: an event that the next BeginFrame delivers.
  void InjectEvent(const InputEvent& event) { injected.push_back(event); }

  // Actions ------------------------------------------------------------------------------
  // Held now (from any source); became held this frame; was let go this frame. A press and
  // release inside one frame reads as down and up with the action not held, a release and
  // press again as both with it held. Axis and vector
  // actions are held while not zero; delta actions never are.
  bool Action(std::string_view name) const;
  bool ActionDown(std::string_view name) const;
  bool ActionUp(std::string_view name) const;
  // Axis: [-1, 1]; button: 0 or 1; vector: its x; delta: its x this frame.
  float Axis(std::string_view name) const;
  // Vector: length <= 1, +y up; delta: pixels this frame, +y up; axis and button: (Axis, 0).
  Vec2 Vector(std::string_view name) const;
  // Each name that is not an action is logged once, as an error, and reads as nothing.

  // The same by an action's number, for readers that ask every frame: no name is looked up.
  // Id is silent about a name that is not an action (its id reads as nothing). Ids hold until
  // the bindings are next set, which changes BindingsVersion.
  ActionId Id(std::string_view name) const;
  unsigned BindingsVersion() const { return bindingsVersion; }
  bool Action(ActionId id) const;
  bool ActionDown(ActionId id) const;
  bool ActionUp(ActionId id) const;
  Vec2 Vector(ActionId id) const;

  // On-screen controls -------------------------------------------------------------------
  // A control held (counted, so two fingers may hold one), let go, a stick's position, a
  // drag's movement this frame in pixels (+y up). A control no action binds is logged once.
  void PressControl(std::string_view control);
  void ReleaseControl(std::string_view control);
  void SetControlVector(std::string_view control, Vec2 value);
  void AddControlDelta(std::string_view control, Vec2 pixels);

  // Keys go to an input field, not to actions.
  void SetTextEntry(bool on) { textEntry = on; }
  bool TextEntry() const { return textEntry; }

  void BeginFrame() override;

 private:
  struct Control {
    int holds = 0;
    Vec2 vector{0, 0};
    Vec2 delta{0, 0};
    std::vector<size_t> actions;  // indices into states
  };
  struct State {
    const ActionSpec* spec = nullptr;
    std::vector<const Control*> controls;  // the on-screen controls it binds
    bool physical = false;  // a button held through keys, mouse or pads
    bool held = false, down = false, up = false;
    Vec2 value{0, 0};  // from keys, mouse and pads; on-screen parts are added when read
  };
  struct KeyHold {
    std::string name;  // lower case
    unsigned modifiers = 0;  // held when it went down
  };

  const State* Find(std::string_view name) const;
  const State* Lookup(std::string_view name) const;  // Find, logging an unknown name once
  const State* At(ActionId id) const;                // null for an id that names no action
  static bool Held(const State& s);
  static Vec2 Value(const State& s);
  Control* FindControl(std::string_view control);
  void ReadEvents();
  void Evaluate(State& s);
  bool ButtonHeld(const Binding& b, float pressPoint) const;
  bool ButtonPressed(const Binding& b, float pressPoint) const;
  float AxisValue(int axis) const;  // +y up
  unsigned ModifiersHeld() const;
  void Touch(Control& c, bool pressed);

  Engine& engine;
  EventSource* eventSource = nullptr;
  InputBindings bindings;
  std::vector<State> states;
  unsigned bindingsVersion = 0;
  std::map<std::string, Control, std::less<>> controls;
  std::vector<InputEvent> events, injected;
  mutable std::set<std::string, std::less<>> reported;  // unknown names already logged

  std::vector<KeyHold> keysHeld;
  std::vector<KeyHold> keysPressed;  // this frame
  std::array<bool, static_cast<size_t>(MouseControl::Count)> mouseHeld{}, mousePressed{};
  std::array<bool, static_cast<size_t>(PadButton::Count)> padHeld{}, padPressed{};
  std::array<float, static_cast<size_t>(PadAxis::Count)> axes{}, lastAxes{};
  Vec2 mouseMotion{0, 0};  // pixels this frame, +y down as the window reports it
  bool textEntry = false;
};

}  // namespace trifront::input
