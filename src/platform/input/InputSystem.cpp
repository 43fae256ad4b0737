/*
 * Turns a frame's input events into the state of named actions. BeginFrame reads the events into
 * held and pressed tables for keys, mouse and pad, then evaluates each action's bindings against
 * them; the query methods read the result. On-screen controls come in later in the frame through
 * PressControl, SetControlVector and the like: presses change the action's state at once, while
 * vectors and deltas are added when a value is read. Held tables last from frame to frame, pressed
 * tables for one frame, which is how a tap shorter than a frame still counts.
 */
#include "platform/input/InputSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/EventSource.h"
#include "platform/input/KeyName.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace trifront::input {

namespace {

// Compares without building a lower-case copy; only the second argument is folded, so the first
// must already be lower case.
bool SameLower(std::string_view lower, std::string_view any) {
  return lower.size() == any.size() && std::equal(lower.begin(), lower.end(), any.begin(), [](char a, char b) {
           return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
         });
}

// The decltype return type lets one template serve the held and the pressed list. Returns null
// when the key is not there; the pointer is good only until the list changes.
template <class List>
auto FindKey(const List& list, std::string_view lower) -> decltype(&*list.begin()) {
  for (const auto& k : list) {
    if (k.name == lower) return &k;
  }
  return nullptr;
}

// The window reports sticks with +y down; actions read +y up.
float Upright(int axis, float v) {
  return axis == static_cast<int>(PadAxis::LeftY) || axis == static_cast<int>(PadAxis::RightY) ? -v : v;
}

// Rescaled so that the edge of the dead zone reads 0 and full tilt 1.
float DeadZone(float v, float zone) {
  // With a zone of 0.2, a reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5.
  // Starting from 0 at the edge avoids a jump as the stick leaves the zone.
  const float a = std::abs(v);
  if (a <= zone) return 0;
  return std::copysign(std::min(1.0f, (a - zone) / (1 - zone)), v);
}

Vec2 DeadZone(Vec2 v, float zone) {
  const float len = glm::length(v);
  if (len <= zone) return {0, 0};
  return v / len * std::min(1.0f, (len - zone) / (1 - zone));
}

// Shorter vectors pass unchanged, so a half-tilted stick stays at half.
Vec2 ClampLength(Vec2 v) {
  const float len = glm::length(v);
  return len > 1 ? v / len : v;
}

constexpr size_t Index(auto e) { return static_cast<size_t>(e); }

}  // namespace

InputSystem::InputSystem(Engine& e) : engine(e) {
  events.reserve(64);
  injected.reserve(16);
  keysHeld.reserve(16);
  keysPressed.reserve(16);
}

InputSystem::~InputSystem() = default;

// Replaces the actions and rebuilds what points into them. Each State points at its spec inside
// `bindings` and at entries of `controls`, so neither may be changed elsewhere without running
// this again.
void InputSystem::SetBindings(InputBindings b) {
  bindings = std::move(b);
  ++bindingsVersion;
  states.clear();
  // The controls themselves stay, with their holds and vectors; only their links to the old
  // actions go, since those are indices into the cleared `states`.
  for (auto& [name, c] : controls) c.actions.clear();
  states.reserve(bindings.actions.size());
  for (const ActionSpec& spec : bindings.actions) {
    State s;
    s.spec = &spec;
    for (const Binding& binding : spec.bindings) {
      if (binding.device != Binding::Device::Touch) continue;
      auto it = controls.find(binding.name);
      if (it == controls.end()) it = controls.emplace(binding.name, Control{}).first;
      // A control listed twice in one action is linked once; otherwise its vector or delta would
      // be added twice.
      if (std::find(s.controls.begin(), s.controls.end(), &it->second) != s.controls.end()) continue;
      s.controls.push_back(&it->second);
      // states.size() is the index this state gets when it is pushed below.
      it->second.actions.push_back(states.size());
    }
    states.push_back(std::move(s));
  }
  // Brings the new states in line with the input tables now instead of at the next BeginFrame.
  for (State& s : states) Evaluate(s);
}

