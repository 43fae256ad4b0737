/*
 * Turns a family name and style into a Font, and a code point of that font into a bitmap in the UI
 * atlas, each on first request and then remembered. Face opens the files, and Get looks glyphs up
 * by a packed key and rasterises on a miss. The two share faceIds: Face appends each loaded font,
 * and its position becomes the face number in Get's key, so pass Get only fonts that came from the
 * same cache's Face. Cached regions hold for a single atlas generation.
 */
#include "platform/ui/GlyphCache.h"

#include "platform/engine/AssetCatalog.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdlib>

namespace trifront::ui {

namespace {

struct FamilyFiles {
  const char* name;
  std::array<const char*, 4> files;
};
constexpr FamilyFiles kFamilies[] = {
    {"DejaVuSans", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
    {"DejaVuSansMono",
     {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"}},
    {"DejaVuSerif", {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"}},
};

[[maybe_unused]] const bool namesListed = [] {
  for (const FamilyFiles& f : kFamilies) AssetCatalog::Global().Add(AssetKind::Font, f.name);
  return true;
}();

std::string FontFolder() {
  const char* dir = std::getenv("TRIFRONT_FONT_DIR");
  // A variable that is set but empty counts as unset.
  return dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
}

}  // namespace

GlyphCache::GlyphCache(UiAtlas& atlas) : atlas(atlas), generation(atlas.Generation()) {
  const std::string folder = FontFolder();
  for (const FamilyFiles& f : kFamilies) {
    Family family;
    family.name = f.name;
    for (size_t i = 0; i < 4; ++i) family.files[i] = folder + "/" + f.files[i];
    families.push_back(std::move(family));
  }
}

GlyphCache::~GlyphCache() = default;

std::vector<std::string> GlyphCache::Families() {
  std::vector<std::string> out;
  for (const FamilyFiles& f : kFamilies) out.emplace_back(f.name);
  return out;
}

const Font* GlyphCache::Face(std::string_view name, FontStyle style) {
  const auto it = std::find_if(families.begin(), families.end(), [&](const Family& f) { return f.name == name; });
  if (it == families.end()) return nullptr;
  const size_t s = static_cast<size_t>(style);
  if (!it->tried[s]) {
    // Marked before loading, so a file that fails is opened and logged once, and later calls
    // return the null face.
    it->tried[s] = true;
    it->faces[s] = Font::Load(it->files[s]);
    if (it->faces[s]) faceIds.push_back(it->faces[s].get());
  }
  return it->faces[s].get();
}

const GlyphCache::Glyph& GlyphCache::Get(const Font& face, uint32_t codepoint, int pixelSize, int phase) {
  if (generation != atlas.Generation()) {
    glyphs.clear();
    generation = atlas.Generation();
  }
  // Clamped before the key is built, so sizes 400 and 500 share one entry.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  phase = std::clamp(phase, 0, kSubpixelSteps - 1);
  const uint64_t faceId = static_cast<uint64_t>(std::find(faceIds.begin(), faceIds.end(), &face) - faceIds.begin());
  // The code point takes bits 0 to 23, the size starts at 24, the phase at 36 and the face at 40.
  // A size of at most 400 fits its 12 bits and a phase of at most 3 its 4, so the fields cannot
  // overlap.
  const uint64_t key = (faceId << 40) | (static_cast<uint64_t>(phase) << 36) | (static_cast<uint64_t>(pixelSize) << 24) |
                       (codepoint & 0xFFFFFF);
  if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;

  Glyph g;
  const float px = static_cast<float>(pixelSize);
  g.index = face.GlyphIndex(codepoint);
  g.advance = face.Advance(g.index, px);
  const float shift = static_cast<float>(phase) / kSubpixelSteps;
  g.box = face.GlyphBox(g.index, px, shift);
  const int w = g.box.x1 - g.box.x0, h = g.box.y1 - g.box.y0;
  if (w > 0 && h > 0) {
    auto region = atlas.Allocate(w, h);
    if (!region) {
      // Making room invalidates the regions handed out so far, so the glyphs go too, and
      // references returned by earlier calls dangle. If the single retry also fails, the glyph is
      // cached with an empty region but keeps its advance, so spacing is unaffected.
      atlas.MakeRoom();
      glyphs.clear();
      generation = atlas.Generation();
      region = atlas.Allocate(w, h);
    }
    if (region) {
      coverage.assign(static_cast<size_t>(w) * h, 0);
      face.Rasterize(g.index, px, coverage.data(), w, h, w, shift);
      rgba.resize(coverage.size() * 4);
      for (size_t i = 0; i < coverage.size(); ++i) {
        // White with the coverage as alpha, so that multiplying by a colour yields that colour
        // with smooth edges.
        rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = coverage[i];
      }
      atlas.Write(*region, rgba.data());
      g.region = *region;
    }
  }
  return glyphs.emplace(key, g).first->second;
}

}  // namespace trifront::ui
