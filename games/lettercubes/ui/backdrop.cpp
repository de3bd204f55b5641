/*
 * Colours the game's backdrop and interface from one scheme and draws the backdrop's moving
 * layers. ColorConfig sends the active scheme out two ways: as an event that tinted objects listen
 * to, and as global material values that the backdrop reads. GlyphMatManager advances a clock and
 * lets flares die down, publishing the results as globals on each update; GlyphBackdropRenderer
 * reads them back when it paints, first the gradient and then the glyphs over it. The letter
 * specks follow a separate excitement value of their own. The dust veil takes its visible
 * rectangles, in the form VisibleParts produces, and repeats them over its tiles.
 */
#include "games/lettercubes/ui/backdrop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include "engine/core/clock.h"
#include "engine/gfx/color.h"
#include "engine/gfx/material.h"
#include "engine/gfx/painter.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace Tivra3PrimeLexitileCubes {

// --- colour scheme

void ColorConfig::Loaded() {
    // The scheme's back pointer is set before the colours go out, so a listener that follows it
    // already finds this config.
    if (activeColorScheme) {
        activeColorScheme->config = this;
        previousColorScheme = activeColorScheme;
    }
    InvokeUpdateColors();
}

void ColorConfig::InvokeUpdateColors() {
    // Listeners are told even when there is no scheme; only the shader values are skipped then.
    // They ask GetUpdatedColor for their colour during this call, so activeColorScheme has to be
    // set beforehand.
    updateColors.Raise();
    const ColorScheme* s = activeColorScheme;
    if (!s) {
        return;
    }
    // These names are a contract: SharedValues reads Gradient1_Top, Gradient1_Bottom and GlowColor
    // back by name, and the glyph program declares GlyphColor1 and GlyphColor2. The values are
    // copies, so a later edit to the scheme shows only after another call.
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
    // A null scheme raises nothing, so tinted parts and shaders keep the last colours they were
    // given.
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
    // An object may carry several of these components. baseColor ends up with the colour of the
    // last one found: the world label's before the sprite's, the sprite's before the graphic's.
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

// Changes raised while the object was disabled never reached it, so it takes the current colour at
// once besides subscribing. The config pointer has to stay the same until OnDisable, or the
// removal would go to a different event than the one joined here.
void ColorSchemeObject::OnEnable() {
    if (config) {
        config->updateColors.Add(this, &ColorSchemeObject::setColor);
    }
    setColor();
}

void ColorSchemeObject::OnDisable() {
    // The config outlives this object, so a subscription left behind would go on calling it.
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
        // Only the hue is replaced; a fade that is under way on the part's alpha carries on
        // undisturbed.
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
    // Clears whatever was set before the start, so the slow rise has to be switched on afterwards.
    // The excitement itself is left as it was.
    increaseOverTime = false;
}

// Flash builds on what is left of the last one, while boost is simply replaced. With b = 1 and no
// excitement, the first call gives flash 0.6 + 0.05 = 0.65 and boost 6. Repeated at the full rate,
// flash settles near 2.3 instead of growing without end, since only three quarters carries over.
void GlyphMatManager::Sizzle(float b) {
    const double now = tivra::Time::Now();
    if (!(now > flashTime + 0.1)) {
        return;
    }
    flash = 0.6f * b + 0.75f * flash + 0.15f * excitement + 0.05f;
    flashTime = now;
    boost = 2 * (2 * b + 1) + 2 * excitement;
}

// Unlike Sizzle, this drops the old flash and leaves flashTime alone, so it does not hold back a
// Sizzle that follows. The flash uses the excitement before the step and the boost the one after
// it. From zero it takes about 34 calls to reach the cap of 1.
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
    // The clock is summed step by step, so a change of speed bends the motion without making the
    // glyphs jump. It runs at 1 a second when calm, 5 at full excitement without boost, and 61 at
    // boost 6 without excitement.
    matTime += dt * (1 + 4 * excitement + 10 * boost * (1 + excitement));
    UpdateGlobalShaderVariables();
}

