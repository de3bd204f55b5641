/*
 * Decides when a level is complete and carries out the step to the next one. Levels advance in one
 * of three ways: by score, by clearing a sequence of blocks, or by the wrapping board, and most
 * methods branch on which applies. Events from score, blocks and party time raise flags, and
 * OnIdleBoard later consumes them, sets the new level and queues the level-up actions. Those
 * actions and the queued callbacks share the wait flag IsPendingLevelUp and the queued timeout
 * with the rest of the model, so the order in which they are started matters.
 */
#include "games/match3/rules/levels.h"

#include <algorithm>
#include <cmath>

#include "games/match3/rules/context.h"
#include "games/match3/rules/dynamic_board.h"
#include "games/match3/rules/model.h"
#include "legacy/halvex_math.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeMatch3 {

using Tivra3PrimeLegacy::HalvexMath;

namespace {

// Score at which each level begins, with level n at index n - 1. A score equal to an entry already
// belongs to the higher level.
constexpr int kLevelStarts[6] = {0, 500, 1475, 3075, 5450, 8750};

bool BlockLevels() {
    return Constants().IS_DEFAULT;
}

// Never true together with BlockLevels. When both are false, the score alone decides the level.
bool WrappingLevels() {
    return !Constants().IS_DEFAULT && Constants().BALANCE_BOARD_WRAPPING;
}

bool Turbo() {
    return GameMode(int(Settings().GameMode)) == GameMode::Turbo;
}

}  // namespace

LevelCompleteDetector::LevelCompleteDetector(uint32_t seed) : _random(seed) {
    _currentLevel.Set(_startLevel);
    // The only step here that draws from _random, so one seed and one set of settings give one
    // target.
    InitTargetLevel();
    InitProgressThresholds();
}

// Leaves the target at -1 outside the daily mode or without brackets. The odds act as upper limits
// on a draw between 0 and 1: with brackets 3, 4, 5 and odds 0.2, 0.5, 1.0, a draw of 0.37 passes
// over 0.2, stops at 0.5 and picks level 4.
void LevelCompleteDetector::InitTargetLevel() {
    GameDataLocker& s = Settings();
    std::vector<int> brackets = s.TargetLevelBracket.GetAsList();
    if (GameMode(int(s.GameMode)) != GameMode::Daily || brackets.empty()) {
        return;
    }
    std::vector<float> odds = s.TargetLevelBracketOdds.GetAsList();
    std::vector<int> candidates = brackets;
    // Lists of different lengths cannot be paired, so the odds are then ignored and every bracket
    // stays a candidate.
    if (odds.size() == brackets.size()) {
        std::vector<float> sorted = odds;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        float r = float(_random.GetNextRange(0u, 100u)) / 100.0f;
        // Used when the draw lies above all the odds, so that a bracket is still found.
        float chosen = sorted.back();
        for (float o : sorted) {
            if (o >= r) {
                chosen = o;
                break;
            }
        }
        candidates.clear();
        for (size_t i = 0; i < brackets.size(); ++i) {
            // Exact comparison works because chosen was copied from this same list. Brackets with
            // equal odds all become candidates, and the draw below picks one of them.
            if (odds[i] == chosen) {
                candidates.push_back(brackets[i]);
            }
        }
        Tivra3PrimeLegacy::Logger::Debug("TargetLevel => Random between 0 and 1: " + std::to_string(r));
    }
    int candidate = candidates[size_t(DrawIndex(_random, int(candidates.size())))];
    // A candidate of 1 or less, or one above MAX_LEVEL, is dropped and the run has no target.
    if (candidate > 1 && candidate <= Constants().MAX_LEVEL) {
        _targetLevel = candidate;
    }
    Tivra3PrimeLegacy::Logger::Debug("TargetLevel chosen: " + std::to_string(_targetLevel));
}

