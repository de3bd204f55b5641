// The 3D pass's shaders, and building them.
#include <GLES3/gl3.h>

#include <string>

#include "engine/core/log.h"
#include "engine/gfx/gpu.h"
#include "engine/render3d/pass_3d.h"

namespace tivra::pass3d {

// The lit program's stages are built in variants (see LitVariant): each holds only the code its draws need, for a
// software rasteriser runs every branch of a shader for every pixel, taken or not.
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#if INSTANCED
layout(location = 4) in mat4 aInstance;
layout(location = 8) in vec4 aTint;
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#if VERTEX_POINTS || STILL || VERTEX_LIT || VERTEX_DIFFUSE
uniform vec3 uCameraPosition;
uniform vec2 uHighlight;
#endif
#if STILL || VERTEX_LIT || VERTEX_DIFFUSE
uniform vec3 uKeyDirection;
uniform vec4 uSurface;
uniform vec2 uReflect;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
#endif
#if VERTEX_LIT || VERTEX_DIFFUSE
uniform vec3 uKeyColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uEmissive;
uniform mediump int uLightMask;
#endif
#if VERTEX_DIFFUSE
// Under a shadow map (a dull surface that reads no picture): its colour lit by the fill and its glow in vColor, and
// by the key light before its shadow in vKeyLit; the pixels add the shadow and what changes with the eye.
uniform vec4 uBaseColor;
out vec3 vKeyLit;
#endif
#if VERTEX_LIT
// The whole light at the vertices, as the pixels would work it out with no shadow map and no point light of their
// own: what multiplies the surface's colour and what adds to it, for the surface's colour is read at each pixel.
out vec3 vLitScale;
out vec3 vLitAdd;
#if SHADOWS
// Under a shadow map (LitMaterial::vertexLitUnderShadows) the sums hold what the shadow leaves alone, and these the
// share it multiplies, as the pixels weigh it: all of the key light, three fifths of the rim, nine twentieths of the
// sky's reflection. The point in the map is carried across too: the light's projection is straight.
uniform mat4 uShadowMatrix;
uniform vec2 uShadowTexel;
out vec3 vKeyScale;
out vec3 vKeyAdd;
out vec3 vShadowPoint;
#endif
#endif
#if STILL
// A still surface's light map is read in the mesh's own coordinates; its broad highlights come from its vertices:
// the key light's (before its shadow), and the rim and the reflection of the sky.
out vec2 vStillUv;
out float vKeyHighlight;
out float vRim;
out vec3 vReflect;
#endif
#if VERTEX_POINTS
// Point lights too faint on this mesh to show their shape are lit at its vertices: the light they add, before the
// surface's colour (diffuse, highlight). They follow the pixel-lit ones in the slots.
uniform vec4 uPointPosition[4];  // xyz, and 1 / range squared
uniform vec3 uPointColor[4];
uniform int uPixelPointEnd;
uniform int uVertexPointEnd;
out vec3 vPointDiffuse;
out vec3 vPointHighlight;
void FaintLight(int i, vec3 world, vec3 n, vec3 v) {
    vec3 toLight = uPointPosition[i].xyz - world;
    float d2 = dot(toLight, toLight);
    float k = clamp(1.0 - d2 * uPointPosition[i].w, 0.0, 1.0);
    k *= k;
    vec3 l = toLight * inversesqrt(max(d2, 1e-8));
    vPointDiffuse += uPointColor[i] * (max(dot(n, l), 0.0) * k);
    vPointHighlight += uPointColor[i] * (pow(max(dot(n, normalize(l + v)), 0.0), uHighlight.x) * (uHighlight.y * k));
}
#endif
#if STILL || VERTEX_LIT
// The sky's gradient in a direction, as the pixels' SkyAt gives it.
vec3 SkyAt(float t) {
    return t >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(t)) : mix(uSkyHorizon, uSkyBottom, clamp(-t * (1.0 / 0.6), 0.0, 1.0));
}
#endif
void main() {
#if INSTANCED
    vec4 world = aInstance * vec4(aPosition, 1.0);
    vNormal = transpose(inverse(mat3(aInstance))) * aNormal;
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
#endif
    vWorld = world.xyz;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#if INSTANCED
    vColor = aColor * aTint;
#else
    vColor = aColor;
#endif
#if BAKE
    gl_Position = vec4(aUv * 2.0 - 1.0, 0.0, 1.0);
#else
    gl_Position = uViewProjection * world;
#endif
#if VERTEX_POINTS || STILL || VERTEX_LIT || VERTEX_DIFFUSE
    vec3 n = normalize(vNormal), v = normalize(uCameraPosition - world.xyz);
#endif
#if VERTEX_POINTS
    vPointDiffuse = vec3(0.0);
    vPointHighlight = vec3(0.0);
    for (int i = uPixelPointEnd; i < uVertexPointEnd; ++i)
        FaintLight(i, world.xyz, n, v);
#endif
#if STILL
    vStillUv = aUv;
    float ndl = dot(n, uKeyDirection);
    vKeyHighlight = ndl > 0.0 ? pow(max(dot(n, normalize(uKeyDirection + v)), 0.0), uHighlight.x) * uHighlight.y *
                                    smoothstep(0.0, 0.15, ndl)
                              : 0.0;
    float nv = dot(n, v);
    float facing = 1.0 - max(nv, 0.0);
    float fresnel = facing * facing * facing;
    vRim = uSurface.z * fresnel * (0.5 + 0.5 * n.y);
    float up = 2.0 * nv * n.y - v.y;
    vec3 sky = SkyAt(up);
    vReflect = sky * (uReflect.x + uReflect.y * fresnel);
#endif
#if VERTEX_DIFFUSE
    {
        vec4 base = uBaseColor * vColor;
        vec3 diffuse = base.rgb * uSurface.y;
        vec3 lit = diffuse * mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5) + uEmissive;
#if VERTEX_POINTS
        lit += diffuse * vPointDiffuse + vPointHighlight;
#endif
        float ndl = dot(n, uKeyDirection);
        vKeyLit = ndl > 0.0 && (uLightMask & 1) != 0 ? diffuse * (ndl * uKeyColor) : vec3(0.0);
        vColor = vec4(lit, base.a);
    }
