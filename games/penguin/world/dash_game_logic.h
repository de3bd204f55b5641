#pragma once
// The dash: a race to a seeded finish row, its time score falling a tenth of a second at a time from the start.

#include "games/penguin/world/game_logic.h"

namespace Tivra3PrimeGlaciby {

class DashGameLogic : public GameLogic {
public:
    DashGameLogic(GameDataLocker& config, const GameTuningSO& tuning, uint32_t seed, RunEvents events)
        : GameLogic(config, tuning, seed, std::move(events)) {}

    void OnSuperTournamentDataUpdated(const RoundView& round, const std::string& localId) override {
        UpdateRoundStandings(round, localId);
    }
    const std::string& GetWinText() override;

protected:
    // The race's timer runs from the start.
    void HandleGameStart() override;
    // The race counts the rounded distance; the first hop onto the finish row finishes.
    void HandleLocalPlayerCharacterPositionUpdate(Vector2Int from, Vector2Int to) override;
    std::shared_ptr<GameScore> ComputeScore() override;
};

}  // namespace Tivra3PrimeGlaciby
