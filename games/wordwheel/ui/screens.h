/*
 * The classes here mostly hold scene references and stored callbacks. Outside code hands in what a
 * button or slider should do through the Register methods, and the handlers declared here are
 * where those presses and changes arrive. The title screen gives way to settings and to
 * how-to-play by switching its own object off, and returns through Display() once either reports
 * that it has closed. The how-to-play, settings and end-early windows each own a PopupWindow,
 * while the retry and wait popups simply switch their scene object on and off.
 */
#pragma once
// The screens around play: the title screen (Start, How to play, Settings), the settings window, the end-early
// popup with its sound controls, the data-block retry popup, the wait popup shown while the scheduler stays
// paused, and the paged how-to-play popup of each mode.

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/wordwheel/ui/looks.h"
#include "legacy/screens.h"

namespace RotawordTivra3Prime::Client {

// The window's slide and fade: 645 points up into place while fading in within 0.2 s, and back down.
class PopupWindow {
public:
    tivra::Ref<tivra::SceneObject> canvas;  // the screen the window sits on, switched off when closed
    tivra::Ref<tivra::RectTransform> popupTransform;
    tivra::Ref<tivra::CanvasGroup> cg;
    tivra::Vec2 animationDelta{0, 645};
    float animationDuration = 0.2f;
    bool useUnscaledTime = true;

    void Open(tivra::Component* owner);
    void Close(tivra::Component* owner, std::function<void()> onClose);
    bool IsOpen() const;

private:
    // Starts at the largest float on both axes, a place no real layout uses, so an anchor not yet
    // recorded can be told from a recorded one. Zero would not do, because (0, 0) is an ordinary
    // position.
    tivra::Vec2 initialAnchor{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // Opening and closing have separate handles because a close can be asked for while the opening
    // is still within its 0.2 s.
    tivra::TweenHandle openRoutine, closeRoutine;
};

// Declared ahead because the two classes refer to each other: a page's SetupPage takes the popup,
// and the popup keeps a list of pages.
class RotawordHowToPlayPopUp;

// One page of a how-to-play popup: its buttons and its row of dots.
class HowToPlayPage : public tivra::Component {
public:
    tivra::Ref<tivra::Button> _previousPageButton, _nextPageButton, _startGameButton;
    tivra::Ref<tivra::SceneObject> _progressPipParent;
    tivra::Color ProgressHighlightedColor = tivra::Color::Hex(0xffd34a);
    tivra::Color ProgressDefaultColor{1, 1, 1, 0.3f};
    // Supplied by whoever builds the page, so the look of a dot stays out of this class. It
    // receives the parent to build under and returns the new dot.
    std::function<tivra::SceneObject*(tivra::SceneObject* parent)> makeDot;
    tivra::Ref<tivra::SceneObject> _mobilePage, _desktopPage;

    // Takes the index of the last page rather than a count, so a popup with four pages passes 3.
    void SetupPage(int pageIndex, int lastIndex, RotawordHowToPlayPopUp* popup);
};

class RotawordHowToPlayPopUp : public tivra::Component {
public:
    int _targetGameMode = 0;
    tivra::Ref<tivra::SceneObject> _pagesParent;
    std::vector<tivra::Ref<HowToPlayPage>> _pages;
    PopupWindow window;
    // Each list begins with one callback that does nothing, so its size is 1 before anyone
    // registers and empty() is no test for listeners. Adding the same callback twice makes two
    // entries.
    std::vector<std::function<void()>> OnShow{[] {}}, OnHide{[] {}}, OnStart{[] {}};

    void Initialize();
    void Display();
    void DisplayInGame(std::function<void()> onStart);
    void DisplayPage(int targetIndex);
    void DisplayNextPage();
    void DisplayPreviousPage();
    void Hide();
    void StartGame();
    bool TutorialWasOpened() const;
    // Shares its name with the getter above: the call without an argument reads the flag, the one
    // with a bool writes it.
    void TutorialWasOpened(bool value);
    int CurrentPageIndex() const { return _currentPageIndex; }
    bool IsInGame() const { return _isIngame; }
    // Asks the window instead of keeping a second flag, so the two can't disagree.
    bool IsShown() const { return window.IsOpen(); }
    static std::string ModeName(int mode);

private:
    int _currentPageIndex = 0;
    bool _isIngame = false;
    static void Invoke(const std::vector<std::function<void()>>& callbacks);
};

class HowToPlayPopupManager : public tivra::Component {
public:
    // One popup template a mode, made under the manager on demand.
    std::vector<std::function<RotawordHowToPlayPopUp*(tivra::SceneObject* parent)>> templates;

