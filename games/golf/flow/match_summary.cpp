// The match summaries the analytics record offers: the whole match hole by hole, a putting round putt by putt, and
// the advanced tips' watch times.

#include <cmath>
#include <string>

#include "engine/core/format.h"
#include "games/golf/flow/golf_analytics.h"

namespace Tivra3PrimeGolf {
namespace {

// There is no default case, so a value outside the four falls through to the empty string instead
// of failing the summary.
const char* EndgameTypeName(EEndgameType type) {
    switch (type) {
        case EEndgameType::CompleteCourse:
            return "CompleteCourse";
        case EEndgameType::Abort:
            return "Abort";
        case EEndgameType::Timeout:
            return "Timeout";
        case EEndgameType::Walkoff:
            return "Walkoff";
    }
    return "";
}

const char* ShotStateName(PlayerShotData::EState state) {
    // Indexed by the enum's number, so the names have to stay in the order of
    // PlayerShotData::EState. A number outside 0 to 3 gives an empty string.
    static const char* const kNames[] = {"Init", "PreShot", "Live", "Complete"};
    const int i = int(state);
    return i >= 0 && i < 4 ? kNames[i] : "";
}

// Fixed at two decimals, so a wind of (1.5, 0, -2) is sent as "(1.50, 0.00, -2.00)".
std::string WindText(Vec3 wind) {
    return tivra::Format("({0:F2}, {1:F2}, {2:F2})", double(wind.x), double(wind.y), double(wind.z));
}

std::string Joined(const std::vector<std::string>& entries) {
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The comma goes in front of every entry but the first, so there is none at the end, and
        // an empty list gives an empty text.
        text += (i ? "," : "") + entries[i];
    }
    return text;
}

// The fields every summary opens with.
void Common(tivra::Value& fields, const GameAnalytics::MatchFacts& facts) {
    fields["GameMode"] = tivra::Value(facts.gameMode);
    fields["GameModeSR"] = tivra::Value(facts.gameModeSR);
}

}  // namespace

// The general summary goes out for every mode, followed by at most one summary for the mode
// itself; Standard, Hybrid and SpeedGolf have none. The watch times come last and are sent even
// when no video was watched, as an empty object.
void GameAnalytics::RecordGameResult(const MatchFacts& facts, const GameScore& score) {
    RecordGameSummary(facts, score);
    if (score.mode == EGameMode::DailyPutt) {
        RecordDailyPuttSummary(facts, score);
    } else if (score.mode == EGameMode::PuttingGreen) {
        RecordPuttingGreenSummary(facts, score);
    } else if (score.mode == EGameMode::TurboDrive || score.mode == EGameMode::TurboPutt) {
        RecordTurboDriveSummary(facts, score);
    }
    tivra::Value watched = tivra::Value::MakeObject();
    for (const auto& [video, seconds] : advancedH2PWatchtime) {
        watched[video] = tivra::Value(seconds);
    }
    Send("advancedH2P_watchtime", watched);
}

