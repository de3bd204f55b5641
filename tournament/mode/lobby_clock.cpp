/*
 * Each frame Update takes the time left from the server clock, or from a local countdown while
 * there is none. Both paths go through ForDisplay, whose stored last value steadies the number,
 * and then through Format.
 */
#include "tournament/mode/lobby_clock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"

namespace TivSuperTournament {

float LobbyClock::ForDisplay(float timeRemaining) {
    float t = std::max(0.0f, timeRemaining);
    // With 10.2 last shown, a new 10.9 still shows 10.2, while 11.5 is a full second or more up
    // and shows at once.
    if (LastLobbyTimeRemainingForDisplay >= 0 && LastLobbyTimeRemainingForDisplay < t &&
        t - LastLobbyTimeRemainingForDisplay < 1.0f) {
        t = LastLobbyTimeRemainingForDisplay;
    }
    LastLobbyTimeRemainingForDisplay = t;
    return t;
}

std::string LobbyClock::Format(float seconds) {
    // Whole seconds, cut rather than rounded: 75.4 s reads 01:15 and 0.4 s reads 00:00.
    const int whole = std::isfinite(seconds) ? static_cast<int>(std::clamp(std::floor(seconds), 0.0f, 5999.0f)) : 0;
    return tivra::Format("{0:00}:{1:00}", whole / 60, whole % 60);
}

void LobbyClock::SetApprox(float seconds) {
    approxTaken = true;
    approx = std::isfinite(seconds) ? seconds : 0.0f;
    // Overwriting the last shown value lets a slightly higher estimate through, which ForDisplay
    // would otherwise hold back.
    LastLobbyTimeRemainingForDisplay = std::max(0.0f, approx);
}

void LobbyClock::Update(float closeTime, bool hasServerTime, float serverTime, float approxRemaining, float deltaTime) {
    if (!approxTaken) {
        approxTaken = true;
        approx = approxRemaining;
    }
    if (hasServerTime) {
        if (startMatchmakingServerTime == 0) {
            startMatchmakingServerTime = serverTime;
        }
        const float span = closeTime - startMatchmakingServerTime;
        fill = span > 0 ? std::clamp((serverTime - startMatchmakingServerTime) / span, 0.0f, 1.0f) : 0.0f;
        text = closeTime > 0 ? Format(ForDisplay(closeTime - serverTime)) : "--:--";
        return;
    }
    approx -= deltaTime;
    text = Format(ForDisplay(approx));
}

}  // namespace TivSuperTournament
