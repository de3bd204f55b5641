#include "games/lettercubes/ui/backdrop.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/gfx/material.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace Tivra3PrimeLexitileCubes {

// --- colour scheme

void ColorConfig::Loaded() {
    if (activeColorScheme) {
        activeColorScheme->config = this;
        previousColorScheme = activeColorScheme;
    }
    InvokeUpdateColors();
}

void ColorConfig::InvokeUpdateColors() {
    updateColors.Raise();
    const ColorScheme* s = activeColorScheme;
    if (!s) {
        return;
    }
    tivra::Material::SetGlobalColor("Gradient1_Top", s->TopColor);
    tivra::Material::SetGlobalColor("Gradient1_Bottom", s->BottomColor);
    tivra::Material::SetGlobalColor("GlyphColor1", s->GlyphColor1);
    tivra::Material::SetGlobalColor("GlyphColor2", s->GlyphColor2);
    tivra::Material::SetGlobalColor("GlowColor", s->GlowColor);
    tivra::Material::SetGlobalColor("TopColor", s->Gradient1_Top);
    tivra::Material::SetGlobalColor("BottomColor", s->BottomColor);
}

void ColorConfig::SetColorScheme(ColorScheme* scheme) {
    if (previousColorScheme && previousColorScheme != activeColorScheme) {
        previousColorScheme->config = nullptr;
    }
    activeColorScheme = previousColorScheme = scheme;
    if (scheme) {
        scheme->config = this;
        InvokeUpdateColors();
    }
}

tivra::Color ColorConfig::GetUpdatedColor(int type) const {
    return Tivra3PrimeCommon::SchemeColor(activeColorScheme, ColorType(type));
}

void ColorSchemeObject::OnCreate() {
    graphic = Owner().GetComponent<tivra::Graphic>();
    sprite = Owner().GetComponent<tivra::SpriteRenderer>();
    if (graphic) {
        baseColor = graphic->color;
    }
    if (sprite) {
        baseColor = sprite->color;
    }
    worldLabel = Owner().GetComponent<tivra::WorldLabel>();
    if (worldLabel) {
        baseColor = worldLabel->style.color;
    }
}

void ColorSchemeObject::OnEnable() {
    if (config) {
        config->updateColors.Add(this, &ColorSchemeObject::setColor);
    }
    setColor();
}

void ColorSchemeObject::OnDisable() {
    if (config) {
        config->updateColors.Remove(this, &ColorSchemeObject::setColor);
    }
}

void ColorSchemeObject::setColor() {
    if (!config) {
        return;
    }
    const tivra::Color c = config->GetUpdatedColor(int(colorType));
    if (graphic) {
        graphic->color = tivra::Color(c.r, c.g, c.b, graphic->color.a);
    }
    if (sprite) {
        sprite->color = tivra::Color(c.r, c.g, c.b, sprite->color.a);
    }
    if (worldLabel) {
        worldLabel->style.color = tivra::Color(c.r, c.g, c.b, worldLabel->style.color.a);
    }
}

// --- glyphs

void GlyphMatManager::OnStart() {
    increaseOverTime = false;
}

void GlyphMatManager::Sizzle(float b) {
    const double now = tivra::Time::Now();
    if (!(now > flashTime + 0.1)) {
        return;
    }
    flash = 0.6f * b + 0.75f * flash + 0.15f * excitement + 0.05f;
    flashTime = now;
    boost = 2 * (2 * b + 1) + 2 * excitement;
}

void GlyphMatManager::BoostExcitement(float b) {
    const float before = excitement;
    excitement = std::min(excitement + 0.03f, 1.0f);
    flash = 0.6f * b + 0.15f * before + 0.05f;
    boost = 2 * (2 * b + 1) + 2 * excitement;
}

void GlyphMatManager::InitializeColors() {
    if (colorConfig) {
        colorConfig->InvokeUpdateColors();
    }
}

void GlyphMatManager::UpdateGlobalShaderVariables() const {
    tivra::Material::SetGlobalFloat("_MatTime", matTime);
    tivra::Material::SetGlobalFloat("_Excitement", excitement);
    tivra::Material::SetGlobalFloat("_Flash", flash);
}

void GlyphMatManager::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (increaseOverTime && excitement < 1) {
        excitement = std::min(1.0f, excitement + dt * 0.005f);
    }
    if (boost > 0) {
        boost = std::max(0.0f, boost - 10 * dt);
    }
    if (flash > 0) {
        flash = std::max(0.0f, flash - dt);
    }
    matTime += dt * (1 + 4 * excitement + 10 * boost * (1 + excitement));
    UpdateGlobalShaderVariables();
}

