/*
 * Serves three linked files from memory by name: a manifest, the tutorial it points to and the
 * picture that the tutorial shows. The two texts are constants, while the picture is drawn on each
 * request with a few shape helpers and encoded as PNG. All shapes end in one blending function
 * that takes a coverage per pixel, which gives them smooth edges.
 */
#include "services/htp_pages.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/image_decode.h"

namespace tivra_services {

namespace {

struct Rgba {
    float r, g, b, a;
};

// Blends a colour over a pixel by its coverage.
void Put(tivra::DecodedImage& image, int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || coverage <= 0) {
        return;
    }
    const float k = std::clamp(coverage, 0.0f, 1.0f) * c.a;
    std::uint8_t* p =
        &image
             .rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
                   4];
    const float rgb[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        p[i] = static_cast<std::uint8_t>(std::clamp(p[i] / 255.0f * (1 - k) + rgb[i] * k, 0.0f, 1.0f) * 255);
    }
    p[3] = static_cast<std::uint8_t>(std::clamp(p[3] / 255.0f + k * (1 - p[3] / 255.0f), 0.0f, 1.0f) * 255);
}

// A rounded rectangle, its edge smoothed over a pixel.
void RoundRect(tivra::DecodedImage& image, float x0, float y0, float x1, float y1, float radius, Rgba c) {
    // One pixel more on each side leaves room for the soft edge.
    for (int y = static_cast<int>(y0) - 1; y <= static_cast<int>(y1) + 1; ++y) {
        for (int x = static_cast<int>(x0) - 1; x <= static_cast<int>(x1) + 1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float dx = std::max({x0 + radius - px, 0.0f, px - (x1 - radius)});
            const float dy = std::max({y0 + radius - py, 0.0f, py - (y1 - radius)});
            // The distance to the outline is negative inside. Coverage is then 1 from half a pixel
            // inside, 0.5 on the outline and 0 from half a pixel outside. A radius of at least 0.5
            // is needed for the middle to be fully covered.
            const float d = std::hypot(dx, dy) - radius;
            Put(image, x, y, c, 0.5f - d);
        }
    }
}

void Disc(tivra::DecodedImage& image, float cx, float cy, float radius, Rgba c) {
    // With the radius at half the side, the inner box shrinks to the centre point and a circle is
    // left.
    RoundRect(image, cx - radius, cy - radius, cx + radius, cy + radius, radius, c);
}

// A thick segment.
void Stroke(tivra::DecodedImage& image, float ax, float ay, float bx, float by, float width, Rgba c) {
    const int x0 = static_cast<int>(std::min(ax, bx) - width), x1 = static_cast<int>(std::max(ax, bx) + width);
    const int y0 = static_cast<int>(std::min(ay, by) - width), y1 = static_cast<int>(std::max(ay, by) + width);
    // This length is squared, which is what the projection below divides by. The two ends must
    // differ, or it would be 0.
    const float vx = bx - ax, vy = by - ay, length = vx * vx + vy * vy;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f - ax, py = static_cast<float>(y) + 0.5f - ay;
            // Clamping to the ends gives round caps. On a segment from 0 to 10 of width 3, a point
            // on its line at 12 takes t = 1, lies 2 - 1.5 = 0.5 outside and gets no colour.
            const float t = std::clamp((px * vx + py * vy) / length, 0.0f, 1.0f);
            const float d = std::hypot(px - t * vx, py - t * vy) - width / 2;
            Put(image, x, y, c, 0.5f - d);
        }
    }
}

// The standings of a round: four rows above the cut line with checks, two below with crosses.
std::string CutPicture() {
    tivra::DecodedImage image;
    image.width = 400;
    image.height = 260;
    // Zeros make the background fully transparent, so what lies behind the picture shows between
    // the rows.
    image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    const Rgba hues[6] = {{0.98f, 0.76f, 0.27f, 1}, {0.45f, 0.78f, 0.98f, 1}, {0.95f, 0.52f, 0.66f, 1},
                          {0.55f, 0.88f, 0.6f, 1},  {0.78f, 0.62f, 0.98f, 1}, {0.98f, 0.62f, 0.4f, 1}};
    for (int row = 0; row < 6; ++row) {
        const bool made = row < 4;
        // The extra 14 pixels open the gap for the cut line: the fourth row ends at 162 and the
        // fifth starts at 184, with the line from 169 to 174. The last row ends at 256, inside the
        // height of 260.
        const float top = 10 + static_cast<float>(row) * 40 + (made ? 0 : 14);
        RoundRect(image, 12, top, 388, top + 32, 12, made ? Rgba{1, 1, 1, 0.16f} : Rgba{0.05f, 0.05f, 0.12f, 0.35f});
        Disc(image, 34, top + 16, 12, hues[row]);
        Disc(image, 30, top + 13, 2, {0.1f, 0.1f, 0.15f, 1});
        Disc(image, 38, top + 13, 2, {0.1f, 0.1f, 0.15f, 1});
        // The name, and a score bar that shrinks down the standings.
        RoundRect(image, 56, top + 10, 56 + 120 - static_cast<float>(row) * 8, top + 22, 6, {1, 1, 1, 0.55f});
        // The bar of the last row is still 20 wide, more than twice its radius of 7.
        RoundRect(image, 250, top + 9, 330 - static_cast<float>(row) * 12, top + 23, 7, {1, 0.87f, 0.4f, 0.9f});
        if (made) {
            Disc(image, 364, top + 16, 12, {0.2f, 0.78f, 0.42f, 1});
            Stroke(image, 358, top + 16, 363, top + 21, 3, {1, 1, 1, 1});
            Stroke(image, 363, top + 21, 371, top + 11, 3, {1, 1, 1, 1});
        } else {
            Disc(image, 364, top + 16, 12, {0.92f, 0.28f, 0.36f, 1});
            Stroke(image, 359, top + 11, 369, top + 21, 3, {1, 1, 1, 1});
            Stroke(image, 369, top + 11, 359, top + 21, 3, {1, 1, 1, 1});
        }
    }
    // The cut line between the fourth and fifth rows.
    RoundRect(image, 6, 169, 394, 174, 2.5f, {1, 0.36f, 0.48f, 1});
    const std::vector<std::uint8_t> png = tivra::EncodePng(image);
    // Built from a range because PNG data contains zero bytes, at which a C string would end.
    return std::string(png.begin(), png.end());
}

}  // namespace

// Names must match exactly, case included; any other name gives no value.
std::optional<std::string> HtpFile(const std::string& name) {
    if (name == "DynamicHtpManifest.txt") {
        // The file name in this line and the image name in the tutorial must stay equal to the
        // names compared here, or the chain from manifest to picture breaks.
        return std::string("Survivor,1,survivor.json\n");
    }
    if (name == "survivor.json") {
        // The image size given here repeats the 400 by 260 pixels that the picture is drawn with,
        // so change both together.
        return std::string(R"({"Name": "Survivor", "Pages": [{"PrefabName": "Picture", "Title1": "SURVIVE THE CUT",)"
                           R"( "Text1": "Every round, everyone plays the same deal. Finish above the cut line to)"
                           R"( play the next round.", "Text2": "Ties on the line go through. The last player standing)"
                           R"( wins the tournament.", "Image1": "survivor_cut.png", "Image1OffsetX": 0,)"
                           R"( "Image1OffsetY": 96, "Image1SizeX": 400, "Image1SizeY": 260}]})");
    }
    if (name == "survivor_cut.png") {
        return CutPicture();
    }
    return std::nullopt;
}

}  // namespace tivra_services
