/*
 * Builds a settings and pause screen that starts hidden, then opens, fills and closes it around
 * the game's clock. Open picks the rows that suit the menu or a running game, loads the stored
 * values into the controls and pauses the clock; while the screen is open, each update rewrites
 * the title, message and clocks. A player's change travels from a control's callback to a setter,
 * which stores it or hands it to the game's hook and brings linked controls into line. Widgets and
 * the descriptions they came from share indexes, so their vectors must keep the same order.
 */
#include "games/common/ui/settings_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/theme.h"
#include "engine/ui/toggle.h"
#include "framework/core/proto_timer.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/settings_lines.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCommon {

using tivra::Ui;

namespace {

// A line of a game's slider: its caption on the left where a volume's switch stands, the bar beside it, and the
// bar's reading at the right end.
tivra::Ref<tivra::Slider> SliderLine(Ui panel, const SettingSlider& setting, tivra::Ref<tivra::Label>& text,
                                     tivra::Ref<tivra::Toggle>& toggle) {
    Ui line = panel.Child(setting.caption + "Line");
    line.Height(SettingsLook::kLineHeight);
    Ui left = line.Child("Caption");
    left.Rect().Stretch(0, 0, 230, 0);
    if (setting.switched) {
        // As a volume's line: the switch with the caption.
        left.Column({.fit = false});
        // Only a switched setting fills `toggle`; otherwise it stays an empty reference, which the
        // callers test before use.
        toggle = left.Toggle(setting.caption, true);
    } else {
        auto caption = left.Add<tivra::Label>();
        caption->style = tivra::Theme::Current().body;
        caption->style.align = tivra::TextAlign::Left;
        caption->style.valign = tivra::TextVAlign::Middle;
        caption->raycastTarget = false;
        caption->SetText(setting.caption);
    }
    const bool reads = bool(setting.text);
    constexpr float kTextWidth = 44;
    Ui bar = line.Child("Bar");
    // With a reading, the bar ends 16 + 44 = 60 before the line's right end, which leaves the
    // reading its own strip.
    bar.Rect().Stretch(190, 4, reads ? 16 + kTextWidth : 16, 4);
    bar.Column({.fit = false});
    // The limits may be given in either order: min 10 and max 2 make a bar from 2 to 10. The bar
    // starts at the low end until ShowStoredValues gives it the real value.
    const float low = std::min(setting.min, setting.max), high = std::max(setting.min, setting.max);
    auto slider = bar.Slider(low, high, low);
    slider->label = setting.caption;
    if (reads) {
        Ui value = line.Child("Reading");
        tivra::RectTransform& rt = value.Rect();
        // Both anchors lie on the right edge, so the width comes from sizeDelta alone while the
        // height follows the line.
        rt.anchorMin = {1, 0};
        rt.anchorMax = {1, 1};
        rt.pivot = {1, 0.5f};
        rt.sizeDelta = {kTextWidth, 0};
        rt.anchoredPosition = {0, 0};
        text = TextLabel(value, "Value", "", tivra::Theme::Current().body.size, tivra::Color::White(),
                         tivra::TextAlign::Right);
    }
    return slider;
}

}  // namespace

// Brings a value into the range and onto the nearest step counted from the low end. From 0 to 1
// with step 0.3, 0.5 becomes 0.6. With step 0.35, 1 rounds to three steps, 1.05, and the last min
// brings it back to 1. A step of 0 or less leaves the value continuous.
float SettingSlider::Snap(float value) const {
    const float low = std::min(min, max), high = std::max(min, max);
    // NaN has to be replaced before the clamp, since its comparisons are all false and it would
    // pass through.
    if (!std::isfinite(value)) {
        value = low;
    }
    value = std::clamp(value, low, high);
    if (step > 0) {
        value = std::min(high, low + std::round((value - low) / step) * step);
    }
    return value;
}

