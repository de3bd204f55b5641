/*
 * Joins the rules to the engine: their output calls become sounds, analytics and screen calls, and
 * the timer's callbacks come back to them as events. CreateGame builds the rules from the
 * configuration and seed, and OnUpdate then drives them. When they report the end, GameOver
 * submits the result first and then starts the win or lose routine. Both routines finish in
 * HandOver, which gives the final score to the interface once.
 */
#include "games/spider/world/game_proto_world.h"
#include "games/common/world/clock_of.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/while_alive.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/tween.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/screen_turn.h"
#include "games/common/world/start_seed.h"
#include "games/common/world/time_limit.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSpider {

using Tivra3PrimeAPI::Tivra3Prime;

// The numbering runs backwards: suit 3 gives 1 and suit 1 gives 3, while 0 and any value outside 1
// to 3 give 4.
int GameProtoWorld::SpiderSuitNumber(int suit) {
    switch (suit) {
        case 3:
            return 1;
        case 2:
            return 2;
        case 1:
            return 3;
        default:
            return 4;
    }
}

void GameProtoWorld::Init() {
    ProtoWorld::Init();
    InitMgr(gameTimer, false);
    InitMgr(poolsManager, true);
}

// Calls made through here need no null test, because without screens they go to a presentation
// that does nothing. The const queries test the reference themselves and answer false.
Presentation& GameProtoWorld::View() {
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

void GameProtoWorld::OnJoinRecordReceived(const tivra::Value&) {
    auto sdk = Tivra3Prime::Instance();
    // The argument is not used: the record comes from the SDK, or is an empty object without one,
    // so a configuration exists after this call in either case.
    DataConfig = std::make_unique<DataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    isPN = DataConfig->SkinName.UnprotectedValue() == PN_SKIN;
}

void GameProtoWorld::OnAssetsReady() {
    // CreateGame calls this method too, so a launch without a join call still has a configuration
    // before the start record's values are laid over it. One that already exists is kept.
    if (!DataConfig) {
        OnJoinRecordReceived(tivra::Value::MakeObject());
    }
    // The PLAY button's sound, the tune play begins with and the deal's sounds are read now, not in the frames that
    // first play them.
    output.ReadAhead(Owner(), {"SoundStartButton", "GameBackgroundAppears", "CardSetup", "CardLand"}, {"MusicInGame"});
}

void GameProtoWorld::OnLoadScreenHide() {
    screenTurn.TurnSoon(this, PlayerSettings::kLandscape);
}

void GameProtoWorld::OnDestroy() {
    screenTurn.GiveBack();
    ProtoWorld::OnDestroy();
}

void GameProtoWorld::CreateGame(const tivra::Value& startRecord) {
    // A second start record is ignored while a game exists, so a game in play is not replaced.
    if (currentGame) {
        return;
    }
    try {
        // Read first, so that a record whose seed is refused leaves the configuration untouched.
        const uint32_t seed = Tivra3PrimeCommon::StartSeed(startRecord);
        OnAssetsReady();
        DataConfig->OverrideStartRecordDefaults(Tivra3PrimeCommon::WithUsableTimeLimit(startRecord));
        const bool fullVfx = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1);
        // The world is passed twice because the rules see it through two interfaces, RulesOutput
        // and RulesClock.
        currentGame = std::make_unique<GameLogic>(*DataConfig, globalConfig, *this, *this, seed, fullVfx);
        PlayMusic("MusicInGame");
        View().GameCreated();
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("Spider: ") + error.what());
        // The failure may come after the game was assigned, from the music or the screens.
        // Dropping it keeps the rule that a set currentGame means a playable game, which the other
        // methods test for.
        currentGame.reset();
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError(error.what(), false);
        }
    }
}

void GameProtoWorld::OnUpdate() {
    if (currentGame) {
        currentGame->Update(tivra::Time::DeltaTime(), tivra::Time::UnscaledDeltaTime());
    }
}

void GameProtoWorld::EndEarly() {
    // Repeated quit presses do nothing while the first one is still waiting for the deal.
    if (!currentGame || currentGame->gameEnded || endEarly.IsRunning()) {
        return;
    }
    // Marked now because the summary event is queued when the game ends and carries the record as
    // it stands then.
    SessionAnalytics.RecordAborted();
    currentGame->SkipStartGameSequence();
    endEarly = Start(WaitThenEndEarly());
}

tivra::Routine GameProtoWorld::WaitThenEndEarly() {
    // The game is tested again each frame, since it may go away while the routine waits.
    while (currentGame && currentGame->DealRunning()) {
        co_await tivra::NextFrame();
    }
    co_await tivra::NextFrame();
    if (currentGame) {
        // Not won, but aborted; running out of time passes false for both.
        currentGame->GameOver(false, true);
    }
}

void GameProtoWorld::SkipEndSequence() {
    TivProto::ProtoTimer* timer = gameTimer.TryGet();
    // Presses in the first half second after the clock stops are ignored, so the tap that ended
    // the game does not also skip its ending. A press at 0.3 seconds does nothing, one at 0.6 sets
    // the flag.
    if (currentGame && currentGame->gameEnded && timer && timer->TimeAfterStoppedUnprotected() > 0.5f) {
        SkippedEndSequence = true;
    }
}

