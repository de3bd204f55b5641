/*
 * SetIntensity only sets a target; Step moves the shown intensity towards it and drives frost and
 * wind from the result. Once Clear has been called, Step ignores the target and fades from the
 * intensity held then.
 */
#include "games/penguin/ui/timeout_overlay.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGlaciby {

void TimeoutOverlay::SetIntensity(double remainingTime) {
    // The floor avoids dividing by zero. With a threshold of 10, 4 seconds left give 0.6.
    const double threshold = std::max(_currentDisplayThreshold, 1e-3);
    _targetIntensity = float(std::clamp(1.0 - remainingTime / threshold, 0.0, 1.0));
}

void TimeoutOverlay::Clear() {
    if (!endGameClear) {
        endGameClear = true;
        clearFrom = _currentIntensity;
        clearAge = 0;
    }
}

void TimeoutOverlay::Step(float dt) {
    if (endGameClear) {
        clearAge = std::min(clearAge + dt, kClearSeconds);
        _currentIntensity = clearFrom * (1 - clearAge / kClearSeconds);
    } else {
        // Rising eases at rate 1; falling from 1 towards 0 starts at rate 3.
        const float k =
            std::clamp(dt * (1 + 2 * std::clamp(_currentIntensity - _targetIntensity, 0.0f, 1.0f)), 0.0f, 1.0f);
        _currentIntensity += (_targetIntensity - _currentIntensity) * k;
    }
    tivra::Image* f = frost.TryGet();
    if (!f) {
        return;
    }
    f->color.a = _currentIntensity * kFrostAlpha;
    tivra::AudioSource* wind = _blizzardAudioSource.TryGet();
    // Also restarts a wind that has stopped while the frost is still thick.
    if (_currentIntensity > kWindFrom && (!wind || !wind->IsPlaying()) && startWind) {
        wind = startWind();
        _blizzardAudioSource = wind ? tivra::Ref(wind) : tivra::Ref<tivra::AudioSource>();
    }
    if (wind && wind->IsPlaying()) {
        wind->SetVolume(std::clamp(_currentIntensity, 0.0f, 1.0f) * (windVolume ? windVolume() : 1.0f));
    }
    f->Owner().SetActive(_currentIntensity > kShownFrom);
}

}  // namespace Tivra3PrimeGlaciby
