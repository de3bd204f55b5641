/*
 * Tracks the level of a run and declares the actions that a level-up starts. Score, block and
 * party-time calls record progress and may add time, but after construction the level number
 * changes in OnIdleBoard alone. Callers can therefore rely on one level, and one score factor,
 * until the board next rests.
 */
#pragma once
// Levels: when one is complete, the level-up at the next resting board, the level's score scaling and progress,
// the daily mode's target level and the turbo mode's extra time at progress thresholds.

#include <vector>

#include "framework/core/data_locker_type.h"
#include "games/match3/rules/actions.h"
#include "games/match3/rules/enums.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeMatch3 {

class LevelCompleteDetector {
public:
    explicit LevelCompleteDetector(uint32_t seed);

    int GetCurrentLevel() const { return _currentLevel; }
    int GetTargetLevel() const { return _targetLevel; }
    bool IsLevelUp() const { return _levelComplete; }
    static int GetLevelBasedOnScore(int score);
    static int AdjustScoreByLevel(int level, int score);
    int AdjustScoreByCurrentLevel(int score) const { return AdjustScoreByLevel(_currentLevel, score); }
    float GetCurrentLevelMultiplier() const;
    int GetLevelProgress(int score) const;
    int GetPreLevelScore() const;
    int GetProgressThresholdsForCurrentLevel() const;
    const std::vector<int>& ScoreThresholds() const { return _scoreThresholds; }
    const std::vector<int>& BlockThresholds() const { return _blockThresholdPerLevel; }

    void OnScoreUpdate(int score);
    void OnBlockCreated();
    void OnBlockDestroyed();
    void OnPartyTimeEnded();
    // Returns true when it handled a level-up or a cleared block sequence, and false when it had
    // nothing to do or only dealt with the blocks due after the last level.
    bool OnIdleBoard();

private:
    TivProto::DataLockerInt _currentLevel{1};
    TivProto::DataLockerBool _levelComplete{false};
    // This flag and the next wait for OnIdleBoard, which lowers each as it acts on it.
    bool _queueSpawningOfBlocksAfterMaxLevel = false;
    bool _currentBlockSequenceDestroyed = false;
    int _startLevel = 1;
    // -1 means no target; any other value lies between 2 and MAX_LEVEL.
    int _targetLevel = -1;
    Tivra3PrimeAPI::Tivra3PrimeRandom _random;
    std::vector<int> _numberOfProgressThresholds;
    std::vector<int> _scoreThresholds;
    std::vector<int> _blockThresholdPerLevel;
    // Next entry of _scoreThresholds to be paid. It only grows, so a score that drops and rises
    // again is not paid twice.
    int _scoreThresholdIndex = 0;
    // In milliseconds, though the setting it comes from is in seconds.
    int _extraTimeScoreThreshold = 0;

    void InitTargetLevel();
    void CheckTimeoutQueued();
    void CheckTargetLevelToEndGame();
    void InitProgressThresholds();
    float BlockProgress() const;
};

class LevelUpGA : public GameAction {
public:
    explicit LevelUpGA(int newLevel) : newLevel(newLevel) {}
    std::string GetName() const override { return "LevelUp"; }
    int GetDuration() override;
    void OnStartAction() override;

private:
    int newLevel;
};

class LevelUpDestroyGemsGA : public GameAction {
public:
    explicit LevelUpDestroyGemsGA(int level);
    std::string GetName() const override { return "LevelUpDestroyGemsGA"; }
    int GetDuration() override { return 1067; }
    void OnStartAction() override;
    void OnTriggerNewActions() override;

private:
    int level;
    // Types of the special gems the constructor destroyed, handed to ResetBoard when the action
    // starts.
    std::vector<GemType> carried;
};

class LevelUpResetProgressGA : public GameAction {
public:
    LevelUpResetProgressGA(int delay, int progress) : GameAction(delay), progress(progress) {}
    std::string GetName() const override { return "LevelUpResetProgressGA"; }
    int GetDuration() override { return 500; }
    void OnStartAction() override;

private:
    int progress;
};

}  // namespace Tivra3PrimeMatch3
