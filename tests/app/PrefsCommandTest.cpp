/*
 * Exercises the "prefs" command by running the real executable and checking its exit code and
 * output. Each command is a process of its own, so a value that one call sets and another reads
 * has passed through the profile file. Some tests open the same file with PrefsStore, to prepare
 * keys or to check that the game's own reader agrees. Exit code 1 stands for a key or profile that
 * cannot be read, 2 for wrong words or values.
 */
#include "platform/engine/PrefsStore.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace trifront {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunProcess;
using testing::TempDir;

class PrefsCommandTest : public ::testing::Test {
 protected:
  // Puts --profile before the command and the given words after it, so each call works on this
  // test's own file.
  ProcessResult Prefs(std::vector<std::string> words, std::vector<std::string> env = {}) {
    std::vector<std::string> argv = {TRIFRONT_BINARY_DIR "/trifront", "--profile", path, "prefs"};
    argv.insert(argv.end(), words.begin(), words.end());
    return RunProcess(argv, env);
  }

  TempDir dir;
  // Only a path: the file does not exist until a test or a command creates it, which the tests on
  // missing profiles rely on.
  std::string path = dir.File("profile.db");
};

TEST_F(PrefsCommandTest, SetThenGetAndDumpEveryTypeSorted) {
  for (const std::vector<std::string>& set : std::vector<std::vector<std::string>>{
           {"set", "currentCash", "int", "-1500"},
           {"set", "EXP", "float", "0.25"},
           {"set", "PlayerName", "string", "Guest 451"},
           {"set", "LastClaimed", "string", ""},
           {"set", "Zarvo_TDM_Scene", "string", "line\nbreak \"quoted\""}}) {
    ProcessResult r = Prefs(set);
    ASSERT_EQ(r.exitCode, 0) << set[1] << ": " << r.err;
  }
  // get prints the bare value and a newline, while dump below adds the type and puts strings in
  // quotes with escapes, which keeps the line break in a value from splitting its line.
  EXPECT_EQ(Prefs({"get", "currentCash"}).out, "-1500\n");
  EXPECT_EQ(Prefs({"get", "EXP"}).out, "0.25\n");
  EXPECT_EQ(Prefs({"get", "PlayerName"}).out, "Guest 451\n");

  ProcessResult dump = Prefs({"dump"});
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  // The order is by byte value, so capitals come before small letters and currentCash is last
  // although it was set first.
  EXPECT_EQ(dump.out,
            "EXP float 0.25\n"
            "LastClaimed string \"\"\n"
            "PlayerName string \"Guest 451\"\n"
            "Zarvo_TDM_Scene string \"line\\nbreak \\\"quoted\\\"\"\n"
            "currentCash int -1500\n");
}

TEST_F(PrefsCommandTest, ValuesBeginningWithADashAreValuesWhereverTheFlagsStand) {
  ASSERT_EQ(Prefs({"set", "currentCash", "int", "-20"}).exitCode, 0);
  ASSERT_EQ(Prefs({"set", "PlayerName", "string", "-ish"}).exitCode, 0);
  ASSERT_EQ(Prefs({"set", "Motto", "string", "--loud"}).exitCode, 0);
  // Here the flag follows the value: a lone dash is stored, and --profile after it is still read
  // as a flag.
  ProcessResult after = RunProcess({TRIFRONT_BINARY_DIR "/trifront", "prefs", "set", "Dash", "string", "-", "--profile", path});
  ASSERT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(Prefs({"get", "currentCash"}).out, "-20\n");
  EXPECT_EQ(Prefs({"get", "PlayerName"}).out, "-ish\n");
  EXPECT_EQ(Prefs({"get", "Motto"}).out, "--loud\n");
  EXPECT_EQ(Prefs({"get", "Dash"}).out, "-\n");
  // The value 5 is already in place, so the dash word after it can only be a flag.
  EXPECT_EQ(Prefs({"set", "k", "int", "5", "-x"}).exitCode, 2) << "an unknown flag is still refused";
}

