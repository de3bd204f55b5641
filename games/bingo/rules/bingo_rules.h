#pragma once
// One bingo game as plain rules: the set-up from the seed, the in-game states (countdown, core play, the end
// sequence), the called cards on the scaled frame time, daubs, skips, lines and Buenas, streaks, blackouts and the
// score. The views hear what happens through BingoEvents and feed taps, presses and frames back in; without views
// (the tests, a headless host) every sequence ends on the next frame and every fly-off lands at once.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/value.h"
#include "framework/core/data_locker_array.h"
#include "games/bingo/rules/board_model.h"
#include "games/bingo/rules/buena_lines_process.h"
#include "games/bingo/rules/config.h"
#include "games/bingo/rules/deck.h"
#include "games/bingo/rules/game_clock.h"
#include "games/bingo/rules/game_delegates.h"
#include "games/bingo/rules/game_globals.h"
#include "games/bingo/rules/game_states.h"
#include "games/bingo/rules/global_config.h"
#include "games/bingo/rules/hints.h"
#include "games/bingo/rules/mini_games.h"
#include "games/bingo/rules/mood.h"
#include "games/bingo/rules/power_ups.h"
#include "games/bingo/rules/run_state.h"
#include "games/bingo/rules/score.h"
#include "games/bingo/rules/shuffler.h"
#include "games/bingo/rules/tuning.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeLoteria {

enum class EState { Init = 0, Ready = 1, StartScreen = 2, StartScreenComplete = 3, Playing = 4, Fini = 5 };

struct BoardBuenaBlob {
    int Index = 0;
    int BuenaCount = 0;
    int BuenaScore = 0;
    int ComboCount = 0;
    bool Blackout = false;
    int BlackoutScore = 0;
    CellLines BuenaLines;
};

struct BuenaSequenceBlob {
    int BaseBuenaScore = 0;
    int DaubScore = 0;
    int TotalComboScore = 0;
    int SpeedBonus = 0;
    bool GameEnd = false;
    std::vector<BoardBuenaBlob> BoardBuenas;

    // Every point the sequence flies to the shown score: the daub's, the lines' and the blackouts'.
    int TotalPoints() const;
    // Across the boards: whether one is covered, the lines claimed, their points and the blackouts' points.
    bool HasBlackout() const;
    int TotalBuenaCount() const;
    int TotalBuenaScore() const;
    int TotalBlackoutScore() const;
};

// How a view takes a presentation sequence: not at all (it ends on the next frame), or playing it and calling its
// completion, with or without holding the game while it plays.
enum class SequencePlay { None, Plays, PlaysAndPauses };

