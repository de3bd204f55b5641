/*
 * Looks up the game's screens once, at construction, and carries a game from its last score to the
 * end event. EndGame submits the score and calls HoldCheck, which comes back through deferred
 * callbacks while the end screen holds, then goes on to Finish, at once or after a delay. The
 * screens are kept as checked references, so each use copes with one that is absent or already
 * gone.
 */
#include "legacy/life_cycle.h"

#include "legacy/runtime.h"
#include "legacy/screens.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeLegacy {

namespace {

template <typename T>
T* FindFirst() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        auto found = scene->FindComponents<T>(true);
        if (!found.empty()) {
            return found.front();
        }
    }
    return nullptr;
}

}  // namespace

LMLifeCycle::LMLifeCycle(Tivra3Runtime& runtime)
    : runtime(runtime),
      _startScreen(FindFirst<StartScreenBase>()),
      _settingsScreen(FindFirst<SettingsScreenBase>()),
      _endScreen(FindFirst<EndScreenBase>()),
      _closeConfirmationPopup(FindFirst<CloseConfirmationPopupBase>()) {}

StartScreenBase* LMLifeCycle::GetStartScreen() const {
    return _startScreen.TryGet();
}

SettingsScreenBase* LMLifeCycle::GetSettingsScreen() const {
    return _settingsScreen.TryGet();
}

EndScreenBase* LMLifeCycle::GetEndScreen() const {
    return _endScreen.TryGet();
}

CloseConfirmationPopupBase* LMLifeCycle::GetCloseConfirmationPopup() const {
    return _closeConfirmationPopup.TryGet();
}

void LMLifeCycle::DestroyStartScreen() {
    if (StartScreenBase* screen = _startScreen.TryGet()) {
        // The start screen is released through OnDestroyImpl where the other three use Destroy.
        // The reference is dropped either way, so the getter gives null from then on.
        screen->OnDestroyImpl();
    }
    _startScreen.Reset();
}

void LMLifeCycle::DestroySettingsScreen() {
    if (SettingsScreenBase* screen = _settingsScreen.TryGet()) {
        screen->Destroy();
    }
    _settingsScreen.Reset();
}

void LMLifeCycle::DestroyEndScreen() {
    if (EndScreenBase* screen = _endScreen.TryGet()) {
        screen->Destroy();
    }
    _endScreen.Reset();
}

void LMLifeCycle::DestroyCloseConfirmationPopup() {
    if (CloseConfirmationPopupBase* popup = _closeConfirmationPopup.TryGet()) {
        popup->Destroy();
    }
    _closeConfirmationPopup.Reset();
}

void LMLifeCycle::Update(int deltaTime) {
    EndScreenBase* screen = _endScreen.TryGet();
    if (screen && screen->IsInitialized()) {
        screen->OnUpdate(float(deltaTime));
    }
}

void LMLifeCycle::DisplayCloseConfirmationPopup() {
    LMPauseHandler& pause = runtime.GetPauseHandler();
    // With user pause enabled, the close request pauses the game, and the popup is not shown from
    // here.
    if (pause.UserPauseEnabled()) {
        pause.Pause(true);
    } else if (CloseConfirmationPopupBase* popup = _closeConfirmationPopup.TryGet()) {
        popup->Display(true, 0);
    }
}

void LMLifeCycle::EndGame(GameEndType reason) {
    // A game ends once: a later call (the clock running out as the player finishes, an abort after the end)
    // neither submits again nor tells the games and the end screen a second time.
    if (_gameEnded) {
        Logger::Warn("LMLifeCycle: the game has already ended");
        return;
    }
    LMScoreReport& report = runtime.GetScoreReport();
    bool aborted = reason == GameEndType::ABORT;
    // The report is read before the end is announced, so what listeners do in answer to that event
    // cannot alter the submitted score.
    int score = report.GetCurrentScore();
    auto keyStats = report.GetKeyStats(aborted);
    auto subScores = report.GetSubScores(aborted);
    auto achievements = report.GetAchievementStats();
    runtime.hostRoad.Finish(score, std::move(keyStats), std::move(subScores), aborted, std::move(achievements));
    _endGameReason = reason;
    // Set before the event goes out, so that a listener calling EndGame again is turned away by
    // the check above.
    _gameEnded = true;
    DestroyCloseConfirmationPopup();
    runtime.DispatchEvent(EndOfGameAnimationStartEvent(reason));
    HoldCheck(reason);
}

void LMLifeCycle::HoldCheck(GameEndType reason) {
    EndScreenBase* screen = _endScreen.TryGet();
    if (screen && screen->HoldEndGameScreenByAnimations()) {
        TweenUtils::ExecuteDeferredCallback(
            [owner = tivra::Ref<Tivra3Runtime>(&runtime), reason] {
                if (Tivra3Runtime* live = owner.TryGet()) {
                    live->GetLifeCycle().HoldCheck(reason);
                }
            },
            HOLD_RECHECK_MS);
        return;
    }
    if (!screen) {
        Finish(reason);
        return;
    }
    // A duration below 1 finishes inside this call, so without a hold EndGame can return with the
    // end event already dispatched.
    int d = screen->GetEndGameTimeDuration(reason);
    if (d < 1) {
        Finish(reason);
    } else {
        TweenUtils::ExecuteDeferredCallback(
            [owner = tivra::Ref<Tivra3Runtime>(&runtime), reason] {
                if (Tivra3Runtime* live = owner.TryGet()) {
                    live->GetLifeCycle().Finish(reason);
                }
            },
            d);
    }
}

void LMLifeCycle::Finish(GameEndType reason) {
    LMScheduler& scheduler = runtime.GetScheduler();
    // Emptied before the event, so that what a listener schedules in answer to it is kept.
    scheduler.RemoveAll();
    runtime.DispatchEvent(EndOfGameEvent(reason, &runtime.GetScoreReport(), scheduler.GetCurrentTime(), SkipEnd));
}

}  // namespace Tivra3PrimeLegacy
