// A hole's wind, and the putts of a putting hole: which start each is played from and at which flag, spread over
// the difficulty bands. Both draw from the primary stream.

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"
#include "games/golf/flow/game_controller.h"

namespace Tivra3PrimeGolf {

using TivProto::ProtoUtility;

namespace {

// "t,v;t,v;..." with two keys or more, straight between them; none when it does not read.
std::optional<tivra::AnimationCurve> ParseWindCurve(const std::string& text) {
    std::vector<std::pair<float, float>> keys;
    size_t start = 0;
    while (start <= text.size()) {
        // Without a further semicolon, find gives npos and the minimum turns it into the end of
        // the text; start then moves one past the size and the loop ends. A semicolon at the very
        // end leaves one more, empty key, which has no comma and so rejects the whole text, as
        // does an empty text.
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string key = text.substr(start, end - start);
        const size_t comma = key.find(',');
        if (comma == std::string::npos) {
            return std::nullopt;
        }
        char* a = nullptr;
        char* b = nullptr;
        const std::string timeText = key.substr(0, comma), valueText = key.substr(comma + 1);
        const float t = std::strtof(timeText.c_str(), &a);
        const float v = std::strtof(valueText.c_str(), &b);
        // Each number has to use up its whole field: "0,1x" and "0,1,2" both fail because parsing
        // stops before the end. Times must rise strictly, so a repeated time is refused too. One
        // bad key rejects the curve, and PopulateWind then falls back to its tier.
        if (a == timeText.c_str() || *a != '\0' || b == valueText.c_str() || *b != '\0' || !std::isfinite(t) ||
            !std::isfinite(v) || (!keys.empty() && !(t > keys.back().first))) {
            return std::nullopt;
        }
        keys.emplace_back(t, v);
        start = end + 1;
    }
    if (keys.size() < 2) {
        return std::nullopt;
    }
    return PolylineCurve(keys);
}

// Nearest whole number, halves to the even one.
float RoundHalfEven(float value) {
    // 2.5 gives 2 and 3.5 gives 4. Floor goes toward minus infinity, so the fraction is never
    // negative and the same tests serve values below zero.
    const float floor = std::floor(value);
    const float fraction = value - floor;
    if (fraction > 0.5f) {
        return floor + 1;
    }
    if (fraction < 0.5f) {
        return floor;
    }
    return std::fmod(floor, 2.0f) == 0 ? floor : floor + 1;
}

}  // namespace

// Strength comes first and direction second, both from the primary stream. Putting modes take a
// fixed strength and skip the first draw, so changing the order or number of draws here alters
// what later users of the stream get.
void GameController::PopulateWind() {
    if (IsPuttingMode(mode)) {
        windStrengthMph = tunings.flow.puttingGreenWindStrength;
    } else {
        // A curve that reads from the config takes precedence over the tier list.
        std::optional<tivra::AnimationCurve> curve = ParseWindCurve(config.WindCurve.Get());
        if (!curve) {
            // A tier past the list takes the strongest.
            const auto& tiers = tunings.flow.randomWindDistribution;
            const int tier = std::clamp(config.WindTier.Get(), 0, int(tiers.size()) - 1);
            curve = tiers[size_t(tier)];
        }
        const float strength = curve->Evaluate(ProtoUtility::RandomFloat01(*primary));
        // The random number picks a point along the curve, whose value is the strength in mph. It
        // is rounded to a whole number and kept from going negative; a result that is not finite
        // means no wind.
        windStrengthMph = std::isfinite(strength) ? std::max(RoundHalfEven(strength), 0.0f) : 0.0f;
    }
    // Any direction round the full circle, in radians.
    windTheta = ProtoUtility::RandomFloat(*primary, 0, 6.2831855f);
    UpdateWind();
}

void GameController::UpdateWind() {
    // Miles per hour to metres per second: 10 mph gives about 4.47. The vector stays level, with
    // an angle of 0 along x and a quarter turn along z.
    const float s = windStrengthMph / 2.236936f;
    wind = Vec3(s * tivra::exact::Cos(windTheta), 0, s * tivra::exact::Sin(windTheta));
    windChanged.Raise(wind);
}

// Draws a difficulty band for each putt, then a start and flag whose distance fits it, and repeats
// the pass up to ten times until every putt is placed and the mix is accepted. If none is, putts
// are drawn freely. The result goes to puttSequence, which the drop and advance methods below walk
// through.
void GameController::PopulatePuttingGreen(bool isDailyPutt, bool isTurboPutt) {
    // "PGC" below 1 plays the default six putts.
    int count = config.PuttingGreenCount.Get();
    // A count above 100 is also replaced by the default, not cut down to 100.
    if (count < 1 || count > 100) {
        count = DataLockerConfig::kDefaultPuttingGreenCount;
    }
    const int n = isDailyPutt || isTurboPutt ? 1 : count;
    const auto& layout = hole->Layout();
    const auto& bands = tunings.flow.puttingGreenDifficulties;
    std::vector<PuttSequenceData> putts(static_cast<size_t>(n));
    std::vector<int> unused;
    for (int i = 0; i < int(layout.puttingStarts.size()); ++i) {
        unused.push_back(i);
    }
    auto distanceFt = [&](int start, int flag) {
        return Length(layout.puttingStarts[size_t(start)] - layout.flags[size_t(flag)].position) * 3.28084f;
    };
    std::string log = "GameController.PopulatePuttingGreen";
    bool accepted = false;
    for (int attempt = 0; attempt < 10 && !accepted; ++attempt) {
        bool failed = false;
        for (int j = 0; j < n; ++j) {
            bool placed = false;
            for (int tries = 0; tries < 100 && !placed; ++tries) {
                const auto band =
                    ProtoUtility::RandomWeightedSelect(*primary, bands, [&](const PuttingGreenDifficultyTuning& b) {
                        if (isDailyPutt) {
                            return b.weightDailyPutt;
                        }
                        if (isTurboPutt) {
                            return b.weightTurboPutt;
                        }
                        // With a single putt, j is both first and last, and the first putt's
                        // weight applies.
                        return j == 0 ? b.weightFirstPutt : (j == n - 1 ? b.weightLastPutt : b.weightMiddlePutt);
                    });
                struct Candidate {
                    int start, flag;
                    float distance;
                };
                std::vector<Candidate> candidates;
                for (const int start : unused) {
                    for (int flag = 0; flag < int(layout.flags.size()); ++flag) {
                        const float d = distanceFt(start, flag);
                        // The lower edge belongs to the band and the upper does not, so a distance
                        // on the border of two adjoining bands fits just one.
                        if (band.minDistanceFt <= d && d < band.maxDistanceFt) {
                            candidates.push_back({start, flag, d});
                        }
                    }
                }
                log += tivra::Format("\n  {0} chosen: {1} options: ", j, int(band.type));
                for (size_t c = 0; c < candidates.size(); ++c) {
                    log += (c ? "," : "") + tivra::Format("[{0},{1},{2:F1}]", candidates[c].start, candidates[c].flag,
                                                          candidates[c].distance);
                }
                // No unused start fits the drawn band, so the next try draws a band anew; after
                // 100 tries the putt stays unplaced and the pass fails.
                if (candidates.empty()) {
                    log += "FAILED - Trying Again";
                    continue;
                }
                const Candidate pick = candidates[size_t(ProtoUtility::RandomIndex(*primary, int(candidates.size())))];
                putts[size_t(j)] = {pick.start, pick.flag, pick.distance, band.type};
                // A start is taken out once picked, so no two putts of an accepted sequence share
                // one. Flags may repeat.
                unused.erase(std::find(unused.begin(), unused.end(), pick.start));
                placed = true;
            }
            failed = failed || !placed;
        }
        if (failed) {
            log += "GameController.PopulatePuttingGreen pass failed";
            continue;
        }
        // Single-putt modes skip the mix check: with n = 1 both of its limits are 0, which would
        // turn away every Long or VeryLong putt.
        if (isDailyPutt || isTurboPutt) {
            accepted = true;
            break;
        }
        int hard = 0;
        for (const PuttSequenceData& putt : putts) {
            hard += putt.difficulty == EPuttingGreenDifficulty::Long ||
                    putt.difficulty == EPuttingGreenDifficulty::VeryLong;
        }
        log += tivra::Format("\n  Final Check numHard: {0}", hard);
        // Integer division sets the limits: six putts need 2 or 3 hard ones, and seven also 2 or
        // 3.
        accepted = hard >= n / 3 && hard <= n / 2;
    }
    // Asking for more putts than the layout has starts ends here, as each start can be used once
    // above. This draw has no such rule, so starts may repeat.
    if (!accepted) {
        tivra::Log::Error(
            "GameController.PopulatePuttingGreen failed to select a putt after multiple attempts- falling back to "
            "random");
        for (PuttSequenceData& putt : putts) {
            putt.startIndex = ProtoUtility::RandomIndex(*primary, int(layout.puttingStarts.size()));
            putt.flagIndex = ProtoUtility::RandomIndex(*primary, int(layout.flags.size()));
            putt.distanceFt = distanceFt(putt.startIndex, putt.flagIndex);
            // Near stands when no band covers the distance; where bands overlap, the last match
            // wins.
            putt.difficulty = EPuttingGreenDifficulty::Near;
            for (const PuttingGreenDifficultyTuning& band : bands) {
                if (band.minDistanceFt <= putt.distanceFt && putt.distanceFt < band.maxDistanceFt) {
                    putt.difficulty = band.type;
                }
            }
        }
    }
    tivra::Log::Info(log);
    std::string sequence = "GameController.PopulatePuttingGreen.PuttSequence: ";
    for (const PuttSequenceData& putt : putts) {
        sequence += tivra::Format("\n  [{0}, {1}, {2:F1}] ", putt.startIndex, putt.flagIndex, putt.distanceFt);
    }
    tivra::Log::Info(sequence);
    puttSequence = putts;
    puttingSequenceIndex = 0;
}

void GameController::PuttingGreen_DropBallAtCurrentStart() {
    if (puttSequence.empty()) {
        return;
    }
    // Once PuttingGreen_AdvanceStart has returned false the index equals the size, so it is held
    // to the last putt: of six, index 6 reads entry 5.
    const PuttSequenceData& putt = puttSequence[size_t(std::min(puttingSequenceIndex, int(puttSequence.size()) - 1))];
    Vec3 start = hole->Layout().puttingStarts[size_t(putt.startIndex)];
    // The layout's own height is replaced by the terrain's, raised by the ball's radius so that
    // the ball rests on the ground and not in it.
    start.y = hole->Terrain().WorldHeight(start) + GolfPhysics::kBallRadiusDisplay;
    DropBallAt(start);
    hole->SetCurrentFlag(putt.flagIndex);
}

// Moves on first, then tells whether a putt is left: of six, going from 4 to 5 gives true and from
// 5 to 6 false. The ball is not moved here; that takes PuttingGreen_DropBallAtCurrentStart.
bool GameController::PuttingGreen_AdvanceStart() {
    ++puttingSequenceIndex;
    return puttingSequenceIndex < int(puttSequence.size());
}

}  // namespace Tivra3PrimeGolf
