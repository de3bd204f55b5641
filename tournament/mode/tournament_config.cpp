/*
 * Reads a tournament's settings from the "ST" keys of a join record and hands them on as plain
 * client settings. ListFields ties each member to its key and default, and the constructor binds
 * the record to them. Choices such as the type or the bot mode stay stored as text and are turned
 * into enum values each time an accessor is called, so the accessors decide what an unknown text
 * means. ToClientSettings uses those accessors and copies the remaining values over.
 */
#include "tournament/mode/tournament_config.h"

namespace TivSuperTournament {

using TivProto::JoinRecordOverrideAttribute;
using TivProtoBroker::EBotMode;
using TivProtoBroker::ESuperTournamentTimeSyncMode;
using TivProtoBroker::ESuperTournamentType;

DataLockerConfig::DataLockerConfig(const tivra::Value& joinRecord) {
    // Binding writes into the fields, so it waits for the constructor body, when they have been
    // constructed.
    Bind(joinRecord);
}

// Each entry gives a field its key, its default and, for some, a list of usual values. That list
// does not filter: a STPLAYERMAX of 6 is outside "4,8,16" and is still read as 6, so code using a
// field must cope with unlisted values.
void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("SuperTournamentTypeStr", SuperTournamentTypeStr,
               JoinRecordOverrideAttribute("STTYPE", "", "FIFTY_FIFTY,VARIABLE_PRIZE"));
    fields.Add("SuperTournamentTimeSyncModeStr", SuperTournamentTimeSyncModeStr,
               JoinRecordOverrideAttribute("STTIMESYNCMODE", "", "LOOSE,HARD"));
    fields.Add("GameName", GameName, JoinRecordOverrideAttribute("STGAMENAME", ""));
    fields.Add("PlayerMax", PlayerMax, JoinRecordOverrideAttribute("STPLAYERMAX", 8, "4,8,16"));
    fields.Add("PlayerMin", PlayerMin, JoinRecordOverrideAttribute("STPLAYERMIN", 2, "2,4"));
    fields.Add("MatchmakingTime", MatchmakingTime, JoinRecordOverrideAttribute("STMATCHMAKINGTIME", 120, "60,120"));
    fields.Add("CutoffPercent", CutoffPercent, JoinRecordOverrideAttribute("STCUTOFFPERCENT", 50, "25,50,75"));
    fields.Add("RoundDuration", RoundDuration, JoinRecordOverrideAttribute("STROUNDDURATION", 90, "60,90,180"));
    fields.Add("Tutorial", Tutorial, JoinRecordOverrideAttribute("STTUTORIAL", ""));
    // The default is text that AreEmojisAllowed has to recognise; changing one without the other
    // would turn emojis off for records without the key.
    fields.Add("EmojisEnabled", EmojisEnabled, JoinRecordOverrideAttribute("STEMOJIS", "ON", "ON,OFF"));
    fields.Add("InTheMoneyCalloutEnabled", InTheMoneyCalloutEnabled,
               JoinRecordOverrideAttribute("STINTHEMONEY", 1, "0,1"));
    fields.Add("OneRoundMode", OneRoundMode, JoinRecordOverrideAttribute("STONEROUNDMODE", 0, "0,1"));
    fields.Add("ProgressiveLobbySchedule", ProgressiveLobbySchedule,
               JoinRecordOverrideAttribute("STPROGRESSIVELOBBYSCHEDULE", "", ",4,8,16"));
    fields.Add("DisconnectTimeThreshold", DisconnectTimeThreshold,
               JoinRecordOverrideAttribute("STDISCONNECTTIMETHRESHOLD", 0));
    fields.Add("BotMode", BotMode, JoinRecordOverrideAttribute("STBOTMODE", "ABSOLUTE", "ABSOLUTE,RELATIVE"));
    fields.Add("ServerBots", ServerBots, JoinRecordOverrideAttribute("STSERVERBOTS", 0));
    fields.Add("ClientBots", ClientBots, JoinRecordOverrideAttribute("STCLIENTBOTS", 0));
    fields.Add("BotJoinTime", BotJoinTime, JoinRecordOverrideAttribute("STBOTJOINTIME", 5));
    fields.Add("BotScoreUpdateCount", BotScoreUpdateCount, JoinRecordOverrideAttribute("STBOTSCOREUPDATECOUNT", 10));
    // Each bound has a key of its own: a record giving only STBOTSCOREMIN as 700 keeps 1000 as the
    // upper one.
    fields.Add("BotScoreMin", BotScoreMin, JoinRecordOverrideAttribute("STBOTSCOREMIN", 500));
    fields.Add("BotScoreMax", BotScoreMax, JoinRecordOverrideAttribute("STBOTSCOREMAX", 1000));
    fields.Add("BotScoreTimeMin", BotScoreTimeMin, JoinRecordOverrideAttribute("STBOTSCORETIMEMIN", 10));
    fields.Add("BotScoreTimeMax", BotScoreTimeMax, JoinRecordOverrideAttribute("STBOTSCORETIMEMAX", 30));
    fields.Add("DisableDebugMenu", DisableDebugMenu, JoinRecordOverrideAttribute("STDISABLEDEBUGMENU", 0, "0,1"));
    fields.Add("BotRelativeCenter", BotRelativeCenter, JoinRecordOverrideAttribute("STBOTRELATIVECENTER", 0.55));
}

// The match is exact and case-sensitive, so "variable_prize" ends in None, as does a record
// without the key.
ESuperTournamentType DataLockerConfig::SuperTournamentType() const {
    const std::string type = SuperTournamentTypeStr;
    return type == "FIFTY_FIFTY"      ? ESuperTournamentType::FiftyFifty
           : type == "VARIABLE_PRIZE" ? ESuperTournamentType::VariablePrize
                                      : ESuperTournamentType::None;
}

ESuperTournamentTimeSyncMode DataLockerConfig::SuperTournamentTimeSyncMode() const {
    return std::string(SuperTournamentTimeSyncModeStr) == "HARD" ? ESuperTournamentTimeSyncMode::Hard
                                                                 : ESuperTournamentTimeSyncMode::Loose;
}

// "FORCEON" counts as on though the key's list names only ON and OFF. Any other text, "on"
// included, means off.
bool DataLockerConfig::AreEmojisAllowed() const {
    const std::string value = EmojisEnabled;
    return value == "ON" || value == "FORCEON";
}

// Everything but an exact "RELATIVE" gives Absolute, which agrees with the key's default.
EBotMode DataLockerConfig::BotModeValue() const {
    return std::string(BotMode) == "RELATIVE" ? EBotMode::Relative : EBotMode::Absolute;
}

// Takes the settings by value, so the caller's own stay untouched and members not assigned here
// pass through as given. The slot count is a parameter because it is not one of the record's
// fields.
ClientSettings DataLockerConfig::ToClientSettings(ClientSettings s, std::int32_t maxSlots) const {
    s.gameName = GameName;
    s.timeSyncMode = SuperTournamentTimeSyncMode();
    s.tournamentType = SuperTournamentType();
    s.maxSlots = maxSlots;
    s.playerMax = PlayerMax;
    s.playerMin = PlayerMin;
    s.openDuration = static_cast<float>(double(MatchmakingTime));
    s.cutoffPercent = CutoffPercent;
    // Read as a whole number before it becomes a float, whereas the open duration above goes
    // through double.
    s.roundDuration = static_cast<float>(int32_t(RoundDuration));
    s.oneRoundMode = OneRoundMode;
    s.disconnectTimeThreshold = DisconnectTimeThreshold;
    return s;
}

}  // namespace TivSuperTournament
