/*
 * Turns a request for a kind of sound into the key of one recording, by comparing strengths with
 * thresholds or stepping through a list. Only the clock warnings keep state, an index that Resolve
 * advances and Reset clears.
 */
#include "games/pool/audio/feedback_sounds.h"

#include <algorithm>

namespace Tivra3PrimePool {

std::string FeedbackSounds::Resolve(const std::string& key, float volume) {
    if (key == "cue_strike") {
        // Undoes the volume's scaling to get the power back: 0.82 gives 0.7, a hard strike at the
        // default threshold, and 0.52 gives 0.2, a soft one.
        const float power = (volume - 0.4f) / 0.6f;
        return power >= cueHitHardThreshold ? "cue_strike_hard" : "cue_strike_soft";
    }
    if (key == "ball_hit") {
        if (volume >= ballsHitHardThreshold) {
            return "ball_hit_hard";
        }
        return volume >= ballsHitMedThreshold ? "ball_hit_medium" : "ball_hit_soft";
    }
    if (key == "cushion") {
        return volume >= railHitHardThreshold ? "cushion_hard" : "cushion_soft";
    }
    if (key == "clock_warning") {
        static const char* const kWarnings[] = {"clock_warning_1", "clock_warning_2", "clock_warning_3"};
        // From the fourth warning on the last recording repeats until Reset.
        const int i = std::min(warningIndex, 2);
        ++warningIndex;
        return kWarnings[i];
    }
    return key;
}

std::string FeedbackSounds::EndSound(GameEndReason reason) {
    switch (reason) {
        case GameEndReason::None:
            return "";
        case GameEndReason::Finished:
            return "win";
        case GameEndReason::FoulOn8Ball:
        case GameEndReason::Abort:
        case GameEndReason::Sunk8BallEarly:
            return "disqualified";
        case GameEndReason::Timeout:
            return "times_up";
        default:
            return "lose";
    }
}

std::string FeedbackSounds::ScoreSound(int streakCounter) const {
    // An empty list would make the clamp's upper bound -1, below its lower one.
    if (soundsScore.empty()) {
        return "";
    }
    // With four chimes, -1 gives the first, 2 the fourth, and 9 stays on the fourth.
    const int i = std::clamp(streakCounter + 1, 0, int(soundsScore.size()) - 1);
    return soundsScore[size_t(i)];
}

}  // namespace Tivra3PrimePool
