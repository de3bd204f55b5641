/*
 * Switches the app scene between idle, achievements and daily rewards on request of the host.
 * TriggerAppAction turns the action's JSON into an AppAction, passes its credentials to
 * BackendUtils, tells the OnAppAction listeners and then sets the quality. ReturnToNative takes
 * the same path with an empty action before it hides the engine with a navigation message. One
 * instance registers itself in OnCreate, and Instance() gives null before that.
 */
#include "sdk/container/container_state_manager.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "sdk/api/tivra3prime_quality_setting.h"
#include "sdk/bridge/host_native_api.h"
#include "sdk/container/backend_utils.h"

namespace Container {

using tivra::Value;

namespace {

// A function-local static is constructed on first use, so it doesn't depend on the initialization
// order of other globals.
tivra::Ref<ContainerStateManager>& Registered() {
    static tivra::Ref<ContainerStateManager> instance;
    return instance;
}

}  // namespace

const std::vector<Tivra3PrimeAPI::RecordField<ContainerStateManager::AppAction>>&
ContainerStateManager::AppAction::Fields() {
    using Tivra3PrimeAPI::Field;
    static const std::vector<Tivra3PrimeAPI::RecordField<AppAction>> fields = {
        Field("DailyRewardVariant", &AppAction::DailyRewardVariant),
        Field("Type", &AppAction::Type),
        Field("ApplicationVersionId", &AppAction::ApplicationVersionId),
        Field("DeviceNativeId", &AppAction::DeviceNativeId),
        Field("AuthToken", &AppAction::AuthToken),
        Field("ApiHostname", &AppAction::ApiHostname),
    };
    return fields;
}

ContainerStateManager::EngineAppState ContainerStateManager::AppAction::GetAppState() const {
    // The comparison is exact and case-sensitive: "Daily" or a missing Type gives None.
    if (Type == "achievements") {
        return EngineAppState::Achievements;
    }
    if (Type == "daily") {
        return EngineAppState::DailyRewards;
    }
    return EngineAppState::None;
}

// Rejects nothing; it hands the credentials to BackendUtils, whose checks run when a request is
// built.
void ContainerStateManager::AppAction::Validate() {
    BackendUtils::SetLatestTokens(ApplicationVersionId, DeviceNativeId, AuthToken, ApiHostname);
}

ContainerStateManager* ContainerStateManager::Instance() {
    return Registered().TryGet();
}

void ContainerStateManager::OnCreate() {
    // A second manager, for instance from a scene loaded while the first one is kept, destroys its
    // own object and returns before it can replace the registration or reset the credentials.
    if (Instance() && Instance() != this) {
        tivra::Destroy(&Owner());
        return;
    }
    Registered() = tivra::Ref<ContainerStateManager>(this);
    registered = true;
    tivra::Engine::Get().Scenes().KeepAcrossScenes(Owner().Root());
    currentState = EngineAppState::None;
    // The default action also empties the credentials in BackendUtils, so building a request
    // throws until an action brings a host.
    SetCurrentAppAction(AppAction{});
    showDummyCameraOneFrame();
}

void ContainerStateManager::SetCurrentAppAction(AppAction action) {
    _currentAppAction = std::move(action);
    // Runs on the stored member, because the parameter has been moved from.
    _currentAppAction.Validate();
}

void ContainerStateManager::TriggerAppAction(const std::string& actionJson) {
    // Without listeners the whole action is dropped: state, credentials and quality stay as they
    // are.
    if (OnAppAction.Count() == 0) {
        return;
    }
    AppAction action;
    // An empty text, JSON that is no object and malformed JSON all end in the default action,
    // which means None.
    if (!actionJson.empty()) {
        try {
            Value json = tivra::ParseJson(actionJson);
            if (json.IsObject()) {
                Tivra3PrimeAPI::ReadRecord(action, json);
            }
        } catch (const tivra::JsonError&) {
            // Reading may have filled some fields before it threw, so the action is reset as a
            // whole.
            action = AppAction{};
        }
    }
    EngineAppState newState = action.GetAppState();
    // Going from one screen to another raises None first, so Achievements to DailyRewards reaches
    // listeners as None, then DailyRewards. Asking for the open screen again does the same. During
    // this first raise the old state and credentials are still in place.
    if (currentState != EngineAppState::None && newState != EngineAppState::None) {
        OnAppAction.Raise(EngineAppState::None);
    }
    // Credentials and state are set before the raise, so a listener that sends a request or reads
    // CurrentState() gets the new ones.
    SetCurrentAppAction(action);
    currentState = newState;
    OnAppAction.Raise(newState);
    // Reads the member again, so if a listener triggered a further action during the raise, the
    // quality follows the latest state.
    if (currentState != EngineAppState::None) {
        SetQualitySettings();
    } else {
        SetQualitySettings_Native();
    }
}

void ContainerStateManager::ReturnToNative(NativeAppTarget target, const std::string& gameName,
                                           const std::string& error, const std::string& tournamentID) {
    TriggerAppAction("");
    // Read after the action, so a flag that a listener sets while handling None still gets into
    // the message.
    bool skipped = HasSkippedClaimableReward;
    std::string message;
    // The other targets leave the message empty; the error text is passed on for every target.
    if (target == NativeAppTarget::GameTournamentList) {
        Value nav = Value::MakeObject();
        nav["navigationType"] = "game";
        nav["gameName"] = gameName;
        nav["tournamentID"] = tournamentID;
        nav["skippedDailyRewardClaim"] = skipped;
        message = tivra::ToJson(nav);
    } else if (target == NativeAppTarget::RewardsTab) {
        Value nav = Value::MakeObject();
        nav["navigationType"] = "rewards";
        nav["skippedDailyRewardClaim"] = skipped;
        message = tivra::ToJson(nav);
    }
    Tivra3PrimeAPI::HostNativeAPI::hideEngine(message, error);
    showDummyCameraOneFrame();
}

void ContainerStateManager::LoadAppScene() {
    tivra::Engine::Get().Scenes().Load(AppSceneName, tivra::LoadMode::Single);
}

void ContainerStateManager::SetQualitySettings_Native() {
    if (appQualitySetting) {
        appQualitySetting->Apply();
    }
}

void ContainerStateManager::SetQualitySettings() {
    Tivra3PrimeAPI::Tivra3PrimeQualitySetting::SetAppQuality(90, 4);
}

void ContainerStateManager::showDummyCameraOneFrame() {
    if (dummyCamera) {
        Start(DummyCameraRoutine());
    }
}

tivra::Routine ContainerStateManager::DummyCameraRoutine() {
    if (auto* camera = dummyCamera.TryGet()) {
        camera->SetEnabled(true);
    }
    co_await tivra::NextFrame();
    co_await tivra::NextFrame();
    // Looked up again because the camera may have been destroyed during the two frames.
    if (auto* camera = dummyCamera.TryGet()) {
        camera->SetEnabled(false);
    }
}

}  // namespace Container
