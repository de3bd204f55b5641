#pragma once
// The default mode: hop as far as you dare, take the egg's baby to a nest, and hold CASH OUT to bank it all; a fall
// scores nothing.

#include "games/penguin/world/game_logic.h"

namespace Tivra3PrimeGlaciby {

class InfiniteGameLogic : public GameLogic {
public:
    InfiniteGameLogic(GameDataLocker& config, const GameTuningSO& tuning, uint32_t seed, RunEvents events)
        : GameLogic(config, tuning, seed, std::move(events)) {}

    void HandleExtractionInputStart() override { StartExtraction(); }
    void HandleExtractionInputEnd() override { CancelExtraction(); }
    const std::string& GetWinText() override;

protected:
    void HandleLocalCharacterDeathStart(ECharacterAction action) override;
    // After a fall outside a cash-out the tip says how to bank the distance, with the button.
    void DisplayDeathTip(const RandomizedTextSO& deathTips) override;
    // A cash-out in progress holds the blizzard off; its release decides.
    void HandleTimeOver() override;
    // A snow plough's knock-back or an orca's blow lifts the penguin off its cash-out.
    void HandleLocalCharacterKnockbackStart() override { CancelExtraction(); }
    void HandleLocalCharacterSuspendedOnAir() override { CancelExtraction(); }
    void HandleLocalCharacterFollowerAdded(EBodyType bodyType) override;
    // Every nest glows while the penguin has a baby to bring.
    void HandleLocalCharacterFollowerCountUpdate(int count) override;
    void OnFollowerRescueSuccess(tivra::Vec3 nestWorldPosition) override;
    std::shared_ptr<GameScore> ComputeScore() override;
    int PartialScore() const override;
    void HandleExtraction(float dt) override;

private:
    void StartExtraction();
    void CancelExtraction();
    void CompleteExtraction();
};

}  // namespace Tivra3PrimeGlaciby