// What the rules tell the views. Every member has a body that does nothing, so a view overrides what it shows.
class BingoEvents {
public:
    virtual ~BingoEvents() = default;
    virtual void StateChanged(EGameState, EGameState) {}
    // The state took the accelerate button's hold (the countdown jumps to its last count).
    virtual void AccelActivated() {}
    virtual void CardDisplayed(const DisplayCardData&) {}
    virtual void CardHidden() {}
    virtual void CardWithdrawn() {}
    virtual void CardMarked(int /*board*/, int /*cell*/, bool /*late*/) {}
    virtual void WrongDaub(int /*board*/, int /*cell*/) {}
    // The called card's belt lights up for a good daub in play, one whose lines were not claimed at once (a claim
    // has its own sequence).
    virtual void ConveyorFlashGood() {}
    // A called card ran out while a board still held it open: the boards show where it was.
    virtual void CardMissed(int /*cardID*/) {}
    // A called card was skipped while a board still held it open: the boards show where it lay.
    virtual void WrongSkip(int /*cardID*/) {}
    // A sound of the game's own keys (a graded daub's or skip's).
    virtual void Sound(const std::string& /*key*/) {}
    virtual void DaubCallout(EDaubType, int /*points*/) {}
    virtual void SkipCallout(ESkipType, int /*points*/) {}
    // The running total changed, to this.
    virtual void TotalChanged(int /*total*/) {}
    // Points on their way to the shown score; land() adds them when the fly-off arrives.
    virtual void ScoreFlyoff(int /*points*/, const std::function<void()>& land) { land(); }
    virtual void BoardRefreshed(int /*board*/, const std::vector<std::pair<int, int>>& /*cells*/) {}
    virtual void MatchLinesUpdated() {}
    virtual void StreakUpdated(EStreakState) {}
    virtual void WildCardsUpdated() {}
    virtual SequencePlay PlayBuenaSequence(const BuenaSequenceBlob&, std::function<void()> /*onComplete*/) {
        return SequencePlay::None;
    }
    virtual SequencePlay PlayComboSequence(int /*points*/, int /*streak*/, std::function<void()> /*onComplete*/) {
        return SequencePlay::None;
    }
    virtual void PlayBlackoutSequence(int /*blackoutScore*/) {}
    virtual bool HasSequenceActive() const { return false; }
    // The blackout's bonus for the seconds left; land() adds it to the shown score when it arrives.
    virtual void TimeBonus(int /*seconds*/, int /*points*/, const std::function<void()>& land) { land(); }
    // A time freeze began or ran out; while it runs the called card's timer stands still.
    virtual void TimeFreezeStart() {}
    virtual void TimeFreezeEnds() {}
    // The perfect-game bonus on show; land() adds it to the shown score when it arrives.
    virtual void PerfectGame(int /*points*/, const std::function<void()>& land) { land(); }
    // atStart: the time-up or cards-out callout; otherwise the game-over callout near the end.
    virtual void EndCallout(EEndgameType, bool /*atStart*/) {}
    // The end's presentations are over: the music stops, before the last words.
    virtual void PlayOver() {}
    // A power-up began (free image, instant calls) or ran out; the time freeze has its own pair above.
    virtual void PowerUpStarted(PowerUpType) {}
    virtual void PowerUpEnded(PowerUpType) {}
    // The cards instant calls put on show at once.
    virtual void InstantCardsShown(const std::vector<int>& /*cardIDs*/) {}
    // The "Bonus" callout of a mini-game about to open; the view opens the game with OpenMiniGame when it ends.
    virtual void MiniGameCallout(EMiniGameType) {}
    // The running mini-game was ended by the rules (its time ran out or the game ended): its screen stops.
    virtual void MiniGameForcedEnd() {}
    // The mini-game is paid out and left.
    virtual void MiniGameLeft() {}
    // A hint's tooltip opens by its control, or closes.
    virtual void OpenHint(const HintTooltipSpec&) {}
    virtual void CloseHint() {}
    // The open hint closes by itself after at most this long from its opening.
    virtual void HintAutoCloseTime(float /*seconds*/) {}
    // The pointing finger beside an open hint, shown and hidden with it when its tuning asks.
    virtual void FingerPointer(bool /*shown*/) {}
    // The per-game storage the hints count games in.
    virtual int StoredInt(const std::string& /*key*/) const { return 0; }
    // A text of the menu language by its key, its escapes decoded; empty for none.
    virtual std::string LocalizedText(const std::string& /*key*/) const { return {}; }
    virtual void SetStoredInt(const std::string& /*key*/, int /*value*/) {}
    virtual void ShowTutorialPopup(const GameTutorialData&) {}
    virtual void CloseTutorialPopup() {}
    // The score is submitted: the total (0 for a negative one), the eleven sub-scores, and whether it was aborted.
    virtual void GameEnded(int /*submitted*/, const std::vector<SubScore>&, bool /*aborted*/, const ScoreReport&) {}
};

// Reads the start record into the configuration and gives its seed; an error text, and no exception, for a start
// record without a usable seed, so that the caller can leave through the SDK's error road.
std::string ApplyStartRecord(DataLockerConfig& config, const tivra::Value& startRecord, uint32_t& seed);

class BingoRules {
public:
    // Sets the game up from the seed (the configuration holds the start record by now): the boards, the wild
    // cards, the call order and the score. Throws std::invalid_argument for a zero seed.
    BingoRules(const DataLockerConfig& config, const GameTuning& tuning, const DeckManager& deck, uint32_t seed,
               BingoEvents* events = nullptr, const MoodTuning& moodTuning = ShippedMoodTuning(),
               const PowerUpTuningLibrary& powerUpLibrary = ShippedPowerUpLibrary());
    ~BingoRules();

