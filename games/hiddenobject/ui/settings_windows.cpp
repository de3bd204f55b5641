/*
 * Connects the shared settings screen to this game's audio and vibration values. When a controller
 * engages, it fills a fresh model, its panel's `Setup` turns that model into callbacks on the
 * screen, and only then does the screen open. A moved slider or switch runs from the screen
 * through the panel to the volume handler or the haptics value, which sets the observable. The
 * callbacks hold the panel's address and the panel points at the controller's handler, so a
 * controller must stay where it is for as long as its screen can call back.
 */
#include "games/hiddenobject/ui/settings_windows.h"

#include "engine/text/label.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeHiddenObject {

float SettingsVolumeHandler::GetMusicVolume() const {
    return audioSO.MusicVolumeValue ? float(audioSO.MusicVolumeValue->Value()) : 0.0f;
}

float SettingsVolumeHandler::GetSFXVolume() const {
    return audioSO.SFXVolumeValue ? float(audioSO.SFXVolumeValue->Value()) : 0.0f;
}

// A missing flag reads as muted, so the slider shows 0 for that channel even where a volume value
// is present.
bool SettingsVolumeHandler::GetMusicMute() const {
    return !audioSO.IsMusicMutedValue || audioSO.IsMusicMutedValue->Value();
}

bool SettingsVolumeHandler::GetSFXMute() const {
    return !audioSO.IsSFXMutedValue || audioSO.IsSFXMutedValue->Value();
}

// Writes the volume alone and leaves the muted flag as it is; the two are separate values, which
// lets a channel come back from a mute at its earlier volume.
void SettingsVolumeHandler::OnMusicVolumeChanged(float volume) {
    if (audioSO.MusicVolumeValue) {
        audioSO.MusicVolumeValue->SetValue(volume);
    }
}

void SettingsVolumeHandler::OnSFXVolumeChanged(float volume) {
    if (audioSO.SFXVolumeValue) {
        audioSO.SFXVolumeValue->SetValue(volume);
    }
}

void SettingsVolumeHandler::OnMusicMuteChanged(bool mute) {
    if (audioSO.IsMusicMutedValue) {
        audioSO.IsMusicMutedValue->SetValue(mute);
    }
}

void SettingsVolumeHandler::OnSFXMuteChanged(bool mute) {
    if (audioSO.IsSFXMutedValue) {
        audioSO.IsSFXMutedValue->SetValue(mute);
    }
}

bool GlobalHapticsEnabled() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk && sdk->GetHaptics().AreHapticsSupported() && sdk->GetHaptics().AreHapticsEnabled();
}

// A null handler or haptics value leaves that group of the screen's callbacks untouched, so a
// screen set up before keeps its earlier ones. The pointers are stored first because the callbacks
// read them through the panel when they run, not when they are made.
void AudioSettingsPanel::Setup(Tivra3PrimeCommon::SettingsScreen& screen, const std::string& buildHash,
                               SettingsVolumeHandler* audioHandler, HapticsSO* hapticsSO) {
    audio = audioHandler;
    haptics = hapticsSO;
    if (tivra::Label* l = screen.buildLabel.TryGet()) {
        l->SetText("Build: " + buildHash);
    }
    if (audio) {
        // The screen's switches read "on" for a playing channel: muted is their off state.
        screen.volumes = {.sound = [this] { return audio->ShownSFXVolume(); },
                          .music = [this] { return audio->ShownMusicVolume(); },
                          .soundChanged = [this](float v) { SFXVolumeChanged(v); },
                          .musicChanged = [this](float v) { MusicVolumeChanged(v); },
                          .soundSwitched = [this](bool on) { SFXMuteToggle(!on); },
                          .musicSwitched = [this](bool on) { MusicMuteToggle(!on); }};
    }
    // The on/off state is the game's own value, while `available` asks the SDK afresh at each
    // call.
    if (haptics) {
        screen.haptics = {.get = [this] { return haptics->AreHapticsEnabled.Value(); },
                          .set = [this](bool on) { HapticsToggle(on); },
                          .available = [] { return GlobalHapticsEnabled(); }};
    }
}

void AudioSettingsPanel::MusicVolumeChanged(float volume) {
    if (audio) {
        audio->OnMusicVolumeChanged(volume);
    }
}

void AudioSettingsPanel::SFXVolumeChanged(float volume) {
    if (audio) {
        audio->OnSFXVolumeChanged(volume);
    }
}

// `mute` arrives already turned round: a switch turned on is passed as false and clears the muted
// flag.
void AudioSettingsPanel::MusicMuteToggle(bool mute) {
    if (audio) {
        audio->OnMusicMuteChanged(mute);
    }
}

void AudioSettingsPanel::SFXMuteToggle(bool mute) {
    if (audio) {
        audio->OnSFXMuteChanged(mute);
    }
}

void AudioSettingsPanel::HapticsToggle(bool enabled) {
    if (haptics) {
        haptics->AreHapticsEnabled.SetValue(enabled);
    }
}

void UIPausePanel::Setup(Tivra3PrimeCommon::SettingsScreen& screen, const UIPausePanelDM& data) {
    AudioSettingsPanel::Setup(screen, data.BuildHash, data.AudioHandler, data.HapticsSO);
}

void UISettingsPanel::Setup(Tivra3PrimeCommon::SettingsScreen& screen, const UISettingsPanelDM& data) {
    // The panel takes its own copy of the close action, so clearing `onClose` later leaves the
    // model's `OnClose` in place.
    onClose = data.OnClose;
    AudioSettingsPanel::Setup(screen, data.BuildHash, data.AudioHandler, data.HapticsSO);
}

namespace {

// Without an SDK instance the hash is empty and the label reads just "Build: ".
std::string BuildHash() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? sdk->GetBuildHash() : std::string();
}

}  // namespace

bool UIPauseController::OnEngage() {
    Tivra3PrimeCommon::SettingsScreen* screen = view.TryGet();
    if (!screen) {
        return false;
    }
    model = {.BuildHash = BuildHash(), .AudioHandler = &volumeHandler, .HapticsSO = hapticsSO};
    panel.Setup(*screen, model);
    // Drops any listener left on the screen, so that closing the pause window runs nothing set by
    // an earlier user of it.
    screen->onClosed = nullptr;
    return screen->Open();
}

void UIPauseController::DisengageController(bool quietly) {
    if (Tivra3PrimeCommon::SettingsScreen* screen = view.TryGet()) {
        if (quietly) {
            screen->CloseQuietly();
        } else {
            screen->Close();
        }
    }
}

bool UISettingsController::OnEngage() {
    Tivra3PrimeCommon::SettingsScreen* screen = view.TryGet();
    if (!screen) {
        return false;
    }
    model = {.OnClose =
                 [this] {
                     if (engaged) {
                         DisengageController();
                     }
                 },
             .BuildHash = BuildHash(),
             .AudioHandler = &volumeHandler,
             .HapticsSO = hapticsSO};
    panel.Setup(*screen, model);
    // When the screen refuses to open, `engaged` is not raised and no new closing listener is set,
    // so the model's `OnClose` stays without effect.
    if (!screen->Open()) {
        return false;
    }
    engaged = true;
    // Closed by its own button too, the window lets its close action go.
    screen->onClosed = [this] {
        engaged = false;
        panel.onClose = nullptr;
    };
    return true;
}

// The flag falls even when the screen is already gone, and a second call then finds it down and
// doesn't close the screen again.
void UISettingsController::DisengageController() {
    if (Tivra3PrimeCommon::SettingsScreen* screen = view.TryGet(); screen && engaged) {
        screen->Close();
    }
    engaged = false;
}

}  // namespace Tivra3PrimeHiddenObject
