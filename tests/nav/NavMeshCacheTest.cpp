/*
 * Stores a built navigation mesh on disk, disturbs the file or the data behind it, and checks what
 * comes back. The fixture builds one walled room and its key, and most tests store that mesh under
 * the name "Room" and load it again. Refusal happens at two levels: Load gives nothing for a wrong
 * key, a damaged file or impossible settings, while tiles that do not fit together pass Load and
 * are turned down by NavMesh::Create. The closing tests cover file names and the choice of folder,
 * which is read from the process environment.
 */
#include "platform/nav/NavMeshCache.h"

#include "NavTestWorld.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMeshBuilder.h"
#include "support/DamagedFile.h"
#include "support/TempDir.h"

#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace trifront {
namespace {

class NavMeshCacheTest : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so room and settings are ready to
  // build from. The check is an EXPECT because a fatal gtest assertion cannot be used in a
  // constructor.
  NavMeshCacheTest() : cache(dir.Path() / "nav") {
    std::string error;
    EXPECT_TRUE(NavMeshBuilder(settings).Build(room, data, error)) << error;
    key = NavMeshCache::KeyFor(room, settings);
  }
  std::string File() const { return cache.FileFor("Room").string(); }

  // Must stay ahead of cache: members are initialised in declaration order, and the cache is given
  // a path inside this folder. Destruction runs in reverse, so the folder also outlives the cache.
  testing::TempDir dir;
  NavMeshCache cache;
  NavGeometry room = testing::WalledRoom();
  NavBuildSettings settings;
  NavMeshData data;
  uint64_t key = 0;
};

TEST_F(NavMeshCacheTest, StoredMeshComesBackWithTheSamePaths) {
  ASSERT_TRUE(cache.Store("Room", key, data));
  std::string error;
  // The mesh made straight from memory is the reference; the one that went through the file must
  // give the same polygon count and the very same corners.
  const auto built = NavMesh::Create(data, error);
  auto loaded = cache.Load("Room", key);
  ASSERT_TRUE(loaded);
  const auto mesh = NavMesh::Create(std::move(*loaded), error);
  ASSERT_TRUE(built && mesh) << error;
  EXPECT_EQ(mesh->PolygonCount(), built->PolygonCount());
  EXPECT_EQ(mesh->FindPath(testing::kWest, testing::kEast).corners,
            built->FindPath(testing::kWest, testing::kEast).corners);
  EXPECT_EQ(mesh->Settings().Hash(), settings.Hash());
}

TEST_F(NavMeshCacheTest, MissingFileOrOtherKeyIsAQuietMiss) {
  LogCapture log;
  EXPECT_FALSE(cache.Load("Room", key));
  ASSERT_TRUE(cache.Store("Room", key, data));
  // The file is there and sound, but was stored under another key. That counts as a miss like an
  // absent file, so no error is logged, unlike the damage cases further down.
  EXPECT_FALSE(cache.Load("Room", key + 1));
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(NavMeshCacheTest, WritersStoringOneMeshAtOnceAllSucceedAndLeaveNoTemporaryFiles) {
  LogCapture log;
  // Atomic because four threads add to it. Each makes 25 stores under one name, so the total must
  // be 4 * 25 = 100; a single refused store shows up as 99.
  std::atomic<int> stored{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < 4; ++w) {
    writers.emplace_back([&] {
      for (int i = 0; i < 25; ++i) stored += cache.Store("Room", key, data) ? 1 : 0;
    });
  }
  for (std::thread& t : writers) t.join();
  EXPECT_EQ(stored.load(), 100);
  EXPECT_EQ(log.ErrorCount(), 0u);
  EXPECT_TRUE(cache.Load("Room", key));
  int files = 0;
  // Counts whatever lies in the folder, so a temporary file left by one of the 100 stores would
  // raise the count above 1.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path() / "nav")) ++files;
  EXPECT_EQ(files, 1) << "only the mesh itself is left";
}

TEST_F(NavMeshCacheTest, KeyChangesWithGeometryAndSettings) {
  NavGeometry moved = room;
  moved.AddBox(Vec3(5, 0.5f, 5), Vec3(0.5f));
  NavBuildSettings wider = settings;
  wider.agentRadius = 0.6f;
  // A second, separately made room gives the same key, so the key depends on content and not on
  // the object. The two checks after it change one input at a time.
  EXPECT_EQ(NavMeshCache::KeyFor(testing::WalledRoom(), settings), key);
  EXPECT_NE(NavMeshCache::KeyFor(moved, settings), key);
  EXPECT_NE(NavMeshCache::KeyFor(room, wider), key);
}

TEST_F(NavMeshCacheTest, DamagedFileIsLoggedAndNotUsed) {
  // The text in each case tells which check has to speak up. A file two bytes too long gets the
  // same "cut short" as one 100 bytes too short, so the length must match exactly. The flipped bit
  // leaves the length alone and falls to the checksum. Changes to bytes 0 and 8 must be named as
  // format and version, not as a checksum error.
  const testing::DamageCase cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, "shorter than its header"},
      {"cut inside the header", [](std::string& b) { b.resize(20); }, "shorter than its header"},
      {"cut inside the tiles", [](std::string& b) { b.resize(b.size() - 100); }, "cut short"},
      {"padded", [](std::string& b) { b += "xx"; }, "cut short"},
      {"one byte flipped", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, "checksum"},
      {"another format", [](std::string& b) { b[0] = 'X'; }, "not a navigation mesh"},
      {"another version", [](std::string& b) { b[8] = 99; }, "another version"},
  };
  ASSERT_TRUE(cache.Store("Room", key, data));
  testing::ExpectEachDamageRefused(File(), cases, [&] { return cache.Load("Room", key).has_value(); }, "rebuilding");
}

