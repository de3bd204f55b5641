/*
 * Connects the sliders and toggles of two settings layouts to volume, muting, drag speed and
 * vibration. SettingsScreen hands volume changes to registered callbacks and holds the drag speed
 * back until OnApply, while SettingsControlComponent writes straight to the sound manager and the
 * drag speed store. In both, a slider and its toggle drive each other, so `_isProcessingFlag` is
 * raised while code moves a control and the handlers ignore what they hear meanwhile. InitializeUI
 * has to come first, as it adds those handlers; DisplayImpl and ReadSettingsValues then load the
 * stored values. Each control is optional and is skipped when its reference is empty.
 */
#include "games/blocks/screens/settings_screen.h"

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "games/blocks/view/haptics.h"
#include "games/blocks/view/sounds.h"
#include "legacy/container_interface.h"
#include "legacy/sound_manager.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

namespace {

constexpr const char* kMenuOpen = "tp_sfx_ui_menu_open";
constexpr const char* kMenuClose = "tp_sfx_ui_menu_close";
constexpr const char* kSliderSelect = "tp_sfx_ui_slider_select";
constexpr const char* kToggleOn = "sfx_kz_ui_toggle_on";
constexpr const char* kToggleOff = "sfx_kz_ui_toggle_off";

tivra::Slider* Get(const tivra::Ref<tivra::Slider>& ref) {
    return ref.TryGet();
}

tivra::Toggle* Get(const tivra::Ref<tivra::Toggle>& ref) {
    return ref.TryGet();
}

// `processing` is the caller's own flag, passed by reference, and it is down on return when the
// toggle exists, whatever it was before. Call this outside any stretch that still needs the flag
// up.
void ShowVibration(SettingsControls& controls, bool& processing) {
    if (tivra::SceneObject* container = controls._hapticsToggleContainer.TryGet()) {
        container->SetActive(Haptics::Supported());
    }
    if (tivra::Toggle* toggle = Get(controls._hapticsToggle)) {
        processing = true;
        toggle->SetIsOn(Haptics::LocalHapticsEnabled(), false);
        processing = false;
    }
}

// The setting is stored before the sample vibration, so turning it on is felt at once under the
// new setting; turning it off gives no vibration.
void StoreVibration(bool on) {
    Haptics::SetLocalHapticsEnabled(on);
    if (on) {
        Haptics::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Selection);
    }
}

}  // namespace

void SliderSample::Play() {
    const float now = float(tivra::Time::UnscaledNow());
    // A negative time means nothing has played yet, so the first call always sounds. A refused
    // call leaves the time alone, so a long drag keeps sounding: after a play at 10.0, calls at
    // 10.1 and 10.2 are dropped and one at 10.3 plays.
    if (lastSliderSFXTime >= 0 && now - lastSliderSFXTime <= SLIDER_SFX_COOLDOWN) {
        return;
    }
    lastSliderSFXTime = now;
    PlayEffect(kSliderSelect);
}

// Call once: each call appends the save and restore steps to the lists again. The callbacks may be
// registered before or after, since the handlers look them up only when a control changes.
void SettingsScreen::InitializeUI() {
    SettingsControls& c = controls;
    if (tivra::Slider* s = Get(c._musicSlider)) {
        s->onValueChanged.Add(this, [this](float v) {
            if (!_isProcessingFlag && _musicVolumeAction) {
                _musicVolumeAction(v);
            }
        });
    }
    if (tivra::Slider* s = Get(c._soundSlider)) {
        s->onValueChanged.Add(this, [this](float v) {
            if (!_isProcessingFlag && _soundEffectsVolumeAction) {
                // The new volume goes out before the sample is asked for.
                _soundEffectsVolumeAction(v);
                PlayEffectsSample();
            }
        });
    }
    if (tivra::Toggle* t = Get(c._musicToggle)) {
        t->onValueChanged.Add(this, [this](bool on) {
            if (!_isProcessingFlag && _musicToggleCallback) {
                _musicToggleCallback(on);
                ButtonSound();
            }
        });
    }
    if (tivra::Toggle* t = Get(c._soundToggle)) {
        t->onValueChanged.Add(this, [this](bool on) {
            if (!_isProcessingFlag && _soundEffectsToggleCallback) {
                _soundEffectsToggleCallback(on);
                ButtonSound();
            }
        });
    }
    if (tivra::Toggle* t = Get(c._dragSpeedToggle)) {
        t->onValueChanged.Add(this, [this](bool on) {
            if (_isProcessingFlag) {
                return;
            }
            ButtonSound();
            if (tivra::Slider* s = Get(controls._dragSpeedSlider)) {
                // Moving the slider runs its handler below, which compares the toggle with `v >
                // 0`; SetToggleQuietly stops there if the two already agree, so they don't call
                // each other in a circle.
                s->SetValue(on ? BPViewConstants::DRAG_DEFAULT_VALUE_FOR_SETTINGS : 0);
            }
        });
    }
    if (tivra::Slider* s = Get(c._dragSpeedSlider)) {
        // Nothing is stored until Apply.
        s->onValueChanged.Add(this, [this](float v) {
            if (!_isProcessingFlag) {
                SetToggleQuietly(Get(controls._dragSpeedToggle), v > 0);
            }
        });
    }
    if (tivra::Toggle* t = Get(c._hapticsToggle)) {
        t->onValueChanged.Add(this, [this](bool on) {
            if (!_isProcessingFlag) {
                // Unlike the drag speed, vibration is stored at once and doesn't wait for Apply.
                StoreVibration(on);
                ButtonSound();
            }
        });
    }
    // The screen's own steps share the lists with outside callbacks and run in the order of
    // registration.
    _onApplyCallBackList.push_back([this] { SaveSettings(); });
    _onCancelCallBackList.push_back([this] { SetPreviousSettingsScreenValues(); });
}

void SettingsScreen::ButtonSound() {
    // True from DisplayImpl until Apply or Cancel, so controls moved by the callbacks of those two
    // make no press sound on top of the one already played.
    if (_isSoundAvailable) {
        PlayEffect(Sounds::kButtonPress);
    }
}

void SettingsScreen::SetToggleQuietly(tivra::Toggle* toggle, bool on) {
    // Changes the toggle without the screen's handlers taking it for a press. The flag is lowered
    // at the end, not put back to its earlier value, so don't call this inside a stretch that
    // holds it up.
    if (toggle && toggle->IsOn() != on) {
        _isProcessingFlag = true;
        toggle->SetIsOn(on);
        _isProcessingFlag = false;
    }
}

void SettingsScreen::DisplayMusicState(bool on) {
    SetToggleQuietly(Get(controls._musicToggle), on);
}

void SettingsScreen::DisplayEffectsState(bool on) {
    SetToggleQuietly(Get(controls._soundToggle), on);
}

void SettingsScreen::DisplayMusicVolume(float volume) {
    if (tivra::Slider* s = Get(controls._musicSlider)) {
        // The flag is not raised here: a change reported by the slider goes through its handler to
        // `_musicVolumeAction`.
        s->SetValue(volume);
    }
}

void SettingsScreen::DisplayEffectsVolume(float volume) {
    if (tivra::Slider* s = Get(controls._soundSlider)) {
        s->SetValue(volume);
    }
}

void SettingsScreen::DisplayBuildNumber(const std::string& buildNumber) {
    if (tivra::Label* label = _buildNumber.TryGet()) {
        label->SetText("Build: " + buildNumber);
    }
}

void SettingsScreen::DisplayImpl() {
    _isSoundAvailable = true;
    // Remembered for Cancel, which puts the controls back to this value.
    _previousDragSpeedValue = DragSpeedSetting::Read();
    SetToggleQuietly(Get(controls._dragSpeedToggle), _previousDragSpeedValue > 0);
    if (tivra::Slider* s = Get(controls._dragSpeedSlider)) {
        _isProcessingFlag = true;
        s->SetValue(_previousDragSpeedValue);
        _isProcessingFlag = false;
    }
    ShowVibration(controls, _isProcessingFlag);
    // The controls already hold the stored values when the object appears, and OnShow runs after
    // it is active.
    Owner().SetActive(true);
    PlayEffect(kMenuOpen);
    OnShow();
}

