#pragma once
// The banners' layers and looks over the game, and the turn's scoring panel whose rows are banners too.

#include "engine/ui/ui.h"

namespace Tivra3PrimeCornhole {

class CornholeUI;

void BuildCallouts(tivra::Ui canvas, CornholeUI& ui);
void BuildComboPanel(tivra::Ui canvas, CornholeUI& ui);

}  // namespace Tivra3PrimeCornhole
