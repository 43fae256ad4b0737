/*
 * Draws a FramePlan and the UI with OpenGL into an off-screen frame buffer, which can then be
 * copied to the window or read back as pixels. Render streams the plan's instance data first,
 * because batches and passes address it by offset; then come the shadow map, the world's passes
 * and the UI. Camera views that stand among the UI are drawn from inside the UI loop, between its
 * batches. The steps share GL's global state: a helper that switches program leaves its caller to
 * bind its own again. The GL context must be current throughout, destruction included.
 */
#include "platform/render/GlRenderer.h"

#include "platform/engine/Log.h"
#include "platform/render/FramePlan.h"
#include "platform/render/TextureGenerator.h"
#include "platform/render/TextureTable.h"
#include "platform/render/UiDrawList.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace trifront::render {

namespace {

// Indexes into Program::uniforms. The order must match kUniformNames entry for entry, since
// Program::Build pairs the two by number; a new uniform goes in at the same place in both.
enum Uniform {
  kViewProjection, kTexture, kColor, kEmissive, kTiling, kWorldTile, kUnlit, kLightDirection, kLightColor,
  kAmbient, kCamera, kFog, kFogColor, kPointPosition, kPointColor, kPointCount, kScreen, kRight, kUp, kAdditive,
  kSurface, kGroundAmbient, kPointSpot, kShadowMap, kShadowMatrix, kShadowSplit, kShadowTexel, kViewForward,
  kInverseViewProjection, kSkyZenith, kSkyHorizon, kSkyGround, kSunColor, kSky, kCloudColor, kToneMap, kReflectZenith, kReflectHorizon,
  // Must stay last: it sizes the name table and the location array.
  kUniformCount
};
// A name left out here would still compile and leave a null pointer at the end, because the size
// comes from kUniformCount.
const char* const kUniformNames[kUniformCount] = {
    "uViewProjection", "uTexture", "uColor", "uEmissive", "uTiling", "uWorldTile", "uUnlit", "uLightDirection",
    "uLightColor", "uAmbient", "uCamera", "uFog", "uFogColor", "uPointPosition", "uPointColor", "uPointCount",
    "uScreen", "uRight", "uUp", "uAdditive", "uSurface", "uGroundAmbient", "uPointSpot", "uShadowMap",
    "uShadowMatrix", "uShadowSplit", "uShadowTexel", "uViewForward", "uInverseViewProjection", "uSkyZenith",
    "uSkyHorizon", "uSkyGround", "uSunColor", "uSky", "uCloudColor", "uToneMap", "uReflectZenith", "uReflectHorizon"};

// Texture units: materials on 0, the shadow map on 1.
constexpr GLint kShadowUnit = 1;

// glVertexAttribPointer takes its byte offset into the bound buffer as a pointer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Writes this frame's data into a streamed buffer, growing it when it is too small. The old
// storage is orphaned so the driver need not wait for last frame's draws.
void Stream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
  // Leaves the buffer bound to GL_ARRAY_BUFFER. The buffer keeps its name, so vertex arrays that
  // point at it stay valid when it grows.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // At least doubles, so slow growth does not change the size every frame: at 1000 bytes, a need
  // of 1200 gives 2000 and a need of 5000 gives 5000. It does not shrink.
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Returns 0 after logging when the source does not compile; otherwise the caller owns the shader
// and must delete it.
GLuint Compile(GLenum stage, const std::string& source, const char* what) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("render: the {} shader does not compile: {}", what, log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// A linked program with the locations of the whole uniform table. A uniform the program lacks has
// location -1, which glUniform calls ignore, so shared setters such as SceneUniforms can serve
// several programs.
struct GlRenderer::Program {
  GLuint id = 0;
  GLint uniforms[kUniformCount] = {};

  // Also covers a failed link, where Build returns false but id is already set.
  ~Program() {
    if (id) glDeleteProgram(id);
  }
  bool Build(const char* vertex, const char* fragment, ShaderDialect dialect, const char* what) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, ShaderSource::Vertex(vertex, dialect), what);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, ShaderSource::Fragment(fragment, dialect), what);
    // Both stages are compiled before the test, so one failed run reports the errors of both; the
    // one that did compile is deleted here.
    if (!vs || !fs) {
      if (vs) glDeleteShader(vs);
      if (fs) glDeleteShader(fs);
      return false;
    }
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // A shader still attached is only marked for deletion; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(id, sizeof log, nullptr, log);
      Log::Error("render: the {} shaders do not link: {}", what, log);
      return false;
    }
    for (int u = 0; u < kUniformCount; ++u) uniforms[u] = glGetUniformLocation(id, kUniformNames[u]);
    return true;
  }
  GLint operator[](Uniform u) const { return uniforms[u]; }
};

