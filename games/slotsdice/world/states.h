#pragma once
// The game's three machines: the application (menu, in-game), the in-game one (playing, paused, scores) and the
// playing one (loading, ready, roll, lock, hand over, round end). Each state finds the root through SystemBase.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "games/common/appkit/audio_manager.h"
#include "games/common/appkit/safe_timer.h"
#include "games/common/appkit/state_machine.h"
#include "games/slotsdice/rules/playing_rules.h"
#include "games/slotsdice/rules/types.h"
#include "games/slotsdice/world/view.h"

namespace Tivra3PrimeSlotsDice {

class SystemManager;
class PlayingRules;
class IngamePlayingState;
class IngameScoresState;
class IngamePlayingReadyState;
class IngamePlayingRollState;
class IngamePlayingLockState;
class IngamePlayingRoundEndState;
class IngamePlayingHandOverState;
class IngamePlayingLoadingState;

// Reaches the root and its rules.
template <typename Base>
class SlotsState : public Base {
public:
    Tivra3PrimeSlotsDice::SystemManager& Root() {
        return *this->template SystemManagerAs<Tivra3PrimeSlotsDice::SystemManager>();
    }
    PlayingRules& Rules();
};

class MainMenuController : public SlotsState<Tivra3PrimeAppKit::BaseController> {
public:
    MainMenuController() { this->m_stateName = "MainMenu"; }
    void EnterState(Tivra3PrimeAppKit::State* previous) override;
    void ExitState() override;
    // The logo and the hero artwork's place show as the menu comes up.
    void OnActivate() override;
    // The play button: a returning player (rules opened before, a lifetime best, a tutorial game) starts at once, a
    // first-time one sees the rules first and starts from their last page.
    void OnStartPre();
    // The menu's how-to-play button: the rules in the menu's form, the menu's buttons and logo hidden meanwhile.
    void HowToPlayPressed();
    // Starts the game, once: the menu's music fades, the spinner takes the buttons' place and the start record is
    // asked for. A start while the play button takes no presses (the settings or the rules over it) is ignored.
    // (The engine's start hook already has the name OnStart, so the menu's start goes by this one alone.)
    void StartGame();
    // The start record is in: the in-game controller takes over, and half a second after it is ready to deal, with
    // the game's music fading in, the countdown starts (or the tutorial, or the game at once when the pregame time
    // has already run out).
    void StartRecordReady();
    // The settings panel in the menu's form, with the vibration line; the menu's buttons step aside meanwhile.
    void SettingsPressed();
    // The menu's settings closed: its buttons come back.
    void OnSettingsClosed();
    // The three buttons shown and taking presses, or hidden and not; the logo shown or hidden.
    void EnableMainMenuUI(bool status);
    void EnableLogo(bool status);
    // Whether this player goes straight to play: the rules seen before, a lifetime best or a tutorial game.
    bool Returning();
    bool Starting() const { return m_startPressed; }
    // The hero artworks the menu picks from, by their asset names.
    std::vector<std::string> m_heroArtPrefabs;

private:
    tivra::Routine HandOverToGame();
    bool m_startPressed = false;
    tivra::RoutineHandle handOver;
};

class IngameController : public SlotsState<Tivra3PrimeAppKit::BaseController> {
public:
    // A template of an in-game state: builds the state's object under the given parent and returns it.
    using StateTemplate = std::function<tivra::SceneObject*(tivra::SceneObject& parent)>;

