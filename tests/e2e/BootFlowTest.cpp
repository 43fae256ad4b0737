// Start-up end to end: the consent dialog, the first-run guide through flag and profile, and
// the profile a new player starts with.

#include "e2e/GameRun.h"

#include "support/Regex.h"

namespace trifront::testing {
namespace {

// Takes the game through its start-up on a fresh profile and checks what the dialog and panels
// show and what gets stored. Script lines are judged while the game runs and reach the test
// through the exit code; Stored and FirstGuestName open the profile once the process has ended.
// Play calls within one test share a profile, so a later launch sees what an earlier one saved,
// and their order matters. FirstGuestName gives each launch a profile of its own instead.
class BootFlowTest : public GameRun {};

TEST_F(BootFlowTest, ANewPlayerAcceptsAndIsLedThroughFlagAndProfile) {
  const auto run = Play(
      "expect-scene Consent\n"
      "expect-active Consent/Dialog true\n"
      "click Consent/Dialog/Card/Accept\n"
      "wait-until-scene MainMenu\n"
      "expect-active MenuCanvas/FlagPanel true\n"
      "expect-active MenuCanvas/MainPanel false\n"
      "click MenuCanvas/FlagPanel/Flag7\n"
      "expect-active MenuCanvas/FlagPanel false\n"
      "expect-active MenuCanvas/ProfilePanel true\n"
      "expect-active MenuCanvas/ProfilePanel/Hint true\n" +
      ExpectPref(keys::kSelectedFlagID, "7") + ExpectPref(keys::kIsOT, "1") + ExpectPref(keys::kIsOT1, "1") +
      ExpectPref(keys::kCurrentCash, "0") + ExpectPref(keys::kGrenadeCounter, "3") +
      "expect-text MenuCanvas/MainPanel/Cash 0\n"
      "expect-text MenuCanvas/MainPanel/Progress/PoolCard/Counter 1/100\n"
      "expect-text MenuCanvas/MainPanel/Progress/TunnelCard/Counter 1/100\n"
      "expect-text MenuCanvas/MainPanel/Progress/ForestCard/Counter 1/100\n"
      "click MenuCanvas/ProfilePanel/ProfilePage/Back\n"
      "expect-active MenuCanvas/MainPanel true\n");
  ExpectHeld(run);

  // No seed is passed, so the name differs from run to run: the test checks its shape, then builds
  // the second script from the value it read.
  const auto name = Stored(keys::kPlayerName);
  // Must be an ASSERT: the next line dereferences the optional and takes the string out of the
  // variant, which is only valid once both are known to hold.
  ASSERT_TRUE(name && std::holds_alternative<std::string>(*name));
  const std::string& guest = std::get<std::string>(*name);
  // regex_match has to cover the whole name. The number runs from 100 to 99999 without a leading
  // zero, so Guest_100 passes while Guest_42 and Guest_099 do not.
  EXPECT_TRUE(std::regex_match(guest, std::regex("Guest_[1-9][0-9]{2,4}"))) << guest;
  EXPECT_EQ(Stored(keys::kIsFirstTime), PrefsValue(1));

  // The menu shows the stored name, and opens on its main panel from now on.
  ExpectHeld(Play("wait-until-scene MainMenu\n"
                  "expect-active MenuCanvas/MainPanel true\n"
                  "expect-active MenuCanvas/FlagPanel false\n"
                  "expect-text MenuCanvas/MainPanel/Name " + guest + "\n"));
}

TEST_F(BootFlowTest, ANewPlayersFirstTypingReplacesTheGuestNameAndAnEmptiedNameIsNotStored) {
  const std::string toProfile =
      "click Consent/Dialog/Card/Accept\n"
      "wait-until-scene MainMenu\n"
      "click MenuCanvas/FlagPanel/Flag0\n"
      "click MenuCanvas/ProfilePanel/Hint/Ok\n";
  // The counter of 9 is the length of "Night Owl" alone, which proves that nothing of the guest
  // name is left. The added s makes ten characters, and the ten Backspaces further down match that
  // exactly; a longer name here needs more of them.
  ExpectHeld(Play(toProfile +
                  "type MenuCanvas/ProfilePanel/ProfilePage/NameField \"Night Owl\"\n"
                  "key Return\n"
                  "expect-text MenuCanvas/ProfilePanel/ProfilePage/Counter 9/20\n"
                  "click MenuCanvas/ProfilePanel/ProfilePage/Back\n" +
                  ExpectPref(keys::kPlayerName, "\"Night Owl\"") +
                  "expect-text MenuCanvas/MainPanel/Name \"Night Owl\"\n"
                  // A chosen name is edited where it ends.
                  "click MenuCanvas/MainPanel/Avatar\n"
                  "type MenuCanvas/ProfilePanel/ProfilePage/NameField s\n"
                  "key Return\n"
                  "click MenuCanvas/ProfilePanel/ProfilePage/Back\n" +
                  ExpectPref(keys::kPlayerName, "\"Night Owls\"") +
                  // Emptied, the name stays what it was.
                  "click MenuCanvas/MainPanel/Avatar\n"
                  "click MenuCanvas/ProfilePanel/ProfilePage/NameField\n"
                  "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                  "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                  "key Return\n"
                  "click MenuCanvas/ProfilePanel/ProfilePage/Back\n" +
                  ExpectPref(keys::kPlayerName, "\"Night Owls\"") +
                  "expect-text MenuCanvas/MainPanel/Name \"Night Owls\"\n"));
}

// The guest name a first launch draws for a profile of its own in dir.
std::string FirstGuestName(const TempDir& dir, const std::string& profile, std::vector<std::string> flags) {
  // Script and profile are both named after the argument, so "a.db" comes with "a.db.txt" and
  // several calls can share one folder without overwriting each other.
  const std::string script = dir.File(profile + ".txt");
  WriteBytes(script, "click Consent/Dialog/Card/Accept\nwait-until-scene MainMenu\n");
  std::vector<std::string> argv = {TRIFRONT_BINARY_DIR "/trifront", "--headless", "--profile", dir.File(profile),
                                   "--script", script, "--seconds", "60"};
  argv.insert(argv.end(), flags.begin(), flags.end());
  const ProcessResult run = RunProcess(argv);
  // An EXPECT, since ASSERT macros return void and cannot be used in a function that returns a
  // string.
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  PrefsStore prefs;
  // A profile that cannot be opened yields an empty name. Two of those would be equal and so fail
  // the unseeded comparison.
  if (!prefs.Open(dir.File(profile), PrefsStore::OpenMode::ExistingOnly)) return "";
  return prefs.GetString(keys::kPlayerName);
}

TEST_F(BootFlowTest, NewPlayersDrawTheirOwnGuestNamesUnlessTheRunIsSeeded) {
  const std::string a = FirstGuestName(dir, "a.db", {});
  const std::string b = FirstGuestName(dir, "b.db", {});
  EXPECT_NE(a, b);  // one chance in tens of thousands of drawing the same
  // Two separate profiles with the same seed must agree, so the name has to follow from the seed
  // and not from the profile or the time.
  EXPECT_EQ(FirstGuestName(dir, "c.db", {"--seed", "7"}), FirstGuestName(dir, "d.db", {"--seed", "7"}));
}

// Three launches on one profile: declined, asked again and accepted, then not asked. Declining
// still leads on to the main menu.
TEST_F(BootFlowTest, ADeclinedConsentAsksAgainAndAnAcceptedOneNever) {
  ExpectHeld(Play("expect-active Consent/Dialog true\n"
                  "click Consent/Dialog/Card/Decline\n"
                  "wait-until-scene MainMenu\n"));
  EXPECT_EQ(Stored(keys::kIsFirstTime), std::nullopt) << "a decline stores nothing";
  ExpectHeld(Play("expect-active Consent/Dialog true\n"
                  "click Consent/Dialog/Card/Accept\n"
                  "wait-until-scene MainMenu\n"));
  // The dialog is checked before the wait for the menu, while the start-up scene is still the one
  // to look at.
  ExpectHeld(Play("expect-active Consent/Dialog false\n"
                  "wait-until-scene MainMenu\n"));
}

TEST_F(BootFlowTest, TheConsentLinksOpenTheConfiguredAddresses) {
  // Following a link must neither accept nor decline, hence the check that the scene is still
  // Consent. The wait outlasts the note, which has to vanish by itself.
  const auto run = Play("click Consent/Dialog/Card/Privacy\n"
                        "expect-active LinkToast/Note true\n"
                        "click Consent/Dialog/Card/Terms\n"
                        "expect-scene Consent\n"
                        "wait 2\n"
                        "expect-active LinkToast/Note false\n",
                        {"-v"});
  ExpectHeld(run);
  // Both streams are searched together, so it does not matter which one the log goes to.
  const std::string log = run.out + run.err;
  EXPECT_NE(log.find("privacy-policy"), std::string::npos) << log;
  EXPECT_NE(log.find("terms-and-conditions"), std::string::npos) << log;
}

TEST_F(BootFlowTest, TheMenusStoreLinksSayTheyAreOpening) {
  ReturningPlayer();
  // The first note must be gone before MoreGames is clicked; otherwise the last line could pass on
  // the note RateUs left. The label ends in the single ellipsis character, not three dots.
  ExpectHeld(Play("wait-until-scene MainMenu\n"
                  "click MenuCanvas/MainPanel/RateUs\n"
                  "expect-active LinkToast/Note true\n"
                  "expect-text LinkToast/Note/Label \"Opening\u2026\"\n"
                  "wait 2\n"
                  "expect-active LinkToast/Note false\n"
                  "click MenuCanvas/MainPanel/MoreGames\n"
                  "expect-active LinkToast/Note true\n"));
}

}  // namespace
}  // namespace trifront::testing
