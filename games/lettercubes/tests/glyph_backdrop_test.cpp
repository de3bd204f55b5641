// The glyph backdrop in two passes: the gradient's rows give its colours as the whole program worked them out at
// every pixel, and the glyphs' boxes hold every pixel that any glyph's strokes reach, in every cell of the view, as
// the grid drifts and at any screen shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/material.h"
#include "engine/gfx/painter.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/lettercubes/ui/backdrop.h"

namespace Tivra3PrimeLexitileCubes {
namespace {

using tivra::Vec2;
using tivra::Vec3;

float Fract(float x) {
    return x - std::floor(x);
}

float SmoothStep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The strokes of every kind of glyph at once, as the program draws them in a cell (0..1 of it): whatever any cell's
// glyph can show lies where this is above 0.
float AnyGlyph(Vec2 inCell) {
    const Vec2 p = inCell * 2.0f - 1.0f;
    float d = 1;
    d = std::min(d, std::abs(p.x + 0.45f) + std::max(std::abs(p.y) - 0.7f, 0.0f));
    d = std::min(d, std::abs(p.y - 0.7f) + std::max(std::abs(p.x) - 0.45f, 0.0f));
    d = std::min(d, std::abs(p.y) + std::max(std::abs(p.x) - 0.45f, 0.0f));
    d = std::min(d, std::abs(p.x - 0.45f) + std::max(std::abs(p.y) - 0.7f, 0.0f));
    d = std::min(d, std::abs(p.x - p.y * 0.6f) + std::max(std::abs(p.y) - 0.7f, 0.0f));
    return 1 - SmoothStep(0.08f, 0.16f, d);
}

struct Quad {
    Vec2 lo, hi, uvLo, uvHi;
    bool Holds(Vec2 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }
    Vec2 UvAt(Vec2 p) const { return uvLo + (p - lo) / (hi - lo) * (uvHi - uvLo); }
};

struct Shape {
    const char* name;
    float width, height;
};

TEST(LetterCubesGlyphBackdrop, ItsRowsAndGlyphBoxesGiveWhatTheWholeProgramDrew) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Backdrop");
    tivra::Material::SetGlobalColor("Gradient1_Top", tivra::Color(0.30f, 0.12f, 0.55f, 1));
    tivra::Material::SetGlobalColor("Gradient1_Bottom", tivra::Color(0.05f, 0.03f, 0.16f, 1));
    tivra::Material::SetGlobalColor("GlowColor", tivra::Color(0.40f, 0.10f, 0.30f, 1));
    auto* back = scene.CreateObject("Backdrop");
    back->SetLocalScale(Vec3(24, 10, 1));
    auto* renderer = back->AddComponent<GlyphBackdropRenderer>();
    renderer->sprite = tivra::Sprite::FromTexture(tivra::Texture::White(), 1);
    const tivra::Mat4 matrix = glm::scale(tivra::Mat4(1), Vec3(24, 10, 1));
    // The sprite's own picture coordinates at a point of the world, as the whole quad gave them to its pixels.
    const tivra::Sprite& sprite = *renderer->sprite;
    auto uvAt = [&](Vec2 p) { return sprite.Uv({p.x / 24 + 0.5f, p.y / 10 + 0.5f}); };

