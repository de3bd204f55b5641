/*
 * Splits each screen between two sides: virtual methods that a game overrides to build, show and
 * hide its view, and non-virtual methods that carry the flow and that the game calls or hands on
 * as callbacks. The screens are engine components, and each learns of its moment through a second
 * interface. The start, settings and end screens get OnComponentsInitialized, while the
 * confirmation popup and PausableView listen for pauses. Pure virtual methods must be supplied,
 * and the other virtual ones have defaults that a game may leave alone. Flags such as
 * uiElementsCreated and _initialized begin false and record how far a screen has come.
 */
#pragma once
// The screen bases a legacy game derives its views from. The views (buttons, sliders, pictures) are the game's;
// the bases carry the flow: start and its fade, settings stored per game, how-to-play pages, the results, and
// the pause and end-early popup.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/scene/component.h"
#include "legacy/frame_pump.h"
#include "legacy/runtime.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeLegacy {

// Keeps the end of the fade and the arrival of the start record as separate flags, so neither has
// to come first.
class StartScreenBase : public tivra::Component, public IComponentsInitializeHandler {
public:
    static constexpr int CHECK_INTERVAL_MS = 30;

    // Covers the screen and catches touches while play starts: sets its alpha, and blocks input when true.
    std::function<void(float)> fadeUIImageAlpha;
    // Both callbacks start empty, and calling an empty std::function throws
    // std::bad_function_call, so they must be set or tested before they are called.
    std::function<void(bool)> fadeUIImageBlocksInput;
    tivra::Ref<tivra::SceneObject> fadeUIImage;

    void OnComponentsInitialized() override;
    // The fade is on by default; a game that wants none overrides this to return false.
    virtual bool FadeOutOnStart() { return true; }
    virtual void FadeOut(int milliseconds);
    virtual void Display() {}
    virtual void Skip();
    virtual void RegisterStartGameCallback(IAction action) = 0;
    virtual void RegisterShowSettingsCallback(IAction action) = 0;
    virtual void OnSettingsClosed() = 0;
    virtual void OnDestroyImpl() = 0;
    virtual void InitializeUI() = 0;
    virtual void OnSettingsShown() = 0;
    virtual void DisableUI() = 0;

    void StartGame();
    void ShowSettings();
    void Destroy() { OnDestroyImpl(); }
    bool StartIssued() const { return _startGameIssued; }
    // The start screen gets no call each game step; this does nothing, as on the popup.
    using tivra::Component::OnUpdate;
    // Declaring an OnUpdate here hides the base's overloads of that name, so the using line brings
    // them back. This one is not virtual: a call through a StartScreenBase pointer ends here even
    // if a derived screen declares its own.
    void OnUpdate(float deltaTime) {}
    // Said once, when the start button has been taken; the screen has nothing more to do then.
    void OnStartScreenIssued() {}

protected:
    bool uiElementsCreated = false;
    bool fadeoutComplete = false;
    tivra::Value _startRecord;
    // A flag of its own, so that nobody has to judge from the contents of _startRecord whether a
    // record has been set.
    bool hasStartRecord = false;
    bool _startGameIssued = false;

    // Sets the flag and starts nothing by itself; the flag has an effect only when something reads
    // it afterwards.
    void OnFadeoutComplete() { fadeoutComplete = true; }
    void OnStartRecordObtained(const tivra::Value& startRecord);
    void CheckStartComplete();
    void SkipScreen(const tivra::Value& startRecord);
};

// Music and effects each have a switch and a level, held as separate values, so turning a channel
// off need not lose its volume.
class SettingsScreenBase : public tivra::Component, public IComponentsInitializeHandler {
public:
    void OnComponentsInitialized() override;
    virtual void InitializeUI() = 0;
    virtual void RegisterMusicToggleCallback(std::function<void(bool)> callback) = 0;
    virtual void RegisterMusicVolumeSliderChange(std::function<void(float)> callback) = 0;
    virtual void RegisterEffectsToggleCallback(std::function<void(bool)> callback) = 0;
    virtual void RegisterEffectsVolumeSliderChange(std::function<void(float)> callback) = 0;
    virtual void PlayEffectsSample() = 0;
    virtual void PlayMusicSample() = 0;
    virtual void RegisterApplyCallback(IAction action) = 0;
    virtual void RegisterCancelCallback(IAction action) = 0;
    virtual void DisplayMusicState(bool musicState) = 0;
    virtual void DisplayMusicVolume(float musicVolume) = 0;
    virtual void DisplayEffectsState(bool effectsState) = 0;
    virtual void DisplayEffectsVolume(float effectsVolume) = 0;
    virtual void DisplayBuildNumber(const std::string& buildNumber) = 0;
    virtual void DisplayImpl() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    void Init() {}
    void Display();
    void UpdateSettingValues();
    void OnMusicVolumeSliderChange(float volume);
    void OnMusicToggle(bool on);
    void OnEffectsVolumeSliderChange(float volume);
    void OnEffectsToggle(bool on);
    void OnApply();
    void OnCancel();
    void RollbackSettingsScreenValues();

protected:
    bool uiElementsCreated = false;
    // These begin as switched on at 0.5, so they hold usable values even before any setting has
    // been read into them.
    bool _previousMusicSwitch = true;
    bool _previousSoundFXSwitch = true;
    float _previousMusicVolume = 0.5f;
    float _previouSoundFXVolume = 0.5f;

private:
    void OnVolumeSliderChange(int channel, float volume);
    void OnToggle(int channel, bool on);
};

