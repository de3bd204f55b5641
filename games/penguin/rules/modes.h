#pragma once
// What each mode draws at its start, its score record, the blizzard that chases a standing penguin, and the
// round standings of the race modes. Plain data and functions: the world plays them.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "games/penguin/rules/config.h"
#include "games/penguin/rules/level.h"

namespace Tivra3PrimeGlaciby {

struct SubScoreLine {
    std::string name;
    std::string description;
    int value = 0;
};

// The score record of a run, as each mode fills it in.
struct GameScore {
    virtual ~GameScore() = default;
    bool Won = false;
    int TotalScore = 0;
    std::vector<SubScoreLine> SubScores;
};

// The infinite mode's score: distance plus babies, all of it lost without a cash-out.
struct InfiniteGameScore : GameScore {
    InfiniteGameScore() = default;
    // `followersCount` are the babies still following at the end; SRF and SEF are the points of a baby.
    InfiniteGameScore(int distance, int followersCount, int followersRescuedCount, bool won, int scorePerRescued,
                      int scorePerExtracted);
    // The running score: the distance and the babies so far.
    static int CalculatePartialScore(int distance, int followersExtracted, int followersRescued, int scorePerRescued,
                                     int scorePerExtracted);
    int Distance = 0, FollowersRescuedCount = 0, FollowersRescuedScore = 0, FollowersExtractedCount = 0,
        FollowersExtractedScore = 0, CrashOutScore = 0;
};

// The dash: 1000 less "TS" a tenth of a second, plus the distance; only a finisher gets the time score.
struct DashGameScore : GameScore {
    DashGameScore() = default;
    DashGameScore(float timeElapsed, int distance, bool won, int scoreLostPerSecond);
    static int CalculatePartialScore(int distance) { return distance; }
    double Time = 0.0;
    int TimeScore = 0, DistanceScore = 0;
};

// The infinite dash: the distance reached.
struct InfiniteDashGameScore : GameScore {
    InfiniteDashGameScore() = default;
    InfiniteDashGameScore(int distance, bool won);
    static int CalculatePartialScore(int distance) { return distance; }
    int DistanceScore = 0;
};

// The last penguin standing: the distance reached; the time survived is kept beside it, not scored.
struct LastManStandingGameScore : GameScore {
    LastManStandingGameScore() = default;
    LastManStandingGameScore(float timeSurvived, int distance, bool won);
    static int CalculatePartialScore(int distance) { return distance; }
    double TimeSurvived = 0.0;
    int Distance = 0;
};

// The seeded draws a mode makes when it is created, in the order they are made.
struct ModeDraws {
    bool promoTicketSpawned = false;
    int promoTicketRow = -1;
    bool eggSpawned = false;
    int eggRow = -1;
    int nestRow = -1;
    int finishLineRow = -1;
};
ModeDraws DrawModeFeatures(Tivra3PrimeRandom& sdkRandom, const GameDataLocker& config, const GameTuningSO& tuning);

// A rate as the chance in 100 a draw must stay under, clamped to 0..99.
float ChancePercent(double rate);

// The blizzard: each new furthest row tops the time up to a cap; both shrink over a ramp of rows.
class TimeoutManager {
public:
    struct Settings {
        double maxTime = 12, minTime = 0.5;
        int rampStart = 12, rampLength = 300;
        double maxGiven = 3.5, minGiven = 0.5;
        double maxDisplay = 0.5, minDisplay = 0.33;
    };
    explicit TimeoutManager(Settings settings) : settings(settings) {}
    static Settings From(const GameDataLocker& config, const GameTuningSO& tuning);

    void StartTimer(double now);
    // At start and on every new furthest row.
    void HandleLocalPlayerCharacterPositionUpdate(int row, double now);
    // Rows behind the furthest reached cost an eighth of the cap each.
    void SetPenalty(int depth);
    double TimeRemainingSeconds(double now) const { return _timeRemaining - (now - _startTime) - _timePenalty; }
    double Cap() const { return _currentTimeCap; }
    double DisplayThreshold() const { return displayThreshold; }
    double MaxTime() const { return settings.maxTime; }
    double Progress(int row) const;
    bool Started() const { return started; }

private:
    Settings settings;
    bool started = false;
    double _startTime = 0, _timeRemaining = 0, _timePenalty = 0, _currentTimeCap = 0, displayThreshold = 1;
};

// A round as the server reports it.
struct RoundView {
    std::vector<std::string> players;
    std::vector<int> scores;
    std::vector<std::string> names;
    int cutTarget = 0;
};

// The race modes' standings between updates.
struct Standings {
    int _lastPlayersCompleteCount = 0;
    std::set<std::string> _playersCompleted;
    bool _hasTriggeredMissedCutMessage = false;

    struct Update {
        // "rank of count", or "?" after the local finish when a rival is within 10 points.
        std::optional<std::pair<int, int>> rank;
        bool questionMark = false;
        std::string toast;
        bool startMissedCut = false;
    };
    Update Apply(const RoundView& round, const std::string& localId, int finishRow, bool localEnded);
};

// The start column of the player at `index` of the round: a zig-zag of lanes round the middle, wrapped onto the
// twelve columns.
int StartColumnFor(int index);

// A step on the grid: a column across (x) and a row forward (y).
struct Dir {
    int x = 0, y = 0;
    bool operator==(const Dir&) const = default;
};

}  // namespace Tivra3PrimeGlaciby