// Rows appear in the order they are created here, so moving a creation moves the row. The
// callbacks are attached once the controls exist, and the screen is hidden at the end.
SettingsScreen* SettingsScreen::Build(Ui canvas, const SettingsScreenOptions& options,
                                      std::vector<SettingChoice> choices, std::vector<SettingSwitch> switches,
                                      std::vector<SettingButton> buttons, std::vector<SettingSlider> sliders) {
    Ui panel = SettingsPanel(canvas, "Settings", options.width);
    // The component sits on the modal's root, not on the panel, so activating or deactivating its
    // owner shows or hides the whole modal.
    tivra::SceneObject* root = panel.Object()->Parent();
    auto* screen = root->AddComponent<SettingsScreen>();
    screen->options = options;
    screen->panel = panel.Object();
    // From here on the lists must be read through `screen`, as the parameters have been moved
    // from.
    screen->choices = std::move(choices);
    screen->switches = std::move(switches);
    screen->buttons = std::move(buttons);
    screen->sliders = std::move(sliders);
    screen->title = SettingsTitle(panel, options.title);
    if (options.titleSize > 0) {
        screen->title->style.size = options.titleSize;
    }
    screen->body = SettingsBody(panel);
    Ui clocks = panel.Child("Clocks");
    clocks.Height(86);
    screen->clocks = clocks.Object();
    Ui gameSide = clocks.Child("GameClock");
    gameSide.Rect().Stretch(0, 0, 210, 0);
    screen->gameClock = PauseClock(gameSide, "GAME TIME");
    Ui pauseSide = clocks.Child("PauseClock");
    pauseSide.Rect().Stretch(210, 0, 0, 0);
    screen->pauseClock = PauseClock(pauseSide, "PAUSE TIME");
    screen->gameClockSide = gameSide.Object();
    screen->pauseClockSide = pauseSide.Object();
    if (options.oneClock) {
        // Each clock stands alone in the middle when it is the one shown.
        gameSide.Rect().Stretch();
        pauseSide.Rect().Stretch();
    }
    // This applies only when the game also asks for its running clock; without that, Open hides
    // the whole clock row.
    if (!options.pauses && options.runningClock) {
        // A game that does not pause has no pause time: its clock stands alone in the middle.
        gameSide.Rect().Stretch();
        pauseSide.Object()->SetActive(false);
    }

    screen->soundSlider = VolumeLine(panel, "Sound", screen->soundToggle);
    screen->musicSlider = VolumeLine(panel, "Music", screen->musicToggle);
    // The text and toggle references are pushed even when empty, so that index i means the same
    // setting in all the slider vectors.
    for (const SettingSlider& s : screen->sliders) {
        tivra::Ref<tivra::Label> text;
        tivra::Ref<tivra::Toggle> toggle;
        screen->gameSliders.push_back(SliderLine(panel, s, text, toggle));
        screen->gameSliderTexts.push_back(text);
        screen->gameSliderSwitches.push_back(toggle);
    }
    screen->hapticsToggle = panel.Toggle("Vibration", true);
    // The switch and this warning are both built, and ShowStoredValues decides which of them is
    // seen.
    screen->hapticsOffWarning = panel.Text("Vibration is switched off for this device.", 15);
    if (options.noteLine) {
        screen->noteLabel = panel.Text("", 15);
        screen->noteLabel->Owner().SetActive(false);
    }
    // A caption given by the game wins; otherwise the wording follows the sense in which the
    // switch is read.
    const std::string effects = !options.effectsCaption.empty() ? options.effectsCaption
                                : options.reducedEffectsSwitch  ? "Reduced effects"
                                                                : "Full effects";
    screen->effectsToggle = panel.Toggle(effects, false);
    // The row is built even when the game does not want it and is merely inactive, so the code
    // that fills and connects it needs no special case.
    screen->effectsToggle->Owner().SetActive(options.effectsSwitch);
    for (const SettingSwitch& s : screen->switches) {
        screen->switchToggles.push_back(panel.Toggle(s.caption, false));
    }
    for (size_t i = 0; i < screen->choices.size(); ++i) {
        screen->choiceButtons.push_back(panel.SecondaryButton(screen->choices[i].caption));
    }
    for (const SettingButton& b : screen->buttons) {
        screen->gameButtons.push_back(panel.SecondaryButton(b.caption));
    }
    screen->resumeButton = panel.PrimaryButton(options.resume);
    screen->endGameButton = panel.SecondaryButton(options.endGame);
    screen->buildLabel = BuildLine(panel);
    // What stands under the title and the message: the clocks, sliders and switches, then from the first choice or
    // button on the buttons. A wide screen sets the two groups side by side.
    tivra::SceneObject* firstAction = !screen->choiceButtons.empty() ? &screen->choiceButtons[0]->Owner()
                                      : !screen->gameButtons.empty() ? &screen->gameButtons[0]->Owner()
                                                                     : &screen->resumeButton->Owner();
    // The count starts at 2 to pass over the title and the message, the panel's first two
    // children. This must come after the last row is added, because the end of the range is the
    // child count at this moment.
    screen->sides.Collect(*panel.Object(), 2, panel.Object()->ChildCount(), firstAction);
    screen->LayOutForShape();

    tivra::Ref<SettingsScreen> self(screen);
    // Wraps an action so that it runs only while the screen still exists, passing on whatever
    // arguments the event sends. The same wrapper thus serves clicks, which send none, and value
    // changes, which send one.
    auto with = [self](auto action) {
        return [self, action](auto... args) {
            if (SettingsScreen* s = self.TryGet()) {
                action(*s, args...);
            }
        };
    };
    screen->soundSlider->onValueChanged.Add(screen, with([](SettingsScreen& s, float v) { s.SetSoundVolume(v); }));
    screen->musicSlider->onValueChanged.Add(screen, with([](SettingsScreen& s, float v) { s.SetMusicVolume(v); }));
    screen->soundToggle->onValueChanged.Add(screen, with([](SettingsScreen& s, bool on) { s.SetSoundOn(on); }));
    screen->musicToggle->onValueChanged.Add(screen, with([](SettingsScreen& s, bool on) { s.SetMusicOn(on); }));
    screen->hapticsToggle->onValueChanged.Add(screen, with([](SettingsScreen& s, bool on) { s.SetHaptics(on); }));
    screen->effectsToggle->onValueChanged.Add(screen, with([](SettingsScreen& s, bool on) { s.SetEffectsSwitch(on); }));
    for (size_t i = 0; i < screen->choiceButtons.size(); ++i) {
        screen->choiceButtons[i]->onClick.Add(screen, with([i](SettingsScreen& s) { s.StepChoice(i); }));
    }
    for (size_t i = 0; i < screen->switchToggles.size(); ++i) {
        screen->switchToggles[i]->onValueChanged.Add(screen,
                                                     with([i](SettingsScreen& s, bool on) { s.SetSwitch(i, on); }));
    }
    for (size_t i = 0; i < screen->gameButtons.size(); ++i) {
        screen->gameButtons[i]->onClick.Add(screen, with([i](SettingsScreen& s) { s.PressButton(i); }));
    }
    for (size_t i = 0; i < screen->gameSliders.size(); ++i) {
        screen->gameSliders[i]->onValueChanged.Add(screen,
                                                   with([i](SettingsScreen& s, float v) { s.SetSlider(i, v); }));
        if (tivra::Toggle* t = screen->gameSliderSwitches[i].TryGet()) {
            t->onValueChanged.Add(screen, with([i](SettingsScreen& s, bool on) { s.SetSliderSwitch(i, on); }));
        }
    }
    // Only this button asks ShouldDiscardClose; Close itself shuts the screen at once when called
    // from code.
    screen->resumeButton->onClick.Add(screen, with([](SettingsScreen& s) {
                                          if (!s.ShouldDiscardClose()) {
                                              s.Close();
                                          }
                                      }));
    screen->endGameButton->onClick.Add(screen, with([](SettingsScreen& s) { s.EndGame(); }));
    root->SetActive(false);
    return screen;
}

