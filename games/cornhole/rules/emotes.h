#pragma once
// The opponent's reaction to a turn: one signed intensity from the turn's tally and the authored weights, whether it
// reacts at all (not on a calm turn, not on every turn), and which emote answers the intensity.

#include "games/cornhole/rules/ai_tuning.h"
#include "games/cornhole/rules/scoring.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeCornhole {

// -1 to 1: the larger of the good and the bad side of the weighted counts (a tie goes to the bad side), in hundredths.
float CalculateIntensity(const TurnScoreBlob& blob, const OpponentScoreWeight& weights);

struct EmoteMemory {
    int lastTurnWithoutEmote = 0;
    float lastEmoteIntensity = 0;
};

// The emote to play for a turn's intensity, or none; a reaction draws its choice on the secondary stream.
const OpponentEmoteAnimTuning* TryTriggerEmote(float intensity, int turn, const OpponentEmoteTuning& tuning,
                                               EmoteMemory& memory, Tivra3PrimeAPI::Tivra3PrimeRandom& secondary);

}  // namespace Tivra3PrimeCornhole
