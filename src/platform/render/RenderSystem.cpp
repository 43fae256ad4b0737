/*
 * Runs the drawing side of each frame, in a window with OpenGL or headless with the same
 * bookkeeping and no drawing. During a frame callers submit UI triangles, camera views and lines,
 * which gather in Impl. EndFrame steps the particles and decals, has FrameBuilder turn the world
 * into a plan, refreshes material textures, fills the statistics, draws and presents, then clears
 * the submissions. Textures are ids into one table that the UI and the materials share.
 */
#include "platform/render/RenderSystem.h"

#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/TextureGenerator.h"
#include "platform/render/TextureTable.h"
#include "platform/render/UiDrawList.h"

#include <stb_image_write.h>

#include <cassert>
#include <chrono>
#include <optional>
#include <variant>
#include <thread>

namespace trifront::render {

// All the state behind RenderSystem but the mouse-capture flag. Once Create has succeeded, window
// and gl are both set or both null, so either one tells a drawing run from a headless one.
struct RenderSystem::Impl {
  RenderConfig config;
  std::unique_ptr<SdlWindow> window;  // null headless
  std::unique_ptr<GlRenderer> gl;
  Vec2 headlessSize{1920, 1080};
  TextureTable textures;
  // Per material id: its generated texture, and the material version it was made for.
  std::vector<TextureId> materialTextures;
  // Runs parallel to materialTextures: both are indexed by material id and must be resized
  // together.
  std::vector<uint32_t> materialTextureVersions;
  UiDrawList ui;
  // This frame's camera views among the UI; the cameras are looked up again when the frame
  // is drawn, after the frame's destructions. Capacity kept across frames.
  struct SubmittedView {
    Handle<const Camera> camera;
    glm::vec4 rect;
  };
  std::vector<SubmittedView> submittedViews;
  std::vector<UiCameraView> uiViews;
  std::vector<DebugLine> lines;  // this frame's; capacity kept across frames
  int lineSubmissions = 0;
  RenderWorld world;
  FrameBuilder builder;
  FramePlan plan;
  FrameStats stats;
  bool rendered = false;
  bool planFrames = true;
  RenderQuality quality = kDefaultQuality;
  int frameRateCap = kDefaultFrameRate;
  std::chrono::steady_clock::time_point nextFrame{};

  // Pushes only the particle and decal limits, which the pools hold themselves; EndFrame passes
  // the whole preset to the builder, so shadow changes need no push.
  void ApplyQuality() {
    world.Particles().SetBudget(PresetOf(quality).particleBudget);
    world.Decals().SetLimit(PresetOf(quality).decalLimit);
  }
  void WaitForFrameSlot();

  ~Impl() {
    // The GL names live in the table, so they are released while gl still exists. gl is null
    // headless, or when Create gave up half way.
    if (gl) textures.ForEachLive([&](TextureTable::Slot& s) { gl->DestroyTexture(s.glName); });
    gl.reset();  // needs the context, so before the window goes
  }

