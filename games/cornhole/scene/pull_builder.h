#pragma once
// The pull's widgets on the throw controls: the gate with its lines on the release line, the power bar, the
// calibrating ticks, the loft marker and the arc box on the track, the side-up bubble and the handle's readouts.

#include "engine/ui/ui.h"

namespace Tivra3PrimeCornhole {

class CornholeUI;

void BuildPullWidgets(tivra::Ui area, tivra::Ui track, tivra::Ui gateLine, tivra::Ui handle, CornholeUI& ui);

}  // namespace Tivra3PrimeCornhole
