/*
 * Turns the command line into an AppOptions and hands it to one of three runs: the prefs tool, the
 * content check or the game. Numbers, the window size and the insets are vetted by a CLI11 check
 * before the callback that stores them, and both use the same parser, so what reaches the options
 * has passed its range. The raw arguments are reordered before parsing so that a prefs value may
 * begin with '-'. A usage error goes to stderr and returns kExitUsage before any run starts.
 */
#include "app/App.h"

#include "app/GameLoop.h"
#include "app/PlayTarget.h"
#include "app/ToolModes.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrintableText.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace trifront {

namespace {
// "1920x1080" into its two numbers; false for anything else or a size no screen has.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  // The second %c catches trailing text: "1920x1080" converts three items, "1920x1080p" four and
  // "1920x" two, so only exactly three will do.
  char x = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return false;
  if (w < 320 || w > 7680 || h < 240 || h > 4320) return false;
  width = w;
  height = h;
  return true;
}

// A number read whole and exactly: one out of range, not finite or followed by anything is a
// usage error, never wrapped, clamped or taken as NaN.
template <class T>
std::optional<T> ReadNumber(const std::string& text, T low, T high) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars skips no blanks, takes no leading '+' and refuses '-' for an unsigned T, so "-1" as
  // a seed fails instead of wrapping.
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars reads "nan" and "inf" as numbers, and NaN would pass the range test below because
    // both of its comparisons are false.
    if (!std::isfinite(value)) return std::nullopt;
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

// An option holding a number from low to high, described as `expected` in its error.
template <class T, class Target>
CLI::Option* AddNumber(CLI::App& cli, const char* name, Target& target, T low, T high, std::string expected,
                       const char* help) {
  // CLI11 runs the check before the callback, which is why the callback may dereference
  // ReadNumber's result; without the check a bad word would dereference an empty optional. The
  // target is captured by reference and has to outlive the parse, while the limits and the wording
  // are copied.
  return cli
      .add_option_function<std::string>(
          name, [&target, low, high](const std::string& text) { target = *ReadNumber<T>(text, low, high); }, help)
      ->check([low, high, expected](const std::string& text) {
        return ReadNumber<T>(text, low, high) ? std::string() : "expected " + expected + ", got '" + text + "'";
      });
}

// "prefs set KEY TYPE VALUE": VALUE is a word even when it begins with '-' ("-5", "-ish").
// The parser takes words beginning with '-' for flags unless "--" comes right after the
// command's name, so the flags among the command's words move before it and "--" follows it.
// Returns the arguments (without the program's name) in order.
std::vector<std::string> PrefsWordsAsWords(const CLI::App& cli, int argc, char** argv) {
  // For example, "--profile p.json prefs set volume int -5 -v" comes back as "--profile p.json -v
  // prefs -- set volume int -5".
  std::vector<std::string> args(argv + 1, argv + argc);
  auto takesValue = [&](const std::string& arg) {
    // An argument with '=' carries its own value, so the word after it is not consumed. Flags have
    // type size 0 and an unknown name gives null; neither takes a word.
    const CLI::Option* option =
        arg.find('=') == std::string::npos ? cli.get_option_no_throw(arg) : nullptr;
    return option && option->get_type_size() != 0;
  };
  size_t at = 0;
  for (; at < args.size() && args[at] != "prefs"; ++at) {
    if (args[at] == "--") return args;
    // Stepping over the value keeps a profile file named "prefs" from being taken for the command.
    if (args[at].starts_with('-') && takesValue(args[at])) ++at;
  }
  if (at >= args.size()) return args;
  std::vector<std::string> out(args.begin(), args.begin() + std::ptrdiff_t(at)), words;
  for (size_t i = at + 1; i < args.size(); ++i) {
    // After the user's own "--" the rest are words as they stand. The "--" itself is dropped,
    // since one is added below.
    if (args[i] == "--") {
      words.insert(words.end(), args.begin() + std::ptrdiff_t(i) + 1, args.end());
      break;
    }
    // With three words collected and "set" first, the next argument is VALUE, whatever it begins
    // with. Elsewhere a leading '-' marks a flag, except for a lone "-", which stays a word.
    const bool value = words.size() == 3 && words[0] == "set";
    if (!value && args[i].size() > 1 && args[i].starts_with('-')) {
      out.push_back(args[i]);
      if (takesValue(args[i]) && i + 1 < args.size()) out.push_back(args[++i]);
    } else {
      words.push_back(args[i]);
    }
  }
  out.push_back("prefs");
  out.push_back("--");
  out.insert(out.end(), words.begin(), words.end());
  return out;
}

