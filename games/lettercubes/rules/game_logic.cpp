/*
 * Runs one game from the word list to the reported score. Update steps the start routine through a
 * frame's pause, the building of the letter dealer and the stack, and the spawning of cubes;
 * StartGame must come first to set it going. The clock is read through startTime, bonusGameTime
 * and, once the game is over, gameEndTime. GameOver fixes the end time and submits the score, and
 * a later Update computes the score again for the results screen.
 */
#include "games/lettercubes/rules/game_logic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeLexitileCubes {

using Stat = Tivra3PrimeAPI::Tivra3Prime::Stat;
using SubScore = Tivra3PrimeAPI::Tivra3Prime::SubScore;

GameLogic::GameLogic(const DataLockerConfig& config, const GlobalConfig& tuning, RulesOutput& output,
                     SessionAnalytics& analytics, Clock now)
    : config(config), tuning(tuning), output(output), analytics(analytics), now(std::move(now)) {
    maxWordLength = config.WordLength();
}

bool GameLogic::StoredFlag(const char* key) const {
    return output.GetStoredInt(key, 0) == 1;
}

// --- start

void GameLogic::StartGame(TivProto::ProtoHardenedStringList words, LetterDraw draw) {
    if (startPhase != StartPhase::NotStarted) {
        return;
    }
    LegalWords = std::move(words);
    letterDraw = std::move(draw);
    pregameStartTime = Now();
    startTime = pregameStartTime + double(config.PreGameTimeSeconds);
    startPhase = StartPhase::FirstFrame;
    output.GlyphExcitement(true);
    output.GlyphBurst(1);
}

void GameLogic::StartGame(TivProto::ProtoHardenedStringList words, std::vector<char> store) {
    // Build prefers this store to a generated one, so the draw passed below, which returns 0,
    // deals no letters.
    fixedStore = std::move(store);
    StartGame(std::move(words), LetterDraw([] { return 0u; }));
}

void GameLogic::Update(float deltaTime, bool settingsOpen) {
    switch (startPhase) {
        case StartPhase::FirstFrame:
            startPhase = StartPhase::Build;
            break;
        case StartPhase::Build: {
            output.WordChanged();
            output.SetMaxTrayTiles(maxWordLength);
            output.PlaySound("GameBackgroundAppears");
            output.PlaySound("CubeFall");
            const bool newMode = config.NewMode;
            dealer = std::make_unique<LetterDealer>(fixedStore ? *fixedStore
                                                    : newMode  ? CreateLetterStore(letterDraw)
                                                               : CreateLegacyLetterStore(letterDraw));
            stack = std::make_unique<CubeStack>(newMode);
            startPhase = StartPhase::Spawning;
            spawnIndex = 0;
            SpawnNextCube();
            break;
        }
        case StartPhase::Spawning:
            // At most one cube spawns per frame, even when the frame outlasts the spacing. After
            // the last cube one more wait passes before the faces are linked.
            spawnWait -= deltaTime;
            if (spawnWait <= 0) {
                if (spawnIndex < kCubeCount) {
                    SpawnNextCube();
                } else {
                    FinishStartRoutine();
                }
            }
            break;
        default:
            break;
    }
    // Watched only once the stack is complete. Time still counts from the deadline: if that was at
    // 10 s and spawning finished at 12 s, the clock starts with 2 s elapsed.
    if (pregameWatching && !GameEnded && Now() >= startTime) {
        pregameWatching = false;
        StartClockIfNotStarted(true);
    }
    UpdateHints(deltaTime, settingsOpen);
    // The tooltip routine waits out the frame its tip opened in and clears its slot.
    tooltipRoutine = false;
    if (resultsPending) {
        resultsPending = false;
        output.GameOver(ComputeScore(), GameWon);
    }
}

