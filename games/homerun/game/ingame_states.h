#pragma once
// The in-game half of the derby: the app state "IngameController" and its machine of three states, playing
// (which runs the play loop and forwards what it shows to the presentation), paused (the settings screen and the
// pause budget) and results.

#include <memory>
#include <string>

#include "games/common/appkit/state_machine.h"
#include "games/homerun/game/pause_budget.h"
#include "games/homerun/game/play_loop.h"

namespace Tivra3PrimeBaseball {

class SystemManager;
// The derby's root by a name its components' own `SystemManager()` does not hide.
using DerbyRoot = SystemManager;

class IngameController : public Tivra3PrimeAppKit::BaseController {
public:
    enum class ResultType { Low = 0, Normal = 1, DailyHigh = 2, LifetimeHigh = 3, PerfectGame = 4 };

    tivra::Ref<Tivra3PrimeAppKit::StateMachine> m_ingameStateMachine;
    // The three in-game states, registered in this order when the controller is first entered.
    std::vector<tivra::Ref<Tivra3PrimeAppKit::State>> ingameStates;

    Tivra3PrimeAppKit::StateMachine& IngameStateMachine() { return *m_ingameStateMachine; }
    ResultType GetResultType();
    void EndGameAudio();

    void EnterState(Tivra3PrimeAppKit::State* previousState) override;
    void UpdateState() override;
    void LateUpdateState() override;

protected:
    void OnCreate() override;
};

class IngamePlayingState : public Tivra3PrimeAppKit::GameState, public PlayView {
public:
    // The display's spot for a tournament's prize bubble, handed to the root as play is set up.
    tivra::Ref<tivra::SceneObject> m_gildburstAnchor;
    PlayLoop* Loop();
    void HitPressed();
    void InvalidPress();
    void PausePressed();
    void OnPowerupPressed(int place);
    // The app lost focus: the pause opens unless the game is counting down or ending.
    void OnFocusLost();

    void EnterState(Tivra3PrimeAppKit::State* previousState) override;
    void UpdateState() override;
    void LateUpdateState() override;

    // PlayView: the flow's own steps, everything else forwarded to the presentation.
    std::string Translate(const std::string& key) override;
    void Flyout(FlyoutKind kind, const std::string& text, int slot, FlyoutStyle style) override;
    bool TimeFlyoutShowing() const override;
    void ScoreShown(int score) override;
    void OutsChanged(int outs) override;
    void Countdown(int value, bool shown) override;
    void HideLogo() override;
    void FadeOutMusic(float seconds) override;
    void PlayCutscene(const std::string& name) override;
    void StopCutscene() override;
    bool CutsceneFinished() const override;
    void Vibrate(VibrationType type) override;
    void PlaySound(const std::string& name) override;
    void Effect(EffectEnum effect, std::optional<tivra::Vec3> at) override;
    void ShakeCamera(bool homeRun) override;
    void IngameUI(bool shown) override;
    void QueueBaseAnimation(int base, const std::string& name) override;
    void MultiplierBanner(bool on, const std::string& text) override;
    void TrayChanged() override;
    void Report(const std::string& action, const std::string& key, const std::string& value) override;
    void Count(const std::string& key) override;
    void Counted(const std::string& what) override;
    void ScoreReported(int score) override;
    void RoundEndBegan(EndGameType type) override;
    void ResultsDue() override;

protected:
    void OnCreate() override;

private:
    DerbyRoot* Root();
    PlayView& Shown();
};

class IngamePausedState : public Tivra3PrimeAppKit::GameState {
public:
    // The pause budget left now (the stored one outside a pause).
    float BudgetLeft() const;
    void ResumePressed();
    void ExitButtonPressed();

    void EnterState(Tivra3PrimeAppKit::State* previousState) override;
    void UpdateState() override;
    void ExitState() override;

protected:
    void OnCreate() override;

private:
    void ShowTexts(bool withBody);
    DerbyRoot* Root();
    std::unique_ptr<PauseBudget> budget;
    int updateTimer = 15;
    int updateRate = 15;
    bool quitting = false;
};

class IngameScoresState : public Tivra3PrimeAppKit::GameState {
public:
    int m_endGameScore = 0, m_oldHighscore = 0, m_oldDailyHighScore = 0;
    void ExitButtonPressed();
    void RunAnalytics();
    void EnterState(Tivra3PrimeAppKit::State* previousState) override;

protected:
    void OnCreate() override;

private:
    DerbyRoot* Root();
};

}  // namespace Tivra3PrimeBaseball
