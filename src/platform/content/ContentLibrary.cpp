/*
 * Loads the game's content into the engine: the config is read and checked first, then each listed
 * scene is registered with a callback that builds it from its file on demand. Scene building
 * parses the file, creates the objects, resolves references between them and finally runs the
 * extra build steps. CheckAll drives the same paths over all the content without registering
 * anything. Errors gather in a Diagnostics passed down through the calls, and each stage compares
 * its count before and after to tell whether it succeeded.
 */
#include "platform/content/ContentLibrary.h"

#include "platform/content/ConfigParser.h"
#include "platform/content/ConfigSections.h"
#include "platform/content/ContentSource.h"
#include "platform/content/JsonReader.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/SceneBuildSteps.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"

#include <fmt/format.h>

#include <algorithm>

namespace trifront {

namespace {
constexpr const char* kConfigFile = "config.json";

std::string SceneFile(std::string_view name) { return fmt::format("scenes/{}.json", name); }
}  // namespace

// The template library is given the source and the config, so both members are declared before it
// and are destroyed after it.
ContentLibrary::ContentLibrary(Engine& e, std::unique_ptr<ContentSource> s, const AssetCatalog& assets)
    : engine(e), source(std::move(s)), templates(std::make_unique<TemplateLibrary>(e, *source, config, assets)) {}

// Defined here because the header only forward-declares the types its unique_ptrs delete.
ContentLibrary::~ContentLibrary() = default;

ContentLibrary* ContentLibrary::Install(Engine& engine, std::unique_ptr<ContentSource> source) {
  auto library = std::make_unique<ContentLibrary>(engine, std::move(source));
  Diagnostics diagnostics;
  // Checked while the library is still held locally, so a failure destroys it and adds no system,
  // service or scene.
  if (!library->ReadConfig(diagnostics)) {
    diagnostics.LogAll(library->source->Describe());
    return nullptr;
  }
  ContentLibrary& content = engine.AddSystem(std::move(library));
  engine.SetService<Config>(&content.config);
  for (const SceneBuildEntry& s : content.config.scenes) {
    // The callback holds a reference to the library, which the engine now owns, so it must not be
    // called after that system is gone.
    engine.RegisterScene({s.name, s.buildIndex, [&content](Scene& scene) {
                            Diagnostics errors;
                            const bool ok = content.BuildScene(scene, errors);
                            errors.LogAll(content.source->Describe());
                            return ok;
                          }});
  }
  return &content;
}

bool ContentLibrary::ReadConfig(Diagnostics& diagnostics) {
  const size_t before = diagnostics.Reported();
  // Assigned in place: a second read starts empty, and the Config keeps the address already handed
  // out.
  config = {};
  std::optional<JsonReader::Json> doc = JsonReader::Parse(*source, kConfigFile, diagnostics);
  if (!doc) return false;
  JsonReader reader(diagnostics, kConfigFile);
  // The result is not needed, because the count at the end covers these errors too and the
  // remaining checks should still run.
  ParseConfig(*doc, reader, config);
  // ParseConfig has already reported a document that is not an object, and keys cannot be looked
  // up in one.
  if (doc->is_object()) {
    const JsonCursor top;
    for (const ConfigSection& section : ConfigSections::All()) {
      const JsonReader::Json* value = reader.Require(*doc, top, section.key);
      const JsonCursor at = top.Key(section.key);
      if (value) section.read(*value, reader, at, engine);
    }
  }
  const std::vector<std::string> files = source->List("scenes");
  for (size_t i = 0; i < config.scenes.size(); ++i) {
    const std::string file = SceneFile(config.scenes[i].name);
    // Relies on List returning its names sorted.
    if (std::binary_search(files.begin(), files.end(), file)) continue;
    reader.Error(fmt::format("/scenes/{}/name", i), fmt::format("scene '{}' has no file {}", config.scenes[i].name, file));
  }
  return diagnostics.Reported() == before;
}

bool ContentLibrary::BuildScene(Scene& scene, Diagnostics& diagnostics) {
  return BuildSceneFile(SceneFile(scene.Name()), scene, diagnostics);
}

bool ContentLibrary::BuildSceneFile(const std::string& file, Scene& scene, Diagnostics& diagnostics) {
  const size_t before = diagnostics.Reported();
  std::optional<JsonReader::Json> doc = JsonReader::Parse(*source, file, diagnostics);
  if (!doc) return false;
  JsonReader reader(diagnostics, file);
  const JsonCursor top;
  if (!reader.ExpectObject(*doc, top, "a scene file")) return false;
  reader.OnlyKeys(*doc, top, {"objects"});
  const JsonReader::Json* objects = reader.Require(*doc, top, "objects");
  const JsonCursor objectsAt = top.Key("objects");
  if (!objects || !reader.ExpectArray(*objects, objectsAt, "objects")) return false;
  ObjectBuilder builder(templates->Context(), reader, scene);
  for (size_t i = 0; i < objects->size(); ++i) {
    const JsonCursor here = objectsAt.Index(i);
    builder.Build((*objects)[i], here, nullptr);
  }
  std::vector<SceneObject*> roots;
  for (const auto& r : scene.Roots()) roots.push_back(r.get());
  // Runs after every root is built, so an object can refer to one that comes later in the file.
  builder.ResolveReferences(std::move(roots));
  SceneBuildInput input{scene, file, templates->Context(), *source, diagnostics};
  // The steps run even when objects had errors, so their own mistakes show up in the same pass.
  SceneBuildSteps::RunAll(input);
  return diagnostics.Reported() == before;
}

Diagnostics ContentLibrary::CheckAll() {
  Diagnostics diagnostics;
  // A bad config does not stop the check; its errors are already in `diagnostics`.
  ReadConfig(diagnostics);
  std::string error;
  for (const std::string& name : templates->Names()) {
    templates->Get(name, TemplateLibrary::Use::Instance, diagnostics, error);
  }
  for (const std::string& file : source->List("scenes")) {
    // Undoes SceneFile: "scenes/MainMenu.json" becomes "MainMenu".
    std::string_view name = file;
    name.remove_prefix(std::string_view("scenes/").size());
    name.remove_suffix(std::string_view(".json").size());
    // Has no place in the build list, hence the index -1, and is destroyed at the end of each
    // turn.
    Scene scratch(engine, std::string(name), -1);
    BuildSceneFile(file, scratch, diagnostics);
  }
  return diagnostics;
}

}  // namespace trifront
