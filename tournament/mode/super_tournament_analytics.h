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
    void RecordTournamentType(TivProtoBroker::ESuperTournamentType type) { tournamentType = type; }
    void RecordOpenLobby(TimeStamp at) { lobbyOpenAt = at; }
    void RecordLobbyClosed(TimeStamp at) { lobbyClosedAt = at; }
    void RecordTournamentCloseTime(float time) { tournamentCloseTime = time; }
    void RecordTotalPlayersUpdated(std::int32_t players) { totalPlayers = players; }
    void RecordPlayEarly() { didPlayEarlyFirstRound = true; }
    void RecordTimeBetweenRound(double seconds) { totalTimeBetweenRounds += seconds; }
    void RecordRoundCompleted(std::int32_t round, double duration);
    void RecordEndReason(SuperTournamentEndReason reason, std::string errorMessage);
    void RecordReconnectAttempt() { ++reconnectCount; }
    void RecordReconnectingTime(double seconds);
    void RecordTutorialButtonPressed() { ++tutorialButtonPressedCount; }
    void RecordPlayerPerformanceCardOpened() { ++playerPerformanceCardOpenedCount; }
    void RecordBubbleTap() { ++bubbleTapCount; }
    void RecordInGameBubbleTap() { ++inGameBubbleTapCount; }
    void RecordEmojiSeen() { ++totalEmojisSeen; }
    void RecordEmojiPanelOpened() { ++totalEmojisPanelOpened; }
    void RecordEmojiLockedTapped() { ++totalEmojisLockedTapped; }
    void RecordEmojiMuteToggle(bool muted);
    void RecordEmojiOption(std::int32_t id, const std::string& name);
    void RecordEmojiTriggered(std::int32_t id, const std::string& name);
    void RecordTimeSpentOnTutorial(double seconds) { totalTimeSpentOnTutorial += seconds; }
    void RecordTutorialAutoPopup() { tutorialAutoPopup = true; }

    SuperTournamentEndReason EndReason() const { return endReason; }
    std::int32_t TotalRounds() const { return totalRounds; }
    std::string EndReasonToString() const;

    // The reports, with the tournament instance of the host's tournament information.
    tivra::Value TournamentReport(const std::string& tournamentInstanceId) const;
    tivra::Value EmojiReport() const;
    std::string TournamentEventName() const;
    std::string EmojiEventName() const;
    void DispatchSuperTournamentEvent(const std::string& tournamentInstanceId, const Queue& queue) const;
    void DispatchEmojiEvent(const Queue& queue) const;

private:
    bool IsVariablePrize() const { return tournamentType == TivProtoBroker::ESuperTournamentType::VariablePrize; }

    std::string gameName;
    TivProtoBroker::ESuperTournamentType tournamentType = TivProtoBroker::ESuperTournamentType::None;
    TimeStamp lobbyOpenAt;
    TimeStamp lobbyClosedAt;
    float tournamentCloseTime = 0;
    double totalTimeBetweenRounds = 0;
    double totalRoundsDuration = 0;
    bool didPlayEarlyFirstRound = false;
    std::int32_t totalRounds = 0;
    std::int32_t totalPlayers = 0;
    std::int32_t reconnectCount = 0;
    double maxReconnectingTime = 0;
    SuperTournamentEndReason endReason = SuperTournamentEndReason::Success;
    std::string errorMessage;
    double totalTimeSpentOnTutorial = 0;
    bool tutorialAutoPopup = false;
    std::int32_t tutorialButtonPressedCount = 0;
    std::int32_t playerPerformanceCardOpenedCount = 0;
    std::int32_t bubbleTapCount = 0;
    std::int32_t inGameBubbleTapCount = 0;
    std::int32_t totalEmojisSent = 0;
    std::int32_t totalEmojisSeen = 0;
    std::int32_t totalEmojisPanelOpened = 0;
    std::int32_t totalEmojisLockedTapped = 0;
    std::int32_t totalEmojisMuteToggle = 0;
    bool emojisMuteValue = false;
    // In the order the emojis were first met.
    tivra::OrderedMap<std::int32_t, std::int32_t> emojisTriggeredCount;
    std::map<std::int32_t, std::string> emojisIdToName;
};

}  // namespace TivSuperTournament
