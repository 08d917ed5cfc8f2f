#include "platform/render/RenderShaders.h"

namespace engine::shaders {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = aUv;
  vLight = uLightViewProj * w;
  gl_Position = uViewProj * w;
}
)";

// Lambert lighting from one directional light with a shadow map, ambient
// light, an environment reflection term weighted by a Schlick Fresnel,
// emission, then distance fog. Without its #version line: the renderer
// prepends it and the features of the variant it builds (see LitPrograms):
//   SHADOW_TAPS 0 none, 1 one filtered comparison, 4 four (soft)
//   REFLECT     0 none, 1 sky gradient, 2 cube map
// The software rasteriser runs both sides of every branch, so a feature
// switched off by a uniform would still cost its texture reads.
const char* const kLitFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
out vec4 oColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uReflectivity;
uniform sampler2D uTexture;
uniform vec3 uLightDir;      // the way the light travels, world space
uniform vec3 uLightColor;    // colour times intensity; black without a light
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFog;           // start, end (metres), 1 when on
uniform vec3 uFogColor;

#if SHADOW_TAPS > 0
uniform int uShadows;        // 1 when this surface takes the light's shadow
uniform float uShadowStrength;
uniform float uPcfOffset;    // texture units off centre of the soft taps
uniform sampler2DShadow uShadowMap;

// The map compares with linear filtering, so one tap already blends the
// four texels around it. Soft shadows take four such taps half a texel off
// centre on each axis: a tent filter over 3x3 texels.
float Lit(float ndl) {
  if (uShadows == 0 || ndl <= 0.0) return 1.0;  // facing away: no direct light to take
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  float z = p.z - max(0.0025 * (1.0 - ndl), 0.0006);
#if SHADOW_TAPS == 1
  float lit = texture(uShadowMap, vec3(p.xy, z));
#else
  float o = uPcfOffset;
  float lit = 0.25 * (texture(uShadowMap, vec3(p.x - o, p.y - o, z)) + texture(uShadowMap, vec3(p.x + o, p.y - o, z)) +
                      texture(uShadowMap, vec3(p.x - o, p.y + o, z)) + texture(uShadowMap, vec3(p.x + o, p.y + o, z)));
#endif
  return 1.0 - uShadowStrength * (1.0 - lit);
}
#else
float Lit(float ndl) { return 1.0; }
#endif

#if REFLECT == 1
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
vec3 Environment(vec3 d) {
  return d.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(d.y, 0.6)) : mix(uSkyHorizon, uSkyGround, pow(-d.y, 0.4));
}
#elif REFLECT == 2
uniform samplerCube uCube;
vec3 Environment(vec3 d) { return texture(uCube, d).rgb; }
#endif

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec4 base = uColor * texture(uTexture, vUv);
  float ndl = max(dot(n, -uLightDir), 0.0);
  vec3 colour = base.rgb * (uAmbient + uLightColor * ndl * Lit(ndl));
#if REFLECT != 0
  if (uReflectivity > 0.0) {
    vec3 view = normalize(vWorld - uEye);
    vec3 env = Environment(reflect(view, n));
    float f = uReflectivity + (1.0 - uReflectivity) * pow(1.0 - max(dot(-view, n), 0.0), 5.0);
    colour = mix(colour, env, clamp(f * uReflectivity, 0.0, 1.0));
  }
#endif
  colour += uEmission;
  if (uFog.z > 0.5) {
    float k = clamp((length(vWorld - uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    colour = mix(colour, uFogColor, k);
  }
  oColor = vec4(colour, base.a);
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPos, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle over the whole screen; each pixel looks up the sky in the
// direction it sees.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 oColor;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform int uUseCube;
uniform samplerCube uCube;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 d = normalize(far.xyz / far.w - uEye);
  vec3 c = d.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(d.y, 0.6)) : mix(uSkyHorizon, uSkyGround, pow(-d.y, 0.4));
  if (uUseCube != 0) c = texture(uCube, d).rgb;
  oColor = vec4(c, 1.0);
}
)";

}  // namespace engine::shaders
