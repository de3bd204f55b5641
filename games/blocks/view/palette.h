#pragma once
// The game's colours: the eleven piece colours, the greyed and prefilled ones, and the board's.

#include "engine/core/math.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeTilepath::Palette {

tivra::Color Piece(int colorIndex);
tivra::BoxLook CellLook(int colorIndex);
tivra::BoxLook EmptyCellLook();
tivra::BoxLook PreviewLook(int colorIndex, bool fits);
tivra::BoxLook BonusLook();
tivra::BoxLook TimeLook();
tivra::BoxLook BoardLook();
tivra::BoxLook BackgroundLook(bool night);

}  // namespace Tivra3PrimeTilepath::Palette
