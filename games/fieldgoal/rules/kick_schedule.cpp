/*
 * Draws every kick of a game in advance and holds the helpers that read curve text, cap headwinds
 * and convert units. PopulateGameState draws the wind option first, then the winds (with the
 * spots, in the around-the-world progression), then the power-ups. These steps share the main
 * random stream, so adding, dropping or reordering a draw changes everything drawn after it for
 * the same seed. KickAt and KickWind then read the finished schedule without drawing.
 */
#include "games/fieldgoal/rules/kick_schedule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeFieldGoalKicker {

using TivProto::ProtoUtility;
using tivra::AnimationCurve;

float MilesPerHourToMetersPerSecond(float mph) {
    return mph / 2.236936f;
}

float MetersPerSecondToMilesPerHour(float mps) {
    return mps * 2.236936f;
}

float YardsToMeters(float yards) {
    return yards * 0.9144f;
}

float MetersToYards(float meters) {
    return meters / 0.9144f;
}

namespace {

// Splits at each separator and leaves the parts untrimmed. With keepEmpty false, blank parts
// vanish, so a trailing ";" adds no key; with it true, "1,,2" stays three fields and every field
// keeps its position.
std::vector<std::string> SplitText(const std::string& text, char separator, bool keepEmpty) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        std::string part = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (keepEmpty || !tivra::Trim(part).empty()) {
            parts.push_back(part);
        }
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// An unknown name gives nothing, which makes the curve parser reject the whole text.
std::optional<tivra::WeightedMode> WeightedModeNamed(const std::string& text) {
    const std::string name = tivra::ToLower(tivra::Trim(text));
    if (name == "none") {
        return tivra::WeightedMode::None;
    }
    if (name == "in") {
        return tivra::WeightedMode::In;
    }
    if (name == "out") {
        return tivra::WeightedMode::Out;
    }
    if (name == "both") {
        return tivra::WeightedMode::Both;
    }
    return std::nullopt;
}

// The curves of an around-the-world kick: the bucket's, then the daily overrides, then the overrides every game
// may carry, which win.
struct KickCurves {
    AnimationCurve yards, lateral, wind;
};

// The daily kick's bucket goes before any mode's. The result refers into the tuning or to a static
// default, so it must not outlive the tuning.
const AroundTheWorldDifficultyBucket& BucketOf(const DataLockerConfig& config, const GameTuning& tuning, int i) {
    static const AroundTheWorldDifficultyBucket kDefault;
    if (config.DailyKick.Get()) {
        return tuning.DailyKickDifficultyBucket;
    }
    if (config.GameMode() == EGameMode::Turbo) {
        const auto& buckets = tuning.TurboDifficultyBuckets;
        if (buckets.empty()) {
            return kDefault;
        }
        const AroundTheWorldDifficultyBucket* best = nullptr;
        for (const auto& b : buckets) {
            // The highest threshold already reached wins, whatever the order of the list: with
            // thresholds 0, 5 and 10, kick 7 takes the bucket of 5. When none is reached, the
            // first bucket serves.
            if (b.KickThreshold <= i && (!best || b.KickThreshold > best->KickThreshold)) {
                best = &b;
            }
        }
        return best ? *best : buckets.front();
    }
    const auto& buckets = tuning.AroundTheWorldDifficultyBuckets;
    if (buckets.empty()) {
        return kDefault;
    }
    // Kicks 0 to 3, 4 to 7 and 8 onwards take buckets 0, 1 and 2. A shorter list reuses its last
    // bucket, so with two buckets kick 9 takes index 1.
    const size_t index = i < 4 ? 0 : (i < 8 ? 1 : 2);
    return buckets[std::min(index, buckets.size() - 1)];
}

KickCurves CurvesOf(const DataLockerConfig& config, const AroundTheWorldDifficultyBucket& bucket) {
    KickCurves c{bucket.ShotYardsDistribution, bucket.ShotLateralDistribution, bucket.WindDistribution};
    // Text that gives no curve leaves the one already chosen, so an empty override changes
    // nothing.
    auto replace = [](AnimationCurve& curve, std::optional<AnimationCurve> parsed) {
        if (parsed) {
            curve = *parsed;
        }
    };
    if (config.DailyKick.Get()) {
        replace(c.yards, AnimationCurveFromString(config.DailyKickShotYardageOverride.Get()));
        replace(c.lateral, AnimationCurveFromString(config.DailyKickShotLateralOverride.Get()));
        replace(c.wind, AnimationCurveFromString(config.DailyKickWindOverride.Get()));
    }
    auto general = [](const std::string& text) {
        std::optional<AnimationCurve> curve;
        ProtoUtility::TryParseAnimationCurve(text, curve);
        return curve;
    };
    replace(c.yards, general(config.YardageOverride.Get()));
    replace(c.lateral, general(config.LateralOverride.Get()));
    replace(c.wind, general(config.WindOverride.Get()));
    return c;
}

void AroundTheWorldKicks(const DataLockerConfig& config, const GameTuning& tuning, Tivra3PrimeRandom& main,
                         std::vector<KickSpec>& schedule) {
    // Each kick draws in a fixed order: wind speed, wind direction, yards, lateral. The curves
    // turn an even draw from 0 to 1 into the wanted distribution.
    for (size_t i = 0; i < schedule.size(); ++i) {
        const KickCurves curves = CurvesOf(config, BucketOf(config, tuning, int(i)));
        KickSpec& spec = schedule[i];
        const float speed = MilesPerHourToMetersPerSecond(curves.wind.Evaluate(ProtoUtility::RandomFloat01(main)));
        const float angle = ProtoUtility::RandomFloat(main, 0, 6.2831855f);
        spec.Wind = {speed * tivra::exact::Cos(angle), 0, speed * tivra::exact::Sin(angle)};
        const float yards = curves.yards.Evaluate(ProtoUtility::RandomFloat01(main));
        // Spots fall on multiples of five yards: 33 gives 6.6, rounded to 7, so 35. A tie goes to
        // the even multiple: 32.5 gives 6.5, rounded to 6, so 30.
        spec.ShotYards = 5 * float(tivra::RoundHalfEven(double(yards / 5)));
        spec.ShotLateral = curves.lateral.Evaluate(ProtoUtility::RandomFloat01(main));
    }
}

// Neighbouring kicks read neighbouring entries of the same two noise arrays, one for the crosswind
// and one along the field, until the run is used up and fresh arrays are drawn.
void StandardWinds(const GameTuning& tuning, float windPow, Tivra3PrimeRandom& main, std::vector<KickSpec>& schedule) {
    const int count = int(schedule.size());
    std::vector<float> a = ProtoUtility::RandomFloat01ArrayOctaves(main, count, tuning.WindRandOctaves);
    std::vector<float> b = ProtoUtility::RandomFloat01ArrayOctaves(main, count, tuning.WindRandOctaves);
    int run = ProtoUtility::RandomInt(main, 1, 10);
    const float most = tuning.WindRandMax;
    auto shaped = [&](float v) {
        const float p = std::clamp(ProtoUtility::PowHalfCentered(v, windPow), 0.0f, 1.0f);
        // Spreads 0 to 1 over -most to +most: with most at 10, a shaped 0.75 becomes 5 mph and 0.5
        // becomes calm.
        return p * (2 * most) - most;
    };
    for (int i = 0; i < count; ++i) {
        // A first run of 3 covers kicks 0, 1 and 2, and kick 3 redraws. If that draws a run of 2,
        // kicks 3, 4 and 5 share the new arrays and kick 6 redraws.
        if (run > 0) {
            run -= 1;
        } else {
            // Drawn at full length again because the arrays are read at the kick's own index, not
            // from the start of the run.
            a = ProtoUtility::RandomFloat01ArrayOctaves(main, count, tuning.WindRandOctaves);
            b = ProtoUtility::RandomFloat01ArrayOctaves(main, count, tuning.WindRandOctaves);
            run = ProtoUtility::RandomInt(main, 1, 10);
        }
        const float x = shaped(a[size_t(i)]);
        const float z = shaped(b[size_t(i)]);
        schedule[size_t(i)].Wind = {MilesPerHourToMetersPerSecond(x), 0, MilesPerHourToMetersPerSecond(z)};
    }
}

void PowerupKicks(const DataLockerConfig& config, const PowerupLibrary& library, Tivra3PrimeRandom& main,
                  Tivra3PrimeRandom& secondary, std::vector<KickSpec>& schedule) {
    const EGameMode mode = config.GameMode();
    const auto& gaps = library.GetRandTunings(mode);
    const auto& tunings = library.GetPowerupTunings(mode);
    auto drawGap = [&] {
        return ProtoUtility::RandomWeightedSelect(main, gaps, [](const PowerupRandTuning& g) { return g.Weight; })
            .NumBetween;
    };
    // Counted from the last offer, which starts at -1: a gap of 3 puts the first offer on kick 2,
    // and a following gap of 2 puts the next on kick 4.
    int gap = drawGap();
    int counts[kPowerupTypeCount] = {};
    std::vector<int> targets{0, 1, 2, 3};
    ProtoUtility::RandomShuffle(secondary, targets);
    size_t cursor = 0;
    int last = -1;
    for (int i = 0; i < int(schedule.size()); ++i) {
        if (i - last != gap) {
            continue;
        }
        // A drawn type may be out of range or used up, so the draw is repeated; the cap ends the
        // loop when nothing acceptable turns up. Rejected draws also advance the main stream.
        for (int tries = 0; tries < 100; ++tries) {
            const PowerupTuning drawn =
                ProtoUtility::RandomWeightedSelect(main, tunings, [](const PowerupTuning& t) { return t.SpawnWeight; });
            const int type = int(drawn.Type);
            if (type < 0 || type >= kPowerupTypeCount) {
                continue;
            }
            // A MaxSpawn of 0 means no limit on how often the type appears in the schedule.
            if (drawn.MaxSpawn >= 1 && counts[type] >= drawn.MaxSpawn) {
                continue;
            }
            counts[type] += 1;
            const int next = drawGap();
            schedule[size_t(i)].PowerupType = drawn.Type;
            // Walks the four shuffled cards in turn, so each is used once before any repeats.
            schedule[size_t(i)].PowerUpTargetHudIndex = targets[cursor];
            cursor = (cursor + 1) % targets.size();
            last = i;
            gap = next;
            break;
        }
    }
}

}  // namespace