#elif VERTEX_LIT && SHADOWS
    {
        vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
        vec3 key = vec3(0.0), keyShine = vec3(0.0);
        float ndl = dot(n, uKeyDirection);
        if (ndl > 0.0 && (uLightMask & 1) != 0) {
            vec3 h = normalize(uKeyDirection + v);
            key = ndl * uKeyColor;
            keyShine = (pow(max(dot(n, h), 0.0), uHighlight.x) * uHighlight.y * smoothstep(0.0, 0.15, ndl)) * uKeyColor;
        }
        float nv = dot(n, v);
        float facing = 1.0 - max(nv, 0.0);
        float fresnel = facing * facing * facing;
        float up = 2.0 * nv * n.y - v.y;
        vec3 sky = SkyAt(up);
        vec3 reflected = sky * (uReflect.x + uReflect.y * fresnel);
        vec3 rim = uSkyLight * (uSurface.z * fresnel * (0.5 + 0.5 * n.y));
        float metallic = uSurface.x;
        vLitScale = uSurface.y * ambient + metallic * (0.55 * reflected);
        vLitAdd = (1.0 - metallic) * (0.55 * reflected) + 0.4 * rim + uEmissive;
        vKeyScale = uSurface.y * key + metallic * (keyShine + 0.45 * reflected);
        vKeyAdd = (1.0 - metallic) * (keyShine + 0.45 * reflected) + 0.6 * rim;
        vShadowPoint = (uShadowMatrix * vec4(world.xyz + n * uShadowTexel.y, 1.0)).xyz;
    }
#elif VERTEX_LIT
    {
        // The pixels' sums with the shadow at 1: the diffuse light, and what the highlight's colour (white, tinted
        // by the surface as it is metallic) multiplies.
        vec3 light = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
        vec3 shine = vec3(0.0);
        float ndl = dot(n, uKeyDirection);
        if (ndl > 0.0 && (uLightMask & 1) != 0) {
            vec3 h = normalize(uKeyDirection + v);
            float spec = pow(max(dot(n, h), 0.0), uHighlight.x) * uHighlight.y * smoothstep(0.0, 0.15, ndl);
            light += ndl * uKeyColor;
            shine += spec * uKeyColor;
        }
        float nv = dot(n, v);
        float facing = 1.0 - max(nv, 0.0);
        float fresnel = facing * facing * facing;
        float up = 2.0 * nv * n.y - v.y;
        vec3 sky = SkyAt(up);
        shine += sky * (uReflect.x + uReflect.y * fresnel);
        float metallic = uSurface.x;
        vLitScale = uSurface.y * light + metallic * shine;
        vLitAdd = (1.0 - metallic) * shine + uSkyLight * (uSurface.z * fresnel * (0.5 + 0.5 * n.y)) + uEmissive;
    }