    void Initialize(int gameMode, std::function<void()> onShow, std::function<void()> onHide,
                    std::function<void()> onStart);
    static RotawordHowToPlayPopUp* CurrentHowToPlayPopup();

private:
    // Static, so there is one current popup for the whole program, whichever manager set it. It is
    // empty until a popup has been made, so callers of CurrentHowToPlayPopup() must be ready for
    // null.
    static tivra::Ref<RotawordHowToPlayPopUp> _currentHowToPlayPopup;
};

class StartScreen : public Tivra3PrimeLegacy::StartScreenBase, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    tivra::Ref<SequencePlayer> _startToGameTransition;
    tivra::Ref<SequencePlayer> _loadToStartTransitionDirector;
    tivra::Ref<tivra::SceneObject> _loadToStartTransition;
    tivra::Ref<tivra::SceneObject> _logoWedges, _miniWheel;
    std::vector<tivra::Ref<tivra::SceneObject>> _componentsToDisableOnStart;
    tivra::Ref<HowToPlayPopupManager> _howToPlayPopupManager;
    // Both speeds start at 0, which leaves the wheels still until the builder of the screen sets
    // them.
    float _logoWedgeSpeed = 0;
    float _miniWheelSpeed = 0;

    bool FadeOutOnStart() override { return false; }
    void Display() override;
    void Skip() override;
    // One action is kept for each button, so registering again replaces the earlier one instead of
    // adding to it.
    void RegisterStartGameCallback(Tivra3PrimeLegacy::IAction action) override { _startGameAction = action; }
    void RegisterShowSettingsCallback(Tivra3PrimeLegacy::IAction action) override { _settingGameAction = action; }
    // Undoes OnSettingsShown(), which switched this object off. Without this call the title screen
    // would stay hidden after settings close.
    void OnSettingsClosed() override { Display(); }
    void OnDestroyImpl() override;
    void InitializeUI() override {}
    void OnSettingsShown() override { Owner().SetActive(false); }
    void DisableUI() override {}
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnLoadScreenHide() override;

    void OnStartButton();
    void OnHowToPlayButton();
    void OnSettingsButton();
    void StartAfterTutorial();
    void StartGameAction();
    // Works as a pair with OnHowToPlayHide(): hand both to the popup, since the first alone leaves
    // the title screen switched off.
    void OnHowToPlayShow() { Owner().SetActive(false); }
    void OnHowToPlayHide() { Display(); }
    tivra::Routine RotateWheels();
    bool IsStartScreenDisplayed() const { return _isStartScreenDisplayed; }

private:
    Tivra3PrimeLegacy::IAction _startGameAction, _settingGameAction;
    bool _isStartScreenDisplayed = false;
    // Display() runs again after every return from settings or how-to-play, so this flag is needed
    // to tell the first showing from the later ones.
    bool firstDisplay = true;
    int mode = 0;
};

// Shared by the settings window and the end-early popup, so both refer to the same four controls
// in the same form.
struct SoundControls {
    tivra::Ref<tivra::Slider> _soundSlider, _musicSlider;
    tivra::Ref<tivra::Toggle> _soundToggle, _musicToggle;
};

// Passes the player's changes on through the registered callbacks and is told what to show through
// the Display methods, so the stored settings stay with the code that registers here. The
// end-early popup's SettingsControl has no such callbacks.
class SettingsScreen : public Tivra3PrimeLegacy::SettingsScreenBase {
public:
    // These five names must match entries of EffectClips() in sounds.cpp letter for letter. A clip
    // renamed there has to be renamed here too.
    static constexpr const char* SLIDER_SOUND_FX = "sfx_volume_slider";
    static constexpr const char* TOGGLE_ON_SOUND_FX = "sfx_ui_toggle_switch_on";
    static constexpr const char* SOUND_TOGGLE_ON_FX = "sfx_sound_toggle_on";
    static constexpr const char* MUSIC_TOGGLE_ON_FX = "sfx_music_toggle_on";
    static constexpr const char* TOGGLE_OFF_SOUND_FX = "sfx_ui_toggle_switch_off";

    SoundControls controls;
    tivra::Ref<tivra::Label> _buildNumber;
    tivra::Ref<tivra::Toggle> _dynamicKeyboardModeToggle, _qwertyKeyboardLayoutToggle, _alphaKeyboardLayoutToggle;
    PopupWindow window;

    void InitializeUI() override;
    void RegisterMusicToggleCallback(std::function<void(bool)> callback) override { _musicToggleCallback = callback; }
    void RegisterMusicVolumeSliderChange(std::function<void(float)> callback) override {
        _musicVolumeAction = callback;
    }
    void RegisterEffectsToggleCallback(std::function<void(bool)> callback) override {
        _soundEffectsToggleCallback = callback;
    }
    void RegisterEffectsVolumeSliderChange(std::function<void(float)> callback) override {
        _soundEffectsVolumeAction = callback;
    }
    void PlayEffectsSample() override;
    // Empty, so asking for a music sample makes no sound, unlike the effects sample above.
    void PlayMusicSample() override {}
    void RegisterApplyCallback(Tivra3PrimeLegacy::IAction action) override { _onApplyCallBack = action; }
    void RegisterCancelCallback(Tivra3PrimeLegacy::IAction action) override { _onCancelCallBack = action; }
    void DisplayMusicState(bool on) override;
    void DisplayMusicVolume(float volume) override;
    void DisplayEffectsState(bool on) override;
    void DisplayEffectsVolume(float volume) override;
    void DisplayBuildNumber(const std::string& buildNumber) override;
    void DisplayImpl() override;
    void Hide() override;
    void Destroy() override {}
    // Virtual so that a derived screen can open in another way. The default runs the shared slide
    // and fade with this screen as its owner.
    virtual void PlayOpenWindowAnimation() { window.Open(this); }

