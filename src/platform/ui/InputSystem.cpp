/*
 * Turns the frame's window events and the holds of on-screen controls into named action states, a
 * move vector and a look offset. BeginFrame clears the per-frame data, replays the events into the
 * key, button and axis tables, then derives held, down and up for each action from those tables
 * and the on-screen holds. PressAction and ReleaseAction change the same states between two
 * BeginFrame calls, and the down and up marks they set last until the next one.
 */
#include "platform/ui/InputSystem.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace trifront::ui {

namespace {
constexpr size_t kButtons = 15, kAxes = 6;

// With a zone of 0.2, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 in the same direction. The
// early return also keeps a centred stick from being divided by its zero length.
Vec2 DeadZone(Vec2 v, float zone) {
  const float len = glm::length(v);
  if (len <= zone) return {0, 0};
  // Rescaled so that the edge of the dead zone reads 0 and full tilt 1.
  return v / len * std::min(1.0f, (len - zone) / (1 - zone));
}
}  // namespace

InputSystem::InputSystem(Engine& engine) : engine(engine) {
  using B = PadButton;
  using A = PadAxis;
  Bind(std::string(actions::kFire), {{"F"}, {B::RightShoulder}, {A::TriggerRight}});
  Bind(std::string(actions::kAim), {{"Q"}, {}, {A::TriggerLeft}});
  Bind(std::string(actions::kCrouch), {{"C", "Left Ctrl"}, {B::B}, {}});
  Bind(std::string(actions::kReload), {{"R"}, {B::X}, {}});
  Bind(std::string(actions::kJump), {{"Space"}, {B::A}, {}});
  Bind(std::string(actions::kGrenade), {{"G"}, {B::Y, B::LeftShoulder}, {}});
  Bind(std::string(actions::kPause), {{"P"}, {B::Start}, {}});
  Bind(std::string(actions::kBack), {{"Escape", "AC Back"}, {B::Back}, {}});
}

std::string InputSystem::Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Keys are lowered here because PhysicalHeld and PressedThisFrame look them up directly in the
// lower-case key sets. Rebinding replaces only the binding, so on-screen holds already counted
// stay.
void InputSystem::Bind(std::string name, ActionBinding binding) {
  for (std::string& k : binding.keys) k = Lower(k);
  states[std::move(name)].binding = std::move(binding);
}

const InputSystem::ActionState* InputSystem::Find(std::string_view name) const {
  const auto it = states.find(name);
  return it == states.end() ? nullptr : &it->second;
}

InputSystem::ActionState* InputSystem::Find(std::string_view name) {
  const auto it = states.find(name);
  return it == states.end() ? nullptr : &it->second;
}

bool InputSystem::Action(std::string_view name) const {
  const ActionState* s = Find(name);
  return s && s->held;
}
bool InputSystem::ActionDown(std::string_view name) const {
  const ActionState* s = Find(name);
  return s && s->down;
}
bool InputSystem::ActionUp(std::string_view name) const {
  const ActionState* s = Find(name);
  return s && s->up;
}

bool InputSystem::Key(std::string_view name) const { return keysHeld.count(Lower(name)) > 0; }
bool InputSystem::KeyDown(std::string_view name) const { return keysPressed.count(Lower(name)) > 0; }

const std::vector<render::InputEvent>& InputSystem::Events() const {
  static const std::vector<render::InputEvent> kNone;
  const render::RenderSystem* r = engine.GetSystem<render::RenderSystem>();
  return r ? r->FrameEvents() : kNone;
}

bool InputSystem::PhysicalHeld(const ActionBinding& b) const {
  for (const std::string& k : b.keys) {
    if (keysHeld.count(k)) return true;
  }
  for (PadButton p : b.buttons) {
    if (padHeld[static_cast<size_t>(p)]) return true;
  }
  for (PadAxis a : b.triggers) {
    if (axes[static_cast<size_t>(a)] > 0.5f) return true;
  }
  return false;
}