    IngameController() { this->m_stateName = "IngameController"; }
    // The in-game states' templates, instantiated in order under the controller when its machine is built.
    std::vector<StateTemplate> m_ingameStatePrefabs;
    // The machine of the in-game states, built on first use (the controller's creation uses it).
    Tivra3PrimeAppKit::StateMachine& IngameStateMachine();
    // The playing and scores states, looked up once by their names.
    Tivra3PrimeSlotsDice::IngamePlayingState* IngamePlayingState();
    Tivra3PrimeSlotsDice::IngameScoresState* IngameScoresState();
    bool IsPaused();
    // The final score against the player's bests.
    ResultType GetResultType();
    void EndGameAudio() {}
    void EnterState(Tivra3PrimeAppKit::State* previous) override;
    void UpdateState() override;
    void LateUpdateState() override;

protected:
    void OnCreate() override;

private:
    tivra::Ref<Tivra3PrimeAppKit::StateMachine> m_ingameStateMachine;
    tivra::Ref<Tivra3PrimeSlotsDice::IngamePlayingState> m_ingamePlayingState;
    tivra::Ref<Tivra3PrimeSlotsDice::IngameScoresState> m_ingameScoresState;
};

class IngamePlayingState : public SlotsState<Tivra3PrimeAppKit::GameState> {
public:
    enum class TimeWarningState { Minute = 0, HalfMinute = 1, Last = 2, Complete = 3 };
    TimeWarningState m_timeWarningState = TimeWarningState::Minute;
    int m_last5Seconds = 5;
    // The clock's display and its warnings follow the clock; the time bonus of a full card stops them.
    bool m_updateTimerUI = true;

    IngamePlayingState() { this->m_stateName = "IngamePlayingState"; }
    Tivra3PrimeAppKit::StateMachine& PlayingStateMachine();
    void EnterState(Tivra3PrimeAppKit::State* previous) override;
    void UpdateState() override;
    void LateUpdateState() override;
    void ExitState() override;
    // Whether the playing machine is in its round end, lock, roll or hand-over state.
    bool IsGameOver();
    bool IsLockState();
    bool IsRollState();
    bool IsHandOverState();
    // Only while this state is the current one, past the loading and the getting-ready count, before the round end
    // and with a box still open.
    bool CanPause();
    void PausePressed();
    // A press on the cabinet that no control took.
    void InvalidPress();
    // A new round: every box open again and the power-up trays redrawn.
    void NewRoundInit();
    void UpdatePowerupUI();
    void OnRollPressed();
    std::string SubStateName();
    // The playing machine's six sub-states, made with it.
    tivra::Ref<IngamePlayingReadyState> m_playingReadyState;
    tivra::Ref<IngamePlayingRollState> m_playingRollState;
    tivra::Ref<IngamePlayingLockState> m_playingLockState;
    tivra::Ref<IngamePlayingRoundEndState> m_playingRoundEndState;
    tivra::Ref<IngamePlayingHandOverState> m_playingHandOverState;
    tivra::Ref<IngamePlayingLoadingState> m_playingLoadingState;
    // The countdown's skip button.
    void SkipGettingReady();
    // Starts the getting-ready countdown while the first hand waits for it.
    void StartReadyTimer();
    // Ends the getting-ready wait and deals the first hand.
    void FinishGettingReady();
    bool GettingReadyFinished();

    // The scripted tutorials of a tutorial run, and their shared state.
    tivra::Routine Tutorial1();
    tivra::Routine Tutorial2();
    // The second tutorial's later parts, awaited by Tutorial2 in turn.
    tivra::Routine TutorialPowerups();
    tivra::Routine TutorialFinish();
    void StartTutorial();
    void StopTutorial();
    // The tutorial menu: leave the game, or leave the tutorial for a normal game from a fresh countdown.
    void TutorialMainMenu();
    void TutorialNewGame();
    void TutorialTapped() { tapped = true; }
    // While set the hand-over does not move on to the next hand.
    bool m_suspendHand = false;
    // Set as the second tutorial ends: a tutorial game may end then.
    bool m_tutorialComplete = false;
    bool SuspendHand() const { return m_suspendHand; }
    void SetSuspendHand(bool suspend) { m_suspendHand = suspend; }
    void SetTutorialComplete(bool complete) { m_tutorialComplete = complete; }
    bool IsTutorialComplete();
    // The developer's reset of the tutorials: its stored mark cleared, and the hand and the end no longer held.
    void ResetTutorials();

private:
    IngamePlayingReadyState* ReadyState();
    tivra::Ref<Tivra3PrimeAppKit::StateMachine> m_playingSM;
    tivra::RoutineHandle m_tutorial1, m_tutorial2;
    bool tapped = false;
    // The shared steps of the scripts.
    void Say(const std::string& key, bool darkness = false);
    void Highlight(std::vector<std::string> targets);
    // Points the dialog's arrows and rings at widgets; a highlight clears them.
    void Mark(const std::vector<std::pair<std::string, std::string>>& markers);
    // Plays the dialog's panel state (layer 0) and its markers' stage (layer 1); an empty name leaves that layer.
    void Anim(const std::string& panel, const std::string& markers = "");
    void AnimSpeed(float speed);
    void ForceFaces(const std::string& faces);
    void NextPowerup(char digit);
    bool Locked(int type);
    bool Held(int slot);
    bool In(SubState state);
};

class IngamePausedState : public SlotsState<Tivra3PrimeAppKit::GameState> {
public:
    IngamePausedState() { this->m_stateName = "IngamePausedState"; }
    void EnterState(Tivra3PrimeAppKit::State* previous) override;
    void ExitState() override;
    void UpdateState() override;
    // The panel's resume: play goes on.
    void ResumePressed();
    // The panel's quit: the score goes in as aborted, then the scores screen (or, with it skipped, the host).
    void ExitButtonPressed();
    // The settings panel's quit button, taken from the screens on first use.
    tivra::Button* ExitButton();
    // The game time ran out under the open screen: the playing state ends the game.
    void OutOfTimeExit();

