// Kills writers of one profile at random moments, round after round, and checks after each
// round that every set a writer had acknowledged is still there and that the profile was
// never taken for a damaged one. Writers take turns: a process storing keys as fast as it
// can (reporting each set that returned), the prefs tool's set, and the headless game.
//   trifront_profile_soak [ROUNDS]        (default 220)
// Prints the rounds, the acknowledged sets, those lost and the profiles moved aside; exits 1
// unless none was lost or moved.

#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"
#include "support/TrifrontExecutable.h"

#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace trifront {
namespace {

namespace fs = std::filesystem;

struct Tally {
  int acknowledged = 0;
  int lost = 0;
  int movedAside = 0;
};

pid_t Launch(const std::vector<std::string>& args) {
  const pid_t child = fork();
  if (child != 0) return child;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  freopen("/dev/null", "w", stdout);
  freopen("/dev/null", "w", stderr);
  execv(argv[0], argv.data());
  _exit(127);
}

// Waits up to `ms`, then kills; true when the process ended by itself with exit code 0.
bool KillAfter(pid_t child, int ms) {
  int status = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A writer storing keys in a loop, reporting each set that returned through a pipe.
void StoreUntilKilled(const std::string& profile, int round, int ms, std::map<std::string, int>& expected,
                      Tally& tally) {
  int reports[2];
  if (pipe(reports) != 0) std::abort();
  const pid_t child = fork();
  if (child == 0) {
    close(reports[0]);
    Log::SetPrinting(false);
    PrefsStore store;
    if (!store.Open(profile)) _exit(3);
    for (int n = 0;; ++n) {
      const int value = round * 100000 + n;
      if (!store.SetInt(fmt::format("w{}", n % 50), value)) _exit(4);
      if (write(reports[1], &value, sizeof value) != sizeof value) _exit(5);
    }
  }
  close(reports[1]);
  KillAfter(child, ms);
  int value = 0;
  while (read(reports[0], &value, sizeof value) == sizeof value) {
    expected[fmt::format("w{}", (value % 100000) % 50)] = value;
    ++tally.acknowledged;
  }
  close(reports[0]);
}

// Every acknowledged set must read back as at least what was acknowledged (a later set of
// the same key may have landed after the last report).
void Check(const std::string& profile, std::map<std::string, int>& expected, Tally& tally) {
  if (!fs::exists(profile)) return;  // killed before it made one
  PrefsStore store;
  const PrefsOpenResult r = store.Open(profile, PrefsStore::OpenMode::ExistingOnly);
  if (r.status == PrefsOpenStatus::Recovered || r.status == PrefsOpenStatus::Failed) {
    if (r.status == PrefsOpenStatus::Recovered) ++tally.movedAside;
    fmt::print(stderr, "round check: {}\n", r.error);
    if (r.status == PrefsOpenStatus::Recovered) tally.lost += int(expected.size());
    expected.clear();
    return;
  }
  for (const auto& [key, value] : expected) {
    if (store.GetInt(key) < value) {
      ++tally.lost;
      fmt::print(stderr, "lost: {} holds {}, {} was acknowledged\n", key, store.GetInt(key), value);
    }
  }
}

int Run(int rounds) {
  Log::SetPrinting(false);
  char pattern[] = "/tmp/trifront-soak-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (!made) return 2;
  const fs::path dir = made;
  const std::string profile = (dir / "profile.db").string();
  std::mt19937 random(20261224);
  std::map<std::string, int> expected;
  Tally tally;
  for (int round = 1; round <= rounds; ++round) {
    switch (round % 3) {
      case 0:
        StoreUntilKilled(profile, round, std::uniform_int_distribution<int>(2, 60)(random), expected, tally);
        break;
      case 1: {
        const std::string key = fmt::format("p{}", round % 20);
        const pid_t child = Launch({kTrifront, "--profile", profile, "prefs", "set", key, "int", std::to_string(round)});
        if (KillAfter(child, std::uniform_int_distribution<int>(1, 40)(random))) {
          expected[key] = round;
          ++tally.acknowledged;
        }
        break;
      }
      default: {
        const pid_t child = Launch({kTrifront, "--headless", "--profile", profile, "--seconds", "30", "--seed",
                                    std::to_string(round)});
        KillAfter(child, std::uniform_int_distribution<int>(20, 400)(random));
        break;
      }
    }
    Check(profile, expected, tally);
  }
  fmt::print("profile soak: {} rounds, {} acknowledged sets, {} lost, {} profiles moved aside\n", rounds,
             tally.acknowledged, tally.lost, tally.movedAside);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return tally.lost == 0 && tally.movedAside == 0 ? 0 : 1;
}

}  // namespace
}  // namespace trifront

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 220;
  if (rounds <= 0) {
    fmt::print(stderr, "use: trifront_profile_soak [ROUNDS]\n");
    return 2;
  }
  return trifront::Run(rounds);
}
