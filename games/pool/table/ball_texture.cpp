/*
 * Paints the game's pictures pixel by pixel in memory. The ball, cloth and wood go through Canvas,
 * which blends colours as floats and turns them into opaque bytes in Make. The ring, arrows,
 * cross, light and shine instead fill a white RGBA buffer and write its alpha bytes alone. Shapes
 * are mostly worked out as distances at pixel centres, hence the + 0.5, and clamped ramps turn a
 * distance into a soft edge. BallTexture shares a ball's picture between its holders; the other
 * picture functions draw anew on each call.
 */
#include "games/pool/table/ball_texture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Tivra3PrimePool {

using tivra::Color;
using tivra::Vec2;

namespace {

using Stroke = std::vector<Vec2>;

// Step 24 lands on step 0 again and closes the ring. Strokes are open polylines, so without this
// 25th point a gap of 15 degrees would stay.
std::vector<Stroke> Ring(Vec2 centre, Vec2 radius) {
    Stroke s;
    for (int i = 0; i <= 24; ++i) {
        const float a = 2 * 3.14159265f * float(i) / 24;
        s.push_back(centre + Vec2(std::cos(a) * radius.x, std::sin(a) * radius.y));
    }
    return {s};
}

// Digits as strokes in a box 1 wide and 1.6 high, y up.
std::vector<Stroke> Digit(int d) {
    switch (d) {
        case 0:
            return Ring({0.5f, 0.8f}, {0.42f, 0.78f});
        case 1:
            return {{{0.22f, 1.25f}, {0.55f, 1.6f}, {0.55f, 0}}};
        case 2:
            return {{{0.07f, 1.2f},
                     {0.22f, 1.5f},
                     {0.5f, 1.6f},
                     {0.8f, 1.5f},
                     {0.92f, 1.2f},
                     {0.8f, 0.9f},
                     {0.07f, 0},
                     {0.95f, 0}}};
        case 3:
            return {{{0.1f, 1.45f}, {0.4f, 1.6f}, {0.75f, 1.55f}, {0.9f, 1.3f}, {0.75f, 0.95f}, {0.4f, 0.86f}},
                    {{0.4f, 0.86f}, {0.8f, 0.75f}, {0.95f, 0.45f}, {0.8f, 0.1f}, {0.45f, 0}, {0.08f, 0.15f}}};
        case 4:
            return {{{0.72f, 0}, {0.72f, 1.6f}, {0.05f, 0.48f}, {0.97f, 0.48f}}};
        case 5:
            return {{{0.88f, 1.6f},
                     {0.17f, 1.6f},
                     {0.1f, 0.9f},
                     {0.5f, 1.0f},
                     {0.85f, 0.85f},
                     {0.95f, 0.45f},
                     {0.8f, 0.1f},
                     {0.45f, 0},
                     {0.08f, 0.15f}}};
        case 6:
            return {{{0.82f, 1.5f},
                     {0.5f, 1.6f},
                     {0.2f, 1.4f},
                     {0.07f, 0.8f},
                     {0.1f, 0.3f},
                     {0.5f, 0},
                     {0.85f, 0.2f},
                     {0.93f, 0.55f},
                     {0.75f, 0.9f},
                     {0.45f, 0.95f},
                     {0.12f, 0.7f}}};
        case 7:
            return {{{0.05f, 1.6f}, {0.95f, 1.6f}, {0.38f, 0}}};
        case 8: {
            auto top = Ring({0.5f, 1.2f}, {0.34f, 0.38f});
            auto bottom = Ring({0.5f, 0.42f}, {0.42f, 0.42f});
            top.push_back(bottom.front());
            return top;
        }
        default: {
            // A 9, or any value without a case of its own, is the 6 given half a turn about the
            // box's centre (0.5, 0.8): the point (0.82, 1.5) goes to (0.18, 0.1).
            std::vector<Stroke> six = Digit(6);
            for (Stroke& s : six) {
                for (Vec2& p : s) {
                    p = {1 - p.x, 1.6f - p.y};
                }
            }
            return six;
        }
    }
}

// Squared, so that the nearest of many segments takes one square root.
float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // This is the squared length, which the division below needs to give `t` as a share of the
    // segment. The clamp keeps the nearest point between the ends, and a segment of no length
    // measures to `a` instead of dividing by zero.
    const float len = glm::dot(ab, ab);
    const float t = len > 0 ? std::clamp(glm::dot(p - a, ab) / len, 0.0f, 1.0f) : 0;
    const Vec2 d = p - (a + ab * t);
    return glm::dot(d, d);
}

