#pragma once
// The tournament scene's root: it reads the join record's "ST" keys, starts the tournament client when the load
// screen hides, answers what the client asks of the scene (the backend, the windows, the host's SDK) and hosts each
// round's game: loaded beside this scene with the round's records behind the round's SDK, and unloaded by its name
// when it hands back, the tournament's screens hidden meanwhile.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/scene/component.h"
#include "framework/pools/pools_manager.h"
#include "framework/pools/prefab.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/api/tivra3prime_quality_setting.h"
#include "tournament/mode/client_component.h"
#include "tournament/mode/client_host.h"
#include "tournament/mode/game_delegates.h"
#include "tournament/mode/round_sdk.h"
#include "tournament/mode/tournament_config.h"
#include "tournament/mode/tournament_settings.h"
#include "tournament/mode/ui_screen.h"

namespace tivra {
class Camera;
class Scene;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class SoundPlayer;
}

namespace TivProto {
class ProtoWorld;
}

namespace TivSuperTournament {

class SuperTournamentUI;
class SuperTournamentErrorWindow;
class SuperTournamentSafeExitWindow;
class SuperTournamentGlobalMessage;
class ProfilePhotoMgr;
class SimulatedClients;
class Gildburst_HUD_Bubble;
class UIBasicMessage;

// Where the tournament server's certificate authority and name come from: a deployment's setting, or the local
// stand-ins of this process. Empty: no link can be made, and the connect window says so.
struct TournamentServerTrust {
    std::string trustAnchorPem;
    std::string serverName;
    static TournamentServerTrust& Current();
};

class STWorld : public tivra::Component,
                public Tivra3PrimeAPI::ITivra3GameLifecycle,
                public ClientHost,
                public RoundSdkOwner {
public:
    static constexpr const char* kGameName = "supertournamenttivra3prime";
    static constexpr const char* kBundle = "supertournamenttivra3prime_scene";

    tivra::Ref<SuperTournamentUI> ui;
    tivra::Ref<SuperTournamentErrorWindow> errorWindow;
    tivra::Ref<SuperTournamentSafeExitWindow> safeExitWindow;
    tivra::Ref<SuperTournamentGlobalMessage> globalMessage;
    tivra::Ref<SuperTournamentClientComponent> clientComponent;
    // The test console's simulated clients (none without the debug tools).
    tivra::Ref<SimulatedClients> simulatedClients;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sounds;
    tivra::Ref<ProfilePhotoMgr> photos;
    // The tournament's own camera and screens, which a round's game replaces while it plays.
    tivra::Ref<tivra::SceneObject> cameraObject;
    tivra::Ref<tivra::SceneObject> screensRoot;
    // The scene's screen stack, which the tournament's screens open on; none of its own opens yet.
    tivra::Ref<TivSuperTournament::UIManager> UIManager;
    // The pools its pooled objects (the payout's coins) are spawned from.
    tivra::Ref<TivProto::PoolsManager> pools;
    // The tournament's own message, score fly-out and hint bubble (spawned from `pools`), for its screens; none of
    // its screens shows one yet.
    tivra::Ref<UIBasicMessage> basicMessage;
    TivProto::PrefabPtr scoreFlyoutTemplate;
    TivProto::PrefabPtr toolTipTemplate;

    GameDelegates delegates;
    SuperTournamentSettings settings;
    // The sounds and controls of the tournament's screens.
    std::shared_ptr<const GlobalConfig> globalConfig = std::make_shared<GlobalConfig>();
    ActivationSets activations;
    STActivationContext activationContext{"SuperTournamentClient"};

    SuperTournamentClient* Client() const;
    // The test console's start: its server and bots go to the client, which then connects.
    void StartFromTestConsole();
    const DataLockerConfig* Config() const { return config.get(); }
    // The name of the round's game shown to the player ("Klondike Solitaire").
    std::string GameDisplayName() const;
    void PlaySound(const char* name, float delay = 0, float volume = 1, float pitch = 1);
    // The tournament's own loop while its screens are up; a round's game plays its own music instead.
    void PlayMusic(const char* name);
    void StopMusic();
    // The player's emoji mute switch, kept in the host's storage across launches.
    bool EmojisMuted() const;
    void SetEmojisMuted(bool muted);
    // The how-to-play versions the player has seen ("name,version;..."), kept the same way.
    std::string LoadHtpsSeen() const;
    void SaveHtpsSeen(const std::string& text);

    // ---- lifecycle ----
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    // The scene's screen stack: among the world's children, else anywhere in the scene, else a new child.
    void FindUIManager();
    void OnLoadScreenHide() override;

    // ---- ClientHost ----
    void FetchUserData(std::function<void(const UserData&)> onSuccess, BackendError onError) override;
    void FetchGameSession(const std::string& tournamentInstanceId, std::function<void(const GameSession&)> onSuccess,
                          BackendError onError) override;
    void FetchEntryStatus(const std::string& entryId, std::function<void(const EntryStatus&)> onSuccess,
                          BackendError onError) override;
    void ShowErrorWindow(const std::string& message, const std::string& code, const std::string& details,
                         std::function<void()> onRetry, const std::string& title) override;
    void HideErrorWindowCodes(const std::vector<std::string>& codes) override;
    void ShowSafeExit(const std::string& title, const std::string& message, const std::string& button,
                      SuperTournamentEndReason endReason) override;
    float RoundStartAnimationLength() override;
    float RoundStartAnimationOverrun() override;
    void SetApproxLobbyTime(float seconds) override;
    void ShowGlobalMessage(const std::string& text, float seconds) override;
    std::optional<float> ConfiguredGameTime(const std::string& gameName) override;
    void StopReplayRecording() override;
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& GetSafeDataLocker() override;
    void RestoreScreenSleep() override;
    void ApplyQualitySettings() override;
    void RequestStartRecord(std::function<void(std::uint32_t seed)> onReady) override;
    void SubmitFinalScore(std::int32_t rankScore, bool aborted) override;
    void ReturnToHost(bool isError, const std::string& errorMessage) override;
    bool HasGame(const std::string& gameName) override;
    void LoadRoundGame(const std::string& gameName, std::uint32_t seed, float remainingTime) override;
    bool RoundGameLoaded() const override;
    void RetryRoundGameLoad() override;
    void CutRoundGame(bool soft, std::int32_t workingScore) override;
    void EnsureExitGame() override;
    void QueueAnalyticsEvent(const std::string& name, const tivra::Value& event) override;
    void CloseCalloutsUnlessLost() override;
    bool IsWrappingUp() const override;
    void StartWrapItUp(float delay, float animBlockTime) override;
    void RecordPerformanceProfiler(const std::string& key) override;
    void StartPerformanceProfiler() override;
    void RecordStartGameLoad() override;

    // ---- RoundSdkOwner ----
    EConnectionState ConnectionState() const override;
    void ScoreChanged(std::int32_t score) override;
    void HandleSubmitScore(std::int32_t score) override;
    void HandleAchievements(const std::vector<std::string>& statsJson) override;
    bool HandleReturnToContainerPre() override;
    void UnloadRoundGame(std::function<void()> afterUnload) override;
    void GameUnloaded() override;
    void OnPrimeError(const std::string& error) override;
    tivra::Component& RoutineOwner() override { return *this; }

    // A prize amount as the pool lists it; 0 for a text that is no number.
    static float ParsePrize(const std::string& text);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // The join record's bot settings into the debug settings, as the client starts (the build's kind keeps none).
    void CopyBotSettings();
    void StartRoundLoad();
    void OnChildGameReady(int containerState);
    void OnSceneLoaded(tivra::Scene* scene);
    // A variable-prize round: the prize drawn for this player in a bubble over the round's game, at its anchor.
    void TryGetProtoWorldAndSpawnBubbleOverlay(tivra::Scene& scene);
    // Spawns the game's prize bubble `delay` seconds from now, when the game still plays.
    void DelayToSpawnBubbleOverlay(TivProto::ProtoWorld& gameWorld, tivra::Scene& scene, float delay);
    // The game's own anchor for the screen's shape, else a spot of its canvas that its screen leaves free.
    void TrySpawnBubbleOverlay(TivProto::ProtoWorld* gameWorld, tivra::Scene& scene);
    tivra::SceneObject* DefaultBubbleAnchor(tivra::Scene& scene, bool wide);
    // The bubble over the round's game, which shows only while the game does.
    tivra::Ref<Gildburst_HUD_Bubble> inGameBubble;

    void ShowTournamentScreens(bool show);
    void StopListeningToLoader();

    std::unique_ptr<DataLockerConfig> config;
    tivra::Value joinRecord;
    std::shared_ptr<Tivra3PrimeAPI::Tivra3Prime> primeInstanceHigh;
    // The scene's quality: the app's own (a new asset's values), put back after each round's game.
    Tivra3PrimeAPI::Tivra3PrimeQualitySetting sceneQuality;
    tivra::Value hostStartRecord;
    // The round being hosted.
    std::shared_ptr<Tivra3PrimeSuperTournament> roundSdk;
    std::string roundGame;
    std::shared_ptr<tivra::Value> roundJoinRecord;
    bool roundSceneUp = false;
    bool listeningToLoader = false;
    bool unloading = false;
};

}  // namespace TivSuperTournament
