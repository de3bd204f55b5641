/*
 * Turns a finished round's score into what the end card shows: its mode, its text rows with
 * points, and the reaction to the result. Prepare drives it all: ModeFor picks the card's mode,
 * one of the row builders fills the rows for the modes that have them, and Reaction grades the
 * score for that same mode. The builders write rich-text tags straight into the strings, so a
 * colour opened by Tag or by a row constant has to be closed by hand in the same string. Nothing
 * is kept between calls.
 */
#include "games/golf/ui/end_screen_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/golf/course/art_tuning.h"
#include "games/golf/flow/golf_scoring.h"
#include "games/golf/flow/golf_text.h"

namespace Tivra3PrimeGolf {
namespace {

// The two-line form breaks the words with a tag for narrow places. The empty default is not
// reached from the row builders, which ask EndedEarly first.
const char* EarlyEndText(EEndgameType type, bool twoLines) {
    switch (type) {
        case EEndgameType::Abort:
            return "Quit";
        case EEndgameType::Timeout:
            return twoLines ? "Timed<br>Out" : "Timed Out";
        case EEndgameType::Walkoff:
            return twoLines ? "Max<br>Strokes" : "Max Strokes";
        default:
            return "";
    }
}

// Must name the same types that EarlyEndText has words for: a type added here alone would show a
// blank, and one added there alone would make CheckEndType throw.
bool EndedEarly(EEndgameType type) {
    return type == EEndgameType::Abort || type == EEndgameType::Timeout || type == EEndgameType::Walkoff;
}

// An end type the card has no words for is a fault in the round, not something to show as a finished hole.
void CheckEndType(EEndgameType type) {
    if (type != EEndgameType::CompleteCourse && !EndedEarly(type)) {
        throw std::out_of_range("EndgameType");
    }
}

// A colour as a rich label's tag.
std::string Tag(tivra::Color colour) {
    return "<color=#" + ArtTuning::GetColorHex(colour) + ">";
}

// The success ramp's colour for a finished hole: an ace at the top, else one step a stroke under par (par itself
// the second step), held inside the ramp.
std::string ResultTag(int strokes, int par) {
    // On a par 4, 3 strokes give step 2, 4 give 1 and 5 give 0. An ace on a par 3 would come to 3
    // by the subtraction, hence its own case.
    return Tag(GameArt().SuccessColor(strokes == 1 ? 4 : par - strokes + 1));
}

// `holeIndex` counts from zero, so without a naming function index 0 reads "Hole 1".
std::string Name(const EndScreenFacts& facts, const PlayerHoleData& hole) {
    return facts.holeName ? facts.holeName(hole) : tivra::Format("Hole {0}", hole.holeIndex + 1);
}

// The hole's strokes row and its item rows (drive, green or chip-in, then the bonuses), as one hole's card shows them.
void SingleHole(const GameScore& score, const EndScreenFacts& facts, std::vector<EndScreenRow>& rows) {
    if (score.holes.empty()) {
        return;
    }
    const PlayerHoleData& hole = score.holes.front();
    const int strokes = hole.StrokesTaken(), par = hole.par;
    // The single-hole card goes by the score's end type, while the multi-hole and speed cards go
    // by each hole's own.
    CheckEndType(score.endgameType);
    EndScreenRow stroke;
    stroke.points = hole.strokesTakenPoints;
    if (score.endgameType == EEndgameType::CompleteCourse) {
        // Par takes the under colour, since only a score above par counts as over.
        const char* colour = strokes > par ? EndScreenRows::kOver : EndScreenRows::kUnder;
        stroke.caption = ResultTag(strokes, par) + GolfScoring::StrokesVersusParText(strokes, par) + "</color>";
        // The colour constant opens the tag that closes right after the strokes. Five strokes on a
        // par 4 read "5 / 4 Strokes", and the next step adds ", 1 over Par".
        stroke.detail = tivra::Format("<size=120%><b>{0}{1}</color> / {2}</b></size> Strokes", colour, strokes, par);
        if (strokes != par) {
            stroke.detail += tivra::Format(", {0}{1} {2} Par</color>", colour, std::abs(strokes - par),
                                           strokes > par ? "over" : "under");
        }
    } else {
        stroke.caption = std::string(EndScreenRows::kOver) + EarlyEndText(score.endgameType, false) + "</color>";
        stroke.detail = tivra::Format("<b>{0}/{1}</b>", strokes, par);
        // Overrides the hole's stroke points: a round cut short earns none on this row, though the
        // item rows below are still added.
        stroke.points = 0;
    }
    rows.push_back(stroke);
    if (hole.drivePoints > 0) {
        rows.push_back({"Drive", tivra::Format("{0} yds", hole.driveDistYards), hole.drivePoints});
    }
    // On-green points and a chip-in share one place, with the green first. The test is for
    // non-zero, so a negative value would still get its row, unlike the other items, which need
    // more than 0.
    if (hole.onGreenPoints != 0) {
        rows.push_back({"On Green", EndScreenRows::FeetText(hole.onGreenFeetToPin) + " to pin", hole.onGreenPoints});
    } else if (hole.chipInBonusPoints > 0) {
        rows.push_back(
            {"Chip In",
             GolfText::GenerateDistanceTextFeet(GolfText::SingleLoose(), float(hole.chipInRunDistance)) + " Run",
             hole.chipInBonusPoints});
    }
    if (hole.driveBonusPoints > 0) {
        const std::string surface = facts.surfaceName ? facts.surfaceName(hole.driveBonusSurface) : "Fairway";
        rows.push_back({"Drive Onto " + surface, "", hole.driveBonusPoints});
    }
    if (hole.onGreenBonusPoints > 0) {
        rows.push_back({GolfScoring::DetermineEarlyOnString(facts.generation, hole.onGreenBonusPoints), "",
                        hole.onGreenBonusPoints});
    }
}

void MultiHole(const GameScore& score, const EndScreenFacts& facts, std::vector<EndScreenRow>& rows) {
    for (const PlayerHoleData& hole : score.holes) {
        EndScreenRow row{Name(facts, hole), "", 0};
        // An incomplete hole is logged but still gets a row, with its name, no detail and 0
        // points, so the rows keep matching the holes.
        if (!hole.complete) {
            // The check runs in the condition's initialiser, so it covers completed holes only,
            // and an end type without words throws before the hole can be shown as finished.
            tivra::Log::Error("Somehow completed the course without completing all the holes");
        } else if (CheckEndType(hole.endgameType); EndedEarly(hole.endgameType)) {
            // Beside the hole's name, on two lines.
            row.detail = Tag(GameArt().SuccessColor(0)) + EarlyEndText(hole.endgameType, true) + "</color>";
            row.points = hole.totalPoints;
        } else {
            std::string name;
            int points = 0;
            GolfText::StrokesVersusParText(GolfScoring::CalcStrokesVersusPar(hole.StrokesTaken(), hole.par), hole.par,
                                           name, points, true);
            row.detail = "<i>" + ResultTag(hole.StrokesTaken(), hole.par) + name + "</color></i>";
            row.points = hole.totalPoints;
        }
        rows.push_back(row);
    }
}

void Speed(const GameScore& score, const EndScreenFacts& facts, std::vector<EndScreenRow>& rows) {
    for (const PlayerHoleData& hole : score.holes) {
        EndScreenRow row{Name(facts, hole), "", 0};
        if (!hole.complete) {
            tivra::Log::Error("Somehow completed the course without completing all the holes");
        } else if (CheckEndType(hole.endgameType); EndedEarly(hole.endgameType)) {
            // The time text has the whole line here, so the one-line wording is used and no colour
            // is added.
            row.detail = EarlyEndText(hole.endgameType, false);
            row.points = hole.totalPoints;
        } else {
            row.detail = "<i>" + EndScreenRows::TimeErrorText(hole.parTimeError) + "</i> against par time";
            row.points = hole.totalPoints;
        }
        rows.push_back(row);
    }
}

// Gives one row to each shot rather than to each hole. The putt number and the index into the putt
// sequence both restart with each hole.
void Putting(const GameScore& score, const EndScreenFacts& facts, std::vector<EndScreenRow>& rows) {
    for (const PlayerHoleData& hole : score.holes) {
        for (size_t i = 0; i < hole.shots.size(); ++i) {
            const PlayerShotData& shot = hole.shots[i];
            // A shot beyond the end of the sequence is described by a default-made putt instead of
            // reading out of range.
            const PuttSequenceData putt = i < facts.puttSequence.size() ? facts.puttSequence[i] : PuttSequenceData{};
            const ArtTuning& art = GameArt();
            // The difficulty is held inside the colour range: with three colours, 7 uses the last
            // and a negative value the first. The empty test must come first, because size() - 1
            // would wrap round on an empty list.
            const std::string difficulty =
                art.clrDifficultyRange.empty()
                    ? std::string("<color=#FFFFFF>")
                    : Tag(art.clrDifficultyRange[std::min(size_t(std::max(0, int(putt.difficulty))),
                                                          art.clrDifficultyRange.size() - 1)]);
            EndScreenRow row{tivra::Format("Putt {0}  <size=80%>{1}{2}</color>", i + 1, difficulty,
                                           EndScreenRows::FeetText(putt.distanceFt)),
                             "", shot.puttingGreenPoints};
            const int lastSuccess = std::max(0, int(art.clrSuccessRange.size()) - 1);
            // Completion is tested first, so a putt that never finished reads INCOMPLETE whatever
            // its other fields say.
            if (!shot.complete) {
                row.detail = Tag(art.SuccessColor(0)) + "INCOMPLETE</color>";
            } else if (shot.puttingGreenHoled) {
                row.detail = "<b>" + Tag(art.SuccessColor(lastSuccess)) + "HOLED</color></b>";
            } else {
                // Closeness is converted from metres, to inches for the score and to feet for the
                // text: 2 m is scored as about 78.7 in and shown as 6.6 ft.
                const PuttingScore quality = GolfScoring::PuttingGreen_CalculateScore(
                    putt, facts.difficulties, facts.qualities, shot.puttingGreenCloseness * 39.37008f);
                std::string text;
                // The loop runs to the end, so the last tier of the matching type supplies the
                // words; with no match the text stays empty.
                for (const PuttingGreenQualityTuning& tier : facts.qualities) {
                    if (tier.type == quality.quality) {
                        text = tier.text;
                    }
                }
                row.detail = "<b>" + Tag(art.SuccessColor(int(quality.quality))) + text + "</color></b> " +
                             EndScreenRows::FeetText(shot.puttingGreenCloseness * 3.28084f);
            }
            rows.push_back(row);
        }
    }
}

}  // namespace

EEndScreenMode EndScreenRows::ModeFor(EGameMode mode, int numberOfHoles) {
    switch (mode) {
        case EGameMode::Standard:
            // The hole count matters for this mode alone, and a count of 0 is treated as a single
            // hole.
            return numberOfHoles < 2 ? EEndScreenMode::Standard_SingleHole : EEndScreenMode::Standard_MultiHole;
        case EGameMode::Hybrid:
            return EEndScreenMode::Hybrid;
        case EGameMode::SpeedGolf:
            return EEndScreenMode::SpeedGolf;
        case EGameMode::PuttingGreen:
            return EEndScreenMode::PuttingGreen;
        case EGameMode::DailyPutt:
            return EEndScreenMode::DailyPutt;
        case EGameMode::TurboDrive:
            return EEndScreenMode::TurboDrive;
        case EGameMode::TurboPutt:
            return EEndScreenMode::TurboPutt;
    }
    // Reached by a value outside the enumeration, as the switch has no default.
    throw std::out_of_range("mode");
}

std::string EndScreenRows::TimeErrorText(float seconds) {
    // Zero counts as positive. The sign is taken before rounding, so -0.001 reads "-0:00.00s"; a
    // NaN fails the comparison and reads the same.
    const char sign = seconds >= 0 ? '+' : '-';
    const double magnitude = std::fabs(double(seconds));
    // Rounding to whole hundredths before splitting carries properly: 59.999 becomes 6000 and
    // reads 1:00.00, not 0:60.00. 75.5 becomes 7550, which is 1 minute, 15 seconds and 50
    // hundredths. The cap keeps the text at 99:59.99 or below, and a value that is not finite
    // counts as 0.
    const long long hundredths = std::isfinite(magnitude) ? std::llround(std::min(magnitude, 5999.99) * 100) : 0;
    return tivra::Format("{0}{1}:{2}.{3}s", std::string(1, sign), hundredths / 6000,
                         tivra::Format("{0:D2}", (hundredths / 100) % 60), tivra::Format("{0:D2}", hundredths % 100));
}

std::string EndScreenRows::FeetText(float feet) {
    // A negative, infinite or NaN distance is shown as zero.
    if (!std::isfinite(feet) || feet < 0) {
        feet = 0;
    }
    // The choice of format goes by the unrounded value, so 9.96 reads "10.0 ft" while 10.4 reads
    // "10 ft".
    return feet < 10 ? tivra::Format("{0:0.0} ft", feet) : tivra::Format("{0:N0} ft", int(std::lround(feet)));
}

EEndReaction EndScreenRows::Reaction(const GameScore& score, EEndScreenMode mode, size_t putts) {
    switch (mode) {
        case EEndScreenMode::Standard_SingleHole: {
            // Tested before the first hole is read, so an empty score is a Fail rather than an
            // access out of range.
            if (EndedEarly(score.endgameType) || score.holes.empty()) {
                return EEndReaction::Fail;
            }
            const int c = int(GolfScoring::CalcStrokesVersusPar(score.holes[0].StrokesTaken(), score.holes[0].par));
            // Relies on the enumeration running from better to worse: whatever lies at or below
            // Birdie is under par, and whatever matches none of the three tests is a Fail.
            return c <= int(EStrokesVersusPar::Birdie)  ? EEndReaction::UnderPar
                   : c == int(EStrokesVersusPar::Par)   ? EEndReaction::Par
                   : c == int(EStrokesVersusPar::Bogey) ? EEndReaction::OverPar
                                                        : EEndReaction::Fail;
        }
        case EEndScreenMode::Standard_MultiHole: {
            // Strokes against par summed over the completed holes: +1, -1 and 0 make 0, a Par. One
            // hole that ended early fails the whole round at once, whatever the sum so far.
            int d = 0;
            for (const PlayerHoleData& hole : score.holes) {
                if (EndedEarly(hole.endgameType)) {
                    return EEndReaction::Fail;
                }
                if (hole.complete) {
                    d += hole.StrokesTaken() - hole.par;
                }
            }
            return d >= 2   ? EEndReaction::Fail
                   : d == 1 ? EEndReaction::OverPar
                   : d == 0 ? EEndReaction::Par
                            : EEndReaction::UnderPar;
        }
        case EEndScreenMode::SpeedGolf: {
            double sum = 0;
            for (const PlayerHoleData& hole : score.holes) {
                sum += hole.complete ? hole.timeTaken : 0;
            }
            // With no holes the mean is set far above the top limit, which gives a Fail and avoids
            // dividing by zero. Times of 50 and 100 average 75, a Par; exactly 60 is still
            // UnderPar.
            const double m = score.holes.empty() ? 1e9 : sum / double(score.holes.size());
            return m > 180   ? EEndReaction::Fail
                   : m > 120 ? EEndReaction::OverPar
                   : m > 60  ? EEndReaction::Par
                             : EEndReaction::UnderPar;
        }
        case EEndScreenMode::PuttingGreen:
        case EEndScreenMode::DailyPutt: {
            // Points per putt, with no putts counting as 0 and so a Fail. 7500 over 3 putts is
            // 2500, a Par; the limits are exclusive, so exactly 3000 is also a Par.
            const double p = putts == 0 ? 0 : double(score.totalScore) / double(putts);
            return p > 3000   ? EEndReaction::UnderPar
                   : p > 2000 ? EEndReaction::Par
                   : p > 1000 ? EEndReaction::OverPar
                              : EEndReaction::Fail;
        }
        case EEndScreenMode::TurboDrive:
        case EEndScreenMode::TurboPutt: {
            const int t = score.totalScore;
            // These limits are inclusive, unlike the averages above: 9996 is UnderPar and 9995 is
            // Par.
            return t >= 9996   ? EEndReaction::UnderPar
                   : t >= 8001 ? EEndReaction::Par
                   : t >= 5001 ? EEndReaction::OverPar
                               : EEndReaction::Fail;
        }
        case EEndScreenMode::Hybrid:
            return EEndReaction::Fail;
    }
    // A mode outside the enumeration ends here as a Fail, where ModeFor throws for its own unknown
    // values.
    return EEndReaction::Fail;
}

EndScreenLayout EndScreenRows::Prepare(const GameScore& score, const EndScreenFacts& facts) {
    EndScreenLayout layout;
    // Settled first, because the rows, the bypass flag and the reaction all depend on it.
    layout.mode = ModeFor(score.mode, facts.numberOfHoles);
    // Shots over all the holes; Reaction divides by this for the two putting modes and ignores it
    // for the others.
    size_t putts = 0;
    for (const PlayerHoleData& hole : score.holes) {
        putts += hole.shots.size();
    }
    switch (layout.mode) {
        case EEndScreenMode::Standard_SingleHole:
            SingleHole(score, facts, layout.rows);
            break;
        case EEndScreenMode::Standard_MultiHole:
            MultiHole(score, facts, layout.rows);
            break;
        case EEndScreenMode::SpeedGolf:
            Speed(score, facts, layout.rows);
            break;
        case EEndScreenMode::PuttingGreen:
        case EEndScreenMode::DailyPutt:
            Putting(score, facts, layout.rows);
            break;
        // These modes add no rows, yet still get their bypass flag and reaction below.
        case EEndScreenMode::Hybrid:
        case EEndScreenMode::TurboDrive:
        case EEndScreenMode::TurboPutt:
            break;
    }
    // DailyPutt is the one mode that both fills rows and sets the bypass.
    layout.bypass = layout.mode == EEndScreenMode::DailyPutt || layout.mode == EEndScreenMode::TurboDrive ||
                    layout.mode == EEndScreenMode::TurboPutt;
    layout.reaction = Reaction(score, layout.mode, putts);
    return layout;
}

}  // namespace Tivra3PrimeGolf
