/*
 * Declares the two views a player answers with: the letter keyboard and the row of solve options.
 * Each reports a choice through std::function handlers that are set from outside. Timed steps are
 * kept as plain int fields, most of them beside a flag that says whether the step is running, and
 * OnUpdate(int) brings the views their time. SetCurrentIndex readies the keyboard for another
 * choice, because it also clears the mark that a letter was chosen.
 */
#pragma once
// The on-screen keyboard (alphabetical, QWERTY and vowels only) and the four solve options. The model says which
// keys may be pressed; a press sends the letter and shows the model's verdict with the chosen letter's flight to
// the middle and a timed fade-out. A physical keyboard drives both.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/routine.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "games/wordwheel/rules/events.h"
#include "games/wordwheel/ui/looks.h"
#include "legacy/screens.h"

namespace RotawordTivra3Prime::Client {

// A forward declaration is enough for the Ref fields below, as long as nothing in this header
// looks inside Controller.
class Controller;

// The field names are easy to mix up: Button is the StateAnimator that plays the key's look, while
// control is the engine button itself.
struct LetterSelectionButton {
    tivra::Ref<StateAnimator> Button;
    std::string Letter;
    tivra::Ref<tivra::Button> control;
};

class KeyboardView : public Tivra3PrimeLegacy::PausableView {
public:
    // Counted in frames, unlike kTweenToCenterMs, which is in milliseconds.
    static constexpr int ENABLE_KEYS_DELAY_FRAMES = 2;
    // These names reach StateAnimator::Play as plain text and are compared by exact spelling, so a
    // name changed here must also change where the scene defines that state's look.
    static constexpr const char* DISABLED = "Disabled";
    static constexpr const char* VOWEL_NOT_SELECTABLE = "VowelDisabled";
    static constexpr const char* ACTIVE = "Active";
    static constexpr const char* SLIDE_IN = "Keyboard_Slide_In";
    static constexpr const char* SLIDE_IN_DESKTOP = "Keyboard_Slide_In_Desktop";
    static constexpr const char* SLIDE_OUT = "Keyboard_Slide_Out";
    static constexpr const char* FADE_OUT = "FadeOut";
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* CORRECT_ANSWER = "CorrectAnswer";
    static constexpr const char* CORRECT_ANSWER_VOWEL = "CorrectAnswerVowel";
    static constexpr const char* WRONG_ANSWER = "WrongAnswer";
    static constexpr const char* WRONG_VOWEL_ANSWER = "WrongVowelAnswer";
    static constexpr const char* CORRECT_COMPLETE = "Correct_Complete";
    static constexpr const char* WRONG_COMPLETE = "Wrong_Complete";
    static constexpr int kTweenToCenterMs = 250;

    // Each layout is a pair, a list of keys here and a scene object on the next line, so a new
    // layout needs both.
    std::vector<LetterSelectionButton> _lettersAlphabetical, _lettersQwerty, _lettersVowels;
    tivra::Ref<tivra::SceneObject> _keyboardAlphabetical, _keyboardQwerty, _keyboardVowels;
    tivra::Ref<StateAnimator> _keyboardSlide;
    tivra::Ref<tivra::SceneObject> _activitySpinner;
    tivra::Ref<tivra::SceneObject> _letterCenteredPosition;
    // Runs from (0, 0) to (1, 1), so a move scaled by it begins at its start point, ends on its
    // goal and is slow at both ends.
    tivra::AnimationCurve _animatedLetterCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::Ref<StateAnimator> _selectedLetterAnimator;
    tivra::Ref<tivra::Label> _selectedLetterTxt, _selectedLetterAmount, _selectedLetterMessage,
        selectedLetterMessageShadow;
    tivra::Ref<Controller> _controller;

    void Show(Model::KeyboardType keyboardType, bool overrideUserSettings);
    void Hide();
    void EnableLetters(const std::vector<std::string>& letters, const std::vector<std::string>& usedVowels);
    void PlaySelectedKeyTweens(const std::string& selectedLetter, int ocurrences, bool isCorrect, int cashEarned,
                               const std::string& correctMessage);
    using tivra::Component::OnUpdate;
    // An OnUpdate declared here would hide the base class's overloads from name lookup; the using
    // declaration above keeps them callable.
    void OnUpdate(int deltaTime);
    void OnButtonClick(const std::string& letter);
    // The flag rises when the slide-in has finished, so on a first showing IsKeyboardVisible still
    // answers false while the keys move in.
    void OnKeyboardSlideInComplete() { _isKeyboardVisible = true; }
    void DisableAllKeys(const std::vector<std::string>& usedVowels, const std::vector<std::string>& lettersToEnable);
    void EnableKeys(const std::vector<std::string>& letters);
    Model::KeyboardType GetUserKeyboardType() const;
    // There is room for one handler: a second call replaces the first.
    void SetLetterSelectedInputHandler(std::function<void(const std::string&, int)> handler) {
        _onLetterSelectedHandler = std::move(handler);
    }
    // A new index also reopens the choice. If _isLetterSelected stayed true, the view would go on
    // reporting the previous letter as chosen.
    void SetCurrentIndex(int index) {
        _currentIndex = index;
        _isLetterSelected = false;
    }
    // The delay is in seconds, while the waits and tween times of this class are ints.
    void SetActivitySpinnerVisible(bool shouldShow, float delayInSeconds);
    void OnResumeView(double pauseTime) override;