// Outside the turbo mode the threshold lists stay empty, and the code that reads them checks the
// index against their size.
void LevelCompleteDetector::InitProgressThresholds() {
    if (!Turbo()) {
        return;
    }
    GameDataLocker& s = Settings();
    GameModelConstants& k = Constants();
    double ms = double(s.ExtraTimeScoreThreshold) * 1000.0;
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    // Infinity and NaN become 0.
    _extraTimeScoreThreshold = std::isfinite(ms) ? int(std::clamp(std::nearbyint(ms), -2e9, 2e9)) : 0;
    _numberOfProgressThresholds = {5, 4, 3, 2, 1};
    if (s.IsLegacy) {
        for (int i = 0; i < 5 && i < k.MAX_LEVEL; ++i) {
            int n = _numberOfProgressThresholds[size_t(i)];
            int span = kLevelStarts[i + 1] - kLevelStarts[i];
            // Whole-number division, so the last threshold can fall just short of the next level:
            // level 2 spans 975 points in 4 steps of 243, giving 743, 986, 1229 and 1472 against a
            // level end of 1475.
            int step = span / n;
            for (int j = 1; j <= n; ++j) {
                _scoreThresholds.push_back(kLevelStarts[i] + j * step);
            }
        }
        std::string list;
        for (size_t i = 0; i < _scoreThresholds.size(); ++i) {
            list += (i ? "," : "") + std::to_string(_scoreThresholds[i]);
        }
        Tivra3PrimeLegacy::Logger::Debug("Score thresholds calculated: " + list);
    } else if (s.IsDefault) {
        // A missing sequence entry gives a threshold of 0, which grants nothing.
        for (size_t i = 0; i < 5; ++i) {
            int blocks = i < k.BLOCKS_SEQUENCE.size() ? k.BLOCKS_SEQUENCE[i] : 0;
            _blockThresholdPerLevel.push_back(blocks / _numberOfProgressThresholds[i]);
        }
        std::string list;
        for (size_t i = 0; i < _blockThresholdPerLevel.size(); ++i) {
            list += (i ? "," : "") + std::to_string(_blockThresholdPerLevel[i]);
        }
        Tivra3PrimeLegacy::Logger::Debug("Block threshold calculated per level: " + list);
    }
}

// For example, 1474 gives level 2 and 1475 gives level 3. Anything from 8750 up is level 6, and a
// negative score is level 1.
int LevelCompleteDetector::GetLevelBasedOnScore(int score) {
    for (int level = 1; level < 6; ++level) {
        if (score < kLevelStarts[level]) {
            return level;
        }
    }
    return 6;
}

// Builds the factors 1, 1.5, 2, 2.5, 3 and 3.5 from whole numbers, with the half rounded down: 15
// points become 22 at level 2 and 37 at level 4. GetCurrentLevelMultiplier holds the same factors
// as floats, so the two have to change together.
int LevelCompleteDetector::AdjustScoreByLevel(int level, int score) {
    int half = HalvexMath::DivFloor(score, 2);
    switch (level) {
        case 1:
            return score;
        case 2:
            return score + half;
        case 3:
            return 2 * score;
        case 4:
            return 2 * score + half;
        case 5:
            return 3 * score;
        default:
            return 3 * score + half;
    }
}

float LevelCompleteDetector::GetCurrentLevelMultiplier() const {
    static const float kFactors[5] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
    int level = _currentLevel;
    return level >= 1 && level <= 5 ? kFactors[level - 1] : 3.5f;
}

// Percentage of the way through the current level, at most 100. At level 3 a score of 2275 gives
// (2275 - 1475) * 100 / 1600 = 50. Past level 5 the range is 0 to 8750, so a score that has earned
// that level shows 100.
int LevelCompleteDetector::GetLevelProgress(int score) const {
    int level = _currentLevel;
    int low = 0;
    int high = 8750;
    if (level >= 1 && level <= 5) {
        low = kLevelStarts[level - 1];
        high = kLevelStarts[level];
    }
    if (level == _startLevel) {
        low = 0;
    }
    return std::min(HalvexMath::Div((score - low) * 100, high - low), 100);
}

int LevelCompleteDetector::GetPreLevelScore() const {
    int level = _currentLevel;
    if (level == _startLevel) {
        return 0;
    }
    return level >= 2 && level <= 6 ? kLevelStarts[level - 1] : 0;
}

int LevelCompleteDetector::GetProgressThresholdsForCurrentLevel() const {
    // A level below 1 would wrap round to a huge index, which the size check also turns into 0.
    size_t index = size_t(int(_currentLevel) - 1);
    return index < _numberOfProgressThresholds.size() ? _numberOfProgressThresholds[index] : 0;
}

void LevelCompleteDetector::OnScoreUpdate(int score) {
    GameModelConstants& k = Constants();
    if (k.IS_DEFAULT || k.BALANCE_BOARD_WRAPPING) {
        return;
    }
    // Only raises or lowers the flag. The level itself waits for OnIdleBoard, so the score can
    // pass several level starts before the step is taken.
    _levelComplete.Set(k.MULTI_LEVEL_ENABLED && int(_currentLevel) < GetLevelBasedOnScore(score));
    if (Turbo() && size_t(_scoreThresholdIndex) < _scoreThresholds.size() &&
        score >= _scoreThresholds[size_t(_scoreThresholdIndex)]) {
        TheModel().GetModelTimer().AddTime(_extraTimeScoreThreshold);
        // Moving on after payment makes each threshold pay once, and a call pays for one threshold
        // at most.
        ++_scoreThresholdIndex;
    }
}

