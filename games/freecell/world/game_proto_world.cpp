/*
 * Ties the card rules to the screens, the clock, the sound and the host. CreateGame prepares the
 * random draws and the configuration, builds the rules on them and then tells the view; OnUpdate
 * drives the rules from there. What the rules report comes back through this world, which passes
 * it to the view, the output or the analytics record. GameOver starts one of two coroutines that
 * submit the score, play the ending over many frames and hand the score to the end screen. Both
 * keep a reference to currentGame, which must therefore outlive them.
 */
#include "games/freecell/world/game_proto_world.h"
#include "games/common/world/clock_of.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/while_alive.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/start_seed.h"
#include "games/common/world/time_limit.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSolitaireFreecell {

using Tivra3PrimeAPI::Tivra3Prime;

void GameProtoWorld::Init() {
    ProtoWorld::Init();
    InitMgr(gameTimer, false);
    InitMgr(poolsManager, true);
}

// A presentation takes the score if there is one; otherwise an EndOfGame component among the
// children does. With neither, nothing follows the ending.
void GameProtoWorld::HandOver(const GameScore& score) {
    if (presentation) {
        presentation->GameOver(score);
    } else if (EndOfGame* ui = Owner().GetComponentInChildren<EndOfGame>(true)) {
        ui->GameOver(score);
    }
}

// Returns a reference even when presentation is null, so the output methods can call it without a
// test.
Presentation& GameProtoWorld::View() {
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

// The rules receive this generator by reference, so it must be set before the game is built, as
// CreateGame does, and not replaced during play.
void GameProtoWorld::SetSeed(uint32_t seed) {
    Tivra3PrimeRandom = std::make_unique<SeededDraws>(seed);
}

// The argument is ignored and the record is read from the SDK; without one, the configuration is
// built from an empty object. Each call replaces the configuration whole, including any values the
// start record had put in.
void GameProtoWorld::OnJoinRecordReceived(const tivra::Value&) {
    auto sdk = Tivra3Prime::Instance();
    DataConfig = std::make_unique<DataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
}

const LayoutConfig& GameProtoWorld::CurrentLayout() const {
    return landscape ? globalConfig.LandscapeLayoutConfig : globalConfig.PortraitLayoutConfig;
}

// May be called before a game exists: the choice is kept, and CreateGame applies it to the new
// game.
void GameProtoWorld::SetLandscape(bool wide) {
    landscape = wide;
    if (currentGame) {
        currentGame->SetLayout(CurrentLayout());
    }
}

// A world holds one game at a time, so a call while one exists returns false and changes nothing.
bool GameProtoWorld::CreateGame(const tivra::Value& startRecord) {
    if (currentGame) {
        return false;
    }
    try {
        const uint32_t seed = Tivra3PrimeCommon::StartSeed(startRecord);
        SetSeed(seed);
        // If no join record has come in by now, the configuration is made here, because the next
        // step and the rules both need it.
        if (!DataConfig) {
            OnJoinRecordReceived(tivra::Value::MakeObject());
        }
        // Applied on top of the join record, so the order of the two cannot be swapped.
        DataConfig->OverrideStartRecordDefaults(Tivra3PrimeCommon::WithUsableTimeLimit(startRecord));
        currentGame = std::make_unique<GameLogic>(*DataConfig, globalConfig, *this, *this, *Tivra3PrimeRandom);
        currentGame->SetLayout(CurrentLayout());
        // Stands inside the try block, so a failure while the view builds its board ends the same
        // way as one in the rules.
        View().GameCreated();
        return true;
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("FreeCell: ") + error.what());
        // A half-started game is dropped, which also lets a later CreateGame try again.
        currentGame.reset();
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError(error.what(), false);
        }
        return false;
    }
}

void GameProtoWorld::OnUpdate() {
    if (currentGame) {
        currentGame->Update(tivra::Time::DeltaTime(), tivra::Time::UnscaledDeltaTime());
    }
}

// The GameEnded test keeps a game from being ended twice, for example by a quit after the time has
// run out.
void GameProtoWorld::EndEarly() {
    if (!currentGame || currentGame->GameEnded) {
        return;
    }
    PlayerSettings::SetFlag(PlayerSettings::kHasQuitKey, true);
    // Noted before the game ends, because the result is later sent from this same record.
    Analytics.RecordAborted();
    currentGame->GameOver(false, true);
}

// --- rules output

void GameProtoWorld::PlaySound(std::string_view key) {
    PlayNamedSound(key);
}

void GameProtoWorld::PlayNamedSound(std::string_view key) {
    output.PlaySound(Owner(), key);
}

void GameProtoWorld::PlayMusic(std::string_view key) {
    output.PlayMusic(Owner(), key);
}

void GameProtoWorld::Vibrate(Vibration kind) {
    Tivra3PrimeCommon::CardWorldOutput::Vibrate(int(kind));
}