    // The music's mood levels; set its listeners before Begin, which announces both at 0.
    MoodManager& Mood() { return mood; }
    // The game's event hub: the rules raise every event through it; the views and the music listen.
    // Listening changes nothing of the game, so a view that only reads the rules may attach too.
    GameDelegates& Delegates() const { return delegates; }

    // The slot bar's own listener (its buttons); set before Begin.
    void SetPowerUpEvents(PowerUpEvents* listener) { powerUpRelay.outer = listener; }
    const PowerUpManager& PowerUps() const { return *powerUps; }
    const PowerUpTuningLibrary& PowerUpLibrary() const { return powerUpLibrary; }
    // A press on a power-up slot below the boards.
    void PressPowerUp(int slot);
    // The first-time popup's close button.
    void CloseTutorial();
    PowerUpType CurrentPowerUp() const { return run.CurrentPowerUp; }
    // The game clock is held: a screen block, a power-up in use or a freeze with time left. The clock display and
    // the new card's timer wheel show it.
    bool IsGameTimerPaused() const {
        return run.IsBlocked() || run.CurrentPowerUp < PowerUpType::_NUM || run.CurrentPowerUpFreezeTimer > 0;
    }
    // Seconds of the running free image or instant calls left, and their whole duration.
    float PowerUpTimeLeft() const { return std::max(0.0f, run.TotalPowerUpTimer - run.CurrentPowerUpTimer); }
    float PowerUpDuration() const { return run.TotalPowerUpTimer; }
    const std::vector<int>& InstantCards() const { return instantCallState.InstantCards(); }
    const GameTutorialData& CurrentTutorial() const { return tutorialState.CurrentTutorial(); }
    // The instant calls' state, whose picks and misses the tests look into.
    const InstantCallPowerUpGameState& InstantCalls() const { return instantCallState; }
    const FreeCardPowerUpGameState& FreeImage() const { return freeImageState; }
    const GameStateMachine& StateMachine() const { return machine; }

    // The mini-games: the meter, the one picked, and the three games the view plays and reports to.
    const MiniGameManager& MiniGames() const { return *miniGames; }
    const MinigameGameState& MiniGameState() const { return *miniGameState; }
    const MiniGamesTuningLibrary& MiniGamesLibrary() const { return MiniGamesTuning; }
    PinataGame& Pinata() { return *pinata; }
    SombreroGame& Sombrero() { return *sombrero; }
    WhackAMoleGame& WhackAMole() { return *whackAMole; }
    // The callout has gone: the picked game begins. Its outro shown, the rewards are paid out.
    void OpenMiniGame();
    void CompleteMiniGameOutro();
    const HintManager& Hints() const { return *hints; }
    // A tap on the open hint's tooltip closes it once its shortest time has passed.
    void TapHint() { hints->HideCurrentHint(EHintType::_INVALID, false); }
    // The tooltip closed by itself.
    void HintClosed() { hints->OnCurrentTooltipHide(hints->CurrentHint()); }
    // The container screen has closed: the meter may fill again.
    void MiniGameScreenClosed() { miniGames->EndMiniGame(); }

    // The countdown begins; the game clock runs from the first card on.
    void Begin();
    // One frame: wall-clock seconds for the clocks, scaled seconds for the states and the card timer.
    void Frame(double wallDelta, float scaledDelta);

