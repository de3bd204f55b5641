#include "games/bingo/rules/mood.h"

namespace Tivra3PrimeLoteria {

const BoardMoodTuning& MoodTuning::GetMoodTuning(int boardCount) const {
    switch (boardCount) {
        case 1:
            return Board_1;
        case 2:
            return Board_2;
        case 3:
            return Board_3;
        default:
            throw std::out_of_range("boardCount");
    }
}

void MoodManager::Initialize(const MoodTuning& tuning, int boardCount) {
    if (initialized) {
        return;
    }
    initialized = true;
    scoreBreakpoints = tuning.GetScoreBreakpoints(boardCount);
    timeBreakpoints = tuning.GetTimeBreakpoints(boardCount);
    tension = 0;
    excitement = 0;
    if (onTensionLevelChange) {
        onTensionLevelChange(0);
    }
    if (onExcitementLevelChange) {
        onExcitementLevelChange(0);
    }
}

void MoodManager::Finish() {
    finished = true;
    if (onFinish) {
        onFinish();
    }
}

void MoodManager::TryUpdateExcitementLevel(int totalScore) {
    if (!initialized || finished) {
        return;
    }
    int level = 0;
    for (int i = 0; i < int(scoreBreakpoints.size()) && scoreBreakpoints[size_t(i)] <= totalScore; ++i) {
        level = i;
    }
    if (level != excitement) {
        excitement = level;
        if (onExcitementLevelChange) {
            onExcitementLevelChange(level);
        }
    }
}

void MoodManager::TryUpdateTensionLevel(int secondsLeft) {
    if (!initialized || finished) {
        return;
    }
    int level = int(timeBreakpoints.size());
    while (level > 0 && timeBreakpoints[size_t(level - 1)] < secondsLeft) {
        --level;
    }
    if (level != tension) {
        tension = level;
        if (onTensionLevelChange) {
            onTensionLevelChange(level);
        }
    }
}

}  // namespace Tivra3PrimeLoteria
