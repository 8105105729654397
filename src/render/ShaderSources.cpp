/*
 * Holds the GLSL text of the built-in shaders and looks it up by name. Each fragment stage is
 * glued together at compile time from a shared head, optionally the fog function, and its own
 * body, and all of them pair with the one vertex stage. Lookups scan a small constant table and
 * hand out pointers to string literals, so nothing is allocated for the sources and the pointers
 * stay valid for the whole run. A caller joins ShaderPrefix and a stage itself before compiling.
 */
#include "render/ShaderSources.h"

#include <cstring>

namespace render {

namespace {

// The stages carry no version line: ShaderPrefix() puts the dialect's in front when the program is built, so
// desktop GL and WebGL compile the same text. Only what GLSL 3.30 and GLSL ES 3.00 share is used (no implicit
// int to float conversions, explicit float literals).
//
// One vertex stage for everything: meshes and UI geometry share the vertex layout. UI geometry carries its
// position inside the element's rectangle (0..1) in the normal's xy, for effects that need it (uLocalUV).
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMat;
out vec3 vNormal;
out vec2 vUV;
out vec2 vLocal;
out vec4 vColor;
out float vDepth;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vec4 view = uView * world;
  gl_Position = uProj * view;
  vNormal = uNormalMat * aNormal;
  vUV = aUV;
  vLocal = aNormal.xy;
  vColor = aColor;
  vDepth = -view.z;
  vWorld = world.xyz;
}
)";

// Must follow the fragment head, since it reads vDepth declared there. The factor f is the share
// of the surface colour kept: linear fog from 10 to 30 at depth 20 gives (30 - 20) / 20 = 0.5,
// half fog. Mode 0 keeps f at 1. The lower bound of 1e-4 avoids a division by zero when start and
// end are equal.
#define MAW_FOG_GLSL                                                          \
  "uniform int uFogMode;\n"                                                   \
  "uniform vec4 uFogColor;\n"                                                 \
  "uniform vec3 uFogParams;\n"                                                \
  "vec3 applyFog(vec3 c) {\n"                                                 \
  "  float f = 1.0;\n"                                                        \
  "  if (uFogMode == 1) f = clamp((uFogParams.y - vDepth) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);\n" \
  "  else if (uFogMode == 2) f = exp(-uFogParams.z * vDepth);\n"              \
  "  else if (uFogMode == 3) { float d = uFogParams.z * vDepth; f = exp(-d * d); }\n" \
  "  return mix(uFogColor.rgb, c, f);\n"                                      \
  "}\n"

// The inputs must match the vertex stage's outputs in name and type, or programs fail to link.
// Each line ends in an escaped newline because the pieces are joined into a single string.
#define MAW_FRAGMENT_HEAD                \
  "in vec3 vNormal;\n"                   \
  "in vec2 vUV;\n"                       \
  "in vec2 vLocal;\n"                    \
  "in vec4 vColor;\n"                    \
  "in float vDepth;\n"                   \
  "in vec3 vWorld;\n"                    \
  "out vec4 fragColor;\n"

// Tiling and offset come from _MainTex_ST: with (2, 2, 0.5, 0) a u of 0.25 samples at 0.25 * 2 +
// 0.5 = 1.0. Fog changes only the colour; alpha passes through so blending is unaffected by
// distance.
const char* kUnlit = MAW_FRAGMENT_HEAD MAW_FOG_GLSL R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
void main() {
  vec4 c = texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * vColor;
  fragColor = vec4(applyFog(c.rgb), c.a);
}
)";

// Simple diffuse: ambient plus up to four directional and four point lights.
const char* kLit = MAW_FRAGMENT_HEAD MAW_FOG_GLSL R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
void main() {
  vec4 albedo = texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * vColor;
  vec3 n = vNormal;
  float len = length(n);
  n = len > 1e-5 ? n / len : vec3(0.0, 1.0, 0.0);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient;
  for (int i = 0; i < uLightCount; ++i) light += uLightColor[i] * max(dot(n, uLightDir[i]), 0.0);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPos[i] - vWorld;
    float dist = length(d);
    float att = clamp(1.0 - dist / max(uPointRange[i], 1e-4), 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, d / max(dist, 1e-5)), 0.0) * att * att;
  }
  fragColor = vec4(applyFog(albedo.rgb * light), albedo.a);
}
)";

