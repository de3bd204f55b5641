#pragma once
// What kicks, power-ups and the bird are worth: the run state's score components grow at once, and each award is
// announced (a banner with the points flying from it to the score, which shows them as they land). At the end the
// score record with its time bonus, the expanded results and the achievement record.

#include <string>
#include <vector>

#include "games/fieldgoal/rules/config.h"
#include "games/fieldgoal/rules/game_state.h"
#include "games/fieldgoal/rules/powerup_library.h"
#include "games/fieldgoal/rules/tuning.h"

namespace Tivra3PrimeFieldGoalKicker {

enum class ECalloutType {
    None = 0,
    KickMade = 1,
    PreStreak = 2,
    Streak = 3,
    Strike = 4,
    CleanKick = 5,
    DeadCenter = 6,
    Doink = 7,
    FreePoints = 8,
    PigeonExploded = 9,
    ExtraKicks = 10,
    ExtraTime = 11,
    ExtraStrikes = 12,
    SurvivalExtension = 13,
    _NUM = 14
};

enum class EFlyoffType {
    ShotPoints = 0,
    StreakPoints = 1,
    BonusPoints = 2,
    Powerup = 3,
    BonusTime = 4,
    SurvivalExtension = 5,
    TimeBonus = 6,
    _NUM = 7,
    _INVALID = 8
};

// A banner and the fly-offs it sends: points to the score (each adds its value to the displayed score as it
// lands), or seconds to the clock ("{0}s", which change nothing as they land).
struct Announcement {
    ECalloutType callout = ECalloutType::None;
    int intensity = 0;
    float shotYards = 0;
    int streakCount = 0;
    EFlyoffType flyoff = EFlyoffType::_INVALID;
    int value = 0;
    EFlyoffType secondaryFlyoff = EFlyoffType::_INVALID;
    int secondaryValue = 0;
    // A fly-off of seconds to the clock, shown with the banner.
    EFlyoffType timeFlyoff = EFlyoffType::_INVALID;
    float seconds = 0;
};
using Announcements = std::vector<Announcement>;

struct MadeKick {
    bool dailyKick = false;
    bool doubleScore = false;
    bool cleanKick = false;
    bool deadCenter = false;
};

// A made kick: distance, streak, clean-kick and dead-centre points. A daily kick is worth 1000 and nothing else.
Announcements ScoreMadeKick(GameState& state, const GameTuning& tuning, const MadeKick& kick);

// A missed kick: a strike and the streak, unless the kick exploded the bird (a mulligan, which costs nothing).
// The next spot's advance.
EAdvanceShotType ScoreMissedKick(GameState& state, bool explodedBird, Announcements& out);

// What a power-up changes in the run state as it is activated; what it changes elsewhere (the posts, the wind,
// the kicker's spot) is the world's.
Announcements ApplyPowerup(GameState& state, const DataLockerConfig& config, const GameTuning& tuning,
                           EPowerupType type, bool doubleScore);

// The bird's rewards: kicks, time, points and cleared strikes, as the record gives them.
Announcements PigeonExplodedRewards(GameState& state, const DataLockerConfig& config, bool doubleScore);

struct GameScore {
    int ShotScore = 0;
    int StreakScore = 0;
    int BonusScore = 0;
    int TimeScore = 0;
    double LongestKick = 0;
    int LongestStreak = 0;
    double TimeRemainingSeconds = 0;
    int TotalScore = 0;
    int TotalStrikes = 0;
    int TotalKicks = 0;
    bool CompletedAllKicks = false;
    int TotalPigeonsExploded = 0;
    double LongestPigeonDistance = 0;
    int MaxPowerUpsInSingleKick = 0;
    int PerfectKicks = 0;
};

// The score record at the end: the clock truncated to the bonus's resolution, the time bonus for kicks run out in
// the timed modes, and the daily kick's 1000.
GameScore ComputeScore(GameState& state, const DataLockerConfig& config, EEndgameType ending);

struct ExpandedLine {
    std::string name, description;
    int value = 0;
};
struct ExpandedResults {
    std::vector<std::pair<std::string, std::string>> stats;
    std::vector<ExpandedLine> subScores;
};
// `survivalExtensions`: the extensions a survival game used, its second key stat.
ExpandedResults PopulateExpandedResults(const GameScore& score, const DataLockerConfig& config, int survivalExtensions);

// Real seconds the results take to count a row up to its value: a quarter second for nothing, rising evenly to
// four seconds at 20000 and no longer past it.
float ScoreToCountUpTime(int value);

// The analytics event's values, as text.
std::vector<std::pair<std::string, std::string>> GameResultAnalytics(const GameScore& score);

}  // namespace Tivra3PrimeFieldGoalKicker
