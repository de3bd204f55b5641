#pragma once
// The settings screen, which is the pause screen during a game: sound and music each with a volume slider and a
// switch, vibration, the effects switch, optional choices (card style, layout), the build, and during a game the
// pause message, the game clock, the pause time left and the button that ends the game. Opening it during a game
// spends one of the player's pauses; closing it resumes the clock.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/common/ui/panel_sides.h"
#include "sdk/api/services.h"

namespace tivra {
class Button;
class Label;
class Slider;
class Toggle;
}  // namespace tivra
namespace TivProto {
class ProtoTimer;
}

namespace Tivra3PrimeCommon {

// What the screen reads of a game clock and asks of it. A game whose clock is the framework's `ProtoTimer` needs
// none of its own (`ProtoTimerSettingsClock`); another game passes its own through `SettingsScreenOptions::clock`.
class SettingsClock {
public:
    virtual ~SettingsClock() = default;
    virtual bool IsPaused() const = 0;
    virtual float GameTimeLeft() const = 0;
    virtual float PauseTimeLeft() const = 0;
    virtual int PausesLeft() const = 0;
    // Spends one pause; with none left the clock keeps running.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

// The framework's clock as the screen reads it.
class ProtoTimerSettingsClock : public SettingsClock {
public:
    explicit ProtoTimerSettingsClock(TivProto::ProtoTimer* timer = nullptr) : timer(timer) {}
    TivProto::ProtoTimer* timer;
    bool IsPaused() const override;
    float GameTimeLeft() const override;
    float PauseTimeLeft() const override;
    int PausesLeft() const override;
    void Pause() override;
    void Resume() override;
};

// A setting with a few named values, shown as one button that steps through them.
struct SettingChoice {
    std::string caption;              // "Cards"
    std::vector<std::string> values;  // "Classic", "Large"
    std::function<int()> current;
    std::function<void(int)> choose;
    bool inGame = true;           // offered during a game too, not only from the start screen
    std::function<bool()> shown;  // unset: always offered (a skin or device may leave a choice out)
};

// Volumes that a game keeps itself (under its own keys, off as a volume of 0). Unset, the screen keeps them in the
// shared stored settings, each with its own switch.
struct SettingsVolumes {
    std::function<float()> sound, music;                        // 0 to 1
    std::function<void(float)> soundChanged, musicChanged;      // the slider moved
    std::function<void(bool on)> soundSwitched, musicSwitched;  // the switch turned
};

// Vibration that a game keeps itself (its own key and switch). Unset, the screen keeps it under
// `SettingsScreenOptions::hapticsKey` and offers it wherever the device can vibrate and the family allows it.
struct SettingsHaptics {
    std::function<bool()> get;
    std::function<void(bool on)> set;  // the switch turned; the screen itself does not vibrate then
    std::function<bool()> available;   // whether the line is offered
};

// An on-off setting of the game's own (a left-handed layout), shown as a switch.
struct SettingSwitch {
    std::string caption;
    std::function<bool()> get;
    std::function<void(bool)> set;
    std::function<bool()> shown;  // unset: always offered
};

// A value of the game's own set along a bar (how far a swipe must go), its caption beside the bar and, when the
// game gives one, what the value reads as after it.
struct SettingSlider {
    std::string caption;
    float min = 0, max = 1;
    float step = 0;  // the value moves from `min` in steps of this; 0: smoothly
    std::function<float()> get;
    std::function<void(float)> set;
    std::function<std::string(float)> text;  // unset: no reading beside the bar
    const char* sound = nullptr;             // played as the bar moves, under `sliderSoundCooldown`; null: none
    bool inGame = true;                      // offered during a game too
    std::function<bool()> shown;             // unset: always offered
    // A volume of the game's own has a switch in place of its caption, as the sound's and the music's have: whether
    // it is on, and what turning it does (the bar then shows `get` again). Unset: a plain caption.
    std::function<bool()> on;
    std::function<void(bool)> switched;

