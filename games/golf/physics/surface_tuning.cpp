/*
 * Looks up the per-surface tunings by the surface's number and copies their colours into the
 * hole's debug palette.
 */
#include "games/golf/physics/surface_tuning.h"

#include <stdexcept>

namespace Tivra3PrimeGolf {

const SurfaceTuning& SurfaceTuningLibrary::GetSurfaceTuning(ESurfaceType type) const {
    // A negative type would turn into a huge index here, so the one comparison covers both ends.
    const size_t index = size_t(type);
    if (index >= surfaceTunings.size()) {
        throw std::out_of_range("SurfaceTuningLibrary.GetSurfaceTuning: no tuning for the surface");
    }
    return surfaceTunings[index];
}

Hole::DebugPalette SurfaceTuningLibrary::DebugPalette(float waterHeight) const {
    Hole::DebugPalette palette;
    // Stops at the shorter list; palette entries beyond it keep their defaults.
    for (size_t i = 0; i < palette.surfaces.size() && i < surfaceTunings.size(); ++i) {
        palette.surfaces[i] = surfaceTunings[i].debugColor;
    }
    palette.water = waterDebugColor;
    palette.waterHeight = waterHeight;
    return palette;
}

}  // namespace Tivra3PrimeGolf
