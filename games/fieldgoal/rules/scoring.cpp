/*
 * Turns what happens in play into changes to the GameState and a list of announcements to show.
 * Made kicks, misses, power-ups and exploded pigeons each add to the running totals; ComputeScore
 * gathers those into the final GameScore, which the results screen and analytics functions only
 * format. Shot, streak and bonus points are kept apart until then, and whatever a double score
 * adds goes to the bonus points.
 */
#include "games/fieldgoal/rules/scoring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"

namespace Tivra3PrimeFieldGoalKicker {

const char* EndgameName(EEndgameType type) {
    switch (type) {
        case EEndgameType::OutOfTime:
            return "OutOfTime";
        case EEndgameType::OutOfKicks:
            return "OutOfKicks";
        case EEndgameType::OutOfStrikes:
            return "OutOfStrikes";
        case EEndgameType::Incomplete:
            return "Incomplete";
    }
    // Reached only by a value outside the enum.
    return "Incomplete";
}

namespace {

// Copies the yards and streak as they stand at the call, so callers update the state before they
// announce.
Announcement Award(const GameState& state, ECalloutType callout, int intensity, EFlyoffType flyoff, int value,
                   EFlyoffType secondary = EFlyoffType::_INVALID, int secondaryValue = 0) {
    return {.callout = callout,
            .intensity = intensity,
            .shotYards = state.CurrentKickYards(),
            .streakCount = state.CurrentStreak(),
            .flyoff = flyoff,
            .value = value,
            .secondaryFlyoff = secondary,
            .secondaryValue = secondaryValue};
}

// A banner without points: no yards, no streak.
Announcement Banner(ECalloutType callout, int intensity) {
    return {.callout = callout, .intensity = intensity};
}

}  // namespace

Announcements ScoreMadeKick(GameState& state, const GameTuning& tuning, const MadeKick& kick) {
    Announcements out;
    // The daily kick is worth a flat 1000 with a streak of 1; no streak, clean or dead centre
    // points follow, and KicksMade and the records stay untouched.
    if (kick.dailyKick) {
        state.ShotScore += 1000;
        state.SetCurrentStreak(1);
        out.push_back(Award(state, ECalloutType::KickMade, 10, EFlyoffType::ShotPoints, 1000));
        return out;
    }
    // Scored at the spot as it was set up, whatever moved the kicker since.
    const int points = std::max(50, int(std::floor(state.CurrentKickYards() * 10)));
    state.ShotScore += points;
    int shown = points;
    if (kick.doubleScore) {
        // A doubled 330 keeps 330 in ShotScore and puts another 330 in BonusPoints, while the
        // player sees 660.
        state.BonusPoints += points;
        shown = 2 * points;
    }
    // Raised before the table is read, so the first make in a row takes the row for a streak of 1.
    state.SetCurrentStreak(state.CurrentStreak() + 1);
    state.KicksMade += 1;
    const int streakPoints = tuning.StreakRow(state.CurrentStreak()).Value;
    EFlyoffType secondary = EFlyoffType::_INVALID;
    int streakShown = 0;
    // A streak row worth nothing leaves the secondary flyoff invalid, so no streak points are
    // announced.
    if (streakPoints >= 1) {
        state.StreakScore += streakPoints;
        streakShown = streakPoints;
        if (kick.doubleScore) {
            state.BonusPoints += streakPoints;
            streakShown = 2 * streakPoints;
        }
        secondary = EFlyoffType::StreakPoints;
    }
    out.push_back(Award(state, ECalloutType::KickMade, state.CurrentStreak(), EFlyoffType::ShotPoints, shown, secondary,
                        streakShown));
    // The clean kick and the dead centre pay the same amount separately; a kick that is both earns
    // it twice, with two announcements.
    const int bonus = kick.doubleScore ? 2 * DataLockerConfig::kCleanKickValue : DataLockerConfig::kCleanKickValue;
    if (kick.cleanKick) {
        state.BonusPoints += bonus;
        out.push_back(Award(state, ECalloutType::CleanKick, 0, EFlyoffType::BonusPoints, bonus));
    }
    if (kick.deadCenter) {
        state.BonusPoints += bonus;
        state.DeadCenters += 1;
        out.push_back(Award(state, ECalloutType::DeadCenter, 0, EFlyoffType::BonusPoints, bonus));
    }
    state.LongestKick = std::max(state.LongestKick, double(state.CurrentKickYards()));
    state.LongestStreak = std::max(state.LongestStreak, state.CurrentStreak());
    return out;
}

// Records a miss and tells the caller how play goes on. A miss that exploded a bird is a mulligan:
// no strike, no banner, and the streak survives.
EAdvanceShotType ScoreMissedKick(GameState& state, bool explodedBird, Announcements& out) {
    if (explodedBird) {
        return EAdvanceShotType::ShotMissedMulligan;
    }
    state.SetStrikes(state.Strikes() + 1);
    // Strikes can be cleared during play, whereas TotalStrikes keeps every counted miss for the
    // results.
    state.TotalStrikes += 1;
    state.SetCurrentStreak(0);
    out.push_back(Banner(ECalloutType::Strike, state.Strikes()));
    // A limit below 1 means misses never end the game; with a limit of 3, the third standing
    // strike does.
    return state.StrikeLimit() >= 1 && state.Strikes() >= state.StrikeLimit() ? EAdvanceShotType::ShotMissedGameOver
                                                                              : EAdvanceShotType::ShotMissed;
}

// Carries out only the power-ups with an immediate effect on the state. For any other type it
// changes nothing and returns an empty list.
Announcements ApplyPowerup(GameState& state, const DataLockerConfig& config, const GameTuning& tuning,
                           EPowerupType type, bool doubleScore) {
    Announcements out;
    switch (type) {
        case EPowerupType::FreePoints: {
            const int bonus = doubleScore ? 2 * DataLockerConfig::kFreePointsValue : DataLockerConfig::kFreePointsValue;
            state.BonusPoints += bonus;
            out.push_back(Award(state, ECalloutType::FreePoints, 0, EFlyoffType::BonusPoints, bonus));
            break;
        }
        case EPowerupType::ExtraKicks:
            // Kicks are added only to a game that counts them: a game without a limit keeps none.
            if (config.HasKickLimit()) {
                state.SetKickCount(state.KickCount() + 3);
                out.push_back(Banner(ECalloutType::ExtraKicks, 0));
            }
            break;
        case EPowerupType::ExtraTime: {
            state.SetTimeRemaining(state.TimeRemaining() + 30);
            Announcement a = Award(state, ECalloutType::ExtraTime, 30, EFlyoffType::_INVALID, 0);
            a.timeFlyoff = EFlyoffType::BonusTime;
            a.seconds = 30;
            out.push_back(a);
            break;
        }
        case EPowerupType::ExtraStrikes:
            // TotalStrikes stays, so cleared misses still appear in the results.
            state.SetStrikes(0);
            out.push_back(Banner(ECalloutType::ExtraStrikes, 0));
            break;
        case EPowerupType::SurvivalExtension: {
            // Evaluated before the counter rises, so the first extension reads the curve at 0, the
            // second at 1.
            const float v = tuning.SurvivalExtensionCurve.Evaluate(float(state.SurvivalExtensionCounter));
            state.SurvivalExtensionCounter += 1;
            state.SetTimeRemaining(state.TimeRemaining() + v);
            // The callout gets whole seconds and the flyoff the exact time: 12.5 seconds are
            // announced with intensity 12 and seconds 12.5.
            Announcement a = Award(state, ECalloutType::ExtraTime, int(v), EFlyoffType::_INVALID, 0);
            a.timeFlyoff = EFlyoffType::SurvivalExtension;
            a.seconds = v;
            out.push_back(a);
            break;
        }
        default:
            break;
    }
    return out;
}

// The pigeon's own banner comes first, then one announcement for each reward that applies. Kicks,
// time and points are each switched off by a setting of 0 or less.
Announcements PigeonExplodedRewards(GameState& state, const DataLockerConfig& config, bool doubleScore) {
    Announcements out;
    out.push_back(Banner(ECalloutType::PigeonExploded, 0));
    state.PigeonsExploded += 1;
    state.LongestPigeonDistance = std::max(state.LongestPigeonDistance, double(state.CurrentKickYards()));
    const int kicks = config.PigeonKillRewardKicks.Get();
    // A kick count of 0 marks a game without a limit; adding kicks there would give it one.
    if (state.KickCount() > 0 && kicks > 0) {
        state.SetKickCount(state.KickCount() + kicks);
        out.push_back(Banner(ECalloutType::ExtraKicks, kicks));
    }
    const int seconds = config.PigeonKillRewardTime.Get();
    if (seconds > 0) {
        state.SetTimeRemaining(state.TimeRemaining() + float(seconds));
        out.push_back(Banner(ECalloutType::ExtraTime, seconds));
    }
    const int reward = config.PigeonKillRewardPoints.Get();
    if (reward > 0) {
        const int points = doubleScore ? 2 * reward : reward;
        state.BonusPoints += points;
        out.push_back(Award(state, ECalloutType::PigeonExploded, 0, EFlyoffType::BonusPoints, points));
    }
    // The banner appears only when there are strikes to clear and a limit that makes them matter.
    if (state.Strikes() >= 1 && state.StrikeLimit() >= 1) {
        state.SetStrikes(0);
        out.push_back(Banner(ECalloutType::ExtraStrikes, 0));
    }
    return out;
}

// Call it once the game has ended: it also changes the state, cutting the remaining time down to a
// whole number of scoring steps so that the clock and the time bonus agree.
GameScore ComputeScore(GameState& state, const DataLockerConfig& config, EEndgameType ending) {
    // At least 1, because the rate is also a divisor below.
    const int rate = std::max(1, config.ScorePerSecondRemaining.Get());
    const float left = std::max(state.TimeRemaining(), 0.0f);
    // At a rate of 4, 12.3 seconds make 49.2 steps, cut to 49, which leaves 12.25 seconds and a
    // time score of 49.
    state.SetTimeRemaining(std::floor(left * float(rate)) / float(rate));
    GameScore s;
    const EGameMode mode = config.GameMode();
    const bool timed = mode == EGameMode::Standard || mode == EGameMode::Turbo || mode == EGameMode::Zovuvaza;
    // Time is worth points only in a timed mode whose kicks were all used; any other ending, or a
    // daily kick, leaves both time fields at their defaults.
    if (!config.DailyKick.Get() && timed && ending == EEndgameType::OutOfKicks) {
        const float seconds = std::max(state.TimeRemaining(), 0.0f);
        s.TimeRemainingSeconds = seconds;
        s.TimeScore = int(std::floor(seconds * float(rate)));
    }
    s.ShotScore = state.ShotScore;
    s.StreakScore = state.StreakScore;
    s.BonusScore = state.BonusPoints;
    s.LongestKick = state.LongestKick;
    s.LongestStreak = state.LongestStreak;
    // TimeScore must be settled before this sum.
    s.TotalScore = s.ShotScore + s.StreakScore + s.BonusScore + s.TimeScore;
    s.TotalStrikes = state.TotalStrikes;
    s.TotalKicks = state.KicksMade;
    s.CompletedAllKicks = state.KicksMade + state.TotalStrikes >= state.KickCount();
    s.TotalPigeonsExploded = state.PigeonsExploded;
    s.LongestPigeonDistance = state.LongestPigeonDistance;
    s.MaxPowerUpsInSingleKick = state.MaxPowerUpInSingleKick;
    s.PerfectKicks = state.DeadCenters;
    // A daily kick scores 0 or exactly 1000, whatever bonus points were collected on the way.
    if (config.DailyKick.Get() && s.TotalScore != 0) {
        s.TotalScore = 1000;
    }
    return s;
}

ExpandedResults PopulateExpandedResults(const GameScore& score, const DataLockerConfig& config,
                                        int survivalExtensions) {
    ExpandedResults r;
    // Survival shows kicks and extensions instead of the longest kick and streak, and has no time
    // bonus row.
    const bool survival = config.GameMode() == EGameMode::Survival;
    if (survival) {
        r.stats = {{"KICKS", std::to_string(score.TotalKicks)},
                   {"TIME EXTENSIONS", std::to_string(survivalExtensions)}};
    } else {
        r.stats = {{"Longest Kick", tivra::FormatNumber(score.LongestKick, "0")},
                   {"Longest Streak", std::to_string(score.LongestStreak)}};
    }
    r.subScores = {{"Kick Points", "", score.ShotScore},
                   {"Streak Points", "", score.StreakScore},
                   {"Bonus Points", "", score.BonusScore}};
    if (!survival) {
        // Reads like "12.5s X 4" for a time score of 50; without a time score the row stays, with
        // an empty description and 0.
        const std::string description =
            score.TimeScore >= 1 ? tivra::Format("{0}s X {1}", tivra::FormatNumber(score.TimeRemainingSeconds, "0.0"),
                                                 config.ScorePerSecondRemaining.Get())
                                 : "";
        r.subScores.push_back({"Time Bonus", description, score.TimeScore});
    }
    return r;
}

std::vector<std::pair<std::string, std::string>> GameResultAnalytics(const GameScore& score) {
    std::vector<std::pair<std::string, std::string>> data{
        {"Final Score", std::to_string(score.TotalScore)},
        {"Longest Kick Distance", tivra::FormatNumber(score.LongestKick, "0.00")},
        {"Miss Count", std::to_string(score.TotalStrikes)},
        {"Kicks Made", std::to_string(score.TotalKicks)},
        {"Completed All Kicks", score.CompletedAllKicks ? "True" : "False"}};
    // The distance is reported only when a pigeon was hit, so a 0 never stands for "none".
    if (score.TotalPigeonsExploded > 0) {
        data.push_back({"Longest Pigeon Distance", tivra::FormatNumber(score.LongestPigeonDistance, "0.00")});
    }
    data.push_back({"Max Powerups in Single Kick", std::to_string(score.MaxPowerUpsInSingleKick)});
    data.push_back({"Perfect Kick Count", std::to_string(score.PerfectKicks)});
    return data;
}

float ScoreToCountUpTime(int value) {
    // Grows evenly with the score and stops at 20000: 0 counts up in 0.25 seconds, 10000 in 2.125,
    // and 20000 or more in 4. A negative value also takes 0.25.
    const float t = std::clamp(float(value) / 20000.0f, 0.0f, 1.0f);
    return 0.25f + t * (4 - 0.25f);
}

}  // namespace Tivra3PrimeFieldGoalKicker
