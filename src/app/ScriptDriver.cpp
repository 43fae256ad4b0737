/*
 * Plays a UI script against the running game, line by line, by injecting input events and
 * comparing scenes, objects, labels and stored keys with what the script expects. BeginFrame runs
 * lines until one has to wait for a later frame, so a row of checks that hold passes within one
 * frame. A line that spans frames keeps its place in phase, which is back at 0 when the next line
 * begins. Taps, presses and drags first go through Aim, which refuses a target that a touch at its
 * centre would not reach. The first failure ends the script, and Stop settles it when the run ends
 * early.
 */
#include "app/ScriptDriver.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PrefsStore.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace trifront {

namespace {

using Type = input::InputEvent::Type;

std::string InQuotes(const std::string& s) { return "\"" + s + "\""; }
std::string Point(Vec2 p) { return fmt::format("({:.0f}, {:.0f})", p.x, p.y); }

}  // namespace

ScriptDriver::ScriptDriver(Engine& engine, UiScript script) : engine(engine), script(std::move(script)) {}

double ScriptDriver::Now() const { return engine.GetTime().realTime; }

void ScriptDriver::BeginFrame() {
  const auto& lines = script.Lines();
  while (!finished) {
    if (current >= lines.size()) {
      finished = true;
      std::printf("%s: all %zu lines held\n", script.Name().c_str(), lines.size());
      std::fflush(stdout);
      return;
    }
    // The start time is taken once per line, not at each retry, so limits and drag times count
    // from the frame in which the line first ran.
    if (startedLine != current) {
      startedLine = current;
      started = Now();
    }
    const Step step = Run(lines[current]);
    if (step == Step::Wait) return;
    if (step == Step::Failed) {
      finished = failed = true;
      return;
    }
    ++current;
    // Both belong to the line that just ended. With phase left at 1, a click that follows would
    // count as done without tapping.
    phase = 0;
    awaitingDelivery = false;
  }
}

// Settles a script that the run cuts short, and gives the exit code. A script that has already
// finished keeps its result.
int ScriptDriver::Stop(const std::string& why) {
  if (finished) return ExitCode();
  // This line has sent all its input and was only waiting a frame for it to be delivered, so it
  // counts as held. If it was the last line, the script passes; otherwise the failure below names
  // the line after it.
  if (awaitingDelivery) {
    ++current;
    phase = 0;
    awaitingDelivery = false;
  }
  if (current >= script.Lines().size()) {
    BeginFrame();  // prints the summary
    return ExitCode();
  }
  Fail(why);
  finished = failed = true;
  return ExitCode();
}

// Reports against the line at current, which must therefore be a valid index; Stop checks this
// before calling. It only prints and returns Failed, so finished and failed are set by BeginFrame
// or Stop.
ScriptDriver::Step ScriptDriver::Fail(const std::string& what) {
  const ScriptLine& line = script.Lines()[current];
  std::fprintf(stderr, "%s:%d: %s: %s\n", script.Name().c_str(), line.number, line.source.c_str(), what.c_str());
  std::fflush(stderr);
  return Step::Failed;
}

ScriptDriver::Step ScriptDriver::Run(const ScriptLine& line) {
  const std::string& c = line.command;
  const auto& a = line.args;
  // The small allowance lets a time that rounding leaves just short of the limit count as reached:
  // ten steps of 0.1 add up to slightly less than 1.
  if (c == "wait") return Now() - started >= line.number1 - 1e-9 ? Step::Done : Step::Wait;
  if (c == "wait-until-scene" || c == "expect-scene") {
    const Scene* scene = engine.ActiveScene();
    const std::string name = scene ? scene->Name() : std::string("(none)");
    // The name is compared before the time, so a scene that arrives in the very frame of the limit
    // still passes.
    if (name == a[0]) return Step::Done;
    if (c == "wait-until-scene" && Now() - started < line.number1 - 1e-9) return Step::Wait;
    if (c == "expect-scene") return Fail(fmt::format("expected scene '{}', found '{}'", a[0], name));
    return Fail(fmt::format("expected scene '{}' within {:g} s, found '{}'", a[0], line.number1, name));
  }
  if (c == "click") return Tap(line, false);
  if (c == "type") return Tap(line, true);
  if (c == "press") return Press(line);
  if (c == "release") return Release(line);
  if (c == "drag") return Drag(line);
  if (c == "key") return Key(line);
  if (c == "expect-active") {
    const SceneObject* o = engine.FindPath(a[0]);
    const bool want = a[1] == "true";
    if (!o) return Fail(fmt::format("expected '{}' {}, found no such object", a[0], want ? "active" : "inactive"));
    if (o->ActiveInHierarchy() == want) return Step::Done;
    return Fail(fmt::format("expected '{}' {}, found it {}", a[0], want ? "active" : "inactive",
                            want ? (o->ActiveSelf() ? "inactive under an inactive parent" : "inactive") : "active"));
  }
  if (c == "expect-text") return ExpectText(line);
  if (c == "expect-pref") return ExpectPref(line);
  if (c == "screenshot") return Screenshot(line);
  return Fail("unknown command");  // the parser lets none through
}

