/*
 * Answers colour queries from the inherited activeColorScheme pointer, which is tested first
 * because it may be null.
 */
#include "games/klondike/cards/color_scheme.h"

namespace Tivra3PrimeKlondike {

tivra::Color ColorConfig::GetUpdatedColor(ColorType index) const {
    if (!activeColorScheme) {
        return tivra::Color::White();
    }
    return index == ColorType::Accent ? activeColorScheme->Accent : activeColorScheme->Background;
}

}  // namespace Tivra3PrimeKlondike
