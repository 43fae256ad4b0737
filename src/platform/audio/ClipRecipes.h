#pragma once
// The named recipes every clip is synthesized from, by family. Content refers to clips by
// these names (ClipRef); the library makes each clip once, on first use.

#include <span>
#include <vector>

namespace trifront {

struct ClipRecipe {
  const char* name;
  float peak;                     // the loudest sample once made [0, 1]: sets the clip's level
  bool loop;                      // made to loop seamlessly
  std::vector<float> (*make)();   // the samples, mono at kAudioSampleRate
};

std::span<const ClipRecipe> WeaponRecipes();   // gunshots, reload phases
std::span<const ClipRecipe> EffectRecipes();   // explosions, hits, steps, interface, objectives
std::span<const ClipRecipe> VoiceRecipes();    // voice-like lines, screams, breaths
std::span<const ClipRecipe> AmbienceRecipes(); // ambience beds and music loops

}  // namespace trifront