const InputSystem::State* InputSystem::Find(std::string_view name) const {
  for (const State& s : states) {
    if (s.spec->name == name) return &s;
  }
  return nullptr;
}

// Finds an action by name and logs a missing one the first time only, since callers may ask each
// frame.
const InputSystem::State* InputSystem::Lookup(std::string_view name) const {
  const State* s = Find(name);
  if (!s && reported.insert(std::string(name)).second) {
    Log::Error("input: no action '{}' in config.json's input section; it reads as not held", name);
  }
  return s;
}

// A control that no action uses counts as missing, which includes one left over from earlier
// bindings. The "Touch " prefix keeps its entry in `reported` apart from an action of the same
// name.
InputSystem::Control* InputSystem::FindControl(std::string_view control) {
  const auto it = controls.find(control);
  if (it != controls.end() && !it->second.actions.empty()) return &it->second;
  if (reported.insert("Touch " + std::string(control)).second) {
    Log::Error("input: on-screen control '{}' drives no action (bind \"Touch {}\" in config.json's input section)",
               control, control);
  }
  return nullptr;
}

// Actions ----------------------------------------------------------------------------------

bool InputSystem::Held(const State& s) {
  if (s.spec->kind == ActionKind::Button) return s.held;
  if (s.spec->kind == ActionKind::Delta) return false;
  return Value(s) != Vec2(0, 0);
}

// Adds the on-screen controls at the time of the call, so a vector or delta set after BeginFrame
// shows in the same frame.
Vec2 InputSystem::Value(const State& s) {
  switch (s.spec->kind) {
    case ActionKind::Button: return {s.held ? 1.0f : 0.0f, 0};
    case ActionKind::Axis: return s.value;
    case ActionKind::Vector: {
      Vec2 v = s.value;
      for (const Control* c : s.controls) v += c->vector;
      // Clamped again after the sum: a key giving (0, 1) and a touch stick at (0.6, 0) add up to
      // (0.6, 1), which is cut to about (0.51, 0.86).
      return ClampLength(v);
    }
    case ActionKind::Delta: {
      Vec2 v = s.value;
      for (const Control* c : s.controls) v += c->delta;
      return v;
    }
  }
  return {0, 0};
}

bool InputSystem::Action(std::string_view name) const {
  const State* s = Lookup(name);
  return s && Held(*s);
}

bool InputSystem::ActionDown(std::string_view name) const {
  const State* s = Lookup(name);
  return s && s->down;
}

bool InputSystem::ActionUp(std::string_view name) const {
  const State* s = Lookup(name);
  return s && s->up;
}

float InputSystem::Axis(std::string_view name) const { return Vector(name).x; }

Vec2 InputSystem::Vector(std::string_view name) const {
  const State* s = Lookup(name);
  return s ? Value(*s) : Vec2(0, 0);
}

// The id is the action's index in `states`, so it holds only until SetBindings replaces them;
// bindingsVersion goes up each time that happens. A missing name gives -1 and is not logged.
ActionId InputSystem::Id(std::string_view name) const {
  const State* s = Find(name);
  return {s ? static_cast<int>(s - states.data()) : -1};
}

// An index out of range gives null, which the callers below turn into false or a zero vector.
const InputSystem::State* InputSystem::At(ActionId id) const {
  return id.index >= 0 && static_cast<size_t>(id.index) < states.size() ? &states[static_cast<size_t>(id.index)] : nullptr;
}

bool InputSystem::Action(ActionId id) const {
  const State* s = At(id);
  return s && Held(*s);
}

bool InputSystem::ActionDown(ActionId id) const {
  const State* s = At(id);
  return s && s->down;
}

bool InputSystem::ActionUp(ActionId id) const {
  const State* s = At(id);
  return s && s->up;
}

Vec2 InputSystem::Vector(ActionId id) const {
  const State* s = At(id);
  return s ? Value(*s) : Vec2(0, 0);
}

