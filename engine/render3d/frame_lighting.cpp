// The lit program's uniforms: the camera, the lights and surroundings of its frame, and each material.
#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/stable_sort.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/gpu.h"
#include "engine/render3d/light.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/pass_3d.h"
#include "engine/render3d/render_quality.h"
#include "engine/scene/scene_object.h"

namespace tivra::pass3d {

namespace {
// Four colour levels: the most a light lit at the vertices adds anywhere, so that its shape can't show.
constexpr float kFaintLight = 4.0f / 255.0f;
}  // namespace

Environment* CurrentEnvironment() {
    for (Environment* e : S().environments)
        if (e->IsActiveAndEnabled())
            return e;
    return nullptr;
}

int FrameShadows() {
    if (!S().shadowReady)
        return 0;
    return RenderQuality::Current().shadows == RenderQuality::Shadows::Soft ? 2 : 1;
}

bool FrameFog() {
    const Environment* env = CurrentEnvironment();
    return env && env->FogOn();
}

void BeginFrameLighting(const Camera& camera) {
    State& s = S();
    s.frameStamp++;
    s.frameKey = KeyLight();
    // The four point lights nearest the camera (ties keep the order they were switched on), sent in the order they
    // were switched on: a mesh's lights keep their places while the camera moves, and so its shader variant.
    Vec3 eye = camera.Owner().Position();
    std::vector<std::pair<float, Light*>> points;
    for (Light* l : s.lights)
        if (l->IsActiveAndEnabled() && l->type == Light::Type::Point && l->intensity > 0)
            points.emplace_back(glm::length(l->Owner().Position() - eye), l);
    StableSort(points, [](auto& a, auto& b) { return a.first < b.first; });
    int count = int(std::min<size_t>(points.size(), 4));
    points.resize(size_t(count));
    auto switchedOn = [&](const Light* l) { return std::find(s.lights.begin(), s.lights.end(), l) - s.lights.begin(); };
    StableSort(points, [&](auto& a, auto& b) { return switchedOn(a.second) < switchedOn(b.second); });
    std::fill(std::begin(s.framePointPositions), std::end(s.framePointPositions), 0.0f);
    std::fill(std::begin(s.framePointColors), std::end(s.framePointColors), 0.0f);
    for (int i = 0; i < 4; ++i)
        s.framePoints[i] = i < count ? points[size_t(i)].second : nullptr;
    for (int i = 0; i < count; ++i) {
        Light* l = points[size_t(i)].second;
        Vec3 pos = l->Owner().Position();
        s.framePointPositions[i * 4] = pos.x;
        s.framePointPositions[i * 4 + 1] = pos.y;
        s.framePointPositions[i * 4 + 2] = pos.z;
        s.framePointPositions[i * 4 + 3] = std::max(l->range, 0.001f);
        s.framePointColors[i * 3] = l->color.r * l->intensity;
        s.framePointColors[i * 3 + 1] = l->color.g * l->intensity;
        s.framePointColors[i * 3 + 2] = l->color.b * l->intensity;
    }
    s.framePointCount = count;
}

void SetFrameUniforms(Program& p, const Camera& camera) {
    State& s = S();
    if (p.frameStamp == s.frameStamp)
        return;
    p.frameStamp = s.frameStamp;
    Mat4 vp = camera.ViewProjection();
    glUniformMatrix4fv(p.Loc("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    Vec3 eye = camera.Owner().Position();
    glUniform3fv(p.Loc("uCameraPosition"), 1, glm::value_ptr(eye));
    Light* key = s.frameKey;
    Vec3 toLight = key ? -key->Direction() : Vec3(0, 1, 0);
    Vec3 keyColor = key ? Vec3(key->color.r, key->color.g, key->color.b) * key->intensity : Vec3(0);
    glUniform3fv(p.Loc("uKeyDirection"), 1, glm::value_ptr(toLight));
    glUniform3fv(p.Loc("uKeyColor"), 1, glm::value_ptr(keyColor));
    glUniform4f(p.Loc("uShadowParams"), s.shadowReady ? 1.0f : 0.0f, key ? Clamp01(key->shadowStrength) : 0.0f,
                s.shadowBias, 0);
    // The filtered taps lie 0.9 texel from the point; the point moves out along its normal by 1.5 texels' width.
    glUniform2f(p.Loc("uShadowTexel"), s.shadowSize ? 0.9f / float(s.shadowSize) : 0.0f, 1.5f * s.shadowTexelWorld);
    // From the light's clip space to the map's texture coordinates and depth.
    const Mat4 toMap = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    glUniformMatrix4fv(p.Loc("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(toMap * s.lightViewProjection));
    glUniform1i(p.Loc("uShadowMap"), 1);
    glUniform1i(p.Loc("uTexture"), 0);
    glUniform1i(p.Loc("uStillLight"), 2);
    if (s.sceneDepthReady) {
        glUniform1i(p.Loc("uSceneDepth"), kSceneDepthUnit);
        const int* v = s.sceneDepthView;
        glUniform4f(p.Loc("uSceneDepthView"), float(v[0]), float(v[1]), 1.0f / float(std::max(v[2], 1)),
                    1.0f / float(std::max(v[3], 1)));
        glUniform2f(p.Loc("uDepthRange"), camera.nearPlane, camera.farPlane);
    }

    static const Environment fallback;
    const Environment* env = CurrentEnvironment();
    if (!env)
        env = &fallback;
    auto rgb = [](Color c, float k = 1) { return Vec3(c.r, c.g, c.b) * k; };
    glUniform3fv(p.Loc("uSkyLight"), 1, glm::value_ptr(rgb(env->skyLight, env->ambientIntensity)));
    glUniform3fv(p.Loc("uGroundLight"), 1, glm::value_ptr(rgb(env->GroundAmbient(), env->ambientIntensity)));
    // The fog's third value is its mode (1 linear, 2 exponential, 3 exponential squared), the fourth the linear
    // fog's 1 / (end - start) or the exponential fog's density.
    const float fogKind = !env->FogOn() ? 0.0f : 1.0f + float(int(env->fogMode));
    const float fogScale = env->fogMode == Environment::FogMode::Linear
                               ? 1.0f / std::max(env->fogEnd - env->fogStart, 1e-3f)
                               : env->fogDensity;
    glUniform4f(p.Loc("uFog"), env->fogStart, env->fogEnd, fogKind, fogScale);
    glUniform3fv(p.Loc("uFogColor"), 1, glm::value_ptr(rgb(env->fogColor)));
    glUniform3fv(p.Loc("uSkyTop"), 1, glm::value_ptr(rgb(env->skyTop)));
    glUniform3fv(p.Loc("uSkyHorizon"), 1, glm::value_ptr(rgb(env->skyHorizon)));
    glUniform3fv(p.Loc("uSkyBottom"), 1, glm::value_ptr(rgb(env->skyBottom)));
    glUniform1i(p.Loc("uLightMask"), 31);
    p.lights = {-1, -1};
}

DrawLights ChooseDrawLights(int mask, int faint) {
    return {(mask & ~faint) >> 1 & 15, (mask & faint) >> 1 & 15};
}

void SetDrawLights(Program& p, const DrawLights& lights) {
    if (p.lights == lights)
        return;
    p.lights = lights;
    const State& s = S();
    // The pixel-lit lights first, then the vertex-lit ones, each in the order the frame holds them.
    float positions[16] = {}, colors[12] = {};
    int slot = 0;
    for (int bits : {lights.pixel, lights.vertex})
        for (int i = 0; i < 4; ++i)
            if (bits & (1 << i)) {
                std::copy_n(s.framePointPositions + i * 4, 3, positions + slot * 4);
                // The shaders take the falloff from the squared distance: they want 1 / range squared.
                const float range = s.framePointPositions[i * 4 + 3];
                positions[slot * 4 + 3] = 1.0f / (range * range);
                std::copy_n(s.framePointColors + i * 3, 3, colors + slot * 3);
                slot++;
            }
    glUniform4fv(p.Loc("uPointPosition"), 4, positions);
    glUniform3fv(p.Loc("uPointColor"), 4, colors);
    glUniform1i(p.Loc("uPixelPointEnd"), std::popcount(unsigned(lights.pixel)));
    glUniform1i(p.Loc("uVertexPointEnd"), slot);
}

// Which of this frame's lights reach an object of a layer (each light's culling mask).
int LightMaskFor(int layer) {
    State& s = S();
    uint32_t bit = layer >= 0 && layer <= 31 ? 1u << layer : 0;
    int mask = s.frameKey && (s.frameKey->cullingMask & bit) ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        if (s.framePoints[i] && (s.framePoints[i]->cullingMask & bit))
            mask |= 2 << i;
    return mask;
}

int LightMaskFor(int layer, const Bounds& bounds) {
    State& s = S();
    int mask = LightMaskFor(layer);
    if (bounds.Empty())
        return mask;
    for (int i = 0; i < 4; ++i) {
        if (!(mask & (2 << i)))
            continue;
        const float* light = s.framePointPositions + i * 4;
        const Vec3 at(light[0], light[1], light[2]);
        if (glm::length(glm::clamp(at, bounds.min, bounds.max) - at) >= light[3])
            mask &= ~(2 << i);
    }
    return mask;
}

float HighlightStrength(float roughness) {
    return 0.08f + (1.0f - 0.08f) * ((1.0f - roughness) * (1.0f - roughness));
}

int FaintPointLights(int mask, const Bounds& bounds, Color base, float highlight) {
    State& s = S();
    if (bounds.Empty())
        return 0;
    // The most a light can add: its colour at the nearest point of the bounds, on the brightest surface facing it.
    const float brightest = std::max({base.r, base.g, base.b, 0.0f});
    int faint = 0;
    for (int i = 0; i < 4; ++i) {
        if (!(mask & (2 << i)))
            continue;
        const float* light = s.framePointPositions + i * 4;
        const float* color = s.framePointColors + i * 3;
        const Vec3 at(light[0], light[1], light[2]);
        const float r = glm::length(glm::clamp(at, bounds.min, bounds.max) - at) / light[3];
        const float k = std::max(1 - r * r, 0.0f) * std::max(1 - r * r, 0.0f);
        const float most = k * std::max({color[0], color[1], color[2]}) * (brightest + highlight);
        if (most < kFaintLight)
            faint |= 2 << i;
    }
    return faint;
}

LitChoice ChooseLit(const LitMaterial& m, int layer, bool instanced, const Bounds& bounds, int frameShadows, bool fog) {
    LitChoice c;
    c.variant.instanced = instanced;
    c.variant.unlit = m.unlit;
    c.variant.shadows = m.receiveShadows ? frameShadows : 0;
    c.variant.fog = fog;
    c.variant.hole = m.holeRadius > 0;
    c.variant.depthFade = m.depthFade > 0 && m.mode != SurfaceMode::Opaque && S().sceneDepthReady;
    c.variant.untextured = m.untexturedProgram && !m.texture;
    if (m.unlit)
        return c;
    c.mask = LightMaskFor(layer, bounds);
    const float rough = std::clamp(m.roughness, 0.04f, 1.0f);
    c.lights = ChooseDrawLights(c.mask, FaintPointLights(c.mask, bounds, m.baseColor, HighlightStrength(rough)));
    if (m.stillLight) {
        // The point lights' diffuse light is in the map: their highlights alone, at the vertices.
        c.variant.still = true;
        c.lights = {0, c.mask >> 1 & 15};
    }
    c.variant.vertexPoints = c.lights.vertex != 0 || m.alwaysVertexLights;
    // Without the point lights' loop only in a frame that lights none: a draw keeps its program as it moves into or
    // out of a lamp's reach, and a scene that has both kinds of draw builds no second program for each.
    c.variant.pixelPoints = S().framePointCount > 0;
    c.variant.vertexLit = m.vertexLit && !c.variant.still && (c.variant.shadows == 0 || m.vertexLitUnderShadows) &&
                          c.lights.pixel == 0 && !m.doubleSided;
    // The fill and the diffuse light at the vertices, under a shadow map only: a surface whose colour is its
    // vertices' and whose highlight is white.
    c.variant.vertexDiffuse = m.vertexDiffuse && !c.variant.vertexLit && c.variant.shadows > 0 &&
                              c.variant.untextured && m.metallic <= 0 && !c.variant.still && c.lights.pixel == 0 &&
                              !m.doubleSided;
    return c;
}

Bounds LightingBounds(const MeshRenderer* r) {
    return r->lightBounds.Empty() ? r->WorldBounds() : r->lightBounds;
}

namespace {

// Binds a material's picture to the first unit.
void BindPicture(Texture& t) {
    glActiveTexture(GL_TEXTURE0);
    unsigned handle = t.Handle();
    glBindTexture(GL_TEXTURE_2D, handle);
    // A repeating texture on a floor shimmers far off without mipmaps: give it a chain, once.
    if (t.Wrap() == TextureWrap::Repeat && handle) {
        auto& done = S().mipmapped;
        if (std::find(done.begin(), done.end(), handle) == done.end()) {
            t.MakeMipChain();
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            done.push_back(handle);
        }
    }
}

bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

int SamplingOf(const Texture& t) {
    if (t.Format() != TextureFormat::Rgba8)
        return -1;
    const bool repeat = t.Wrap() == TextureWrap::Repeat;
    // A repeating picture gets its chain from BindPicture, any other with a mip bias from itself.
    const bool mipmapped = repeat || t.MipBias() != 0;
    return int(repeat) | int(mipmapped) << 1 | int(t.Filter() == TextureFilter::Nearest) << 2 |
           int(PowerOfTwo(t.Width())) << 3 | int(PowerOfTwo(t.Height())) << 4;
}

void BindUntextured(Program& p) {
    // The plain white is what a picture of the default sampling would be.
    static const int plain = SamplingOf(*Texture::White());
    if (p.sampling < 0 || p.sampling == plain) {
        BindPicture(*Texture::White());
        return;
    }
    static std::array<TexturePtr, 32> whites;
    TexturePtr& white = whites[size_t(p.sampling)];
    if (!white) {
        const int w = p.sampling >> 3 & 1 ? 2 : 3, h = p.sampling >> 4 & 1 ? 2 : 3;
        white = Texture::FromPixels(w, h, TextureFormat::Rgba8, std::vector<uint8_t>(size_t(w * h * 4), 255),
                                    "white for a sampling");
        white->SetWrap(p.sampling & 1 ? TextureWrap::Repeat : TextureWrap::Clamp);
        white->SetFilter(p.sampling >> 2 & 1 ? TextureFilter::Nearest : TextureFilter::Linear);
        // Mip levels below it, for a clamped picture through a bias the lit programs don't read.
        if (!(p.sampling & 1) && p.sampling >> 1 & 1)
            white->SetMipBias(-1);
    }
    BindPicture(*white);
}

void SetMaterial(Program& p, const LitMaterial& m) {
    Color c = m.baseColor;
    glUniform4f(p.Loc("uBaseColor"), c.r, c.g, c.b, c.a);
    glUniform3f(p.Loc("uEmissive"), m.emissive.r, m.emissive.g, m.emissive.b);
    if (m.holeRadius > 0)
        glUniform3f(p.Loc("uHole"), m.holePosition.x, m.holePosition.z, m.holeRadius);
    if (m.depthFade > 0)
        glUniform1f(p.Loc("uDepthFade"), 1.0f / m.depthFade);
    // What the roughness makes of the highlight is the same for every pixel: worked out here once.
    const float metallic = std::clamp(m.metallic, 0.0f, 1.0f), rough = std::clamp(m.roughness, 0.04f, 1.0f);
    glUniform4f(p.Loc("uSurface"), metallic, 1.0f - 0.8f * metallic, m.rim, 0);
    // Reflectivity: a glint at grazing angles for the rest, most of the look for metals; less the rougher it is.
    const float dull = 1.0f - 0.75f * rough;
    glUniform2f(p.Loc("uReflect"), (0.02f + (0.8f - 0.02f) * metallic) * dull, 0.3f * (1.0f - metallic) * dull);
    glUniform2f(p.Loc("uHighlight"), std::exp2(1.0f + 10.0f * (1.0f - rough)), HighlightStrength(rough));
    glUniform4f(p.Loc("uUvTransform"), m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    if (m.stillLight && !m.unlit) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, m.stillLight->Handle());
    }
    if (m.texture) {
        BindPicture(*m.texture);
        if (p.sampling < 0)
            p.sampling = SamplingOf(*m.texture);
    } else {
        BindUntextured(p);
    }
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    switch (m.mode) {
        case SurfaceMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case SurfaceMode::Transparent:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case SurfaceMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

void SetModel(Program& p, const Mat4& model) {
    glUniformMatrix4fv(p.Loc("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(p.Loc("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
    // A mirroring transform turns the winding round; outward faces must still be the ones kept.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
}

const LitMaterial& MaterialOf(const MeshRenderer* r) {
    static const LitMaterial fallback;
    return r->material ? *r->material : fallback;
}

}  // namespace tivra::pass3d
