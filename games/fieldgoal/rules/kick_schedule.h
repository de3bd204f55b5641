#pragma once
// The kick schedule, drawn whole at the start of play from the main stream: each kick's wind, its spot in the
// around-the-world progression, and the power-up it offers with the card that shows it. The same seed, mode and
// progression give the same schedule, whatever the presentation draws.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "games/fieldgoal/rules/config.h"
#include "games/fieldgoal/rules/powerup_library.h"
#include "games/fieldgoal/rules/tuning.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeFieldGoalKicker {

using Tivra3PrimeAPI::Tivra3PrimeRandom;

struct KickSpec {
    tivra::Vec3 Wind{0, 0, 0};  // metres per second; +z blows towards the posts
    EPowerupType PowerupType = EPowerupType::_INVALID;
    int PowerUpTargetHudIndex = -1;
    float ShotYards = 0;
    float ShotLateral = 0;
};

// Builds the schedule of `NumKicksToGenerate` kicks; the secondary stream only orders the cards.
std::vector<KickSpec> PopulateGameState(const DataLockerConfig& config, const GameTuning& tuning,
                                        const PowerupLibrary& library, Tivra3PrimeRandom& main,
                                        Tivra3PrimeRandom& secondary);

// The entry of a kick: a game past the schedule's end wraps round to its start.
const KickSpec& KickAt(const std::vector<KickSpec>& schedule, int kickIndex);

// The daily kick's curve text: keys "time,value[,tangent[,out-tangent]]" or, with seven fields or more, the
// tangents, a weighting ("None", "In", "Out" or "Both", any case) and the two weights, joined by ";". Numbers are
// read the same on every device. Nothing for empty or unreadable text.
std::optional<tivra::AnimationCurve> AnimationCurveFromString(const std::string& text);

// The kick's wind at a spot: the schedule's, with a headwind no stronger than the spot allows.
tivra::Vec3 KickWind(const KickSpec& spec, float shotYards, const GameTuning& tuning);

// Conversions of the field's units.
float MilesPerHourToMetersPerSecond(float mph);
float MetersPerSecondToMilesPerHour(float mps);
float YardsToMeters(float yards);
float MetersToYards(float meters);

}  // namespace Tivra3PrimeFieldGoalKicker
