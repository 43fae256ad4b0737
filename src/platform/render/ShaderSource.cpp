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

// Particles: one instance per particle, four corners a quad drawn as a triangle strip.
const char* const ShaderSource::kParticleVertex = R"(
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec4 iAxisAngle;

uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uRight;
uniform vec3 uUp;

out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;

void main() {
  vCorner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
  vColor = iColor;
  float extent = iPositionSize.w * 0.5;
  vec3 axis = iAxisAngle.xyz;
  vec3 right;
  vec3 up;
  if (dot(axis, axis) > 1e-8) {
    // Stretched along its flight, turned to face the camera round that line.
    vec3 toCamera = normalize(uCamera - iPositionSize.xyz);
    vec3 along = normalize(axis);
    vec3 side = cross(along, toCamera);
    right = (dot(side, side) > 1e-8 ? normalize(side) : uRight) * extent;
    up = axis * 0.5 + along * extent;
  } else {
    float c = cos(iAxisAngle.w);
    float s = sin(iAxisAngle.w);
    right = (uRight * c + uUp * s) * extent;
    up = (uUp * c - uRight * s) * extent;
  }
  vWorld = iPositionSize.xyz + right * vCorner.x + up * vCorner.y;
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

const char* const ShaderSource::kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;

uniform vec3 uCamera;
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform float uAdditive;

layout(location = 0) out vec4 fragColor;

void main() {
  float soft = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
  float alpha = vColor.a * soft * soft;
  if (alpha < 0.004) discard;
  float fog = uFog.z * clamp((distance(vWorld, uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  // Additive light fades into the fog; blended smoke takes the fog's colour.
  vec3 rgb = mix(vColor.rgb, uFogColor * (1.0 - uAdditive), fog);
  fragColor = vec4(rgb, alpha * mix(1.0, 1.0 - fog, uAdditive));
}
)";

// Decals: one instance per decal, a quad laid on its surface a hair in front of it.
const char* const ShaderSource::kDecalVertex = R"(
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iNormalOpacity;
layout(location = 2) in vec4 iTangentCell;

uniform mat4 uViewProjection;

out vec2 vUv;
out float vOpacity;
out vec3 vWorld;
out vec3 vNormal;

void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
  vec3 n = iNormalOpacity.xyz;
  vec3 t = iTangentCell.xyz;
  vec3 b = cross(n, t);
  float extent = iPositionSize.w * 0.5;
  vWorld = iPositionSize.xyz + n * 0.004 + (t * corner.x + b * corner.y) * extent;
  vNormal = n;
  vUv = vec2((corner.x * 0.5 + 0.5 + iTangentCell.w) / 3.0, corner.y * 0.5 + 0.5);
  vOpacity = iNormalOpacity.w;
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

const char* const ShaderSource::kDecalFragment = R"(
in vec2 vUv;
in float vOpacity;
in vec3 vWorld;
in vec3 vNormal;

uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec4 uFog;
uniform vec3 uFogColor;

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 mark = texture(uTexture, vUv);
  vec3 light = uAmbient + uLightColor * max(dot(normalize(vNormal), uLightDirection), 0.0);
  float fog = uFog.z * clamp((distance(vWorld, uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  fragColor = vec4(mix(mark.rgb * light, uFogColor, fog), mark.a * vOpacity);
}
)";

}  // namespace trifront::render
