#pragma once
// The passive displays of play: the heads-up display (cash, turns, round title, turn timer, speed bonus, the
// speed-up and exit buttons, the prize meter), the category and the message strip, the used-letter trays of the
// main and the bonus puzzle, and a small score and clock label.

#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/wordwheel/rules/events.h"
#include "games/wordwheel/ui/looks.h"
#include "legacy/frame_pump.h"
#include "legacy/runtime.h"

namespace RotawordTivra3Prime::Client {

class Controller;

// "$" and the value with its thousands grouped: 12500 reads $12,500.
std::string Cash(int value);

// The prize meter of the heads-up display (the prize the cash would win now, and the bar towards the next), as
// the game keeps it: a change of the cash waits its delay, or shows at once while the meter is hidden.
void ConfigurePayout(Tivra3PrimeCommon::PayoutDisplay& payout);
// Reads the tournament's payout table (and the join record's): the meter shows where it pays, and hides elsewhere.
void InitializePayout(Tivra3PrimeCommon::PayoutDisplay& payout);

class HUDView : public tivra::Component, public Tivra3PrimeLegacy::IPauseListener {
public:
    static constexpr const char* ANIM_FLASH_TURNS = "Flash";

    tivra::Ref<tivra::Label> _scoreLabel, _score, _speedBonus, _tossUpSpeedBonus, _time, _roundTitle;
    std::vector<tivra::Ref<tivra::Label>> _turns;
    tivra::Ref<tivra::Button> _exitBTN;
    tivra::Ref<tivra::SceneObject> _hudTimer;
    tivra::Ref<tivra::Image> _hudTimerFill;
    tivra::Ref<tivra::SceneObject> _hudMainRound, _hudBonusRound, _hudTossUp, _hudMainRound_Daily;
    tivra::Ref<StateAnimator> _turnsFlash;
    tivra::Ref<tivra::Button> _speedUpButton;
    tivra::Ref<Controller> _controller;
    tivra::Ref<Tivra3PrimeCommon::PayoutDisplay> _payout;

    void SetSpeedUpButtonVisible(bool visible);
    void EnableExitButton();
    void DisableExitButton();
    void SetSpeedBonus(const std::string& text);
    void ShowTimer();
    void HideTimer();
    void SetRoundTitle(const std::string& text);
    void BonusRoundHUD();
    void MainRoundHUD();
    void DailyMainRoundHUD();
    void ShowTossUpRoundHUD();
    void SetTime(int timeLeft, int duration);
    void SetScore(const std::string& text);
    void SetTurns(const std::string& text);
    void SetSpeedUpClickHandler(std::function<void()> callback) { _onSpeedUpClick = std::move(callback); }
    void UpdateFillerTime();
    using tivra::Component::OnUpdate;
    void OnUpdate(int deltaTime);
    void HandleRadialTween(int deltaTime) { OnUpdate(deltaTime); }
    void HandleSpeedUpClick() {
        if (_onSpeedUpClick) {
            _onSpeedUpClick();
        }
    }
    void OnPauseRemainingTimeUpdate(int) override {}
    void OnGamePaused(bool intentional, int pauseTimeLeft) override;
    void OnGameResumed(bool intentional) override { _isFocus = true; }
    bool RadialTweenActive() const { return _isRadialTweenActive; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool _isRadialTweenActive = false;
    int _timeElapsed = 0;
    int _duration = 0;
    bool _isFocus = true;
    bool listening = false;
    std::function<void()> _onSpeedUpClick;
};

class HintAndMessageView : public tivra::Component {
public:
    static constexpr const char* HINT_INTRO = "Category_Intro";
    static constexpr const char* HINT_ZOOM_OUT = "Category_Zoom_Out";
    static constexpr const char* HINT_HIDE = "Category_Hidden";
    static constexpr const char* MSG_INTRO = "Message_Intro";
    static constexpr const char* MSG_OUTRO = "Message_Outro";

    tivra::Ref<tivra::Label> _hint, _message;
    tivra::Ref<StateAnimator> _hintAnim, _messageAnim;

    void ShowMessage();
    void HideMessage();
    void ShowHint(bool skipIntro);
    void HideHint();
    void SetHint(const std::string& text);
    void SetMessage(Model::RotawordMessageType type, const std::vector<std::string>& messageData);
};

struct UsedLetterPool {
    tivra::Ref<StateAnimator> UsedLetterState;
    std::string UsedLetter;
};

class UsedLettersMainPuzzleView : public tivra::Component {
public:
    static constexpr const char* USED_LETTER_DISABLE = "MainLetterDisabled";
    static constexpr const char* USED_LETTER_TRAY_FADE_IN = "Fade_In";
    static constexpr const char* USED_LETTER_TRAY_FADE_OUT = "Fade_Out";

