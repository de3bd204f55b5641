/*
 * Declares three components with one pattern: calls such as Spin, EnableTurnOptions and SetTime
 * set the state, and OnUpdate then moves it on by the milliseconds it is given. The two button
 * views keep a click handler per choice and call it on the first press of a turn. Each component
 * is also a pause listener, put on the pause handler at its start and taken off at its destruction
 * if that succeeded. The public references are not filled by any method here, so they have to be
 * set from outside.
 */
#pragma once
// The wheel and the turn choices. The model decides where the wheel lands, in how many wedges and how long it
// turns; the wheel turns through those wedges along its spin curve, ticks its pointer, plays its three-part spin
// sound and snaps onto the landing wedge. The three turn buttons (spin, buy a vowel, solve) come in one after
// another, become pressable after a second and drain a ring as the turn timer runs; toss-up rounds have one
// solve button that works the same way.

#include <array>
#include <functional>
#include <vector>

#include "engine/core/curve.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/wordwheel/rules/events.h"
#include "games/wordwheel/ui/looks.h"
#include "legacy/frame_pump.h"

namespace RotawordTivra3Prime::Client {

// Show sets the resting wedge, Spin starts a turn from it, OnUpdate carries it out and
// CompleteSpin ends it on the landing wedge. During a spin the angle may run past a full turn;
// Show brings it back to the plain angle of a wedge.
class WheelView : public tivra::Component, public Tivra3PrimeLegacy::IPauseListener {
public:
    // At 15 degrees a full turn has 24 wedges, so 24 steps bring the wheel back to the wedge it
    // started from.
    static constexpr int DEGREES_PER_WEDGE = 15;
    static constexpr const char* ANIM_SPIN_LIGHTS = "SPIN_LIGHTS";
    static constexpr const char* ANIM_LIGHTS_ALL_ON = "LIGHTS_ALL_ON";
    static constexpr const char* ANIM_TICKER_SPIN = "Spin";
    static constexpr const char* SPIN_SOUND_START = "sfx_rotaword_Wheel_pin_Start";
    static constexpr const char* SPIN_SOUND_LOOP = "sfx_rotaword_Wheel_pin_Loop";
    static constexpr const char* SPIN_SOUND_END = "sfx_rotaword_Wheel_pin_End";
    // OnUpdate moves the stage from Start through Loop to End, and a pause puts it back to Start.
    enum SpinSounds { Start = 0, Loop = 1, End = 2 };

    tivra::Ref<tivra::SceneObject> _wheelSpin;
    tivra::Ref<tivra::SceneObject> _wheelDisplay;
    tivra::AnimationCurve _spinCurve;
    tivra::Ref<StateAnimator> _wheelAnimator;
    tivra::Ref<StateAnimator> _tickerAnimator;

    void Init(const std::vector<Model::WheelOptionView>& wheelOptions);
    void Show(int startIndex);
    void Spin(int steps, int duration, int endIndex, bool shouldPlaySound);
    void ResetSpin(int startIndex, int steps, int duration, int endIndex);
    void CompleteSpin(int endIndex);
    void Hide();
    void StopSounds();
    using tivra::Component::OnUpdate;
    // Takes whole milliseconds. The using line above keeps the base class's OnUpdate visible,
    // which this overload would otherwise hide.
    void OnUpdate(int deltaTime);
    void OnPauseRemainingTimeUpdate(int) override {}
    void OnGamePaused(bool intentional, int pauseTimeLeft) override;
    void OnGameResumed(bool intentional) override {}

    float Angle() const { return angle; }
    bool IsSpinActive() const { return _isSpinActive; }
    int CurrentSpinSound() const { return _currentSpinSound; }
    int SpinStartClipLength() const { return _spinStartClipLength; }
    int SpinEndClipLength() const { return _spinEndClipLength; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    int _currentSpinSound = Start;
    int _spinStartClipLength = 0;
    // In milliseconds and 200 longer than the clip itself, see OnStart.
    int _spinEndClipLength = 0;
    int _startIndex = 0;
    bool _isSpinActive = false;
    // Milliseconds since Spin; it stands still while no spin is active.
    int _timeElapsed = 0;
    int _duration = 0;
    float _startAngle = 0;
    float _endAngle = 0;
    float angle = 0;
    // True while a pointer tick is waiting to play; a new one is queued only when this is false.
    bool _canTick = false;
    bool listening = false;
    void SetAngle(float degrees);
};

// EnableTurnOptions opens a turn, SetTime keeps its timer right and OnButtonClick closes it with
// the first press. Opening a turn does not show the buttons: Show and Hide are separate calls.
class TurnOptionsView : public tivra::Component, public Tivra3PrimeLegacy::IPauseListener {
public:
    static constexpr const char* BUTTON_INTRO = "Intro";
    static constexpr const char* BUTTON_OUTRO = "Outro_Other";
    static constexpr const char* BUTTON_OUTRO_SELF = "Outro_Self";