#endif
}
)";

// Blinn-Phong with a hemisphere fill: roughness sets the highlight's size, metallic its tint. An unlit surface is
// its colour and glow alone.
const char* const kFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
#if VERTEX_POINTS && !UNLIT
in vec3 vPointDiffuse;
in vec3 vPointHighlight;
#endif
#if VERTEX_DIFFUSE && !UNLIT
in vec3 vKeyLit;
#endif
#if VERTEX_LIT && !UNLIT
in vec3 vLitScale;
in vec3 vLitAdd;
#if SHADOWS
in vec3 vKeyScale;
in vec3 vKeyAdd;
in vec3 vShadowPoint;
#endif
#endif
#if STILL && !UNLIT
in vec2 vStillUv;
in float vKeyHighlight;
in float vRim;
in vec3 vReflect;
uniform sampler2D uStillLight;
#endif
uniform sampler2D uTexture;
uniform vec4 uBaseColor;
uniform vec3 uEmissive;
#if HOLE
uniform vec3 uHole;  // the hole's centre x and z, and its radius
#endif
#if DEPTH_FADE
uniform highp sampler2D uSceneDepth;  // the camera's opaque meshes' depth, 0 to 1
uniform vec4 uSceneDepthView;         // the viewport's origin in pixels, and 1 / its width and height
uniform vec2 uDepthRange;             // the camera's near and far planes
uniform float uDepthFade;             // 1 / the metres over which the surface fades in

// The distance along the view of a depth of the camera's (-1 to 1 between its planes, as 0 to 1).
float EyeDepth(float d) {
    float n = uDepthRange.x, f = uDepthRange.y;
    return 2.0 * n * f / (f + n - (d * 2.0 - 1.0) * (f - n));
}
#endif
uniform vec3 uCameraPosition;
uniform vec4 uFog;  // start, end, mode (1 linear, 2 exponential, 3 squared), 1 / (end - start) or density
uniform vec3 uFogColor;
#if !UNLIT
uniform sampler2DShadow uShadowMap;
uniform vec4 uSurface;    // metallic, what is left of the diffuse colour by it, rim
uniform vec2 uReflect;    // reflectivity facing the eye, and what the fresnel term adds to it
uniform vec2 uHighlight;  // shininess, strength (from roughness)
uniform vec3 uKeyDirection;  // towards the light
uniform vec3 uKeyColor;
uniform mat4 uShadowMatrix;  // world to the shadow map's texture coordinates and depth
uniform vec4 uShadowParams;  // on, strength, depth bias
uniform vec2 uShadowTexel;   // the filtered taps' offset in uv, and how far a point moves out along its normal
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform int uLightMask;  // bit 0: this mesh's layer takes the key light
uniform vec4 uPointPosition[4];  // xyz, and 1 / range squared
uniform vec3 uPointColor[4];
uniform highp int uPixelPointEnd;  // slots 0 .. uPixelPointEnd - 1 are lit at every pixel
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
#endif
out vec4 fragColor;

#if !UNLIT
// The sky's gradient in a direction, as shiny surfaces reflect it: the sky's own curves (a power of 0.55 above the
// horizon, a smooth step below) traced by a square root and a straight ramp, which a software rasteriser works out
// at a fraction of the cost and a reflection shows no differently.
vec3 SkyAt(float t) {
    return t >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(t)) : mix(uSkyHorizon, uSkyBottom, clamp(-t * (1.0 / 0.6), 0.0, 1.0));
}

