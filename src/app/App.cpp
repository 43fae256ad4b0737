#include "app/App.h"

#include "app/GameLoop.h"
#include "platform/engine/Log.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace trifront {

int RunApp(int argc, char** argv) {
  AppOptions options;
  CLI::App cli{"Trifront: a first-person shooter of campaign missions and team deathmatch.", "trifront"};
  cli.set_help_flag("-h,--help", "Print this help and exit");
  cli.add_flag("--headless", options.headless, "Run without window or sound device, at a fixed frame step");
  auto* frames = cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
  auto* seconds = cli.add_option("--seconds", options.seconds, "Stop after S seconds")->check(CLI::PositiveNumber);
  frames->excludes(seconds);
  cli.add_option("--dt", options.dt, "Seconds per headless frame (default 1/60)")
      ->check(CLI::Range(1e-4, 1.0));
  cli.add_option("--seed", options.seed, "Seed for the random numbers");
  cli.add_flag("-v,--verbose", options.verbose, "Print information log lines");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "trifront: " << e.what() << "\n" << "Run 'trifront --help' for the flags.\n";
    return 2;
  }

  Log::SetPrintLevel(options.verbose ? LogLevel::Info : LogLevel::Error);
  return RunGame(options);
}

}  // namespace trifront
