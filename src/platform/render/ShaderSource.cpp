/*
 * Holds the renderer's GLSL as text and joins it into complete shaders. A body has no version line
 * of its own: Vertex and Fragment put the dialect's header first, then the helpers shared by that
 * stage, then the body. The bodies are tied together by names and numbers alone, so a vertex
 * output, a uniform or an attribute location has to be changed on both sides at once. Lit
 * surfaces, decals and the sky work in linear light and encode with ToDisplay as their last step;
 * UI, lines and particles pass their colours on as given.
 */
#include "platform/render/ShaderSource.h"

namespace trifront::render {

// GLSL wants #version before anything but blanks and comments, so the header goes in front and the
// text passed in must not bring its own. The dialect changes only this header, which means that
// the bodies have to keep to what GLSL 3.30 and ES 3.00 have in common.
std::string ShaderSource::Versioned(const char* body, ShaderDialect dialect) {
  // ES fragment shaders have no default precision for float, and ES has none for sampler2DShadow
  // in either stage; without these lines the world shader would not compile there. Desktop GLSL
  // needs neither.
  const char* header = dialect == ShaderDialect::GlslEs300
                           ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                           : "#version 330 core\n";
  // Each header ends in a newline, so the text after it starts on a line of its own.
  return std::string(header) + body;
}

// The shared part comes before the body because GLSL needs a function declared before its first
// use. It also declares uCamera and the fog and tone uniforms, which is why bodies such as the
// sky's use uCamera without declaring it.
std::string ShaderSource::Fragment(const char* body, ShaderDialect dialect) {
  // In the shared helpers, ToneMap leaves values under 0.6 alone and bends the rest towards 1: a
  // channel of 1.0 becomes 0.6 + 0.4 * (1 - exp(-1)), about 0.85. The curve has slope 1 at the
  // knee, so no edge shows there. FogAmount is linear: with fog from 10 to 110 metres, a point 60
  // metres away gets 0.5. Start and end must differ, or it divides by zero, even with fog switched
  // off.
  return Versioned(kFragmentCommon, dialect) + body;
}

// Works like Fragment, with the vertex helpers in between. Bodies that make quads without a vertex
// buffer call QuadCorner; for the others it is just an unused function.
std::string ShaderSource::Vertex(const char* body, ShaderDialect dialect) {
  return Versioned(kVertexCommon, dialect) + body;
}

// Bit 0 of the vertex number picks x and the next bit picks y: 0 to 3 give (-1,-1), (1,-1), (-1,1)
// and (1,1), the order a triangle strip needs to fill the quad. Numbers above 3 leave the unit
// square, so the draw has to start at vertex 0 and use four.
const char* const ShaderSource::kVertexCommon = R"(
// The corner (-1 or 1 each way) of an instanced quad drawn as a four-vertex triangle strip.
vec2 QuadCorner() { return vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0; }
)";

// Colour space, tone and fog, shared by the world's fragment shaders. Colours are given as
// painted (sRGB) and lit in linear light; the result is rolled off towards white instead of
// clipping, then encoded for the screen.
const char* const ShaderSource::kFragmentCommon = R"(
uniform vec3 uCamera;
uniform vec4 uFog;      // start, end (metres), on (1 or 0)
uniform vec3 uFogColor;
uniform float uToneMap;  // 1 in a sunlit world; 0 shows colours exactly as given

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

// Straight up to a knee, then a soft shoulder: painted colours keep their value, highlights
// and fire saturate gently.
vec3 ToneMap(vec3 c) {
  const float knee = 0.6;
  vec3 over = max(c - knee, vec3(0.0));
  vec3 rolled = knee + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
  return mix(c, rolled, step(vec3(knee), c));
}

vec3 ToDisplay(vec3 linear) {
  vec3 c = max(linear, vec3(0.0));
  return pow(mix(min(c, vec3(1.0)), ToneMap(c), uToneMap), vec3(1.0 / 2.2));
}

float FogAmount(vec3 world) {
  return uFog.z * clamp((distance(world, uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
}
)";

// Instance attributes 4..12 come from the instance buffer, one set per drawn object.
const char* const ShaderSource::kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 13) in float aOcclusion;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in float iReceive;

uniform mat4 uViewProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vOcclusion;
out float vReceive;

void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vUv = aUv;
  vColor = aColor * iColor;
  vOcclusion = aOcclusion;
  vReceive = iReceive;
  gl_Position = uViewProjection * world;
}
)";

