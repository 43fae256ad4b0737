/*
 * Generates UI sprites in code and packs them into an atlas as they are asked for. Recipes() holds
 * one process-wide list of names, sizes and painters; a SpriteLibrary maps names to positions in
 * that list and keeps the placed sprites under the same positions. Find looks up the name and
 * Placed paints it, again whenever the atlas's generation has changed. The list must therefore
 * only grow at its end, and AddRecipe can be called before or after a library exists, since Find
 * picks up additions when a name is missing.
 */
#include "platform/ui/SpriteLibrary.h"

#include "platform/engine/AssetCatalog.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace trifront::ui {

namespace {

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

// Signed distances in texels (negative inside) of the shapes the sprites are cut from.
float RoundedBox(Vec2 p, Vec2 halfSize, float radius) {
  // q is the offset from the centre of the corner arc: past it on both axes the distance is to the
  // arc, otherwise to the nearest side.
  const Vec2 q = glm::abs(p) - halfSize + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

constexpr auto Coverage = &SpriteLibrary::Coverage;

// The clamp keeps the nearest point between a and b, which gives strokes round ends. a and b must
// differ, or the division is by zero.
float Segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}


using Shade = Rgba (*)(Vec2 p, Vec2 size);  // p: texel centre, y down

Rgba White(Vec2, Vec2) { return {}; }
// The box stays half a texel inside the sprite, so its corner arcs end 16.5 texels in, within the
// recipe's border of 18.
Rgba Rounded(Vec2 p, Vec2 s) { return {1, 1, 1, Coverage(RoundedBox(p - s * 0.5f, s * 0.5f - Vec2(0.5f), 16))}; }
Rgba Circle(Vec2 p, Vec2 s) { return {1, 1, 1, Coverage(glm::length(p - s * 0.5f) - (s.x * 0.5f - 1))}; }
// Measures the distance from the band's middle circle and takes off half the band's width, so both
// the hole and the outside come out positive.
Rgba Ring(Vec2 p, Vec2 s) {
  const float outer = s.x * 0.5f - 1, inner = s.x * 0.5f * SpriteLibrary::kRingHole;
  return {1, 1, 1, Coverage(std::abs(glm::length(p - s * 0.5f) - (outer + inner) * 0.5f) - (outer - inner) * 0.5f)};
}
// Both strokes share b, and the smaller distance joins them; 5 is half the stroke's width in
// texels.
Rgba Checkmark(Vec2 p, Vec2 s) {
  const Vec2 a = s * Vec2(0.18f, 0.52f), b = s * Vec2(0.42f, 0.76f), c = s * Vec2(0.84f, 0.26f);
  return {1, 1, 1, Coverage(std::min(Segment(p, a, b), Segment(p, b, c)) - 5)};
}
Rgba Triangle(Vec2 p, Vec2 s) {
  // Points right; the three edges' inward distances, the least of which decides.
  const Vec2 v[3] = {s * Vec2(0.15f, 0.1f), s * Vec2(0.9f, 0.5f), s * Vec2(0.15f, 0.9f)};
  float inside = 1e9f;
  for (int i = 0; i < 3; ++i) {
    const Vec2 e = v[(i + 1) % 3] - v[i];
    // With this vertex order and y down, (-e.y, e.x) points inward; swapping two vertices would
    // turn inside and outside round.
    const Vec2 n = glm::normalize(Vec2(-e.y, e.x));
    inside = std::min(inside, glm::dot(p - v[i], n));
  }
  return {1, 1, 1, std::clamp(inside + 0.5f, 0.0f, 1.0f)};
}
Rgba Gradient(Vec2 p, Vec2 s) { return {1, 1, 1, 1 - p.y / s.y}; }

// Flags: three bands, a disc or a cross over a field.
struct FlagDesign {
  // Disc and Cross read only the first two colours, field then figure.
  enum Kind { Vertical, Horizontal, Disc, Cross, Diamond } kind;
  std::array<Rgba, 3> colors;
};
constexpr Rgba kRed{0.80f, 0.10f, 0.15f}, kWhite{1, 1, 1}, kBlue{0.05f, 0.20f, 0.60f}, kGreen{0.0f, 0.55f, 0.25f},
    kGold{1.0f, 0.80f, 0.0f}, kBlack{0.05f, 0.05f, 0.05f}, kOrange{1.0f, 0.55f, 0.10f}, kSky{0.35f, 0.65f, 0.95f};
constexpr std::array<FlagDesign, SpriteLibrary::kFlagCount> kFlags{{
    {FlagDesign::Vertical, {kBlue, kWhite, kRed}},
    {FlagDesign::Horizontal, {kBlack, kRed, kGold}},
    {FlagDesign::Horizontal, {kWhite, kBlue, kRed}},
    {FlagDesign::Vertical, {kGreen, kWhite, kOrange}},
    {FlagDesign::Disc, {kWhite, kRed, kRed}},
    {FlagDesign::Cross, {kRed, kWhite, kWhite}},
    {FlagDesign::Cross, {kBlue, kGold, kGold}},
    {FlagDesign::Horizontal, {kRed, kWhite, kWhite}},
    {FlagDesign::Vertical, {kGreen, kWhite, kRed}},
    {FlagDesign::Horizontal, {kOrange, kWhite, kGreen}},
    {FlagDesign::Horizontal, {kSky, kSky, kGold}},
    {FlagDesign::Diamond, {kGreen, kGold, kBlue}},
}};

// One template instance per index, since a Shade is a plain function pointer and cannot carry the
// index itself.
template <size_t I>
Rgba Flag(Vec2 p, Vec2 s) {
  const FlagDesign& f = kFlags[I];
  const Vec2 u = p / s;
  switch (f.kind) {
    case FlagDesign::Vertical: return f.colors[std::min(2, static_cast<int>(u.x * 3))];
    case FlagDesign::Horizontal: return f.colors[std::min(2, static_cast<int>(u.y * 3))];
    case FlagDesign::Disc: return glm::length(p - s * 0.5f) < s.y * 0.3f ? f.colors[1] : f.colors[0];
    case FlagDesign::Cross: {
      const bool bar = std::abs(u.y - 0.5f) < 0.1f || std::abs(u.x - 0.36f) < 0.07f;
      return bar ? f.colors[1] : f.colors[0];
    }
    case FlagDesign::Diamond: {
      const float d = std::abs(u.x - 0.5f) / 0.42f + std::abs(u.y - 0.5f) / 0.4f;
      if (glm::length(p - s * 0.5f) < s.y * 0.17f) return f.colors[2];
      return d < 1 ? f.colors[1] : f.colors[0];
    }
  }
  return {};
}

// Avatars: a head and shoulders over a disc, in six colourings.
struct AvatarDesign {
  Rgba background, skin, shirt;
};
constexpr std::array<AvatarDesign, SpriteLibrary::kAvatarCount> kAvatars{{
    {kSky, {0.96f, 0.80f, 0.66f}, kBlue},
    {kOrange, {0.78f, 0.57f, 0.42f}, kGreen},
    {kGreen, {0.55f, 0.38f, 0.26f}, kGold},
    {kRed, {0.96f, 0.80f, 0.66f}, kBlack},
    {kGold, {0.40f, 0.27f, 0.18f}, kRed},
    {{0.45f, 0.25f, 0.60f}, {0.86f, 0.68f, 0.52f}, kWhite},
}};

template <size_t I>
Rgba Avatar(Vec2 p, Vec2 s) {
  const AvatarDesign& a = kAvatars[I];
  const Vec2 c = s * 0.5f;
  const float disc = glm::length(p - c) - (s.x * 0.5f - 1);
  if (disc > 0.5f) return {1, 1, 1, 0};
  Rgba out = a.background;
  // The box runs from 0.70 to 1.14 of the height; the disc's alpha cuts off what lies outside it.
  if (RoundedBox(p - s * Vec2(0.5f, 0.92f), s * Vec2(0.34f, 0.22f), s.x * 0.16f) < 0) out = a.shirt;
  if (glm::length(p - s * Vec2(0.5f, 0.4f)) < s.x * 0.2f) out = a.skin;
  out.a = Coverage(disc);
  return out;
}

// A padlock: a shackle over a body.
Rgba Lock(Vec2 p, Vec2 s) {
  const float body = RoundedBox(p - s * Vec2(0.5f, 0.66f), s * Vec2(0.34f, 0.26f), 6);
  const float shackle = std::abs(glm::length(p - s * Vec2(0.5f, 0.4f)) - s.x * 0.2f) - s.x * 0.06f;
  // Only the ring's part above 0.42 counts; 1e9 removes the rest, and the body's top at 0.40
  // overlaps it so no gap shows.
  const bool upperHalf = p.y < s.y * 0.42f;
  return {1, 1, 1, Coverage(std::min(body, upperHalf ? shackle : 1e9f))};
}

Rgba Cross(Vec2 p, Vec2 s) {
  const Vec2 a = s * 0.22f, b = s * 0.78f;
  return {1, 1, 1, Coverage(std::min(Segment(p, a, b), Segment(p, {a.x, b.y}, {b.x, a.y})) - 5)};
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// A shape function as a painter of texels.
SpriteLibrary::Painter Painted(Shade shade) {
  return [shade](int w, int h, uint8_t* rgba) {
    const Vec2 size(static_cast<float>(w), static_cast<float>(h));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Sampled at texel centres, so the first is (0.5, 0.5) and p / size stays below 1.
        const Rgba c = shade(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), size);
        uint8_t* px = rgba + (static_cast<size_t>(y) * w + x) * 4;
        px[0] = Byte(c.r);
        px[1] = Byte(c.g);
        px[2] = Byte(c.b);
        px[3] = Byte(c.a);
      }
    }
  };
}

