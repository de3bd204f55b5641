#pragma once
// The derby's play on its own: a test SDK's value store behind the name-correcting adapter, the timers on a scene
// object, the configuration from a join and a start record, the seeded stream, and a recorder of what the play
// loop shows. Frames step the engine's virtual clock; a small component drives the play loop from them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/tests/framework_fixture.h"
#include "games/homerun/game/config.h"
#include "games/homerun/game/corrected_store.h"
#include "games/homerun/game/play_loop.h"

namespace Tivra3PrimeBaseball::testing {

struct Recorder : PlayView {
    std::vector<std::vector<std::string>> reports;
    std::vector<std::pair<FlyoutKind, std::string>> flyouts;
    std::vector<std::string> counts, sounds;
    std::vector<int> scores;
    std::vector<VibrationType> vibrations;
    bool roundEnded = false;
    // Every player out of the camera's sight.
    bool offScreen = false;
    bool IsOffScreen(int, tivra::Vec3) const override { return offScreen; }
    void Flyout(FlyoutKind kind, const std::string& text, int, FlyoutStyle) override {
        flyouts.emplace_back(kind, text);
    }
    void Report(const std::string& a, const std::string& k, const std::string& v) override {
        reports.push_back({a, k, v});
    }
    void Count(const std::string& key) override { counts.push_back(key); }
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    // Each looping sound started and stopped, in order ("+name", "-name").
    std::vector<std::string> loopLog;
    std::map<int, std::string> loopNames;
    int PlayLoopingSound(const std::string& name) override {
        loopLog.push_back("+" + name);
        loopNames[int(loopNames.size()) + 1] = name;
        return int(loopNames.size());
    }
    void StopLoopingSound(int handle) override {
        if (loopNames.contains(handle)) {
            loopLog.push_back("-" + loopNames[handle]);
        }
    }
    void ScoreShown(int score) override { scores.push_back(score); }
    void Vibrate(VibrationType type) override { vibrations.push_back(type); }
    void RoundEndBegan(EndGameType) override { roundEnded = true; }
    std::string Translate(const std::string& key) override {
        if (key == "Streak" || key == "GS Streak" || key == "TimeFlyout") {
            return key + " {0}";
        }
        return key;
    }
    bool Reported(const std::string& action, const std::string& key, const std::string& value) const {
        for (const auto& r : reports) {
            if (r[0] == action && r[1] == key && r[2] == value) {
                return true;
            }
        }
        return false;
    }
};

// Steps the play loop with the frames.
class LoopDriver : public tivra::Component {
public:
    // The fixture's loop: the fixture clears this before it ends the loop.
    PlayLoop* loop = nullptr;

protected:
    void OnUpdate() override {
        if (loop) {
            loop->Update(tivra::Time::DeltaTime());
        }
    }
    void OnLateUpdate() override {
        if (loop) {
            loop->LateUpdate();
        }
    }
};

// The timers reach the value store through the game's root, as in the game: its adapter.
class TestRoot : public Tivra3PrimeAppKit::AppRoot {
public:
    // The fixture's adapter, which stands for the whole test.
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* store = nullptr;
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* ValueStore() const override { return store; }
};

class DerbyTest : public TivProto::testing::FrameworkTest {
protected:
    // A record of key-value pairs as the hosts send them.
    static tivra::Value Record(std::initializer_list<std::pair<const char*, tivra::Value>> pairs) {
        tivra::Value v = tivra::Value::MakeObject();
        for (const auto& [k, value] : pairs) {
            v[k] = value;
        }
        return v;
    }
    // The launch's plain value store, as the host keeps it: each kind of value by its own names.
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& SdkStore() { return valueStore; }
    HVSCorrectedSafeDataLocker& Store() {
        if (!adapter) {
            adapter = std::make_unique<HVSCorrectedSafeDataLocker>(SdkStore());
        }
        return *adapter;
    }
    // The configuration and the tuning from the two records, the stream seeded.
    void Configure(tivra::Value start = Record({}), tivra::Value join = Record({}), uint32_t seed = 7) {
        config = std::make_unique<GameDataLocker>(join);
        config->OverrideStartRecordDefaults(start);
        random = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(seed);
        global = std::make_unique<GlobalConfig>(Store());
        global->Load(start, random.get(), config->Mode());
    }
    // The play loop made and begun, driven by the frames.
    void Begin() {
        tivra::SceneObject* object = scene->CreateObject("Play");
        auto* root = object->AddComponent<TestRoot>();
        root->store = &Store();
        timers = object->AddComponent<Tivra3PrimeAppKit::SafeTimerManager>();
        timers->SetSystemManager(root);
        loop = std::make_unique<PlayLoop>(SdkStore(), Store(), *timers, random.get(), *config, view);
        object->AddComponent<LoopDriver>()->loop = loop.get();
        loop->Begin();
    }
    void TearDown() override {
        if (loop) {
            scene->Find("Play")->GetComponent<LoopDriver>()->loop = nullptr;
        }
        loop.reset();
        FrameworkTest::TearDown();
    }
    // Frames until the condition holds; false after `seconds` of them.
    template <typename Condition>
    bool StepUntil(Condition condition, float seconds = 30) {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            if (condition()) {
                return true;
            }
            Step();
        }
        return condition();
    }

    Tivra3PrimeAPI::Tivra3PrimeValueStore valueStore;
    std::unique_ptr<HVSCorrectedSafeDataLocker> adapter;
    std::unique_ptr<GameDataLocker> config;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> random;
    std::unique_ptr<GlobalConfig> global;
    // A component of the newest play object in the fixture's scene, which stands until the test ends.
    Tivra3PrimeAppKit::SafeTimerManager* timers = nullptr;
    Recorder view;
    std::unique_ptr<PlayLoop> loop;
};

}  // namespace Tivra3PrimeBaseball::testing
