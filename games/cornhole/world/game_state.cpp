/*
 * Turns the observed indexes into the current round, turn and bonus throw, giving null or Invalid
 * when an index lies outside its list, as before the rounds are populated.
 */
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {

RoundData* GameState::CurrentRound() {
    const int i = RoundIndex.Get();
    return i >= 0 && i < int(Rounds.size()) ? &Rounds[size_t(i)] : nullptr;
}

TurnData* GameState::CurrentTurn() {
    RoundData* round = CurrentRound();
    const int i = TurnIndex.Get();
    return round && i >= 0 && i < int(round->Turns.size()) ? &round->Turns[size_t(i)] : nullptr;
}

EScoringEventType GameState::CurrentBonusThrow() const {
    const int i = BonusThrowIndex.Get();
    return i >= 0 && i < int(BonusThrows.size()) ? BonusThrows[size_t(i)] : EScoringEventType::Invalid;
}

int GameState::GetNextBagLayer() {
    const int layer = BagLayer;
    // After 11 comes 0, so the layers handed out run from 0 to 11.
    BagLayer = (BagLayer + 1) % 12;
    return layer;
}

}  // namespace Tivra3PrimeCornhole
