/*
 * Drives the UI through a frame. BeginFrame passes input to the event system and then to the focus
 * navigator; LateUpdate lays out, fills the mesh from the node list and submits it around the
 * camera views. The layoutFresh flag links the two halves: Layout sets it, changes to canvases,
 * screen or insets clear it, and EnsureLayout repeats the pass only when it is clear. Canvases are
 * held as handles and sorted again for each pass.
 */
#include "platform/ui/UiSystem.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace trifront::ui {

namespace {
// Laid over the selected text, which shows through it.
constexpr Color kSelectionColor{0.35f, 0.6f, 1, 0.45f};
}  // namespace

UiSystem::UiSystem(Engine& engine) : engine(engine) {}
UiSystem::~UiSystem() = default;

render::RenderSystem* UiSystem::Renderer() const { return engine.GetSystem<render::RenderSystem>(); }
input::InputSystem* UiSystem::Input() const { return engine.GetSystem<input::InputSystem>(); }

Vec2 UiSystem::ScreenSize() const {
  if (const render::RenderSystem* r = Renderer()) return r->ScreenSize();
  return screenOverride;
}

void UiSystem::SetScreenSize(Vec2 pixels) {
  // Kept even when a renderer takes the size, but ScreenSize reads it only when there is no
  // renderer.
  screenOverride = pixels;
  if (render::RenderSystem* r = Renderer()) r->SetScreenSize(pixels);
  layoutFresh = false;
}

ScreenRect UiSystem::SafeArea() const {
  const Vec2 screen = ScreenSize();
  const ScreenInsets& in = safeInsets;
  // Each axis keeps at least half the screen; the two sides shrink in proportion.
  const auto fit = [](float low, float high, float length) {
    const float sum = low + high, most = length * 0.5f;
    // Left 900 and right 300 on a width of 1920 add up to 1200, over the limit of 960, so both
    // shrink by 0.8 to 720 and 240 and leave 960 pixels. The division is reached only with a sum
    // above the limit, so zero insets on a zero length do not divide by zero.
    return sum > most ? most / sum : 1.0f;
  };
  const float kx = fit(in.left, in.right, screen.x), ky = fit(in.top, in.bottom, screen.y);
  return {in.left * kx, in.top * ky, screen.x - in.right * kx, screen.y - in.bottom * ky};
}

void UiSystem::SetSafeAreaInsets(ScreenInsets pixels) {
  // Negative, infinite and NaN insets become 0, so SafeArea adds up only finite values of zero or
  // more.
  const auto clean = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
  safeInsets = {clean(pixels.left), clean(pixels.top), clean(pixels.right), clean(pixels.bottom)};
  layoutFresh = false;
}

void UiSystem::AddCanvas(Canvas& canvas) {
  const Handle<Canvas> h(&canvas);
  // Adding a canvas twice keeps one entry; otherwise it would be laid out and drawn twice.
  if (std::find(canvases.begin(), canvases.end(), h) == canvases.end()) canvases.push_back(h);
  layoutFresh = false;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase(canvases, Handle<Canvas>(&canvas));
  layoutFresh = false;
}

