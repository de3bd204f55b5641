#pragma once
// The heads-up display's logic: score and clock texts, the time-up banner that holds the end screen while it
// plays, the fall of the board when nothing fits, and vibrations in the last seconds.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/text/label.h"
#include "games/blocks/model/events.h"
#include "games/blocks/screens/end_screen.h"
#include "games/blocks/view/effects.h"
#include "games/blocks/view/view_root.h"
#include "games/common/hud/payout_display.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

// Part of the theme's heads-up display template: its listeners come with the initialisation call of the placement.
class HUDViewComponent : public tivra::Component,
                         public Tivra3PrimeLegacy::IComponentsInitializeHandler,
                         public ScoreArea {
public:
    tivra::Ref<tivra::Label> _scoreLabel;
    tivra::Ref<tivra::Label> _timeLabel;
    int score = 0;  // the total that the score label shows
    bool visible = true;
    // The prize meter: set up as play begins for an entry that pays out, and given each score shown.
    tivra::Ref<Tivra3PrimeCommon::PayoutDisplay> _payoutDisplay;
    // The display's "Appear", "Disappear" and "Close" states and the score's "ScoreAction"; none leaves showing and
    // hiding undone.
    tivra::Ref<tivra::Animator> _animator;

    // The display that the theme placed last; none before the first pass.
    static HUDViewComponent* Find();

    void OnComponentsInitialized() override;
    bool Shown() const override { return Owner().ActiveSelf(); }
    tivra::RectTransform* ScoreRect() const override;
    void SetScore(int value);
    void SetTime(int remainingMS);
    void ShowGameplay();
    void HideGameplay(bool playAnimation);
    static std::string FormatTime(int remainingMS);
    static std::string FormatScoreValue(int value);

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    void OnClock(const Tivra3PrimeLegacy::UpdateClockEvent& e) { SetTime(e.TimeLeft); }
    void OnScore(const UpdateScoreEvent& e);
    void OnIntro(const BaseGameEvent&);
    void OnVisibility(const UpdateGameplayVisibilityEvent& e);
};

// A clock on its own, apart from the heads-up display: the pause popup shows the time still left.
class HUDTimeViewComponent : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    tivra::Ref<tivra::Label> _timeLabel;

    void OnComponentsInitialized() override;
    void SetTime(int remainingMS);

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    void OnClock(const Tivra3PrimeLegacy::UpdateClockEvent& e) { SetTime(e.TimeLeft); }
};

class TimesUpComponent : public tivra::Component,
                         public Tivra3PrimeLegacy::IComponentsInitializeHandler,
                         public IHoldEndScreenAnimation {
public:
    // The banner's animator: the banner hides when any of its clips completes.
    tivra::Ref<tivra::Animator> _animator;
    // What shows while the banner plays; the component's own object when unset.
    tivra::Ref<tivra::SceneObject> banner;
    // Without an animator the banner hides after this long, so that it can never hold the end for ever.
    float bannerSeconds = 2.0f;

    void OnComponentsInitialized() override;
    bool IsPlaying() const override { return _isPlaying; }
    void Display();
    void Hide();
    bool Shown() const { return shown; }

protected:
    void OnDestroy() override;

private:
    bool _isPlaying = true;
    bool shown = false;
    bool listening = false;
    bool dispatching = false;
    void ShowBanner(bool show);
    void OnEnd(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent& e);
};

// Warning states of the clock's last seconds: the smallest threshold reached within the last tick applies; time
// added above a threshold switches its state off again.
class TimesWarningComponent : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    using Actions = std::vector<std::function<void()>>;

    class TimeState {
    public:
        TimeState(int time, Actions apply = {}, Actions deactivate = {})
            : _time(time), _applyCallback(std::move(apply)), _deactivateCallback(std::move(deactivate)) {}
        int Time() const { return _time; }
        bool IsActive() const { return _isActive; }
        // Whether the state is active after this tick.
        bool TryApplyState(int remainingMS);
        void DeactivateState();

    private:
        int _time;
        Actions _applyCallback, _deactivateCallback;
        bool _isActive = false;
    };

    Actions ResetToDefaultAction;
    std::vector<TimeState> _timeStates;
    Actions _onEndGameCallback;

    void OnComponentsInitialized() override;
    void OnClockTick(int timeLeft);
    const TimeState* CurrentState() const { return _currentState >= 0 ? &_timeStates[size_t(_currentState)] : nullptr; }

protected:
    void OnCreate() override { SortStates(); }
    void OnDestroy() override;

private:
    int _currentState = -1;
    bool _hasGameEnded = false;
    bool listening = false;
    void SortStates();
    void OnClock(const Tivra3PrimeLegacy::UpdateClockEvent& e) { OnClockTick(e.TimeLeft); }
    void OnEnd(const Tivra3PrimeLegacy::EndOfGameEvent&);
};

class HapticTimeControllerComponent : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    void OnComponentsInitialized() override;
    void CheckTimeLeft(float remainingSeconds);

protected:
    void OnDestroy() override;

private:
    bool _is30SecLeft = false;
    bool listening = false;
    void OnClock(const Tivra3PrimeLegacy::UpdateClockEvent& e) { CheckTimeLeft(float(e.TimeLeft) / 1000.0f); }
};

}  // namespace Tivra3PrimeTilepath
