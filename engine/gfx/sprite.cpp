/*
 * Turns sprites into textured triangles for the painter and finds them by name in an atlas.
 * PaintSprite chooses among three paths: a triangle fan for a partly filled radial sweep, one quad
 * for simple or straight-filled drawing, and a three by three grid for sliced or tiled drawing.
 * Each path sends its corners through Builder::Make, which maps the position by the matrix and
 * gets the texture coordinates from Sprite::Uv. Parts of a sprite are given as 0..1 from its lower
 * left until Uv converts them.
 */
#include "engine/gfx/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/stable_sort.h"
#include "engine/gfx/color.h"

namespace tivra {

SpritePtr Sprite::FromTexture(TexturePtr texture, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, float(texture ? texture->Width() : 1), float(texture ? texture->Height() : 1)};
    sprite->name = texture ? texture->Name() : "";
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return sprite;
}

// In a texture 100 rows high, a rect with y = 10 and height 20 gives v = 0.3 at its bottom
// (local.y = 0) and 0.1 at its top; with flipped rows these become 0.7 and 0.9.
Vec2 Sprite::Uv(Vec2 local) const {
    float w = float(texture ? texture->Width() : 1), h = float(texture ? texture->Height() : 1);
    float px = rect.x + local.x * rect.width;
    // Rows are kept from the top: the sprite's bottom is its rect's larger row.
    float py = rect.y + (1 - local.y) * rect.height;
    if (texture && texture->FlippedRows())
        py = h - py;
    return {px / w, py / h};
}

Atlas::Atlas(TexturePtr t, std::vector<Sprite> list) : texture(std::move(t)) {
    for (auto& s : list) {
        s.texture = texture;
        sprites.push_back(std::make_shared<const Sprite>(std::move(s)));
    }
    // Find searches by halves and relies on this order.
    StableSort(sprites, [](const SpritePtr& a, const SpritePtr& b) { return a->name < b->name; });
}

SpritePtr Atlas::Find(const std::string& name) const {
    auto it = std::lower_bound(sprites.begin(), sprites.end(), name,
                               [](const SpritePtr& s, const std::string& n) { return s->name < n; });
    // The search stops at the first name not less than the one sought, which may be a different
    // name.
    if (it != sprites.end() && (*it)->name == name)
        return *it;
    Log::Warning("The atlas " + (texture ? texture->Name() : std::string()) + " has no sprite " + name);
    return nullptr;
}

namespace {

struct Builder {
    Painter& painter;
    const Sprite& sprite;
    const Mat4& matrix;
    uint32_t color;
    Material* material;
    bool flipX, flipY;
    RectF whole;  // the rect the sprite spans, for flipping
    Vec4 params;
    Vec2 uv1;