// The globals outlive this object; zeroing them keeps a later backdrop from starting with the old
// clock, excitement and flash.
void GlyphMatManager::OnDestroy() {
    tivra::Material::SetGlobalFloat("_MatTime", 0);
    tivra::Material::SetGlobalFloat("_Excitement", 0);
    tivra::Material::SetGlobalFloat("_Flash", 0);
}

// --- the letter specks

void EffectExcitementManager::OnStart() {
    excitement = 0;
    increaseOverTime = false;
    // The rate and speeds are taken down here, before the first update overwrites them with scaled
    // values; reading them later would compound the scaling. Without a particle system the default
    // bases stay.
    if (tivra::ParticleSystem* p = particle.TryGet()) {
        particleCountBase = p->rate;
        baseSpeedMin = p->speed.min;
        baseSpeedMax = p->speed.max;
    }
    simBaseSpeed = 1;
    UpdateColors();
}

void EffectExcitementManager::UpdateColors() {
    // This class does not subscribe to updateColors, so a change of scheme reaches the specks only
    // when this is called again. The palette is the lightened top colour and a tint halfway from
    // it to white.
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
    // Scaling starts from the stored bases each time, so the speed falls again if excitement does.
    // With the defaults and excitement 0.5, speeds are 1 + 5 * 0.5 = 3.5 times the base and the
    // rate is 1 + 2 * 0.5 = 2 times.
    simSpeed = simBaseSpeed + speedMult * excitement;
    if (tivra::ParticleSystem* p = particle.TryGet()) {
        // The specks' speed stands for the simulation's: they rise faster as the game heats up.
        p->speed = {baseSpeedMin * simSpeed, baseSpeedMax * simSpeed};
        p->rate = particleCountBase * (1 + particleCountMult * excitement * countBoost);
    }
}

// --- the veil's dust

