/*
 * Draws a finished layout as textured quads whose edges the shader finds in the glyphs' distance
 * fields. PaintText builds a list of layers, from shadow through outline to fill, and runs through
 * all glyphs once for each, so that no glyph's outline covers its neighbour's fill. A layer
 * differs from the others just in how far it grows the edge, its softness, offset and colour.
 * Strike lines follow as flat rectangles on top.
 */
#include "engine/text/text_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/color.h"
#include "engine/gfx/display.h"

namespace tivra {
namespace {

// One pass over the glyphs. With `useFill` the glyph's own colour and the gradient apply, and
// `color` is ignored.
struct Layer {
    float edgeShift;  // in text units: positive grows the glyph
    float softness;
    Vec2 offset;
    bool useFill;
    Color color;
};

// Screen pixels per text unit. An overstatement (a perspective camera's) only lowers the smoothing floor below.
float PixelsPerUnit(const Painter& painter, const Mat4& matrix) {
    // Clip space is 2 wide and 2 high over the display, hence the halves. The smaller axis counts,
    // and the tiny minimum keeps the division by this value finite.
    const Mat4 m = painter.ViewProjection() * matrix;
    const float sx = std::hypot(m[0][0], m[0][1]) * float(Display::Width()) * 0.5f;
    const float sy = std::hypot(m[1][0], m[1][1]) * float(Display::Height()) * 0.5f;
    return std::max(std::min(sx, sy), 1e-6f);
}

}  // namespace

void PaintText(Painter& painter, const TextLayout& layout, const Mat4& matrix, const TextEffects& fx,
               const GlyphModifier& modifier) {
    if (layout.glyphs.empty() && layout.strikes.empty())
        return;
    Layer layers[3];
    int count = 0;
    float outline = std::max(0.0f, fx.outlineWidth);
    // The shadow grows by the outline's width too, so it matches the outlined shape.
    if (fx.shadow)
        layers[count++] = {outline, std::clamp(fx.shadowSoftness, 0.0f, 1.0f) * 0.25f, fx.shadowOffset, false,
                           fx.shadowColor};
    if (outline > 0)
        layers[count++] = {outline, 0, {0, 0}, false, fx.outlineColor};
    layers[count++] = {0, 0, {0, 0}, true, Color::White()};
    const float pixels = PixelsPerUnit(painter, matrix);

    for (int l = 0; l < count; ++l) {
        const Layer& layer = layers[l];
        for (size_t i = 0; i < layout.glyphs.size(); ++i) {
            const LaidGlyph& g = layout.glyphs[i];
            if (g.c == ' ' || g.size <= 0)
                continue;
            const Font::Glyph& glyph = g.font->Rendered(g.c);
            if (!glyph.drawable)
                continue;
            // One unit of the field is this many text units: edges move by it.
            float perUnit = 1.0f / (2 * g.font->Spread() * g.size);
            // Lowering the threshold from 0.5 grows the shape. With Spread() at 0.1 and size 50,
            // perUnit is 0.1, so an outline of 2 puts the edge at 0.3. The clamp keeps the edge
            // inside the field's range, which here limits growth to 4.8 units.
            float edge = 0.5f - (layer.edgeShift + (g.bold ? g.size * 0.025f : 0)) * perUnit;
            edge = std::clamp(edge, 0.02f, 0.98f);
            // Edges are smoothed over at least most of a screen pixel. The field's own slope, which the shader
            // reads, flattens across a stroke thinner than a pixel, and small text would lose its "I"s and "l"s.
            const float softness = std::max(layer.softness, 0.6f * perUnit / pixels);
            RectF q{g.pen.x + glyph.quad.x * g.size + layer.offset.x, g.pen.y + glyph.quad.y * g.size + layer.offset.y,
                    glyph.quad.width * g.size, glyph.quad.height * g.size};
            Vec2 corners[4] = {{q.x, q.y}, {q.XMax(), q.y}, {q.XMax(), q.YMax()}, {q.x, q.YMax()}};
            // Shears about the baseline, with the layer's offset taken out so that a shadow leans
            // like its glyph: at slant 0.2 a corner 20 above the baseline moves right by 4, one
            // below it moves left.
            if (g.slant != 0)
                for (auto& c : corners)
                    c.x += (c.y - g.pen.y - layer.offset.y) * g.slant;
            // Runs once per layer for each drawn glyph, with the layer's offset already in the
            // corners. Its result should not depend on how often it is called, or the layers drift
            // apart.
            if (modifier)
                modifier(i, corners);
            const TextLayout::Line& line = layout.lines[size_t(g.line)];
            const Vec2 uvs[4] = {{glyph.uv.x, glyph.uv.y},
                                 {glyph.uv.XMax(), glyph.uv.y},
                                 {glyph.uv.XMax(), glyph.uv.YMax()},
                                 {glyph.uv.x, glyph.uv.YMax()}};
            Vertex v[4];
            for (int k = 0; k < 4; ++k) {
                Color c = layer.color;
                if (layer.useFill) {
                    c = g.color;
                    if (fx.gradient) {
                        // The gradient spans the whole line, not the glyph, so neighbours agree in
                        // height. It is read from the corners before slant and modifier; corners 2
                        // and 3 are the upper ones.
                        float bottom = line.baseline + line.descent, top = line.baseline + line.ascent;
                        float t = std::clamp((q.y + (k >= 2 ? q.height : 0) - bottom) / std::max(top - bottom, 1e-4f),
                                             0.0f, 1.0f);
                        Color gc = Lerp(fx.gradientBottom, fx.gradientTop, t);
                        c = Multiply(c, gc);
                    }
                } else {
                    // Shadow and outline keep their own colour but fade with the glyph, so an
                    // <alpha> tag dims all layers together.
                    c.a *= g.color.a;
                }
                c.a *= fx.alpha;
                Vec4 p = matrix * Vec4(corners[k], 0, 1);
                v[k].position = Vec3(p);
                v[k].uv = uvs[k];
                v[k].color = PackColor(c);
                v[k].params = {edge, softness, 0, 0};
                v[k].mode = float(VertexMode::Sdf);
            }
            painter.DrawQuad(v, glyph.page);
        }
    }
    for (const auto& s : layout.strikes) {
        Color c = s.color;
        c.a *= fx.alpha;
        Vertex v[4];
        paint::Quad(v, matrix, {s.x0, s.y - s.thickness * 0.5f, s.x1 - s.x0, s.thickness}, {0, 0, 0, 0}, c);
        // A strike is a flat shape: a rectangle with no rounding reads no texture.
        for (auto& vertex : v) {
            vertex.mode = float(VertexMode::Shape);
        }
        // In this mode `uv` carries the corner's offset from the centre and `params` the half
        // extents: a strike 40 long and 2 thick has corners at ±20, ±1.
        float hw = (s.x1 - s.x0) * 0.5f, hh = s.thickness * 0.5f;
        const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        for (int k = 0; k < 4; ++k) {
            v[k].uv = local[k];
            v[k].params = {hw, hh, 0, 0};
        }
        painter.DrawQuad(v, nullptr);
    }
}

}  // namespace tivra
