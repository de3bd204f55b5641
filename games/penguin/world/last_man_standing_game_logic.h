#pragma once
// The last penguin standing, a tournament round: outlive the others, then pass the furthest row any of them reached.

#include "games/penguin/world/game_logic.h"

namespace Tivra3PrimeGlaciby {

class LastManStandingGameLogic : public GameLogic {
public:
    LastManStandingGameLogic(GameDataLocker& config, const GameTuningSO& tuning, uint32_t seed, RunEvents events)
        : GameLogic(config, tuning, seed, std::move(events)) {}

    const std::string& GetWinText() override;

protected:
    // Once alone, every new furthest row is tested against the rivals' furthest.
    void HandleLocalPlayerCharacterPositionUpdate(Vector2Int from, Vector2Int to) override;
    // The fall that leaves the local penguin alone arms the win.
    void HandleAnyCharacterDeath() override;
    std::shared_ptr<GameScore> ComputeScore() override;

private:
    // The target is one row past the highest row of any rival, fallen or not; the banner names it once.
    void CheckAutoWin();
    bool checkAutoWin = false;
    bool autoWinShown = false;
};

}  // namespace Tivra3PrimeGlaciby