// One point light, falling off to nothing at its range: (1 - (d / range)^2)^2, from the squared distance alone. The
// scalars are multiplied together before they meet a colour, three times fewer products.
vec3 PointLight(int i, vec3 n, vec3 v, vec3 diffuse, vec3 specColor, float shininess, float specStrength) {
    vec3 toLight = uPointPosition[i].xyz - vWorld;
    float d2 = dot(toLight, toLight);
    float k = clamp(1.0 - d2 * uPointPosition[i].w, 0.0, 1.0);
    k *= k;
    vec3 l = toLight * inversesqrt(max(d2, 1e-8));
    float pl = max(dot(n, l), 0.0) * k;
    float ps = pow(max(dot(n, normalize(l + v)), 0.0), shininess) * (specStrength * k);
    return (diffuse * pl + specColor * ps) * uPointColor[i];
}

// How lit a point of the map's coordinates and depth is.
float ShadowOf(vec3 p) {
#if SHADOWS
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= uShadowParams.z;
#if SHADOWS == 2
    // Four filtered taps over the same square that nine would cover: each tap already blends four texels.
    vec2 d = vec2(uShadowTexel.x);
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), p.z));
    lit *= 0.25;
#else
    float lit = texture(uShadowMap, p);
#endif
    return mix(1.0 - uShadowParams.y, 1.0, lit);
#else
    return 1.0;
#endif
}

float ShadowAt(vec3 n) {
#if SHADOWS
    // The light's projection is orthographic: the matrix takes a point straight to the map's coordinates.
    return ShadowOf((uShadowMatrix * vec4(vWorld + n * uShadowTexel.y, 1.0)).xyz);
#else
    return 1.0;
#endif
}
#endif