// A channel from 0 to 1 as a byte, rounded half away from zero; the fraction of a float at most 255 is exact, so
// this is the library's rounding without its call.
uint8_t ChannelByte(float v) {
    const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    // Half goes up: 0.5 gives 127.5 and so 128. The clamp ends at 255 with no fraction, so the
    // added 1 cannot wrap the byte.
    const int whole = int(x);
    return uint8_t(whole + (x - float(whole) >= 0.5f ? 1 : 0));
}

// Starts white and keeps floats, so that several soft blends on one pixel are rounded once, in
// Make.
struct Canvas {
    int w, h;
    std::vector<float> rgb;
    Canvas(int w, int h) : w(w), h(h), rgb(size_t(w) * size_t(h) * 3, 1.0f) {}
    // Pixels outside the picture are dropped, so callers may run over its edge. The share `a` is
    // limited only from below: above 1 it would overshoot the colour, so callers clamp it first.
    void Blend(int x, int y, Color c, float a) {
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) {
            return;
        }
        float* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
        p[0] += (c.r - p[0]) * a;
        p[1] += (c.g - p[1]) * a;
        p[2] += (c.b - p[2]) * a;
    }
    tivra::TexturePtr Make(const char* name, bool repeat) const {
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
        const float* from = rgb.data();
        uint8_t* to = px.data();
        for (size_t i = 0; i < size_t(w) * size_t(h); ++i, from += 3, to += 4) {
            to[0] = ChannelByte(from[0]);
            to[1] = ChannelByte(from[1]);
            to[2] = ChannelByte(from[2]);
            to[3] = 255;
        }
        auto t = tivra::Texture::FromPixels(w, h, tivra::TextureFormat::Rgba8, px, name);
        if (repeat) {
            t->SetWrap(tivra::TextureWrap::Repeat);
        }
        return t;
    }
};

// One number in a white disc centred at (cx, cy) in pixels.
void NumberDisc(Canvas& c, float cx, float cy, float radius, int number) {
    // For radius 19 a digit is 19.95 pixels high, which makes the scale about 12.5 and the advance
    // 14.3; two digits span 26.8 and are centred together on cx. The layout knows one or two
    // digits, so it serves numbers up to 99.
    std::vector<Stroke> strokes;
    const int digits = number >= 10 ? 2 : 1;
    const float height = radius * 1.05f;
    const float scale = height / 1.6f;
    const float advance = scale * 1.15f;
    const float width = scale + advance * float(digits - 1);
    for (int k = 0; k < digits; ++k) {
        const int d = digits == 2 ? (k == 0 ? number / 10 : number % 10) : number;
        for (Stroke s : Digit(d)) {
            for (Vec2& p : s) {
                // The glyph's y grows with the row, so row 0 is the bottom of the picture.
                p = Vec2(cx - width / 2 + advance * float(k) + p.x * scale, cy - height / 2 + p.y * scale);
            }
            strokes.push_back(s);
        }
    }
    const float stroke = scale * 0.2f;
    // Ink reaches no further than half a pixel past a stroke's width: outside the strokes' box so widened, no
    // distance needs working out.
    Vec2 inkMin(1e9f), inkMax(-1e9f);
    for (const Stroke& s : strokes) {
        for (const Vec2& p : s) {
            inkMin = glm::min(inkMin, p);
            inkMax = glm::max(inkMax, p);
        }
    }
    inkMin -= Vec2(stroke + 1);
    inkMax += Vec2(stroke + 1);
    for (int y = int(cy - radius - 2); y <= int(cy + radius + 2); ++y) {
        for (int x = int(cx - radius - 2); x <= int(cx + radius + 2); ++x) {
            const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            // Full up to half a pixel inside the radius and gone half a pixel outside: 18.5 and
            // 19.5 for radius 19.
            const float disc = std::clamp(radius - glm::length(p - Vec2(cx, cy)) + 0.5f, 0.0f, 1.0f);
            c.Blend(x, y, Color::Hex(0xfbf7ee), disc);
            // A number of 0 leaves the disc blank, which DrawBall uses for the cue ball.
            if (number <= 0 || p.x < inkMin.x || p.y < inkMin.y || p.x > inkMax.x || p.y > inkMax.y) {
                continue;
            }
            // The nearest of all the segments is found first and inked once; blending segment by
            // segment would darken the soft edges where they meet.
            float nearest = 1e18f;
            for (const Stroke& s : strokes) {
                for (size_t i = 1; i < s.size(); ++i) {
                    nearest = std::min(nearest, SegmentDistanceSquared(p, s[i - 1], s[i]));
                }
            }
            c.Blend(x, y, Color::Hex(0x14161c), std::clamp(stroke - std::sqrt(nearest) + 0.5f, 0.0f, 1.0f));
        }
    }
}