void UiSystem::SortCanvases() {
  roots.clear();
  for (const Handle<Canvas>& h : canvases) {
    Canvas* c = h.Get();
    if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
  }
  // World canvases first, farthest first; then overlays by sorting order.
  const Vec2 screen = ScreenSize();
  depths.clear();
  for (const Canvas* c : roots) {
    Vec2 pivot;
    float k = 0, distance = 0;
    const bool world = c->renderMode == RenderMode::WorldSpace;
    // The sign carries the kind of canvas: overlays get -1, world canvases their distance, which
    // the sort expects to be zero or more. A world canvas without a placement gets 0 and stays in
    // the world group; CanvasSpace then leaves it out of the layout.
    depths.push_back(world && c->WorldPlacement(screen, pivot, k, distance) ? distance : world ? 0.0f : -1.0f);
  }
  order.resize(roots.size());
  // Indices are sorted instead of the canvases, because depths runs parallel to roots and both
  // must be looked up by the same index.
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A total order, so std::sort (which, unlike stable_sort, needs no buffer) is stable enough.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const bool worldA = depths[a] >= 0, worldB = depths[b] >= 0;
    // World canvases at distances 12 and 5 with overlays of sorting order 0 and 3 come out as 12,
    // 5, 0, 3. Equal keys fall back to the order of enabling.
    if (worldA != worldB) return worldA;
    if (worldA && depths[a] != depths[b]) return depths[a] > depths[b];
    if (!worldA && roots[a]->sortingOrder != roots[b]->sortingOrder) return roots[a]->sortingOrder < roots[b]->sortingOrder;
    return roots[a]->EnableOrder() < roots[b]->EnableOrder();
  });
  sorted.clear();
  for (size_t i : order) sorted.push_back(roots[i]);
  // Swapping keeps the storage of both vectors for the next pass.
  roots.swap(sorted);
}

void UiSystem::Layout() {
  SortCanvases();
  layout.Run(*this, roots);
  layoutFresh = true;
}

void UiSystem::EnsureLayout() {
  if (!layoutFresh) Layout();
}

void UiSystem::BuildMesh() {
  // Runs the pass even if the layout is marked fresh, so the triangles do not rest on one made
  // earlier in the frame for input.
  Layout();
  DrawContext context{mesh, atlas, sprites, glyphs, &cameraCuts};
  // When the atlas starts over part-way, what was built before points at old places.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const uint32_t generation = atlas.Generation();
    mesh.Clear();
    // Cuts hold vertex positions in the mesh, so the two must be emptied together.
    cameraCuts.clear();
    for (const UiNode& node : layout.Nodes()) {
      node.graphic->Populate(context, node.rect, node.graphic->FinalColor(node.alpha), node.pixelsPerUnit);
    }
    // An unchanged generation means that every texture coordinate of this attempt still holds. If
    // it changed, the graphics are populated once more, and there is no third attempt.
    if (generation == atlas.Generation()) break;
  }
  DrawFocusFrame();
  // The field being edited: a selection band over its whole text, else the caret, blinking
  // twice a second.
  const auto* field = dynamic_cast<const InputField*>(events.Selected());
  const Text* text = field && field->IsFocused() ? field->textComponent.Get() : nullptr;
  const bool selected = field && field->IsAllSelected();
  // The caret shows in the first half of each second: at 12.3 s it is drawn, at 12.7 s it is not.
  // A selection does not blink.
  if (text && (selected || std::fmod(engine.GetTime().realTime, 1.0) < 0.5)) {
    for (const UiNode& node : layout.Nodes()) {
      if (node.graphic != text) continue;
      const TextLayoutResult& l = text->LastLayout();
      const Vec2 origin{std::round(node.rect.xMin), std::round(node.rect.yMin)};
      const Vec2 top = origin + l.caret;
      const Sprite& white = sprites.White();
      // One texel inside the white sprite, used for all four corners, so the quad takes a flat
      // colour.
      const Vec2 uv = atlas.Uv(static_cast<float>(white.region.x) + 1, static_cast<float>(white.region.y) + 1);
      if (selected && !l.glyphs.empty()) {
        // The band runs from the first glyph's left edge to the caret, so it covers the whole text
        // only while the caret stands at its end.
        const float start = origin.x + l.glyphs.front().p0.x;
        mesh.AddQuad({start, top.y}, top + Vec2(0, l.caretHeight), uv, uv, kSelectionColor);
      } else {
        // Two canvas units, but at least one pixel: a scale of 1.5 gives 3 pixels, while 0.2 would
        // round to 0 and is raised to 1.
        const float width = std::max(1.0f, std::round(node.pixelsPerUnit * 2));
        mesh.AddQuad(top, top + Vec2(width, l.caretHeight), uv, uv, text->FinalColor(node.alpha));
      }
    }
  }
}

