/*
 * Picks times, card ranges and streak scores from the tuning data and grades how quickly a player
 * acted. The per-board queries of GameTuning all go through GetBoardTuning, so a board amount
 * outside 1 to 3 throws from each of them. Daubs and skips are graded on one shared scale.
 */
#include <algorithm>
#include <stdexcept>

#include "games/bingo/rules/tuning.h"

namespace Tivra3PrimeLoteria {

// Any count other than 1 or 2, such as 0 or 3, gets Daud1PerfectTimeInSec.
float GameBoardTuning::GetDaubPerfectTime(int daubCount) const {
    if (daubCount == 2) {
        return Daub3PerfectTimeInSec;
    }
    if (daubCount == 1) {
        return Daud2PerfectTimeInSec;
    }
    return Daud1PerfectTimeInSec;
}

const GameBoardTuning& GameTuning::GetBoardTuning(int boardAmount) const {
    switch (boardAmount) {
        case 1:
            return ConfigBoard_1;
        case 2:
            return ConfigBoard_2;
        case 3:
            return ConfigBoard_3;
        default:
            throw std::out_of_range("boardAmount");
    }
}

std::pair<int, int> GameTuning::GetGameCardRange(int boardAmount) const {
    const GameBoardTuning& t = GetBoardTuning(boardAmount);
    return {t.CardAmount_Min, t.CardAmount_Max};
}

float GameTuning::GetDaubPerfectTime(int boardAmount, int currentDaubCount) const {
    return GetBoardTuning(boardAmount).GetDaubPerfectTime(currentDaubCount);
}

float GameTuning::GetSkipPerfectTime(int boardAmount, bool allCardDaubOnAllBoards) const {
    const GameBoardTuning& t = GetBoardTuning(boardAmount);
    // The larger value wins, so daubing every card can lengthen the perfect window but never
    // shorten it.
    return allCardDaubOnAllBoards ? std::max(t.SkipPerfectTimeInSec, t.SkipPerfectWithAllDaubsTimeInSec)
                                  : t.SkipPerfectTimeInSec;
}

// The first entry whose MaxStreakCount reaches the count wins, so the entries must ascend. With
// maxima 2, 5 and 9, a count of 3 gives level 1 and a count of 12 stays on the last level, 2. An
// empty table gives -1, which must not be used as an index.
int GameTuning::GetStreakLevel(int count) const {
    for (size_t i = 0; i < StreakScores.size(); ++i) {
        if (StreakScores[i].MaxStreakCount >= count) {
            return int(i);
        }
    }
    return int(StreakScores.size()) - 1;
}

int GameTuning::GetScoreForCurrentStreakCount(int count) const {
    if (StreakScores.empty()) {
        return 0;
    }
    return StreakScores[size_t(GetStreakLevel(count))].ScorePerStreak;
}

namespace {
int Grade(float timeLeft, float totalTime, float perfectTime) {
    const float elapsed = totalTime - timeLeft;
    const float goodLimit = std::max(totalTime * 0.5f, (totalTime - perfectTime) * 0.5f);
    if (elapsed <= perfectTime) {
        return 0;
    }
    return elapsed <= goodLimit ? 1 : 2;
}
}  // namespace

EDaubType GetDaubType(float timeLeft, float totalTime, float perfectTime) {
    return EDaubType(Grade(timeLeft, totalTime, perfectTime));
}

ESkipType GetSkipType(float timeLeft, float totalTime, float perfectTime) {
    return ESkipType(Grade(timeLeft, totalTime, perfectTime));
}

}  // namespace Tivra3PrimeLoteria