// A screen without the gameRunning hook behaves as if opened from the menu.
bool SettingsScreen::InGame() const {
    return gameRunning && gameRunning();
}

// The adapter's methods use `timer` without a null test. Clock sets it before handing the adapter
// out, so the adapter must be obtained through there.
bool ProtoTimerSettingsClock::IsPaused() const {
    return timer->IsPaused();
}

float ProtoTimerSettingsClock::GameTimeLeft() const {
    return timer->TimeRemainingSecondsUnprotected();
}

float ProtoTimerSettingsClock::PauseTimeLeft() const {
    return timer->PauseTimeRemainingUnprotected();
}

int ProtoTimerSettingsClock::PausesLeft() const {
    return timer->PauseCountRemainingUnprotected();
}

void ProtoTimerSettingsClock::Pause() {
    timer->PauseTimer();
}

void ProtoTimerSettingsClock::Resume() {
    timer->ResumeTimer();
}

// The game's own clock comes first, even if it returns null; the timer is used only when no such
// hook is set. A timer that is not yet configured counts as no clock, so callers must test the
// result.
SettingsClock* SettingsScreen::Clock() {
    if (options.clock) {
        return options.clock();
    }
    TivProto::ProtoTimer* t = clock ? clock() : nullptr;
    if (!t || !t->IsConfigured()) {
        return nullptr;
    }
    // The adapter is a member that is pointed at the current timer on every call, so callers fetch
    // it afresh and do not keep it.
    timerClock.timer = t;
    return &timerClock;
}