TEST_F(NavMeshCacheTest, AnEntryThatIsNotASmallFileIsRefusedUnread) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* error;
  };
  const Case cases[] = {
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); }, "it is a folder"},
      {"a huge file",
       [](const std::filesystem::path& p) {
         // The file has to exist before resize_file can stretch it. The cast comes before the
         // shift because 1 << 42 does not fit an int; the result is 4 TiB.
         testing::WriteBytes(p.string(), "");
         std::filesystem::resize_file(p, uintmax_t(1) << 42);  // sparse: takes no room
       },
       "larger than"},
      {"a device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = File();
    std::filesystem::create_directories(file.parent_path());
    // Clears the place for the next entry. For a symlink remove_all deletes the link and leaves
    // its target alone.
    std::filesystem::remove_all(file);
    c.make(file);
    LogCapture log;
    EXPECT_FALSE(cache.Load("Room", key));
    EXPECT_TRUE(log.ContainsError(c.error));
    std::filesystem::remove_all(file);
  }
}

// A checksum only says the file is as it was written; a stored setting that no mesh can be
// built for (a NaN radius stops Detour) is refused as well.
TEST_F(NavMeshCacheTest, StoredSettingsAndGridAreCheckedEvenWithAGoodChecksum) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::function<void(NavMeshData&)> spoil;
    const char* error;
  };
  const Case cases[] = {
      {"a NaN agent radius", [&](NavMeshData& d) { d.settings.agentRadius = nan; }, "agentRadius"},
      {"an infinite agent height", [&](NavMeshData& d) { d.settings.agentHeight = inf; }, "agentHeight"},
      {"a negative cell size", [](NavMeshData& d) { d.settings.cellSize = -0.3f; }, "cellSize"},
      {"a tile size out of range", [](NavMeshData& d) { d.settings.tileSize = 1 << 30; }, "tileSize"},
      {"a NaN origin", [&](NavMeshData& d) { d.origin.y = nan; }, "grid is not finite"},
      {"an infinite tile width", [&](NavMeshData& d) { d.tileWidth = inf; }, "grid is not finite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshData spoiled = data;
    // Spoiled before Store, so the checksum is made over the bad value and matches. The key stays
    // the same too, which leaves the check of the values themselves as the reason for refusal.
    c.spoil(spoiled);
    ASSERT_TRUE(cache.Store("Room", key, spoiled));
    LogCapture log;
    EXPECT_FALSE(cache.Load("Room", key));
    EXPECT_TRUE(log.ContainsError(c.error));
  }
}