// "120,0,0,40" into the four insets; false unless four numbers from 0 to 4000 with commas.
bool ParseSafeArea(const std::string& text, AppOptions& o) {
  float v[4] = {};
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The last number runs to the end of the text, so "1,2,3,4,5" leaves "4,5" for ReadNumber,
    // which refuses it. An empty piece between two commas fails there too.
    const size_t comma = i < 3 ? text.find(',', start) : text.size();
    if (comma == std::string::npos) return false;
    const std::optional<float> x = ReadNumber<float>(text.substr(start, comma - start), 0.0f, 4000.0f);
    if (!x) return false;
    v[i] = *x;
    start = comma + 1;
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
  // Lets the main options be given after a subcommand's name as well as before it.
  cli.fallthrough();

  cli.add_flag("--headless", o.headless, "Run without window or sound device, at a fixed frame step");
  constexpr int64_t kMostFrames = std::numeric_limits<int64_t>::max();
  constexpr double kMostSeconds = 1e9;  // some 30 years
  auto* frames = AddNumber<int64_t>(cli, "--frames", o.frames, 1, kMostFrames,
                                    fmt::format("a whole number from 1 to {}", kMostFrames), "Stop after N frames");
  // The range test is inclusive, so the low limit is the smallest positive normal double, which
  // keeps 0 out.
  auto* seconds = AddNumber<double>(cli, "--seconds", o.seconds, std::numeric_limits<double>::min(), kMostSeconds,
                                    "a number of seconds above 0 and up to 1e9", "Stop after S seconds");
  frames->excludes(seconds);
  AddNumber<double>(cli, "--dt", o.dt, 1e-4, 1.0, "a number of seconds from 0.0001 to 1",
                    "Seconds per headless frame (default 1/60)");
  AddNumber<uint64_t>(cli, "--seed", o.seed, 0, std::numeric_limits<uint64_t>::max(),
                      fmt::format("a whole number from 0 to {}", std::numeric_limits<uint64_t>::max()),
                      "Seed for the random numbers");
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
        // The check parses into a scratch copy, leaving o to the callback.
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
        // Parsed here only for its error message; o.play keeps the text itself.
        std::string error;
        return ParsePlayTarget(text, error) ? std::string() : error;
      })
      ->excludes(scene);
  cli.add_flag("--autopilot", o.autopilot,
               "The computer plays the player, through the on-screen controls (headless too)");

  cli.add_option("--script", o.script, "Run a UI script and exit 0 when every line held, 1 otherwise");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (with --frames)");
  cli.add_flag("--no-ads-fill", o.noAdsFill, "Make every ad load fail");
  cli.add_flag("--signed-out", o.signedOut, "Start the game service signed out");

  auto* prefs = cli.add_subcommand("prefs", "Inspect and edit a profile: dump | get KEY | set KEY int|float|string VALUE");
  prefs->add_option("words", o.args, "dump | get KEY | set KEY TYPE VALUE")->required();

  auto* check = cli.add_subcommand("check-content", "Validate every scene, template and config file; exit 1 on any error");
  // With no subcommand the game runs; two at once are a usage error.
  cli.require_subcommand(0, 1);

  try {
    std::vector<std::string> args = PrefsWordsAsWords(cli, argc, argv);
    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    cli.parse(args);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so this handler has to come before the general one, or
    // --help would end with kExitUsage.
    std::cout << cli.help();
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    std::cerr << "trifront: " << PrintableText::Of(e.what()) << "\nRun 'trifront --help' for the flags.\n";
    return kExitUsage;
  }
  // A limit in seconds does not satisfy this, and it cannot be given alongside --frames because
  // the two exclude each other.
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
