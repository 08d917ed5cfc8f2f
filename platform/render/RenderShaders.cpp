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

// Lambert lighting from one directional light with a PCF-filtered shadow
// map, ambient light, an environment reflection term weighted by a Schlick
// Fresnel, emission, then distance fog.
const char* const kLitFragment = R"(#version 330 core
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
uniform int uShadows;        // 1 when this surface takes the light's shadow
uniform float uShadowStrength;
uniform int uPcfRadius;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec3 uEye;
uniform int uReflect;        // 0 none, 1 sky gradient, 2 cube map
uniform samplerCube uCube;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uFog;           // start, end (metres), 1 when on
uniform vec3 uFogColor;

vec3 SkyGradient(vec3 d) {
  return d.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(d.y, 0.6)) : mix(uSkyHorizon, uSkyGround, pow(-d.y, 0.4));
}

float Lit(float ndl) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  float bias = max(0.0025 * (1.0 - ndl), 0.0006);
  float sum = 0.0;
  for (int y = -uPcfRadius; y <= uPcfRadius; ++y)
    for (int x = -uPcfRadius; x <= uPcfRadius; ++x)
      sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
  float n = float((2 * uPcfRadius + 1) * (2 * uPcfRadius + 1));
  return 1.0 - uShadowStrength * (1.0 - sum / n);
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec4 base = uColor * texture(uTexture, vUv);
  float ndl = max(dot(n, -uLightDir), 0.0);
  vec3 colour = base.rgb * (uAmbient + uLightColor * ndl * Lit(ndl));
  if (uReflect != 0 && uReflectivity > 0.0) {
    vec3 view = normalize(vWorld - uEye);
    vec3 r = reflect(view, n);
    vec3 env = uReflect == 1 ? SkyGradient(r) : texture(uCube, r).rgb;
    float f = uReflectivity + (1.0 - uReflectivity) * pow(1.0 - max(dot(-view, n), 0.0), 5.0);
    colour = mix(colour, env, clamp(f * uReflectivity, 0.0, 1.0));
  }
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
