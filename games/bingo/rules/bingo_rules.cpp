/*
 * Runs a bingo round from its seed to its final score. The constructor wires the event hub, splits
 * the random streams, shuffles the decks and deals the boards; Begin starts the countdown, Frame
 * moves the clocks and the current state, and taps and buttons are handed to that state. The
 * round's facts sit in two places: locker holds the clock, the display deck and the total, run
 * holds the card on show, the streak and the blocks. A daub passes through the boards, the history
 * and wild cards, the score, the power-up and mini-game fills, and lastly the claim of lines. The
 * score shown trails the real total and catches up as fly-offs and sequences land.
 */
#include "games/bingo/rules/bingo_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"
#include "games/common/world/start_seed.h"

namespace Tivra3PrimeLoteria {

using TivProto::ProtoUtility;

namespace {
// The number of called cards kept in run.CurrentDisplayedCards. A sixth pushes out the oldest, and
// a wild card pushed out stops being active.
constexpr int kWindow = 5;
// In seconds of engineTime. A card on show for no longer than this when a power-up state takes
// over may be withdrawn and called again.
constexpr double kNewCardOnScreenTime = 0.07;

// A stream seeded from a draw of the main one; a draw of 0, which the generator refuses, seeds it with 1.
std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> SubStream(Tivra3PrimeAPI::Tivra3PrimeRandom& main) {
    const uint32_t v = main.GetNext();
    return std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(v ? v : 1u);
}
}  // namespace

// BaseBuenaScore is not part of the sum. With a DaubScore of 10, one board at 100, another at 200
// with a blackout of 50, and no combo or speed bonus, the total is 360.
int BuenaSequenceBlob::TotalPoints() const {
    int total = DaubScore + TotalComboScore + SpeedBonus;
    for (const BoardBuenaBlob& b : BoardBuenas) {
        total += b.BuenaScore + b.BlackoutScore;
    }
    return total;
}

bool BuenaSequenceBlob::HasBlackout() const {
    for (const BoardBuenaBlob& b : BoardBuenas) {
        if (b.Blackout) {
            return true;
        }
    }
    return false;
}

int BuenaSequenceBlob::TotalBuenaCount() const {
    int total = 0;
    for (const BoardBuenaBlob& b : BoardBuenas) {
        total += b.BuenaCount;
    }
    return total;
}

int BuenaSequenceBlob::TotalBuenaScore() const {
    int total = 0;
    for (const BoardBuenaBlob& b : BoardBuenas) {
        total += b.BuenaScore;
    }
    return total;
}

int BuenaSequenceBlob::TotalBlackoutScore() const {
    int total = 0;
    for (const BoardBuenaBlob& b : BoardBuenas) {
        total += b.BlackoutScore;
    }
    return total;
}

// Returns an empty string on success, else the message of the exception. The seed is read first,
// so a record whose seed cannot be read leaves config as it was.
std::string ApplyStartRecord(DataLockerConfig& config, const tivra::Value& startRecord, uint32_t& seed) {
    try {
        seed = Tivra3PrimeCommon::StartSeed(startRecord);
    } catch (const std::exception& error) {
        return error.what();
    }
    config.OverrideStartRecordDefaults(startRecord);
    return {};
}

BingoRules::~BingoRules() = default;

// The listeners capture this and look up powerUps and hints when they are called, so they can be
// attached before those objects are made. A null eventsIn is replaced by noEvents, so the rest of
// the class uses events without a test.
BingoRules::BingoRules(const DataLockerConfig& configIn, const GameTuning& tuningIn, const DeckManager& deckIn,
                       uint32_t seed, BingoEvents* eventsIn, const MoodTuning& moodTuningIn,
                       const PowerUpTuningLibrary& powerUpLibraryIn)
    : config(configIn),
      tuning(tuningIn),
      deck(deckIn),
      moodTuning(moodTuningIn),
      events(eventsIn ? *eventsIn : noEvents),
      mainRandom(seed),
      powerUpLibrary(powerUpLibraryIn) {
    // The views' listener hears the hub's events that it shows.
    delegates.AddGameStateChanged([this](EGameState prev, EGameState next) { events.StateChanged(prev, next); });
    delegates.AddAccelActivatedEvent([this] { events.AccelActivated(); });
    delegates.AddTimeFreezeStart([this] { events.TimeFreezeStart(); });
    delegates.AddTimeFreezeEnds([this] { events.TimeFreezeEnds(); });
    delegates.AddActiveWildCardsUpdated([this] { events.WildCardsUpdated(); });
    delegates.AddStreakStateUpdate([this] { events.StreakUpdated(run.StreakState); });
    delegates.ForceMiniGameAbort.Add([this] {
        if (MiniGameScreenBase* game = RunningMiniGame(); game && game->IsActive()) {
            game->Abort();
        }
        events.MiniGameForcedEnd();
    });
    // The rules' own listeners, in the order the hub's users attach: the power-up manager and the hints hear a
    // power-up begin; an unlock's first-time popup, and the power-up's end, which leads back to core play.
    // The slot bar stands back in its place while the settings are open over a power-up's first-time popup.
    delegates.AddOnGamePause([this](bool paused) { powerUps->OnGamePause(paused); });
    delegates.AddPowerUpActive([this](PowerUpType type) {
        powerUps->OnPowerUpActive(type);
        hints->OnPowerUpActive();
    });
    delegates.AddPowerUpUnlocked([this](PowerUpType type, bool tutorial) { OnPowerUpUnlocked(type, tutorial); });
    delegates.AddPowerUpEnds([this](PowerUpType type, bool timeout) {
        powerUps->OnPowerUpEnds(type, timeout);
        // Only the end of the current power-up leads back to core play. The end of another one
        // leaves the state alone, and so does an end that comes during the end sequence, which
        // must not be left.
        if (type == run.CurrentPowerUp && CurrentState() != EGameState::EndGameSequence) {
            ToState(EGameState::Core);
        }
    });
    delegates.AddForceUnlockPowerUpByType([this](PowerUpType type, bool tutorial, bool callout) {
        powerUps->ForceUnlockPowerUp(type, tutorial, callout);
    });
    // Every called card: the first wild card the player meets opens its popup.
    delegates.AddCardDisplayed([this] { OnNextCardAppear(); });
    // The hints hear the board in focus change through the run state's signal.
    run.CurrentBoardIndexOnFocusSignal.AddListener([this](int) {
        // hints is made further down in the constructor, so a focus signal raised before then must
        // find nothing to call.
        if (hints) {
            hints->OnBoardSwipe();
        }
    });
    mood.onTensionLevelChange = [this](int level) { delegates.EmitMoodTensionLevelChange(level); };
    mood.onExcitementLevelChange = [this](int level) { delegates.EmitMoodExcitementLevelChange(level); };
    // The order of draws on mainRandom is part of what a seed means: the first seeds the
    // mini-games, the second the instant calls, and the wild cards draw after both. A draw added
    // or moved here changes the rounds that existing seeds give.
    MiniGamesRandom = SubStream(mainRandom);
    InstantCallRandom = SubStream(mainRandom);

    const int boardCount = config.BoardsAmount;
    const int side = config.BoardSize;
    run.BoardsTotalAmount = boardCount;
    locker.MaxTime.Set(config.MaxTimeSeconds);
    locker.MaxPauseTime.Set(config.MaxPauseTimeSeconds);
    locker.ExtraGameTime.Set(tuning.ExtraGameTime);
    score =
        std::make_unique<Score>(locker, config, [this](int total) { events.TotalChanged(total); }, tuning, boardCount);
    // The slot bar draws from its own stream, seeded from the start record's seed.
    powerUpRelay.rules = this;
    powerUps = std::make_unique<PowerUpManager>(powerUpLibrary, &powerUpRelay);
    powerUps->SetBoardCount(boardCount);
    powerUps->Start(seed);
    powerUps->Initialize(config.FillPowerUps);
    // The mini-games draw on their own stream; the sombreros' order is the engine's unseeded generator's.
    miniGameHost.rules = this;
    miniGames = std::make_unique<MiniGameManager>(MiniGamesTuning, *MiniGamesRandom, run.MiniGameAvailable,
                                                  run.MiniGameFillProgress, run.MiniGameSelected);
    miniGames->Initialize(config.MiniGames);
    // This takes a reference to the power-up manager, so powerUps must exist by now; the machine
    // in turn takes a reference to this state further down.
    miniGameState =
        std::make_unique<MinigameGameState>(MiniGamesTuning, *powerUps, miniGameHost, run.CurrentMiniGameRewards);
    pinata = std::make_unique<PinataGame>(MiniGamesTuning.PinataMiniGameTuning);
    sombrero = std::make_unique<SombreroGame>(MiniGamesTuning.SombreroMiniGameTuning,
                                              [](int count) { return tivra::UnseededRandom::Range(0, count); });
    whackAMole = std::make_unique<WhackAMoleGame>(MiniGamesTuning.WhacAMoleMiniGameTuning);
    hintsHost.rules = this;
    hints = std::make_unique<HintManager>(ShippedHintLibrary(), hintsHost);
    // Attached only now that hints exists, because this listener does not test it. The hints
    // therefore hear StartScreenComplete from the SetState call that closes the constructor.
    delegates.AddGameControllerStateChanged([this](EState next) { hints->OnGameControllerState(next); });
    machine.OnRequestEndGame = [this](EEndgameType type) { BeginEndGame(type); };
    machine.AddState(EGameState::CountDown, countdownState);
    machine.AddState(EGameState::DisplayTutorial, tutorialState);
    machine.AddState(EGameState::Core, coreState);
    machine.AddState(EGameState::FreeImagePowerUp, freeImageState);
    machine.AddState(EGameState::InstantCardsPowerUp, instantCallState);
    machine.AddState(EGameState::MiniGame, *miniGameState);
    machine.AddState(EGameState::EndGameSequence, endGameState);

    const auto [min, max] = tuning.GetGameCardRange(boardCount);
    // The deal has a fixed order. The board deck is shuffled and the boards are taken from it, a
    // side of 5 taking 25 cards for each board; wild cards are added next, and the display deck is
    // shuffled last so that they are mixed in.
    shuffler = std::make_unique<Shuffler>(seed, deck.TotalCardAmount(), min, max);
    shuffler->ShuffleBoardDeck();
    const auto cardSets = shuffler->GetNewBoardsSet(boardCount, side * side, true);
    if (config.UseWildCard) {
        // With no value, the filter sets no demand on categories. When a wild card must have a
        // daub waiting, it holds the categories of the cards dealt to the boards, which is why the
        // boards are dealt first.
        std::optional<std::set<ECardCategory>> filter;
        if (tuning.EnsureWildCardHasDaubOnBoard) {
            filter.emplace();
            for (const auto& set : cardSets) {
                for (int id : set) {
                    filter->insert(deck.GetCardCategory(id));
                }
            }
        }
        const int amount = ProtoUtility::RandomInt(mainRandom, tuning.MinWildCardAmount, tuning.MaxWildCardAmount);
        shuffler->AddWildCards(deck.FilterWildCards(mainRandom, filter, amount));
    }
    shuffler->ShuffleDisplayDeck();
    locker.DisplayCards.SetAll(shuffler->GetDisplayDeck());
    locker.DisplayCardsAmount.Set(int(shuffler->GetDisplayDeck().size()));
    run.ApplyDefaults();
    // Written after ApplyDefaults, so the deck's size stands whatever the defaults hold.
    run.DisplayDeckTotalAmount = locker.DisplayCardsAmount.Get();

    CreateBoards(boardCount, side, cardSets);
    SetState(EState::StartScreenComplete);
}

// Makes one board model for each card set, in the same order, so a set's index is also its board's
// index. The line counts start with a zero for each board.
void BingoRules::CreateBoards(int boardCount, int side, const std::vector<std::vector<int>>& cardSets) {
    boards = std::make_unique<BoardModelGroup>(boardCount);
    _buenaProcess = std::make_unique<BuenaLinesProcess>(*this, *shuffler, config.RefreshBlackout, config.RefreshLine);
    for (int b = 0; b < int(cardSets.size()); ++b) {
        boards->CreateBoard(b, side, cardSets[size_t(b)]);
    }
    run.MatchLinesPerBoard.assign(size_t(boardCount), 0);
}

void BingoRules::SetState(EState next) {
    state = next;
    delegates.EmitGameControllerStateChanged(next);
}

float BingoRules::CardBaseDisplayTime() const {
    return tuning.GetCardDisplayTime(run.BoardsTotalAmount);
}

float BingoRules::CardDisplayTimerDelay() const {
    return tuning.GetDaubTimerStartDelay(run.BoardsTotalAmount);
}

// While a freeze holds the card's timer the full display time is returned, so a daub or skip made
// then is scored as if no time had gone.
float BingoRules::CardRemainingDisplayTime() const {
    return coreState.PauseTimerByFreeze() ? CardBaseDisplayTime() : run.CardDisplayTimer;
}

// Does nothing once the round is playing or over, so a second call cannot restart it. The
// countdown is entered while state is not yet Playing; Frame ignores its calls until the SetState
// below.
void BingoRules::Begin() {
    if (state == EState::Playing || state == EState::Fini) {
        return;
    }
    mood.Initialize(moodTuning, run.BoardsTotalAmount);
    ToState(EGameState::CountDown);
    SetState(EState::Playing);
}

// Nothing moves unless the round is Playing. engineTime adds up scaled time, so the delays
// measured with it stand still when the time scale is 0.
void BingoRules::Frame(double wallDelta, float scaledDelta) {
    if (state != EState::Playing) {
        return;
    }
    engineTime += scaledDelta;
    std::vector<std::function<void()>> ending;
    // Swapped out before the calls are made, since an ending may queue another one. That one lands
    // in the emptied endNextFrame and waits for the next frame, and the list being walked does not
    // change.
    ending.swap(endNextFrame);
    for (auto& done : ending) {
        done();
    }
    UpdateMachine(wallDelta, scaledDelta);
}

// Wall time goes to the game clock and the freeze, scaled time to the states and the blocks, so
// acceleration hurries what is shown without using up the player's time faster. In an app pause
// the clock is advanced with its pause flag and the branch updates no state.
void BingoRules::UpdateMachine(double wallDelta, float scaledDelta) {
    GameBaseState* current = machine.CurrentGameState();
    if (!current) {
        return;
    }
    const double clockBefore = locker.ElapsedGameTime.Get();
    if (AppPaused()) {
        clock.Advance(wallDelta, true, false);
        UpdateTension();
    } else {
        if (IsGameStateBlocked()) {
            UpdateBlockedState(scaledDelta);
        }
        clock.Advance(wallDelta, false, IsGameStateBlocked() || current->PauseTimer());
        // Tension follows the time left, so it is worked out again only when the elapsed time has
        // moved.
        if (locker.ElapsedGameTime.Get() != clockBefore) {
            UpdateTension();
        }
        // Asked again after UpdateBlockedState, which may just have lifted the last block; the
        // state then runs in this same frame.
        if (!IsGameStateBlocked()) {
            // A freeze running waits, as the called card's timer does, while a state other than core play holds.
            if (current->UpdateFreezeTimer()) {
                UpdateFreezeTimer(wallDelta);
            }
            current->Update(scaledDelta);
        }
    }
    if (CurrentState() == EGameState::EndGameSequence && IsGameStateBlocked()) {
        // The end sequence ignores blocks; one left from before must not hold it.
        endGameState.Update(scaledDelta);
    }
    // Tested after either branch, so time that runs out during a pause is noticed too.
    // BeginEndGame lets only one end through, so asking again on later frames changes nothing.
    if (locker.TimeOut()) {
        RequestAbortGame(EEndgameType::Timeout);
    }
}

// Sets the freeze to the duration and does not add to what is left: a freeze of 10 seconds begun
// with 4 remaining runs for 10, not 14. CardDisplayTimerPaused is the mark of a running freeze
// that UpdateFreezeTimer looks for.
void BingoRules::TriggerFreezeTimer(float duration) {
    clock.Freeze().Set(duration);
    run.CardDisplayTimerPaused = true;
    run.CurrentPowerUpFreezeTimer = duration;
    // A first-time popup on show hears it and gives way to play.
    delegates.EmitTimeFreezeStart();
}

// Without the mark set by TriggerFreezeTimer there is nothing to count. EndFreezePowerUp clears
// that mark, so the end is announced once for each freeze.
void BingoRules::UpdateFreezeTimer(double delta) {
    if (!run.CardDisplayTimerPaused) {
        return;
    }
    run.CurrentPowerUpFreezeTimer = locker.FreezeTimeRemainingProtected();
    clock.Freeze().Update(delta);
    if (locker.FreezeTimeRemainingProtected() <= 0) {
        EndFreezePowerUp();
    }
}

// The mark, the shown time and the clock's freeze are cleared before anyone is told, so the
// power-up manager and the listeners find the freeze already over. It is reached when the time
// runs out and also when the end sequence starts during a freeze.
void BingoRules::EndFreezePowerUp() {
    run.CardDisplayTimerPaused = false;
    run.CurrentPowerUpFreezeTimer = 0;
    clock.Freeze().Set(0);
    powerUps->OnTimeFreezeEnds();
    delegates.EmitTimeFreezeEnds();
}

void BingoRules::UpdateBlockedState(float delta) {
    // _blockTimer is the game time that was left when the latest block was raised, so the
    // difference is the game time used since. With 90 seconds left at the block and 84 now, 6 is
    // compared with the limit; above the limit every block is dropped, so one that nobody removes
    // does not hold play for good.
    if (_blockTimer - locker.TimeRemaining() > tuning.MaxBlockScreenTimeInSec) {
        RemoveBlockScreen(BlockAll);
    }
    // Only a BlockTime block counts down here. The other kinds wait for their own
    // RemoveBlockScreen call or for the limit above.
    if (run.BlockScreenType & BlockTime) {
        run.BlockScreenTime -= delta;
        if (run.BlockScreenTime < 0) {
            RemoveBlockScreen(BlockTime);
        }
    }
}

// The types are bit flags, so several blocks can hold at once and each is taken away by its own
// bit. The time is used only when type is exactly BlockTime. Each new block also restarts the
// limit kept in UpdateBlockedState.
void BingoRules::BlockScreen(int type, float time) {
    if (CurrentState() == EGameState::EndGameSequence) {
        return;
    }
    run.BlockScreenType |= type;
    if (type == BlockTime) {
        run.BlockScreenTime = time;
    }
    _blockTimer = locker.TimeRemaining();
    delegates.EmitScreenBlockedUpdate();
}

void BingoRules::RemoveBlockScreen(int type) {
    run.BlockScreenType &= ~type;
    delegates.EmitScreenBlockedUpdate();
}

// Decides whether the called card is withdrawn, which matters only when core play is being left.
// The end sequence is handled first, whatever state came before it, so that a running freeze is
// closed.
void BingoRules::OnStateChange(EGameState prev, EGameState next) {
    if (next == EGameState::EndGameSequence) {
        if (locker.FreezeTimeRemainingProtected() > 0) {
            EndFreezePowerUp();
        }
        return;
    }
    if (prev != EGameState::Core) {
        return;
    }
    if (next == EGameState::FreeImagePowerUp || next == EGameState::InstantCardsPowerUp) {
        // Only a card that has only just begun to show goes back to be called again.
        if (engineTime - run.CurrentCardSpawnedTimeAt <= kNewCardOnScreenTime) {
            TryAbortCurrentCard();
        }
        return;
    }
    if (next == EGameState::DisplayTutorial && !run.TutorialPopupQueue.empty() &&
        run.TutorialPopupQueue.front().Type == ETutorialPopupType::WildCards) {
        // The wild card stays on show under its popup.
        return;
    }
    TryAbortCurrentCard();
}

// Withdraws the card on show if the player has hardly seen it, marking it Pending; UpdateCore
// later shows it again with a full timer. A card already processed or skipped stays as it is, and
// so does one whose start delay has passed.
void BingoRules::TryAbortCurrentCard() {
    if (run.CurrentDisplayedCardPendingToShow == EPendingCardToShowState::Pending || run.CurrentDisplayCardIndex < 0) {
        return;
    }
    const float delay = CardDisplayTimerDelay();
    // The card's timer gives the time it has been shown, except in a freeze, when the timer stands
    // still and the spawn time is used. With a base time of 8 and a delay of 1, a timer at 8.6
    // means 0.4 elapsed, under the delay, so the card is withdrawn; at 7.5 it is 1.5 and the card
    // stays.
    const double elapsed = run.CardDisplayTimerPaused ? engineTime - run.CurrentCardSpawnedTimeAt
                                                      : double(CardBaseDisplayTime() + delay - run.CardDisplayTimer);
    if (!run.CurrentDisplayedCardProcessedOrSkipped() && elapsed < delay) {
        run.CurrentDisplayedCardPendingToShow = EPendingCardToShowState::Pending;
        events.CardWithdrawn();
    }
}

// Acts on a change only, so opening the settings twice sends one pause. While they are open
// TimeScaleTarget answers 0.
void BingoRules::SetSettingsOpen(bool open) {
    if (open == settingsOpen) {
        return;
    }
    settingsOpen = open;
    StopGameTimer(open);
}

void BingoRules::StopGameTimer(bool stop) {
    if (state != EState::Playing) {
        return;
    }
    delegates.EmitOnGamePause(stop);
    if (stop) {
        // ShowNextCard turns the bonus on again for the next card, but ShowCurrentCardAfterPause
        // does not, so opening the settings costs the card on show its speed bonus.
        run.SpeedBonusTimeAvailable = false;
    }
    if (GameBaseState* current = machine.CurrentGameState()) {
        current->OnTimerStop(stop);
    }
    if (stop && CurrentState() == EGameState::Core) {
        TryAbortCurrentCard();
    }
}

void BingoRules::OnApplicationPause(bool paused, double lostSeconds) {
    // Stored before the state is tested, and before any timeout is requested below, because
    // BeginEndGame refuses to end the round while this flag is set.
    _appPause = paused;
    if (state != EState::Playing) {
        return;
    }
    const bool allowed = IsAllowedToOpenSettings();
    // The absence is charged on the return, before the timeout test, so a player who was away past
    // the limit ends the round at once. It is charged only in a state from which the settings may
    // be opened.
    if (!paused && allowed) {
        clock.ChargeAbsence(lostSeconds);
    }
    if (!paused && locker.TimeOut()) {
        RequestAbortGame(EEndgameType::Timeout);
    }
    if (CurrentState() == EGameState::Core) {
        TryAbortCurrentCard();
    }
}

void BingoRules::SetFocusedBoard(int board) {
    // The focus's signal tells its listeners of a change of board, not of a board centred again.
    if (board >= 0 && board < boards->BoardsAmount() && board != run.CurrentBoardIndexOnFocus) {
        run.CurrentBoardIndexOnFocus = board;
    }
}

// Moves the score shown, not the total in locker. Unless negative scores are enabled it stops at
// 0: 50 shown and a change of -80 give 0, and a later 30 gives 30.
void BingoRules::UpdateScoreDisplayed(int delta) {
    int next = run.ScoreDisplayed + delta;
    if (next < 0 && !config.NegativeScoreEnabled) {
        next = 0;
    }
    run.ScoreDisplayed = next;
}

// ---- Acceleration ----

bool BingoRules::CanActiveAccelButton() const {
    const GameBaseState* current = machine.CurrentGameState();
    return state == EState::Playing && current && current->CanTriggerAccelButton();
}

bool BingoRules::AllowTimeAccel() const {
    const GameBaseState* current = machine.CurrentGameState();
    return state == EState::Playing && current && current->AllowAccel();
}

// A press that cannot act also lets go of an earlier one, so acceleration does not linger in a
// state that has no use for it. A release only clears the flag; the state and the listeners hear
// of presses alone.
void BingoRules::PressAccel(bool active) {
    if (!CanActiveAccelButton()) {
        _isAccelActive = false;
        return;
    }
    _isAccelActive = active;
    if (!active) {
        return;
    }
    machine.CurrentGameState()->OnAccelActive();
    delegates.EmitAccelActivatedEvent();
}

// This is more than a getter: asked when acceleration is not allowed, it drops the press, so the
// player must press again in the next state that allows it. Open settings come first and leave the
// press alone.
float BingoRules::TimeScaleTarget() {
    if (settingsOpen) {
        return 0;
    }
    if (_isAccelActive && AllowTimeAccel()) {
        return CurrentState() == EGameState::CountDown ? tuning.CountDownAccelTime : tuning.EndGameAccelTime;
    }
    _isAccelActive = false;
    return 1;
}

// ---- Core play ----

void BingoRules::UpdateCore(float delta) {
    // A withdrawn card comes back before anything else is looked at, and the frame ends there, so
    // its fresh timer loses nothing to this delta.
    if (run.CurrentDisplayedCardPendingToShow == EPendingCardToShowState::Pending && !IsGameStateBlocked()) {
        run.CurrentDisplayedCardPendingToShow = EPendingCardToShowState::Active;
        ShowCurrentCardAfterPause();
        return;
    }
    if (run.IsAutoCompletingGame || CheckEndGameByBlackout()) {
        RequestAbortGame(EEndgameType::Blackout);
        return;
    }
    UpdateCardDisplayTimer(delta);
}

// With RefreshBlackout on, boards that are all blacked out do not end the round here.
bool BingoRules::CheckEndGameByBlackout() const {
    return !config.RefreshBlackout && boards->AreAllBoardsBlackout();
}

void BingoRules::UpdateCardDisplayTimer(float delta) {
    if (!coreState.PauseTimerByFreeze()) {
        // The bonus delay is used up before the card's own timer moves, and a frame goes wholly to
        // one or the other. With 0.01 of bonus left and a delta of 0.03 the bonus ends at -0.02,
        // and the card's timer starts on the next frame.
        if (run.CurrentDaubTimeBonusDelay > 0) {
            run.CurrentDaubTimeBonusDelay = run.CurrentDaubTimeBonusDelay - delta;
        } else {
            run.CardDisplayTimer = run.CardDisplayTimer - delta;
            // The timer starts above the base time by the start delay, so the ratio is clamped: 9
            // on the timer over a base of 8 is 1.125 and becomes 1, which keeps the display full
            // until the delay has passed.
            run.CardDisplayTimerNormalize = std::clamp(run.CardDisplayTimer / CardBaseDisplayTime(), 0.0f, 1.0f);
        }
    }
    // Asked once and kept, because the call counts the delay down; a second call in the same frame
    // would take delta off twice and could miss the single true it gives.
    const bool autoSkip = ShouldAutoSkip(delta);
    // A mini-game gets its chance between two cards. Only when none starts is the streak counted
    // and the next card called.
    if ((autoSkip || run.CardDisplayTimer <= 0) && StartMiniGame()) {
        return;
    }
    if (autoSkip || run.CardDisplayTimer <= 0) {
        TryActiveStreakComboAfterTimeOut();
        ShowNextCard();
    }
}

// True only on the frame where the delay runs out; a delay of 0 means that no skip is waiting.
// From 0.5 with a delta of 0.2 it goes to 0.3, 0.1 and then -0.1, where it answers true, and it is
// false from then on.
bool BingoRules::ShouldAutoSkip(float delta) {
    if (run.AutoSkipDelay > 0) {
        run.AutoSkipDelay = run.AutoSkipDelay - delta;
        return run.AutoSkipDelay <= 0;
    }
    return false;
}

// Settles the card on show and then calls the next one. The settling comes first because the miss
// is judged by flags in run that are reset further down; previous is a copy, since
// run.CurrentDisplayCard is overwritten before the hints ask for it again.
void BingoRules::ShowNextCard() {
    run.CardDisplayTimer = CardDisplayTime();
    run.CardDisplayTimerNormalize = 1;
    run.CurrentCardSpawnedTimeAt = engineTime;
    run.AutoSkipDelay = 0;
    run.CurrentDisplayedCardPendingToShow = EPendingCardToShowState::Inactive;
    const DisplayCardData previous = run.CurrentDisplayCard;
    bool previousLeftOpen = false;
    // A negative index means that no card has been called yet, so there is nothing to settle.
    if (run.CurrentDisplayCardIndex >= 0) {
        previousLeftOpen = UpdateScoreByCardMissOnTimeOut(run.CurrentDisplayCard);
        if (!previousLeftOpen && !run.CurrentDisplayedCardSkipped) {
            hints->OnNoSkipNoDaubCard();
        } else if (previousLeftOpen && !previous.IsWildCard) {
            hints->OnMissDaub();
        }
        // OnMarkCard leaves late daubs out of this count, so a card that saw only late daubs is a
        // turn without a daub.
        if (run.DaubsForCurrentDisplayedCard == 0) {
            run.UpdateDaubInARowAfterTurnWithoutDaub();
        }
    }
    DisplayCardData card;
    int index = 0;
    // When no card is left the end has already been asked for inside the call, and the old card's
    // index stays in place.
    if (!GetNextCardIDToShow(card, index)) {
        return;
    }
    run.CurrentDisplayCardIndex = index;
    run.CurrentDisplayCard = card;
    run.DaubsForCurrentDisplayedCard = 0;
    run.AddCardToDisplayedHistory(card, false);
    run.SpeedBonusTimeAvailable = true;
    UpdateCurrentDisplayedCards(card);
    run.CurrentDisplayedCardFullDaub = false;
    run.CurrentDisplayedCardSkipped = false;
    if (previousLeftOpen && !previous.IsWildCard && !run.CurrentDisplayedCardProcessedOrSkipped()) {
        hints->TryMissDaubHint(previous.ID);
    }
    if (!card.IsWildCard && !boards->HasValidCardInAnyBoard(card.ID)) {
        hints->TryShowSkipHint();
    }
    hints->OnShowNextCard(run.DisplayedHistoryCards.size() < 2);
    events.CardDisplayed(card);
    // Comes last because OnNextCardAppear listens to it and may switch to a popup; by then the new
    // card has been set up and shown.
    delegates.EmitCardDisplayedEvent();
}

void BingoRules::OnNextCardAppear() {
    if (run.CurrentDisplayCard.IsWildCard && !wildTutorialShown && !HasSeenWildCards()) {
        // The first wild card the player meets explains itself, on show under its popup, once for good.
        wildTutorialShown = true;
        SetHasSeenWildCards(true);
        // Queued before the change of state, because OnStateChange looks at the front of the queue
        // to learn that the card stays on show.
        run.TutorialPopupQueue.push_back({ETutorialPopupType::WildCards, PowerUpType::_INVAlID});
        ToState(EGameState::DisplayTutorial);
    }
}

// Walks the deck from the card after the current one and passes over those in the history, where a
// card daubed through a wild card can land before its turn. When the deck runs out it is refilled
// at most once in a call, and only with EndlessDisplay; otherwise the round ends for want of
// cards.
bool BingoRules::GetNextCardIDToShow(DisplayCardData& card, int& index) {
    index = run.CurrentDisplayCardIndex;
    bool refilled = false;
    while (true) {
        ++index;
        if (index >= locker.DisplayCardsAmount.Get()) {
            if (!config.EndlessDisplay || refilled) {
                if (refilled) {
                    tivra::Log::Error("Something went wrong. We can't fill and find a new card to show!");
                }
                RequestAbortGame(EEndgameType::NoCards);
                return false;
            }
            RefillDisplayDeck();
            refilled = true;
            index = 0;
            // An empty refill goes round once more: index becomes 1, which is not below 0, and the
            // refilled branch ends the search before anything is read from the empty deck.
            if (locker.DisplayCardsAmount.Get() == 0) {
                continue;
            }
        }
        const int id = locker.DisplayCards.Get(index);
        if (!run.DisplayedHistoryCards.count(id)) {
            card = DisplayCardData{id, deck.GetCardCategory(id), deck.IsWildCard(id)};
            return true;
        }
    }
}

// Replaces the display deck and its size together, then counts the refill. Where boards refresh or
// daubed cards may repeat, the shuffler's display deck is used again; otherwise the shuffler is
// given the cards that have been closed on every board.
int BingoRules::RefillDisplayDeck() {
    std::vector<int> refill;
    if (config.RefreshBlackout || config.RefreshLine || config.RepeatDaubCards) {
        refill = shuffler->ShuffleAndGetDisplayDeck();
    } else {
        refill = shuffler->ShuffleDisplaySubSet(
            std::vector<int>(run.MarkedHistoryCardIDs.begin(), run.MarkedHistoryCardIDs.end()));
    }
    locker.DisplayCards.SetAll(refill);
    locker.DisplayCardsAmount.Set(int(refill.size()));
    run.DisplayDeckTotalAmount = int(refill.size());
    run.DisplayDeckRefillCount += 1;
    // GetNextCardIDToShow skips the cards in this history, so without the clearing it would pass
    // over the cards of the new deck that were called before.
    run.ClearDisplayedHistoryCard();
    return int(refill.size());
}

// Gives a withdrawn card a full timer again. The history, the window of called cards and the hints
// are left out, as ShowNextCard dealt with them when the card was first called.
void BingoRules::ShowCurrentCardAfterPause() {
    if (run.IsAutoCompletingGame) {
        return;
    }
    run.CardDisplayTimer = CardDisplayTime();
    run.CardDisplayTimerNormalize = 1;
    run.AutoSkipDelay = 0;
    run.CurrentDisplayedCardSkipped = false;
    events.CardDisplayed(run.CurrentDisplayCard);
}

void BingoRules::TapCard(int board, int cell, int cardID) {
    if (state != EState::Playing || run.IsAutoCompletingGame) {
        return;
    }
    if (GameBaseState* current = machine.CurrentGameState()) {
        current->ProcessCardSelected(board, cell, cardID);
    }
}

// Drops taps made before the first card, and taps on the card on show once it is fully daubed. Of
// the rest, a tap on a card that counts as called marks it, and a tap on another is charged as a
// wrong daub.
void BingoRules::ValidateAndMarkSelectedCard(int board, int cell, int cardID) {
    if (run.CurrentDisplayCardIndex < 0 || (cardID == run.CurrentDisplayCard.ID && run.CurrentDisplayedCardFullDaub)) {
        return;
    }
    if (!CanMarkCard(board, cell, cardID)) {
        return;
    }
    // Every tap the board takes clicks, whether the card turns out to be called or not.
    PlaySoundKey(globalConfig.SoundCardSelection);
    if (IsCardDisplayed(cardID)) {
        MarkedCard(board, cell, cardID);
    } else {
        UpdateScoreByWrongCard(board, cell);
    }
}

// An index outside the boards or the cells answers false, so callers need not check the range
// first.
bool BingoRules::IsCellUnmarked(int board, int cell) const {
    if (board < 0 || board >= boards->BoardsAmount()) {
        return false;
    }
    const BoardModel& model = boards->GetBoardModel(board);
    return cell >= 0 && cell < model.CellCount() && model.StateAt(cell) == EBoardCardState::Unmarked;
}

bool BingoRules::CanMarkCard(int board, int cell, int cardID) const {
    // The mark is later made on the focused board, since TryMarkCardAtBoard takes no board of its
    // own. A tap from another board must therefore stop here, or it would mark the wrong one.
    if (board != run.CurrentBoardIndexOnFocus) {
        tivra::Log::Warning("[GameLogic] Board doesn't match. Potential hack!");
        return false;
    }
    return !boards->GetBoardModel(board).IsCardMarked(cell, cardID);
}

// A card can be daubed if it is in the list itself, or if the list has a wild card of its category
// that is still active on the focused board. A wild card used up on that board is passed over
// without ending the search, as the card itself may come later.
bool BingoRules::IsCardAvailableToDaub(int cardID, const std::deque<DisplayCardData>& checkList) const {
    const ECardCategory category = deck.GetCardCategory(cardID);
    for (const DisplayCardData& entry : checkList) {
        if (entry.IsWildCard && entry.Category == category) {
            if (run.IsWildCardActive(entry.Category, run.CurrentBoardIndexOnFocus)) {
                return true;
            }
            continue;
        }
        if (entry.ID == cardID) {
            return true;
        }
    }
    return false;
}

// The order of steps matters. The mark comes first, because whether the card is still open is read
// from the boards afterwards; the wild card comes next, as it can turn a late daub into one on
// time; and OnMarkCard must raise the count of daubs before the score is worked out from it.
void BingoRules::MarkedCard(int board, int cell, int cardID) {
    if (!TryMarkCardAtBoard(cell, cardID)) {
        tivra::Log::Error(tivra::Format("[GameLogic] Failed to update cell [{0}] = {1}", cell, cardID));
        return;
    }
    // A daub is on time when it hits the unskipped card on show, by its own ID or, as tested
    // below, through a wild card that is itself on show. A daub of a card called earlier is late.
    bool late = !(cardID == run.CurrentDisplayCard.ID && !run.CurrentDisplayedCardSkipped);
    const auto [stillOpen, wildUsedID] = TryUpdateMarkedHistoryOrWildCardUsed(cardID, deck.GetCardCategory(cardID));
    const bool viaWild = wildUsedID >= 0;
    if (viaWild && wildUsedID == run.CurrentDisplayCard.ID && !run.CurrentDisplayedCardSkipped) {
        late = false;
    }
    CheckAndSetAutoSkipTimer(late, stillOpen, wildUsedID);
    MarkCardAsShownIfDaubByWildCard(cardID, stillOpen, viaWild);
    OnMarkCard(board, cell, late);
    if (!late) {
        hints->OnCurrentCardDaub(stillOpen);
    } else {
        hints->OnLateDaub();
    }
    const auto [points, grade] = UpdateScoreByCardMarked(late);
    powerUps->FillPowerUp(points, late);
    miniGames->AddFillProgress(points, late, run.BoardsTotalAmount);
    // When the daub completes a line that is claimed at once, its points travel with the Buena
    // sequence. Showing the callout and fly-off as well would count them twice in the score shown.
    if (!TryTriggerAutoBuena(points)) {
        TriggerDaubCalloutAndScoreFlyoff(grade, points);
        events.ConveyorFlashGood();
    }
    CheckTriggerAutoCompleteSequence();
}

std::pair<int, EDaubType> BingoRules::UpdateScoreByCardMarked(bool late) {
    const float totalTime = CardBaseDisplayTime();
    float timeLeft = 0, perfectTime = 0;
    // A late daub, or one made after the speed bonus was lost, keeps a time of 0 left and so
    // carries no speed into the score.
    if (!late && run.SpeedBonusTimeAvailable) {
        // OnMarkCard has already counted this daub, so subtracting 1 gives 0 for the card's first
        // daub and 1 for its second.
        perfectTime = tuning.GetDaubPerfectTime(run.BoardsTotalAmount, run.DaubsForCurrentDisplayedCard - 1);
        // The timer also holds the start delay, so it is capped at the base time: 8.5 left of 8
        // counts as 8.
        timeLeft = std::min(CardRemainingDisplayTime(), totalTime);
    }
    const int points = score->OnCellMatch(timeLeft, totalTime, perfectTime, false);
    const EDaubType grade = late ? EDaubType::Late : GetDaubType(timeLeft, totalTime, perfectTime);
    return {points, grade};
}

// After a wrong tap has been charged, more of them within WRONG_DAUB_DELAY cost nothing and show
// nothing, so a burst of taps is charged once.
void BingoRules::UpdateScoreByWrongCard(int board, int cell) {
    if (engineTime < run.WrongDaubTimeOutAt) {
        return;
    }
    run.WrongDaubTimeOutAt = engineTime + GameGlobals::WRONG_DAUB_DELAY;
    const int points = score->OnCellMiss();
    TriggerDaubCalloutAndScoreFlyoff(EDaubType::Wrong, points);
    events.WrongDaub(board, cell);
}

void BingoRules::PressSkip() {
    if (state != EState::Playing || !config.EnableSkip) {
        return;
    }
    // Instant calls end on the skip button once their enter delay has passed; the free image does not.
    if (GameBaseState* current = machine.CurrentGameState()) {
        current->OnSkipActive();
    }
}

void BingoRules::OnSkipButtonClicked(bool hurriedSequence) {
    if (hurriedSequence && !ProcessSkipOnBuenaBanner()) {
        return;
    }
    PressSkip();
}

// Handles the skip button for the card on show. It scores the skip but does not call the next
// card: that waits for AutoSkipDelay, which ShouldAutoSkip counts down.
void BingoRules::SkipCardByButtonClicked() {
    if (run.CurrentDisplayCardIndex < 0) {
        return;
    }
    if (config.AutoSkip ? run.CurrentDisplayedCardProcessedOrSkipped() : run.CurrentDisplayedCardSkipped) {
        return;
    }
    // Outside a freeze, a press that comes too soon after the card appeared or after core play
    // began is ignored, so a tap meant for the card before does not skip the new one.
    if (!coreState.PauseTimerByFreeze() &&
        (engineTime - run.CurrentCardSpawnedTimeAt < tuning.SkipDeadTimeToIgnoreNewCardDelayInSec ||
         !(coreState.TimeAccum > run.GameStateChangeSkipDelay))) {
        return;
    }
    delegates.EmitSkippedCardEvent();
    UpdateScoreByCardSkipped(false);
    run.AutoSkipDelay = tuning.NewCardSkipButtonDelayInSec;
    events.CardHidden();
    run.CurrentDisplayedCardSkipped = true;
    // Counts this card against the streak now. The skipped flag set just above keeps
    // TryActiveStreakComboAfterTimeOut from counting it again when the next card is called.
    UpdateOrActiveStreakCombo();
}

// A skip is bad when the card could still be daubed somewhere. For a wild card that means a board
// where it is still active and a card of its category is unmarked. If there is no such board the
// skip is right and the wild card is retired.
void BingoRules::UpdateScoreByCardSkipped(bool ignoreSpeedBonus) {
    const DisplayCardData& card = run.CurrentDisplayCard;
    bool bad = false;
    bool retired = false;
    if (card.IsWildCard) {
        bool coverable = false;
        for (int b = 0; b < boards->BoardsAmount(); ++b) {
            if (run.IsWildCardActive(card.Category, b) && HasAvailableCardOfCategoryInBoard(b, card.Category)) {
                coverable = true;
                break;
            }
        }
        if (coverable) {
            // With this tuning off, skipping a wild card that could still be used has no score,
            // callout or fill, and the wild card stays active.
            if (!tuning.ProcessBadSkipScoreForWildCard) {
                return;
            }
            bad = true;
        } else {
            run.RemoveActiveWildCard(card.Category, true);
            retired = true;
        }
    } else {
        bad = boards->HasValidCardInAnyBoard(card.ID);
    }
    const float totalTime = CardBaseDisplayTime();
    float timeLeft = 0, perfectTime = 0;
    if (run.SpeedBonusTimeAvailable) {
        perfectTime = tuning.GetSkipPerfectTime(run.BoardsTotalAmount, run.CurrentDisplayedCardFullDaub);
        timeLeft = std::min(CardRemainingDisplayTime(), totalTime);
    }
    const int points = score->OnSkippedCard(bad, timeLeft, totalTime, perfectTime, ignoreSpeedBonus);
    const ESkipType grade = bad                ? ESkipType::Miss
                            : ignoreSpeedBonus ? ESkipType::Okay
                                               : GetSkipType(timeLeft, totalTime, perfectTime);
    TriggerSkipCalloutAndScoreFlyoff(grade, points);
    if (bad) {
        // A wild card skipped while it could still daub is shown like any card skipped wrongly.
        events.WrongSkip(card.ID);
        delegates.EmitWrongDaubOrSkipEvent(card.ID);
    } else {
        hints->OnSuccessSkip();
    }
    powerUps->FillPowerUp(points, false);
    miniGames->AddFillProgress(points, false, run.BoardsTotalAmount);
    if (retired) {
        delegates.EmitActiveWildCardsUpdated();
    }
}

// The result says whether the card could still have been daubed, not whether points were lost. A
// card already processed or skipped returns true without a second charge. An unused wild card
// counts only when the tuning scores bad skips for wild cards.
bool BingoRules::UpdateScoreByCardMissOnTimeOut(const DisplayCardData& card) {
    bool daubable = false;
    if (card.IsWildCard) {
        if (tuning.ProcessBadSkipScoreForWildCard) {
            for (int b = 0; b < boards->BoardsAmount() && !daubable; ++b) {
                daubable =
                    run.IsWildCardActive(card.Category, b) && HasAvailableCardOfCategoryInBoard(b, card.Category);
            }
        }
    } else {
        daubable = boards->HasValidCardInAnyBoard(card.ID);
    }
    if (!daubable) {
        return false;
    }
    if (run.CurrentDisplayedCardProcessedOrSkipped()) {
        return true;
    }
    const int points = score->OnCellMiss();
    TriggerSkipCalloutAndScoreFlyoff(ESkipType::Miss, points);
    events.CardMissed(card.ID);
    delegates.EmitWrongDaubOrSkipEvent(card.ID);
    return true;
}

// Counts one card off the streak. When none remain, a streak of two or more is paid as a combo,
// and a shorter one is cleared as lost: with 1 card remaining and a streak of 3, this card brings
// the payment.
void BingoRules::UpdateOrActiveStreakCombo() {
    if (run.RemainingCardsToLoseStreak > 0) {
        run.DecreaseSteakTimer();
        delegates.EmitStreakStateUpdateEvent();
        if (run.RemainingCardsToLoseStreak < 1 && !TryScoreCombo()) {
            ClearCurrentCombo(true);
        }
    }
}

void BingoRules::TryActiveStreakComboAfterTimeOut() {
    if (!run.CurrentDisplayedCardSkipped) {
        UpdateOrActiveStreakCombo();
    }
}

// ---- Board marking, lines and Buenas ----

bool BingoRules::TryMarkCardAtBoard(int cell, int cardID) {
    const bool marked = boards->TryMarkCardAtBoard(run.CurrentBoardIndexOnFocus, cell, cardID);
    if (GameGlobals::DbgLogBoardStatus && marked) {
        GameGlobals::Log(true, boards->GetBoardModel(run.CurrentBoardIndexOnFocus).ToString());
    }
    UpdateMatchedLines();
    return marked;
}

// Takes the line counts afresh from the boards and copies them into run. It runs after each mark
// and again after each try at a claim, so that run.HasMatchLines goes by the boards as they now
// stand.
void BingoRules::UpdateMatchedLines() {
    const auto [total, perBoard] = boards->GetCurrentMatchedLines();
    run.TotalMatchLinesCount = total;
    run.MatchLinesPerBoard = perBoard;
    if (total >= 1) {
        run.IncreaseStreakAmount(total, true, config.ExtendedComboTime);
        delegates.EmitStreakStateUpdateEvent();
    }
    run.AllBoardBlackoutOrMarked = boards->AllBoardsBlackoutOrFullMarked();
    hints->OnMatchLinesPerBoardUpdated(run.HasMatchLines(tuning.EnableMultiBoardBuena));
    hints->OnStreakStateUpdate(run.StreakState == EStreakState::Streaking);
    events.MatchLinesUpdated();
    delegates.EmitBuenaAvailableUpdated();
}

// Returns true while some board still has the card unmarked. Once none has, the card joins the
// marked history that RefillDisplayDeck reads.
bool BingoRules::TryUpdateMarkedHistory(int cardID) {
    const bool stillOpen = boards->HasValidCardInAnyBoard(cardID);
    if (!stillOpen) {
        run.MarkedHistoryCardIDs.insert(cardID);
    }
    return stillOpen;
}

// Finds out whether the daub used a wild card and returns its ID, or -1. The card's own entry in
// the window wins, so no wild card is spent on a card that was itself called. Of two wild cards in
// one category, the one nearer the newest end is taken.
std::pair<bool, int> BingoRules::TryUpdateMarkedHistoryOrWildCardUsed(int cardID, ECardCategory category) {
    const bool stillOpen = TryUpdateMarkedHistory(cardID);
    const DisplayCardData* wild = nullptr;
    for (const DisplayCardData& entry : run.CurrentDisplayedCards) {
        if (entry.ID == cardID) {
            wild = nullptr;
            break;
        }
        if (entry.IsWildCard && entry.Category == category) {
            wild = &entry;
        }
    }
    if (!wild) {
        return {stillOpen, -1};
    }
    // wild points into run's window, so the ID is copied before the calls below, which might
    // change that window.
    const int wildID = wild->ID;
    run.UpdateActiveWildCardDaub(category, run.CurrentBoardIndexOnFocus);
    delegates.EmitActiveWildCardsUpdated();
    return {stillOpen, wildID};
}

void BingoRules::OnMarkCard(int board, int cell, bool isLateDaub) {
    events.CardMarked(board, cell, isLateDaub);
    if (!isLateDaub) {
        run.DaubsForCurrentDisplayedCard += 1;
    }
}

// Sets no timer; it only raises CurrentDisplayedCardFullDaub. A wild card on show must have been
// used on all boards. Another card needs an on-time daub and an occurrence count that reaches the
// number of boards: a count of 1 with two boards does not raise the flag.
void BingoRules::CheckAndSetAutoSkipTimer(bool late, bool stillOpen, int wildUsedID) {
    const DisplayCardData& current = run.CurrentDisplayCard;
    const bool viaWild = wildUsedID >= 0;
    if (viaWild && current.IsWildCard && wildUsedID == current.ID) {
        if (run.IsActiveWildCardDaubOnAllBoards(current.Category)) {
            run.CurrentDisplayedCardFullDaub = true;
        }
        return;
    }
    if (!late && (viaWild || !stillOpen) && boards->GetOccurenceCount(current.ID) >= run.BoardsTotalAmount) {
        run.CurrentDisplayedCardFullDaub = true;
    }
}

// Puts a card that was daubed before being called, and is now closed on every board, into the
// history, so that GetNextCardIDToShow passes over it.
void BingoRules::MarkCardAsShownIfDaubByWildCard(int cardID, bool stillOpen, bool viaWild) {
    if (viaWild && !stillOpen && tuning.DontShowCardAlreadyDaubByWildCards &&
        !run.DisplayedHistoryCards.count(cardID)) {
        run.AddCardToDisplayedHistory(DisplayCardData{cardID, deck.GetCardCategory(cardID), false}, true);
    }
}

void BingoRules::UpdateCurrentDisplayedCards(const DisplayCardData& card, bool ignoreFirstCard) {
    bool wildLeft = false;
    auto& window = run.CurrentDisplayedCards;
    if (int(window.size()) >= kWindow) {
        const DisplayCardData oldest = window.front();
        if (oldest.IsWildCard) {
            run.RemoveActiveWildCard(oldest.Category, true);
            wildLeft = true;
        }
        window.pop_front();
    }
    // A card put in "before the first", as an instant call is, goes before the card being called, which stays the
    // newest of the window.
    if (ignoreFirstCard && !window.empty()) {
        window.insert(window.end() - 1, card);
    } else {
        window.push_back(card);
    }
    if (card.IsWildCard) {
        std::vector<bool> flags;
        for (int b = 0; b < boards->BoardsAmount(); ++b) {
            // True marks a board with no unmarked card of this category, where the wild card has
            // nothing to do from the start.
            flags.push_back(!HasAvailableCardOfCategoryInBoard(b, card.Category));
        }
        run.AddActiveWildcard(card.ID, card.Category, std::move(flags));
    }
    if (card.IsWildCard || wildLeft) {
        delegates.EmitActiveWildCardsUpdated();
    }
}

bool BingoRules::HasAvailableCardOfCategoryInBoard(int boardIndex, ECardCategory category) const {
    for (int id : boards->GetUnmarkedCardIDs(boardIndex)) {
        if (deck.GetCardCategory(id) == category) {
            return true;
        }
    }
    return false;
}

// With the Buena button in use the lines wait for PressBuena, and the answer false lets the daub
// show its own callout.
bool BingoRules::TryTriggerAutoBuena(int baseDaubScore) {
    if (config.EnableBuenaButton) {
        return false;
    }
    return TryCompleteMatchLines(baseDaubScore);
}

void BingoRules::PressBuena() {
    if (state != EState::Playing || run.IsAutoCompletingGame || !config.EnableBuenaButton) {
        return;
    }
    if (CurrentState() == EGameState::Core) {
        // No daub points are passed, because the daub that completed the line has already shown
        // its own.
        TryCompleteMatchLines(0);
    } else if (CurrentState() == EGameState::InstantCardsPowerUp) {
        instantCallState.OnMatchButtonClicked();
    }
}

bool BingoRules::TryCompleteMatchLines(int baseDaubScore) {
    if (!run.HasMatchLines(tuning.EnableMultiBoardBuena)) {
        return false;
    }
    // The Buena button claims exactly the lines it counts: every board's when lines are counted over all boards,
    // else the focused board's.
    const ScoreBuenaData result = config.EnableBuenaButton && tuning.EnableMultiBoardBuena
                                      ? ExecuteOnAllBoard()
                                      : ExecuteOnBoard(run.CurrentBoardIndexOnFocus);
    // Read after the claim, so it describes the boards as the claim leaves them.
    const bool fullBlackout = boards->AllBoardsBlackoutOrFullMarked();
    if (result.Success()) {
        UpdateScoreByMathLine(result, fullBlackout, baseDaubScore);
    }
    UpdateMatchedLines();
    return result.Success();
}

ScoreBuenaData BingoRules::ExecuteOnBoard(int boardIndex) {
    return _buenaProcess->ExecuteOnBoard(*boards, boardIndex);
}

ScoreBuenaData BingoRules::ExecuteOnAllBoard() {
    return _buenaProcess->ExecuteOnAllBoard(*boards);
}

// Scores the claimed lines board by board and gathers the parts in one blob for the views. The
// real total has moved by the time the sequence starts; the score shown follows when the sequence
// lands its points.
void BingoRules::UpdateScoreByMathLine(const ScoreBuenaData& data, bool fullBlackout, int baseDaubScore) {
    delegates.EmitBuenaActiveEvent();
    BuenaSequenceBlob blob;
    blob.BaseBuenaScore = tuning.ScoreBingo;
    blob.DaubScore = baseDaubScore;
    blob.GameEnd = fullBlackout;
    int blackoutTotal = 0;
    for (const BuenaBoardResult& r : data.BoardResults) {
        BoardBuenaBlob board;
        board.Index = r.Index;
        board.BuenaCount = r.LinesCount;
        board.BuenaScore = score->OnLinesComplete(run.BoardsTotalAmount, r.LinesCount);
        board.Blackout = r.Blackout;
        board.BlackoutScore = r.Blackout ? score->OnBlackout() : 0;
        board.BuenaLines = r.Lines;
        blackoutTotal += board.BlackoutScore;
        blob.BoardBuenas.push_back(std::move(board));
    }
    if (fullBlackout) {
        run.PendingBlackoutScoreToCallout = blackoutTotal;
    }
    const int points = blob.TotalPoints();
    mood.TryUpdateExcitementLevel(locker.TotalScore.Get());
    // The same ending is given twice: the listener gets one to call when its sequence is over, and
    // Play uses the other when nobody shows the sequence.
    Play(events.PlayBuenaSequence(blob, [this] { OnBuenaSequenceEnds(); }), points, BlockBuenaOrBlackout,
         [this] { OnBuenaSequenceEnds(); });
}

// Carries on from what the listener answered. A sequence that pauses play raises its block here,
// and with no sequence the points and the ending are dealt with here. For other answers the ending
// is left to the listener, which was given the callback.
void BingoRules::Play(SequencePlay how, int points, int blockType, std::function<void()> onComplete) {
    if (how == SequencePlay::PlaysAndPauses) {
        BlockScreen(blockType, 0);
    }
    if (how == SequencePlay::None) {
        // Nobody shows it: its points land and it ends on the next frame.
        UpdateScoreDisplayed(points);
        endNextFrame.push_back(std::move(onComplete));
    }
}

// A single line is no combo, so a count of 1 pays nothing and returns false; the caller then
// clears the streak.
bool BingoRules::TryScoreCombo() {
    if (run.ActiveStreakCount <= 1) {
        return false;
    }
    const int points = score->OnBuenaStreak(run.ActiveStreakCount);
    const SequencePlay how = events.PlayComboSequence(points, run.ActiveStreakCount, [this] { OnComboSequenceEnds(); });
    run.OnStreakBannerActive();
    delegates.EmitStreakActiveEvent();
    delegates.EmitStreakStateUpdateEvent();
    Play(how, points, BlockCombo, [this] { OnComboSequenceEnds(); });
    return true;
}

void BingoRules::OnComboSequenceEnds() {
    // The streak has been paid, so the signal for a streak lost by timeout must not go out.
    ClearCurrentCombo(false);
    RemoveBlockScreen(BlockCombo);
}

void BingoRules::ClearCurrentCombo(bool wasLostByTimeout) {
    boards->ClearCurrentCombo();
    run.ResetStreak();
    delegates.EmitStreakStateUpdateEvent();
    if (wasLostByTimeout) {
        delegates.EmitStreakLostByTimeoutEvent();
    }
}

void BingoRules::CheckTriggerAutoCompleteSequence() {
    if (!config.RefreshBlackout && config.AutoCompleteLastCard && boards->GetAllUnmarkedCardAmount() == 0) {
        TriggerAutoCompleteGame();
    }
}

// Does not end the round itself: the flag makes UpdateCore ask for the end by blackout, and until
// then it turns away taps and Buena presses. The combo's block is lifted and core play is entered
// so that this update can come.
void BingoRules::TriggerAutoCompleteGame() {
    run.IsAutoCompletingGame = true;
    RemoveBlockScreen(BlockCombo);
    ToState(EGameState::Core);
}

// ---- Callouts and fly-offs ----

void BingoRules::TriggerDaubCalloutAndScoreFlyoff(EDaubType type, int points) {
    // The count in a row is updated first because the sound is chosen by it; the skip callout
    // below keeps the same order.
    run.UpdateDaubInARow(type);
    events.Sound(globalConfig.SoundDaub(type, run.GoodDaubInARow));
    events.DaubCallout(type, points);
    TriggerScoreFlyoff(points);
}

void BingoRules::TriggerSkipCalloutAndScoreFlyoff(ESkipType type, int points) {
    run.UpdateSkipInARow(type);
    events.Sound(globalConfig.SoundSkip(type, run.GoodSkipsInARow));
    events.SkipCallout(type, points);
    TriggerScoreFlyoff(points);
}

void BingoRules::UpdateTension() {
    const float left = locker.TimeRemaining();
    // Seconds left past the int range count as the most an int holds: a limit too long to measure is far from
    // its end, an overrun far past it.
    mood.TryUpdateTensionLevel(tivra::SaturatingToInt(left));
}

void BingoRules::TriggerScoreFlyoff(int points) {
    mood.TryUpdateExcitementLevel(locker.TotalScore.Get());
    // The callback may run after this method has returned, so points is captured by value. Until
    // it runs, the score shown does not include them.
    events.ScoreFlyoff(points, [this, points] { UpdateScoreDisplayed(points); });
}

// ---- The end ----

void BingoRules::BeginEndGame(EEndgameType type) {
    if (_appPause || run.PendingEndGameType != EEndgameType::None || state != EState::Playing) {
        return;
    }
    // Cleared directly, without the resume signals of SetSettingsOpen. Left set, it would hold the
    // time scale at 0 and the end sequence would get no scaled time.
    settingsOpen = false;
    run.PendingEndGameType = type;
    delegates.EmitBeginEndGame(type);
    ToState(EGameState::EndGameSequence);
}

void BingoRules::EndGame() {
    if (state == EState::Fini) {
        return;
    }
    // Set before the results are sent, so a second call returns at once and Frame stops updating.
    SetState(EState::Fini);
    locker.EndTime.Set(tivra::Time::RealtimeSinceStartup());
    const int total = locker.TotalScore.Get();
    // The total reported here is never below 0, even where negative scores are enabled: -40 is
    // given as 0. The sub-scores and the report are passed on as they are.
    events.GameEnded(total < 0 ? 0 : total, score->GetSubScores(), run.PendingEndGameType == EEndgameType::Abort,
                     score->Report());
    delegates.EmitEndGame(score->Report(), locker);
}

}  // namespace Tivra3PrimeLoteria
