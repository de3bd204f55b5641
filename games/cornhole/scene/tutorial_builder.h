#pragma once
// The tutorial's places over the interface and the field, with their ring looks, its tooltips' two looks and its
// finger pointers at the pull.

#include "engine/ui/ui.h"

namespace Tivra3PrimeCornhole {

class CHWorld;
class CornholeUI;

void BuildTutorial(tivra::Ui canvas, CornholeUI& ui, CHWorld& world);

}  // namespace Tivra3PrimeCornhole
