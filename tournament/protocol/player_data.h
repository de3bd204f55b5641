/*
 * Holds one player's replicated state next to state that belongs to the client alone. A writer
 * assigns a member and then calls the matching SetDirty method, which advances the counter kept
 * under the record's Context and the member's key; the assignment by itself marks nothing. On the
 * receiving side a patch fills the members through the field table and raises the events wired
 * there. The UI members are outside that path, so code that changes them has to raise their events
 * itself.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tournament/protocol/event.h"
#include "tournament/protocol/ghost_game.h"
#include "tournament/protocol/player_action_data.h"
#include "tournament/protocol/rep_containers.h"
#include "tournament/protocol/rep_data.h"

namespace TivProtoBroker {

// Color components as floats, where 1.0 is full strength; a default value is fully transparent
// black.
struct WashColorValue {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// One player of the tournament as the server reports it, plus what the lobby screens keep about its token.
class PlayerData : public RepData<PlayerData> {
public:
    // The numbers travel on the wire, so existing ones must keep their meaning. IsPlaying also
    // relies on the playing types being below 2.
    enum class EType : std::int32_t { Normal = 0, Bot = 1, Disconnected = 2 };
    enum class EInTheMoneyStatus : std::int32_t { Indeterminate = 0, InTheMoney = 1, NoMunNoFun = 2 };

    // The client's test bot for the local player; no patch carries it.
    struct BotStateData {
        bool IsLocked = false;
        std::int32_t FinalScore = 0;
        std::int32_t ScoreUpdateCount = 0;
        std::int32_t ScoresSubmitted = 0;
        float TimeAccum = 0.0f;
        float TimeMin = 0.0f;
        float TimeMax = 0.0f;
        bool DisconnectThisRound = false;
        GhostGame Ghost;
    };

    // RepData<PlayerData>::Schema() returns this member by name, so it must stay static and be
    // called kSchema.
    static const RecordSchema kSchema;
    // This constant does not size EmojiBuffer, which starts empty and grows as elements are added.
    static constexpr std::int32_t EmojiBufferSize = 8;
    // Keys must differ within the record, because the schema lookup returns the first row that
    // matches. Every player can use the same numbers, since counters are looked up by Context
    // together with the key.
    static constexpr std::int32_t VARKEY_Name = 2000;
    static constexpr std::int32_t VARKEY_Type = 2001;
    static constexpr std::int32_t VARKEY_ProfilePhotoDivergence = 2002;
    static constexpr std::int32_t VARKEY_ProfilePhotoUrl = 2003;
    static constexpr std::int32_t VARKEY_RankScore = 2004;
    static constexpr std::int32_t VARKEY_PlacementRank = 2005;
    static constexpr std::int32_t VARKEY_IsRankScoreFinal = 2006;
    static constexpr std::int32_t VARKEY_ExpectedPayoutCents = 2007;
    static constexpr std::int32_t VARKEY_InTheMoneyState = 2008;
    static constexpr std::int32_t VARKEY_EmojiBuffer = 2009;
    static constexpr std::int32_t VARKEY_EmojiPos = 2010;
    static constexpr std::int32_t VARKEY_HardCutCounter = 2011;
    static constexpr std::int32_t VARKEY_Actions_KEYS = 2012;
    static constexpr std::int32_t VARKEY_Actions = 2013;
    // Keys are looked up by equality, so they need not be consecutive.
    static constexpr std::int32_t VARKEY_EarnedPayoutCents = 182152461;

    // Its context follows from the root's and its id in the root's Players.
    PlayerData(std::int32_t id, std::int32_t rootContext);

    std::string Name;
    EType Type = EType::Normal;
    std::int32_t ProfilePhotoDivergence = 0;
    // Only the tail of the address when ProfilePhotoDivergence is above 0; ProfilePhotoAddress
    // builds the whole.
    std::string ProfilePhotoUrl;
    std::int32_t RankScore = 0;
    std::int32_t PlacementRank = 0;
    bool IsRankScoreFinal = false;
    std::int32_t ExpectedPayoutCents = 0;
    // Separate from InTheMoney(), which looks at the payout amounts and not at this state. No
    // event of its own announces a change.
    EInTheMoneyStatus InTheMoneyState = EInTheMoneyStatus::Indeterminate;
    // The list keeps this pointer to reach VarTable and Context when an element is marked dirty.
    ProtoRepList<std::int32_t> EmojiBuffer{this, VARKEY_EmojiBuffer};
    std::int32_t EmojiPos = 0;
    std::int32_t HardCutCounter = 0;
    // The entries' key goes first, then the key set's. Adding or removing an action changes the
    // key set, which has its own counter.
    ProtoRepDictionary<std::int32_t, std::shared_ptr<PlayerActionData>> Actions{this, VARKEY_Actions,
                                                                                VARKEY_Actions_KEYS};
    std::int32_t EarnedPayoutCents = 0;

    // Kept by the client, never replicated.
    std::int32_t BotRound = -1;
    BotStateData BotState;
    std::int32_t UIScore = 0;
    std::int32_t UIScoreTarget = 0;
    bool UIScoreLocked = false;
    std::int32_t UIScoreStart = 0;
    float UIScoreTimeStart = 0.0f;
    float UIScoreTimeEnd = 0.0f;
    std::int32_t UIRank = 0;
    // Local counterpart of EmojiPos: a patch that moves EmojiPos leaves this one as it was.
    std::int32_t EmojiConsumePos = 0;
    bool IsTokenOnScreen = true;
    std::int64_t SortedPlayersKey = -1;
    bool InSortedList = false;

    // The first seven events are attached to rows of the field table with OnRep. Members such as
    // RankScore and PlacementRank have no such event, so listeners cannot wait for one.
    Event NameChanged;
    Event TypeChanged;
    Event ProfilePhotoUrlChanged;
    Event ExpectedPayoutCentsChanged;
    Event EarnedPayoutCentsChanged;
    Event EmojiPosChanged;
    Event HardCutCounterChanged;
    Event UIScoreChanged;
    Event UIRankChanged;

    // Assigning UIScore raises nothing; call this after the new value is in place, so that
    // listeners read it.
    void EmitUIScoreChanged() { UIScoreChanged.Emit(); }
    void EmitUIRankChanged() { UIRankChanged.Emit(); }

    // Either amount is enough: expected 0 with earned 500 counts, while 0 and 0 does not.
    bool InTheMoney() const { return ExpectedPayoutCents >= 1 || EarnedPayoutCents > 0; }
    // The unsigned cast also rejects negative values: Bot (1) passes, Disconnected (2) fails, and
    // -1 becomes 4294967295 and fails.
    bool IsPlaying() const { return static_cast<std::uint32_t>(Type) < 2; }
    // The wash over the blank avatar of a player whose photo did not load, derived from the name.
    WashColorValue WashColor() const;
    // The first ProfilePhotoDivergence characters of basis, then ProfilePhotoUrl; a divergence beyond the basis
    // takes the whole basis.
    std::string ProfilePhotoAddress(const std::string& basis) const;

    // Advances the counter even if the value is the same as before, so call it only for a real
    // change.
    void SetDirty_Name() { SetDirty(VARKEY_Name); }
    void SetDirty_Type() { SetDirty(VARKEY_Type); }
    void SetDirty_ProfilePhotoDivergence() { SetDirty(VARKEY_ProfilePhotoDivergence); }
    void SetDirty_ProfilePhotoUrl() { SetDirty(VARKEY_ProfilePhotoUrl); }
    void SetDirty_RankScore() { SetDirty(VARKEY_RankScore); }
    void SetDirty_PlacementRank() { SetDirty(VARKEY_PlacementRank); }
    void SetDirty_IsRankScoreFinal() { SetDirty(VARKEY_IsRankScoreFinal); }
    void SetDirty_ExpectedPayoutCents() { SetDirty(VARKEY_ExpectedPayoutCents); }
    void SetDirty_InTheMoneyState() { SetDirty(VARKEY_InTheMoneyState); }
    void SetDirty_EmojiPos() { SetDirty(VARKEY_EmojiPos); }
    void SetDirty_HardCutCounter() { SetDirty(VARKEY_HardCutCounter); }
    void SetDirty_EarnedPayoutCents() { SetDirty(VARKEY_EarnedPayoutCents); }
    // Lists and dictionaries mark elements and key sets: EmojiBuffer.MarkDirty(i), Actions.MarkDirty_Keys().

    std::string ToString() const;
};

std::string EnumName(PlayerData::EType value);
std::string EnumName(PlayerData::EInTheMoneyStatus value);

}  // namespace TivProtoBroker
