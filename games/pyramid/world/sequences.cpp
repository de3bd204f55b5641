// The timed sequences around a game: the start record turned into a running game, the win and lose sequences
// that clear what is left, and the end sequence with fireworks before the end screen (or the host).

#include "engine/core/log.h"
#include "framework/core/proto_timer.h"
#include "games/common/world/time_limit.h"
#include "games/common/world/while_alive.h"
#include "games/pyramid/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeStonerise {

using Tivra3PrimeAPI::Tivra3Prime;

// Runs over several frames: settings first, then the game object with its hooks and timer, then
// the deal, and at last a wait until the start may be skipped or the game has ended. A record that
// cannot be dealt stops it before a game is made, so currentGame is not set here and
// StartSequenceDone is not called.
tivra::Routine GameProtoWorld::StartSequence(tivra::Value startRecord) {
    co_await tivra::NextFrame();
    if (!DataConfig) {
        OnAssetsReady();
    }
    DataConfig->OverrideStartRecordDefaults(Tivra3PrimeCommon::WithUsableTimeLimit(startRecord));
    // Asked only after the record has been applied, so the answer is about the values this game
    // would be dealt with.
    const std::string error = DataConfig->DealError();
    if (!error.empty()) {
        tivra::Log::Error("Pyramid: " + error);
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError(error, false);
        }
        co_return;
    }
    co_await tivra::NextFrame();
    currentGame = std::make_unique<GameLogic>(*DataConfig, globalConfig, *this, *this, *Tivra3PrimeRandom,
                                              *Tivra3PrimeRandom_KingArt);
    GameLogic& game = *currentGame;
    // The hooks and the timer's callbacks are wrapped in WhileAlive since they can fire long after
    // this routine has gone on. They are set before StartGame, so that nothing the deal raises is
    // missed.
    game.onResetHint = Tivra3PrimeCommon::WhileAlive(this, [](GameProtoWorld& w) { w.ResetCardHint(); });
    game.onRefineHint = Tivra3PrimeCommon::WhileAlive(this, [](GameProtoWorld& w) { w.MaybeRefineCardHint(); });
    game.onDealt = Tivra3PrimeCommon::WhileAlive(this, [](GameProtoWorld& w) { w.StartGameHints(); });
    // The three callbacks are, in order, the end of the pre-game time, the end of the game time
    // and the loss of focus. Each tests currentGame again, because it runs at a later moment than
    // this set-up.
    if (TivProto::ProtoTimer* timer = gameTimer.TryGet()) {
        timer->ConfigureTimer(DataConfig->MaxTimeSeconds, 0, DataConfig->PreGameTimeSeconds,
                              Tivra3PrimeCommon::WhileAlive(this,
                                                            [](GameProtoWorld& w) {
                                                                if (w.currentGame) {
                                                                    w.currentGame->OnPreGameTimeComplete();
                                                                }
                                                            }),
                              Tivra3PrimeCommon::WhileAlive(this,
                                                            [](GameProtoWorld& w) {
                                                                if (w.currentGame) {
                                                                    w.currentGame->GameOver(false, false);
                                                                }
                                                            }),
                              Tivra3PrimeCommon::WhileAlive(this,
                                                            [](GameProtoWorld& w) {
                                                                if (w.currentGame) {
                                                                    w.currentGame->OnLoseFocus();
                                                                }
                                                            }),
                              {}, 999999);
    }
    co_await tivra::NextFrame();
    // Tested again because a frame has passed since the game was made.
    if (currentGame) {
        currentGame->StartGame();
        View().GameCreated();
    }
    // A game ended during the deal never reaches the pyramid's building: the wait ends with it.
    while (currentGame && !currentGame->AllowedToSkipStartSequence && !currentGame->gameEnded) {
        co_await tivra::NextFrame();
    }
    PlayMusic("MusicInGame");
    View().StartSequenceDone();
}

// A press counts only late in the end sequence: allowedToSkipEnd turns true once the fireworks are
// launched, which leaves the last 1.2 + 0.25 = 1.45 seconds to cut short.
void GameProtoWorld::OnPointerDown() {
    if (endSequence.IsRunning() && allowedToSkipEnd) {
        SpeedUpEndGameSequence();
    }
}

