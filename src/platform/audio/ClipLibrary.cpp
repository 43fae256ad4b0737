#include "platform/audio/ClipLibrary.h"

#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Synth.h"
#include "platform/engine/AssetCatalog.h"

#include <cassert>
#include <map>
#include <memory>
#include <mutex>

namespace trifront {

namespace {

struct Entry {
  const ClipRecipe* recipe = nullptr;
  std::unique_ptr<AudioClip> clip;  // made on first use
};

struct Library {
  std::mutex mutex;
  std::map<std::string, Entry, std::less<>> entries;

  Library() {
    for (auto family : {WeaponRecipes(), EffectRecipes(), VoiceRecipes(), AmbienceRecipes()}) {
      for (const ClipRecipe& r : family) {
        const bool added = entries.emplace(r.name, Entry{&r, nullptr}).second;
        assert(added && "two clip recipes share a name");
        (void)added;
      }
    }
  }

  const AudioClip* Make(Entry& e) {
    if (!e.clip) {
      auto clip = std::make_unique<AudioClip>();
      clip->name = e.recipe->name;
      clip->samples = e.recipe->make();
      synth::Normalize(clip->samples, e.recipe->peak);
      e.clip = std::move(clip);
    }
    return e.clip.get();
  }
};

Library& TheLibrary() {
  static Library library;
  return library;
}

[[maybe_unused]] const bool catalogued = (ClipLibrary::Catalogue(), true);

}  // namespace

const AudioClip* ClipLibrary::Find(std::string_view name) {
  Library& lib = TheLibrary();
  std::lock_guard lock(lib.mutex);
  auto it = lib.entries.find(name);
  return it == lib.entries.end() ? nullptr : lib.Make(it->second);
}

bool ClipLibrary::Has(std::string_view name) {
  const Library& lib = TheLibrary();
  return lib.entries.find(name) != lib.entries.end();
}

bool ClipLibrary::IsLoop(std::string_view name) {
  const Library& lib = TheLibrary();
  auto it = lib.entries.find(name);
  return it != lib.entries.end() && it->second.recipe->loop;
}

std::vector<std::string> ClipLibrary::Names() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : TheLibrary().entries) names.push_back(name);
  return names;
}

void ClipLibrary::MakeAll() {
  Library& lib = TheLibrary();
  std::lock_guard lock(lib.mutex);
  for (auto& [name, entry] : lib.entries) lib.Make(entry);
}

void ClipLibrary::Catalogue() {
  for (const auto& [name, entry] : TheLibrary().entries) AssetCatalog::Global().Add(AssetKind::Clip, name);
}

}  // namespace trifront
