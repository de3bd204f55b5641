/*
 * Accumulates a player's counters and timestamps, then turns them into two key-value events on
 * demand. The Record methods only change fields, while the report builders are const, so building
 * or dispatching a report neither resets nor consumes anything. Tournament type and end reason
 * must be recorded before dispatch, because they select the event names and which fields appear.
 * Dispatching logs the event as JSON, then passes it to the caller's queue.
 */
#include "tournament/mode/super_tournament_analytics.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace TivSuperTournament {

namespace {

std::string TwoDecimals(double value) {
    return tivra::Format("{0:0.00}", value);
}

}  // namespace

std::string TimeStamp::ToString() const {
    return tivra::Format("LocalTime: {0}, ServerTime: {1}", LocalTime, ServerTime);
}

void SuperTournamentAnalytics::RecordRoundCompleted(std::int32_t round, double duration) {
    // Only a round number above the highest so far counts, so a repeated report can't add its
    // duration twice. Rounds 1, 2, 2 lasting 30, 40, 40 seconds leave a total of 2 rounds and 70
    // seconds, which averages to 35.
    if (round > _totalRounds) {
        _totalRounds = round;
        _totalRoundsDuration += duration;
    }
}

void SuperTournamentAnalytics::RecordEndReason(SuperTournamentEndReason reason, std::string message) {
    _endReason = reason;
    _errorMessage = std::move(message);
}

void SuperTournamentAnalytics::RecordReconnectingTime(double seconds) {
    // Keeps the longest single wait, not the sum: 5, 12, then 8 seconds leaves 12.
    if (seconds > 0 && seconds > _maxReconnectingTime) {
        _maxReconnectingTime = seconds;
    }
}

void SuperTournamentAnalytics::RecordEmojiMuteToggle(bool muted) {
    _emojisMuteValue = muted;
    // Counts each call, even one that repeats the current value; the report's final status is the
    // last value given.
    ++_totalEmojisMuteToggle;
}

void SuperTournamentAnalytics::RecordEmojiOption(std::int32_t id, const std::string& name) {
    // Registers an offered emoji at zero so that it is reported even if never sent. An id already
    // present keeps its count and its place in the order.
    if (!_emojisTriggeredCount.contains(id)) {
        _emojisTriggeredCount[id] = 0;
        _emojisIdToName.emplace(id, name);
    }
}

void SuperTournamentAnalytics::RecordEmojiTriggered(std::int32_t id, const std::string& name) {
    ++_totalEmojisSent;
    ++_emojisTriggeredCount[id];
    // emplace leaves an existing entry alone, so the first name recorded for an id stays.
    _emojisIdToName.emplace(id, name);
}

std::string SuperTournamentAnalytics::EndReasonToString() const {
    switch (_endReason) {
        case SuperTournamentEndReason::Success:
            return "success";
        case SuperTournamentEndReason::QuitInLobby:
            return "quit_in_lobby";
        case SuperTournamentEndReason::QuitBeforeCut:
            return "quit_before_cut";
        case SuperTournamentEndReason::QuitBeforeRoundEnds:
            return "quit_before_round_ends";
        case SuperTournamentEndReason::NotEnoughPlayers:
            return "not_enough_players";
        case SuperTournamentEndReason::TimeOut:
            return "time_out";
        case SuperTournamentEndReason::Error:
            return "error";
    }
    // Reached only by a value outside the named reasons; a raw 42 gives "unknown_42".
    return tivra::Format("unknown_{0}", static_cast<int>(_endReason));
}

std::string SuperTournamentAnalytics::TournamentEventName() const {
    // Any type other than VariablePrize, including the initial None, takes the second name.
    return IsVariablePrize() ? "Velmaro Tournament Completed" : "Zovuvaza Tournament Completed";
}

std::string SuperTournamentAnalytics::EmojiEventName() const {
    return IsVariablePrize() ? "Velmaro Emoji Report" : "Zovuvaza Emoji Report";
}

