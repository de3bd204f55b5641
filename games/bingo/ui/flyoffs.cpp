/*
 * Gives the shared fly-off manager Bingo's tuning library and its label outline colour.
 */
#include "games/bingo/ui/flyoffs.h"

#include "games/bingo/ui/screen_style.h"

namespace Tivra3PrimeLoteria {

void UseBingoFlyoffs(FlyoffManager& manager) {
    manager.library = ShippedFlyoffTuning();
    manager.outline = Style::kInk;
}

}  // namespace Tivra3PrimeLoteria
