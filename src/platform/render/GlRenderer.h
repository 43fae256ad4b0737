#pragma once
// Draws FramePlans and UI lists with OpenGL 3.3 core (ES 3.0-compatible calls only) into an
// offscreen frame, which is then shown in the window and kept for screenshots. Needs a
// current GL context; this header includes no GL.

#include "platform/engine/DebugLine.h"
#include "platform/engine/Math.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/ShaderSource.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace trifront::render {

struct CameraPass;
struct DrawBatch;
struct FramePlan;
class TextureTable;
class UiDrawList;

class GlRenderer {
 public:
  // Null (after logging the compiler's words) when a shader does not build.
  static std::unique_ptr<GlRenderer> Create(ShaderDialect dialect = ShaderDialect::Glsl330);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // repeat: wrap and mipmaps for world textures; else clamped, for UI pictures.
  uint32_t CreateTexture(int w, int h, const uint8_t* rgba, bool smooth, bool repeat);
  void UpdateTexture(uint32_t name, int w, int h, const uint8_t* rgba);
  void DestroyTexture(uint32_t name);

  // Draws one frame of `size` pixels. materialTextures: per material id, the texture to bind.
  // The debug lines are drawn by the first camera, after its opaque batches, depth-tested.
  void Render(Vec2 size, const FramePlan& plan, const std::vector<uint32_t>& materialTextures,
              const UiDrawList& ui, const TextureTable& textures, const std::vector<DebugLine>& lines);
  // Copies the last frame to the window's framebuffer.
  void Present(Vec2 windowPixels);
  // The last frame, rows top-down. False before the first.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) const;

 private:
  GlRenderer() = default;
  struct Program;
  struct GpuMesh {
    uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0;
    int32_t indexCount = 0;
    uint32_t version = 0;
    bool uploaded = false;
  };
  bool Build(ShaderDialect dialect);
  void ResizeFrame(int w, int h);
  GpuMesh& Mesh(MeshId id);
  void DrawWorld(const FramePlan& plan, const std::vector<uint32_t>& materialTextures, const TextureTable& textures,
                 const std::vector<DebugLine>& lines);
  // The world program and its state for the passes.
  void BeginWorldState(const FramePlan& plan);
  void DrawPass(const FramePlan& plan, const CameraPass& pass, const std::vector<uint32_t>& materialTextures,
                const TextureTable& textures, const std::vector<DebugLine>* lines);
  // A camera pass inside its rectangle among the UI.
  void DrawUiView(const FramePlan& plan, const CameraPass& pass, const std::vector<uint32_t>& materialTextures,
                  const TextureTable& textures);
  void BeginUiState(Vec2 size);
  struct Quads {
    uint32_t vao = 0, buffer = 0;
    size_t capacity = 0;  // bytes
  };
  void DrawInstances(const DrawBatch& batch);
  void SceneUniforms(const Program& program, const FramePlan& plan, const CameraPass& pass);
  void EnsureShadowMap(int w, int h);
  void DrawShadows(const FramePlan& plan, const std::vector<uint32_t>& materialTextures, const TextureTable& textures);
  void ShadowUniforms(const FramePlan& plan);
  void DrawSky(const FramePlan& plan, const CameraPass& pass);
  void DrawBatchNow(const DrawBatch& batch, const std::vector<uint32_t>& materialTextures, const TextureTable& textures);
  void PointQuads(Quads& quads, size_t firstInstance);
  void DrawDecals(const FramePlan& plan, const CameraPass& pass);
  void DrawParticles(const FramePlan& plan, const CameraPass& pass);
  void DrawLines(const CameraPass& pass, const std::vector<DebugLine>& lines);
  void DrawUi(Vec2 size, const UiDrawList& ui, const TextureTable& textures, const FramePlan& plan,
              const std::vector<uint32_t>& materialTextures);

  std::unique_ptr<Program> world, ui, line, particle, decal, shadow, sky;
  uint32_t emptyVao = 0;
  uint32_t shadowFrame = 0, shadowDepth = 0;
  int shadowWidth = 0, shadowHeight = 0;
  Quads particleQuads, decalQuads;
  uint32_t decalAtlas = 0;
  std::vector<GpuMesh> meshes;
  uint32_t instanceBuffer = 0;
  size_t instanceCapacity = 0;  // bytes
  uint32_t uiVao = 0, uiBuffer = 0;
  size_t uiCapacity = 0;  // bytes
  uint32_t lineVao = 0, lineBuffer = 0;
  size_t lineCapacity = 0;  // bytes
  uint32_t frameBuffer = 0, colorBuffer = 0, depthBuffer = 0;
  int frameWidth = 0, frameHeight = 0;
  bool drawn = false;
};

}  // namespace trifront::render
