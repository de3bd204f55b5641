#pragma once
// The two mood levels the gameplay music follows: tension rises as the clock runs down, excitement as the score
// grows, each by authored breakpoints for the board count. A change of either is told to the listener.

#include <functional>
#include <stdexcept>
#include <vector>

namespace Tivra3PrimeLoteria {

struct BoardMoodTuning {
    std::vector<int> TimeBreakpoints;   // seconds left, authored descending
    std::vector<int> ScoreBreakpoints;  // total score, authored ascending
};

struct MoodTuning {
    BoardMoodTuning Board_1;
    BoardMoodTuning Board_2;
    BoardMoodTuning Board_3;

    // Throws std::out_of_range for a board count outside 1 to 3.
    const BoardMoodTuning& GetMoodTuning(int boardCount) const;
    const std::vector<int>& GetTimeBreakpoints(int boardCount) const {
        return GetMoodTuning(boardCount).TimeBreakpoints;
    }
    const std::vector<int>& GetScoreBreakpoints(int boardCount) const {
        return GetMoodTuning(boardCount).ScoreBreakpoints;
    }
};

const MoodTuning& ShippedMoodTuning();

class MoodManager {
public:
    std::function<void(int)> onTensionLevelChange;
    std::function<void(int)> onExcitementLevelChange;
    // Stops the gameplay music at the end.
    std::function<void()> onFinish;

    // Once a game: copies the breakpoints and announces both levels at 0; later calls do nothing.
    void Initialize(const MoodTuning& tuning, int boardCount);
    void TryUpdateExcitementLevel(int totalScore);
    void TryUpdateTensionLevel(int secondsLeft);
    // The end of the game: the gameplay music stops, and the levels change no more.
    void Finish();

    int CurrentTensionLevel() const { return tension; }
    int CurrentExcitementLevel() const { return excitement; }

private:
    bool initialized = false;
    bool finished = false;
    std::vector<int> scoreBreakpoints;
    std::vector<int> timeBreakpoints;
    int tension = -1;
    int excitement = -1;
};

}  // namespace Tivra3PrimeLoteria