// Share of blocks still alive, measured against the level's BLOCKS or else against the board area,
// so it sinks as blocks are destroyed: 3 of 12 gives 25. The zero checks prevent a division by
// zero.
float LevelCompleteDetector::BlockProgress() const {
    GameModelConstants& k = Constants();
    float live = float(BlocksWarehouseModel::GetWarehouse().GetNumberOfBlocks());
    if (BlockLevels()) {
        return k.BLOCKS == 0 ? 0.0f : 100.0f * live / float(k.BLOCKS);
    }
    int area = k.Area();
    return area == 0 ? 0.0f : 100.0f * live / float(area);
}

void LevelCompleteDetector::OnBlockCreated() {
    if (!BlockLevels() && !WrappingLevels()) {
        return;
    }
    Dispatch(LevelUpProgressEvent(BlockProgress(), 500));
}

void LevelCompleteDetector::OnBlockDestroyed() {
    if (BlockLevels()) {
        int live = BlocksWarehouseModel::GetWarehouse().GetNumberOfBlocks();
        // Assigned on each destruction, so the flag drops again if blocks are alive at a later
        // one.
        _currentBlockSequenceDestroyed = live == 0;
        size_t index = size_t(int(_currentLevel) - 1);
        // A missing or 0 threshold grants nothing.
        if (Turbo() && index < _blockThresholdPerLevel.size() && _blockThresholdPerLevel[index] > 0 &&
            live % _blockThresholdPerLevel[index] == 0) {
            TheModel().GetModelTimer().AddTime(_extraTimeScoreThreshold);
        }
    } else if (!WrappingLevels()) {
        return;
    }
    Dispatch(LevelUpProgressEvent(BlockProgress(), 500));
}

// In the block and wrapping modes OnScoreUpdate returns early, so this is where a level becomes
// complete. At MAX_LEVEL there is no next level, and a new supply of blocks is queued instead.
void LevelCompleteDetector::OnPartyTimeEnded() {
    GameModelConstants& k = Constants();
    bool complete = k.MULTI_LEVEL_ENABLED && int(_currentLevel) < k.MAX_LEVEL;
    _levelComplete.Set(complete);
    if (int(_currentLevel) == k.MAX_LEVEL) {
        _queueSpawningOfBlocksAfterMaxLevel = true;
    }
    // No level-up follows, so nothing else would clear the wait for one.
    if (!complete) {
        Gameplay().IsPendingLevelUp = false;
    }
}

bool LevelCompleteDetector::OnIdleBoard() {
    GameModelConstants& k = Constants();
    GameplayModel& g = Gameplay();
    Model& model = TheModel();
    if (!_levelComplete) {
        // A cleared sequence does not raise the level at once: a queued party time gets its turn
        // first, and its end sets _levelComplete.
        if (_currentBlockSequenceDestroyed) {
            _currentBlockSequenceDestroyed = false;
            if (g.IsPartyTimeQueued()) {
                g.CheckQueuedPartyTime();
            }
            return true;
        }
        if (_queueSpawningOfBlocksAfterMaxLevel) {
            _queueSpawningOfBlocksAfterMaxLevel = false;
            if (WrappingLevels()) {
                Board().SpawnBlocks();
                Board().SpawnBlock();
            }
        }
        return false;
    }
    // Lowered before any action starts, so one completion gives one level-up.
    _levelComplete.Set(false);
    ScoreReport& report = Score().GetScoreReport();
    int score = report.GetCurrentScore();
    // Has to come before the new level is set, as the score is booked under the level just
    // finished.
    report.AddScoreForLevel(_currentLevel, score);
    int newLevel;
    if (BlockLevels() || WrappingLevels()) {
        newLevel = int(_currentLevel) + 1;
        _currentBlockSequenceDestroyed = false;
    } else {
        // The score can skip levels: at level 1 a score of 1600 leads straight to level 3.
        newLevel = GetLevelBasedOnScore(score);
    }
    _currentLevel.Set(newLevel);
    bool reached = _targetLevel != -1 && newLevel >= _targetLevel;
    // Also unblocks input when neither a timeout nor the target level is about to end the game.
    model.BlockInput = model.IsTimeoutQueued || reached;
    GameActionPerformer::Perform<LevelUpGA>(newLevel);
    CheckTimeoutQueued();
    // With the game about to time out, the board is left as it is; the callback queued by
    // CheckTimeoutQueued finishes the run.
    if (model.IsTimeoutQueued) {
        return true;
    }
    CheckTargetLevelToEndGame();
    if (k.IS_LEGACY) {
        GameActionPerformer::Perform<LevelUpDestroyGemsGA>(newLevel);
    } else if (k.IS_DYNAMIC_BOARD && !k.BALANCE_BOARD_ENABLED) {
        if (k.EXTEND_BOARD_ENABLED) {
            GameActionPerformer::Perform<ExtendBoardGA>();
        } else {
            GameActionPerformer::Perform<ReduceBoardGA>();
        }
    }
    if (reached) {
        Score().OnTargetLevelReached();
        return true;
    }
    if (!BlockLevels() && !WrappingLevels()) {
        // The progress is worked out against the new level, which is already set at this point.
        GameActionPerformer::Perform<LevelUpResetProgressGA>(1750, GetLevelProgress(score));
    }
    // The legacy board is rebuilt by LevelUpDestroyGemsGA, so no blocks are added here.
    if (k.IS_LEGACY) {
        return true;
    }
    Board().SpawnBlocks();
    if (WrappingLevels()) {
        Board().SpawnBlock();
    }
    return true;
}

