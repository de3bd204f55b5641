#pragma once
// The blizzard over the screen: a frost that thickens, and a wind that rises with it, as the blizzard's time runs
// out under its display threshold; when the penguin falls (or the run ends) it lifts over a second and stays lifted.

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeGlaciby {

class TimeoutOverlay : public tivra::Component {
public:
    static constexpr float kClearSeconds = 1;
    // The frost's alpha at full intensity: the lanes still show through it.
    static constexpr float kFrostAlpha = 0.85f;
    // Below this the wind is not started; the frost object is switched off below kShownFrom.
    static constexpr float kWindFrom = 0.15f;
    static constexpr float kShownFrom = 0.01f;

    // The frost: its alpha follows the intensity.
    tivra::Ref<tivra::Image> frost;
    // Starts the wind's loop; the source it plays on, or null.
    std::function<tivra::AudioSource*()> startWind;
    // The wind's volume at full intensity.
    std::function<float()> windVolume;

    // The target intensity from the seconds left before the penguin freezes: nothing above the threshold, full at 0.
    void SetIntensity(double remainingTime);
    void UpdateDisplayThreshold(double value) { _currentDisplayThreshold = value; }
    // The penguin falls: the frost lifts evenly over a second from where it stands.
    void Clear();
    // One frame of `dt` seconds: the intensity eases to its target, faster as it falls than as it rises.
    void Step(float dt);

    float TargetIntensity() const { return _targetIntensity; }
    float CurrentIntensity() const { return _currentIntensity; }
    bool endGameClear = false;

private:
    float _targetIntensity = 0;
    float _currentIntensity = 0;
    double _currentDisplayThreshold = 1;
    tivra::Ref<tivra::AudioSource> _blizzardAudioSource;
    float clearFrom = 0;
    float clearAge = 0;
};

}  // namespace Tivra3PrimeGlaciby
