/*
 * Runs the spin of the wheel and the timed life of the turn buttons. Spin, EnableTurnOptions and
 * SetTime store start values; the OnUpdate calls from the view hub then add the elapsed
 * milliseconds and move the angle, the sounds, the button intros and the timer rings on. In both
 * button classes a press goes through one method that lets a single choice through per turn, calls
 * the stored handler and then reports the input. A pause silences the spin and freezes the rings,
 * which start again at the first SetTime after the resume.
 */
#include "games/wordwheel/ui/wheel_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "games/wordwheel/ui/controller.h"
#include "games/wordwheel/ui/sounds.h"
#include "legacy/runtime.h"
#include "legacy/sound_manager.h"
#include "legacy/utilities.h"

namespace RotawordTivra3Prime::Client {

using namespace Tivra3PrimeLegacy;
using Model::TurnOption;

// The result tells the caller whether it has to take itself off again, since without a runtime
// nothing was registered. The components here keep it in their listening flag and check it in
// OnDestroy.
bool ListenForPauses(IPauseListener* listener) {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->GetPauseHandler().AddPauseListener(listener);
        return true;
    }
    return false;
}

void StopListeningForPauses(IPauseListener* listener) {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->GetPauseHandler().RemovePauseListener(listener);
    }
}

namespace {

// A clip's length in whole milliseconds, the unit of the update steps: 1.25 seconds gives 1250. No
// sound manager or no such clip gives 0; for the start clip this means that the loop begins at the
// first update.
int ClipMs(const char* name) {
    SoundManager* sound = SoundManager::GetSoundManager();
    const SoundClip* clip = sound ? sound->GetClip(name, AudioChannel::Sfx) : nullptr;
    return clip ? int(clip->lengthSeconds * 1000) : 0;
}

void SetFill(tivra::Image* image, float amount) {
    if (image) {
        image->fillAmount = amount;
    }
}

}  // namespace

// The wheel

void WheelView::OnStart() {
    if (DeviceUtils::IsDesktop()) {
        if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = {0, 310};
        }
    }
    _spinStartClipLength = ClipMs(SPIN_SOUND_START);
    // The extra 200 ms make the end clip start a little early, so that it is over shortly before
    // the wheel stands still.
    _spinEndClipLength = ClipMs(SPIN_SOUND_END) + 200;
    listening = ListenForPauses(this);
}

// The pause handler was given a bare pointer to this component, so it has to be taken off before
// the component goes.
void WheelView::OnDestroy() {
    if (listening) {
        StopListeningForPauses(this);
    }
}

void WheelView::Init(const std::vector<Model::WheelOptionView>&) {
    if (tivra::SceneObject* display = _wheelDisplay.TryGet()) {
        display->SetActive(true);
    }
}

void WheelView::SetAngle(float degrees) {
    angle = degrees;
    if (tivra::SceneObject* spin = _wheelSpin.TryGet()) {
        spin->SetLocalRotation(tivra::AngleAxis(degrees, {0, 0, 1}));
    }
}

// Puts the wheel at rest on a wedge. Higher indices lie at more negative angles, so index 4 gives
// 4 * -15 = -60. The angle stored here is the base from which Spin counts, so a spin needs a Show
// for its starting wedge first.
void WheelView::Show(int startIndex) {
    Owner().SetActive(true);
    if (StateAnimator* lights = _wheelAnimator.TryGet()) {
        lights->enabled = true;
    }
    if (tivra::SceneObject* display = _wheelDisplay.TryGet()) {
        display->SetActive(true);
    }
    _startIndex = startIndex;
    _startAngle = float(startIndex * -DEGREES_PER_WEDGE);
    SetAngle(_startAngle);
}

// Only sets the spin up; OnUpdate does the turning. The end angle comes from steps alone and
// endIndex takes no part in it: from index 4, at -60, 30 steps end at -60 - 450 = -510. The full
// turn stays in the number, so the wheel really goes round; -510 is the same position as -150,
// which is index 10.
void WheelView::Spin(int steps, int duration, int endIndex, bool shouldPlaySound) {
    // With no sound asked for, the sound stage keeps its last value. After a spin that played to
    // its end this is End, and OnUpdate then starts no further clip.
    if (shouldPlaySound) {
        _currentSpinSound = Start;
        PlaySfx(SPIN_SOUND_START);
        PlaySfx("sfx_clapping_short");
    }
    _timeElapsed = 0;
    _duration = duration;
    _isSpinActive = true;
    _endAngle = _startAngle - float(DEGREES_PER_WEDGE * steps);
    if (StateAnimator* lights = _wheelAnimator.TryGet()) {
        lights->Play(ANIM_SPIN_LIGHTS);
    }
}