    // A tap on a board card, as its view knows it.
    void TapCard(int board, int cell, int cardID);
    void PressSkip();
    // The skip button as the machine hears it, after it has hurried a presentation sequence that was running (a
    // Buena's or a combo's banner): core play still takes the press as a skip, every other state only lets the
    // banner go, so that one press never both cuts a banner short and ends a power-up.
    void OnSkipButtonClicked(bool hurriedSequence);
    // Whether a skip press that hurried a running sequence is passed on to the state: only in core play.
    bool ProcessSkipOnBuenaBanner() const {
        const GameBaseState* current = machine.CurrentGameState();
        return current && current->ProcessSkipOnBuenaBanner();
    }
    // The accelerate button became held or was let go; it takes only while the state accepts it.
    void PressAccel(bool active);
    // Whether the state lets the accelerate button act, and whether it applies acceleration.
    bool CanActiveAccelButton() const;
    bool AllowTimeAccel() const;
    // Whether the state takes a power-up pressed: not the countdown, a first-time popup, a mini-game nor the end.
    bool AllowPowerUpTrigger() const;
    // The time scale to ease towards: 0 with the settings open, the state's speed while the accelerate button is
    // held and accepted, else 1 (and a hold no longer accepted is let go).
    float TimeScaleTarget();
    bool CountdownSkipped() const { return countdownState._isSkipped; }
    // A count of the countdown was shown: the counts go up from 1, and a hurried countdown is at once at its
    // fourth, the start. Gives the count.
    int UIDelegatesOnCountDownTickUpdate() { return countdownState.UIDelegatesOnCountDownTickUpdate(); }
    int CountdownTick() const { return countdownState._countdownTick; }
    void PressBuena();
    void SetFocusedBoard(int board);
    // The settings screen opened or closed over the game: the game timer stops or runs again (StopGameTimer).
    void SetSettingsOpen(bool open);
    // The game timer stopped for the settings screen: the called card's daubs earn no more speed bonus, the
    // countdown gives way to play, instant calls' cards lose their speed bonus, a card still in its start delay
    // is withdrawn to be shown again. Its run again only tells instant calls.
    void StopGameTimer(bool stop);
    // The application paused or came back after lostSeconds away.
    void OnApplicationPause(bool paused, double lostSeconds = 0);
    // A time freeze of this many seconds, added to what is left of one still running.
    void TriggerFreezeTimer(float duration);
    // The settings screen's end-game button.
    void AbortGame() { BeginEndGame(EEndgameType::Abort); }
    // A fly-off or a mini-game adds to the shown score.
    void UpdateScoreDisplayed(int delta);

    EState State() const { return state; }
    EGameState CurrentState() const { return machine.CurrentState(); }
    // A presentation sequence holds the game: the clock, the freeze and the state stand still.
    bool IsGameStateBlocked() const { return run.IsBlocked(); }
    // Scaled seconds spent in the current in-game state (the countdown shows what is left of it).
    float StateTime() const {
        const GameBaseState* current = machine.CurrentGameState();
        return current ? current->TimeAccum : 0;
    }
    const GameState& Run() const { return run; }
    const DataLockerState& Locker() const { return locker; }
    // The storage keys of the first-time popups seen: "HasSeenPowerUp_" and the power-up's name, and the wild
    // cards'.
    static std::string HasSeenPowerUpKey(PowerUpType type);
    static constexpr const char* kHasSeenWildCards = "HasSeenWildCards";
    // The first-time flags as the game's storage keeps them (1 is seen).
    bool HasSeenPowerUp(PowerUpType type) const { return events.StoredInt(HasSeenPowerUpKey(type)) == 1; }
    void SetSeenPowerUp(PowerUpType type, int seen) { events.SetStoredInt(HasSeenPowerUpKey(type), seen); }
    bool HasSeenWildCards() const { return events.StoredInt(kHasSeenWildCards) == 1; }
    void SetHasSeenWildCards(bool seen) { events.SetStoredInt(kHasSeenWildCards, seen ? 1 : 0); }
    const BoardModelGroup& Boards() const { return *boards; }
    const Score& GetScore() const { return *score; }
    const DataLockerConfig& Config() const { return config; }
    const GameTuning& Tuning() const { return tuning; }
    const DeckManager& Deck() const { return deck; }
    std::vector<int> DisplayDeck() const { return locker.DisplayCards.GetAsArray(); }
    bool AppPaused() const { return _appPause || settingsOpen; }
    // The settings may open over the game (a pause opens them): not once the end has begun or the game is over.
    bool IsAllowedToOpenSettings() const {
        return state == EState::Playing && CurrentState() != EGameState::EndGameSequence;
    }

    // Per board count.
    float CardBaseDisplayTime() const;
    float CardDisplayTimerDelay() const;
    float CardDisplayTime() const { return CardBaseDisplayTime() + CardDisplayTimerDelay(); }
    float CardRemainingDisplayTime() const;

