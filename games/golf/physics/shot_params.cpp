/*
 * Turns a shot context into short text, with a question mark for a type that has no name here.
 */
#include "games/golf/physics/shot_params.h"

namespace Tivra3PrimeGolf {

std::string ShotContextText(const ShotContext& context) {
    static const char* const kTypes[] = {"None", "Tee", "Strike", "Putt"};
    const int type = int(context.type);
    return std::string(type >= 0 && type <= 3 ? kTypes[type] : "?") + " [" + SurfaceName(context.surfaceType) + "]";
}

}  // namespace Tivra3PrimeGolf
