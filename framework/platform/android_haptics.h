#pragma once
// The vibration service of a launch: each kind maps to a fixed timing pattern with amplitudes, played as a
// waveform on API level 26 and later and as a plain timing pattern before. Without the Android link (any host
// but the Java one) nothing vibrates and each request is recorded instead.

#include <array>
#include <cstdint>
#include <vector>

#include "sdk/api/services.h"

namespace TivProto {

class AndroidHaptics : public Tivra3PrimeAPI::Tivra3PrimeHaptics {
public:
    static constexpr int64_t TinyDuration = 20;
    static constexpr int64_t LightDuration = 40;
    static constexpr int64_t HeavyDuration = 80;
    static constexpr int64_t RigidDuration = 20;
    static constexpr int64_t SoftDuration = 80;
    static constexpr int32_t LightAmplitude = 40;
    static constexpr int32_t MediumAmplitude = 120;
    static constexpr int32_t HeavyAmplitude = 255;
    static constexpr int32_t RigidAmplitude = 255;
    static constexpr int32_t SoftAmplitude = 40;

    AndroidHaptics();

    // Logs a warning and initialises when that has not happened yet.
    bool AreHapticsSupported() override;
    void Initialize() override;
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType vibrationType) override;
    void CreateWaveforms();

    int iVersionNumber = -1;
    int cachedSupport = -1;  // -1 unknown, 0 unsupported, 1 supported
    bool initialized = false;

    // Timings in milliseconds and amplitudes 0 to 255 (0 is a pause), by kind.
    std::array<std::vector<int64_t>, 10> patterns;
    std::array<std::vector<int32_t>, 10> amplitudes;

private:
    std::vector<int64_t> _rigidImpactPattern, _softImpactPattern, _tinyImpactPattern, _lightImpactPattern,
        _HeavyImpactPattern, _successPattern, _warningPattern, _failurePattern;
    std::vector<int32_t> _rigidImpactPatternAmplitude, _softImpactPatternAmplitude, _tinyImpactPatternAmplitude,
        _lightImpactPatternAmplitude, _HeavyImpactPatternAmplitude, _successPatternAmplitude, _warningPatternAmplitude,
        _failurePatternAmplitude;
    bool onAndroid = false;
};

const char* VibrationTypeName(Tivra3PrimeAPI::Tivra3VibrationType type);

}  // namespace TivProto