// The order in main matters. The cutoff discards first, then unlit surfaces leave with their
// painted colour and fog, unconverted; the rest is summed in linear light, fogged, and encoded
// once at the end. The shadow map is read only where the surface faces the sun. With a far end of
// 80 m, a point 76 m deep keeps (80 - 76) / 8 = half of its shadow. Roughness 0 gives a shininess
// of 2^11 = 2048; roughness 1 gives 2, and a highlight scaled to nothing. Mirroring needs a
// roughness under 0.2, as gloss is 1 - 5 * roughness.
const char* const ShaderSource::kWorldFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vOcclusion;
in float vReceive;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform vec2 uTiling;
uniform float uWorldTile;      // > 0: metres per texture repeat, laid out from world position
uniform float uUnlit;
uniform vec4 uSurface;         // roughness, specular, bump (metres), alpha cutoff
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;         // from the sky, above
uniform vec3 uGroundAmbient;   // from the ground, below
uniform vec4 uPointPosition[4];  // xyz, range in metres
uniform vec3 uPointColor[4];
uniform vec4 uPointSpot[4];      // xyz the cone's axis, w the cosine of its half-angle (-2: all round)
uniform int uPointCount;

// The sun's shadow: up to two cascades side by side in one depth texture.
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix[2];   // world to the cascade's place in the map
uniform vec4 uShadowSplit;       // far end of cascade 0, of cascade 1 (metres), cascades, soft (1 or 0)
uniform vec4 uShadowTexel;       // world size of a texel in cascade 0, 1; map texel size in uv
uniform vec3 uViewForward;
uniform vec3 uReflectZenith;   // what polished surfaces mirror: the sky overhead
uniform vec3 uReflectHorizon;  // and at the horizon

layout(location = 0) out vec4 fragColor;

float Tap(vec3 p, vec2 offset) { return texture(uShadowMap, vec3(p.xy + offset * uShadowTexel.z, p.z)); }

float SunShadow(vec3 n, float facing) {
  float depth = dot(vWorld - uCamera, uViewForward);
  if (uShadowSplit.z < 0.5 || vReceive < 0.5 || depth > uShadowSplit.y) return 1.0;
  int cascade = depth < uShadowSplit.x || uShadowSplit.z < 1.5 ? 0 : 1;
  float texel = cascade == 0 ? uShadowTexel.x : uShadowTexel.y;
  // Pushed out along the normal by about a texel, more where the light grazes: no acne.
  vec3 at = vWorld + n * texel * (1.0 + 1.5 * (1.0 - facing));
  vec4 p = (cascade == 0 ? uShadowMatrix[0] : uShadowMatrix[1]) * vec4(at, 1.0);
  float lit;
  if (uShadowSplit.w > 0.5) {
    lit = 0.0;
    for (int y = -1; y <= 1; ++y) {
      for (int x = -1; x <= 1; ++x) lit += Tap(p.xyz, vec2(float(x), float(y)) * 1.25);
    }
    lit /= 9.0;
  } else {
    lit = Tap(p.xyz, vec2(0.0));
  }
  // Fades out before the far end, so the shadow's edge never shows as a line.
  float fade = clamp((uShadowSplit.y - depth) / (uShadowSplit.y * 0.1), 0.0, 1.0);
  return mix(1.0, lit, fade);
}

// Relief from the texture's brightness: its slopes on screen tilt the normal.
vec3 Bumped(vec3 n, vec2 uv) {
  float h = dot(texture(uTexture, uv).rgb, vec3(0.3333)) * uSurface.z;
  vec3 dx = dFdx(vWorld);
  vec3 dy = dFdy(vWorld);
  vec3 r1 = cross(dy, n);
  vec3 r2 = cross(n, dx);
  float det = dot(dx, r1);
  vec3 gradient = sign(det) * (dFdx(h) * r1 + dFdy(h) * r2);
  vec3 bumped = abs(det) * n - gradient;
  return dot(bumped, bumped) > 1e-12 ? normalize(bumped) : n;
}

