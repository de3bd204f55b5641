// The veil's dust, drawn only where its picture shows: every pixel it leaves out would have sampled clear texels
// alone, and every pixel it draws samples where the whole tile would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/gfx/painter.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/lettercubes/ui/backdrop.h"

namespace Tivra3PrimeLexitileCubes {
namespace {

using tivra::RectF;
using tivra::Vec2;

constexpr int kPageW = 40, kPageH = 36;
// The picture's place on its page: the texels round it are the page's, and filtering at its edge reads them.
const RectF kRect{2, 3, 32, 30};

std::vector<uint8_t> Page() {
    std::vector<uint8_t> rgba(size_t(kPageW) * kPageH * 4, 0);
    auto dot = [&](int x, int y, uint8_t a) { rgba[(size_t(y) * kPageW + size_t(x)) * 4 + 3] = a; };
    dot(9, 9, 255);
    dot(10, 9, 40);
    dot(25, 28, 1);   // faint, and inside the picture's last cell
    dot(33, 20, 90);  // on the picture's right edge
    dot(1, 12, 200);  // beside the picture on the page: its left edge filters it in
    return rgba;
}

struct Quad {
    Vec2 lo, hi, uvLo, uvHi;
    bool Holds(Vec2 p) const { return p.x >= lo.x && p.x < hi.x && p.y >= lo.y && p.y < hi.y; }
    Vec2 UvAt(Vec2 p) const { return uvLo + (p - lo) / (hi - lo) * (uvHi - uvLo); }
};

std::vector<Quad> Paint(tivra::SpriteRenderer& r) {
    tivra::Painter painter;
    painter.BeginCapture();
    r.Paint(painter, {});
    std::vector<Quad> quads;
    for (const tivra::Painter::Piece& piece : painter.EndCapture()) {
        for (size_t i = 0; i + 3 < piece.vertices.size(); i += 4) {
            const tivra::Vertex& a = piece.vertices[i];
            const tivra::Vertex& c = piece.vertices[i + 2];
            quads.push_back({{a.position.x, a.position.y}, {c.position.x, c.position.y}, a.uv, c.uv});
        }
    }
    return quads;
}

// Whether bilinear filtering at `uv` reads a texel with alpha (rows from the top, clamped at the page's edges).
bool ReadsAlpha(const std::vector<uint8_t>& rgba, Vec2 uv) {
    const float tx = uv.x * kPageW - 0.5f, ty = uv.y * kPageH - 0.5f;
    const int x0 = int(std::floor(tx)), y0 = int(std::floor(ty));
    for (int y : {y0, y0 + 1}) {
        for (int x : {x0, x0 + 1}) {
            const int cx = std::clamp(x, 0, kPageW - 1), cy = std::clamp(y, 0, kPageH - 1);
            if (rgba[(size_t(cy) * kPageW + size_t(cx)) * 4 + 3] != 0) {
                return true;
            }
        }
    }
    return false;
}

TEST(LetterCubesDustVeil, DrawsOnlyWhereThePictureShowsAndSamplesAsWholeTilesWould) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Veil");
    const std::vector<uint8_t> rgba = Page();
    auto sprite = std::make_shared<tivra::Sprite>();
    sprite->texture = tivra::Texture::FromPixels(kPageW, kPageH, tivra::TextureFormat::Rgba8, rgba, "dust");
    sprite->rect = kRect;
    sprite->pixelsPerUnit = 16;
    sprite->pivot = {0.3f, 0.6f};

    const std::vector<RectF> parts = VisibleParts(rgba, kPageW, kPageH, kRect);
    ASSERT_FALSE(parts.empty());
    float area = 0;
    for (const RectF& p : parts) {
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.XMax() <= kRect.width && p.YMax() <= kRect.height);
        area += p.width * p.height;
    }
    EXPECT_LT(area, 0.5f * kRect.width * kRect.height);
    EXPECT_TRUE(VisibleParts(std::vector<uint8_t>(rgba.size(), 0), kPageW, kPageH, kRect).empty());
    // A picture that doesn't lie on its page, or a short page, gives none: the veil then draws whole tiles.
    EXPECT_TRUE(VisibleParts(rgba, kPageW, kPageH, {20, 3, 32, 30}).empty());
    EXPECT_TRUE(VisibleParts({1, 2, 3}, kPageW, kPageH, kRect).empty());

    // Two and a half tiles across and not quite two down, so the last ones are cut.
    auto configure = [&](tivra::SpriteRenderer& r) {
        r.sprite = sprite;
        r.drawMode = tivra::SpriteDrawMode::Tiled;
        r.size = {2.5f * kRect.width / 16, 1.8f * kRect.height / 16};
    };
    auto* whole = scene.CreateObject("Whole")->AddComponent<tivra::SpriteRenderer>();
    configure(*whole);
    auto* veil = scene.CreateObject("Veil")->AddComponent<DustVeilRenderer>();
    configure(*veil);
    veil->parts = parts;
    const std::vector<Quad> tiles = Paint(*whole), drawn = Paint(*veil);
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_GT(drawn.size(), 0u);

    int shown = 0, inParts = 0;
    for (const Quad& tile : tiles) {
        for (float y = tile.lo.y + 0.013f; y < tile.hi.y; y += 0.021f) {
            for (float x = tile.lo.x + 0.007f; x < tile.hi.x; x += 0.019f) {
                const Vec2 p{x, y};
                const Vec2 uv = tile.UvAt(p);
                const Quad* part = nullptr;
                for (const Quad& q : drawn) {
                    if (q.Holds(p)) {
                        part = &q;
                    }
                }
                if (part) {
                    ++inParts;
                    const Vec2 at = part->UvAt(p);
                    ASSERT_NEAR(at.x, uv.x, 1e-5f) << x << ", " << y;
                    ASSERT_NEAR(at.y, uv.y, 1e-5f) << x << ", " << y;
                }
                if (ReadsAlpha(rgba, uv)) {
                    ++shown;
                    ASSERT_NE(part, nullptr) << "a pixel that shows dust is left out at " << x << ", " << y;
                }
            }
        }
    }
    // Dots in every tile, the page's neighbour at each left edge among them; most of the tiles left out.
    EXPECT_GT(shown, 30);
    EXPECT_GT(inParts, shown);
    int all = 0;
    for (const Quad& tile : tiles) {
        all += int(((tile.hi.x - tile.lo.x) / 0.019f) * ((tile.hi.y - tile.lo.y) / 0.021f));
    }
    EXPECT_LT(inParts, all / 2);

    // Drawn any other way, it is a sprite like any other.
    veil->flipX = true;
    EXPECT_EQ(Paint(*veil).size(), tiles.size());
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeLexitileCubes
