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

bool SettingsVolumeHandler::GetMusicMute() const {
    return !audioSO.IsMusicMutedValue || audioSO.IsMusicMutedValue->Value();
}

bool SettingsVolumeHandler::GetSFXMute() const {
    return !audioSO.IsSFXMutedValue || audioSO.IsSFXMutedValue->Value();
}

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

void ShowSettingsModel(Tivra3PrimeCommon::SettingsScreen& screen, const std::string& buildHash,
                       SettingsVolumeHandler* audio, HapticsSO* haptics) {
    if (tivra::Label* l = screen.buildLabel.TryGet()) {
        l->SetText("Build: " + buildHash);
    }
    if (audio) {
        // The screen's switches read "on" for a playing channel: muted is their off state.
        screen.volumes = {.sound = [audio] { return audio->ShownSFXVolume(); },
                          .music = [audio] { return audio->ShownMusicVolume(); },
                          .soundChanged = [audio](float v) { audio->OnSFXVolumeChanged(v); },
                          .musicChanged = [audio](float v) { audio->OnMusicVolumeChanged(v); },
                          .soundSwitched = [audio](bool on) { audio->OnSFXMuteChanged(!on); },
                          .musicSwitched = [audio](bool on) { audio->OnMusicMuteChanged(!on); }};
    }
    if (haptics) {
        screen.haptics = {.get = [haptics] { return haptics->AreHapticsEnabled.Value(); },
                          .set = [haptics](bool on) { haptics->AreHapticsEnabled.SetValue(on); },
                          .available = [] { return GlobalHapticsEnabled(); }};
    }
}

namespace {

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
    ShowSettingsModel(*screen, model.BuildHash, model.AudioHandler, model.HapticsSO);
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
    ShowSettingsModel(*screen, model.BuildHash, model.AudioHandler, model.HapticsSO);
    if (!screen->Open()) {
        return false;
    }
    engaged = true;
    // Closed by its own button too, the window lets its close action go.
    screen->onClosed = [this] { engaged = false; };
    return true;
}

void UISettingsController::DisengageController() {
    if (Tivra3PrimeCommon::SettingsScreen* screen = view.TryGet(); screen && engaged) {
        screen->Close();
    }
    engaged = false;
}

}  // namespace Tivra3PrimeHiddenObject