void main() {
#if HOLE
    vec2 fromHole = vWorld.xz - uHole.xy;
    if (dot(fromHole, fromHole) < uHole.z * uHole.z)
        discard;
#endif
#if STILL && BAKE && !UNLIT
    {
        // The still light alone: the ambient fill and the point lights, diffuse, before the surface's colour.
        vec3 n = normalize(vNormal);
        vec3 light = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
        for (int i = 0; i < uPixelPointEnd; ++i)
            light += PointLight(i, n, n, vec3(1.0), vec3(0.0), 1.0, 0.0);
        fragColor = vec4(min(light, vec3(1.0)), 1.0);
        return;
    }
#endif
#if VERTEX_DIFFUSE && !UNLIT
    vec4 base = vColor;  // the base colour met the light at the vertices
#elif UNTEXTURED
    vec4 base = uBaseColor * vColor;
#else
    vec4 base = uBaseColor * texture(uTexture, vUv) * vColor;
#endif
    vec3 color;
#if UNLIT
    color = base.rgb + uEmissive;
#elif STILL
    // The still light from its map; the key light and its shadow at every pixel; the highlights from the vertices.
    vec3 n = normalize(vNormal);
    vec3 diffuse = base.rgb * uSurface.y;
    vec3 specColor = mix(vec3(1.0), base.rgb, uSurface.x);
    float shadow = ShadowAt(n);
    color = diffuse * texture(uStillLight, vStillUv).rgb;
    float ndl = dot(n, uKeyDirection);
    if (ndl > 0.0 && (uLightMask & 1) != 0)
        color += (diffuse * ndl + specColor * vKeyHighlight) * (shadow * uKeyColor);
#if VERTEX_POINTS
    color += specColor * vPointHighlight;
#endif
    color += uSkyLight * (vRim * (0.4 + 0.6 * shadow));
    color += specColor * (vReflect * (0.55 + 0.45 * shadow));
    color += uEmissive;
#elif VERTEX_LIT
    // The light from the vertices; the surface's colour at the pixel.
#if SHADOWS
    float shadow = ShadowOf(vShadowPoint);
    color = base.rgb * (vLitScale + vKeyScale * shadow) + (vLitAdd + vKeyAdd * shadow);
#else
    color = base.rgb * vLitScale + vLitAdd;
#endif
#if VERTEX_POINTS
    color += base.rgb * (uSurface.y * vPointDiffuse) + mix(vec3(1.0), base.rgb, uSurface.x) * vPointHighlight;
#endif
#else
    vec3 n = normalize(vNormal);
#if !BAKE
    if (!gl_FrontFacing) n = -n;
#endif
    // Towards the eye, and how far it is (the fog's distance) from the same square root.
    vec3 toEye = uCameraPosition - vWorld;
    float eyeSquared = dot(toEye, toEye);
    float inverseEye = inversesqrt(eyeSquared);
    vec3 v = toEye * inverseEye;
    float metallic = uSurface.x;
    float shininess = uHighlight.x;
    float specStrength = uHighlight.y;
    vec3 diffuse = base.rgb * uSurface.y;
    vec3 specColor = mix(vec3(1.0), base.rgb, metallic);

    float shadow = ShadowAt(n);
#if VERTEX_DIFFUSE
    // The diffuse light from the vertices (a dull surface's: its highlight is white), the rest at the pixel as below.
    color = base.rgb + shadow * vKeyLit;
#else
    vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
    color = diffuse * ambient;
#endif
    float ndl = dot(n, uKeyDirection);
    if (ndl > 0.0 && (uLightMask & 1) != 0) {
        vec3 h = normalize(uKeyDirection + v);
        float spec = pow(max(dot(n, h), 0.0), shininess) * specStrength * smoothstep(0.0, 0.15, ndl);
#if VERTEX_DIFFUSE
        color += specColor * (spec * shadow) * uKeyColor;
#else
        color += (diffuse * (ndl * shadow) + specColor * (spec * shadow)) * uKeyColor;
#endif
    }
#if !VERTEX_DIFFUSE
#if PIXEL_POINTS
    // The slots' count is a uniform, not a variant: every count shares one program and the driver's code built for
    // it. A frame that lights no point light draws with the program without the loop, which costs a software
    // rasteriser a few percent of each pixel even when it runs no turn.
    for (int i = 0; i < uPixelPointEnd; ++i)
        color += PointLight(i, n, v, diffuse, specColor, shininess, specStrength);
#endif
#if VERTEX_POINTS
    color += diffuse * vPointDiffuse + specColor * vPointHighlight;
#endif
#endif
    float nv = dot(n, v);
    float facing = 1.0 - max(nv, 0.0);
    float fresnel = facing * facing * facing;
    color += uSkyLight * (uSurface.z * fresnel * (0.5 + 0.5 * n.y) * (0.4 + 0.6 * shadow));
    // Surroundings in the surface: metals take most of their look from it, the rest a glint at grazing angles. Only
    // the height of the reflected ray picks the sky's colour.
    float reflectivity = uReflect.x + uReflect.y * fresnel;
    float up = 2.0 * nv * n.y - v.y;
    color += specColor * (SkyAt(up) * (reflectivity * (0.55 + 0.45 * shadow)));
#if !VERTEX_DIFFUSE
    color += uEmissive;
#endif
#endif
#if FOG
#if UNLIT || STILL || VERTEX_LIT
    float eyeDistance = length(vWorld - uCameraPosition);
#else
    float eyeDistance = eyeSquared * inverseEye;
#endif
    float f = clamp((eyeDistance - uFog.x) * uFog.w, 0.0, 1.0);
    if (uFog.z > 1.5) {
        float k = uFog.w * eyeDistance;
        f = 1.0 - exp(-(uFog.z > 2.5 ? k * k : k));
    }
    color = mix(color, uFogColor, f);
#endif
#if DEPTH_FADE
    float behind = EyeDepth(texture(uSceneDepth, (gl_FragCoord.xy - uSceneDepthView.xy) * uSceneDepthView.zw).r);
    base.a *= clamp((behind - EyeDepth(gl_FragCoord.z)) * uDepthFade, 0.0, 1.0);
#endif
    fragColor = vec4(min(color, vec3(1.0)), base.a);
}
)";

