/*
 * Ties the game's rules to the engine, the SDK and the screens. The join record makes the
 * configuration, CreateGame uses it with the start record to seed the generators, load the words
 * and build the game, and StartGame then sets it running. OnUpdate drives the game from its
 * creation on. What the rules ask for goes out through View(), the shared output or the SDK.
 */
#include "games/lettercubes/world/game_proto_world.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "framework/pools/pools_manager.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/start_seed.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileCubes {

using Tivra3PrimeAPI::StorageScope;
using Tivra3PrimeAPI::Tivra3Prime;

namespace {

// The game's clock reads real time since start-up in single precision, widened as it is stored.
double RealNow() {
    // The narrowing limits the resolution: after an hour, neighbouring float values lie about
    // 0.00024 seconds apart.
    return double(float(tivra::Time::RealtimeSinceStartup()));
}

}  // namespace

void GameProtoWorld::Init() {
    ProtoWorld::Init();
    InitMgr(poolsManager, true);
    // The input log writes whole pixels.
    output.inputTelemetry.positionFormat = "0";
    // The stack's falls and bounces step finely; the old step comes back when the world goes.
    backupFixedDeltaTime = tivra::Time::FixedDeltaTime();
    tivra::Time::SetFixedDeltaTime(0.008f);
}

void GameProtoWorld::OnDestroy() {
    // Step and time scale belong to the engine and would outlive this world, so both are set back
    // before the base is torn down.
    tivra::Time::SetFixedDeltaTime(backupFixedDeltaTime);
    tivra::Time::SetTimeScale(1);
    ProtoWorld::OnDestroy();
}

Presentation& GameProtoWorld::View() {
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

void GameProtoWorld::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    // This replaces the whole object, so a reference from an earlier Config() call ends with the
    // next join record.
    DataConfig = std::make_unique<DataLockerConfig>(joinRecord);
}

void GameProtoWorld::OnAssetsReady() {
    Config();
}

DataLockerConfig& GameProtoWorld::Config() {
    if (!DataConfig) {
        auto sdk = Tivra3Prime::Instance();
        // Without an SDK an empty object stands in for the join record, so callers get a
        // configuration either way.
        DataConfig = std::make_unique<DataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    }
    return *DataConfig;
}

void GameProtoWorld::SetSeed(uint32_t seed) {
    // Both generators get the same seed and start afresh. This must happen before StartGame, whose
    // callback reads them without a check.
    Tivra3PrimeRandom.emplace(seed);
    legacyRandom.emplace(seed);
}

bool GameProtoWorld::CreateGame(const tivra::Value& startRecord) {
    // A repeated start record changes nothing: the running game stays and the call counts as a
    // success.
    if (currentGame) {
        return true;
    }
    try {
        SetSeed(Tivra3PrimeCommon::StartSeed(startRecord));
        DataLockerConfig& config = Config();
        // The overrides go in first, because the error check and the dictionary choice below
        // depend on the finished configuration.
        config.OverrideStartRecordDefaults(startRecord);
        if (!config.StartError().empty()) {
            // Throwing sends a bad configuration down the same road as a bad seed or a damaged
            // word list: it is logged, reported to the SDK and answered with false.
            throw std::invalid_argument(config.StartError());
        }
        legalWords = LoadDictionary(config.Dictionary());
        config.DictionaryHash.Set(legalWords->ExpectedDigest());
        currentGame = std::make_unique<GameLogic>(config, globalConfig, *this, sessionAnalytics, RealNow);
        // currentGame is already set, so the views can reach the game from this call.
        View().GameCreated();
        return true;
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("Letter cubes: ") + error.what());
        // If GameCreated threw, the game already exists; dropping it keeps OnUpdate from driving
        // it and lets a later call try again.
        currentGame.reset();
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError(error.what(), false);
        }
        return false;
    }
}

void GameProtoWorld::StartGame() {
    if (!currentGame) {
        return;
    }
    // The mode is read once and captured by value, so one game draws from a single generator
    // throughout.
    const bool newMode = Config().NewMode;
    currentGame->StartGame(legalWords ? *legalWords : TivProto::ProtoHardenedStringList(),
                           [this, newMode]() -> uint32_t {
                               // The current mode deals from the SDK's generator, the older one from its own.
                               return newMode ? Tivra3PrimeRandom->GetNext() : legacyRandom->GetNext();
                           });
}

void GameProtoWorld::OnUpdate() {
    if (currentGame) {
        currentGame->Update(tivra::Time::DeltaTime(), View().SettingsOpen());
    }
}

void GameProtoWorld::PlayNamedSound(std::string_view key, float delay) {
    output.PlaySound(Owner(), key, delay);
}

void GameProtoWorld::PlayMusic(std::string_view key) {
    output.PlayMusic(Owner(), key);
}

void GameProtoWorld::Vibrate(Vibration kind) {
    Tivra3PrimeCommon::CardWorldOutput::Vibrate(int(kind));
}

int GameProtoWorld::GetStoredInt(const std::string& key, int fallback) {
    return PlayerSettings::GetInt(key.c_str(), fallback);
}

void GameProtoWorld::SetStoredInt(const std::string& key, int value) {
    PlayerSettings::SetInt(key.c_str(), value);
}

bool GameProtoWorld::DoubleTapToSubmit() {
    // The configuration's default is handed over as the fallback for a player who has stored no
    // choice.
    return PlayerSettings::GetFlag(PlayerSettings::kDoubleTapSettingKey, Config().DoubleTapToSubmitDefault ? 1 : 0);
}

void GameProtoWorld::QueueAnalytics(const std::string& name, const tivra::Value& data) {
    // Without an SDK the event is dropped.
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent(name, data);
    }
}

void GameProtoWorld::FinishGame(int score, std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats,
                                std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore> subScores, bool aborted) {
    Tivra3PrimeCommon::FinishWithHost(score, std::move(stats), std::move(subScores), aborted, std::nullopt);
}

}  // namespace Tivra3PrimeLexitileCubes