    // `value` within the range and on a step.
    float Snap(float value) const;
};

// A button of the game's own (how to play, pro tips), standing under the choices and above Resume. Pressing it
// leaves the screen open: the game opens what it shows over it, or closes the screen first.
struct SettingButton {
    std::string caption;
    std::function<void()> press;
    const char* sound = nullptr;  // played on the press; null: `SettingsScreenOptions::buttonSound`
    bool inGame = true;           // offered during a game
    bool inMenu = true;           // offered out of a game
    std::function<bool()> shown;  // unset: offered wherever the two above allow
};

struct SettingsScreenOptions {
    float width = 470;               // the height follows what is shown
    std::string title = "SETTINGS";  // out of a game, and during one that does not pause
    // The title's type size, 0 for the family's; a game whose paused title is a long sentence takes a smaller one,
    // so that the sentence keeps the panel's margins.
    float titleSize = 0;
    // True: a "Reduced effects" switch, on when full effects are off. False: a "Full effects" switch.
    bool reducedEffectsSwitch = true;
    std::string effectsCaption;      // empty: "Reduced effects" or "Full effects"
    bool effectsSwitchSound = true;  // the effects switch clicks like the others
    bool effectsSwitch = true;       // false: the game offers no effects switch
    // False: the game has no pause time; opening the screen leaves the clock running and shows it, and says so.
    bool pauses = true;
    std::string runningBody = "The game does not pause: its clock keeps running.";
    // A game that does not pause shows its running clock on the panel too, where the panel may cover the game's
    // own; the game writes the clock's text (`SettingsScreen::gameClock`).
    bool runningClock = false;
    // True: one clock at a time, alone in the middle: the pause clock while the pause time runs, the game clock once
    // it is spent. False: both side by side, the stopped one faded.
    bool oneClock = false;
    // The title during a game that does not pause, as a question the end button answers ("End Early?"); empty:
    // `title`.
    std::string runningTitle;
    const char* hapticsKey = "HapticsSetting_2";
    // True: wherever the vibration switch is not offered (a device that cannot vibrate too), the line says why.
    // False: only where the family has switched vibration off on a device that could.
    bool hapticsWarningWhenUnavailable = false;
    Tivra3PrimeAPI::Tivra3VibrationType hapticsVibration = Tivra3PrimeAPI::Tivra3VibrationType::Success;
    // True: a line of the game's own under the vibration line during a game (`note`: how its vibration stands),
    // hidden while the text is empty or out of a game. False: no such line is built.
    bool noteLine = false;
    std::string note;
    const char* fullEffectsKey = "FullVFXKey";
    const char* openedFromMenuKey = "openedOutOfGameSettingsMenu";
    // Pauses left above this read `pausedTitle`; at most this many show "PAUSES REMAINING: n/limit".
    int pauseCountShownBelow = 100;
    std::string pausedTitle = "GAME PAUSED";
    std::string notPausedTitle = "GAME <b>NOT</b> PAUSED";  // the pause time is spent: the clock runs
    // The line under the title, in a game that pauses, while the pause time lasts and once it is spent.
    std::string pausedBody = "When pause time expires, game timer will resume.";
    std::string notPausedBody = "Pause time expired, your game is still running.";
    tivra::Color titleNormal = tivra::Color::White();
    tivra::Color titleRed = tivra::Color::Hex(0xff6b6b);
    tivra::Color clockRunning = tivra::Color::White();
    tivra::Color clockFrozen = tivra::Color(1, 1, 1, 0.4f);
    std::string endGame = "End Game";
    std::string resume = "Resume";
    // The same button before a game, when there is nothing to resume; empty: as in a game.
    std::string resumeInMenu = "Close";
    const char* openSound = "SoundSettingsMenuOpen";
    const char* closeSound = "SoundSettingsMenuClose";
    // Real seconds after opening, or after coming back from the background while open, in which a tap on Resume is
    // discarded (a second tap of the one that opened the screen would close it again at once). End Game is not held.
    float extraTimeToAbortClose = 0;
    const char* endGameSound = "SoundGeneralButtonSound";
    const char* buttonSound = "SoundGeneralButtonSound";  // a game's own button
    const char* sliderSound = "SoundSoundFXSlider";
    float sliderSoundCooldown = 0;  // seconds of game time between two slider sounds while dragging; 0: every move
    // The cool-down counts real time, so that it runs out under a pause that stops the game's clock.
    bool sliderSoundRealTime = false;
    // True: the sound-effects bar dragged to nothing mutes without its sound (the sound it would play is muted too).
    bool sliderSilentAtZero = false;
    const char* toggleOnSound = "SoundSettingsToggleOn";
    const char* toggleOffSound = "SoundSettingsToggleOff";
    const char* choiceSound = "ThemeSelect";
    // The game clock when it is not the framework's: null or unset before a game exists. Unset: the screen reads
    // the `ProtoTimer` that `SettingsScreen::clock` gives.
    std::function<SettingsClock*()> clock;
    // The clocks' text from the seconds left; unset: the HUD timer's "m:ss".
    std::function<std::string(float seconds)> clockText;
    // The pause clock's own text from the pause time left (a countdown in tenths); unset: `clockText`'s.
    std::function<std::string(float seconds)> pauseClockText;
};

class SettingsScreen : public tivra::Component {
public:
    static constexpr const char* kPausedBody = "When pause time expires, game timer will resume.";
    static constexpr const char* kNotPausedBody = "Pause time expired, your game is still running.";

