/*
 * Turns game events into what the player sees, hears and feels during play: score and clock texts,
 * the prize meter, the time-up banner, warning states and vibrations. The components share no
 * state with one another; each registers its own handlers in OnComponentsInitialized and takes
 * them off in OnDestroy, with its listening flag passing through both. Clock events carry
 * milliseconds and drive the time labels, the warnings and the haptics separately. The banner and
 * the warnings also react to the end of the game, the banner to its animation start and the
 * warnings to the end event itself.
 */
#include "games/blocks/screens/hud.h"

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/blocks/model/game_model.h"
#include "games/blocks/view/game_model_host.h"
#include "games/blocks/view/haptics.h"
#include "games/blocks/view/listening.h"
#include "games/blocks/view/sounds.h"
#include "games/blocks/view/view_helpers.h"
#include "games/common/world/while_alive.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

namespace {

void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) {
    Haptics::Vibrate(type);
}

}  // namespace

// Whole seconds are cut, not rounded, and time below zero shows as 00:00: 59999 gives 00:59.
// Minutes wrap at the hour, so 3600000 gives 00:00 again.
std::string HUDViewComponent::FormatTime(int remainingMS) {
    int ms = std::max(0, remainingMS);
    int minutes = ms / 60000 % 60;
    int seconds = ms / 1000 % 60;
    // The two remainders by 60 keep each field at two digits, so the text takes five characters
    // and its terminator.
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

std::string HUDViewComponent::FormatScoreValue(int value) {
    return tivra::Format("{0:N0}", value);
}

void HUDViewComponent::OnComponentsInitialized() {
    // A further initialisation call must not register the handlers twice, or each event would be
    // handled twice.
    if (listening) {
        return;
    }
    Listen(this, listening, Tivra3GameEventsTypes::updateGameClock, &HUDViewComponent::OnClock);
    Listen(this, listening, EventConstants::UPDATE_SCORE, &HUDViewComponent::OnScore);
    Listen(this, listening, EventConstants::INTRO_COMPLETE, &HUDViewComponent::OnIntro);
    Listen(this, listening, EventConstants::UPDATE_GAMEPLAY_VISIBILITY, &HUDViewComponent::OnVisibility);
}

void HUDViewComponent::OnScore(const UpdateScoreEvent& e) {
    // The live map read 750 ms later: the total of that moment, when the points have flown in.
    tivra::Ref<HUDViewComponent> self(this);
    TweenUtils::ExecuteDeferredCallback(
        [self] {
            GameModel* model = GameModelHost::SceneModel();
            // The display or the model can go away during the wait, so both are looked up only
            // now. With events at 0 and 300 ms, the callback at 750 ms already shows whatever
            // total the model holds then, and the one at 1050 ms reads it afresh.
            if (HUDViewComponent* hud = self.TryGet(); hud && model && model->BPModel) {
                hud->SetScore(model->BPModel->GetScoreByType(ScoreTypes::TotalScore));
                if (tivra::Animator* animator = hud->_animator.TryGet()) {
                    animator->SetTrigger("ScoreAction");
                }
            }
        },
        750);
}

HUDViewComponent* HUDViewComponent::Find() {
    // A display replaced by a theme pass is switched off at once and gone at the end of the frame.
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (HUDViewComponent* hud : scene->FindComponents<HUDViewComponent>(true)) {
            if (hud->Owner().ActiveSelf()) {
                return hud;
            }
        }
    }
    return nullptr;
}

tivra::RectTransform* HUDViewComponent::ScoreRect() const {
    tivra::Label* score = _scoreLabel.TryGet();
    return score ? score->Owner().GetComponent<tivra::RectTransform>() : nullptr;
}

void HUDViewComponent::SetTime(int remainingMS) {
    if (tivra::Label* label = _timeLabel.TryGet()) {
        label->SetText(FormatTime(remainingMS));
    }
}

void HUDViewComponent::SetScore(int value) {
    // Stored before the label is looked up, so the field holds the total even when there is no
    // label to show it.
    score = value;
    if (tivra::Label* label = _scoreLabel.TryGet()) {
        label->SetText(FormatScoreValue(value));
    }
    if (Tivra3PrimeCommon::PayoutDisplay* meter = _payoutDisplay.TryGet();
        meter && meter->Owner().ActiveInHierarchy()) {
        meter->OnScoreDisplayChangedAnimated(value);
    }
}

void HUDViewComponent::OnVisibility(const UpdateGameplayVisibilityEvent& e) {
    visible = e.ShouldShowGameplay;
    if (e.ShouldShowGameplay) {
        ShowGameplay();
    } else {
        HideGameplay(e.ShouldTriggerAnimations);
    }
}

void HUDViewComponent::ShowGameplay() {
    if (tivra::Animator* animator = _animator.TryGet()) {
        // The opposite trigger is cleared first, so that a request not yet consumed cannot hide
        // the display again after it appears.
        animator->ResetTrigger("Disappear");
        animator->SetTrigger("Appear");
    }
}

