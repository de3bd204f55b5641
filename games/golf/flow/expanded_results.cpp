// The expanded results the match submits with its score: a few key stats and one sub-score a hole, a putt or a
// drive, worded as the host shows them.

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "games/golf/course/hole_blueprint.h"
#include "games/golf/flow/game_controller.h"
#include "games/golf/flow/golf_text.h"

namespace Tivra3PrimeGolf {
namespace {

using Stat = Tivra3PrimeAPI::Tivra3Prime::Stat;
using Tivra3PrimeCommon::SubScore;

// Inches in one metre. The closeness fields are multiplied by it before they are scored or worded,
// so 0.5 becomes about 19.7 inches.
constexpr float kMetresToInches = 39.37008f;

// Gives 0 for an unknown hole name or a blueprint without tees, so such a hole adds nothing to the
// course's par and the results are still built.
int TeePar(const CourseSequenceSingle& single) {
    const HoleBlueprint* blueprint = FindHoleBlueprint(single.holeName);
    if (!blueprint || blueprint->tees.empty()) {
        return 0;
    }
    // An index outside the list is pulled to its nearer end: with three tees, 5 reads tee 2 and -1
    // reads tee 0. The empty check above must come first, since std::clamp needs an upper bound no
    // lower than its lower one.
    const int tee = std::clamp(single.teeIndex, 0, int(blueprint->tees.size()) - 1);
    return blueprint->tees[size_t(tee)].par;
}

}  // namespace

void GameController::PopulateExpandedResults(const GameScore& score, std::vector<Stat>& stats,
                                             std::vector<SubScore>& subScores) const {
    // Emptied once here for every branch below. The turbo branch adds no stats and two of the
    // helpers can return early, so without this the caller would keep rows from an earlier call.
    stats.clear();
    subScores.clear();
    const EGameMode m = score.mode;
    if (m == EGameMode::PuttingGreen || m == EGameMode::DailyPutt) {
        PuttingResults(score, stats, subScores);
    } else if (m == EGameMode::TurboDrive || m == EGameMode::TurboPutt) {
        TurboResults(score, subScores);
    } else if (m == EGameMode::Standard && config.HoleCount() > 1) {
        CourseResults(score, stats, subScores);
    } else {
        // One hole: Standard of a single hole, Hybrid and speed golf.
        SingleHoleResults(score, stats, subScores);
    }
}

// Each putt of the sequence, struck or not, and the putts made with the longest of them.
void GameController::PuttingResults(const GameScore& score, std::vector<Stat>& stats,
                                    std::vector<SubScore>& subScores) const {
    int made = 0;
    float longest = 0;
    for (const PlayerHoleData& hole : score.holes) {
        for (size_t j = 0; j < hole.shots.size(); ++j) {
            const PlayerShotData& shot = hole.shots[j];
            // A shot past the end of the drawn sequence gets a default putt, so its row is still
            // made without reading beyond the vector.
            const PuttSequenceData putt = j < puttSequence.size() ? puttSequence[j] : PuttSequenceData{};
            std::string description = "Incomplete";
            if (shot.puttingGreenHoled) {
                description = shot.complete ? "Holed" : "Incomplete";
                ++made;
                longest = std::max(longest, putt.distanceFt);
            } else if (shot.complete) {
                // Raised to at least one inch before it is scored: a ball 0.01 m from the hole is
                // 0.39 inches away and is scored as 1.
                const float inches = std::max(shot.puttingGreenCloseness * kMetresToInches, 1.0f);
                // Only the quality is taken from this calculation, to word the row. The points
                // shown are the ones stored on the shot when it was played.
                const PuttingScore q = GolfScoring::PuttingGreen_CalculateScore(
                    putt, tunings.flow.puttingGreenDifficulties, tunings.flow.puttingGreenQualities, inches);
                // Looks for the tuning row of the same quality. If none matches, the description
                // keeps its starting "Incomplete".
                for (const PuttingGreenQualityTuning& quality : tunings.flow.puttingGreenQualities) {
                    if (quality.type == q.quality) {
                        description = quality.textExpandedResults;
                    }
                }
            }
            // nearbyint follows the current rounding mode, by default halves to even: 12.5 ft is
            // shown as 12 and 13.5 ft as 14.
            subScores.push_back({tivra::Format("{0} ft PUTT", int(std::nearbyint(putt.distanceFt))), description,
                                 shot.puttingGreenPoints});
        }
        // Fills in the putts that have no record yet, so the host sees the whole sequence: 7 shots
        // of a 10 putt sequence give 7 rows above and 3 rows of zero points here.
        for (size_t j = hole.shots.size(); j < puttSequence.size(); ++j) {
            subScores.push_back(
                {tivra::Format("{0} ft PUTT", int(std::nearbyint(puttSequence[j].distanceFt))), "Incomplete", 0});
        }
    }
    stats.push_back({"PUTTS MADE", std::to_string(made)});
    stats.push_back({"LONGEST PUTT", GolfText::GenerateDistanceTextFeet(GolfText::ExpandedResults(), longest)});
}

// The single shot: its points and how it ended.
void GameController::TurboResults(const GameScore& score, std::vector<SubScore>& subScores) const {
    // Without a first shot there is nothing to word, and both lists stay empty.
    if (score.holes.empty() || score.holes.front().shots.empty()) {
        return;
    }
    const PlayerShotData& shot = score.holes.front().shots.front();
    std::string description;
    // The order decides the wording: a holed ball wins over any hazard value, and a hazard wins
    // over the distance.
    if (shot.turboDriveHoled) {
        description = "HOLED";
    } else if (shot.turboDriveOOB == 2) {
        description = "WATER HAZARD";
    } else if (shot.turboDriveOOB == 1) {
        description = "OUT OF BOUNDS";
    } else {
        // Rounded up to whole inches: 1.7 m is 66.9 inches, so 67, which is worded as 5 ft 7 in. A
        // closeness of zero or less leaves the description blank.
        const int n = int(std::ceil(shot.turboDriveCloseness * kMetresToInches));
        if (n >= 1) {
            // Single digits get a leading space, so the text has the same length for any distance
            // below 100 ft.
            const std::string feet = std::to_string(n / 12), inches = std::to_string(n % 12);
            description = std::string(feet.size() < 2 ? " " : "") + feet + " ft " +
                          std::string(inches.size() < 2 ? " " : "") + inches + " in";
        }
    }
    subScores.push_back({"DISTANCE\nTO PIN", description, shot.turboDrivePoints});
}

// Every hole of the course, played or not, against the course's par.
void GameController::CourseResults(const GameScore& score, std::vector<Stat>& stats,
                                   std::vector<SubScore>& subScores) const {
    const int holesInCourse = config.HoleCount();
    int parTotal = 0, strokeTotal = 0, penaltyTotal = 0;
    bool allFinished = true;
    std::vector<SubScore> rows;
    for (int i = 0; i < holesInCourse; ++i) {
        const CourseSequenceSingle single = config.GetCourseSequenceSingle(i);
        const HoleBlueprint* blueprint = FindHoleBlueprint(single.holeName);
        const std::string name = blueprint ? blueprint->fancyName : single.holeName;
        const int par = TeePar(single);
        // Added before the record is looked up, so holes that were never reached still count
        // towards the par in the heading.
        parTotal += par;
        // Records are matched by their hole index and not by their place in the list, so a hole
        // without a record cannot shift the results of the others.
        const auto record = std::find_if(score.holes.begin(), score.holes.end(),
                                         [i](const PlayerHoleData& h) { return h.holeIndex == i; });
        if (record == score.holes.end()) {
            allFinished = false;
            rows.push_back({name, "Incomplete", 0});
            continue;
        }
        strokeTotal += record->StrokesTaken();
        for (const PlayerShotData& shot : record->shots) {
            penaltyTotal += shot.penaltyStrokesTaken;
        }
        // Holing out and running out of strokes both finish a hole. Either lets the course total
        // stand; any other ending turns the whole course to "INCOMPLETE".
        const bool finished = record->complete && (record->endgameType == EEndgameType::CompleteCourse ||
                                                   record->endgameType == EEndgameType::Walkoff);
        allFinished = allFinished && finished;
        std::string description = "Incomplete";
        if (finished && record->endgameType == EEndgameType::CompleteCourse) {
            int points = 0;
            // The function also writes points, which are dropped here; the row shows the record's
            // own total.
            GolfText::StrokesVersusParText_Subscore(
                GolfScoring::CalcStrokesVersusPar(record->StrokesTaken(), record->par), record->par, description,
                points);
        } else if (finished) {
            description = "Max Strokes";
        }
        rows.push_back({name, description, record->totalPoints});
    }
    std::string course = "INCOMPLETE";
    if (allFinished) {
        // With a par of 12, 10 strokes read "2 UNDER PAR", 14 read "2 OVER PAR" and 12 read "PAR".
        course = strokeTotal < parTotal   ? tivra::Format("{0} UNDER PAR", parTotal - strokeTotal)
                 : strokeTotal > parTotal ? tivra::Format("{0} OVER PAR", strokeTotal - parTotal)
                                          : std::string("PAR");
    }
    stats.push_back({tivra::Format("COURSE SCORE:\n PAR {0}", parTotal), course});
    stats.push_back({"PENALTIES", std::to_string(penaltyTotal)});
    subScores = std::move(rows);
}

// The first hole's strokes against its par, its drive and its green.
void GameController::SingleHoleResults(const GameScore& score, std::vector<Stat>& stats,
                                       std::vector<SubScore>& subScores) const {
    if (score.holes.empty()) {
        return;
    }
    const PlayerHoleData& hole = score.holes.front();
    std::string result;
    // Stays 0 for a walkoff or an unfinished hole; only the branch for a completed hole asks for
    // points.
    int strokesPoints = 0;
    if (hole.endgameType == EEndgameType::Walkoff) {
        result = "MAX STROKES";
    } else if (hole.endgameType != EEndgameType::CompleteCourse) {
        result = "INCOMPLETE";
    } else {
        GolfText::StrokesVersusParText_KeyStat(GolfScoring::CalcStrokesVersusPar(hole.StrokesTaken(), hole.par),
                                               hole.par, result, strokesPoints);
    }
    const int putts = int(std::count_if(hole.shots.begin(), hole.shots.end(), [](const PlayerShotData& s) {
        return s.shotParams.shotContext.type == EShotType::Putt;
    }));
    stats.push_back({tivra::Format("HOLE SCORE:\n PAR {0}", hole.par), result});
    stats.push_back({"PUTTS", std::to_string(putts)});
    std::string onGreen;
    // Points decide the wording: with none, a completed hole is taken as chipped in, and any other
    // ending leaves the text blank.
    if (hole.onGreenPoints != 0) {
        onGreen = GolfText::GenerateDistanceTextFeet(GolfText::ExpandedResults(), hole.onGreenFeetToPin) + " to Pin";
    } else if (hole.endgameType == EEndgameType::CompleteCourse) {
        onGreen = "Chip In";
    }
    // All five rows are sent in this order even when they earned nothing; a row without points
    // then shows blank text or a score of 0. The bonus surface is checked against _INVALID before
    // its tuning is looked up.
    subScores = {
        {"STROKES", "", strokesPoints},
        {"DRIVE", hole.drivePoints != 0 ? tivra::Format("{0} yds", hole.driveDistYards) : std::string(),
         hole.drivePoints},
        {"DRIVE BONUS",
         hole.driveBonusPoints != 0 && hole.driveBonusSurface != ESurfaceType::_INVALID
             ? tunings.surfaces.GetSurfaceTuning(hole.driveBonusSurface).verboseName
             : std::string(),
         hole.driveBonusPoints},
        {"ON GREEN", onGreen, hole.onGreenPoints},
        {"GREEN BONUS", GolfScoring::DetermineEarlyOnString_ExpandedResults(gen, hole.onGreenBonusPoints),
         hole.onGreenBonusPoints},
    };
}

}  // namespace Tivra3PrimeGolf
