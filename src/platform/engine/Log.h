#pragma once
// Log lines at information and error level. Nothing in the game depends on them; tests may
// capture them with LogCapture to check that an error was reported.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {

enum class LogLevel { Info, Error };

class Log {
 public:
  template <class... A>
  static void Info(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
  }
  static void Write(LogLevel level, std::string_view message);

  // Lines below this level are not printed (they still reach captures). Headless runs and
  // tests keep information lines quiet unless asked.
  static void SetPrintLevel(LogLevel level);
  static void SetPrinting(bool on);
};

// Records every line written while it lives; captures nest.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines; }
  bool Contains(std::string_view fragment) const;
  bool ContainsError(std::string_view fragment) const;
  size_t ErrorCount() const;
  void Clear() { lines.clear(); }

 private:
  friend class Log;
  std::vector<Line> lines;
};

}  // namespace trifront
