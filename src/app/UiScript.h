#pragma once
// A UI script: one command per line, words separated by spaces, "double quotes" around a
// word with spaces (\" and \\ inside), a word starting with # begins a comment.
//
//   wait SECONDS                  real seconds, also while the game is paused
//   wait-until-scene NAME [TIMEOUT]  the active scene is NAME within TIMEOUT seconds (10)
//   click PATH                    a tap on the centre of the widget
//   press PATH / release PATH     a touch held down, and lifted again later
//   drag PATH DX DY [SECONDS]     a touch from the centre moved by DX, DY pixels (y down)
//                                 over SECONDS (0.25), then lifted
//   type PATH TEXT                a tap on an input field, then TEXT typed (editing goes on
//                                 until `key Return` or a tap elsewhere)
//   key NAME                      an SDL key name pressed and released ("Escape", "Return")
//   expect-scene NAME
//   expect-active PATH true|false the object is active in the hierarchy
//   expect-text PATH TEXT         the object's label (or input field) reads exactly TEXT,
//                                 rich-text tags included
//   expect-pref KEY VALUE         the profile holds KEY with this value (of its stored type)
//   screenshot FILE               a PNG of the last frame; headless runs skip it with a note
//
// PATH is an object path from a root of the active scene or of the kept objects, names
// joined by '/'. TEXT is the rest of the line, words joined by single spaces.

#include <optional>
#include <string>
#include <vector>

namespace trifront {

struct ScriptLine {
  int number = 0;            // in the file, from 1
  std::string source;        // as written, trimmed
  std::string command;
  std::vector<std::string> args;
  double number1 = 0, number2 = 0, number3 = 0;  // the numeric arguments, checked when read
};

class UiScript {
 public:
  // Reads and checks a script. On a missing file or a bad line returns nothing and sets
  // `error` to "FILE:LINE: what is wrong".
  static std::optional<UiScript> Load(const std::string& path, std::string& error);
  static std::optional<UiScript> Parse(const std::string& name, const std::string& text, std::string& error);

  const std::string& Name() const { return name; }
  const std::vector<ScriptLine>& Lines() const { return lines; }

 private:
  std::string name;
  std::vector<ScriptLine> lines;
};

}  // namespace trifront
