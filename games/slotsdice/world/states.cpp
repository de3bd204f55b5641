/*
 * Runs the game as nested state machines: the menu hands over to the in-game controller, whose
 * machine holds the playing, paused and scores states, and the playing state owns a second machine
 * for the steps of a hand. A game loads once, then its hands pass through ready, roll, lock and
 * hand-over until the card is full, the hands are used up or the time is out, and the round end
 * leads on to the scores or the host. Each of these sub-states sets rules.subState on entry, and
 * the roll button is judged by it. The root's rules, view, clock and sound table are shared by
 * them all.
 */
#include "games/slotsdice/world/states.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "framework/core/proto_timer.h"
#include "games/common/appkit/localization.h"
#include "games/slotsdice/world/system_manager.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSlotsDice {

using Tivra3PrimeAppKit::SafeDuration;
using Tivra3PrimeAppKit::State;
using Tivra3PrimeAppKit::StateMachine;

// The rules are dereferenced without a test, so a state may call this only once the root has them.
template <typename Base>
PlayingRules& SlotsState<Base>::Rules() {
    return *Root().rules;
}

// The template's body is in this source file, so each base the states derive from is instantiated
// here; a state on another base needs its own line.
template class SlotsState<Tivra3PrimeAppKit::BaseController>;
template class SlotsState<Tivra3PrimeAppKit::GameState>;
template class SlotsState<Tivra3PrimeAppKit::State>;

namespace {
// The reference can be empty, so callers test the result before using the clock.
TivProto::ProtoTimer* Clock(SystemManager& root) {
    return root.gameTimer.TryGet();
}
}  // namespace

// The main menu.

void MainMenuController::EnterState(State* previous) {
    Root().View().SetMenuOrientation(Root().m_UIOrientation);
    BaseController::EnterState(previous);
    Root().View().ShowMenu(true);
    // The artwork plays the boot sound and then starts the menu's music.
    Root().View().ShowHeroArt(m_heroArtPrefabs);
    if (!Root().DataConfig || !Root().DataConfig->SkipStartScreen.Get()) {
        return;
    }
    // Started by itself: a first-time player still gets the rules unless the tournament skips them, and closing them
    // (or their play button) starts the game.
    if (Returning() || Root().DataConfig->SkipRules.Get()) {
        StartGame();
    } else {
        Root().View().ShowHowToPlay(false, true);
    }
}

void MainMenuController::OnActivate() {
    Root().View().EnableLogo(true);
    Root().View().ShowHeroRoot(true);
    BaseController::OnActivate();
}

// Any one sign is enough: the rules opened before, a lifetime best other than 0, or a TUT setting
// other than 0. Without the SDK the best counts as none. The configuration is read last, only when
// the other two fail, and must exist by then.
bool MainMenuController::Returning() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const bool best = sdk && int(sdk->GetHighScoreGetter().GetLifetimeHighscore()) != 0;
    return Root().TutorialWasOpened() || best || Root().DataConfig->TUT.Get() != 0;
}

// A newcomer's press on play opens the rules instead of the game.
void MainMenuController::OnStartPre() {
    if (Returning()) {
        StartGame();
    } else {
        HowToPlayPressed();
    }
}

void MainMenuController::HowToPlayPressed() {
    // Ignored once the game is starting or while the button cannot be pressed, so the rules never
    // open over the loading spinner.
    if (m_startPressed || !Root().View().MenuButtonInteractable(SlotsView::MenuButton::HowToPlay)) {
        return;
    }
    Root().View().ShowHowToPlay(false, false);
    EnableMainMenuUI(false);
    EnableLogo(false);
    Root().m_gameAudio.PlayForwardSound();
    Root().CountPress("HowToPlay");
}

void MainMenuController::SettingsPressed() {
    if (m_startPressed || !Root().View().MenuButtonInteractable(SlotsView::MenuButton::Settings)) {
        return;
    }
    Root().View().OpenMenuSettings();
    // The menu stays disabled under the settings until OnSettingsClosed gives it back.
    EnableMainMenuUI(false);
}

void MainMenuController::OnSettingsClosed() {
    EnableMainMenuUI(true);
}

void MainMenuController::EnableMainMenuUI(bool status) {
    Root().View().EnableMainMenuUI(status);
}

void MainMenuController::EnableLogo(bool status) {
    Root().View().EnableLogo(status);
}

void MainMenuController::ExitState() {
    Root().View().HideHeroArt();
    BaseController::ExitState();
    Root().View().ShowMenu(false);
}

void MainMenuController::StartGame() {
    // Only a start the play button could take counts: one under the settings or the rules would fade the music and
    // leave the menu waiting for a start that never came.
    if (m_startPressed || !Root().View().MenuButtonInteractable(SlotsView::MenuButton::Start)) {
        return;
    }
    // Set before the start record is asked for, so a second press while it loads ends at the check
    // above.
    m_startPressed = true;
    // The menu's music goes at once, while the start record is asked for; the game's own music follows it.
    if (Tivra3PrimeAppKit::AudioManager* audio = Root().m_audioManager.TryGet()) {
        audio->FadeOutMusic(Root().m_gameAudio.m_mainMenuMusicFadeOutSpeed, true);
    }
    // The spinner takes the buttons' place while the record comes.
    Root().View().ShowMenuButtons(false);
    Root().View().HeroArtExit();
    Root().View().ShowLoading(true);
    Root().m_gameAudio.PlayForwardSound();
    Root().StartGame();
}

void MainMenuController::StartRecordReady() {
    // A hand-over still waiting is stopped first, so two of them cannot both start the countdown.
    handOver.Stop();
    handOver = Start(HandOverToGame());
}

// Switching to the in-game controller sends its playing state through loading into ready. The
// first wait holds until ready is the current sub-state, because the music, the countdown and the
// early finish below all belong to a game that stands prepared.
tivra::Routine MainMenuController::HandOverToGame() {
    auto& root = Root();
    root.SetAppState("IngameController");
    co_await tivra::WaitUntil([&root] {
        IngamePlayingState* playing = root.PlayingState();
        return playing && playing->PlayingStateMachine().CurrentState() == playing->m_playingReadyState.TryGet();
    });
    root.StartInGameMusic(true);
    root.View().ShowLoading(false);
    // The cabinet stands with its reels turning for half a second before the count begins.
    co_await tivra::WaitSeconds(0.5);
    // Looked up again after the half second, as the state found by the first wait may be gone by
    // now.
    IngamePlayingState* playing = root.PlayingState();
    if (!playing) {
        co_return;
    }
    // With the preload time already over there is no count left to show, so the first hand is
    // dealt at once.
    if (root.m_preloadTimeComplete) {
        playing->FinishGettingReady();
    } else {
        playing->StartReadyTimer();
    }
    // The game may have been made ready just above; the second call then returns on its own flag
    // and deals nothing twice.
    if (root.DataConfig->TUT.Get() == 1) {
        // A scripted tutorial run has no countdown: the first script starts at once.
        playing->FinishGettingReady();
    }
}

// The in-game controller.

void IngameController::OnCreate() {
    BaseController::OnCreate();
    IngameStateMachine();
}

