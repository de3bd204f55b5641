#include "sdk/bridge/engine_native_api.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/crypto.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/value.h"
#include "engine/scene/engine.h"
#include "framework/content/game_bundle_data.h"
#include "framework/content/game_data.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/app_info.h"
#include "sdk/bridge/framework_links.h"
#include "sdk/bridge/host_link.h"
#include "sdk/bridge/host_native_api.h"
#include "sdk/bridge/tivra3prime_x.h"
#include "sdk/bridge/tournament_info.h"
#include "sdk/container/container_state_manager.h"
#include "sdk/loader/tivra3prime_container_common_loader.h"

namespace Tivra3PrimeAPI {

using tivra::Log;
using tivra::Value;

std::string EngineNativeAPI::_pendingOriginalGameName;
std::optional<std::string> EngineNativeAPI::_pendingBrand;
std::shared_ptr<TivProto::GameData> EngineNativeAPI::_pendingGameData;
bool EngineNativeAPI::_joinRecordAlreadyProvided = false;
bool EngineNativeAPI::_joinRecordKeptFromBefore = false;
std::optional<std::string> EngineNativeAPI::_joinBeforeLoad;

namespace {

using Stopwatch = std::chrono::steady_clock;

int64_t Ms(Stopwatch::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Stopwatch::now() - since).count();
}

// Base64 of UTF-8 JSON text; empty when it is not base64.
std::string DecodeMessage(const std::string& text) {
    try {
        return tivra::Base64DecodeText(text);
    } catch (const std::exception&) {
        return "";
    }
}

Value ParseObject(const std::string& json, const char* error) {
    Value parsed = tivra::ParseJsonOrNull(json);
    if (!parsed.IsObject()) {
        throw std::runtime_error(error);
    }
    return parsed;
}

bool IsTournamentBrand(const std::optional<std::string>& brand) {
    return brand && (*brand == TournamentInfo::SURVIVOR_BRAND || *brand == TournamentInfo::VARIABLE_PRIZE_BRAND);
}

// The host that sent the load message of the entry now running.
std::weak_ptr<HostLink>& RunningEntryHost() {
    static std::weak_ptr<HostLink> host;
    return host;
}

// Load and join messages that wait for the road back to the container to end, in the order they came.
std::vector<std::pair<std::string, std::string>>& HeldMessages() {
    static std::vector<std::pair<std::string, std::string>> held;
    return held;
}

// The game a join message names, or "" when it can't be read.
std::string JoinGameName(const std::string& text) {
    Value message = tivra::ParseJsonOrNull(DecodeMessage(text));
    return message.IsObject() && message["gameName"].IsString() ? message["gameName"].AsString() : "";
}

void FailLaunch(const std::string& code) {
    if (auto* loader = Tivra3PrimeContainerCommonLoader::Instance()) {
        loader->ReturnOnError(code);
    } else {
        // No loader to take the road back: tell the host directly rather than leave it waiting.
        EngineNativeAPI::ClearPendingLaunch();
        HostNativeAPI::containerError(code, true);
    }
}

}  // namespace

bool EngineNativeAPI::HoldWhileReturning(const char* method, const std::string& text) {
    auto* loader = Tivra3PrimeContainerCommonLoader::Instance();
    if (HeldMessages().empty() && !(loader && loader->ReturningToContainer())) {
        return false;
    }
    // The road back ends the SDK object and the scene of whatever is loading: a launch started under it would be
    // torn down unannounced. It starts once the container stands, after the road's own call to the host.
    Log::Info(std::string(method) + " waits until the return to the container has ended");
    HeldMessages().emplace_back(method, text);
    return true;
}

void EngineNativeAPI::RunHeldMessages() {
    std::vector<std::pair<std::string, std::string>> held = std::move(HeldMessages());
    HeldMessages().clear();
    // A message that sends the loader back again (a load that fails) holds those after it once more.
    for (const auto& [method, text] : held) {
        if (method == "loadGame") {
            loadGame(text);
        } else {
            provideJoinRecord(text);
        }
    }
}

