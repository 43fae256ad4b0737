/*
 * Turns script text into a list of checked commands, so that a malformed line is found before any
 * command is handed out. Load reads the file and passes its text to Parse, which splits each line
 * into words, looks the first word up in a grammar table, checks the argument count and then
 * converts or checks the values. The first bad line ends the parse with an error and no script.
 * Blank and comment lines add no entry but still count towards the line numbers.
 */
#include "app/UiScript.h"

#include "platform/engine/FileRead.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace trifront {

namespace {

// Far above any script written by hand.
constexpr size_t kMaxScriptBytes = size_t(4) << 20;

// Argument counts leave out the command word itself.
struct Grammar {
  const char* command;
  int minArgs, maxArgs;  // maxArgs -1: the words from the second on are one text
  const char* usage;
};

// An entry here gets its argument count checked and nothing more; numbers and true/false values
// need their own check in Parse.
constexpr Grammar kGrammar[] = {
    {"wait", 1, 1, "wait SECONDS"},
    {"wait-until-scene", 1, 2, "wait-until-scene NAME [TIMEOUT]"},
    {"click", 1, 1, "click PATH"},
    {"press", 1, 1, "press PATH"},
    {"release", 1, 1, "release PATH"},
    {"drag", 3, 4, "drag PATH DX DY [SECONDS]"},
    {"type", 2, -1, "type PATH TEXT"},
    {"key", 1, 1, "key NAME"},
    {"expect-scene", 1, 1, "expect-scene NAME"},
    {"expect-active", 2, 2, "expect-active PATH true|false"},
    {"expect-text", 1, -1, "expect-text PATH TEXT"},  // an empty TEXT expects an empty label
    {"expect-pref", 2, 2, "expect-pref KEY VALUE"},
    {"screenshot", 1, 1, "screenshot FILE"},
};

// Splits a line into words; false (with why) on an unterminated quote.
bool Words(const std::string& line, std::vector<std::string>& out, std::string& why) {
  size_t i = 0;
  while (i < line.size()) {
    // The carriage return counts as a space, so files with CRLF line ends split the same way.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    // Tested only where a word starts, so a#b stays one word and a quoted "#1" is kept as text.
    if (line[i] == '#') break;
    std::string word;
    // The closing quote ends the word even with no space after it: "a b"c gives the two words a b
    // and c. A quote in the middle of an unquoted word is an ordinary character.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
          continue;
        }
        word += c;
      }
      if (!closed) {
        why = "a quote is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    // An empty pair of quotes arrives here as an empty word and counts as an argument.
    out.push_back(std::move(word));
  }
  return true;
}

// The whole word must be one finite number: 0.5 and -20 pass, while 5s, +5, inf and an empty word
// fail.
bool Number(const std::string& word, double& out) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

std::optional<UiScript> UiScript::Load(const std::string& path, std::string& error) {
  FileRead read = FileRead::Whole(path, kMaxScriptBytes);
  if (!read) {
    error = path + ": cannot read the script: " + read.error;
    return std::nullopt;
  }
  return Parse(path, read.bytes, error);
}

std::optional<UiScript> UiScript::Parse(const std::string& name, const std::string& text, std::string& error) {
  UiScript script;
  script.name = name;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // Captures this line's number, so every error below starts with the script's name and line.
    const auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    ScriptLine line;
    line.number = number;
    line.source = Trim(raw);
    std::vector<std::string> words;
    std::string why;
    if (!Words(raw, words, why)) return fail(why);
    if (words.empty()) continue;
    line.command = words.front();
    const Grammar* g = nullptr;
    for (const Grammar& candidate : kGrammar) {
      if (line.command == candidate.command) g = &candidate;
    }
    if (!g) return fail("unknown command '" + line.command + "'");
    line.args.assign(words.begin() + 1, words.end());
    const int n = static_cast<int>(line.args.size());
    if (n < g->minArgs || (g->maxArgs >= 0 && n > g->maxArgs)) {
      return fail("expected '" + std::string(g->usage) + "', found " + std::to_string(n) + " argument" +
                  (n == 1 ? "" : "s"));
    }
    // For the line: type Menu/Name big   red, the arguments Menu/Name, big and red become
    // Menu/Name and "big red". With only a path the text is empty, so these commands always leave
    // here with exactly two arguments.
    if (g->maxArgs < 0) {
      // PATH, then the rest of the line as one text.
      std::string rest;
      for (size_t k = 1; k < line.args.size(); ++k) rest += (k == 1 ? "" : " ") + line.args[k];
      line.args.resize(1);
      line.args.push_back(rest);
    }
    // Also false when the argument is absent. With `positive` set, zero still passes and only
    // negative numbers are refused.
    const auto number_at = [&](size_t k, double& out, bool positive) -> bool {
      return k < line.args.size() && Number(line.args[k], out) && (!positive || out >= 0);
    };
    if (line.command == "wait" && !number_at(0, line.number1, true)) {
      return fail("wait: expected seconds (a number >= 0), found '" + line.args[0] + "'");
    }
    if (line.command == "wait-until-scene") {
      // The default goes in first and is overwritten only when a timeout was given.
      line.number1 = 10;
      if (line.args.size() > 1 && !number_at(1, line.number1, true)) {
        return fail("wait-until-scene: expected a timeout in seconds, found '" + line.args[1] + "'");
      }
    }
    if (line.command == "drag") {
      // Offsets may be negative, to drag left or up. The grammar's minimum of three arguments
      // makes args[1] and args[2] safe to read in the message.
      if (!number_at(1, line.number1, false) || !number_at(2, line.number2, false)) {
        return fail("drag: expected DX and DY in pixels, found '" + line.args[1] + "' '" + line.args[2] + "'");
      }
      line.number3 = 0.25;
      if (line.args.size() > 3 && !number_at(3, line.number3, true)) {
        return fail("drag: expected seconds (a number >= 0), found '" + line.args[3] + "'");
      }
    }
    if (line.command == "expect-active" && line.args[1] != "true" && line.args[1] != "false") {
      return fail("expect-active: expected true or false, found '" + line.args[1] + "'");
    }
    script.lines.push_back(std::move(line));
  }
  return script;
}

}  // namespace trifront
