#include "games/penguin/rules/modes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/format.h"

namespace Tivra3PrimeGlaciby {

InfiniteGameScore MakeInfiniteScore(int distance, int followersCount, int followersRescuedCount, bool won,
                                    int scorePerRescued, int scorePerExtracted) {
    InfiniteGameScore s;
    s.won = won;
    s.distance = distance;
    s.followersRescuedCount = followersRescuedCount;
    s.followersRescuedScore = followersRescuedCount * scorePerRescued;
    s.followersExtractedCount = followersCount;
    s.followersExtractedScore = followersCount * scorePerExtracted;
    s.crashOutScore = won ? 0 : -(s.followersRescuedScore + s.distance + s.followersExtractedScore);
    s.subScores.push_back({"DISTANCE SCORE", "", s.distance});
    s.subScores.push_back(
        {"CASHED OUT BABIES", tivra::Format("{0}x{1}", followersCount, scorePerExtracted), s.followersExtractedScore});
    s.subScores.push_back(
        {"BABIES IN NEST", tivra::Format("{0}x{1}", followersRescuedCount, scorePerRescued), s.followersRescuedScore});
    if (!won) {
        s.subScores.push_back({"CRASHOUT", "", s.crashOutScore});
    }
    s.totalScore = s.distance + s.followersExtractedScore + s.followersRescuedScore + s.crashOutScore;
    return s;
}

int InfinitePartialScore(int distance, int followersExtracted, int followersRescued, int scorePerRescued,
                         int scorePerExtracted) {
    return distance + followersRescued * scorePerRescued + followersExtracted * scorePerExtracted;
}

DashGameScore MakeDashScore(float timeElapsed, int distance, bool won, int scoreLostPerTenth) {
    DashGameScore s;
    s.won = won;
    if (won) {
        s.time = double(timeElapsed);
        const float tenths = timeElapsed * 10.0f;
        const int r = RoundToInt(double(tenths));
        const int64_t lost = int64_t(r) * int64_t(scoreLostPerTenth);
        s.timeScore = int(std::max<int64_t>(0, int64_t(GameConstants::kDashStartingScore) - lost));
    }
    s.distanceScore = distance;
    s.subScores.push_back({"TIME SCORE", "", s.timeScore});
    s.subScores.push_back({"DISTANCE SCORE", "", s.distanceScore});
    s.totalScore = s.timeScore + s.distanceScore;
    return s;
}

DistanceGameScore MakeDistanceScore(int distance, bool won, double timeSurvived) {
    DistanceGameScore s;
    s.won = won;
    s.distance = distance;
    s.timeSurvived = timeSurvived;
    s.subScores.push_back({"DISTANCE SCORE", "", distance});
    s.totalScore = distance;
    return s;
}

float ChancePercent(double rate) {
    return std::clamp(float(rate) * 100.0f, 0.0f, 99.0f);
}

namespace {
int OrderedRange(Tivra3PrimeRandom& rnd, int low, int high) {
    if (low > high) {
        std::swap(low, high);
    }
    return rnd.GetNextRange(low, high);
}
}  // namespace

ModeDraws DrawModeFeatures(Tivra3PrimeRandom& rnd, const GameDataLocker& config, const GameTuning& tuning) {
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
                d.eggRow = OrderedRange(rnd, tuning.minEggSpawnRow, tuning.maxEggSpawnRow);
                d.nestRow = d.eggRow + OrderedRange(rnd, tuning.minNestDistanceFromEgg, tuning.maxNestDistanceFromEgg);
            }
            break;
        }
        case GameModeKind::Dash:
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

Blizzard::Settings Blizzard::From(const GameDataLocker& c, const GameTuning& t) {
    Settings s;
    s.maxTime = c.MaxBlizzardTime.Get();
    s.minTime = c.MinBlizzardTime.Get();
    s.rampStart = c.MaxBlizzardTimeRow.Get();
    s.rampLength = c.MinBlizzardTimeRow.Get();
    s.maxGiven = c.MaxBlizzardGivenTimePerHop.Get();
    s.minGiven = c.MinBlizzardGivenTimePerHop.Get();
    s.maxDisplay = t.maxBlizzardDisplayThreshold;
    s.minDisplay = t.minBlizzardDisplayThreshold;
    return s;
}