// Built on first use. Each template makes an object whose first child is switched off and whose
// State is registered by name; a template that makes nothing, or an object without a State, is
// passed over. The reference is set before the loop, so a template asking for the machine while it
// is being made gets this same one.
StateMachine& IngameController::IngameStateMachine() {
    if (!m_ingameStateMachine) {
        m_ingameStateMachine = tivra::Ref<StateMachine>(Owner().AddComponent<StateMachine>());
        for (const StateTemplate& stateTemplate : m_ingameStatePrefabs) {
            tivra::SceneObject* made = tivra::Instantiate([&] { return stateTemplate(Owner()); });
            if (!made) {
                continue;
            }
            if (made->ChildCount() > 0) {
                made->Child(0)->SetActive(false);
            }
            if (State* state = made->GetComponent<State>()) {
                m_ingameStateMachine->AddState(state);
            }
        }
    }
    return *m_ingameStateMachine;
}

// The typed reference is kept after the first successful lookup; a failed cast leaves it empty, so
// the next call looks again.
IngamePlayingState* IngameController::IngamePlayingState() {
    if (!m_ingamePlayingState) {
        m_ingamePlayingState = tivra::Ref<Tivra3PrimeSlotsDice::IngamePlayingState>(
            dynamic_cast<Tivra3PrimeSlotsDice::IngamePlayingState*>(
                IngameStateMachine().GetState("IngamePlayingState")));
    }
    return m_ingamePlayingState.TryGet();
}

IngameScoresState* IngameController::IngameScoresState() {
    if (!m_ingameScoresState) {
        m_ingameScoresState = tivra::Ref<Tivra3PrimeSlotsDice::IngameScoresState>(
            dynamic_cast<Tivra3PrimeSlotsDice::IngameScoresState*>(IngameStateMachine().GetState("IngameScoresState")));
    }
    return m_ingameScoresState.TryGet();
}

bool IngameController::IsPaused() {
    State* current = IngameStateMachine().CurrentState();
    return current && current->m_stateName == "IngamePausedState";
}

ResultType IngameController::GetResultType() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // Without a value store or the SDK, the score and the bests count as 0 and the result is still
    // graded.
    const int score = Root().ValueStore() ? Root().ValueStore()->GetInt("score", 0) : 0;
    const int daily = sdk ? int(sdk->GetHighScoreGetter().GetDailyHighscore()) : 0;
    const int lifetime = sdk ? int(sdk->GetHighScoreGetter().GetLifetimeHighscore()) : 0;
    return GradeResult(score, daily, lifetime, Root().DataConfig->PoorScoreThreshold.Get());
}

void IngameController::EnterState(State* previous) {
    BaseController::EnterState(previous);
    // The stored score goes to 0 before the playing state is entered, because the tempo check, the
    // grading and the scores screen all read it from the store.
    if (auto* store = Root().ValueStore()) {
        store->SetInt("score", 0);
    }
    Root().View().ShowGame(true);
    IngameStateMachine().SetState("IngamePlayingState");
}

void IngameController::UpdateState() {
    IngameStateMachine().SMUpdate();
}

void IngameController::LateUpdateState() {
    IngameStateMachine().SMLateUpdate();
}

// The playing state.

StateMachine& IngamePlayingState::PlayingStateMachine() {
    // The sub-states are components on this same object, added once. The helper gives each a typed
    // reference and registers it with the machine, so a new sub-state has to be added here before
    // SetState can find it by name.
    if (!m_playingSM) {
        m_playingSM = tivra::Ref<StateMachine>(Owner().AddComponent<StateMachine>());
        const auto add = [this]<class T>(tivra::Ref<T>& state) {
            state = tivra::Ref<T>(Owner().AddComponent<T>());
            m_playingSM->AddState(state.TryGet());
        };
        add(m_playingReadyState);
        add(m_playingRollState);
        add(m_playingLockState);
        add(m_playingRoundEndState);
        add(m_playingHandOverState);
        add(m_playingLoadingState);
    }
    return *m_playingSM;
}

std::string IngamePlayingState::SubStateName() {
    State* current = PlayingStateMachine().CurrentState();
    return current ? current->m_stateName : "";
}

void IngamePlayingState::EnterState(State* previous) {
    Root().View().SetPlayingOrientation(Root().m_UIOrientation);
    GameState::EnterState(previous);
    // The warnings start over on every entry, a resume included: coming back with 20 seconds left,
    // the first update passes the 60 and the 30 second marks together and vibrates twice.
    m_timeWarningState = TimeWarningState::Minute;
    m_last5Seconds = 5;
    Rules().DiceChances();
    // No previous state means a new game; a return from the pause arrives with one and skips this
    // setup, so the card, the tempo and the sub-state are left as they were.
    if (!previous) {
        // A game after another in the same launch starts with the last one's card still in the store, full.
        m_updateTimerUI = true;
        if (GameManager* game = Root().m_gameManager.TryGet()) {
            game->ResetTempo();
        }
        Root().View().SetLightPattern(PatternEffectType::Default);
        Rules().SetBarDefaults();
        Root().View().SetBarDefaults();
        PlayingStateMachine().SetState("IngamePlayingLoadingState");
    }
    // This flag gates the warnings and the time-out as well, so a resume with the whole card
    // locked leaves them as they stood.
    if (!Rules().IsAllScoresLocked()) {
        m_updateTimerUI = true;
    }
    Rules().BeginPlay();
    Root().View().PauseBarAnimation(false);
    Root().View().Refresh();
}

void IngamePlayingState::ExitState() {
    Root().View().PauseBarAnimation(true);
    GameState::ExitState();
}

void IngamePlayingState::UpdateState() {
    GameState::UpdateState();
    PlayingRules& rules = Rules();
    TivProto::ProtoTimer* clock = Clock(Root());
    if (clock && clock->IsConfigured() && m_updateTimerUI) {
        const float s = clock->TimeRemainingSeconds();
        if (s <= 60 && m_timeWarningState == TimeWarningState::Minute) {
            m_timeWarningState = TimeWarningState::HalfMinute;
            Root().Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Failure);
        }
        if (s <= 30 && m_timeWarningState == TimeWarningState::HalfMinute) {
            m_timeWarningState = TimeWarningState::Last;
            Root().Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Failure);
        }
        // Only the mark at 5 seconds gives the sound and the vibration. The marks from 4 to 1 are
        // just counted off, at most one a frame, until the counter reaches 0.
        if (m_timeWarningState == TimeWarningState::Last && m_last5Seconds > 0 && s <= float(m_last5Seconds)) {
            if (m_last5Seconds == 5) {
                Root().PlaySound("GameTimeWarning");
                Root().Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Failure);
            }
            --m_last5Seconds;
        }
        // Time runs out only between spins, with no bonus on show.
        if (s <= 0 && (IsLockState() || SubStateName() == "IngamePlayingReadyState") && !rules.BonusActive()) {
            m_timeWarningState = TimeWarningState::Complete;
            // The type is set before the switch because the round end reads it as it is entered.
            rules.SetEndGame(EndGameType::TimeOut);
            PlayingStateMachine().SetState("IngamePlayingRoundEndState");
        }
    }
    // The bar and the bonus move on before the sub-state runs, so the hand-over's test of whether
    // they are still busy sees this frame's state.
    rules.UpdateBar(tivra::Time::DeltaTime());
    rules.UpdateBonus();
    PlayingStateMachine().SMUpdate();
}

void IngamePlayingState::LateUpdateState() {
    GameState::LateUpdateState();
    PlayingStateMachine().SMLateUpdate();
}

bool IngamePlayingState::IsGameOver() {
    return SubStateName() == "IngamePlayingRoundEndState";
}

bool IngamePlayingState::IsLockState() {
    return SubStateName() == "IngamePlayingLockState";
}

bool IngamePlayingState::IsRollState() {
    return SubStateName() == "IngamePlayingRollState";
}

