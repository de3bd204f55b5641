/*
 * Joins the card rules to the host, the sound, the clock and the view. The host's join record
 * becomes DataConfig, CreateGame builds a GameLogic from it, and OnUpdate steps that game each
 * frame. The rules call back into this world for sounds, scores and time, and at the end through
 * GameOver, which reports the result first and then plays a win or lose routine. Those routines
 * share SkippedEndSequence and finishedEndSequence with the skip, so the end screen is opened
 * once, by whichever gets there first.
 */
#include "games/klondike/world/game_proto_world.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/while_alive.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/tween.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/world/clock_of.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/screen_turn.h"
#include "games/common/world/start_seed.h"
#include "games/common/world/time_limit.h"
#include "games/klondike/rules/seeded_draws.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeKlondike {

using Tivra3PrimeAPI::Tivra3Prime;

void GameProtoWorld::Init() {
    ProtoWorld::Init();
    InitMgr(gameTimer, false);
    InitMgr(poolsManager, true);
}

// Callers use the result without a null check. IsMenuOpen asks presentation itself and answers
// false when there is none.
Presentation& GameProtoWorld::View() {
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

void GameProtoWorld::SetSeed(uint32_t seed) {
    Tivra3PrimeRandom.emplace(seed);
}

void GameProtoWorld::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    DataConfig = std::make_unique<DataLockerConfig>(joinRecord);
    // Anything but ZW_SKIN counts as PN, and the flag later picks which stored card type is read.
    isPN = DataConfig->SkinName.Get() != ZW_SKIN;
}

void GameProtoWorld::OnAssetsReady() {
    // The join record may not have come by now; then it is fetched from the SDK, or an empty
    // record is used when there is no SDK. CreateGame relies on this too when a game starts
    // without a configuration.
    if (!DataConfig) {
        auto sdk = Tivra3Prime::Instance();
        DataConfig = std::make_unique<DataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    }
    SetLogoAtlasMipBias();
    skinManager.PrepareCardsMipChain(PlayerSettings::CardType(isPN));
    // The tune play begins with and the deal's sounds are read now, not in the frames that first play them.
    output.ReadAhead(Owner(), {"GameBackgroundAppears", "CardSetup", "CardLand"}, {"MusicInGame"});
    colorConfig->SetColorSchemeFromArray(DataConfig->ColorIndex.UnprotectedValue());
}

void GameProtoWorld::SetLogoAtlasMipBias() {
    std::vector<tivra::SpritePtr> logos;
    for (const char* name : {"logo_pn", "logo_zw"}) {
        logos.push_back(Tivra3PrimeCommon::ArtLibrary::Ui(name));
    }
    skinManager.SetAtlasMipBias(logos, SkinManager::kLogoMipBias);
}

void GameProtoWorld::OnLoadScreenHide() {
    PlayMusic("MusicStartScreen");
    screenTurn.TurnSoon(this, PlayerSettings::kLandscape);
}

void GameProtoWorld::OnDestroy() {
    screenTurn.GiveBack();
    ProtoWorld::OnDestroy();
}

void GameProtoWorld::CreateGame(const tivra::Value& startRecord) {
    // One world holds one game: a further start record is ignored while it exists. After a failed
    // start currentGame is null again, so another record can be tried.
    if (currentGame) {
        return;
    }
    try {
        const uint32_t seed = Tivra3PrimeCommon::StartSeed(startRecord);
        // Seeded before the game is built, and the rules get the same number, so both follow from
        // one start record.
        SetSeed(seed);
        if (!DataConfig) {
            OnAssetsReady();
        }
        // The start record's values must be in the configuration before GameLogic is constructed
        // from it.
        DataConfig->OverrideStartRecordDefaults(Tivra3PrimeCommon::WithUsableTimeLimit(startRecord));
        const bool fullVfx = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1);
        // The world is passed twice because it fills two roles for the rules: it receives their
        // output and serves as their clock.
        currentGame =
            std::make_unique<GameLogic>(*DataConfig, globalConfig, *this, *this, seed, SeededDraws::Factory(), fullVfx);
        // The elements take their places before the view is told that there is a game to show.
        currentGame->RepositionGameElements(LayoutFor(globalConfig, layoutChoice));
        PlayMusic("MusicInGame");
        View().GameCreated();
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("Klondike: ") + error.what());
        // Leaves no half-started game behind: OnUpdate and the clock callbacks test this pointer
        // and do nothing without it.
        currentGame.reset();
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError(error.what(), false);
        }
    }
}