    Vertex Make(Vec2 p, Vec2 local) const {
        // Flipping mirrors the picture inside the rect and leaves the corner positions alone.
        if (flipX)
            local.x = 1 - local.x;
        if (flipY)
            local.y = 1 - local.y;
        Vertex v;
        Vec4 w = matrix * Vec4(p, 0, 1);
        v.position = Vec3(w);
        v.uv = sprite.Uv(local);
        v.color = color;
        v.mode = float(VertexMode::Sprite);
        v.params = params;
        v.uv1 = uv1;
        return v;
    }
    // A quad at `r` showing the part `part` of the sprite (0..1 of its rect).
    void Quad(RectF r, RectF part) {
        if (r.width == 0 || r.height == 0)
            return;
        Vertex v[4] = {Make({r.x, r.y}, {part.x, part.y}), Make({r.XMax(), r.y}, {part.XMax(), part.y}),
                       Make({r.XMax(), r.YMax()}, {part.XMax(), part.YMax()}),
                       Make({r.x, r.YMax()}, {part.x, part.YMax()})};
        painter.DrawQuad(v, sprite.texture.get(), material);
    }
};

// Draws a fan around the centre for an amount above 0 and below 1, as PaintSprite has dealt with
// both ends. An amount of 0.25 gives the stops 0, 0.125 and 0.25: top middle, top right corner and
// right middle, so two triangles cover the upper right quarter.
void Radial(Builder& b, RectF r, float amount, bool reverse) {
    Vec2 c = r.Center();
    auto local = [&](Vec2 p) { return Vec2((p.x - r.x) / r.width, (p.y - r.y) / r.height); };
    // From the top, clockwise (anticlockwise when reversed); angles are measured on the unit square so the sweep
    // meets the corners at eighths.
    auto at = [&](float t) {
        float a = t * 2 * kPi;
        Vec2 d(std::sin(a), std::cos(a));
        if (reverse)
            d.x = -d.x;
        // Stretches the direction until its longer part is a half, which puts the point on the
        // square's edge: at t = 0.125 both parts are about 0.707, s is about 0.707 and u is (1,
        // 1).
        float s = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
        Vec2 u = Vec2(0.5f) + d * s;
        return Vec2(r.x + u.x * r.width, r.y + u.y * r.height);
    };
    // Corners the sweep has passed need points of their own, or a straight edge would cut them
    // off.
    std::vector<float> stops = {0};
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
        if (corner < amount)
            stops.push_back(corner);
    stops.push_back(amount);
    std::vector<Vertex> verts = {b.Make(c, local(c))};
    std::vector<uint32_t> idx;
    for (float t : stops)
        verts.push_back(b.Make(at(t), local(at(t))));
    for (uint32_t i = 1; i + 1 < verts.size(); ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    b.painter.Draw(verts.data(), int(verts.size()), idx.data(), int(idx.size()), b.sprite.texture.get(), b.material);
}

}  // namespace

void PaintSprite(Painter& painter, const Sprite& sprite, RectF rect, const Mat4& matrix, Color color,
                 const SpriteMeshOptions& o, Material* material) {
    // Every texel of an opaque picture drawn at full alpha hides what lies beneath: blending it would read the
    // frame only to keep none of it. The same pixels, less work for a software rasteriser.
    static Material opaque = [] {
        Material m;
        m.blend = BlendMode::Opaque;
        return m;
    }();
    if (!material && sprite.opaque && color.a >= 1)
        material = &opaque;
    Builder b{painter, sprite, matrix, PackColor(color), material, o.flipX, o.flipY, rect, o.params, o.uv1};
    float amount = std::clamp(o.fillAmount, 0.0f, 1.0f);
    if (o.fill != FillMethod::None && amount <= 0)
        return;
    // A full circle goes on to the single quad below, where a fill also wins over the sliced and
    // tiled modes.
    if (o.fill == FillMethod::Radial360 && amount < 1) {
        Radial(b, rect, amount, o.fillReverse);
        return;
    }
    if (o.mode == SpriteDrawMode::Simple || o.fill != FillMethod::None) {
        RectF r = rect, part{0, 0, 1, 1};
        if (o.fill == FillMethod::Horizontal) {
            r.width *= amount;
            part.width = amount;
            // At amount 0.25 of a rect from 0 to 10, the quad spans 0 to 2.5 with the sprite's
            // first quarter, or reversed 7.5 to 10 with its last, so the picture is uncovered and
            // not squeezed.
            if (o.fillReverse) {
                r.x = rect.XMax() - r.width;
                part.x = 1 - amount;
            }
        } else if (o.fill == FillMethod::Vertical) {
            r.height *= amount;
            part.height = amount;
            if (o.fillReverse) {
                r.y = rect.YMax() - r.height;
                part.y = 1 - amount;
            }
        }
        b.Quad(r, part);
        return;
    }
    // Nine-slice: corners keep their size, edges stretch (or repeat) one way, the centre both ways.
    float u = o.unitsPerPixel;
    Vec4 border = sprite.border;
    float l = border.x * u, bo = border.y * u, ri = border.z * u, t = border.w * u;
    // A rect smaller than its borders shrinks them in proportion.
    if (l + ri > rect.width && l + ri > 0) {
        // Borders of 6 and 2 in a width of 4 give k = 0.5, so 3 and 1; the middle column is left
        // with no width and is skipped below.
        float k = rect.width / (l + ri);
        l *= k;
        ri *= k;
    }
    if (bo + t > rect.height && bo + t > 0) {
        float k = rect.height / (bo + t);
        bo *= k;
        t *= k;
    }
    float sw = std::max(sprite.rect.width, 1.0f), sh = std::max(sprite.rect.height, 1.0f);
    const float xs[4] = {rect.x, rect.x + l, rect.XMax() - ri, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + bo, rect.YMax() - t, rect.YMax()};
    // The texture cuts stay at the full borders even when the drawn ones were shrunk.
    const float us[4] = {0, border.x / sw, 1 - border.z / sw, 1};
    const float vs[4] = {0, border.y / sh, 1 - border.w / sh, 1};
    bool tiled = o.mode == SpriteDrawMode::Tiled;
    // Tiles repeat the centre part at its own size.
    float tileW = std::max((sprite.rect.width - border.x - border.z) * u, 1e-3f);
    float tileH = std::max((sprite.rect.height - border.y - border.w) * u, 1e-3f);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            RectF cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            RectF part{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            if (cell.width <= 0 || cell.height <= 0)
                continue;
            bool repeatX = tiled && i == 1, repeatY = tiled && j == 1;
            if (!repeatX && !repeatY) {
                b.Quad(cell, part);
                continue;
            }
            // 2.5 tiles round up to 3; the small allowance keeps a width of 3.00001 tiles from
            // adding a fourth, hair-thin one.
            int nx = repeatX ? int(std::ceil(cell.width / tileW - 1e-4f)) : 1;
            int ny = repeatY ? int(std::ceil(cell.height / tileH - 1e-4f)) : 1;
            if (nx * ny > 4096)
                nx = ny = 1;  // a degenerate tile size: stretch instead
            for (int ty = 0; ty < ny; ++ty)
                for (int tx = 0; tx < nx; ++tx) {
                    float x0 = repeatX ? cell.x + tx * tileW : cell.x;
                    float y0 = repeatY ? cell.y + ty * tileH : cell.y;
                    float w = repeatX ? std::min(tileW, cell.XMax() - x0) : cell.width;
                    float h = repeatY ? std::min(tileH, cell.YMax() - y0) : cell.height;
                    // The last tile is cut at the cell's edge, and its texture part by the same
                    // share: with 2.5 tiles it is half as wide and shows half the part.
                    RectF p = part;
                    if (repeatX)
                        p.width *= w / tileW;
                    if (repeatY)
                        p.height *= h / tileH;
                    b.Quad({x0, y0, w, h}, p);
                }
        }
}

}  // namespace tivra
