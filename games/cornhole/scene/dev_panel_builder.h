#pragma once
// The developer's shot panel and the timing's meter HUD on the interface canvas, hidden from the start (the game
// never opens them).

#include "engine/ui/ui.h"

namespace Tivra3PrimeCornhole {

class CornholeUI;

void BuildDevShotPanel(tivra::Ui canvas, CornholeUI& ui);
// The meter HUD of the timing, hidden likewise: its input grabber would take every touch of play.
void BuildTripleClickHUD(tivra::Ui canvas, CornholeUI& ui);

}  // namespace Tivra3PrimeCornhole