void GameProtoWorld::OnUpdate() {
    if (currentGame) {
        currentGame->Update(tivra::Time::DeltaTime());
    }
}

void GameProtoWorld::EndEarly() {
    // Asking again while the deal is being waited out, or after the game has ended, must not
    // record or end it twice.
    if (!currentGame || currentGame->gameEnded || endEarly.IsRunning()) {
        return;
    }
    gameAnalytics.RecordAborted();
    // Hurries the deal along; the game over itself waits until no deal is running.
    currentGame->SkipStartGameSequence();
    endEarly = Start(WaitThenEndEarly());
}

// Looks at currentGame afresh after each frame, since it may have changed during the wait. The
// game then ends as not won and aborted.
tivra::Routine GameProtoWorld::WaitThenEndEarly() {
    while (currentGame && currentGame->DealRunning()) {
        co_await tivra::NextFrame();
    }
    if (currentGame) {
        currentGame->GameOver(false, true);
    }
}

// --- rules output

void GameProtoWorld::PlaySound(std::string_view key) {
    PlayNamedSound(key);
}

void GameProtoWorld::PlaySoundDelayed(std::string_view key, float delay) {
    PlayNamedSound(key, delay);
}

void GameProtoWorld::PlayNamedSound(std::string_view key, float delay) {
    tivra::AudioSource* source = output.PlaySound(Owner(), key, delay);
    // The deal's sound and the start screen's jingle are kept, so that a hurried deal or a skipped intro cuts them.
    if (source && key == "CardSetup") {
        dealSource = tivra::Ref(source);
    }
    if (source && (key == "IntroAnim" || key == "IntroAnim_Cardvale")) {
        introSource = tivra::Ref(source);
    }
}

void GameProtoWorld::StopIntroSound() {
    if (tivra::AudioSource* source = introSource.TryGet()) {
        source->Stop(0.1);
    }
    introSource = {};
}

void GameProtoWorld::PlayMusic(std::string_view key) {
    output.PlayMusic(Owner(), key);
}

void GameProtoWorld::StopMusic() {
    output.StopMusic(Owner());
}

// Clears the reference after stopping, so a second call has no source to stop until the next deal
// sound is kept.
void GameProtoWorld::StopDealSound() {
    if (tivra::AudioSource* source = dealSource.TryGet()) {
        source->Stop(0.1);
    }
    dealSource = {};
}

void GameProtoWorld::Vibrate(Vibration kind) {
    Tivra3PrimeCommon::CardWorldOutput::Vibrate(int(kind));
}

void GameProtoWorld::ScoreFlyout(int points, const FlyoutAnchor& at, bool deckReshuffle) {
    View().ScoreFlyout(points, at, deckReshuffle);
}

void GameProtoWorld::ReportInput(std::string_view action, const Pointer& pointer, std::string_view key,
                                 std::string_view value) {
    // A drag's start has its own report, which carries only the pointer; key and value are not
    // passed on.
    if (action == "Drag_Start") {
        output.ReportDragStart(pointer);
        return;
    }
    output.ReportInput(action, pointer, key, value);
}

void GameProtoWorld::ReportDrag(const Pointer& pointer) {
    output.ReportDrag(pointer);
}

void GameProtoWorld::ReportScore(int score) {
    output.ReportScore(score);
}