// Every key stays one word of its one line, whatever it holds.
TEST_F(PrefsCommandTest, DumpQuotesKeysThatAreNotPlainWords) {
  {
    // The inner block closes the store before the command opens the same file from another
    // process.
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("two\nlines", 1);
    store.SetInt("with space", 2);
    store.SetInt("", 3);
    store.SetInt("plain", 4);
  }
  ProcessResult dump = Prefs({"dump"});
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  // Sorting goes by the key itself and not by its quoted form: plain comes before two and with,
  // although a quote mark sorts before any letter.
  EXPECT_EQ(dump.out, "\"\" int 3\nplain int 4\n\"two\\nlines\" int 1\n\"with space\" int 2\n");
}

TEST_F(PrefsCommandTest, WhatTheCommandSetsTheGameReads) {
  ASSERT_EQ(Prefs({"set", "v1.0", "int", "1"}).exitCode, 0);
  ASSERT_EQ(Prefs({"set", "v1.0", "float", "2.5"}).exitCode, 0);  // a new type replaces the old
  PrefsStore store;
  ASSERT_EQ(store.Open(path).status, PrefsOpenStatus::Opened);
  EXPECT_EQ(store.TypeOf("v1.0"), PrefsType::Float);
  // 2.5 has an exact binary form, so comparing floats with equality is sound here.
  EXPECT_EQ(store.GetFloat("v1.0"), 2.5f);
}

