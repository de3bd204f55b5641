#pragma once
// The interface canvas: the title, the heads-up display, the aim and throw controls, the banners and the turn's panel,
// and the shared settings, how-to-play and end screens.

#include "engine/scene/scene.h"

namespace Tivra3PrimeCornhole {

class CHWorld;
class CornholeUI;

CornholeUI* BuildScreens(tivra::Scene& scene, CHWorld& world);

}  // namespace Tivra3PrimeCornhole