void HUDViewComponent::HideGameplay(bool playAnimation) {
    tivra::Animator* animator = _animator.TryGet();
    if (!animator) {
        return;
    }
    animator->ResetTrigger("Appear");
    if (playAnimation) {
        animator->SetTrigger("Disappear");
    } else {
        // Closing at once also drops a pending animated exit, leaving Close as the one request.
        animator->ResetTrigger("Disappear");
        animator->SetTrigger("Close");
    }
}

void HUDViewComponent::OnIntro(const BaseGameEvent&) {
    SetScore(0);
    if (Tivra3PrimeCommon::PayoutDisplay* meter = _payoutDisplay.TryGet()) {
        auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
        const Tivra3PrimeAPI::TournamentInfo* entry = sdk ? sdk->GetTournamentInfo() : nullptr;
        // A copy, so that the join record's table replaces only this local one and the SDK's entry
        // stays as it was. Without an entry a default one takes its place.
        Tivra3PrimeAPI::TournamentInfo info = entry ? *entry : Tivra3PrimeAPI::TournamentInfo{};
        if (sdk) {
            // A payout table in the join record's text stands for the entry's own.
            info.payoutTable.TryInitFromJoinRecord(sdk->GetJoinRecord());
        }
        // Asked after the join record has been tried, so that the answer is about the table that
        // the meter would receive.
        if (info.IsPayoutModeEnabled()) {
            meter->Initialize(info.payoutTable);
        } else {
            meter->Clear();
        }
    }
    PlayLoop(Sounds::kGameplayMusic, AudioChannel::Music);
}

// Mirrors the registrations one for one: a handler added there needs its counterpart here, or
// events could reach a destroyed component.
void HUDViewComponent::OnDestroy() {
    Leave(this, listening, Tivra3GameEventsTypes::updateGameClock, &HUDViewComponent::OnClock);
    Leave(this, listening, EventConstants::UPDATE_SCORE, &HUDViewComponent::OnScore);
    Leave(this, listening, EventConstants::INTRO_COMPLETE, &HUDViewComponent::OnIntro);
    Leave(this, listening, EventConstants::UPDATE_GAMEPLAY_VISIBILITY, &HUDViewComponent::OnVisibility);
}

void HUDTimeViewComponent::OnComponentsInitialized() {
    if (!listening) {
        Listen(this, listening, Tivra3GameEventsTypes::updateGameClock, &HUDTimeViewComponent::OnClock);
    }
}

void HUDTimeViewComponent::SetTime(int remainingMS) {
    if (tivra::Label* label = _timeLabel.TryGet()) {
        label->SetText(HUDViewComponent::FormatTime(remainingMS));
    }
}

void HUDTimeViewComponent::OnDestroy() {
    Leave(this, listening, Tivra3GameEventsTypes::updateGameClock, &HUDTimeViewComponent::OnClock);
}

void TimesUpComponent::OnComponentsInitialized() {
    if (!listening) {
        Listen(this, listening, Tivra3GameEventsTypes::endOfGameAnimationStartEventType, &TimesUpComponent::OnEnd);
    }
    // Tracked apart from the listeners, so that an animator missing at the first call can still be
    // hooked up at a later one, yet never gets a second dispatcher from here.
    if (tivra::Animator* animator = _animator.TryGet(); animator && !dispatching) {
        dispatching = true;
        auto* dispatcher = animator->Owner().AddComponent<AnimationEventDispatcher>();
        dispatcher->OnAnimationComplete.Add(this, [this](const std::string&) { Hide(); });
    }
}

void TimesUpComponent::ShowBanner(bool show) {
    if (tivra::SceneObject* shown = banner.TryGet()) {
        shown->SetActive(show);
    }
}

void TimesUpComponent::OnEnd(const EndOfGameAnimationStartEvent& e) {
    if (e.gameEndType == GameEndType::TIMEOUT) {
        Display();
    } else {
        // The flag starts out true, which holds the end screen until it is known whether the
        // banner will play. Any end other than a timeout has no banner, so the hold must be
        // released here.
        _isPlaying = false;
    }
}

void TimesUpComponent::Display() {
    _isPlaying = true;
    shown = true;
    ShowBanner(true);
    PlayEffect(Sounds::kTimesUp);
    if (tivra::Animator* animator = _animator.TryGet(); animator && animator->controller) {
        // Its first clip from the start: the banner slams in, and hides as the clip ends.
        const auto& layers = animator->controller->layers;
        if (!layers.empty() && !layers.front().states.empty()) {
            animator->Play(layers.front().states.front().name, 0, 0);
        }
        return;
    }
    // Reached when there is no animator or it has no controller, so no clip end can hide the
    // banner. The default of 2.0 seconds becomes 2000 ms.
    TweenUtils::ExecuteDeferredCallback(Tivra3PrimeCommon::WhileAlive(this, [](TimesUpComponent& b) { b.Hide(); }),
                                        int(bannerSeconds * 1000));
}

void TimesUpComponent::Hide() {
    _isPlaying = false;
    shown = false;
    ShowBanner(false);
}

void TimesUpComponent::OnDestroy() {
    Leave(this, listening, Tivra3GameEventsTypes::endOfGameAnimationStartEventType, &TimesUpComponent::OnEnd);
}

