#pragma once
// The bar of a HUD's prize meter, built inside its panel: a dark track across the panel's left, its fill growing
// from the left, and the prize held now at the right; the meter component on the panel, with both wired to it.

#include "engine/core/math.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeCommon {

class PrizeMeter;

// `meter` is the panel (sized and drawn by the game); `fillColour` the bar's colour.
PrizeMeter* BuildPrizeMeterBar(tivra::Ui meter, tivra::Color fillColour);

}  // namespace Tivra3PrimeCommon