// Writes the opening that CompileStage puts before kVertex and kFragment, neither of which has a
// #version line of its own. That line must come first in GLSL ES 3.00, and every switch is written
// out even when 0, because there an #if on an undefined name is an error rather than a 0. A new
// #if switch in either source needs its line here. Both stages get the same text, which keeps the
// outputs of the one matched with the inputs of the other.
std::string LitVariant::Defines() const {
    // Options that clash are settled here. Unlit turns off shadows and all the vertex lighting; of
    // the rest, still wins over vertexLit and vertexLit over vertexDiffuse. Were VERTEX_LIT and
    // VERTEX_DIFFUSE both 1, the vertex stage would take the VERTEX_DIFFUSE branch and leave
    // vLitScale and vLitAdd unwritten while the pixels read them. For example, vertexLit,
    // vertexDiffuse and shadows 2 give VERTEX_LIT 1, VERTEX_DIFFUSE 0 and SHADOWS 2; adding unlit
    // makes all three 0. With shadows 0, vertexDiffuse alone falls back to lighting at each pixel.
    return "#version 300 es\n#define INSTANCED " + std::to_string(instanced ? 1 : 0) + "\n#define UNLIT " +
           std::to_string(unlit ? 1 : 0) + "\n#define SHADOWS " + std::to_string(unlit ? 0 : shadows) +
           "\n#define VERTEX_POINTS " + std::to_string(!unlit && vertexPoints ? 1 : 0) + "\n#define FOG " +
           std::to_string(fog ? 1 : 0) + "\n#define BAKE " + std::to_string(bake ? 1 : 0) + "\n#define STILL " +
           std::to_string(!unlit && still ? 1 : 0) + "\n#define HOLE " + std::to_string(hole ? 1 : 0) +
           "\n#define DEPTH_FADE " + std::to_string(depthFade ? 1 : 0) + "\n#define UNTEXTURED " +
           std::to_string(untextured ? 1 : 0) + "\n#define VERTEX_LIT " +
           std::to_string(!unlit && !still && !bake && vertexLit ? 1 : 0) + "\n#define VERTEX_DIFFUSE " +
           std::to_string(!unlit && !still && !bake && !vertexLit && vertexDiffuse && shadows > 0 ? 1 : 0) +
           "\n#define PIXEL_POINTS " + std::to_string(PixelPoints() ? 1 : 0) + "\n";
}

// The sky and the blob shadows have programs of their own: a software rasteriser runs every branch of a shader
// for every pixel, so one program with modes would pay for the lit surface under every sky pixel.
const char* const kSkyVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // On the far plane: drawn after the opaque surfaces, it fills only what they left empty.
    gl_Position = (uViewProjection * world).xyww;
}
)";

// The height of the view direction, t, picks the colour: above the horizon pow(t, 0.55) climbs
// fast at first, so t = 0.25 is already about 0.47 of the way to uSkyTop; below it the blend
// reaches uSkyBottom at t = -0.6. The cloud layer divides by t + 0.12, which stays finite at the
// horizon. CloudField's four weights add up to 0.9375, so dividing by that keeps the field within
// 0 to 1. With uCloudCover 0.4 the edge is 0.6: cloud starts at density 0.5 and is full at 0.8,
// and it fades out from t = 0.25 down to the horizon.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform float uCloudCover;
uniform vec3 uCloudColor;
uniform vec3 uCloudShadow;
uniform vec2 uCloudOffset;
out vec4 fragColor;
#ifndef NO_CLOUDS
float CloudHash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
float CloudNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(CloudHash(i), CloudHash(i + vec2(1.0, 0.0)), u.x),
               mix(CloudHash(i + vec2(0.0, 1.0)), CloudHash(i + vec2(1.0, 1.0)), u.x), u.y);
}
float CloudField(vec2 p) {
    float sum = 0.0;
    float weight = 0.5;
    for (int octave = 0; octave < 4; ++octave) {
        sum += weight * CloudNoise(p);
        p = p * 2.03 + vec2(1.7, 9.2);
        weight *= 0.5;
    }
    return sum / 0.9375;
}
#endif
void main() {
    vec3 direction = normalize(vWorld - uCameraPosition);
    float t = direction.y;
    vec3 sky = t >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(t, 0.55)) : mix(uSkyHorizon, uSkyBottom, smoothstep(0.0, 0.6, -t));
#ifndef NO_CLOUDS
    if (uCloudCover > 0.0 && t > 0.0) {
        // A layer of cloud overhead, seen in perspective: flattened toward the horizon and faded into its haze.
        vec2 onLayer = direction.xz / (t + 0.12) * 1.6 + uCloudOffset;
        float density = CloudField(onLayer);
        float edge = 1.0 - uCloudCover;
        float amount = smoothstep(edge - 0.1, edge + 0.2, density) * smoothstep(0.0, 0.25, t);
        float thickness = smoothstep(edge, edge + 0.45, CloudField(onLayer + vec2(0.23, 0.17)));
        vec3 cloud = mix(uCloudColor, uCloudShadow, thickness);
        sky = mix(sky, cloud, amount);
    }
#endif
    fragColor = vec4(sky, 1.0);
}
)";