// Returns null when a shader does not compile or link. The destructor then runs on a half-built
// object and skips the names that are still zero.
std::unique_ptr<GlRenderer> GlRenderer::Create(ShaderDialect dialect) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->Build(dialect)) return nullptr;
  return r;
}

bool GlRenderer::Build(ShaderDialect dialect) {
  world = std::make_unique<Program>();
  ui = std::make_unique<Program>();
  line = std::make_unique<Program>();
  particle = std::make_unique<Program>();
  decal = std::make_unique<Program>();
  shadow = std::make_unique<Program>();
  sky = std::make_unique<Program>();
  // The first program to fail ends the build, before any buffer or vertex array is made.
  if (!world->Build(ShaderSource::kWorldVertex, ShaderSource::kWorldFragment, dialect, "world")) return false;
  if (!ui->Build(ShaderSource::kUiVertex, ShaderSource::kUiFragment, dialect, "UI")) return false;
  if (!line->Build(ShaderSource::kLineVertex, ShaderSource::kLineFragment, dialect, "debug line")) return false;
  if (!particle->Build(ShaderSource::kParticleVertex, ShaderSource::kParticleFragment, dialect, "particle")) return false;
  if (!decal->Build(ShaderSource::kDecalVertex, ShaderSource::kDecalFragment, dialect, "decal")) return false;
  if (!shadow->Build(ShaderSource::kShadowVertex, ShaderSource::kShadowFragment, dialect, "shadow")) return false;
  if (!sky->Build(ShaderSource::kSkyVertex, ShaderSource::kSkyFragment, dialect, "sky")) return false;
  // Has no attributes: the sky is drawn without vertex data, but a core profile still wants a
  // vertex array bound.
  glGenVertexArrays(1, &emptyVao);

  glGenBuffers(1, &instanceBuffer);
  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiBuffer);
  // A vertex array records which buffer is bound at each glVertexAttribPointer call, so the buffer
  // must be bound before the pointers are set. After that, binding the vertex array alone is
  // enough to draw.
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, color)));

  // Debug lines are instances of two vertices, read straight from the submitted DebugLines.
  glGenVertexArrays(1, &lineVao);
  glGenBuffers(1, &lineBuffer);
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
  constexpr auto lineStride = static_cast<GLsizei>(sizeof(DebugLine));
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, lineStride, Offset(offsetof(DebugLine, from)));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, lineStride, Offset(offsetof(DebugLine, to)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, lineStride, Offset(offsetof(DebugLine, color)));
  for (GLuint a = 0; a <= 2; ++a) {
    glEnableVertexAttribArray(a);
    // Advances once per instance, so both vertices of a line see the same from, to and color.
    glVertexAttribDivisor(a, 1);
  }

  // Particles and decals are instances of three vec4s each, four corners from gl_VertexID.
  static_assert(sizeof(ParticleInstance) == sizeof(DecalInstance));
  // Only the enables and divisors are set here. The pointers depend on the first instance of a
  // draw, so PointQuads sets them each time.
  for (auto* quad : {&particleQuads, &decalQuads}) {
    glGenVertexArrays(1, &quad->vao);
    glGenBuffers(1, &quad->buffer);
    glBindVertexArray(quad->vao);
    glBindBuffer(GL_ARRAY_BUFFER, quad->buffer);
    for (GLuint a = 0; a <= 2; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glBindVertexArray(0);

  Image atlas;
  TextureGenerator::DecalAtlas(atlas);
  // Smooth and clamped: no mipmaps, and the atlas's outer edges do not blend with the opposite
  // side.
  decalAtlas = CreateTexture(atlas.width, atlas.height, atlas.rgba.data(), true, false);
  return true;
}

// The programs are released after this body, by their own destructors. Of the textures made with
// CreateTexture only the decal atlas is deleted here; the others are for whoever asked for them to
// destroy.
GlRenderer::~GlRenderer() {
  for (auto& m : meshes) {
    // Mesh() grows the table up to the highest id asked for, so slots in between may have no GL
    // objects.
    if (!m.uploaded) continue;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
  if (uiBuffer) glDeleteBuffers(1, &uiBuffer);
  if (uiVao) glDeleteVertexArrays(1, &uiVao);
  if (lineBuffer) glDeleteBuffers(1, &lineBuffer);
  if (lineVao) glDeleteVertexArrays(1, &lineVao);
  for (auto* quad : {&particleQuads, &decalQuads}) {
    if (quad->buffer) glDeleteBuffers(1, &quad->buffer);
    if (quad->vao) glDeleteVertexArrays(1, &quad->vao);
  }
  if (decalAtlas) glDeleteTextures(1, &decalAtlas);
  if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
  if (shadowFrame) glDeleteFramebuffers(1, &shadowFrame);
  if (shadowDepth) glDeleteTextures(1, &shadowDepth);
  if (frameBuffer) glDeleteFramebuffers(1, &frameBuffer);
  if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
  if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
}

// Textures ------------------------------------------------------------------------------------

uint32_t GlRenderer::CreateTexture(int w, int h, const uint8_t* rgba, bool smooth, bool repeat) {
  // The caller owns the returned name. Repeating textures are mipmapped and blend between levels
  // when shrunk, even with smooth off; that flag then only decides how they look enlarged.
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  // Set before UpdateTexture, which reads this filter back to decide whether to build mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  repeat ? GL_LINEAR_MIPMAP_LINEAR : (smooth ? GL_LINEAR : GL_NEAREST));
  UpdateTexture(name, w, h, rgba);
  return name;
}

void GlRenderer::UpdateTexture(uint32_t name, int w, int h, const uint8_t* rgba) {
  // Replaces the whole image under the same name, so the size may change and holders of the name
  // need not be told. Expects w * h * 4 bytes without row padding.
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GLint minFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  // The upload fills level 0 only; without this the smaller levels would be missing or still show
  // the old picture.
  if (minFilter == GL_LINEAR_MIPMAP_LINEAR) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlRenderer::DestroyTexture(uint32_t name) {
  if (name) glDeleteTextures(1, &name);
}

// Meshes --------------------------------------------------------------------------------------

GlRenderer::GpuMesh& GlRenderer::Mesh(MeshId id) {
  // Returns the GPU copy of a mesh, uploading it on first use and again when the library's version
  // has moved on. The table may grow here, so use the returned reference before the next call.
  if (meshes.size() <= id) meshes.resize(id + 1);
  GpuMesh& m = meshes[id];
  const MeshLibrary& lib = MeshLibrary::Global();
  // This path binds nothing, while an upload leaves the mesh's vertex array and buffers bound;
  // callers must bind what they need afterwards.
  if (m.uploaded && m.version == lib.Version(id)) return m;
  const MeshData& data = lib.Data(id);
  // The layout is recorded once in the vertex array. A later version of the mesh only refills the
  // same buffers.
  if (!m.uploaded) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, color)));
    // Location 13, since 4 to 12 belong to the instance attributes.
    glEnableVertexAttribArray(13);
    glVertexAttribPointer(13, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, occlusion)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    // The instance attributes; their offsets are set per batch.
    for (GLuint a = 4; a <= 12; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    m.uploaded = true;
  }
  // The index buffer binding is part of the vertex array's state. Without this bind, the index
  // upload below would go to whichever mesh was bound last.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  m.indexCount = static_cast<int32_t>(data.indices.size());
  m.version = lib.Version(id);
  return m;
}

