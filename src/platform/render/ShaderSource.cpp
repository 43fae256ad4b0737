#include "platform/render/ShaderSource.h"

namespace trifront::render {

std::string ShaderSource::Versioned(const char* body, ShaderDialect dialect) {
  const char* header = dialect == ShaderDialect::GlslEs300 ? "#version 300 es\nprecision highp float;\n"
                                                           : "#version 330 core\n";
  return std::string(header) + body;
}

// Instance attributes 4..11 come from the instance buffer, one set per drawn object.
const char* const ShaderSource::kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;

uniform mat4 uViewProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vUv = aUv;
  vColor = aColor * iColor;
  gl_Position = uViewProjection * world;
}
)";

const char* const ShaderSource::kWorldFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform vec2 uTiling;
uniform float uWorldTile;   // > 0: metres per texture repeat, laid out from world position
uniform float uUnlit;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec4 uFog;          // start, end (metres), on (1 or 0)
uniform vec3 uFogColor;
uniform vec4 uPointPosition[4];  // xyz, range in metres
uniform vec3 uPointColor[4];
uniform int uPointCount;

layout(location = 0) out vec4 fragColor;

void main() {
  vec3 n = normalize(vNormal);
  vec2 uv = vUv * uTiling;
  if (uWorldTile > 0.0) {
    // Project along the axis the surface faces most.
    vec3 a = abs(n);
    vec2 p = a.y >= a.x && a.y >= a.z ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
    uv = p / uWorldTile;
  }
  vec4 base = texture(uTexture, uv) * uColor * vColor;
  vec3 light = uAmbient + uLightColor * max(dot(n, uLightDirection), 0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 toLight = uPointPosition[i].xyz - vWorld;
    float d = length(toLight);
    float fade = clamp(1.0 - (d * d) / (uPointPosition[i].w * uPointPosition[i].w), 0.0, 1.0);
    light += uPointColor[i] * (fade * fade * max(dot(n, toLight / max(d, 1e-4)), 0.0));
  }
  vec3 rgb = mix(base.rgb * light, base.rgb, uUnlit) + uEmissive;
  float fog = uFog.z * clamp((distance(vWorld, uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  fragColor = vec4(mix(rgb, uFogColor, fog), base.a);
}
)";

const char* const ShaderSource::kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform vec2 uScreen;  // pixels

out vec2 vUv;
out vec4 vColor;

void main() {
  vUv = aUv;
  vColor = aColor;
  vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

const char* const ShaderSource::kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;

layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

// One instance per debug line; its two vertices pick the ends.
const char* const ShaderSource::kLineVertex = R"(
layout(location = 0) in vec3 iFrom;
layout(location = 1) in vec3 iTo;
layout(location = 2) in vec4 iColor;

uniform mat4 uViewProjection;
uniform vec3 uCamera;

out vec4 vColor;

void main() {
  vColor = iColor;
  // Pulled towards the camera by half a percent of its distance, so that an outline lying on
  // a surface, even one seen at a slant, wins its depth test.
  vec3 p = mix(gl_VertexID == 0 ? iFrom : iTo, uCamera, 0.005);
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

const char* const ShaderSource::kLineFragment = R"(
in vec4 vColor;

layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = vColor;
}
)";

}  // namespace trifront::render
