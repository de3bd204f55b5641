/*
 * Computes points, result classes and their texts from strokes, distances and times, without
 * keeping state between calls. Fractional results pass through RoundUp, so part of a point counts
 * as a whole one. The functions hand back values, except UpdateHoleDataTotalPoints, which adds up
 * points already written to a hole and its shots, or for speed golf scores the hole's time.
 */
#include "games/golf/flow/golf_scoring.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "games/golf/physics/game_tuning.h"

namespace Tivra3PrimeGolf {

int GolfScoring::RoundUp(float value) {
    // NaN has to leave here, since the clamp would let it through to the integer conversion, which
    // is undefined for it.
    if (!std::isfinite(value)) {
        return 0;
    }
    // Done in double because 2147483647 has no exact float. The clamp comes before the cast, as
    // converting an out-of-range value is undefined. 12.1 gives 13, -0.5 gives 0.
    const double up = std::ceil(double(value));
    return int(std::clamp(up, -2147483648.0, 2147483647.0));
}

EStrokesVersusPar GolfScoring::CalcStrokesVersusPar(int strokes, int par) {
    // Tested before the difference: one stroke on a par 4 is -3 and would otherwise be an
    // albatross.
    if (strokes == 1) {
        return EStrokesVersusPar::HoleInOne;
    }
    const int d = strokes - par;
    if (d <= -3) {
        return EStrokesVersusPar::AlbatrossMinus;
    }
    switch (d) {
        case -2:
            return EStrokesVersusPar::Eagle;
        case -1:
            return EStrokesVersusPar::Birdie;
        case 0:
            return EStrokesVersusPar::Par;
        case 1:
            return EStrokesVersusPar::Bogey;
        case 2:
            return EStrokesVersusPar::DoubleBogey;
        case 3:
            return EStrokesVersusPar::TripleBogey;
        default:
            return EStrokesVersusPar::TripleBogeyPlus;
    }
}

int GolfScoring::StrokesVersusParPoints(int strokes, int par) {
    return StrokesVersusParClassPoints(CalcStrokesVersusPar(strokes, par), par);
}

int GolfScoring::StrokesVersusParClassPoints(EStrokesVersusPar result, int par) {
    // Indexed by the enum's value, so the order must follow EStrokesVersusPar. The first slot only
    // fills the hole in one's place, which is worked out from par: 20000 on a par 3, 30000 on a
    // par 4.
    static const int kPoints[] = {0, 16000, 14000, 12000, 10000, 8000, 6000, 4000, 2000};
    return result == EStrokesVersusPar::HoleInOne ? par * 10000 - 10000 : kPoints[int(result)];
}

std::string GolfScoring::StrokesVersusParText(int strokes, int par) {
    static const char* const kTexts[] = {"Hole In One!", "Albatross!",   "Eagle!",       "Birdie!",      "Par",
                                         "Bogey",        "Double Bogey", "Triple Bogey", "Triple Bogey+"};
    return kTexts[int(CalcStrokesVersusPar(strokes, par))];
}

float GolfScoring::CalcBallToHoleDistance(Vec3 ball, Vec3 flag) {
    // Measured flat, ignoring height, and to the cup's edge; a ball within the radius is at 0.
    return std::max(DistanceXZ(ball, flag) - GameTuning::kHoleRadius, 0.0f);
}

int GolfScoring::CalculateOnGreenPoints(int gen, float feet) {
    // Falls evenly from 1 at the pin to 0 at 100 feet and beyond. At 25 feet it is 0.75, worth 375
    // points for gen 0 and 300 for the others.
    const float t = std::clamp((feet - 100) / (0 - 100), 0.0f, 1.0f);
    return RoundUp(t * float(gen == 0 ? 500 : 400));
}

int GolfScoring::CalculateEarlyOnBonusPoints(int gen, int parDelta) {
    if (gen == 0) {
        return parDelta <= -3 ? kGen0_EarlyOnBonusPoints : 0;
    }
    return parDelta <= -3 ? kGen1_EarlyOnBonusPoints : (parDelta == -2 ? kGen1_GreensInRegulationBonusPoints : 0);
}

namespace {

// The same 400 points mean an early arrival in gen 0 and one in regulation in later gens, so gen
// must be the one the bonus was calculated with.
std::string EarlyOnText(int gen, int bonus, const char* inRegulation) {
    if (gen == 0) {
        return bonus == GolfScoring::kGen0_EarlyOnBonusPoints ? "Early On" : "";
    }
    return bonus == GolfScoring::kGen1_GreensInRegulationBonusPoints
               ? inRegulation
               : (bonus == GolfScoring::kGen1_EarlyOnBonusPoints ? "Early On" : "");
}

}  // namespace

std::string GolfScoring::DetermineEarlyOnString_ExpandedResults(int gen, int bonus) {
    return EarlyOnText(gen, bonus, "Green In Reg");
}

std::string GolfScoring::DetermineEarlyOnString(int gen, int bonus) {
    return EarlyOnText(gen, bonus, "Green In Regulation");
}

int GolfScoring::SpeedGolf_TimeTakenToScore(float seconds) {
    // 45.5 seconds give 7450; from 120 seconds on the score stays 0.
    return std::max(RoundUp(12000 - 100 * seconds), 0);
}

int GolfScoring::SpeedGolf_ParTimeErrorToScore(float errorSeconds) {
    return std::max(RoundUp(6000 + 100 * errorSeconds), 0);
}

PuttingScore GolfScoring::PuttingGreen_CalculateScore(const PuttSequenceData& putt,
                                                      const std::vector<PuttingGreenDifficultyTuning>& difficulties,
                                                      const std::vector<PuttingGreenQualityTuning>& qualities,
                                                      float closenessInches) {
    const size_t band = size_t(putt.difficulty);
    // The band is a position in the list, not a match on its type field; past the end the
    // multiplier is 1.
    const float mult = band < difficulties.size() ? difficulties[band].scoreMult : 1.0f;
    float base = float(kPuttingGreenHoledScore);
    if (closenessInches > 0) {
        // Share of the putt's length covered, in inches. A 10 foot putt left 30 inches away gives
        // 1 - 30 / 120 = 0.75, and 1000 * 0.75^1.5 rounds up to 650 at multiplier 1.
        float r = 1 - closenessInches / (putt.distanceFt * 12);
        // Written as a negation so that NaN becomes 0 too, along with putts left farther away than
        // they began.
        if (!(r > 0)) {
            r = 0;
        }
        base = float(kPuttingGreenNearScore) * tivra::exact::Pow(r, kPuttingGreenNearPow);
    }
    PuttingScore score;
    score.points = RoundUp(mult * base);
    // Searches from the last tier back and takes the first one reached, so thresholds must ascend.
    // If none is reached the quality stays Bad.
    for (auto tier = qualities.rbegin(); tier != qualities.rend(); ++tier) {
        if (tier->scoreThreshold <= float(score.points)) {
            score.quality = tier->type;
            break;
        }
    }
    return score;
}

TurboScore GolfScoring::TurboDrive_CalculateScore(bool holed, float closenessMetres) {
    TurboScore score;
    score.base = kTurboDriveBaseScore;
    if (!holed) {
        // One point per inch from the hole, at least 1 so a miss never equals a holed ball, at
        // most the base so the total stays at 0 or above. Half a metre costs 20.
        score.deduction = std::min(std::max(RoundUp(closenessMetres * 39.37008f), 1), score.base);
    }
    score.total = score.base - score.deduction;
    return score;
}

void GolfScoring::UpdateHoleDataTotalPoints(EGameMode mode, PlayerHoleData& hole) {
    // Cleared first, so a repeated call recounts instead of adding to the old total.
    hole.totalPoints = 0;
    switch (mode) {
        case EGameMode::Standard:
        case EGameMode::Hybrid:
            hole.totalPoints = hole.strokesTakenPoints + hole.drivePoints + hole.driveBonusPoints + hole.onGreenPoints +
                               hole.onGreenBonusPoints + hole.chipInBonusPoints + hole.bonusPoints;
            return;
        case EGameMode::SpeedGolf:
            // Only a hole played out scores its time: one left by the clock or the end button scores nothing.
            if (hole.complete && hole.endgameType == EEndgameType::CompleteCourse) {
                hole.totalPoints = SpeedGolf_TimeTakenToScore(hole.timeTaken);
            }
            return;
        case EGameMode::PuttingGreen:
        case EGameMode::DailyPutt:
            for (const PlayerShotData& shot : hole.shots) {
                hole.totalPoints += shot.puttingGreenPoints;
            }
            return;
        case EGameMode::TurboDrive:
        case EGameMode::TurboPutt:
            for (const PlayerShotData& shot : hole.shots) {
                hole.totalPoints += shot.turboDrivePoints;
            }
            return;
    }
    throw std::out_of_range("GolfScoring.UpdateHoleDataTotalPoints: mode");
}

}  // namespace Tivra3PrimeGolf
