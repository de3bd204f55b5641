/*
 * Holds the scoring, seeded draws, blizzard clock and race standings behind the game modes. The
 * score constructors fill a record once, at the end of a run, with display lines beside the total.
 * DrawModeFeatures takes its values from one random generator in a fixed order. TimeoutManager
 * keeps a time budget that is set by StartTimer and topped up by position updates, while Standings
 * remembers between calls which finishers it has announced.
 */
#include "games/penguin/rules/modes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/format.h"

namespace Tivra3PrimeGlaciby {

InfiniteGameScore::InfiniteGameScore(int distance, int followersCount, int followersRescuedCount, bool won,
                                     int scorePerRescued, int scorePerExtracted) {
    Won = won;
    Distance = distance;
    FollowersRescuedCount = followersRescuedCount;
    FollowersRescuedScore = followersRescuedCount * scorePerRescued;
    FollowersExtractedCount = followersCount;
    FollowersExtractedScore = followersCount * scorePerExtracted;
    // Cancels the whole sum when the run is lost. Distance 40 with 20 and 15 points for babies
    // gives 75 when won; when lost this is -75 and the total is 0.
    CrashOutScore = won ? 0 : -(FollowersRescuedScore + Distance + FollowersExtractedScore);
    SubScores.push_back({"DISTANCE SCORE", "", Distance});
    SubScores.push_back(
        {"CASHED OUT BABIES", tivra::Format("{0}x{1}", followersCount, scorePerExtracted), FollowersExtractedScore});
    SubScores.push_back(
        {"BABIES IN NEST", tivra::Format("{0}x{1}", followersRescuedCount, scorePerRescued), FollowersRescuedScore});
    if (!won) {
        SubScores.push_back({"CRASHOUT", "", CrashOutScore});
    }
    TotalScore = Distance + FollowersExtractedScore + FollowersRescuedScore + CrashOutScore;
}

// Same sum as a won run's total. Mind the argument order: the counts go extracted then rescued,
// the points go rescued then extracted.
int InfiniteGameScore::CalculatePartialScore(int distance, int followersExtracted, int followersRescued,
                                             int scorePerRescued, int scorePerExtracted) {
    return distance + followersRescued * scorePerRescued + followersExtracted * scorePerExtracted;
}

DashGameScore::DashGameScore(float timeElapsed, int distance, bool won, int scoreLostPerSecond) {
    Won = won;
    if (won) {
        Time = double(timeElapsed);
        // Tenths of a second in single precision, halves to even: 12.25 s is 122 tenths.
        const float tenths = timeElapsed * 10.0f;
        const int r = RoundToInt(double(tenths));
        // The loss is charged per tenth, in 64 bits so that a long run cannot overflow: 122 tenths
        // at 2 points lose 244. The clamp below stops the time score at 0.
        const int64_t lost = int64_t(r) * int64_t(scoreLostPerSecond);
        TimeScore = int(std::max<int64_t>(0, int64_t(GameConstants::DashGMStartingScore) - lost));
    }
    DistanceScore = distance;
    // Also listed for a run that was not won, with the 0 that TimeScore starts from.
    SubScores.push_back({"TIME SCORE", "", TimeScore});
    SubScores.push_back({"DISTANCE SCORE", "", DistanceScore});
    TotalScore = TimeScore + DistanceScore;
}

InfiniteDashGameScore::InfiniteDashGameScore(int distance, bool won) {
    Won = won;
    DistanceScore = distance;
    SubScores.push_back({"DISTANCE SCORE", "", distance});
    TotalScore = distance;
}

LastManStandingGameScore::LastManStandingGameScore(float timeSurvived, int distance, bool won) {
    Won = won;
    TimeSurvived = double(timeSurvived);
    Distance = distance;
    SubScores.push_back({"DISTANCE SCORE", "", distance});
    TotalScore = distance;
}

float ChancePercent(double rate) {
    // Callers test this against a draw with a strict "greater than", so 0.25 passes draws 0 to 24
    // and a rate of 0 passes none. The cap means that even a rate of 1 fails on a draw of 99.
    return std::clamp(float(rate) * 100.0f, 0.0f, 99.0f);
}

namespace {
int OrderedRange(Tivra3PrimeRandom& rnd, int low, int high) {
    // Lets a configured pair arrive in either order: 30 and 20 are drawn as 20 to 30.
    if (low > high) {
        std::swap(low, high);
    }
    return rnd.GetNextRange(low, high);
}
}  // namespace

// The order of draws is part of the result: the ticket comes before the mode's own features, and a
// row is drawn only after its chance succeeds. Adding, removing or moving a draw changes what the
// same seed gives for those after it. Rows that are not drawn stay at -1.
ModeDraws DrawModeFeatures(Tivra3PrimeRandom& rnd, const GameDataLocker& config, const GameTuningSO& tuning) {
    ModeDraws d;
    if (config.PromoTicketEnabled.Get()) {
        const int r = rnd.GetNextRange(0, 100);
        if (ChancePercent(config.PromoTicketSpawnRate.Get()) > float(r)) {
            d.promoTicketSpawned = true;
            d.promoTicketRow =
                OrderedRange(rnd, config.MinPromoTicketSpawnRow.Get(), config.MaxPromoTicketSpawnRow.Get());
        }
    }
    switch (config.Mode()) {
        case GameModeKind::Infinite: {
            const int r = rnd.GetNextRange(0, 100);
            if (ChancePercent(config.EggSpawnRate.Get()) > float(r)) {
                d.eggSpawned = true;
                d.eggRow = OrderedRange(rnd, tuning.MinEggSpawnRow, tuning.MaxEggSpawnRow);
                // The second draw is a distance, not a row: an egg at row 20 and a distance of 15
                // put the nest at row 35.
                d.nestRow = d.eggRow + OrderedRange(rnd, tuning.MinNestDistanceFromEgg, tuning.MaxNestDistanceFromEgg);
            }
            break;
        }
        case GameModeKind::Dash:
            // Integer division rounds the drawn row down to a multiple of 5, so 47 becomes 45.
            d.finishLineRow = OrderedRange(rnd, config.MinFinishLineRow.Get(), config.MaxFinishLineRow.Get()) / 5 * 5;
            break;
        case GameModeKind::InfiniteDash:
            d.finishLineRow = GameConstants::kInfiniteDashFinishRow;
            break;
        case GameModeKind::LastManStanding:
            break;
    }
    return d;
}

TimeoutManager::Settings TimeoutManager::From(const GameDataLocker& c, const GameTuningSO& t) {
    Settings s;
    s.maxTime = c.MaxBlizzardTime.Get();
    s.minTime = c.MinBlizzardTime.Get();
    s.rampStart = c.MaxBlizzardTimeRow.Get();
    // Used as a length counted from rampStart, not as an absolute row: a start of 12 and a length
    // of 300 end the ramp at row 312.
    s.rampLength = c.MinBlizzardTimeRow.Get();
    s.maxGiven = c.MaxBlizzardGivenTimePerHop.Get();
    s.minGiven = c.MinBlizzardGivenTimePerHop.Get();
    s.maxDisplay = t.MaxBlizzardDisplayThreshold;
    s.minDisplay = t.MinBlizzardDisplayThreshold;
    return s;
}

double TimeoutManager::Progress(int row) const {
    // Rows up to the start of the ramp count as 0. With start 12 and length 300, row 162 gives
    // 0.5.
    const double past = std::max(0.0, double(row) - double(settings.rampStart));
    if (settings.rampLength <= 0) {
        // A ramp of no rows is a step at its start.
        return past > 0.0 ? 1.0 : 0.0;
    }
    return std::clamp(past / double(settings.rampLength), 0.0, 1.0);
}

void TimeoutManager::StartTimer(double now) {
    started = true;
    _startTime = now;
    // This is a budget counted from _startTime, not a ticking value; readers subtract the time
    // elapsed. The cap is not set here but by the position update, which needs the start time and
    // so comes after this call.
    _timeRemaining = settings.maxTime;
    _timePenalty = 0;
}

void TimeoutManager::HandleLocalPlayerCharacterPositionUpdate(int row, double now) {
    const double p = Progress(row);
    _currentTimeCap = settings.maxTime + (settings.minTime - settings.maxTime) * p;
    const double given = settings.maxGiven + (settings.minGiven - settings.maxGiven) * p;
    const double left = _timeRemaining - (now - _startTime);
    // Adds only what lifts the time left to the cap. With 12 s at the start, 2 s gone, 3.5 s given
    // and a cap of 12, left is 10 and the budget grows by 2 to 14, which reads as 12 s. If the cap
    // has shrunk below the time left, the same line takes time away.
    _timeRemaining += std::min(left + given, _currentTimeCap) - left;
    // The configured display values are fractions of the cap: 0.5 of a 12 s cap is 6 s.
    displayThreshold = (settings.maxDisplay + (settings.minDisplay - settings.maxDisplay) * p) * _currentTimeCap;
}

void TimeoutManager::SetPenalty(int depth) {
    // Replaces the earlier penalty instead of adding to it, so depth 0 clears it. Depth 4 under a
    // 12 s cap costs 6 s, and depth 8 or more costs the whole cap.
    _timePenalty = _currentTimeCap * 0.125 * double(std::clamp(depth, 0, 8));
}

Standings::Update Standings::Apply(const RoundView& round, const std::string& localId, int finishRow, bool localEnded) {
    Update u;
    auto it = std::find(round.players.begin(), round.players.end(), localId);
    // Once the missed cut has been triggered, every later call returns an empty update, with no
    // rank or question mark.
    if (it == round.players.end() || _hasTriggeredMissedCutMessage) {
        return u;
    }
    // Scores and names are matched to players by position, so the lists must share one order.
    const size_t i = size_t(it - round.players.begin());
    if (i >= round.scores.size()) {
        return u;
    }
    const int local = round.scores[i];
    if (localEnded) {
        for (size_t k = 0; k < round.scores.size(); ++k) {
            // Widened to 64 bits so the difference cannot overflow. Against a local 100, a rival
            // at 110 counts and one at 111 does not.
            if (k != i && std::abs(int64_t(round.scores[k]) - local) <= 10) {
                u.questionMark = true;
            }
        }
        return u;
    }
    int rank = 1;
    for (int s : round.scores) {
        // Only strictly higher scores push the rank down, so ties share a place: with 50, 40 and
        // 40, both 40s are second.
        rank += s > local ? 1 : 0;
    }
    u.rank = std::make_pair(rank, int(round.players.size()));
    int finished = 0;
    for (size_t k = 0; k < round.scores.size(); ++k) {
        finished += k != i && round.scores[k] > finishRow ? 1 : 0;
    }
    // Finishers beyond the target do not raise the count: five finished with a target of 3 gives
    // 3.
    const int cut = std::min(finished, round.cutTarget);
    // Toasts and the cut are looked at only when the count rises above its previous high, so
    // repeated reports of the same round stay quiet.
    if (_lastPlayersCompleteCount < cut) {
        for (size_t k = 0; k < round.scores.size() && k < round.players.size(); ++k) {
            const std::string name = k < round.names.size() ? round.names[k] : round.players[k];
            // The set keeps a name announced earlier from showing again when the count next grows.
            if (k != i && round.scores[k] > finishRow && !_playersCompleted.count(name)) {
                u.toast += (u.toast.empty() ? "" : "\n") + name + " has finished!";
                _playersCompleted.insert(name);
            }
        }
        // Enough rivals have finished while the local player is still running; the flag makes this
        // fire once.
        if (cut >= round.cutTarget) {
            u.startMissedCut = true;
            _hasTriggeredMissedCutMessage = true;
        }
        _lastPlayersCompleteCount = cut;
    }
    return u;
}

int StartColumnFor(int index) {
    // The low bit picks the side: odd indexes have their bits flipped, so 0, 1, 2, 3, 4 become 0,
    // -1, 1, -2, 2. On twelve columns that is 6, 5, 7, 4, 8.
    const int lane = index < 0 ? 0 : (index >> 1) ^ -(index & 1);
    const int column = lane + GameConstants::PlaygroundWidth / 2;
    // The remainder of a negative number is negative in C++, hence the added width: index 13 gives
    // column -1, which wraps to 11.
    return ((column % GameConstants::PlaygroundWidth) + GameConstants::PlaygroundWidth) %
           GameConstants::PlaygroundWidth;
}

}  // namespace Tivra3PrimeGlaciby
