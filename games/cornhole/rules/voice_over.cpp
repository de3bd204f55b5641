/*
 * Chooses the announcer's line for a scored turn from one table of tunings. VoiceOverCandidates
 * filters that table by the turn's counts, its owner and the current energy; PickVoiceOver narrows
 * the result to one entry, and NextVoiceOverEnergy gives the energy for the next turn's filter.
 * The energy and the random source belong to the caller, as nothing here keeps them between turns.
 * Candidates are pointers into the tuning's own vector, so the tuning must outlive them and its
 * table must not change while they are held.
 */
#include "games/cornhole/rules/voice_over.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeCornhole {

namespace {

using E = EVoiceOverEventType;
using Turn = EVoiceOverEventTurn;

VoiceOverTuning Make() {
    // The combo and negative score thresholds are not set here and keep their defaults of 3 and
    // 300.
    VoiceOverTuning t;
    // Quiet turns bring the energy down faster the more of it there is: about three calm turns after a run of
    // reactions.
    t.EnergyDecreaseCurve = tivra::AnimationCurve::Linear(0, 0.05f, 1, 0.35f);
    // From rest, one reaction brings the energy to 0.3, which already rules out PlayerBadThrow
    // (0.25) but not PlayerWoody (0.3).
    t.EnergyIncreasePerEvent = 0.3f;
    // Below this total the game closes on the consoling line.
    t.MinScoreThreshold = 500;
    // Type, line, whose turn, priority, weight, the most energy it is still offered at.
    t.VoiceOverEventTuning = {
        {E::QuadBagger, "VOQuadBagger", Turn::Player, 1, 1, 1},
        {E::TripleBagger, "VOTripleBagger", Turn::Player, 1, 1, 1},
        {E::DualBagger, "VODualBagger", Turn::Player, 0.9f, 1, 1},
        {E::PlayerAirmail, "VOPlayerAirmail", Turn::Player, 0.9f, 1, 0.9f},
        {E::PlayerCornhole, "VOPlayerCornhole", Turn::Player, 0.8f, 1, 0.7f},
        {E::OpponentCornhole, "VOOpponentCornhole", Turn::Opponent, 0.7f, 1, 0.6f},
        {E::PlayerBully, "VOPlayerBully", Turn::Player, 0.8f, 1, 0.8f},
        {E::OpponentBully, "VOOpponentBully", Turn::Opponent, 0.6f, 1, 0.6f},
        {E::HighComboCount, "VOHighCombo", Turn::Player, 0.85f, 1, 0.9f},
        {E::PlayerFeed, "VOPlayerFeed", Turn::Player, 0.5f, 1, 0.5f},
        {E::OpponentFeed, "VOOpponentFeed", Turn::Opponent, 0.5f, 1, 0.5f},
        {E::PlayerBlocking, "VOPlayerBlocking", Turn::Player, 0.4f, 1, 0.4f},
        {E::HangerBag, "VOHangerBag", Turn::Both, 0.4f, 1, 0.4f},
        {E::PlayerWoody, "VOPlayerWoody", Turn::Player, 0.3f, 1, 0.3f},
        {E::HighNegativeScore, "VOHighNegativeScore", Turn::Both, 0.6f, 1, 0.6f},
        {E::PlayerBadThrow, "VOPlayerBadThrow", Turn::Player, 0.2f, 1, 0.25f},
    };
    t.VoiceOverThrowTunings = {
        {EThrowQuality::Perfect, "VOThrowPerfect"},
    };
    return t;
}

}  // namespace

// The type prints as its enum position, so QuadBagger shows as 13; the turn owner is not printed.
std::string VoiceOverEventTuning::ToString() const {
    return tivra::Format("VoiceOverEventTuning Type: {0}, Sound: {1}, Priority: {2}, Weight: {3}, Energy Threshold {4}",
                         int(Type), Sound, Priority, Weight, EnergyThreshold);
}

const VoiceOverEventTuningEntry* VoiceOverTuning::GetVoiceTuning(EVoiceOverEventType type) const {
    for (const auto& t : VoiceOverEventTuning) {
        if (t.Type == type) {
            return &t;
        }
    }
    return nullptr;
}

// The shipped table holds Perfect alone, so any other quality gives null there.
const VoiceOverThrowTuning* VoiceOverTuning::GetVoiceTuning(EThrowQuality quality) const {
    for (const auto& t : VoiceOverThrowTunings) {
        if (t.ThrowQuality == quality) {
            return &t;
        }
    }
    return nullptr;
}