std::vector<KickSpec> PopulateGameState(const DataLockerConfig& config, const GameTuning& tuning,
                                        const PowerupLibrary& library, Tivra3PrimeRandom& main,
                                        Tivra3PrimeRandom& secondary) {
    // At least one entry, even when the tuning asks for none.
    std::vector<KickSpec> schedule(size_t(std::max(1, tuning.NumKicksToGenerate)));
    // The wind's shaping is drawn in every game; the around-the-world progression leaves it unused.
    const WindRandOption option = ProtoUtility::RandomWeightedSelect(
        main, tuning.WindRandOptions, [](const WindRandOption& o) { return float(o.Weight); });
    if (config.ProgressionMode() == EProgressionMode::AroundTheWorld) {
        AroundTheWorldKicks(config, tuning, main, schedule);
    } else {
        StandardWinds(tuning, option.WindRandPow, main, schedule);
    }
    // A daily kick keeps its entries' default of no power-up and leaves the secondary stream
    // untouched.
    if (config.DailyKick.Get()) {
        return schedule;
    }
    PowerupKicks(config, library, main, secondary, schedule);
    return schedule;
}

// Returns a reference into the schedule, valid only while that vector is unchanged; an empty
// schedule gives a static default kick.
const KickSpec& KickAt(const std::vector<KickSpec>& schedule, int kickIndex) {
    static const KickSpec kEmpty;
    if (schedule.empty()) {
        return kEmpty;
    }
    const int n = int(schedule.size());
    // The remainder of a negative number is negative in C++, so n is added before the second one:
    // with 10 kicks, index -1 gives 9 and index 12 gives 2.
    return schedule[size_t(((kickIndex % n) + n) % n)];
}

