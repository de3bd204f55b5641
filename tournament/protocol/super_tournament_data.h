/*
 * Declares the root record of a tournament along with the keys under which its members replicate.
 * The members are plain values, so assigning one marks nothing: the writing side changes a member
 * and then calls the matching SetDirty method, which hands that member's key to the base class.
 * The reading side can listen to the events, and uses the query methods to find the current round
 * or to learn whether a round's data is there.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "tournament/protocol/event.h"
#include "tournament/protocol/player_data.h"
#include "tournament/protocol/rep_data.h"
#include "tournament/protocol/tournament_round_data.h"
#include "tournament/protocol/tournament_types.h"

namespace TivProtoBroker {

// The root of the replicated state of one tournament: settings, state, players and rounds.
class SuperTournamentData : public RepData<SuperTournamentData> {
public:
    // State is replicated as a number through its var-int row, so these values must be the same on
    // both ends; renumbering them would change what a peer reads.
    enum class EState : std::int32_t { Init = 0, Initializing = 1, OpenLobby = 2, Live = 3, Complete = 4, Aborted = 5 };

    // Bot settings that the record declares and nothing replicates.
    struct BotSettingsData {
        EBotMode BotMode = EBotMode::None;
        std::int32_t BotCount = 0;
        std::int32_t JoinTime = 0;
        std::int32_t EmojiCount = 0;
        std::int32_t ScoreMin = 0;
        std::int32_t ScoreMax = 0;
        std::int32_t ScoreUpdateCount = 0;
        std::int32_t ScoreTimeMin = 0;
        std::int32_t ScoreTimeMax = 0;
        std::int32_t DisconnectFirstPercent = 0;
        std::int32_t DisconnectLaterPercent = 0;
        float RelativeCenter = 0.0f;
        bool GhostPlay = false;
    };

    static const RecordSchema kSchema;
    // A key identifies its variable in a patch, so it must be unique within this record and equal
    // on both ends. The numbers run from 1000 to 1018 without a gap.
    static constexpr std::int32_t VARKEY_TournamentInstanceId = 1000;
    static constexpr std::int32_t VARKEY_GameName = 1001;
    static constexpr std::int32_t VARKEY_RoundDuration = 1002;
    static constexpr std::int32_t VARKEY_Type = 1003;
    static constexpr std::int32_t VARKEY_TimeSyncMode = 1004;
    static constexpr std::int32_t VARKEY_PrizePool = 1005;
    static constexpr std::int32_t VARKEY_State = 1006;
    static constexpr std::int32_t VARKEY_PlayerMax = 1007;
    static constexpr std::int32_t VARKEY_PlayerMin = 1008;
    static constexpr std::int32_t VARKEY_OpenDuration = 1009;
    static constexpr std::int32_t VARKEY_TournamentCloseTime = 1010;
    static constexpr std::int32_t VARKEY_CutoffPercent = 1011;
    static constexpr std::int32_t VARKEY_OneRoundMode = 1012;
    static constexpr std::int32_t VARKEY_Players_KEYS = 1013;
    // In a patch this key appears as the bytes EC 0F. They are a var-int with the low seven bits
    // first: 108 + 15 * 128 = 2028, twice 1014, as a non-negative number is doubled to leave the
    // lowest bit for the sign.
    static constexpr std::int32_t VARKEY_Players = 1014;
    static constexpr std::int32_t VARKEY_ProfilePhotoBasis = 1015;
    static constexpr std::int32_t VARKEY_CurrentRound = 1016;
    static constexpr std::int32_t VARKEY_Rounds_KEYS = 1017;
    static constexpr std::int32_t VARKEY_Rounds = 1018;

    // The root has context 0.
    explicit SuperTournamentData(std::int32_t id = 0) : RepData(id, 0) {}

    std::string TournamentInstanceId;
    std::string GameName;
    float RoundDuration = 0.0f;
    ESuperTournamentType Type = ESuperTournamentType::None;
    ESuperTournamentTimeSyncMode TimeSyncMode = ESuperTournamentTimeSyncMode::None;
    float PrizePool = 0.0f;
    EState State = EState::Init;
    std::int32_t PlayerMax = 0;
    std::int32_t PlayerMin = 0;
    float OpenDuration = 0.0f;
    float TournamentCloseTime = 0.0f;
    std::int32_t CutoffPercent = 0;
    bool OneRoundMode = false;
    // Held by id, so a walk over the map goes in ascending id order, whatever the order in which
    // players were added.
    std::map<std::int32_t, std::shared_ptr<PlayerData>> Players;
    std::string ProfilePhotoBasis;
    // -1 means that no round is current; CurrentRoundData then returns null. The first round has
    // index 0.
    std::int32_t CurrentRound = -1;
    // The pointers are shared, so a round obtained from CurrentRoundData stays alive for its
    // holder even after it is removed from this map.
    std::map<std::int32_t, std::shared_ptr<TournamentRoundData>> Rounds;
    BotSettingsData BotSettings;

    // These five events are attached to their members by the OnRep calls in the field table. Other
    // members, such as PlayerMax, have no event here, so a new one needs both a declaration and an
    // OnRep call.
    Event TypeChanged;
    Event TimeSyncModeChanged;
    Event PrizePoolChanged;
    Event StateChanged;
    Event CurrentRoundChanged;

    // The round under CurrentRound, or none when the index is out of range or not held.
    std::shared_ptr<TournamentRoundData> CurrentRoundData() const;
    // The size is cast to a signed type so that a negative PlayerMin is not turned into a huge
    // unsigned number. One player with a PlayerMin of 2 gives true; a PlayerMin of 0 never does.
    // Every held entry counts, whatever the player's state.
    bool ShouldAbort() const { return static_cast<std::int64_t>(Players.size()) < PlayerMin; }
    bool HasRoundRepped(std::int32_t round, bool justCheckSeed) const;
    // Run after each applied patch: pads the round lists, tracks payout changes and ranks the players.
    void OnRepImplicitUpdates();

    // Call these after the assignment they report. The key is the only thing passed on, not the
    // value.
    void SetDirty_TournamentInstanceId() { SetDirty(VARKEY_TournamentInstanceId); }
    void SetDirty_GameName() { SetDirty(VARKEY_GameName); }
    void SetDirty_RoundDuration() { SetDirty(VARKEY_RoundDuration); }
    void SetDirty_Type() { SetDirty(VARKEY_Type); }
    void SetDirty_TimeSyncMode() { SetDirty(VARKEY_TimeSyncMode); }
    void SetDirty_PrizePool() { SetDirty(VARKEY_PrizePool); }
    void SetDirty_State() { SetDirty(VARKEY_State); }
    void SetDirty_PlayerMax() { SetDirty(VARKEY_PlayerMax); }
    void SetDirty_PlayerMin() { SetDirty(VARKEY_PlayerMin); }
    void SetDirty_OpenDuration() { SetDirty(VARKEY_OpenDuration); }
    void SetDirty_TournamentCloseTime() { SetDirty(VARKEY_TournamentCloseTime); }
    void SetDirty_CutoffPercent() { SetDirty(VARKEY_CutoffPercent); }
    void SetDirty_OneRoundMode() { SetDirty(VARKEY_OneRoundMode); }
    // Marks the set of player ids. The dictionaries themselves, under 1014 and 1018, have no such
    // method in this class.
    void SetDirty_Players_KEYS() { SetDirty(VARKEY_Players_KEYS); }
    void SetDirty_ProfilePhotoBasis() { SetDirty(VARKEY_ProfilePhotoBasis); }
    void SetDirty_CurrentRound() { SetDirty(VARKEY_CurrentRound); }
    void SetDirty_Rounds_KEYS() { SetDirty(VARKEY_Rounds_KEYS); }

    std::string ToString() const;
};

// Declared after the class because a nested enum can be named only once its class has been
// defined.
std::string EnumName(SuperTournamentData::EState value);

}  // namespace TivProtoBroker
