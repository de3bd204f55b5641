#pragma once
// The words of the results: the strokes-versus-par names as the key stats, the sub-scores and the screens write
// them, and distances in yards, feet and inches in the formats the results, the end screens and the shot sheets use.

#include <string>

#include "games/golf/flow/golf_records.h"

namespace Tivra3PrimeGolf {

class GolfText {
public:
    class DistanceFormat {
    public:
        enum class EPattern : int { OnlyOneUnit = 0, AllNonZeroUnits = 1, AllUnits = 2 };
        enum class EBiggestUnit : int { Inches = 0, Feet = 1, Yards = 2 };
        EPattern Pattern = EPattern::OnlyOneUnit;
        EBiggestUnit BiggestUnit = EBiggestUnit::Feet;
        std::string UnitsPrefix;
        std::string UnitsSuffix;
        std::string UnitsSeperator = " ";
        bool ForceSingularSuffix = false;
        bool AbbreviatedSuffix = false;
    };
    static const DistanceFormat& SingleLoose();
    static const DistanceFormat& SingleCompact();
    static const DistanceFormat& EndScreenScoring();
    static const DistanceFormat& ShotSheetDistRemaining();
    static const DistanceFormat& ShotSheetScoring();
    static const DistanceFormat& ExpandedResults();

    // The distance in whole inches (rounded up), written in the format.
    static std::string GenerateDistanceTextFeet(const DistanceFormat& format, float feet);

    // The class's name as a key stat, a sub-score and a screen shows it (two lines: "<br>" between the words), and
    // its points on a hole of the par. A class outside them throws std::out_of_range.
    static void StrokesVersusParText_KeyStat(EStrokesVersusPar c, int par, std::string& text, int& points);
    static void StrokesVersusParText_Subscore(EStrokesVersusPar c, int par, std::string& text, int& points);
    static void StrokesVersusParText(EStrokesVersusPar c, int par, std::string& text, int& points, bool dualLine);
};

}  // namespace Tivra3PrimeGolf
