#pragma once
// What one player did in one tournament (lobby time, rounds, reconnects, how it ended, emoji use, prize-bubble
// taps), sent to the host as two analytics events when the player leaves: a tournament report and an emoji report.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/ordered_map.h"
#include "engine/core/value.h"
#include "tournament/mode/client_states.h"
#include "tournament/protocol/tournament_types.h"

namespace TivSuperTournament {

// A moment by the scaled game clock and, once known, the server's (-1 before).
struct TimeStamp {
    double LocalTime = 0;
    float ServerTime = -1;
    bool HasServerTime() const { return ServerTime > 0; }
    // By the server's clock when both have it, else by the local one.
    friend double operator-(const TimeStamp& a, const TimeStamp& b) {
        return a.HasServerTime() && b.HasServerTime() ? double(a.ServerTime) - double(b.ServerTime)
                                                      : a.LocalTime - b.LocalTime;
    }
    std::string ToString() const;
};

class SuperTournamentAnalytics {
public:
    using Queue = std::function<void(const std::string& name, const tivra::Value& event)>;

    void RecordGameName(std::string name) { gameName = std::move(name); }
    void RecordTournamentType(TivProtoBroker::ESuperTournamentType type) { _tournamentType = type; }
    void RecordOpenLobby(TimeStamp at) { _lobbyOpenAt = at; }
    void RecordLobbyClosed(TimeStamp at) { _lobbyClosedAt = at; }
    void RecordTournamentCloseTime(float time) { _tournamentCloseTime = time; }
    void RecordTotalPlayersUpdated(std::int32_t players) { _totalPlayers = players; }
    void RecordPlayEarly() { _didPlayEarlyFirstRound = true; }
    void RecordTimeBetweenRound(double seconds) { _totalTimeBetweenRounds += seconds; }
    void RecordRoundCompleted(std::int32_t round, double duration);
    void RecordEndReason(SuperTournamentEndReason reason, std::string errorMessage);
    void RecordReconnectAttempt() { ++_reconnectCount; }
    void RecordReconnectingTime(double seconds);
    void RecordTutorialButtonPressed() { ++_tutorialButtonPressedCount; }
    void RecordPlayerPerformanceCardOpened() { ++_playerPerformanceCardOpenedCount; }
    void RecordBubbleTap() { ++_bubbleTapCount; }
    void RecordInGameBubbleTap() { ++_inGameBubbleTapCount; }
    void RecordEmojiSeen() { ++_totalEmojisSeen; }
    void RecordEmojiPanelOpened() { ++_totalEmojisPanelOpened; }
    void RecordEmojiLockedTapped() { ++_totalEmojisLockedTapped; }
    void RecordEmojiMuteToggle(bool muted);
    void RecordEmojiOption(std::int32_t id, const std::string& name);
    void RecordEmojiTriggered(std::int32_t id, const std::string& name);
    void RecordTimeSpentOnTutorial(double seconds) { _totalTimeSpentOnTutorial += seconds; }
    void RecordTutorialAutoPopup() { _tutorialAutoPopup = true; }

    SuperTournamentEndReason EndReason() const { return _endReason; }
    std::int32_t TotalRounds() const { return _totalRounds; }
    std::string EndReasonToString() const;

    // The reports, with the tournament instance of the host's tournament information.
    tivra::Value TournamentReport(const std::string& tournamentInstanceId) const;
    // The tournament report as its JSON text.
    std::string GetEventJSON(const std::string& tournamentInstanceId) const;
    tivra::Value EmojiReport() const;
    std::string TournamentEventName() const;
    std::string EmojiEventName() const;
    void DispatchSuperTournamentEvent(const std::string& tournamentInstanceId, const Queue& queue) const;
    void DispatchEmojiEvent(const Queue& queue) const;

private:
    bool IsVariablePrize() const { return _tournamentType == TivProtoBroker::ESuperTournamentType::VariablePrize; }

    std::string gameName;
    TivProtoBroker::ESuperTournamentType _tournamentType = TivProtoBroker::ESuperTournamentType::None;
    TimeStamp _lobbyOpenAt;
    TimeStamp _lobbyClosedAt;
    float _tournamentCloseTime = 0;
    double _totalTimeBetweenRounds = 0;
    double _totalRoundsDuration = 0;
    bool _didPlayEarlyFirstRound = false;
    std::int32_t _totalRounds = 0;
    std::int32_t _totalPlayers = 0;
    std::int32_t _reconnectCount = 0;
    double _maxReconnectingTime = 0;
    SuperTournamentEndReason _endReason = SuperTournamentEndReason::Success;
    std::string _errorMessage;
    double _totalTimeSpentOnTutorial = 0;
    bool _tutorialAutoPopup = false;
    std::int32_t _tutorialButtonPressedCount = 0;
    std::int32_t _playerPerformanceCardOpenedCount = 0;
    std::int32_t _bubbleTapCount = 0;
    std::int32_t _inGameBubbleTapCount = 0;
    std::int32_t _totalEmojisSent = 0;
    std::int32_t _totalEmojisSeen = 0;
    std::int32_t _totalEmojisPanelOpened = 0;
    std::int32_t _totalEmojisLockedTapped = 0;
    std::int32_t _totalEmojisMuteToggle = 0;
    bool _emojisMuteValue = false;
    // In the order the emojis were first met.
    tivra::OrderedMap<std::int32_t, std::int32_t> _emojisTriggeredCount;
    std::map<std::int32_t, std::string> _emojisIdToName;
};

}  // namespace TivSuperTournament
