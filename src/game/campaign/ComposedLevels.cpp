/*
 * Adds the levels of an environment's table to a scene while it is being built. A registered build
 * step finds the ComposedLevels components and calls Compose on each. Compose first checks the
 * environment, the holder, the table, its templates and the level numbering, and returns with a
 * diagnostic before it has changed the scene. Then it builds one child of the holder for each row
 * and extends the manager's and the reward screens' lists to match. LevelCount reads the same
 * table on its own, without a scene.
 */
#include "game/campaign/ComposedLevels.h"

#include "game/campaign/LevelComposer.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/LevelTable.h"
#include "game/campaign/MissionCompleteHandler.h"
#include "game/profile/Environments.h"
#include "platform/content/ContentContext.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentSource.h"
#include "platform/content/Diagnostics.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectPaths.h"
#include "platform/content/SceneBuildSteps.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace trifront {

TRIFRONT_REGISTER(ComposedLevels, Component) {
  type.Field("environment", &ComposedLevels::environment);
  type.Field("levels", &ComposedLevels::levels);
}

namespace {

template <class T>
std::vector<T*> ComponentsIn(const Scene& scene) {
  // The components are gathered before the caller acts on them, so a caller may add objects to the
  // scene while it goes through the list.
  std::vector<T*> found;
  scene.ForEachObject([&](SceneObject& o) {
    for (T* c : o.GetComponents<T>()) found.push_back(c);
  });
  return found;
}

// Template names are checked before anything is built, so that a misspelt one is reported
// where the designer wrote it rather than in every level that uses it.
bool TemplatesExist(const LevelTable& table, SceneBuildInput& input) {
  // A bad name does not end the check, so one pass reports all of them, each with its place, such
  // as /skills/2/template for the third skill.
  bool ok = true;
  auto check = [&](const std::string& name, const std::string& jsonPath) {
    std::string error;
    if (input.context.templates.Get(name, TemplateLibrary::Use::Reference, input.diagnostics, error)) return;
    input.diagnostics.Add(table.file, jsonPath, error);
    ok = false;
  };
  check(table.spawner, "/spawner");
  for (size_t i = 0; i < table.skills.size(); ++i) check(table.skills[i].soldierTemplate, fmt::format("/skills/{}/template", i));
  return ok;
}

// The constant is there for its initialiser, which registers the step during static
// initialisation.
const bool registered = SceneBuildSteps::Add("composed levels", [](SceneBuildInput& input) {
  for (ComposedLevels* marker : ComponentsIn<ComposedLevels>(input.scene)) marker->Compose(input);
});

}  // namespace

void ComposedLevels::Compose(SceneBuildInput& input) {
  const std::string where = ObjectPaths::Display(Object());
  const EnvironmentInfo* env = FindEnvironment(environment);
  if (!env) {
    input.diagnostics.Add(input.file, "", fmt::format("ComposedLevels on '{}': environment must be 1 to 3, not {}", where, environment));
    return;
  }
  SceneObject* holder = levels.Get();
  LevelPlacementManager* manager = holder ? holder->GetComponent<LevelPlacementManager>() : nullptr;
  if (!manager) {
    input.diagnostics.Add(input.file, "", fmt::format("ComposedLevels on '{}': levels must be the object with the LevelPlacementManager", where));
    return;
  }
  std::optional<LevelTable> table = LevelTable::Read(input.source, env->levelTable, input.diagnostics);
  if (!table || !TemplatesExist(*table, input)) return;

  // Counted before anything is added, since the composed levels become children of the same
  // holder. With 5 levels in the scene the table must start at 6.
  const int ownLevels = static_cast<int>(holder->Children().size());
  if (table->firstLevel != ownLevels + 1) {
    input.diagnostics.Add(table->file, "/firstLevel",
                          fmt::format("{} has {} levels of its own, so its table starts at level {}, not {}", input.file,
                                      ownLevels, ownLevels + 1, table->firstLevel));
    return;
  }
  // bombInLevel is matched to levels by position and the new entries go at the end. With 4 entries
  // for 5 levels, the entry of level 6 would land in the place of level 5.
  if (static_cast<int>(manager->bombInLevel.size()) != ownLevels) {
    input.diagnostics.Add(input.file, "",
                          fmt::format("'{}': bombInLevel has {} entries for the scene's {} levels; composed levels would "
                                      "take the wrong entries",
                                      ObjectPaths::Display(*holder), manager->bombInLevel.size(), ownLevels));
    return;
  }
  std::vector<MissionCompleteHandler*> screens = ComponentsIn<MissionCompleteHandler>(input.scene);

  const LevelComposer composer(*table);
  JsonReader reader(input.diagnostics, table->file);
  ObjectBuilder builder(input.context, reader, input.scene);
  // The cursors follow the table's own layout, so a mistake in a generated object is reported at
  // the row it came from.
  const JsonCursor top;
  const JsonCursor rowsAt = top.Key("rows");
  std::vector<SceneObject*> built;
  // The builder's queued references read the documents until they are resolved.
  std::vector<nlohmann::json> documents(table->rows.size());
  for (size_t i = 0; i < table->rows.size(); ++i) {
    const ComposedLevel level = composer.Compose(i);
    const JsonCursor at = rowsAt.Index(i);
    // The list already has its full size, so storing a document does not move the earlier ones
    // that queued references still read.
    documents[i] = composer.LevelObject(level);
    if (SceneObject* o = builder.Build(documents[i], at, holder)) built.push_back(o);
    // Appended even when the build returned no object, so there is one entry for each row.
    manager->bombInLevel.push_back(level.bombs);
    if (level.reward == LevelReward::None) continue;
    if (screens.empty()) {
      reader.Error(at.Key("reward"), fmt::format("level {}: a reward needs the scene's MissionCompleteHandler, and {} has none",
                                                 level.level, input.file));
    }
    for (MissionCompleteHandler* screen : screens) {
      // The two lists are read as pairs by position, so both must grow together.
      screen->levelToGiveRewards.push_back(level.level);
      screen->rewardType.push_back(static_cast<int>(level.reward));
    }
  }
  // Resolved once, after the last row is built and while the documents are still alive.
  builder.ResolveReferences(std::move(built));
}

std::optional<int> ComposedLevels::LevelCount(const Engine& engine, int environment) {
  const EnvironmentInfo* env = FindEnvironment(environment);
  const ContentLibrary* content = engine.GetSystem<ContentLibrary>();
  if (!env || !content) return std::nullopt;
  Diagnostics errors;
  const std::optional<LevelTable> table = LevelTable::Read(content->Source(), env->levelTable, errors);
  // Logged before the table is tested, so the reason for a failed read is not lost with the local
  // diagnostics.
  errors.LogAll(content->Source().Describe());
  if (!table) return std::nullopt;
  return table->LevelCount();
}

}  // namespace trifront