    SettingsScreenOptions options;
    std::vector<SettingChoice> choices;
    std::vector<SettingSwitch> switches;
    std::vector<SettingButton> buttons;
    std::vector<SettingSlider> sliders;
    // What the game wires.
    // The game clock; null, unconfigured or unset before a game exists. `options.clock`, when set, stands first.
    std::function<TivProto::ProtoTimer*()> clock;
    std::function<bool()> gameRunning;
    std::function<int()> pauseLimit;  // the configured number of pauses
    std::function<bool()> allowedToOpen;
    std::function<void(const char*)> playSound;
    // The end-game button; the screen stays open: the game closes it (`CloseQuietly`) or asks first.
    std::function<void()> onEndGame;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(bool fullEffects)> effectsChanged;
    std::function<void()> volumesChanged;  // apply SoundPlayer's volumes to what plays
    SettingsVolumes volumes;
    SettingsHaptics haptics;

    tivra::Ref<tivra::SceneObject> panel;
    tivra::Ref<tivra::Label> title;
    tivra::Ref<tivra::Label> body;
    tivra::Ref<tivra::Label> gameClock;
    tivra::Ref<tivra::Label> pauseClock;
    tivra::Ref<tivra::SceneObject> clocks;
    tivra::Ref<tivra::SceneObject> gameClockSide, pauseClockSide;
    tivra::Ref<tivra::Slider> soundSlider;
    tivra::Ref<tivra::Slider> musicSlider;
    tivra::Ref<tivra::Toggle> soundToggle;
    tivra::Ref<tivra::Toggle> musicToggle;
    tivra::Ref<tivra::Toggle> hapticsToggle;
    tivra::Ref<tivra::Label> hapticsOffWarning;
    tivra::Ref<tivra::Label> noteLabel;  // with `options.noteLine` only
    tivra::Ref<tivra::Toggle> effectsToggle;
    std::vector<tivra::Ref<tivra::Button>> choiceButtons;
    std::vector<tivra::Ref<tivra::Toggle>> switchToggles;
    std::vector<tivra::Ref<tivra::Button>> gameButtons;  // one for each of `buttons`
    std::vector<tivra::Ref<tivra::Slider>> gameSliders;  // one for each of `sliders`
    std::vector<tivra::Ref<tivra::Label>> gameSliderTexts;
    std::vector<tivra::Ref<tivra::Toggle>> gameSliderSwitches;  // empty for a slider without a switch
    tivra::Ref<tivra::Label> buildLabel;
    tivra::Ref<tivra::Button> resumeButton;
    tivra::Ref<tivra::Button> endGameButton;

    // A modal on `canvas`, closed at first; the component sits on the modal's root. Choices, switches, buttons and
    // the game's sliders (under the volumes) are fixed here.
    static SettingsScreen* Build(tivra::Ui canvas, const SettingsScreenOptions& options = {},
                                 std::vector<SettingChoice> choices = {}, std::vector<SettingSwitch> switches = {},
                                 std::vector<SettingButton> buttons = {}, std::vector<SettingSlider> sliders = {});

    // False when it was open already or the game does not allow it now.
    bool Open();
    void Close();  // with its sound
    void CloseQuietly();
    bool IsOpen() const { return open; }
    // Within `options.extraTimeToAbortClose` of opening: Resume's taps are discarded.
    bool ShouldDiscardClose() const;
    // Coming back from the background while open starts that time again.
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void EndGame();
    // The texts of the pause message and the clocks, every frame while open.
    void Refresh();
    std::string ClockText(float seconds) const;

    // Settings, as the controls change them.
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    void SetHaptics(bool on);
    void SetEffectsSwitch(bool on);
    void StepChoice(size_t index);
    void SetSwitch(size_t index, bool on);
    void PressButton(size_t index);
    // The game's slider moved: the value is put on a step, kept by the game and read out.
    void SetSlider(size_t index, float value);
    // The switch of the game's slider turned.
    void SetSliderSwitch(size_t index, bool on);

protected:
    void OnUpdate() override;

private:
    bool InGame() const;
    SettingsClock* Clock();
    void Play(const char* sound);
    void PlayToggle(bool on);
    // A slider's sound, at most once in the options' cool-down.
    void PlaySlid(const char* sound);
    void ShowSliderText(size_t index, float value);
    void ShowStoredValues();
    void RefreshChoices();
    // On a wide screen the clocks, sliders and switches stand in one group and the buttons beside them in another;
    // on a tall one all stand in the panel's column. Moves them when the screen's shape has changed.
    void LayOutForShape();
    bool open = false;
    // Unscaled seconds when the screen opened, or came back from the background open.
    double openedAt = -1e9;
    double lastSliderSound = -1;
    ProtoTimerSettingsClock timerClock;
    PanelSides sides;
};

}  // namespace Tivra3PrimeCommon