// A frame around the control with keyboard and pad focus, over everything, so that it shows
// whatever colours the control's states have.
void UiSystem::DrawFocusFrame() {
  const Selectable* control = focus.Focused();
  const Graphic* target = control ? control->TargetGraphic() : nullptr;
  if (!target) return;
  for (const UiNode& node : layout.Nodes()) {
    if (node.graphic != target) continue;
    const float w = std::max(2.0f, std::round(node.pixelsPerUnit * kFocusFrameWidth));
    // The frame lies outside the graphic's rectangle, so it does not cover the control's own edge.
    const Vec2 lo{std::round(node.rect.xMin) - w, std::round(node.rect.yMin) - w};
    const Vec2 hi{std::round(node.rect.xMax) + w, std::round(node.rect.yMax) + w};
    const Sprite& white = sprites.White();
    const Vec2 uv = atlas.Uv(static_cast<float>(white.region.x) + 1, static_cast<float>(white.region.y) + 1);
    mesh.AddQuad(lo, {hi.x, lo.y + w}, uv, uv, kFocusFrameColor);
    mesh.AddQuad({lo.x, hi.y - w}, hi, uv, uv, kFocusFrameColor);
    // The top and bottom bars include the corners, so the side bars fit between them without
    // overlap.
    mesh.AddQuad({lo.x, lo.y + w}, {lo.x + w, hi.y - w}, uv, uv, kFocusFrameColor);
    mesh.AddQuad({hi.x - w, lo.y + w}, {hi.x, hi.y - w}, uv, uv, kFocusFrameColor);
    return;
  }
}

void UiSystem::SetTextEntry(bool on) {
  if (input::InputSystem* in = Input()) in->SetTextEntry(on);
  if (render::RenderSystem* r = Renderer()) r->SetTextInput(on);
}

void UiSystem::BeginFrame() {
  const input::InputSystem* in = Input();
  if (!in) return;
  const std::vector<input::InputEvent>& frame = in->FrameEvents();
  if (!frame.empty()) events.Process(frame);
  // Runs after the events are processed, and also on frames without events.
  focus.Update(*in, frame);
}

void UiSystem::LateUpdate() {
  // Without a renderer the mesh is still built and kept; with one that plans no frames the work is
  // skipped.
  render::RenderSystem* r = Renderer();
  // Nothing would draw the triangles; input, focus and the autopilot still lay out on demand.
  if (r && !r->FramePlanning()) return;
  BuildMesh();
  if (!r) return;
  // The white texture's id also stands for no atlas texture yet, so the first pass creates one and
  // later passes update it only when the atlas is dirty. This comes before the submissions, as
  // their triangles may use glyphs just added.
  if (atlas.Dirty() || texture == render::kWhiteTexture) {
    const auto& px = atlas.Pixels();
    if (texture == render::kWhiteTexture) {
      texture = r->CreateTexture(atlas.Size(), atlas.Size(), px.data(), true);
    } else {
      r->UpdateTexture(texture, atlas.Size(), atlas.Size(), px.data());
    }
    atlas.MarkUploaded();
  }
  // The triangles in pieces, each camera view drawn between the piece before it and the rest.
  size_t from = 0;
  for (const CameraCut& cut : cameraCuts) {
    // With 900 vertices and a cut at 300, vertices 0 to 299 go first, then the camera view, then
    // the rest. Two cuts at the same vertex submit no triangles between them.
    if (cut.vertex > from) r->SubmitUi(mesh.Vertices().data() + from, cut.vertex - from, texture);
    from = std::max(from, cut.vertex);
    const render::Camera* camera = cut.view->camera.Get();
    // If the camera is gone only its view is left out; the triangles on both sides of the cut are
    // still submitted.
    if (camera) r->SubmitCameraView(*camera, {cut.rect.xMin, cut.rect.yMin, cut.rect.Width(), cut.rect.Height()});
  }
  if (mesh.Size() > from) r->SubmitUi(mesh.Vertices().data() + from, mesh.Size() - from, texture);
}

}  // namespace trifront::ui