// Reads all or nothing: one key with a missing, malformed or non-finite number discards the whole
// text, so a caller never gets a partial curve.
std::optional<AnimationCurve> AnimationCurveFromString(const std::string& text) {
    const std::string trimmed = tivra::Trim(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    std::vector<tivra::Keyframe> keys;
    std::vector<bool> smooth;
    for (const std::string& part : SplitText(trimmed, ';', false)) {
        const std::vector<std::string> fields = SplitText(part, ',', true);
        if (fields.size() < 2) {
            return std::nullopt;
        }
        // At most time, value and two tangents are read here. With five or six fields the extra
        // ones are ignored, since weights need all seven.
        const size_t numbers = fields.size() >= 7 ? 4 : std::min<size_t>(fields.size(), 4);
        float v[4] = {};
        for (size_t f = 0; f < numbers; ++f) {
            if (!tivra::ParseFloat(tivra::Trim(fields[f]), v[f]) || !std::isfinite(v[f])) {
                return std::nullopt;
            }
        }
        tivra::Keyframe key{v[0], v[1], 0, 0};
        if (fields.size() == 3) {
            // A single tangent serves both sides: "1,2,0.5" enters and leaves the key at slope
            // 0.5.
            key.inTangent = key.outTangent = v[2];
        } else if (fields.size() >= 4) {
            key.inTangent = v[2];
            key.outTangent = v[3];
        }
        if (fields.size() >= 7) {
            const auto mode = WeightedModeNamed(fields[4]);
            float weights[2] = {};
            if (!mode || !tivra::ParseFloat(tivra::Trim(fields[5]), weights[0]) ||
                !tivra::ParseFloat(tivra::Trim(fields[6]), weights[1]) || !std::isfinite(weights[0]) ||
                !std::isfinite(weights[1])) {
                return std::nullopt;
            }
            key.weightedMode = *mode;
            key.inWeight = weights[0];
            key.outWeight = weights[1];
        }
        keys.push_back(key);
        // Only a bare "time,value" key is marked for smoothing; tangents given in the text stay as
        // written.
        smooth.push_back(fields.size() == 2);
    }
    if (keys.empty()) {
        return std::nullopt;
    }
    AnimationCurve curve(keys);
    // Keys given without tangents are smoothed once every key is in place. The curve keeps keys in time order,
    // so each key is found again by its place among keys of the same input order.
    if (curve.Keys().size() == keys.size()) {
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!smooth[i]) {
                continue;
            }
            for (size_t k = 0; k < curve.Keys().size(); ++k) {
                const tivra::Keyframe& at = curve.Keys()[k];
                if (at.time == keys[i].time && at.value == keys[i].value) {
                    curve.SmoothTangents(k, 1);
                    break;
                }
            }
        }
    }
    return curve;
}

tivra::Vec3 KickWind(const KickSpec& spec, float shotYards, const GameTuning& tuning) {
    const float most = MilesPerHourToMetersPerSecond(tuning.ShotYardsToMaxHeadwind.Evaluate(shotYards));
    // Only a headwind, which has negative z, is limited: with a limit of 5, z of -8 becomes -5
    // while a tailwind of +8 and the crosswind stay.
    return {spec.Wind.x, spec.Wind.y, std::max(spec.Wind.z, -most)};
}

}  // namespace Tivra3PrimeFieldGoalKicker