void EngineNativeAPI::loadGame(const std::string& loadString) {
    if (HoldWhileReturning("loadGame", loadString)) {
        return;
    }
    auto start = Stopwatch::now();
    // The join flag of the running launch is cleared only once this message proves to be a load message.
    if (Tivra3Prime::InstanceExists()) {
        Log::Error("EngineNativeAPI load game already called?");
        // An entry that is loading or in play is not dropped for another without a word: it ends as a failed launch
        // does, back in the container, and the host hears why. The new load is not started; the host may send it
        // again once it has been told.
        // (An entry of a host that has gone, replaced by another in the same process, is the new host's to drop.)
        auto* loader = Tivra3PrimeContainerCommonLoader::Instance();
        using State = Tivra3PrimeContainerCommonLoader::ContainerState;
        const bool sameHost = !RunningEntryHost().expired() && RunningEntryHost().lock() == HostLink::Current();
        if (sameHost && loader && (loader->State() == State::LoadingIntoGame || loader->State() == State::InGame)) {
            FailLaunch(GAME_ALREADY_LOADED);
            return;
        }
    }
    std::string gameName;
    std::string gameId;
    std::optional<std::string> brand;
    std::optional<AppInfo> appInfo;
    bool hasJoinRecord = false;
    // A load message that can't be read ends the launch it asked for like any other failed launch: the host hears
    // what is wrong with it rather than wait for ever.
    try {
        std::string json = DecodeMessage(loadString);
        if (json.empty()) {
            throw std::runtime_error("failed to convert base 64 string to json string");
        }
        Value message = ParseObject(json, "failed to deserialize load json string");
        appInfo = AppInfo::FromJson(json);
        hasJoinRecord = message.Has("joinRecord");
        const Value* name = message.Find("gameName");
        if (!name) {
            throw std::out_of_range("The given key 'gameName' was not present in the dictionary.");
        }
        if (!name->IsString()) {
            throw std::runtime_error("failed to get game name");
        }
        gameName = name->AsString();
        gameId = message["gameId"].IsString() ? message["gameId"].AsString() : "";
        if (message["brand"].IsString() && !message["brand"].AsString().empty()) {
            brand = message["brand"].AsString();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("loadGame failed: ") + e.what());
        FailLaunch(e.what());
        return;
    }

    // A join that came before this load belongs to it: this load takes it, or drops it for the one it carries.
    std::optional<std::string> joinBefore = std::move(_joinBeforeLoad);
    _joinBeforeLoad.reset();
    _joinRecordAlreadyProvided = false;
    _joinRecordKeptFromBefore = false;
    _pendingOriginalGameName = gameName;
    _pendingBrand = brand;
    std::string nameToLoad = IsTournamentBrand(brand) ? ST_GAME_NAME : gameName;
    Tivra3Prime::SetInstance(std::make_shared<Tivra3PrimeX>(gameId, nameToLoad, *appInfo));
    RunningEntryHost() = HostLink::Current();
    FrameworkLinks::RecordStartGameLoad();
    // The host's prepare and upload calls follow the replay manager's events; subscribed once.
    FrameworkLinks::SubscribeReplayHostCalls();

    auto lookupStart = Stopwatch::now();
    std::shared_ptr<TivProto::GameData> gameData = TivProto::GameData::GetGameDataForGame(nameToLoad);
    int64_t lookupMs = Ms(lookupStart);
    if (!gameData) {
        Log::Error("no game data aborting loadGame");
        FailLaunch("GAME_MISSING");
        return;
    }
    _pendingGameData = gameData;
    auto loaderStart = Stopwatch::now();
    if (!gameData->IsTivra2Game()) {
        if (auto* loader = Tivra3PrimeContainerCommonLoader::Instance()) {
            loader->LoadGameByName(gameData, tivra::LoadMode::Single);
        } else {
            Log::Error("EngineNativeAPI loadGame: no loader");
        }
    }
    int64_t loaderMs = Ms(loaderStart);
    FrameworkLinks::RecordNativeLoadGameSync(lookupMs, loaderMs, Ms(start));
    Log::Info(tivra::Format("FX-5822 loadGame sync timings — getGameData: {0}ms, ", lookupMs) +
              tivra::Format("loadGameByName(sync): {0}ms, total: {1}ms", loaderMs, Ms(start)));
    if (hasJoinRecord) {
        provideJoinRecord(loadString);
    } else if (joinBefore && JoinGameName(*joinBefore) != gameName) {
        Log::Warning("loadGame: the join message that came before it is for '" + JoinGameName(*joinBefore) +
                     "', not '" + gameName + "' — dropped; the launch waits for its own");
    } else if (joinBefore) {
        Log::Info("loadGame: the join message that came before it is this launch's join");
        provideJoinRecord(*joinBefore);
        _joinRecordKeptFromBefore = _pendingGameData != nullptr;
    }
}