// The frame -----------------------------------------------------------------------------------

void GlRenderer::ResizeFrame(int w, int h) {
  // Storage is made anew only when the size changes; the GL names are kept, so the frame buffer
  // can be attached to the same objects again.
  if (frameBuffer && w == frameWidth && h == frameHeight) return;
  if (!frameBuffer) {
    glGenFramebuffers(1, &frameBuffer);
    glGenRenderbuffers(1, &colorBuffer);
    glGenRenderbuffers(1, &depthBuffer);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("render: the {}x{} frame buffer is incomplete", w, h);
  }
  // Stored even when the check fails, so an incomplete buffer is logged once per size and not
  // every frame.
  frameWidth = w;
  frameHeight = h;
}

void GlRenderer::Render(Vec2 size, const FramePlan& plan, const std::vector<uint32_t>& materialTextures,
                        const UiDrawList& uiList, const TextureTable& textures, const std::vector<DebugLine>& lines) {
  // At least one texel a side: a window of size zero would otherwise give attachments that cannot
  // be complete.
  const int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
  ResizeFrame(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glViewport(0, 0, w, h);
  // glClear obeys both the scissor and the depth mask, so whatever the last frame left in them
  // must be undone before clearing.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The world comes first, so the UI blends over it.
  DrawWorld(plan, materialTextures, textures, lines);
  DrawUi(size, uiList, textures, plan, materialTextures);
  glBindVertexArray(0);
  // Present and ReadPixels do nothing until this is set.
  drawn = true;
}

void GlRenderer::DrawWorld(const FramePlan& plan, const std::vector<uint32_t>& materialTextures,
                           const TextureTable& textures, const std::vector<DebugLine>& lines) {
  // The frame then stays the black that Render cleared it to, with the UI on top.
  if (plan.passes.empty()) return;
  // The whole plan is uploaded once. Cascades, world passes and UI views all read their ranges
  // from these buffers, the UI views as late as DrawUi.
  Stream(instanceBuffer, instanceCapacity, plan.instances.data(), plan.instances.size() * sizeof(InstanceData));
  Stream(particleQuads.buffer, particleQuads.capacity, plan.particles.data(),
         plan.particles.size() * sizeof(ParticleInstance));
  Stream(decalQuads.buffer, decalQuads.capacity, plan.decals.data(), plan.decals.size() * sizeof(DecalInstance));

  // Before the passes, because the world program reads the finished map. It changes the frame
  // buffer and the viewport, which the next two lines put back.
  DrawShadows(plan, materialTextures, textures);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glViewport(0, 0, frameWidth, frameHeight);
  BeginWorldState(plan);
  // Lines belong to the world's view, not to overlays such as a weapon camera's.
  const CameraPass* linesPass = !lines.empty() && !plan.passes.front().inUiView ? &plan.passes.front() : nullptr;
  for (const CameraPass& pass : plan.passes) {
    // Passes for UI views are left to DrawUi, which draws each at its place among the UI batches.
    if (!pass.inUiView) DrawPass(plan, pass, materialTextures, textures, &pass == linesPass ? &lines : nullptr);
  }
  // DrawPass ends with depth writes off and blending on.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::BeginWorldState(const FramePlan& plan) {
  // Sets what DrawPass takes for granted. It runs once for the world's passes and again for each
  // UI view, because the UI turns off depth testing and culling.
  const Program& p = *world;
  glUseProgram(p.id);
  glUniform1i(p[kTexture], 0);
  glActiveTexture(GL_TEXTURE0);
  // After glUseProgram, since uniforms are written to the program in use.
  ShadowUniforms(plan);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Front faces turn clockwise on screen: see MeshData for the triangle convention.
  glFrontFace(GL_CW);
  // Alpha has factors of its own so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws one camera's view in a fixed order: clear, opaque batches, sky, decals, lines, blended
// batches, particles. Relies on BeginWorldState having run and on the plan listing opaque batches
// before blended ones, as the first loop stops at the first blended batch.
void GlRenderer::DrawPass(const FramePlan& plan, const CameraPass& pass, const std::vector<uint32_t>& materialTextures,
                          const TextureTable& textures, const std::vector<DebugLine>* lines) {
  const Program& p = *world;
  // Other clear modes leave the picture and the depth of earlier passes in place.
  if (pass.clearMode == ClearMode::Color || pass.clearMode == ClearMode::Sky) {
    const Vec3 horizon = plan.sky.horizon;
    const Color clear = pass.clearMode == ClearMode::Sky ? Color{horizon.x, horizon.y, horizon.z, 1} : pass.clearColor;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    // The pass before may have ended with depth writes off, and glClear would then leave the depth
    // as it was.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clearMode == ClearMode::Depth) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  SceneUniforms(p, plan, pass);
  // The full arrays are uploaded whatever the count, with zeros in unused slots. Vec4 uniforms
  // carry a scalar in w: light 2 has its position in positions[8..10], its range in positions[11]
  // and its colour in colors[6..8].
  float positions[kPointLightLimit * 4] = {}, colors[kPointLightLimit * 3] = {}, spots[kPointLightLimit * 4] = {};
  for (int i = 0; i < pass.pointLightCount; ++i) {
    const PointLightData& l = pass.pointLights[i];
    positions[i * 4 + 0] = l.position.x;
    positions[i * 4 + 1] = l.position.y;
    positions[i * 4 + 2] = l.position.z;
    positions[i * 4 + 3] = l.range;
    colors[i * 3 + 0] = l.color.x;
    colors[i * 3 + 1] = l.color.y;
    colors[i * 3 + 2] = l.color.z;
    spots[i * 4 + 0] = l.spotAxis.x;
    spots[i * 4 + 1] = l.spotAxis.y;
    spots[i * 4 + 2] = l.spotAxis.z;
    spots[i * 4 + 3] = l.spotCosine;
  }
  glUniform4fv(p[kPointSpot], kPointLightLimit, spots);
  glUniform4fv(p[kPointPosition], kPointLightLimit, positions);
  glUniform3fv(p[kPointColor], kPointLightLimit, colors);
  glUniform1i(p[kPointCount], pass.pointLightCount);
  // One index runs through both batch loops: the second goes on at the first blended batch, where
  // the first stopped.
  uint32_t b = pass.firstBatch;
  const uint32_t end = pass.firstBatch + pass.batchCount;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (; b < end && !plan.batches[b].blended; ++b) DrawBatchNow(plan.batches[b], materialTextures, textures);
  // After the opaque batches have written their depth, and before anything blended, which has to
  // mix with the sky behind it.
  if (pass.clearMode == ClearMode::Sky) {
    DrawSky(plan, pass);
    glUseProgram(p.id);
  }
  if (pass.decalCount > 0) {
    DrawDecals(plan, pass);
    glUseProgram(p.id);
  }
  if (lines) {
    DrawLines(pass, *lines);
    glUseProgram(p.id);
  }
  // Blended surfaces are tested against depth but do not write it, so one does not cut away
  // another, or a particle, drawn later.
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (; b < end; ++b) DrawBatchNow(plan.batches[b], materialTextures, textures);
  if (pass.alphaParticles + pass.additiveParticles > 0) {
    DrawParticles(plan, pass);
    glUseProgram(p.id);
  }
}

// Draws a pass into its rectangle in the middle of the UI. It leaves the world's program and state
// behind, so DrawUi must call BeginUiState afterwards.
void GlRenderer::DrawUiView(const FramePlan& plan, const CameraPass& pass, const std::vector<uint32_t>& materialTextures,
                            const TextureTable& textures) {
  // GL counts rows from the bottom.
  const int x = static_cast<int>(std::floor(pass.viewport.x)), y = static_cast<int>(std::floor(pass.viewport.y));
  const int w = std::max(1, static_cast<int>(std::round(pass.viewport.z)));
  const int h = std::max(1, static_cast<int>(std::round(pass.viewport.w)));
  // With a frame 720 high, a view at y 100 and 200 high starts at row 720 - 300 = 420.
  glViewport(x, frameHeight - (y + h), w, h);
  // The viewport does not limit glClear, only the scissor does; without it the view's clears would
  // wipe the UI and the world around it.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, frameHeight - (y + h), w, h);
  BeginWorldState(plan);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);  // the view's own depth, whatever its clear mode
  DrawPass(plan, pass, materialTextures, textures, nullptr);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, frameWidth, frameHeight);
}

// Expects the world program in use and texture unit 0 active. The material is read from the
// library at draw time; only its texture comes from the caller's table.
void GlRenderer::DrawBatchNow(const DrawBatch& batch, const std::vector<uint32_t>& materialTextures,
                              const TextureTable& textures) {
  const Program& p = *world;
  const Material& m = MaterialLibrary::Global().Get(batch.material);
  glUniform4f(p[kColor], m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform3f(p[kEmissive], m.emissive.r, m.emissive.g, m.emissive.b);
  glUniform2f(p[kTiling], m.tiling.x, m.tiling.y);
  glUniform1f(p[kWorldTile], m.worldTile);
  glUniform1f(p[kUnlit], m.unlit ? 1.0f : 0.0f);
  glUniform4f(p[kSurface], std::clamp(m.roughness, 0.0f, 1.0f), std::clamp(m.specular, 0.0f, 1.0f),
              std::max(m.bump, 0.0f), m.alphaCutoff);
  // Materials beyond the table are drawn with the white texture: with five entries, ids 0 to 4 are
  // looked up and id 5 gets white.
  const TextureId texture = batch.material < materialTextures.size() ? materialTextures[batch.material] : kWhiteTexture;
  glBindTexture(GL_TEXTURE_2D, textures.GlName(texture));
  if (m.doubleSided) glDisable(GL_CULL_FACE);
  DrawInstances(batch);
  // Culling goes back on, because the next batch expects it.
  if (m.doubleSided) glEnable(GL_CULL_FACE);
}

// Serves the world and the shadow batches alike; the program must already be in use. The batch's
// start is reached by moving the instance pointers: firstInstance 10 puts base at 10 * 120 = 1200
// bytes.
void GlRenderer::DrawInstances(const DrawBatch& batch) {
  // Before the binds below, since a mesh uploaded here binds its own vertex buffer.
  GpuMesh& mesh = Mesh(batch.mesh);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  const size_t base = batch.firstInstance * sizeof(InstanceData);
  // A matrix attribute takes one location per column: the model fills 4 to 7, the normal matrix 8
  // to 10.
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, model) + column * sizeof(Vec4)));
  }
  for (GLuint column = 0; column < 3; ++column) {
    glVertexAttribPointer(8 + column, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, normal) + column * sizeof(Vec3)));
  }
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, color)));
  glVertexAttribPointer(12, 1, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, receiveShadows)));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.instanceCount));
}

