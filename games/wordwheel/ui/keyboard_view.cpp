/*
 * Drives the on-screen letter keyboard and the row of solve buttons. A letter goes through one
 * cycle: EnableLetters offers keys, a click or a typed character ends in OnButtonClick, which
 * calls the registered handler, and PlaySelectedKeyTweens then shows the verdict. From there
 * OnUpdate runs the flight to the centre and the countdowns to the closing animation and to
 * hiding, while OnResumeView takes the length of a pause off those countdowns. The solve options
 * work alike: Show picks which buttons are visible, EnableSolvePuzzleOptions which ones respond,
 * and OnActionClicked runs the handler. Both views accept one press and then lock until they are
 * armed again.
 */
#include "games/wordwheel/ui/keyboard_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/input.h"
#include "games/wordwheel/ui/controller.h"
#include "games/wordwheel/ui/sounds.h"
#include "legacy/container_interface.h"
#include "legacy/utilities.h"

namespace RotawordTivra3Prime::Client {

using namespace Tivra3PrimeLegacy;
using Model::KeyboardType;
using Model::SolvePuzzleOption;

namespace {

// The empty string needs its own test, because find would report it at position 0 and make it a
// vowel. Letters are expected in upper case.
bool IsVowel(const std::string& letter) {
    return !letter.empty() && std::string("AEIOU").find(letter) != std::string::npos;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// Any type other than Vowel and Alphabetical falls back to the QWERTY keys.
const std::vector<LetterSelectionButton>& KeyboardView::CurrentLayout() const {
    switch (_keyBoardType) {
        case KeyboardType::Vowel:
            return _lettersVowels;
        case KeyboardType::Alphabetical:
            return _lettersAlphabetical;
        default:
            return _lettersQwerty;
    }
}

// Searches just the layout now chosen, so the answer changes with _keyBoardType. The pointer
// refers to an element of that layout's vector and is good only while the vector is not altered.
// Null means the layout has no such key.
const LetterSelectionButton* KeyboardView::KeyOf(const std::string& letter) const {
    for (const LetterSelectionButton& key : CurrentLayout()) {
        if (key.Letter == letter) {
            return &key;
        }
    }
    return nullptr;
}

KeyboardType KeyboardView::GetUserKeyboardType() const {
    return ContainerInterface::GetGameValueAsbool("_DefaultKeyboard", true) ? KeyboardType::QWERTY
                                                                            : KeyboardType::Alphabetical;
}

// Gives the position at which the selected-letter display appears over the target. Without a
// display, or when PositionOver yields nothing, it falls back to the target's own position.
tivra::Vec3 KeyboardView::OverOrAt(const tivra::SceneObject& target) const {
    const StateAnimator* display = _selectedLetterAnimator.TryGet();
    std::optional<tivra::Vec3> over = display ? PositionOver(display->Owner(), target) : std::nullopt;
    return over.value_or(target.Position());
}

void KeyboardView::PlaceSelectedLetter(tivra::Vec3 position) {
    if (StateAnimator* display = _selectedLetterAnimator.TryGet()) {
        display->Owner().SetPosition(position);
    }
}

// The requested layout gives way to the player's own choice only when the caller does not override
// and _DynamicKeyboardMode is off. In that case even a request for Vowel becomes QWERTY or
// Alphabetical.
void KeyboardView::Show(KeyboardType keyboardType, bool overrideUserSettings) {
    if (!overrideUserSettings && !ContainerInterface::GetGameValueAsbool("_DynamicKeyboardMode", true)) {
        keyboardType = GetUserKeyboardType();
    }
    if (tivra::SceneObject* centre = _letterCenteredPosition.TryGet()) {
        PlaceSelectedLetter(OverOrAt(*centre));
    }
    _keyBoardType = keyboardType;
    if (StateAnimator* display = _selectedLetterAnimator.TryGet()) {
        display->Play(DEFAULT);
    }
    if (StateAnimator* slide = _keyboardSlide.TryGet()) {
        PlaySfx("sfx_show_keyboard");
        slide->Play(DeviceUtils::IsDesktop() ? SLIDE_IN_DESKTOP : SLIDE_IN);
    }
    // Only the chosen layout is switched on here; the other two are not switched off, which is
    // left to Hide.
    tivra::SceneObject* layout = keyboardType == KeyboardType::Vowel          ? _keyboardVowels.TryGet()
                                 : keyboardType == KeyboardType::Alphabetical ? _keyboardAlphabetical.TryGet()
                                                                              : _keyboardQwerty.TryGet();
    if (layout) {
        layout->SetActive(true);
    }
    // Releases the one-letter lock, so the newly shown keyboard can take a press.
    _isLetterSelected = false;
    SetActivitySpinnerVisible(false, 0);
    // Cancels a hide still counting down from the previous letter; otherwise OnUpdate would close
    // the keyboard just opened.
    _isWaitingForHidingKeyboard = false;
}

void KeyboardView::Hide() {
    if (StateAnimator* slide = _keyboardSlide.TryGet()) {
        slide->Play(SLIDE_OUT);
    }
    for (auto* layout : {&_keyboardAlphabetical, &_keyboardQwerty, &_keyboardVowels}) {
        if (tivra::SceneObject* o = layout->TryGet(); o && o->ActiveSelf()) {
            o->SetActive(false);
        }
    }
    _isKeyboardVisible = false;
}

// Greys out what cannot be picked, without touching the consonants about to be enabled, so they do
// not flash through the disabled state. With usedVowels {A} and lettersToEnable {T}, the two full
// layouts show A as disabled, E as not selectable, S as disabled, and T as it was. Vowels ignore
// lettersToEnable: an offered vowel is set back here and becomes active only through EnableKeys.
void KeyboardView::DisableAllKeys(const std::vector<std::string>& usedVowels,
                                  const std::vector<std::string>& lettersToEnable) {
    for (auto* layout : {&_lettersQwerty, &_lettersAlphabetical}) {
        for (LetterSelectionButton& key : *layout) {
            StateAnimator* state = key.Button.TryGet();
            if (!state) {
                continue;
            }
            if (IsVowel(key.Letter)) {
                state->Play(Contains(usedVowels, key.Letter) ? DISABLED : VOWEL_NOT_SELECTABLE);
            } else if (!Contains(lettersToEnable, key.Letter)) {
                state->Play(DISABLED);
            }
        }
    }
    // The vowel layout has no separate look for unused vowels: all its keys are disabled until
    // EnableKeys wakes the offered ones.
    for (LetterSelectionButton& key : _lettersVowels) {
        if (StateAnimator* state = key.Button.TryGet()) {
            state->Play(DISABLED);
        }
    }
}

void KeyboardView::EnableKeys(const std::vector<std::string>& letters) {
    std::string debug = "KeyboardView => Keys to enable: ";
    for (const std::string& letter : letters) {
        debug += letter + ", ";
    }
    Logger::Debug(debug);
    for (auto* layout : {&_lettersQwerty, &_lettersAlphabetical, &_lettersVowels}) {
        for (LetterSelectionButton& key : *layout) {
            if (StateAnimator* state = key.Button.TryGet(); state && Contains(letters, key.Letter)) {
                state->Play(ACTIVE);
            }
        }
    }
}

// Disables at once but enables later: OnUpdate counts the frames down and then calls EnableKeys. A
// delay of 2 would spend two updates counting and enable on the third. _lettersToEnable is set
// straight away, and the physical keyboard checks against that list rather than the state of the
// keys.
void KeyboardView::EnableLetters(const std::vector<std::string>& letters, const std::vector<std::string>& usedVowels) {
    DisableAllKeys(usedVowels, letters);
    _lettersToEnable = letters;
    _isLetterSelected = false;
    _enableKeysFramesLeft = ENABLE_KEYS_DELAY_FRAMES;
    _startEnablingKeys = true;
}

void KeyboardView::OnButtonClick(const std::string& letter) {
    // One letter per turn: the lock set below holds until Show or EnableLetters clears it.
    if (_isLetterSelected) {
        return;
    }
    // Only a key that is offered takes a press: the model would score any letter that reaches it.
    const LetterSelectionButton* key = KeyOf(letter);
    // A typed letter skips this test because HandlePhysicalKeyboard has already matched it against
    // _lettersToEnable. A letter with no key in the current layout passes too, and the display
    // then starts from the last _startPosition.
    if (!_isLetterSelectedFromPhysicalKeyboard && key && key->Button && !key->Button->IsInState(ACTIVE)) {
        return;
    }
    _isLetterSelected = true;
    PlaySfx("sfx_select_letter");
    if (key && key->Button) {
        // Remembered as the start of the flight that PlaySelectedKeyTweens sets going later.
        _startPosition = OverOrAt(key->Button->Owner());
    }
    PlaceSelectedLetter(_startPosition);
    if (_onLetterSelectedHandler) {
        _onLetterSelectedHandler(letter, _currentIndex);
    }
    bool bonus = _controller && _controller->IsBonusRound();
    bool solving = _controller && _controller->IsSolving();
    auto [x, y] = PointerPosition(_isLetterSelectedFromPhysicalKeyboard);
    ReportInput("SelectLetter_" + letter + "_In" + (bonus ? "BonusRound" : "MainRound"), x, y, "IsSolving",
                solving ? "True" : "False");
    // In the main round the keys are shut while the verdict is awaited, and a spinner is due after
    // one second. PlaySelectedKeyTweens cancels it, so a quick verdict never shows it. In the
    // bonus round and while solving, the keys stay as they are.
    if (!bonus && !solving) {
        DisableAllKeys({}, {});
        SetActivitySpinnerVisible(true, 1.0f);
    }
    _isLetterSelectedFromPhysicalKeyboard = false;
}

// Shows the verdict on the chosen letter and arms the timers that OnUpdate runs down. The flight
// starts from the _startPosition stored by OnButtonClick, so the click has to come first.
void KeyboardView::PlaySelectedKeyTweens(const std::string& selectedLetter, int ocurrences, bool isCorrect,
                                         int cashEarned, const std::string& correctMessage) {
    SetActivitySpinnerVisible(false, 0);
    if (tivra::Label* l = _selectedLetterTxt.TryGet()) {
        l->SetText(selectedLetter);
    }
    if (tivra::Label* l = _selectedLetterAmount.TryGet()) {
        l->SetText(std::to_string(cashEarned));
    }
    for (auto* label : {&_selectedLetterMessage, &selectedLetterMessageShadow}) {
        if (tivra::Label* l = label->TryGet()) {
            l->SetText(correctMessage);
        }
    }
    _timeElapsed = 0;
    _tweenDuration = kTweenToCenterMs;
    if (tivra::SceneObject* centre = _letterCenteredPosition.TryGet()) {
        _endPosition = OverOrAt(*centre);
    }
    _isTweenToCenterActive = true;
    bool vowel = IsVowel(selectedLetter);
    const char* state;
    if (isCorrect) {
        PlaySfx(vowel ? "sfx_buy_correct_vowel" : "sfx_correct_letter", 0.75f);
        PlaySfx("sfx_clapping_long", 0.75f);
        state = vowel ? CORRECT_ANSWER_VOWEL : CORRECT_ANSWER;
        _completeAnimation = CORRECT_COMPLETE;
        // Each occurrence adds half a second to both waits. Three occurrences give 2850 + 1500 =
        // 4350 ms to the closing animation and 3182 + 1500 = 4682 ms to hiding. The gap of 332 ms
        // is the same for a wrong letter (2500 and 2832), so the closing animation starts before
        // the keyboard goes; keep the pairs in step.
        _waitDurationBeforePlayingComplete = 2850 + 500 * ocurrences;
        _waitDurationBeforeHidingKeyboard = 3182 + 500 * ocurrences;
    } else {
        PlaySfx("sfx_incorrect_letter", 0.83f);
        // The extra groan is heard only outside the bonus round and while the controller reports
        // more than one turn.
        if (_controller && !_controller->IsBonusRound() && _controller->GetTurns() > 1) {
            PlaySfx("sfx_aww", 0.95f);
        }
        state = vowel ? WRONG_VOWEL_ANSWER : WRONG_ANSWER;
        _completeAnimation = WRONG_COMPLETE;
        _waitDurationBeforePlayingComplete = 2500;
        _waitDurationBeforeHidingKeyboard = 2832;
    }
    if (StateAnimator* display = _selectedLetterAnimator.TryGet()) {
        display->Play(state);
    }
    _isWaitingForPlayingComplete = true;
    _isWaitingForHidingKeyboard = true;
    if (StateAnimator* slide = _keyboardSlide.TryGet()) {
        slide->Play(FADE_OUT);
    }
}

void KeyboardView::SetActivitySpinnerVisible(bool shouldShow, float delayInSeconds) {
    // Any pending change is dropped first; otherwise a delayed show from an earlier call could
    // switch the spinner on after a later call had hidden it.
    spinnerRoutine.Kill();
    tivra::Ref<tivra::SceneObject> spinner = _activitySpinner;
    // Holds its own copy of the reference and resolves it only when it runs, so a delayed call
    // copes with a spinner that is gone by then.
    auto apply = [spinner, shouldShow] {
        if (tivra::SceneObject* o = spinner.TryGet()) {
            o->SetActive(shouldShow);
        }
    };
    if (delayInSeconds <= 0) {
        apply();
        return;
    }
    spinnerRoutine = tivra::DelayedCall(this, delayInSeconds, apply, true);
}

// Takes the first typed character only, and only if it is a letter; the rest of that frame's text
// is ignored. The casts to unsigned char are required, as isalpha and toupper are undefined for
// negative values.
void KeyboardView::HandlePhysicalKeyboard() {
    if (!_isKeyboardVisible || _isLetterSelected) {
        return;
    }
    const std::string& typed = tivra::Input::TypedText();
    if (typed.empty() || !std::isalpha(static_cast<unsigned char>(typed[0]))) {
        return;
    }
    std::string letter(1, char(std::toupper(static_cast<unsigned char>(typed[0]))));
    std::string joined;
    for (size_t i = 0; i < _lettersToEnable.size(); ++i) {
        joined += (i ? "," : "") + _lettersToEnable[i];
    }
    // With A and E on offer the list reads "A,E", so a typed "e" becomes "E" and is found, while
    // "t" is not. The comma can never match, since only letters get this far.
    if (joined.find(letter) != std::string::npos) {
        // Must be set before the call: OnButtonClick reads it to skip the key-state test and to
        // choose the reported position, then clears it.
        _isLetterSelectedFromPhysicalKeyboard = true;
        OnButtonClick(letter);
    }
}

void KeyboardView::OnUpdate(int deltaTime) {
    HandlePhysicalKeyboard();
    if (_startEnablingKeys) {
        if (_enableKeysFramesLeft < 1) {
            _startEnablingKeys = false;
            EnableKeys(_lettersToEnable);
        } else {
            --_enableKeysFramesLeft;
        }
    }
    if (_isTweenToCenterActive) {
        // The position is computed before the time is added, so the flight begins exactly at the
        // start point, and its last step lands exactly on the end point whatever the frame length.
        // A duration of zero goes straight to the end without dividing by it.
        if (_timeElapsed < _tweenDuration) {
            float k =
                std::clamp(_animatedLetterCurve.Evaluate(float(_timeElapsed) / float(_tweenDuration)), 0.0f, 1.0f);
            PlaceSelectedLetter(_startPosition + (_endPosition - _startPosition) * k);
        } else {
            PlaceSelectedLetter(_endPosition);
            _isTweenToCenterActive = false;
        }
        _timeElapsed += deltaTime;
    }
    if (_isWaitingForPlayingComplete) {
        // Expiry is tested before subtracting, so the action comes one update after the count
        // falls below 1. With 16 ms frames, a wait of 2500 is at -12 after 157 updates and fires
        // on the 158th. The hide countdown below works the same way.
        if (_waitDurationBeforePlayingComplete < 1) {
            if (StateAnimator* display = _selectedLetterAnimator.TryGet()) {
                display->Play(_completeAnimation);
            }
            _isWaitingForPlayingComplete = false;
        } else {
            _waitDurationBeforePlayingComplete -= deltaTime;
        }
    }
    if (_isWaitingForHidingKeyboard) {
        if (_waitDurationBeforeHidingKeyboard < 1) {
            Hide();
            _isWaitingForHidingKeyboard = false;
        } else {
            _waitDurationBeforeHidingKeyboard -= deltaTime;
        }
    }
}

// Takes the pause, given in seconds, off both waits, so time spent away counts as elapsed: 1.25 s
// removes 1250 ms. Waits stop at zero, and whatever has run out is acted on here instead of in the
// next update. If both have, the closing animation is started before the keyboard is hidden.
void KeyboardView::OnResumeView(double pauseTime) {
    int d = int(std::nearbyint(pauseTime * 1000));
    _waitDurationBeforePlayingComplete = std::max(0, _waitDurationBeforePlayingComplete - d);
    _waitDurationBeforeHidingKeyboard = std::max(0, _waitDurationBeforeHidingKeyboard - d);
    if (_isWaitingForPlayingComplete && _waitDurationBeforePlayingComplete < 1) {
        if (StateAnimator* display = _selectedLetterAnimator.TryGet()) {
            display->Play(_completeAnimation);
        }
        _isWaitingForPlayingComplete = false;
    }
    if (_isWaitingForHidingKeyboard && _waitDurationBeforeHidingKeyboard < 1) {
        Hide();
        _isWaitingForHidingKeyboard = false;
    }
}

// Solve options

tivra::Button* SolvePuzzleOptionsView::ButtonOf(int option) const {
    // A number outside the four options gives null, which OnActionClicked relies on before it
    // indexes its tables.
    switch (SolvePuzzleOption(option)) {
        case SolvePuzzleOption::Backspace:
            return _backSpaceButton.TryGet();
        case SolvePuzzleOption::GiveUp:
            return _giveUpButton.TryGet();
        case SolvePuzzleOption::Cancel:
            return _cancelButton.TryGet();
        case SolvePuzzleOption::Submit:
            return _submitButton.TryGet();
    }
    return nullptr;
}

bool SolvePuzzleOptionsView::IsActive() const {
    const tivra::SceneObject* shown = panel.TryGet();
    return shown && shown->ActiveSelf();
}

// Starts from Hide so that buttons of an earlier set do not linger. This decides visibility only;
// whether a visible button responds is up to EnableSolvePuzzleOptions.
void SolvePuzzleOptionsView::Show(const std::vector<SolvePuzzleOption>& options) {
    Hide();
    if (tivra::SceneObject* shown = panel.TryGet()) {
        shown->SetActive(true);
    }
    if (StateAnimator* intro = _solveIntroAnim.TryGet()) {
        intro->Play(SOLVE_OPTIONS_INTRO);
    }
    for (SolvePuzzleOption option : options) {
        if (tivra::Button* button = ButtonOf(int(option))) {
            button->Owner().SetActive(true);
        }
    }
}

void SolvePuzzleOptionsView::Hide() {
    if (tivra::SceneObject* shown = panel.TryGet()) {
        shown->SetActive(false);
    }
    // Counting from 0 to 3 relies on the enum having exactly these values; a new option would need
    // this loop, the one in EnableSolvePuzzleOptions and the tables in OnActionClicked extended.
    for (int option = 0; option < 4; ++option) {
        if (tivra::Button* button = ButtonOf(option)) {
            button->Owner().SetActive(false);
        }
    }
}

void SolvePuzzleOptionsView::EnableSolvePuzzleOptions(const std::vector<SolvePuzzleOption>& options) {
    for (int option = 0; option < 4; ++option) {
        if (tivra::Button* button = ButtonOf(option)) {
            button->interactable = false;
        }
    }
    for (SolvePuzzleOption option : options) {
        if (tivra::Button* button = ButtonOf(int(option))) {
            button->interactable = true;
        }
    }
    // Rearms the view after a press. The physical-keyboard flag is cleared as well, because a key
    // pressed while the lock is on sets it and OnActionClicked returns before resetting it.
    _isOptionSelected = false;
    _isOptionSelectedFromPhysicalKeyboard = false;
}

// In the bonus round the wrong-answer sound always plays. Elsewhere it comes with a groan, and
// only while more than one turn is reported; with one turn or no controller there is silence.
void SolvePuzzleOptionsView::PlayFailedSound() {
    bool bonus = _controller && _controller->IsBonusRound();
    if (bonus) {
        PlaySfx("sfx_incorrect_letter");
    } else if (_controller && _controller->GetTurns() > 1) {
        PlaySfx("sfx_aww", 0.95f);
        PlaySfx("sfx_incorrect_letter");
    }
}

void SolvePuzzleOptionsView::PlayFailedSoundTossUp() {
    PlaySfx("sfx_incorrect_letter");
}

// Only the moment of reaching zero matters here, and only while the panel is up; duration is not
// used.
void SolvePuzzleOptionsView::SetTime(int timeLeft, int duration) {
    if (timeLeft == 0 && IsActive()) {
        PlayFailedSound();
    }
}

void SolvePuzzleOptionsView::SetSolvePuzzleOptionClickHandler(SolvePuzzleOption option, std::function<void()> handler) {
    switch (option) {
        case SolvePuzzleOption::Backspace:
            _onBackspaceClickHandler = std::move(handler);
            break;
        case SolvePuzzleOption::GiveUp:
            _onGiveUpClickHandler = std::move(handler);
            break;
        case SolvePuzzleOption::Cancel:
            _onCancelClickHandler = std::move(handler);
            break;
        case SolvePuzzleOption::Submit:
            _onSubmitClickHandler = std::move(handler);
            break;
    }
}

void SolvePuzzleOptionsView::OnActionClicked(int option) {
    if (_isOptionSelected) {
        return;
    }
    // Only an enabled option takes a press.
    tivra::Button* button = ButtonOf(option);
    // Also guards the array lookups below, since ButtonOf gives null for a number that is not an
    // option.
    if (!button || !button->interactable || !button->Owner().ActiveInHierarchy()) {
        return;
    }
    // These tables and the handler list are indexed by the option's number, so all three must keep
    // the order Backspace, GiveUp, Cancel, Submit.
    static const char* const kActions[] = {"Backspace", "GiveUp", "Cancel", "Submit"};
    static const char* const kSounds[] = {"sfx_button_click", "sfx_button_click", "sfx_cancel_click",
                                          "sfx_submit_puzzle_click"};
    std::function<void()>* handlers[] = {&_onBackspaceClickHandler, &_onGiveUpClickHandler, &_onCancelClickHandler,
                                         &_onSubmitClickHandler};
    // An option without a handler is still reported, heard and locked.
    if (*handlers[option]) {
        (*handlers[option])();
    }
    auto [x, y] = PointerPosition(_isOptionSelectedFromPhysicalKeyboard);
    bool bonus = _controller && _controller->IsBonusRound();
    ReportInput(kActions[option], x, y, "IsBonusRound", bonus ? "True" : "False");
    PlaySfx(kSounds[option]);
    _isOptionSelected = true;
    _isOptionSelectedFromPhysicalKeyboard = false;
}

void SolvePuzzleOptionsView::OnUpdate(int deltaTime) {
    if (!IsActive()) {
        return;
    }
    // Tested before the flag is set, so that a key for a hidden or disabled button does not mark
    // the next mouse press as typed.
    auto pressable = [this](SolvePuzzleOption option) {
        tivra::Button* button = ButtonOf(int(option));
        return button && button->interactable && button->Owner().ActiveInHierarchy();
    };
    // Submit is checked first and wins if Backspace is pressed in the same frame.
    if ((tivra::Input::KeyPressed("Return") || tivra::Input::KeyPressed("Space")) &&
        pressable(SolvePuzzleOption::Submit)) {
        _isOptionSelectedFromPhysicalKeyboard = true;
        OnActionClicked(int(SolvePuzzleOption::Submit));
    } else if (tivra::Input::KeyPressed("Backspace") && pressable(SolvePuzzleOption::Backspace)) {
        _isOptionSelectedFromPhysicalKeyboard = true;
        OnActionClicked(int(SolvePuzzleOption::Backspace));
    }
}

}  // namespace RotawordTivra3Prime::Client
