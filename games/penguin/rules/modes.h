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

struct GameScore {
    virtual ~GameScore() = default;
    bool won = false;
    int totalScore = 0;
    std::vector<SubScoreLine> subScores;
};

// The infinite mode's score: distance plus babies, all of it lost without a cash-out.
struct InfiniteGameScore : GameScore {
    int distance = 0, followersRescuedCount = 0, followersRescuedScore = 0, followersExtractedCount = 0,
        followersExtractedScore = 0, crashOutScore = 0;
};
InfiniteGameScore MakeInfiniteScore(int distance, int followersCount, int followersRescuedCount, bool won,
                                    int scorePerRescued, int scorePerExtracted);
int InfinitePartialScore(int distance, int followersExtracted, int followersRescued, int scorePerRescued,
                         int scorePerExtracted);

// The dash: 1000 less "TS" a tenth of a second, plus the distance; only a finisher gets the time score.
struct DashGameScore : GameScore {
    double time = 0.0;
    int timeScore = 0, distanceScore = 0;
};
DashGameScore MakeDashScore(float timeElapsed, int distance, bool won, int scoreLostPerTenth);

struct DistanceGameScore : GameScore {
    int distance = 0;
    double timeSurvived = 0.0;
};
DistanceGameScore MakeDistanceScore(int distance, bool won, double timeSurvived = 0.0);

// The seeded draws a mode makes when it is created, in the order they are made.
struct ModeDraws {
    bool promoTicketSpawned = false;
    int promoTicketRow = -1;
    bool eggSpawned = false;
    int eggRow = -1;
    int nestRow = -1;
    int finishLineRow = -1;
};
ModeDraws DrawModeFeatures(Tivra3PrimeRandom& sdkRandom, const GameDataLocker& config, const GameTuning& tuning);

// A rate as the chance in 100 a draw must stay under, clamped to 0..99.
float ChancePercent(double rate);

// The blizzard: each new furthest row tops the time up to a cap; both shrink over a ramp of rows.
class Blizzard {
public:
    struct Settings {
        double maxTime = 12, minTime = 0.5;
        int rampStart = 12, rampLength = 300;
        double maxGiven = 3.5, minGiven = 0.5;
        double maxDisplay = 0.5, minDisplay = 0.33;
    };
    explicit Blizzard(Settings settings) : settings(settings) {}
    static Settings From(const GameDataLocker& config, const GameTuning& tuning);

    void Start(double now);
    // At start and on every new furthest row.
    void ReachRow(int row, double now);
    // Rows behind the furthest reached cost an eighth of the cap each.
    void SetPenalty(int depth);
    double Remaining(double now) const { return timeRemaining - (now - startTime) - penalty; }
    double Cap() const { return currentCap; }
    double DisplayThreshold() const { return displayThreshold; }
    double MaxTime() const { return settings.maxTime; }
    double Progress(int row) const;
    bool Started() const { return started; }

private:
    Settings settings;
    bool started = false;
    double startTime = 0, timeRemaining = 0, penalty = 0, currentCap = 0, displayThreshold = 1;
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
    int lastPlayersCompleteCount = 0;
    std::set<std::string> playersCompleted;
    bool missedCutTriggered = false;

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

// The grid direction of a swipe, with the screen's forward axis tilted 10 degrees clockwise.
struct Dir {
    int x = 0, y = 0;
    bool operator==(const Dir&) const = default;
};
Dir SwipeDirection(float dx, float dy);

}  // namespace Tivra3PrimeGlaciby
