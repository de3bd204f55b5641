/*
 * Defines how a tournament round is replicated and what the client derives from it. The field
 * table ties members to their wire keys and forms the schema through which generic code reaches
 * them. Players, PlayerScores and PlayerStates are parallel lists indexed by slot, but they can
 * differ in length, so EnsureNoMixedScores fills the gaps. RebuildRanks and the payout check
 * compute client-only values from the replicated ones, and have to be called again after those
 * change.
 */
#include "tournament/protocol/tournament_round_data.h"

#include <algorithm>
#include <array>
#include <utility>

#include "tournament/protocol/globals.h"
#include "tournament/protocol/rep_fields.h"

namespace TivProtoBroker {
namespace {

using R = TournamentRoundData;
using namespace RepFields;

// A replicated member needs both a VARKEY constant and an entry here, since the schema is built
// from this table alone. Players is declared with the zig-zag S32 coding, the other two lists with
// plain U32, and both ends must agree on that choice.
constexpr std::array kFields = {
    RepVarInt<&R::Seed>("Seed", R::VARKEY_Seed),
    RepVarIntList<&R::Players, VarInt::EType::S32>("Players", R::VARKEY_Players),
    RepVarIntList<&R::PlayerScores, VarInt::EType::U32>("PlayerScores", R::VARKEY_PlayerScores)
        .RepGroup("RoundState")
        .DontRepInGame(),
    RepVarIntList<&R::PlayerStates, VarInt::EType::U32>("PlayerStates", R::VARKEY_PlayerStates)
        .RepGroup("RoundState")
        .DontRepInGame(),
    RepVarInt<&R::CutTarget>("CutTarget", R::VARKEY_CutTarget),
    RepBool<&R::IsFinalRound>("IsFinalRound", R::VARKEY_IsFinalRound),
    RepVarInt<&R::RoundState>("RoundState", R::VARKEY_RoundState),
    RepFloat<&R::RoundStartTime>("RoundStartTime", R::VARKEY_RoundStartTime),
    RepFloat<&R::RoundSoftCloseTime>("RoundSoftCloseTime", R::VARKEY_RoundSoftCloseTime),
    RepFloat<&R::RoundHardCloseTime>("RoundHardCloseTime", R::VARKEY_RoundHardCloseTime),
    RepInt<&R::ExpectedPayoutCents>("ExpectedPayoutCents", R::VARKEY_ExpectedPayoutCents),
    RepVarInt<&R::HardSyncStartPlayersReadyCount>("HardSyncStartPlayersReadyCount",
                                                  R::VARKEY_HardSyncStartPlayersReadyCount),
    RepFloat<&R::HardSyncStartTime>("HardSyncStartTime", R::VARKEY_HardSyncStartTime),
};

}  // namespace

const RecordSchema TournamentRoundData::kSchema = {"TournamentRoundData", kFields};

// Key 1018 is the root's Rounds entries variable.
TournamentRoundData::TournamentRoundData(std::int32_t id, std::int32_t rootContext)
    : RepData(id, ProtoBrokerGlobals::CombineHashCodes(rootContext, 1018, id)) {}

void TournamentRoundData::EnsureNoMixedScores() {
    // Pads all the way: ranking needs a score for every slot, and lists are bounded by the patch reader.
    while (PlayerScores.Count() < Players.Count()) {
        PlayerScores.Add(0);
    }
    while (PlayerStates.Count() < Players.Count()) {
        PlayerStates.Add(EPlayerRoundState::Idle);
    }
}

void TournamentRoundData::CheckForPayoutChangesDueToPotentialTies() {
    // Without a positive payout there is nothing to compare, and the flag keeps its last value.
    if (ExpectedPayoutCents < 1) {
        return;
    }
    if (lastExpectedPayoutCents != 0) {
        // The comparison is with the first positive payout seen, which is not moved forward
        // afterwards. After 500, a change to 400 sets the flag and a return to 500 clears it.
        HasPayoutChangedDuePotentialTie = ExpectedPayoutCents != lastExpectedPayoutCents;
    } else {
        lastExpectedPayoutCents = ExpectedPayoutCents;
    }
}

void TournamentRoundData::RebuildRanks() {
    std::vector<std::pair<std::size_t, std::int32_t>> slots;
    slots.reserve(Players.Count());
    for (std::size_t slot = 0; slot < Players.Count(); ++slot) {
        // The score list may be shorter than Players when this runs, so a missing score ranks as 0
        // without the list being padded.
        slots.emplace_back(slot, slot < PlayerScores.Count() ? PlayerScores[slot] : 0);
    }
    // Equal scores keep slot order, so that ranks do not depend on the sort's implementation.
    std::sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    // Turns the sorted order back into a rank per slot. Scores 10, 30, 10 sort to slots 1, 0, 2,
    // which gives ranks 1, 0, 2; with no players the result is empty.
    PlayerRanks.assign(slots.size(), 0);
    for (std::size_t position = 0; position < slots.size(); ++position) {
        PlayerRanks[slots[position].first] = static_cast<std::int32_t>(position);
    }
}

std::string TournamentRoundData::ToString() const {
    return "TournamentRound[Id:" + std::to_string(Id) + " State:" + EnumName(RoundState) +
           " Players:" + std::to_string(Players.Count()) + "]";
}

std::string EnumName(TournamentRoundData::EPlayerRoundState value) {
    using S = TournamentRoundData::EPlayerRoundState;
    switch (value) {
        case S::Idle:
            return "Idle";
        case S::Playing:
            return "Playing";
        case S::Complete_Indeterminate:
            return "Complete_Indeterminate";
        case S::Complete_MadeCut:
            return "Complete_MadeCut";
        case S::Complete_MissedCut:
            return "Complete_MissedCut";
    }
    // An enum can hold a number without a named enumerator, so such a value is printed as its
    // decimal number.
    return std::to_string(static_cast<int>(value));
}

std::string EnumName(TournamentRoundData::ERoundState value) {
    using S = TournamentRoundData::ERoundState;
    switch (value) {
        case S::Unstarted:
            return "Unstarted";
        case S::HalfStarted:
            return "HalfStarted";
        case S::Live:
            return "Live";
        case S::Complete:
            return "Complete";
    }
    // Same fallback as for player states: an unnamed value still gives readable text.
    return std::to_string(static_cast<int>(value));
}

}  // namespace TivProtoBroker
