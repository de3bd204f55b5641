/*
 * Turns matches, detonations, swaps and hints into points, and keeps the totals shown at the end
 * of a run. An award is scaled first, then goes through IncrementScore, which updates the report,
 * tells the level detector and dispatches the events; the caller then adds it to a sub-total.
 * Hints and the target level set the score directly instead. The four sub-totals live in the SDK's
 * data locker under fixed names, while the combo and context counters live in the model until an
 * idle board or a reset clears them.
 */
#include "games/match3/rules/score.h"

#include "engine/core/format.h"
#include "games/match3/rules/context.h"
#include "games/match3/rules/model.h"
#include "legacy/halvex_math.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeMatch3 {

namespace {

// Gives null when there is no SDK instance. Read then answers 0 and Write does nothing, so scoring
// code can run without the SDK, but its sub-totals stay at 0.
Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* Store() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? &sdk->GetSafeDataLocker() : nullptr;
}

int Read(const char* name) {
    auto* store = Store();
    return store ? store->GetInt(name, 0) : 0;
}

void Write(const char* name, int value) {
    if (auto* store = Store()) {
        store->SetInt(name, value);
    }
}

LevelCompleteDetector& Levels() {
    return *Gameplay()._levelCompleteDetector;
}

}  // namespace

// The report.

ScoreReport::ScoreReport() {
    // The totals belong to the locker, not to this object, so they must be zeroed for a new run.
    // Creating a second report would also wipe the totals of the first.
    for (const char* name : {"matchesScore", "combosScore", "powerUpsScore", "hintScore"}) {
        Write(name, 0);
    }
}

int ScoreReport::MatchesScore() const {
    return Read("matchesScore");
}
void ScoreReport::MatchesScore(int v) {
    Write("matchesScore", v);
}
int ScoreReport::CombosScore() const {
    return Read("combosScore");
}
void ScoreReport::CombosScore(int v) {
    Write("combosScore", v);
}
int ScoreReport::PowerUpsScore() const {
    return Read("powerUpsScore");
}
void ScoreReport::PowerUpsScore(int v) {
    Write("powerUpsScore", v);
}
int ScoreReport::HintScore() const {
    return Read("hintScore");
}
void ScoreReport::HintScore(int v) {
    Write("hintScore", v);
}

// The score passed in is the running total, so the other levels' shares are subtracted to get this
// level's own. With level 1 stored as 500, a call for level 2 at 1300 stores 800. try_emplace
// keeps the first entry, so a repeated call for the same level changes nothing.
void ScoreReport::AddScoreForLevel(int level, int score) {
    int sum = 0;
    for (const auto& [key, value] : scorePerLevel) {
        if (key != level) {
            sum += value;
        }
    }
    scorePerLevel.try_emplace(level, score - sum);
}

std::vector<ScoreReport::Stat> ScoreReport::GetKeyStats(bool) {
    std::vector<Stat> stats;
    Model* model = Model::GetModel();
    bool running = model && model->HasGameplay();
    // Without gameplay the level detector and powerup model can't be reached, so the stats fall
    // back to level 1 and 0 upgrades.
    int level = running ? Levels().GetCurrentLevel() : 1;
    int upgrades = running ? Gameplay()._powerUpModel->GetNumberOfActivations() : 0;
    stats.push_back({"LEVEL", std::to_string(level)});
    stats.push_back({"UPGRADES", std::to_string(upgrades)});
    if (running && GameMode(int(Settings().GameMode)) == GameMode::Turbo) {
        float seconds = float(model->GetModelTimer().TotalExtraTime) / 1000.0f;
        stats.push_back({"TOTAL TIME BONUS", tivra::ShortestFloat(seconds)});
    }
    return stats;
}

// Hints get no row of their own: their cost is already taken off inside BaseScore.
std::vector<ScoreReport::SubScore> ScoreReport::GetSubScores(bool) {
    return {{"BASE SCORE", "", BaseScore()}, {"POWER SHAPES", "", PowerUpsScore()}, {"COMBOS", "", CombosScore()}};
}

