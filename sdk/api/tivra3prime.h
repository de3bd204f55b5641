#pragma once
// The SDK every game programs against. A game never knows which implementation stands behind it: the host's
// (one per launch), a tournament round's wrapper, or the test double.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/value.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime_random.h"

namespace tivra {
class Bundle;
}

namespace Tivra3PrimeAPI {

class AppInfo;
class TournamentInfo;
struct GlobalGameOptions;

class Tivra3Prime {
public:
    static constexpr const char* VERSION = "1_01";
    static constexpr const char* Tivra3PrimeSuffix = "tivra3prime";

    struct Stat {
        std::string name;
        std::string value;
    };
    struct SubScore {
        std::string name;
        std::string description;
        int32_t value = 0;
    };
    // A game's own achievement record; written into the score record as an object of its fields, in order.
    class AchievementStat {
    public:
        virtual ~AchievementStat() = default;
        virtual tivra::Value Fields() const = 0;
    };
    using AchievementStats = std::vector<std::shared_ptr<const AchievementStat>>;
    using StartRecordCallback = std::function<void(const tivra::Value& startRecord)>;

    Tivra3Prime() = default;
    virtual ~Tivra3Prime() = default;
    Tivra3Prime(const Tivra3Prime&) = delete;
    Tivra3Prime& operator=(const Tivra3Prime&) = delete;

    // The SDK object of the current launch, or empty.
    static std::shared_ptr<Tivra3Prime> Instance();
    static void SetInstance(std::shared_ptr<Tivra3Prime> instance);
    static bool InstanceExists();

    // Raised when the game asks the host for its start record.
    tivra::Event<> OnStartRecordRequested;

    virtual bool IsJoinRecordProvided() = 0;
    virtual std::string GetGameId() = 0;
    virtual std::string GetGameName() = 0;
    virtual const GlobalGameOptions& GetGlobalGameOptions() = 0;
    // A null value before the join record.
    virtual const tivra::Value& GetJoinRecord() = 0;
    // A null value until the start record has arrived.
    virtual const tivra::Value& GetStartRecord() = 0;
    virtual void StartGame(StartRecordCallback onStartRecordReady) = 0;
    virtual std::shared_ptr<tivra::Bundle> GetLoadedBundle(const std::string& bundleName) = 0;
    virtual void CompleteGame(int32_t score) = 0;
    virtual void AbortGame(int32_t score) = 0;
    // Lists may be left out.
    virtual void FinishGame(int32_t score, std::optional<std::vector<Stat>> stats,
                            std::optional<std::vector<SubScore>> subscores, bool aborted,
                            std::optional<AchievementStats> achievementStats) = 0;
    virtual void ReturnToContainer() = 0;
    virtual void PlaySameTournamentAgain() = 0;
    virtual void AddReentryDismissedListener(const std::function<void()>& reentryDismissedListener) {}
    virtual void RequestStartReplayRecording() {}
    virtual bool IsFrictionlessReentryAllowed() = 0;
    virtual std::string GetFrictionlessReentryPrice(const std::string& formatting) = 0;
    // The entry's reproducible generator; the same object on every call.
    virtual Tivra3PrimeRandom& GetRandom() = 0;
    // A second generator, not seeded from the start record.
    virtual Tivra3PrimeRandom& GetUnsafeRandom() = 0;
    virtual ITivra3PrimeLoadScreen& GetLoadingScreen() = 0;
    // nullptr before the join record.
    virtual Tivra3PrimeIRS* GetIRS() = 0;
    virtual Tivra3PrimeSafeDataLocker& GetSafeDataLocker() = 0;
    virtual Tivra3PrimeAnalytics& GetAnalytics() = 0;
    virtual Tivra3PrimeHighScores& GetHighScoreGetter() = 0;
    virtual Tivra3PrimeHaptics& GetHaptics() = 0;
    virtual Tivra3PrimeLocalStorage& GetLocalStorage() = 0;
    virtual std::string GetBuildHash() = 0;
    virtual std::string GetBuildNumber() = 0;
    virtual const AppInfo& GetAppInfo() = 0;
    // nullptr before the join record.
    virtual const TournamentInfo* GetTournamentInfo() = 0;
    virtual void OnError(const std::string& errorString, bool showNativeDialog) = 0;

protected:
    void RaiseOnStartRecordRequested() { OnStartRecordRequested.Raise(); }
};

}  // namespace Tivra3PrimeAPI
