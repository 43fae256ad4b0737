/*
 * Holds the sound recipes, and the clips that the library makes from them, to common rules: the
 * same samples every time, finite values, the promised peak and loops without a click. AllRecipes
 * gathers the four families, and the tests walk that list and look up each clip by its recipe's
 * name. The spoken lines are not in the list; they come in only where the library's names are
 * counted and checked against the asset catalog.
 */
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/VoiceLines.h"
#include "platform/engine/AssetCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace trifront {
namespace {

// The pointers outlive the loop, so each family must be a view of recipes stored elsewhere; a
// container returned by value would leave them dangling. The braced list also needs all four calls
// to return the same type.
std::vector<const ClipRecipe*> AllRecipes() {
  std::vector<const ClipRecipe*> all;
  for (auto family : {WeaponRecipes(), EffectRecipes(), VoiceRecipes(), AmbienceRecipes()}) {
    for (const ClipRecipe& r : family) all.push_back(&r);
  }
  return all;
}

// Sums in double so that small squares are not lost in a long clip. An empty clip would give 0 /
// 0, which is not a number and fails the comparison.
double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(ClipLibrary, EveryRecipeIsDeterministic) {
  for (const ClipRecipe* r : AllRecipes()) {
    EXPECT_EQ(r->make(), r->make()) << r->name;
  }
}

TEST(ClipLibrary, EveryClipIsAudibleFiniteAndAtItsPeak) {
  for (const ClipRecipe* r : AllRecipes()) {
    const AudioClip* clip = ClipLibrary::Find(r->name);
    ASSERT_NE(clip, nullptr) << r->name;
    EXPECT_EQ(clip->name, r->name);
    EXPECT_GT(clip->LengthSeconds(), 0.02f) << r->name;
    EXPECT_LT(clip->LengthSeconds(), 20.0f) << r->name;
    float peak = 0;
    for (float x : clip->samples) {
      ASSERT_TRUE(std::isfinite(x)) << r->name;
      peak = std::max(peak, std::abs(x));
    }
    EXPECT_NEAR(peak, r->peak, 1e-4) << r->name;
    // Not a lone spike: at least a little energy over the whole clip.
    EXPECT_GT(Rms(clip->samples), 0.01 * r->peak) << r->name;
  }
}

TEST(ClipLibrary, LoopsJoinWithoutAJump) {
  for (const ClipRecipe* r : AllRecipes()) {
    if (!r->loop) continue;
    const auto& s = ClipLibrary::Find(r->name)->samples;
    // The step from the last sample back to the first is no bigger than steps inside.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // A loop plays its first sample right after its last, so a larger step there than anywhere
    // inside would be heard as a click.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << r->name;
    EXPECT_TRUE(ClipLibrary::IsLoop(r->name));
  }
}

TEST(ClipLibrary, FindingTwiceGivesTheSameClip) {
  // Compares the pointers and not the samples, so the second call must return the stored clip
  // instead of making another.
  EXPECT_EQ(ClipLibrary::Find("coin"), ClipLibrary::Find("coin"));
}

TEST(ClipLibrary, UnknownNameIsNull) {
  EXPECT_EQ(ClipLibrary::Find("no_such_clip"), nullptr);
  EXPECT_FALSE(ClipLibrary::Has("no_such_clip"));
}

TEST(ClipLibrary, GameSoundsExistAndAreCatalogued) {
  for (const char* name : {"gun_pistol", "gun_smg", "gun_shotgun", "gun_rifle", "gun_ak47", "gun_sniper",
                           "gun_machinegun", "gun_gatling", "gun_grenade_launcher", "explosion", "click", "coin",
                           "beep", "footstep_1", "hit", "reload_mag_in", "music_menu", "music_gameplay"}) {
    EXPECT_TRUE(ClipLibrary::Has(name)) << name;
  }
  const auto names = ClipLibrary::Names();
  // A name shared by two clips appears once in the list, which makes it shorter than the recipes
  // and lines added together.
  EXPECT_EQ(names.size(), AllRecipes().size() + VoiceLines().size()) << "two clips share a name";
  for (const auto& name : names) EXPECT_TRUE(AssetCatalog::Global().Has(AssetKind::Clip, name)) << name;
}

}  // namespace
}  // namespace trifront
