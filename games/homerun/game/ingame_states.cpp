/*
 * Runs one game inside the app: entering the controller begins a game through the root and
 * switches an inner state machine to playing, whose updates step the play loop. The loop talks
 * back through the PlayView overrides, which pass display and sound to the root's view and reports
 * to the root itself. A pause switches the inner machine to the paused state and back, and a
 * finished round leads to the results. The playing state looks the loop up through the root on
 * each call, so its updates and presses do nothing while there is none.
 */
#include "games/homerun/game/ingame_states.h"

#include "games/homerun/field/environment_audio.h"

#include <cmath>

#include "engine/core/clock.h"
#include "games/homerun/game/system_manager.h"

namespace Tivra3PrimeBaseball {

namespace {
// Stands in when the root has no view, so callers can use the returned reference without a null
// check. One shared object, built on first use.
PlayView& NoView() {
    static PlayView none;
    return none;
}
ScreensView& NoScreens() {
    static ScreensView none;
    return none;
}
ScreensView& ScreensOf(DerbyRoot* root) {
    return root && root->screens ? *root->screens : NoScreens();
}
// The dynamic_cast passes a null state through and also gives null for a state of another type, so
// callers need a single check.
IngameController* ControllerOf(DerbyRoot* root) {
    return root && root->m_appStateMachine
               ? dynamic_cast<IngameController*>(root->m_appStateMachine->GetState("IngameController"))
               : nullptr;
}
}  // namespace

// The controller.

void IngameController::OnCreate() {
    BaseController::OnCreate();
    m_stateName = "IngameController";
    // The inner machine lives on a child object of its own and is created once, even if this runs
    // with one already set.
    if (!m_ingameStateMachine) {
        m_ingameStateMachine =
            tivra::Ref(Owner().CreateChild("IngameStateMachine")->AddComponent<Tivra3PrimeAppKit::StateMachine>());
    }
}

void IngameController::EnterState(Tivra3PrimeAppKit::State* previousState) {
    BaseController::EnterState(previousState);
    for (auto& state : ingameStates) {
        // States are matched by m_stateName, so entering the controller again does not register
        // them twice. A reference that no longer resolves is skipped.
        if (Tivra3PrimeAppKit::State* s = state.TryGet(); s && !m_ingameStateMachine->GetState(s->m_stateName)) {
            m_ingameStateMachine->AddState(s);
        }
    }
    auto* root = SystemManagerAs<DerbyRoot>();
    auto* playing = dynamic_cast<IngamePlayingState*>(m_ingameStateMachine->GetState("IngamePlayingState"));
    // Without a processed start record no game is begun and the inner machine is left in the state
    // it had.
    if (!root || !playing || !root->startRecordProcessed) {
        return;
    }
    // The game begins before the switch because entering the playing state calls Resumed on the
    // loop the root holds at that moment.
    root->NewGame(*playing).Begin();
    m_ingameStateMachine->SetState("IngamePlayingState");
}

void IngameController::UpdateState() {
    // The inner machine is stepped from here, so the in-game states advance when this controller
    // is updated.
    m_ingameStateMachine->SMUpdate();
}

void IngameController::LateUpdateState() {
    m_ingameStateMachine->SMLateUpdate();
}

// Ranks the score by the first rule that fits, so the order of the tests matters. With the default
// threshold of 100, a daily high of 200 and a lifetime high of 500, a score of 99 is Low, 150
// Normal, 300 DailyHigh and 500 LifetimeHigh. A perfect game wins over all of these.
IngameController::ResultType IngameController::GetResultType() {
    auto* root = SystemManagerAs<DerbyRoot>();
    PlayLoop* loop = root ? root->playLoop.get() : nullptr;
    if (!loop) {
        return ResultType::Normal;
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const int s = loop->Score().GetScore();
    const int d = sdk ? int(sdk->GetHighScoreGetter().GetDailyHighscore()) : 0;
    const int l = sdk ? int(sdk->GetHighScoreGetter().GetLifetimeHighscore()) : 0;
    if (loop->EndGame() == EndGameType::PerfectGame) {
        return ResultType::PerfectGame;
    }
    // A lifetime high of 0 counts as no earlier score, and then neither Low nor a high is given.
    // Because this test comes first, a score under the threshold is Low even if it beats an old
    // high.
    if (s < loop->Context().GetInt("cfg_poorScoreThreshold", 100) && l != 0) {
        return ResultType::Low;
    }
    // Reaching the daily high is enough, but the score must stay below the lifetime high; from
    // there on the next test takes it.
    if (d != 0 && s >= d && l != 0 && s < l) {
        return ResultType::DailyHigh;
    }
    if (l != 0 && s >= l) {
        return ResultType::LifetimeHigh;
    }
    return ResultType::Normal;
}

void IngameController::EndGameAudio() {
    auto* root = SystemManagerAs<DerbyRoot>();
    PlayView& view = root && root->view ? *root->view : NoView();
    using End = EnvironmentAudio::EndGameType;
    End type = End::Normal;
    switch (GetResultType()) {
        case ResultType::Low:
            type = End::Zero;
            break;
        case ResultType::DailyHigh:
            type = End::DailyHigh;
            break;
        case ResultType::LifetimeHigh:
            type = End::LifetimeHigh;
            break;
        case ResultType::PerfectGame:
            // A perfect game in the DailySwing mode has its own cue list.
            type = root && root->Mode() == GameModeType::DailySwing ? End::DailySwingWin : End::Perfect;
            break;
        case ResultType::Normal:
            break;
    }
    // Each cue carries its own delay and is handed to the view at once; the waiting is left to
    // PlaySoundAfter.
    for (const EnvironmentAudio::EndGameCue& cue : EnvironmentAudio::PlayEndGame(type)) {
        view.PlaySoundAfter(cue.name, cue.delay, cue.music);
    }
}

// Playing.

void IngamePlayingState::OnCreate() {
    GameState::OnCreate();
    m_stateName = "IngamePlayingState";
    shownOnlyWhileCurrent = true;
}

DerbyRoot* IngamePlayingState::Root() {
    return SystemManagerAs<DerbyRoot>();
}

// Looked up anew on each call, so a view that the root gains or replaces later is used from then
// on.
PlayView& IngamePlayingState::Shown() {
    DerbyRoot* root = Root();
    return root && root->view ? *root->view : NoView();
}

PlayLoop* IngamePlayingState::Loop() {
    DerbyRoot* root = Root();
    return root ? root->playLoop.get() : nullptr;
}

// Runs at the start of a game as well as after a pause, since both switch to this state; the loop
// gets Resumed in both cases.
void IngamePlayingState::EnterState(Tivra3PrimeAppKit::State* previousState) {
    GameState::EnterState(previousState);
    if (PlayLoop* loop = Loop()) {
        loop->Resumed();
    }
}

void IngamePlayingState::UpdateState() {
    if (PlayLoop* loop = Loop()) {
        loop->Update(tivra::Time::DeltaTime());
    }
}

void IngamePlayingState::LateUpdateState() {
    if (PlayLoop* loop = Loop()) {
        loop->LateUpdate();
    }
}

void IngamePlayingState::HitPressed() {
    // The press counts only while this state is current, so one arriving during a pause or on the
    // results does not reach the loop.
    if (PlayLoop* loop = Loop(); loop && GetStateMachine() && GetStateMachine()->CurrentState() == this) {
        loop->HitPressed();
    }
}

void IngamePlayingState::InvalidPress() {
    if (PlayLoop* loop = Loop()) {
        loop->InvalidPress();
    }
}

void IngamePlayingState::PausePressed() {
    PlayLoop* loop = Loop();
    if (!loop || !GetStateMachine() || GetStateMachine()->CurrentState() != this) {
        return;
    }
    // Once the round is ending the way on is to the results, and a pause would take the machine
    // away from it.
    if (loop->State() == SubState::RoundEnd) {
        return;
    }
    GetStateMachine()->SetState("IngamePausedState");
}

// Goes through PausePressed so that its checks for the current state apply too. GettingReady is
// excluded here but not there: the pause button still works in that phase.
void IngamePlayingState::OnFocusLost() {
    PlayLoop* loop = Loop();
    if (loop && loop->State() != SubState::GettingReady && loop->State() != SubState::RoundEnd) {
        PausePressed();
    }
}

void IngamePlayingState::OnPowerupPressed(int place) {
    if (PlayLoop* loop = Loop()) {
        loop->OnPowerupPressed(place);
    }
}

// Without a root the key itself is returned as the text.
std::string IngamePlayingState::Translate(const std::string& key) {
    DerbyRoot* root = Root();
    return root ? root->Translate(key) : key;
}
void IngamePlayingState::Flyout(FlyoutKind kind, const std::string& text, int slot, FlyoutStyle style) {
    Shown().Flyout(kind, text, slot, style);
}
bool IngamePlayingState::TimeFlyoutShowing() const {
    // Shown is not const because it looks up the root through non-const calls; the cast changes
    // nothing in this object.
    return const_cast<IngamePlayingState*>(this)->Shown().TimeFlyoutShowing();
}
void IngamePlayingState::ScoreShown(int score) {
    Shown().ScoreShown(score);
}
void IngamePlayingState::OutsChanged(int outs) {
    Shown().OutsChanged(outs);
}
void IngamePlayingState::Countdown(int value, bool shown) {
    Shown().Countdown(value, shown);
}
void IngamePlayingState::FadeOutMusic(float seconds) {
    // The audio manager takes a rate, not a length: 2 seconds become 0.5. Zero or less is ignored,
    // which also keeps the division valid.
    if (DerbyRoot* root = Root(); root && root->m_audioManager && seconds > 0) {
        root->m_audioManager->FadeOutMusic(1 / seconds, true);
    }
}

void IngamePlayingState::HideLogo() {
    if (tivra::SceneObject* logo = Root() ? Root()->m_logoUI.TryGet() : nullptr) {
        logo->SetActive(false);
    }
}
void IngamePlayingState::PlayCutscene(const std::string& name) {
    Shown().PlayCutscene(name);
}
void IngamePlayingState::StopCutscene() {
    Shown().StopCutscene();
}
bool IngamePlayingState::CutsceneFinished() const {
    return const_cast<IngamePlayingState*>(this)->Shown().CutsceneFinished();
}
// Goes two ways: to the root, and to the view, which is told even when there is no root.
void IngamePlayingState::Vibrate(VibrationType type) {
    if (DerbyRoot* root = Root()) {
        root->Vibrate(type);
    }
    Shown().Vibrate(type);
}
void IngamePlayingState::PlaySound(const std::string& name) {
    Shown().PlaySound(name);
}
void IngamePlayingState::Effect(EffectEnum effect, std::optional<tivra::Vec3> at) {
    Shown().Effect(effect, at);
}
void IngamePlayingState::ShakeCamera(bool homeRun) {
    Shown().ShakeCamera(homeRun);
}
void IngamePlayingState::IngameUI(bool shown) {
    Shown().IngameUI(shown);
}
void IngamePlayingState::QueueBaseAnimation(int base, const std::string& name) {
    Shown().QueueBaseAnimation(base, name);
}
void IngamePlayingState::MultiplierBanner(bool on, const std::string& text) {
    Shown().MultiplierBanner(on, text);
}
void IngamePlayingState::TrayChanged() {
    Shown().TrayChanged();
}
void IngamePlayingState::Report(const std::string& action, const std::string& key, const std::string& value) {
    if (DerbyRoot* root = Root()) {
        root->ReportInput(action, key, value);
    }
}
void IngamePlayingState::Count(const std::string& key) {
    if (DerbyRoot* root = Root()) {
        root->CountSummary(key);
    }
}
// Splits "key=value" at the first "=", so "a=b=c" sets a to "b=c". Text without "=" is dropped.
void IngamePlayingState::Counted(const std::string& what) {
    const size_t eq = what.find('=');
    if (DerbyRoot* root = Root(); root && eq != std::string::npos) {
        root->SetSummary(what.substr(0, eq), what.substr(eq + 1));
    }
}
void IngamePlayingState::ScoreReported(int score) {
    if (DerbyRoot* root = Root()) {
        root->ReportScore(score);
    }
}

// Ends the round in a fixed order: the batter gets its result, the view is told, then the end
// audio plays and the root is told that the game is complete. The results screen waits for
// ResultsDue, except after a quit.
void IngamePlayingState::RoundEndBegan(EndGameType type) {
    DerbyRoot* root = Root();
    if (PlayLoop* loop = root ? root->playLoop.get() : nullptr) {
        // The result is handed over only to a batter already in its game-over state; otherwise its
        // resultType keeps its value.
        if (Actor* batter = loop->Environment().Batter(); batter && batter->InState("ActorGameOverState")) {
            if (IngameController* controller = ControllerOf(root)) {
                batter->resultType = int(controller->GetResultType());
            }
        }
    }
    Shown().RoundEndBegan(type);
    // A quit goes straight to the results, without end audio or GameComplete; the pause's exit
    // button has already called GameAbort.
    if (type == EndGameType::Quit) {
        if (GetStateMachine()) {
            GetStateMachine()->SetState("IngameScoresState");
        }
        return;
    }
    if (IngameController* controller = ControllerOf(root)) {
        controller->EndGameAudio();
    }
    if (root) {
        root->GameComplete();
    }
}

void IngamePlayingState::ResultsDue() {
    if (GetStateMachine()) {
        GetStateMachine()->SetState("IngameScoresState");
    }
}

// Paused.

void IngamePausedState::OnCreate() {
    GameState::OnCreate();
    m_stateName = "IngamePausedState";
    shownOnlyWhileCurrent = true;
}

DerbyRoot* IngamePausedState::Root() {
    return SystemManagerAs<DerbyRoot>();
}

// Rewrites the header with the time now left: the game's once the budget is spent, the pause's
// before that. The body changes only when the budget runs out, so withBody is set for that one
// update.
void IngamePausedState::ShowTexts(bool withBody) {
    DerbyRoot* root = Root();
    PlayLoop* loop = root ? root->playLoop.get() : nullptr;
    if (!root || !loop || !budget) {
        return;
    }
    std::string header, body;
    if (budget->Spent()) {
        header = root->Translate("EndEarly") + " " + PauseBudget::Clock(loop->TimeRemaining());
        body = root->Translate("NoPauseTimeReamining");
    } else {
        header = root->Translate("GamePaused_Resumes") + " " + PauseBudget::Clock(budget->BudgetLeft());
        body = root->Translate("PausedTooLongWarning");
    }
    ScreensOf(root).SetPauseTexts(header, withBody ? body : "");
}

void IngamePausedState::EnterState(Tivra3PrimeAppKit::State* previousState) {
    GameState::EnterState(previousState);
    DerbyRoot* root = Root();
    PlayLoop* loop = root ? root->playLoop.get() : nullptr;
    if (!loop) {
        return;
    }
    quitting = false;
    // Each pause gets a new PauseBudget bound to the current loop. The seconds left travel through
    // the store, but the count of final warnings lives in the object and must be carried over by
    // hand: after warnings at 5 and 4, the next pause starts from 3.
    const int last5 = budget ? budget->m_last5Seconds : 5;
    budget = std::make_unique<PauseBudget>(*loop, *root->m_safeTimerManager, *root->m_safeDataLocker);
    budget->m_last5Seconds = last5;
    // The callback keeps the raw root pointer, so the root must outlive the budget.
    budget->onWarning = [root] {
        root->Vibrate(VibrationType::Warning);
        if (root->view) {
            root->view->PlaySound("GameTimeWarning");
        }
    };
    // Enter comes before the texts are made, since it starts the timer that BudgetLeft reads and
    // decides which header applies.
    const bool stopped = budget->Enter();
    ScreensOf(root).PauseAllAudio(true, !stopped);
    const bool vibration = root->m_vibrationManager && root->m_vibrationManager->IsActive();
    const std::string vibrationText = root->Translate("VibrationStatus") +
                                      root->Translate(vibration ? "VibrationOn" : "VibrationOff") + "\n" +
                                      root->Translate("VibrationStatusDetail");
    std::string header, body;
    if (!stopped) {
        header = root->Translate("EndEarly") + " " + PauseBudget::Clock(loop->TimeRemaining());
        body = root->Translate("NoPauseTimeReamining");
    } else {
        header = root->Translate("GamePaused_Resumes") + " " + PauseBudget::Clock(budget->BudgetLeft());
        body = root->Translate("PausedTooLongWarning");
    }
    updateTimer = updateRate;
    ScreensOf(root).OpenPause(header, body, vibrationText);
}

void IngamePausedState::UpdateState() {
    if (!budget) {
        return;
    }
    // Counting down from 15, every fifteenth update refreshes the texts and checks the budget. The
    // warnings and the end-of-time test below run on every update.
    if (--updateTimer < 1) {
        updateTimer = updateRate;
        // Taken before UpdateTimer, which may set the flag, so that the change is noticed exactly
        // once.
        const bool wasSpent = budget->Spent();
        budget->UpdateTimer();
        ShowTexts(budget->Spent() != wasSpent);
        if (budget->Spent() && !wasSpent) {
            ScreensOf(Root()).PauseAllAudio(false, true);
        }
    }
    budget->Warnings();
    if (budget->OutOfTime() && GetStateMachine()) {
        GetStateMachine()->SetState("IngamePlayingState");
    }
}

void IngamePausedState::ExitState() {
    ScreensOf(Root()).ClosePause();
    GameState::ExitState();
    // The budget object is kept after Exit: its warning count is needed by the next pause, and
    // BudgetLeft then answers from the store.
    if (budget) {
        budget->Exit();
    }
    ScreensOf(Root()).PauseAllAudio(false, false);
}

float IngamePausedState::BudgetLeft() const {
    // Before the first pause there is no budget object, and the answer is 0.
    return budget ? budget->BudgetLeft() : 0;
}

void IngamePausedState::ResumePressed() {
    if (GetStateMachine() && GetStateMachine()->CurrentState() == this) {
        GetStateMachine()->SetState("IngamePlayingState");
    }
}

// The quitting flag stops a second press from aborting twice; EnterState clears it for the next
// pause.
void IngamePausedState::ExitButtonPressed() {
    DerbyRoot* root = Root();
    Tivra3PrimeAppKit::StateMachine* machine = GetStateMachine();
    if (!root || !machine || machine->CurrentState() != this || quitting) {
        return;
    }
    quitting = true;
    root->GameAbort();
    // The cast selects the overload taking a state, not a name. Quit comes after this: a round end
    // of type Quit moves the machine to the results, and clearing the state later would undo that.
    machine->SetState(static_cast<Tivra3PrimeAppKit::State*>(nullptr));
    ScreensOf(root).HidePauseExitButton();
    ScreensOf(root).StopAllAudio();
    if (root->playLoop) {
        root->playLoop->Quit();
    }
}

// Results.

void IngameScoresState::OnCreate() {
    GameState::OnCreate();
    m_stateName = "IngameScoresState";
    shownOnlyWhileCurrent = true;
}

DerbyRoot* IngameScoresState::Root() {
    return SystemManagerAs<DerbyRoot>();
}

void IngameScoresState::EnterState(Tivra3PrimeAppKit::State* previousState) {
    GameState::EnterState(previousState);
    DerbyRoot* root = Root();
    PlayLoop* loop = root ? root->playLoop.get() : nullptr;
    if (!loop) {
        return;
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // The score and both old highs are stored first because RunAnalytics and ShowResults work from
    // them.
    m_endGameScore = loop->Score().GetScore();
    m_oldHighscore = sdk ? int(sdk->GetHighScoreGetter().GetLifetimeHighscore()) : 0;
    m_oldDailyHighScore = sdk ? int(sdk->GetHighScoreGetter().GetDailyHighscore()) : 0;
    // Skipping the end screen clears the state and returns to the container before any analytics
    // are sent or results shown.
    if (root->dataLockerConfig->ShouldSkipEndScreen()) {
        GetStateMachine()->SetState(static_cast<Tivra3PrimeAppKit::State*>(nullptr));
        root->ReturnToContainer();
        return;
    }
    RunAnalytics();
    const std::string description = root->Translate(loop->GameTimerRunOut() ? "Game Over" : "Strike Out");
    ScreensOf(root).ShowResults(*loop, m_oldDailyHighScore, m_oldHighscore, description);
}

// Needs a root with a play loop and the three members set by EnterState, and checks none of them.
void IngameScoresState::RunAnalytics() {
    DerbyRoot* root = Root();
    PlayLoop& loop = *root->playLoop;
    const int score = m_endGameScore;
    root->SetSummary("Score_FinalScore", score);
    root->SetSummary("Score_Runs", loop.Runs);
    root->SetSummary("Score_HomeRuns", loop.Homeruns);
    root->SetSummary("Score_GrandSlams", loop.Grandslams);
    root->SetSummary("Score_BestHRStreak", loop.HighestStreak);
    root->SetSummary("Score_BestGSStreak", loop.HighestGSStreak);
    root->SetSummary("Score_Singles", loop.Singles);
    root->SetSummary("Score_Doubles", loop.Doubles);
    root->SetSummary("Score_Triples", loop.Triples);
    root->SetSummary("Score_DailyHigh", std::max(score, m_oldDailyHighScore));
    // A tie counts as a new high: 300 against an old 300 gives true, and the high sent above is
    // 300 either way.
    root->SetSummary("Score_NewDailyHigh", score >= m_oldDailyHighScore);
    root->SetSummary("Score_AllTimeHigh", std::max(score, m_oldHighscore));
    root->SetSummary("Score_NewAllTimeHigh", score >= m_oldHighscore);
    // The configured clock and the pause budget left, as a timer started on them now would have.
    root->SetSummary("Time_RemainingSeconds", int(std::floor(loop.Context().GetDouble("cfg_gametime", 0))));
    // Rounded down, so 12.9 is sent as 12.
    root->SetSummary("Time_PauseRemainingSeconds", int(std::floor(loop.Context().GetDouble("cfg_pausetime", 0))));
    Tivra3PrimeAppKit::AudioManager* audio = root->m_audioManager.TryGet();
    // Sound counts as enabled when its volume is above zero and it is not muted; without an audio
    // manager both are reported as enabled.
    root->SetSummary("Audio_SFX_Enabled", audio ? audio->GetSFXVolume() > 0 && !audio->SFXMute() : true);
    root->SetSummary("Audio_Music_Enabled", audio ? audio->GetMusicVolume() > 0 && !audio->MusicMute() : true);
    // Sent last, once the whole summary is filled in.
    root->SendAnalytics();
}

void IngameScoresState::ExitButtonPressed() {
    if (DerbyRoot* root = Root()) {
        if (GetStateMachine()) {
            GetStateMachine()->SetState(static_cast<Tivra3PrimeAppKit::State*>(nullptr));
        }
        ScreensOf(root).HideResultsExitButton();
        root->ReturnToContainer();
    }
}

}  // namespace Tivra3PrimeBaseball
