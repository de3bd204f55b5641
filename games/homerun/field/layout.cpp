#include "games/homerun/field/layout.h"

namespace Tivra3PrimeBaseball::Layout {

tivra::Vec3 BillboardSlot(int slot) {
    // A gentle arc: the end boards stand a little nearer than the middle ones.
    const float x = -22.5f + 9.0f * float(slot);
    const float z = 84.0f - 0.01f * x * x;
    return {x, 5.5f, z};
}

tivra::Vec3 PowerupSpot(int slot) {
    tivra::Vec3 board = BillboardSlot(slot);
    return {board.x, board.y + 5.2f, board.z - 1.0f};
}

}  // namespace Tivra3PrimeBaseball::Layout