void EngineNativeAPI::provideJoinRecord(const std::string& joinRecordString) {
    if (HoldWhileReturning("provideJoinRecord", joinRecordString)) {
        return;
    }
    if (!Tivra3Prime::InstanceExists() || !_pendingGameData) {
        // A host may send the join first: the load that follows takes it, rather than wait for ever for another.
        Log::Warning("provideJoinRecord called but no game is loading — kept for the next loadGame");
        _joinBeforeLoad = joinRecordString;
        return;
    }
    if (_joinRecordAlreadyProvided) {
        // The join kept from before the load was a guess: one the host sends for this launch takes its place, as
        // long as the game has not been handed the first.
        auto* loader = Tivra3PrimeContainerCommonLoader::Instance();
        const bool replaces =
            _joinRecordKeptFromBefore && loader && !loader->JoinRecordDelivered() && !_pendingGameData->IsTivra2Game();
        if (!replaces) {
            Log::Warning("provideJoinRecord already delivered — ignoring duplicate");
            return;
        }
        Log::Info("provideJoinRecord: this join takes the place of the one that came before the load");
    }
    _joinRecordAlreadyProvided = true;
    _joinRecordKeptFromBefore = false;
    // A join message that can't be read ends the launch: the host hears of it instead of waiting for ever.
    try {
        std::string json = DecodeMessage(joinRecordString);
        if (json.empty()) {
            throw std::runtime_error("failed to convert base 64 string to json string");
        }
        Value message = ParseObject(json, "failed to deserialize join record json");
        std::string received = message["gameName"].IsString() ? message["gameName"].AsString() : "";
        if (received.empty() || received != _pendingOriginalGameName) {
            Log::Error("provideJoinRecord game mismatch: got '" + received + "', loading '" + _pendingOriginalGameName +
                       "' — failing launch");
            FailLaunch("JOIN_RECORD_MISMATCH");
            return;
        }
        const Value* join = message.Find("joinRecord");
        if (!join) {
            throw std::out_of_range("The given key 'joinRecord' was not present in the dictionary.");
        }
        if (!join->IsObject()) {
            throw std::runtime_error("failed to get join record");
        }
        auto joinRecord = std::make_shared<Value>(*join);
        TournamentInfo tournamentInfo = TournamentInfo::FromJson(json);
        if (!_pendingBrand && !tournamentInfo.brand.empty()) {
            _pendingBrand = tournamentInfo.brand;
        }
        if (_pendingBrand == std::string(TournamentInfo::SURVIVOR_BRAND)) {
            (*joinRecord)["STGAMENAME"] = received;
        } else if (_pendingBrand == std::string(TournamentInfo::VARIABLE_PRIZE_BRAND)) {
            (*joinRecord)["STGAMENAME"] = received;
            (*joinRecord)["STTYPE"] = TournamentInfo::VARIABLE_PRIZE_BRAND;
        }
        auto sdk = std::dynamic_pointer_cast<Tivra3PrimeX>(Tivra3Prime::Instance());
        if (!sdk) {
            throw std::runtime_error("the SDK object of this launch is not the host's");
        }
        sdk->ProvideJoinRecord(joinRecord, tournamentInfo);
        auto* loader = Tivra3PrimeContainerCommonLoader::Instance();
        if (!loader) {
            throw std::runtime_error("no loader");
        }
        if (_pendingGameData->IsTivra2Game()) {
            loader->LoadTivra2GameScene(_pendingGameData, joinRecord);
        } else {
            loader->ProvideJoinRecord(_pendingGameData, joinRecord);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("provideJoinRecord failed: ") + e.what());
        FailLaunch(e.what());
    }
}

void EngineNativeAPI::startGameReady(const std::string& startGameReadyString) {
    auto sdk = std::dynamic_pointer_cast<Tivra3PrimeX>(Tivra3Prime::Instance());
    if (!sdk) {
        Log::Error("startGameReady without a launch — ignoring");
        return;
    }
    sdk->StartGameReady(startGameReadyString);
}

void EngineNativeAPI::reset() {
    // A reset ends all that came before it: a launch waiting for a road back, and a join kept for a load.
    HeldMessages().clear();
    _joinBeforeLoad.reset();
    ClearPendingLaunch();
    if (auto* loader = Tivra3PrimeContainerCommonLoader::Instance()) {
        loader->Reset();
    } else {
        HostNativeAPI::resetCompleted();
    }
}

void EngineNativeAPI::appAction(const std::string& jsonString) {
    if (auto* manager = Container::ContainerStateManager::Instance()) {
        manager->TriggerAppAction(jsonString);
        return;
    }
    Log::Error("triggered app action but Container state manager is null!");
    HostNativeAPI::hideEngine("", "Container state manager is null");
}

void EngineNativeAPI::ClearPendingLaunch() {
    _pendingGameData = nullptr;
    _pendingOriginalGameName.clear();
    _pendingBrand.reset();
}

std::string EngineNativeAPI::replayFilePathProvider(const std::string& tournamentInstanceEntryId) {
    return EngineAndroidNativeAPI().getReplayFilePath(tournamentInstanceEntryId);
}

