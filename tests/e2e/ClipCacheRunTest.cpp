// The game keeps the clips it synthesizes in its cache folder, exactly as made, and makes a
// damaged one again.
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Synth.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace trifront {
namespace {

constexpr size_t kHeaderBytes = 40;
constexpr int kStoppedAtItsFrames = 3;  // the run's exit code: the mission goes on

// Each run on a new profile, so that both make the same clips.
testing::ProcessResult RunPool(const testing::TempDir& dir, const std::string& profile) {
  return testing::RunProcess({TRIFRONT_BINARY_DIR "/trifront", "--headless", "--profile", dir.File(profile),
                              "--play", "campaign:pool:1", "--frames", "30"},
                             {"TRIFRONT_CACHE=" + dir.File("cache")});
}

// Each stored clip's samples as the recipe of that name makes them.
std::map<std::string, std::vector<float>> Made() {
  std::map<std::string, std::vector<float>> made;
  for (auto family : {WeaponRecipes(), EffectRecipes(), VoiceRecipes(), AmbienceRecipes()}) {
    for (const ClipRecipe& r : family) {
      std::vector<float> s = r.make();
      synth::Normalize(s, r.peak);
      made.emplace(r.name, std::move(s));
    }
  }
  return made;
}

TEST(ClipCacheRun, TheGameStoresTheClipsItMakesExactlyAsMadeAndMakesADamagedOneAgain) {
  testing::TempDir dir;
  const testing::ProcessResult first = RunPool(dir, "first.db");
  ASSERT_EQ(first.exitCode, kStoppedAtItsFrames) << first.err;
  const auto folder = dir.Path() / "cache" / "clips";
  const auto made = Made();
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    ASSERT_EQ(file.extension(), ".clip") << "no temporary file is left";
    const auto recipe = made.find(file.stem().string());
    ASSERT_NE(recipe, made.end());
    const std::string bytes = testing::ReadBytes(file.string());
    const std::vector<float>& samples = recipe->second;
    ASSERT_EQ(bytes.size(), kHeaderBytes + samples.size() * sizeof(float));
    EXPECT_EQ(std::memcmp(bytes.data() + kHeaderBytes, samples.data(), samples.size() * sizeof(float)), 0);
  }

  // The music starts with the scene, in every run alike.
  const std::string victim = (folder / "music_menu.clip").string();
  ASSERT_TRUE(std::filesystem::exists(victim));
  const std::string good = testing::ReadBytes(victim);
  std::string damaged = good;
  damaged[damaged.size() - 3] ^= 0x40;
  testing::WriteBytes(victim, damaged);
  const testing::ProcessResult second = RunPool(dir, "second.db");
  ASSERT_EQ(second.exitCode, kStoppedAtItsFrames) << second.err;
  EXPECT_NE(second.err.find("checksum does not match; synthesizing the clip again"), std::string::npos) << second.err;
  EXPECT_TRUE(testing::ReadBytes(victim) == good) << "stored again as made";
}

}  // namespace
}  // namespace trifront