// The program passed in must already be the one in use; the argument only supplies the locations.
void GlRenderer::SceneUniforms(const Program& program, const FramePlan& plan, const CameraPass& pass) {
  const Program& p = program;
  glUniformMatrix4fv(p[kViewProjection], 1, GL_FALSE, &pass.viewProjection[0][0]);
  glUniformMatrix4fv(p[kInverseViewProjection], 1, GL_FALSE, &pass.inverseViewProjection[0][0]);
  glUniform3fv(p[kCamera], 1, &pass.position.x);
  glUniform3fv(p[kLightDirection], 1, &plan.lightDirection.x);
  glUniform3fv(p[kLightColor], 1, &plan.lightColor.x);
  glUniform3fv(p[kAmbient], 1, &plan.ambient.x);
  glUniform3fv(p[kGroundAmbient], 1, &plan.groundAmbient.x);
  glUniform4f(p[kFog], plan.fogStart, plan.fogEnd, plan.fog ? 1.0f : 0.0f, 0);
  glUniform3fv(p[kFogColor], 1, &plan.fogColor.x);
  glUniform1f(p[kToneMap], plan.toneMap ? 1.0f : 0.0f);
  glUniform3fv(p[kReflectZenith], 1, &plan.reflectZenith.x);
  glUniform3fv(p[kReflectHorizon], 1, &plan.reflectHorizon.x);
}

