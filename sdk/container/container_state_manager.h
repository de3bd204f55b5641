#pragma once
// The app scene's own states (the host can ask for a screen of the runtime between games), the backend
// credentials that came with the last app action, and the message with which the app scene hands control back.

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "sdk/api/record_fields.h"

namespace Tivra3PrimeAPI {
class Tivra3PrimeQualitySetting;
}

namespace Container {

class ContainerStateManager : public tivra::Component {
public:
    enum class EngineAppState : int32_t { None = 0, Achievements = 1, DailyRewards = 2 };
    enum class NativeAppTarget : int32_t {
        Previous = 0,
        PlayTab = 1,
        RewardsTab = 2,
        ScoresTab = 3,
        AccountTab = 4,
        GameTournamentList = 5,
    };

    struct AppAction {
        std::string DailyRewardVariant;
        std::string Type;
        std::string ApplicationVersionId;
        std::string DeviceNativeId;
        std::string AuthToken;
        std::string ApiHostname;
        static const std::vector<Tivra3PrimeAPI::RecordField<AppAction>>& Fields();
        EngineAppState GetAppState() const;
        // Missing credentials become empty texts, and they replace the backend's.
        void Validate();
    };

    static ContainerStateManager* Instance();
    static constexpr const char* AppSceneName = "ZW_App";

    // A camera, or anything else to switch on for two frames when the app scene must be drawn once.
    tivra::Ref<tivra::Component> dummyCamera;
    tivra::Event<EngineAppState> OnAppAction;
    std::shared_ptr<Tivra3PrimeAPI::Tivra3PrimeQualitySetting> appQualitySetting;

    EngineAppState CurrentState() const { return currentState; }
    const AppAction& CurrentAppAction() const { return _currentAppAction; }
    void SetCurrentAppAction(AppAction action);

    void TriggerAppAction(const std::string& actionJson);
    // Hands control back to the host with a navigation message.
    void ReturnToNative(NativeAppTarget target, const std::string& gameName, const std::string& error,
                        const std::string& tournamentID);
    static void LoadAppScene();
    void SetQualitySettings_Native();
    void SetQualitySettings();
    void showDummyCameraOneFrame();
    // Whether the daily reward screen let a claimable reward go by; the daily reward manager sets it.
    bool HasSkippedClaimableReward = false;

protected:
    void OnCreate() override;

private:
    tivra::Routine DummyCameraRoutine();
    bool registered = false;
    EngineAppState currentState = EngineAppState::None;
    AppAction _currentAppAction;
};

}  // namespace Container