bool IngamePlayingState::IsHandOverState() {
    return SubStateName() == "IngamePlayingHandOverState";
}

bool IngamePlayingState::CanPause() {
    // Paused already, or not in a game at all.
    StateMachine* holder = GetStateMachine();
    if (!holder || !m_playingSM || holder->CurrentState() != this || Root().GetAppState() == nullptr ||
        Root().GetAppState()->m_stateName != "IngameController") {
        return false;
    }
    const std::string sub = SubStateName();
    if (sub.empty() || sub == "IngamePlayingLoadingState" || IsGameOver()) {
        return false;
    }
    if (sub == "IngamePlayingReadyState" && !GettingReadyFinished()) {
        return false;
    }
    // The tutorial's own menu stands in for the pause until the scripts are done.
    if (!IsTutorialComplete()) {
        return false;
    }
    // A full card refuses the pause too, since the coming hand-over ends the game.
    return !Rules().IsAllScoresLocked();
}

bool IngamePlayingState::GettingReadyFinished() {
    // The cast rests on the name alone: the state registered under it must be of this type.
    auto* ready = static_cast<IngamePlayingReadyState*>(PlayingStateMachine().GetState("IngamePlayingReadyState"));
    return ready && ready->m_getingReadyFinished;
}

void IngamePlayingState::PausePressed() {
    if (!CanPause()) {
        return;
    }
    tivra::Log::Info("PAUSING");
    if (StateMachine* holder = GetStateMachine()) {
        holder->SetState("IngamePausedState");
    }
}

void IngamePlayingState::NewRoundInit() {
    Rules().ClearScoreLocks();
    UpdatePowerupUI();
}

void IngamePlayingState::UpdatePowerupUI() {
    Root().View().UpdatePowerupUI();
}

void IngamePlayingState::InvalidPress() {
    Root().ReportInput("Invalid input", "", "");
}

void IngamePlayingState::OnRollPressed() {
    PlayingRules& rules = Rules();
    // Outside ready and lock the rules still get the press, so that it is reported. In the right
    // sub-state but with the button off, it is dropped silently, without the spin sound.
    if (rules.subState != SubState::Ready && rules.subState != SubState::Lock) {
        rules.RollPressed();  // reported as a press in the wrong state
        return;
    }
    if (!rules.RollButtonInteractable()) {
        return;
    }
    Root().PlaySound(Root().m_gameAudio.m_spinSound);
    rules.RollPressed();
}

IngamePlayingReadyState* IngamePlayingState::ReadyState() {
    // Called for its effect: the reference below is empty until the machine has been built.
    PlayingStateMachine();
    return m_playingReadyState.TryGet();
}

void IngamePlayingState::StartReadyTimer() {
    IngamePlayingReadyState* ready = ReadyState();
    // A call that comes after the count has ended, or in another sub-state, must not begin the
    // countdown again in the middle of a hand.
    if (ready && PlayingStateMachine().CurrentState() == ready && !ready->m_getingReadyFinished) {
        ready->StartReadyTimer();
    }
}

void IngamePlayingState::FinishGettingReady() {
    if (IngamePlayingReadyState* ready = ReadyState()) {
        ready->FinishGettingReady(false);
    }
}

void IngamePlayingState::SkipGettingReady() {
    if (auto* ready =
            static_cast<IngamePlayingReadyState*>(PlayingStateMachine().GetState("IngamePlayingReadyState"))) {
        ready->SkipGettingReady();
    }
}

// The pause.

void IngamePausedState::EnterState(State* previous) {
    Root().View().SetPauseOrientation(Root().m_UIOrientation);
    GameState::EnterState(previous);
    quitting = false;
    TivProto::ProtoTimer* clock = Clock(Root());
    if (clock) {
        // Asked for before IsPaused is read below: the clock may run on when no allowance is left,
        // and its answer decides which sounds stop.
        clock->PauseTimer();
    }
    // Scaled time stands still: the hand-over, the effects and every scaled timer wait for the resume.
    tivra::Time::SetTimeScale(0);
    Root().SetParentLayersAlpha(0);
    Root().SetParentLayersBlocksRaycasts(false);
    Root().View().ShowPause(true);
    // With pause time left every sound stops; without it the clock runs on and only the reels fall quiet.
    m_audioPaused = clock && clock->IsPaused();
    if (m_audioPaused) {
        Root().PauseAllSounds(true);
    } else {
        Root().PauseSlotLoops(true);
    }
    m_pauseWarningState = IngamePlayingState::TimeWarningState::Minute;
    updateTimer = updateRate;
    Root().View().TutorialFocus(false);
}

void IngamePausedState::ExitState() {
    // The resume, the time running out and the exit button all leave through here, so what
    // EnterState took away (time, layers, raycasts, sounds) is given back in one place.
    GameState::ExitState();
    // With the tutorial's dialog up the clock stays paused: it resumes by itself once the allowance is spent.
    if (TivProto::ProtoTimer* clock = Clock(Root()); clock && clock->IsPaused() && !Root().View().TutorialShowing()) {
        clock->ResumeTimer();
    }
    Root().View().ShowPause(false);
    Root().SetParentLayersAlpha(1);
    Root().SetParentLayersBlocksRaycasts(true);
    tivra::Time::SetTimeScale(1);
    // Both pauses are lifted whichever one was made, because the allowance may have run out
    // meanwhile and swapped the full pause for the reels' own.
    Root().PauseAllSounds(false);
    Root().PauseSlotLoops(false);
    m_audioPaused = false;
    Root().View().TutorialFocus(true);
}

void IngamePausedState::UpdateState() {
    TivProto::ProtoTimer* clock = Clock(Root());
    if (!clock) {
        return;
    }
    // Counted in updates and not in seconds, so it works while scaled time stands still. With an
    // updateRate of 10, ten updates count down and the eleventh refreshes the screen.
    if (updateTimer < 1) {
        updateTimer = updateRate;
        UpdateTimer();
    } else {
        --updateTimer;
    }
    // The allowance ran out under the open screen: the clock has resumed, and the sounds go on but the reels.
    if (m_audioPaused && !clock->IsPaused()) {
        Root().PauseAllSounds(false);
        Root().PauseSlotLoops(true);
        m_audioPaused = false;
    }
    using Warning = IngamePlayingState::TimeWarningState;
    const float s = clock->TimeRemainingSeconds();
    // One warning a frame: a pause opened late gives the marks it has passed on consecutive frames.
    if (s <= 60 && m_pauseWarningState == Warning::Minute) {
        m_pauseWarningState = Warning::HalfMinute;
        Warn();
    } else if (s <= 30 && m_pauseWarningState == Warning::HalfMinute) {
        m_pauseWarningState = Warning::Last;
        Warn();
    } else if (m_pauseWarningState == Warning::Last && m_last5Seconds != 0 && s <= float(m_last5Seconds)) {
        --m_last5Seconds;
        Warn();
    }
    // With the allowance spent the clock runs on under the open screen; the game time running out ends the pause.
    if (s <= 0) {
        OutOfTimeExit();
    }
}

void IngamePausedState::UpdateTimer() {
    // A spent allowance ends this pause's warnings; the screen reads the clock for its header and times.
    if (TivProto::ProtoTimer* clock = Clock(Root()); clock && clock->PauseTimeRemaining() <= 0) {
        m_pauseWarningState = IngamePlayingState::TimeWarningState::Complete;
    }
    Root().View().Refresh();
}

void IngamePausedState::Warn() {
    Root().Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Failure);
    Root().PlaySound("GameTimeWarning");
}

