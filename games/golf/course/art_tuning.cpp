/*
 * Turns colours into hexadecimal text and holds the one set of golf colours. GameArt fills the
 * ramps on its first call and hands out the same object from then on, while the text helpers need
 * no state.
 */
#include "games/golf/course/art_tuning.h"

#include <algorithm>
#include <cmath>

namespace Tivra3PrimeGolf {

using tivra::Color;

std::string ArtTuning::GetColorHex(Color color) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const float channel : {color.r, color.g, color.b}) {
        // Clamping keeps the value within 0 to 255, so both digit lookups stay inside the table. A
        // channel of 0.5 gives 127.5, rounded to 128, or "80".
        const int value = int(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
        hex += kDigits[value >> 4];
        hex += kDigits[value & 15];
    }
    return hex;
}

std::string ArtTuning::GetColorHexTMPTag(Color color) {
    return "<color #" + GetColorHex(color) + ">";
}

Color ArtTuning::SuccessColor(int index) const {
    // Without this return the clamp below would get an upper bound of -1, under its lower one.
    if (clrSuccessRange.empty()) {
        return Color::White();
    }
    return clrSuccessRange[size_t(std::clamp(index, 0, int(clrSuccessRange.size()) - 1))];
}

const ArtTuning& GameArt() {
    static const ArtTuning kArt = [] {
        ArtTuning art;
        // From over par through par, birdie and eagle to an albatross or an ace.
        art.clrSuccessRange = {Color::Hex(0xff7a59), Color::Hex(0xffffff), Color::Hex(0x7be07a), Color::Hex(0xffd447),
                               Color::Hex(0xff6bd6)};
        // Same order and length as the bright ramp, so one index suits both.
        art.clrSuccessRangeDark = {Color::Hex(0xb8442a), Color::Hex(0x9aa0a6), Color::Hex(0x2f8f3a),
                                   Color::Hex(0xb88a12), Color::Hex(0xa8338a)};
        // From easy to hard.
        art.clrDifficultyRange = {Color::Hex(0x7be07a), Color::Hex(0xffd447), Color::Hex(0xffa03c),
                                  Color::Hex(0xff5a5f)};
        art.clrDifficultyRangeDark = {Color::Hex(0x2f8f3a), Color::Hex(0xb88a12), Color::Hex(0xb8602a),
                                      Color::Hex(0xa8333a)};
        art.clrWindEffect = {Color::Hex(0xffffff), Color::Hex(0xd8ecff), Color::Hex(0xa9d2ff)};
        return art;
    }();
    return kArt;
}

}  // namespace Tivra3PrimeGolf