void GameProtoWorld::ScoreFlyout(int points, int card, bool addsToScore) {
    View().ScoreFlyout(points, card, addsToScore);
}

void GameProtoWorld::UndoToScore(int score, int points) {
    View().UndoToScore(score, points);
}

void GameProtoWorld::LightMessage(const std::string& text, float size, bool negative) {
    View().LightMessage(text, size, negative);
}

void GameProtoWorld::OpenToolTip(const TooltipAnchor& at, const std::string& text, float duration, bool pointUp) {
    View().OpenToolTip(at, text, duration, pointUp);
}

void GameProtoWorld::CleanupToolTips() {
    View().CleanupToolTips();
}

void GameProtoWorld::Sizzle(float boost) {
    View().Sizzle(boost);
}

void GameProtoWorld::Set8CardMode(bool on) {
    View().Set8CardMode(on);
}

void GameProtoWorld::CardFailed(int card) {
    View().CardFailed(card);
}

void GameProtoWorld::Praise(float intensity) {
    View().Praise(intensity);
}

void GameProtoWorld::ReportInput(std::string_view action, const Pointer& pointer, std::string_view key,
                                 std::string_view value) {
    output.ReportInput(action, pointer, key, value);
}

void GameProtoWorld::ReportDragStart(const Pointer& pointer) {
    output.ReportDragStart(pointer);
}

void GameProtoWorld::ReportDrag(const Pointer& pointer) {
    output.ReportDrag(pointer);
}

void GameProtoWorld::ReportScore(int score) {
    output.ReportScore(score);
}

void GameProtoWorld::RecordPoints(int points) {
    Analytics.RecordPoints(points);
}

void GameProtoWorld::CountAnalytics(std::string_view counter) {
    Analytics.IncrementCounter(std::string(counter));
}

bool GameProtoWorld::IsMenuOpen() const {
    return presentation && presentation->IsMenuOpen();
}

// Only the settings screen holds hints back; the quit popup alone does not.
bool GameProtoWorld::HintsPaused() const {
    return presentation && presentation->SettingsOpen();
}

// Each callback looks up currentGame when it fires, not when the clock is configured, and does
// nothing if there is no game then.
void GameProtoWorld::ConfigureClock(double maxTime, double pregameTime) {
    TivProto::ProtoTimer* timer = gameTimer.TryGet();
    if (!timer) {
        return;
    }
    timer->ConfigureTimer(maxTime, 0, pregameTime,
                          Tivra3PrimeCommon::WhileAlive(this,
                                                        [](GameProtoWorld& world) {
                                                            if (world.currentGame) {
                                                                world.currentGame->OnPreGameTimeOver();
                                                            }
                                                        }),
                          Tivra3PrimeCommon::WhileAlive(this,
                                                        [](GameProtoWorld& world) {
                                                            if (world.currentGame) {
                                                                // Time running out is a loss but not an abort,
                                                                // unlike EndEarly, which passes true for the second
                                                                // flag.
                                                                world.currentGame->GameOver(false, false);
                                                            }
                                                        }),
                          Tivra3PrimeCommon::WhileAlive(this,
                                                        [](GameProtoWorld& world) {
                                                            if (world.currentGame) {
                                                                world.currentGame->DropDragCard();
                                                            }
                                                        }),
                          {}, 0);
}

// --- clock

float GameProtoWorld::TimeRemaining() const {
    return Tivra3PrimeCommon::ClockOf(gameTimer).TimeRemaining();
}
float GameProtoWorld::TimeAfterStopped() const {
    return Tivra3PrimeCommon::ClockOf(gameTimer).TimeAfterStopped();
}
void GameProtoWorld::Stop() {
    Tivra3PrimeCommon::ClockOf(gameTimer).Stop();
}
void GameProtoWorld::SkipPreGame() {
    Tivra3PrimeCommon::ClockOf(gameTimer).SkipPregame(true);
}

// --- end of game

GameScore GameProtoWorld::FixAndSubmitScore(bool aborted) {
    // Computed once. The sequences carry this returned copy to the end, so taking cards off the
    // board afterwards cannot alter the submitted total.
    const GameScore score = currentGame->ComputeScore();
    finalScore = score;
    Analytics.RecordGameResult(score, *DataConfig);
    Tivra3PrimeCommon::FinishWithHost(score.TotalScore, {}, GetSubScores(score), aborted,
                                      Tivra3PrimeAPI::Tivra3Prime::AchievementStats{});
    return score;
}

void GameProtoWorld::GameOver(bool won, bool aborted) {
    View().SlotsLeave();
    // A won score is fixed at once, before the cards still on the board fly home.
    Start(won ? WinSequence(aborted) : LoseSequence(aborted));
}

