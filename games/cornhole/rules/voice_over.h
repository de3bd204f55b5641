#pragma once
// The announcer's tuning and choices: which reactions a scored turn offers, by a fixed order of tests, the pick
// among the most important of them by weight, and the energy that rises with each reaction and decays without one,
// so that the announcer does not speak every turn.

#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "games/cornhole/rules/cornhole_types.h"
#include "games/cornhole/rules/scoring.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeCornhole {

enum class EVoiceOverEventType {
    PlayerAirmail,
    PlayerBlocking,
    PlayerCornhole,
    OpponentCornhole,
    PlayerBully,
    PlayerBadThrow,
    PlayerFeed,
    OpponentFeed,
    PlayerWoody,
    HangerBag,
    HighComboCount,
    DualBagger,
    TripleBagger,
    QuadBagger,
    OpponentBully,
    HighNegativeScore,
};

enum class EVoiceOverEventTurn { Both, Player, Opponent };

struct VoiceOverEventTuning {
    EVoiceOverEventType Type = EVoiceOverEventType::PlayerAirmail;
    std::string Sound;
    EVoiceOverEventTurn TurnOwner = EVoiceOverEventTurn::Both;
    float Priority = 0.5f;         // 0.1 to 1
    float Weight = 1;              // 0.1 to 1
    float EnergyThreshold = 0.1f;  // offered only while the energy is at most this
    std::string ToString() const;
};

using VoiceOverEventTuningEntry = VoiceOverEventTuning;

struct VoiceOverThrowTuning {
    EThrowQuality ThrowQuality = EThrowQuality::Perfect;
    std::string Sound;
};

struct VoiceOverTuning {
    int HighComboCountThreshold = 3;
    int NegativeScoreThreshold = 300;
    int MinScoreThreshold = 0;
    float EnergyIncreasePerEvent = 0.15f;
    // How much the energy falls after a turn with no reaction, by the energy.
    tivra::AnimationCurve EnergyDecreaseCurve;
    std::vector<VoiceOverEventTuningEntry> VoiceOverEventTuning;
    std::vector<VoiceOverThrowTuning> VoiceOverThrowTunings;

    // The first entry of that type or quality; none without one.
    const VoiceOverEventTuningEntry* GetVoiceTuning(EVoiceOverEventType type) const;
    const VoiceOverThrowTuning* GetVoiceTuning(EThrowQuality quality) const;
};

const VoiceOverTuning& ShippedVoiceOverTuning();

// The reactions a scored turn offers, in the order they are tested.
std::vector<const VoiceOverEventTuning*> VoiceOverCandidates(const VoiceOverTuning& tuning, const TurnScoreBlob& blob,
                                                             EOwner owner, float energy);

// One of the candidates of the highest priority, by weight on `random`; none for no candidates.
const VoiceOverEventTuning* PickVoiceOver(const std::vector<const VoiceOverEventTuning*>& candidates,
                                          Tivra3PrimeAPI::Tivra3PrimeRandom& random);

// The energy after a turn: up by the increase with a reaction, down by the curve without, kept within 0 to 1.
float NextVoiceOverEnergy(const VoiceOverTuning& tuning, float energy, bool reacted);

}  // namespace Tivra3PrimeCornhole