// Writes into the member `data` rather than a fresh object, so fields already there go out with
// these unless a key here replaces them. PuttingSummary, by contrast, starts from an empty object.
void GameAnalytics::RecordGameSummary(const MatchFacts& facts, const GameScore& score) {
    Common(data, facts);
    data["Sequence"] = tivra::Value(Joined(facts.sequence));
    data["TimeRemaining"] = tivra::Value(facts.timeRemaining);
    data["Wind"] = tivra::Value(WindText(facts.wind));
    data["EndgameType"] = tivra::Value(std::string(EndgameTypeName(score.endgameType)));
    data["TotalScore"] = tivra::Value(score.totalScore);
    data["HasChangedPlayerAvatar"] = tivra::Value(facts.hasChangedPlayerAvatar);
    data["PlayerAvatarIndex"] = tivra::Value(facts.playerAvatarIndex);
    data["IsPuttingMode"] = tivra::Value(IsPuttingMode(score.mode));
    for (size_t i = 0; i < score.holes.size(); ++i) {
        const PlayerHoleData& hole = score.holes[i];
        const std::string prefix = tivra::Format("Hole_{0}", int(i));
        // Builds the flat key for one hole's field: for the first hole, "_TeeIndex" becomes
        // "Hole_0_TeeIndex". Hole numbers in keys count from zero.
        auto put = [&](const char* key, tivra::Value value) { data[prefix + key] = std::move(value); };
        // The names come in a separate list that may be shorter than the holes; a hole without one
        // is sent with an empty name.
        put("_HoleName", tivra::Value(i < facts.holeNames.size() ? facts.holeNames[i] : std::string()));
        put("_HoleIndex", tivra::Value(hole.holeIndex));
        put("_TeeIndex", tivra::Value(hole.teeIndex));
        put("_FlagIndex", tivra::Value(hole.flagIndex));
        put("_StrokesTaken", tivra::Value(hole.StrokesTaken()));
        put("_StrokesTakenPoints", tivra::Value(hole.strokesTakenPoints));
        put("_DriveDistYards", tivra::Value(double(hole.driveDistYards)));
        put("_DrivePoints", tivra::Value(hole.drivePoints));
        put("_DriveBonusPoints", tivra::Value(hole.driveBonusPoints));
        put("_OnGreenFeetToPin", tivra::Value(double(hole.onGreenFeetToPin)));
        put("_OnGreenPoints", tivra::Value(hole.onGreenPoints));
        put("_OnGreenBonusPoints", tivra::Value(hole.onGreenBonusPoints));
        put("_ChipInBonus", tivra::Value(hole.chipInBonusPoints));
        put("_BonusPoints", tivra::Value(hole.bonusPoints));
        put("_TotalPoints", tivra::Value(hole.totalPoints));
        // These tallies are not kept on the hole record, so they are counted from its shots and
        // start from zero for each hole.
        int strikes = 0, putts = 0, aimMoves = 0, stanceMoves = 0, overpulls = 0, shaped = 0, hard = 0, soft = 0,
            penalties = 0;
        int lies[kSurfaceCount] = {};
        for (const PlayerShotData& shot : hole.shots) {
            const EShotType type = shot.shotParams.shotContext.type;
            // Tee shots count as strikes here, though the lie counts further down leave them out.
            strikes += type == EShotType::Tee || type == EShotType::Strike ? 1 : 0;
            putts += type == EShotType::Putt ? 1 : 0;
            aimMoves += shot.movedAimPoint ? 1 : 0;
            stanceMoves += shot.movedStanceSlider ? 1 : 0;
            // The margin lets a slight overshoot of full power pass: 1.04 is not an overpull, 1.1
            // is.
            overpulls += shot.shotParams.power > 1.05f ? 1 : 0;
            // The absolute value counts a twist to either side, so -0.4 is shaped as much as 0.4.
            shaped += std::fabs(shot.shotParams.twist) > 0.3f ? 1 : 0;
            hard += shot.hitHardCollider ? 1 : 0;
            soft += shot.hitSoftCollider ? 1 : 0;
            // Adds the number of strokes, not one per shot: a shot that cost two adds 2.
            penalties += shot.penaltyStrokesTaken;
            const int surface = int(shot.shotParams.shotContext.surfaceType);
            // The range test keeps a surface value outside the enum from writing past the array. A
            // hole played with a tee shot, two strikes and a putt has at most three lies counted.
            if ((type == EShotType::Strike || type == EShotType::Putt) && surface >= 0 && surface < kSurfaceCount) {
                ++lies[surface];
            }
        }
        put("_NumStrikes", tivra::Value(strikes));
        put("_NumPutts", tivra::Value(putts));
        put("_AimPointMoves", tivra::Value(aimMoves));
        put("_StanceSliderMoves", tivra::Value(stanceMoves));
        put("_OverpullShots", tivra::Value(overpulls));
        put("_ShapedShots", tivra::Value(shaped));
        put("_HardCollidersHit", tivra::Value(hard));
        put("_SoftCollidersHit", tivra::Value(soft));
        put("_PenaltyStrokes", tivra::Value(penalties));
        put("_WindX", tivra::Value(double(hole.windX)));
        put("_WindZ", tivra::Value(double(hole.windZ)));
        // Every surface gets a field, zeros included, so each hole sends the same set of keys.
        for (int s = 0; s < kSurfaceCount; ++s) {
            data[tivra::Format("{0}_LieCount_{1}", prefix, SurfaceName(ESurfaceType(s)))] = tivra::Value(lies[s]);
        }
    }
    Send("game_summary", data);
}