// The model.

ScoreModel::ScoreModel() : _scoreReport(std::make_shared<ScoreReport>()) {
    // The runtime may be absent. The model still holds its own shared reference, so scoring works
    // either way.
    if (auto* runtime = Tivra3PrimeLegacy::Tivra3Runtime::Find()) {
        runtime->OverrideScoreReport(_scoreReport);
    }
}

ScoreModel& ScoreModel::GetScoreModel() {
    return Score();
}

int ScoreModel::GetScore() {
    return _scoreReport->GetCurrentScore();
}

float ScoreModel::GetTotalScoreMultiplier() const {
    return Levels().GetCurrentLevelMultiplier() * float(int(_scoreMultiplier));
}

int ScoreModel::Scaled(int x) const {
    return Levels().AdjustScoreByCurrentLevel(x) * _scoreMultiplier;
}

void ScoreModel::SendProgress(int score) {
    // No progress event goes out for the default configuration or for a wrapping balance board.
    GameModelConstants& k = Constants();
    if (!k.IS_DEFAULT && !k.BALANCE_BOARD_WRAPPING) {
        Dispatch(LevelUpProgressEvent(float(Levels().GetLevelProgress(score)),
                                      GameModelConstants::PROGRESS_BAR_UPDATE_DURATION));
    }
}

void ScoreModel::IncrementScore(int increment, ScoreUpdateSource source) {
    _totalScoreSinceLastMove += increment;
    int score = _scoreReport->GetCurrentScore() + increment;
    _scoreReport->OnScoreUpdate(score);
    // The detector hears of the score before the event is built, so the event carries the level as
    // it stands after this award.
    Levels().OnScoreUpdate(score);
    Dispatch(ScoreUpdatedEvent(increment, score, _comboCountInMatchContext, Levels().GetCurrentLevel(), source));
    SendProgress(score);
}

// Leaves the combo count alone; only OnIdleBoard sets that back to 0.
void ScoreModel::ResetMatchContext() {
    _specialGemsInMatchContext = 0;
    _matchContextScore = 0;
}

void ScoreModel::OnMatch(GameAction* parentAction, int pieceCount) {
    int a = _comboCountInMatchContext;
    int base = MATCH_COMBO_SCORES[0];
    int combo;
    if (parentAction && parentAction->IncrementsComboScoreOnMatch()) {
        // The count is limited to the nine table entries, so a long cascade stays at 210. With a
        // count of 2 and five pieces, the combo part is 30 and the extra part 20 before scaling.
        combo = MATCH_COMBO_SCORES[a < 0 ? 0 : (a > 8 ? 8 : a)];
        if (a < 8) {
            _comboCountInMatchContext.Set(a + 1);
        }
    } else {
        combo = base;
        // A match that doesn't continue a combo pays the base 10 but still counts as the first
        // step, so the next cascade match pays 20. A count already above 0 is kept.
        if (a == 0) {
            _comboCountInMatchContext.Set(1);
        }
    }
    int extra = MATCH_COUNT_EXTRA_SCORE * (pieceCount - 3);
    int increment = Scaled(combo) + Scaled(extra);
    IncrementScore(increment, ScoreUpdateSource::Gem);
    _scoreReport->MatchesScore(_scoreReport->MatchesScore() + Scaled(extra) + Scaled(base));
    _scoreReport->CombosScore(_scoreReport->CombosScore() + Scaled(combo) - Scaled(base));
    _matchContextScore += increment;
}

