#pragma once
// The executable: command line, then the game loop in a window or headless, or one of the
// tool modes.

#include <cstdint>
#include <optional>
#include <string>

namespace trifront {

struct AppOptions {
  bool headless = false;
  std::optional<int64_t> frames;    // stop after this many frames
  std::optional<double> seconds;    // stop after this much real time
  double dt = 1.0 / 60.0;           // seconds per headless frame
  std::optional<uint64_t> seed;     // random seed; a fixed default otherwise
  bool verbose = false;             // print information lines too
};

// Parses the command line and runs the chosen mode; returns the process's exit code
// (0 success, 1 a failed run or check, 2 a bad command line).
int RunApp(int argc, char** argv);

}  // namespace trifront
