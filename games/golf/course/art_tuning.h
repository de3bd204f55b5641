#pragma once
// The golf colours the interface and the round share: ramps from poor to great for results and difficulty, the wind's
// colours, and their text forms for callouts and rich labels.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Tivra3PrimeGolf {

class ArtTuning {
public:
    std::vector<tivra::Color> clrWindEffect, clrDifficultyRange, clrDifficultyRangeDark, clrSuccessRange,
        clrSuccessRangeDark;

    // Six upper-case hexadecimal digits RRGGBB; alpha is left out.
    static std::string GetColorHex(tivra::Color color);
    // "<color #RRGGBB>", the colour tag of a rich label.
    static std::string GetColorHexTMPTag(tivra::Color color);
    // The entry of the success ramp, the index held inside it (white for an empty ramp).
    tivra::Color SuccessColor(int index) const;
};

// The game's colours.
const ArtTuning& GameArt();

}  // namespace Tivra3PrimeGolf