void SettingsScreen::Play(const char* sound) {
    if (playSound && sound) {
        playSound(sound);
    }
}

void SettingsScreen::PlayToggle(bool on) {
    Play(on ? options.toggleOnSound : options.toggleOffSound);
}

// Returns false, with no sound and nothing changed, when the screen is already open or the game
// refuses. Otherwise the rows and values are prepared before the clock is paused, and onOpened
// runs last, on a finished screen.
bool SettingsScreen::Open() {
    if (open || (allowedToOpen && !allowedToOpen())) {
        return false;
    }
    Play(options.openSound);
    open = true;
    openedAt = tivra::Time::UnscaledNow();
    // Shaped while still hidden, so that a display turned since the last opening does not show the
    // old arrangement first.
    LayOutForShape();
    Owner().SetActive(true);
    const bool inGame = InGame();
    if (!inGame && options.openedFromMenuKey) {
        StoredSettings::SetFlag(options.openedFromMenuKey, true);
    }
    if (tivra::SceneObject* c = clocks.TryGet()) {
        // Without pauses the game's own clock stays in sight: the screen shows none unless the game asks.
        c->SetActive(inGame && (options.pauses || options.runningClock));
    }
    // The caption is written in both cases, because an earlier opening may have left the other
    // wording on the button. With no menu wording, the caption from Build stays.
    if (tivra::Button* b = resumeButton.TryGet(); b && !options.resumeInMenu.empty()) {
        if (tivra::Label* caption = b->Owner().GetComponentInChildren<tivra::Label>(true)) {
            caption->SetText(inGame ? options.resume : options.resumeInMenu);
        }
    }
    for (size_t i = 0; i < switchToggles.size(); ++i) {
        if (tivra::Toggle* t = switchToggles[i].TryGet()) {
            t->Owner().SetActive(!switches[i].shown || switches[i].shown());
        }
    }
    if (tivra::Button* b = endGameButton.TryGet()) {
        b->Owner().SetActive(inGame);
    }
    for (size_t i = 0; i < choiceButtons.size(); ++i) {
        if (tivra::Button* b = choiceButtons[i].TryGet()) {
            const bool offered = !choices[i].shown || choices[i].shown();
            // A choice is offered in the menu by default and needs its inGame flag during a game,
            // whereas the buttons below have a separate flag for each place.
            b->Owner().SetActive(offered && (!inGame || choices[i].inGame));
        }
    }
    for (size_t i = 0; i < gameButtons.size() && i < buttons.size(); ++i) {
        if (tivra::Button* b = gameButtons[i].TryGet()) {
            const SettingButton& sb = buttons[i];
            b->Owner().SetActive((inGame ? sb.inGame : sb.inMenu) && (!sb.shown || sb.shown()));
        }
    }
    for (size_t i = 0; i < gameSliders.size() && i < sliders.size(); ++i) {
        if (tivra::Slider* s = gameSliders[i].TryGet()) {
            const SettingSlider& ss = sliders[i];
            // The whole line: caption, bar and reading.
            s->Owner().Parent()->Parent()->SetActive((!inGame || ss.inGame) && (!ss.shown || ss.shown()));
        }
    }
    ShowStoredValues();
    // One pause is spent on every opening during a game; with none left the clock keeps running.
    if (inGame && options.pauses) {
        if (SettingsClock* t = Clock()) {
            t->Pause();
        }
    }
    // Runs after the pause, so that the title and clocks show the paused state from the start.
    Refresh();
    if (onOpened) {
        onOpened();
    }
    return true;
}

bool SettingsScreen::ShouldDiscardClose() const {
    return open && tivra::Time::UnscaledNow() - openedAt < double(options.extraTimeToAbortClose);
}

// Coming back to the application starts the waiting time again, so a resume press right after the
// return is dropped just as one right after opening is.
void SettingsScreen::OnApplicationFocus(bool focused) {
    if (focused && open) {
        openedAt = tivra::Time::UnscaledNow();
    }
}