struct Recipe {
  std::string name;
  int w, h;
  Vec4 border;
  SpriteLibrary::Painter paint;
};

std::vector<Recipe>& Recipes();

template <size_t... I>
void AddFlags(std::vector<Recipe>& out, std::index_sequence<I...>) {
  (out.push_back({"flag-" + std::to_string(I), 96, 64, Vec4(0), Painted(&Flag<I>)}), ...);
}

template <size_t... I>
void AddAvatars(std::vector<Recipe>& out, std::index_sequence<I...>) {
  (out.push_back({"avatar-" + std::to_string(I), 128, 128, Vec4(0), Painted(&Avatar<I>)}), ...);
}

std::vector<Recipe>& Recipes() {
  static std::vector<Recipe> recipes = [] {
    // The white entry must stay first, as White() asks for position 0.
    std::vector<Recipe> r{
        {"white", 4, 4, Vec4(0), Painted(&White)},
        {"rounded-rect", 48, 48, Vec4(18), Painted(&Rounded)},
        {"circle", 128, 128, Vec4(0), Painted(&Circle)},
        {"ring", 128, 128, Vec4(0), Painted(&Ring)},
        {"checkmark", 64, 64, Vec4(0), Painted(&Checkmark)},
        {"triangle", 64, 64, Vec4(0), Painted(&Triangle)},
        {"gradient", 4, 64, Vec4(0), Painted(&Gradient)},
        {"lock", 64, 64, Vec4(0), Painted(&Lock)},
        {"cross", 64, 64, Vec4(0), Painted(&Cross)},
    };
    AddFlags(r, std::make_index_sequence<SpriteLibrary::kFlagCount>());
    AddAvatars(r, std::make_index_sequence<SpriteLibrary::kAvatarCount>());
    for (const Recipe& each : r) AssetCatalog::Global().Add(AssetKind::Sprite, each.name);
    return r;
  }();
  return recipes;
}

