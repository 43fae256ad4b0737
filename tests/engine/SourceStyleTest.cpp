// Rules of the engine's contract that the compiler cannot check, checked over every source
// file. A sequence's parameters live in its coroutine frame, which outlives the call that
// started it: a reference parameter (or a lambda sequence's capture by reference) dangles as
// soon as the caller's locals are gone. A class-wide instance is a static inline weak handle,
// declared one way everywhere.

#include "support/Regex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace trifront::testing {
namespace {

// Blanks out template arguments, so `std::function<void(int&)>` taken by value passes.
std::string WithoutTemplateArguments(const std::string& params) {
  std::string out;
  int depth = 0;
  for (char ch : params) {
    if (ch == '<') ++depth;
    if (depth == 0) out += ch;
    if (ch == '>' && depth > 0) --depth;
  }
  return out;
}

// "LINE: TEXT" for each sequence in `source` that takes a reference or captures by one.
std::vector<std::string> ReferenceTakingSequences(const std::string& source) {
  static const std::regex function(R"(\bSequence\s+[\w:]+\s*\(([^)]*)\))");
  static const std::regex lambda(R"(\[([^\]]*)\]\s*\(([^)]*)\)\s*(mutable\s*)?->\s*Sequence\b)");
  std::vector<std::string> found;
  auto note = [&](std::ptrdiff_t at, const std::string& text) {
    const auto line = std::count(source.begin(), source.begin() + at, '\n') + 1;
    found.push_back(std::to_string(line) + ": " + text);
  };
  for (auto it = std::sregex_iterator(source.begin(), source.end(), function); it != std::sregex_iterator(); ++it) {
    if (WithoutTemplateArguments((*it)[1].str()).find('&') != std::string::npos) note(it->position(), it->str());
  }
  for (auto it = std::sregex_iterator(source.begin(), source.end(), lambda); it != std::sregex_iterator(); ++it) {
    const std::string captures = (*it)[1].str(), params = WithoutTemplateArguments((*it)[2].str());
    if (captures.find('&') != std::string::npos || params.find('&') != std::string::npos) {
      note(it->position(), it->str());
    }
  }
  return found;
}

TEST(SourceStyleTest, TheSequenceCheckFindsReferencesAndPassesValues) {
  struct Case {
    const char* source;
    size_t found;
  };
  const Case cases[] = {
      {"Sequence Walk(std::string name, float seconds);", 0},
      {"Sequence Soldier::Patrol(const Route& route) {", 1},
      {"Sequence Take(std::vector<int>&& moved);", 1},
      {"Sequence Call(std::function<void(int&)> fn);", 0},
      {"auto s = [this, n](int count) -> Sequence { co_return; };", 0},
      {"auto s = [&](int count) -> Sequence { co_return; };", 1},
      {"auto s = [this](const Hit& hit) mutable -> Sequence { co_return; };", 1},
      {"SequenceId StartSequence(Sequence sequence, const char* name);", 0},
      {"Sequence& operator=(Sequence&& other) noexcept;", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReferenceTakingSequences(c.source).size(), c.found) << c.source;
}

// "LINE: TEXT" for each class-wide handle in `source` that is not declared static inline.
std::vector<std::string> OtherInstanceSpellings(const std::string& source) {
  static const std::regex declaration(R"(\bstatic\s+(?!inline\b)(const\s+)?(Handle<[\w:]+>|ObjectHandle)\s+\w+\s*;)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), declaration); it != std::sregex_iterator(); ++it) {
    const auto line = std::count(source.begin(), source.begin() + it->position(), '\n') + 1;
    found.push_back(std::to_string(line) + ": " + it->str());
  }
  return found;
}

TEST(SourceStyleTest, TheInstanceCheckFindsOtherSpellings) {
  EXPECT_TRUE(OtherInstanceSpellings("  static inline Handle<PlayServices> instance;  // the one created last").empty());
  EXPECT_EQ(OtherInstanceSpellings("  static Handle<game::Menu> Instance;").size(), 1u);
  EXPECT_EQ(OtherInstanceSpellings("  static ObjectHandle current;").size(), 1u);
  EXPECT_TRUE(OtherInstanceSpellings("  static ObjectHandle Get(const Value& v);").empty());
}

// Calls check(text) for every source file but this one, whose cases are meant to be found.
std::vector<std::string> Offences(std::vector<std::string> (*check)(const std::string&)) {
  std::vector<std::string> offences;
  for (const char* folder : {"src", "tests", "bench"}) {
    const std::filesystem::path root = std::filesystem::path(TRIFRONT_SOURCE_DIR) / folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      if (entry.path().filename() == "SourceStyleTest.cpp") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      for (const auto& found : check(text.str())) {
        offences.push_back(std::filesystem::relative(entry.path(), TRIFRONT_SOURCE_DIR).string() + ":" + found);
      }
    }
  }
  return offences;
}

TEST(SourceStyleTest, NoSequenceTakesAReference) {
  EXPECT_THAT(Offences(&ReferenceTakingSequences), ::testing::IsEmpty()) << "sequences take their parameters by value";
}

TEST(SourceStyleTest, ClassWideInstancesAreStaticInlineHandles) {
  EXPECT_THAT(Offences(&OtherInstanceSpellings), ::testing::IsEmpty());
}

}  // namespace
}  // namespace trifront::testing
