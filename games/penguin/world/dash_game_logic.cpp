/*
 * Times a race from the start to a finish row and scores it by the seconds taken.
 */
#include "games/penguin/world/dash_game_logic.h"

namespace Tivra3PrimeGlaciby {

const std::string& DashGameLogic::GetWinText() {
    return ShippedTexts().dashWinRandomizedText.GetRandomText();
}

void DashGameLogic::HandleGameStart() {
    GameLogic::HandleGameStart();
    startTime = now;
    if (events.timerRunning) {
        events.timerRunning(true);
    }
}

void DashGameLogic::HandleLocalPlayerCharacterPositionUpdate(Vector2Int from, Vector2Int to) {
    ReportMove(from, to);
    const int d = RoundedDistance();
    // ReachFurthest stands first because it also records the progress. It refuses a distance
    // already reached and a run not yet started, so hopping back and forth on the finish row
    // doesn't finish twice.
    if (ReachFurthest(d, to.y) && d >= FinishLineRowIndex()) {
        HandleLocalCharacterFinishLine();
    }
}

std::shared_ptr<GameScore> DashGameLogic::ComputeScore() {
    return std::make_shared<DashGameScore>(timeElapsed, RoundedDistance(), gameWon, config.ScoreLostPerSecond.Get());
}

}  // namespace Tivra3PrimeGlaciby