void GlRenderer::EnsureShadowMap(int w, int h) {
  // The width covers all cascades side by side, so a change in their number also makes new
  // storage.
  if (shadowDepth && w == shadowWidth && h == shadowHeight) return;
  if (!shadowDepth) {
    glGenTextures(1, &shadowDepth);
    glGenFramebuffers(1, &shadowFrame);
  }
  // The texture keeps its name, so resizing replaces its storage only.
  glBindTexture(GL_TEXTURE_2D, shadowDepth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Compared in the sampler, filtered between texels: each tap is already a 2x2 blend.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup returns the result of comparing a reference depth with the stored one, 1 where the
  // reference is not farther, instead of the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFrame);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment; a draw or read buffer naming one can make the frame buffer
  // count as incomplete.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("render: the {}x{} shadow map is incomplete", w, h);
  }
  shadowWidth = w;
  shadowHeight = h;
}

// Renders the casters' depth for every cascade into one texture, side by side: two cascades of
// 1024 make a map of 2048 by 1024, the second starting at x 1024.
void GlRenderer::DrawShadows(const FramePlan& plan, const std::vector<uint32_t>& materialTextures,
                             const TextureTable& textures) {
  const ShadowPlan& plan2 = plan.shadow;
  // The map may then hold an earlier frame's depth; ShadowUniforms tells the shader that there are
  // no cascades.
  if (plan2.cascades == 0) return;
  EnsureShadowMap(plan2.mapSize * plan2.cascades, plan2.mapSize);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFrame);
  glViewport(0, 0, shadowWidth, shadowHeight);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Clears all cascades at once, so it must come before the loop.
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces: thin walls and planes still cast, and the slope offset keeps surfaces clean.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Positive values push the stored depth away from the sun, more so on steep slopes, so that a
  // lit surface does not shadow itself.
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(shadow->id);
  glUniform1i((*shadow)[kTexture], 0);
  glActiveTexture(GL_TEXTURE0);
  for (int c = 0; c < plan2.cascades; ++c) {
    const ShadowCascade& cascade = plan2.cascade[c];
    glViewport(c * plan2.mapSize, 0, plan2.mapSize, plan2.mapSize);
    glUniformMatrix4fv((*shadow)[kViewProjection], 1, GL_FALSE, &cascade.viewProjection[0][0]);
    for (uint32_t b = cascade.firstBatch; b < cascade.firstBatch + cascade.batchCount; ++b) {
      const DrawBatch& batch = plan.shadowBatches[b];
      // Only cut-out casters need a texture and a cutoff. The others get a cutoff of 0, which must
      // be set each time because the batch before may have left its own.
      if (batch.material != kNoMaterial) {
        const Material& m = MaterialLibrary::Global().Get(batch.material);
        glUniform4f((*shadow)[kSurface], 0, 0, 0, m.alphaCutoff);
        glUniform2f((*shadow)[kTiling], m.tiling.x, m.tiling.y);
        const TextureId texture = batch.material < materialTextures.size() ? materialTextures[batch.material] : kWhiteTexture;
        glBindTexture(GL_TEXTURE_2D, textures.GlName(texture));
      } else {
        glUniform4f((*shadow)[kSurface], 0, 0, 0, 0);
      }
      DrawInstances(batch);
    }
  }
  // Left on, the offset would shift the depth of the world's surfaces too.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::ShadowUniforms(const FramePlan& plan) {
  const Program& p = *world;
  const ShadowPlan& sp = plan.shadow;
  // Expects the world program in use.
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowDepth);
  // Back to unit 0, or the next material texture would replace the shadow map on unit 1.
  glActiveTexture(GL_TEXTURE0);
  // Set even without shadows: GL refuses to draw when samplers of different types share a unit,
  // and unset samplers both sit on 0.
  glUniform1i(p[kShadowMap], kShadowUnit);
  const Mat4 matrices[2] = {sp.cascade[0].lookup, sp.cascade[1].lookup};
  glUniformMatrix4fv(p[kShadowMatrix], 2, GL_FALSE, &matrices[0][0][0]);
  // Packs the end of the first cascade, the end of the last, their number and the soft flag.
  // Cascades ending at 12 and 40 metres give 12, 40, 2; with a single cascade the first two are
  // equal, and with none the second is 0.
  const float split0 = sp.cascade[0].farDistance;
  const float last = sp.cascades > 0 ? sp.cascade[sp.cascades - 1].farDistance : 0;
  glUniform4f(p[kShadowSplit], split0, last, static_cast<float>(sp.cascades), sp.soft ? 1.0f : 0.0f);
  // The third value is one texel's width in the whole map's uv, 1/2048 for two cascades of 1024,
  // or 0 before any map exists.
  glUniform4f(p[kShadowTexel], sp.cascade[0].texelMetres, sp.cascade[1].texelMetres,
              shadowWidth > 0 ? 1.0f / static_cast<float>(shadowWidth) : 0.0f, 0);
  glUniform3fv(p[kViewForward], 1, &sp.viewForward.x);
}

