/*
 * Turns a surface value into its enumerator's name through a table in enum order, answering "?"
 * for a value outside 0 to 12.
 */
#include "games/golf/course/surface_type.h"

namespace Tivra3PrimeGolf {

const char* SurfaceName(ESurfaceType type) {
    static const char* const kNames[] = {"Dirt",       "Sand",  "Green",       "Fringe",    "Fairway",
                                         "LightRough", "Rough", "OutOfBounds", "DeepRough", "Path",
                                         "Rock",       "_NUM",  "_INVALID"};
    const int i = int(type);
    return i >= 0 && i <= 12 ? kNames[i] : "?";
}

}  // namespace Tivra3PrimeGolf
