/*
 * Ties each client message class to the field table that the codec walks to write, read and print
 * it. An entry binds a member to a wire kind, a printed name and a numeric key, and the table
 * reaches the codec through the kSchema of its class. ProtoBrokerAuto sends fields in table order
 * but finds received ones by key, so moving an entry changes the bytes sent and not what can be
 * read. A changed key makes a peer with the old table treat the field as unknown. FindField takes
 * the first match, so keys must be unique within a table.
 */
#include "tournament/protocol/client_messages.h"

#include <array>

namespace TivProtoBroker {

namespace {

using namespace MsgFields;

using H = MSG_ClientHandshake;
// Keys belong to one message, not to a member name: PlayerId is 1923295540 here, 1341866253 in
// kJoin and 1251372748 in kKick. The lookup searches just the schema of the message being read, so
// a key copied from another table would not be found by a peer.
constexpr std::array kHandshake = {
    RepVarInt<&H::PlayerId>("PlayerId", 1923295540),
    RepString<&H::PlayerName>("PlayerName", 1820181094),
    RepString<&H::ProfilePhotoUrl>("ProfilePhotoUrl", 1387063780),
    RepString<&H::ReconnectTournamentId>("ReconnectTournamentId", 1092827255),
    RepVarInt<&H::NetworkVersion_Major>("NetworkVersion_Major", 1012354240),
    RepVarInt<&H::NetworkVersion_Minor>("NetworkVersion_Minor", 706631188),
    RepString<&H::TournamentEntryInstanceId>("TournamentEntryInstanceId", 1394897099),
};

using J = MSG_ClientJoinSuperTournament;
// Secret() affects printing alone. SendMsg still writes the AuthToken value like any other field,
// while MessageText shows a pair of quotes when it is at its default and <hidden> otherwise.
// TimeSyncMode and BotMode travel as integers, so renumbering their enumerators changes what a
// peer reads.
constexpr std::array kJoin = {
    RepVarInt<&J::PlayerId>("PlayerId", 1341866253),
    RepString128<&J::PlayerName>("PlayerName", 743865595),
    RepString128<&J::UserId>("UserId", 2134367107),
    RepVarInt<&J::TimeSyncMode>("TimeSyncMode", 287176614),
    RepString128<&J::TournamentInstanceId>("TournamentInstanceId", 274335346),
    RepString128<&J::TournamentEntryInstanceId>("TournamentEntryInstanceId", 1932879862),
    // The access token must not reach the log.
    RepString128<&J::AuthToken>("AuthToken", 518799694).Secret(),
    RepString128<&J::GameName>("GameName", 450081358),
    RepVarInt<&J::ApplicationPlatform>("ApplicationPlatform", 761675640),
    RepVarInt<&J::PlayerMax>("PlayerMax", 807702668),
    RepVarInt<&J::PlayerMin>("PlayerMin", 1436156534),
    RepFloat<&J::OpenDuration>("OpenDuration", 843553541),
    RepVarInt<&J::CutoffPercent>("CutoffPercent", 1246883221),
    RepFloat<&J::RoundDuration>("RoundDuration", 1092206391),
    RepBool<&J::OneRoundMode>("OneRoundMode", 328920168),
    RepVarInt<&J::DisconnectTimeThreshold>("DisconnectTimeThreshold", 285121889),
    RepVarInt<&J::BotMode>("BotMode", 49634933),
    RepVarInt<&J::BotCount>("BotCount", 1066160661),
    RepVarInt<&J::BotJoinTime>("BotJoinTime", 876296777),
    RepVarInt<&J::BotEmojiCount>("BotEmojiCount", 1383282281),
    RepVarInt<&J::BotScoreMin>("BotScoreMin", 817421414),
    RepVarInt<&J::BotScoreMax>("BotScoreMax", 1089644936),
    RepVarInt<&J::BotScoreUpdateCount>("BotScoreUpdateCount", 104296558),
    RepVarInt<&J::BotScoreTimeMin>("BotScoreTimeMin", 1773560445),
    RepVarInt<&J::BotScoreTimeMax>("BotScoreTimeMax", 1323221743),
    RepVarInt<&J::BotDisconnectFirstPercent>("BotDisconnectFirstPercent", 1939856059),
    RepVarInt<&J::BotDisconnectLaterPercent>("BotDisconnectLaterPercent", 1425344783),
    RepFloat<&J::BotRelativeCenter>("BotRelativeCenter", 1360501365),
    RepBool<&J::GhostRecord>("GhostRecord", 1350830553),
    RepBool<&J::GhostPlay>("GhostPlay", 623030408),
};

// A MasterSeed of 0 equals the default and is not sent, so a receiver cannot tell it from a
// missing seed.
constexpr std::array kJoinConfirm = {
    RepString128<&MSG_ClientJoinConfirm::TournamentInstanceId>("TournamentInstanceId", 1927143618),
    RepVarInt<&MSG_ClientJoinConfirm::MasterSeed>("MasterSeed", 1727383876),
};

// The 4 is the field's key, not a patch id. A field without a length is sent with its key negated,
// so -4 goes out and RecvMsg turns it back into 4 before the lookup.
constexpr std::array kPatchAck = {
    RepVarInt<&MSG_ClientPatchAck::PatchId>("PatchId", 4),
};

// With Round 0, Counter 1 and Score 50 the body announces two fields, because Round is at its
// default and is skipped. The receiver's new object already holds 0 for it.
constexpr std::array kScoreUpdate = {
    RepVarInt<&MSG_ClientScoreUpdate::Round>("Round", 21000),
    RepVarInt<&MSG_ClientScoreUpdate::Counter>("Counter", 21001),
    RepVarInt<&MSG_ClientScoreUpdate::Score>("Score", 21002),
};

using C = MSG_ClientCompletedSuperTournamentGame;
// The list is sent with a length that is counted from the first byte of its key and includes the
// two length bytes. If the key takes 4 bytes and the list 10, the length is 16. A reader that does
// not know the key uses it to seek past the field.
constexpr std::array kCompleted = {
    RepVarInt<&C::RoundIndex>("RoundIndex", 2009803928),
    RepVarInt<&C::TotalScore>("TotalScore", 775167476),
    RepStringList_MESSAGES_ONLY<&C::AchievementsRaw>("AchievementsRaw", 113999350),
};

// Index 0 is left out as the default, so an absent field has to be read as emoji 0 and not as no
// emoji.
constexpr std::array kSendEmoji = {
    RepVarInt<&MSG_ClientSendEmoji::EmojiIndex>("EmojiIndex", 21003),
};

constexpr std::array kTimeSync = {
    RepDouble<&MSG_ClientTimeSync::ClientServerTime>("ClientServerTime", 20000),
    RepVarInt<&MSG_ClientTimeSync::TimeSyncCounter>("TimeSyncCounter", 20010),
};

// With Dummy false the body is a zero field count and the terminator, three bytes in all.
constexpr std::array kQuit = {
    RepBool<&MSG_ClientQuitSuperTournament::Dummy>("Dummy", 90428748),
};

constexpr std::array kKick = {
    RepVarInt<&MSG_ClientSudoRequestKickPlayer::PlayerId>("PlayerId", 1251372748),
};

using B = MSG_ClientSudoRequestBotConfigUpdate;
// Zeros are not sent, so the receiver sees no difference between a Score set to 0 and a Score that
// was not filled in.
constexpr std::array kBotConfig = {
    RepVarInt<&B::BotID>("BotID", 528669599),
    RepVarInt<&B::Score>("Score", 1725202103),
    RepVarInt<&B::ScoreUpdateCount>("ScoreUpdateCount", 1004000373),
};

constexpr std::array kManualRoundStart = {
    RepBool<&MSG_ClientSudoManualRoundStart::WaitForSignalToStartRound>("WaitForSignalToStartRound", 698265243),
    RepBool<&MSG_ClientSudoManualRoundStart::CanStartNextRound>("CanStartNextRound", 1824436529),
};

using A = MSG_ClientLocalPlayerAction;
// A slot's key cannot be worked out from its neighbour: Int1 to Int3 count down from 825787555 to
// 825787553, then Int4 is 825787560, while the Float keys count up.
constexpr std::array kAction = {
    RepFloat<&A::Time>("Time", 22000),
    RepVarInt<&A::ActionId>("ActionId", 22002),
    RepVarInt<&A::Action>("Action", 22003),
    RepVarInt<&A::Int1>("Int1", 825787555),
    RepVarInt<&A::Int2>("Int2", 825787554),
    RepVarInt<&A::Int3>("Int3", 825787553),
    RepVarInt<&A::Int4>("Int4", 825787560),
    RepFloat<&A::Float1>("Float1", 1509651298),
    RepFloat<&A::Float2>("Float2", 1509651299),
    RepFloat<&A::Float3>("Float3", 1509651300),
    RepFloat<&A::Float4>("Float4", 1509651301),
    RepVector3<&A::Vector1>("Vector1", 89190325),
    RepVector3<&A::Vector2>("Vector2", 1833389446),
    RepVector3<&A::Vector3>("Vector3", 1251989739),
    RepVector3<&A::Vector4>("Vector4", 492474852),
    RepVector3Int<&A::Coord1>("Coord1", 1870461737),
    // Coord2 carries a numbered key while its siblings are hashed; servers use 22006.
    RepVector3Int<&A::Coord2>("Coord2", 22006),
    RepVector3Int<&A::Coord3>("Coord3", 1870461739),
    RepVector3Int<&A::Coord4>("Coord4", 1870461740),
};

constexpr std::array kHardSyncStartReady = {
    RepVarInt<&MSG_ClientHardSyncStartReady::RoundIndex>("RoundIndex", 395303888),
};

}  // namespace

// The table must list members of the same class as the schema. The codec hands each field's ops a
// plain BaseMessage, so a table from another class would not be caught here by the compiler.
const MessageSchema MSG_ClientHandshake::kSchema = {"MSG_ClientHandshake", EPBMessageType::ClientHandshake, kHandshake};
const MessageSchema MSG_ClientJoinSuperTournament::kSchema = {"MSG_ClientJoinSuperTournament",
                                                              EPBMessageType::ClientJoinSuperTournament, kJoin};
const MessageSchema MSG_ClientJoinConfirm::kSchema = {"MSG_ClientJoinConfirm", EPBMessageType::ClientJoinConfirm,
                                                      kJoinConfirm};
const MessageSchema MSG_ClientPatchAck::kSchema = {"MSG_ClientPatchAck", EPBMessageType::ClientPatchAck, kPatchAck};
const MessageSchema MSG_ClientScoreUpdate::kSchema = {"MSG_ClientScoreUpdate", EPBMessageType::ClientScoreUpdate,
                                                      kScoreUpdate};
const MessageSchema MSG_ClientCompletedSuperTournamentGame::kSchema = {
    "MSG_ClientCompletedSuperTournamentGame", EPBMessageType::ClientCompletedSuperTournamentGame, kCompleted};
const MessageSchema MSG_ClientSendEmoji::kSchema = {"MSG_ClientSendEmoji", EPBMessageType::ClientSendEmoji, kSendEmoji};
const MessageSchema MSG_ClientTimeSync::kSchema = {"MSG_ClientTimeSync", EPBMessageType::ClientTimeSync, kTimeSync};
const MessageSchema MSG_ClientQuitSuperTournament::kSchema = {"MSG_ClientQuitSuperTournament",
                                                              EPBMessageType::ClientQuitSuperTournament, kQuit};
const MessageSchema MSG_ClientSudoRequestKickPlayer::kSchema = {"MSG_ClientSudoRequestKickPlayer",
                                                                EPBMessageType::ClientSudoRequestKickPlayer, kKick};
const MessageSchema MSG_ClientSudoRequestBotConfigUpdate::kSchema = {
    "MSG_ClientSudoRequestBotConfigUpdate", EPBMessageType::ClientSudoRequestBotConfigUpdate, kBotConfig};
// The enumerator has Request in its name and the class does not. Dumps show the class name given
// here, so searching a log for the enumerator's name finds nothing from MessageText.
const MessageSchema MSG_ClientSudoManualRoundStart::kSchema = {
    "MSG_ClientSudoManualRoundStart", EPBMessageType::ClientSudoRequestManualRoundStart, kManualRoundStart};
const MessageSchema MSG_ClientLocalPlayerAction::kSchema = {"MSG_ClientLocalPlayerAction",
                                                            EPBMessageType::ClientLocalPlayerAction, kAction};
const MessageSchema MSG_ClientHardSyncStartReady::kSchema = {
    "MSG_ClientHardSyncStartReady", EPBMessageType::ClientHardSyncStartReady, kHardSyncStartReady};

// Unused slots are copied too, but cost no bytes, since SendMsg skips defaults. Time 12.5,
// actionId 3, action 7 and Int1 40, with the rest untouched, give a body of four fields.
MSG_ClientLocalPlayerAction MSG_ClientLocalPlayerAction::Make(float time, std::int32_t actionId, std::int32_t action,
                                                              const PlayerActionPayload& payload) {
    MSG_ClientLocalPlayerAction m;
    m.Time = time;
    m.ActionId = actionId;
    m.Action = action;
    // The slots are matched by name, one line each. A new slot needs a member in both the payload
    // and the message, a line here and an entry in kAction; without the line here its value is
    // silently dropped.
    m.Int1 = payload.Int1;
    m.Int2 = payload.Int2;
    m.Int3 = payload.Int3;
    m.Int4 = payload.Int4;
    m.Float1 = payload.Float1;
    m.Float2 = payload.Float2;
    m.Float3 = payload.Float3;
    m.Float4 = payload.Float4;
    m.Vector1 = payload.Vector1;
    m.Vector2 = payload.Vector2;
    m.Vector3 = payload.Vector3;
    m.Vector4 = payload.Vector4;
    m.Coord1 = payload.Coord1;
    m.Coord2 = payload.Coord2;
    m.Coord3 = payload.Coord3;
    m.Coord4 = payload.Coord4;
    return m;
}

}  // namespace TivProtoBroker