// Runs Recipes() during static initialisation, so the names reach the AssetCatalog without waiting
// for a SpriteLibrary.
[[maybe_unused]] const bool namesListed = (Recipes(), true);

}  // namespace

SpriteLibrary::SpriteLibrary(UiAtlas& atlas) : atlas(atlas) { Sync(); }

void SpriteLibrary::Sync() {
  const auto& recipes = Recipes();
  // placed.size() is how many recipes are already known, so only the new ones are added. Their
  // placedIn of 0 must differ from the atlas's generation for Placed to paint them.
  for (size_t i = placed.size(); i < recipes.size(); ++i) recipeByName.emplace(recipes[i].name, i);
  placed.resize(recipes.size());
  placedIn.resize(recipes.size(), 0);
}

void SpriteLibrary::AddRecipe(std::string name, int w, int h, Vec4 border, Painter paint) {
  assert(w > 0 && h > 0 && paint);
  assert(std::none_of(Recipes().begin(), Recipes().end(), [&](const Recipe& r) { return r.name == name; }) &&
         "sprite recipe added twice");
  // Must precede the push_back, which moves name away.
  AssetCatalog::Global().Add(AssetKind::Sprite, name);
  Recipes().push_back({std::move(name), w, h, border, std::move(paint)});
}

std::vector<std::string> SpriteLibrary::Names() {
  std::vector<std::string> out;
  for (const Recipe& r : Recipes()) out.push_back(r.name);
  return out;
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
  auto it = recipeByName.find(name);
  // A size difference means recipes were added since the last Sync, so a miss is worth a second
  // try.
  if (it == recipeByName.end() && placed.size() != Recipes().size()) {
    Sync();
    it = recipeByName.find(name);
  }
  if (it == recipeByName.end()) {
    // Logs each unknown name once, as Find may be asked for it again and again.
    if (std::find(reportedUnknown.begin(), reportedUnknown.end(), name) == reportedUnknown.end()) {
      Log::Error("no sprite named '{}'; known sprites are generated ones such as 'white' and 'rounded-rect'", name);
      reportedUnknown.emplace_back(name);
    }
    return nullptr;
  }
  return &Placed(it->second);
}

const Sprite& SpriteLibrary::White() { return Placed(0); }

const Sprite& SpriteLibrary::Placed(size_t index) {
  if (placedIn[index] == atlas.Generation()) return placed[index];
  // r refers into the shared list, so a painter must not call AddRecipe: growing the vector could
  // move it.
  const Recipe& r = Recipes()[index];
  auto region = atlas.Allocate(r.w, r.h);
  if (!region) {
    atlas.MakeRoom();
    region = atlas.Allocate(r.w, r.h);
  }
  // Cleared before painting, so texels a painter skips are transparent, not left over from the
  // last sprite.
  scratch.assign(static_cast<size_t>(r.w) * r.h * 4, 0);
  r.paint(r.w, r.h, scratch.data());
  atlas.Write(*region, scratch.data());
  placed[index] = {*region, r.border};
  // Read after MakeRoom, so a generation that changed there is the one recorded.
  placedIn[index] = atlas.Generation();
  return placed[index];
}

}  // namespace trifront::ui