    // Claiming, exposed for the end sequence and the tests: a missing board result is no result.
    ScoreBuenaData ExecuteOnBoard(int boardIndex);
    ScoreBuenaData ExecuteOnAllBoard();

private:
    friend class GameStateMachine;
    friend class GameBaseState;
    friend class CountdownGameState;
    friend class BoardControllerBaseGameState;
    friend class CoreGameState;
    friend class PowerUpGameState;
    friend class FreeCardPowerUpGameState;
    friend class InstantCallPowerUpGameState;
    friend class PowerUpTutorialGameState;
    friend class EndGameSequenceGameState;
    friend class BuenaLinesProcess;

    // Hears the power-up manager: the presses and unlocks the game acts on, everything passed on to the slot bar.
    // These hosts are members of the rules they point back at.
    struct PowerUpRelay : PowerUpEvents {
        BingoRules* rules = nullptr;
        // The world's view, the screens: called only as the rules play, while the screens' scene runs.
        PowerUpEvents* outer = nullptr;
        PowerUpEvents none;
        PowerUpEvents& Out() { return outer ? *outer : none; }
        void SlotChanged(int i, const PowerUpData& slot, bool tween) override { Out().SlotChanged(i, slot, tween); }
        void SlotUnlockPlayed(int i) override { Out().SlotUnlockPlayed(i); }
        void PowerUpUnlocked(PowerUpType type, bool tutorial, bool callout) override;
        void PowerUpClicked(PowerUpType type) override;
        void Sound(const std::string& key) override { Out().Sound(key); }
        void TimerFrozen(bool frozen) override { Out().TimerFrozen(frozen); }
        void ConveyorPowerUp(bool on, uint32_t color) override { Out().ConveyorPowerUp(on, color); }
        void SearchLightDespawned() override { Out().SearchLightDespawned(); }
        void BarShown() override { Out().BarShown(); }
        void BarInteractable(bool on) override { Out().BarInteractable(on); }
        void BarHighlighted(bool lifted) override { Out().BarHighlighted(lifted); }
    };

    // Power-ups and their states.
    void ToPowerUpState(PowerUpType type);
    void OnPowerUpUnlocked(PowerUpType type, bool setDisplayTutorialState);
    // A sound of the global keys; an empty key plays nothing.
    void PlaySoundKey(const std::string& key) {
        if (!key.empty()) {
            events.Sound(key);
        }
    }

    void SetState(EState next);
    // One board model a board, each from its set of cards, and no lines ready yet.
    void CreateBoards(int boardCount, int side, const std::vector<std::vector<int>>& cardSets);
    void ToState(EGameState next, bool resetIfAlready = false) { machine.ToState(next, resetIfAlready); }
    void OnStateChange(EGameState prev, EGameState next);
    void UpdateMachine(double wallDelta, float scaledDelta);
    void UpdateBlockedState(float delta);
    void BlockScreen(int type, float time);
    void RemoveBlockScreen(int type);
    void RequestAbortGame(EEndgameType type) { machine.RequestAbortGame(type); }
    void BeginEndGame(EEndgameType type);
    void EndGame();
    void TryAbortCurrentCard();
    void UpdateFreezeTimer(double delta);
    void EndFreezePowerUp();

    // Core play.
    void UpdateCore(float delta);
    void UpdateCardDisplayTimer(float delta);
    bool ShouldAutoSkip(float delta);
    void ShowNextCard();
    bool GetNextCardIDToShow(DisplayCardData& card, int& index);
    int RefillDisplayDeck();
    void ShowCurrentCardAfterPause();
    // Every called card: the first wild card the player meets opens its popup.
    void OnNextCardAppear();
    bool CheckEndGameByBlackout() const;
    void ValidateAndMarkSelectedCard(int board, int cell, int cardID);
    void MarkedCard(int board, int cell, int cardID);
    std::pair<int, EDaubType> UpdateScoreByCardMarked(bool late);
    void UpdateScoreByWrongCard(int board, int cell);
    void SkipCardByButtonClicked();
    void UpdateScoreByCardSkipped(bool ignoreSpeedBonus);
    bool UpdateScoreByCardMissOnTimeOut(const DisplayCardData& card);
    void UpdateOrActiveStreakCombo();
    void TryActiveStreakComboAfterTimeOut();