// --- rules output

void GameProtoWorld::PlaySound(std::string_view key) {
    PlayNamedSound(key);
}

// The sources of the deal and intro sounds are remembered so that they can be cut short later. If
// no source comes back, the earlier reference stays.
void GameProtoWorld::PlayNamedSound(std::string_view key) {
    tivra::AudioSource* source = output.PlaySound(Owner(), key);
    if (key == "CardSetup" && source) {
        dealSource = tivra::Ref(source);
    }
    if (key == "IntroAnim" && source) {
        introSound = tivra::Ref(source);
    }
}

void GameProtoWorld::StopIntroSound() {
    if (tivra::AudioSource* source = introSound.TryGet()) {
        source->Stop(0.1);
    }
    // Cleared so that a second stop finds nothing to act on.
    introSound = {};
}

void GameProtoWorld::StopDealSound() {
    if (tivra::AudioSource* source = dealSource.TryGet()) {
        source->Stop(0.1);
    }
    dealSource = {};
}

void GameProtoWorld::PlayMusic(std::string_view key) {
    output.PlayMusic(Owner(), key);
}

void GameProtoWorld::StopMusic() {
    output.StopMusic(Owner());
}

void GameProtoWorld::Vibrate(Vibration kind) {
    Tivra3PrimeCommon::CardWorldOutput::Vibrate(int(kind));
}