  Vec2 ScreenSize() const { return window ? window->DrawableSize() : headlessSize; }
  void EnsureMaterialTextures();
  void ClearSubmissions();  // the frame's UI, camera views and lines
  void HandleWindowKeys(const input::InputEvent& e);
};

// Returns null when the window or the renderer cannot be made; the half-built Impl then releases
// what it holds.
std::unique_ptr<RenderSystem> RenderSystem::Create(const RenderConfig& config) {
  auto impl = std::make_unique<Impl>();
  impl->config = config;
  if (!config.headless) {
    impl->window = SdlWindow::Open(config);
    if (!impl->window) return nullptr;
    impl->gl = GlRenderer::Create();
    if (!impl->gl) return nullptr;
    const uint8_t white[4] = {255, 255, 255, 255};
    // The result of Find is used unchecked: a fresh TextureTable must already hold the
    // kWhiteTexture slot, which only gets its GL name here.
    impl->textures.Find(kWhiteTexture)->glName = impl->gl->CreateTexture(1, 1, white, false, true);
  }
  return std::unique_ptr<RenderSystem>(new RenderSystem(std::move(impl)));
}

// Applies the default quality at once, so the pools have their limits (all the particles, 256
// decals) even if LoadSettings is never called.
RenderSystem::RenderSystem(std::unique_ptr<Impl> i) : impl(std::move(i)) { impl->ApplyQuality(); }

// Quality ------------------------------------------------------------------------------------

void RenderSystem::SetQuality(RenderQuality quality) {
  impl->quality = quality;
  impl->ApplyQuality();
}

RenderQuality RenderSystem::Quality() const { return impl->quality; }

void RenderSystem::SetFrameRateCap(int framesPerSecond) {
  if (!IsFrameRateChoice(framesPerSecond)) {
    Log::Error("render: a frame-rate cap of {} is not 30, 60 or 0 (none); keeping {}", framesPerSecond,
               impl->frameRateCap);
    return;
  }
  impl->frameRateCap = framesPerSecond;
}

int RenderSystem::FrameRateCap() const { return impl->frameRateCap; }

namespace {
// The int stored under key, or nullopt when there is none; another type is named as bad.
std::optional<int> StoredInt(const PrefsStore& prefs, const char* key) {
  const PrefsValue* value = prefs.Find(key);
  if (!value) return std::nullopt;
  if (const int32_t* number = std::get_if<int32_t>(value)) return *number;
  // The variant's index is cast straight to PrefsType, so the alternatives of PrefsValue must stay
  // in the enum's order for the name to be right.
  Log::Error("render: the profile's {} holds a {}, not an int; keeping the default", key,
             PrefsTypeName(static_cast<PrefsType>(value->index())));
  return std::nullopt;
}
}  // namespace

// Each setting is judged on its own: a missing or bad one leaves its current value and does not
// stop the other from loading. A stored quality of 1 with a cap of 45 gives Medium and an
// unchanged cap.
void RenderSystem::LoadSettings(const PrefsStore& prefs) {
  if (const auto stored = StoredInt(prefs, kQualityKey)) {
    if (auto quality = QualityFromInt(*stored)) {
      SetQuality(*quality);
    } else {
      Log::Error("render: the profile's {} is {}, not 0, 1 or 2; drawing at quality {}", kQualityKey, *stored,
                 static_cast<int>(impl->quality));
    }
  }
  if (const auto stored = StoredInt(prefs, kFrameRateKey)) {
    if (IsFrameRateChoice(*stored)) {
      impl->frameRateCap = *stored;
    } else {
      Log::Error("render: the profile's {} is {}, not 30, 60 or 0; capping at {}", kFrameRateKey, *stored,
                 impl->frameRateCap);
    }
  }
  Log::Info("render: quality {}, frame-rate cap {}", static_cast<int>(impl->quality), impl->frameRateCap);
}

void RenderSystem::StoreSettings(PrefsStore& prefs) const {
  prefs.SetInt(kQualityKey, static_cast<int>(impl->quality));
  prefs.SetInt(kFrameRateKey, impl->frameRateCap);
}

// Sleeps until nextFrame, then moves it one period on. At 60 a period is about 16.7 ms: a slot at
// 100 ms reached at 95 sleeps 5 ms, and the next slot is 116.7. Reached at 150 instead, it does
// not sleep, and the next slot is max(100, 150 - 16.7) + 16.7 = 150.
void RenderSystem::Impl::WaitForFrameSlot() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point now = Clock::now();
  if (frameRateCap <= 0) {
    // Keeps the slot current while uncapped, so a cap chosen later counts from the latest frame.
    nextFrame = now;
    return;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frameRateCap));
  if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
  // A frame that ran late starts the count afresh instead of rushing the next ones.
  nextFrame = std::max(nextFrame, Clock::now() - period) + period;
}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::Headless() const { return !impl->window; }
Vec2 RenderSystem::ScreenSize() const { return impl->ScreenSize(); }

