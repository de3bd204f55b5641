/*
 * Runs one game's launch between the game and the host. The join record comes first and yields the
 * key; StartGame then sends an encrypted request, and StartGameReady decrypts the answer, seeds
 * the random generator, fills the best scores and schedules the game's callback. ReturnToContainer
 * and OnError end the launch by cancelling delayed calls and loading back through the loader.
 * Flags and the key enforce this order, and getters called too early log or throw. Analytics
 * events take their tournament fields from the same instance.
 */
#include "sdk/bridge/tivra3prime_x.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/crypto.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "framework/content/bundle_manager.h"
#include "framework/content/game_bundle_data.h"
#include "framework/content/game_data.h"
#include "sdk/api/tivra3prime_player_pref_storage.h"
#include "sdk/bridge/framework_links.h"
#include "sdk/bridge/host_native_api.h"
#include "sdk/bridge/nimbrel.h"
#include "sdk/container/backend_utils.h"
#include "sdk/loader/tivra3prime_container_common_loader.h"

namespace Tivra3PrimeAPI {

using tivra::Log;
using tivra::Value;
using Loader = Tivra3PrimeContainerCommonLoader;

namespace {

// Static, so GetJoinRecord can return a reference to it when there is no record.
const Value& NullValue() {
    static const Value null;
    return null;
}

// A whole number in [0, 2^32), from a JSON number or a numeric text.
std::optional<uint32_t> ReadSeed(const Value& seed) {
    double number = 0;
    // A value of the wrong kind, or a text that isn't an integer, gives no seed; a number that
    // doesn't fit throws below. StartGameReady turns both into an error and leaves the game.
    if (seed.IsInt()) {
        number = double(seed.AsInt());
    } else if (seed.IsDouble()) {
        number = seed.AsDouble();
    } else if (seed.IsString()) {
        int64_t parsed = 0;
        if (!tivra::ParseInt(tivra::Trim(seed.AsString()), parsed)) {
            return std::nullopt;
        }
        number = double(parsed);
    } else {
        return std::nullopt;
    }
    // 4294967295 passes; 1.5, -1 and 4294967296 throw. A double holds every whole number in this
    // range exactly, so the conversions above lose nothing that matters.
    if (!std::isfinite(number) || number != std::floor(number) || number < 0 || number > 4294967295.0) {
        throw std::out_of_range("Seed is out of range for an unsigned 32-bit number");
    }
    return uint32_t(number);
}

// The start record's best scores: numbers or numeric texts, checked into a 32-bit int.
int32_t ReadScore(const Value& v) {
    double number = 0;
    if (v.IsNumber()) {
        number = v.AsDouble();
    } else if (v.IsString()) {
        if (!tivra::ParseDouble(tivra::Trim(v.AsString()), number)) {
            throw std::invalid_argument("Input string was not in a correct format: '" + v.AsString() + "'");
        }
    } else {
        throw std::invalid_argument("Value is not a number");
    }
    if (!std::isfinite(number) || number < -2147483648.0 || number > 2147483647.0) {
        throw std::overflow_error("Value was either too large or too small for an Int32.");
    }
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Both limits checked above
    // are whole numbers, so rounding can't leave the int32 range.
    return int32_t(tivra::RoundHalfEven(number));
}

}  // namespace

// ---- Analytics and best scores ----

void Tivra3PrimeXAnalytics::QueueEvent(const std::string& eventName, Value eventObject) {
    // The game name goes in front: the event "start" of the game "coins" is sent as "coins_start".
    // Without an instance the name begins with the underscore.
    auto sdk = Tivra3Prime::Instance();
    Send((sdk ? sdk->GetGameName() : std::string()) + "_" + eventName, std::move(eventObject));
}

void Tivra3PrimeXAnalytics::QueueGenericEvent(const std::string& eventName, Value eventObject) {
    Send(eventName, std::move(eventObject));
}

// Adds the shared fields and hands the event to the host. Anything but an object is replaced by an
// empty object, and a shared field overwrites one of the same name from the caller.
void Tivra3PrimeXAnalytics::Send(const std::string& name, Value eventObject) {
    if (!eventObject.IsObject()) {
        eventObject = Value::MakeObject();
    }
    if (auto sdk = Tivra3Prime::Instance()) {
        // GetTournamentInfo logs an error before the join record is there, so that is asked first;
        // events sent earlier simply lack the tournament fields.
        const TournamentInfo* info = sdk->IsJoinRecordProvided() ? sdk->GetTournamentInfo() : nullptr;
        if (info) {
            if (!info->tournamentId.empty()) {
                eventObject["tournament_id"] = info->tournamentId;
            }
            if (!info->tournamentInstanceId.empty()) {
                eventObject["tournament_instance_id"] = info->tournamentInstanceId;
            }
            eventObject["tournament_instance_entry_id"] = info->tournamentInstanceEntryId;
            eventObject["brand"] = info->brand;
            eventObject["entryFee"] = FloatValue(info->EntryFee);
        }
        eventObject["game_name"] = sdk->GetGameName();
        eventObject["build_hash"] = sdk->GetBuildHash();
    }
    std::string json = tivra::ToJson(eventObject);
    HostNativeAPI::analyticsQueueEvent(name, json);
    Log::Info("queued analytics event-" + name + ":" + json);
}

// Takes effect once; a later call is logged and changes nothing. A null dictionary still counts as
// the call and leaves the scores as they were.
void Tivra3PrimeXHighScores::init(const Value* scoreDictionary) {
    if (initted) {
        Log::Error("Init already called");
        return;
    }
    initted = true;
    if (!scoreDictionary) {
        return;
    }
    // Each score has its own try, so an unreadable daily score is logged and the all-time score is
    // still read.
    if (const Value* daily = scoreDictionary->Find("daily")) {
        try {
            dailyHighScore = ReadScore(*daily);
        } catch (const std::exception& e) {
            Log::Error(std::string("Tivra3PrimeXHighScores failed to parse daily ") + e.what());
        }
    }
    if (const Value* allTime = scoreDictionary->Find("allTime")) {
        try {
            lifetimeHighScore = ReadScore(*allTime);
        } catch (const std::exception& e) {
            Log::Error(std::string("Tivra3PrimeXHighScores failed to parse lifetime ") + e.what());
        }
    }
}

// Reports COMPLETE even before init; the log line is the only sign of a call made too early.
Tivra3PrimeHighscoresStatus Tivra3PrimeXHighScores::GetStatus() {
    if (!initted) {
        Log::Info("Tivra3PrimeXHighScores.GetStatus init wasn't called");
    }
    return Tivra3PrimeHighscoresStatus::COMPLETE;
}

float Tivra3PrimeXHighScores::GetLifetimeHighscore() {
    if (!initted) {
        Log::Info("Tivra3PrimeXHighScores.GetLifetimeHighscore init wasn't called");
    }
    return float(lifetimeHighScore);
}

float Tivra3PrimeXHighScores::GetDailyHighscore() {
    if (!initted) {
        Log::Info("Tivra3PrimeXHighScores.GetDailyHighscore init wasn't called");
    }
    return float(dailyHighScore);
}

// ---- The launch ----

Tivra3PrimeX::Tivra3PrimeX(std::string gameId, std::string gameName, AppInfo appInfo)
    : _gameId(std::move(gameId)), _gameName(std::move(gameName)), _appInfo(std::move(appInfo)) {
    // From here on the fields are used, because the parameters have been moved from.
    gameData = TivProto::GameData::GetGameDataForGame(_gameName);
    _localStorage =
        std::make_shared<Tivra3PrimeSyncedStorage>(std::make_shared<Tivra3PrimePlayerPrefStorage>(_gameName));
    InitHaptics();
    Container::BackendUtils::SetLatestTokens(_appInfo.applicationVersionId, _appInfo.deviceNativeId, _appInfo.authToken,
                                             _appInfo.apiHostname);
}

Tivra3PrimeX::Tivra3PrimeX(std::string gameId, std::string gameName, AppInfo appInfo, std::shared_ptr<Value> joinRecord,
                           const TournamentInfo& tournamentInfo)
    : Tivra3PrimeX(std::move(gameId), std::move(gameName), std::move(appInfo)) {
    ProvideJoinRecord(std::move(joinRecord), tournamentInfo);
}

Tivra3PrimeX::~Tivra3PrimeX() {
    // The delayed calls hold only weak pointers, so they don't keep this object alive while they
    // wait.
    CancelScheduledCalls();
}

void Tivra3PrimeX::InitHaptics() {
    _haptics = FrameworkLinks::MakeHaptics();
    _haptics->Initialize();
}

// Must come before StartGame, which needs the key made here. DeriveKey throws for ids it can't
// use; on a first call the provided flag then stays false and the getters go on refusing.
void Tivra3PrimeX::ProvideJoinRecord(std::shared_ptr<Value> joinRecord, const TournamentInfo& tournamentInfo) {
    _tournamentInfo = tournamentInfo;
    key = Nimbrel::DeriveKey(tournamentInfo.userId, tournamentInfo.tournamentInstanceEntryId);
    _fraudLogManager = std::make_unique<FraudLogManager>(_appInfo, tournamentInfo);
    // Built on the fraud log manager, which therefore has to be created first.
    _tivra3PrimeIRS = std::make_unique<Tivra3PrimeXIRS>(*_fraudLogManager);
    _joinRecord = joinRecord ? std::move(joinRecord) : std::make_shared<Value>(Value::MakeObject());
    // Set last, so the getters that check it don't hand out a half-filled state.
    _joinRecordProvided = true;
}

// Throws where the other getters log and return null, since a reference has no empty value to give
// back.
const GlobalGameOptions& Tivra3PrimeX::GetGlobalGameOptions() {
    if (!_tournamentInfo) {
        throw std::logic_error("GetGlobalGameOptions called before JoinRecord was provided");
    }
    return _tournamentInfo->globalGameOptions;
}

const Value& Tivra3PrimeX::GetJoinRecord() {
    if (!_joinRecordProvided || !_joinRecord) {
        Log::Error("GetJoinRecord called before JoinRecord was provided");
        return NullValue();
    }
    return *_joinRecord;
}

Tivra3PrimeIRS* Tivra3PrimeX::GetIRS() {
    if (!_joinRecordProvided) {
        Log::Error("GetIRS called before JoinRecord was provided");
        return nullptr;
    }
    return _tivra3PrimeIRS.get();
}

const TournamentInfo* Tivra3PrimeX::GetTournamentInfo() {
    if (!_joinRecordProvided || !_tournamentInfo) {
        Log::Error("GetTournamentInfo called before JoinRecord was provided");
        return nullptr;
    }
    return &*_tournamentInfo;
}

void Tivra3PrimeX::StartGame(StartRecordCallback onStartRecordReady) {
    if (_startGameCalled) {
        Log::Error("StartGame already called, ignoring duplicate call");
        return;
    }
    // An empty key means no join record yet. This is checked before the flag is set, so a call
    // made too early can be repeated later.
    if (key.empty()) {
        throw std::logic_error("StartGame called before JoinRecord was provided");
    }
    _startGameCalled = true;
    FrameworkLinks::RecordStartRecordRequest();
    RaiseOnStartRecordRequested();
    // Stored before the host is called, so it is in place whenever the answer arrives.
    startRecordCallback = std::move(onStartRecordReady);
    // Whole minutes since the epoch, then hour and minute in UTC: 45296000 ms is 754 minutes,
    // which gives 754 / 60 = 12 and 754 % 60 = 34, so "12:34".
    int64_t minutes = tivra::Clock::Get().UtcMilliseconds() / 60000;
    std::string shortTime = tivra::Format("{0:00}:{1:00}", int((minutes / 60) % 24), int(minutes % 60));
    HostNativeAPI::startGame(tivra::Base64Encode(Nimbrel::Encrypt(shortTime, key)));
}

// Accepts one answer for each launch, and only after StartGame. Every check of the message comes
// before the launch state changes, and a failure in any of them ends in OnError.
void Tivra3PrimeX::StartGameReady(const std::string& startGameReadyString) {
    if (!_startGameCalled) {
        Log::Error("Tivra3PrimeX => a start message came that nobody asked for; ignoring it");
        return;
    }
    if (_startRecordReceived) {
        Log::Error("Tivra3PrimeX => a second start message came; ignoring it");
        return;
    }
    if (HasGoneBack()) {
        // The game that asked for it has left: nothing is started, seeded or scheduled for it.
        Log::Warning("Tivra3PrimeX => the start message came after the game went back to the container; ignoring it");
        return;
    }
    try {
        std::string json;
        try {
            json = tivra::Base64DecodeText(startGameReadyString);
        } catch (const std::exception&) {
            // ignored: undecodable text is reported as empty text just below
        }
        if (json.empty()) {
            throw std::runtime_error("startGameReadyString failed to convert base 64 string to json string");
        }
        std::string plain = Nimbrel::Decrypt(json, key);
        if (plain.empty()) {
            throw std::runtime_error("failed to decrypt startGameReadyJsonString");
        }
        Value start = tivra::ParseJsonOrNull(plain);
        if (!start.IsObject()) {
            throw std::runtime_error("failed to deserialize startDictionary");
        }
        const Value* recordValue = start.Find("startRecord");
        if (!recordValue) {
            throw std::runtime_error("failed to get start record");
        }
        if (!recordValue->IsObject()) {
            throw std::runtime_error("start record uncastable");
        }
        // A copy, so the additional data can be merged in without changing the parsed message.
        Value record = *recordValue;
        if (const Value* additional = start.Find("additionalData")) {
            if (!additional->IsString()) {
                throw std::runtime_error("additionalDataString uncastable");
            }
            if (!additional->AsString().empty()) {
                Value extra = tivra::ParseJsonOrNull(additional->AsString());
                if (extra.IsObject()) {
                    for (const auto& [name, value] : extra.AsObject()) {
                        if (record.Has(name)) {
                            Log::Error("start record already contains key " + name);
                        }
                        // On a duplicate name the additional value wins, after the error is
                        // logged.
                        record[name] = value;
                    }
                } else {
                    Log::Error("failed to convert from json additonal data");
                }
            }
        }
        const Value* scores = start.Find("scores");
        if (!scores) {
            throw std::runtime_error("failed to get scores dictionary");
        }
        if (scores->IsNull()) {
            throw std::runtime_error("scores uncastable");
        }
        // A missing or null "scores" is refused above, but another value that isn't an object only
        // means that no best scores are given.
        const Value* scoreDictionary = scores->IsObject() ? scores : nullptr;
        if (!gameData) {
            throw std::runtime_error("no game data");
        }
        const Value* seedValue = record.Find("Seed");
        if (!seedValue) {
            throw std::runtime_error("No seed has been sent");
        }
        std::optional<uint32_t> seed = ReadSeed(*seedValue);
        if (!seed) {
            throw std::runtime_error("failed to get Seed");
        }
        _tivra3PrimeRandom.emplace(*seed);  // a zero seed throws here
        // Set once the seed is accepted. From here on a second start message is ignored.
        _startRecordReceived = true;
        _highScoresGetter.init(scoreDictionary);
        _startRecord = record;
        FrameworkLinks::RecordStartRecordReceived();
        // Due at 0.02 s, ahead of the callback at 0.06 s, so recording is requested before the
        // game gets its start record.
        if (gameData->GetStartReplayRecordingOnGameReady()) {
            std::weak_ptr<Tivra3PrimeX> self = weak_from_this();
            Schedule(0.02f, [self] {
                if (auto sdk = self.lock()) {
                    sdk->RequestStartReplayRecording();
                }
            });
        }
        std::weak_ptr<Tivra3PrimeX> self = weak_from_this();
        Schedule(0.06f, [self] {
            auto sdk = self.lock();
            // Asked again at this point because the game may have gone back during the delay.
            if (sdk && sdk->startRecordCallback && !sdk->HasGoneBack()) {
                sdk->startRecordCallback(sdk->_startRecord);
            }
        });
    } catch (const std::exception& e) {
        // Every game would wait for ever on a start record that can't be read: leave instead.
        Log::Error(std::string("Tivra3PrimeX => the start message can't be used: ") + e.what());
        OnError(e.what(), true);
    }
}

// Runs the call on the loader's time and keeps its handle for CancelScheduledCalls. Without a
// loader the call is logged and dropped, not run at once.
void Tivra3PrimeX::Schedule(float seconds, std::function<void()> call) {
    Loader* loader = Loader::Instance();
    if (!loader) {
        Log::Error("Tivra3PrimeX => no loader to keep the time of a delayed call");
        return;
    }
    scheduled.push_back(tivra::DelayedCall(loader, seconds, std::move(call)));
}

// True from the moment the loader starts loading back. Without a loader the answer is false, so
// callers that need one check for it themselves.
bool Tivra3PrimeX::HasGoneBack() {
    Loader* loader = Loader::Instance();
    return loader && (loader->State() == Loader::ContainerState::LoadingIntoContainer ||
                      loader->State() == Loader::ContainerState::InContainer);
}

void Tivra3PrimeX::CancelScheduledCalls() {
    for (tivra::TweenHandle& handle : scheduled) {
        handle.Kill();
    }
    scheduled.clear();
}

std::shared_ptr<tivra::Bundle> Tivra3PrimeX::GetLoadedBundle(const std::string& bundleName) {
    Loader* loader = Loader::Instance();
    if (!loader || !loader->bundleManager) {
        return nullptr;
    }
    return loader->bundleManager->GetBundle(bundleName);
}

// Usable only after StartGameReady has accepted a seed; before that it throws rather than draw
// from an unseeded stream.
Tivra3PrimeRandom& Tivra3PrimeX::GetRandom() {
    if (!_tivra3PrimeRandom) {
        throw std::logic_error("Getting random before it has been initialized by seed");
    }
    return *_tivra3PrimeRandom;
}

// Can be used before the start record arrives. The first call fixes the generator for the life of
// this object, so a call made before the tournament info is known keeps its random seed even when
// the info comes later.
Tivra3PrimeRandom& Tivra3PrimeX::GetUnsafeRandom() {
    if (_tivra3PrimeJoinRecordRandom) {
        return *_tivra3PrimeJoinRecordRandom;
    }
    uint32_t seed = 0;
    if (!_tournamentInfo || _tournamentInfo->tournamentInstanceId.empty()) {
        Log::Error("Getting random before getting tournamentInstanceEntryId");
        seed = uint32_t(tivra::UnseededRandom::Range(0, 9999));
    } else {
        // Every entry of one tournament instance gets the same stream: the sum of the id's UTF-16 code units.
        const std::string& id = _tournamentInfo->tournamentInstanceId;
        // Walks the UTF-8 bytes one character at a time. "AB" adds 65 + 66 = 131. The unsigned sum
        // wraps on overflow.
        for (size_t i = 0; i < id.size();) {
            unsigned char c = static_cast<unsigned char>(id[i]);
            uint32_t code = c;
            size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            if (length > 1 && i + length <= id.size()) {
                // Keeps the payload bits of the lead byte: masks 0x1F, 0x0F and 0x07 for lengths
                // 2, 3 and 4. The bytes C3 A9 give 3, then (3 << 6) | 0x29 = 233.
                code = c & (0xFF >> (length + 1));
                for (size_t k = 1; k < length; ++k) {
                    code = (code << 6) | (static_cast<unsigned char>(id[i + k]) & 0x3F);
                }
            } else {
                // A character cut off at the end of the id counts as its single byte, so the loop
                // doesn't read past the text.
                length = 1;
            }
            // Above 0xFFFF both surrogates are added: U+1F600 contributes 0xD83D + 0xDE00.
            seed += code >= 0x10000 ? 0xD800 + ((code - 0x10000) >> 10) + 0xDC00 + ((code - 0x10000) & 0x3FF) : code;
            i += length;
        }
    }
    // A zero sum can't seed the generator; the seed of an empty id's stand-in keeps it drawing.
    _tivra3PrimeJoinRecordRandom.emplace(seed == 0 ? 1 : seed);
    return *_tivra3PrimeJoinRecordRandom;
}

std::string Tivra3PrimeX::GetBuildHash() {
    TivProto::GameBuildDataEntry entry;
    if (TivProto::GameBundleData::TryGetGameBuildDataEntry(GetGameName(), entry)) {
        return entry.ShortHash;
    }
    // A plain text instead of an empty one, so analytics events show that the entry was missing.
    return "build data entry is missing";
}

std::string Tivra3PrimeX::GetBuildNumber() {
    throw std::logic_error("The method or operation is not implemented.");
}

void Tivra3PrimeX::PlaySameTournamentAgain() {
    throw std::logic_error("Unimplemented");
}

void Tivra3PrimeX::RequestStartReplayRecording() {
    // Without a replay manager there is nothing to record with, and the request is dropped
    // silently.
    if (FrameworkLinks::ReplayManagerExists()) {
        FrameworkLinks::StartRecording(true);
    }
}

void Tivra3PrimeX::ReturnToContainer() {
    Loader* loader = Loader::Instance();
    if (!loader) {
        Log::Error("Tivra3PrimeX => no loader to return through");
        return;
    }
    // A second call, or one made while the loader is already going back, must not start another
    // load.
    if (HasGoneBack()) {
        Log::Error("Tivra3PrimeX Return to Container already called. Ignoring...");
        return;
    }
    // Comes before the load, so neither the recording request nor the start callback fires into a
    // game that is leaving.
    CancelScheduledCalls();
    if (FrameworkLinks::ReplayManagerExists()) {
        FrameworkLinks::StopRecording(true);
    }
    // The app's own screens stand upright, whatever way the game turned the screen (a host that holds the shape
    // keeps it).
    tivra::Display::TurnTo(false);
    // The host is told through the loader's callback, not directly from here.
    loader->LoadBackIntoContainer([] { HostNativeAPI::returnToContainer(); });
}

// Leaves the game and gives the host the error. Logged as information, so this line makes no crash
// report of its own.
void Tivra3PrimeX::OnError(const std::string& errorString, bool showNativeDialog) {
    Log::Info("OnError " + errorString);
    CancelScheduledCalls();
    Loader* loader = Loader::Instance();
    if (!loader) {
        // With no loader there is nothing to load back, so the host is told directly.
        HostNativeAPI::containerError(errorString, showNativeDialog);
        return;
    }
    loader->LoadBackIntoContainer(
        [errorString, showNativeDialog] { HostNativeAPI::containerError(errorString, showNativeDialog); });
}

std::string Tivra3PrimeX::ReplayFilePath(const std::string& tournamentInstanceEntryId) {
    return FrameworkLinks::UserViewableVideoPath(tournamentInstanceEntryId);
}

}  // namespace Tivra3PrimeAPI