void IngamePausedState::OutOfTimeExit() {
    // The tutorial goes before the resume, since ExitState leaves a paused clock alone while the
    // tutorial shows. No end type is set here: the playing state finds the time at 0 and ends the
    // game itself between spins.
    Root().View().TutorialHide();
    Root().View().HideRules();
    ResumePressed();
}

void IngamePausedState::ResumePressed() {
    if (StateMachine* holder = GetStateMachine()) {
        holder->SetState("IngamePlayingState");
    }
}

void IngamePausedState::ExitButtonPressed() {
    // One press is enough: the flag is cleared only when the pause is entered again, so neither
    // the completion nor the return to the host is asked for twice.
    if (quitting) {
        return;
    }
    quitting = true;
    StateMachine* holder = GetStateMachine();
    IngamePlayingState* playing =
        holder ? dynamic_cast<IngamePlayingState*>(holder->GetState("IngamePlayingState")) : nullptr;
    // Leaving the machine takes the panel down, gives the screens back and lets time run again.
    if (holder) {
        holder->SetState(static_cast<State*>(nullptr));
    }
    // The button takes no second press.
    if (tivra::Button* exit = ExitButton()) {
        exit->interactable = false;
    }
    // The game's music fades away, whether the scores follow or the host takes over.
    Root().StopInGameMusic(true);
    // A quit reports its completion here; the round end returns before its own report for that
    // type, so the game is completed once.
    Root().GameComplete(true);
    if (Root().DataConfig->SkipEndScreen.Get()) {
        Start(DelayedReturnToContainer());
    } else {
        Rules().SetEndGame(EndGameType::Quit);
        // The in-game machine has no current state by now and so no longer updates the playing
        // state. Its round end is therefore entered directly, and for a quit that goes on to the
        // scores from within its EnterState.
        if (playing) {
            playing->PlayingStateMachine().SetState("IngamePlayingRoundEndState");
        }
    }
    // Looping effects (the reels' loops) stop at once.
    Root().StopSlotLoops();
    if (Tivra3PrimeAppKit::AudioManager* audio = Root().m_audioManager.TryGet()) {
        audio->StopAllInSubBus("effects", true);
    }
    if (Root().View().TutorialShowing()) {
        Root().View().TutorialHide();
    }
}

tivra::Button* IngamePausedState::ExitButton() {
    if (!m_exitButton) {
        m_exitButton = tivra::Ref<tivra::Button>(Root().View().PauseExitButton());
    }
    return m_exitButton.TryGet();
}

tivra::Routine IngamePausedState::DelayedReturnToContainer() {
    // Real seconds, so that the wait does not depend on the time scale the pause changes.
    co_await tivra::WaitRealSeconds(0.5);
    Root().ReturnToContainer();
}

// The scores.

namespace {
// A new best's label turns to this yellow.
constexpr tivra::Color kNewBestColor{1, 0.92156863f, 0.015686275f, 1};
}  // namespace

void IngameScoresState::EnterState(State* previous) {
    auto& root = Root();
    root.View().SetScoresOrientation(root.m_UIOrientation);
    GameState::EnterState(previous);
    root.View().ShowGame(false);
    root.PlayMusic(root.m_gameAudio.m_scoresMusic, 0.5f);
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // The paid re-entry, for hosts that allow it; its dismissal gives the buttons back.
    display.playAgainShown = sdk && sdk->IsFrictionlessReentryAllowed();
    if (display.playAgainShown) {
        display.playAgainMessage = "$" + sdk->GetFrictionlessReentryPrice("0.00");
        // Added once, however often the scores are entered. The callback holds a reference to the
        // state and not a bare pointer, so a dismissal that comes after the state is gone does
        // nothing.
        if (!reentryListening) {
            reentryListening = true;
            tivra::Ref<IngameScoresState> self(this);
            Root().AddReentryDismissedListener([self] {
                if (IngameScoresState* s = self.TryGet()) {
                    s->OnGameReentryDismiss();
                }
            });
        }
    }
    // The scores come first: the analytics send the values and the sheet counts filled here, and
    // the coins and check marks rely on the same counts later.
    GetScores();
    RunAnalytics();
    TivProto::ProtoTimer* clock = Clock(root);
    Tivra3PrimeAppKit::Localization* loc = root.m_localization.TryGet();
    display.description =
        clock && clock->TimerStopped() ? (loc ? loc->Translate("Game Complete") : "Game Complete") : "";
    display.usePairs = root.DataConfig->UsePairs.Get();
    m_scoreTimer = 0;
    m_countUpDelayTimer = 0;
    display.upperChecks.fill(false);
    // The lower sheet has nine lines with pairs and seven without. CoinEarned takes the size of
    // this list as the count that makes the sheet full, so both follow the one setting.
    display.lowerChecks.assign(display.usePairs ? 9 : 7, false);
    display.coins.fill(false);
    display.todayCrown = display.allTimeCrown = false;
    display.finalPulse = false;
    display.buttonsInteractable = true;
    m_triggereddNewAllTimeFX = m_triggereddNewDailyFX = false;
    m_currentScoreDisplay = CurrentScoreDisplay::UpperSheet;
    root.View().ShowScores(display, root.DataConfig->TUT.Get() != 0);
}

void IngameScoresState::GetScores() {
    auto& root = Root();
    m_endGameScore = root.ValueStore() ? root.ValueStore()->GetInt("score", 0) : 0;
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // The old bests are kept as numbers beside their formatted labels, because PassBests compares
    // the climbing score with them and then writes over the labels.
    m_oldBestAllTimeScore = sdk ? int(sdk->GetHighScoreGetter().GetLifetimeHighscore()) : 0;
    m_oldBestTodayScore = sdk ? int(sdk->GetHighScoreGetter().GetDailyHighscore()) : 0;
    display.values.fill("0");
    display.bestsShown = root.DataConfig->TUT.Get() == 0;
    display.bestToday = tivra::Format("{0:N0}", m_oldBestTodayScore);
    display.bestAllTime = tivra::Format("{0:N0}", m_oldBestAllTimeScore);
    display.bestTodayColor = display.bestAllTimeColor = tivra::Color::White();
    PlayingRules& rules = Rules();
    // Indexed by the display line, so the order must follow CurrentScoreDisplay. The two sheet
    // calls also fill the completed counts as they run. The last two entries stay 0: the final
    // line takes m_endGameScore instead, and the high score line shows no number.
    m_scoreValues = {GetUpperScore(),
                     GetLowerScore(),
                     rules.AccumulatedBonus(BonusScoreType::FullSheet),
                     rules.AccumulatedBonus(BonusScoreType::Powerup),
                     rules.AccumulatedBonus(BonusScoreType::Time),
                     rules.AccumulatedBonus(BonusScoreType::MultiFiveOAK),
                     0,
                     0};
}

bool IngameScoresState::GetSlotFilledState(int category) {
    return Rules().GetSlotFilledState(category);
}

int IngameScoresState::GetUpperScore() {
    // The number of completed lines comes back through the pointer, so m_upperSheetCompleted is
    // out of date until this has run.
    return Rules().SheetScore(true, &m_upperSheetCompleted);
}

int IngameScoresState::GetLowerScore() {
    return Rules().SheetScore(false, &m_lowerSheetCompleted);
}