// A cube takes five letters in the current mode and three in the older one, so 27 cubes draw 135
// or 81. The order of the draws decides which face gets which letter; changing it changes the
// deal.
void GameLogic::SpawnNextCube() {
    const std::vector<CubeCoord> coords = stack->ForeachCubeFace();
    const CubeCoord at = coords[size_t(spawnIndex)];
    std::array<char, kFaceCount> letters{'-', '-', '-', '-', '-'};
    if (stack->NewMode()) {
        for (char& letter : letters) {
            letter = dealer->GetRandomLetter();
        }
    } else {
        for (FaceOrder f : {FaceOrder::top, FaceOrder::left, FaceOrder::front}) {
            letters[size_t(f)] = dealer->GetRandomLetter();
        }
    }
    const int id = stack->AddCube(at, letters, config.CubeHP);
    output.CubeSpawned(id);
    ++spawnIndex;
    spawnWait = tuning.startGameCubeAnimationSpacingInSeconds;
}

void GameLogic::FinishStartRoutine() {
    stack->InitializeFaceRelationships();
    startPhase = StartPhase::Done;
    GameStarted = true;
    pregameWatching = true;
    for (int id = 0; id < stack->Count(); ++id) {
        output.RefreshCube(id);
    }
    RefreshHintCoroutine();
}

// --- clock

void GameLogic::StartClockIfNotStarted(bool timeAlreadySet) {
    // Takes effect once per game, and not after its end. With timeAlreadySet the deadline set by
    // StartGame stays the start; otherwise the clock starts at this moment.
    if (GameEnded || GameClockStarted) {
        return;
    }
    if (!timeAlreadySet) {
        startTime = Now();
    }
    GameClockStarted = true;
    output.GlyphExcitement(true);
    output.GlyphBurst(1);
    output.LightMessage("Timer Started!", 1.3f);
    analytics.RecordPregameTime(float(Now() - pregameStartTime));
}

// The upper clamp keeps the remaining time from falling below zero: with a limit of 120 s and 15 s
// of bonus, a reading taken at 140 s gives 135.
double GameLogic::GameElapsedTimeSeconds() const {
    if (!GameClockStarted) {
        return 0;
    }
    const double t = (GameEnded ? gameEndTime : Now()) - startTime;
    return std::clamp(t, 0.0, double(config.MaxTimeSeconds) + bonusGameTime);
}

double GameLogic::TimeRemainingNow() const {
    return double(config.MaxTimeSeconds) + bonusGameTime - GameElapsedTimeSeconds();
}

// Reading the time can end the game. The value is taken before GameOver runs, so the caller gets
// the reading that triggered it.
double GameLogic::GetTimeRemainingSeconds() {
    const double remaining = TimeRemainingNow();
    if (remaining <= 0) {
        GameOver(false, false);
    }
    return remaining;
}

// --- end

void GameLogic::GameOver(bool won, bool aborted) {
    // Besides ignoring repeated calls, this stops a recursion: ComputeScore reads the remaining
    // time, which calls GameOver again when none is left. GameEnded must therefore be set before
    // the score is computed.
    if (GameEnded) {
        return;
    }
    // When time runs out, a pending word of two or more letters is still submitted, before the end
    // time and the score are taken.
    if (!won && !aborted && currentWord.size() > 1) {
        Submit();
        // The pending word broke the last cube: that ended the game.
        if (GameEnded) {
            return;
        }
    }
    StopHints();
    output.HidePointyHint();
    pointyShown = false;
    SetHintActive(false);
    output.CleanupToolTips();

    gameEndTime = Now();
    GameWon = won;
    GameEnded = true;
    GameAborted = aborted;
    output.GlyphExcitement(false);
    if (won && aborted) {
        tivra::Log::Error("unexpected won and aborted?");
    }
    // An end during the start routine cancels the cubes still to be spawned.
    if (StartRoutineRunning()) {
        startPhase = StartPhase::Done;
    }
    pregameWatching = false;
    output.StackDespawn();
    if (won) {
        output.PlaySound("LastCubeCleared");
        output.Vibrate(Vibration::Success);
        output.TimerMessage("Game\nComplete!", 1.5f);
        output.GlyphBurst(1.5f);
    }
    // The results follow a frame later.
    resultsPending = true;

    const GameScore score = ComputeScore();
    analytics.RecordGameResult(score);
    output.QueueAnalytics(SessionAnalytics::kEventName, analytics.data);
    output.FinishGame(score.TotalScore, GetStats(score), GetSubScores(score), aborted);
}