// Starts a spin from a given wedge without the start clip or the clapping. Show has to come before
// Spin, which measures from the angle that Show stores.
void WheelView::ResetSpin(int startIndex, int steps, int duration, int endIndex) {
    Show(startIndex);
    Spin(steps, duration, endIndex, false);
}

void WheelView::StopSounds() {
    StopSfx(SPIN_SOUND_START);
    StopSfx(SPIN_SOUND_LOOP);
    StopSfx(SPIN_SOUND_END);
}

// Ends the spin at once, whether or not its time is up. The active flag is cleared first so that
// no later update overwrites the angle. Show then snaps to the landing wedge and drops the full
// turns, so that -510 becomes -150 for index 10, and that angle is the base of the next spin.
void WheelView::CompleteSpin(int endIndex) {
    _isSpinActive = false;
    StopSounds();
    Show(endIndex);
    if (StateAnimator* lights = _wheelAnimator.TryGet()) {
        lights->Play(ANIM_LIGHTS_ALL_ON);
    }
}

void WheelView::Hide() {
    if (StateAnimator* lights = _wheelAnimator.TryGet()) {
        lights->enabled = false;
    }
    if (tivra::SceneObject* display = _wheelDisplay.TryGet()) {
        display->SetActive(false);
    }
}

void WheelView::OnGamePaused(bool, int) {
    StopSounds();
    // Going back to Start lets a spin that is still running after the pause find its sound again:
    // once the start clip's time is past, OnUpdate plays the loop anew. Left at Loop, the stage
    // would give silence until the end clip.
    _currentSpinSound = Start;
}

void WheelView::OnUpdate(int deltaTime) {
    if (!_isSpinActive) {
        return;
    }
    float angle;
    // The angle is worked out before the time is added, so the first update shows the starting
    // position and the first one at or past the duration lands exactly on the end angle. The test
    // also keeps a zero duration out of the division.
    if (_timeElapsed < _duration) {
        float t = float(_timeElapsed) / float(_duration);
        // The curve turns the share of time passed into the share of the way covered; without a
        // curve the wheel turns evenly. Between -60 and -510 a curve value of 0.5 gives -285.
        angle = _startAngle + (_endAngle - _startAngle) * (_spinCurve.Empty() ? t : _spinCurve.Evaluate(t));
        if (_currentSpinSound == Start && _timeElapsed >= _spinStartClipLength) {
            // The loop goes straight to the sound manager because PlaySfx plays a clip without
            // looping it.
            if (SoundManager* sound = SoundManager::GetSoundManager()) {
                sound->Play(SPIN_SOUND_LOOP, AudioChannel::Sfx, 0, true, 1);
            }
            _currentSpinSound = Loop;
        }
        // The loop gives way when just the end clip's time is left: in a spin of 5000 ms with an
        // end length of 1500, at 3500. This is a test of its own and not an else, so a very short
        // spin can pass from Start through Loop to End within one update.
        if (_currentSpinSound == Loop && _timeElapsed >= _duration - _spinEndClipLength) {
            StopSfx(SPIN_SOUND_LOOP);
            PlaySfx(SPIN_SOUND_END);
            _currentSpinSound = End;
        }
    } else {
        angle = _endAngle;
        // The turning stops by itself here, but the lights keep their spin animation until
        // CompleteSpin changes it.
        _isSpinActive = false;
    }
    _timeElapsed += deltaTime;
    int r = int(std::nearbyint(angle));
    // The pointer ticks unless the rounded angle is a multiple of 5 or, below zero, one degree
    // past it: -57 leaves -2 and ticks, while -55 and -56 leave 0 and -1 and do not. _canTick is
    // true while a tick is waiting, so a second one is not queued before the first has played.
    if (r % 5 != 0 && r % 5 != -1 && !_canTick) {
        _canTick = true;
        tivra::Ref<StateAnimator> ticker = _tickerAnimator;
        tivra::DelayedCall(this, 0.1f, [this, ticker] {
            if (StateAnimator* t = ticker.TryGet()) {
                t->Play(ANIM_TICKER_SPIN);
            }
            _canTick = false;
        });
    }
    SetAngle(angle);
}

// Turn options

std::array<StateAnimator*, 3> TurnOptionsView::Anims() const {
    // The order spin, vowel, solve is shared with _buttons and with the handler, action and sound
    // tables in OnButtonClick, all indexed by the option's number. A change to one has to be made
    // in all of them. Entries may be null.
    return {_spinAnim.TryGet(), _buyVowelAnim.TryGet(), _solveAnim.TryGet()};
}

void TurnOptionsView::OnCreate() {
    // The scene makes the view hidden; it wakes on its first showing.
    DisableButtons();
}

void TurnOptionsView::OnStart() {
    if (DeviceUtils::IsDesktop()) {
        if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = {0, -52};
        }
    }
    listening = ListenForPauses(this);
    _buttons = {_spinButton, _buyVowelButton, _solveButton};
    for (int option = 0; option < 3; ++option) {
        if (tivra::Button* button = _buttons[size_t(option)].TryGet()) {
            button->onClick.Add(this, [this, option] { OnButtonClick(option); });
        }
    }
    // Pressing the wheel itself is a second way to spin and goes through the same method as the
    // spin button.
    if (tivra::Button* wheel = _spinWheelInput.TryGet()) {
        wheel->onClick.Add(this, [this] { OnButtonClick(int(TurnOption::Spin)); });
    }
}

void TurnOptionsView::OnDestroy() {
    if (listening) {
        StopListeningForPauses(this);
    }
}

void TurnOptionsView::DisableButtons() {
    for (auto* button : {&_spinButton, &_buyVowelButton, &_solveButton, &_spinWheelInput}) {
        if (tivra::Button* b = button->TryGet()) {
            b->interactable = false;
        }
    }
}

void TurnOptionsView::Show() {
    Owner().SetActive(true);
    for (auto* button : {&_spinButton, &_buyVowelButton, &_solveButton, &_spinWheelInput}) {
        if (tivra::Button* b = button->TryGet()) {
            b->Owner().SetActive(true);
        }
    }
}

// Only the button objects are switched off; the view's own object stays as it is.
void TurnOptionsView::Hide() {
    for (auto* button : {&_spinButton, &_buyVowelButton, &_solveButton, &_spinWheelInput}) {
        if (tivra::Button* b = button->TryGet()) {
            b->Owner().SetActive(false);
        }
    }
}

void TurnOptionsView::UpdateFillerTime(float progress) {
    // The ring drains as time passes: progress 0.25 leaves a fill of 0.75. Progress beyond the end
    // is held at an empty ring.
    float amount = 1 - std::clamp(progress, 0.0f, 1.0f);
    SetFill(_spinTimerFill.TryGet(), amount);
    SetFill(_buyVowelTimerFill.TryGet(), amount);
    SetFill(_solveTimerFill.TryGet(), amount);
}

// Opens a new turn with the buttons off and the rings full, and begins two waits that OnUpdate
// carries out: one for the intros, one for making the given options pressable. Clearing
// _anyOptionSelected is what lets a press through again.
void TurnOptionsView::EnableTurnOptions(const std::vector<TurnOption>& options) {
    DisableButtons();
    UpdateFillerTime(0);
    _optionsToEnable = options;
    _anyOptionSelected = false;
    _isOptionSelectedFromPhysicalKeyboard = false;
    _timeElapsedForSpinAndSolveIntro = 0;
    _timeElapsedForInteractable = 0;
    _waitForPlayingSpinAndSolveIntro = true;
    _waitForInteractable = true;
}

void TurnOptionsView::DisableTurnOptions() {
    DisableButtons();
    _waitForPlayingSpinAndSolveIntro = false;
    _waitForInteractable = false;
}

