/*
 * Turns the running score and the seconds left into two levels, telling the listeners only when a
 * level changes. Updates have an effect only between Initialize and Finish.
 */
#include "games/bingo/rules/mood.h"

namespace Tivra3PrimeLoteria {

const MoodTuning::BoardMoodTuning& MoodTuning::GetMoodTuning(int boardCount) const {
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
    if (_initialized) {
        return;
    }
    _initialized = true;
    _scoreBreakpoints = tuning.GetScoreBreakpoints(boardCount);
    _timeBreakpoints = tuning.GetTimeBreakpoints(boardCount);
    // The music groups are set up before level 0 is announced below, since that announcement
    // starts the music.
    if (MoodMusicController* music = GMC()) {
        music->InitializeGameplayMusicGroups(!musicTuning.UseMultiTrack, musicTuning.UseStreakMusic,
                                             musicTuning.UseStreakActiveMusic);
    }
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
    if (MoodMusicController* music = GMC()) {
        music->Stop();
    }
}

void MoodManager::TryUpdateExcitementLevel(int totalScore) {
    // Before Initialize the level is -1 and the breakpoints are empty, so an update would announce
    // level 0 early.
    if (!_initialized || finished) {
        return;
    }
    int level = 0;
    // The level is the index of the last breakpoint reached, so passing the first still gives 0:
    // with {0, 500, 1500}, 700 points give 1.
    for (int i = 0; i < int(_scoreBreakpoints.size()) && _scoreBreakpoints[size_t(i)] <= totalScore; ++i) {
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
    if (!_initialized || finished) {
        return;
    }
    // Counts the breakpoints at or above the time left: with {60, 30, 10}, 30 seconds give 2 and 5
    // give 3.
    int level = int(_timeBreakpoints.size());
    while (level > 0 && _timeBreakpoints[size_t(level - 1)] < secondsLeft) {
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
