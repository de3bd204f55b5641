// The ends of holes and of the match: the end-of-hole announcement and pause, the walk-off, the time-out, the
// player's early end, and the score the match submits.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/golf/course/art_tuning.h"
#include "games/golf/flow/game_controller.h"

namespace Tivra3PrimeGolf {
namespace {

// Both callers run this before they change anything, so a bad value throws with the match state
// untouched. The test takes CompleteCourse as the lowest enumerator and Walkoff as the highest; a
// new ending has to lie between them to be let through.
void CheckEndgameType(EEndgameType endgameType) {
    if (int(endgameType) < int(EEndgameType::CompleteCourse) || int(endgameType) > int(EEndgameType::Walkoff)) {
        throw std::out_of_range("endgameType");
    }
}

}  // namespace

// The shared path for ending a hole: the record is closed, the state moves on, a callout is queued
// where the ending has one, the summary is recorded, and `then` is run through After once the
// pause is over. `then` may be null, as CompleteHole passes it. The holeEnding flag is set here
// but tested by the callers.
void GameController::EndHoleCo(EState nextState, EEndgameType endgameType, std::function<void()> then) {
    CheckEndgameType(endgameType);
    holeEnding = true;
    if (!holes.empty()) {
        // Closed before the switch reads the record's strokes and times and before the summary is
        // recorded.
        holes.back().Complete(endgameType, float(realTime));
    }
    SetState(nextState);
    // A completed hole in a mode with no branch below, such as DailyPutt, keeps this 0 and gets no
    // callout.
    float pause = 0;
    switch (endgameType) {
        case EEndgameType::CompleteCourse:
            if ((mode == EGameMode::Standard || mode == EGameMode::Hybrid) && !holes.empty()) {
                PlayerHoleData& record = holes.back();
                const int strokes = record.StrokesTaken();
                const int points = GolfScoring::StrokesVersusParPoints(strokes, record.par);
                record.strokesTakenPoints += points;
                // The result's colour runs from over par to an ace.
                const std::string color = ArtTuning::GetColorHex(GameArt().SuccessColor(record.par - strokes + 1));
                QueueCallout({"BallHoled", ECalloutLayout::Middle,
                              GolfScoring::StrokesVersusParText(strokes, record.par), points,
                              "PointsFromCompletingHole", 0, color});
                ReportPartialScore();
                pause = 3;
            } else if (mode == EGameMode::SpeedGolf && !holes.empty()) {
                const PlayerHoleData& record = holes.back();
                const int strokes = record.StrokesTaken();
                // Par gives 1 and each stroke under it one more: a par 4 holed in 3 gives 4 - 3 +
                // 1 = 2, and in 5 gives 0.
                const std::string color = ArtTuning::GetColorHex(GameArt().SuccessColor(record.par - strokes + 1));
                // The hole's own points fly into the score: what the record counts for it.
                const int points = GolfScoring::SpeedGolf_TimeTakenToScore(record.timeTaken);
                QueueCallout({"BallHoled", ECalloutLayout::Middle,
                              "<color=#" + color + ">" + SpeedGolf_ParTimeErrorTxt(record.parTimeError), points,
                              "PointsFromCompletingHole", 0, ""});
                pause = 3;
            } else if (mode == EGameMode::PuttingGreen) {
                pause = 3;
            } else if (mode == EGameMode::TurboDrive || mode == EGameMode::TurboPutt) {
                pause = 1;
            }
            break;
        case EEndgameType::Abort:
            // An abort skips the callout and the pause: the summary is recorded and `then` runs
            // inside this call, so AbortGame's EndGame is done when EndHoleCo returns.
            RecordHoleSummary();
            if (then) {
                then();
            }
            return;
        case EEndgameType::Timeout:
            QueueCallout({"TimedOut", ECalloutLayout::Middle, "Time Out", std::nullopt, "", 0, ""});
            pause = 2;
            break;
        case EEndgameType::Walkoff:
            QueueCallout({"WalkOff", ECalloutLayout::Middle, "Max Strokes", std::nullopt, "", 0, ""});
            pause = 2;
            break;
    }
    RecordHoleSummary();
    // The callback is captured by value because the local parameter is gone once this function
    // returns.
    After(pause, [then] {
        if (then) {
            then();
        }
    });
}

// Splits the size of the error into clock parts and puts the sign in front: -75.25 gives 1 minute,
// 15 seconds and 25 hundredths, so "-01:15.25". Parts are cut, not rounded, and an error of
// exactly zero reads as "+".
std::string GameController::SpeedGolfClockText(float parTimeError) {
    const float magnitude = std::fabs(parTimeError);
    const int minutes = int(magnitude / 60);
    const int seconds = int(magnitude - float(minutes) * 60);
    const int hundredths = int((magnitude - std::floor(magnitude)) * 100);
    auto two = [](int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
    return tivra::Format("{0}{1}:{2}.{3}", parTimeError >= 0 ? "+" : "-", two(minutes), two(seconds), two(hundredths));
}

std::string GameController::SpeedGolf_ParTimeErrorTxt(float parTimeError) {
    return SpeedGolfClockText(parTimeError) + "s";
}

// Needs both a hole record and a loaded hole, as it reads from the two; without either it does
// nothing, so the endings can call it unchecked.
void GameController::RecordHoleSummary() {
    if (!holes.empty() && hole) {
        analytics.RecordHoleSummary(mode, hole->Layout().tuning.fancyName, hole->CurrentFlag().position, holes.back());
    }
}

// EndHoleCo sets holeEnding, so a repeated call while it stands is dropped and the hole's points
// are not added twice. With no callback the match is left in Interhole instead of being ended.
void GameController::CompleteHole() {
    if (holeEnding) {
        return;
    }
    EndHoleCo(EState::Interhole, EEndgameType::CompleteCourse, nullptr);
}

// Unlike CompleteHole, this ends the whole match: the state goes to PreFini and the callback
// carries on to EndGame.
void GameController::CompleteDailyPuttCo() {
    if (holeEnding) {
        return;
    }
    EndHoleCo(EState::PreFini, EEndgameType::CompleteCourse, [this] { EndGame(EEndgameType::CompleteCourse); });
}

void GameController::CompleteTurboDriveCo() {
    if (holeEnding) {
        return;
    }
    EndHoleCo(EState::PreFini, EEndgameType::CompleteCourse, [this] { EndGame(EEndgameType::CompleteCourse); });
}

// Walks off when the next stroke would bring the count to par plus kStrokeOutThreshold. If the
// threshold were 5, a par 4 would play on at 7 strokes (8 < 9) and walk off at 8 (9 < 9 fails).
// True tells the caller that the walk-off was called for.
bool GameController::MaybeWalkoff() {
    if ((mode != EGameMode::Standard && mode != EGameMode::Hybrid) || holes.empty()) {
        return false;
    }
    const int strokes = holes.back().StrokesTaken();
    if (strokes + 1 < holes.back().par + GolfScoring::kStrokeOutThreshold) {
        return false;
    }
    Walkoff();
    return true;
}

void GameController::Walkoff() {
    if (hasEndedGame || holes.empty()) {
        return;
    }
    // The index counts from zero: with three holes, a walk-off on 0 or 1 goes on to Interhole, and
    // one on 2 ends the match.
    if (currentHoleIndex < holeCount - 1) {
        EndHoleCo(EState::Interhole, EEndgameType::Walkoff, nullptr);
    } else {
        EndHoleCo(EState::PreFini, EEndgameType::Walkoff, [this] { EndGame(EEndgameType::Walkoff); });
    }
}

void GameController::SoftTimeout() {
    if (hasSoftTimeoutOccurred) {
        return;
    }
    // Set before the event is raised, so a listener that calls back in here does not raise it
    // again.
    hasSoftTimeoutOccurred = true;
    softTimeout.Raise();
}

// The pending value works as a latch, so only the first call gets through. The soft time-out is
// raised first if it has not been yet, which means listeners hear of it before the full time-out,
// and player activity is dropped before the hole is ended.
void GameController::TimeoutGame() {
    if (pendingRequestedEndGame) {
        return;
    }
    pendingRequestedEndGame = EEndgameType::Timeout;
    SoftTimeout();
    ForceDropPlayerActivity();
    timeout.Raise();
    EndHoleCo(EState::PreFini, EEndgameType::Timeout, [this] { EndGame(EEndgameType::Timeout); });
}

void GameController::AbortGame() {
    // There is no match to abandon before play has left the start screen, nor after EndGame has
    // run.
    if (hasEndedGame || state == EState::Init || state == EState::Ready || state == EState::StartScreen) {
        return;
    }
    EndHoleCo(EState::PreFini, EEndgameType::Abort, [this] { EndGame(EEndgameType::Abort); });
}

// The one place where the match is scored and handed over. The first call wins: hasEndedGame is
// set before anything else happens, so a later ending, such as a time-out's delayed callback
// arriving after an abort, is logged and leaves the stored result alone.
void GameController::EndGame(EEndgameType endgameType) {
    CheckEndgameType(endgameType);
    if (hasEndedGame) {
        tivra::Log::Error("GameController.EndGame called more than once");
        return;
    }
    hasEndedGame = true;
    ForceDropPlayerActivity();
    SetState(EState::PreFini);
    MatchResult match;
    match.score = CalculateScore(endgameType);
    match.aborted = endgameType == EEndgameType::Abort;
    result = match;
    // The host has the score before anything hears of the end: a time-out or a walk-off is not an abort.
    std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats;
    std::vector<Tivra3PrimeCommon::SubScore> subScores;
    PopulateExpandedResults(match.score, stats, subScores);
    if (finishGame) {
        finishGame(match, stats, subScores);
    }
    SetState(EState::Fini);
    endGame.Raise(match);
}

GameScore GameController::CalculateScore(EEndgameType endgameType) {
    GameScore score;
    score.endgameType = endgameType;
    score.mode = mode;
    for (size_t i = 0; i < holes.size(); ++i) {
        PlayerHoleData& record = holes[i];
        // Each hole's total is brought up to date just before it is added, as the sum reads
        // totalPoints.
        GolfScoring::UpdateHoleDataTotalPoints(mode, record);
        score.totalScore += record.totalPoints;
        score.holes.Add(holes.Shared(i));
    }
    // Runs last because it may lower totalScore. The holes' own points are not touched, so after a
    // clamp the total can be less than their sum.
    ValidateScore(score);
    return score;
}

// Compares the mode being played with the one named by GameModeModeSR, then caps a daily putt's
// total. In other modes a mismatch is only reported and the score stands.
void GameController::ValidateScore(GameScore& score) {
    const EGameMode a = mode;
    const EGameMode b = DataLockerConfig::StringToGameMode(config.GameModeModeSR.Get());
    // The allowance goes one way: playing TurboPutt under a configured TurboDrive is consistent,
    // the reverse is not.
    const bool consistent = a == b || (b == EGameMode::TurboDrive && a == EGameMode::TurboPutt);
    if (!consistent) {
        tivra::Value fields = tivra::Value::MakeObject();
        fields["JRModeStr"] = tivra::Value(config.GameModeMode.Get());
        fields["SRModeStr"] = tivra::Value(config.GameModeModeSR.Get());
        fields["JRMode"] = tivra::Value(int(a));
        fields["SRMode"] = tivra::Value(int(b));
        analytics.QueueEvent("mismatched_gamemodes", fields);
        tivra::Log::Error(tivra::Format("Mismatched GameModes JR[{0},{1}] != SR[{2},{3}]", config.GameModeMode.Get(),
                                        int(a), config.GameModeModeSR.Get(), int(b)));
    }
    // Either side naming DailyPutt is enough to bring in the cap, so a mismatch does not get
    // around it.
    if (a != EGameMode::DailyPutt && b != EGameMode::DailyPutt) {
        return;
    }
    // The largest int, which in effect means no cap.
    int cap = 2147483647;
    // A daily putt is a single putt, so its cap can be worked out from that one entry. When the
    // modes disagree, the fixed 3000 is used instead.
    if (puttSequence.size() == 1) {
        cap = consistent
                  ? GolfScoring::PuttingGreen_CalculateScore(puttSequence[0], tunings.flow.puttingGreenDifficulties,
                                                             tunings.flow.puttingGreenQualities, 0)
                        .points
                  : 3000;
    } else {
        const std::string cause = tivra::Format("Bad putt sequence length: {0}", puttSequence.size());
        tivra::Value fields = tivra::Value::MakeObject();
        fields["cause"] = tivra::Value(cause);
        fields["score"] = tivra::Value(score.totalScore);
        fields["clamp"] = tivra::Value(2147483647);
        analytics.QueueEvent("dailyputt_invalidputtsequence", fields);
        tivra::Log::Error(cause);
        cap = consistent ? 2147483647 : 3000;
    }
    // Reported with the original total before it is overwritten: with a cap of 900, a total of
    // 1200 is sent as 1200 and then becomes 900. A total equal to the cap passes.
    if (score.totalScore > cap) {
        tivra::Value fields = tivra::Value::MakeObject();
        fields["cause"] = tivra::Value("Score exceeded max");
        fields["maxScore"] = tivra::Value(cap);
        fields["score"] = tivra::Value(score.totalScore);
        analytics.QueueEvent("dailyputt_invalidscore", fields);
        tivra::Log::Error(tivra::Format("Score exceeded max {0} > {1}", score.totalScore, cap));
        score.totalScore = cap;
    }
}

}  // namespace Tivra3PrimeGolf
