/*
 * SetUp installs a RecordingSdk as the process-wide SDK instance, so code under test that asks for
 * the instance reaches plain vectors and maps. The test then reads these back through `sdk`.
 * TearDown takes the instance away again and fails the test if an exception was logged.
 * ScriptedRandom stands apart from the fixture and is passed to code that takes its generator as
 * an argument.
 */
#pragma once
// What the framework's tests share: a virtual clock, a fresh engine with one scene, a test SDK instance with a
// plain value store, a log collector, and a generator whose draws a test scripts.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "framework/debug/tivra3prime_test.h"
#include "sdk/bridge/tournament_info.h"

namespace TivProto::testing {

// Whether a library whose file name holds `name` is mapped into this process.
inline bool Mapped(const std::string& name) {
    // This listing exists on Linux. If it can't be opened the loop doesn't run and the answer is
    // false, the same as for a library that isn't loaded.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The test SDK with recording services: analytics events, telemetry inputs, vibrations and settings.
class RecordingSdk : public Tivra3PrimeTest {
public:
    struct Analytics : Tivra3PrimeAPI::Tivra3PrimeAnalytics {
        std::vector<std::pair<std::string, tivra::Value>> events;
        // Both kinds of event go into one list in call order, so a test can't tell which call
        // queued an entry.
        void QueueEvent(const std::string& name, tivra::Value data) override { events.emplace_back(name, data); }
        void QueueGenericEvent(const std::string& name, tivra::Value data) override { events.emplace_back(name, data); }
    };
    struct Irs : Tivra3PrimeAPI::Tivra3PrimeIRS {
        std::vector<std::vector<std::string>> inputs;
        void ReportInput(const std::string& action, const std::string& x, const std::string& y, const std::string& key,
                         const std::string& value) override {
            inputs.push_back({action, x, y, key, value});
        }
        // Score updates are dropped, so `inputs` holds only reported inputs.
        void ReportScoreUpdate(int32_t) override {}
    };
    struct Storage : Tivra3PrimeAPI::Tivra3PrimeLocalStorage {
        // One map serves every kind and every scope. The scope argument is ignored, so the same
        // key in two scopes is the same entry.
        std::map<std::string, tivra::Value> values;
        bool IsInitialized() override { return true; }
        int32_t GetInt(const std::string& k, int32_t d, Tivra3PrimeAPI::StorageScope) override {
            // The key is checked first because indexing a map adds a missing key, and a mere read
            // would then make it look stored.
            return values.contains(k) ? int32_t(values[k].AsInt()) : d;
        }
        void SetInt(const std::string& k, int32_t v, Tivra3PrimeAPI::StorageScope) override { values[k] = v; }
        float GetFloat(const std::string& k, float d, Tivra3PrimeAPI::StorageScope) override {
            return values.contains(k) ? float(values[k].AsDouble()) : d;
        }
        void SetFloat(const std::string& k, float v, Tivra3PrimeAPI::StorageScope) override { values[k] = v; }
        std::string GetString(const std::string& k, const std::string& d, Tivra3PrimeAPI::StorageScope) override {
            return values.contains(k) ? values[k].AsString() : d;
        }
        void SetString(const std::string& k, const std::string& v, Tivra3PrimeAPI::StorageScope) override {
            values[k] = v;
        }
        void DeleteKey(const std::string& k, Tivra3PrimeAPI::StorageScope) override { values.erase(k); }
    };

    Analytics analytics;
    Irs irs;
    Storage storage;
    std::string gameName = "testgame";
    std::string GetGameName() override { return gameName; }
    // Tests may edit this at any time, since the SDK hands out a pointer to this member and not a
    // copy.
    Tivra3PrimeAPI::TournamentInfo tournament;
    const Tivra3PrimeAPI::TournamentInfo* GetTournamentInfo() override { return &tournament; }
    Tivra3PrimeAPI::Tivra3PrimeAnalytics& GetAnalytics() override { return analytics; }
    Tivra3PrimeAPI::Tivra3PrimeIRS* GetIRS() override { return &irs; }
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage& GetLocalStorage() override { return storage; }
    bool HasEvent(const std::string& name) const {
        for (const auto& e : analytics.events) {
            if (e.first == name) {
                return true;
            }
        }
        return false;
    }
};

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock turns virtual before the engine is reset, so the new scene doesn't start on
        // real time.
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Test");
        sdk = std::make_shared<RecordingSdk>();
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(sdk);
    }
    void TearDown() override {
        // The engine goes first, while the SDK is still installed, so anything that runs during
        // the reset can find an instance. Exceptions logged by the reset are counted below too.
        tivra::Engine::Get().Reset();
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
        EXPECT_EQ(log.Count(tivra::LogLevel::Exception), 0);
    }
    // Frames of `seconds` each, the virtual clock moving with them.
    void Step(int frames = 1, float seconds = 1.0f / 60.0f) { tivra::Engine::Get().StepFrames(frames, seconds); }

    // Owned by the engine, so it must not be used after a reset.
    tivra::Scene* scene = nullptr;
    std::shared_ptr<RecordingSdk> sdk;
    // As a member it exists before SetUp runs and until after TearDown.
    tivra::LogCapture log;
};

// Gives the draws a test lists, and counts them; GetNextRange maps a draw as the seeded generator does.
class ScriptedRandom {
public:
    ScriptedRandom(std::initializer_list<uint32_t> values) : draws(values) {}
    void Push(uint32_t value) { draws.push_back(value); }
    uint32_t GetNext() {
        // Running out is an error and not a default value, so code that draws more often than the
        // test expects is caught.
        if (draws.empty()) {
            throw std::logic_error("no scripted draw left");
        }
        uint32_t v = draws.front();
        draws.pop_front();
        ++used;
        return v;
    }
    // The upper bound is excluded. For 10 to 15 and a draw of 7, d is 5, 7 % 5 is 2 and the result
    // is 12.
    int32_t GetNextRange(int32_t minNum, int32_t maxNum) {
        // Unsigned arithmetic keeps a range wider than int32 from overflowing: the full span gives
        // 4294967295.
        uint32_t d = uint32_t(maxNum) - uint32_t(minNum);
        // An empty or single-value range takes no draw, so a test must not list one for it, and
        // `used` stays the same.
        if (d == 0 || d == 1) {
            return minNum;
        }
        return int32_t(uint32_t(minNum) + GetNext() % d);
    }
    int used = 0;
    // Zero at the end of a test shows that every listed draw was taken.
    size_t Left() const { return draws.size(); }

private:
    std::deque<uint32_t> draws;
};

}  // namespace TivProto::testing