const VoiceOverTuning& ShippedVoiceOverTuning() {
    static const VoiceOverTuning kShipped = Make();
    return kShipped;
}

std::vector<const VoiceOverEventTuning*> VoiceOverCandidates(const VoiceOverTuning& tuning, const TurnScoreBlob& b,
                                                             EOwner owner, float energy) {
    std::vector<const VoiceOverEventTuning*> out;
    auto offer = [&](bool when, E type) {
        if (!when) {
            return;
        }
        const VoiceOverEventTuning* t = tuning.GetVoiceTuning(type);
        // An energy equal to the threshold still passes. Entries with a threshold of 1 pass at
        // every energy, since NextVoiceOverEnergy never goes above 1.
        if (!t || t->EnergyThreshold < energy) {
            return;
        }
        const bool fits = t->TurnOwner == Turn::Both || (t->TurnOwner == Turn::Player && owner == EOwner::Player) ||
                          (t->TurnOwner == Turn::Opponent && owner == EOwner::Opponent);
        if (fits) {
            out.push_back(t);
        }
    };
    offer(b.playerBlocks > 0, E::PlayerBlocking);
    offer(b.opponentHoledCount > 0, E::OpponentCornhole);
    offer(b.playerBullyCount > 0, E::PlayerBully);
    offer(b.playerFeedCount > 0, E::PlayerFeed);
    offer(b.opponentFeedCount > 0, E::OpponentFeed);
    offer(b.playerBoardedCount > 0, E::PlayerWoody);
    offer(b.playerHangerCount > 0, E::HangerBag);
    offer(b.opponentBullies > 0, E::OpponentBully);
    // Strictly above: with the default of 3, the fourth combo is the first to count.
    offer(b.comboCounter > tuning.HighComboCountThreshold, E::HighComboCount);
    const int holed = b.playerHoledCount;
    offer(holed >= 4, E::QuadBagger);
    offer(holed == 3, E::TripleBagger);
    offer(holed == 2, E::DualBagger);
    offer(holed == 1, E::PlayerCornhole);
    // Two holed bags with an airmail offer this beside DualBagger, both at priority 0.9, so weight
    // decides; above an energy of 0.9 only DualBagger is left.
    offer(holed <= 2 && b.playerAirmailCount > 0, E::PlayerAirmail);
    // The threshold's sign does not matter: with 300, a score of -300 is not enough and -301 is.
    offer(b.scoreAccum < 0 && -b.scoreAccum > std::abs(tuning.NegativeScoreThreshold), E::HighNegativeScore);
    // Player feeds, blocks and hangers do not prevent this offer, but they outrank its 0.2
    // priority.
    offer(holed == 0 && b.playerBoardedCount == 0 && b.playerBullyCount == 0 && b.opponentBullies == 0,
          E::PlayerBadThrow);
    return out;
}

const VoiceOverEventTuning* PickVoiceOver(const std::vector<const VoiceOverEventTuning*>& candidates,
                                          Tivra3PrimeAPI::Tivra3PrimeRandom& random) {
    // Must come before front(), which is undefined on an empty vector.
    if (candidates.empty()) {
        return nullptr;
    }
    float top = candidates.front()->Priority;
    for (const VoiceOverEventTuning* c : candidates) {
        top = std::max(top, c->Priority);
    }
    std::vector<const VoiceOverEventTuning*> best;
    for (const VoiceOverEventTuning* c : candidates) {
        // Exact float comparison works because top is a copy of one of these priorities, so best
        // gets at least one entry.
        if (c->Priority == top) {
            best.push_back(c);
        }
    }
    return TivProto::ProtoUtility::RandomWeightedSelect(random, best,
                                                        [](const VoiceOverEventTuning* c) { return c->Weight; });
}

float NextVoiceOverEnergy(const VoiceOverTuning& tuning, float energy, bool reacted) {
    // The curve is read at the old energy: a quiet turn takes 1 to 0.65, the next to about 0.405.
    energy = reacted ? energy + tuning.EnergyIncreasePerEvent : energy - tuning.EnergyDecreaseCurve.Evaluate(energy);
    // At zero the curve still takes off 0.05, so without the lower bound quiet turns would push
    // the energy negative.
    return std::clamp(energy, 0.0f, 1.0f);
}

}  // namespace Tivra3PrimeCornhole
