#pragma once
// Runs a UI script (UiScript.h) inside the game loop, one line after another, as a player
// would: touches and keys go in through the renderer's event queue and reach the game the
// next frame, like the window's own. A tap, press or drag first checks that the widget is
// active, interactable, on screen and not covered at its centre.
//
// The driver runs at the end of the input phase (added after the other systems), so a line
// sees what the touches of the line before did. Exit codes: 0 when every line held, 1 at the
// first line that did not (printed with what was expected and what was found) or when the
// run ends before the script does.

#include "app/UiScript.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <map>
#include <string>

namespace trifront {

class Engine;
class SceneObject;

class ScriptDriver : public EngineSystem {
 public:
  ScriptDriver(Engine& engine, UiScript script);

  bool Finished() const { return finished; }
  int ExitCode() const { return failed ? 1 : 0; }
  // The loop stopped (a frame limit, the game quitting) while the script had lines left:
  // the line running fails with `why`, unless all it waited for was its input's delivery.
  int Stop(const std::string& why);

  void BeginFrame() override;

 private:
  enum class Step { Done, Wait, Failed };
  Step Run(const ScriptLine& line);
  Step Fail(const std::string& what);
  Step Tap(const ScriptLine& line, bool typing);
  Step Press(const ScriptLine& line);
  Step Release(const ScriptLine& line);
  Step Drag(const ScriptLine& line);
  Step Key(const ScriptLine& line);
  Step ExpectText(const ScriptLine& line);
  Step ExpectPref(const ScriptLine& line);
  Step Screenshot(const ScriptLine& line);
  // Finds the widget at PATH and where a touch on it lands; false after failing the line.
  bool Aim(const std::string& path, SceneObject*& object, Vec2& point);
  void Pointer(input::InputEvent::Type type, int id, Vec2 position, Vec2 delta = {0, 0});
  int FreePointer() const;
  double Now() const;

  Engine& engine;
  UiScript script;
  size_t current = 0;
  int phase = 0;        // progress of the current line
  size_t startedLine = SIZE_MAX;
  double started = 0;   // real time the current line started
  bool awaitingDelivery = false;  // all that is left of the line is its events arriving
  bool finished = false, failed = false;

  // The current line's touch.
  int pointer = 0;
  Vec2 from{0, 0}, at{0, 0};
  ObjectHandle typedInto;  // the field of a type line
  struct Held {
    int pointer;
    Vec2 position;
  };
  std::map<std::string, Held> held;  // touches of press lines, by path
};

}  // namespace trifront
