/*
 * Ends a race at its finish row and scores it by the rounded distance and whether it was won.
 */
#include "games/penguin/world/infinite_dash_game_logic.h"

namespace Tivra3PrimeGlaciby {

const std::string& InfiniteDashGameLogic::GetWinText() {
    return ShippedTexts().dashWinRandomizedText.GetRandomText();
}

void InfiniteDashGameLogic::HandleLocalPlayerCharacterPositionUpdate(Vector2Int from, Vector2Int to) {
    ReportMove(from, to);
    const int d = RoundedDistance();
    // ReachFurthest stands first so that it also runs for moves short of the finish.
    if (ReachFurthest(d, to.y) && d >= FinishLineRowIndex()) {
        HandleLocalCharacterFinishLine();
    }
}

std::shared_ptr<GameScore> InfiniteDashGameLogic::ComputeScore() {
    return std::make_shared<InfiniteDashGameScore>(RoundedDistance(), gameWon);
}

}  // namespace Tivra3PrimeGlaciby
