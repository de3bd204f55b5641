#include "games/golf/physics/surface_tuning.h"

#include <stdexcept>

namespace Tivra3PrimeGolf {

const SurfaceTuning& SurfaceTuningLibrary::GetSurfaceTuning(ESurfaceType type) const {
    const size_t index = size_t(type);
    if (index >= surfaceTunings.size()) {
        throw std::out_of_range("SurfaceTuningLibrary.GetSurfaceTuning: no tuning for the surface");
    }
    return surfaceTunings[index];
}

}  // namespace Tivra3PrimeGolf
