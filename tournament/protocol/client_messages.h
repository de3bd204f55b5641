/*
 * Plain value holders whose public members the caller fills before handing the object to the
 * codec. Each class derives from Message over itself and supplies a static kSchema, which lets the
 * codec work on a BaseMessage without knowing the concrete class. The initial values matter on the
 * wire: SendMsg leaves out a field at its default, and RecvMsg does not touch the member of a
 * field that did not arrive. A message should therefore be read into a new object, or values from
 * an earlier read stay in it.
 */
#pragma once

// Messages the tournament client sends. Each lists its fields once, in wire order, in client_messages.cpp.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tournament/protocol/base_message.h"
#include "tournament/protocol/tournament_types.h"

namespace TivProtoBroker {

class MSG_ClientHandshake : public Message<MSG_ClientHandshake> {
public:
    static const MessageSchema kSchema;

    std::int32_t PlayerId = 0;
    // Optional, so that text that was never set stays distinct from empty text in this object.
    std::optional<std::string> PlayerName;
    std::optional<std::string> ProfilePhotoUrl;
    std::optional<std::string> ReconnectTournamentId;
    std::int32_t NetworkVersion_Major = 0;
    std::int32_t NetworkVersion_Minor = 0;
    std::optional<std::string> TournamentEntryInstanceId;
};

class MSG_ClientJoinSuperTournament : public Message<MSG_ClientJoinSuperTournament> {
public:
    static const MessageSchema kSchema;

    std::int32_t PlayerId = 0;
    FixedString128 PlayerName;
    FixedString128 UserId;
    ESuperTournamentTimeSyncMode TimeSyncMode = ESuperTournamentTimeSyncMode::None;
    FixedString128 TournamentInstanceId;
    FixedString128 TournamentEntryInstanceId;
    FixedString128 AuthToken;
    FixedString128 GameName;
    // Sixteen bits wide, so a platform number above 65535 would be cut when stored.
    std::uint16_t ApplicationPlatform = 0;
    std::int32_t PlayerMax = 0;
    std::int32_t PlayerMin = 0;
    float OpenDuration = 0.0f;
    std::int32_t CutoffPercent = 0;
    float RoundDuration = 0.0f;
    bool OneRoundMode = false;
    std::int32_t DisconnectTimeThreshold = 0;
    EBotMode BotMode = EBotMode::None;
    std::int32_t BotCount = 0;
    std::int32_t BotJoinTime = 0;
    std::int32_t BotEmojiCount = 0;
    std::int32_t BotScoreMin = 0;
    std::int32_t BotScoreMax = 0;
    std::int32_t BotScoreUpdateCount = 0;
    std::int32_t BotScoreTimeMin = 0;
    std::int32_t BotScoreTimeMax = 0;
    std::int32_t BotDisconnectFirstPercent = 0;
    std::int32_t BotDisconnectLaterPercent = 0;
    // The one number in this message that does not start at zero. If the field does not arrive, a
    // new object on the receiving side keeps 0.55.
    float BotRelativeCenter = 0.55f;
    bool GhostRecord = false;
    bool GhostPlay = false;
};

class MSG_ClientJoinConfirm : public Message<MSG_ClientJoinConfirm> {
public:
    static const MessageSchema kSchema;

    FixedString128 TournamentInstanceId;
    std::uint32_t MasterSeed = 0;
};

class MSG_ClientPatchAck : public Message<MSG_ClientPatchAck> {
public:
    static const MessageSchema kSchema;

    // Names the patch being confirmed, in the same 16-bit width as PatchResult::patchId. A patch
    // that RecvPatch reports as failed is to be left unacknowledged, although its id is filled in
    // there as well.
    std::uint16_t PatchId = 0;
};

class MSG_ClientScoreUpdate : public Message<MSG_ClientScoreUpdate> {
public:
    static const MessageSchema kSchema;

