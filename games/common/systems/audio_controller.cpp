/*
 * Keeps one channel's mute switch and volume in step with each other, with storage and with the
 * mixer. Enable loads the stored pair and then subscribes a handler to each value. A handler
 * stores its own value, then either changes the other value, whose handler carries on from there,
 * or calls Apply itself.
 */
#include "games/common/systems/audio_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCommon {

using Tivra3PrimeAPI::StorageScope;

namespace {

bool NearZero(double v) {
    return std::abs(v) < 1e-6;
}

// A stored volume that is not a number, or out of range, reads as full.
double Sane(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0;
}

}  // namespace

AudioController::AudioController(std::string enabled, std::string volumeName)
    : enabledKey(std::move(enabled)), volumeKey(std::move(volumeName)) {}

AudioController::~AudioController() {
    Disable();
}

Tivra3PrimeAPI::Tivra3PrimeLocalStorage* AudioController::Storage() const {
    if (storage) {
        return storage;
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? &sdk->GetLocalStorage() : nullptr;
}

void AudioController::Enable() {
    // Drops earlier subscriptions, so that enabling twice does not run each handler twice.
    Disable();
    ReloadValues();
    muteToken = isMuted.OnValueChanged.Add([this](bool muted) { MuteStatusChanged(muted); });
    volumeToken = volume.OnValueChanged.Add([this](double v) { VolumeChanged(v); });
}

void AudioController::Disable() {
    if (muteToken >= 0) {
        isMuted.OnValueChanged.Remove(muteToken);
        // A token of -1 means not subscribed, which lets Disable run again harmlessly, as it does
        // from Enable and the destructor.
        muteToken = -1;
    }
    if (volumeToken >= 0) {
        volume.OnValueChanged.Remove(volumeToken);
        volumeToken = -1;
    }
}

bool AudioController::IsMuted() const {
    auto* s = Storage();
    return s && s->GetInt(enabledKey, 1, StorageScope::None) == 0;
}

double AudioController::StoredVolume() const {
    auto* s = Storage();
    return s ? Sane(s->GetFloat(volumeKey, 1, StorageScope::None)) : 1.0;
}

void AudioController::ReloadValues() {
    const bool muted = IsMuted();
    const double v = StoredVolume();
    // Quietly first: the stored pair is applied as it stands, without the rules that link the two.
    volume.SetSilently(v);
    // A stored volume of 0 with the switch on therefore stays unmuted here, at -80 dB.
    isMuted.SetSilently(muted);
    Apply();
}

void AudioController::MuteStatusChanged(bool muted) {
    if (auto* s = Storage()) {
        s->SetInt(enabledKey, muted ? 0 : 1, StorageScope::None);
    }
    if (!muted && NearZero(volume.Value())) {
        // This change reaches VolumeChanged, which stores the 1 and applies it, hence the return
        // without Apply.
        volume.SetValue(1);
        return;
    }
    Apply();
}

void AudioController::VolumeChanged(double newVolume) {
    const double v = Sane(newVolume);
    if (auto* s = Storage()) {
        s->SetFloat(volumeKey, float(v), StorageScope::None);
    }
    // When the switch has to follow the volume, MuteStatusChanged does the applying. Raising a
    // muted channel from 0 to 0.4 unmutes it, and since 0.4 is not near zero that handler leaves
    // the volume alone.
    if (NearZero(v) && !isMuted.Value()) {
        isMuted.SetValue(true);
    } else if (!NearZero(v) && isMuted.Value()) {
        isMuted.SetValue(false);
    } else {
        Apply();
    }
}

float AudioController::Decibels() const {
    return isMuted.Value() ? ToDecibels(0) : ToDecibels(volume.Value());
}

float AudioController::ToDecibels(double v) {
    if (!std::isfinite(v)) {
        v = 1;
    }
    // A volume of 0.5 gives about -6 dB; the lower bound keeps the logarithm finite at 0.
    return float(20 * std::log10(std::clamp(v, 0.0001, 1.0)));
}

void AudioController::Apply() {
    if (applyDecibels) {
        applyDecibels(Decibels());
    }
}

}  // namespace Tivra3PrimeCommon
