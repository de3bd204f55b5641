/*
 * Turns finished holes, hole loading and how-to-play activity into named events with a set of
 * fields. Events leave through Send, which hands them to the callback the owner has set.
 * RecordHoleSummary does the most work: it fills one statistics entry from the hole record, builds
 * the metrics event from it, then adds the entry to a list that grows by one a call. The loading
 * methods keep no state. Counters and watch times only add up in members here and send nothing
 * themselves.
 */
#include "games/golf/flow/golf_analytics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/golf/flow/golf_scoring.h"
#include "games/golf/physics/game_tuning.h"

namespace Tivra3PrimeGolf {

// The keys are written without spaces, unlike those of the "Golf Hole Metrics" event, so a new
// statistic has to be added in both places. PuttDistance is always present here and is 0 when no
// putt was measured.
tivra::Value GameAnalytics::AchievementStatsForRound::Fields() const {
    tivra::Value fields = tivra::Value::MakeObject();
    fields["HoleName"] = tivra::Value(holeName);
    fields["BallInHole"] = tivra::Value(ballInHole);
    fields["CompletedCourse"] = tivra::Value(completedCourse);
    fields["FinalScore"] = tivra::Value(finalScore);
    fields["StrokesUnderPar"] = tivra::Value(strokesUnderPar);
    fields["StrokesCount"] = tivra::Value(strokesCount);
    fields["PuttDistance"] = tivra::Value(puttDistance);
    fields["CPBounceCount"] = tivra::Value(cpBounceCount);
    fields["CPBounceToFairwayCount"] = tivra::Value(cpBounceToFairwayCount);
    fields["CPBounceToGreenCount"] = tivra::Value(cpBounceToGreenCount);
    fields["CPBounceToOtherCount"] = tivra::Value(cpBounceToOtherCount);
    fields["CPBounceToHoleCount"] = tivra::Value(cpBounceToHoleCount);
    fields["IsPuttingMode"] = tivra::Value(isPuttingMode);
    return fields;
}

// With no callback set the event is dropped, not held back, so whatever is recorded before `send`
// is assigned is lost.
void GameAnalytics::Send(const std::string& name, const tivra::Value& fields, bool generic) {
    if (send) {
        send(name, fields, generic);
    }
}

int GameAnalytics::PuttDistanceFeet(const PlayerHoleData& hole, Vec3 flag) {
    for (const PlayerShotData& shot : hole.shots) {
        if (shot.onGreenFeetToPin > 0 && shot.ballIdleMoment) {
            const Vec3 rest = shot.ballIdleMoment->position;
            // Only x and z count, so a height difference between ball and cup does not lengthen
            // the putt.
            const float dx = rest.x - flag.x, dz = rest.z - flag.z;
            // The distance runs to the cup's edge, so a ball resting within the hole's radius
            // would come out negative; it is held at 0.
            const float metres = std::max(std::sqrt(dx * dx + dz * dz) - GameTuning::kHoleRadius, 0.0f);
            const float inches = std::max(metres * 39.37008f, 0.0f);
            // Halves go to the even neighbour.
            return int(std::nearbyint(inches)) / 12;
        }
    }
    // No shot qualified. This differs from 0, which is a real putt of under a foot.
    return -1;
}

void GameAnalytics::RecordHoleSummary(EGameMode mode, const std::string& holeName, Vec3 flag, PlayerHoleData& hole) {
    // Has to come before totalPoints is read for finalScore below. It is also why the hole is
    // taken by non-const reference.
    GolfScoring::UpdateHoleDataTotalPoints(mode, hole);
    auto stats = std::make_shared<AchievementStatsForRound>();
    stats->holeName = holeName;
    stats->strokesCount = hole.StrokesTaken();
    // Strokes minus par: 3 strokes on a par 4 give -1, and 5 give 1.
    stats->strokesUnderPar = hole.StrokesTaken() - hole.par;
    stats->finalScore = hole.totalPoints;
    const EEndgameType end = hole.endgameType;
    // A walkoff counts as a completed course, but in the modes judged by end type below it does
    // not count as a holed ball.
    stats->completedCourse = end == EEndgameType::CompleteCourse || end == EEndgameType::Walkoff;
    // After an abort or a timeout ballInHole keeps its initial false, even if the last shot is
    // marked as holed.
    if (end != EEndgameType::Abort && end != EEndgameType::Timeout) {
        // A hole can end without a shot. The null pointer then makes ballInHole false in the modes
        // that look at the last shot.
        const PlayerShotData* last = hole.shots.empty() ? nullptr : &hole.shots.back();
        if (mode == EGameMode::PuttingGreen || mode == EGameMode::DailyPutt) {
            stats->ballInHole = last && last->puttingGreenHoled;
        } else if (mode == EGameMode::TurboDrive || mode == EGameMode::TurboPutt) {
            stats->ballInHole = last && last->turboDriveHoled;
        } else {
            // The remaining modes look at no shot: the hole having ended as CompleteCourse is what
            // says the ball went in.
            stats->ballInHole = end == EEndgameType::CompleteCourse;
        }
    }
    const int puttFeet = PuttDistanceFeet(hole, flag);
    for (size_t i = 0; i < hole.shots.size(); ++i) {
        const PlayerShotData& shot = hole.shots[i];
        if (!shot.cartPathBounce) {
            continue;
        }
        // The total rises for each bounced shot before it is sorted, so it is never less than the
        // sum of the four destination counts.
        ++stats->cpBounceCount;
        // The holing shot goes to the hole count alone; without the continue it would also be
        // counted under its idle surface. This needs ballInHole to be settled before the loop.
        if (i + 1 == hole.shots.size() && stats->ballInHole) {
            ++stats->cpBounceToHoleCount;
            continue;
        }
        switch (shot.idleSurface) {
            case ESurfaceType::Green:
                ++stats->cpBounceToGreenCount;
                break;
            case ESurfaceType::Fairway:
                ++stats->cpBounceToFairwayCount;
                break;
            case ESurfaceType::Dirt:
            case ESurfaceType::Sand:
            case ESurfaceType::Fringe:
            case ESurfaceType::LightRough:
            case ESurfaceType::Rough:
            case ESurfaceType::DeepRough:
            case ESurfaceType::Path:
            case ESurfaceType::Rock:
                ++stats->cpBounceToOtherCount;
                break;
            // A surface not named above raises only the total. Three bounced shots ending on
            // green, fairway and such a surface give a total of 3 with destinations adding up to
            // 2.
            default:
                break;
        }
    }
    stats->isPuttingMode = IsPuttingMode(mode);
    // The entry has no way to say "no putt", so -1 becomes 0 here; the event below keeps the two
    // apart.
    stats->puttDistance = std::max(puttFeet, 0);

    tivra::Value fields = tivra::Value::MakeObject();
    fields["Hole Name"] = tivra::Value(stats->holeName);
    fields["Ball In Hole"] = tivra::Value(stats->ballInHole);
    fields["Completed Course"] = tivra::Value(stats->completedCourse);
    fields["Final Score"] = tivra::Value(stats->finalScore);
    fields["Strokes Under Par"] = tivra::Value(stats->strokesUnderPar);
    fields["Strokes Count"] = tivra::Value(stats->strokesCount);
    fields["Is Putting Mode"] = tivra::Value(stats->isPuttingMode);
    // Tests the raw value rather than the clamped one: a putt of 0 feet is sent, while a hole
    // without a putt leaves the field out.
    if (puttFeet >= 0) {
        fields["Putt Distance"] = tivra::Value(puttFeet);
    }
    fields["Cart Path Bounce Count"] = tivra::Value(stats->cpBounceCount);
    fields["Cart Path Bounce To Fairway Count"] = tivra::Value(stats->cpBounceToFairwayCount);
    fields["Cart Path Bounce To Green Count"] = tivra::Value(stats->cpBounceToGreenCount);
    fields["Cart Path Bounce To Other Count"] = tivra::Value(stats->cpBounceToOtherCount);
    fields["Cart Path Bounce To Hole Count"] = tivra::Value(stats->cpBounceToHoleCount);
    Send("Golf Hole Metrics", fields, true);
    // Comes last because the move empties `stats`, which the fields above are read from.
    achievementStats.push_back(std::move(stats));
}

void GameAnalytics::RecordBeginLoadHoleBundle(const std::string& holeAssetName) {
    tivra::Value fields = tivra::Value::MakeObject();
    fields["Hole"] = tivra::Value(holeAssetName);
    Send("BeginLoadHoleBundle", fields);
}

void GameAnalytics::RecordSuccessLoadHoleBundle(const std::string& holeAssetName, double time) {
    tivra::Value fields = tivra::Value::MakeObject();
    fields["Hole"] = tivra::Value(holeAssetName);
    fields["Time"] = tivra::Value(time);
    Send("SuccessLoadHoleBundle", fields);
}

// The event is sent first, and the log line does not depend on whether a callback was there to
// take it. The time is passed on as given, with no conversion.
void GameAnalytics::RecordFailedLoadHoleBundle(const std::string& holeAssetName, double time) {
    tivra::Value fields = tivra::Value::MakeObject();
    fields["Hole"] = tivra::Value(holeAssetName);
    fields["Time"] = tivra::Value(time);
    Send("FailedLoadHoleBundle", fields);
    if (kAlsoLogFails) {
        tivra::Log::Error(tivra::Format("RecordFailedLoadHoleBundle({0},{1})", holeAssetName, time));
    }
}

// A retry is logged at error level like a failure, though it carries no time.
void GameAnalytics::RecordRetryLoadHoleBundle(const std::string& holeAssetName) {
    tivra::Value fields = tivra::Value::MakeObject();
    fields["Hole"] = tivra::Value(holeAssetName);
    Send("RetryLoadHoleBundle", fields);
    if (kAlsoLogFails) {
        tivra::Log::Error("RecordRetryLoadHoleBundle(" + holeAssetName + ")");
    }
}

void GameAnalytics::RecordErrorLoadingHoleBundle(const std::string& holeAssetName, const std::string& error) {
    tivra::Value fields = tivra::Value::MakeObject();
    fields["Hole"] = tivra::Value(holeAssetName);
    fields["Error"] = tivra::Value(error);
    Send("ErrorLoadingHoleBundle", fields);
    if (kAlsoLogFails) {
        tivra::Log::Error("RecordErrorLoadingHoleBundle(" + holeAssetName + "," + error + ")");
    }
}

// Repeated viewings of a video add up: 10 and then 5 leave 15. A video not seen before starts from
// 0.
void GameAnalytics::RecordAdvanceH2PWatchTime(const std::string& video, double watchtime) {
    advancedH2PWatchtime[video] += watchtime;
}

// A key not counted yet reads as null and is taken as 0, so its first call stores 1 and the next
// 2. The counts stay in `data`, where Data() exposes them.
void GameAnalytics::IncrementCounter(const std::string& key) {
    const tivra::Value& current = data[key];
    const int64_t count = current.IsNull() ? 0 : current.AsInt();
    data[key] = tivra::Value(count + 1);
}

}  // namespace Tivra3PrimeGolf
