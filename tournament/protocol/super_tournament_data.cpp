/*
 * Describes the root record for replication and answers questions about its rounds. kFields ties
 * each replicated member to its key and, for some, to the event that goes with it. Players and
 * rounds take two rows each, a key set and a dictionary. CurrentRoundData and HasRoundRepped only
 * read the maps, while OnRepImplicitUpdates has every held round refresh what it derives from its
 * data.
 */
#include "tournament/protocol/super_tournament_data.h"

#include <array>

#include "tournament/protocol/rep_fields.h"

namespace TivProtoBroker {
namespace {

using S = SuperTournamentData;
using namespace RepFields;

// One DictOps serves both the key set row and the dictionary row, so the two work on the same map.
// It has to be a namespace-scope object, because kFields is constexpr and stores its address.
constexpr DictOps kPlayers = DictOpsFor<&S::Players, S::VARKEY_Players_KEYS, S::VARKEY_Players>::Make("player");
constexpr DictOps kRounds = DictOpsFor<&S::Rounds, S::VARKEY_Rounds_KEYS, S::VARKEY_Rounds>::Make("round");

// The writer sends CurrentRound (1016) before the round entries (1018): a listener of CurrentRoundChanged may find
// no record yet for a round that arrives in the same patch.
constexpr std::array kFields = {
    RepString<&S::TournamentInstanceId>("TournamentInstanceId", S::VARKEY_TournamentInstanceId),
    RepString<&S::GameName>("GameName", S::VARKEY_GameName),
    RepFloat<&S::RoundDuration>("RoundDuration", S::VARKEY_RoundDuration),
    RepVarInt<&S::Type>("Type", S::VARKEY_Type).OnRep<&S::TypeChanged>(),
    RepVarInt<&S::TimeSyncMode>("TimeSyncMode", S::VARKEY_TimeSyncMode).OnRep<&S::TimeSyncModeChanged>(),
    RepFloat<&S::PrizePool>("PrizePool", S::VARKEY_PrizePool).OnRep<&S::PrizePoolChanged>(),
    RepVarInt<&S::State>("State", S::VARKEY_State).OnRep<&S::StateChanged>(),
    RepVarInt<&S::PlayerMax>("PlayerMax", S::VARKEY_PlayerMax),
    RepVarInt<&S::PlayerMin>("PlayerMin", S::VARKEY_PlayerMin),
    RepFloat<&S::OpenDuration>("OpenDuration", S::VARKEY_OpenDuration),
    RepFloat<&S::TournamentCloseTime>("TournamentCloseTime", S::VARKEY_TournamentCloseTime),
    RepVarInt<&S::CutoffPercent>("CutoffPercent", S::VARKEY_CutoffPercent),
    RepBool<&S::OneRoundMode>("OneRoundMode", S::VARKEY_OneRoundMode),
    KeySet("Players_KEYS", S::VARKEY_Players_KEYS, &kPlayers),
    RepVarDictionary("Players", S::VARKEY_Players, &kPlayers),
    RepString<&S::ProfilePhotoBasis>("ProfilePhotoBasis", S::VARKEY_ProfilePhotoBasis),
    RepVarInt<&S::CurrentRound>("CurrentRound", S::VARKEY_CurrentRound).OnRep<&S::CurrentRoundChanged>(),
    KeySet("Rounds_KEYS", S::VARKEY_Rounds_KEYS, &kRounds),
    RepVarDictionary("Rounds", S::VARKEY_Rounds, &kRounds),
};

}  // namespace

const RecordSchema SuperTournamentData::kSchema = {"SuperTournamentData", kFields};

std::shared_ptr<TournamentRoundData> SuperTournamentData::CurrentRoundData() const {
    // The index is measured against the number of rounds held: with rounds 0 and 1 held, 2 is
    // refused here. The test for negatives covers the starting value -1 and comes before the cast
    // to an unsigned type.
    if (CurrentRound < 0 || static_cast<std::size_t>(CurrentRound) >= Rounds.size()) {
        return nullptr;
    }
    // The lookup can still miss when the indexes have a gap: with rounds 0 and 2 held, index 1
    // passes the range test but has no entry.
    auto it = Rounds.find(CurrentRound);
    return it == Rounds.end() ? nullptr : it->second;
}

// Tells whether a round's data has arrived, for the seed alone or for the player lists as well. A
// round that is not held counts as not arrived.
bool SuperTournamentData::HasRoundRepped(std::int32_t round, bool justCheckSeed) const {
    auto it = Rounds.find(round);
    if (it == Rounds.end()) {
        return false;
    }
    const auto& data = *it->second;
    // A seed of 0 means that none has arrived and gives false in both modes. A seed of 77 gives
    // true at once if justCheckSeed is set; otherwise the lists decide.
    if (data.Seed == 0 || justCheckSeed) {
        return data.Seed != 0;
    }
    // The count must be above zero, or three empty lists would match each other and pass as
    // complete. Two players with one score give false.
    return data.Players.Count() > 0 && data.PlayerScores.Count() == data.Players.Count() &&
           data.PlayerStates.Count() == data.Players.Count();
}

void SuperTournamentData::OnRepImplicitUpdates() {
    // Each round is padded before it is ranked. The damaged-input test relies on this call leaving
    // at least as many scores as players.
    for (auto& [index, round] : Rounds) {
        round->EnsureNoMixedScores();
        round->CheckForPayoutChangesDueToPotentialTies();
        round->RebuildRanks();
    }
}

std::string SuperTournamentData::ToString() const {
    return "SuperTournament[Id: " + std::to_string(Id) + " Type: " + EnumName(Type) + " State:" + EnumName(State) +
           " Rounds:" + std::to_string(Rounds.size()) + " CurrentRound:" + std::to_string(CurrentRound) + "]";
}

// There is no default case, so a compiler can warn when a new state is left out of the switch.
std::string EnumName(SuperTournamentData::EState value) {
    switch (value) {
        case S::EState::Init:
            return "Init";
        case S::EState::Initializing:
            return "Initializing";
        case S::EState::OpenLobby:
            return "OpenLobby";
        case S::EState::Live:
            return "Live";
        case S::EState::Complete:
            return "Complete";
        case S::EState::Aborted:
            return "Aborted";
    }
    // The enum has a fixed underlying type and can hold a number that has no name; 9, for example,
    // is printed as "9".
    return std::to_string(static_cast<int>(value));
}

}  // namespace TivProtoBroker