// On-screen controls -----------------------------------------------------------------------

void InputSystem::PressControl(std::string_view control) {
  // `holds` is a count because several touches can press one control. It goes up before Touch and,
  // in ReleaseControl, down before it, so Touch sees the new count.
  if (Control* c = FindControl(control)) {
    ++c->holds;
    Touch(*c, true);
  }
}

void InputSystem::ReleaseControl(std::string_view control) {
  Control* c = FindControl(control);
  if (!c || c->holds == 0) return;
  --c->holds;
  Touch(*c, false);
}

void InputSystem::SetControlVector(std::string_view control, Vec2 value) {
  // The vector stays until it is set again, unlike the delta below, which adds up and is cleared
  // in BeginFrame.
  if (Control* c = FindControl(control)) c->vector = value;
}

void InputSystem::AddControlDelta(std::string_view control, Vec2 pixels) {
  if (Control* c = FindControl(control)) c->delta += pixels;
}

// The UI routes touches after BeginFrame, so a press or release shows in this frame's state.
void InputSystem::Touch(Control& c, bool pressed) {
  // A press raises `down` only if the action was not already held. A release raises `up` only when
  // nothing else holds it: with a bound key still down, or another of its controls pressed,
  // lifting the finger changes nothing.
  for (size_t i : c.actions) {
    State& s = states[i];
    if (s.spec->kind != ActionKind::Button) continue;
    if (pressed && !s.held) {
      s.held = true;
      s.down = true;
    } else if (!pressed && s.held && !s.physical &&
               std::none_of(s.controls.begin(), s.controls.end(), [](const Control* o) { return o->holds > 0; })) {
      s.held = false;
      s.up = true;
    }
  }
}

// The frame --------------------------------------------------------------------------------

unsigned InputSystem::ModifiersHeld() const {
  // Derived from the held keys, with left and right variants counted alike.
  unsigned m = 0;
  for (const KeyHold& k : keysHeld) {
    if (k.name == "left shift" || k.name == "right shift") m |= InputEvent::kShift;
    if (k.name == "left ctrl" || k.name == "right ctrl") m |= InputEvent::kCtrl;
    if (k.name == "left alt" || k.name == "right alt") m |= InputEvent::kAlt;
  }
  return m;
}

float InputSystem::AxisValue(int axis) const { return Upright(axis, axes[static_cast<size_t>(axis)]); }

bool InputSystem::ButtonHeld(const Binding& b, float pressPoint) const {
  switch (b.device) {
    case Binding::Device::Key: {
      const KeyHold* k = FindKey(keysHeld, b.name);
      // The modifiers must have been down when the key was pressed and must still be down. For
      // "Shift+Tab", pressing Tab before Shift does not count, and letting go of Shift ends the
      // hold. A binding without modifiers passes both tests.
      return k && (k->modifiers & b.modifiers) == b.modifiers && (ModifiersHeld() & b.modifiers) == b.modifiers;
    }
    case Binding::Device::Mouse: return mouseHeld[static_cast<size_t>(b.code)];
    case Binding::Device::PadButton: return padHeld[static_cast<size_t>(b.code)];
    case Binding::Device::PadAxis: return b.sign * AxisValue(b.code) > pressPoint;
    default: return false;
  }
}

// Tells whether the binding went down during this frame, even if it is up again by now.
bool InputSystem::ButtonPressed(const Binding& b, float pressPoint) const {
  switch (b.device) {
    case Binding::Device::Key: {
      const KeyHold* k = FindKey(keysPressed, b.name);
      return k && (k->modifiers & b.modifiers) == b.modifiers;
    }
    case Binding::Device::Mouse: return mousePressed[static_cast<size_t>(b.code)];
    case Binding::Device::PadButton: return padPressed[static_cast<size_t>(b.code)];
    case Binding::Device::PadAxis: {
      const float last = Upright(b.code, lastAxes[static_cast<size_t>(b.code)]);
      // A press is the crossing of the press point since last frame: with 0.5, a trigger going
      // from 0.3 to 0.7 counts, and one resting at 0.7 does not.
      return b.sign * AxisValue(b.code) > pressPoint && b.sign * last <= pressPoint;
    }
    default: return false;
  }
}