    const Shape shapes[] = {{"9:16", 540, 960}, {"9:21", 540, 1260}, {"3:4", 810, 1080}, {"16:9", 1280, 720}};
    const float times[] = {0, 3.7f, 181.25f, 5234.5f};
    for (const Shape& shape : shapes) {
        for (const float time : times) {
            SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(time));
            tivra::Material::SetGlobalFloat("_MatTime", time);
            tivra::Material::SetGlobalFloat("_Excitement", std::fmod(time, 1.0f));
            tivra::Material::SetGlobalFloat("_Flash", time > 100 ? 0.4f : 0);
            const float halfW = 5 * shape.width / shape.height;
            tivra::Painter painter;
            painter.Begin(glm::ortho(-halfW, halfW, -5.0f, 5.0f, -100.0f, 100.0f), 0);
            painter.BeginCapture();
            renderer->Paint(painter, {matrix, 1});
            const std::vector<tivra::Painter::Piece> pieces = painter.EndCapture();
            painter.End();
            ASSERT_EQ(pieces.size(), 2u);
            const tivra::Painter::Piece& rows = pieces[0];
            const tivra::Painter::Piece& glyphs = pieces[1];
            EXPECT_EQ(rows.material, renderer->material.get());
            EXPECT_EQ(glyphs.material, &renderer->GlyphMaterial());
            EXPECT_EQ(glyphs.material->blend, tivra::BlendMode::Additive);

            // The rows span the view, each vertex with the gradient of its height, and between two rows the
            // colour drawn is within a quarter of a level of the gradient's.
            Vec2 lo{1e9f}, hi{-1e9f};
            for (const tivra::Vertex& v : rows.vertices) {
                lo = glm::min(lo, Vec2(v.position));
                hi = glm::max(hi, Vec2(v.position));
                const Vec3 want = BackdropGradientAt(v.uv.y);
                ASSERT_NEAR(glm::distance(Vec3(v.params), want), 0, 1e-5f);
            }
            EXPECT_TRUE(lo.x <= -halfW && hi.x >= halfW && lo.y <= -5 && hi.y >= 5);
            for (size_t i = 2; i + 1 < rows.vertices.size(); i += 2) {
                const tivra::Vertex& below = rows.vertices[i - 2];
                const tivra::Vertex& above = rows.vertices[i];
                for (float t = 0.125f; t < 1; t += 0.125f) {
                    const Vec3 drawn = glm::mix(Vec3(below.params), Vec3(above.params), t);
                    const Vec3 want = BackdropGradientAt(glm::mix(below.uv.y, above.uv.y, t));
                    ASSERT_LT(glm::distance(drawn, want), 0.25f / 255) << "between rows " << i / 2 - 1;
                }
            }

            std::vector<Quad> boxes;
            for (size_t i = 0; i + 3 < glyphs.vertices.size(); i += 4) {
                const tivra::Vertex& a = glyphs.vertices[i];
                const tivra::Vertex& c = glyphs.vertices[i + 2];
                boxes.push_back({Vec2(a.position), Vec2(c.position), a.uv, c.uv});
            }
            // Few of the view's pixels need the glyphs' program.
            float area = 0;
            for (const Quad& q : boxes) {
                area += std::max(0.0f, std::min(q.hi.x, halfW) - std::max(q.lo.x, -halfW)) *
                        std::max(0.0f, std::min(q.hi.y, 5.0f) - std::max(q.lo.y, -5.0f));
            }
            EXPECT_LT(area, 0.65f * (2 * halfW) * 10);

            // Over a fine grid of the view: every point where a glyph shows is in a box that gives it the whole
            // quad's coordinates.
            int showing = 0;
            for (float y = -5 + 0.0031f; y < 5; y += 0.0173f) {
                for (float x = -halfW + 0.0027f; x < halfW; x += 0.0119f) {
                    const Vec2 p{x, y};
                    const Vec2 uv = uvAt(p);
                    const Vec2 grid{uv.x * GlyphBackdropRenderer::kColumns,
                                    uv.y * GlyphBackdropRenderer::kGridRows - time * GlyphBackdropRenderer::kDrift};
                    if (AnyGlyph({Fract(grid.x), Fract(grid.y)}) <= 0) {
                        continue;
                    }
                    ++showing;
                    const auto box =
                        std::find_if(boxes.begin(), boxes.end(), [&](const Quad& q) { return q.Holds(p); });
                    ASSERT_NE(box, boxes.end()) << "a glyph's stroke left out at " << x << ", " << y;
                    const Vec2 at = box->UvAt(p);
                    ASSERT_NEAR(at.x, uv.x, 1e-5f);
                    ASSERT_NEAR(at.y, uv.y, 1e-5f);
                }
            }
            EXPECT_GT(showing, 1000);
        }
    }
    tivra::Material::ClearGlobals();
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeLexitileCubes
