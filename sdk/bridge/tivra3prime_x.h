#pragma once
// The SDK as the host app provides it: one object per launch. It owns the launch's services, receives the join
// record, asks the host for the start record through an enciphered request and seeds the game's stream from
// the answer, submits the enciphered score once, and takes the game back to the container.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/value.h"
#include "engine/scene/tween.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/api/tivra3prime_synced_storage.h"
#include "sdk/bridge/app_info.h"
#include "sdk/bridge/fraud_log_manager.h"
#include "sdk/bridge/tournament_info.h"
#include "sdk/loader/tivra3prime_native_load_screen.h"

namespace TivProto {
class GameData;
}

namespace Tivra3PrimeAPI {

class Tivra3PrimeXAnalytics : public Tivra3PrimeAnalytics {
public:
    void QueueEvent(const std::string& eventName, tivra::Value eventObject) override;
    void QueueGenericEvent(const std::string& eventName, tivra::Value eventObject) override;
    // Adds the launch's tournament data and sends the event to the host.
    static void Send(const std::string& name, tivra::Value eventObject);
};

class Tivra3PrimeXHighScores : public Tivra3PrimeHighScores {
public:
    void init(const tivra::Value* scoreDictionary);
    Tivra3PrimeHighscoresStatus GetStatus() override;
    float GetLifetimeHighscore() override;
    float GetDailyHighscore() override;

    bool initted = false;
    int32_t dailyHighScore = 0;
    int32_t lifetimeHighScore = 0;
};

class Tivra3PrimeX : public Tivra3Prime, public std::enable_shared_from_this<Tivra3PrimeX> {
public:
    Tivra3PrimeX(std::string gameId, std::string gameName, AppInfo appInfo);
    // The debug launcher's form: the join record comes with it.
    Tivra3PrimeX(std::string gameId, std::string gameName, AppInfo appInfo, std::shared_ptr<tivra::Value> joinRecord,
                 const TournamentInfo& tournamentInfo);
    ~Tivra3PrimeX() override;

    void ProvideJoinRecord(std::shared_ptr<tivra::Value> joinRecord, const TournamentInfo& tournamentInfo);
    // A bad start message leaves the game through OnError; one that nobody asked for, or a second one, is ignored.
    void StartGameReady(const std::string& startGameReadyString);
    void ProvideGameSettings(const SyncedStorageBlob* blob) { _localStorage->OnFetch(blob); }
    void InitHaptics();
    void TestEncryptedString(const std::string&) {}
    // Drops the delayed calls of the start record (a reset or a failed launch).
    void CancelScheduledCalls();
    Tivra3PrimeSyncedStorage& SyncedStorage() { return *_localStorage; }
    const std::string& Key() const { return key; }

    // The replay manager's stored video of an entry, when the player may see it.
    static std::string ReplayFilePath(const std::string& tournamentInstanceEntryId);

    bool IsJoinRecordProvided() override { return _joinRecordProvided; }
    std::string GetGameId() override { return _gameId; }
    std::string GetGameName() override { return _gameName; }
    const GlobalGameOptions& GetGlobalGameOptions() override;
    const tivra::Value& GetJoinRecord() override;
    const tivra::Value& GetStartRecord() override { return _startRecord; }
    void StartGame(StartRecordCallback onStartRecordReady) override;
    std::shared_ptr<tivra::Bundle> GetLoadedBundle(const std::string& bundleName) override;
    void CompleteGame(int32_t score) override;
    void AbortGame(int32_t score) override;
    void FinishGame(int32_t score, std::optional<std::vector<Stat>> stats,
                    std::optional<std::vector<SubScore>> subscores, bool aborted,
                    std::optional<AchievementStats> achievementStats) override;
    void ReturnToContainer() override;
    void PlaySameTournamentAgain() override;
    void RequestStartReplayRecording() override;
    bool IsFrictionlessReentryAllowed() override { return false; }
    std::string GetFrictionlessReentryPrice(const std::string&) override { return "0.00"; }
    Tivra3PrimeRandom& GetRandom() override;
    Tivra3PrimeRandom& GetUnsafeRandom() override;
    ITivra3PrimeLoadScreen& GetLoadingScreen() override { return _tivra3PrimeLoadScreen; }
    Tivra3PrimeIRS* GetIRS() override;
    Tivra3PrimeSafeDataLocker& GetSafeDataLocker() override { return _safeDataLocker; }
    Tivra3PrimeAnalytics& GetAnalytics() override { return _analytics; }
    Tivra3PrimeHighScores& GetHighScoreGetter() override { return _highScoresGetter; }
    Tivra3PrimeHaptics& GetHaptics() override { return *_haptics; }
    Tivra3PrimeLocalStorage& GetLocalStorage() override { return *_localStorage; }
    std::string GetBuildHash() override;
    std::string GetBuildNumber() override;
    const AppInfo& GetAppInfo() override { return _appInfo; }
    const TournamentInfo* GetTournamentInfo() override;
    void OnError(const std::string& errorString, bool showNativeDialog) override;

    // The plain score record and the score message; public for the tests and the results panel.
    std::string CreateScoresJson(int32_t score, bool aborted, const std::optional<std::vector<Stat>>& stats,
                                 const std::optional<std::vector<SubScore>>& subscores,
                                 const std::optional<AchievementStats>& achievementStats);
    std::string CreateScoreString(int32_t score, bool aborted, bool final,
                                  const std::optional<std::vector<Stat>>& stats,
                                  const std::optional<std::vector<SubScore>>& subscores,
                                  const std::optional<AchievementStats>& achievementStats);

private:
    void SubmitScore(const std::string& scoreJson);
    void SubmitGameSettings();
    // The game's start callback and the capture start wait on the clock; they belong to this launch only.
    void Schedule(float seconds, std::function<void()> call);
    // The launch is on its way back to the container, or there already (a return, an error or a host reset).
    static bool HasGoneBack();

    std::optional<Tivra3PrimeRandom> _tivra3PrimeRandom;
    std::optional<Tivra3PrimeRandom> _tivra3PrimeJoinRecordRandom;
    Tivra3PrimeLoadScreenX _tivra3PrimeLoadScreen;
    std::string _gameId;
    std::string _gameName;
    std::shared_ptr<TivProto::GameData> gameData;
    AppInfo _appInfo;
    std::optional<TournamentInfo> _tournamentInfo;
    std::shared_ptr<tivra::Value> _joinRecord;
    tivra::Value _startRecord;
    std::unique_ptr<FraudLogManager> _fraudLogManager;
    std::unique_ptr<Tivra3PrimeXIRS> _tivra3PrimeIRS;
    Tivra3PrimeValueStore _safeDataLocker;
    Tivra3PrimeXAnalytics _analytics;
    Tivra3PrimeXHighScores _highScoresGetter;
    std::unique_ptr<Tivra3PrimeHaptics> _haptics;
    std::shared_ptr<Tivra3PrimeSyncedStorage> _localStorage;
    bool _scoreWasSubmitted = false;
    std::string key;
    bool _startGameCalled = false;
    bool _startRecordReceived = false;
    bool _joinRecordProvided = false;
    StartRecordCallback startRecordCallback;
    std::vector<tivra::TweenHandle> scheduled;
};

}  // namespace Tivra3PrimeAPI
