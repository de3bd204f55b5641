/*
 * Stands in for the platform with in-memory parts: maps for storage, lists that collect scores,
 * inputs, events and vibrations, and public fields that a test sets to steer the answers. FakeSdk
 * owns the parts and hands out references or pointers to them, so they live only as long as the
 * double does. Starting takes two steps: StartGame queues the callback, and AnswerStart later
 * calls it with whatever startRecord holds by then. CompleteGame and AbortGame both go through
 * FinishGame, so each finished game leaves one Submission.
 */
#pragma once
// A test double of the SDK: records what a game submits and answers the start-record request when told to.

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/app_info.h"
#include "sdk/bridge/global_game_options.h"

namespace Tivra3PrimeLegacy::testing {

// Keeps one map per value type, so the same key can hold an int, a float and a string at once. The
// scope argument is ignored: a key written under one scope is found under every other.
class FakeLocalStorage : public Tivra3PrimeAPI::Tivra3PrimeLocalStorage {
public:
    std::map<std::string, int32_t> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    // While true, the typed getters and setters throw; IsInitialized and DeleteKey go on working.
    bool failing = false;

    bool IsInitialized() override { return true; }
    int32_t GetInt(const std::string& key, int32_t fallback, Tivra3PrimeAPI::StorageScope) override {
        Check();
        auto found = ints.find(key);
        return found == ints.end() ? fallback : found->second;
    }
    void SetInt(const std::string& key, int32_t value, Tivra3PrimeAPI::StorageScope) override {
        // Checked before the map is touched, so a failed write leaves the old value in place.
        Check();
        ints[key] = value;
    }
    float GetFloat(const std::string& key, float fallback, Tivra3PrimeAPI::StorageScope) override {
        Check();
        auto found = floats.find(key);
        return found == floats.end() ? fallback : found->second;
    }
    void SetFloat(const std::string& key, float value, Tivra3PrimeAPI::StorageScope) override {
        Check();
        floats[key] = value;
    }
    std::string GetString(const std::string& key, const std::string& fallback, Tivra3PrimeAPI::StorageScope) override {
        Check();
        auto found = strings.find(key);
        return found == strings.end() ? fallback : found->second;
    }
    void SetString(const std::string& key, const std::string& value, Tivra3PrimeAPI::StorageScope) override {
        Check();
        strings[key] = value;
    }
    void DeleteKey(const std::string& key, Tivra3PrimeAPI::StorageScope) override {
        // The key may be in more than one map, so it is erased from all three; erasing an absent
        // key does nothing.
        ints.erase(key);
        floats.erase(key);
        strings.erase(key);
    }

private:
    void Check() const {
        if (failing) {
            throw std::runtime_error("storage is broken");
        }
    }
};

class FakeIrs : public Tivra3PrimeAPI::Tivra3PrimeIRS {
public:
    std::vector<std::string> inputs;
    std::vector<int32_t> scores;
    void ReportInput(const std::string& action, const std::string& x, const std::string& y, const std::string& key,
                     const std::string& value) override {
        // Joined without escaping: action "tap", x "1", y "2" and two empty strings give
        // "tap,1,2,,". A comma inside an argument would look like a separator.
        inputs.push_back(action + "," + x + "," + y + "," + key + "," + value);
    }
    void ReportScoreUpdate(int32_t score) override { scores.push_back(score); }
};

// Answers straight from its fields. The status starts as COMPLETE, so a test has to set another
// one to act out scores that are not ready.
class FakeHighScores : public Tivra3PrimeAPI::Tivra3PrimeHighScores {
public:
    Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus status = Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE;
    float daily = 0;
    float lifetime = 0;
    Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus GetStatus() override { return status; }
    float GetLifetimeHighscore() override { return lifetime; }
    float GetDailyHighscore() override { return daily; }
};

class FakeAnalytics : public Tivra3PrimeAPI::Tivra3PrimeAnalytics {
public:
    // Both queue methods append here, so the order across them is kept, but not which of the two
    // was called.
    std::vector<std::pair<std::string, tivra::Value>> events;
    void QueueEvent(const std::string& name, tivra::Value object) override { events.emplace_back(name, object); }
    void QueueGenericEvent(const std::string& name, tivra::Value object) override { events.emplace_back(name, object); }
};

class FakeHaptics : public Tivra3PrimeAPI::Tivra3PrimeHaptics {
public:
    std::vector<Tivra3PrimeAPI::Tivra3VibrationType> vibrations;
    bool AreHapticsSupported() override { return true; }
    void Initialize() override {}
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) override { vibrations.push_back(type); }
};

class FakeLoadScreen : public Tivra3PrimeAPI::ITivra3PrimeLoadScreen {
public:
    void Hide() override {}
    void SetExtraProgress(float) override {}
};

// What FinishGame was given, in plain form. A list that was not passed and one passed empty look
// the same here, and of the achievements only the count is kept.
struct Submission {
    int32_t score = 0;
    std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats;
    std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore> subScores;
    bool aborted = false;
    size_t achievements = 0;
};