void IngameScoresState::RunAnalytics() {
    auto& root = Root();
    PlayingRules& rules = Rules();
    TivProto::ProtoTimer* clock = Clock(root);
    root.SetSummary("Score_FinalScore", m_endGameScore);
    root.SetSummary("Score_TopBonus", m_scoreValues[0]);
    root.SetSummary("Score_FullCardBonus", m_scoreValues[2]);
    root.SetSummary("Score_PowerUpBonus", m_scoreValues[3]);
    root.SetSummary("Time_RemainingSeconds",
                    clock ? tivra::SaturatingToInt(std::ceil(clock->TimeRemainingSeconds())) : 0);
    // The configured allowance, as the analytics have always counted it.
    root.SetSummary("Time_PauseRemainingSeconds", tivra::SaturatingToInt(std::ceil(root.DataConfig->PauseTime.Get())));
    root.SetSummary("Score_TimeBonus", m_scoreValues[4]);
    root.SetSummary("Score_QuintiroBonus", m_scoreValues[5]);
    for (int t = 0; t < 6; ++t) {
        root.SetSummary(std::string("Score_") + Name(ScoreType(t)), rules.CellValue(t));
    }
    root.SetSummary("Score_UpperSheetCount", m_upperSheetCompleted);
    // The lower categories start at 6 and end at the number the rules count, so a category beyond
    // that sends no field.
    for (int t = 6; t < rules.CountedCategories(); ++t) {
        root.SetSummary(std::string("Score_") + Name(ScoreType(t)), rules.CellValue(t));
    }
    root.SetSummary("Score_LowerSheetCount", m_lowerSheetCompleted);
    root.SendAnalyticsData();
}

bool IngameScoresState::CoinEarned(int line) const {
    switch (CurrentScoreDisplay(line)) {
        case CurrentScoreDisplay::UpperSheet:
            return m_upperSheetCompleted >= 6;
        case CurrentScoreDisplay::LowerSheet:
            return m_lowerSheetCompleted >= int(display.lowerChecks.size());
        case CurrentScoreDisplay::CompletionBonus:
            // Two full sheets are not enough for this coin; the upper sheet's bonus must have been
            // earned as well. The cast is there because Rules is not const, and the bonus is only
            // read.
            return m_upperSheetCompleted >= 6 && m_lowerSheetCompleted >= int(display.lowerChecks.size()) &&
                   const_cast<IngameScoresState*>(this)->Rules().AccumulatedBonus(BonusScoreType::UpperFullSheet) >= 1;
        case CurrentScoreDisplay::PowerUpBonus:
        case CurrentScoreDisplay::TimeBonus:
        case CurrentScoreDisplay::QuintiroBonus:
            return m_scoreValues[size_t(line)] >= 1;
        default:
            return false;
    }
}

void IngameScoresState::UpdateState() {
    // The count stands still until m_runScore is set. The skip below depends on it too, so a touch
    // made before the count begins skips nothing.
    if (m_runScore && m_currentScoreDisplay != CurrentScoreDisplay::Complete) {
        RunScoreDisplay(m_currentScoreDisplay);
    }
    if (tivra::Input::FingerCount() > 0 || tivra::Input::KeyPressed("Space") ||
        tivra::Input::MouseButtonPressed(tivra::MouseButton::Left)) {
        SkipScoreCountup();
    }
    Root().View().RefreshScores(display);
}

void IngameScoresState::LightCheck(bool upper, int index, bool withSound) {
    // A negative index turns into a huge one in the cast, so this test catches it as well.
    if (upper ? size_t(index) >= display.upperChecks.size() : size_t(index) >= display.lowerChecks.size()) {
        return;
    }
    const bool lit = upper ? display.upperChecks[size_t(index)] : bool(display.lowerChecks[size_t(index)]);
    // RunScoreDisplay asks for the same marks again on every frame of the pause; returning here
    // keeps the sound to one for each mark.
    if (lit) {
        return;
    }
    if (upper) {
        display.upperChecks[size_t(index)] = true;
    } else {
        display.lowerChecks[size_t(index)] = true;
    }
    if (withSound) {
        Root().PlaySound(Root().m_gameAudio.m_completeTokenAudio);
    }
}

void IngameScoresState::PassBests(int shown, float deltaTime, bool crowns) {
    const bool tutorial = Root().DataConfig->TUT.Get() != 0;
    struct Best {
        int old;
        std::string* label;
        tivra::Color* color;
        bool* triggered;
        bool* crown;
    };
    const Best bests[] = {{m_oldBestAllTimeScore, &display.bestAllTime, &display.bestAllTimeColor,
                           &m_triggereddNewAllTimeFX, &display.allTimeCrown},
                          {m_oldBestTodayScore, &display.bestToday, &display.bestTodayColor, &m_triggereddNewDailyFX,
                           &display.todayCrown}};
    // A label follows the number only once it is above the old best, and a tie changes nothing:
    // with a best of 1,000 and a final score of 1,500, it starts to move two thirds of the way
    // through the count. Each counted frame takes the colour a further three times the frame's
    // seconds of the way to yellow, a twentieth at 60 frames a second.
    for (const Best& best : bests) {
        if (shown <= best.old) {
            continue;
        }
        // Counting, a tutorial game leaves the hidden bests alone; a skip still gives the vibration.
        if (crowns && tutorial) {
            continue;
        }
        *best.label = tivra::Format("{0:N0}", shown);
        *best.color = tivra::Lerp(*best.color, kNewBestColor, tivra::Clamp01(deltaTime * 3));
        // The vibration and the crown come once for each best, while the label and the colour go
        // on changing with each call.
        if (!*best.triggered) {
            *best.triggered = true;
            Root().Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Success);
            // Skipping gives the vibration but no crown.
            if (crowns) {
                *best.crown = true;
            }
        }
    }
}

// One frame of one line: first the pause, in which a sheet's marks and the line's coin appear,
// then the number's climb from 0 to its value, then the step to the next line.
void IngameScoresState::RunScoreDisplay(CurrentScoreDisplay line) {
    const int d = int(line);
    const float dt = tivra::Time::DeltaTime();
    const bool sheet = line == CurrentScoreDisplay::UpperSheet || line == CurrentScoreDisplay::LowerSheet;
    if (sheet) {
        // The filled count's check marks light one after another during the line's pause.
        const bool upper = line == CurrentScoreDisplay::UpperSheet;
        const int filled = upper ? m_upperSheetCompleted : m_lowerSheetCompleted;
        // With 3 lines filled, the marks light just after 0, a third and two thirds of the pause.
        // A sheet with none skips the loop, so nothing is divided by zero. The loop stands before
        // the pause's own test and so runs once more when the pause is over, which lights any mark
        // a long frame jumped past.
        for (int i = 0; i < filled; ++i) {
            if (m_countUpDelayTimer > float(i) / float(filled) * m_countUpDelayTime) {
                LightCheck(upper, i, true);
            }
        }
    }
    if (m_countUpDelayTimer < m_countUpDelayTime) {
        m_countUpDelayTimer += dt;
        // Tested after the timer has moved, so a single long frame that crosses the whole pause
        // still sets the coin.
        if (m_countUpDelayTimer > 0.8f * m_countUpDelayTime && CoinEarned(d)) {
            display.coins[size_t(d)] = true;
        }
        return;
    }
    if (m_scoreTimer == 1) {
        return;
    }
    // This line has a pause but no number, so the display moves on as soon as the pause is over.
    if (line == CurrentScoreDisplay::HighScoreAnim) {
        DisplayNextScore();
        return;
    }
    const int value = line == CurrentScoreDisplay::FinalScore ? m_endGameScore : m_scoreValues[size_t(d)];
    m_scoreTimer = std::min(1.0f, m_scoreTimer + dt * m_scoreTextTimerMult);
    // The timer runs from 0 to 1 and scales the value: a score of 1,250 shows 625 at 0.5 and
    // exactly 1,250 at 1.
    const int shown = int(tivra::RoundHalfEven(double(m_scoreTimer) * double(value)));
    Tivra3PrimeAppKit::AudioManager* audio = Root().m_audioManager.TryGet();
    if (line == CurrentScoreDisplay::FinalScore && value > 0) {
        // The final line's ticker is started again only when the last one has ended, where the
        // other lines play a tick on every frame.
        if (audio && !m_majorTickerAudio.IsPlaying()) {
            m_majorTickerAudio = audio->PlaySound(Root().m_gameAudio.m_majorScoreTicker);
        }
    } else if (value > 0 && audio) {
        // A tick a frame; a few at once are enough to make the rattle.
        audio->PlaySound(Root().m_gameAudio.m_scoreTicker, 0, 0, 0, 0, 3);
    }
    display.values[size_t(d)] = tivra::Format("{0:N0}", shown);
    if (line == CurrentScoreDisplay::FinalScore) {
        display.finalPulse = true;
        PassBests(shown, dt, true);
    }
    // A line worth 0 ends on its first frame, with its 0 already written, and does not wait for
    // the timer.
    if (m_scoreTimer >= 1 || value == 0) {
        m_majorTickerAudio.StopIfPlayingOrDelayed();
        DisplayNextScore();
    }
}