// The sum is made in double and then saturated, so large values cannot overflow an int. Five
// points a second with 30 s left and 40 move points give a bonus of 150 and a total of 190.
GameScore GameLogic::ComputeScore() {
    GameScore score;
    score.TimeRemainingSeconds = GetTimeRemainingSeconds();
    score.scorePerSecondRemaining = config.ScorePerSecondRemaining;
    score.TimeBonus = tivra::SaturatingToInt(double(score.scorePerSecondRemaining) * score.TimeRemainingSeconds);
    score.MoveScore = moveScore;
    score.TotalScore = tivra::SaturatingToInt(double(score.TimeBonus) + double(score.MoveScore));
    score.WonGame = GameWon;
    return score;
}

std::vector<Stat> GameLogic::GetStats(const GameScore& score) const {
    std::vector<Stat> stats;
    stats.push_back({"BEST WORD", GetBestWord()});
    if (double(config.TimeAddedPerScore) > 0) {
        stats.push_back({"TIME EXTENSION", tivra::ShortestDouble(bonusGameTime)});
    } else {
        const int valid = GetValidWordCount();
        std::string average = "0";
        // Avoids dividing by zero. The total includes the time bonus: 300 points over 4 valid
        // words show 75.
        if (score.TotalScore >= 1 && valid > 0) {
            average = std::to_string(tivra::SaturatingToInt(double(float(score.TotalScore) / float(valid))));
        }
        stats.push_back({"AVG WORD\nSCORE", average});
    }
    return stats;
}

std::vector<SubScore> GameLogic::GetSubScores(const GameScore& score) const {
    return {{"FINAL SCORE", "", score.TotalScore}};
}

void GameLogic::SkipEndSequence() {
    if (Now() - gameEndTime > 0.5) {
        SkippedEndSequence = true;
    }
}

// Takes the new total, not the gain. Analytics get the difference, so they must be told before
// moveScore is overwritten: going from 40 to 55 records 15.
void GameLogic::SetMoveScore(int value) {
    output.ReportScore(value);
    analytics.RecordPoints(value - moveScore);
    moveScore = value;
    output.ScoreChanged(value);
}

// --- the word list's results

std::vector<UsedWordEntry> GameLogic::SortedUsedWords() const {
    // Highest score first; equal scores keep the order they were played in.
    std::vector<size_t> order(spawnedUsedWords.size());
    for (size_t n = 0; n < order.size(); ++n) {
        order[n] = n;
    }
    // std::sort may reorder equal elements, so the index breaks ties: scores 12, 30, 12 give the
    // order 1, 0, 2.
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const int sa = spawnedUsedWords[a].score, sb = spawnedUsedWords[b].score;
        return sa != sb ? sa > sb : a < b;
    });
    std::vector<UsedWordEntry> sorted;
    for (size_t n : order) {
        sorted.push_back(spawnedUsedWords[n]);
    }
    return sorted;
}

std::string GameLogic::GetBestWord() const {
    // A game without a word has no best one.
    const std::vector<UsedWordEntry> sorted = SortedUsedWords();
    return !sorted.empty() && sorted.front().wordValid ? sorted.front().wordString : "";
}

int GameLogic::GetValidWordCount() const {
    return int(std::count_if(spawnedUsedWords.begin(), spawnedUsedWords.end(),
                             [](const UsedWordEntry& e) { return e.wordValid; }));
}

// Relies on the numeric order of LexitileCubeType: tripleLetter (2) with doubleWord (3) gives
// doubleWord. An empty selection gives normal.
LexitileCubeType GameLogic::GetWordBestType() const {
    int best = 0;
    for (const FaceRef& f : selectedFaces) {
        best = std::max(best, int(stack->Face(f).lexitileCubeType));
    }
    return LexitileCubeType(best);
}

}  // namespace Tivra3PrimeLexitileCubes