void ScriptDriver::Pointer(Type type, int id, Vec2 position, Vec2 delta) {
  input::InputEvent e;
  e.type = type;
  e.pointerId = id;
  e.position = position;
  e.delta = delta;
  if (auto* in = engine.GetSystem<input::InputSystem>()) in->InjectEvent(e);
}

// Gives the lowest id from 1 up that no press holds: with 1 and 3 held, it is 2. Taps and drags
// are not entered in held, which works because lines run one at a time and those let go of their
// pointer before they end.
int ScriptDriver::FreePointer() const {
  for (int id = 1;; ++id) {
    const bool used = std::any_of(held.begin(), held.end(), [&](const auto& h) { return h.second.pointer == id; });
    if (!used) return id;
  }
}

// Finds the object and the screen point at its centre, and checks that a touch there would reach
// the object's own control. On false the reason has already been printed, so callers return Failed
// without calling Fail again.
bool ScriptDriver::Aim(const std::string& path, SceneObject*& object, Vec2& point) {
  object = engine.FindPath(path);
  if (!object) {
    Fail(fmt::format("expected a widget at '{}', found no such object in the active scene or the kept objects", path));
    return false;
  }
  if (!object->ActiveInHierarchy()) {
    Fail(fmt::format("expected '{}' active, found it inactive", path));
    return false;
  }
  ui::UiSystem* ui = engine.GetSystem<ui::UiSystem>();
  if (!ui) {
    Fail("expected a UI, found none installed");
    return false;
  }
  // Lays the UI out now, so that the position and the raycast below match the current state of the
  // widgets.
  ui->Layout();
  if (const auto* s = object->GetComponent<ui::Selectable>(); s && !s->IsInteractable()) {
    const char* why = !s->interactable ? "not interactable" : !s->Enabled() ? "with its control disabled"
                                                                            : "locked by a canvas group";
    Fail(fmt::format("expected '{}' interactable, found it {}", path, why));
    return false;
  }
  Component* handler = ui::EventSystem::HandlerFor(object);
  if (!handler) {
    Fail(fmt::format("expected a control on or above '{}', found nothing there that takes touches", path));
    return false;
  }
  ui::UiSpace space;
  ui::LocalRect rect;
  if (!ui::UiLayout::Locate(*object, space, rect)) {
    Fail(fmt::format("expected '{}' on an enabled canvas, found it on none", path));
    return false;
  }
  point = space.ToScreen(rect).Center();
  const Vec2 screen = ui->ScreenSize();
  // The far edges are outside: on a screen 800 wide, 799.5 passes and 800 does not. Put as a
  // negated test, it also turns away a centre that is not a number.
  if (!(point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y)) {
    Fail(fmt::format("expected '{}' on screen, found its centre at {} off the {:.0f}x{:.0f} screen", path, Point(point),
                     screen.x, screen.y));
    return false;
  }
  const ui::UiNode* hit = ui->LastLayout().Raycast(point);
  if (!hit) {
    Fail(fmt::format("expected '{}' to take a touch at its centre {}, found nothing there that takes touches", path,
                     Point(point)));
    return false;
  }
  // Handlers are compared, not objects, since the topmost hit may be a child, such as a button's
  // label, whose touches go to the same control.
  if (ui::EventSystem::HandlerFor(hit->object) != handler) {
    Fail(fmt::format("expected '{}' at its centre {}, found it covered by '{}'", path, Point(point), hit->object->Path()));
    return false;
  }
  return true;
}