void IngameScoresState::DisplayNextScore() {
    m_scoreTimer = 0;
    m_countUpDelayTimer = 0;
    // Held at Complete, where UpdateState stops asking for lines.
    m_currentScoreDisplay =
        CurrentScoreDisplay(std::min(int(m_currentScoreDisplay) + 1, int(CurrentScoreDisplay::Complete)));
}

// Puts the whole count at its end in one call: numbers, marks, coins and bests, from whichever
// line it had reached. It may be called on every frame a finger is down, as it returns once the
// count is off.
void IngameScoresState::SkipScoreCountup() {
    if (!m_runScore) {
        return;
    }
    m_scoreTimer = 1;
    m_countUpDelayTimer = 0;
    for (int d = 0; d < 6; ++d) {
        display.values[size_t(d)] = tivra::Format("{0:N0}", m_scoreValues[size_t(d)]);
    }
    display.values[6] = tivra::Format("{0:N0}", m_endGameScore);
    for (int i = 0; i < m_upperSheetCompleted; ++i) {
        LightCheck(true, i, false);
    }
    // Only the lower sheet's marks sound here, and only those not yet lit.
    for (int i = 0; i < m_lowerSheetCompleted; ++i) {
        LightCheck(false, i, true);
    }
    for (int d = 0; d < 6; ++d) {
        // A coin already shown is kept, and the remaining lines gain theirs by the same test the
        // count uses.
        display.coins[size_t(d)] = display.coins[size_t(d)] || CoinEarned(d);
    }
    m_majorTickerAudio.StopIfPlayingOrDelayed();
    display.finalPulse = true;
    PassBests(m_endGameScore, tivra::Time::DeltaTime(), false);
    m_runScore = false;
    m_currentScoreDisplay = CurrentScoreDisplay::Complete;
}

void IngameScoresState::ExitButtonPressed() {
    // The count is brought to its end first, so the screen left standing while the host takes over
    // shows the full result.
    if (m_runScore) {
        SkipScoreCountup();
    }
    Root().View().HideCoinMound();
    display.buttonsInteractable = false;
    Root().View().RefreshScores(display);
    Root().ReturnToContainer();
}

void IngameScoresState::OnClickPlayAgainButton() {
    // The buttons stay off until the re-entry is dismissed, when OnGameReentryDismiss turns them
    // on again.
    display.buttonsInteractable = false;
    Root().View().RefreshScores(display);
    Root().PlaySameTournamentAgain();
}

void IngameScoresState::OnGameReentryDismiss() {
    display.buttonsInteractable = true;
    Root().View().RefreshScores(display);
}

// The playing sub-states.

void IngamePlayingLoadingState::EnterState(State* previous) {
    Rules().subState = SubState::Loading;
    auto& root = Root();
    DataLockerConfig& config = *root.DataConfig;
    root.View().InitializeScoreLayouts(config.UsePairs.Get());
    root.View().InitializeTray(config.MaxPowerups.Get());
    if (TivProto::ProtoTimer* clock = Clock(root)) {
        auto* self = &root;
        // The pregame time is the countdown's length and a moment and a half for the cabinet to settle.
        auto* ready =
            GetStateMachine()
                ? static_cast<IngamePlayingReadyState*>(GetStateMachine()->GetState("IngamePlayingReadyState"))
                : nullptr;
        // A countdown of 3 gives a pregame time of 4.5 seconds. The length is read from the ready
        // state so that the clock and the count on screen agree; 3 stands in when there is no
        // machine to ask.
        const double countDown = ready ? ready->m_countDownLength : 3;
        // The callbacks hold a plain pointer to the root, so the root has to outlive the clock or
        // the clock's use of them.
        clock->ConfigureTimer(
            config.GameTime.Get(), config.PauseTime.Get(), countDown + 1.5, [self] { self->OnPreGameTimeComplete(); },
            [self] { self->GameOver(); }, [self] { self->OnLoseFocus(); }, nullptr, 999999);
    }
    // The lists and the empty inventory are in place before the switch below, since the ready
    // state starts the game as it is entered.
    Rules().m_multiplierUI.GenerateList();
    if (config.ExtraHandsSelectedFieldsMax.Get() > 0) {
        Rules().m_extraHandsUI.GenerateList();
    }
    Rules().ClearPowerupInventory();
    if (StateMachine* machine = GetStateMachine()) {
        machine->SetState("IngamePlayingReadyState");
    }
}

void IngamePlayingReadyState::EnterState(State* previous) {
    PlayingRules& rules = Rules();
    rules.subState = SubState::Ready;
    auto& root = Root();
    // There are two ways in. From loading, the game is set up and then waits with its reels
    // turning until the menu starts the count. From a hand-over, the next hand is dealt and rolled
    // without waiting for a press.
    if (previous && previous->m_stateName == "IngamePlayingLoadingState") {
        // A countdown left from an earlier game is given back first, so that it cannot end the new
        // one's wait.
        if (m_gettingReadyTimer) {
            root.m_safeTimerManager->ReleaseTimer(m_gettingReadyTimer);
            m_gettingReadyTimer = nullptr;
        }
        // A tutorial run whose pregame time is already over goes on without the countdown's screen.
        TivProto::ProtoTimer* clock = root.gameTimer.TryGet();
        const bool pregameOver = clock && clock->IsConfigured() && clock->PreGameTimeRemaining() <= 0;
        if (root.DataConfig->TUT.Get() == 0 || !pregameOver) {
            m_getingReadyFinished = false;
            root.View().ShowGettingReady(true, m_countDownLength);
        }
        rules.ClearDiceSlots();
        rules.ClearScoreLocks();
        rules.ClearUnusedPairs();
        rules.StartGame();
        // The hands counter, when the game has a hand limit, with the points to the first extra hand unless the
        // extra hands come from the roulette.
        if (const int hands = root.DataConfig->HandCount.Get(); hands != 0) {
            // Both hand counters are set together, so a second game does not begin with the first
            // one's count on show.
            root.View().UpdateMaxRounds(hands, true);
            root.View().UpdateCurrentRound(0, true);
            const int step = root.DataConfig->ExtraHandThreshold.Get();
            if (root.DataConfig->ExtraHandsSelectedFieldsMin.Get() == 0 &&
                root.DataConfig->ExtraHandsSelectedFieldsMax.Get() == 0 && step > 0) {
                root.View().HandProgress(0, step, 0, step);
            }
        }
        root.View().IdleSpinReels();
        root.View().Refresh();
        // The menu starts the countdown (or the tutorial) once the cabinet has stood a moment.
        return;
    }
    rules.GenerateHand();
    rules.ClearDiceSlots();
    root.View().ClearReels();
    root.View().Refresh();
    TivProto::ProtoTimer* clock = root.gameTimer.TryGet();
    // A missing clock does not hold the roll back, but a stopped one does: the hand is then dealt
    // and left standing.
    if (!clock || !clock->TimerStopped()) {
        rules.RollPressed();
    }
}

