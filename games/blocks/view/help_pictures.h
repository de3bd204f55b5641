#pragma once
// The pictures on the how-to-play pages, drawn with the board's own cells, pieces and tiles.

#include "engine/ui/ui.h"

namespace Tivra3PrimeTilepath {

// The pages' pictures in the order the pages are shown: the four rules, then the two turbo pages.
constexpr int kHelpPictures = 6;
void BuildHelpPicture(tivra::Ui area, int index);

}  // namespace Tivra3PrimeTilepath
