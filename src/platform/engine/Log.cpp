/*
 * Makes each message printable once, hands it to every live capture, and only then decides whether
 * it goes to stderr. Captures register their own address on construction and withdraw it on
 * destruction. The shared state is created on first use and has no lock around it, so callers must
 * stay on one thread.
 */
#include "platform/engine/Log.h"

#include "platform/engine/PrintableText.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace trifront {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> printer;
  std::vector<LogCapture*> captures;
  bool printing = true;
  LogLevel printLevel = LogLevel::Info;

  LogState() {
    // spdlog throws when a second logger takes a registered name, so this must run once; the
    // static in State() sees to that.
    printer = spdlog::stderr_color_mt("trifront");
    printer->set_pattern("[%l] %v");
  }
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view raw) {
  LogState& state = State();
  // Messages quote content, stored values and arguments: each stays one readable line.
  const std::string message = PrintableText::Of(raw);
  for (LogCapture* capture : state.captures) capture->lines.push_back({level, message});
  if (!state.printing || level < state.printLevel) return;
  if (level == LogLevel::Error) {
    // Passed as an argument, not as the format, since braces in the message would be read as
    // fields.
    state.printer->error("{}", message);
  } else {
    state.printer->info("{}", message);
  }
}

void Log::SetPrintLevel(LogLevel level) { State().printLevel = level; }
void Log::SetPrinting(bool on) { State().printing = on; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& captures = State().captures;
  // Searches for the address instead of popping the last entry, so captures may end in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::ContainsError(std::string_view fragment) const {
  return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
    return l.level == LogLevel::Error && l.text.find(fragment) != std::string::npos;
  });
}

size_t LogCapture::ErrorCount() const {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [](const Line& l) { return l.level == LogLevel::Error; }));
}

}  // namespace trifront
