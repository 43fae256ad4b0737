#pragma once
// Runs the built game headless on a profile of its own, with a UI script, and reads and
// writes that profile between runs.

#include "game/profile/ProfileKeys.h"
#include "platform/engine/PrefsStore.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace trifront::testing {

class GameRun : public ::testing::Test {
 protected:
  TempDir dir;

  std::string ProfilePath() const { return dir.File("profile.db"); }

  // Runs the script (lines joined by newlines) from the first scene of the build list.
  ProcessResult Play(const std::string& script, std::vector<std::string> flags = {}) {
    const std::string file = dir.File("script-" + std::to_string(++runs) + ".txt");
    WriteBytes(file, script);
    std::vector<std::string> argv = {TRIFRONT_BINARY_DIR "/trifront", "--headless", "--profile", ProfilePath(),
                                     "--script", file, "--seconds", "120"};
    argv.insert(argv.end(), flags.begin(), flags.end());
    // The environment scenes build navigation meshes: keep their cache out of the user's.
    std::vector<std::string> env = {"TRIFRONT_CACHE=" + dir.File("cache")};
    if (!wallClock.empty()) env.push_back("TRIFRONT_CLOCK=" + wallClock);
    return RunProcess(argv, env);
  }
  // The local time the device's wall clock stands at when a run starts ("YYYY-MM-DD HH:MM:SS");
  // empty: the system's clock.
  std::string wallClock;
  // Script lines that name stored keys by their constants.
  static std::string ExpectPref(const char* key, const std::string& value) {
    return std::string("expect-pref ") + key + " " + value + "\n";
  }

  // Level 1 of an environment opens with an intro that hides the HUD; a tap skips it.
  static std::string PastTheIntro() { return "wait 0.2\nclick Mission/Levels/Level_1/Start/Intro/SkipLayer/Tap\n"; }

  // From the main menu into level 1 of the pool environment's campaign, once the ads the
  // consent scene asked for have loaded, past the level's intro.
  static std::string IntoFirstPoolLevel() {
    return "wait-until-scene MainMenu\n"
           "wait 0.5\n"
           "click MenuCanvas/MainPanel/Play\n"
           "click MenuCanvas/ModePanel/Campaign\n"
           "click MenuCanvas/EnvironmentPanel/Pool\n"
           "click MenuCanvas/LevelPanel/Page0/Level1\n"
           "wait-until-scene PoolParty_Gameplay\n" +
           PastTheIntro();
  }

  // The run held every line of its script.
  static void ExpectHeld(const ProcessResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  }

  // A first launch that accepted the consent and chose a flag: the profile a returning player has.
  void ReturningPlayer() {
    ExpectHeld(Play("click Consent/Dialog/Card/Accept\n"
                    "wait-until-scene MainMenu\n"
                    "click MenuCanvas/FlagPanel/Flag0\n"
                    "click MenuCanvas/ProfilePanel/ProfilePage/Back\n"
                    "expect-active MenuCanvas/MainPanel true\n"));
  }

  // The profile between runs; the game is not running.
  template <class F>
  void EditProfile(F edit) {
    PrefsStore prefs;
    ASSERT_TRUE(prefs.Open(ProfilePath(), PrefsStore::OpenMode::ExistingOnly));
    edit(prefs);
  }
  void SetInt(const std::string& key, int value) {
    EditProfile([&](PrefsStore& p) { p.SetInt(key, value); });
  }
  // Null when the key was never written.
  std::optional<PrefsValue> Stored(const std::string& key) {
    std::optional<PrefsValue> v;
    EditProfile([&](PrefsStore& p) {
      if (const PrefsValue* found = p.Find(key)) v = *found;
    });
    return v;
  }

 private:
  int runs = 0;
};

}  // namespace trifront::testing