double Blizzard::Progress(int row) const {
    const double past = std::max(0.0, double(row) - double(settings.rampStart));
    if (settings.rampLength <= 0) {
        // A ramp of no rows is a step at its start.
        return past > 0.0 ? 1.0 : 0.0;
    }
    return std::clamp(past / double(settings.rampLength), 0.0, 1.0);
}

void Blizzard::Start(double now) {
    started = true;
    startTime = now;
    timeRemaining = settings.maxTime;
    penalty = 0;
}

void Blizzard::ReachRow(int row, double now) {
    const double p = Progress(row);
    currentCap = settings.maxTime + (settings.minTime - settings.maxTime) * p;
    const double given = settings.maxGiven + (settings.minGiven - settings.maxGiven) * p;
    const double left = timeRemaining - (now - startTime);
    timeRemaining += std::min(left + given, currentCap) - left;
    displayThreshold = (settings.maxDisplay + (settings.minDisplay - settings.maxDisplay) * p) * currentCap;
}

void Blizzard::SetPenalty(int depth) {
    penalty = currentCap * 0.125 * double(std::clamp(depth, 0, 8));
}

Standings::Update Standings::Apply(const RoundView& round, const std::string& localId, int finishRow, bool localEnded) {
    Update u;
    auto it = std::find(round.players.begin(), round.players.end(), localId);
    if (it == round.players.end() || missedCutTriggered) {
        return u;
    }
    const size_t i = size_t(it - round.players.begin());
    if (i >= round.scores.size()) {
        return u;
    }
    const int local = round.scores[i];
    if (localEnded) {
        for (size_t k = 0; k < round.scores.size(); ++k) {
            if (k != i && std::abs(int64_t(round.scores[k]) - local) <= 10) {
                u.questionMark = true;
            }
        }
        return u;
    }
    int rank = 1;
    for (int s : round.scores) {
        rank += s > local ? 1 : 0;
    }
    u.rank = std::make_pair(rank, int(round.players.size()));
    int finished = 0;
    for (size_t k = 0; k < round.scores.size(); ++k) {
        finished += k != i && round.scores[k] > finishRow ? 1 : 0;
    }
    const int cut = std::min(finished, round.cutTarget);
    if (lastPlayersCompleteCount < cut) {
        for (size_t k = 0; k < round.scores.size() && k < round.players.size(); ++k) {
            const std::string name = k < round.names.size() ? round.names[k] : round.players[k];
            if (k != i && round.scores[k] > finishRow && !playersCompleted.count(name)) {
                u.toast += (u.toast.empty() ? "" : "\n") + name + " has finished!";
                playersCompleted.insert(name);
            }
        }
        if (cut >= round.cutTarget) {
            u.startMissedCut = true;
            missedCutTriggered = true;
        }
        lastPlayersCompleteCount = cut;
    }
    return u;
}

int StartColumnFor(int index) {
    const int lane = index < 0 ? 0 : (index >> 1) ^ -(index & 1);
    const int column = lane + GameConstants::kPlaygroundWidth / 2;
    return ((column % GameConstants::kPlaygroundWidth) + GameConstants::kPlaygroundWidth) %
           GameConstants::kPlaygroundWidth;
}

Dir SwipeDirection(float dx, float dy) {
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f)) {
        return {};
    }
    const float nx = dx / length, ny = dy / length;
    const float rx = 0.17364818f, ry = 0.98480775f;
    const float d = nx * rx + ny * ry;
    const float e = nx * ry - ny * rx;
    if (std::fabs(d) > std::fabs(e)) {
        return d > 0 ? Dir{0, 1} : Dir{0, -1};
    }
    return e > 0 ? Dir{1, 0} : Dir{-1, 0};
}

}  // namespace Tivra3PrimeGlaciby