std::vector<tivra::RectF> VisibleParts(const std::vector<uint8_t>& rgba, int width, int height, tivra::RectF rect,
                                       int cell) {
    std::vector<tivra::RectF> parts;
    const int x0 = int(rect.x), y0 = int(rect.y), w = int(rect.width), h = int(rect.height);
    // Bad sizes, a short buffer or a rectangle reaching off the page give an empty list, which
    // DustVeilRenderer takes as the sign to draw whole tiles. The product is formed in size_t so
    // that large pages do not overflow int.
    if (cell <= 0 || w <= 0 || h <= 0 || width <= 0 || height <= 0 ||
        rgba.size() < size_t(width) * size_t(height) * 4 || x0 < 0 || y0 < 0 || x0 + w > width || y0 + h > height) {
        return parts;
    }
    // Whether any texel of the page within a texel of the square [cx, cx + cell) x [cy, cy + cell) has alpha.
    auto shows = [&](int cx, int cy) {
        // The margin of one texel may reach outside the rectangle, since filtering at its edge can
        // read the neighbours there, but it stops at the page's border. For a cell of 8 at cx = 8
        // in a wide rectangle at the page's origin, columns 7 to 16 are tested.
        const int ax = std::max(x0 + cx - 1, 0), bx = std::min(x0 + std::min(cx + cell, w) + 1, width);
        const int ay = std::max(y0 + cy - 1, 0), by = std::min(y0 + std::min(cy + cell, h) + 1, height);
        for (int y = ay; y < by; ++y) {
            for (int x = ax; x < bx; ++x) {
                if (rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] != 0) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int cy = 0; cy < h; cy += cell) {
        int run = -1;
        for (int cx = 0; cx <= w; cx += cell) {
            const bool on = cx < w && shows(cx, cy);
            if (on && run < 0) {
                run = cx;
            } else if (!on && run >= 0) {
                // Positions are relative to the rectangle's corner, not to the page, because Paint
                // divides them by the sprite's size. The last row is cut to the height that
                // remains.
                const tivra::RectF found{float(run), float(cy), float(std::min(cx, w) - run),
                                         float(std::min(cell, h - cy))};
                // A run under one of the same span lengthens it: fewer quads for the same pixels.
                auto above = std::find_if(parts.begin(), parts.end(), [&](const tivra::RectF& p) {
                    // Exact comparison of floats works here because all the values are whole texel
                    // counts. A part at y = 0 of height 8 takes in a run at y = 8 with the same x
                    // and width and becomes 16 high.
                    return p.x == found.x && p.width == found.width && p.YMax() == found.y;
                });
                if (above != parts.end()) {
                    above->height += found.height;
                } else {
                    parts.push_back(found);
                }
                run = -1;
            }
        }
    }
    return parts;
}

void DustVeilRenderer::Paint(tivra::Painter& painter, const tivra::PaintContext& context) {
    tivra::RectF rect;
    // The parts fit only plain tiling: flips, borders or a special material would need other
    // geometry, so those cases go to the base class. LocalBounds comes last and fills rect, which
    // is therefore set whenever the code goes on.
    if (parts.empty() || drawMode != tivra::SpriteDrawMode::Tiled || flipX || flipY || !sprite || !sprite->texture ||
        sprite->border != tivra::Vec4(0) || material || !LocalBounds(rect)) {
        SpriteRenderer::Paint(painter, context);
        return;
    }
    const tivra::Sprite& s = *sprite;
    const float sw = std::max(s.rect.width, 1.0f), sh = std::max(s.rect.height, 1.0f);
    // The tiles as a tiled sprite lays them: from the lower left, each the picture's size, the last ones cut.
    const float u = 1 / (s.pixelsPerUnit * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1));
    // A picture 256 pixels wide at 100 pixels a unit and a multiplier of 1 gives tiles 2.56 units
    // wide. The lower limit keeps the divisions below away from zero.
    const float tileW = std::max(s.rect.width * u, 1e-3f), tileH = std::max(s.rect.height * u, 1e-3f);
    // Rounding up adds a cut tile for any remainder, so 3.5 tiles' width gives 4. The small
    // subtraction keeps a rounding error, such as 3.00001, from adding a sliver of a tile.
    const int nx = int(std::ceil(rect.width / tileW - 1e-4f)), ny = int(std::ceil(rect.height / tileH - 1e-4f));
    // Bounds the work of the nested loops; 64 by 64 tiles is the largest square grid still drawn
    // part by part.
    if (nx * ny > 4096) {
        SpriteRenderer::Paint(painter, context);
        return;
    }
    tivra::Color c = color;
    c.a *= context.alpha;
    const uint32_t packed = tivra::PackColor(c);
    auto vertex = [&](tivra::Vec2 p, tivra::Vec2 local) {
        tivra::Vertex v;
        v.position = tivra::Vec3(context.matrix * tivra::Vec4(p, 0, 1));
        v.uv = s.Uv(local);
        v.color = packed;
        v.mode = float(tivra::VertexMode::Sprite);
        v.params = vertexParams;
        v.uv1 = vertexUv1;
        return v;
    };
    for (int ty = 0; ty < ny; ++ty) {
        for (int tx = 0; tx < nx; ++tx) {
            const float x0 = rect.x + float(tx) * tileW, y0 = rect.y + float(ty) * tileH;
            // The part of the picture this tile shows, 0..1 of it from its lower left.
            const float showW = std::min(tileW, rect.XMax() - x0) / tileW;
            const float showH = std::min(tileH, rect.YMax() - y0) / tileH;
            for (const tivra::RectF& part : parts) {
                // Parts count pixels from the top, tiles count fractions from the bottom, so y is
                // turned over. In a 256 by 256 picture, a part at x = 64, y = 0, 64 wide and 32
                // high, covers 0.25 to 0.5 across and 0.875 to 1 up. In a tile cut to 0.4 of its
                // width the part ends at 0.4; in one cut to 0.2 nothing is left and it is skipped.
                const float lx0 = part.x / sw, lx1 = std::min(part.XMax() / sw, showW);
                const float ly0 = 1 - part.YMax() / sh, ly1 = std::min(1 - part.y / sh, showH);
                if (lx1 <= lx0 || ly1 <= ly0) {
                    continue;
                }
                const tivra::Vec2 a{x0 + lx0 * tileW, y0 + ly0 * tileH}, b{x0 + lx1 * tileW, y0 + ly1 * tileH};
                const tivra::Vertex quad[4] = {vertex(a, {lx0, ly0}), vertex({b.x, a.y}, {lx1, ly0}),
                                               vertex(b, {lx1, ly1}), vertex({a.x, b.y}, {lx0, ly1})};
                painter.DrawQuad(quad, s.texture.get(), nullptr);
            }
        }
    }
}

