#pragma once
// Object templates: the files under templates/, each one object tree, built on first use
// into prototypes held in the engine's template scene (never live). Scenes and templates
// instance them (a remapped copy, then overrides) and template-reference fields point at
// their prototype roots, which Engine::Spawn copies at run time.
//
// A template is named by its path below templates/ without ".json" ("enemies/Soldier"),
// by that path as a file ("templates/enemies/Soldier.json"), or, when no other template
// shares it, by its last part ("Soldier").

#include "platform/content/ContentContext.h"
#include "platform/content/Diagnostics.h"
#include "platform/engine/Handle.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {

class ContentSource;
class SceneObject;

class TemplateLibrary {
 public:
  TemplateLibrary(Engine& engine, const ContentSource& source, const Config& config, const AssetCatalog& assets);
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  // Every template's name (its path below templates/), sorted.
  const std::vector<std::string>& Names() const { return names; }

  // How the caller uses the template: a copy of it is part of the caller (an instance), or
  // the caller only points at it (a template reference field). A reference from a template
  // to itself is fine; an instance of itself, directly or through others, is a cycle.
  enum class Use { Instance, Reference };

  // The template's prototype root, built on first use. The errors of its file, and of the
  // templates it uses, are added to `diagnostics` (each file reports them once). Null, with
  // the reason in `error`, when there is no such template, its file has no object to build,
  // or using it here would make a cycle.
  SceneObject* Get(std::string_view name, Use use, Diagnostics& diagnostics, std::string& error);

  ContentContext& Context() { return context; }

 private:
  struct Entry {
    std::string file;
    ObjectHandle root;
    std::vector<ContentError> errors;
    bool loading = false;
    bool loaded = false;
  };
  // The entry for a name as content writes it; null with the reason in `error`.
  Entry* Lookup(std::string_view name, std::string& error);
  void Load(const std::string& name, Entry& entry);

  Engine& engine;
  const ContentSource& source;
  ContentContext context;
  std::vector<std::string> names;
  std::map<std::string, Entry, std::less<>> entries;             // by name
  std::map<std::string, std::vector<std::string>, std::less<>> byLastPart;
  std::vector<std::string> sceneNames;                            // for a hint when a scene is named
  std::vector<std::string> building;                              // templates being built, outermost first
};

}  // namespace trifront