void SettingsScreen::OnApplicationPause(bool paused) {
    if (paused && open) {
        openedAt = tivra::Time::UnscaledNow();
    }
}

void SettingsScreen::Close() {
    // CloseQuietly makes the same test, but it is needed here too, or closing a closed screen
    // would still play the sound.
    if (!open) {
        return;
    }
    Play(options.closeSound);
    CloseQuietly();
}

void SettingsScreen::CloseQuietly() {
    if (!open) {
        return;
    }
    // Cleared before the hooks run, so a handler that closes again returns at once and one that
    // opens the screen is not refused as already open.
    open = false;
    Owner().SetActive(false);
    // Resume is called whenever there is a clock and the game pauses, even if no pause was left to
    // spend on opening, so a clock must accept it without a pause before it.
    if (SettingsClock* t = Clock(); t && options.pauses) {
        t->Resume();
    }
    if (onClosed) {
        onClosed();
    }
}

// The screen stays open here; closing it is up to the handler of onEndGame.
void SettingsScreen::EndGame() {
    Play(options.endGameSound);
    if (onEndGame) {
        onEndGame();
    }
}

// Loads the controls from the game's hooks where they are set, else from the stored settings. The
// setters' callbacks are kept out by the false argument; otherwise merely opening the screen would
// store values again and play sounds.
void SettingsScreen::ShowStoredValues() {
    // The sliders show the volume that plays, as they do once a switch is turned in the screen: nothing while the
    // sound is off, the kept volume coming back when it is switched on again.
    SoundPlayer::LoadSettings();
    const float sound = volumes.sound ? volumes.sound() : SoundPlayer::SoundVolume;
    const float music = volumes.music ? volumes.music() : SoundPlayer::MusicVolume;
    if (tivra::Slider* s = soundSlider.TryGet()) {
        s->SetValue(sound, false);
    }
    if (tivra::Toggle* t = soundToggle.TryGet()) {
        t->SetIsOn(sound > 0, false);
    }
    if (tivra::Slider* s = musicSlider.TryGet()) {
        s->SetValue(music, false);
    }
    if (tivra::Toggle* t = musicToggle.TryGet()) {
        t->SetIsOn(music > 0, false);
    }
    // The vibration line: the switch when the device may vibrate, else a word on why it cannot.
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const bool supported = sdk && sdk->GetHaptics().AreHapticsSupported();
    // A game's own answer replaces both the global gate and the device's support, not just one of
    // them.
    const bool available = haptics.available ? haptics.available() : HapticsGate::GlobalHapticsEnabled && supported;
    if (tivra::Toggle* t = hapticsToggle.TryGet()) {
        t->Owner().SetActive(available);
        t->SetIsOn(haptics.get ? haptics.get() : StoredSettings::GetFlag(options.hapticsKey, 1), false);
    }
    if (tivra::Label* w = hapticsOffWarning.TryGet()) {
        // With the option set, exactly one of the two lines is active. Without it, the warning
        // appears only where the device could vibrate but the global gate is off, so a device with
        // no vibration shows neither line.
        w->Owner().SetActive(options.hapticsWarningWhenUnavailable
                                 ? !available
                                 : !haptics.available && !HapticsGate::GlobalHapticsEnabled && supported);
    }
    if (tivra::Toggle* t = effectsToggle.TryGet()) {
        // The stored flag means full effects whichever way the switch is worded: a stored true
        // shows a "Reduced effects" switch as off.
        const bool full = StoredSettings::GetFlag(options.fullEffectsKey, 1);
        t->SetIsOn(options.reducedEffectsSwitch ? !full : full, false);
    }
    for (size_t i = 0; i < switchToggles.size(); ++i) {
        if (tivra::Toggle* t = switchToggles[i].TryGet()) {
            t->SetIsOn(switches[i].get && switches[i].get(), false);
        }
    }
    for (size_t i = 0; i < gameSliders.size() && i < sliders.size(); ++i) {
        // A stored value that lies between steps is shown on its nearest step, but is not written
        // back until the player moves the slider.
        const float value = sliders[i].Snap(sliders[i].get ? sliders[i].get() : sliders[i].min);
        if (tivra::Slider* s = gameSliders[i].TryGet()) {
            s->SetValue(value, false);
        }
        ShowSliderText(i, value);
        if (tivra::Toggle* t = i < gameSliderSwitches.size() ? gameSliderSwitches[i].TryGet() : nullptr) {
            t->SetIsOn(sliders[i].on && sliders[i].on(), false);
        }
    }
    RefreshChoices();
}