// The score goes out before the first wait, so everything after it is display. Any cards left are
// then moved home, collected and flung away, and the bonus is shown before the end screen.
tivra::Routine GameProtoWorld::WinSequence(bool aborted) {
    const GameScore score = FixAndSubmitScore(aborted);
    GameLogic& game = *currentGame;
    Vibrate(Vibration::Success);
    View().TimerMessage("Game\nComplete!", 1.5f);
    PlayNamedSound("SoundStingerVictory");
    View().Sizzle(1);
    co_await tivra::WaitRealSeconds(0.5);
    // These moves run at 35 percent of the usual time: 0.2 seconds would become 0.07.
    game.FoundationShortcutInternal(globalConfig.cardMovementTime * 0.35f);
    while (game.MoveRunning()) {
        co_await tivra::NextFrame();
    }
    while (View().ScoreFlyoutsInProgress()) {
        // Checked again only every 1.5 seconds, so the ending may go on up to that long after the
        // last flyout has gone.
        co_await tivra::WaitRealSeconds(1.5);
    }
    game.DetachColumnsForWin();
    // Takes one card a frame until none is left to collect.
    while (game.CollectNextCardForWin()) {
        co_await tivra::NextFrame();
    }
    const int ranks = game.CardsPerSuit();
    for (int rank = ranks - 1; rank >= 0; --rank) {
        for (int suit = 0; suit < 4; ++suit) {
            // Cards are numbered suit by suit. With 13 ranks, rank 12 of suit 2 is 12 + 2 * 13 =
            // 38. The loops send the highest rank of all four suits first, then the next one down.
            const int card = rank + suit * ranks;
            game.TakeOffBoard(card);
            View().KillCardWin(card, suit);
            co_await tivra::NextFrame();
        }
        co_await tivra::WaitSeconds(game.endOfGameCardAnimationSpacingInSeconds);
    }
    co_await AddTimeBonusPoints(score);
    HandOver(score);
}

// Unlike a win, the score is taken only after running moves and flyouts have finished, so the
// board is at rest when it is counted.
tivra::Routine GameProtoWorld::LoseSequence(bool aborted) {
    GameLogic& game = *currentGame;
    while (game.MoveRunning()) {
        co_await tivra::NextFrame();
    }
    while (View().ScoreFlyoutsInProgress()) {
        co_await tivra::WaitRealSeconds(1.5);
    }
    const GameScore score = FixAndSubmitScore(aborted);
    PlayNamedSound("SoundStingerTimesUp");
    // A card still held is let go before the board is cleared, and gets a frame only if there was
    // one.
    if (game.DropDragCard()) {
        co_await tivra::NextFrame();
    }
    // Time left on the clock means the game ended for another reason than time, so the words
    // differ.
    if (score.TimeRemainingSeconds > 0) {
        View().TimerMessage("Game Over!", 1.4f);
    } else {
        View().TimerMessage("Time's Up", 1.2f);
    }
    co_await AddTimeBonusPoints(score);
    View().ClearHud();
    for (int v = 0; v < game.DeckSize(); ++v) {
        if (!game.Card(v).inPlay) {
            continue;
        }
        game.TakeOffBoard(v);
        View().KillCardLoss(v);
        // The pause falls after cards 3, 7, 11 and so on, counted by card number. A card no longer
        // in play is passed over before this test, so it brings no pause. Once the ending is
        // skipped, the remaining cards go without any pause.
        if ((v + 1) % 4 == 0 && !game.SkippedEndSequence) {
            co_await tivra::WaitSeconds(globalConfig.endOfGameCardAnimationSpacingInSeconds);
        }
    }
    HandOver(score);
}

// The score is taken by value because the coroutine goes on after its caller's statement has
// suspended. The skip flag is read again after a wait, since the player may skip in the meantime.
// With no bonus there is nothing to show and it returns at once.
tivra::Routine GameProtoWorld::AddTimeBonusPoints(GameScore score) {
    GameLogic& game = *currentGame;
    if (score.TimeBonus <= 0 || game.SkippedEndSequence) {
        co_return;
    }
    co_await tivra::WaitSeconds(0.5f);
    if (game.SkippedEndSequence) {
        co_return;
    }
    View().TimerMessage("Time Bonus!\n+<size=110%>" + std::to_string(score.TimeBonus), 0.9f);
    co_await tivra::WaitSeconds(0.25f);
    // Must come before the loop below: the new target sets the score counting, and PayoutAnimating
    // stays true for a visible meter until the count arrives.
    View().ShowTotal(score.TotalScore);
    // The prize meter runs to the total's prize first; then the total stands a moment.
    while (!game.SkippedEndSequence && View().PayoutAnimating()) {
        co_await tivra::NextFrame();
    }
    co_await tivra::WaitSeconds(1.5f);
}

}  // namespace Tivra3PrimeSolitaireFreecell