void LevelCompleteDetector::CheckTimeoutQueued() {
    if (!Constants().IS_LEGACY) {
        GameActionPerformer::Perform<GeneralPurposeGA>(2000, 1, [] {
            Gameplay().IsPendingLevelUp = false;
            // Read again when the callback runs, so a timeout that arrives during the level-up is
            // also handled.
            if (TheModel().IsTimeoutQueued) {
                TheModel().OnGameTimerComplete();
            }
        });
    } else {
        // The legacy level-up has no later check that would clear the wait.
        Gameplay().IsPendingLevelUp = false;
    }
}

void LevelCompleteDetector::CheckTargetLevelToEndGame() {
    if (_targetLevel == -1) {
        return;
    }
    int target = _targetLevel;
    // Captures the target by value and finds the detector through Gameplay() when it runs, so the
    // callback holds no pointer to this object.
    GameActionPerformer::Perform<GeneralPurposeGA>(Constants().IS_LEGACY ? 2100 : 2000, 1, [target] {
        if (Gameplay()._levelCompleteDetector->GetCurrentLevel() >= target) {
            TheModel().Runtime().GetLifeCycle().EndGame(Tivra3PrimeLegacy::GameEndType::COMPLETE);
        }
    });
}

// Level-up actions.

int LevelUpGA::GetDuration() {
    return Constants().IS_LEGACY ? GameModelConstants::LEVEL_UP_DURATION : GameModelConstants::LEVEL_UP_DURATION_MATCH3;
}

void LevelUpGA::OnStartAction() {
    GameplayModel& g = Gameplay();
    int duration = GetDuration();
    int target = g._levelCompleteDetector->GetTargetLevel();
    // Filled before the timers hear of the action, so the event carries the party-time state from
    // before those calls.
    LevelCompleteEvent event(newLevel, duration, g.IsPartyTimeQueued() && Constants().PARTY_TIME_DURATION > 0,
                             target != -1 && newLevel >= target);
    TheModel().GetModelTimer().OnGameAction(duration);
    if (g._partyTimer) {
        g.OnGameAction(duration);
    }
    Board().OnGameAction(duration);
    Dispatch(event);
}

// The old gems go during construction, while the new board comes only in OnStartAction, after the
// delay of 950 ms. All gems are locked before the first is destroyed, and gems is a copy, so
// destruction cannot disturb the loops.
LevelUpDestroyGemsGA::LevelUpDestroyGemsGA(int level) : GameAction(950), level(level) {
    BoardModel& board = Board();
    std::vector<GemModel*> gems = board.Gems();
    for (GemModel* gem : gems) {
        gem->Lock(this, nullptr);
        if (IsSpecial(gem->gemType)) {
            carried.push_back(gem->gemType);
        }
    }
    for (GemModel* gem : gems) {
        // Copied first because the gem may no longer be readable after DestroyGem.
        std::string id = gem->GemID;
        gem->CurrentSpace->DestroyGem(false);
        Dispatch(GemDestructionEvent(id, false));
    }
}

void LevelUpDestroyGemsGA::OnStartAction() {
    Board().ResetBoard(carried);
    for (GemModel* gem : Board().Gems()) {
        // Locks the fresh gems as well, so they are held by this action until the intro takes
        // over.
        gem->Lock(this, nullptr);
    }
}

void LevelUpDestroyGemsGA::OnTriggerNewActions() {
    GameActionPerformer::Perform<BoardIntroGA>(IntroContext::LevelUp, level, this);
}

void LevelUpResetProgressGA::OnStartAction() {
    Dispatch(LevelUpProgressEvent(float(progress), 500));
}

}  // namespace Tivra3PrimeMatch3