// Only a headless run takes its size from here; a window reports its own. Each side is raised to
// at least 1, so 0 x 720 becomes 1 x 720.
void RenderSystem::SetScreenSize(Vec2 pixels) {
  if (impl->window) return;
  impl->headlessSize = glm::max(pixels, Vec2(1, 1));
}

bool RenderSystem::Fullscreen() const { return impl->window && impl->window->Fullscreen(); }

void RenderSystem::SetFullscreen(bool on) {
  if (impl->window) impl->window->SetFullscreen(on);
}

// Input ------------------------------------------------------------------------------------


void RenderSystem::SetMouseCaptured(bool on) {
  mouseCaptured = on;
  if (impl->window) impl->window->SetMouseCaptured(on);
}

void RenderSystem::SetTextInput(bool on) {
  if (impl->window) impl->window->SetTextInput(on);
}

// Toggles fullscreen on F11 or Alt+Return. Repeats are skipped, otherwise holding the key would
// flip the mode again and again. It uses window unchecked, so it may only be called when there is
// one, as Poll ensures.
void RenderSystem::Impl::HandleWindowKeys(const input::InputEvent& e) {
  using input::InputEvent;
  if (e.type != InputEvent::Type::KeyDown || e.repeat) return;
  const bool altEnter = (e.modifiers & InputEvent::kAlt) && e.key == "Return";
  if (e.key == "F11" || altEnter) window->SetFullscreen(!window->Fullscreen());
}

void RenderSystem::Poll(std::vector<input::InputEvent>& out) {
  if (!impl->window) return;
  // The caller's list may already hold events; only those added now are checked, so an old F11
  // does not toggle twice. Handled keys stay in the list.
  const size_t first = out.size();
  impl->window->Poll(out);
  for (size_t i = first; i < out.size(); ++i) impl->HandleWindowKeys(out[i]);
}

// Textures ---------------------------------------------------------------------------------

TextureId RenderSystem::CreateTexture(int w, int h, const uint8_t* rgba, bool smooth) {
  if (w <= 0 || h <= 0 || !rgba) {
    Log::Error("render: cannot make a {}x{} texture{}", w, h, rgba ? "" : " without pixels");
    return kWhiteTexture;
  }
  TextureTable::Slot slot{true, w, h, smooth, 0, false};
  // Headless, the slot is still added with GL name 0, so ids and counts work without a renderer.
  if (impl->gl) slot.glName = impl->gl->CreateTexture(w, h, rgba, smooth, false);
  return impl->textures.Add(slot);
}

void RenderSystem::UpdateTexture(TextureId texture, int w, int h, const uint8_t* rgba) {
  // White counts as missing here because it is the fallback for failed and absent textures; a new
  // picture in it would show up wherever that fallback is used.
  TextureTable::Slot* slot = texture == kWhiteTexture ? nullptr : impl->textures.Find(texture);
  if (!slot) {
    Log::Error("render: no texture {} to update", texture);
    return;
  }
  if (w <= 0 || h <= 0 || !rgba) {
    Log::Error("render: cannot give texture {} a {}x{} picture", texture, w, h);
    return;
  }
  slot->width = w;
  slot->height = h;
  if (impl->gl) impl->gl->UpdateTexture(slot->glName, w, h, rgba);
}

void RenderSystem::DestroyTexture(TextureId texture) {
  // White and unknown ids are ignored without a message, so passing on the id from a failed
  // CreateTexture does nothing.
  TextureTable::Slot* slot = texture == kWhiteTexture ? nullptr : impl->textures.Find(texture);
  if (!slot) return;
  if (impl->gl) impl->gl->DestroyTexture(slot->glName);
  impl->textures.Remove(texture);
}