tivra::TexturePtr DrawBall(int id) {
    // Twice as wide as high, for a full turn round against half a turn from pole to pole, so a
    // disc drawn round at the equator stays round on the ball.
    const int w = 256, h = 128;
    Canvas c(w, h);
    const Color colour = BallColor(id);
    const bool stripe = id > 8;
    for (int y = 0; y < h; ++y) {
        const float lat = (float(y) + 0.5f) / float(h) - 0.5f;  // -0.5 .. 0.5 pole to pole
        for (int x = 0; x < w; ++x) {
            if (id == 0) {
                c.Blend(x, y, colour, 1);
            } else if (!stripe) {
                c.Blend(x, y, colour, 1);
            } else {
                // The band covers the middle; the soft edge keeps it from aliasing on a small ball.
                const float band = std::clamp((0.2f - std::abs(lat)) * float(h) + 0.5f, 0.0f, 1.0f);
                // The pale ground goes down first and the band is blended over it. Half the band
                // is 25.6 rows: row 37 gets none of the colour, row 38 gets 0.6 and row 39 all of
                // it.
                c.Blend(x, y, Color::Hex(0xf7f4ea), 1);
                c.Blend(x, y, colour, band);
            }
        }
    }
    if (id == 0) {
        // The cue ball's two small red dots show its spin.
        NumberDisc(c, w * 0.25f, h * 0.5f, 5, 0);
        for (float cx : {w * 0.25f, w * 0.75f}) {
            for (int y = h / 2 - 6; y <= h / 2 + 6; ++y) {
                for (int x = int(cx) - 6; x <= int(cx) + 6; ++x) {
                    const float a = std::clamp(
                        4.5f - glm::length(Vec2(float(x) + 0.5f - cx, float(y) + 0.5f - h / 2.0f)), 0.0f, 1.0f);
                    c.Blend(x, y, Color::Hex(0xd8262a), a);
                }
            }
        }
    } else {
        NumberDisc(c, w * 0.25f, h * 0.5f, 19, id);
        NumberDisc(c, w * 0.75f, h * 0.5f, 19, id);
    }
    return c.Make("pool_ball", false);
}

}  // namespace

Color BallColor(int id) {
    static const uint32_t kColours[] = {0xf7f4ea, 0xf6c218, 0x1f4fc4, 0xd8262a, 0x5b2a98,
                                        0xf07a18, 0x178a4a, 0x8a1f24, 0x15161a};
    // A number no ball of the set carries is drawn plain white.
    if (id < 0 || id > 15) {
        return Color(1, 1, 1, 1);
    }
    // A striped ball reuses the colour eight below its number, so 9 takes entry 1 and 15 takes
    // entry 7. The range test has to come first, as the table holds nine entries.
    return Color::Hex(kColours[id > 8 ? id - 8 : id]);
}

tivra::TexturePtr BallTexture(int id) {
    // Weak references let a picture live only while someone holds it: balls with one number share
    // it, and it is drawn again when asked for after the last holder let go. An id outside the
    // array has no slot and gets a fresh picture on each call.
    static std::weak_ptr<tivra::Texture> kept[kBallPictures];
    if (id < 0 || id >= kBallPictures) {
        return DrawBall(id);
    }
    tivra::TexturePtr texture = kept[id].lock();
    if (!texture) {
        texture = DrawBall(id);
        kept[id] = texture;
    }
    return texture;
}

tivra::TexturePtr ClothTexture(Color colour) {
    // The ripples' step of 1.57 is close to a quarter turn, so the weave repeats about every four
    // pixels. The 64 hold 16 such repeats, which lets the weave carry on across a repeated tile.
    const int n = 64;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // A soft weave: two crossing ripples and a fixed speckle.
            const float weave = 0.035f * std::sin(float(x) * 1.57f) * std::sin(float(y) * 1.57f);
            const uint32_t hash = uint32_t(x * 73856093) ^ uint32_t(y * 19349663);
            const float speckle = float(hash % 97) / 97.0f * 0.05f - 0.025f;
            // Weave and speckle together keep this between about 0.94 and 1.06. A bright channel
            // may pass 1 here, and ChannelByte cuts it off.
            const float k = 1 + weave + speckle;
            c.Blend(x, y, Color(colour.r * k, colour.g * k, colour.b * k, 1), 1);
        }
    }
    return c.Make("pool_cloth", true);
}

