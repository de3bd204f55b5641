/*
 * Stands in for the SDK so that framework code can run with no host behind it. The value store and
 * the vibrator are members handed out by reference, so a caller's reference is good only while
 * this object lives. An operation the test did not prepare for throws at the point of the call,
 * which shows what the code under test depends on.
 */
#pragma once
// An SDK object for tests and tools: it supports the value store and a silent vibrator (one that reports no
// support and does nothing, so a game that readies its vibrator at start runs under it), and every other
// operation throws NotImplementedError. A game's test derives from it and overrides what it needs.

#include <memory>
#include <stdexcept>

#include "sdk/api/tivra3prime.h"

namespace TivProto {

// Being a std::logic_error, it is also caught by handlers for that type. The stub store throws a
// plain std::logic_error for a value of another kind, so catching this type tells the two apart.
class NotImplementedError : public std::logic_error {
public:
    NotImplementedError() : std::logic_error("The method or operation is not implemented.") {}
};

class Tivra3PrimeTest : public Tivra3PrimeAPI::Tivra3Prime {
public:
    Tivra3PrimeTest();
    // The locker must not be null, since GetSafeDataLocker dereferences it unchecked. Sharing it
    // lets a test fill the store beforehand and look into it afterwards.
    explicit Tivra3PrimeTest(std::shared_ptr<Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker> locker);

    // Code that sees true here may go on to ask for the join record, so a test running such code
    // has to override GetJoinRecord, which throws here.
    bool IsJoinRecordProvided() override { return true; }
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& GetSafeDataLocker() override { return *_safeDataLocker; }

    std::string GetGameId() override { throw NotImplementedError(); }
    std::string GetGameName() override { throw NotImplementedError(); }
    const Tivra3PrimeAPI::GlobalGameOptions& GetGlobalGameOptions() override { throw NotImplementedError(); }
    const tivra::Value& GetJoinRecord() override { throw NotImplementedError(); }
    const tivra::Value& GetStartRecord() override { throw NotImplementedError(); }
    void StartGame(StartRecordCallback) override { throw NotImplementedError(); }
    std::shared_ptr<tivra::Bundle> GetLoadedBundle(const std::string&) override { throw NotImplementedError(); }
    void CompleteGame(int32_t) override { throw NotImplementedError(); }
    void AbortGame(int32_t) override { throw NotImplementedError(); }
    void FinishGame(int32_t, std::optional<std::vector<Stat>>, std::optional<std::vector<SubScore>>, bool,
                    std::optional<AchievementStats>) override {
        throw NotImplementedError();
    }
    void ReturnToContainer() override { throw NotImplementedError(); }
    void PlaySameTournamentAgain() override { throw NotImplementedError(); }
    bool IsFrictionlessReentryAllowed() override { throw NotImplementedError(); }
    std::string GetFrictionlessReentryPrice(const std::string&) override { throw NotImplementedError(); }
    Tivra3PrimeAPI::Tivra3PrimeRandom& GetRandom() override { throw NotImplementedError(); }
    Tivra3PrimeAPI::Tivra3PrimeRandom& GetUnsafeRandom() override { throw NotImplementedError(); }
    Tivra3PrimeAPI::ITivra3PrimeLoadScreen& GetLoadingScreen() override { throw NotImplementedError(); }
    Tivra3PrimeAPI::Tivra3PrimeIRS* GetIRS() override { throw NotImplementedError(); }
    Tivra3PrimeAPI::Tivra3PrimeAnalytics& GetAnalytics() override { throw NotImplementedError(); }
    Tivra3PrimeAPI::Tivra3PrimeHighScores& GetHighScoreGetter() override { throw NotImplementedError(); }
    Tivra3PrimeAPI::Tivra3PrimeHaptics& GetHaptics() override { return _haptics; }
    // Code that saves settings through the SDK instance, such as the setters of CustomCursor,
    // needs an override of this one.
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage& GetLocalStorage() override { throw NotImplementedError(); }
    std::string GetBuildHash() override { throw NotImplementedError(); }
    std::string GetBuildNumber() override { throw NotImplementedError(); }
    const Tivra3PrimeAPI::AppInfo& GetAppInfo() override { throw NotImplementedError(); }
    const Tivra3PrimeAPI::TournamentInfo* GetTournamentInfo() override { throw NotImplementedError(); }
    void OnError(const std::string&, bool) override { throw NotImplementedError(); }

private:
    // Keeps no state, so its calls may come in any order and number, with or without Initialize.
    class SilentHaptics : public Tivra3PrimeAPI::Tivra3PrimeHaptics {
    public:
        bool AreHapticsSupported() override { return false; }
        void Initialize() override {}
        void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType) override {}
    };
    std::shared_ptr<Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker> _safeDataLocker;
    SilentHaptics _haptics;
};

}  // namespace TivProto
