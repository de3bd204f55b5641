/*
 * Paints a player's portrait from nothing but the id and returns it as PNG bytes. The id is hashed
 * into a set of features, and a pure function then gives the colour at a point of the picture for
 * those features. The entry point averages nine such points for each pixel and encodes the result.
 * No state is kept between calls, so a picture is drawn again each time it is asked for.
 */
#include "services/avatars.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/image_decode.h"

namespace tivra_services {

namespace {

struct Rgb {
    float r, g, b;
};

// Turns hue, saturation and value, each from 0 to 1, into RGB. The hue must not be negative, since
// it picks the table row. For h = 0.5, s = v = 1 the sector is 3 and x = c = 1, which gives {0, 1,
// 1}, cyan. The final % 6 brings h = 1 back to red.
Rgb Hue(float h, float s, float v) {
    const float c = v * s;
    const float x = c * (1 - std::fabs(std::fmod(h * 6, 2.0f) - 1));
    const float m = v - c;
    const int sector = static_cast<int>(h * 6) % 6;
    const Rgb table[6] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const Rgb t = table[sector];
    return {t.r + m, t.g + m, t.b + m};
}

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Shade(Rgb c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}

// Points exactly on the rim count as outside.
bool InEllipse(float u, float v, float cx, float cy, float rx, float ry) {
    const float du = (u - cx) / rx, dv = (v - cy) / ry;
    return du * du + dv * dv < 1;
}

// One player's look, drawn from the id: the backdrop, the shirt, the skin, the hair and the face.
struct Look {
    Rgb top, bottom, shirt, skin, hair;
    int hairStyle = 0;  // 0 short, 1 long, 2 a bun, 3 curls, 4 none
    bool glasses = false;
    bool happyEyes = false;
    float smile = 0.5f;
};

// Each call of next() moves the hash on, so the features depend on the order of the draws: one
// added or removed in the middle changes all that follow. Id 0 stays 0 through each step, so its
// draws are all 0: a red backdrop, short hair of the first colour, glasses, laughing eyes and the
// narrowest smile, 0.35.
Look LookOf(std::uint32_t id) {
    std::uint32_t h = id * 2654435761u;
    auto next = [&h] {
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        // Both ends, 0 and 1, can occur.
        return static_cast<float>(h & 0xffff) / 65535.0f;
    };
    static constexpr std::array<Rgb, 7> kHair = {{{0.12f, 0.09f, 0.08f},
                                                  {0.36f, 0.22f, 0.12f},
                                                  {0.62f, 0.3f, 0.14f},
                                                  {0.9f, 0.74f, 0.38f},
                                                  {0.72f, 0.72f, 0.76f},
                                                  {0.3f, 0.42f, 0.9f},
                                                  {0.88f, 0.36f, 0.62f}}};
    Look look;
    const float hue = next();
    look.top = Hue(hue, 0.55f, 0.95f);
    look.bottom = Hue(std::fmod(hue + 0.08f, 1.0f), 0.75f, 0.6f);
    look.shirt = Hue(std::fmod(hue + 0.45f + 0.2f * next(), 1.0f), 0.6f, 0.85f);
    look.skin = Hue(0.07f + 0.04f * next(), 0.35f + 0.3f * next(), 0.95f - 0.4f * next());
    // The factor sits just below 7 so that a draw of exactly 1 gives index 6 and stays inside the
    // table. The 4.999 below does the same for the five hair styles.
    look.hair = kHair[static_cast<std::size_t>(next() * 6.999f)];
    look.hairStyle = static_cast<int>(next() * 4.999f);
    look.glasses = next() < 0.25f;
    look.happyEyes = next() < 0.3f;
    look.smile = 0.35f + 0.4f * next();
    return look;
}

// The colour at a point of the picture, u and v from -0.5 to 0.5, v downwards.
Rgb Sample(const Look& look, float u, float v) {
    // Layers are painted from back to front, and a later one replaces the colour below it. The
    // order therefore decides what hides what: the face covers the upper neck, and the fringe,
    // eyes and glasses lie over the face.
    Rgb c = Mix(look.top, look.bottom, v + 0.5f);
    // Shoulders in a shirt, and the neck.
    if (InEllipse(u, v, 0, 0.58f, 0.4f, 0.26f)) {
        // The shade starts at v = 0.35 and falls to 0.85 at the bottom edge, v = 0.5.
        c = Shade(look.shirt, 1.0f - 0.25f * std::clamp(v - 0.35f, 0.0f, 1.0f) * 4);
    }
    if (std::fabs(u) < 0.075f && v > 0.12f && v < 0.36f) {
        c = Shade(look.skin, 0.82f);
    }
    const float faceX = 0, faceY = -0.03f, faceR = 0.24f;
    // Long hair falls behind the face to the shoulders.
    if (look.hairStyle == 1 && InEllipse(u, v, 0, 0.03f, 0.3f, 0.34f) && v < 0.3f) {
        c = Shade(look.hair, 0.85f);
    }
    if (look.hairStyle == 2 && InEllipse(u, v, 0, -0.31f, 0.1f, 0.09f)) {
        c = look.hair;
    }
    const float face = std::hypot(u - faceX, v - faceY);
    if (face < faceR) {
        // The skin is even out to 70% of the radius, 0.168, and then darkens to 0.86 at the rim,
        // which makes the face look round.
        c = Shade(look.skin, 1.0f - std::clamp((face - faceR * 0.7f) / (faceR * 0.3f), 0.0f, 1.0f) * 0.14f);
        // Rosy cheeks.
        for (float side : {-0.13f, 0.13f}) {
            if (std::hypot(u - side, v - 0.04f) < 0.04f) {
                c = Mix(c, {0.95f, 0.45f, 0.45f}, 0.35f);
            }
        }
    }
    // Hair over the top of the head: a fringe that dips at the sides, curls, or none.
    const float hairR = faceR + 0.03f;
    const bool onHead = std::hypot(u - faceX, v - faceY) < hairR;
    // At the middle the fringe ends at v = -0.13; at u = 0.2 it reaches down to -0.094. Style 3
    // has its own curls below, and style 4 meets no hair branch at all.
    if (look.hairStyle <= 2 && onHead && v < faceY - 0.1f + 0.9f * u * u) {
        c = look.hair;
    }
    if (look.hairStyle == 3) {
        for (int k = 0; k < 7; ++k) {
            // Seven discs run along an arch from 0.08 to 0.92 of a half turn. The sine is
            // subtracted because v grows downwards.
            const float a = 3.14159265f * (0.08f + 0.84f * static_cast<float>(k) / 6.0f);
            const float cx = faceX - std::cos(a) * faceR * 0.95f, cy = faceY - std::sin(a) * faceR * 0.85f;
            if (std::hypot(u - cx, v - cy) < 0.075f) {
                c = Shade(look.hair, k % 2 ? 0.9f : 1.0f);
            }
        }
    }
    // The eyes: dots, or closed in a laugh.
    for (float side : {-0.085f, 0.085f}) {
        const float ex = u - side, ey = v + 0.03f;
        if (look.happyEyes) {
            // Keeping the upper half of a thin ring gives an arched, closed eye.
            if (ey < 0 && std::fabs(std::hypot(ex, ey + 0.005f) - 0.028f) < 0.009f) {
                c = {0.12f, 0.1f, 0.16f};
            }
        } else if (std::hypot(ex, ey) < 0.03f) {
            // The white glint lies up and to the left of the eye's centre.
            c = std::hypot(ex + 0.01f, ey + 0.01f) < 0.009f ? Rgb{1, 1, 1} : Rgb{0.12f, 0.1f, 0.16f};
        }
        if (look.glasses && std::fabs(std::hypot(ex, ey) - 0.058f) < 0.011f) {
            c = {0.1f, 0.1f, 0.14f};
        }
    }
    // The bridge reaches to u = 0.03 on both sides and so overlaps the rings, whose inner edges
    // come to about 0.016.
    if (look.glasses && std::fabs(u) < 0.03f && std::fabs(v + 0.04f) < 0.008f) {
        c = {0.1f, 0.1f, 0.14f};
    }
    // The smile.
    const float mouth = std::hypot(u, v - 0.0f);
    // The mouth is the lower part of a ring of radius 0.12 around the picture's centre. The smile
    // sets how far it reaches sideways: 0.5 allows u up to 0.11.
    if (v > 0.05f && std::fabs(mouth - 0.12f) < 0.016f && std::fabs(u) < look.smile * 0.22f) {
        c = {0.55f, 0.15f, 0.2f};
    }
    return c;
}

}  // namespace

std::vector<std::uint8_t> AvatarPng(std::uint32_t id, int size) {
    const Look look = LookOf(id);
    tivra::DecodedImage image;
    image.width = image.height = size;
    image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const float n = static_cast<float>(size);
    // Three by three samples a pixel smooth the shapes' edges.
    constexpr int kSamples = 3;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The samples sit at 1/6, 1/2 and 5/6 of the pixel. Dividing by the size makes
                    // the drawing independent of the resolution.
                    const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / n - 0.5f;
                    const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / n - 0.5f;
                    const Rgb c = Sample(look, u, v);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            const float k = 1.0f / (kSamples * kSamples);
            const std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
            image.rgba[at + 0] = static_cast<std::uint8_t>(std::clamp(sum.r * k, 0.0f, 1.0f) * 255);
            image.rgba[at + 1] = static_cast<std::uint8_t>(std::clamp(sum.g * k, 0.0f, 1.0f) * 255);
            image.rgba[at + 2] = static_cast<std::uint8_t>(std::clamp(sum.b * k, 0.0f, 1.0f) * 255);
            image.rgba[at + 3] = 255;
        }
    }
    return tivra::EncodePng(image);
}

}  // namespace tivra_services
