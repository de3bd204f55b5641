#pragma once
// The root that the app-framework games derive their SystemManager from: it keeps the framework's managers and
// takes the steps both games take with them. It makes the timer and vibration managers and starts the audio and
// the string table when created, hands the preferences and the SDK's haptics to their managers once the assets
// are ready, collects the app states into the app's state machine and runs that machine every frame.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/common/appkit/audio_manager.h"
#include "games/common/appkit/localization.h"
#include "games/common/appkit/prefs_manager.h"
#include "games/common/appkit/safe_timer_manager.h"
#include "games/common/appkit/state_machine.h"
#include "games/common/appkit/system_base.h"
#include "games/common/services/input_telemetry.h"

namespace Tivra3PrimeAppKit {

class ManagedAppRoot : public AppRoot {
public:
    tivra::Ref<StateMachine> m_appStateMachine;
    tivra::Ref<SafeTimerManager> m_safeTimerManager;
    tivra::Ref<VibrationManager> m_vibrationManager;
    tivra::Ref<AudioManager> m_audioManager;
    tivra::Ref<Localization> m_localization;
    tivra::Ref<PrefsManager> m_prefsManager;
    // The app states' components, in the order the machine takes them.
    std::vector<tivra::Ref<State>> appStates;
    // The input log (a test may read it through its sink).
    Tivra3PrimeCommon::InputTelemetry inputTelemetry;

    void SetAppState(const std::string& name);
    State* GetAppState() const;
    // Reports an input with the pointer's place: the one set for the touch or click being handled, else 0, 0.
    void ReportInput(const std::string& action, const std::string& key, const std::string& value);
    void SetPointer(std::optional<Tivra3PrimeCommon::TouchPoint> at) { pointer = at; }
    std::optional<Tivra3PrimeCommon::TouchPoint> Pointer() const { return pointer; }

protected:
    // The timer and vibration managers on the root's object (unless set), the audio and the string table
    // started, and the app's state machine on a child "AppStateMachine" (unless set).
    void CreateManagers();
    // The preferences read from the SDK's per-game storage into the audio and vibration managers, and the SDK's
    // haptics handed to the vibration manager.
    void WireManagers();
    // Every app state not yet in the machine joins it; with `translate`, its texts are translated first.
    void AddAppStates(bool translate);
    void OnUpdate() override;
    void OnLateUpdate() override;

    std::optional<Tivra3PrimeCommon::TouchPoint> pointer;
};

}  // namespace Tivra3PrimeAppKit
