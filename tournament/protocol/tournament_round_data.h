#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tournament/protocol/rep_containers.h"
#include "tournament/protocol/rep_data.h"

namespace TivProtoBroker {

// One round of a tournament: its seed, its players with their scores and states, the cut and its times.
class TournamentRoundData : public RepData<TournamentRoundData> {
public:
    enum class EPlayerRoundState : std::int32_t {
        Idle = 0,
        Playing = 1,
        Complete_Indeterminate = 2,
        Complete_MadeCut = 3,
        Complete_MissedCut = 4,
    };
    enum class ERoundState : std::int32_t { Unstarted = 0, HalfStarted = 1, Live = 2, Complete = 3 };

    static const RecordSchema kSchema;
    static constexpr std::int32_t VARKEY_Seed = 3000;
    static constexpr std::int32_t VARKEY_Players = 3001;
    static constexpr std::int32_t VARKEY_PlayerScores = 3002;
    static constexpr std::int32_t VARKEY_PlayerStates = 3003;
    static constexpr std::int32_t VARKEY_CutTarget = 3004;
    static constexpr std::int32_t VARKEY_IsFinalRound = 3005;
    static constexpr std::int32_t VARKEY_RoundState = 3006;
    static constexpr std::int32_t VARKEY_RoundStartTime = 3007;
    static constexpr std::int32_t VARKEY_RoundSoftCloseTime = 3008;
    static constexpr std::int32_t VARKEY_RoundHardCloseTime = 3009;
    static constexpr std::int32_t VARKEY_ExpectedPayoutCents = 3010;
    static constexpr std::int32_t VARKEY_HardSyncStartPlayersReadyCount = 3011;
    static constexpr std::int32_t VARKEY_HardSyncStartTime = 3012;

    // Its id is the round index; its context follows from the root's.
    TournamentRoundData(std::int32_t id, std::int32_t rootContext);

    std::uint32_t Seed = 0;
    ProtoRepList<std::int32_t> Players{this, VARKEY_Players};
    ProtoRepList<std::int32_t> PlayerScores{this, VARKEY_PlayerScores};
    ProtoRepList<EPlayerRoundState> PlayerStates{this, VARKEY_PlayerStates};
    std::int32_t CutTarget = 0;
    bool IsFinalRound = false;
    ERoundState RoundState = ERoundState::Unstarted;
    float RoundStartTime = 0.0f;
    float RoundSoftCloseTime = 0.0f;
    float RoundHardCloseTime = 0.0f;
    std::int32_t ExpectedPayoutCents = 0;
    std::int32_t HardSyncStartPlayersReadyCount = 0;
    float HardSyncStartTime = 0.0f;

    // Kept by the client, never replicated.
    std::vector<std::int32_t> PlayerRanks;  // rank per slot, 0 the best
    std::int32_t lastExpectedPayoutCents = 0;
    bool HasPayoutChangedDuePotentialTie = false;
    std::optional<float> RoundStartTimeLocal;

    bool InTheMoney() const { return ExpectedPayoutCents > 0; }

    // Gives every slot of Players a score and a state.
    void EnsureNoMixedScores();
    void CheckForPayoutChangesDueToPotentialTies();
    // Ranks the slots by score, highest first; equal scores get consecutive ranks in slot order.
    void RebuildRanks();

    void SetDirty_Seed() { SetDirty(VARKEY_Seed); }
    void SetDirty_CutTarget() { SetDirty(VARKEY_CutTarget); }
    void SetDirty_IsFinalRound() { SetDirty(VARKEY_IsFinalRound); }
    void SetDirty_RoundState() { SetDirty(VARKEY_RoundState); }
    void SetDirty_RoundStartTime() { SetDirty(VARKEY_RoundStartTime); }
    void SetDirty_RoundSoftCloseTime() { SetDirty(VARKEY_RoundSoftCloseTime); }
    void SetDirty_RoundHardCloseTime() { SetDirty(VARKEY_RoundHardCloseTime); }
    void SetDirty_ExpectedPayoutCents() { SetDirty(VARKEY_ExpectedPayoutCents); }
    void SetDirty_HardSyncStartPlayersReadyCount() { SetDirty(VARKEY_HardSyncStartPlayersReadyCount); }
    void SetDirty_HardSyncStartTime() { SetDirty(VARKEY_HardSyncStartTime); }
    // Lists mark their elements: Players.MarkDirty(i) and so on.

    std::string ToString() const;
};

std::string EnumName(TournamentRoundData::EPlayerRoundState value);
std::string EnumName(TournamentRoundData::ERoundState value);

}  // namespace TivProtoBroker