// A file whose checksum holds can still carry tiles that do not fit together (written by a
// faulty build, or made by hand); Detour must never see them.
TEST_F(NavMeshCacheTest, TilesThatDoNotFitTogetherAreRefusedEvenWithAGoodChecksum) {
  struct Case {
    const char* what;
    std::function<void(NavMeshData&)> spoil;
    const char* error;
  };
  auto header = [](NavMeshData& d) { return reinterpret_cast<dtMeshHeader*>(d.tiles[0].data()); };
  auto firstPoly = [&](NavMeshData& d) {
    // Detour puts the vertices right after the header, three floats each, and the polygons after
    // them. With 10 vertices the first polygon starts 10 * 12 = 120 bytes past the header.
    const size_t offset = sizeof(dtMeshHeader) + sizeof(float) * 3 * size_t(header(d)->vertCount);
    return reinterpret_cast<dtPoly*>(d.tiles[0].data() + offset);
  };
  const Case cases[] = {
      {"no tiles", [](NavMeshData& d) { d.tiles.clear(); }, "tile grid"},
      {"a grid too small", [](NavMeshData& d) { d.maxTiles = 0; }, "tile grid"},
      {"a tile shorter than a header", [](NavMeshData& d) { d.tiles[0].resize(8); }, "shorter than a tile header"},
      {"a tile cut short", [](NavMeshData& d) { d.tiles[0].resize(d.tiles[0].size() - 4); }, "bytes where"},
      {"another tile format", [&](NavMeshData& d) { header(d)->magic = 0; }, "not a Detour tile"},
      {"a polygon count past the data", [&](NavMeshData& d) { header(d)->polyCount += 1; }, "do not fit"},
      {"a corner index past the vertices", [&](NavMeshData& d) { firstPoly(d)->verts[0] = 0xfff0; },
       "points outside"},
      {"a polygon of nine corners", [&](NavMeshData& d) { firstPoly(d)->vertCount = 9; }, "3 to 6 corners"},
      {"a neighbour past the polygons", [&](NavMeshData& d) { firstPoly(d)->neis[0] = 0x7ff0; }, "points outside"},
      {"two tiles in one place",
       [](NavMeshData& d) {
         // The copy carries the same grid position as the first tile. Doubling maxTiles makes room
         // for it and halving maxPolysPerTile balances that, so the error is about the place and
         // not about the size of the grid.
         d.tiles.push_back(d.tiles[0]);
         d.maxTiles *= 2;
         d.maxPolysPerTile /= 2;
       },
       "placed twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshData spoiled = data;
    c.spoil(spoiled);
    ASSERT_TRUE(cache.Store("Room", key, spoiled));
    auto loaded = cache.Load("Room", key);
    // Load judges the file and its settings, not how the tiles hang together; that is left to
    // Create, which must report it through error.
    ASSERT_TRUE(loaded) << "the file itself is sound";
    std::string error;
    EXPECT_FALSE(NavMesh::Create(std::move(*loaded), error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(NavMeshCacheTest, UnwritableFolderIsLoggedAndNothingIsStored) {
  // A plain file stands where a parent folder would be needed, so the path cannot be created
  // whatever rights the test runs with.
  testing::WriteBytes(dir.File("file"), "not a folder");
  const NavMeshCache blocked(dir.Path() / "file" / "nav");
  LogCapture log;
  EXPECT_FALSE(blocked.Store("Room", key, data));
  EXPECT_TRUE(log.ContainsError("cannot be written"));
  EXPECT_FALSE(blocked.Load("Room", key));
}

TEST_F(NavMeshCacheTest, SceneNamesBecomePlainFileNames) {
  EXPECT_EQ(cache.FileFor("Pool Party/Gameplay").filename(), "Pool_Party_Gameplay.navmesh");
  // Dots and slashes both turn into underscores, five characters into five, so a scene name cannot
  // lead out of the cache folder.
  EXPECT_EQ(cache.FileFor("../..").filename(), "_____.navmesh");
  EXPECT_EQ(cache.FileFor("").filename(), "unnamed.navmesh");
}

TEST(NavMeshCacheFolder, FollowsTheEnvironment) {
  struct Saved {
    const char* name;
    // Empty means the variable was not set, which differs from being set to an empty string; the
    // restore at the end treats the two differently.
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"TRIFRONT_CACHE", "XDG_CACHE_HOME", "HOME"}) {
    const char* v = std::getenv(name);
    // Copied into a string at once, since the pointer from getenv may stop being valid when setenv
    // changes the environment.
    saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
  }
  // All three are set first and then removed from the highest rank down, so each answer shows
  // which variable comes next. With none left the folder is empty and a cache made on it is
  // disabled.
  setenv("TRIFRONT_CACHE", "/tmp/own", 1);
  setenv("XDG_CACHE_HOME", "/tmp/xdg", 1);
  setenv("HOME", "/tmp/home", 1);
  EXPECT_EQ(NavMeshCache::DefaultFolder(), "/tmp/own/nav");
  unsetenv("TRIFRONT_CACHE");
  EXPECT_EQ(NavMeshCache::DefaultFolder(), "/tmp/xdg/trifront/nav");
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(NavMeshCache::DefaultFolder(), "/tmp/home/.cache/trifront/nav");
  unsetenv("HOME");
  EXPECT_TRUE(NavMeshCache::DefaultFolder().empty());
  EXPECT_FALSE(NavMeshCache(NavMeshCache::DefaultFolder()).Enabled());
  // The environment belongs to the whole process, so later tests would see these changes. The
  // checks above are EXPECTs, which let a failed run still get here.
  for (const Saved& s : saved) {
    if (s.value) {
      setenv(s.name, s.value->c_str(), 1);
    } else {
      unsetenv(s.name);
    }
  }
}

}  // namespace
}  // namespace trifront