    std::int32_t Round = 0;
    // In 16 bits, adding one to 65535 gives 0, so a plain greater-than does not order two updates
    // across that step.
    std::uint16_t Counter = 0;
    std::int32_t Score = 0;
};

class MSG_ClientCompletedSuperTournamentGame : public Message<MSG_ClientCompletedSuperTournamentGame> {
public:
    static const MessageSchema kSchema;

    std::int32_t RoundIndex = 0;
    std::int32_t TotalScore = 0;
    // Holds either no list at all or a list that may be empty; check for a value before using it.
    std::optional<std::vector<std::string>> AchievementsRaw;
};

class MSG_ClientSendEmoji : public Message<MSG_ClientSendEmoji> {
public:
    static const MessageSchema kSchema;

    std::int32_t EmojiIndex = 0;
};

class MSG_ClientTimeSync : public Message<MSG_ClientTimeSync> {
public:
    static const MessageSchema kSchema;

    // Double rather than float, because a 32-bit float loses fine steps as the value grows: near
    // 100000 its neighbours are about 0.008 apart.
    double ClientServerTime = 0.0;
    std::int32_t TimeSyncCounter = 0;
};

class MSG_ClientQuitSuperTournament : public Message<MSG_ClientQuitSuperTournament> {
public:
    static const MessageSchema kSchema;

    // Carries no information; the message type alone says that the client quits.
    bool Dummy = false;
};

class MSG_ClientSudoRequestKickPlayer : public Message<MSG_ClientSudoRequestKickPlayer> {
public:
    static const MessageSchema kSchema;

    std::int32_t PlayerId = 0;
};

class MSG_ClientSudoRequestBotConfigUpdate : public Message<MSG_ClientSudoRequestBotConfigUpdate> {
public:
    static const MessageSchema kSchema;

    std::int32_t BotID = 0;
    std::int32_t Score = 0;
    std::int32_t ScoreUpdateCount = 0;
};

class MSG_ClientSudoManualRoundStart : public Message<MSG_ClientSudoManualRoundStart> {
public:
    static const MessageSchema kSchema;

    bool WaitForSignalToStartRound = false;
    bool CanStartNextRound = false;
};

// The sixteen payload slots of an action, filled by the inner game that reports it.
struct PlayerActionPayload {
    std::int32_t Int1 = 0, Int2 = 0, Int3 = 0, Int4 = 0;
    float Float1 = 0.0f, Float2 = 0.0f, Float3 = 0.0f, Float4 = 0.0f;
    Vec3 Vector1, Vector2, Vector3, Vector4;
    Vec3Int Coord1, Coord2, Coord3, Coord4;
};

class MSG_ClientLocalPlayerAction : public Message<MSG_ClientLocalPlayerAction> {
public:
    static const MessageSchema kSchema;

    float Time = 0.0f;
    // Taken after the counter has been raised, so a counter standing at 4 gives the next action id
    // 5.
    std::int32_t ActionId = 0;
    std::int32_t Action = 0;
    // The slots from here on repeat PlayerActionPayload name for name, and Make relies on that.
    std::int32_t Int1 = 0, Int2 = 0, Int3 = 0, Int4 = 0;
    float Float1 = 0.0f, Float2 = 0.0f, Float3 = 0.0f, Float4 = 0.0f;
    Vec3 Vector1, Vector2, Vector3, Vector4;
    Vec3Int Coord1, Coord2, Coord3, Coord4;

    // The message for one local action: the game time, the client's counter after adding one, the code and the
    // payload slot by slot.
    static MSG_ClientLocalPlayerAction Make(float time, std::int32_t actionId, std::int32_t action,
                                            const PlayerActionPayload& payload);
};

class MSG_ClientHardSyncStartReady : public Message<MSG_ClientHardSyncStartReady> {
public:
    static const MessageSchema kSchema;

    // Round 0 is the default and does not travel, so a message without this field means round 0.
    std::int32_t RoundIndex = 0;
};

}  // namespace TivProtoBroker