bool RenderSystem::HasTexture(TextureId texture) const { return impl->textures.Find(texture) != nullptr; }
int RenderSystem::TextureCount() const { return impl->textures.LiveCount(); }

// Brings the textures of the materials in this frame's plan up to date, so it must run after Build
// and before Render. Materials outside the plan are left until they are drawn.
void RenderSystem::Impl::EnsureMaterialTextures() {
  const MaterialLibrary& lib = MaterialLibrary::Global();
  if (materialTextures.size() < lib.Count()) {
    materialTextures.resize(lib.Count(), kWhiteTexture);
    // UINT32_MAX marks a texture never made: it differs from a material's version as long as no
    // real version reaches it, so the first use falls through to generation.
    materialTextureVersions.resize(lib.Count(), UINT32_MAX);
  }
  for (const DrawBatch& batch : plan.batches) {
    const MaterialId id = batch.material;
    if (materialTextureVersions[id] == lib.Version(id)) continue;
    // Recorded before the texture is made, so an unknown pattern is logged once per version and
    // not every frame. It also lets later batches with the same material skip the work.
    materialTextureVersions[id] = lib.Version(id);
    const Material& m = lib.Get(id);
    // White is shared and must not be destroyed, so only a texture made here earlier is released.
    // Resetting the entry to white covers the two early exits below.
    if (materialTextures[id] != kWhiteTexture) {
      if (gl) gl->DestroyTexture(textures.Find(materialTextures[id])->glName);
      textures.Remove(materialTextures[id]);
      materialTextures[id] = kWhiteTexture;
    }
    if (m.texture.empty()) continue;
    Image image;
    if (!TextureGenerator::Generate(m.texture, image)) {
      Log::Error("render: material '{}' asks for texture '{}', which is no generated pattern", lib.Name(id), m.texture);
      continue;
    }
    TextureTable::Slot slot{true, image.width, image.height, true, 0, true};
    if (gl) slot.glName = gl->CreateTexture(image.width, image.height, image.rgba.data(), true, true);
    materialTextures[id] = textures.Add(slot);
  }
}

// UI and the frame -------------------------------------------------------------------------

void RenderSystem::SubmitUi(const UiVertex* triangles, size_t vertexCount, TextureId texture, const glm::vec4* clipRect) {
  assert(vertexCount % 3 == 0 && "UI vertices come in triangles");
  if (!impl->textures.Find(texture)) {
    Log::Error("render: UI drawn with texture {}, which does not exist; drawing it white", texture);
    texture = kWhiteTexture;
  }
  // Where asserts are compiled out, leftover vertices are cut off: 7 become 6, two whole
  // triangles.
  impl->ui.Add(triangles, vertexCount - vertexCount % 3, texture, clipRect);
}

void RenderSystem::SubmitCameraView(const Camera& camera, const glm::vec4& rect) {
  if (!camera.IsActiveAndEnabled()) return;
  // The UI list stores the index the view is about to get, so this must come before the push_back.
  impl->ui.AddCameraView(static_cast<int>(impl->submittedViews.size()));
  impl->submittedViews.push_back({Handle<const Camera>(&camera), rect});
}

void RenderSystem::SubmitLines(const DebugLine* lines, size_t count) {
  impl->lines.insert(impl->lines.end(), lines, lines + count);
  ++impl->lineSubmissions;
}

ParticlePool& RenderSystem::Particles() { return impl->world.Particles(); }
DecalPool& RenderSystem::Decals() { return impl->world.Decals(); }