void TurnOptionsView::SetTime(int timeLeft, int duration) {
    // Each call corrects the elapsed time, so a ring that is already running follows the caller's
    // timer too. With 15000 of 20000 ms left, 5000 have passed and the ring shows 0.75.
    _timeElapsed = duration - timeLeft;
    _duration = duration;
    // At zero the elapsed time equals the duration, so a ring that is still running empties and
    // stops at the next update without being stopped here.
    if (timeLeft == 0) {
        DisableButtons();
        _waitForPlayingSpinAndSolveIntro = false;
        _waitForInteractable = false;
        for (StateAnimator* anim : Anims()) {
            if (anim) {
                anim->Play(BUTTON_OUTRO);
            }
        }
    } else if (timeLeft > 0 && _isFocus && !_isRadialTweenActive) {
        // The cast comes before the division because both values are whole numbers, and 5000 /
        // 20000 would give 0. A zero duration counts as run out.
        UpdateFillerTime(_duration > 0 ? float(_timeElapsed) / float(_duration) : 1);
        _isRadialTweenActive = true;
    }
}

// Resuming only sets _isFocus again. The ring stays frozen until the next SetTime with time left,
// which restarts it from the right place.
void TurnOptionsView::OnGamePaused(bool, int) {
    _isRadialTweenActive = false;
    _isFocus = false;
}

void TurnOptionsView::OnUpdate(int deltaTime) {
    // The buttons come in by time: vowel from 10 ms, spin from 167 and solve from 334. With
    // updates of 16 ms that is at 16, 176 and 336. The state tests keep an intro that is already
    // showing from being started again.
    if (_waitForPlayingSpinAndSolveIntro) {
        auto [spin, vowel, solve] = Anims();
        int t = _timeElapsedForSpinAndSolveIntro;
        if (t >= 10 && vowel && !vowel->IsInState(BUTTON_INTRO, 1)) {
            vowel->Play(BUTTON_INTRO, 1);
            // Nothing sets this flag again, so the sound is heard once in the view's life and not
            // at each turn.
            if (_firstTimePopulatingTurnOptions) {
                _firstTimePopulatingTurnOptions = false;
                PlaySfx("sfx_turn_options_populate");
            }
        }
        if (t >= 167 && spin && !spin->IsInState(BUTTON_INTRO, 1)) {
            spin->Play(BUTTON_INTRO, 1);
        }
        if (t >= 334 && solve && !solve->IsInState(BUTTON_INTRO, 1)) {
            solve->Play(BUTTON_INTRO, 1);
        }
        bool all = true;
        for (StateAnimator* anim : Anims()) {
            // A missing animator counts as done, or the wait would never end.
            all = all && (!anim || anim->IsInState(BUTTON_INTRO, 1));
        }
        if (all) {
            _waitForPlayingSpinAndSolveIntro = false;
        }
        _timeElapsedForSpinAndSolveIntro += deltaTime;
    }
    if (_waitForInteractable) {
        // The time is tested before it is added: with updates of 100 ms the options become
        // pressable at the eleventh.
        if (_timeElapsedForInteractable >= 1000) {
            for (TurnOption option : _optionsToEnable) {
                switch (option) {
                    case TurnOption::Spin:
                        if (tivra::Button* b = _spinButton.TryGet()) {
                            b->interactable = true;
                        }
                        if (tivra::Button* b = _spinWheelInput.TryGet()) {
                            b->interactable = true;
                        }
                        break;
                    case TurnOption::BuyVowel:
                        if (tivra::Button* b = _buyVowelButton.TryGet()) {
                            b->interactable = true;
                        }
                        break;
                    case TurnOption::SolvePuzzle:
                        if (tivra::Button* b = _solveButton.TryGet()) {
                            b->interactable = true;
                        }
                        break;
                }
            }
            _waitForInteractable = false;
        } else {
            _timeElapsedForInteractable += deltaTime;
        }
    }
    if (_isRadialTweenActive) {
        UpdateFillerTime(_duration > 0 ? float(_timeElapsed) / float(_duration) : 1);
        _timeElapsed += deltaTime;
        if (_timeElapsed >= _duration) {
            _isRadialTweenActive = false;
        }
    }
    if (tivra::Input::KeyPressed("Space")) {
        // The view hub steps this view whether or not it is shown, so the key has to check that
        // the button is on screen as well as pressable.
        if (tivra::Button* spin = _spinButton.TryGet();
            spin && spin->interactable && spin->Owner().ActiveInHierarchy()) {
            _isOptionSelectedFromPhysicalKeyboard = true;
            OnButtonClick(int(TurnOption::Spin));
        }
    }
}

