#pragma once
// The executable: command line, then the game loop in a window or headless, or one of the
// tool modes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace trifront {

struct AppOptions {
  // The game loop
  bool headless = false;
  std::optional<int64_t> frames;  // stop after this many frames
  std::optional<double> seconds;  // stop after this much game-loop time
  double dt = 1.0 / 60.0;         // seconds per headless frame
  std::optional<uint64_t> seed;   // random seed; drawn afresh each launch otherwise
  bool verbose = false;           // print information lines too
  bool debugDraw = false;         // outline colliders, triggers and the navigation mesh
  int windowWidth = 1280;         // --window WxH: the window's size at start, screen points
  int windowHeight = 720;
  bool windowGiven = false;       // headless runs lay out for --window's size when it is given
  // --safe-area L,T,R,B: pixels in from each edge kept clear of widgets, standing in for a
  // device's camera cutout or rounded corners
  float safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;

  // Where things are
  std::string profilePath;  // --profile, else TRIFRONT_PROFILE, else the user's data folder
  std::string contentDir;   // --content, else the content folder of the source tree
  std::string scene;        // --scene: start here instead of the first scene of the build list
  std::string play;         // --play MODE:ENV:LEVEL: straight into a level, through the menus' choices
  bool autopilot = false;   // --autopilot: the computer plays, through the player's controls

  // Drivers and test switches
  std::string script;      // --script FILE: run a UI script
  std::string screenshot;  // --screenshot FILE: PNG of the last frame
  bool noAdsFill = false;  // every ad load fails
  bool signedOut = false;  // the game service starts signed out

  // Tool modes
  std::string mode;               // "", "prefs" or "check-content"
  std::vector<std::string> args;  // the tool mode's words
};

// Parses the command line and runs the chosen mode; returns the process's exit code
// (0 success, 1 a failed run or check, 2 a bad command line, 3 a headless --play run that
// reached its --frames or --seconds limit before the mission's result).
int RunApp(int argc, char** argv);

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitTimeout = 3;

}  // namespace trifront
