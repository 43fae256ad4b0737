// The cost of synthesizing every clip recipe of a family, which a run pays once per clip it
// plays, mostly while a scene starts.
#include "platform/audio/ClipRecipes.h"

#include <benchmark/benchmark.h>

#include <span>

namespace {

using trifront::ClipRecipe;

std::span<const ClipRecipe> Family(int64_t index) {
  switch (index) {
    case 0: return trifront::WeaponRecipes();
    case 1: return trifront::EffectRecipes();
    case 2: return trifront::VoiceRecipes();
    default: return trifront::AmbienceRecipes();
  }
}

void BM_SynthesizeFamily(benchmark::State& state) {
  constexpr const char* kNames[] = {"weapons", "effects", "voices", "ambience and music"};
  const std::span<const ClipRecipe> family = Family(state.range(0));
  for (auto _ : state) {
    for (const ClipRecipe& recipe : family) benchmark::DoNotOptimize(recipe.make());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(family.size()));
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_SynthesizeFamily)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