TEST_F(PrefsCommandTest, AMissingKeyIsSaidAndExitsOne) {
  ASSERT_EQ(Prefs({"set", "isSound", "int", "1"}).exitCode, 0);
  // Differs from the stored key only in the first letter's case: keys are case-sensitive. The
  // message goes to the error stream and the normal output stays empty, so a caller cannot take it
  // for a value.
  ProcessResult r = Prefs({"get", "IsSound"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("no key \"IsSound\""), std::string::npos) << r.err;
}

TEST_F(PrefsCommandTest, BadWordsAndValuesExitTwoWithoutTouchingTheProfile) {
  struct Case {
    std::vector<std::string> words;
    std::string error;
  };
  // 2147483648 is 2^31, one above the largest 32-bit integer, and 12abc starts with digits but
  // must be refused whole. Each case also has to print the usage line.
  const std::vector<Case> cases = {
      {{"frob"}, "unknown command \"frob\""},
      {{"dump", "extra"}, "dump takes no other words"},
      {{"get"}, "get takes one KEY"},
      {{"get", "a", "b"}, "get takes one KEY"},
      {{"set", "k", "int"}, "set takes KEY TYPE VALUE"},
      {{"set", "k", "bool", "1"}, "unknown type \"bool\""},
      {{"set", "k", "int", "12abc"}, "\"12abc\" is not a valid int"},
      {{"set", "k", "int", "2147483648"}, "out of the 32-bit integer range"},
      {{"set", "k", "float", "fast"}, "\"fast\" is not a valid float"},
  };
  for (const Case& c : cases) {
    ProcessResult r = Prefs(c.words);
    EXPECT_EQ(r.exitCode, 2) << c.words[0] << " " << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("use: trifront prefs dump | get KEY | set KEY int|float|string VALUE"), std::string::npos);
  }
  // Even the set commands with bad values left no file, so the words are checked before a profile
  // is created.
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(PrefsCommandTest, ReadingAMissingProfileFailsAndCreatesNothing) {
  for (const std::vector<std::string>& words : {std::vector<std::string>{"dump"}, {"get", "EW"}}) {
    ProcessResult r = Prefs(words);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(path + ": no such profile"), std::string::npos) << r.err;
  }
  // Reading must not create an empty profile as a side effect, or the next read would no longer
  // report it missing.
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(PrefsCommandTest, TheVariableNamesTheProfileAndTheFlagWins) {
  std::string fromEnv = dir.File("env/profile.db");
  std::string binary = TRIFRONT_BINARY_DIR "/trifront";
  // The env folder does not exist yet, so set also has to create the folders above the profile.
  ProcessResult set = RunProcess({binary, "prefs", "set", "EW", "int", "4"}, {"TRIFRONT_PROFILE=" + fromEnv});
  ASSERT_EQ(set.exitCode, 0) << set.err;
  EXPECT_TRUE(fs::exists(fromEnv));
  EXPECT_EQ(RunProcess({binary, "prefs", "get", "EW"}, {"TRIFRONT_PROFILE=" + fromEnv}).out, "4\n");
  // The key is present in the file named by the variable, so exit code 1 shows that the flag's
  // file, which was never created, was the one consulted.
  EXPECT_EQ(Prefs({"get", "EW"}, {"TRIFRONT_PROFILE=" + fromEnv}).exitCode, 1) << "--profile names another file";
}

TEST_F(PrefsCommandTest, TheDataFolderIsTheDefault) {
  std::string binary = TRIFRONT_BINARY_DIR "/trifront";
  // TRIFRONT_PROFILE is passed as a bare name without a value, since a path in it would take the
  // place of the default. With XDG_DATA_HOME given the profile lands below it; in the second run
  // that is a bare name too, and the path falls back to .local/share below HOME.
  ProcessResult r = RunProcess({binary, "prefs", "set", "EW", "int", "2"},
                               {"TRIFRONT_PROFILE", "XDG_DATA_HOME=" + dir.File("data"), "HOME=" + dir.File("home")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir.File("data/trifront/profile.db")));
  r = RunProcess({binary, "prefs", "set", "EW", "int", "2"},
                 {"TRIFRONT_PROFILE", "XDG_DATA_HOME", "HOME=" + dir.File("home")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir.File("home/.local/share/trifront/profile.db")));
}

TEST_F(PrefsCommandTest, ACorruptProfileIsMovedAsideAndSaidSo) {
  // 4096 question marks are not a database. A command that writes moves such a file aside and
  // starts a new one, so set succeeds and the value can be read back.
  testing::WriteBytes(path, std::string(4096, '?'));
  ProcessResult r = Prefs({"set", "EW", "int", "1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("moved it to " + path + ".corrupt-"), std::string::npos) << r.err;
  EXPECT_EQ(Prefs({"get", "EW"}).out, "1\n");
}

TEST_F(PrefsCommandTest, ReadingADamagedProfileSaysSoAndLeavesItAsItIs) {
  const std::string damaged(4096, '?');
  testing::WriteBytes(path, damaged);
  for (const std::vector<std::string>& words : {std::vector<std::string>{"dump"}, {"get", "EW"}}) {
    ProcessResult r = Prefs(words);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("not a database; it was left untouched"), std::string::npos) << r.err;
  }
  EXPECT_EQ(testing::ReadBytes(path), damaged);
  // The profile must be the only entry in the folder: a read may neither move the file aside, as
  // set does, nor leave any other file next to it.
  for (const auto& e : fs::directory_iterator(dir.Path())) EXPECT_EQ(e.path(), fs::path(path));
}

TEST_F(PrefsCommandTest, AFolderAtTheProfilePathIsRefused) {
  // A folder at the path exists but cannot serve as a profile, so the message has to differ from
  // the one for a missing file.
  fs::create_directory(path);
  ProcessResult r = Prefs({"dump"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find(path + ": cannot open: it is a folder"), std::string::npos) << r.err;
}

TEST_F(PrefsCommandTest, TheGameRefusesToStartOnAProfileItCannotOpen) {
  fs::create_directory(path);
  ProcessResult r = RunProcess({TRIFRONT_BINARY_DIR "/trifront", "--headless", "--frames", "1", "--profile", path});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
  // fs::remove deletes a folder only when it is empty and throws otherwise, so the refused start
  // must not have left anything inside.
  fs::remove(path);
  // The same command now succeeds and creates the profile as a regular file, so the folder was the
  // only reason for the refusal.
  r = RunProcess({TRIFRONT_BINARY_DIR "/trifront", "--headless", "--frames", "1", "--profile", path});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(path));
}

}  // namespace
}  // namespace trifront
