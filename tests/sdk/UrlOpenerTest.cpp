/*
 * Checks which addresses may be opened and how an accepted one reaches the desktop. Reject
 * decides, giving a reason or an empty string. The desktop opener then passes the address to
 * xdg-open as one argument, and the recording opener only keeps it in a list. Spawning is replaced
 * by a lambda in some tests, while the last one starts a real process through a script placed
 * first in PATH.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/DesktopUrlOpener.h"
#include "platform/sdk/RecordingUrlOpener.h"
#include "platform/sdk/SdkSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace trifront::testing {
namespace {

TEST(UrlOpener, OnlyWebAddressesWithAHostAreOpened) {
  struct Case {
    const char* url;
    bool ok;
  };
  // The scheme may be in capitals, but it must be http or https and be followed by a host. Blanks
  // and control characters are refused wherever they stand, as is a leading dash, which a program
  // could take for an option.
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a?b=c#d", true},
      {"https://store.example.com/store/apps/details?id=com.example.game", true},
      {"", false},
      {"example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https:example.com", false},
      {"-https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"https://example.com/\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlOpener::Reject(c.url).empty(), c.ok) << c.url;
  // The prefix has 20 characters, so this address is 2120 long and must be refused for its length
  // alone.
  EXPECT_FALSE(UrlOpener::Reject("https://example.com/" + std::string(2100, 'a')).empty());
}

TEST(UrlOpener, TheDesktopOpenerGetsTheAddressAsItsOneArgument) {
  std::vector<std::vector<std::string>> spawned;
  DesktopUrlOpener opener([&](const char* program, char* const argv[]) {
    std::vector<std::string> call{program};
    // The argument list ends with a null pointer, as exec expects. The program's name is stored
    // first and argv[0] repeats it, which is why "xdg-open" is expected twice below.
    for (char* const* a = argv; *a; ++a) call.emplace_back(*a);
    spawned.push_back(call);
    return 0;
  });
  // Full of characters a shell would act on, but without blanks or control characters, so it
  // passes the address check and must arrive unchanged.
  const std::string tricky = "https://example.com/?q=$(touch${IFS}x);echo`id`|cat&&'\"";
  EXPECT_TRUE(opener.Open(tricky));
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", "xdg-open", tricky}));
}

TEST(UrlOpener, BadAddressesAreRefusedWithAnErrorAndNothingStarts) {
  int spawns = 0;
  // Counts the call and returns 0, which the opener takes as a successful start.
  DesktopUrlOpener desktop([&](const char*, char* const*) { return ++spawns, 0; });
  RecordingUrlOpener recording;
  for (const char* url : {"file:///etc/passwd", "sh -c reboot", ""}) {
    LogCapture log;
    EXPECT_FALSE(desktop.Open(url));
    EXPECT_FALSE(recording.Open(url));
    // One error from each opener. The log is captured anew for each address, so the count does not
    // add up over the loop.
    EXPECT_EQ(log.ErrorCount(), 2u) << url;
  }
  EXPECT_EQ(spawns, 0);
  EXPECT_TRUE(recording.Opened().empty());
  EXPECT_TRUE(recording.Open("https://example.com"));
  EXPECT_EQ(recording.Opened(), (std::vector<std::string>{"https://example.com"}));
}

// With a stand-in xdg-open first in PATH, the real spawn must hand it the address untouched:
// had a shell seen it, the command substitution would have made the marker file.
TEST(UrlOpener, AHeadlessSdkRecordsWhatTheGameOpens) {
  TempDir folder;
  Engine engine;
  // With no window asked for, the SDK installs the recording opener, and no browser starts.
  SdkSystem& sdk = SdkSystem::Install(engine, {folder.Path(), false, false, false});
  ASSERT_NE(sdk.RecordedUrls(), nullptr);
  ASSERT_TRUE(engine.GetService<UrlOpener>()->Open("https://example.com/terms"));
  EXPECT_EQ(sdk.RecordedUrls()->Opened(), std::vector<std::string>{"https://example.com/terms"});
}

TEST(UrlOpener, NoShellSeesTheAddress) {
  TempDir dir;
  const std::string fake = dir.File("xdg-open");
  // The script writes its argument count and first argument to a temporary file and then renames
  // it, so the loop waiting for "args" never finds it half written.
  WriteBytes(fake, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args.tmp\"\n"
                   "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n");
  ASSERT_EQ(::chmod(fake.c_str(), 0755), 0);
  const char* oldPath = std::getenv("PATH");
  // Copied at once, because the setenv below may make the pointer from getenv invalid.
  const std::string savedPath = oldPath ? oldPath : "";
  ::setenv("PATH", (dir.Path().string() + ":" + savedPath).c_str(), 1);
  // A shell would expand ${IFS} to a blank and run touch. Written this way the address holds no
  // blank itself and is not refused before the spawn.
  const std::string url = "https://example.com/?a=$(touch${IFS}" + dir.File("pwned") + ");b=`touch${IFS}" +
                          dir.File("pwned2") + "`";
  bool opened = false;
  {
    DesktopUrlOpener opener;
    opened = opener.Open(url);
    // The script runs in its own process, so its file may come later than Open returns: waits up
    // to 500 times 10 ms, or 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(dir.File("args")); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ::setenv("PATH", savedPath.c_str(), 1);
  // Asserted only after PATH is restored, since a failed ASSERT leaves the test at once and later
  // tests would inherit the changed PATH.
  ASSERT_TRUE(opened);
  EXPECT_EQ(ReadBytes(dir.File("args")), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("pwned2")));
}

}  // namespace
}  // namespace trifront::testing
