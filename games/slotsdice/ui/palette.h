#pragma once
// The cabinet's palette, a dark casino purple with gold trim, and the rimmed plate its panels stand on.

#include "engine/core/math.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeSlotsDice {

inline const tivra::Color kGold = tivra::Color::Hex(0xffd54a);
inline const tivra::Color kGoldDeep = tivra::Color::Hex(0xf59e0b);
inline const tivra::Color kCream = tivra::Color::Hex(0xfff7e6);
inline const tivra::Color kInk = tivra::Color::Hex(0x1c1033);

// A two-tone plate with a rim and a drop shadow; `gloss` lights its upper half.
inline tivra::BoxLook Plate(tivra::Color top, tivra::Color bottom, float radius, float rimWidth, tivra::Color rim,
                            float gloss = 0) {
    return {.top = top,
            .bottom = bottom,
            .radius = radius,
            .borderWidth = rimWidth,
            .border = rim,
            .shadow = true,
            .gloss = gloss};
}

}  // namespace Tivra3PrimeSlotsDice