void RenderSystem::EndFrame() {
  const Vec2 screen = impl->ScreenSize();
  const float dt = impl->world.DeltaTime();
  impl->world.Particles().Step(dt);
  impl->world.Decals().Step(dt);
  // The pools have already moved on, so particles and decals still age without planning; the
  // statistics keep the values of the last planned frame.
  if (!impl->planFrames) {
    impl->ClearSubmissions();
    return;
  }
  impl->uiViews.clear();
  // One entry for each submitted view, in the same order, keeps the indices given to AddCameraView
  // valid.
  for (const Impl::SubmittedView& v : impl->submittedViews) impl->uiViews.push_back({v.camera.Get(), v.rect});
  impl->builder.Build(impl->world, screen, PresetOf(impl->quality), impl->plan, impl->uiViews);
  impl->EnsureMaterialTextures();

  FrameStats& s = impl->stats;
  s.cameras = static_cast<int>(impl->plan.passes.size());
  s.objectsDrawn = impl->plan.objectsDrawn;
  s.objectsCulled = impl->plan.objectsCulled;
  s.batches = static_cast<int>(impl->plan.batches.size());
  s.uiSubmissions = impl->ui.Submissions();
  s.uiBatches = static_cast<int>(impl->ui.Batches().size());
  s.uiVertices = impl->ui.Vertices().size();
  s.lineSubmissions = impl->lineSubmissions;
  s.lines = impl->lines.size();
  s.particles = static_cast<int>(impl->plan.particles.size());
  s.decals = static_cast<int>(impl->plan.decals.size());
  s.shadowCascades = impl->plan.shadow.cascades;
  s.shadowBatches = static_cast<int>(impl->plan.shadowBatches.size());
  s.drawCalls = s.batches + s.uiBatches + s.shadowBatches;
  for (const CameraPass& pass : impl->plan.passes) {
    s.drawCalls += (pass.alphaParticles > 0) + (pass.additiveParticles > 0) + (pass.decalCount > 0) +
                   (pass.clearMode == ClearMode::Sky);
  }
  if (!impl->lines.empty() && !impl->plan.passes.empty()) ++s.drawCalls;

  if (impl->gl) {
    impl->gl->Render(screen, impl->plan, impl->materialTextures, impl->ui, impl->textures, impl->lines);
    impl->gl->Present(screen);
    // The wait sits between drawing and the window's Present, so a finished picture is held back
    // until its slot. Headless frames never wait.
    impl->WaitForFrameSlot();
    impl->window->Present();
    impl->rendered = true;
  }
  impl->ClearSubmissions();
}

// Runs on both ways out of EndFrame; otherwise the submissions would pile up from frame to frame.
// It must come after the statistics and Render, which read them.
void RenderSystem::Impl::ClearSubmissions() {
  ui.Clear();
  submittedViews.clear();
  lines.clear();
  lineSubmissions = 0;
}

// Planning can only be switched off headless, since Render needs a fresh plan each frame.
void RenderSystem::SetFramePlanning(bool on) { impl->planFrames = on || impl->gl; }
bool RenderSystem::FramePlanning() const { return impl->planFrames; }

// The reference is to live data: the next planned EndFrame overwrites it, so copy it to compare
// frames.
const FrameStats& RenderSystem::LastFrameStats() const { return impl->stats; }
RenderWorld& RenderSystem::World() { return impl->world; }

// Output -----------------------------------------------------------------------------------

bool RenderSystem::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) const {
  // False headless and until EndFrame has presented a first frame.
  return impl->gl && impl->rendered && impl->gl->ReadPixels(rgba, w, h);
}

bool RenderSystem::SaveScreenshot(const std::string& pngPath) {
  if (!impl->gl) {
    Log::Error("render: no screenshot '{}' in a headless run: nothing is drawn", pngPath);
    return false;
  }
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, w, h)) {
    Log::Error("render: no screenshot '{}': no frame has been drawn yet", pngPath);
    return false;
  }
  // Four bytes a pixel, rows packed without padding: a 1920 wide picture has a stride of 7680
  // bytes.
  if (!stbi_write_png(pngPath.c_str(), w, h, 4, rgba.data(), w * 4)) {
    Log::Error("render: cannot write the screenshot '{}'", pngPath);
    return false;
  }
  Log::Info("render: screenshot {} ({}x{})", pngPath, w, h);
  return true;
}

}  // namespace trifront::render