void TurnOptionsView::SetTurnOptionClickHandler(TurnOption option, std::function<void()> handler) {
    switch (option) {
        case TurnOption::Spin:
            _onSpinClickHandler = std::move(handler);
            break;
        case TurnOption::BuyVowel:
            _onBuyVowelClickHandler = std::move(handler);
            break;
        case TurnOption::SolvePuzzle:
            _onSolveClickHandler = std::move(handler);
            break;
    }
}

void TurnOptionsView::OnButtonClick(int option) {
    // The first press of a turn wins, and later ones are dropped until EnableTurnOptions clears
    // the flag. The range test protects the three-entry tables below.
    if (_anyOptionSelected || option < 0 || option > 2) {
        return;
    }
    // The wheel's own control spins only while the spin button could.
    tivra::Button* chosen = _buttons[size_t(option)].TryGet();
    if (!_isOptionSelectedFromPhysicalKeyboard && chosen && !chosen->interactable) {
        return;
    }
    // Set before the handler is called, so that a press coming from inside it does not start a
    // second choice in the same turn.
    _anyOptionSelected = true;
    auto anims = Anims();
    for (int i = 0; i < 3; ++i) {
        if (anims[size_t(i)]) {
            anims[size_t(i)]->Play(i == option ? BUTTON_OUTRO_SELF : BUTTON_OUTRO);
        }
    }
    if (tivra::Button* wheel = _spinWheelInput.TryGet()) {
        wheel->interactable = false;
    }
    StopSfx("sfx_timer_blip");
    std::function<void()>* handlers[] = {&_onSpinClickHandler, &_onBuyVowelClickHandler, &_onSolveClickHandler};
    if (*handlers[option]) {
        (*handlers[option])();
    }
    static const char* const kActions[] = {"Spin", "BuyVowel", "Solve"};
    static const char* const kSounds[] = {"sfx_button_click", "sfx_vowel_click", "sfx_solve_click"};
    auto [x, y] = PointerPosition(_isOptionSelectedFromPhysicalKeyboard);
    ReportInput(kActions[option], x, y, "", "");
    PlaySfx(kSounds[option]);
    // Cleared so that the next pointer press is tested and reported as one.
    _isOptionSelectedFromPhysicalKeyboard = false;
}

// Toss-up solve button

void TossUpTurnOptionsView::OnCreate() {
    DisableButtons();
}

void TossUpTurnOptionsView::OnStart() {
    listening = ListenForPauses(this);
    if (tivra::Button* button = _solveButton.TryGet()) {
        button->onClick.Add(this, [this] { OnSolveButtonClick(); });
    }
}

void TossUpTurnOptionsView::OnDestroy() {
    if (listening) {
        StopListeningForPauses(this);
    }
}

void TossUpTurnOptionsView::DisableButtons() {
    if (tivra::Button* b = _solveButton.TryGet()) {
        b->interactable = false;
    }
}

void TossUpTurnOptionsView::Show() {
    Owner().SetActive(true);
    if (tivra::Button* b = _solveButton.TryGet()) {
        b->Owner().SetActive(true);
    }
}

void TossUpTurnOptionsView::Hide() {
    // A button taken off the screen loses its claim to stay live, so the next letter brings it in
    // with the intro and the full wait.
    liveAcrossLetters = false;
    if (tivra::Button* b = _solveButton.TryGet()) {
        b->Owner().SetActive(false);
    }
}

void TossUpTurnOptionsView::UpdateFillerTime(float progress) {
    SetFill(_solveTimerFill.TryGet(), 1 - std::clamp(progress, 0.0f, 1.0f));
}