    void PressApply();
    void PressCancel();
    void MusicSliderChange(float value);
    void SoundFXSliderChange(float value);
    void MusicFXToggleValueChanged(bool on);
    void SoundFXToggleValueChanged(bool on);
    void DynamicKeyboardToggleValueChanged(bool on);
    // Receives the toggle as well as its state, because the two keyboard layout toggles share this
    // handler and the state alone wouldn't say which one changed.
    void KeyboardToggleValueChanged(tivra::Toggle* toggle, bool on);
    static bool GetIsToggleSoundFXPlaying();
    void SetKeyboardTogglesInteractable(bool interactable);
    void LoadCurrentKeyboardLayout();
    void SetKeyboardTogglesColor();

private:
    std::function<void(bool)> _musicToggleCallback, _soundEffectsToggleCallback;
    std::function<void(float)> _musicVolumeAction, _soundEffectsVolumeAction;
    Tivra3PrimeLegacy::IAction _onApplyCallBack, _onCancelCallBack;
    // Marks a toggle being set by code rather than by the player. It has to be cleared afterwards,
    // or real presses would be taken for quiet ones.
    bool quiet = false;
    // Remembers that the handlers are connected. Connecting them a second time would run each one
    // twice for a single change.
    bool wired = false;
    void Wire();
    void SetToggleQuietly(tivra::Toggle* toggle, bool on);
};

// The sound controls of the end-early popup: every change acts and is stored at once.
class SettingsControl : public tivra::Component {
public:
    SoundControls controls;
    void Display();
    void UpdateSettingValues();

protected:
    void OnStart() override;

private:
    bool quiet = false;
    bool wired = false;
    void Wire();
    // The channel number tells sound from music, so one slider handler and one toggle handler
    // serve both pairs of controls.
    void OnSlider(int channel, float value);
    void OnToggle(int channel, bool on);
};

class CloseConfirmationPopup : public Tivra3PrimeLegacy::CloseConfirmationPopupBase {
public:
    tivra::Ref<tivra::Label> _titleText, _messageText;
    tivra::Ref<SettingsControl> settingsControl;
    PopupWindow window;

    void Display(bool intentional, int timeLeftMS) override;
    void Hide() override;
    void InitializeUI() override;
    void RegisterYesCallback(Tivra3PrimeLegacy::IAction action) override { _yesAction = action; }
    void RegisterNoCallback(Tivra3PrimeLegacy::IAction action) override { _noAction = action; }
    // The time arrives in milliseconds, as in Display(): 12500 means 12.5 seconds and must be
    // converted before it is shown as seconds.
    void UpdatePauseRemainingTime(int remainingPauseMS, const std::string& defaultTitleText,
                                  const std::string& defaultMessageText) override;
    void OnAbort();
    void OnCancel();
    bool IsShown() const { return window.IsOpen(); }

private:
    Tivra3PrimeLegacy::IAction _yesAction, _noAction;
};

class DataSafeRetryPopup : public tivra::Component {
public:
    tivra::Ref<tivra::Button> _retryButton;
    void Display() { Owner().SetActive(true); }
    void Hide() { Owner().SetActive(false); }
    void OnRetry();
    void OnAbort();
    void RegisterRetryCallback(std::function<void()> action) { _retryAction = std::move(action); }
    void RegisterAbortCallback(std::function<void()> action) { _abortAction = std::move(action); }

private:
    // Both start empty, and calling an empty std::function throws std::bad_function_call, so
    // register both before the popup can be pressed. Registering again replaces the earlier
    // action.
    std::function<void()> _retryAction, _abortAction;
};

class WaitPopUp : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _titleText;
    void Display() { Owner().SetActive(true); }
    void Hide() {
        // Clears the text before switching off, so the next Display() can't show the previous
        // wait's message. Set the new message on every showing.
        SetMessage("");
        Owner().SetActive(false);
    }
    bool IsActive() const { return Owner().ActiveSelf(); }
    void SetMessage(const std::string& text) {
        // With no label attached the text is dropped, not kept for later.
        if (tivra::Label* l = _titleText.TryGet()) {
            l->SetText(text);
        }
    }
};

}  // namespace RotawordTivra3Prime::Client