void GlyphMatManager::OnDestroy() {
    tivra::Material::SetGlobalFloat("_MatTime", 0);
    tivra::Material::SetGlobalFloat("_Excitement", 0);
    tivra::Material::SetGlobalFloat("_Flash", 0);
}

// --- the letter specks

void EffectExcitementManager::OnStart() {
    excitement = 0;
    increaseOverTime = false;
    if (tivra::ParticleSystem* p = particle.TryGet()) {
        particleCountBase = p->rate;
        baseSpeedMin = p->speed.min;
        baseSpeedMax = p->speed.max;
    }
    simBaseSpeed = 1;
    UpdateColors();
}

void EffectExcitementManager::UpdateColors() {
    tivra::ParticleSystem* p = particle.TryGet();
    if (!p || !gameColors || !gameColors->activeColorScheme) {
        return;
    }
    const tivra::Color top = gameColors->activeColorScheme->TopColor * 1.1f;
    p->palette = {top, tivra::Lerp(top, tivra::Color::White(), 0.5f)};
}

void EffectExcitementManager::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (increaseOverTime && excitement < 1) {
        excitement = std::min(1.0f, excitement + dt * 0.004f);
    }
    simSpeed = simBaseSpeed + speedMult * excitement;
    if (tivra::ParticleSystem* p = particle.TryGet()) {
        // The specks' speed stands for the simulation's: they rise faster as the game heats up.
        p->speed = {baseSpeedMin * simSpeed, baseSpeedMax * simSpeed};
        p->rate = particleCountBase * (1 + particleCountMult * excitement * countBoost);
    }
}

std::shared_ptr<tivra::Material> GlyphBackdropMaterial() {
    static auto shader = tivra::Shader::Create("lettercubes_glyphs", R"(
uniform float _MatTime;
uniform float _Excitement;
uniform float _Flash;
uniform vec4 Gradient1_Top;
uniform vec4 Gradient1_Bottom;
uniform vec4 GlyphColor1;
uniform vec4 GlyphColor2;
uniform vec4 GlowColor;

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

// One cell's glyph: a few strokes of a letter-like mark, picked by the cell's hash.
float glyph(vec2 uv, float h) {
    vec2 p = uv * 2.0 - 1.0;
    float d = 1.0;
    if (h > 0.15) d = min(d, abs(p.x + 0.45) + max(abs(p.y) - 0.7, 0.0));
    if (h > 0.35) d = min(d, abs(p.y - 0.7) + max(abs(p.x) - 0.45, 0.0));
    if (h > 0.55) d = min(d, abs(p.y) + max(abs(p.x) - 0.45, 0.0));
    if (h < 0.6) d = min(d, abs(p.x - 0.45) + max(abs(p.y) - 0.7, 0.0));
    if (h > 0.75) d = min(d, abs(p.x - p.y * 0.6) + max(abs(p.y) - 0.7, 0.0));
    return 1.0 - smoothstep(0.08, 0.16, d);
}

void main() {
    vec2 uv = vUv;
    vec3 base = mix(Gradient1_Bottom.rgb, Gradient1_Top.rgb, smoothstep(0.0, 1.0, uv.y));
    // The glyph grid drifts upward; cells wake and fade on their own beat.
    vec2 grid = vec2(uv.x * 26.0, uv.y * 11.0 - _MatTime * 0.12);
    vec2 cell = floor(grid);
    vec2 inCell = fract(grid);
    float h = hash(cell);
    float beat = 0.5 + 0.5 * sin(_MatTime * (0.6 + h) + h * 40.0);
    float shape = glyph(inCell, hash(cell + 7.0));
    float shown = step(0.45 - 0.25 * _Excitement, h) * beat;
    vec3 ink = mix(GlyphColor1.rgb, GlyphColor2.rgb, hash(cell + 3.0));
    vec3 colour = base + ink * shape * shown * (0.16 + 0.3 * _Excitement);
    // A glow rises from the bottom with the excitement, and the flash lights everything for a moment.
    float glow = (1.0 - uv.y) * (0.12 + 0.35 * _Excitement) + 0.35 * _Flash;
    colour += GlowColor.rgb * glow;
    // A soft vignette.
    vec2 c = uv - 0.5;
    colour *= 1.0 - 0.55 * dot(c, c);
    fragColor = vec4(colour, 1.0);
}
)");
    auto material = std::make_shared<tivra::Material>(shader);
    // Every pixel it writes is whole (alpha 1), so blending it over the cleared screen would only cost a read.
    material->blend = tivra::BlendMode::Opaque;
    return material;
}

}  // namespace Tivra3PrimeLexitileCubes
