#pragma once
// The results: the final score, the summary of the game's mode, today's and the all-time best and, where the
// tournament allows it, a play-again button, with the mode's end sequence and its sounds. Submit returns to the
// host app.

#include <functional>
#include <string>
#include <vector>

#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "games/wordwheel/ui/looks.h"
#include "games/wordwheel/ui/sounds.h"
#include "legacy/screens.h"

namespace RotawordTivra3Prime::Client {

class ScoreSummaryBase : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _mainRoundScore, _bonusRoundScore, _timeBonus;
    void SetVisible(bool visible) { Owner().SetActive(visible); }
    void SetTexts(const std::string& mainRoundScoreText, const std::string& bonusRoundScoreText,
                  const std::string& timeBonusText);
};

class ScoreSummaryQuickSolve : public ScoreSummaryBase {
public:
    tivra::Ref<tivra::Label> _lettersLeftValue;
    using ScoreSummaryBase::SetTexts;
    void SetTexts(const std::string& main, const std::string& bonus, const std::string& timeBonus,
                  const std::string& leftLettersBonusText);
};

class ScoreSummaryTossUp : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::Label>> _roundScores;
    std::vector<tivra::Ref<tivra::SceneObject>> _roundScoreMasks;
    void SetVisible(bool visible) { Owner().SetActive(visible); }
    void SetTexts(const std::vector<std::string>& tossUpScores);
};

class EndScreen : public Tivra3PrimeLegacy::EndScreenBase {
public:
    static constexpr float TIME_TO_SKIP_PUZZLE_MESSAGE_ON_ENDING_ANIMATION = 3.0f;

    tivra::Ref<ScoreSummaryBase> _classicModeScoreSummary;
    tivra::Ref<ScoreSummaryQuickSolve> _quickSolveModeScoreSummary;
    tivra::Ref<ScoreSummaryTossUp> _tossUpModeScoreSummary;
    tivra::Ref<ScoreSummaryBase> _dailyModeScoreSummary;
    tivra::Ref<tivra::SceneObject> _dailyHighScore, _newDailyHighScore;
    tivra::Ref<tivra::Label> _dailyHighScoreValue1, _dailyHighScoreValue2;
    tivra::Ref<tivra::SceneObject> _lifetimeHighScore, _newLifetimeHighScore;
    tivra::Ref<tivra::Label> _lifetimeHighScoreValue1, _lifetimeHighScoreValue2;
    tivra::Ref<tivra::Label> _finalScore, _endMessageTMP;
    tivra::Ref<tivra::Button> _submitButton, _playAgainButton;
    // The results' corner close.
    tivra::Ref<tivra::Button> closeButton;
    tivra::Ref<tivra::Label> _playAgainMessage;
    tivra::Ref<tivra::SceneObject> _keyboard, _usedMainLetterTrayFade, _usedBonusLetterTrayFade, _message, _hudTimer,
        _turnOptions, _turnOptionsTossUp, _category, _changePuzzleMode, _wheel;
    // The keyboard's chosen letter, which rests on the main tray after its call and goes with it.
    tivra::Ref<tivra::SceneObject> selectedLetterTile;
    tivra::Ref<SequencePlayer> _mainToBonusSequence;
    tivra::Ref<SequencePlayer> _classicModeEndScreenSequence, _quickSolveModeEndScreenSequence,
        _tossUpModeEndScreenSequence, _dailyModeEndScreenSequence;
    tivra::Ref<PlayTimeLineSounds> _timelineSounds;
    tivra::Ref<tivra::SceneObject> _waitPopUp;
    // What the close leads to once its click has sounded; the scene makes it the return to the host.
    std::function<void(EndScreen&)> _endgame;
    // The screen's own element, shown with the results.
    tivra::Ref<tivra::SceneObject> screen;

    void OnComponentsInitialized() override;
    void Destroy() override {}
    void InitializeUI() override { EndScreenBase::InitializeUI(); }
    void InitUI(Tivra3PrimeLegacy::LMScoreReport&) override {}
    void BindSubmitButton(Tivra3PrimeLegacy::IAction onClick) override { submit = std::move(onClick); }
    void SetSubmitInteractable(bool interactable) override;
    tivra::Button* GetSubmitButton() const { return _submitButton.TryGet(); }
    void Display(const Tivra3PrimeLegacy::EndOfGameEvent& event) override;
    void SetHighscore(int dailyHighScore, bool newDailyHighScore, int lifetimeHighScore,
                      bool newLifetimeHighScore) override;

    void PressSubmit();
    // Back to the host app, as SUBMIT goes, without its click.
    void ReturnToHost();
    void SkipEndScreen(const Tivra3PrimeLegacy::EndOfGameEvent& event);
    void SkipEndScreenAfterDelay();
    void OnClickPlayAgainButton();
    void OnGameReentryDismiss();
    void OnClose();
    void LoadGameAgain();
    void EndGame();
    static std::string FormatScoreValue(int value);
    bool Shown() const { return shown; }

private:
    Tivra3PrimeLegacy::IAction submit;
    bool shown = false;
    bool listening = false;
    void OnEndAnimationStart(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent& event);
    void SetButtonsInteractable(bool interactable);
    SequencePlayer* FillSummary(Tivra3PrimeLegacy::LMScoreReport* report);
};

}  // namespace RotawordTivra3Prime::Client
