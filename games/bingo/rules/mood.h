#pragma once
// The two mood levels the gameplay music follows: tension rises as the clock runs down, excitement as the score
// grows, each by authored breakpoints for the board count. A change of either is told to the listener. The mood
// also starts the scene's gameplay music as a game begins and stops it at the end.

#include <functional>
#include <stdexcept>
#include <vector>

namespace Tivra3PrimeLoteria {

struct MoodTuning {
    struct BoardMoodTuning {
        std::vector<int> TimeBreakpoints;   // seconds left, authored descending
        std::vector<int> ScoreBreakpoints;  // total score, authored ascending
    };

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

// How the gameplay music plays on a platform: layered tunes or one track, and whether the two streak tracks join.
struct PlatformMusicTuning {
    bool UseMultiTrack = true;
    bool UseStreakMusic = true;
    bool UseStreakActiveMusic = true;
};

// The scene's gameplay music as the mood drives it: set up once a game with the platform's switches, steered by the
// two level events, stopped at the end.
class MoodMusicController {
public:
    virtual ~MoodMusicController() = default;
    virtual void InitializeGameplayMusicGroups(bool useSingleTrack, bool useStreakMusic, bool useStreakActiveMusic) = 0;
    virtual void Stop() = 0;
};

class MoodManager {
public:
    std::function<void(int)> onTensionLevelChange;
    std::function<void(int)> onExcitementLevelChange;

    // The scene's music and the phone's switches for it, which the game's start hands over; none plays no music.
    void SetGameplayMusicController(MoodMusicController* controller, const PlatformMusicTuning& mobileMusicTuning) {
        _gameplayMusicController = controller;
        musicTuning = mobileMusicTuning;
    }
    MoodMusicController* GMC() const { return _gameplayMusicController; }

    // Once a game: copies the breakpoints, sets the music up and announces both levels at 0, the first of which
    // starts it; later calls do nothing.
    void Initialize(const MoodTuning& tuning, int boardCount);
    void TryUpdateExcitementLevel(int totalScore);
    void TryUpdateTensionLevel(int secondsLeft);
    // The end of the game: the gameplay music stops, and the levels change no more.
    void Finish();

    int CurrentTensionLevel() const { return tension; }
    int CurrentExcitementLevel() const { return excitement; }

private:
    MoodMusicController* _gameplayMusicController = nullptr;
    PlatformMusicTuning musicTuning;
    bool _initialized = false;
    bool finished = false;
    std::vector<int> _scoreBreakpoints;
    std::vector<int> _timeBreakpoints;
    int tension = -1;
    int excitement = -1;
};

}  // namespace Tivra3PrimeLoteria
