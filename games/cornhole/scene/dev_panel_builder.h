#pragma once
// The developer's shot panel on the interface canvas, hidden from the start (the game never opens it).

#include "engine/ui/ui.h"

namespace Tivra3PrimeCornhole {

class CornholeUI;

void BuildDevShotPanel(tivra::Ui canvas, CornholeUI& ui);

}  // namespace Tivra3PrimeCornhole
