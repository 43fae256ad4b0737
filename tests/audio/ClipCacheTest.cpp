/*
 * Checks that synthesized clips can be kept on disk and read back unchanged, and that a file which
 * does not fit is never used. The fixture makes one real clip from the first weapon recipe, and
 * the tests pass its name, key and samples through Store and then Load. Two kinds of failure are
 * kept apart: a missing file or another key is a miss without an error, while a damaged file or a
 * folder that cannot be written is logged.
 */
#include "platform/audio/ClipCache.h"

#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Synth.h"
#include "platform/engine/CacheFiles.h"
#include "platform/engine/Log.h"
#include "support/DamagedFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>

namespace trifront {
namespace {

class ClipCacheTest : public ::testing::Test {
 protected:
  // The samples are brought to the recipe's peak before they are stored, and the same peak goes
  // into the key. The folder must be declared before the cache, which is built from its path.
  ClipCacheTest() : cache(dir.Path() / "clips") {
    const ClipRecipe& recipe = WeaponRecipes().front();
    name = recipe.name;
    samples = recipe.make();
    synth::Normalize(samples, recipe.peak);
    key = ClipCache::KeyFor(name, recipe.peak);
  }
  std::string File() const { return cache.FileFor(name).string(); }

  testing::TempDir dir;
  ClipCache cache;
  std::string name;
  std::vector<float> samples;
  uint64_t key = 0;
};

TEST_F(ClipCacheTest, StoredSamplesComeBackBitForBit) {
  // The made samples, and values a careless copy would change: the smallest subnormal, -0.
  std::vector<float> odd = samples;
  odd.push_back(std::numeric_limits<float>::denorm_min());
  odd.push_back(-0.0f);
  for (const std::vector<float>* s : {&samples, &odd}) {
    ASSERT_TRUE(cache.Store(name, key, *s));
    const auto loaded = cache.Load(name, key);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), s->size());
    // Compares bytes because == on floats takes -0 and 0 for equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(loaded->data(), s->data(), s->size() * sizeof(float)), 0);
  }
}

TEST_F(ClipCacheTest, MissingFileOrAnotherBuildsClipIsAQuietMiss) {
  LogCapture log;
  EXPECT_FALSE(cache.Load(name, key));
  ASSERT_TRUE(cache.Store(name, key, samples));
  // A key one higher stands in for a clip stored by another build: the file is there and whole,
  // but must not be used.
  EXPECT_FALSE(cache.Load(name, key + 1));
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(ClipCacheTest, TheKeyFollowsTheProgramTheNameAndTheLevel) {
  ASSERT_FALSE(ProgramBuildId().empty()) << "without a build identity the cache stays off";
  // Finding no other character means that the identity consists of lowercase hex digits only.
  EXPECT_EQ(ProgramBuildId().find_first_not_of("0123456789abcdef"), std::string_view::npos);
  EXPECT_NE(key, 0u);
  EXPECT_EQ(ClipCache::KeyFor(name, WeaponRecipes().front().peak), key);
  EXPECT_NE(ClipCache::KeyFor(name + "x", WeaponRecipes().front().peak), key);
  EXPECT_NE(ClipCache::KeyFor(name, WeaponRecipes().front().peak * 0.5f), key);
}

TEST_F(ClipCacheTest, NothingIsStoredOrReadWithoutAFolderOrAKey) {
  // A key of 0 counts as no key, which is why the key test above insists on a value other than 0.
  EXPECT_FALSE(cache.Store(name, 0, samples));
  EXPECT_FALSE(std::filesystem::exists(File()));
  const ClipCache off({});
  EXPECT_FALSE(off.Enabled());
  EXPECT_FALSE(off.Store(name, key, samples));
  EXPECT_FALSE(off.Load(name, key));
}

TEST_F(ClipCacheTest, DamagedFileIsLoggedAndNotUsed) {
  // Each case spoils a good file in one way and names the message it must cause. Four bytes are
  // one sample, so the cut and padded files cover lengths that are off by a whole sample and by a
  // part of one. The byte flipped in the middle leaves the length and the header intact, so only
  // the checksum can notice it.
  const testing::DamageCase cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, "shorter than its header"},
      {"cut inside the header", [](std::string& b) { b.resize(20); }, "shorter than its header"},
      {"a sample short", [](std::string& b) { b.resize(b.size() - 4); }, "cut short"},
      {"cut inside a sample", [](std::string& b) { b.resize(b.size() - 1); }, "cut short"},
      {"padded", [](std::string& b) { b += "xxxx"; }, "cut short"},
      {"another sample rate", [](std::string& b) { b[12] ^= 0x01; }, "another sample rate"},
      {"one byte flipped", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, "checksum"},
      {"not a clip file", [](std::string& b) { b[0] = 'X'; }, "not a clip file"},
      {"another format", [](std::string& b) { b[8] = 99; }, "another format"},
  };
  ASSERT_TRUE(cache.Store(name, key, samples));
  testing::ExpectEachDamageRefused(File(), cases, [&] { return cache.Load(name, key).has_value(); },
                                   "synthesizing the clip again");
  LogCapture log;
  cache.Load(name, key);
  EXPECT_TRUE(log.ContainsError(File())) << "the error names the file";
}

TEST_F(ClipCacheTest, AnUnwritableFolderIsLoggedAndNothingIsStored) {
  // A plain file stands where the parent folder should be, so creating the folder fails whatever
  // rights the user has.
  testing::WriteBytes(dir.File("file"), "not a folder");
  const ClipCache blocked(dir.Path() / "file" / "clips");
  LogCapture log;
  EXPECT_FALSE(blocked.Store(name, key, samples));
  EXPECT_TRUE(log.ContainsError("cannot be written"));
  EXPECT_FALSE(blocked.Load(name, key));
}

}  // namespace
}  // namespace trifront