void GameProtoWorld::CountAnalytics(std::string_view counter) {
    gameAnalytics.IncrementCounter(std::string(counter));
}

void GameProtoWorld::CardFailed(int card) {
    View().CardFailed(card);
}

void GameProtoWorld::CardDrawn(int card, bool towardsLeft) {
    View().CardDrawn(card, towardsLeft);
}

bool GameProtoWorld::IsMenuOpen() const {
    return presentation && presentation->IsMenuOpen();
}

void GameProtoWorld::PauseOnFocusLoss() {
    View().PauseOnFocusLoss();
}

void GameProtoWorld::ConfigureClock(double maxTime, double pauseTime, int pauseLimit) {
    TivProto::ProtoTimer* timer = gameTimer.TryGet();
    if (!timer) {
        return;
    }
    // The callbacks fire long after this call returns, so they are tied to the world's life and
    // look up currentGame at that moment. The one that calls GameOver(false, false) ends the game
    // as neither won nor aborted.
    timer->ConfigureTimer(
        maxTime, pauseTime, 3.0, [] {},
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
        {}, pauseLimit);
}

// The rules call this once their score is final; currentGame must exist, as it is read here and by
// both end routines.
void GameProtoWorld::GameOver(const GameScore& score, bool won, bool aborted) {
    GameAnalytics::Settings settings;
    settings.cardStyle = PlayerSettings::kCardStyleNames[PlayerSettings::CardType(isPN)];
    settings.fullVfx = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1);
    settings.landscape = PlayerSettings::GetFlag(PlayerSettings::kLandscape, 0);
    gameAnalytics.RecordGameResult(score, *currentGame, settings);

    // Gives the round's statistics the form the SDK asks for, a value object with named fields. It
    // keeps its own stats member, so Fields needs nothing from the game when it is called.
    struct Achievements : Tivra3PrimeAPI::Tivra3Prime::AchievementStat {
        AchievementStatsForRound stats;
        tivra::Value Fields() const override {
            tivra::Value v = tivra::Value::MakeObject();
            v["WonGame"] = stats.WonGame;
            v["TimeRemainingSeconds"] = stats.TimeRemainingSeconds;
            v["TimeBonus"] = stats.TimeBonus;
            v["MoveScore"] = stats.MoveScore;
            v["CardsCompleted"] = stats.CardsCompleted;
            v["ShuffleScore"] = stats.ShuffleScore;
            v["TotalScore"] = stats.TotalScore;
            v["Redeals"] = stats.Redeals;
            v["GameDurationSeconds"] = stats.GameDurationSeconds;
            v["IsAnyCard"] = stats.IsAnyCard;
            v["IsQueensOnly"] = stats.IsQueensOnly;
            v["IsAceInTheHole"] = stats.IsAceInTheHole;
            v["Is1CardDraw"] = stats.Is1CardDraw;
            v["Is3CardDraw"] = stats.Is3CardDraw;
            return v;
        }
    };
    auto achievements = std::make_shared<Achievements>();
    achievements->stats = currentGame->GetAchievementStats();
    // The result goes to the host before any end animation starts, so skipping or leaving the
    // animation cannot change what was reported.
    Tivra3PrimeCommon::FinishWithHost(score.TotalScore, {}, GetSubScores(score, *DataConfig), aborted,
                                      Tivra3PrimeAPI::Tivra3Prime::AchievementStats{achievements});
    Start(won ? WinSequence() : LoseSequence());
}

// --- clock

float GameProtoWorld::TimeRemaining() const {
    return Tivra3PrimeCommon::ClockOf(gameTimer).TimeRemaining();
}
float GameProtoWorld::MaxTime() const {
    return Tivra3PrimeCommon::ClockOf(gameTimer).MaxTime();
}
bool GameProtoWorld::IsPaused() const {
    return Tivra3PrimeCommon::ClockOf(gameTimer).IsPaused();
}
void GameProtoWorld::Stop() {
    Tivra3PrimeCommon::ClockOf(gameTimer).Stop();
}
void GameProtoWorld::EndPregame() {
    Tivra3PrimeCommon::ClockOf(gameTimer).SkipPregame(false);
}

