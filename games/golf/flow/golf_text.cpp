/*
 * Turns score classes and distances into the words shown to players. A distance in feet becomes
 * whole inches first, and a DistanceFormat then decides which units are written and how; the named
 * formats are constants built on first use and shared by reference. The strokes-versus-par
 * functions check the class before it is used as a table index, then write its name and the points
 * that GolfScoring gives for it on that par.
 */
#include "games/golf/flow/golf_text.h"

#include <cmath>
#include <stdexcept>

#include "games/golf/flow/golf_scoring.h"

namespace Tivra3PrimeGolf {
namespace {

using Format = GolfText::DistanceFormat;

Format Make(Format::EPattern pattern, Format::EBiggestUnit biggest, const char* prefix, const char* suffix,
            bool abbreviated) {
    Format f;
    f.Pattern = pattern;
    f.BiggestUnit = biggest;
    f.UnitsPrefix = prefix;
    f.UnitsSuffix = suffix;
    f.AbbreviatedSuffix = abbreviated;
    return f;
}

// Here unit is an index: 0 for inches, 1 for feet, 2 for yards. Short words ignore the number,
// while full words turn singular at exactly 1 or when forced. The prefix sits between number and
// word, so a size tag in it shrinks the unit and leaves the number at full size.
std::string Part(const Format& f, long long number, int unit) {
    static const char* const kShort[] = {"in", "ft", "yds"};
    static const char* const kOne[] = {"Inch", "Foot", "Yard"};
    static const char* const kMany[] = {"Inches", "Feet", "Yards"};
    const char* word =
        f.AbbreviatedSuffix ? kShort[unit] : (number == 1 || f.ForceSingularSuffix ? kOne[unit] : kMany[unit]);
    return std::to_string(number) + f.UnitsPrefix + word + f.UnitsSuffix;
}

int Points(EStrokesVersusPar c, int par) {
    return GolfScoring::StrokesVersusParClassPoints(c, par);
}

void Check(EStrokesVersusPar c) {
    // The name tables are indexed by the raw enum value, so a value outside the range has to be
    // stopped here, before text or points is written.
    if (int(c) < int(EStrokesVersusPar::HoleInOne) || int(c) > int(EStrokesVersusPar::TripleBogeyPlus)) {
        throw std::out_of_range("EStrokesVersusPar " + std::to_string(int(c)));
    }
}

}  // namespace

const Format& GolfText::SingleLoose() {
    static const Format kFormat = Make(Format::EPattern::OnlyOneUnit, Format::EBiggestUnit::Yards, " ", "", true);
    return kFormat;
}
const Format& GolfText::SingleCompact() {
    static const Format kFormat = Make(Format::EPattern::OnlyOneUnit, Format::EBiggestUnit::Yards, "", "", true);
    return kFormat;
}
const Format& GolfText::EndScreenScoring() {
    static const Format kFormat =
        Make(Format::EPattern::AllNonZeroUnits, Format::EBiggestUnit::Feet, "<size=80%>", "</size>", true);
    return kFormat;
}
const Format& GolfText::ShotSheetDistRemaining() {
    static const Format kFormat = Make(Format::EPattern::OnlyOneUnit, Format::EBiggestUnit::Yards, " ", "", false);
    return kFormat;
}
const Format& GolfText::ShotSheetScoring() {
    static const Format kFormat =
        Make(Format::EPattern::AllNonZeroUnits, Format::EBiggestUnit::Feet, "<size=80%>", "</size>", true);
    return kFormat;
}
const Format& GolfText::ExpandedResults() {
    // AllUnits keeps zeros, so a distance of 0 reads 0ft 0in, where the AllNonZeroUnits formats
    // give an empty text.
    static const Format kFormat = Make(Format::EPattern::AllUnits, Format::EBiggestUnit::Feet, "", "", true);
    return kFormat;
}

std::string GolfText::GenerateDistanceTextFeet(const DistanceFormat& format, float feet) {
    const double raw = std::ceil(double(feet) * 12.0);
    // NaN and infinities become 0, because converting them to an integer is undefined, and
    // negative distances are held at 0.
    const long long n = std::isfinite(raw) ? (long long)std::max(raw, 0.0) : 0;
    if (format.Pattern == Format::EPattern::OnlyOneUnit) {
        // The division cuts the remainder off: 126 inches gives 3 yards. Yards start only above
        // 120, so 120 inches is still written as 10 feet.
        if (n > 120 && format.BiggestUnit == Format::EBiggestUnit::Yards) {
            return Part(format, n / 36, 2);
        }
        if (n > 24 && int(format.BiggestUnit) >= int(Format::EBiggestUnit::Feet)) {
            return Part(format, n / 12, 1);
        }
        return Part(format, n, 0);
    }
    const bool all = format.Pattern == Format::EPattern::AllUnits;
    std::string text;
    long long rest = n;
    bool feetWritten = false;
    if (format.BiggestUnit != Format::EBiggestUnit::Inches) {
        // Yards are not written on this path, so a yard format starts at feet too. 63 inches gives
        // 5 feet and a rest of 3; 7 inches gets no feet part unless all units are wanted.
        const long long f = n / 12;
        rest = n - 12 * f;
        if (n > 11 || all) {
            text = Part(format, f, 1);
            feetWritten = true;
        }
    }
    if (rest > 0 || all) {
        text += (feetWritten ? format.UnitsSeperator : std::string()) + Part(format, rest, 0);
    }
    return text;
}

void GolfText::StrokesVersusParText_KeyStat(EStrokesVersusPar c, int par, std::string& text, int& points) {
    Check(c);
    static const char* const kTexts[] = {"HOLE IN ONE!", "ALBATROSS", "EAGLE",     "BIRDIE",     "PAR",
                                         "BOGEY",        "DBL BOGEY", "TPL BOGEY", "TPL BOGEY +"};
    text = kTexts[int(c)];
    points = Points(c, par);
}

void GolfText::StrokesVersusParText_Subscore(EStrokesVersusPar c, int par, std::string& text, int& points) {
    Check(c);
    static const char* const kTexts[] = {"Hole In One!", "Albatross", "Eagle",     "Birdie",     "Par",
                                         "Bogey",        "Dbl Bogey", "Tpl Bogey", "Tpl Bogey +"};
    text = kTexts[int(c)];
    points = Points(c, par);
}

void GolfText::StrokesVersusParText(EStrokesVersusPar c, int par, std::string& text, int& points, bool dualLine) {
    Check(c);
    const std::string s = dualLine ? "<br>" : " ";
    switch (c) {
        case EStrokesVersusPar::HoleInOne:
            text = "Hole in" + s + "One!";
            break;
        case EStrokesVersusPar::DoubleBogey:
            text = "Double" + s + "Bogey";
            break;
        case EStrokesVersusPar::TripleBogey:
            text = "Triple" + s + "Bogey";
            break;
        case EStrokesVersusPar::TripleBogeyPlus:
            text = "Triple" + s + "Bogey +";
            break;
        default: {
            // The empty first entry only keeps the indexes in step: the hole in one has its own
            // case above, as do the classes after Bogey.
            static const char* const kTexts[] = {"", "Albatross", "Eagle", "Birdie", "Par", "Bogey"};
            text = kTexts[int(c)];
            break;
        }
    }
    points = Points(c, par);
}

}  // namespace Tivra3PrimeGolf