// Diffuse and highlight of one light from direction l (unit, towards it).
vec3 Shade(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 radiance) {
  float facing = max(dot(n, l), 0.0);
  float shininess = exp2(10.0 * (1.0 - uSurface.x) + 1.0);
  vec3 h = normalize(l + v);
  float highlight = uSurface.y * (shininess + 8.0) / 25.13 * pow(max(dot(n, h), 0.0), shininess) * (1.0 - uSurface.x);
  return radiance * facing * (albedo + vec3(highlight));
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec2 uv = vUv * uTiling;
  if (uWorldTile > 0.0) {
    // Project along the axis the surface faces most.
    vec3 a = abs(n);
    vec2 p = a.y >= a.x && a.y >= a.z ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
    uv = p / uWorldTile;
  }
  vec4 base = texture(uTexture, uv) * uColor * vColor;
  if (base.a < uSurface.w) discard;
  if (uUnlit > 0.5) {
    fragColor = vec4(mix(min(base.rgb + uEmissive, vec3(1.0)), uFogColor, FogAmount(vWorld)), base.a);
    return;
  }
  if (uSurface.z > 0.0) n = Bumped(n, uv);
  vec3 albedo = ToLinear(base.rgb);
  vec3 v = normalize(uCamera - vWorld);
  vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5) * vOcclusion;
  vec3 rgb = albedo * ambient;
  float sunFacing = max(dot(n, uLightDirection), 0.0);
  if (sunFacing > 0.0) rgb += Shade(albedo, n, v, uLightDirection, uLightColor * SunShadow(n, sunFacing));
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 toLight = uPointPosition[i].xyz - vWorld;
    float d = length(toLight);
    vec3 l = toLight / max(d, 1e-4);
    // Falls off with the square of the distance, windowed to reach zero at the range.
    float window = clamp(1.0 - pow(d / uPointPosition[i].w, 4.0), 0.0, 1.0);
    float falloff = window * window / (1.0 + d * d * 0.25);
    float cosine = dot(-l, uPointSpot[i].xyz);
    float cone = uPointSpot[i].w < -1.5 ? 1.0 : smoothstep(uPointSpot[i].w, mix(uPointSpot[i].w, 1.0, 0.3), cosine);
    rgb += Shade(albedo, n, v, l, uPointColor[i] * falloff * cone);
  }
  rgb += ToLinear(uEmissive);
  float alpha = base.a;
  // Polished surfaces (water, glass) mirror the sky, most at a glancing view.
  float gloss = clamp(1.0 - uSurface.x * 5.0, 0.0, 1.0);
  if (gloss > 0.0) {
    vec3 r = reflect(-v, n);
    vec3 mirrored = mix(ToLinear(uReflectHorizon), ToLinear(uReflectZenith), pow(clamp(r.y, 0.0, 1.0), 0.45));
    float fresnel = gloss * (0.02 + 0.98 * pow(1.0 - max(dot(n, v), 0.0), 5.0));
    rgb = mix(rgb, mirrored, fresnel);
    alpha = max(alpha, fresnel);
  }
  rgb = mix(rgb, ToLinear(uFogColor), FogAmount(vWorld));
  fragColor = vec4(ToDisplay(rgb), alpha);
}
)";

// The sun's shadow map: depth only.
const char* const ShaderSource::kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;

uniform mat4 uViewProjection;

out vec2 vUv;

void main() {
  vUv = aUv;
  gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Cut-out materials (foliage) cast the shadow of their texels, not of their cards.
const char* const ShaderSource::kShadowFragment = R"(
in vec2 vUv;

uniform sampler2D uTexture;
uniform vec2 uTiling;
uniform vec4 uSurface;  // alpha cutoff in w; 0 casts every texel

void main() {
  if (uSurface.w > 0.0 && texture(uTexture, vUv * uTiling).a < uSurface.w) discard;
}
)";

// The sky: one triangle over the screen at the far plane, drawn after the opaque objects so
// only what they leave uncovered is shaded.
const char* const ShaderSource::kSkyVertex = R"(
out vec2 vNdc;