// --- end of game

void GameProtoWorld::SkipWinLoseSequence() {
    TivProto::ProtoTimer* timer = gameTimer.TryGet();
    // Refused until the clock has been stopped for more than 0.25, so a touch still meant for play
    // does not skip the ending. The flag makes a second skip do nothing.
    if (!currentGame || !currentGame->gameEnded || SkippedEndSequence || !timer ||
        !(timer->TimeAfterStoppedUnprotected() > 0.25f)) {
        return;
    }
    SkippedEndSequence = true;
    // The end routine is not stopped but runs on behind the end screen. WinSequence reads the
    // spacing anew for each card, so its remaining moves follow 0.01 s apart.
    currentGame->endGameCardMovementTime = 0.05f;
    currentGame->endGameCardAnimationSpacingInSeconds = 0.01f;
    FinishWinOrLoseSequence();
}

// Runs in four steps: the rules' own moves to the foundations, the forced placing of cards still
// left, the time bonus, then the removal of the cards. It holds a reference to the game across all
// its waits, so the game must outlive it.
tivra::Routine GameProtoWorld::WinSequence() {
    GameLogic& game = *currentGame;
    Vibrate(Vibration::Success);
    View().DeckDespawn();
    View().TimerMessage("Game\nComplete!", 1.5f);
    // Set before the shortcut starts, because the shortcut clears it; otherwise the loop below
    // would fall through at once.
    autoMoveRunning = true;
    Start(EndSequenceFoundationShortcut());
    while (autoMoveRunning) {
        co_await tivra::NextFrame();
    }
    game.DetachTableauForWin();
    const int ranks = game.Config().CardsPerSuit;
    const int suits = game.Config().SuitCount;
    // Ranks form the outer loop so that each card's lower neighbour has had its turn first. Card
    // numbers step by 13 per suit: rank 2 of suit 1 is card 15, and its parent is card 14.
    for (int rank = 0; rank < ranks; ++rank) {
        for (int suit = 0; suit < suits; ++suit) {
            const int card = rank + 13 * suit;
            // Cards that were never dealt have no place to go.
            if (!game.Card(card).inPlay || game.Card(card).mode == CardInputMode::Foundation) {
                continue;
            }
            Place parent = Place::None();
            if (rank > 0) {
                const int lower = card - 1;
                // The lower card must be on a foundation with nothing on it yet; a first-rank card
                // takes the first empty foundation instead.
                if (game.Card(lower).inPlay && game.Card(lower).mode == CardInputMode::Foundation &&
                    game.Card(lower).child < 0) {
                    parent = Place::Card(lower);
                }
            } else {
                for (int f = 0; f < 4; ++f) {
                    if (game.FoundationChild(f) < 0) {
                        parent = Place::Foundation(f);
                        break;
                    }
                }
            }
            // A gap in a suit, such as a card never dealt, leaves the cards above it without a
            // parent, and they are passed over.
            if (parent.IsNone()) {
                continue;
            }
            game.SetParentForWin(card, parent);
            co_await tivra::WaitSeconds(game.endGameCardAnimationSpacingInSeconds);
        }
    }
    co_await AddTimeBonusPoints();
    const bool fullVfx = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1);
    // From the highest rank down, so the top card of each foundation leaves before those it
    // covers.
    for (int rank = ranks - 1; rank >= 0; --rank) {
        for (int suit = 0; suit < suits; ++suit) {
            const int card = rank + 13 * suit;
            if (!game.Card(card).inPlay) {
                continue;
            }
            game.TakeOffBoard(card);
            View().KillCardWin(card, suit);
            // With full effects the cards leave one a frame. After a skip they leave a whole rank
            // at a time with a wait between ranks, and without full effects all go in the same
            // frame.
            if (fullVfx && !SkippedEndSequence) {
                co_await tivra::NextFrame();
            }
        }
        if (fullVfx && SkippedEndSequence) {
            co_await tivra::WaitSeconds(globalConfig.endOfGameCardAnimationSpacingInSeconds);
        }
    }
    // A skip has already opened the end screen.
    if (!SkippedEndSequence) {
        FinishWinOrLoseSequence();
    }
}