void SettingsScreen::RefreshChoices() {
    for (size_t i = 0; i < choiceButtons.size() && i < choices.size(); ++i) {
        const SettingChoice& c = choices[i];
        const int at = c.current ? c.current() : 0;
        // An index outside the list gives an empty value, so the button shows just its caption and
        // colon instead of reading past the end.
        const std::string value = at >= 0 && at < int(c.values.size()) ? c.values[size_t(at)] : "";
        if (tivra::Button* b = choiceButtons[i].TryGet()) {
            if (tivra::Label* caption = b->Owner().GetComponentInChildren<tivra::Label>(true)) {
                caption->SetText(c.caption + ": " + value);
            }
        }
    }
}

std::string SettingsScreen::ClockText(float seconds) const {
    return options.clockText ? options.clockText(seconds) : GameTimerDisplay::Text(seconds);
}

// Sorts the screen into three states: a plain one for the menu, a missing clock or a game that
// does not pause; a paused one; and one where the clock runs on because no pause is in force.
void SettingsScreen::Refresh() {
    SettingsClock* t = Clock();
    if (!title) {
        return;
    }
    // The label exists only when the game asked for a note line. It is rewritten each time, so a
    // changed note or the end of a game shows while the screen is open.
    if (tivra::Label* note = noteLabel.TryGet()) {
        note->SetText(options.note);
        note->Owner().SetActive(InGame() && !options.note.empty());
    }
    if (!InGame() || !t || !options.pauses) {
        const bool asking = InGame() && !options.pauses && !options.runningTitle.empty();
        title->SetText(asking ? options.runningTitle : options.title);
        title->color = options.titleNormal;
        // A game that does not pause says so, with its own clock kept in sight above the screen.
        body->SetText(InGame() && !options.pauses ? options.runningBody : std::string());
        return;
    }
    const float pauseLeft = t->PauseTimeLeft();
    // A clock that still reports a pause after its pause time has run out is shown as not paused.
    const bool paused = t->IsPaused() && pauseLeft > 0;
    const int pausesLeft = t->PausesLeft();
    if (paused) {
        const int limit = pauseLimit ? pauseLimit() : 0;
        // The count replaces the title once few pauses are left. With a threshold of 2, three left
        // shows the paused title, and two left of five shows "PAUSES REMAINING: 2/5".
        title->SetText(pausesLeft > options.pauseCountShownBelow
                           ? options.pausedTitle
                           : tivra::Format("PAUSES REMAINING: {0}/{1}", pausesLeft, limit));
        title->color = options.titleNormal;
    } else {
        title->SetText(options.notPausedTitle);
        title->color = options.titleRed;
    }
    body->SetText(paused ? options.pausedBody : options.notPausedBody);
    if (tivra::Label* g = gameClock.TryGet()) {
        g->SetText(ClockText(t->GameTimeLeft()));
        // The two clocks take opposite colours, so the one that is counting down stands out from
        // the one at rest.
        g->color = paused ? options.clockFrozen : options.clockRunning;
    }
    if (tivra::Label* p = pauseClock.TryGet()) {
        const float left = paused ? pauseLeft : 0;
        p->SetText(options.pauseClockText ? options.pauseClockText(left) : ClockText(left));
        p->color = paused ? options.clockRunning : options.clockFrozen;
    }
    if (options.oneClock) {
        if (tivra::SceneObject* g = gameClockSide.TryGet()) {
            g->SetActive(!paused);
        }
        if (tivra::SceneObject* p = pauseClockSide.TryGet()) {
            p->SetActive(paused);
        }
    }
}

// The switch follows the slider: it turns off at 0 and on at anything above. It is set without
// notice, or it would call SetSoundOn and store the volume a second time.
void SettingsScreen::SetSoundVolume(float volume) {
    if (volumes.soundChanged) {
        volumes.soundChanged(volume);
    } else {
        SoundPlayer::StoreSound(volume > 0, volume);
    }
    if (tivra::Toggle* t = soundToggle.TryGet()) {
        t->SetIsOn(volume > 0, false);
    }
    if (volumesChanged) {
        volumesChanged();
    }
    // With sliderSilentAtZero, dragging down to 0 makes no sound, while other positions still do.
    if (!(options.sliderSilentAtZero && volume <= 0)) {
        PlaySlid(options.sliderSound);
    }
}

