#pragma once
// The infinite dash, a tournament round: a race by distance to row 999, ended for the slower by the round's cut.

#include "games/penguin/world/game_logic.h"

namespace Tivra3PrimeGlaciby {

class InfiniteDashGameLogic : public GameLogic {
public:
    InfiniteDashGameLogic(GameDataLocker& config, const GameTuningSO& tuning, uint32_t seed, RunEvents events)
        : GameLogic(config, tuning, seed, std::move(events)) {}

    void OnSuperTournamentDataUpdated(const RoundView& round, const std::string& localId) override {
        UpdateRoundStandings(round, localId);
    }
    const std::string& GetWinText() override;

protected:
    // The race counts the rounded distance; reaching row 999 finishes.
    void HandleLocalPlayerCharacterPositionUpdate(Vector2Int from, Vector2Int to) override;
    std::shared_ptr<GameScore> ComputeScore() override;
};

}  // namespace Tivra3PrimeGlaciby
