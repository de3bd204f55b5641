#pragma once
// The report's sheets: one for each completed shot or putt (its hit, carry and run, apex, landing angle, what is left
// to the pin, the new lie and the points it earned), one for a penalty stroke, and one after each hole of a course.
// Each is filled from its record, the hole and the tunings; the report lays the sheet out.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/golf/flow/game_controller.h"

namespace Tivra3PrimeGolf {

struct ShotSheetRow {
    std::string num, txt;
    bool shown = false;
    tivra::Color numColor = tivra::Color::White();
};

struct ShotSheetPoints {
    std::string label, text;
    bool shown = false;
    tivra::Color color = tivra::Color::White();
};

// A filled shot sheet.
struct BetweenShotSheetView {
    std::string strokeParTxt;
    ShotSheetRow hitSummaryRow, carryDistRow, apexRow, landAngleRow, distRemainingRow, newContextRow;
    bool puttingGreenMode = false;
    std::string puttDistance, puttElevation, puttedSuccess;
    // Stroke, drive, drive bonus, on green, early on, bonus and putting-green points, in that order.
    std::vector<ShotSheetPoints> points;
    bool pointsShown = true, totalShown = false, soloBacking = false;
    std::string total;
};

// What the sheet reads besides the shot's record. Made on the stack for one `Fill` and dropped after it, so its
// pointers never outlive the round's hole, record and tunings they point at.
struct ShotSheetFacts {
    EGameMode mode = EGameMode::Standard;
    int generation = 2;
    const Hole* hole = nullptr;
    const PlayerHoleData* holeRecord = nullptr;
    const GolfTuningSet* tunings = nullptr;
    Vec3 ballPosition{0};
    std::vector<PuttSequenceData> puttSequence;
    int currentPutt = 0;
};

class BetweenShotSheet {
public:
    static const tivra::Color kPointValue, kNoPointValue, kScoringPoints;

    static BetweenShotSheetView Fill(const PlayerShotData& shot, const ShotSheetFacts& facts);
    // A penalty stroke's sheet: its heading alone.
    static std::string PenaltyHeading(int strokeIndex, int par);
    // A distance in yards, feet or inches by its size (never yards for a putt), with its unit when asked.
    static std::string GetDistanceString(float distInMeters, bool puttingContext, bool includeSuffix,
                                         bool abbreviatedSuffix, bool forceSingularSuffix, bool justReturnSuffix);
    // The colour tag of a ramp's entry, held inside the ramp.
    static std::string GetDifficultyColorHex(int index, const std::vector<tivra::Color>& colorRange);
};

// A filled after-hole sheet.
struct AfterHoleSheetView {
    std::string titleTxt, strokesTitle, strokes, driveTitle, drive, greenTitle, green, driveBonusTitle, driveBonus,
        greenBonusTitle, greenBonus, total;
    bool drivePointsShown = false, greenPointsShown = false, bonusShown = false, driveBonusShown = false,
         greenBonusShown = false;
};

class AfterHoleSheet {
public:
    static AfterHoleSheetView Fill(const PlayerHoleData& hole, const std::string& fancyName, int generation,
                                   const std::string& driveBonusSurfaceName);
};

}  // namespace Tivra3PrimeGolf