class FakeSdk : public Tivra3PrimeAPI::Tivra3Prime {
public:
    std::string gameName = "blockstivra3prime";
    tivra::Value joinRecord = tivra::Value::MakeObject();
    tivra::Value startRecord = tivra::Value::MakeObject();
    std::vector<Submission> submissions;
    // Counts the requests made and does not go down when they are answered; pendingStarts holds
    // those still open.
    int startRequests = 0;
    int returns = 0;
    bool reentryAllowed = false;
    // Play again asked of the host, and whether the host refuses it, as today's host does.
    int playAgainRequests = 0;
    bool playAgainRefused = true;
    std::vector<StartRecordCallback> pendingStarts;
    FakeLocalStorage storage;
    Tivra3PrimeAPI::Tivra3PrimeValueStore values;
    FakeIrs irs;
    FakeHighScores highScores;
    FakeAnalytics analytics;
    FakeHaptics haptics;

    // Installs a fresh double as the SDK instance.
    static std::shared_ptr<FakeSdk> Install() {
        // A new double is built instead of the old one being reset, so storage, counters and
        // submissions start out empty. The caller gets the concrete type and can reach the fakes
        // behind the interfaces.
        auto sdk = std::make_shared<FakeSdk>();
        Tivra3Prime::SetInstance(sdk);
        return sdk;
    }

    // Answers every start-record request made so far.
    void AnswerStart() {
        // The list is moved out before the loop, so a callback that calls StartGame again does not
        // change the vector being walked. Its new request waits for the next AnswerStart.
        auto pending = std::move(pendingStarts);
        pendingStarts.clear();
        for (auto& callback : pending) {
            callback(startRecord);
        }
    }

    bool IsJoinRecordProvided() override { return true; }
    std::string GetGameId() override { return "1"; }
    std::string GetGameName() override { return gameName; }
    const Tivra3PrimeAPI::GlobalGameOptions& GetGlobalGameOptions() override { return options; }
    const tivra::Value& GetJoinRecord() override { return joinRecord; }
    // Readable at any time, even while the start request is still unanswered. It returns a
    // reference, so later changes a test makes to startRecord show through it.
    const tivra::Value& GetStartRecord() override { return startRecord; }
    void StartGame(StartRecordCallback callback) override {
        ++startRequests;
        pendingStarts.push_back(std::move(callback));
    }
    std::shared_ptr<tivra::Bundle> GetLoadedBundle(const std::string&) override { return nullptr; }
    // The empty braces are absent optionals, which FinishGame records as empty lists and zero
    // achievements.
    void CompleteGame(int32_t score) override { FinishGame(score, {}, {}, false, {}); }
    void AbortGame(int32_t score) override { FinishGame(score, {}, {}, true, {}); }
    void FinishGame(int32_t score, std::optional<std::vector<Stat>> stats, std::optional<std::vector<SubScore>> subs,
                    bool aborted, std::optional<AchievementStats> achievements) override {
        submissions.push_back({score, stats.value_or(std::vector<Stat>{}), subs.value_or(std::vector<SubScore>{}),
                               aborted, achievements ? achievements->size() : 0});
    }
    void ReturnToContainer() override { ++returns; }
    void PlaySameTournamentAgain() override {
        // Counted before the refusal is thrown, so a test can see that the request was made either
        // way.
        ++playAgainRequests;
        if (playAgainRefused) {
            throw std::runtime_error("no other entry");
        }
    }
    bool IsFrictionlessReentryAllowed() override { return reentryAllowed; }
    std::string GetFrictionlessReentryPrice(const std::string&) override { return "$1.00"; }
    // This getter and the next hand out the same object, so state changed through one shows in the
    // other.
    Tivra3PrimeAPI::Tivra3PrimeRandom& GetRandom() override { return random; }
    Tivra3PrimeAPI::Tivra3PrimeRandom& GetUnsafeRandom() override { return random; }
    Tivra3PrimeAPI::ITivra3PrimeLoadScreen& GetLoadingScreen() override { return loadScreen; }
    Tivra3PrimeAPI::Tivra3PrimeIRS* GetIRS() override { return &irs; }
    // The locker is the values store, which is separate from storage: a key set in one is not
    // found in the other, and the failing flag has no effect here.
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& GetSafeDataLocker() override { return values; }
    Tivra3PrimeAPI::Tivra3PrimeAnalytics& GetAnalytics() override { return analytics; }
    Tivra3PrimeAPI::Tivra3PrimeHighScores& GetHighScoreGetter() override { return highScores; }
    Tivra3PrimeAPI::Tivra3PrimeHaptics& GetHaptics() override { return haptics; }
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage& GetLocalStorage() override { return storage; }
    std::string GetBuildHash() override { return "abc123"; }
    std::string GetBuildNumber() override { return "7"; }
    const Tivra3PrimeAPI::AppInfo& GetAppInfo() override { return appInfo; }
    const Tivra3PrimeAPI::TournamentInfo* GetTournamentInfo() override { return nullptr; }
    void OnError(const std::string&, bool) override {}

private:
    Tivra3PrimeAPI::GlobalGameOptions options;
    Tivra3PrimeAPI::AppInfo appInfo;
    Tivra3PrimeAPI::Tivra3PrimeRandom random{1};
    FakeLoadScreen loadScreen;
};

}  // namespace Tivra3PrimeLegacy::testing