// Recomputes one action from the input tables. `before` has to be read first, since it is last
// frame's result, including changes Touch made after BeginFrame.
void InputSystem::Evaluate(State& s) {
  const ActionSpec& spec = *s.spec;
  const bool before = s.held;
  s.value = {0, 0};
  switch (spec.kind) {
    case ActionKind::Button: {
      bool tapped = false;
      // Kept apart from `held` so that Touch can tell whether a key or pad still holds the action
      // when a finger lifts.
      s.physical = false;
      for (const Binding& b : spec.bindings) {
        s.physical = s.physical || ButtonHeld(b, spec.pressPoint);
        tapped = tapped || ButtonPressed(b, spec.pressPoint);
      }
      const bool touched = std::any_of(s.controls.begin(), s.controls.end(), [](const Control* c) { return c->holds > 0; });
      s.held = s.physical || touched;
      // A tap inside the frame went down and up; a key let go and pressed again inside the
      // frame went up and down.
      s.down = (!before && s.held) || tapped;
      // Traced: a fresh press still held gives down only. A tap within the frame (before false,
      // held false) gives down and up, and so does a wheel step, which is never held. Released and
      // pressed again (before and held both true) gives both as well.
      s.up = (before && !s.held) || (tapped && (before || !s.held));
      return;
    }
    case ActionKind::Axis:
      for (const Binding& b : spec.bindings) {
        if (b.device == Binding::Device::PadAxis) s.value.x += DeadZone(b.sign * AxisValue(b.code), spec.deadZone);
        else if (ButtonHeld(b, 0.5f)) s.value.x += b.direction.x;
      }
      // Sources add up, so opposite keys cancel to 0, and a key together with a tilted stick stays
      // within 1.
      s.value.x = std::clamp(s.value.x, -1.0f, 1.0f);
      break;
    case ActionKind::Vector:
      for (const Binding& b : spec.bindings) {
        if (b.device == Binding::Device::Stick) {
          const int x = b.code == static_cast<int>(Stick::Left) ? static_cast<int>(PadAxis::LeftX) : static_cast<int>(PadAxis::RightX);
          // x + 1 is the matching Y axis, which relies on PadAxis listing each Y right after its
          // X.
          s.value += DeadZone(Vec2(AxisValue(x), AxisValue(x + 1)), spec.deadZone);
        } else if (b.device != Binding::Device::Touch && ButtonHeld(b, 0.5f)) {
          s.value += b.direction;
        }
      }
      s.value = ClampLength(s.value);
      break;
    case ActionKind::Delta: {
      const float dt = static_cast<float>(engine.GetTime().unscaledDeltaTime);
      for (const Binding& b : spec.bindings) {
        if (b.device == Binding::Device::Stick) {
          const int x = b.code == static_cast<int>(Stick::Left) ? static_cast<int>(PadAxis::LeftX) : static_cast<int>(PadAxis::RightX);
          // The stick gives a speed, so it is multiplied by the frame time: full tilt at 900 over
          // 1/60 second moves 15 pixels.
          s.value += DeadZone(Vec2(AxisValue(x), AxisValue(x + 1)), spec.deadZone) * spec.stickSpeed * dt;
        } else if (b.device == Binding::Device::Mouse) {
          // Motion is already the distance moved this frame, so no frame time enters. Its y grows
          // downwards and is flipped to match +y up.
          s.value += Vec2(mouseMotion.x, -mouseMotion.y) * spec.mouseScale;
        }
      }
      break;
    }
  }
  // Axis and vector actions go down and up as they leave and return to zero.
  const bool now = s.value != Vec2(0, 0);
  s.held = spec.kind != ActionKind::Delta && now;
  s.down = !before && s.held;
  s.up = before && !s.held;
}

