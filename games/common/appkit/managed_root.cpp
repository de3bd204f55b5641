/*
 * Runs the start-up steps for the managers and passes the frame's two update calls on to the app's
 * state machine. CreateManagers has to come first: WireManagers uses the vibration manager, and
 * AddAppStates and SetAppState the state machine, without testing for them. GetAppState and the
 * update calls do test, so they may run earlier.
 */
#include "games/common/appkit/managed_root.h"

#include "engine/scene/scene_object.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeAppKit {

using Tivra3PrimeAPI::Tivra3Prime;

void ManagedAppRoot::CreateManagers() {
    if (!m_safeTimerManager) {
        m_safeTimerManager = tivra::Ref(Owner().AddComponent<SafeTimerManager>());
    }
    if (!m_vibrationManager) {
        m_vibrationManager = tivra::Ref(Owner().AddComponent<VibrationManager>());
    }
    if (AudioManager* audio = m_audioManager.TryGet()) {
        audio->Initialize();
    }
    if (Localization* loc = m_localization.TryGet()) {
        loc->Initialize();
    }
    if (!m_appStateMachine) {
        m_appStateMachine = tivra::Ref(Owner().CreateChild("AppStateMachine")->AddComponent<StateMachine>());
    }
}

void ManagedAppRoot::WireManagers() {
    auto sdk = Tivra3Prime::Instance();
    if (PrefsManager* prefs = m_prefsManager.TryGet()) {
        prefs->audio = m_audioManager;
        prefs->vibration = m_vibrationManager;
        // Without an SDK the preferences still initialize, with a null storage pointer. Both
        // managers are assigned beforehand so that they are in place during this call.
        prefs->Initialize(sdk ? &sdk->GetLocalStorage() : nullptr);
    }
    if (sdk) {
        m_vibrationManager->haptics = &sdk->GetHaptics();
        m_vibrationManager->haptics->Initialize();
    }
}

void ManagedAppRoot::AddAppStates(bool translate) {
    for (auto& state : appStates) {
        // Empty references are skipped, as is a name the machine already has: of two states
        // sharing a name the first listed joins, and a repeated call does not translate a joined
        // state again.
        if (State* s = state.TryGet(); s && !m_appStateMachine->GetState(s->m_stateName)) {
            if (Localization* loc = m_localization.TryGet(); loc && translate) {
                loc->Translate(&s->Owner());
            }
            m_appStateMachine->AddState(s);
        }
    }
}

void ManagedAppRoot::SetAppState(const std::string& name) {
    m_appStateMachine->SetState(name);
}

State* ManagedAppRoot::GetAppState() const {
    return m_appStateMachine ? m_appStateMachine->CurrentState() : nullptr;
}

void ManagedAppRoot::ReportInput(const std::string& action, const std::string& key, const std::string& value) {
    inputTelemetry.ReportInput(action, pointer, key, value);
}

void ManagedAppRoot::OnUpdate() {
    if (m_appStateMachine) {
        m_appStateMachine->SMUpdate();
    }
}

void ManagedAppRoot::OnLateUpdate() {
    if (m_appStateMachine) {
        m_appStateMachine->SMLateUpdate();
    }
}

}  // namespace Tivra3PrimeAppKit