void GameProtoWorld::ScoreFlyout(int points, int card) {
    View().ScoreFlyout(points, card);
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

void GameProtoWorld::CountAnalytics(std::string_view counter) {
    SessionAnalytics.IncrementCounter(std::string(counter));
}

void GameProtoWorld::OpenTip(Tip tip) {
    View().OpenTip(tip);
}

void GameProtoWorld::CloseTip(Tip tip) {
    View().CloseTip(tip);
}

bool GameProtoWorld::IsTipOpen(Tip tip) const {
    return presentation && presentation->IsTipOpen(tip);
}

bool GameProtoWorld::FeatureLearned(Tip tip) const {
    // Any tip other than the draw pile's shares the bonus column's flag, and an unset flag reads
    // as not learned.
    return PlayerSettings::GetFlag(
        tip == Tip::DrawPile ? PlayerSettings::kDrawPileLearned : PlayerSettings::kBonusColumnLearned, 0);
}

void GameProtoWorld::SetFeatureLearned(Tip tip) {
    PlayerSettings::SetFlag(
        tip == Tip::DrawPile ? PlayerSettings::kDrawPileLearned : PlayerSettings::kBonusColumnLearned, true);
}

void GameProtoWorld::SequenceCleared(int sequences, int suit) {
    Start(UpdateHeroSpiders(sequences, suit));
    // Each run cleared by the player earns a word, warmer as the table empties; the last one is the win's.
    if (DataConfig && sequences < DataConfig->MaxSequences) {
        // The share of runs cleared, as a fraction: 2 of 8 gives 0.25. The casts avoid integer
        // division and the lower bound of 1 keeps the divisor from being zero.
        View().DisplayFlyoutMsg(float(sequences) / float(std::max(1, int(DataConfig->MaxSequences))));
    }
}

void GameProtoWorld::CardRejected(int card) {
    View().CardRejected(card);
}

bool GameProtoWorld::IsMenuOpen() const {
    return presentation && presentation->IsMenuOpen();
}

void GameProtoWorld::PauseOnFocusLoss() {
    View().PauseOnFocusLoss();
}

void GameProtoWorld::ConfigureClock(double maxTime, double pauseTime) {
    TivProto::ProtoTimer* timer = gameTimer.TryGet();
    if (!timer) {
        return;
    }
    // The timer keeps these callbacks beyond this call, so each is bound to the world's lifetime.
    // In order they serve the end of the pregame, the end of the time and the loss of focus.
    timer->ConfigureTimer(
        maxTime, pauseTime, 5.0,
        Tivra3PrimeCommon::WhileAlive(this, [](GameProtoWorld& world) { world.OnPreGameTimeComplete(); }),
        Tivra3PrimeCommon::WhileAlive(this,
                                      [](GameProtoWorld& world) {
                                          if (world.currentGame) {
                                              world.currentGame->GameOver(false, false);
                                          }
                                      }),
        Tivra3PrimeCommon::WhileAlive(this,
                                      [](GameProtoWorld& world) {
                                          if (world.currentGame) {
                                              world.currentGame->OnLoseFocus();
                                          }
                                      }),
        {}, 999999);
}

void GameProtoWorld::OnPreGameTimeComplete() {
    View().TimerMessage("Timer Started!", 1.3f, false);
    View().DisplayTimerStart();
    if (DataConfig) {
        View().HudSpiderDrop(DataConfig->DistinctSuits);
    }
}

float GameProtoWorld::TimeRemaining() const {
    return Tivra3PrimeCommon::ClockOf(gameTimer).TimeRemaining();
}
bool GameProtoWorld::IsPaused() const {
    return Tivra3PrimeCommon::ClockOf(gameTimer).IsPaused();
}
void GameProtoWorld::Stop() {
    Tivra3PrimeCommon::ClockOf(gameTimer).Stop();
}
void GameProtoWorld::EndPregame() {
    Tivra3PrimeCommon::ClockOf(gameTimer).SkipPregame(true);
}

// --- end of game

void GameProtoWorld::GameOver(const GameScore& score, bool won, bool aborted) {
    // Analytics and host get the result before any animation starts, so the submission does not
    // depend on the sequence being watched to its end.
    SessionAnalytics.RecordGameResult(score);
    Tivra3PrimeCommon::FinishWithHost(score.TotalScore, {}, score.GetSubScores(), aborted, std::nullopt);
    Start(won ? WinSequence() : LoseSequence());
}

// Counts unscaled time, so a changed time scale does not stretch it. Once SkippedEndSequence is
// set, a running wait ends at its next check and later ones return without giving up a frame.
tivra::Routine GameProtoWorld::WaitReal(double seconds) {
    const double until = tivra::Time::UnscaledNow() + seconds;
    while (!SkippedEndSequence && tivra::Time::UnscaledNow() < until) {
        co_await tivra::NextFrame();
    }
}

tivra::Routine GameProtoWorld::WinSequence() {
    Vibrate(Vibration::Success);
    co_await tivra::NextFrame();
    // The last run gathers itself onto its highest card and clears; a run cleared by hand needs nothing.
    while (currentGame && currentGame->AutoSolveStep()) {
        // This wait does not look at SkippedEndSequence, so the last run is gathered completely
        // even when the player skips.
        co_await tivra::WaitSeconds(0.25);
    }
    co_await WaitReal(1.5);
    View().TimerMessage("Game Complete!", 1.5f, false);
    co_await WaitReal(0.5);
    const int spiders = View().BoardSpiderCount();
    for (int k = 0; k < spiders; ++k) {
        View().BoardSpiderCelebrate(k);
    }
    co_await WaitReal(1);
    for (int k = 0; k < spiders; ++k) {
        // The spacing comes from the unseeded source, so it takes no draws from a seeded one.
        // After a skip the remaining spiders all fall in the same frame.
        co_await WaitReal(tivra::UnseededRandom::Range(0.05f, 0.15f));
        View().BoardSpiderFall(k);
    }
    co_await WaitReal(0.25);
    View().HudSpiderFall();
    co_await WaitReal(0.25);
    HandOver();
}

tivra::Routine GameProtoWorld::LoseSequence() {
    const int spiders = View().BoardSpiderCount();
    for (int k = 0; k < spiders; ++k) {
        co_await WaitReal(tivra::UnseededRandom::Range(0.05f, 0.15f));
        View().BoardSpiderFall(k);
    }
    co_await WaitReal(0.25);
    View().HudSpiderFall();
    co_await WaitReal(0.5);
    PlayNamedSound("SoundStingerGameOver");
    if (currentGame) {
        currentGame->DetachAllForLoss();
        const bool fullVfx = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1);
        // Goes from the highest index down, so three cards leave as 2, 1, 0. With full effects
        // off, or after a skip, the rest go without a pause between them.
        for (int card = currentGame->CardCount() - 1; card >= 0; --card) {
            View().KillCardLoss(card);
            if (fullVfx && !SkippedEndSequence) {
                co_await tivra::WaitSeconds(globalConfig.endOfGameCardAnimationSpacingInSeconds);
            }
        }
    }
    HandOver();
}

// Runs as its own routine for each cleared run, so the rules do not wait for it.
tivra::Routine GameProtoWorld::UpdateHeroSpiders(int sequenceCount, int suit) {
    co_await tivra::WaitSeconds(0.5);
    // Tested after the delay, because the player may skip the ending during that half second.
    if (SkippedEndSequence || !DataConfig) {
        co_return;
    }
    const int number = SpiderSuitNumber(suit);
    PlayNamedSound("HeroSpiderDrop");
    View().HudSpiderSuit(number);
    // Spiders on the board are numbered from 0. With a maximum of 4, runs 1 to 3 drop spiders 0 to
    // 2, and the fourth makes the hud spider celebrate instead.
    if (sequenceCount < DataConfig->MaxSequences) {
        View().BoardSpiderDrop(sequenceCount - 1, number);
    } else if (sequenceCount == DataConfig->MaxSequences) {
        View().HudSpiderJumpAndCelebrate();
    }
}

void GameProtoWorld::HandOver() {
    if (endSequenceHandedOver || !currentGame) {
        return;
    }
    // Raised before the interface is called, so a call back into this method returns at the guard.
    // It is raised even when no interface is found.
    endSequenceHandedOver = true;
    if (EndOfGame* ui = Owner().GetComponentInChildren<EndOfGame>(true)) {
        ui->GameOver(currentGame->finalScore);
    }
}

}  // namespace Tivra3PrimeSpider