// Limits how often a drag is heard, since one drag can send many changes. With a cooldown of 0.1,
// a sound at 5.00 silences a change at 5.05, and one at 5.12 plays. The time is shared by the
// sound slider and the game's sliders, and a negative one means that none has played yet.
void SettingsScreen::PlaySlid(const char* sound) {
    const double now = options.sliderSoundRealTime ? tivra::Time::UnscaledNow() : tivra::Time::Now();
    if (options.sliderSoundCooldown <= 0 || lastSliderSound < 0 ||
        now >= lastSliderSound + double(options.sliderSoundCooldown)) {
        lastSliderSound = now;
        Play(sound);
    }
}

// Snaps the dragged value, moves the knob onto the step and gives the game the snapped value only.
// With steps of 0.1 from 0, a drag to 0.47 sets 0.5.
void SettingsScreen::SetSlider(size_t index, float value) {
    if (index >= sliders.size()) {
        return;
    }
    const SettingSlider& setting = sliders[index];
    const float snapped = setting.Snap(value);
    if (tivra::Slider* s = index < gameSliders.size() ? gameSliders[index].TryGet() : nullptr;
        s && s->Value() != snapped) {
        s->SetValue(snapped, false);
    }
    if (setting.set) {
        setting.set(snapped);
    }
    ShowSliderText(index, snapped);
    if (tivra::Toggle* t = index < gameSliderSwitches.size() ? gameSliderSwitches[index].TryGet() : nullptr) {
        // Read back after the game has taken the value, because the new value may have turned the
        // setting on or off.
        t->SetIsOn(setting.on && setting.on(), false);
    }
    if (setting.sound) {
        PlaySlid(setting.sound);
    }
}

// The reverse of SetSlider: the game hears of the switch first, then the bar, reading and switch
// are all read back from it. If the game did not accept the change, the switch returns to the
// game's state.
void SettingsScreen::SetSliderSwitch(size_t index, bool on) {
    if (index >= sliders.size()) {
        return;
    }
    const SettingSlider& setting = sliders[index];
    if (setting.switched) {
        setting.switched(on);
    }
    PlayToggle(on);
    const float value = setting.Snap(setting.get ? setting.get() : setting.min);
    if (tivra::Slider* s = index < gameSliders.size() ? gameSliders[index].TryGet() : nullptr) {
        s->SetValue(value, false);
    }
    ShowSliderText(index, value);
    if (tivra::Toggle* t = index < gameSliderSwitches.size() ? gameSliderSwitches[index].TryGet() : nullptr) {
        t->SetIsOn(setting.on && setting.on(), false);
    }
}

void SettingsScreen::ShowSliderText(size_t index, float value) {
    if (index >= sliders.size() || index >= gameSliderTexts.size() || !sliders[index].text) {
        return;
    }
    if (tivra::Label* l = gameSliderTexts[index].TryGet()) {
        l->SetText(sliders[index].text(value));
    }
}

// Works as SetSoundVolume does, but plays no slider sound.
void SettingsScreen::SetMusicVolume(float volume) {
    if (volumes.musicChanged) {
        volumes.musicChanged(volume);
    } else {
        SoundPlayer::StoreMusic(volume > 0, volume);
    }
    if (tivra::Toggle* t = musicToggle.TryGet()) {
        t->SetIsOn(volume > 0, false);
    }
    if (volumesChanged) {
        volumesChanged();
    }
}

// The game's hook, when set, takes over the storing, and this path ends without calling
// volumesChanged.
void SettingsScreen::SetSoundOn(bool on) {
    if (volumes.soundSwitched) {
        volumes.soundSwitched(on);
        // The slider follows what the switch made of the volume: nothing while off, the kept volume when on.
        if (tivra::Slider* s = soundSlider.TryGet(); s && volumes.sound) {
            s->SetValue(volumes.sound(), false);
        }
        PlayToggle(on);
        return;
    }
    // The kept volume is passed back along with the switch, so turning the sound off does not
    // overwrite it with 0 and turning it on can restore it.
    SoundPlayer::StoreSound(on, SoundPlayer::StoredSoundVolume());
    if (tivra::Slider* s = soundSlider.TryGet()) {
        s->SetValue(SoundPlayer::SoundVolume, false);
    }
    if (volumesChanged) {
        volumesChanged();
    }
    // Played last, once the new volume is in force.
    PlayToggle(on);
}

