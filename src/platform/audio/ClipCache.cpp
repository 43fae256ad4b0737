/*
 * Reads and writes clips as one file each: a header followed by raw float samples, both in the
 * machine's own byte order. Store fills the header with the key, the sample count and a hash of
 * the samples, and Load hands samples back after checking these. Load answers a bad or missing
 * file with an empty result, so the caller can go on to make the clip itself.
 */
#include "platform/audio/ClipCache.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/CacheFiles.h"
#include "platform/engine/ContentHash.h"
#include "platform/engine/FileRead.h"
#include "platform/engine/Log.h"

#include <cstring>
#include <string>

namespace trifront {

namespace {

constexpr char kClipMagic[8] = {'T', 'F', 'C', 'L', 'I', 'P', 'S', '1'};
// Bumped whenever the file layout changes.
constexpr uint32_t kClipFormat = 1;
// The longest clip is a few seconds of music; far above it, a file is refused unread.
constexpr size_t kMaxClipBytes = size_t(64) << 20;

// The field order leaves no padding: 8 + 4 + 4 + 8 + 8 + 8 = 40 bytes.
struct ClipFileHeader {
  char magic[8];
  uint32_t format;
  uint32_t sampleRate;
  uint64_t key;
  uint64_t sampleCount;
  uint64_t samplesHash;
};
static_assert(sizeof(ClipFileHeader) == 40, "the header is written as it lies in memory");

}  // namespace

std::filesystem::path ClipCache::DefaultFolder() { return CacheFolder("clips"); }

uint64_t ClipCache::KeyFor(std::string_view name, float peak) {
  const std::string_view build = ProgramBuildId();
  if (build.empty()) return 0;
  const uint64_t key =
      ContentHash().AddValue(kClipFormat).AddText(build).AddText(name).AddValue(peak).AddValue(kAudioSampleRate).Value();
  // 0 means "no key" to Load and Store, so a hash that happens to be 0 becomes 1.
  return key == 0 ? 1 : key;
}

// The key is not part of the file name, so a clip stored by a new build replaces the old build's
// file instead of lying beside it.
std::filesystem::path ClipCache::FileFor(std::string_view name) const { return folder / CacheFileName(name, ".clip"); }

std::optional<std::vector<float>> ClipCache::Load(std::string_view name, uint64_t key) const {
  if (!Enabled() || key == 0) return std::nullopt;
  const auto path = FileFor(name);
  auto reject = [&](std::string_view why) -> std::optional<std::vector<float>> {
    Log::Error("clip cache {}: {}; synthesizing the clip again", path.string(), why);
    return std::nullopt;
  };
  const FileRead file = FileRead::Whole(path, kMaxClipBytes);
  if (file.status == FileRead::Status::Missing) return std::nullopt;
  if (!file) return reject(file.error);
  ClipFileHeader h;
  // Checked before the copy, which would otherwise read past the end of a short file.
  if (file.bytes.size() < sizeof h) return reject("shorter than its header");
  std::memcpy(&h, file.bytes.data(), sizeof h);
  if (std::memcmp(h.magic, kClipMagic, sizeof kClipMagic) != 0) return reject("not a clip file");
  if (h.format != kClipFormat) return reject("written in another format");
  if (h.key != key) {
    Log::Info("clip cache {}: made by another build; synthesizing the clip again", path.string());
    return std::nullopt;
  }
  const size_t bytes = file.bytes.size() - sizeof h;
  if (h.sampleRate != kAudioSampleRate) return reject("made at another sample rate");
  // The remainder is tested as well because the division drops it: 4002 bytes would pass as 1000
  // samples.
  if (bytes % sizeof(float) != 0 || h.sampleCount != bytes / sizeof(float)) return reject("cut short or padded");
  const char* data = file.bytes.data() + sizeof h;
  if (ContentHash::Of(data, bytes) != h.samplesHash) return reject("checksum does not match");
  std::vector<float> samples(bytes / sizeof(float));
  // Copied rather than cast, because the bytes after the header need not be aligned for float.
  std::memcpy(samples.data(), data, bytes);
  return samples;
}

bool ClipCache::Store(std::string_view name, uint64_t key, const std::vector<float>& samples) const {
  if (!Enabled() || key == 0) return false;
  const auto path = FileFor(name);
  ClipFileHeader h{};
  std::memcpy(h.magic, kClipMagic, sizeof kClipMagic);
  h.format = kClipFormat;
  h.sampleRate = kAudioSampleRate;
  h.key = key;
  h.sampleCount = samples.size();
  const size_t bytes = samples.size() * sizeof(float);
  h.samplesHash = ContentHash::Of(samples.data(), bytes);
  const std::string why = ReplaceCacheFile(path, {std::string_view(reinterpret_cast<const char*>(&h), sizeof h),
                                                  std::string_view(reinterpret_cast<const char*>(samples.data()), bytes)});
  if (!why.empty()) {
    Log::Error("clip cache {}: {}; the clip will be synthesized again next time", path.string(), why);
    return false;
  }
  return true;
}

}  // namespace trifront