    // Frames between refreshes of the times shown, and those left until the next.
    int updateRate = 15;
    int updateTimer = 15;
    // The warnings while paused, as the game time falls past a minute, half a minute and each of its last five
    // seconds; the last five are given once a game, whatever pause they fall in.
    int m_last5Seconds = 5;
    IngamePlayingState::TimeWarningState m_pauseWarningState = IngamePlayingState::TimeWarningState::Minute;
    // The pause stopped every sound (pause time was left); it lets them go when that time runs out.
    bool m_audioPaused = false;

private:
    void UpdateTimer();
    void Warn();
    // Quit with the scores skipped: the host gets the screen back half a second of real time later.
    tivra::Routine DelayedReturnToContainer();
    bool quitting = false;
    tivra::Ref<tivra::Button> m_exitButton;
};

// The line of the scores screen being counted up; the last two are a pause and the end.
enum class CurrentScoreDisplay {
    UpperSheet = 0,
    LowerSheet = 1,
    CompletionBonus = 2,
    PowerUpBonus = 3,
    TimeBonus = 4,
    QuintiroBonus = 5,
    FinalScore = 6,
    HighScoreAnim = 7,
    Complete = 8
};

// The scores screen after a game: once told to run, it counts its lines up one after another, lighting a check mark
// a filled category and a coin a line earned, and marks new bests; a touch or the space key skips to the end.
class IngameScoresState : public SlotsState<Tivra3PrimeAppKit::GameState> {
public:
    IngameScoresState() { this->m_stateName = "IngameScoresState"; }
    // The pause before each line, and the speed of its count (a line takes 1 / this seconds).
    float m_countUpDelayTime = 0.5f;
    float m_scoreTextTimerMult = 1;
    int m_endGameScore = 0;
    int m_upperSheetCompleted = 0, m_lowerSheetCompleted = 0;
    int m_oldBestAllTimeScore = 0, m_oldBestTodayScore = 0;
    std::array<int, 8> m_scoreValues{};
    float m_scoreTimer = 0;
    float m_countUpDelayTimer = 1;
    bool m_triggereddNewAllTimeFX = false, m_triggereddNewDailyFX = false;
    bool m_runScore = false;
    Tivra3PrimeAppKit::AudioHandle m_majorTickerAudio;
    CurrentScoreDisplay m_currentScoreDisplay = CurrentScoreDisplay::UpperSheet;
    // What the screen shows; the view draws it each frame.
    ScoresDisplay display;