// Gives the sky shader with its cloud functions and cloud branch compiled out. A cover of 0 skips
// them in the full shader too, but only by a branch on a uniform; where a rasteriser runs both
// sides, each pixel would still pay for two CloudField calls, which is 2 x 4 octaves x 4 = 32
// hashes. The gradient is the same in both, so the picture matches the full shader's at cover 0.
// The cloud uniforms stay declared but unread, so the driver may report location -1 for them,
// which glUniform calls ignore.
const char* SkyFragmentWithoutClouds() {
    // Built on the first call and kept until the process ends, so the pointer returned below stays
    // valid from call to call. A plain local would leave the caller with a pointer into freed
    // text.
    static const std::string source = [] {
        std::string s = kSkyFragment;
        // Must match the opening of kSkyFragment: replace takes out 16 characters from the start
        // without looking at them, so a changed first line there would be cut at the wrong place.
        const std::string version = "#version 300 es\n";
        // The define goes after the version line, since GLSL ES 3.00 lets nothing stand before
        // that line, and ahead of the first #ifndef that tests it.
        return s.replace(0, version.size(), version + "#define NO_CLOUDS 1\n");
    }();
    return source.c_str();
}

// Locations 0 and 2 are those kVertex reads positions and texture coordinates from, so vertex data
// laid out for the lit program feeds this one unchanged. The coordinates go on as they are: the
// fading in kBlobFragment counts on them running from 0 to 1 across the shape, with 0.5 at its
// centre.
const char* const kBlobVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const char* const kBlobFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform float uStrength;
out vec4 fragColor;
void main() {
    float d = length(vUv * 2.0 - 1.0);
    float a = 1.0 - smoothstep(0.0, 1.0, d);
    fragColor = vec4(0.0, 0.0, 0.0, uStrength * a * a);
}
)";

// Edge smoothing over a finished picture: where the light changes sharply across a pixel, a blend of samples along
// the edge, no wider than eight pixels; flat areas keep their colour.
const char* const kEdgeVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Traced on a level edge with nw and ne at 1, sw and se at 0: dir is (-2, 0), reduce is 2 x
// 0.03125 = 0.0625, scale is 16, and -32 is clamped to -8 texels along the edge. The narrow pair
// in a lies about 1.3 texels either side; b adds a pair 4 texels out. When b's brightness leaves
// the range of the centre and corners, the wide pair has met something beyond the edge, and a is
// used. In a flat area dir is 0 and every sample falls on the pixel itself. The 1 / 128 floor
// keeps the division finite on black.
const char* const kEdgeFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec2 uTexel;
uniform ivec2 uOrigin;  // the camera's corner in the frame, in pixels
out vec4 fragColor;
float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}
// A texel of the picture, its edge repeated beyond it: the centre and its four corners fall on texel centres, where
// reading one texel gives what filtering would, at a quarter of the cost.
vec4 Texel(ivec2 p) {
    return texelFetch(uPicture, clamp(p, ivec2(0), textureSize(uPicture, 0) - 1), 0);
}
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy) - uOrigin;
    vec4 centre = Texel(at);
    float nw = Luma(Texel(at + ivec2(-1, -1)).rgb);
    float ne = Luma(Texel(at + ivec2(1, -1)).rgb);
    float sw = Luma(Texel(at + ivec2(-1, 1)).rgb);
    float se = Luma(Texel(at + ivec2(1, 1)).rgb);
    float m = Luma(centre.rgb);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    // Across the edge the light changes most; the samples are taken along it.
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uPicture, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uPicture, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uPicture, vUv - dir * 0.5).rgb + texture(uPicture, vUv + dir * 0.5).rgb);
    float lb = Luma(b);
    fragColor = vec4(lb < lo || lb > hi ? a : b, centre.a);
}
)";

// One program serves single meshes and instanced groups. DrawOpaqueDepth sets uModel for each
// single mesh, then uInstanced to 1 for the groups. A uniform keeps its value from draw to draw,
// so single meshes drawn after groups need uInstanced back at 0. aInstance fills locations 4 to 7,
// a column each, as in kVertex, so the same instance matrices suit both programs.
const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aInstance;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform bool uInstanced;
void main() {
    gl_Position = uViewProjection * (uInstanced ? aInstance : uModel) * vec4(aPosition, 1.0);
}
)";