// Serves click and type. The first call taps; a click is then done on the next one, while typing
// checks the focus there, sends the text and ends a frame later.
ScriptDriver::Step ScriptDriver::Tap(const ScriptLine& line, bool typing) {
  const std::string& path = line.args[0];
  if (phase == 0) {
    SceneObject* o = nullptr;
    Vec2 point;
    if (!Aim(path, o, point)) return Step::Failed;
    if (typing && !o->GetComponent<ui::InputField>()) {
      return Fail(fmt::format("expected an input field at '{}', found none", path));
    }
    typedInto = ObjectHandle(o);
    pointer = FreePointer();
    Pointer(Type::PointerDown, pointer, point);
    Pointer(Type::PointerUp, pointer, point);
    phase = 1;
    // A type line still owes its text at this point, so being stopped here has to fail it.
    awaitingDelivery = !typing;
    return Step::Wait;
  }
  if (typing && phase == 1) {
    // The object is looked up again through its handle because the tap itself may have destroyed
    // it.
    const SceneObject* o = typedInto.Get();
    const auto* field = o ? o->GetComponent<ui::InputField>() : nullptr;
    if (!field || !field->IsFocused()) {
      return Fail(fmt::format("expected '{}' editing after the tap, found it {}", path, field ? "not editing" : "gone"));
    }
    input::InputEvent e;
    e.type = Type::Text;
    e.text = line.args[1];
    if (auto* in = engine.GetSystem<input::InputSystem>()) in->InjectEvent(e);
    phase = 2;
    awaitingDelivery = true;
    return Step::Wait;
  }
  return Step::Done;
}

ScriptDriver::Step ScriptDriver::Press(const ScriptLine& line) {
  const std::string& path = line.args[0];
  // Comes before the held check, which would otherwise find this line's own press on the second
  // call and fail.
  if (phase > 0) return Step::Done;
  if (held.count(path)) return Fail(fmt::format("expected '{}' free, found it still held by an earlier press", path));
  SceneObject* o = nullptr;
  Vec2 point;
  if (!Aim(path, o, point)) return Step::Failed;
  const int id = FreePointer();
  // The pointer stays down over the following lines until a release names the same path. The point
  // is stored with it for that release.
  held[path] = {id, point};
  Pointer(Type::PointerDown, id, point);
  phase = 1;
  awaitingDelivery = true;
  return Step::Wait;
}

ScriptDriver::Step ScriptDriver::Release(const ScriptLine& line) {
  const std::string& path = line.args[0];
  if (phase > 0) return Step::Done;
  const auto it = held.find(path);
  if (it == held.end()) return Fail(fmt::format("expected '{}' held by an earlier press, found no press on it", path));
  // Lifts at the point of the press without aiming again, so the release works even if the widget
  // has since moved, been hidden or gone.
  Pointer(Type::PointerUp, it->second.pointer, it->second.position);
  held.erase(it);
  phase = 1;
  awaitingDelivery = true;
  return Step::Wait;
}

// Presses at the object's centre in the first frame, moves from the next one on, and lifts in the
// frame that reaches the end. Only the start is checked by Aim; the end may lie anywhere.
ScriptDriver::Step ScriptDriver::Drag(const ScriptLine& line) {
  if (phase == 0) {
    SceneObject* o = nullptr;
    if (!Aim(line.args[0], o, from)) return Step::Failed;
    at = from;
    pointer = FreePointer();
    Pointer(Type::PointerDown, pointer, from);
    phase = 1;
    return Step::Wait;
  }
  if (phase == 2) return Step::Done;
  const double seconds = line.number3;
  // The share of the drag's time that has passed, capped at 1. A drag of 0 seconds makes its whole
  // move in the second frame.
  const float t = seconds > 0 ? static_cast<float>(std::min(1.0, (Now() - started) / seconds)) : 1.0f;
  // Each point is worked out from the start, so rounding does not build up and the last one lands
  // on the full offset. For 200 across in 0.5 s, 0.25 s gives t = 0.5 and a point 100 from the
  // start.
  const Vec2 next = from + Vec2(static_cast<float>(line.number1), static_cast<float>(line.number2)) * t;
  Pointer(Type::PointerMove, pointer, next, next - at);
  at = next;
  if (t >= 1) {
    Pointer(Type::PointerUp, pointer, at);
    phase = 2;
    awaitingDelivery = true;
  }
  return Step::Wait;
}

