#pragma once
// Music, sound effects, piece drag speed and vibration, in two places: the settings screen of the start screen
// (Apply keeps, Cancel rolls back) and the panel inside the pause popup, whose changes act and are stored at once.

#include <vector>

#include "engine/text/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/blocks/screens/pause_popup.h"
#include "legacy/screens.h"

namespace Tivra3PrimeTilepath {

// The controls of one settings layout; the scene makes them.
struct SettingsControls {
    tivra::Ref<tivra::Slider> _soundSlider, _musicSlider, _dragSpeedSlider;
    tivra::Ref<tivra::Toggle> _soundToggle, _musicToggle, _dragSpeedToggle, _hapticsToggle;
    tivra::Ref<tivra::SceneObject> _hapticsToggleContainer;
};

// Button sounds and the slider sample, which plays at most every quarter second of unscaled time.
class SliderSample {
public:
    static constexpr float SLIDER_SFX_COOLDOWN = 0.25f;
    void Play();

private:
    float lastSliderSFXTime = -1;
};

class SettingsScreen : public Tivra3PrimeLegacy::SettingsScreenBase {
public:
    SettingsControls controls;
    tivra::Ref<tivra::Label> _buildNumber;
    Tivra3PrimeLegacy::IAction OnShow = [] {};
    Tivra3PrimeLegacy::IAction OnHide = [] {};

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
    void PlayEffectsSample() override { sample.Play(); }
    void PlayMusicSample() override {}
    void RegisterApplyCallback(Tivra3PrimeLegacy::IAction action) override { _onApplyCallBackList.push_back(action); }
    void RegisterCancelCallback(Tivra3PrimeLegacy::IAction action) override { _onCancelCallBackList.push_back(action); }
    void DisplayMusicState(bool on) override;
    void DisplayMusicVolume(float volume) override;
    void DisplayEffectsState(bool on) override;
    void DisplayEffectsVolume(float volume) override;
    void DisplayBuildNumber(const std::string& buildNumber) override;
    void DisplayImpl() override;
    void Hide() override;
    void Destroy() override {}

    void OnApply();
    void OnCancel();
    void SaveSettings();
    void SetPreviousSettingsScreenValues();

private:
    std::function<void(bool)> _musicToggleCallback, _soundEffectsToggleCallback;
    std::function<void(float)> _musicVolumeAction, _soundEffectsVolumeAction;
    std::vector<Tivra3PrimeLegacy::IAction> _onApplyCallBackList, _onCancelCallBackList;
    float _previousDragSpeedValue = BPViewConstants::DRAG_DEFAULT_VALUE;
    bool _isProcessingFlag = false;
    bool _isSoundAvailable = false;
    SliderSample sample;
    void ButtonSound();
    void SetToggleQuietly(tivra::Toggle* toggle, bool on);
};

// The pause popup's panel: every change acts and is stored at once.
class SettingsControlComponent : public tivra::Component {
public:
    SettingsControls controls;

    void InitializeUI();
    void ReadSettingsValues();
    void UpdateMuteState(int channel, float progress);
    void UpdateVolume(int channel, float volume);
    void SaveDragSpeed(float value);

private:
    bool initialized = false;
    bool _isProcessingFlag = false;
    SliderSample sample;
    void SetToggleQuietly(tivra::Toggle* toggle, bool on);
    void ToggleChannel(int channel, bool on);
};

// Shows the on or off look of a switch.
class ToggleState : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> _stateActive, _stateInactive;
    void UpdateState(bool isActive);
};

}  // namespace Tivra3PrimeTilepath
