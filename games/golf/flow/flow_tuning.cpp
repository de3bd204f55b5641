#include "games/golf/flow/flow_tuning.h"

#include <cstdint>

namespace Tivra3PrimeGolf {
namespace {

// The drop's angle offsets: within a quarter turn either side of a half turn, in no particular order.
std::array<float, 400> MakeDropThetaKernel() {
    std::array<float, 400> kernel{};
    kernel[0] = 4.0996f;
    kernel[1] = 2.0156f;
    kernel[2] = 1.6236f;
    kernel[3] = 3.0647f;
    uint32_t h = 0x9e3779b9u;
    for (size_t i = 4; i < kernel.size(); ++i) {
        h ^= h << 13;
        h ^= h >> 17;
        h ^= h << 5;
        kernel[i] = 1.5832f + (4.7049f - 1.5832f) * (float(h >> 8) / 16777216.0f);
    }
    return kernel;
}

}  // namespace

GolfTuningSet::GolfTuningSet() {
    // Tiers of wind in mph by a uniform draw: calm, light, fresh, strong, and a gale for the brave.
    flow.randomWindDistribution = {PolylineCurve({{0, 0}, {1, 6}}), PolylineCurve({{0, 1}, {1, 5}}),
                                   PolylineCurve({{0, 5}, {1, 10}}), PolylineCurve({{0, 10}, {1, 16}}),
                                   PolylineCurve({{0, 14}, {1, 22}})};
    // A light breeze across the title's hole, enough to lift the flag.
    flow.titleScreenWind = Vec3(2.4f, 0, -1.3f);
    flow.executePullToPowerCurve = PolylineCurve({{0, 0}, {0.2f, 0.2f}, {0.9f, 1}, {1, 1}});
    // The needle runs a little faster for a long pull, never so fast that a full pull cannot be timed.
    flow.executePullToNeedleSpeed = PolylineCurve({{0, 0.8f}, {0.75f, 1}, {1, 1.15f}});
    // The needle sweeps from the left edge to the right and back, over and over: one sweep a unit of its clock.
    flow.executeWagCurve = PolylineCurve({{0, -1}, {1, 1}, {2, -1}});
    flow.executeWagCurve.postWrapMode = tivra::WrapMode::Loop;
    // A practice swing must be pulled most of the way, nearly straight down.
    flow.tutorialShortPullThreshold = 0.7f;
    flow.tutorialMaxPullThreshold = 1;
    flow.tutorialMaxPullThetaInvalid = 20;
    // The planning camera frames ball and aim from about their span away, looking half way along it; short lines
    // are seen from higher up.
    flow.overheadCamZoomToDist = PolylineCurve({{0, 12}, {100, 400}});
    flow.overheadCamZoomToPitch = PolylineCurve({{0, 46}, {10, 38}, {40, 31}, {100, 27}});
    flow.overheadCamDistToZoom = PolylineCurve({{0, 1.5f}, {20, 2}, {300, 72}, {420, 100}});
    flow.overheadCamDistToPivotRatio = PolylineCurve({{0, 0.5f}, {500, 0.5f}});
    flow.distToAimPointInteractionSize = PolylineCurve({{0, 1.5f}, {100, 4}, {400, 12}});
    flow.baseExecuteTuning.rainbowWidth = 0.18f;
    flow.baseExecuteTuning.needleSpeed = 1.1f;
    flow.puttingPullDistToPower = PolylineCurve({{0, 0.1f}, {1, 1}});
    flow.puttingPullAngleToAim = PolylineCurve({{-180, -90}, {180, 90}});
    flow.puttingPullDistToAimCoef = PolylineCurve({{0, 0}, {0.1f, 0.01f}, {0.2f, 1}, {1, 1}});
    // A full putt from a few feet rolls about three times the distance; from far, a third past it (feet).
    flow.puttingHoleDistanceToMaxPuttDistance = PolylineCurve({{0, 13}, {33, 52}, {98, 131}});
    struct Band {
        EPuttingGreenDifficulty type;
        float min, max;
        int first, middle, last, daily, turbo;
        const char* text;
        float mult;
    };
    static const Band kBands[] = {
        {EPuttingGreenDifficulty::Near, 0, 10, 20, 30, 10, 30, 30, "Short Putt", 1.0f},
        {EPuttingGreenDifficulty::Mid, 10, 20, 40, 40, 30, 40, 40, "Mid Putt", 1.2f},
        {EPuttingGreenDifficulty::Long, 20, 30, 30, 20, 40, 20, 20, "Long Putt", 1.5f},
        {EPuttingGreenDifficulty::VeryLong, 30, 60, 10, 10, 20, 10, 10, "Monster Putt", 2.0f},
    };
    for (const Band& band : kBands) {
        PuttingGreenDifficultyTuning t;
        t.type = band.type;
        t.minDistanceFt = band.min;
        t.maxDistanceFt = band.max;
        t.weightFirstPutt = band.first;
        t.weightMiddlePutt = band.middle;
        t.weightLastPutt = band.last;
        t.weightDailyPutt = band.daily;
        t.weightTurboPutt = band.turbo;
        t.calloutTxt = band.text;
        t.endScreenTxt = band.text;
        t.scoreMult = band.mult;
        t.holedSFX = "putt_holed";
        flow.puttingGreenDifficulties.push_back(t);
    }
    struct Tier {
        EPuttingGreenQuality type;
        const char* text;
        float threshold;
    };
    static const Tier kTiers[] = {{EPuttingGreenQuality::Bad, "Missed", 0},
                                  {EPuttingGreenQuality::Okay, "Okay", 400},
                                  {EPuttingGreenQuality::Good, "Good Putt", 700},
                                  {EPuttingGreenQuality::Great, "Great Putt", 900},
                                  {EPuttingGreenQuality::Amazing, "Sunk It!", 1500}};
    for (const Tier& tier : kTiers) {
        flow.puttingGreenQualities.push_back({tier.type, tier.text, tier.text, tier.threshold});
    }
    flow.dropThetaKernel = MakeDropThetaKernel();
    // Dirt, Sand, Green, Fringe, Fairway, LightRough, Rough, OutOfBounds, DeepRough, Path, Rock: lower is better.
    flow.dropSurfaceFactor = {5, 10, 1, 1, 1, 2, 4, 0, 6, 0, 8};
}

}  // namespace Tivra3PrimeGolf