// SkippedEndSequence is read afresh before each longer wait and on each pass of the loop, so a
// skip made midway takes effect at the next test. The game reference is held across the waits, so
// currentGame must stay the same object until the routine ends.
tivra::Routine GameProtoWorld::WinSequence() {
    GameLogic& game = *currentGame;
    PlayNamedSound("SoundStingerVictory");
    co_await tivra::WaitRealSeconds(0.15);
    Message("Game\nComplete!", 1.25f);
    if (!game.SkippedEndSequence) {
        co_await tivra::WaitRealSeconds(1);
    }
    View().TimeBonusFlyout(game.finalScore.TimeBonus);
    if (!game.SkippedEndSequence) {
        co_await tivra::WaitRealSeconds(0.5);
    }
    const int perStock = DataConfig->ScorePerRemainingStock;
    // Stones left over are paid out one by one only when there is no daily score. Each pass takes
    // the front stone, removes and kills it, refreshes the deck and then asks for the list again,
    // since removing one stone can change which others are playable.
    if (DataConfig->DailyScore == 0) {
        std::vector<int> left = game.LogicallyPlayable();
        while (!left.empty() && !game.SkippedEndSequence) {
            const int stone = left.front();
            const Stone& s = game.StoneAt(stone);
            Vibrate(Vibration::Light);
            PlayNamedSound("ExtraCardPointsAtEnd");
            View().ScoreFlyout(perStock, s.target, 0, true);
            game.RemoveCard(stone);
            game.KillForEnd(stone, 0);
            game.RefreshDeck(false, false, -1);
            co_await tivra::WaitSeconds(game.endOfGameCardAnimationSpacingInSeconds);
            left = game.LogicallyPlayable();
            // With nothing playable but stones still in the deck, a deck click brings more out.
            // The list is then filled from Unkilled, a different source from the playable list
            // used elsewhere in the loop.
            if (left.empty() && game.topOfDeck >= 0) {
                game.ClickDeck(std::nullopt);
                co_await tivra::WaitSeconds(globalConfig.cardMovementTime);
                left = game.Unkilled();
            }
        }
    }
    // Also kills the stones a skipped loop left behind, without a flyout for each.
    QueueResultsScreen();
    // With a daily score the flyout shows what was earned beyond the moves: a DailyScore of 5000
    // and a MoveScore of 1200 give 3800. Otherwise it shows the win bonus, cut to a whole number.
    const int shown = DataConfig->DailyScore != 0 ? DataConfig->DailyScore - game.finalScore.MoveScore
                                                  : int(DataConfig->WinGameBonus);
    View().ScoreFlyout(shown, {0, 0, 0}, 0, false);
}

// Time running out leads to the results after 0.65 seconds. Any other loss takes 0.25 + 0.35 +
// 0.65 = 1.25 seconds, with the time bonus flyout after the first 0.25.
tivra::Routine GameProtoWorld::LoseSequence(bool timesUp) {
    GameLogic& game = *currentGame;
    PlayNamedSound("SoundStingerTimesUp");
    if (timesUp) {
        Message("Time's Up", 1.2f);
        co_await tivra::WaitRealSeconds(0.65);
    } else {
        Message("Game Over!", 1.2f);
        co_await tivra::WaitRealSeconds(0.25);
        View().TimeBonusFlyout(game.finalScore.TimeBonus);
        co_await tivra::WaitRealSeconds(0.35);
        co_await tivra::WaitRealSeconds(0.65);
    }
    QueueResultsScreen();
}

void GameProtoWorld::QueueResultsScreen() {
    // The flag lets the results through once for this world, so a second call neither records the
    // game again nor starts another end sequence.
    if (resultsQueued || !currentGame) {
        return;
    }
    resultsQueued = true;
    GameLogic& game = *currentGame;
    for (int stone : game.Unkilled()) {
        game.KillForEnd(stone, 0);
    }
    RecordGameResult(game.finalScore);
    View().ResultsQueued(game.finalScore);
    // Cleared before the routine starts, so that a press cannot skip the end until EndGameSequence
    // allows it.
    allowedToSkipEnd = false;
    View().EndSequenceStarted(game.finalScore);
    endSequence = Start(EndGameSequence(game.finalScore));
}

// Takes the score by value, so the routine keeps its own copy across the waits.
tivra::Routine GameProtoWorld::EndGameSequence(GameScore score) {
    if (!DataConfig->SkipEndScreen) {
        View().BackgroundGameEnd();
    }
    co_await tivra::WaitRealSeconds(0.5);
    View().ShowFinalScore(score.TotalScore);
    View().CleanupFlyouts();
    if (!DataConfig->SkipEndScreen) {
        View().ClearHud(score.WonGame);
    }
    // The division drops the remainder: a total of 7400 gives 14 fireworks for a win and 7 for a
    // loss, and a lost game under 1000 gives none.
    View().Fireworks(score.WonGame ? score.TotalScore / 500 : score.TotalScore / 1000);
    allowedToSkipEnd = true;
    co_await tivra::WaitRealSeconds(1.2);
    co_await tivra::WaitRealSeconds(0.25);
    endHandOver.Take(!DataConfig->SkipEndScreen, poolsManager, [this] { View().ShowEndScreen(); });
}

void GameProtoWorld::SpeedUpEndGameSequence() {
    // Stopped first, so that the routine cannot reach its own hand-over after the one made below.
    endSequence.Stop();
    View().CleanupFlyouts();
    if (currentGame) {
        View().ShowFinalScore(currentGame->finalScore.TotalScore);
    }
    endHandOver.Take(!DataConfig->SkipEndScreen, poolsManager, [this] { View().ShowEndScreen(); });
}

}  // namespace Tivra3PrimeStonerise
