// libFuzzer target for the content loader. An input is up to four files separated by a line
// "%%": the scene, templates/A.json, templates/B.json and config.json (a valid config when
// absent). Every file is checked; a scene that passes is then loaded into a live engine,
// its events fired and its template references spawned. No input may crash.

#include "platform/content/ContentLibrary.h"
#include "platform/content/MemorySource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/Probe.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace trifront;

constexpr std::string_view kSeparator = "\n%%\n";
bool verbose = false;

const char* const kConfig = R"json({
  "tags": ["Player", "Enemy"],
  "layers": { "Default": 0, "UI": 5 },
  "scenes": [ { "name": "Fuzz", "buildIndex": 0 } ]
})json";

std::vector<std::string> Split(std::string_view input) {
  std::vector<std::string> parts;
  while (parts.size() < 3) {
    const size_t at = input.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.emplace_back(input.substr(0, at));
    input.remove_prefix(at + kSeparator.size());
  }
  parts.emplace_back(input);
  return parts;
}

void Exercise(Engine& engine) {
  engine.StepFrames(2, 1.0 / 60);
  for (testing::Probe* p : engine.FindObjectsOfType<testing::Probe>(true)) {
    p->onUse.Invoke();
    if (SceneObject* prototype = p->spawn.Get()) engine.Spawn(*prototype);
  }
  engine.StepFrames(1, 1.0 / 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    // TRIFRONT_FUZZ_LOG=1 prints what each input reports, for reading a crash or a corpus.
    verbose = std::getenv("TRIFRONT_FUZZ_LOG") != nullptr;
    Log::SetPrinting(verbose);
    AssetCatalog::Global().Add(AssetKind::Mesh, "Cube");
    AssetCatalog::Global().Add(AssetKind::Material, "Red");
    AssetCatalog::Global().Add(AssetKind::Clip, "Click");
    return true;
  }();
  (void)ready;
  const std::vector<std::string> parts = Split(std::string_view(reinterpret_cast<const char*>(data), size));
  MemorySource files;
  files.Set("scenes/Fuzz.json", parts[0]);
  if (parts.size() > 1) files.Set("templates/A.json", parts[1]);
  if (parts.size() > 2) files.Set("templates/B.json", parts[2]);
  files.Set("config.json", parts.size() > 3 ? parts[3] : kConfig);

  {
    Engine engine;
    ContentLibrary check(engine, std::make_unique<MemorySource>(files));
    const Diagnostics found = check.CheckAll();
    if (verbose) found.LogAll();
    if (!found.Ok()) return 0;
  }
  Engine engine;
  if (!ContentLibrary::Install(engine, std::make_unique<MemorySource>(files))) return 0;
  if (engine.LoadSceneNow("Fuzz")) Exercise(engine);
  return 0;
}