void TossUpTurnOptionsView::EnableTurnOptions(const std::vector<TurnOption>&) {
    // Every letter of a round starts the button's turn again. Its first letter brings it in and makes it pressable a
    // second later; from then on it stays pressable as the letters land, since a player buzzes in the moment a letter
    // gives the answer away, and a press then must not be lost (nor the button pop in again under the finger).
    const bool live = liveAcrossLetters;
    // The claim is used up by this letter; SetTime has to grant it again when the letter's time
    // runs out.
    liveAcrossLetters = false;
    DisableButtons();
    UpdateFillerTime(0);
    _anyOptionSelected = false;
    _isSolveSelectedFromPhysicalKeyboard = false;
    _timeElapsedForIntro = 0;
    _timeElapsedForInteractable = 0;
    // A letter that is not live waits 334 ms for the intro and 1000 ms until the button can be
    // pressed. A live one skips both waits, and the button is on again before this call returns.
    _waitForPlayingSolveIntro = !live;
    _waitForInteractable = !live;
    if (live) {
        if (tivra::Button* b = _solveButton.TryGet()) {
            b->interactable = true;
        }
    }
}

void TossUpTurnOptionsView::DisableTurnOptions() {
    liveAcrossLetters = false;
    DisableButtons();
}

void TossUpTurnOptionsView::SetTime(int timeLeft, int duration) {
    _timeElapsed = duration - timeLeft;
    _duration = duration;
    if (timeLeft == 0) {
        tivra::Button* b = _solveButton.TryGet();
        // Has to be worked out before DisableButtons, which would make it false. A button that is
        // not yet pressable, already pressed or hidden does not carry over.
        liveAcrossLetters = b && b->interactable && !_anyOptionSelected && b->Owner().ActiveInHierarchy();
        DisableButtons();
    } else if (timeLeft > 0 && _isFocus && !_isRadialTweenActive) {
        UpdateFillerTime(_duration > 0 ? float(_timeElapsed / _duration) : 1);
        _isRadialTweenActive = true;
    }
}

void TossUpTurnOptionsView::OnGamePaused(bool, int) {
    _isRadialTweenActive = false;
    _isFocus = false;
}

void TossUpTurnOptionsView::OnUpdate(int deltaTime) {
    if (_waitForPlayingSolveIntro) {
        if (_timeElapsedForIntro >= 334) {
            if (StateAnimator* anim = _solveAnim.TryGet()) {
                anim->Play(BUTTON_INTRO, 1);
            }
            _waitForPlayingSolveIntro = false;
        }
        _timeElapsedForIntro += deltaTime;
    }
    if (_waitForInteractable) {
        if (_timeElapsedForInteractable >= 1000) {
            if (tivra::Button* b = _solveButton.TryGet()) {
                b->interactable = true;
            }
            _waitForInteractable = false;
        } else {
            _timeElapsedForInteractable += deltaTime;
        }
    }
    if (_isRadialTweenActive) {
        UpdateFillerTime(_duration > 0 ? float(_timeElapsed / _duration) : 1);
        _timeElapsed += deltaTime;
        if (_timeElapsed >= _duration) {
            _isRadialTweenActive = false;
        }
    }
    if (tivra::Input::KeyPressed("Space")) {
        // As with the spin key, the hub's updates also reach a hidden view, so visibility is part
        // of the test.
        if (tivra::Button* b = _solveButton.TryGet(); b && b->interactable && b->Owner().ActiveInHierarchy()) {
            _isSolveSelectedFromPhysicalKeyboard = true;
            OnSolveButtonClick();
        }
    }
}

// Takes the steps of TurnOptionsView::OnButtonClick in the same order for a single button: lock,
// outro, timer blip off, handler, then report and click sound. The lock also makes SetTime refuse
// the carry-over, so a letter that was buzzed on does not hand a live button to the next one.
void TossUpTurnOptionsView::OnSolveButtonClick() {
    if (_anyOptionSelected) {
        return;
    }
    tivra::Button* button = _solveButton.TryGet();
    if (!_isSolveSelectedFromPhysicalKeyboard && button && !button->interactable) {
        return;
    }
    _anyOptionSelected = true;
    if (StateAnimator* anim = _solveAnim.TryGet()) {
        anim->Play(BUTTON_OUTRO_SELF);
    }
    StopSfx("sfx_timer_blip");
    if (_onSolveClickHandler) {
        _onSolveClickHandler();
    }
    auto [x, y] = PointerPosition(_isSolveSelectedFromPhysicalKeyboard);
    ReportInput("solve", x, y, "", "");
    PlaySfx("sfx_solve_click");
    _isSolveSelectedFromPhysicalKeyboard = false;
}

}  // namespace RotawordTivra3Prime::Client