tivra::TexturePtr WoodTexture() {
    const int w = 128, h = 32;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Streaks run along x, about 14 rows apart, and the inner sine shifts them by up to
            // 2.7 rows so that they wander. The result stays within 0 to 1, as the mix of dark and
            // light needs.
            const float grain =
                0.5f + 0.5f * std::sin(float(y) * 0.45f + 1.2f * std::sin(float(x) * 0.05f + float(y) * 0.11f));
            const Color dark = Color::Hex(0x3a160c), light = Color::Hex(0x6b2e16);
            c.Blend(x, y,
                    Color(dark.r + (light.r - dark.r) * grain, dark.g + (light.g - dark.g) * grain,
                          dark.b + (light.b - dark.b) * grain, 1),
                    1);
        }
    }
    return c.Make("pool_wood", true);
}

tivra::TexturePtr GlowRingTexture() {
    // White, so that a sprite's colour tints it; the ring's core is opaque and its glow fades out to both sides.
    const int size = 128;
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4, 255);
    const float half = float(size) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float r = std::hypot(float(x) + 0.5f - half, float(y) + 0.5f - half) / half;
            const float off = std::abs(r - kGlowRingRadius);
            // Opaque up to 0.025 from the ring's line and gone at 0.045, in units of half the
            // picture: about 1.6 and 2.9 pixels.
            const float core = std::clamp((0.035f - off) / 0.02f + 0.5f, 0.0f, 1.0f);
            // The last factor takes the glow to nothing between 0.96 and 1, so that it cannot end
            // in a visible cut at the picture's border.
            const float glow =
                0.55f * std::exp(-off * off / (2 * 0.05f * 0.05f)) * std::clamp((1 - r) / 0.04f, 0.0f, 1.0f);
            px[(size_t(y) * size_t(size) + size_t(x)) * 4 + 3] = uint8_t(std::lround(std::max(core, glow) * 255.0f));
        }
    }
    return tivra::Texture::FromPixels(size, size, tivra::TextureFormat::Rgba8, std::move(px), "pool_glow_ring");
}

tivra::TexturePtr ArrowTexture() {
    const int size = 64;
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // A chevron: two strokes meeting at the top, 0..1 across and up the tile.
            const float u = (float(x) + 0.5f) / float(size) - 0.5f;
            const float v = (float(y) + 0.5f) / float(size);
            const float apex = 0.72f - std::abs(u) * 0.9f;
            const float d = std::abs(v - apex);
            // Solid within 0.06 of the stroke's line and gone at 0.1, with the sides ending 0.36
            // from the middle. The line falls from 0.72 to about 0.4 there, so the ink stays
            // between about 0.3 and 0.82 up the tile and repeated tiles show separate arrows.
            const float edge =
                std::clamp((0.1f - d) / 0.04f, 0.0f, 1.0f) * std::clamp((0.36f - std::abs(u)) / 0.04f, 0.0f, 1.0f);
            px[(size_t(y) * size_t(size) + size_t(x)) * 4 + 3] = uint8_t(std::lround(edge * 255.0f));
        }
    }
    return tivra::Texture::FromPixels(size, size, tivra::TextureFormat::Rgba8, std::move(px), "pool_aim_arrow");
}

tivra::TexturePtr RotationArrowTexture() {
    const int size = 128;
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4, 255);
    const float half = float(size) / 2;
    const float kTwoPi = 6.2831853f;
    // Radians, growing from +x towards +y. The open 1.25 round angle 0 leaves room for the head,
    // which starts at the arc's end near 5.53.
    const float start = 0.5f, end = kTwoPi - 0.75f;
    const Vec2 tip(std::cos(end) * kGlowRingRadius, std::sin(end) * kGlowRingRadius);
    const Vec2 along(-std::sin(end), std::cos(end)), across(std::cos(end), std::sin(end));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 q((float(x) + 0.5f - half) / half, (float(y) + 0.5f - half) / half);
            const float r = glm::length(q);
            float a = std::atan2(q.y, q.x);
            // atan2 gives -pi to pi, while the arc is laid out from 0 to two pi: -1 becomes 5.28
            // and so falls on the arc.
            if (a < 0) {
                a += kTwoPi;
            }
            const float off = std::abs(r - kGlowRingRadius);
            const bool onArc = a >= start && a <= end;
            const float core = onArc ? std::clamp((0.04f - off) / 0.02f + 0.5f, 0.0f, 1.0f) : 0.0f;
            const float glow = onArc ? 0.5f * std::exp(-off * off / (2 * 0.05f * 0.05f)) : 0.0f;
            // The head: a triangle from the arc's end, pointing on round the ring.
            const float u = glm::dot(q - tip, along), v = glm::dot(q - tip, across);
            // Half the head's width shrinks from 0.15 at the tip of the arc to 0.075 midway and 0
            // at 0.24 ahead. Starting 0.02 behind the arc's end laps the two over each other, so
            // no gap shows.
            const float head = u >= -0.02f && u <= 0.24f
                                   ? std::clamp((0.15f * (1 - u / 0.24f) - std::abs(v)) / 0.02f, 0.0f, 1.0f)
                                   : 0.0f;
            const float alpha = std::max({core, glow, head}) * std::clamp((1 - r) / 0.03f, 0.0f, 1.0f);
            px[(size_t(y) * size_t(size) + size_t(x)) * 4 + 3] = uint8_t(std::lround(alpha * 255.0f));
        }
    }
    return tivra::Texture::FromPixels(size, size, tivra::TextureFormat::Rgba8, std::move(px), "pool_rotation_arrow");
}