void SettingsScreen::OnApply() {
    _isSoundAvailable = false;
    PlayEffect(Sounds::kButtonPress);
    // Works on a copy, so a callback that registers another one can't upset the loop; the newcomer
    // waits for the next Apply.
    auto actions = _onApplyCallBackList;
    for (auto& action : actions) {
        action();
    }
}

void SettingsScreen::OnCancel() {
    _isSoundAvailable = false;
    PlayEffect(Sounds::kButtonPress);
    auto actions = _onCancelCallBackList;
    for (auto& action : actions) {
        action();
    }
}

void SettingsScreen::SaveSettings() {
    if (tivra::Slider* s = Get(controls._dragSpeedSlider)) {
        DragSpeedSetting::Store(s->Value());
    }
}

// Only the controls need putting back: the drag slider's changes were not stored, so there is
// nothing to undo in DragSpeedSetting.
void SettingsScreen::SetPreviousSettingsScreenValues() {
    SetToggleQuietly(Get(controls._dragSpeedToggle), _previousDragSpeedValue > 0);
    if (tivra::Slider* s = Get(controls._dragSpeedSlider)) {
        _isProcessingFlag = true;
        s->SetValue(_previousDragSpeedValue);
        _isProcessingFlag = false;
    }
}

void SettingsScreen::Hide() {
    // OnHide runs while the object is still active.
    OnHide();
    Owner().SetActive(false);
    PlayEffect(kMenuClose);
}

void SettingsControlComponent::SetToggleQuietly(tivra::Toggle* toggle, bool on) {
    if (toggle && toggle->IsOn() != on) {
        _isProcessingFlag = true;
        toggle->SetIsOn(on);
        _isProcessingFlag = false;
    }
}

void SettingsControlComponent::InitializeUI() {
    // The popup may call this more than once; later calls add no handlers and only refresh the
    // values.
    if (initialized) {
        ReadSettingsValues();
        return;
    }
    initialized = true;
    SettingsControls& c = controls;
    if (tivra::Slider* s = Get(c._musicSlider)) {
        s->onValueChanged.Add(this, [this](float v) {
            if (!_isProcessingFlag) {
                UpdateMuteState(ViewConstants::MUSIC_CHANNEL, v);
            }
        });
    }
    if (tivra::Slider* s = Get(c._soundSlider)) {
        s->onValueChanged.Add(this, [this](float v) {
            if (!_isProcessingFlag) {
                // The volume and mute state are set before the sample is asked for.
                UpdateMuteState(ViewConstants::SFX_CHANNEL, v);
                sample.Play();
            }
        });
    }
    if (tivra::Toggle* t = Get(c._musicToggle)) {
        t->onValueChanged.Add(this, [this](bool on) {
            if (!_isProcessingFlag) {
                ToggleChannel(ViewConstants::MUSIC_CHANNEL, on);
            }
        });
    }
    if (tivra::Toggle* t = Get(c._soundToggle)) {
        t->onValueChanged.Add(this, [this](bool on) {
            if (!_isProcessingFlag) {
                ToggleChannel(ViewConstants::SFX_CHANNEL, on);
            }
        });
    }
    if (tivra::Toggle* t = Get(c._dragSpeedToggle)) {
        t->onValueChanged.Add(this, [this](bool on) {
            if (_isProcessingFlag) {
                return;
            }
            if (tivra::Slider* s = Get(controls._dragSpeedSlider)) {
                // The toggle stores nothing itself: the slider's handler does, once this moves it.
                s->SetValue(on ? BPViewConstants::DRAG_DEFAULT_VALUE_FOR_SETTINGS : 0);
            }
        });
    }
    if (tivra::Slider* s = Get(c._dragSpeedSlider)) {
        s->onValueChanged.Add(this, [this](float v) {
            if (!_isProcessingFlag) {
                SetToggleQuietly(Get(controls._dragSpeedToggle), v > 0);
                SaveDragSpeed(v);
            }
        });
    }
    if (tivra::Toggle* t = Get(c._hapticsToggle)) {
        t->onValueChanged.Add(this, [this](bool on) {
            if (!_isProcessingFlag) {
                StoreVibration(on);
            }
        });
    }
    ReadSettingsValues();
}

