/*
 * Holds the tuning rows, the result types and the static functions of scoring. The tuning lists
 * are passed in by the caller, and their order matters to the putting score.
 * UpdateHoleDataTotalPoints works on points already stored in the record, so those must be written
 * before it is called.
 */
#pragma once
// The formulas that turn a shot's and a hole's measurements into points, and the total of a match.

#include <string>
#include <vector>

#include "games/golf/flow/golf_records.h"

namespace Tivra3PrimeGolf {

// Rows must stand in the order of EPuttingGreenDifficulty, because the score picks one by
// position. It reads only scoreMult.
struct PuttingGreenDifficultyTuning {
    EPuttingGreenDifficulty type = EPuttingGreenDifficulty::Near;
    float minDistanceFt = 0;
    float maxDistanceFt = 10;
    int weightFirstPutt = 100, weightMiddlePutt = 100, weightLastPutt = 100, weightDailyPutt = 100,
        weightTurboPutt = 100;
    std::string calloutTxt, endScreenTxt;
    float scoreMult = 1;
    std::string holedSFX;
};

// Rows go from the lowest threshold to the highest. The threshold is compared with the points
// after the difficulty's multiplier and rounding.
struct PuttingGreenQualityTuning {
    EPuttingGreenQuality type = EPuttingGreenQuality::Bad;
    std::string text, textExpandedResults;
    float scoreThreshold = 0;
};

struct PuttingScore {
    EPuttingGreenQuality quality = EPuttingGreenQuality::Bad;
    int points = 0;
};

// The total is base less deduction; a holed ball has no deduction.
struct TurboScore {
    int base = 0, deduction = 0, total = 0;
};

class GolfScoring {
public:
    static constexpr int kPuttingGreenHoledScore = 1500;
    // The ceiling for a miss before the multiplier, kept below the holed score so that holing out
    // pays more on the same putt.
    static constexpr int kPuttingGreenNearScore = 1000;
    // Above 1, so points drop quickly with distance: halfway to the hole earns 354, not 500.
    static constexpr float kPuttingGreenNearPow = 1.5f;
    static constexpr int kTurboDriveBaseScore = 10000;
    static constexpr int kStrokeOutThreshold = 4;
    static constexpr int kGen0_EarlyOnBonusPoints = 400;
    static constexpr int kGen1_EarlyOnBonusPoints = 800;
    static constexpr int kGen1_GreensInRegulationBonusPoints = 400;

    static EStrokesVersusPar CalcStrokesVersusPar(int strokes, int par);
    static int StrokesVersusParPoints(int strokes, int par);
    static int StrokesVersusParClassPoints(EStrokesVersusPar result, int par);
    static std::string StrokesVersusParText(int strokes, int par);
    static float CalcBallToHoleDistance(Vec3 ball, Vec3 flag);
    static int CalculateDrivePoints(int yards) { return yards; }
    // The surface does not change the amount, so whether a bonus is due must be settled before the
    // call.
    static int CalculateDriveBonusPoints(ESurfaceType) { return 200; }
    static int CalculateOnGreenPoints(int gen, float feet);
    static int CalculateEarlyOnBonusPoints(int gen, int parDelta);
    static std::string DetermineEarlyOnString(int gen, int bonus);
    static std::string DetermineEarlyOnString_ExpandedResults(int gen, int bonus);  // the short form of the results
    static int SpeedGolf_TimeTakenToScore(float seconds);
    static int SpeedGolf_ParTimeErrorToScore(float errorSeconds);
    static PuttingScore PuttingGreen_CalculateScore(const PuttSequenceData& putt,
                                                    const std::vector<PuttingGreenDifficultyTuning>& difficulties,
                                                    const std::vector<PuttingGreenQualityTuning>& qualities,
                                                    float closenessInches);
    static TurboScore TurboDrive_CalculateScore(bool holed, float closenessMetres);
    // The whole number at or above the value, within the 32-bit range (not finite: 0).
    static int RoundUp(float value);

    static void UpdateHoleDataTotalPoints(EGameMode mode, PlayerHoleData& hole);
};

}  // namespace Tivra3PrimeGolf
