/*
 * Stands in for the host in the mode's tests. HostSdk owns its helper objects and hands them out
 * by reference or pointer, so whatever the tested code sends to analytics, haptics or the input
 * recorder lands in public lists that a test can read afterwards. Calls that start, score, leave
 * or report an error only raise a counter. The HostSdk must outlive the code that holds any of
 * those references.
 */
#pragma once
// A host's SDK for the tournament mode's tests: records what reaches it and answers the rest plainly.

#include <string>
#include <vector>

#include "sdk/api/tivra3prime.h"
#include "sdk/api/tivra3prime_player_pref_storage.h"
#include "sdk/bridge/app_info.h"
#include "sdk/bridge/global_game_options.h"

namespace TivSuperTournament::Testing {

using namespace Tivra3PrimeAPI;

// Both kinds of event go into one list, so their order relative to each other is kept and the
// prefix tells them apart. The payload is dropped.
struct HostAnalytics : Tivra3PrimeAnalytics {
    void QueueEvent(const std::string& name, tivra::Value) override { events.push_back("event " + name); }
    void QueueGenericEvent(const std::string& name, tivra::Value) override { events.push_back("generic " + name); }
    std::vector<std::string> events;
};

struct NoLoadScreen : ITivra3PrimeLoadScreen {
    void Hide() override {}
    void SetExtraProgress(float) override {}
};

// The status is COMPLETE from the first call, so code that waits for the scores goes straight on
// to these fixed values.
struct NoHighScores : Tivra3PrimeHighScores {
    Tivra3PrimeHighscoresStatus GetStatus() override { return Tivra3PrimeHighscoresStatus::COMPLETE; }
    float GetLifetimeHighscore() override { return 5400; }
    float GetDailyHighscore() override { return 1200; }
};

// Haptics are unsupported until a test sets the flag. Vibrate records its call regardless of
// support or Initialize, so a test can also see a vibration that was not expected.
struct FakeHaptics : Tivra3PrimeHaptics {
    bool AreHapticsSupported() override { return supported; }
    void Initialize() override { initialized = true; }
    void Vibrate(Tivra3VibrationType type) override { vibrations.push_back(type); }
    bool supported = false;
    bool initialized = false;
    std::vector<Tivra3VibrationType> vibrations;
};

struct RecordingIRS : Tivra3PrimeIRS {
    void ReportInput(const std::string& action, const std::string& x, const std::string& y, const std::string& key,
                     const std::string& value) override {
        std::string line = action + " " + x + " " + y;
        // Key and value are added together or not at all: tap, 1, 2 with the key card and no value
        // gives "tap 1 2 card " with a space at the end.
        if (!key.empty() || !value.empty()) {
            line += " " + key + " " + value;
        }
        actions.push_back(line);
    }
    void ReportScoreUpdate(int32_t score) override { scores.push_back(score); }
    std::vector<std::string> actions;
    std::vector<int32_t> scores;
};

// The host's SDK, as far as a round's game reaches it through the wrapper.
struct HostSdk : Tivra3Prime {
    // The getters return references to these two records, so a test can change a field before the
    // game reads it.
    HostSdk() {
        join = tivra::Value::MakeObject();
        join["SKIPEND"] = tivra::Value(0);
        start = tivra::Value::MakeObject();
        start["Seed"] = tivra::Value(99);
    }
    bool IsJoinRecordProvided() override { return true; }
    std::string GetGameId() override { return "tournament-game-id"; }
    std::string GetGameName() override { return "supertournamenttivra3prime"; }
    const GlobalGameOptions& GetGlobalGameOptions() override { return options; }
    const tivra::Value& GetJoinRecord() override { return join; }
    const tivra::Value& GetStartRecord() override { return start; }
    // The callback is never called: a start is counted, and the record is there to read through
    // GetStartRecord.
    void StartGame(StartRecordCallback) override { ++hostStarts; }
    std::shared_ptr<tivra::Bundle> GetLoadedBundle(const std::string&) override { return nullptr; }
    // Completing, aborting and finishing share one counter, which tells how many endings reached
    // the host but not which kind or with what score.
    void CompleteGame(int32_t) override { ++hostScores; }
    void AbortGame(int32_t) override { ++hostScores; }
    void FinishGame(int32_t, std::optional<std::vector<Stat>>, std::optional<std::vector<SubScore>>, bool,
                    std::optional<AchievementStats>) override {
        ++hostScores;
    }
    void ReturnToContainer() override { ++hostReturns; }
    void PlaySameTournamentAgain() override {}
    bool IsFrictionlessReentryAllowed() override { return true; }
    std::string GetFrictionlessReentryPrice(const std::string&) override { return "1.00"; }
    // Both getters return the same generator, so a draw through one moves the sequence of the
    // other.
    Tivra3PrimeRandom& GetRandom() override { return random; }
    Tivra3PrimeRandom& GetUnsafeRandom() override { return random; }
    ITivra3PrimeLoadScreen& GetLoadingScreen() override { return loadScreen; }
    Tivra3PrimeIRS* GetIRS() override { return &irs; }
    Tivra3PrimeSafeDataLocker& GetSafeDataLocker() override { return values; }
    Tivra3PrimeAnalytics& GetAnalytics() override { return analytics; }
    Tivra3PrimeHighScores& GetHighScoreGetter() override { return highScores; }
    Tivra3PrimeHaptics& GetHaptics() override { return haptics; }
    Tivra3PrimeLocalStorage& GetLocalStorage() override { return storage; }
    std::string GetBuildHash() override { return "host"; }
    std::string GetBuildNumber() override { return "1"; }
    const AppInfo& GetAppInfo() override { return appInfo; }
    const TournamentInfo* GetTournamentInfo() override { return nullptr; }
    void OnError(const std::string&, bool) override { ++hostErrors; }

    GlobalGameOptions options;
    tivra::Value join, start;
    Tivra3PrimeRandom random{5};
    NoLoadScreen loadScreen;
    Tivra3PrimeValueStore values;
    HostAnalytics analytics;
    NoHighScores highScores;
    FakeHaptics haptics;
    RecordingIRS irs;
    Tivra3PrimePlayerPrefStorage storage{"round_sdk_test"};
    AppInfo appInfo;
    int hostStarts = 0, hostScores = 0, hostReturns = 0, hostErrors = 0;
};

}  // namespace TivSuperTournament::Testing