namespace {

void Run(const TimesWarningComponent::Actions& actions) {
    for (const auto& action : actions) {
        // Calling an empty std::function throws, so unset entries are passed over.
        if (action) {
            action();
        }
    }
}

}  // namespace

// With a threshold of 30000, a first tick at 29500 applies the state and one at 28900 does not,
// being 1100 past it. Once active it stays so on every lower tick without running its actions
// again; a tick at 30001 or more switches it off. Exactly 30000 counts as reached.
bool TimesWarningComponent::TimeState::TryApplyState(int remainingMS) {
    if (_time < remainingMS) {
        if (_isActive) {
            DeactivateState();
        }
        return false;
    }
    if (_isActive) {
        return true;
    }
    // Only within one tick of crossing: a threshold passed by more at once is skipped.
    if (int64_t(_time) - remainingMS > 1000) {
        return false;
    }
    Run(_applyCallback);
    _isActive = true;
    return true;
}

void TimesWarningComponent::TimeState::DeactivateState() {
    _isActive = false;
    Run(_deactivateCallback);
}

// OnClockTick takes the first state that accepts the tick, so ascending order is what makes the
// smallest threshold win.
void TimesWarningComponent::SortStates() {
    // Ascending and stable: equal thresholds keep their scene order.
    for (size_t i = 1; i < _timeStates.size(); ++i) {
        for (size_t j = i; j > 0 && _timeStates[j].Time() < _timeStates[j - 1].Time(); --j) {
            std::swap(_timeStates[j], _timeStates[j - 1]);
        }
    }
    // The index refers to a position in the list, which sorting may have given to another state.
    _currentState = -1;
}

void TimesWarningComponent::OnComponentsInitialized() {
    SortStates();
    if (!listening) {
        Listen(this, listening, Tivra3GameEventsTypes::updateGameClock, &TimesWarningComponent::OnClock);
        Listen(this, listening, Tivra3GameEventsTypes::endOfGameEventType, &TimesWarningComponent::OnEnd);
    }
}

void TimesWarningComponent::OnDestroy() {
    Leave(this, listening, Tivra3GameEventsTypes::updateGameClock, &TimesWarningComponent::OnClock);
    Leave(this, listening, Tivra3GameEventsTypes::endOfGameEventType, &TimesWarningComponent::OnEnd);
}

void TimesWarningComponent::OnClockTick(int timeLeft) {
    if (_hasGameEnded) {
        return;
    }
    int chosen = -1;
    for (size_t i = 0; i < _timeStates.size(); ++i) {
        if (_timeStates[i].TryApplyState(timeLeft)) {
            chosen = int(i);
            // Larger thresholds are not asked once a smaller one holds. With 10000 and 30000, a
            // tick at 9900 picks the first while the second is still active; it is switched off
            // below, after the new state's apply actions have run.
            break;
        }
    }
    if (chosen < 0) {
        // Runs on every tick that finds no active state, not just on the change, so these actions
        // must bear repeating.
        Run(ResetToDefaultAction);
        return;
    }
    if (chosen != _currentState) {
        // The former state may have switched itself off in the loop above when time was added; the
        // check keeps its deactivate actions from running twice.
        if (_currentState >= 0 && _timeStates[size_t(_currentState)].IsActive()) {
            _timeStates[size_t(_currentState)].DeactivateState();
        }
        _currentState = chosen;
    }
}

void TimesWarningComponent::OnEnd(const EndOfGameEvent&) {
    // Set before any callback runs, so that a clock tick arriving from now on cannot bring a
    // warning back.
    _hasGameEnded = true;
    if (_currentState >= 0 && _timeStates[size_t(_currentState)].IsActive()) {
        _timeStates[size_t(_currentState)].DeactivateState();
    }
    Run(_onEndGameCallback);
}

void HapticTimeControllerComponent::OnComponentsInitialized() {
    if (!listening) {
        Listen(this, listening, Tivra3GameEventsTypes::updateGameClock, &HapticTimeControllerComponent::OnClock);
    }
}

void HapticTimeControllerComponent::CheckTimeLeft(float seconds) {
    using V = Tivra3PrimeAPI::Tivra3VibrationType;
    // Fires once per component, at the first call at or below 31 seconds, even if that call comes
    // much later; added time does not arm it again.
    if (seconds <= 31 && !_is30SecLeft) {
        _is30SecLeft = true;
        Vibrate(V::Soft);
    }
    if (seconds > 0 && seconds <= 11) {
        // No flag here: every call in this range vibrates, so the clock events set the pace. 11
        // down to just above 6 is Soft, 6 down to just above 3 is Light, 3 down to just above 0 is
        // Heavy, and 0 is silent.
        Vibrate(seconds <= 3 ? V::Heavy : seconds <= 6 ? V::Light : V::Soft);
    }
}

void HapticTimeControllerComponent::OnDestroy() {
    Leave(this, listening, Tivra3GameEventsTypes::updateGameClock, &HapticTimeControllerComponent::OnClock);
}

}  // namespace Tivra3PrimeTilepath