// Leaves the sky program in use, so DrawPass binds the world program again.
void GlRenderer::DrawSky(const FramePlan& plan, const CameraPass& pass) {
  const Program& p = *sky;
  glUseProgram(p.id);
  SceneUniforms(p, plan, pass);
  const SkyLook& look = plan.sky;
  glUniform3fv(p[kSkyZenith], 1, &look.zenith.x);
  glUniform3fv(p[kSkyHorizon], 1, &look.horizon.x);
  glUniform3fv(p[kSkyGround], 1, &look.ground.x);
  glUniform3fv(p[kSunColor], 1, &look.sunColor.x);
  glUniform3fv(p[kCloudColor], 1, &look.cloudColor.x);
  glUniform4f(p[kSky], look.sunCosine, look.cloudCover, look.seconds, 1);
  glBindVertexArray(emptyVao);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // One triangle without vertex buffers: the shader has only the vertex index to place its
  // corners.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

// Points the three vec4 attributes at a range's first instance. For instance 5, attribute 1 starts
// at 5 * 48 + 16 = 256 bytes. The particle's stride also fits decals, which Build asserts to be of
// equal size.
void GlRenderer::PointQuads(Quads& quads, size_t firstInstance) {
  glBindVertexArray(quads.vao);
  glBindBuffer(GL_ARRAY_BUFFER, quads.buffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
  for (GLuint a = 0; a <= 2; ++a) {
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, stride, Offset(firstInstance * stride + a * sizeof(Vec4)));
  }
}

void GlRenderer::DrawDecals(const FramePlan& plan, const CameraPass& pass) {
  const Program& d = *decal;
  glUseProgram(d.id);
  SceneUniforms(d, plan, pass);
  glUniform1i(d[kTexture], 0);
  glBindTexture(GL_TEXTURE_2D, decalAtlas);
  PointQuads(decalQuads, pass.firstDecal);
  glEnable(GL_BLEND);
  // Decals overlap freely, as none of them writes depth.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the quads towards the viewer, so they pass the depth test against the
  // surface they lie on instead of flickering.
  glPolygonOffset(-1, -4);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(pass.decalCount));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawParticles(const FramePlan& plan, const CameraPass& pass) {
  const Program& q = *particle;
  glUseProgram(q.id);
  SceneUniforms(q, plan, pass);
  glUniform3fv(q[kRight], 1, &pass.right.x);
  glUniform3fv(q[kUp], 1, &pass.up.x);
  // Off for the quads, then on again at the end for the batches of later passes.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  if (pass.alphaParticles > 0) {
    glUniform1f(q[kAdditive], 0);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    PointQuads(particleQuads, pass.firstParticle);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(pass.alphaParticles));
  }
  if (pass.additiveParticles > 0) {
    glUniform1f(q[kAdditive], 1);
    // Adds light without covering what is behind, so these need no sorting: 0.4 at opacity 0.5
    // over 0.3 gives 0.2 + 0.3 = 0.5. The target's alpha is kept.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    // Additive particles follow the alpha ones in the buffer: with firstParticle 100 and 30 alpha
    // ones they start at 130.
    PointQuads(particleQuads, pass.firstParticle + pass.alphaParticles);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(pass.additiveParticles));
  }
  // BeginWorldState sets the blend function only once for all the world's passes, so the next
  // pass's blended batches count on this.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawLines(const CameraPass& pass, const std::vector<DebugLine>& lines) {
  // Streamed here and not with the instances, as the lines come from the caller and not from the
  // plan.
  Stream(lineBuffer, lineCapacity, lines.data(), lines.size() * sizeof(DebugLine));
  glUseProgram(line->id);
  glUniformMatrix4fv((*line)[kViewProjection], 1, GL_FALSE, &pass.viewProjection[0][0]);
  glUniform3fv((*line)[kCamera], 1, &pass.position.x);
  glBindVertexArray(lineVao);
  glDisable(GL_BLEND);
  // Lines are hidden by nearer solid things, but being without depth of their own they hide
  // nothing drawn later.
  glDepthMask(GL_FALSE);
  glDrawArraysInstanced(GL_LINES, 0, 2, static_cast<GLsizei>(lines.size()));
  glDepthMask(GL_TRUE);
}