    // Board marking, lines and Buenas.
    bool CanMarkCard(int board, int cell, int cardID) const;
    // The cell of a board holds an open card (neither daubed nor claimed).
    bool IsCellUnmarked(int board, int cell) const;
    // A card daubed on no board any more joins the marked history; whether a board still holds it open.
    bool TryUpdateMarkedHistory(int cardID);
    bool IsCardDisplayed(int cardID) const { return IsCardAvailableToDaub(cardID, run.CurrentDisplayedCards); }
    // Whether a list of called cards lets the card be daubed: the card itself, or an active wild card of its
    // category on the board in front.
    bool IsCardAvailableToDaub(int cardID, const std::deque<DisplayCardData>& checkList) const;
    // The model of the board in front.
    BoardModel& CurrentBoardModel() { return boards->GetBoardModel(run.CurrentBoardIndexOnFocus); }
    // A daubed card's view shows it marked; a daub on time counts towards the called card's daubs.
    void OnMarkCard(int board, int cell, bool isLateDaub);
    bool TryMarkCardAtBoard(int cell, int cardID);
    void UpdateMatchedLines();
    std::pair<bool, int> TryUpdateMarkedHistoryOrWildCardUsed(int cardID, ECardCategory category);
    void CheckAndSetAutoSkipTimer(bool isLateDaub, bool hasUnmarkedOccurrence, int wildUsedID);
    void MarkCardAsShownIfDaubByWildCard(int cardID, bool stillOpen, bool viaWild);
    // The window of the last five called cards; with `ignoreFirstCard` the card goes in before the newest one.
    void UpdateCurrentDisplayedCards(const DisplayCardData& card, bool ignoreFirstCard = false);
    bool HasAvailableCardOfCategoryInBoard(int boardIndex, ECardCategory category) const;
    bool TryTriggerAutoBuena(int baseDaubScore);
    bool TryCompleteMatchLines(int baseDaubScore);
    void UpdateScoreByMathLine(const ScoreBuenaData& data, bool fullBlackout, int baseDaubScore);
    void OnBuenaSequenceEnds() { RemoveBlockScreen(BlockBuenaOrBlackout); }
    bool TryScoreCombo();
    void OnComboSequenceEnds();
    // The streak ends and the boards' combo records empty; a streak that ran out says so on the hub.
    void ClearCurrentCombo(bool wasLostByTimeout);
    void CheckTriggerAutoCompleteSequence();
    // No open cell is left: core play ends the game as a blackout, claiming what is left.
    void TriggerAutoCompleteGame();
    void Play(SequencePlay how, int points, int blockType, std::function<void()> onComplete);

    // Callouts and fly-offs.
    void TriggerDaubCalloutAndScoreFlyoff(EDaubType type, int points);
    void TriggerSkipCalloutAndScoreFlyoff(ESkipType type, int points);
    void TriggerScoreFlyoff(int points);
    void UpdateTension();

    // The end sequence, step by step on scaled time.

    const DataLockerConfig& config;
    const GameTuning& tuning;
    // The shipped keys, which live for the program.
    const GlobalConfig& globalConfig = ShippedGlobalConfig();
    const DeckManager& deck;
    const MoodTuning& moodTuning;
    MoodManager mood;
    BingoEvents noEvents;
    BingoEvents& events;
    mutable GameDelegates delegates;

    Tivra3PrimeAPI::Tivra3PrimeRandom mainRandom;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> MiniGamesRandom;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> InstantCallRandom;
    DataLockerState locker;
    GameClock clock{locker};
    GameState run;
    std::unique_ptr<Score> score;
    std::unique_ptr<Shuffler> shuffler;
    std::unique_ptr<BoardModelGroup> boards;
    std::unique_ptr<BuenaLinesProcess> _buenaProcess;