    void EnterState(Tivra3PrimeAppKit::State* previous) override;
    void UpdateState() override;
    void RunScoreCount() { m_runScore = true; }
    void GetScores();
    void RunAnalytics();
    int GetUpperScore();
    int GetLowerScore();
    bool GetSlotFilledState(int category);
    void RunScoreDisplay(CurrentScoreDisplay line);
    void DisplayNextScore();
    void SkipScoreCountup();
    void ExitButtonPressed();
    void OnClickPlayAgainButton();
    void OnGameReentryDismiss();
    // Whether line `line`'s coin is earned: the sheets when complete, the bonuses when paid.
    bool CoinEarned(int line) const;

private:
    void LightCheck(bool upper, int index, bool withSound);
    void PassBests(int shown, float deltaTime, bool crowns);
    bool reentryListening = false;
};

// The playing sub-states.
class IngamePlayingLoadingState : public SlotsState<Tivra3PrimeAppKit::State> {
public:
    IngamePlayingLoadingState() { this->m_stateName = "IngamePlayingLoadingState"; }
    void EnterState(Tivra3PrimeAppKit::State* previous) override;
};

class IngamePlayingReadyState : public SlotsState<Tivra3PrimeAppKit::State> {
public:
    int m_countDownLength = 3;
    bool m_getingReadyFinished = false;

    IngamePlayingReadyState() { this->m_stateName = "IngamePlayingReadyState"; }
    void EnterState(Tivra3PrimeAppKit::State* previous) override;
    void StartReadyTimer();
    // The countdown's tick: the count left shown with its sound, or, at none, the game starts.
    void OnReadyTimerFinished(const Tivra3PrimeAppKit::SafeTimer::Params& parameters);
    void ReleaseReadyTimer();
    void FinishGettingReady(bool manual = false);
    void SkipGettingReady() { FinishGettingReady(true); }
    void PrepareGame();

private:
    // A timer of the root's manager, which keeps every timer it hands out for as long as it lives.
    Tivra3PrimeAppKit::SafeTimer* m_gettingReadyTimer = nullptr;
};

class IngamePlayingRollState : public SlotsState<Tivra3PrimeAppKit::State> {
public:
    IngamePlayingRollState() { this->m_stateName = "IngamePlayingRollState"; }
    void EnterState(Tivra3PrimeAppKit::State* previous) override;
    void UpdateState() override;
    void ExitState() override;
};

class IngamePlayingLockState : public SlotsState<Tivra3PrimeAppKit::State> {
public:
    IngamePlayingLockState() { this->m_stateName = "IngamePlayingLockState"; }
    void EnterState(Tivra3PrimeAppKit::State* previous) override;
    void ExitState() override;
};

class IngamePlayingHandOverState : public SlotsState<Tivra3PrimeAppKit::State> {
public:
    IngamePlayingHandOverState() { this->m_stateName = "IngamePlayingHandOverState"; }
    void EnterState(Tivra3PrimeAppKit::State* previous) override;
    void UpdateState() override;
    void ExitState() override;

private:
    // A timer of the root's manager, which keeps every timer it hands out for as long as it lives.
    Tivra3PrimeAppKit::SafeTimer* m_handOverTimer = nullptr;
};

// Between the end of play and the score card: the end's banner and effect, held for the configured time (a perfect
// card goes straight on), then the effects cleared and, a frame later, the coin mound handed to the score screen.
// The round-end state shows it and polls it each frame; a quit shows it without a timer and never polls it.
class EndGamePlaceHolderUI {
public:
    void Show(SystemManager& root, EndGameType endGameType);
    // True once the coins have gone to the score screen (with no score screen to go to, once they would have).
    bool EndScreenFinished(SystemManager& root);
    bool CoinsStarted() const { return m_coinsStarted; }

private:
    // A timer of the root's manager, which keeps every timer it hands out for as long as it lives.
    Tivra3PrimeAppKit::SafeTimer* m_safeTimer = nullptr;
    bool m_coinsStarted = false;
    bool m_coinsStopped = false;
};

class IngamePlayingRoundEndState : public SlotsState<Tivra3PrimeAppKit::State> {
public:
    IngamePlayingRoundEndState() { this->m_stateName = "IngamePlayingRoundEndState"; }
    void EnterState(Tivra3PrimeAppKit::State* previous) override;
    void UpdateState() override;
    // Leaving the end silences whatever still plays.
    void ExitState() override;

private:
    bool m_ReturnToContainerCompleted = false;
    EndGamePlaceHolderUI placeholder;
};

}  // namespace Tivra3PrimeSlotsDice
