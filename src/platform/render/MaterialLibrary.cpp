/*
 * Keeps the materials in a vector indexed by id, with a map from name to id beside it. The first
 * call to Global() constructs the one library, whose constructor fills in the built-in palette
 * through the same Define that later callers use. Each new name also goes into the asset
 * catalogue. Redefining a name swaps the material in place and raises its version, so ids already
 * handed out stay valid and their holders can notice the change.
 */
#include "platform/render/MaterialLibrary.h"

#include "platform/engine/AssetCatalog.h"

#include <cassert>

namespace trifront::render {

namespace {

Material Plain(float r, float g, float b) {
  Material m;
  m.color = {r, g, b, 1};
  return m;
}

// A worldTile of 4 spans four metres per repeat, so a 20 m floor shows five; 0 leaves the layout
// to the mesh's own uv.
Material Textured(float r, float g, float b, std::string texture, float worldTile) {
  Material m = Plain(r, g, b);
  m.texture = std::move(texture);
  m.worldTile = worldTile;
  return m;
}

// How a surface takes the light and what hitting it throws up.
Material Made(Material m, Surface surface, float roughness = 0.8f, float specular = 0.2f, float bump = 0) {
  // Overwrites only these four fields, so colour, alpha, cutout and texture set beforehand
  // survive.
  m.surface = surface;
  m.roughness = roughness;
  m.specular = specular;
  m.bump = bump;
  return m;
}

Material Emissive(float r, float g, float b) {
  Material m = Plain(r, g, b);
  m.emissive = {r, g, b, 1};
  m.unlit = true;
  return m;
}

// The order fixes the ids: Default gets 0, White 1, and so on.
void DefineBuiltIns(MaterialLibrary& lib) {
  lib.Define("Default", Plain(0.8f, 0.8f, 0.8f));
  lib.Define("White", Plain(1, 1, 1));
  lib.Define("Black", Plain(0.05f, 0.05f, 0.05f));
  lib.Define("Grey", Plain(0.5f, 0.5f, 0.5f));
  lib.Define("Red", Plain(0.9f, 0.1f, 0.1f));
  lib.Define("Green", Plain(0.15f, 0.75f, 0.2f));
  lib.Define("Blue", Plain(0.15f, 0.3f, 0.9f));
  lib.Define("Yellow", Plain(0.95f, 0.85f, 0.15f));
  lib.Define("Orange", Plain(0.95f, 0.5f, 0.1f));
  lib.Define("Purple", Plain(0.55f, 0.2f, 0.75f));

  lib.Define("Checker", Textured(1, 1, 1, "Checker", 0));
  lib.Define("Noise", Textured(1, 1, 1, "Noise", 0));

  lib.Define("Concrete", Made(Textured(0.62f, 0.62f, 0.6f, "Noise", 4), Surface::Concrete, 0.9f, 0.1f, 0.015f));
  lib.Define("Asphalt", Made(Textured(0.25f, 0.25f, 0.27f, "Noise", 3), Surface::Concrete, 0.85f, 0.15f, 0.01f));
  lib.Define("Brick", Made(Textured(0.7f, 0.35f, 0.25f, "Bricks", 2), Surface::Concrete, 0.9f, 0.1f, 0.03f));
  lib.Define("Rock", Made(Textured(0.5f, 0.48f, 0.45f, "Noise", 2), Surface::Concrete, 0.85f, 0.15f, 0.06f));
  lib.Define("Tiles", Made(Textured(0.75f, 0.9f, 0.95f, "Grid", 1), Surface::Concrete, 0.25f, 0.5f, 0.01f));
  Material water = Textured(0.2f, 0.5f, 0.8f, "Noise", 6);
  // Plain sets alpha to 1, so translucency has to be put in afterwards; below 1 the surface is
  // blended.
  water.color.a = 0.75f;
  lib.Define("Water", Made(water, Surface::Water, 0.08f, 0.9f, 0.01f));
  Material glass = Plain(0.7f, 0.85f, 0.9f);
  glass.color.a = 0.3f;
  lib.Define("Glass", Made(glass, Surface::Glass, 0.05f, 0.9f));
  lib.Define("Grass", Made(Textured(0.3f, 0.55f, 0.2f, "Noise", 5), Surface::Dirt, 0.95f, 0.05f));
  lib.Define("Dirt", Made(Textured(0.45f, 0.33f, 0.22f, "Noise", 4), Surface::Dirt, 0.95f, 0.05f, 0.02f));
  lib.Define("Sand", Made(Textured(0.85f, 0.78f, 0.55f, "Noise", 4), Surface::Dirt, 0.95f, 0.05f, 0.01f));
  lib.Define("Wood", Made(Textured(0.6f, 0.42f, 0.25f, "Stripes", 0), Surface::Wood, 0.7f, 0.15f, 0.01f));
  lib.Define("Bark", Made(Textured(0.42f, 0.3f, 0.2f, "Bark", 0), Surface::Wood, 0.9f, 0.05f, 0.04f));
  Material leaves = Textured(0.35f, 0.6f, 0.25f, "Leaves", 0);
  // Texels under half opacity are dropped, while the colour's alpha stays 1, so leaves are drawn
  // with the opaque surfaces.
  leaves.alphaCutoff = 0.5f;
  leaves.doubleSided = true;
  lib.Define("Leaves", Made(leaves, Surface::Wood, 0.8f, 0.1f));
  lib.Define("Metal", Made(Textured(0.55f, 0.57f, 0.6f, "Stripes", 0.5f), Surface::Metal, 0.35f, 0.6f));
  // World tile 0 ties the pattern to the mesh; laid out in world space it would slide over a
  // moving body.
  lib.Define("Camo", Made(Textured(0.4f, 0.45f, 0.3f, "Noise", 0), Surface::Flesh));
  lib.Define("Skin", Made(Plain(0.85f, 0.65f, 0.5f), Surface::Flesh, 0.6f, 0.2f));
  // More faces and uniforms, so soldiers of one side need not all look alike.
  lib.Define("SkinTan", Made(Plain(0.68f, 0.48f, 0.34f), Surface::Flesh, 0.6f, 0.2f));
  lib.Define("SkinDark", Made(Plain(0.42f, 0.28f, 0.2f), Surface::Flesh, 0.6f, 0.2f));
  lib.Define("CamoDesert", Made(Textured(0.72f, 0.62f, 0.44f, "Noise", 0), Surface::Flesh));
  lib.Define("CamoUrban", Made(Textured(0.5f, 0.51f, 0.54f, "Noise", 0), Surface::Flesh));

  lib.Define("Glow", Emissive(1, 1, 1));
  lib.Define("Lamp", Emissive(1, 0.9f, 0.6f));
  lib.Define("Muzzle", Emissive(1, 0.7f, 0.2f));
}

}  // namespace

// Built on first use, so static initialisers in other source files may call this in any order.
MaterialLibrary& MaterialLibrary::Global() {
  static MaterialLibrary library;
  return library;
}

// The catalogue learns the names at start-up, before any content is checked.
[[maybe_unused]] static const bool builtInMaterialsDefined = (MaterialLibrary::Global(), true);

// Passes *this because calling Global() here would re-enter the initialisation of its own static.
MaterialLibrary::MaterialLibrary() { DefineBuiltIns(*this); }

MaterialId MaterialLibrary::Define(std::string name, Material material) {
  // A replacement keeps id and catalogue entry: redefining the built-in Red leaves it at id 4 and
  // takes its version from 0 to 1.
  if (auto it = byName.find(name); it != byName.end()) {
    Entry& e = entries[it->second];
    e.material = std::move(material);
    ++e.version;
    return it->second;
  }
  // The id is the index the entry is about to take, so it must be read before the push_back.
  const auto id = static_cast<MaterialId>(entries.size());
  AssetCatalog::Global().Add(AssetKind::Material, name);
  // The map copies the name here; the push_back below moves from it, so it has to come last.
  byName.emplace(name, id);
  entries.push_back({std::move(name), std::move(material), 0});
  return id;
}

MaterialId MaterialLibrary::Find(std::string_view name) const {
  auto it = byName.find(std::string(name));
  return it == byName.end() ? kNoMaterial : it->second;
}

// Defining a new name may reallocate the vector, so don't hold the returned reference across a
// Define; keep the id instead.
const Material& MaterialLibrary::Get(MaterialId id) const {
  assert(id < entries.size());
  return entries[id].material;
}

Surface MaterialLibrary::SurfaceOf(std::string_view name) const {
  const MaterialId id = Find(name);
  return id == kNoMaterial ? Surface::Concrete : entries[id].material.surface;
}

const std::string& MaterialLibrary::Name(MaterialId id) const {
  assert(id < entries.size());
  return entries[id].name;
}

uint32_t MaterialLibrary::Version(MaterialId id) const {
  assert(id < entries.size());
  return entries[id].version;
}

}  // namespace trifront::render
