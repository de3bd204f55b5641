#pragma once
// The SDK a round's game sees: it plays an ordinary game of the catalogue, which programs against the SDK and knows
// nothing of tournaments. The wrapper gives it the round's seed and records (with the tournament switches set),
// takes its score for the tournament once, drops its input telemetry, lets three generic analytics events through,
// and hands the round back to the tournament instead of the host.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "sdk/api/tivra3prime.h"
#include "tournament/mode/client_states.h"

namespace TivSuperTournament {

// What the wrapper needs of the tournament around it.
class RoundSdkOwner {
public:
    virtual ~RoundSdkOwner() = default;
    virtual EConnectionState ConnectionState() const = 0;
    virtual void ScoreChanged(std::int32_t score) = 0;
    virtual void HandleSubmitScore(std::int32_t score) = 0;
    virtual void HandleAchievements(const std::vector<std::string>& statsJson) = 0;
    // The round's game goes back: false when the tournament refuses (it is leaving, or already returning).
    virtual bool HandleReturnToContainerPre() = 0;
    // Unloads the round's game by its name, then runs afterUnload.
    virtual void UnloadRoundGame(std::function<void()> afterUnload) = 0;
    virtual void GameUnloaded() = 0;
    virtual void OnPrimeError(const std::string& error) = 0;
    // Where the wrapper's delayed start and its wait for the link run.
    virtual tivra::Component& RoutineOwner() = 0;
};

class Tivra3PrimeSuperTournament : public Tivra3PrimeAPI::Tivra3Prime {
public:
    // The game's records are copies made for this round; the host's SDK stays untouched during it.
    Tivra3PrimeSuperTournament(std::shared_ptr<Tivra3PrimeAPI::Tivra3Prime> primeInstanceHigh, RoundSdkOwner& owner,
                               tivra::Value joinRecord, tivra::Value startRecord, std::string gameName);
    ~Tivra3PrimeSuperTournament() override;

    bool IsJoinRecordProvided() override { return true; }
    std::string GetGameId() override { return gameID; }
    std::string GetGameName() override { return gameName; }
    const Tivra3PrimeAPI::GlobalGameOptions& GetGlobalGameOptions() override;
    const tivra::Value& GetJoinRecord() override { return joinRecord; }
    const tivra::Value& GetStartRecord() override { return startRecord; }
    void StartGame(StartRecordCallback onStartRecordReady) override;
    std::shared_ptr<tivra::Bundle> GetLoadedBundle(const std::string& bundleName) override;
    void CompleteGame(int32_t score) override;
    void AbortGame(int32_t score) override;
    void FinishGame(int32_t score, std::optional<std::vector<Stat>> stats,
                    std::optional<std::vector<SubScore>> subscores, bool aborted,
                    std::optional<AchievementStats> achievementStats) override;
    void ReturnToContainer() override;
    void PlaySameTournamentAgain() override;
    bool IsFrictionlessReentryAllowed() override { return false; }
    std::string GetFrictionlessReentryPrice(const std::string& formatting) override;
    Tivra3PrimeAPI::Tivra3PrimeRandom& GetRandom() override;
    Tivra3PrimeAPI::Tivra3PrimeRandom& GetUnsafeRandom() override;
    Tivra3PrimeAPI::ITivra3PrimeLoadScreen& GetLoadingScreen() override {
        return primeInstanceHigh->GetLoadingScreen();
    }
    Tivra3PrimeAPI::Tivra3PrimeIRS* GetIRS() override;
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& GetSafeDataLocker() override {
        return primeInstanceHigh->GetSafeDataLocker();
    }
    Tivra3PrimeAPI::Tivra3PrimeAnalytics& GetAnalytics() override;
    Tivra3PrimeAPI::Tivra3PrimeHighScores& GetHighScoreGetter() override {
        return primeInstanceHigh->GetHighScoreGetter();
    }
    Tivra3PrimeAPI::Tivra3PrimeHaptics& GetHaptics() override { return primeInstanceHigh->GetHaptics(); }
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage& GetLocalStorage() override { return primeInstanceHigh->GetLocalStorage(); }
    std::string GetBuildHash() override;
    std::string GetBuildNumber() override;
    const Tivra3PrimeAPI::AppInfo& GetAppInfo() override { return primeInstanceHigh->GetAppInfo(); }
    const Tivra3PrimeAPI::TournamentInfo* GetTournamentInfo() override {
        return primeInstanceHigh->GetTournamentInfo();
    }
    void OnError(const std::string& errorString, bool showNativeDialog) override;

    bool ScoreWasSubmitted() const { return scoreWasSubmitted; }

    // The only generic events of a round's game that reach the host.
    static const std::set<std::string>& GenericEventsFilter();

private:
    void Submit(std::int32_t score, const std::optional<AchievementStats>& achievements, const char* refusal);
    void FinishStart(StartRecordCallback onStartRecordReady);

    std::shared_ptr<Tivra3PrimeAPI::Tivra3Prime> primeInstanceHigh;
    RoundSdkOwner& owner;
    tivra::Value joinRecord;
    tivra::Value startRecord;
    std::string gameID;
    std::string gameName;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> random;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> unsafeRandom;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeIRS> irs;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeAnalytics> analytics;
    bool scoreWasSubmitted = false;
    bool isWaitingToReturnToContainer = false;
    bool handedBack = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace TivSuperTournament