    Model::KeyboardType KeyBoardType() const { return _keyBoardType; }
    bool IsKeyboardVisible() const { return _isKeyboardVisible; }
    bool IsLetterSelected() const { return _isLetterSelected; }
    int CurrentIndex() const { return _currentIndex; }
    // -1 means that no wait is running, which 0 could not say because it is also a possible time
    // left. With 300 in the field this gives 300 while the flag is up and -1 once it is down.
    int WaitBeforeComplete() const { return _isWaitingForPlayingComplete ? _waitDurationBeforePlayingComplete : -1; }
    int WaitBeforeHide() const { return _isWaitingForHidingKeyboard ? _waitDurationBeforeHidingKeyboard : -1; }
    // The key of a letter in the layout shown, or nullptr.
    const LetterSelectionButton* KeyOf(const std::string& letter) const;
    // The list is returned by reference, so a pointer to one of its keys ends when the vector is
    // refilled.
    const std::vector<LetterSelectionButton>& CurrentLayout() const;

private:
    std::function<void(const std::string&, int)> _onLetterSelectedHandler;
    Model::KeyboardType _keyBoardType = Model::KeyboardType::QWERTY;
    // -1 until SetCurrentIndex is first called.
    int _currentIndex = -1;
    // Held as a copy because enabling can wait some frames, by which time the caller's list may be
    // gone.
    std::vector<std::string> _lettersToEnable;
    bool _startEnablingKeys = false;
    int _enableKeysFramesLeft = 0;
    bool _isKeyboardVisible = false;
    bool _isLetterSelected = false;
    bool _isLetterSelectedFromPhysicalKeyboard = false;
    int _timeElapsed = 0;
    int _tweenDuration = kTweenToCenterMs;
    bool _isTweenToCenterActive = false;
    tivra::Vec3 _startPosition{0}, _endPosition{0};
    int _waitDurationBeforePlayingComplete = 0;
    int _waitDurationBeforeHidingKeyboard = 0;
    bool _isWaitingForPlayingComplete = false;
    bool _isWaitingForHidingKeyboard = false;
    std::string _completeAnimation;
    tivra::TweenHandle spinnerRoutine;

    void HandlePhysicalKeyboard();
    void PlaceSelectedLetter(tivra::Vec3 position);
    // Where the chosen letter stands over an element of the keyboard or the column (see PositionOver).
    tivra::Vec3 OverOrAt(const tivra::SceneObject& target) const;
};

class SolvePuzzleOptionsView : public tivra::Component {
public:
    static constexpr const char* SOLVE_OPTIONS_INTRO = "Intro";

    tivra::Ref<tivra::Button> _backSpaceButton, _giveUpButton, _cancelButton, _submitButton;
    tivra::Ref<StateAnimator> _solveIntroAnim;
    tivra::Ref<tivra::SceneObject> panel;
    tivra::Ref<Controller> _controller;

    void Show(const std::vector<Model::SolvePuzzleOption>& options);
    void Hide();
    void EnableSolvePuzzleOptions(const std::vector<Model::SolvePuzzleOption>& options);
    void PlayFailedSound();
    void PlayFailedSoundTossUp();
    void SetTime(int timeLeft, int duration);
    void OnActionClicked(int option);
    void SetSolvePuzzleOptionClickHandler(Model::SolvePuzzleOption option, std::function<void()> handler);
    using tivra::Component::OnUpdate;
    void OnUpdate(int deltaTime);
    bool IsActive() const;
    tivra::Button* ButtonOf(int option) const;

private:
    // A handler that was never set is empty, and calling an empty std::function throws, so each
    // needs a check before use.
    std::function<void()> _onBackspaceClickHandler, _onGiveUpClickHandler, _onCancelClickHandler, _onSubmitClickHandler;
    bool _isOptionSelected = false;
    bool _isOptionSelectedFromPhysicalKeyboard = false;
};

}  // namespace RotawordTivra3Prime::Client