// --- the glyph backdrop

namespace {

// The values every material shares, as the backdrop's programs read them.
struct BackdropValues {
    float time = 0, excitement = 0, flash = 0;
    tivra::Vec3 top{0}, bottom{0}, glow{0};
};

BackdropValues SharedValues() {
    BackdropValues v;
    v.time = tivra::Material::GetGlobalFloat("_MatTime");
    v.excitement = tivra::Material::GetGlobalFloat("_Excitement");
    v.flash = tivra::Material::GetGlobalFloat("_Flash");
    v.top = tivra::Vec3(tivra::Material::GetGlobalVector("Gradient1_Top"));
    v.bottom = tivra::Vec3(tivra::Material::GetGlobalVector("Gradient1_Bottom"));
    v.glow = tivra::Vec3(tivra::Material::GetGlobalVector("GlowColor"));
    return v;
}

tivra::Vec3 GradientAt(const BackdropValues& v, float y) {
    // The smooth step flattens the gradient at both ends. With no excitement or flash, y = 0 gives
    // the bottom colour plus 0.12 of the glow, y = 0.5 the even mix plus 0.06, and y = 1 the plain
    // top colour. Flash lifts all heights equally.
    const float t = std::clamp(y, 0.0f, 1.0f);
    const float s = t * t * (3 - 2 * t);
    const float glow = (1 - y) * (0.12f + 0.35f * v.excitement) + 0.35f * v.flash;
    return v.bottom + (v.top - v.bottom) * s + v.glow * glow;
}

}  // namespace

tivra::Vec3 BackdropGradientAt(float y) {
    return GradientAt(SharedValues(), y);
}

// The gradient uses the material slot inherited from SpriteRenderer; the glyph pass needs a second
// material, held separately.
GlyphBackdropRenderer::GlyphBackdropRenderer() : glyphMaterial(GlyphBackdropMaterial()) {
    material = BackdropGradientMaterial();
}

