/*
 * Moves and repaints the two boards in answer to game events. Listen hooks a board to the field
 * side and to the board look, and neither handler is registered before that call. On East the
 * target stands at boardPosition unturned and the near board at -boardPosition turned by 180
 * degrees; any other side swaps the two places and turns.
 */
#include "games/cornhole/physics/board.h"

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {

namespace {

// The target board stands at the field side's end facing the throwers; the near board at the other end.
void Place(tivra::SceneObject& object, float z, float yaw) {
    object.SetPosition({0, 0, z});
    object.SetRotation(tivra::AngleAxis(yaw, {0, 1, 0}));
}

}  // namespace

void Board::Listen(GameState& state, GameDelegates& delegates) {
    state.CurrentFieldSide.Changed.Add(this, &Board::OnCurrentFieldSideChanged);
    delegates.BoardMaterialUpdated.Add(this, &Board::OnBoardMaterialUpdated);
}

void Board::OnCurrentFieldSideChanged(EFieldSide side) {
    Place(Owner(), side == EFieldSide::East ? boardPosition : -boardPosition, side == EFieldSide::East ? 0.0f : 180.0f);
}

void Board::OnBoardMaterialUpdated(const std::string& look) {
    // An empty look or an unset paintLook leaves the present paint as it is.
    if (!look.empty() && paintLook) {
        paintLook(look);
    }
}

void NearBoard::Listen(GameState& state, GameDelegates& delegates) {
    state.CurrentFieldSide.Changed.Add(this, &NearBoard::OnCurrentFieldSideChanged);
    delegates.BoardMaterialUpdated.Add(this, &NearBoard::OnBoardMaterialUpdated);
}

void NearBoard::OnCurrentFieldSideChanged(EFieldSide side) {
    Place(Owner(), side == EFieldSide::East ? -boardPosition : boardPosition, side == EFieldSide::East ? 180.0f : 0.0f);
}

void NearBoard::OnBoardMaterialUpdated(const std::string& look) {
    if (!look.empty() && paintLook) {
        paintLook(look);
    }
}

}  // namespace Tivra3PrimeCornhole