void InputSystem::ReadEvents() {
  using Type = InputEvent::Type;
  // Window events go in first and injected ones after them, so where both touch the same key or
  // axis, the injected one has the last word.
  events.clear();
  if (eventSource) eventSource->Poll(events);
  events.insert(events.end(), injected.begin(), injected.end());
  injected.clear();
  keysPressed.clear();
  mousePressed.fill(false);
  padPressed.fill(false);
  // Must be copied before the events are applied, because ButtonPressed compares the two to find a
  // crossing.
  lastAxes = axes;
  mouseMotion = {0, 0};
  for (const InputEvent& e : events) {
    switch (e.type) {
      case Type::KeyDown: {
        // While text is being typed, new keys drive no actions. System repeats are skipped so that
        // a held key is one press.
        if (textEntry || e.repeat) break;
        // Taken before this key is added, so a modifier key does not count itself.
        const unsigned mods = e.modifiers | ModifiersHeld();
        std::string name = LowerKeyName(e.key);
        // A key already held keeps the modifiers of its first press, but the press is still
        // recorded below.
        if (!FindKey(keysHeld, name)) keysHeld.push_back({name, mods});
        keysPressed.push_back({std::move(name), mods});
        break;
      }
      case Type::KeyUp:
        // Also while typing, so a key held into a text field is not stuck afterwards.
        std::erase_if(keysHeld, [&](const KeyHold& k) { return SameLower(k.name, e.key); });
        break;
      case Type::PointerDown:
      case Type::PointerUp:
        // Pointer 0 is the mouse; fingers reach actions through on-screen controls instead. The
        // upper bound keeps button numbers out of the wheel and motion entries.
        if (e.pointerId == 0 && e.button > 0 && e.button < static_cast<int>(MouseControl::WheelUp)) {
          const bool down = e.type == Type::PointerDown;
          mouseHeld[static_cast<size_t>(e.button)] = down;
          if (down) mousePressed[static_cast<size_t>(e.button)] = true;
        }
        break;
      case Type::PointerMove:
        if (e.pointerId == 0) mouseMotion += e.delta;
        break;
      case Type::Wheel:
        // The wheel has no release, so it is marked pressed and never held. Several steps one way
        // within a frame count as one press.
        if (e.delta.y > 0) mousePressed[Index(MouseControl::WheelUp)] = true;
        if (e.delta.y < 0) mousePressed[Index(MouseControl::WheelDown)] = true;
        break;
      case Type::PadButtonDown:
      case Type::PadButtonUp:
        if (e.button >= 0 && e.button < static_cast<int>(PadButton::Count)) {
          const bool down = e.type == Type::PadButtonDown;
          padHeld[static_cast<size_t>(e.button)] = down;
          if (down) padPressed[static_cast<size_t>(e.button)] = true;
        }
        break;
      case Type::PadAxis:
        // The finite check keeps a NaN from reaching the clamp and staying in the table.
        if (e.axis >= 0 && e.axis < static_cast<int>(PadAxis::Count) && std::isfinite(e.value)) {
          // Raw SDL axis values are accepted too.
          const float v = std::abs(e.value) > 1.001f ? e.value / 32767.0f : e.value;
          // A raw 16384 becomes about 0.5; a raw -32768 comes out just past -1, and the clamp
          // brings it back.
          axes[static_cast<size_t>(e.axis)] = std::clamp(v, -1.0f, 1.0f);
        }
        break;
      case Type::Quit: engine.RequestQuit(); break;
      case Type::FocusLost:
        // Keys and buttons let go in another window never come back up here.
        keysHeld.clear();
        mouseHeld.fill(false);
        break;
      default: break;
    }
  }
}

// Has to run before the UI routes touches: Evaluate resets `down` and `up`, so a press made
// earlier would lose its `down`. Control deltas are cleared here because they belong to the frame
// that has ended.
void InputSystem::BeginFrame() {
  ReadEvents();
  for (auto& [name, c] : controls) c.delta = {0, 0};
  for (State& s : states) Evaluate(s);
}

}  // namespace trifront::input