    // _spinWheelInput is the wheel used as a control. It counts as the spin option and has no
    // animator or ring of its own.
    tivra::Ref<tivra::Button> _spinButton, _buyVowelButton, _solveButton, _spinWheelInput;
    tivra::Ref<StateAnimator> _spinAnim, _buyVowelAnim, _solveAnim;
    tivra::Ref<tivra::Image> _spinTimerFill, _buyVowelTimerFill, _solveTimerFill;

    void EnableTurnOptions(const std::vector<Model::TurnOption>& options);
    void DisableTurnOptions();
    void Show();
    void Hide();
    void SetTime(int timeLeft, int duration);
    using tivra::Component::OnUpdate;
    void OnUpdate(int deltaTime);
    void OnButtonClick(int option);
    void SetTurnOptionClickHandler(Model::TurnOption option, std::function<void()> handler);
    void UpdateFillerTime(float progress);
    void DisableButtons();
    void OnPauseRemainingTimeUpdate(int) override {}
    void OnGamePaused(bool intentional, int pauseTimeLeft) override;
    void OnGameResumed(bool intentional) override { _isFocus = true; }
    bool AnyOptionSelected() const { return _anyOptionSelected; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    std::function<void()> _onSpinClickHandler, _onBuyVowelClickHandler, _onSolveClickHandler;
    // Filled in OnStart in the order of the option numbers, so that a number picks its button.
    std::array<tivra::Ref<tivra::Button>, 3> _buttons;
    // The choices of the current turn, kept until the wait is over and OnUpdate makes them
    // pressable.
    std::vector<Model::TurnOption> _optionsToEnable;
    bool _waitForPlayingSpinAndSolveIntro = false;
    int _timeElapsedForSpinAndSolveIntro = 0;
    bool _waitForInteractable = false;
    int _timeElapsedForInteractable = 0;
    // True while OnUpdate drains the rings; a pause or the end of the time clears it.
    bool _isRadialTweenActive = false;
    int _timeElapsed = 0;
    int _duration = 0;
    // False between a pause and the resume, during which SetTime starts no ring.
    bool _isFocus = true;
    bool _anyOptionSelected = false;
    bool _firstTimePopulatingTurnOptions = true;
    // Set by the space key just before its press is handled. Such a press has already passed the
    // pressable test, so OnButtonClick does not repeat it.
    bool _isOptionSelectedFromPhysicalKeyboard = false;
    bool listening = false;
    std::array<StateAnimator*, 3> Anims() const;
};

// There is one choice here, so the handler is set without naming an option, and the list given to
// EnableTurnOptions is not read.
class TossUpTurnOptionsView : public tivra::Component, public Tivra3PrimeLegacy::IPauseListener {
public:
    static constexpr const char* BUTTON_INTRO = "Intro";
    static constexpr const char* BUTTON_OUTRO_SELF = "Outro_Self";

    tivra::Ref<tivra::Button> _solveButton;
    tivra::Ref<tivra::Image> _solveTimerFill;
    tivra::Ref<StateAnimator> _solveAnim;

    void EnableTurnOptions(const std::vector<Model::TurnOption>& options);
    void DisableTurnOptions();
    void Show();
    void Hide();
    void SetTime(int timeLeft, int duration);
    using tivra::Component::OnUpdate;
    void OnUpdate(int deltaTime);
    void OnSolveButtonClick();
    void SetTurnOptionClickHandler(std::function<void()> handler) { _onSolveClickHandler = std::move(handler); }
    void UpdateFillerTime(float progress);
    void DisableButtons();
    void OnPauseRemainingTimeUpdate(int) override {}
    void OnGamePaused(bool intentional, int pauseTimeLeft) override;
    void OnGameResumed(bool intentional) override { _isFocus = true; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    std::function<void()> _onSolveClickHandler;
    bool _anyOptionSelected = false;
    bool _isSolveSelectedFromPhysicalKeyboard = false;
    bool _isFocus = true;
    bool _isRadialTweenActive = false;
    bool _waitForPlayingSolveIntro = false;
    bool _waitForInteractable = false;
    // Milliseconds as in the three-button view, but held as doubles, so 5000 / 20000 gives 0.25
    // without a cast first.
    double _timeElapsed = 0;
    double _duration = 0;
    double _timeElapsedForIntro = 0;
    double _timeElapsedForInteractable = 0;
    // The button was pressable when its letter's time ran out: the next letter keeps it so (see EnableTurnOptions).
    bool liveAcrossLetters = false;
    bool listening = false;
};

// Registers a pause listener with the runtime's pause handler, and takes it off again.
bool ListenForPauses(Tivra3PrimeLegacy::IPauseListener* listener);
// Does nothing when no runtime is found.
void StopListeningForPauses(Tivra3PrimeLegacy::IPauseListener* listener);

}  // namespace RotawordTivra3Prime::Client
