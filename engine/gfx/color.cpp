/*
 * Turns hex colour text into float colours and packs float colours into the four bytes of a
 * vertex, keeping no state between calls.
 */
#include "engine/gfx/color.h"

#include <algorithm>
#include <cmath>

namespace tivra {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

uint32_t Byte(float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool ParseColor(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#')
        text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8)
        return false;
    // `out` stays as it was until every digit has been read.
    int digits[8];
    for (size_t i = 0; i < text.size(); ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0)
            return false;
    }
    if (text.size() == 3) {
        // Doubles each digit, as 16 * d + d is 17 * d: the c of "fc0" gives 12 * 17 = 204, the
        // same as "cc".
        out = Rgba8(digits[0] * 17, digits[1] * 17, digits[2] * 17);
        return true;
    }
    int alpha = text.size() == 8 ? digits[6] * 16 + digits[7] : 255;
    out = Rgba8(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5], alpha);
    return true;
}

uint32_t PackColor(const Color& c) {
    // Red takes the lowest byte, so little-endian memory reads R, G, B, A.
    return Byte(c.r) | Byte(c.g) << 8 | Byte(c.b) << 16 | Byte(c.a) << 24;
}

}  // namespace tivra
