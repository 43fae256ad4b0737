/*
 * Sets up a small set of content files in memory, with a few named assets, and builds scenes from
 * it. Tests replace files by path, then Build creates the library on first use and fills a scene.
 */
#include "ContentKit.h"

#include "platform/content/MemorySource.h"

namespace trifront::testing {

const std::string ContentKit::kConfig = R"json({
  "tags": ["Player", "Enemy"],
  "layers": { "Default": 0, "UI": 5 },
  "scenes": [ { "name": "Test", "buildIndex": 0 } ]
})json";

ContentKit::ContentKit() {
  files["config.json"] = kConfig;
  files["scenes/Test.json"] = R"({ "objects": [] })";
  assets.Add(AssetKind::Mesh, "Cube");
  assets.Add(AssetKind::Material, "Red");
  assets.Add(AssetKind::Clip, "Click");
}

void ContentKit::Set(std::string file, std::string text) { files[std::move(file)] = std::move(text); }

void ContentKit::SetScene(const std::string& name, const std::string& objects) {
  Set("scenes/" + name + ".json", R"({ "objects": )" + objects + " }");
}

ContentLibrary& ContentKit::Library() {
  // The config is read only on the first call, so set a different one before that. Its errors go
  // to configErrors, apart from those Build reports.
  if (!library) {
    library = std::make_unique<ContentLibrary>(engine, std::make_unique<MemorySource>(files), assets);
    library->ReadConfig(configErrors);
  }
  return *library;
}

std::string Dump(const Diagnostics& errors) {
  std::string out;
  for (const ContentError& e : errors.Errors()) out += "\n  " + e.Format();
  return out;
}

std::unique_ptr<Scene> ContentKit::Build(const std::string& name, Diagnostics& errors) {
  auto scene = std::make_unique<Scene>(engine, name, -1);
  Library().BuildScene(*scene, errors);
  // Returned even when errors were reported.
  return scene;
}

}  // namespace trifront::testing