int ScoreModel::OnSpecialGemDetonatedDuringMatch(int baseScore) {
    int s = _specialGemsInMatchContext;
    // The first special gem pays just its base score; the second adds 20, the third 30, and so on
    // until the context is reset.
    int x = s == 0 ? baseScore : baseScore + MATCH_SPECIAL_GEMS_EXTRA_SCORE * (s + 1);
    int increment = Scaled(x);
    IncrementScore(increment, ScoreUpdateSource::Gem);
    _matchContextScore += increment;
    _scoreReport->PowerUpsScore(_scoreReport->PowerUpsScore() + increment);
    ++_specialGemsInMatchContext;
    return increment;
}

// With addToScore false the amount is only worked out and returned, and the caller must add it
// later.
int ScoreModel::PerGem(int x, bool addToScore) {
    int amount = Scaled(x);
    if (addToScore) {
        IncrementScore(amount, ScoreUpdateSource::Gem);
        _scoreReport->PowerUpsScore(_scoreReport->PowerUpsScore() + amount);
    }
    return amount;
}

int ScoreModel::OnRegularGemDetonatedByRocketGem(ComboSwapActivator* combo) {
    return PerGem(ROCKET_GEM_EXPLODE_GEM_SCORE * (combo ? 2 : 1), true);
}

int ScoreModel::OnRegularGemDetonatedByPowerGem(ComboSwapActivator* combo) {
    return PerGem(POWER_GEM_EXPLODE_GEM_SCORE * (combo ? 2 : 1), false);
}

// Books the whole blast as one score update. The total is added as it is, so it must be the sum of
// the already scaled amounts that OnRegularGemDetonatedByPowerGem returned.
void ScoreModel::OnAllRegularGemsDetonatedByPowerGem(int total) {
    IncrementScore(total, ScoreUpdateSource::Gem);
    _scoreReport->PowerUpsScore(_scoreReport->PowerUpsScore() + total);
}

int ScoreModel::OnRegularGemDetonatedByStarGem(ComboSwapActivator* combo) {
    return PerGem(STAR_GEM_REGULAR_GEM_SCORE * (combo ? 2 : 1), true);
}

int ScoreModel::OnSpecialGemDetonatedByStarGem(ComboSwapActivator* combo) {
    return PerGem(STAR_GEM_SPECIAL_GEM_SCORE * (combo ? 2 : 1), true);
}

int ScoreModel::OnSpecialGemDetonatedByPowerStarCombo() {
    return PerGem(POWER_STAR_COMBO_SPECIAL_GEM_SCORE, true);
}

int ScoreModel::OnHypercubeActivated() {
    // Each activation starts a new context, so this must run before the gem calls that add to it.
    // At a scale of 1, an activation and three regular gems give 75 + 60 = 135.
    _hypercubeContextScore = 0;
    int amount = PerGem(HYPERCUBE_BASE_SCORE, true);
    _hypercubeContextScore += amount;
    return amount;
}

int ScoreModel::OnRegularGemDetonatedByHypercube() {
    int amount = PerGem(HYPERCUBE_REGULAR_GEM_SCORE, true);
    _hypercubeContextScore += amount;
    return amount;
}

int ScoreModel::OnSpecialGemDetonatedByHypercube() {
    int amount = PerGem(HYPERCUBE_SPECIAL_GEM_SCORE, true);
    _hypercubeContextScore += amount;
    return amount;
}

int ScoreModel::ComboSwapScore(int x) {
    return PerGem(x, true);
}