void GlyphBackdropRenderer::Paint(tivra::Painter& painter, const tivra::PaintContext& context) {
    tivra::RectF rect;
    // The size test also guards the divisions by width and height below.
    if (!sprite || !LocalBounds(rect) || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    const tivra::Sprite& s = *sprite;
    // The view's corners in the sprite's own terms (0..1 of it from its lower left), a little over so that no
    // pixel at the picture's edge is left out; an orthographic view is the same at every depth.
    const tivra::Mat4 fromClip = glm::inverse(painter.ViewProjection() * context.matrix);
    // The bounds start inside out, so the first corner sets both of them.
    tivra::Vec2 lo{1e30f}, hi{-1e30f};
    for (const tivra::Vec2 corner : {tivra::Vec2(-1, -1), tivra::Vec2(1, -1), tivra::Vec2(1, 1), tivra::Vec2(-1, 1)}) {
        const tivra::Vec4 p = fromClip * tivra::Vec4(corner, 0, 1);
        // Written as a negated comparison so that a NaN, as a matrix without an inverse can give,
        // also ends the drawing here.
        if (!(std::abs(p.w) > 1e-12f)) {
            return;
        }
        const tivra::Vec2 f{(p.x / p.w - rect.x) / rect.width, (p.y / p.w - rect.y) / rect.height};
        lo = glm::min(lo, f);
        hi = glm::max(hi, f);
    }
    // A view covering 0.2 to 0.7 of the sprite grows by 0.01 on each side, to 0.19 and 0.71; the
    // clamp then keeps it on the sprite.
    const tivra::Vec2 room = (hi - lo) * 0.02f;
    lo = glm::clamp(lo - room, tivra::Vec2(0), tivra::Vec2(1));
    hi = glm::clamp(hi + room, tivra::Vec2(0), tivra::Vec2(1));
    // A view that misses the sprite clamps to nothing and draws nothing.
    if (!(hi.x > lo.x && hi.y > lo.y)) {
        return;
    }
    const BackdropValues values = SharedValues();
    auto vertex = [&](tivra::Vec2 f) {
        tivra::Vertex v;
        v.position =
            tivra::Vec3(context.matrix * tivra::Vec4(rect.x + f.x * rect.width, rect.y + f.y * rect.height, 0, 1));
        v.uv = s.Uv(f);
        v.mode = float(tivra::VertexMode::Sprite);
        return v;
    };
    std::vector<tivra::Vertex> vertices;
    std::vector<uint32_t> indices;
    auto quad = [&](tivra::Vec2 a, tivra::Vec2 b) {
        // Indices count from the vertices already in the list, so many boxes share one draw call.
        const auto first = uint32_t(vertices.size());
        for (const tivra::Vec2 f : {a, tivra::Vec2(b.x, a.y), b, tivra::Vec2(a.x, b.y)}) {
            vertices.push_back(vertex(f));
        }
        for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
            indices.push_back(first + i);
        }
    };

    // The gradient: rows across the view, each vertex with its colour; between rows only the smooth step of the
    // gradient is not straight, and by far less than a level in 255 at this many rows.
    for (int row = 0; row <= kRows; ++row) {
        // The rows divide the visible span alone, so a view of part of the sprite still gets all
        // 32 steps.
        const float fy = lo.y + (hi.y - lo.y) * float(row) / float(kRows);
        for (const float fx : {lo.x, hi.x}) {
            tivra::Vertex v = vertex({fx, fy});
            // The colour is looked up by the picture's coordinate, which is also what the programs
            // use for their vignette, so both agree on where the middle lies.
            v.params = tivra::Vec4(GradientAt(values, v.uv.y), 1);
            vertices.push_back(v);
        }
        if (row > 0) {
            // Each row adds a left and a right vertex. For row 1, at is 2, and the triangles 0, 1,
            // 3 and 0, 3, 2 join it to row 0.
            const auto at = uint32_t(2 * row);
            for (const uint32_t i : {at - 2, at - 1, at + 1, at - 2, at + 1, at}) {
                indices.push_back(i);
            }
        }
    }
    // This pass has to come first: it is opaque and would wipe out glyphs drawn before it. The
    // returns further down therefore leave a plain gradient.
    painter.Draw(vertices.data(), int(vertices.size()), indices.data(), int(indices.size()), s.texture.get(),
                 material.get());

    // The glyphs: the box that strokes can reach in each cell the view shows, in the grid the program lays out
    // from the picture's coordinates.
    vertices.clear();
    indices.clear();
    // The span is negative where the picture's coordinates run against the sprite's, hence the
    // sorting by min and max from here on. A zero span would divide by zero below.
    const tivra::Vec2 u0 = s.Uv({0, 0}), u1 = s.Uv({1, 1}), span = u1 - u0;
    if (span.x == 0 || span.y == 0) {
        return;
    }
    const tivra::Vec2 uvA = u0 + lo * span, uvB = u0 + hi * span;
    const float uLo = std::min(uvA.x, uvB.x), uHi = std::max(uvA.x, uvB.x);
    const float vLo = std::min(uvA.y, uvB.y), vHi = std::max(uvA.y, uvB.y);
    // Row numbers follow the glyph program's grid, uv.y * 11 - time * 0.12. At time 100 the drift
    // is 12, so a full view spans rows -12 to -1. Doubles keep the cell positions fine as the
    // clock grows.
    const double drift = double(values.time) * double(kDrift);
    const double c0 = std::floor(double(uLo) * kColumns), c1 = std::floor(double(uHi) * kColumns);
    const double r0 = std::floor(double(vLo) * kGridRows - drift), r1 = std::floor(double(vHi) * kGridRows - drift);
    // A full sprite spans about 27 columns; coordinates that would ask for far more leave the
    // glyphs out instead of building a huge list.
    if (c1 - c0 > 256 || r1 - r0 > 256) {
        return;
    }
    for (double r = r0; r <= r1; ++r) {
        // The inverse of the program's grid: the drift is added back before dividing. Row -12 at
        // drift 12 has its box from 0.065 / 11 to 0.935 / 11.
        const double y0 = (r + 0.5 - 0.5 * kReachY + drift) / kGridRows,
                     y1 = (r + 0.5 + 0.5 * kReachY + drift) / kGridRows;
        for (double c = c0; c <= c1; ++c) {
            const double x0 = (c + 0.5 - 0.5 * kReachX) / kColumns, x1 = (c + 0.5 + 0.5 * kReachX) / kColumns;
            // Back to the sprite's own terms, clamped to what it covers.
            const tivra::Vec2 fa = glm::clamp((tivra::Vec2(float(x0), float(y0)) - u0) / span, 0.0f, 1.0f);
            const tivra::Vec2 fb = glm::clamp((tivra::Vec2(float(x1), float(y1)) - u0) / span, 0.0f, 1.0f);
            // Sorts the corners again, since a negative span swaps them. A box wholly off the
            // sprite has been clamped to no area and is dropped by the next test.
            const tivra::Vec2 a = glm::min(fa, fb), b = glm::max(fa, fb);
            if (b.x > a.x && b.y > a.y) {
                quad(a, b);
            }
        }
    }
    if (!vertices.empty()) {
        painter.Draw(vertices.data(), int(vertices.size()), indices.data(), int(indices.size()), s.texture.get(),
                     glyphMaterial.get());
    }
}

