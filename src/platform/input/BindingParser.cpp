/*
 * Turns the "input" section of config.json into an InputBindings list, reporting each problem with
 * its place in the JSON. ParseBindings runs a Parser over the section: each action gets its kind,
 * then the options that kind takes, then its bindings, each split into a device and a name and
 * checked against the kind. A bad entry is reported and skipped while parsing goes on, so one run
 * can show several mistakes. The result is therefore usable only when ParseBindings returns true;
 * ReadBindings loads the document first and then takes the same path.
 */
#include "platform/input/BindingParser.h"

#include "platform/content/ConfigSections.h"
#include "platform/input/ActionNames.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyName.h"

#include <SDL_keyboard.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <utility>

namespace trifront::input {

using Json = nlohmann::json;

namespace {

// A name's position in these tables is the code stored in the binding, so the order must follow
// the enums: "LeftShoulder" is entry 9, the value of PadButton::LeftShoulder. An entry missing at
// the end would still compile, as an empty string.
constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> kPadButtons{
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
constexpr std::array<std::string_view, static_cast<size_t>(PadAxis::Count)> kPadAxes{
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
// The empty first entry stands for MouseControl::None and puts "Left" at 1.
constexpr std::array<std::string_view, static_cast<size_t>(MouseControl::Count)> kMouse{
    "", "Left", "Middle", "Right", "X1", "X2", "WheelUp", "WheelDown", "Motion"};
constexpr std::array<std::pair<std::string_view, ActionKind>, 4> kKinds{
    {{"button", ActionKind::Button}, {"axis", ActionKind::Axis}, {"vector", ActionKind::Vector}, {"delta", ActionKind::Delta}}};

// Empty table entries never match, so an empty name cannot yield MouseControl::None. Returns -1
// for an unknown name.
template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// A single printable character other than a space passes without asking SDL; longer names must be
// in SDL's table. The cast matters because isprint is undefined for negative char values.
bool IsKeyName(const std::string& name) {
  if (name.size() == 1) return std::isprint(static_cast<unsigned char>(name[0])) && name[0] != ' ';
  // The scancode table is plain data: no SDL start-up needed.
  return SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN;
}

// What the binding is, for the kind checks: a button-like source, an axis, a stick, motion,
// or an on-screen control.
enum class Shape { Button, Axis, Stick, Motion, Touch };

// Made for one section and used once. It keeps references to the reader and the output, and
// touchKinds collects across all actions of the section.
class Parser {
 public:
  Parser(JsonReader& r, InputBindings& o) : reader(r), out(o) {}

  void Parse(const Json& section, const JsonCursor& at) {
    if (!reader.ExpectObject(section, at, "the input section")) return;
    reader.OnlyKeys(section, at, {"actions"});
    const Json* actions = reader.Require(section, at, "actions");
    const JsonCursor actionsAt = at.Key("actions");
    if (!actions || !reader.ExpectObject(*actions, actionsAt, "actions")) return;
    for (const auto& [name, value] : actions->items()) {
      const JsonCursor here = actionsAt.Key(name);
      Action(name, value, here);
    }
    // Looks in the parsed output rather than the JSON, so a required action that was dropped, say
    // for an unknown type, is reported here too.
    for (std::string_view required : actions::kRequired) {
      if (!out.Find(required)) {
        reader.Error(actionsAt, fmt::format("missing action '{}' (the UI and the menus read it)", required));
      }
    }
  }

 private:
  // The early returns drop the whole action. A bad option or binding is only reported: the action
  // is still added, with the default option and without that binding.
  void Action(const std::string& name, const Json& value, const JsonCursor& at) {
    if (name.empty()) {
      reader.Error(at, "an action needs a name");
      return;
    }
    if (!reader.ExpectObject(value, at, "an action")) return;
    ActionSpec spec;
    spec.name = name;
    // The type comes first because it decides which keys OnlyKeys lets through below. Without one
    // the spec keeps its default, Button.
    if (const Json* type = JsonReader::Find(value, "type")) {
      const JsonCursor typeAt = at.Key("type");
      std::string text;
      if (!reader.ReadString(*type, typeAt, text)) return;
      const auto* kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& k) { return k.first == text; });
      if (kind == kKinds.end()) {
        reader.Error(typeAt, fmt::format("unknown action type '{}' (expected button, axis, vector or delta)", text));
        return;
      }
      spec.kind = kind->second;
    }
    switch (spec.kind) {
      case ActionKind::Button:
        reader.OnlyKeys(value, at, {"type", "bindings", "pressPoint"});
        // The two flags make the range (0, 1]: 0 is refused and 1 accepted.
        Number(value, at, "pressPoint", spec.pressPoint, 0, 1, false, true);
        break;
      case ActionKind::Axis:
        reader.OnlyKeys(value, at, {"type", "bindings", "positive", "negative", "deadZone"});
        Composite(value, at, "positive", {1, 0}, spec);
        Composite(value, at, "negative", {-1, 0}, spec);
        // The range is [0, 1): InputSystem rescales by 1 - deadZone, which has to stay above zero.
        Number(value, at, "deadZone", spec.deadZone, 0, 1, true, false);
        break;
      case ActionKind::Vector:
        reader.OnlyKeys(value, at, {"type", "bindings", "up", "down", "left", "right", "deadZone"});
        Composite(value, at, "up", {0, 1}, spec);
        Composite(value, at, "down", {0, -1}, spec);
        Composite(value, at, "left", {-1, 0}, spec);
        Composite(value, at, "right", {1, 0}, spec);
        Number(value, at, "deadZone", spec.deadZone, 0, 1, true, false);
        break;
      case ActionKind::Delta:
        reader.OnlyKeys(value, at, {"type", "bindings", "stickSpeed", "mouseScale", "deadZone"});
        Number(value, at, "deadZone", spec.deadZone, 0, 1, true, false);
        Number(value, at, "stickSpeed", spec.stickSpeed, 0, 1e6f, true, true);
        Number(value, at, "mouseScale", spec.mouseScale, -1e3f, 1e3f, true, true);
        break;
    }
    if (const Json* list = reader.Require(value, at, "bindings")) {
      const JsonCursor listAt = at.Key("bindings");
      // The plain "bindings" list carries no direction, so the check here is only whether this
      // kind of action can read such a source.
      List(*list, listAt, spec, [&](Binding& b, Shape shape, const JsonCursor& here, const std::string& text) {
        if (Allowed(spec.kind, shape, b)) return true;
        reader.Error(here, fmt::format("'{}' cannot drive a {} action", text, KindName(spec.kind)));
        return false;
      });
    }
    out.actions.push_back(std::move(spec));
  }

  // Shape alone does not settle it: mouse motion arrives as Shape::Button, like the mouse buttons,
  // and is told apart by its code. So "Mouse Motion" is refused for a button action and accepted
  // for a delta, while "Mouse Left" is the reverse.
  static bool Allowed(ActionKind kind, Shape shape, const Binding& b) {
    const bool motion = b.device == Binding::Device::Mouse && b.code == static_cast<int>(MouseControl::Motion);
    switch (kind) {
      case ActionKind::Button: return (shape == Shape::Button && !motion) || shape == Shape::Axis || shape == Shape::Touch;
      case ActionKind::Axis: return shape == Shape::Axis;
      case ActionKind::Vector: return shape == Shape::Stick || shape == Shape::Touch;
      case ActionKind::Delta: return shape == Shape::Stick || motion || shape == Shape::Touch;
    }
    return false;
  }

  static std::string_view KindName(ActionKind kind) {
    for (const auto& [name, k] : kKinds) {
      if (k == kind) return name;
    }
    return "?";
  }

  // Buttons that push an axis or vector action one way.
  void Composite(const Json& value, const JsonCursor& at, std::string_view key, Vec2 direction, ActionSpec& spec) {
    // These lists are optional; an absent key adds nothing.
    const Json* list = JsonReader::Find(value, key);
    if (!list) return;
    const JsonCursor listAt = at.Key(key);
    List(*list, listAt, spec, [&](Binding& b, Shape shape, const JsonCursor& here, const std::string&) {
      const bool motion = b.device == Binding::Device::Mouse && b.code == static_cast<int>(MouseControl::Motion);
      if (shape != Shape::Button || motion) {
        reader.Error(here, fmt::format("only keys, mouse buttons and pad buttons can push '{}'", key));
        return false;
      }
      // The direction is what InputSystem adds while the button is held: "down" on a vector action
      // gives {0, -1}, "negative" on an axis gives {-1, 0}.
      b.direction = direction;
      return true;
    });
  }

  // Shared by "bindings" and the direction lists; `accept` holds the rule that differs, reports
  // its own refusal, and may still change the binding before it is stored. A refused entry is
  // skipped and the rest are still checked.
  template <class Accept>
  void List(const Json& list, const JsonCursor& at, ActionSpec& spec, Accept&& accept) {
    if (!reader.ExpectArray(list, at, "a list of bindings")) return;
    for (size_t i = 0; i < list.size(); ++i) {
      const JsonCursor here = at.Index(i);
      std::string text;
      if (!reader.ReadString(list[i], here, text)) continue;
      Binding b;
      Shape shape = Shape::Button;
      if (!ReadBinding(text, here, b, shape)) continue;
      if (!accept(b, shape, here, text)) continue;
      // Runs after accept, so a binding refused for its action does not claim the control for that
      // kind.
      if (shape == Shape::Touch && !TouchKind(b.name, spec.kind, here)) continue;
      spec.bindings.push_back(std::move(b));
    }
  }

  // The first action to use a control fixes its kind. If "Touch Move" drives a vector action, a
  // later button action that names it is refused, while a second vector action may share it.
  bool TouchKind(const std::string& control, ActionKind kind, const JsonCursor& at) {
    const auto [it, fresh] = touchKinds.emplace(control, kind);
    if (fresh || it->second == kind) return true;
    reader.Error(at, fmt::format("on-screen control '{}' already drives a {} action, not a {} one", control,
                                 KindName(it->second), KindName(kind)));
    return false;
  }

  // Splits at the first space only, so "Key Left Shift" becomes device "Key" and name "Left
  // Shift". On failure the error is already reported and `b` may be half filled; the caller drops
  // it.
  bool ReadBinding(const std::string& text, const JsonCursor& at, Binding& b, Shape& shape) {
    const size_t space = text.find(' ');
    const std::string_view device = std::string_view(text).substr(0, space);
    // Text without a space, such as "Escape", leaves the name empty and is reported just below.
    const std::string_view name = space == std::string::npos ? std::string_view() : std::string_view(text).substr(space + 1);
    if (name.empty()) {
      reader.Error(at, fmt::format("'{}' is not a binding such as \"Key W\" or \"Pad A\"", text));
      return false;
    }
    // Key and mouse bindings leave `shape` at the Button that List set.
    if (device == "Key") return Key(name, at, b);
    if (device == "Mouse") {
      b.device = Binding::Device::Mouse;
      b.code = IndexOf(kMouse, name);
      if (b.code < 0) return Unknown(at, "mouse control", name, "Left, Middle, Right, X1, X2, WheelUp, WheelDown, Motion");
      return true;
    }
    if (device == "Pad") return Pad(name, at, b, shape);
    if (device == "Stick") {
      b.device = Binding::Device::Stick;
      shape = Shape::Stick;
      if (name == "Left" || name == "Right") {
        b.code = static_cast<int>(name == "Left" ? Stick::Left : Stick::Right);
        return true;
      }
      return Unknown(at, "stick", name, "Left, Right");
    }
    if (device == "Touch") {
      b.device = Binding::Device::Touch;
      b.name = std::string(name);
      shape = Shape::Touch;
      return true;
    }
    reader.Error(at, fmt::format("unknown input device '{}' in '{}' (expected Key, Mouse, Pad, Stick or Touch)", device, text));
    return false;
  }

  // Strips modifiers from the front: "Ctrl+Alt+R" sets kCtrl, then kAlt, and leaves "R". What is
  // left must be a key name, so "Shift+" fails on the empty rest.
  bool Key(std::string_view text, const JsonCursor& at, Binding& b) {
    b.device = Binding::Device::Key;
    // Modifiers before the key: "Shift+Tab". A key named "+" stands alone.
    while (text.size() > 1) {
      const size_t plus = text.find('+');
      // A '+' at the very start is the key itself, not a separator. "Ctrl++" loses "Ctrl+" and
      // ends the loop with "+".
      if (plus == std::string_view::npos || plus == 0) break;
      const std::string mod = LowerKeyName(text.substr(0, plus));
      if (mod == "shift") {
        b.modifiers |= InputEvent::kShift;
      } else if (mod == "ctrl") {
        b.modifiers |= InputEvent::kCtrl;
      } else if (mod == "alt") {
        b.modifiers |= InputEvent::kAlt;
      } else {
        // An unknown prefix stays in the text, so the whole rest is tried as a key name and shown
        // in the error.
        break;
      }
      text.remove_prefix(plus + 1);
    }
    const std::string name(text);
    if (!IsKeyName(name)) {
      reader.Error(at, fmt::format("'{}' is not a key name (SDL's names: \"W\", \"Escape\", \"Left Shift\", \"Return\")", name));
      return false;
    }
    // Stored in lower case because InputSystem compares it with lower-cased event names.
    b.name = LowerKeyName(name);
    return true;
  }

  // Buttons are tried before axes, and an axis may end in a sign: "LeftY-" gives LeftY with sign
  // -1, so pulling the stick down reads as positive. "LeftY+" means the same as "LeftY".
  bool Pad(std::string_view name, const JsonCursor& at, Binding& b, Shape& shape) {
    b.code = IndexOf(kPadButtons, name);
    if (b.code >= 0) {
      b.device = Binding::Device::PadButton;
      return true;
    }
    std::string_view axis = name;
    if (axis.ends_with('-') || axis.ends_with('+')) {
      b.sign = axis.back() == '-' ? -1.0f : 1.0f;
      axis.remove_suffix(1);
    }
    b.code = IndexOf(kPadAxes, axis);
    if (b.code < 0) return Unknown(at, "pad button or axis", name, "A, B, X, Y, Start, DpadUp, ..., LeftX, LeftY, RightTrigger, ...");
    b.device = Binding::Device::PadAxis;
    shape = Shape::Axis;
    return true;
  }

  // Returns false so that a caller can report and fail in one statement.
  bool Unknown(const JsonCursor& at, std::string_view what, std::string_view name, std::string_view expected) {
    reader.Error(at, fmt::format("unknown {} '{}' (expected {})", what, name, expected));
    return false;
  }

  // A number in [low, high], either bound open when its flag is false.
  void Number(const Json& value, const JsonCursor& at, std::string_view key, float& out, float low, float high,
              bool lowIncluded, bool highIncluded) {
    // An absent key, a value that is not a number or one out of range leaves `out` at its default;
    // the last two are reported.
    const Json* v = JsonReader::Find(value, key);
    if (!v) return;
    const JsonCursor here = at.Key(key);
    float n = 0;
    if (!reader.ReadFloat(*v, here, n)) return;
    const bool aboveLow = lowIncluded ? n >= low : n > low;
    const bool belowHigh = highIncluded ? n <= high : n < high;
    if (!aboveLow || !belowHigh) {
      reader.Error(here, fmt::format("{} {} is outside {}{}, {}{}", key, n, lowIncluded ? "[" : "(", low, high,
                                     highIncluded ? "]" : ")"));
      return;
    }
    out = n;
  }

  JsonReader& reader;
  InputBindings& out;
  std::map<std::string, ActionKind, std::less<>> touchKinds;
};

}  // namespace

bool ParseBindings(const Json& section, JsonReader& reader, const JsonCursor& at, InputBindings& out) {
  // The reader may already hold errors from elsewhere, so only a rise in the count during this
  // parse means failure.
  const size_t before = reader.Errors().Reported();
  Parser(reader, out).Parse(section, at);
  return reader.Errors().Reported() == before;
}

// Fails when the document cannot be read, when "input" is absent, or when the section has errors.
bool ReadBindings(const ContentSource& source, Diagnostics& diagnostics, InputBindings& out) {
  const std::optional<Json> doc = ConfigSections::ReadDocument(source, diagnostics);
  if (!doc) return false;
  JsonReader reader(diagnostics, "config.json");
  const JsonCursor top;
  const Json* section = reader.Require(*doc, top, "input");
  const JsonCursor at = top.Key("input");
  return section && ParseBindings(*section, reader, at, out);
}

}  // namespace trifront::input