tivra::Value SuperTournamentAnalytics::TournamentReport(const std::string& tournamentInstanceId) const {
    const bool notEnough = _endReason == SuperTournamentEndReason::NotEnoughPlayers;
    tivra::Value event = tivra::Value::MakeObject();
    event["Game Name"] = tivra::Value(gameName);
    event["Tournament Instance ID"] = tivra::Value(tournamentInstanceId);
    if (!notEnough) {
        // The subtraction picks the clock: opening at local 10 without server time and closing at
        // local 25.5 gives 15.5. A negative difference is reported as zero.
        event["Lobby Time"] = tivra::Value(TwoDecimals(std::max(0.0, _lobbyClosedAt - _lobbyOpenAt)));
        // Stays 0 until a close time is recorded. It isn't clamped, so a close time of 120 with
        // the lobby closed at server time 130 gives -10.
        const double remaining =
            _tournamentCloseTime > 0 ? double(_tournamentCloseTime) - double(_lobbyClosedAt.ServerTime) : 0.0;
        event["Lobby Time Remaining"] = tivra::Value(TwoDecimals(remaining));
    }
    event["Total Players"] = tivra::Value(_totalPlayers);
    event["End Reason"] = tivra::Value(EndReasonToString());
    // Sent as text, unlike the player total above, so removing to_string would change the field's
    // JSON type.
    event["Reconnect Count"] = tivra::Value(std::to_string(_reconnectCount));
    event["Max Reconnect Time"] = tivra::Value(TwoDecimals(_maxReconnectingTime));
    if (_endReason == SuperTournamentEndReason::Error) {
        event["Error Details"] = tivra::Value(_errorMessage);
    }
    event["Player Performance Card Opened"] = tivra::Value(std::to_string(_playerPerformanceCardOpenedCount));
    if (IsVariablePrize()) {
        event["Bubble Tap Count"] = tivra::Value(std::to_string(_bubbleTapCount));
        event["In Game Bubble Tap Count"] = tivra::Value(std::to_string(_inGameBubbleTapCount));
    } else if (!notEnough) {
        event["Play First Round On Lobby"] = tivra::Value(_didPlayEarlyFirstRound ? "True" : "False");
        // Without a completed round both averages are left out, which also avoids dividing by
        // zero.
        if (_totalRounds > 0) {
            event["Avg Time Between Rounds"] = tivra::Value(TwoDecimals(_totalTimeBetweenRounds / _totalRounds));
            event["Avg Round Duration"] = tivra::Value(TwoDecimals(_totalRoundsDuration / _totalRounds));
        }
    }
    return event;
}

std::string SuperTournamentAnalytics::GetEventJSON(const std::string& tournamentInstanceId) const {
    return tivra::ToJson(TournamentReport(tournamentInstanceId));
}

tivra::Value SuperTournamentAnalytics::EmojiReport() const {
    tivra::Value event = tivra::Value::MakeObject();
    event["Total Sent"] = tivra::Value(_totalEmojisSent);
    event["Total Seen"] = tivra::Value(_totalEmojisSeen);
    event["Final Mute Status"] = tivra::Value(_emojisMuteValue ? "MUTED" : "UNMUTED");
    event["Total Panel Opened"] = tivra::Value(_totalEmojisPanelOpened);
    event["Total Mute Toggle"] = tivra::Value(_totalEmojisMuteToggle);
    event["Total Locked Tapped"] = tivra::Value(_totalEmojisLockedTapped);
    for (const auto& [id, count] : _emojisTriggeredCount) {
        auto name = _emojisIdToName.find(id);
        // A missing or empty name falls back to the id, so id 7 is reported under "Pop Emoji_7
        // Count".
        const std::string shown =
            name != _emojisIdToName.end() && !name->second.empty() ? name->second : tivra::Format("Emoji_{0}", id);
        event["Pop " + shown + " Count"] = tivra::Value(count);
    }
    return event;
}

void SuperTournamentAnalytics::DispatchSuperTournamentEvent(const std::string& tournamentInstanceId,
                                                            const Queue& queue) const {
    const tivra::Value event = TournamentReport(tournamentInstanceId);
    tivra::Log::Info("queued analytics event-" + TournamentEventName() + ":" + GetEventJSON(tournamentInstanceId));
    // Calling an empty std::function would throw, so without a queue the event is only logged.
    if (queue) {
        queue(TournamentEventName(), event);
    }
}

void SuperTournamentAnalytics::DispatchEmojiEvent(const Queue& queue) const {
    const tivra::Value event = EmojiReport();
    tivra::Log::Info("queued analytics event-" + EmojiEventName() + ":" + tivra::ToJson(event));
    if (queue) {
        queue(EmojiEventName(), event);
    }
}

}  // namespace TivSuperTournament
