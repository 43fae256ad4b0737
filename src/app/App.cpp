#include "app/App.h"

#include "app/GameLoop.h"
#include "app/PlayTarget.h"
#include "app/ToolModes.h"
#include "platform/engine/Log.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>

namespace trifront {

namespace {
// "1920x1080" into its two numbers; false for anything else or a size no screen has.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return false;
  if (w < 320 || w > 7680 || h < 240 || h > 4320) return false;
  width = w;
  height = h;
  return true;
}

// "120,0,0,40" into the four insets; false unless four numbers from 0 to 4000 with commas.
bool ParseSafeArea(const std::string& text, AppOptions& o) {
  float v[4] = {};
  int used = 0;
  if (std::sscanf(text.c_str(), "%f,%f,%f,%f%n", &v[0], &v[1], &v[2], &v[3], &used) != 4) return false;
  if (static_cast<size_t>(used) != text.size()) return false;
  for (float x : v) {
    if (!(x >= 0 && x <= 4000)) return false;
  }
  o.safeLeft = v[0];
  o.safeTop = v[1];
  o.safeRight = v[2];
  o.safeBottom = v[3];
  return true;
}
}  // namespace

int RunApp(int argc, char** argv) {
  AppOptions o;
  CLI::App cli{"Trifront: a first-person shooter of campaign missions and team deathmatch.", "trifront"};
  cli.set_help_flag("-h,--help", "Print this help and exit");
  cli.fallthrough();

  cli.add_flag("--headless", o.headless, "Run without window or sound device, at a fixed frame step");
  auto* frames = cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::PositiveNumber);
  auto* seconds = cli.add_option("--seconds", o.seconds, "Stop after S seconds")->check(CLI::PositiveNumber);
  frames->excludes(seconds);
  cli.add_option("--dt", o.dt, "Seconds per headless frame (default 1/60)")->check(CLI::Range(1e-4, 1.0));
  cli.add_option("--seed", o.seed, "Seed for the random numbers");
  cli.add_flag("-v,--verbose", o.verbose, "Print information log lines");
  cli.add_flag("--debug-draw", o.debugDraw, "Draw colliders, trigger volumes and the navigation mesh as lines (F3 toggles)");
  cli.add_option_function<std::string>(
         "--window",
         [&o](const std::string& size) { o.windowGiven = ParseWindowSize(size, o.windowWidth, o.windowHeight); },
         "Window size at start, WxH (default 1280x720); headless, the screen size laid out for (default 1920x1080)")
      ->check([](const std::string& size) {
        int w = 0, h = 0;
        return ParseWindowSize(size, w, h) ? std::string() : "expected WIDTHxHEIGHT from 320x240 to 7680x4320, got '" + size + "'";
      });
  cli.add_option_function<std::string>(
         "--safe-area", [&o](const std::string& insets) { ParseSafeArea(insets, o); },
         "Pixels in from the left, top, right and bottom edges that widgets keep clear of, L,T,R,B")
      ->check([](const std::string& insets) {
        AppOptions scratch;
        return ParseSafeArea(insets, scratch) ? std::string()
                                              : "expected four pixel counts from 0 to 4000, LEFT,TOP,RIGHT,BOTTOM, got '" +
                                                    insets + "'";
      });

  cli.add_option("--profile", o.profilePath, "Profile file (default: $TRIFRONT_PROFILE, else the data folder)");
  cli.add_option("--content", o.contentDir, "Content folder (default: the game's content/)")->check(CLI::ExistingDirectory);
  auto* scene = cli.add_option("--scene", o.scene, "Start in this scene instead of the first of the build list");
  cli.add_option("--play", o.play, "Start straight into a level: campaign|tdm:ENV:LEVEL (ENV 1-3 or pool, tunnel, forest)")
      ->check([](const std::string& text) {
        std::string error;
        return ParsePlayTarget(text, error) ? std::string() : error;
      })
      ->excludes(scene);

  cli.add_option("--script", o.script, "Run a UI script and exit 0 when every line held, 1 otherwise");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (with --frames)");
  cli.add_flag("--no-ads-fill", o.noAdsFill, "Make every ad load fail");
  cli.add_flag("--signed-out", o.signedOut, "Start the game service signed out");

  auto* prefs = cli.add_subcommand("prefs", "Inspect and edit a profile: dump | get KEY | set KEY int|float|string VALUE");
  prefs->add_option("words", o.args, "dump | get KEY | set KEY TYPE VALUE")->required();
  auto* check = cli.add_subcommand("check-content", "Validate every scene, template and config file; exit 1 on any error");
  cli.require_subcommand(0, 1);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    std::cerr << "trifront: " << e.what() << "\nRun 'trifront --help' for the flags.\n";
    return kExitUsage;
  }
  if (!o.screenshot.empty() && !o.frames) {
    std::cerr << "trifront: --screenshot needs --frames N\n";
    return kExitUsage;
  }

  Log::SetPrintLevel(o.verbose ? LogLevel::Info : LogLevel::Error);
  if (prefs->parsed()) {
    o.mode = "prefs";
    return RunPrefsCommand(o);
  }
  if (check->parsed()) {
    o.mode = "check-content";
    return RunCheckContent(o);
  }
  return RunGame(o);
}

}  // namespace trifront
