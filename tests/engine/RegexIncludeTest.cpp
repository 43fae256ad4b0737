// GCC 12 warns, falsely, inside <regex> in the sanitized builds, where warnings are errors:
// tests take <regex> through support/Regex.h, which silences that warning for it alone.
// Checked here so that the main run says so before the sanitized build fails on it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace trifront {
namespace {

namespace fs = std::filesystem;

TEST(RegexInclude, OnlyTheSupportHeaderIncludesRegex) {
  const fs::path root = TRIFRONT_SOURCE_DIR;
  for (const char* folder : {"src", "tests", "bench", "fuzz"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      if (entry.path() == root / "tests/support/Regex.h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      EXPECT_EQ(text.str().find(std::string("#include ") + "<regex>"), std::string::npos)
          << entry.path().lexically_relative(root).string() << ": include \"support/Regex.h\" instead of <regex>";
    }
  }
}

}  // namespace
}  // namespace trifront