// Lets a caller show and hide the pages without knowing the component behind them. The virtual
// destructor makes deleting through this interface well defined.
class IHowToPlayPopUp {
public:
    virtual ~IHowToPlayPopUp() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class HowToPlayPopUpBase : public tivra::Component, public IHowToPlayPopUp {
public:
    std::vector<tivra::Ref<tivra::SceneObject>> _pages;
    std::vector<tivra::Ref<tivra::SceneObject>> _pagesHideForWebGL;
    std::vector<tivra::Ref<tivra::SceneObject>> _pagesHideForPhone;
    // Never empty: they start as callbacks that do nothing.
    IAction OnShow = [] {};
    IAction OnHide = [] {};

    void Show() override;
    void Hide() override;
    // False unless a game overrides it, so a web build has to report itself.
    virtual bool IsWebGL() { return false; }
    virtual void InitPages(bool isWebGL);
};

class EndScreenBase : public tivra::Component, public IComponentsInitializeHandler {
public:
    void OnComponentsInitialized() override;
    virtual void Destroy() = 0;
    // Each game step's delta once initialized; not the engine's per-frame hook.
    using tivra::Component::OnUpdate;
    // Virtual here, unlike on the start screen and the popup, so an end screen can override it to
    // animate with the step's delta.
    virtual void OnUpdate(float deltaTime) {}
    virtual void InitializeUI() {}
    virtual void InitUI(LMScoreReport& score) = 0;
    // Calls back when the player presses submit.
    virtual void BindSubmitButton(IAction onClick) = 0;
    virtual void SetSubmitInteractable(bool interactable) = 0;
    virtual void Display(const EndOfGameEvent& endGameEvent) = 0;
    virtual void SetHighscore(int dailyHighScore, bool newDailyHighScore, int lifetimeHighScore,
                              bool newLifetimeHighScore) = 0;
    virtual bool HoldEndGameScreenByAnimations() { return false; }
    // Gives -1 for every reason; a game that needs a duration of its own overrides it and can
    // choose by endGameReason.
    virtual int GetEndGameTimeDuration(GameEndType endGameReason) { return -1; }

    bool IsInitialized() const { return _initialized; }
    bool HighscoreInitialized();
    void HandleHighScores();
    void HandleSubmitButtonClick();
    void HandleEndOfGameEvent(const EndOfGameEvent& event);

protected:
    bool _initialized = false;
    // Null until a report is assigned. InitUI takes its report by reference, so there must be one
    // before this pointer is dereferenced for that call.
    std::shared_ptr<LMScoreReport> _scoreReport;
};

class CloseConfirmationPopupBase : public tivra::Component, public IPauseListener {
public:
    void OnPauseRemainingTimeUpdate(int remainingPauseMS) override;
    void OnGamePaused(bool intentional, int pauseTimeLeft) override;
    void OnGameResumed(bool intentional) override;
    // The default texts take seconds, while the pause calls and Display pass milliseconds, so a
    // value has to be converted between them: 5000 ms left is 5 here.
    virtual std::string GetDefaultPopupTitle(int seconds);
    virtual std::string GetDefaultPopupMessage(int seconds);
    virtual void Display(bool intentional, int timeLeftMS) = 0;
    virtual void Hide() = 0;
    virtual void InitializeUI() = 0;
    virtual void RegisterYesCallback(IAction action) = 0;
    virtual void RegisterNoCallback(IAction action) = 0;
    // Not pure, so a popup without a countdown can ignore it. The default texts come as arguments,
    // which leaves an override free to show them or its own wording.
    virtual void UpdatePauseRemainingTime(int remainingPauseMS, const std::string& defaultTitleText,
                                          const std::string& defaultMessageText) {}

    void InitializeUIElements();
    void OnYes();
    void OnNo();
    static std::string GetSecondsInFormattedString(int remainingSeconds);
    void Destroy();
    using tivra::Component::OnUpdate;
    void OnUpdate(float deltaTime) {}

protected:
    bool uiElementsCreated = false;
    void OnDestroy() override;
};

// A view that learns, on every resume, how long the pause lasted.
class PausableView : public tivra::Component, public IPauseListener {
public:
    void OnPauseRemainingTimeUpdate(int remainingPauseMS) override {}
    // The pause state below is private, so a derived view that overrides this or OnGameResumed
    // must also call the base version; it has no other way to keep that state current.
    void OnGamePaused(bool intentional, int pauseTimeLeft) override;
    void OnGameResumed(bool intentional) override;
    virtual void OnResumeView(double pauseDuration) = 0;

protected:
    // The same holds for OnStart and OnDestroy: an override replaces the base's work unless it
    // calls it.
    void OnStart() override;
    void OnDestroy() override;

private:
    int64_t _pauseTime = 0;
    bool _isGamePaused = false;
};

class ConsoleOptionsBase : public tivra::Component {
public:
    // Fixed at false and not virtual, so a derived class cannot change the answer for callers that
    // hold a ConsoleOptionsBase.
    bool IsConsoleActive() const { return false; }
    virtual void StartImpl() {}
    virtual void DestroyImpl() {}
};

}  // namespace Tivra3PrimeLegacy