void IngamePlayingReadyState::ReleaseReadyTimer() {
    if (m_gettingReadyTimer) {
        Root().m_safeTimerManager->ReleaseTimer(m_gettingReadyTimer);
        // Emptied with the release, because the timer belongs to the manager again, and
        // OnReadyTimerFinished takes a null here to mean that no count is running.
        m_gettingReadyTimer = nullptr;
    }
}

void IngamePlayingReadyState::StartReadyTimer() {
    auto& root = Root();
    // Starting again replaces a count already under way, so two timers never count for the same
    // game.
    ReleaseReadyTimer();
    m_gettingReadyTimer = root.m_safeTimerManager->GetNewUnsafeTimer(1.0f, false);
    if (root.DataConfig->TUT.Get() != 0) {
        return;  // the skip button starts a tutorial run
    }
    root.PlaySound(root.m_gameAudio.m_startGameCountInSound);
    // The callback holds a reference and not a bare pointer, so a count that outlasts this state
    // calls nothing.
    auto self = tivra::Ref<IngamePlayingReadyState>(this);
    m_gettingReadyTimer->SetCallback(
        [self](const Tivra3PrimeAppKit::SafeTimer::Params& parameters) {
            if (IngamePlayingReadyState* ready = self.TryGet()) {
                ready->OnReadyTimerFinished(parameters);
            }
        },
        m_countDownLength);
}

void IngamePlayingReadyState::OnReadyTimerFinished(const Tivra3PrimeAppKit::SafeTimer::Params&) {
    // Finishing early does not release the timer, so its later calls still arrive; dropping them
    // here keeps the number from showing again over the game.
    if (m_getingReadyFinished || !m_gettingReadyTimer) {
        return;
    }
    const int left = m_gettingReadyTimer->CallsRemaining();
    Root().View().ShowGettingReady(true, left);
    // The sound given at the start is repeated for each number still to come, and at 0 the first
    // hand is dealt in place of another one.
    if (left > 0) {
        Root().PlaySound(Root().m_gameAudio.m_startGameCountInSound);
    } else {
        FinishGettingReady(false);
    }
}

void IngamePlayingReadyState::FinishGettingReady(bool manual) {
    if (m_getingReadyFinished) {
        return;
    }
    // Set before the rest, because the timer, the menu and a skip can each end the wait, and only
    // the first of them may deal.
    m_getingReadyFinished = true;
    if (TivProto::ProtoTimer* clock = Root().gameTimer.TryGet()) {
        clock->SkipPreGameTimer(manual);
    }
    PrepareGame();
}

void IngamePlayingReadyState::PrepareGame() {
    PlayingRules& rules = Rules();
    Root().View().ShowGettingReady(false, 0);
    Root().View().ShowTooltipPanel(true);
    // The playing state clears the score locks and brings the power-up display up to date with
    // them; without it the locks alone are cleared.
    if (IngamePlayingState* playing = Root().PlayingState()) {
        playing->NewRoundInit();
    } else {
        rules.ClearScoreLocks();
    }
    rules.GenerateHand();
    // The tutorial starts after the hand has been generated and before the first roll, so its
    // script is in place when the reels go.
    if (Root().DataConfig->TUT.Get() == 1) {
        if (IngamePlayingState* playing = Root().PlayingState()) {
            playing->StartTutorial();
        }
    }
    rules.ClearDiceSlots();
    // Set just before the roll, since a roll pressed in a sub-state other than ready or lock
    // counts as a press in the wrong state.
    rules.subState = SubState::Ready;
    rules.RollPressed();
    Root().View().ShowHandOver(false);
    Root().View().Refresh();
}

void IngamePlayingRollState::EnterState(State* previous) {
    PlayingRules& rules = Rules();
    rules.subState = SubState::Roll;
    // The reels that spin now take their power-up kind as they are sent toward a power-up face.
    const std::string values = rules.SlotValues();
    const std::string locks = rules.SlotLocks();
    // A slot beyond the end of the lock string counts as unlocked. With values 37721 and locks
    // 00100, slot 1 gets a power-up and slot 2 does not, as its 7 is locked. This comes before
    // SpinReels, so each kind is known when its reel starts.
    for (size_t s = 0; s < values.size(); ++s) {
        if (values[s] == '7' && (s >= locks.size() || locks[s] == '0')) {
            rules.CreatePowerupFor(int(s));
        }
    }
    Root().View().SetLightPattern(PatternEffectType::Roll);
    Root().View().SpinReels();
    Root().View().Refresh();
}

void IngamePlayingRollState::UpdateState() {
    PlayingRules& rules = Rules();
    // The multiplier and the roulette are moved on before the reels are tested, so they still get
    // their update on the frame that ends the roll.
    rules.m_multiplierUI.UpdateMultiplier();
    if (rules.ExtraHandRouletteOn()) {
        rules.m_extraHandsUI.UpdateExtraHands();
    }
    // The reels' own animation decides how long the roll lasts; no timer is kept here.
    if (!Root().View().ReelsAnimating()) {
        if (StateMachine* machine = GetStateMachine()) {
            machine->SetState("IngamePlayingLockState");
        }
    }
}

void IngamePlayingRollState::ExitState() {
    // Both are ended whatever they were doing, the roulette even when the game does not use it, so
    // neither runs on into the lock.
    Rules().m_multiplierUI.ForceEnd();
    Rules().m_extraHandsUI.ForceEnd();
}

void IngamePlayingLockState::EnterState(State* previous) {
    PlayingRules& rules = Rules();
    rules.subState = SubState::Lock;
    if (!rules.IsAllLowerScoresLocked()) {
        // Decoration only: the engine's unseeded draw picks the end-of-roll lights.
        Root().View().SetLightPattern(
            PatternEffectType(int(PatternEffectType::EndOfRollA) + tivra::UnseededRandom::Range(0, 3)));
    }
    // The bonuses go on before the score is worked out and the view refreshed; leaving the lock
    // makes the matching call with false.
    rules.AwardScoreBonuses(true);
    rules.CalculateScore(int(ScoreType::Count));
    Root().View().UpdatePowerupUsability();
    Root().View().Refresh();
}

void IngamePlayingLockState::ExitState() {
    Rules().AwardScoreBonuses(false);
    // Presses on the reels are dropped with the lock, so none is left over for the next sub-state.
    Root().View().ClearReelInput();
}