    std::vector<UsedLetterPool> _usedConsonants, _usedVowels;
    tivra::Ref<StateAnimator> _usedLetterTray;
    tivra::Ref<tivra::SceneObject> _letterCenteredPosition;
    tivra::AnimationCurve _animatedLetterCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::Ref<tivra::SceneObject> _selectedLetterAnimator;

    virtual void StartHook() {}
    virtual void HandleTweenToUsedLettersComplete() {}
    void PlaySelectedKeyTweens(const std::string& selectedLetter, int ocurrences, bool isCorrect, int cashEarned,
                               const std::string& correctMessage);
    void Show();
    void Hide();
    void OnKeyboardShow() { _keepSelectedLetterOnTray = false; }
    using tivra::Component::OnUpdate;
    void OnUpdate(int deltaTime);
    bool IsWaiting() const { return _isWaitingForTweenToUsedLetters; }
    bool IsFlying() const { return _isTweenToUsedLettersActive; }
    int WaitLeft() const { return _waitDurationBeforeTweenToUsedLetters; }

protected:
    void OnStart() override { StartHook(); }

private:
    int _waitDurationBeforeTweenToUsedLetters = 0;
    bool _isWaitingForTweenToUsedLetters = false;
    bool _isTweenToUsedLettersActive = false;
    tivra::Ref<StateAnimator> _usedLetterAnimator;
    int _timeElapsed = 0;
    int _tweenDuration = 333;
    tivra::Vec3 _startPosition{0}, _endPosition{0};
    bool _isLetterCorrect = false;
    bool _keepSelectedLetterOnTray = false;
    void Place(tivra::Vec3 position);
};

class UsedLettersConsonantScoreView : public UsedLettersMainPuzzleView {
public:
    static constexpr int kGridColumns = 7;
    tivra::Ref<tivra::Label> _leftLettersValueTMP, _consonantBonusScoreValueTMP;
    tivra::Ref<tivra::SceneObject> _gridLayout;

    void StartHook() override;
    void HandleTweenToUsedLettersComplete() override {
        UpdateTextValues(_targetRemainingConsonants, _targetConsonantBonusScore);
    }
    using UsedLettersMainPuzzleView::PlaySelectedKeyTweens;
    void PlaySelectedKeyTweens(const std::string& selectedLetter, int ocurrences, bool isCorrect, int cashEarned,
                               const std::string& correctMessage, int remainingConsonants, int consonantBonusScore);
    void UpdateTextValues(int leftLetters, int score);

private:
    int _targetRemainingConsonants = 0;
    int _targetConsonantBonusScore = 0;
};

struct BonusLetterPool {
    tivra::Ref<StateAnimator> BonusLetterState;
    tivra::Ref<tivra::Label> BonusLetter;
};

class UsedLettersBonusPuzzleView : public tivra::Component {
public:
    static constexpr const char* FADE_IN = "Fade_In";
    static constexpr const char* BONUS_LETTER_HIGHLIGHT = "BonusSelectedLetterHighlighted";
    static constexpr const char* BONUS_LETTER_ACTIVE = "BonusSelectedLetterActive";

    std::vector<BonusLetterPool> _selectedBonusLetter;
    tivra::Ref<StateAnimator> _bonusLetterTray;
    tivra::Ref<StateAnimator> _bonusLetterTrayFade;

    void DisplayUsedLetter(const std::string& letter, bool isLetterInPuzzle);
    void Show();
    void Hide() {}
    int CurrentLetterIndex() const { return _currentLetterIndex; }

private:
    int _currentLetterIndex = 0;
};

// Cash and the clock as plain labels, for wherever the scene wants them.
class UpdateScoreText : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    tivra::Ref<tivra::Label> _scoreLabel, _timeLabel;
    // The score the mode would submit now rather than the cash won: they differ in the daily mode, which scores
    // its solved puzzles.
    bool modeScore = false;
    void OnComponentsInitialized() override;

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    void OnScore(const Model::UpdateScoreEvent& event);
    void OnEnd(const Tivra3PrimeLegacy::EndOfGameEvent& event);
    void OnClock(const Tivra3PrimeLegacy::UpdateClockEvent& event);
};

}  // namespace RotawordTivra3Prime::Client