std::string EngineAndroidNativeAPI::getReplayFilePath(const std::string& tournamentInstanceEntryId) {
    return Tivra3PrimeX::ReplayFilePath(tournamentInstanceEntryId);
}

void EngineAndroidNativeAPI::appAction(const std::string& jsonString) {
    tivra::Engine::Get().Post([jsonString] { EngineNativeAPI::appAction(jsonString); });
}

// ---- Announcement texts ----

std::string ContainerInfo::getGameCompatibilityVersions() {
    Value versions = Value::MakeObject();
    for (const auto& game : TivProto::GameData::GetAll()) {
        versions[game->gameName] = game->compatibilityVersion;
    }
    return tivra::ToJson(versions);
}

std::string ContainerInfo::getContainerInfo() {
    std::string text;
    auto line = [&](const std::string& s) { text += s + "\n"; };
    auto games = TivProto::GameData::GetAll();
    TivProto::GameBuildDataEntry entry;
    if (!games.empty() && HasBuildDataEntry(games.front()->gameName) &&
        TivProto::GameBundleData::TryGetGameBuildDataEntry(games.front()->gameName, entry)) {
        line("<h1>Engine Container Info</h1>");
        line("");
        line("Engine Version: " + entry.EngineVersion);
        line("root: ");
        line(entry.root.Branch);
        line("<i>" + entry.root.Hash + "</i>");
        line("proto-common: ");
        line(entry.protoCommon.Branch);
        line("<i>" + entry.protoCommon.Hash + "</i>");
        line("proto-broker-client: " + entry.protoBrokerClient.Branch);
        line("<i>" + entry.protoBrokerClient.Hash + "</i>");
    }
    line("<h1>Game Info</h1>");
    line("");
    for (const auto& game : games) {
        line("<b>");
        text += game->gameName + "</b>:";
        std::string hash;
        TivProto::GameBuildDataEntry gameEntry;
        if (TryGetTivra2GameBuildHash(*game, hash)) {
            text += "\n      <i>" + hash;
        } else if (!HasBuildDataEntry(game->gameName)) {
            // The build data holds the game folders that were built; a registered mode outside them (the tournament
            // mode) has no hash of its own to show, which is no fault of the launch.
            Log::Info("BUNDLE_DEBUG: [ContainerInfo] " + game->gameName +
                      " has no build data entry: it is not built as a game of this build");
        } else if (TivProto::GameBundleData::TryGetGameBuildDataEntry(game->gameName, gameEntry)) {
            text += " " + gameEntry.game.Branch + "\n   <i>" + gameEntry.game.Hash;
        }
        line("</i>");
        line("compatibilityVersion: " + std::to_string(game->compatibilityVersion));
        line("");
    }
    return text;
}

bool ContainerInfo::HasBuildDataEntry(const std::string& gameName) {
    std::shared_ptr<TivProto::GameBundleData> data = TivProto::GameBundleData::Get();
    if (!data) {
        return true;  // the lookup itself reports the missing build data
    }
    return std::any_of(data->GameEntries.begin(), data->GameEntries.end(),
                       [&](const TivProto::GameBuildDataEntry& entry) { return entry.gameName == gameName; });
}

bool ContainerInfo::TryGetTivra2GameBuildHash(const TivProto::GameData& gd, std::string& buildHash) {
    buildHash.clear();
    if (!gd.IsTivra2Game()) {
        return false;
    }
    // Older-generation games keep their build hash beside their own binaries.
    std::error_code error;
    std::filesystem::path folder = tivra::Paths::BundleFolder() / "tivra2-game-binaries" / gd.gameName;
    if (!std::filesystem::is_directory(folder, error)) {
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (file.string().ends_with("cachebuster.txt")) {
            std::string text;
            if (tivra::ReadWholeFile(file, text)) {
                buildHash = text.substr(0, text.find_first_of("\r\n"));
                return true;
            }
        }
    }
    return false;
}

std::string ContainerInfo::GetBuildHash(const std::string& gameNameToBuild) {
    TivProto::GameBuildDataEntry entry;
    if (!TivProto::GameBundleData::TryGetGameBuildDataEntry(gameNameToBuild, entry)) {
        throw std::runtime_error("Game build data entry is missing from the game name to build: " + gameNameToBuild);
    }
    return entry.game.Hash;
}

std::string ContainerInfo::GetGameNameFromScenePath(const std::string& scenePath) {
    size_t slash = scenePath.rfind('/');
    std::string rest = slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
    size_t dot = rest.find('.');
    return dot == std::string::npos ? rest : rest.substr(0, dot);
}

}  // namespace Tivra3PrimeAPI
