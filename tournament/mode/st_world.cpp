// The tournament scene's root: its start-up, the backend's calls, the windows and the host's SDK.

#include "tournament/mode/st_world.h"

#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/analytics/funnel_analytics_manager.h"
#include "framework/content/game_data.h"
#include "framework/replay/replay_manager.h"
#include "games/common/audio/sound_player.h"
#include "games/common/world/start_seed.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/app_info.h"
#include "sdk/bridge/tournament_info.h"
#include "tournament/mode/backend_calls.h"
#include "tournament/mode/round_records.h"
#include "tournament/mode/super_tournament_ui.h"
#include "tournament/mode/tournament_windows.h"

namespace TivSuperTournament {

using Tivra3PrimeAPI::Tivra3Prime;

TournamentServerTrust& TournamentServerTrust::Current() {
    // One instance for the whole process, built on the first call. OnLoadScreenHide copies both
    // strings into the client's settings, so they must be filled in before then.
    static TournamentServerTrust trust;
    return trust;
}

// Null when no client component is set or it has no client to give, so callers check the result
// before using it.
SuperTournamentClient* STWorld::Client() const {
    auto* component = clientComponent.TryGet();
    return component ? component->Client() : nullptr;
}

// Finds the game whose internal name equals the config's. A game that is not listed, or is listed
// without a display name, shows its internal name; before there is a config the result is empty.
std::string STWorld::GameDisplayName() const {
    const std::string name = config ? std::string(config->GameName) : std::string();
    for (const auto& game : TivProto::GameData::GetAll()) {
        if (game->gameName == name) {
            return game->displayName.empty() ? name : game->displayName;
        }
    }
    return name;
}

// Without a sound player the call does nothing, so screens can ask for a sound without checking
// first.
void STWorld::PlaySound(const char* name, float delay, float volume, float pitch) {
    if (auto* player = sounds.TryGet()) {
        player->Play(name, delay, volume, pitch);
    }
}

void STWorld::PlayMusic(const char* name) {
    if (auto* player = sounds.TryGet()) {
        player->PlayMusic(name);
    }
}

void STWorld::StopMusic() {
    if (auto* player = sounds.TryGet()) {
        player->StopMusic();
    }
}

void STWorld::OnCreate() {
    // The camera is looked up at each call rather than captured, so it may be wired after creation
    // or be gone by the time an activation changes.
    activations.SetCameraActive = [this](bool on) {
        if (auto* camera = cameraObject.TryGet()) {
            camera->SetActive(on);
        }
    };
}

void STWorld::OnDestroy() {
    StopListeningToLoader();
    // Puts the host's SDK back only while the round's is the current one, so an instance set by
    // someone else stays. Two nulls also compare equal: with no round and no current SDK, the
    // host's is restored too.
    if (Tivra3PrimeAPI::Tivra3Prime::Instance() == roundSdk && primeInstanceHigh) {
        Tivra3Prime::SetInstance(primeInstanceHigh);
    }
}

// ---- start-up ----

void STWorld::OnJoinRecordReceived(const tivra::Value& record) {
    joinRecord = record;
    config = std::make_unique<DataLockerConfig>(record);
}

void STWorld::FindUIManager() {
    // A stack that was wired by the scene or found earlier is kept, so calling this again neither
    // searches nor makes a second child.
    if (UIManager.TryGet()) {
        return;
    }
    if (auto stacks = Owner().GetComponentsInChildren<TivSuperTournament::UIManager>(true); !stacks.empty()) {
        UIManager = tivra::Ref(stacks.front());
        return;
    }
    if (tivra::Scene* scene = Owner().GetScene()) {
        if (auto stacks = scene->FindComponents<TivSuperTournament::UIManager>(true); !stacks.empty()) {
            UIManager = tivra::Ref(stacks.front());
            return;
        }
    }
    tivra::Log::Info("STWorld: no UIManager in the scene, made one");
    UIManager = tivra::Ref(Owner().CreateChild("UIManager")->AddComponent<TivSuperTournament::UIManager>());
}

void STWorld::OnAssetsReady() {
    FindUIManager();
    // Taken before a round puts its own SDK in place as the current instance. Later calls meant
    // for the host go through this pointer, not through Instance().
    primeInstanceHigh = Tivra3Prime::Instance();
    // Without a join record an empty object still yields a config. OnLoadScreenHide and
    // CopyBotSettings use config unchecked, so this step has to run before them.
    if (!config) {
        config = std::make_unique<DataLockerConfig>(tivra::Value::MakeObject());
    }
    settings.AreEmojisEnabled = config->AreEmojisAllowed();
    // Every launch goes to the backend's server until the test console says otherwise.
    settings.Debug->SetServerOverride(EServerOverride::None);
    if (auto* screen = ui.TryGet()) {
        // Set ahead of Initialize, so the screen has the flag by the time it sets itself up.
        screen->_inTheMoneyStateEnabled = bool(config->InTheMoneyCalloutEnabled);
        screen->Initialize(*this);
    }
}

void STWorld::OnLoadScreenHide() {
    // A second chance for a host SDK that was not there yet when the assets became ready. If there
    // is still none, the token and the ids keep their defaults and the launch goes on.
    if (!primeInstanceHigh) {
        primeInstanceHigh = Tivra3Prime::Instance();
    }
    ClientSettings base;
    const TournamentServerTrust& trust = TournamentServerTrust::Current();
    base.tls.trustAnchorPem = trust.trustAnchorPem;
    base.tls.serverName = trust.serverName;
    // Stays 0 when the SDK or its tournament info is absent, and goes into ToClientSettings as
    // such.
    std::int32_t maxSlots = 0;
    if (primeInstanceHigh) {
        base.authToken = primeInstanceHigh->GetAppInfo().AuthToken();
        if (const Tivra3PrimeAPI::TournamentInfo* info = primeInstanceHigh->GetTournamentInfo()) {
            base.userId = info->UserId();
            base.tournamentInstanceId = info->TournamentInstanceId();
            base.tournamentEntryInstanceId = info->TournamentInstanceEntryId();
            maxSlots = info->MaxSlots;
        }
    }
    ClientSettings clientSettings = config->ToClientSettings(base, maxSlots);
    // Must come before the test console can start the client, because StartFromTestConsole reads
    // these debug settings back.
    CopyBotSettings();
    // With the debug tools on, the test console comes first: the client connects when it starts.
    clientSettings.waitForTestConsole = settings.Debug->QADebugMenu();
    activations.PushCameraActivation(activationContext);
    auto* component = clientComponent.TryGet();
    if (!component) {
        tivra::Log::Error("The tournament scene has no client");
        return;
    }
    // Read out now because the settings are moved into Init on the next line and must not be used
    // after that.
    const bool console = clientSettings.waitForTestConsole;
    SuperTournamentClient& client = component->Init(*this, std::move(clientSettings), &delegates);
    if (auto* screen = ui.TryGet()) {
        screen->OnLoadScreenHide();
        // The screen is attached before StartProcess runs, so it is already connected to the
        // client when the process begins.
        screen->Attach(client);
        if (console) {
            screen->ShowQaDebugMenu();
        }
    }
    client.StartProcess();
}

void STWorld::CopyBotSettings() {
    // These setters write the join record's values over whatever the debug settings held. The
    // emoji count, the disconnect percentages and the ghost options are not among them and keep
    // their own values.
    SuperTournamentDebugSettings& debug = *settings.Debug;
    debug.SetBotMode(config->BotModeValue());
    debug.SetBotCount(config->ServerBots);
    debug.SetClientBotCount(config->ClientBots);
    debug.SetBotJoinTime(config->BotJoinTime);
    debug.SetBotScoreUpdateCount(config->BotScoreUpdateCount);
    debug.SetBotScoreMin(config->BotScoreMin);
    debug.SetBotScoreMax(config->BotScoreMax);
    debug.SetBotScoreTimeMin(config->BotScoreTimeMin);
    debug.SetBotScoreTimeMax(config->BotScoreTimeMax);
    debug.SetBotRelativeCenter(static_cast<float>(double(config->BotRelativeCenter)));
}

void STWorld::StartFromTestConsole() {
    SuperTournamentClient* client = Client();
    if (!client) {
        return;
    }
    const SuperTournamentDebugSettings& debug = *settings.Debug;
    // Left empty unless the debug settings are kept, which lets the client tell "no bot settings"
    // apart from settings that ask for zero bots.
    std::optional<DebugBotSettings> bots;
    if (debug.Kept()) {
        DebugBotSettings b;
        b.botMode = debug.BotMode();
        b.botCount = debug.BotCount();
        b.botJoinTime = debug.BotJoinTime();
        b.botEmojiCount = debug.BotEmojiCount();
        b.botScoreMin = debug.BotScoreMin();
        b.botScoreMax = debug.BotScoreMax();
        b.botScoreUpdateCount = debug.BotScoreUpdateCount();
        b.botScoreTimeMin = debug.BotScoreTimeMin();
        b.botScoreTimeMax = debug.BotScoreTimeMax();
        b.botDisconnectFirstPercent = debug.BotDisconnectFirstPercent();
        b.botDisconnectLaterPercent = debug.BotDisconnectLaterPercent();
        b.botRelativeCenter = debug.BotRelativeCenter();
        b.ghostRecord = debug.GhostRecord();
        b.ghostPlay = debug.GhostPlay();
        bots = b;
    }
    client->ApplyTestConsole({.serverOverride = static_cast<int>(debug.ServerOverride()),
                              .remoteAddress = settings.OverrideRemoteHostAddress,
                              .remotePort = settings.OverrideRemoteHostPort,
                              .maxPlayers = settings.OverrideMaxPlayers,
                              .openDuration = settings.OverrideOpenDuration,
                              .bots = std::move(bots)});
    // Raised last, so listeners run when the client already has the server, player and bot
    // overrides.
    delegates.EmitDebugMenuStartClicked();
}

// ---- the backend ----

void STWorld::FetchUserData(std::function<void(const UserData&)> onSuccess, BackendError onError) {
    // The answer comes back through the callbacks, not as a return value. Both are moved into the
    // request, as in the two fetches below.
    Start(APIUserData::FetchUserData(std::move(onSuccess), std::move(onError)));
}

void STWorld::FetchGameSession(const std::string& id, std::function<void(const GameSession&)> onSuccess,
                               BackendError onError) {
    Start(APIGameSessionRequest::FetchGameSession(id, std::move(onSuccess), std::move(onError)));
}

void STWorld::FetchEntryStatus(const std::string& entryId, std::function<void(const EntryStatus&)> onSuccess,
                               BackendError onError) {
    Start(APITournamentEntryInstanceStatus::FetchTournamentStatus(entryId, std::move(onSuccess), std::move(onError)));
}

// ---- windows ----

void STWorld::ShowErrorWindow(const std::string& message, const std::string& code, const std::string& details,
                              std::function<void()> onRetry, const std::string& title) {
    // With no error window wired the message is dropped, and onRetry is dropped with it, so
    // nothing retries from here.
    if (auto* window = errorWindow.TryGet()) {
        window->ShowErrorWindow(message, code, details, std::move(onRetry), title);
    }
}

void STWorld::HideErrorWindowCodes(const std::vector<std::string>& codes) {
    if (auto* window = errorWindow.TryGet()) {
        window->HideErrorWindowCodes(codes);
    }
}

void STWorld::ShowSafeExit(const std::string& title, const std::string& message, const std::string& button,
                           SuperTournamentEndReason endReason) {
    if (auto* window = safeExitWindow.TryGet()) {
        window->Show(title, message, button, endReason);
    }
}

float STWorld::RoundStartAnimationOverrun() {
    SuperTournamentUI* screen = ui.TryGet();
    return screen ? screen->GetRoundStartAnimationOverrun() : 0.0f;
}

float STWorld::RoundStartAnimationLength() {
    auto* screen = ui.TryGet();
    // Without a screen the length falls back to 3 seconds while the overrun falls back to 0, so a
    // caller still gets a usable round start time.
    return screen ? screen->GetRoundStartAnimationLength() : 3.0f;
}

void STWorld::SetApproxLobbyTime(float seconds) {
    if (auto* screen = ui.TryGet()) {
        screen->SetApproxLobbyTime(seconds);
    }
}

void STWorld::ShowGlobalMessage(const std::string& text, float seconds) {
    if (auto* message = globalMessage.TryGet()) {
        message->Show(text, seconds);
    }
}

// ---- the host's SDK ----

std::optional<float> STWorld::ConfiguredGameTime(const std::string& gameName) {
    auto game = TivProto::GameData::GetGameDataForGame(gameName);
    // Both an unknown game and a missing host SDK mean "no configured time", which the caller must
    // tell apart from a time of 0.
    if (!game || !primeInstanceHigh) {
        return std::nullopt;
    }
    // The start record is still unset until the host answers RequestStartRecord, so the same game
    // can give a different result before and after that answer.
    const std::optional<double> time =
        ConfiguredTime(game->GetTimeRecordKey(), primeInstanceHigh->GetJoinRecord(), hostStartRecord);
    return time ? std::optional<float>(static_cast<float>(*time)) : std::nullopt;
}

void STWorld::RequestStartRecord(std::function<void(std::uint32_t seed)> onReady) {
    // Without a host SDK onReady is never called; the log line is the only sign of it.
    if (!primeInstanceHigh) {
        tivra::Log::Error("The tournament has no SDK to ask for its start record");
        return;
    }
    primeInstanceHigh->StartGame([this, onReady](const tivra::Value& start) {
        // Stored before onReady runs, so a ConfiguredGameTime call made from the callback already
        // sees the new record.
        hostStartRecord = start;
        std::uint32_t seed = 0;
        // An answer that is no object, has no "Seed" or holds one that can't be read gives seed 0,
        // and onReady is still called.
        if (const tivra::Value* value = start.IsObject() ? start.Find("Seed") : nullptr) {
            seed = Tivra3PrimeCommon::SeedValue(*value).value_or(0);
        }
        onReady(seed);
    });
}

void STWorld::SubmitFinalScore(std::int32_t rankScore, bool aborted) {
    // No current SDK means the round's unload did not finish its hand-over, so GameUnloaded is run
    // here first. The check after it then makes the host's SDK current if it still is not.
    if (!Tivra3Prime::Instance()) {
        tivra::Log::Info(
            "SuperTournament is trying to submit final score but tivra3prime.instance is not set.  GameUnloaded was "
            "not called properly.  Fallback resetting tivra3prime.instance to primeInstanceHigh");
        GameUnloaded();
    }
    if (Tivra3Prime::Instance() != primeInstanceHigh && primeInstanceHigh) {
        Tivra3Prime::SetInstance(primeInstanceHigh);
    }
    if (primeInstanceHigh) {
        // The score goes to the host's SDK directly, not to the current instance, which during a
        // round would be the round's own.
        primeInstanceHigh->FinishGame(rankScore, std::nullopt, std::nullopt, aborted, std::nullopt);
    }
}

void STWorld::ReturnToHost(bool isError, const std::string& errorMessage) {
    if (!primeInstanceHigh) {
        return;
    }
    // The host's SDK becomes current before it is told to leave, so code that runs during the
    // return and asks for Instance() gets the host's.
    Tivra3Prime::SetInstance(primeInstanceHigh);
    if (isError) {
        primeInstanceHigh->OnError(errorMessage, false);
    } else {
        primeInstanceHigh->ReturnToContainer();
    }
}

bool STWorld::IsWrappingUp() const {
    const SuperTournamentUI* screens = ui.TryGet();
    return screens && screens->GetWrapItUpMinor();
}

void STWorld::StartWrapItUp(float delay, float animBlockTime) {
    if (SuperTournamentUI* screens = ui.TryGet()) {
        screens->StartWrapItUp(delay, animBlockTime);
    }
}

void STWorld::CloseCalloutsUnlessLost() {
    // With the lose callout up nothing is closed, the other callouts included.
    if (SuperTournamentUI* screens = ui.TryGet(); screens && !screens->IsLoseCalloutEnabled()) {
        screens->HardCloseAll();
    }
}

void STWorld::StopReplayRecording() {
    if (auto* replay = TivProto::ReplayManager::Instance()) {
        // The recording is ended by reporting a score submission; the score itself is not passed
        // on.
        replay->OnSubmitScore();
    }
}

Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& STWorld::GetSafeDataLocker() {
    // A reference has to be returned even without a host SDK, so the base class's locker serves
    // then. The ClientHost:: prefix is needed: a plain call would come back to this override and
    // recurse without end.
    return primeInstanceHigh ? primeInstanceHigh->GetSafeDataLocker() : ClientHost::GetSafeDataLocker();
}

void STWorld::ApplyQualitySettings() {
    sceneQuality.Apply();
}

void STWorld::RestoreScreenSleep() {
    tivra::Display::SetScreenSleep(true);
}

void STWorld::RecordPerformanceProfiler(const std::string& key) {
    TivProto::FunnelAnalyticsManager::RecordPerformanceProfiler(key);
}

void STWorld::StartPerformanceProfiler() {
    TivProto::FunnelAnalyticsManager::StartPerformanceProfiler();
}

void STWorld::RecordStartGameLoad() {
    TivProto::FunnelAnalyticsManager::RecordStartGameLoad();
}

void STWorld::QueueAnalyticsEvent(const std::string& name, const tivra::Value& event) {
    // Events go to the host's analytics even while a round's SDK is current, and are dropped when
    // there is no host SDK.
    if (primeInstanceHigh) {
        primeInstanceHigh->GetAnalytics().QueueGenericEvent(name, event);
    }
}

bool STWorld::EmojisMuted() const {
    // Emojis count as not muted when there is no host storage to read the switch from.
    return primeInstanceHigh && SuperTournamentSettings::AreEmojisMuted(primeInstanceHigh->GetLocalStorage());
}

void STWorld::SetEmojisMuted(bool muted) {
    // Without a host SDK the choice is not kept, and EmojisMuted goes on answering false.
    if (primeInstanceHigh) {
        SuperTournamentSettings::SetAreEmojisMuted(primeInstanceHigh->GetLocalStorage(), muted);
    }
}

std::string STWorld::LoadHtpsSeen() const {
    // The key and the scope must match those in SaveHtpsSeen; if only one side changes, texts
    // saved earlier are no longer found.
    return primeInstanceHigh ? primeInstanceHigh->GetLocalStorage().GetString("SuperTournamentUI_HtpsSeen", "",
                                                                              Tivra3PrimeAPI::StorageScope::None)
                             : std::string();
}

void STWorld::SaveHtpsSeen(const std::string& text) {
    if (primeInstanceHigh) {
        // Replaces the whole stored text, so the caller passes the complete list of versions seen
        // and not just the newest.
        primeInstanceHigh->GetLocalStorage().SetString("SuperTournamentUI_HtpsSeen", text,
                                                       Tivra3PrimeAPI::StorageScope::None);
    }
}

}  // namespace TivSuperTournament