// Runs before the first batch and again after each camera view, which changes the program, the
// vertex array and the depth and culling state. The scissor is not set here, as each batch of
// triangles sets its own.
void GlRenderer::BeginUiState(Vec2 size) {
  glBindVertexArray(uiVao);
  glUseProgram(ui->id);
  glUniform2f((*ui)[kScreen], size.x, size.y);
  glUniform1i((*ui)[kTexture], 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::DrawUi(Vec2 size, const UiDrawList& list, const TextureTable& textures, const FramePlan& plan,
                        const std::vector<uint32_t>& materialTextures) {
  if (list.Batches().empty()) return;
  const auto& vertices = list.Vertices();
  glBindVertexArray(uiVao);
  // All UI vertices are uploaded once, before the loop; batches then pick their range by
  // firstVertex.
  Stream(uiBuffer, uiCapacity, vertices.data(), vertices.size() * sizeof(UiVertex));
  BeginUiState(size);
  for (const auto& batch : list.Batches()) {
    // Such a batch holds the place of a camera view in the drawing order and has no triangles
    // drawn for it.
    if (batch.cameraView >= 0) {
      const auto view = static_cast<size_t>(batch.cameraView);
      // A view the plan does not know is treated like one marked -1: its rectangle is skipped and
      // the UI goes on.
      const int pass = view < plan.uiViewPasses.size() ? plan.uiViewPasses[view] : -1;
      if (pass < 0) continue;
      DrawUiView(plan, plan.passes[static_cast<size_t>(pass)], materialTextures, textures);
      BeginUiState(size);
      continue;
    }
    if (batch.clipped) {
      // GL counts scissor rows from the bottom.
      const int x = static_cast<int>(std::floor(batch.clip.x));
      const int y = static_cast<int>(std::floor(batch.clip.y));
      // Edges are rounded outwards, so partly covered pixels stay visible: x 10.4 and width 20.2
      // give columns 10 up to 31, a width of 21. A negative size, which glScissor rejects, becomes
      // 0.
      const int w = std::max(0, static_cast<int>(std::ceil(batch.clip.x + batch.clip.z)) - x);
      const int h = std::max(0, static_cast<int>(std::ceil(batch.clip.y + batch.clip.w)) - y);
      glEnable(GL_SCISSOR_TEST);
      glScissor(x, frameHeight - (y + h), w, h);
    } else {
      // Otherwise the clip of an earlier batch would still apply.
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, textures.GlName(batch.texture));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

void GlRenderer::Present(Vec2 windowPixels) {
  // Before the first Render there is no frame buffer to copy from.
  if (!drawn) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Both sides count rows from the bottom, so nothing is flipped. If the window's size differs
  // from the frame's, the picture is stretched with nearest sampling.
  glBlitFramebuffer(0, 0, frameWidth, frameHeight, 0, 0, static_cast<GLint>(windowPixels.x),
                    static_cast<GLint>(windowPixels.y), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Gives the last rendered frame as RGBA, top row first. Before the first Render it returns false
// and leaves the outputs untouched.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) const {
  if (!drawn) return false;
  w = frameWidth;
  h = frameHeight;
  const size_t row = static_cast<size_t>(w) * 4;
  rgba.resize(row * static_cast<size_t>(h));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows run bottom-up.
  for (int y = 0; y < h / 2; ++y) {
    // Swaps row y with row h - 1 - y, going only halfway, or the rows would be swapped back. With
    // five rows, 0 and 4 change places, then 1 and 3, and row 2 stays.
    std::swap_ranges(rgba.begin() + static_cast<ptrdiff_t>(row * y), rgba.begin() + static_cast<ptrdiff_t>(row * (y + 1)),
                     rgba.begin() + static_cast<ptrdiff_t>(row * (h - 1 - y)));
  }
  return true;
}

}  // namespace trifront::render
