/*
 * Ends the round for a lone survivor: a death arms the check, which runs at once and again on new
 * furthest rows until the target is met.
 */
#include "games/penguin/world/last_man_standing_game_logic.h"

#include <algorithm>

#include "engine/core/format.h"

namespace Tivra3PrimeGlaciby {

const std::string& LastManStandingGameLogic::GetWinText() {
    return ShippedTexts().lastManStandingWinRandomizedText.GetRandomText();
}

void LastManStandingGameLogic::HandleLocalPlayerCharacterPositionUpdate(Vector2Int from, Vector2Int to) {
    ReportMove(from, to);
    // ReachFurthest stands first so that it runs on every move; after checkAutoWin it would be
    // skipped until the win is armed.
    if (ReachFurthest(to.y, to.y) && checkAutoWin) {
        CheckAutoWin();
    }
}

void LastManStandingGameLogic::HandleAnyCharacterDeath() {
    GameLogic::HandleAnyCharacterDeath();
    if (alivePlayerCount == 1 && !local->IsDead()) {
        checkAutoWin = true;
        CheckAutoWin();
    }
}

void LastManStandingGameLogic::CheckAutoWin() {
    int highest = 0;
    for (const auto& r : remotes) {
        highest = std::max(highest, r->CurrentGridPosition().y);
    }
    // Rivals at rows 4 and 7 give 8, so drawing level at 7 does not win; with no rivals it is 1.
    const int target = 1 + highest;
    if (!autoWinShown) {
        autoWinShown = true;
        if (events.banner) {
            events.banner(tivra::Format("LAST PENGUIN STANDING\nMAKE IT TO ROW {0}", target), 1.5f, true);
        }
    }
    if (_maxPlayerCharacterDistance >= target) {
        checkAutoWin = false;
        GameOverNextFrame(true);
    }
}

std::shared_ptr<GameScore> LastManStandingGameLogic::ComputeScore() {
    return std::make_shared<LastManStandingGameScore>(now, RoundedDistance(), gameWon);
}

}  // namespace Tivra3PrimeGlaciby