// Builds the fields shared by the putting green and daily putt summaries, which differ only in the
// event name they are sent under. Being const, it leaves `data` alone. Only the first hole is
// read, since a putting round keeps all its putts as shots of one hole; with no hole, just the
// match-wide fields are returned.
tivra::Value GameAnalytics::PuttingSummary(const MatchFacts& facts, const GameScore& score) const {
    tivra::Value fields = tivra::Value::MakeObject();
    Common(fields, facts);
    fields["TimeRemaining"] = tivra::Value(facts.timeRemaining);
    fields["Wind"] = tivra::Value(WindText(facts.wind));
    fields["EndgameType"] = tivra::Value(std::string(EndgameTypeName(score.endgameType)));
    fields["TotalScore"] = tivra::Value(score.totalScore);
    if (score.holes.empty()) {
        return fields;
    }
    const PlayerHoleData& hole = score.holes.front();
    fields["HoleName"] = tivra::Value(facts.holeNames.empty() ? std::string() : facts.holeNames.front());
    fields["TotalPoints"] = tivra::Value(hole.totalPoints);
    // Runs to the longer of the two lists, so putts planned but not played still show. With six
    // planned and four played, Putt_4 and Putt_5 carry their start and flag plus _MissingShotData;
    // a shot beyond the plan carries _MissingPuttData instead.
    for (size_t i = 0; i < hole.shots.size() || i < facts.puttSequence.size(); ++i) {
        const std::string prefix = tivra::Format("Putt_{0}", int(i));
        if (i < facts.puttSequence.size()) {
            // Indices and points are sent as text here, unlike the numbers in the game summary.
            fields[prefix + "_StartIndex"] = tivra::Value(std::to_string(facts.puttSequence[i].startIndex));
            fields[prefix + "_FlagIndex"] = tivra::Value(std::to_string(facts.puttSequence[i].flagIndex));
        } else {
            fields[prefix + "_MissingPuttData"] = tivra::Value("TRUE");
        }
        if (i < hole.shots.size()) {
            const PlayerShotData& shot = hole.shots[i];
            fields[prefix + "_ShotState"] = tivra::Value(std::string(ShotStateName(shot.state)));
            fields[prefix + "_Closeness"] = tivra::Value(tivra::Format("{0:F2}", double(shot.puttingGreenCloseness)));
            fields[prefix + "_Points"] = tivra::Value(std::to_string(shot.puttingGreenPoints));
            fields[prefix + "_Holed"] = tivra::Value(shot.puttingGreenHoled ? "True" : "False");
        } else {
            fields[prefix + "_MissingShotData"] = tivra::Value("TRUE");
        }
    }
    return fields;
}

void GameAnalytics::RecordPuttingGreenSummary(const MatchFacts& facts, const GameScore& score) {
    Send("puttinggreen_summary", PuttingSummary(facts, score));
}

void GameAnalytics::RecordDailyPuttSummary(const MatchFacts& facts, const GameScore& score) {
    Send("dailyputt_summary", PuttingSummary(facts, score));
}

}  // namespace Tivra3PrimeGolf