// Loads the stored values into the controls. The flag stays up throughout, because SetValue on the
// sliders would otherwise run their handlers and write the volumes and mute states back as if the
// player had changed them.
void SettingsControlComponent::ReadSettingsValues() {
    _isProcessingFlag = true;
    const float drag = DragSpeedSetting::Read();
    if (tivra::Toggle* t = Get(controls._dragSpeedToggle)) {
        // A drag speed of 0 shows as off; any value above it shows as on.
        t->SetIsOn(drag > 0, false);
    }
    if (tivra::Slider* s = Get(controls._dragSpeedSlider)) {
        s->SetValue(drag);
    }
    SaveDragSpeed(drag);
    const float music = ContainerInterface::GetChannelVolume(ViewConstants::MUSIC_CHANNEL);
    const float effects = ContainerInterface::GetChannelVolume(ViewConstants::SFX_CHANNEL);
    if (tivra::Toggle* t = Get(controls._musicToggle)) {
        t->SetIsOn(music > 0, false);
    }
    if (tivra::Slider* s = Get(controls._musicSlider)) {
        s->SetValue(music);
    }
    if (tivra::Toggle* t = Get(controls._soundToggle)) {
        t->SetIsOn(effects > 0, false);
    }
    if (tivra::Slider* s = Get(controls._soundSlider)) {
        s->SetValue(effects);
    }
    _isProcessingFlag = false;
    // Comes after the flag is lowered, since ShowVibration lowers it too and would end the quiet
    // stretch early if called above.
    ShowVibration(controls, _isProcessingFlag);
}

void SettingsControlComponent::UpdateVolume(int channel, float volume) {
    if (SoundManager* sound = SoundManager::GetSoundManager()) {
        sound->SetChannelVolume(channel, volume, true);
    }
}

// Keeps volume, mute state and toggle in step. With a muted channel, 0.4 sets the volume, unmutes
// and turns the toggle on; 0 sets the volume, mutes and turns it off. An unmuted channel above 0
// gets only the volume.
void SettingsControlComponent::UpdateMuteState(int channel, float progress) {
    SoundManager* sound = SoundManager::GetSoundManager();
    if (!sound) {
        return;
    }
    sound->SetChannelVolume(channel, progress, true);
    if (progress <= 0) {
        sound->MuteChannel(channel);
    } else if (sound->IsChannelMuted(channel)) {
        sound->UnmuteChannel(channel);
    }
    // Read back from the sound manager, so the toggle shows the channel's real state. A channel
    // other than music counts as sound effects.
    const bool on = !sound->IsChannelMuted(channel);
    SetToggleQuietly(Get(channel == ViewConstants::MUSIC_CHANNEL ? controls._musicToggle : controls._soundToggle), on);
}

void SettingsControlComponent::ToggleChannel(int channel, bool on) {
    // The earlier volume isn't remembered: switching off and on again gives the default, not the
    // slider's last place.
    const float volume = on ? ViewConstants::DEFAULT_VOLUME : 0.0f;
    // Sets the level even in a layout with no slider for this channel.
    UpdateVolume(channel, volume);
    // The slider's own handler mutes or unmutes the channel.
    if (tivra::Slider* s =
            Get(channel == ViewConstants::MUSIC_CHANNEL ? controls._musicSlider : controls._soundSlider)) {
        s->SetValue(volume);
    }
    PlayEffect(on ? kToggleOn : kToggleOff);
}

void SettingsControlComponent::SaveDragSpeed(float value) {
    DragSpeedSetting::Store(value);
}

// Either look may be missing; with both set, just one of them is active after the call.
void ToggleState::UpdateState(bool isActive) {
    if (tivra::SceneObject* on = _stateActive.TryGet()) {
        on->SetActive(isActive);
    }
    if (tivra::SceneObject* off = _stateInactive.TryGet()) {
        off->SetActive(!isActive);
    }
}

}  // namespace Tivra3PrimeTilepath
