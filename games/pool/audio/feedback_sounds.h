#pragma once
// Which sound answers what happens at the table. The flow asks for a kind of sound with a strength (a cue
// strike, a contact of two balls, a cushion, a clock warning, an end); this picks the recording: soft, medium or
// hard by how hard the hit was, the clock's warnings rising in urgency, the end's by its reason, a score's chime
// rising with the streak.

#include <string>
#include <vector>

#include "games/pool/rules/game_mode.h"

namespace Tivra3PrimePool {

class FeedbackSounds {
public:
    // Shares of the hardest hit, at and above which a hit is hard (or medium).
    float cueHitHardThreshold = 0.5f;
    float railHitHardThreshold = 0.5f;
    float ballsHitHardThreshold = 0.7f;
    float ballsHitMedThreshold = 0.35f;
    // By the streak counter plus one: the longer the streak, the higher the chime.
    std::vector<std::string> soundsScore{"score", "score_2", "score_3", "score_4"};

    // The sound to play for a request: `key` with `volume` as the flow gives them. The volume is the hit's
    // strength for the contacts (0 to 1) and 0.4 + 0.6 x power for a cue strike.
    std::string Resolve(const std::string& key, float volume);
    static std::string EndSound(GameEndReason reason);
    std::string ScoreSound(int streakCounter) const;
    // A new game's warnings start again from the first.
    void Reset() { warningIndex = 0; }
    int WarningIndex() const { return warningIndex; }

private:
    int warningIndex = 0;
};

}  // namespace Tivra3PrimePool
