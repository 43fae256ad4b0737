#include "platform/audio/ClipLibrary.h"

#include "platform/audio/ClipCache.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Synth.h"
#include "platform/audio/VoiceLines.h"
#include "platform/engine/AssetCatalog.h"

#include <cassert>
#include <map>
#include <memory>
#include <mutex>

namespace trifront {

namespace {

// Voice lines speak at this level, a little above the synthesized stand-ins, since the
// radio filter leaves less energy in the words.
constexpr float kSpokenPeak = 0.8f;

struct Entry {
  const ClipRecipe* recipe = nullptr;  // or
  const VoiceLine* line = nullptr;
  std::unique_ptr<AudioClip> clip;  // made on first use; for a voice line, once spoken
};

struct Library {
  std::mutex mutex;
  std::map<std::string, Entry, std::less<>> entries;
  ClipCache cache{{}};

  Library() {
    for (auto family : {WeaponRecipes(), EffectRecipes(), VoiceRecipes(), AmbienceRecipes()}) {
      for (const ClipRecipe& r : family) {
        // emplace keeps the first entry when a name comes twice, so with assertions off the later
        // one is dropped.
        const bool added = entries.emplace(r.name, Entry{&r, nullptr, nullptr}).second;
        assert(added && "two clip recipes share a name");
        (void)added;
      }
    }
    for (const VoiceLine& l : VoiceLines()) {
      const bool added = entries.emplace(l.clip, Entry{nullptr, &l, nullptr}).second;
      assert(added && "a voice line shares a name with a clip recipe");
      (void)added;
    }
  }

  const AudioClip* Make(Entry& e) {
    if (e.line) {
      if (e.clip) return e.clip.get();
      auto fallback = entries.find(std::string_view(e.line->fallback));
      assert(fallback != entries.end() && fallback->second.recipe && "a voice line's stand-in is not a recipe");
      return Make(fallback->second);
    }
    if (!e.clip) {
      auto clip = std::make_unique<AudioClip>();
      clip->name = e.recipe->name;
      const uint64_t key = cache.Enabled() ? ClipCache::KeyFor(clip->name, e.recipe->peak) : 0;
      if (auto stored = cache.Load(clip->name, key)) {
        clip->samples = std::move(*stored);
      } else {
        clip->samples = e.recipe->make();
        // Normalized before it is stored, so a clip read from disk needs no further step.
        synth::Normalize(clip->samples, e.recipe->peak);
        cache.Store(clip->name, key, clip->samples);
      }
      e.clip = std::move(clip);
    }
    return e.clip.get();
  }
};

Library& TheLibrary() {
  // Built on the first call, so it is ready for catalogued below, which runs while static objects
  // are still being set up.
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
  return it != lib.entries.end() && it->second.recipe && it->second.recipe->loop;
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

void ClipLibrary::UseCache(std::filesystem::path folder) {
  Library& lib = TheLibrary();
  std::lock_guard lock(lib.mutex);
  lib.cache = ClipCache(std::move(folder));
}

std::string_view ClipLibrary::Caption(std::string_view name) {
  const VoiceLine* line = FindVoiceLine(name);
  return line ? line->text : std::string_view();
}

bool ClipLibrary::IsSpoken(std::string_view name) {
  Library& lib = TheLibrary();
  std::lock_guard lock(lib.mutex);
  auto it = lib.entries.find(name);
  return it != lib.entries.end() && it->second.line && it->second.clip;
}

bool ClipLibrary::PublishSpoken(std::string_view name, std::vector<float> samples) {
  auto clip = std::make_unique<AudioClip>();
  clip->name = std::string(name);
  clip->samples = std::move(samples);
  // Done before taking the lock, so that a Find on the game thread does not wait for it.
  synth::Normalize(clip->samples, kSpokenPeak);
  Library& lib = TheLibrary();
  std::lock_guard lock(lib.mutex);
  auto it = lib.entries.find(name);
  // Refused once set: replacing the clip would free samples that a voice may still be reading.
  if (it == lib.entries.end() || !it->second.line || it->second.clip) return false;
  it->second.clip = std::move(clip);
  return true;
}

void ClipLibrary::Catalogue() {
  for (const auto& [name, entry] : TheLibrary().entries) AssetCatalog::Global().Add(AssetKind::Clip, name);
}

}  // namespace trifront
