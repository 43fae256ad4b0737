/*
 * Turns the names content uses for templates into prototype trees, building each file at most
 * once. The constructor only lists the files. Get finds the entry through Lookup, calls Load on
 * first use and then answers from the entry, which keeps both the root and the file's errors.
 * Building one template can lead back into Get for another, so the entry's loading flag and the
 * building list describe the chain in progress, and the cycle and depth checks read them.
 */
#include "platform/content/TemplateLibrary.h"

#include "platform/content/ContentSource.h"
#include "platform/content/JsonReader.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/engine/Engine.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace trifront {

namespace {
constexpr std::string_view kFolder = "templates/";
constexpr std::string_view kExtension = ".json";
// Templates within templates (instances and variants), far deeper than content needs.
constexpr size_t kMaxNesting = 32;

// Cuts by length without checking, so the file must start with the folder and end in the
// extension. The result is a view into the caller's string.
std::string_view Stem(std::string_view file, std::string_view folder) {
  file.remove_prefix(folder.size());
  file.remove_suffix(kExtension.size());
  return file;
}
}  // namespace

TemplateLibrary::TemplateLibrary(Engine& e, const ContentSource& s, const Config& config, const AssetCatalog& assets)
    : engine(e), source(s), context{e, config, assets, *this} {
  for (const std::string& file : source.List("templates")) {
    const std::string name(Stem(file, kFolder));
    names.push_back(name);
    entries[name].file = file;
    const size_t slash = name.rfind('/');
    // "enemies/Soldier" is filed under "Soldier"; a name without a slash is filed under itself.
    byLastPart[name.substr(slash == std::string::npos ? 0 : slash + 1)].push_back(name);
  }
  for (const std::string& file : source.List("scenes")) sceneNames.emplace_back(Stem(file, "scenes/"));
}

TemplateLibrary::Entry* TemplateLibrary::Lookup(std::string_view name, std::string& error) {
  std::string_view key = name;
  // The size test asks for at least one character between folder and extension, so the stem is
  // never empty.
  if (key.starts_with(kFolder) && key.ends_with(kExtension) && key.size() > kFolder.size() + kExtension.size()) {
    key = Stem(key, kFolder);
  }
  // A full path wins over a last part: a template "Soldier" at the top is found even when
  // "enemies/Soldier" exists too.
  if (auto it = entries.find(key); it != entries.end()) return &it->second;
  if (auto it = byLastPart.find(key); it != byLastPart.end()) {
    if (it->second.size() == 1) return &entries.find(it->second.front())->second;
    error = fmt::format("template name '{}' is ambiguous ({}); write its path", name, fmt::join(it->second, ", "));
    return nullptr;
  }
  error = fmt::format("no template '{}'", name);
  if (std::find(sceneNames.begin(), sceneNames.end(), key) != sceneNames.end()) {
    error += " (that is a scene; templates live in templates/)";
  }
  return nullptr;
}

SceneObject* TemplateLibrary::Get(std::string_view name, Use use, Diagnostics& diagnostics, std::string& error) {
  Entry* entry = Lookup(name, error);
  if (!entry) return nullptr;
  const std::string canonical(Stem(entry->file, kFolder));
  if (entry->loading) {
    // Load stores the root before it resolves references, so a field that points back at a
    // template under construction can already have its address. An instance would need the
    // finished tree.
    if (use == Use::Reference && entry->root) return entry->root.Get();
    const auto from = std::find(building.begin(), building.end(), canonical);
    // With A building B and B asking for A, the list holds A, B and the message reads "A -> B ->
    // A".
    std::vector<std::string> chain(from, building.end());
    chain.push_back(canonical);
    error = fmt::format("template cycle: {}", fmt::join(chain, " -> "));
    return nullptr;
  }
  if (!entry->loaded && building.size() >= kMaxNesting) {
    // Each level is a call deeper in the loader: a long chain would overflow the stack.
    std::vector<std::string> chain(building.begin(), building.end());
    chain.push_back(canonical);
    error = fmt::format("templates nest more than {} deep: {}", kMaxNesting, fmt::join(chain, " -> "));
    return nullptr;
  }
  if (!entry->loaded) Load(canonical, *entry);
  // Handed over on every call, not only the one that built the file, so a later caller's
  // diagnostics learn of the errors too.
  diagnostics.Append(entry->errors);
  if (!entry->root) {
    error = fmt::format("template '{}' has no object to build", name);
    return nullptr;
  }
  return entry->root.Get();
}

void TemplateLibrary::Load(const std::string& name, Entry& entry) {
  entry.loading = true;
  building.push_back(name);
  Diagnostics diagnostics;
  if (std::optional<JsonReader::Json> doc = JsonReader::Parse(source, entry.file, diagnostics)) {
    JsonReader reader(diagnostics, entry.file);
    ObjectBuilder builder(context, reader, engine.Templates());
    const JsonCursor top;
    if (SceneObject* root = builder.Build(*doc, top, nullptr)) {
      entry.root = ObjectHandle(root);
      builder.ResolveReferences({root});
    }
  }
  building.pop_back();
  entry.errors = diagnostics.Errors();
  entry.loading = false;
  // Set after a failure as well: the file is not parsed again, and Get reports the null root.
  entry.loaded = true;
}

}  // namespace trifront