// A disc or ring on the quad's 0..1 square, filled clockwise from 12 o'clock up to _Angle degrees.
const char* kRing = MAW_FRAGMENT_HEAD R"(
uniform vec4 _MainColor;
uniform float _Angle;
uniform float _InnerRadius;
uniform vec4 _BackColor;
uniform sampler2D _MainTex;
uniform int uLocalUV;
void main() {
  vec2 uv = uLocalUV == 1 ? vLocal : vUV;
  vec2 d = uv - vec2(0.5);
  float r = length(d);
  float aa = max(fwidth(r), 1e-4);
  float outer = 1.0 - smoothstep(0.5 - aa, 0.5, r);
  float inner = _InnerRadius > 0.0 ? smoothstep(_InnerRadius - aa, _InnerRadius, r) : 1.0;
  float coverage = outer * inner;
  if (coverage <= 0.0) discard;
  float a = degrees(atan(d.x, d.y));
  if (a < 0.0) a += 360.0;
  vec4 c = a <= _Angle ? _MainColor : _BackColor;
  c *= texture(_MainTex, vUV) * vColor;
  c.a *= coverage;
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// Takes the vertex UV as it is, without tiling or fog. The discard limit of 0.002 lies below one
// step of 8-bit alpha (1/255, about 0.004), so the pixels dropped would hardly show.
const char* kUiDefault = MAW_FRAGMENT_HEAD R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {
  vec4 c = texture(_MainTex, vUV) * _Color * vColor;
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// A light band sweeping over an image (sprites packed in atlases map back to 0..1 through the rates/offsets).
const char* kFlowLight = MAW_FRAGMENT_HEAD R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _FlowlightColor;
uniform float _Power;
uniform float _MoveSpeed;
uniform float _LargeWidth;
uniform float _LittleWidth;
uniform float _SkewRadio;
uniform float _Lengthlitandlar;
uniform float _MoveTime;
uniform float _WidthRate;
uniform float _HeightRate;
uniform float _XOffset;
uniform float _YOffset;
void main() {
  vec4 base = texture(_MainTex, vUV) * _Color * vColor;
  vec2 local = vec2((vUV.x - _XOffset) / max(_WidthRate, 1e-5), (vUV.y - _YOffset) / max(_HeightRate, 1e-5));
  float len = max(_Lengthlitandlar, 1e-3);
  float span = 1.0 + 2.0 * len + _SkewRadio;
  float centre = fract(_MoveTime * _MoveSpeed * 0.5) * span - len - _SkewRadio;
  float d = abs(local.x + local.y * _SkewRadio - _SkewRadio * 0.5 - centre);
  float soft = 1.0 - smoothstep(0.0, len + _LargeWidth, d);
  float core = 1.0 - smoothstep(0.0, len * 0.25 + _LittleWidth, d);
  float glow = (soft * 0.6 + core * 0.4) * _Power;
  vec3 rgb = base.rgb + _FlowlightColor.rgb * glow * base.a;
  if (base.a <= 0.002) discard;
  fragColor = vec4(rgb, base.a);
}
)";

// Both pointers refer to string literals, so an entry owns nothing and can be copied freely.
struct Entry {
  const char* name;
  const char* fragment;
};

// The lit and transparent names share one fragment stage, because whether a mesh is blended is
// decided by its material when the draw list is built, not by the shader text. A new shader needs
// its text above and a row here.
const Entry kEntries[] = {{"Maw/Unlit", kUnlit}, {"Maw/Lit", kLit},           {"Maw/Transparent", kLit},
                          {"Maw/Ring", kRing},   {"UI/Default", kUiDefault}, {"UI/FlowLight", kFlowLight}};

}  // namespace

// The version line has to come first in a stage, so nothing may be put before this prefix. The
// desktop dialect is also what any value outside the enum would get, as it leaves the switch.
const char* ShaderPrefix(GlFlavour flavour) {
  switch (flavour) {
    case GlFlavour::Es30: return "#version 300 es\nprecision highp float;\n";
    case GlFlavour::Core33: break;
  }
  return "#version 330 core\n";
}

// The match is exact and case-sensitive. Ask here to tell a real entry from the fallback, since
// SourceFor returns a usable pair either way.
bool HasSource(const std::string& name) {
  for (const auto& e : kEntries)
    if (name == e.name) return true;
  return false;
}

// Names come in table order, as copies the caller owns.
std::vector<std::string> ShaderNames() {
  std::vector<std::string> names;
  for (const auto& e : kEntries) names.emplace_back(e.name);
  return names;
}

ShaderSource SourceFor(const std::string& name) {
  for (const auto& e : kEntries)
    if (name == e.name) return {kVertex, e.fragment};
  // An unknown name still gets a complete pair, so a material with a foreign shader is drawn lit
  // instead of vanishing.
  return {kVertex, kLit};
}

}  // namespace render
