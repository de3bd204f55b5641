#include "services/avatars.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/image_decode.h"

namespace tivra_services {

namespace {

struct Rgb {
    float r, g, b;
};

Rgb Hue(float h, float s, float v) {
    const float c = v * s;
    const float x = c * (1 - std::fabs(std::fmod(h * 6, 2.0f) - 1));
    const float m = v - c;
    const int sector = static_cast<int>(h * 6) % 6;
    const Rgb table[6] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const Rgb t = table[sector];
    return {t.r + m, t.g + m, t.b + m};
}

}  // namespace

std::vector<std::uint8_t> AvatarPng(std::uint32_t id, int size) {
    std::uint32_t h = id * 2654435761u;
    auto next = [&h] {
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h & 0xffff) / 65535.0f;
    };
    const float hue = next();
    const Rgb top = Hue(hue, 0.55f, 0.95f);
    const Rgb bottom = Hue(std::fmod(hue + 0.08f, 1.0f), 0.75f, 0.6f);
    const Rgb skin = Hue(0.07f + 0.04f * next(), 0.35f + 0.3f * next(), 0.95f - 0.35f * next());
    const float smile = 0.35f + 0.4f * next();
    tivra::DecodedImage image;
    image.width = image.height = size;
    image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const float n = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / n - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / n - 0.5f;
            const float t = static_cast<float>(y) / n;
            Rgb c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t};
            // The face, two eyes and a smile.
            const float face = std::hypot(u, v + 0.02f);
            if (face < 0.3f) {
                c = skin;
                const float shade = std::clamp((face - 0.22f) / 0.08f, 0.0f, 1.0f) * 0.18f;
                c = {c.r - shade, c.g - shade, c.b - shade};
            }
            for (float side : {-0.1f, 0.1f}) {
                if (std::hypot(u - side, v + 0.07f) < 0.035f) {
                    c = {0.12f, 0.1f, 0.16f};
                }
            }
            const float mouth = std::hypot(u, v - 0.02f);
            if (v > 0.04f && std::fabs(mouth - 0.13f) < 0.018f && std::fabs(u) < smile * 0.25f) {
                c = {0.55f, 0.15f, 0.2f};
            }
            const std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
            image.rgba[at + 0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
            image.rgba[at + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
            image.rgba[at + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
            image.rgba[at + 3] = 255;
        }
    }
    return tivra::EncodePng(image);
}

}  // namespace tivra_services
