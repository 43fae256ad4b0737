/*
 * Stores meshes in a list indexed by id, with a map from name to id beside it. Constructing the
 * library defines the built-in primitives and props through the same Define that later callers
 * use, and a new name is also added to the asset catalogue. Find turns a name into an id, with
 * which the accessors index the list directly. Ids stay valid because entries are not removed and
 * a redefinition reuses its slot, raising the version.
 */
#include "platform/render/MeshLibrary.h"

#include "platform/engine/AssetCatalog.h"
#include "platform/render/MeshBuilder.h"

#include <cassert>

namespace trifront::render {

namespace {

constexpr Color kBark{0.45f, 0.3f, 0.18f, 1}, kLeaves{0.25f, 0.55f, 0.2f, 1}, kPine{0.15f, 0.4f, 0.2f, 1};
constexpr Color kDark{0.25f, 0.25f, 0.27f, 1}, kOlive{0.35f, 0.4f, 0.25f, 1}, kSkin{0.85f, 0.65f, 0.5f, 1};
constexpr Color kGlow{1, 0.95f, 0.7f, 1};

// Takes the library as a parameter because it runs inside the constructor: calling
// MeshLibrary::Global() from here would re-enter the static that is still being initialised.
void DefineBuiltIns(MeshLibrary& lib) {
  lib.Define("Box", MeshBuilder::Box());
  lib.Define("Plane", MeshBuilder::Plane());
  lib.Define("Quad", MeshBuilder::Quad());
  lib.Define("Sphere", MeshBuilder::Sphere());
  lib.Define("Cylinder", MeshBuilder::Cylinder());
  lib.Define("Cone", MeshBuilder::Cone());
  lib.Define("Capsule", MeshBuilder::Capsule());

  // Combined props, with their origin on the ground under them.
  const MeshData cylinder = MeshBuilder::Cylinder(0.5f, 1, 12);
  const MeshData cone = MeshBuilder::Cone(0.5f, 1, 16);
  const MeshData box = MeshBuilder::Box();
  const MeshData sphere = MeshBuilder::Sphere(0.5f, 16, 12);
  // The trunk spans y 0 to 1.5 (0.75 plus or minus half of 1.5) and the crown 1.35 to 2.85, so
  // they overlap and leave no gap.
  lib.Define("Tree", MeshBuilder()
                         .Add(cylinder, {0, 0.75f, 0}, {0, 0, 0}, {0.25f, 1.5f, 0.25f}, kBark)
                         .Add(sphere, {0, 2.1f, 0}, {0, 0, 0}, {1.6f, 1.5f, 1.6f}, kLeaves)
                         .BuildOccluded(true));
  lib.Define("PineTree", MeshBuilder()
                             .Add(cylinder, {0, 0.5f, 0}, {0, 0, 0}, {0.2f, 1, 0.2f}, kBark)
                             .Add(cone, {0, 1.5f, 0}, {0, 0, 0}, {1.6f, 1.4f, 1.6f}, kPine)
                             .Add(cone, {0, 2.4f, 0}, {0, 0, 0}, {1.1f, 1.2f, 1.1f}, kPine)
                             .BuildOccluded(true));
  lib.Define("Barrel", MeshBuilder()
                           .Add(MeshBuilder::Cylinder(0.5f, 1, 20), {0, 0.5f, 0}, {0, 0, 0}, {0.6f, 1, 0.6f})
                           .Add(cylinder, {0, 0.2f, 0}, {0, 0, 0}, {0.62f, 0.06f, 0.62f}, kDark)
                           .Add(cylinder, {0, 0.8f, 0}, {0, 0, 0}, {0.62f, 0.06f, 0.62f}, kDark)
                           .BuildOccluded(true));
  // The dark band is 1.02 wide around a 1 m box, so it stands out 1 cm on each side; at equal size
  // the faces would coincide and flicker.
  lib.Define("Crate", MeshBuilder()
                          .Add(box, {0, 0.5f, 0}, {0, 0, 0}, {1, 1, 1})
                          .Add(box, {0, 0.5f, 0}, {0, 0, 0}, {1.02f, 0.12f, 1.02f}, kDark)
                          .BuildOccluded(true));
  // The capsule is 2 m tall before scaling, so 0.8 makes it 1.6 m with its foot at y = 0. The thin
  // box runs from z 0 to 0.7, pointing forward.
  lib.Define("Soldier", MeshBuilder()
                            .Add(MeshBuilder::Capsule(0.5f, 2, 16, 12), {0, 0.8f, 0}, {0, 0, 0}, {0.55f, 0.8f, 0.4f}, kOlive)
                            .Add(sphere, {0, 1.68f, 0}, {0, 0, 0}, {0.3f, 0.32f, 0.3f}, kSkin)
                            .Add(box, {0.22f, 1.1f, 0.35f}, {0, 0, 0}, {0.07f, 0.1f, 0.7f}, kDark)
                            .BuildOccluded(true));
  // Leaf cards crossed round the middle: with a cut-out material, a bush from every side.
  const MeshData card = MeshBuilder::Quad();
  // A card turned by 180 degrees lies in the same plane again, so steps of 60 degrees space the
  // three evenly.
  lib.Define("Bush", MeshBuilder()
                         .Add(card, {0, 0.6f, 0}, {0, 0, 0}, {1.4f, 1.2f, 1})
                         .Add(card, {0, 0.6f, 0}, {0, 60, 0}, {1.4f, 1.2f, 1})
                         .Add(card, {0, 0.6f, 0}, {0, 120, 0}, {1.4f, 1.2f, 1})
                         .BuildOccluded(true));
  lib.Define("Lamp", MeshBuilder()
                         .Add(cylinder, {0, 1.5f, 0}, {0, 0, 0}, {0.1f, 3, 0.1f}, kDark)
                         .Add(sphere, {0, 3.1f, 0}, {0, 0, 0}, {0.35f, 0.35f, 0.35f}, kGlow)
                         .BuildOccluded(true));
}

}  // namespace

MeshLibrary& MeshLibrary::Global() {
  static MeshLibrary library;
  return library;
}

// The catalogue learns the names at start-up, before any content is checked.
[[maybe_unused]] static const bool builtInMeshesDefined = (MeshLibrary::Global(), true);

MeshLibrary::MeshLibrary() { DefineBuiltIns(*this); }

MeshId MeshLibrary::Define(std::string name, MeshData data) {
  // Measured first, because both branches below move `data` away.
  const MeshBounds bounds = data.Bounds();
  if (auto it = byName.find(name); it != byName.end()) {
    Entry& e = *entries[it->second];
    e.data = std::move(data);
    e.bounds = bounds;
    ++e.version;
    return it->second;
  }
  // The index the entry is about to get, so it must be read before push_back. The map likewise
  // takes its copy of the name before the entry moves it.
  const auto id = static_cast<MeshId>(entries.size());
  AssetCatalog::Global().Add(AssetKind::Mesh, name);
  byName.emplace(name, id);
  // Each entry has its own allocation, so references handed out by Data, Bounds and Name survive
  // the list growing.
  entries.push_back(std::make_unique<Entry>(Entry{std::move(name), std::move(data), bounds, 0}));
  return id;
}

MeshId MeshLibrary::Find(std::string_view name) const {
  auto it = byName.find(std::string(name));
  return it == byName.end() ? kNoMesh : it->second;
}

const MeshData& MeshLibrary::Data(MeshId id) const {
  // kNoMesh fails this check, so callers test the result of Find first; builds with NDEBUG drop
  // the check.
  assert(id < entries.size());
  return entries[id]->data;
}

const MeshBounds& MeshLibrary::Bounds(MeshId id) const {
  assert(id < entries.size());
  return entries[id]->bounds;
}

const std::string& MeshLibrary::Name(MeshId id) const {
  assert(id < entries.size());
  return entries[id]->name;
}

uint32_t MeshLibrary::Version(MeshId id) const {
  assert(id < entries.size());
  return entries[id]->version;
}

}  // namespace trifront::render