void IngamePlayingHandOverState::EnterState(State* previous) {
    Rules().subState = SubState::HandOver;
    // The hand is counted as the hand-over begins, so the round shown here, and the hand limit
    // tested in UpdateState, already include it.
    Rules().IncrementPlayedHands();
    auto& root = Root();
    root.View().UpdateCurrentRound(Rules().PlayedHands(), false);
    // A timer still held from an earlier hand-over goes back to the manager before its pointer is
    // replaced.
    if (m_handOverTimer) {
        root.m_safeTimerManager->ReleaseTimer(m_handOverTimer);
    }
    m_handOverTimer = root.m_safeTimerManager->GetNewSafeTimer(SafeDuration::Of(root.DataConfig->HandOverTime), false);
    root.View().ShowHandOver(true);
    root.View().Refresh();
}

void IngamePlayingHandOverState::UpdateState() {
    PlayingRules& rules = Rules();
    IngamePlayingState* playing = Root().PlayingState();
    // The next step waits until everything has settled: the playing state holds nothing back, the
    // hand-over time is up, no bonus is on show and the bar stands still. With no timer, the time
    // counts as up.
    if ((playing && playing->SuspendHand()) || (m_handOverTimer && !m_handOverTimer->IsFinished()) ||
        rules.BonusActive() || rules.bar.IsAnimating()) {
        return;
    }
    StateMachine* machine = GetStateMachine();
    if (!machine) {
        return;
    }
    // The full card is tested before the hand limit, so a card completed on the last allowed hand
    // can still end as a perfect one. While the tutorial runs, a full card is passed over here,
    // and the hand limit alone decides between an end and another hand.
    if (rules.IsAllScoresLocked() && (!playing || playing->IsTutorialComplete())) {
        // A bonus still pending counts like one already added, as it may not have been credited
        // when the card fills. The better ending needs this bonus and points in the locked
        // categories; otherwise the game ends as plain completed hands.
        const bool upperBonus = rules.AccumulatedBonus(BonusScoreType::UpperFullSheet) > 0 ||
                                rules.PendingBonus(BonusScoreType::UpperFullSheet) > 0;
        rules.SetEndGame(rules.IsAllScoresLockedWithPoints() && upperBonus ? EndGameType::FullHandsComplete
                                                                           : EndGameType::HandsComplete);
        machine->SetState("IngamePlayingRoundEndState");
    } else if (rules.IsAllowedHandsReached()) {
        rules.SetEndGame(EndGameType::HandsComplete);
        machine->SetState("IngamePlayingRoundEndState");
    } else {
        machine->SetState("IngamePlayingReadyState");
    }
}

void IngamePlayingHandOverState::ExitState() {
    Root().View().ShowHandOver(false);
    // The pointer is emptied with the release, so that the next entry does not hand the same timer
    // back a second time.
    if (m_handOverTimer) {
        Root().m_safeTimerManager->ReleaseTimer(m_handOverTimer);
        m_handOverTimer = nullptr;
    }
}

void EndGamePlaceHolderUI::Show(SystemManager& root, EndGameType endGameType) {
    // Both steps are reset on each showing, or a second game's ending would skip the clearing of
    // the effects and the coins' hand-over.
    m_coinsStarted = false;
    m_coinsStopped = false;
    root.StopInGameMusic(true);
    root.View().ShowEndPlaceholder(endGameType);
    // The old timer goes first because a quit sets no new one. EndScreenFinished then stays false,
    // and the round end does not ask it in that case.
    if (m_safeTimer) {
        root.m_safeTimerManager->ReleaseTimer(m_safeTimer);
        m_safeTimer = nullptr;
    }
    // A perfect card goes straight on to the scores; the other ends show their banner for the configured time.
    if (endGameType == EndGameType::FullHandsComplete) {
        m_safeTimer = root.m_safeTimerManager->GetNewUnsafeTimer(0, true);
    } else if (endGameType != EndGameType::Quit) {
        m_safeTimer = root.m_safeTimerManager->GetNewSafeTimer(SafeDuration::Of(root.DataConfig->EndGameTime), true);
    }
}

bool EndGamePlaceHolderUI::EndScreenFinished(SystemManager& root) {
    // The banner's time and the end effect's own end, whichever comes later.
    if (!m_safeTimer || !m_safeTimer->IsFinished() || !root.View().EndEffectComplete()) {
        return false;
    }
    // The effects go first; the coins move into the score screen on the next frame.
    if (!m_coinsStarted) {
        m_coinsStarted = true;
        root.View().ClearEffects();
        return false;
    }
    if (!m_coinsStopped) {
        // Marks the hand-over as done, so asking again returns true without moving the coins a
        // second time.
        m_coinsStopped = true;
        // Without the end screen there is no score screen for the coins to move into, so they are
        // left where they are.
        if (!root.DataConfig->SkipEndScreen.Get()) {
            root.View().HandOverCoinMound();
        }
    }
    return m_coinsStopped;
}

void IngamePlayingRoundEndState::EnterState(State* previous) {
    PlayingRules& rules = Rules();
    rules.subState = SubState::RoundEnd;
    m_ReturnToContainerCompleted = false;
    auto& root = Root();
    if (TivProto::ProtoTimer* clock = root.gameTimer.TryGet()) {
        // The clock is stopped before anything goes on to the scores, which read its remaining
        // seconds for the analytics and show the game as complete only when it has stopped.
        clock->StopTimer();
    }
    root.View().SetTimerDisplayNormal();
    root.StopSlotLoops();
    // A power-up in the middle of its use is called off before the tray is shut, so it cannot act
    // on a finished card.
    rules.CancelPowerup();
    root.View().ForceDeactivateTray();
    root.View().Refresh();
    const EndGameType type = rules.EndGame();
    placeholder.Show(root, type);
    root.SetSummary("GameFinish_Type", std::string(Name(type)));
    // A quit shows no banner to wait for. The flag is set first, so UpdateState has nothing left
    // to do, and the scores open within this same call.
    if (type == EndGameType::Quit) {
        m_ReturnToContainerCompleted = true;
        if (auto* controller = dynamic_cast<IngameController*>(root.GetAppState())) {
            controller->IngameStateMachine().SetState("IngameScoresState");
            // The current state is read straight after the switch, so the count starts only if the
            // scores have really been entered; otherwise the cast gives null and nothing is run.
            if (auto* scores = dynamic_cast<IngameScoresState*>(controller->IngameStateMachine().CurrentState())) {
                scores->RunScoreCount();
            }
        }
        return;
    }
    root.GameComplete(false);
}

void IngamePlayingRoundEndState::ExitState() {
    if (Tivra3PrimeAppKit::AudioManager* audio = Root().m_audioManager.TryGet()) {
        // Everything still sounding is stopped on the way out, so a following game starts in
        // silence.
        audio->StopAll();
    }
    State::ExitState();
}

void IngamePlayingRoundEndState::UpdateState() {
    if (m_ReturnToContainerCompleted) {
        return;
    }
    auto& root = Root();
    // Written again on each update until the banner is over, so an end type changed meanwhile
    // still reaches the summary before the scores send it.
    root.SetSummary("GameFinish_Type", std::string(Name(Rules().EndGame())));
    if (!placeholder.EndScreenFinished(root)) {
        return;
    }
    // Set before leaving, so a further update of this state cannot return to the host or open the
    // scores a second time.
    m_ReturnToContainerCompleted = true;
    if (root.DataConfig->SkipEndScreen.Get()) {
        root.ReturnToContainer();
    } else if (auto* controller = dynamic_cast<IngameController*>(root.GetAppState())) {
        controller->IngameStateMachine().SetState("IngameScoresState");
        // The mound is on its way: the count starts with it.
        if (auto* scores = dynamic_cast<IngameScoresState*>(controller->IngameStateMachine().CurrentState())) {
            scores->RunScoreCount();
        }
    }
}

}  // namespace Tivra3PrimeSlotsDice