bool InputSystem::PressedThisFrame(const ActionBinding& b) const {
  for (const std::string& k : b.keys) {
    if (keysPressed.count(k)) return true;
  }
  for (PadButton p : b.buttons) {
    if (padPressed[static_cast<size_t>(p)]) return true;
  }
  for (PadAxis a : b.triggers) {
    // The press of a trigger is its crossing of one half: 0.4 last frame and 0.6 now counts, 0.6
    // and then 0.7 does not.
    if (axes[static_cast<size_t>(a)] > 0.5f && lastAxes[static_cast<size_t>(a)] <= 0.5f) return true;
  }
  return false;
}

// An unknown name creates an action without bindings. Down is raised only if nothing held the
// action before, so a second button on the same action gives no second press.
void InputSystem::PressAction(std::string_view name) {
  ActionState* s = Find(name);
  if (!s) s = &states[std::string(name)];
  ++s->virtualHolds;
  if (!s->held) {
    s->held = true;
    s->down = true;
  }
}

void InputSystem::ReleaseAction(std::string_view name) {
  ActionState* s = Find(name);
  if (!s || s->virtualHolds == 0) return;
  --s->virtualHolds;
  // The action ends only when the last on-screen hold is gone and no key or pad held it at the
  // last BeginFrame.
  if (s->held && s->virtualHolds == 0 && !s->physical) {
    s->held = false;
    s->up = true;
  }
}

Vec2 InputSystem::MoveVector() const {
  Vec2 v{0, 0};
  if (!textEntry) {
    if (Key("W") || Key("Up")) v.y += 1;
    if (Key("S") || Key("Down")) v.y -= 1;
    if (Key("D") || Key("Right")) v.x += 1;
    if (Key("A") || Key("Left")) v.x -= 1;
  }
  v += DeadZone({axes[0], -axes[1]}, stickDeadZone);
  v += stick;
  const float len = glm::length(v);
  // Only lengths above 1 are cut, so part tilt survives: W and D give (1, 1), which becomes about
  // (0.71, 0.71).
  return len > 1 ? v / len : v;
}

void InputSystem::BeginFrame() {
  using Type = render::InputEvent::Type;
  keysPressed.clear();
  padPressed.fill(false);
  // Must come before the events are read, or PressedThisFrame would compare the axes with
  // themselves and find no trigger press.
  lastAxes = axes;
  look = {0, 0};
  for (const render::InputEvent& e : Events()) {
    switch (e.type) {
      case Type::KeyDown:
        if (!textEntry && !e.repeat) {
          std::string k = Lower(e.key);
          keysHeld.insert(k);
          keysPressed.insert(std::move(k));
        }
        break;
      case Type::KeyUp:
        // Also while typing, so a key held into a text field is not stuck afterwards.
        if (auto it = keysHeld.find(Lower(e.key)); it != keysHeld.end()) keysHeld.erase(it);
        break;
      case Type::PadButtonDown:
      case Type::PadButtonUp:
        if (e.button >= 0 && static_cast<size_t>(e.button) < kButtons) {
          const bool down = e.type == Type::PadButtonDown;
          padHeld[static_cast<size_t>(e.button)] = down;
          if (down) padPressed[static_cast<size_t>(e.button)] = true;
        }
        break;
      case Type::PadAxis:
        if (e.axis >= 0 && static_cast<size_t>(e.axis) < kAxes) {
          // Raw SDL axis values are accepted too.
          const float v = std::abs(e.value) > 1.001f ? e.value / 32767.0f : e.value;
          axes[static_cast<size_t>(e.axis)] = std::clamp(v, -1.0f, 1.0f);
        }
        break;
      default: break;
    }
  }
  for (auto& [name, s] : states) {
    const bool before = s.held;
    const bool tapped = PressedThisFrame(s.binding);
    s.physical = PhysicalHeld(s.binding);
    s.held = s.physical || s.virtualHolds > 0;
    // A key tapped and let go within one batch of events leaves held false, yet tapped raises both
    // down and up. After PressAction held is already true, so its down mark ends here.
    s.down = (!before && s.held) || (!before && tapped);
    s.up = (before && !s.held) || (tapped && !s.held);
  }
  const Vec2 right = DeadZone({axes[2], -axes[3]}, stickDeadZone);
  // At full tilt, 900 pixels a second over a frame of 1/60 s adds 15 pixels. Look drags must be
  // added after this call, since the reset at its start drops earlier ones.
  look += right * lookSpeed * engine.GetTime().unscaledDeltaTime;
}

}  // namespace trifront::ui
