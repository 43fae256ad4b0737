#pragma once
// The game's content: config.json, the scenes of the build list and the object templates,
// read from a content folder. The library lives in the engine as a system; it puts the
// Config in as a service and registers every scene of the build list, each built from
// scenes/<name>.json when it loads.
//
// A scene file: { "objects": [ objects ] } (the root objects; ObjectBuilder.h has the object
// format, FieldReader.h the field values, ObjectPaths.h the path rules). A template file:
// one object.

#include "platform/content/Diagnostics.h"
#include "platform/engine/AssetCatalog.h"
#include "platform/engine/Config.h"
#include "platform/engine/EngineSystem.h"

#include <memory>
#include <string>

namespace trifront {

class ContentSource;
class Engine;
class TemplateLibrary;

class ContentLibrary : public EngineSystem {
 public:
  ContentLibrary(Engine& engine, std::unique_ptr<ContentSource> source,
                 const AssetCatalog& assets = AssetCatalog::Global());
  ~ContentLibrary() override;

  // Adds a library over `source` to the engine, reads its config, makes the Config a service
  // and registers the build list. Null, after logging every error, when the config is not
  // valid; the engine is then left as it was.
  static ContentLibrary* Install(Engine& engine, std::unique_ptr<ContentSource> source);

  // Reads and checks config.json, and that every scene of the build list has its file. False
  // when anything is wrong (each error added to `diagnostics`).
  bool ReadConfig(Diagnostics& diagnostics);
  const Config& GetConfig() const { return config; }

  // Builds scenes/<scene name>.json into `scene`, which is not live yet, then runs the build
  // steps other layers add (SceneBuildSteps.h). False when the file, a template it uses or a
  // step has errors (each added to `diagnostics`); the scene then holds what could be built
  // and should be dropped.
  bool BuildScene(Scene& scene, Diagnostics& diagnostics);

  // Checks everything: config.json, every template and every scene file (the build list's
  // and any other), each scene built into a scratch scene that is then dropped.
  Diagnostics CheckAll();

  TemplateLibrary& Templates() { return *templates; }
  const ContentSource& Source() const { return *source; }

 private:
  bool BuildSceneFile(const std::string& file, Scene& scene, Diagnostics& diagnostics);

  Engine& engine;
  std::unique_ptr<ContentSource> source;
  Config config;
  std::unique_ptr<TemplateLibrary> templates;
};

}  // namespace trifront