// No colour is written: the depth test and the depth write work from the interpolated position
// without help from the shader. The empty stage is still needed, since OpenGL ES 3.0 links no
// program without a fragment shader.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

namespace {

// Compiles one stage and hands the caller a shader it must delete, or 0 after logging why it
// failed. A prefix is for sources without a version line, as kVertex and kFragment with
// LitVariant::Defines; a null prefix is for sources that begin with their own, such as the sky's.
// Giving those a prefix would leave their #version line in the middle of the text, where it is an
// error.
unsigned CompileStage(GLenum type, const char* prefix, const char* source) {
    GLuint shader = glCreateShader(type);
    const char* parts[2] = {prefix, source};
    // GL joins the strings end to end with nothing between them, so a prefix needs a newline at
    // its end unless the source starts with one. The null lengths mean that each string is read up
    // to its terminating zero. GL copies the text during this call, so the caller's strings may go
    // once it returns.
    glShaderSource(shader, prefix ? 2 : 1, prefix ? parts : &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    // Bad source raises no GL error and glCompileShader returns nothing, so the result has to be
    // asked for.
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed, with one byte held back from the driver, so the text ends in a zero even if
        // nothing is written to it. A longer log is cut to fit.
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
        Log::Error(std::string("The 3D shader does not compile: ") + info);
        // The log goes with the shader, so it has to be read before this.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// A Program is in one of three states: neither id nor failed set means untried, an id means ready,
// and failed means the sources were tried and refused. Only the first does any work, so callers
// may ask at every draw, and a broken shader is logged once rather than each time. The sources are
// not compared with those of an earlier call: a Program must be given the same vertex, fragment
// and defines throughout. Another try needs both fields cleared by other code. The first call
// needs a current GL context.
bool Build(Program& p, const char* vertex, const char* fragment, const char* defines) {
    if (p.id || p.failed)
        return p.id != 0;
    gpu::DriverScope driverCalls;
    // Both stages are compiled even when the first fails, so one run logs the errors of both.
    GLuint vs = CompileStage(GL_VERTEX_SHADER, defines, vertex),
           fs = CompileStage(GL_FRAGMENT_SHADER, defines, fragment);
    if (vs && fs) {
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        // Linking checks the stages against each other: a fragment input that is read but not
        // declared by the vertex stage with the same type fails here, not at compile. Attribute
        // places come from layout(location) in the sources, so none are bound beforehand.
        // Afterwards every sampler stands at unit 0. A lit variant may read both a sampler2D and a
        // sampler2DShadow, and GL refuses a draw in which two sampler types share a unit, so the
        // units must be set before drawing.
        glLinkProgram(p.id);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char info[2048] = {};
            glGetProgramInfoLog(p.id, sizeof info - 1, nullptr, info);
            Log::Error(std::string("The 3D shader does not link: ") + info);
            glDeleteProgram(p.id);
            // Both the result and failed are taken from id below; the deleted name left here would
            // pass for a working program.
            p.id = 0;
        }
    }
    // A shader still attached is only marked by glDeleteShader and lives on until its program
    // goes, so a linked program keeps working and its stages need no tracking. After a failed
    // link, or when the other stage did not compile, nothing holds it and it is freed at once.
    if (vs)
        glDeleteShader(vs);
    if (fs)
        glDeleteShader(fs);
    // Covers a failed stage and a failed link alike, so the early return above answers false from
    // now on.
    p.failed = p.id == 0;
    return p.id != 0;
}

// Finds the program for a variant and builds it on first use, so only combinations that are asked
// for get compiled, and the first request for a new one waits for the compile. Returns null when
// the build failed, then and on later calls, so a caller has to check before using it. The pointer
// leads into the shared state and is not the caller's to delete.
Program* LitProgram(const LitVariant& variant) {
    // Key must differ for two variants whose Defines differ: the slot is filled once, by the first
    // variant to reach it, and a second with the same key would be drawn with the first one's
    // code.
    Program& program = S().litPrograms[size_t(variant.Key())];
    // The string from Defines is a temporary that lasts until this statement ends, which is long
    // enough because Build does not keep the pointer.
    return Build(program, kVertex, kFragment, variant.Defines().c_str()) ? &program : nullptr;
}

}  // namespace tivra::pass3d