void main() {
  vNdc = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Turns each pixel into a view direction by unprojecting its point on the far plane, then paints
// back to front: gradient, sun glow, clouds, disc, haze. The sign of up is tested before each pow
// because GLSL leaves pow of a negative base undefined. Adding 0.12 keeps the cloud division
// finite at the horizon. The four octaves sum to at most about 1.03; at a cover of 0.5, cloud
// starts where the noise passes 0.5 and is full at 0.75. uSky.x must stay below 1, or the disc's
// smoothstep gets two equal edges, which is undefined.
const char* const ShaderSource::kSkyFragment = R"(
in vec2 vNdc;

uniform mat4 uInverseViewProjection;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uLightDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec4 uSky;             // cosine of the sun's radius, cloud cover [0, 1], seconds, on (1 or 0)
uniform vec3 uCloudColor;

layout(location = 0) out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float ValueNoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

float Clouds(vec2 p) {
  float sum = 0.0;
  float amplitude = 0.55;
  for (int octave = 0; octave < 4; ++octave) {
    sum += amplitude * ValueNoise(p);
    p = p * 2.03 + vec2(1.7, 9.2);
    amplitude *= 0.5;
  }
  return sum;
}

void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCamera);
  float up = dir.y;
  vec3 zenith = ToLinear(uSkyZenith);
  vec3 horizon = ToLinear(uSkyHorizon);
  vec3 sky = up >= 0.0 ? mix(horizon, zenith, pow(up, 0.45)) : mix(horizon, ToLinear(uSkyGround), pow(-up, 0.35));
  float toSun = dot(dir, uLightDirection);
  vec3 sun = ToLinear(uSunColor);
  sky += sun * (0.25 * pow(max(toSun, 0.0), 6.0) + 0.4 * pow(max(toSun, 0.0), 64.0));
  if (up > 0.0 && uSky.y > 0.0) {
    // Clouds on a flat layer overhead, drifting, thinning towards the horizon.
    vec2 p = dir.xz / (up + 0.12) * 0.45 + vec2(uSky.z * 0.004, uSky.z * 0.0015);
    float n = Clouds(p);
    float cover = smoothstep(1.0 - uSky.y, 1.25 - uSky.y, n) * smoothstep(0.0, 0.25, up);
    vec3 cloud = ToLinear(uCloudColor) * mix(0.7, 1.05, smoothstep(0.3, 0.9, n)) + sun * 0.15 * pow(max(toSun, 0.0), 4.0);
    sky = mix(sky, cloud, cover * 0.92);
  }
  // The disc, over the clouds' thin parts.
  sky += sun * 6.0 * smoothstep(uSky.x, mix(uSky.x, 1.0, 0.15), toSun);
  // Fog reaches the sky near the horizon, so far ground and sky meet without a seam.
  float haze = uFog.z * (1.0 - smoothstep(0.0, 0.25, abs(up)));
  sky = mix(sky, ToLinear(uFogColor), haze);
  fragColor = vec4(ToDisplay(sky), 1.0);
}
)";

// Takes positions in pixels from the top-left corner, while GL's y axis points up, hence the minus
// sign. On a 1920x1080 screen, (0, 0) lands at (-1, 1), the top-left, and (960, 540) at the
// centre. uScreen has to be the size the UI was laid out for, and not zero, or everything is
// stretched.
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

// Neither converts to linear light nor applies tone or fog, so UI colours reach the screen as
// painted. With the white texel bound, the product is the plain vertex colour, so flat shapes and
// textured ones share this shader.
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

// Debug colours skip light, fog and tone, so a line keeps its given colour at every distance.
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
  vCorner = QuadCorner();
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

// The dot product is the squared distance from the quad's centre, so the square becomes a soft
// disc: alpha is full in the middle, 0.75 * 0.75 = 0.56 of it halfway out, and zero from the edge
// to the corners. The discard skips what would come to about one step of 255 or less. In full fog
// an additive particle ends with black and zero alpha, adding nothing, while a blended one keeps
// its alpha and takes the fog colour. Colours stay unconverted here, so the fog colour does too.
const char* const ShaderSource::kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;

uniform float uAdditive;

layout(location = 0) out vec4 fragColor;

void main() {
  float soft = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
  float alpha = vColor.a * soft * soft;
  if (alpha < 0.004) discard;
  float fog = FogAmount(vWorld);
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
  vec2 corner = QuadCorner();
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

// Light is the ambient part plus at most 0.6 of the sun's colour, when the surface faces it
// squarely; turned away, the clamp leaves the ambient alone. Mark and fog colour are both made
// linear before mixing because ToDisplay encodes the result, unlike in the particle shader. The
// texture holds three marks side by side and the vertex shader has already picked one: cell 1
// spans u from 1/3 to 2/3. Opacity scales only the alpha, so a mark fades out without changing
// colour.
const char* const ShaderSource::kDecalFragment = R"(
in vec2 vUv;
in float vOpacity;
in vec3 vWorld;
in vec3 vNormal;

uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 mark = texture(uTexture, vUv);
  // Lit like the surface under it, without its shadow: a mark is dark anyway.
  vec3 light = uAmbient + uLightColor * 0.6 * max(dot(normalize(vNormal), uLightDirection), 0.0);
  vec3 rgb = mix(ToLinear(mark.rgb) * light, ToLinear(uFogColor), FogAmount(vWorld));
  fragColor = vec4(ToDisplay(rgb), mark.a * vOpacity);
}
)";

}  // namespace trifront::render