std::shared_ptr<tivra::Material> BackdropGradientMaterial() {
    // The shader is created once and shared, while each call makes a new material. The vignette
    // leaves the middle untouched and scales a corner, where the dot product is 0.5, to 0.725.
    static auto shader = tivra::Shader::Create("lettercubes_gradient", R"(
void main() {
    // The gradient and its glow come from the rows' vertices; a soft vignette over them.
    vec2 c = vUv - 0.5;
    fragColor = vec4(vParams.rgb * (1.0 - 0.55 * dot(c, c)), 1.0);
}
)");
    auto material = std::make_shared<tivra::Material>(shader);
    // Every pixel it writes is whole (alpha 1), so blending it over the cleared screen would only cost a read.
    material->blend = tivra::BlendMode::Opaque;
    return material;
}

std::shared_ptr<tivra::Material> GlyphBackdropMaterial() {
    // The numbers 26, 11 and 0.12 have to equal kColumns, kGridRows and kDrift, and the stroke
    // sizes have to stay within kReachX and kReachY, or the boxes built in Paint would cut glyphs
    // off. The offsets 7 and 3 give shape and ink hashes of their own. As excitement goes from 0
    // to 1, the threshold for showing a cell falls from 0.45 to 0.2 and the ink's strength rises
    // from 0.16 to 0.46.
    static auto shader = tivra::Shader::Create("lettercubes_glyphs", R"(
uniform float _MatTime;
uniform float _Excitement;
uniform vec4 GlyphColor1;
uniform vec4 GlyphColor2;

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
    // The glyph grid drifts upward; cells wake and fade on their own beat.
    vec2 grid = vec2(uv.x * 26.0, uv.y * 11.0 - _MatTime * 0.12);
    vec2 cell = floor(grid);
    vec2 inCell = fract(grid);
    float h = hash(cell);
    float beat = 0.5 + 0.5 * sin(_MatTime * (0.6 + h) + h * 40.0);
    float shape = glyph(inCell, hash(cell + 7.0));
    float shown = step(0.45 - 0.25 * _Excitement, h) * beat;
    vec3 ink = mix(GlyphColor1.rgb, GlyphColor2.rgb, hash(cell + 3.0));
    vec3 colour = ink * shape * shown * (0.16 + 0.3 * _Excitement);
    // Under the same vignette as the gradient, added to it.
    vec2 c = uv - 0.5;
    colour *= 1.0 - 0.55 * dot(c, c);
    fragColor = vec4(colour, 1.0);
}
)");
    auto material = std::make_shared<tivra::Material>(shader);
    // Black adds nothing, so the parts of a box without strokes leave the gradient as it was.
    material->blend = tivra::BlendMode::Additive;
    return material;
}

}  // namespace Tivra3PrimeLexitileCubes
