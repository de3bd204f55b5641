/*
 * Plays a vibration kind through the Android link, or records the request when there is none. The
 * first use initialises the service: it notes whether a link is installed, reads the API level,
 * asks for a vibrator and fills the tables of timings and amplitudes. Each request then indexes
 * those tables by the numeric value of its kind.
 */
#include "framework/platform/android_haptics.h"

#include <cctype>

#include "engine/core/log.h"
#include "framework/platform/android_link.h"

namespace TivProto {

using Tivra3PrimeAPI::Tivra3VibrationType;

// The names are in the order of the enumeration's values, which must stay in step with this table;
// a value outside 0 to 9 gives "Unknown".
const char* VibrationTypeName(Tivra3VibrationType type) {
    static const char* const names[] = {"None",  "Success",   "Failure", "Soft",  "Light",
                                        "Heavy", "Selection", "Tiny",    "Rigid", "Warning"};
    int index = int(type);
    return index >= 0 && index < 10 ? names[index] : "Unknown";
}

// Timings and amplitudes pair up by position, so both lists of a kind need the same length.
// Success is 20 ms at 40, a 20 ms pause at amplitude 0, then 80 ms at 255.
AndroidHaptics::AndroidHaptics()
    : _rigidImpactPattern{RigidDuration},
      _softImpactPattern{SoftDuration},
      _tinyImpactPattern{TinyDuration},
      _lightImpactPattern{LightDuration},
      _HeavyImpactPattern{HeavyDuration},
      _successPattern{TinyDuration, TinyDuration, HeavyDuration},
      _warningPattern{HeavyDuration, TinyDuration, LightDuration},
      _failurePattern{TinyDuration, LightDuration, TinyDuration, LightDuration, TinyDuration},
      _rigidImpactPatternAmplitude{RigidAmplitude},
      _softImpactPatternAmplitude{SoftAmplitude},
      _tinyImpactPatternAmplitude{LightAmplitude},
      _lightImpactPatternAmplitude{MediumAmplitude},
      _HeavyImpactPatternAmplitude{HeavyAmplitude},
      _successPatternAmplitude{LightAmplitude, 0, HeavyAmplitude},
      _warningPatternAmplitude{HeavyAmplitude, 0, MediumAmplitude},
      _failurePatternAmplitude{MediumAmplitude, 0, MediumAmplitude, 0, MediumAmplitude} {}

// Runs once; a link installed later does not change onAndroid or the cached support.
void AndroidHaptics::Initialize() {
    if (initialized) {
        return;
    }
    std::shared_ptr<AndroidLink> link = AndroidLink::Current();
    onAndroid = link != nullptr;
    if (link) {
        std::string description = link->OperatingSystem();
        size_t at = description.find("API-");
        // A description without a two-digit level leaves the level unknown and haptics unsupported, rather than
        // failing the SDK object that creates this service.
        if (at != std::string::npos && at + 6 <= description.size() && isdigit(description[at + 4]) &&
            isdigit(description[at + 5])) {
            // "API-33" gives 3 * 10 + 3 = 33.
            iVersionNumber = (description[at + 4] - '0') * 10 + (description[at + 5] - '0');
            cachedSupport = link->HasVibrator() ? 1 : 0;
        } else {
            tivra::Log::Warning("Haptics: no API level in the system description '" + description + "'");
            cachedSupport = 0;
        }
    }
    // Done without a link too, because recorded requests carry the patterns.
    CreateWaveforms();
    initialized = true;
}

void AndroidHaptics::CreateWaveforms() {
    auto set = [&](Tivra3VibrationType type, const std::vector<int64_t>& timing, const std::vector<int32_t>& amp) {
        patterns[size_t(type)] = timing;
        amplitudes[size_t(type)] = amp;
    };
    set(Tivra3VibrationType::Success, _successPattern, _successPatternAmplitude);
    set(Tivra3VibrationType::Failure, _failurePattern, _failurePatternAmplitude);
    set(Tivra3VibrationType::Soft, _softImpactPattern, _softImpactPatternAmplitude);
    set(Tivra3VibrationType::Light, _lightImpactPattern, _lightImpactPatternAmplitude);
    set(Tivra3VibrationType::Heavy, _HeavyImpactPattern, _HeavyImpactPatternAmplitude);
    set(Tivra3VibrationType::Selection, _tinyImpactPattern, _tinyImpactPatternAmplitude);
    set(Tivra3VibrationType::Tiny, _tinyImpactPattern, _tinyImpactPatternAmplitude);
    set(Tivra3VibrationType::Rigid, _rigidImpactPattern, _rigidImpactPatternAmplitude);
    set(Tivra3VibrationType::Warning, _warningPattern, _warningPatternAmplitude);
    // The waveforms themselves are made on the Java side for each play.
}

bool AndroidHaptics::AreHapticsSupported() {
    if (!initialized) {
        tivra::Log::Warning("Haptics were not initialized");
        Initialize();
    }
    // Without a link the cached value stays -1, which also counts as unsupported.
    return cachedSupport == 1;
}

void AndroidHaptics::Vibrate(Tivra3VibrationType vibrationType) {
    size_t kind = size_t(vibrationType);
    // A negative value turns into a huge size_t, so the one comparison rejects values on both
    // sides of the table.
    if (vibrationType == Tivra3VibrationType::None || kind >= patterns.size()) {
        return;
    }
    // Called for its initialisation; before that onAndroid is false and the patterns are empty, so
    // the request would be recorded without timings.
    if (!initialized) {
        AreHapticsSupported();
    }
    if (!onAndroid) {
        AndroidLink::Record({"vibrate", VibrationTypeName(vibrationType), patterns[kind], amplitudes[kind]});
        return;
    }
    if (!AreHapticsSupported()) {
        return;
    }
    // Fetched afresh, as Install may have replaced or removed the link since initialisation.
    std::shared_ptr<AndroidLink> link = AndroidLink::Current();
    if (!link) {
        return;
    }
    if (iVersionNumber > 25) {
        // A repeat of -1 plays the pattern once.
        link->VibrateWaveform(patterns[kind], amplitudes[kind], -1);
    } else {
        link->VibratePattern(patterns[kind], -1);
    }
}

}  // namespace TivProto
