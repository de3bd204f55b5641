/*
 * Writes a placement out as text, for example "AddPieceInputEvent(4 at 2,7)" for piece 4.
 */
#include "games/blocks/model/events.h"

namespace Tivra3PrimeTilepath {

std::string AddPieceInputEvent::ToString() const {
    return "AddPieceInputEvent(" + std::to_string(PieceId) + " at " + std::to_string(X) + "," + std::to_string(Y) + ")";
}

}  // namespace Tivra3PrimeTilepath
