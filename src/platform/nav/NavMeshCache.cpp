/*
 * Turns a built mesh into one file and back. Store writes a 40-byte header, a 52-byte grid record
 * and then each tile behind its own 4-byte length. Load reads the same layout and hands out a mesh
 * once the header, key, size, checksum, tile lengths, settings and grid have passed, in that
 * order. Both sides share the layout, so a change to a record or to Payload needs the same change
 * in ParsePayload and a new kFormatVersion.
 */
#include "platform/nav/NavMeshCache.h"

#include "platform/engine/CacheFiles.h"
#include "platform/engine/ContentHash.h"
#include "platform/engine/FileRead.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavGeometry.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace trifront {

namespace {

constexpr char kMagic[8] = {'T', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
// Bumped whenever the builder makes a different mesh of the same geometry and settings.
constexpr uint32_t kFormatVersion = 2;
// Far above any scene's mesh; a bigger file is refused before it is read.
constexpr size_t kMaxFileBytes = size_t(256) << 20;

// The fields add up to 8 + 4 + 4 + 8 + 8 + 8 = 40 bytes with no padding between them. Numbers are
// in the machine's own byte order.
struct FileHeader {
  char magic[8];
  uint32_t version;
  uint32_t tileCount;
  uint64_t key;
  uint64_t payloadSize;
  uint64_t payloadHash;
};

// Settings and grid, stored field by field so that padding never reaches the file.
struct GridRecord {
  float agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight;
  int32_t tileSize;
  float origin[3];
  float tileWidth;
  int32_t maxTiles, maxPolysPerTile;
};

static_assert(sizeof(FileHeader) == 40 && sizeof(GridRecord) == 52, "records are written as they lie in memory");

class Reader {
 public:
  Reader(const unsigned char* data, size_t size) : p(data), end(data + size) {}
  // All or nothing: a read that does not fit copies nothing and leaves the position alone. The
  // length is compared with what is left, not added to p, so a huge n cannot carry the pointer
  // past the end.
  bool Read(void* out, size_t n) {
    if (size_t(end - p) < n) return false;
    std::memcpy(out, p, n);
    p += n;
    return true;
  }
  size_t Left() const { return size_t(end - p); }

 private:
  const unsigned char* p;
  const unsigned char* end;
};

template <class T>
void Append(std::vector<unsigned char>& out, const T& value) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

std::vector<unsigned char> Payload(const NavMeshData& d) {
  std::vector<unsigned char> out;
  // This is the exact final size, so the appends below do not reallocate: tiles of 100 and 50
  // bytes give 52 + 150 + 2 * 4 = 210.
  out.reserve(sizeof(GridRecord) + d.ByteSize() + 4 * d.tiles.size());
  const NavBuildSettings& s = d.settings;
  GridRecord g{s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight, s.tileSize,
               {d.origin.x, d.origin.y, d.origin.z}, d.tileWidth, d.maxTiles, d.maxPolysPerTile};
  Append(out, g);
  for (const auto& tile : d.tiles) {
    Append(out, uint32_t(tile.size()));
    out.insert(out.end(), tile.begin(), tile.end());
  }
  return out;
}

// Mirrors Payload step by step. On false, d may be partly filled and has to be dropped, as Load
// does.
bool ParsePayload(Reader in, uint32_t tileCount, NavMeshData& d) {
  GridRecord g;
  if (!in.Read(&g, sizeof g)) return false;
  d.settings = {g.agentRadius, g.agentHeight, g.maxClimb, g.maxSlope, g.cellSize, g.cellHeight, g.tileSize};
  d.origin = Vec3(g.origin[0], g.origin[1], g.origin[2]);
  d.tileWidth = g.tileWidth;
  d.maxTiles = g.maxTiles;
  d.maxPolysPerTile = g.maxPolysPerTile;
  d.tiles.resize(tileCount);
  for (auto& tile : d.tiles) {
    uint32_t size = 0;
    // The length is checked before the resize, so a bad one cannot ask for gigabytes, and the tile
    // read below is then sure to fit.
    if (!in.Read(&size, sizeof size) || size > in.Left()) return false;
    tile.resize(size);
    in.Read(tile.data(), size);
  }
  // Leftover bytes mean that the count and the lengths do not describe this payload, so they fail
  // it too.
  return in.Left() == 0;
}

}  // namespace

std::filesystem::path NavMeshCache::DefaultFolder() { return CacheFolder("nav"); }

uint64_t NavMeshCache::KeyFor(const NavGeometry& geometry, const NavBuildSettings& settings) {
  // The format version is part of the key as well as of the header, so bumping it changes the key
  // of every scene.
  return ContentHash().AddValue(kFormatVersion).AddValue(geometry.Hash()).AddValue(settings.Hash()).Value();
}

std::filesystem::path NavMeshCache::FileFor(std::string_view name) const {
  return folder / CacheFileName(name, ".navmesh");
}

std::optional<NavMeshData> NavMeshCache::Load(std::string_view name, uint64_t key) const {
  if (!Enabled()) return std::nullopt;
  const auto path = FileFor(name);
  // For files that are damaged or of another format. A missing file and a key from other content
  // are ordinary events and return without an error line.
  auto reject = [&](std::string_view why) -> std::optional<NavMeshData> {
    Log::Error("navigation mesh cache {}: {}; rebuilding", path.string(), why);
    return std::nullopt;
  };
  FileRead file = FileRead::Whole(path, kMaxFileBytes);
  if (file.status == FileRead::Status::Missing) return std::nullopt;
  if (!file) return reject(file.error);
  const std::string& bytes = file.bytes;
  FileHeader h;
  if (bytes.size() < sizeof h) return reject("shorter than its header");
  std::memcpy(&h, bytes.data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return reject("not a navigation mesh file");
  if (h.version != kFormatVersion) return reject("written by another version");
  if (h.key != key) {
    Log::Info("navigation mesh cache {}: built from other geometry or settings; rebuilding", path.string());
    return std::nullopt;
  }
  const auto* payload = reinterpret_cast<const unsigned char*>(bytes.data()) + sizeof h;
  const size_t payloadSize = bytes.size() - sizeof h;
  if (h.payloadSize != payloadSize) return reject("cut short or padded");
  if (ContentHash::Of(payload, payloadSize) != h.payloadHash) return reject("checksum does not match");
  NavMeshData data;
  // The count sits in the header, outside the checksum. Each tile takes at least its 4-byte
  // length, so a 210-byte payload holds at most 52 tiles; testing that first keeps a wild count
  // away from the resize in ParsePayload.
  if (h.tileCount > payloadSize / 4 || !ParsePayload(Reader(payload, payloadSize), h.tileCount, data)) return reject("tiles do not add up");
  // A checksum only says the file is as written; what was written is checked too.
  if (const auto problems = data.settings.Problems(); !problems.empty()) {
    return reject(fmt::format("its stored settings cannot be used ({})", fmt::join(problems, "; ")));
  }
  const bool gridOk = std::isfinite(data.origin.x) && std::isfinite(data.origin.y) && std::isfinite(data.origin.z) &&
                      std::isfinite(data.tileWidth) && data.tileWidth > 0;
  if (!gridOk) return reject("its stored grid is not finite");
  return data;
}

bool NavMeshCache::Store(std::string_view name, uint64_t key, const NavMeshData& data) const {
  if (!Enabled()) return false;
  const auto path = FileFor(name);
  const std::vector<unsigned char> payload = Payload(data);
  FileHeader h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kFormatVersion;
  h.tileCount = uint32_t(data.tiles.size());
  h.key = key;
  h.payloadSize = payload.size();
  h.payloadHash = ContentHash::Of(payload.data(), payload.size());

  // The header goes first because Load expects the payload right behind it. An empty answer means
  // success.
  const std::string why = ReplaceCacheFile(
      path, {std::string_view(reinterpret_cast<const char*>(&h), sizeof h),
             std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size())});
  if (!why.empty()) {
    Log::Error("navigation mesh cache {}: {}; the mesh will be built again next time", path.string(), why);
    return false;
  }
  return true;
}

}  // namespace trifront