    EState state = EState::Init;
    bool _isAccelActive = false;
    double engineTime = 0;  // scaled seconds since the game began
    float _blockTimer = 0;
    bool _appPause = false;
    bool settingsOpen = false;
    std::vector<std::function<void()>> endNextFrame;

    struct MiniGameHost : MiniGameStateHost {
        BingoRules* rules = nullptr;  // the rules that hold this host as a member, so it never outlives them
        void MiniGameScore(int points) override;
        void ForceMiniGameAbort() override;
        void MiniGameCallout(const std::string&, const std::string&) override;
        void LeaveMiniGame() override;
        void StatePrepared() override;
        void StateLeaving() override;
        void StateLeft() override;
        void Log(const std::string& message) override;
        void ForceUnlockPowerUp(PowerUpManager&, PowerUpType type, bool tutorial, bool callout) override {
            rules->delegates.EmitForceUnlockPowerUp(type, tutorial, callout);
        }
    };
    // The mini-game state's hold on the hub's reward and end events while it is the current state.
    int miniGameRewardToken = 0, miniGameRunningToken = 0, miniGameOutroToken = 0;
    struct HintsHost : HintHost {
        BingoRules* rules = nullptr;
        void OpenTooltip(const HintTooltipSpec& spec) override { rules->events.OpenHint(spec); }
        void CloseTooltip() override { rules->events.CloseHint(); }
        void UpdateAutoCloseTime(float seconds) override { rules->events.HintAutoCloseTime(seconds); }
        void FingerPointer(bool shown) override { rules->events.FingerPointer(shown); }
        int GetInt(const std::string& key) const override { return rules->events.StoredInt(key); }
        void SetInt(const std::string& key, int value) override { rules->events.SetStoredInt(key, value); }
        bool Playing() const override { return rules->state == EState::Playing; }
        bool InEndSequence() const override { return rules->CurrentState() == EGameState::EndGameSequence; }
        bool SwipeCounts() const override {
            return (rules->state == EState::Playing || rules->state == EState::Fini) &&
                   int(rules->CurrentState()) >= int(EGameState::Core);
        }
        bool EnableSkip() const override { return rules->config.EnableSkip; }
        bool EnableBuenaButton() const override { return rules->config.EnableBuenaButton; }
        int BoardsTotalAmount() const override { return rules->run.BoardsTotalAmount; }
        int UnlockedPowerUps() const override { return rules->powerUps->UnlockedPowerUpsCount(); }
        bool IsCardDisplayed(int cardID) const override { return rules->IsCardDisplayed(cardID); }
        double Now() const override { return rules->engineTime; }
        std::string Localized(const std::string& key) const override { return rules->events.LocalizedText(key); }
    };
    MiniGameScreenBase* RunningMiniGame();
    // A mini-game ready when the next card is due: the called card is put aside and the picked game's state
    // begins, the next call waiting its delay after it. Whether one began.
    bool StartMiniGame();

    const PowerUpTuningLibrary& powerUpLibrary;
    PowerUpRelay powerUpRelay;
    std::unique_ptr<PowerUpManager> powerUps;
    std::vector<PowerUpType> tutorialsShown;
    bool wildTutorialShown = false;

    const MiniGamesTuningLibrary& MiniGamesTuning = ShippedMiniGamesLibrary();
    MiniGameHost miniGameHost;
    std::unique_ptr<MiniGameManager> miniGames;
    std::unique_ptr<MinigameGameState> miniGameState;
    std::unique_ptr<PinataGame> pinata;
    std::unique_ptr<SombreroGame> sombrero;
    std::unique_ptr<WhackAMoleGame> whackAMole;
    HintsHost hintsHost;
    std::unique_ptr<HintManager> hints;

    // The in-game machine and the states it holds for the whole game (the mini-game's is above).
    GameStateMachine machine{*this};
    CountdownGameState countdownState{*this};
    CoreGameState coreState{*this};
    FreeCardPowerUpGameState freeImageState{*this};
    InstantCallPowerUpGameState instantCallState{*this, config.KeepFullHistoryOfCards};
    PowerUpTutorialGameState tutorialState{*this};
    EndGameSequenceGameState endGameState{*this};
};

}  // namespace Tivra3PrimeLoteria