// The key goes down in one frame and up in the next, so the game sees it held in between.
ScriptDriver::Step ScriptDriver::Key(const ScriptLine& line) {
  if (phase == 2) return Step::Done;
  input::InputEvent e;
  e.type = phase == 0 ? Type::KeyDown : Type::KeyUp;
  e.key = line.args[0];
  if (auto* in = engine.GetSystem<input::InputSystem>()) in->InjectEvent(e);
  // Only the key up completes the input; a run stopped after the key down leaves the line
  // unfinished.
  awaitingDelivery = phase == 1;
  ++phase;
  return Step::Wait;
}

ScriptDriver::Step ScriptDriver::ExpectText(const ScriptLine& line) {
  const std::string& path = line.args[0];
  const std::string& want = line.args[1];
  const SceneObject* o = engine.FindPath(path);
  if (!o) return Fail(fmt::format("expected a label at '{}', found no such object", path));
  std::string found;
  // An input field is asked first, so an object that also has a label is judged by the field's
  // text.
  if (const auto* f = o->GetComponent<ui::InputField>()) {
    found = f->text;
  } else if (const auto* t = o->GetComponent<ui::Text>()) {
    found = t->text;
  } else {
    return Fail(fmt::format("expected a label at '{}', found an object without text", path));
  }
  if (found == want) return Step::Done;
  return Fail(fmt::format("expected {}, found {}", InQuotes(want), InQuotes(found)));
}

ScriptDriver::Step ScriptDriver::ExpectPref(const ScriptLine& line) {
  const std::string& key = line.args[0];
  const std::string& want = line.args[1];
  const PrefsStore* prefs = engine.GetService<PrefsStore>();
  if (!prefs) return Fail("expected a profile, found none open");
  // The stored type decides how the script's text is read, and a key that was never stored fails
  // whatever value is expected.
  const auto type = prefs->TypeOf(key);
  if (!type) return Fail(fmt::format("expected '{}' = {}, found no such key stored", key, want));
  switch (*type) {
    case PrefsType::Int: {
      const int32_t found = prefs->GetInt(key);
      int32_t n = 0;
      const auto [end, ec] = std::from_chars(want.data(), want.data() + want.size(), n);
      // The whole text must be a number: "7x" does not match a stored 7.
      if (ec == std::errc() && end == want.data() + want.size() && n == found) return Step::Done;
      return Fail(fmt::format("expected '{}' = {}, found the int {}", key, want, found));
    }
    case PrefsType::Float: {
      const float found = prefs->GetFloat(key);
      float f = 0;
      const auto [end, ec] = std::from_chars(want.data(), want.data() + want.size(), f);
      const bool read = ec == std::errc() && end == want.data() + want.size();
      // The allowance is 0.00001 up to a size of 1 and grows with the expected value beyond that:
      // for 250 it is 0.0025.
      if (read && std::abs(f - found) <= 1e-5f * std::max(1.0f, std::abs(f))) return Step::Done;
      return Fail(fmt::format("expected '{}' = {}, found the float {:g}", key, want, found));
    }
    case PrefsType::String: {
      const std::string found = prefs->GetString(key);
      if (found == want) return Step::Done;
      return Fail(fmt::format("expected '{}' = {}, found the string {}", key, InQuotes(want), InQuotes(found)));
    }
  }
  return Step::Failed;
}

ScriptDriver::Step ScriptDriver::Screenshot(const ScriptLine& line) {
  render::RenderSystem* r = engine.GetSystem<render::RenderSystem>();
  // A skipped screenshot counts as held, so the same script can run with or without a window.
  if (!r || r->Headless()) {
    std::printf("%s:%d: note: screenshot %s skipped: a headless run draws nothing\n", script.Name().c_str(), line.number,
                line.args[0].c_str());
    std::fflush(stdout);
    return Step::Done;
  }
  if (engine.GetTime().frameCount == 0) return Step::Wait;  // nothing drawn yet
  if (r->SaveScreenshot(line.args[0])) return Step::Done;
  return Fail(fmt::format("expected a PNG written to '{}', found the renderer could not write it", line.args[0]));
}

}  // namespace trifront