// Moves one card per wait until the rules find none that can go. Clearing autoMoveRunning releases
// WinSequence, and as no wait comes before the board update, that routine resumes on an updated
// board.
tivra::Routine GameProtoWorld::EndSequenceFoundationShortcut() {
    co_await tivra::NextFrame();
    while (currentGame && currentGame->AttemptToMoveAnyCardToFoundation()) {
        co_await tivra::WaitSeconds(globalConfig.endOfGameCardAnimationSpacingInSeconds);
    }
    autoMoveRunning = false;
    if (currentGame) {
        currentGame->UpdateBoardState();
    }
}

// Takes every card in play off the board first, so the rules hold none while the bonus is shown,
// and only then lets the view remove them in the same order.
tivra::Routine GameProtoWorld::LoseSequence() {
    GameLogic& game = *currentGame;
    PlayNamedSound("SoundStingerGameOver");
    View().DeckDespawn();
    std::vector<int> collected;
    for (int rank = 0; rank < game.Config().CardsPerSuit; ++rank) {
        for (int suit = 0; suit < game.Config().SuitCount; ++suit) {
            const int card = rank + 13 * suit;
            if (!game.Card(card).inPlay) {
                tivra::Log::Error(tivra::Format("failed to get card {0}", card));
                continue;
            }
            game.TakeOffBoard(card);
            collected.push_back(card);
        }
    }
    co_await AddTimeBonusPoints();
    const bool fullVfx = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1);
    for (size_t k = 0; k < collected.size(); ++k) {
        View().KillCardLoss(collected[k]);
        // The pause comes after every fourth card: 52 cards give 13 pauses. A skip drops the
        // pauses still to come, and the rest go in one frame.
        if (fullVfx && !SkippedEndSequence && (k + 1) % 4 == 0) {
            co_await tivra::WaitSeconds(globalConfig.endOfGameCardAnimationSpacingInSeconds);
        }
    }
    if (!SkippedEndSequence) {
        FinishWinOrLoseSequence();
    }
}

tivra::Routine GameProtoWorld::AddTimeBonusPoints() {
    const int bonus = currentGame->finalScore.TimeBonus;
    if (bonus <= 0 || SkippedEndSequence) {
        co_return;
    }
    co_await tivra::WaitSeconds(0.5f);
    // A skip may have come during the half second, and the end screen is then already up. Past
    // this point the message and the bonus run to their end, 1.5 s in all.
    if (SkippedEndSequence) {
        co_return;
    }
    View().TimerMessage("Time Bonus!\n+<size=110%>" + std::to_string(bonus), 0.9f);
    co_await tivra::WaitSeconds(0.25f);
    View().AddToShownScore(bonus);
    co_await tivra::WaitSeconds(0.75f);
}

void GameProtoWorld::FinishWinOrLoseSequence() {
    // Reached both from a skip and from the end of a sequence; the first call wins and later ones
    // do nothing.
    if (finishedEndSequence || !currentGame) {
        return;
    }
    finishedEndSequence = true;
    View().BoardDespawn();
    View().GameOverShown();
    View().SetEndValues(currentGame->finalScore);
    View().StartEndGameSequence(currentGame->finalScore);
    if (EndOfGame* ui = Owner().GetComponentInChildren<EndOfGame>(true)) {
        ui->StartEndGameSequence(currentGame->finalScore);
    }
}

}  // namespace Tivra3PrimeKlondike
