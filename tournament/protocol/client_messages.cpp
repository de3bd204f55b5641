#include "tournament/protocol/client_messages.h"

#include <array>

namespace TivProtoBroker {

namespace {

using H = MSG_ClientHandshake;
constexpr std::array kHandshake = {
    MsgField<&H::PlayerId>("PlayerId", 1923295540),
    MsgField<&H::PlayerName>("PlayerName", 1820181094),
    MsgField<&H::ProfilePhotoUrl>("ProfilePhotoUrl", 1387063780),
    MsgField<&H::ReconnectTournamentId>("ReconnectTournamentId", 1092827255),
    MsgField<&H::NetworkVersion_Major>("NetworkVersion_Major", 1012354240),
    MsgField<&H::NetworkVersion_Minor>("NetworkVersion_Minor", 706631188),
    MsgField<&H::TournamentEntryInstanceId>("TournamentEntryInstanceId", 1394897099),
};

using J = MSG_ClientJoinSuperTournament;
constexpr std::array kJoin = {
    MsgField<&J::PlayerId>("PlayerId", 1341866253),
    MsgField<&J::PlayerName>("PlayerName", 743865595),
    MsgField<&J::UserId>("UserId", 2134367107),
    MsgField<&J::TimeSyncMode>("TimeSyncMode", 287176614),
    MsgField<&J::TournamentInstanceId>("TournamentInstanceId", 274335346),
    MsgField<&J::TournamentEntryInstanceId>("TournamentEntryInstanceId", 1932879862),
    // The access token must not reach the log.
    MsgField<&J::AuthToken>("AuthToken", 518799694).Secret(),
    MsgField<&J::GameName>("GameName", 450081358),
    MsgField<&J::ApplicationPlatform>("ApplicationPlatform", 761675640),
    MsgField<&J::PlayerMax>("PlayerMax", 807702668),
    MsgField<&J::PlayerMin>("PlayerMin", 1436156534),
    MsgField<&J::OpenDuration>("OpenDuration", 843553541),
    MsgField<&J::CutoffPercent>("CutoffPercent", 1246883221),
    MsgField<&J::RoundDuration>("RoundDuration", 1092206391),
    MsgField<&J::OneRoundMode>("OneRoundMode", 328920168),
    MsgField<&J::DisconnectTimeThreshold>("DisconnectTimeThreshold", 285121889),
    MsgField<&J::BotMode>("BotMode", 49634933),
    MsgField<&J::BotCount>("BotCount", 1066160661),
    MsgField<&J::BotJoinTime>("BotJoinTime", 876296777),
    MsgField<&J::BotEmojiCount>("BotEmojiCount", 1383282281),
    MsgField<&J::BotScoreMin>("BotScoreMin", 817421414),
    MsgField<&J::BotScoreMax>("BotScoreMax", 1089644936),
    MsgField<&J::BotScoreUpdateCount>("BotScoreUpdateCount", 104296558),
    MsgField<&J::BotScoreTimeMin>("BotScoreTimeMin", 1773560445),
    MsgField<&J::BotScoreTimeMax>("BotScoreTimeMax", 1323221743),
    MsgField<&J::BotDisconnectFirstPercent>("BotDisconnectFirstPercent", 1939856059),
    MsgField<&J::BotDisconnectLaterPercent>("BotDisconnectLaterPercent", 1425344783),
    MsgField<&J::BotRelativeCenter>("BotRelativeCenter", 1360501365),
    MsgField<&J::GhostRecord>("GhostRecord", 1350830553),
    MsgField<&J::GhostPlay>("GhostPlay", 623030408),
};

constexpr std::array kJoinConfirm = {
    MsgField<&MSG_ClientJoinConfirm::TournamentInstanceId>("TournamentInstanceId", 1927143618),
    MsgField<&MSG_ClientJoinConfirm::MasterSeed>("MasterSeed", 1727383876),
};

constexpr std::array kPatchAck = {
    MsgField<&MSG_ClientPatchAck::PatchId>("PatchId", 4),
};

constexpr std::array kScoreUpdate = {
    MsgField<&MSG_ClientScoreUpdate::Round>("Round", 21000),
    MsgField<&MSG_ClientScoreUpdate::Counter>("Counter", 21001),
    MsgField<&MSG_ClientScoreUpdate::Score>("Score", 21002),
};

using C = MSG_ClientCompletedSuperTournamentGame;
constexpr std::array kCompleted = {
    MsgField<&C::RoundIndex>("RoundIndex", 2009803928),
    MsgField<&C::TotalScore>("TotalScore", 775167476),
    MsgField<&C::AchievementsRaw>("AchievementsRaw", 113999350),
};

constexpr std::array kSendEmoji = {
    MsgField<&MSG_ClientSendEmoji::EmojiIndex>("EmojiIndex", 21003),
};

constexpr std::array kTimeSync = {
    MsgField<&MSG_ClientTimeSync::ClientServerTime>("ClientServerTime", 20000),
    MsgField<&MSG_ClientTimeSync::TimeSyncCounter>("TimeSyncCounter", 20010),
};

constexpr std::array kQuit = {
    MsgField<&MSG_ClientQuitSuperTournament::Dummy>("Dummy", 90428748),
};

constexpr std::array kKick = {
    MsgField<&MSG_ClientSudoRequestKickPlayer::PlayerId>("PlayerId", 1251372748),
};

using B = MSG_ClientSudoRequestBotConfigUpdate;
constexpr std::array kBotConfig = {
    MsgField<&B::BotID>("BotID", 528669599),
    MsgField<&B::Score>("Score", 1725202103),
    MsgField<&B::ScoreUpdateCount>("ScoreUpdateCount", 1004000373),
};

constexpr std::array kManualRoundStart = {
    MsgField<&MSG_ClientSudoManualRoundStart::WaitForSignalToStartRound>("WaitForSignalToStartRound", 698265243),
    MsgField<&MSG_ClientSudoManualRoundStart::CanStartNextRound>("CanStartNextRound", 1824436529),
};

using A = MSG_ClientLocalPlayerAction;
constexpr std::array kAction = {
    MsgField<&A::Time>("Time", 22000),
    MsgField<&A::ActionId>("ActionId", 22002),
    MsgField<&A::Action>("Action", 22003),
    MsgField<&A::Int1>("Int1", 825787555),
    MsgField<&A::Int2>("Int2", 825787554),
    MsgField<&A::Int3>("Int3", 825787553),
    MsgField<&A::Int4>("Int4", 825787560),
    MsgField<&A::Float1>("Float1", 1509651298),
    MsgField<&A::Float2>("Float2", 1509651299),
    MsgField<&A::Float3>("Float3", 1509651300),
    MsgField<&A::Float4>("Float4", 1509651301),
    MsgField<&A::Vector1>("Vector1", 89190325),
    MsgField<&A::Vector2>("Vector2", 1833389446),
    MsgField<&A::Vector3>("Vector3", 1251989739),
    MsgField<&A::Vector4>("Vector4", 492474852),
    MsgField<&A::Coord1>("Coord1", 1870461737),
    // Coord2 carries a numbered key while its siblings are hashed; servers use 22006.
    MsgField<&A::Coord2>("Coord2", 22006),
    MsgField<&A::Coord3>("Coord3", 1870461739),
    MsgField<&A::Coord4>("Coord4", 1870461740),
};

constexpr std::array kHardSyncStartReady = {
    MsgField<&MSG_ClientHardSyncStartReady::RoundIndex>("RoundIndex", 395303888),
};

}  // namespace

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
const MessageSchema MSG_ClientSudoManualRoundStart::kSchema = {
    "MSG_ClientSudoManualRoundStart", EPBMessageType::ClientSudoRequestManualRoundStart, kManualRoundStart};
const MessageSchema MSG_ClientLocalPlayerAction::kSchema = {"MSG_ClientLocalPlayerAction",
                                                            EPBMessageType::ClientLocalPlayerAction, kAction};
const MessageSchema MSG_ClientHardSyncStartReady::kSchema = {
    "MSG_ClientHardSyncStartReady", EPBMessageType::ClientHardSyncStartReady, kHardSyncStartReady};

MSG_ClientLocalPlayerAction MSG_ClientLocalPlayerAction::Make(float time, std::int32_t actionId, std::int32_t action,
                                                              const PlayerActionPayload& payload) {
    MSG_ClientLocalPlayerAction m;
    m.Time = time;
    m.ActionId = actionId;
    m.Action = action;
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