tivra::TexturePtr PlacementCrossTexture() {
    const int size = 128;
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4, 255);
    const float half = float(size) / 2;
    // A soft-edged band of this half width round a segment, 0 outside.
    auto band = [](float distance, float width) { return std::clamp((width - distance) / 0.02f + 0.5f, 0.0f, 1.0f); };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (float(x) + 0.5f - half) / half, v = (float(y) + 0.5f - half) / half;
            // The picture is the same in all four quarters, so absolute values let one bracket and
            // one pair of arms serve for all.
            const float au = std::abs(u), av = std::abs(v);
            // The four corner brackets of a square at 0.78, each arm a third of its side.
            const float c = 0.78f, arm = 0.26f;
            float corner = 0;
            // This arm runs from 0.52 to 0.81; the 0.03 past the corner lets it meet the upright
            // arm in a filled corner.
            if (au >= c - arm && au <= c + 0.03f && av <= c + 0.03f) {
                corner = std::max(corner, band(std::abs(av - c), 0.05f));
            }
            if (av >= c - arm && av <= c + 0.03f && au <= c + 0.03f) {
                corner = std::max(corner, band(std::abs(au - c), 0.05f));
            }
            // The cross at the centre, its arms stopping short of the middle so the spot itself shows.
            const float reach = 0.34f, gap = 0.1f;
            float cross = 0;
            if (au >= gap && au <= reach) {
                cross = std::max(cross, band(av, 0.045f));
            }
            if (av >= gap && av <= reach) {
                cross = std::max(cross, band(au, 0.045f));
            }
            const float alpha = std::max(corner, cross);
            px[(size_t(y) * size_t(size) + size_t(x)) * 4 + 3] = uint8_t(std::lround(alpha * 255.0f));
        }
    }
    return tivra::Texture::FromPixels(size, size, tivra::TextureFormat::Rgba8, std::move(px), "pool_placement_cross");
}

tivra::TexturePtr TableLightTexture() {
    const int w = 64, h = 128;
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (float(x) + 0.5f) / float(w) * 2 - 1, v = (float(y) + 0.5f) / float(h) * 2 - 1;
            // Strongest along the cushions, a faint wash over the middle of the cloth.
            const float edge = std::min(1 - std::abs(u), (1 - std::abs(v)) * 2);
            // Gives 1 at the rim, about 0.51 where `edge` is 0.16 and 0.22 in the middle. The
            // distance along v is doubled because the picture is twice as high as wide, which
            // makes the bright rim equally broad on all sides.
            const float a = 0.22f + 0.78f * std::exp(-std::max(edge, 0.0f) / 0.16f);
            px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] = uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
        }
    }
    return tivra::Texture::FromPixels(w, h, tivra::TextureFormat::Rgba8, std::move(px), "pool_table_light");
}

tivra::TexturePtr ShineTexture() {
    const int size = 32;
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4, 255);
    const float half = float(size) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float r = std::hypot(float(x) + 0.5f - half, float(y) + 0.5f - half) / half;
            // The corners lie beyond r = 1, and without the clamp the square below would light
            // them up again. Halfway out the square leaves 0.25, a byte of 64.
            const float a = std::clamp(1 - r, 0.0f, 1.0f);
            px[(size_t(y) * size_t(size) + size_t(x)) * 4 + 3] = uint8_t(std::lround(a * a * 255.0f));
        }
    }
    return tivra::Texture::FromPixels(size, size, tivra::TextureFormat::Rgba8, std::move(px), "pool_aim_shine");
}

}  // namespace Tivra3PrimePool