void ScoreModel::OnHintUsed() {
    GameplayModel& g = Gameplay();
    g._powerUpModel->CancelQueuedPowerUp();
    int old = _scoreReport->GetCurrentScore();
    int level = Levels().GetCurrentLevel();
    int next = old + HINT_USED_SCORE;
    // HintScore records the points really lost, not the nominal 50. From 30 points the score drops
    // to 0 and 30 is recorded.
    if (next < 1) {
        _scoreReport->HintScore(_scoreReport->HintScore() + old);
        next = 0;
    } else if (level > 1) {
        int pre = Levels().GetPreLevelScore();
        // A hint can't push the player below the start of the current level. With a level start of
        // 1000 and a score of 1020, the score becomes 1000 and 20 is recorded.
        if (next < pre) {
            _scoreReport->HintScore(_scoreReport->HintScore() + old - pre);
            next = pre;
        } else {
            _scoreReport->HintScore(_scoreReport->HintScore() - HINT_USED_SCORE);
        }
    } else {
        _scoreReport->HintScore(_scoreReport->HintScore() - HINT_USED_SCORE);
    }
    _scoreReport->OnScoreUpdate(next);
    Levels().OnScoreUpdate(next);
    // A score already at its floor doesn't change, so no event is sent. When one is sent, its
    // increment is the nominal -50 and the limited result is in the score argument.
    if (next != old) {
        Dispatch(ScoreUpdatedEvent(HINT_USED_SCORE, next, _comboCountInMatchContext, level, ScoreUpdateSource::Hint));
    }
    SendProgress(next);
}

void ScoreModel::OnTargetLevelReached() {
    _scoreReport->OnScoreUpdate(GameModelConstants::TARGET_LEVEL_REACHED_SCORE);
    Dispatch(ScoreUpdatedEvent(0, GameModelConstants::TARGET_LEVEL_REACHED_SCORE, _comboCountInMatchContext,
                               Levels().GetCurrentLevel(), ScoreUpdateSource::Gem));
}

// Must run before OnIdleBoard, which zeroes the same total and would leave nothing here to reward.
void ScoreModel::OnIdleBoardBeforeGameOverAttempt() {
    if (GameMode(int(Settings().GameMode)) != GameMode::Turbo || _totalScoreSinceLastMove == 0) {
        return;
    }
    // Converted once, on first need. A setting of 2,3,5 seconds becomes 2000, 3000 and 5000
    // milliseconds, for the good, very good and excellent thresholds in that order.
    if (!turboBuilt) {
        turboBuilt = true;
        for (float seconds : Settings().ExtraTimePerScoreMessage.GetAsList()) {
            float ms = seconds * 1000.0f;
            _turboExtraTimePerMessage.push_back(Tivra3PrimeLegacy::HalvexMath::Round(ms));
        }
    }
    int level = Levels().GetCurrentLevel();
    // Thresholds grow with the level and multiplier just as awards do, so a high level doesn't
    // make a bonus easier to reach.
    auto t = [&](int x) { return LevelCompleteDetector::AdjustScoreByLevel(level, x) * _scoreMultiplier; };
    int index = -1;
    if (_totalScoreSinceLastMove >= t(GameModelConstants::EXCELLENT_SCORE_THRESHOLD)) {
        index = 2;
    } else if (_totalScoreSinceLastMove >= t(GameModelConstants::VERY_GOOD_SCORE_THRESHOLD)) {
        index = 1;
    } else if (_totalScoreSinceLastMove >= t(GameModelConstants::GOOD_SCORE_THRESHOLD)) {
        index = 0;
    }
    _totalScoreSinceLastMove = 0;
    // A missing entry grants nothing.
    if (index >= 0 && size_t(index) < _turboExtraTimePerMessage.size()) {
        TheModel().GetModelTimer().AddTime(_turboExtraTimePerMessage[size_t(index)]);
    }
}

void ScoreModel::OnIdleBoard() {
    _totalScoreSinceLastMove = 0;
    _comboCountInMatchContext.Set(0);
    // Without this setting, the special gem count and context score carry over until
    // ResetMatchContext is called.
    if (Settings().JanuaryScoringChangesEnabled) {
        _specialGemsInMatchContext = 0;
        _matchContextScore = 0;
    }
}

// The amount is added unscaled, and booked under powerups so that the sub-totals move with the
// score.
void ScoreModel::DebugAddScore(int score) {
    IncrementScore(score, ScoreUpdateSource::Gem);
    _scoreReport->PowerUpsScore(_scoreReport->PowerUpsScore() + score);
}

}  // namespace Tivra3PrimeMatch3
