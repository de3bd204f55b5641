#pragma once
// The lobby's clock: the time left until the lobby closes, as the lobby bar shows it, and the share of the wait
// gone for its fill bar. Without a server time it counts down from the join's estimate.

#include <string>

namespace TivSuperTournament {

class LobbyClock {
public:
    // One frame of the lobby. `closeTime` is the record's close time (0 or less while the server has set none).
    void Update(float closeTime, bool hasServerTime, float serverTime, float approxRemaining, float deltaTime);

    // The server's estimate of the time left, as a join or a rejoin is accepted: counted down from while no server
    // time is known, and shown as it is even where it is a little more than the time last shown.
    void SetApprox(float seconds);

    // "mm:ss", or "--:--" while no close time is set. A lobby that closed reads "00:00".
    const std::string& Text() const { return text; }
    // The share of the wait gone, 0 to 1.
    float Fill() const { return fill; }

    // The time to show of t seconds left: never below 0, and never up by less than a second on a new server time.
    float ForDisplay(float timeRemaining);
    static std::string Format(float seconds);

private:
    float startMatchmakingServerTime = 0;
    float approx = 0;
    bool approxTaken = false;
    float LastLobbyTimeRemainingForDisplay = -1;
    float fill = 0;
    std::string text = "--:--";
};

}  // namespace TivSuperTournament
