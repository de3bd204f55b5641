/*
 * Boils a turn's tally down to one signed intensity and decides from it whether the opponent
 * reacts, and how. TryTriggerEmote() compares the intensity with what EmoteMemory kept from
 * earlier turns, so the same memory must be passed each time, in turn order. The random stream
 * advances only when some emote lies within the selection range.
 */
#include "games/cornhole/rules/emotes.h"

#include <algorithm>
#include <cmath>

#include "framework/util/proto_utility.h"

namespace Tivra3PrimeCornhole {

float CalculateIntensity(const TurnScoreBlob& b, const OpponentScoreWeight& w) {
    const int terms[] = {
        b.playerBoardedCount * w.playerBoarded,
        b.playerUnboardedCount * w.playerUnboarded,
        b.playerHoledCount * w.playerHoled,
        b.playerAssistCount * w.playerAssist,
        b.playerHangerCount * w.playerHanger,
        b.playerBlocks * w.playerBlocks,
        b.playerBullyCount * w.playerBully,
        b.playerFeedCount * w.playerFeed,
        b.opponentBoardedCount * w.opponentBoarded,
        b.opponentSelfBullies * w.opponentSelfBullies,
        b.opponentHoledCount * w.opponentHoled,
        b.opponentAssistCount * w.opponentAssist,
        b.opponentHangerCount * w.opponentHanger,
        b.opponentBlocks * w.opponentBlocks,
        b.opponentBullies * w.opponentBullies,
        b.opponentFeedCount * w.opponentFeed,
        b.comboCounter * w.combo,
    };
    int good = 0, bad = 0;
    for (int t : terms) {
        (t > 0 ? good : bad) += t;
    }
    // The sides are compared, not netted: 50 good against -40 bad gives 0.5, and 40 against -40
    // gives -0.4.
    const int v = good > std::abs(bad) ? good : bad;
    return std::clamp(float(v) / 100, -1.0f, 1.0f);
}

const OpponentEmoteAnimTuning* TryTriggerEmote(float intensity, int turn, const OpponentEmoteTuning& tuning,
                                               EmoteMemory& memory, Tivra3PrimeAPI::Tivra3PrimeRandom& secondary) {
    const float magnitude = std::fabs(intensity);
    if (magnitude < float(tuning.NoEmoteRange) / 100) {
        // A calm turn restarts the run of reactions but leaves the last emote's intensity as it
        // was.
        memory.lastTurnWithoutEmote = turn;
        return nullptr;
    }
    // With a limit of 3 and a calm turn 4, turns 5 and 6 may react freely; from turn 7 a reaction
    // needs a marked change or a strong intensity.
    const bool soon = turn - memory.lastTurnWithoutEmote < tuning.MaxTurnsInARowForEmote;
    const bool changed =
        std::fabs(memory.lastEmoteIntensity - intensity) > float(tuning.PreviousEmoteIntensityThreshold) / 100;
    const bool strong = magnitude > float(tuning.ForceEmoteIntensityThreshold) / 100;
    // Memory is left alone here, so the run stays used up until the next calm turn.
    if (!soon && !changed && !strong) {
        return nullptr;
    }
    memory.lastEmoteIntensity = intensity;
    std::vector<const OpponentEmoteAnimTuning*> candidates;
    for (const OpponentEmoteAnimTuning& e : tuning.EmoteAnimTunings) {
        if (e.Intensity >= intensity - tuning.SelectIntensityRange &&
            e.Intensity <= intensity + tuning.SelectIntensityRange) {
            candidates.push_back(&e);
        }
    }
    if (!candidates.empty()) {
        return candidates[size_t(TivProto::ProtoUtility::RandomIndex(secondary, int(candidates.size())))];
    }
    // Nothing is in range, so the nearest emote less than 1 away is taken, the earlier one on a
    // tie. The result is null if there is none, though the intensity has already been remembered.
    const OpponentEmoteAnimTuning* closest = nullptr;
    for (const OpponentEmoteAnimTuning& e : tuning.EmoteAnimTunings) {
        const float d = std::fabs(intensity - e.Intensity);
        if (d < 1 && (!closest || d < std::fabs(intensity - closest->Intensity))) {
            closest = &e;
        }
    }
    return closest;
}

}  // namespace Tivra3PrimeCornhole