void SettingsScreen::SetMusicOn(bool on) {
    if (volumes.musicSwitched) {
        volumes.musicSwitched(on);
        if (tivra::Slider* s = musicSlider.TryGet(); s && volumes.music) {
            s->SetValue(volumes.music(), false);
        }
        PlayToggle(on);
        return;
    }
    SoundPlayer::StoreMusic(on, SoundPlayer::StoredMusicVolume());
    if (tivra::Slider* s = musicSlider.TryGet()) {
        s->SetValue(SoundPlayer::MusicVolume, false);
    }
    if (volumesChanged) {
        volumesChanged();
    }
    PlayToggle(on);
}

void SettingsScreen::SetHaptics(bool on) {
    // A game with its own setter also takes over the vibration that confirms switching on; here
    // only the toggle sound follows.
    if (haptics.set) {
        haptics.set(on);
        PlayToggle(on);
        return;
    }
    StoredSettings::SetFlag(options.hapticsKey, on);
    PlayToggle(on);
    // The flag is stored before this, so the confirming vibration is asked for under the new
    // setting.
    if (on) {
        HapticsGate::Vibrate(options.hapticsVibration, true);
    }
}

void SettingsScreen::SetEffectsSwitch(bool on) {
    // Turns the switch's sense into the stored one: switching "Reduced effects" on stores false.
    // The effectsChanged hook gets this value too, not the switch's position.
    const bool full = options.reducedEffectsSwitch ? !on : on;
    StoredSettings::SetFlag(options.fullEffectsKey, full);
    if (options.effectsSwitchSound) {
        PlayToggle(on);
    }
    if (effectsChanged) {
        effectsChanged(full);
    }
}

void SettingsScreen::SetSwitch(size_t index, bool on) {
    if (index >= switches.size()) {
        return;
    }
    if (switches[index].set) {
        switches[index].set(on);
    }
    PlayToggle(on);
}

void SettingsScreen::StepChoice(size_t index) {
    if (index >= choices.size() || choices[index].values.empty()) {
        return;
    }
    SettingChoice& c = choices[index];
    const int at = c.current ? c.current() : 0;
    // Wraps past the last value: with three values, 2 is followed by 0. A current index of -1,
    // meaning none, steps to 0.
    const int next = (at + 1) % int(c.values.size());
    if (c.choose) {
        c.choose(next);
    }
    Play(options.choiceSound);
    // Reads the current index again, so the caption shows what the game actually took, which need
    // not be `next`.
    RefreshChoices();
}

void SettingsScreen::PressButton(size_t index) {
    if (index >= buttons.size()) {
        return;
    }
    // A button's own sound wins over the common one. The press comes after it and is the last
    // thing done, so the handler is free to close the screen.
    Play(buttons[index].sound ? buttons[index].sound : options.buttonSound);
    if (buttons[index].press) {
        buttons[index].press();
    }
}

// Runs on each update as well as on opening, so a display turned while the screen is open is
// followed without an event.
void SettingsScreen::LayOutForShape() {
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    tivra::SceneObject* p = panel.TryGet();
    auto* panelRect = p ? p->GetComponent<tivra::RectTransform>() : nullptr;
    if (!panelRect) {
        return;
    }
    // Side by side, each group is as wide as the tall screen's column, with the panel's padding between them.
    const float column = options.width - 2 * SettingsLook::kPadding;
    // The panel's width changes only when the arrangement reports that it laid the groups out;
    // otherwise the present width stands.
    if (!sides.LayOut(*p, wide, column, SettingsLook::kPadding, SettingsLook::kGap)) {
        return;
    }
    // Three paddings are needed side by side: left, between and right. A width of 470 gives
    // columns of 414 and a wide panel of 2 * 414 + 84 = 912.
    panelRect->sizeDelta.x = wide ? 2 * column + 3 * SettingsLook::kPadding : options.width;
}

void SettingsScreen::OnUpdate() {
    LayOutForShape();
    if (open) {
        Refresh();
    }
}

}  // namespace Tivra3PrimeCommon
