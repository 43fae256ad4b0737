#pragma once
// The renderer's shaders, written once in the common subset of GLSL 330 core and GLSL ES 300;
// only the version line (and ES's precision line) differs between the two.

#include <string>

namespace trifront::render {

enum class ShaderDialect { Glsl330, GlslEs300 };

struct ShaderSource {
  static std::string Versioned(const char* body, ShaderDialect dialect);
  // A fragment shader: the version, then kFragmentCommon, then the body.
  static std::string Fragment(const char* body, ShaderDialect dialect);

  // A vertex shader: the version, then kVertexCommon, then the body.
  static std::string Vertex(const char* body, ShaderDialect dialect);

  static const char* const kFragmentCommon;
  static const char* const kVertexCommon;

  static const char* const kWorldVertex;
  static const char* const kWorldFragment;
  static const char* const kShadowVertex;
  static const char* const kShadowFragment;
  static const char* const kSkyVertex;
  static const char* const kSkyFragment;
  static const char* const kUiVertex;
  static const char* const kUiFragment;
  static const char* const kLineVertex;
  static const char* const kLineFragment;
  static const char* const kParticleVertex;
  static const char* const kParticleFragment;
  static const char* const kDecalVertex;
  static const char* const kDecalFragment;
};

}  // namespace trifront::render
