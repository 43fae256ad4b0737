// Loading a 5,000-object scene: 50 rooms, each with 19 props and 20 instances of a
// four-object soldier template (with an override each); every prop and soldier has a Probe
// with a handful of values and references. Parsing, building and resolving are timed
// together, then the JSON parse alone.

#include "platform/content/ContentLibrary.h"
#include "platform/content/MemorySource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/Probe.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace trifront {
namespace {

// Generates a large synthetic scene as JSON text and times turning it into live objects against
// parsing the same text alone. BigScene writes the text, and Fixture puts it in a memory source
// with the config and the soldier template it refers to, then reads the config before a benchmark
// builds the scene. Both benchmarks work on the same text, so the gap between their times is
// roughly the cost of building and resolving.
constexpr int kRooms = 50;
constexpr int kProps = 19;
// A soldier counts as four objects, so the scene has 50 * (1 room + 19 props + 20 * 4) = 5,000
// objects; changing a count here makes the benchmark names untrue.
constexpr int kSoldiers = 20;

const char* const kConfig = R"json({
  "tags": ["Enemy"], "layers": { "Default": 0 },
  "scenes": [ { "name": "Big", "buildIndex": 0 } ]
})json";

const char* const kSoldier = R"json({ "name": "Soldier", "tag": "Enemy",
  "components": [{ "type": "Probe", "fields": { "target": "Body/Hand/Gun", "partner": "Body", "speed": 3.5 } }],
  "children": [{ "name": "Body", "components": [{ "type": "Probe" }],
                 "children": [{ "name": "Hand", "children": [{ "name": "Gun", "components": [{ "type": "Probe",
                   "fields": { "count": 30, "label": "rifle", "mesh": "Cube" } }] }] }] }] })json";

std::string BigScene() {
  std::string s = R"({ "objects": [)";
  for (int r = 0; r < kRooms; ++r) {
    s += fmt::format(R"({}{{ "name": "Room{}", "transform": {{ "position": [{}, 0, 0] }}, "children": [)",
                     r ? "," : "", r, r * 20);
    for (int p = 0; p < kProps; ++p) {
      // Target points at Soldier0, which comes later in the same room's text, so it can't be
      // resolved while the props are being read in order. Doubled braces are literal ones for fmt.
      s += fmt::format(
          R"({}{{ "name": "Prop{}", "transform": {{ "position": [{}, 0, {}], "rotation": [0, {}, 0] }},
             "components": [{{ "type": "Probe", "fields": {{ "count": {}, "speed": 1.5, "offset": [1, 2, 3],
               "mesh": "Cube", "target": "../Soldier0/Body", "partner": "/Room{}/Prop0", "mood": "Angry" }} }}] }})",
          p ? "," : "", p, p, r, p * 10, p, r);
    }
    for (int i = 0; i < kSoldiers; ++i) {
      // The leading comma is unconditional because props always precede the soldiers; with kProps
      // at 0 the array would start with a comma and fail to parse.
      s += fmt::format(
          R"(,{{ "template": "Soldier", "name": "Soldier{}", "transform": {{ "position": [{}, 0, 5] }},
             "overrides": [{{ "object": "Body/Hand/Gun", "component": "Probe", "fields": {{ "count": {} }} }}] }})",
          i, i, i);
    }
    s += "] }";
  }
  return s + "] }";
}

struct Fixture {
  Fixture() {
    Log::SetPrinting(false);
    AssetCatalog::Global().Add(AssetKind::Mesh, "Cube");
    text = BigScene();
    auto files = std::make_unique<MemorySource>();
    files->Set("config.json", kConfig);
    files->Set("scenes/Big.json", text);
    files->Set("templates/Soldier.json", kSoldier);
    library = std::make_unique<ContentLibrary>(engine, std::move(files));
    Diagnostics errors;
    library->ReadConfig(errors);
  }
  std::string text;
  Engine engine;
  // Declared after the engine it is built on, so it is destroyed first.
  std::unique_ptr<ContentLibrary> library;
};

void BM_LoadScene5000Objects(benchmark::State& state) {
  Fixture f;
  size_t objects = 0;
  for (auto _ : state) {
    auto scene = std::make_unique<Scene>(f.engine, "Big", 0);
    Diagnostics errors;
    if (!f.library->BuildScene(*scene, errors)) {
      state.SkipWithError(errors.Errors().front().Format().c_str());
      return;
    }
    state.PauseTiming();
    // Reset on each pass so the counter reports one scene, not the sum over iterations. Counting
    // and freeing the scene stay outside the timing.
    objects = 0;
    scene->ForEachObject([&](SceneObject&) { ++objects; });
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["bytes"] = static_cast<double>(f.text.size());
}
BENCHMARK(BM_LoadScene5000Objects)->Unit(benchmark::kMillisecond);

void BM_ParseScene5000ObjectsJsonOnly(benchmark::State& state) {
  const std::string text = BigScene();
  // The last two arguments let parse errors throw and allow comments in the text. The parsed tree
  // is a temporary, so freeing it is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, true, true));
}
BENCHMARK(BM_ParseScene5000ObjectsJsonOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trifront

BENCHMARK_MAIN();
