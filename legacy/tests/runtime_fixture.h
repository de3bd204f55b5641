#pragma once
// A scene with the runtime on its root object "Tivra3Runtime", a fake SDK, and frames of exact milliseconds on
// the virtual clock.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "legacy/runtime.h"
#include "legacy/tests/fake_sdk.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeLegacy::testing {

class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::Time::SetTimeScale(1);
        SingletonHelper::ResetForTests();
        sdk = FakeSdk::Install();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Game");
        tivra::Engine::Get().Scenes().SetActive(scene);
    }

    void TearDown() override {
        tivra::Engine::Get().Reset();
        tivra::Time::SetTimeScale(1);
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    }

    // Builds the scene's extra objects first, so that the runtime finds them, then the runtime.
    Tivra3Runtime& MakeRuntime() {
        runtime = scene->CreateObject(Tivra3Runtime::OBJECT_NAME)->AddComponent<Tivra3Runtime>();
        return *runtime;
    }

    // Moves the virtual wall clock by exactly this many milliseconds, without a frame.
    void Advance(int ms) {
        elapsedMs += ms;
        int64_t now = tivra::Clock::Get().UtcMilliseconds() - tivra::Clock::kVirtualEpoch;
        tivra::Clock::Get().Advance(double(elapsedMs - now) / 1000.0 + 1e-7);
    }

    // One engine frame that took this many milliseconds.
    void Frame(int ms) {
        Advance(ms);
        tivra::Engine::Get().RunFrame(float(ms) / 1000.0f);
    }

    void Frames(int count, int ms = 16) {
        for (int i = 0; i < count; ++i) {
            Frame(ms);
        }
    }

    void Start(tivra::Value startRecord = tivra::Value::MakeObject()) { runtime->StartGame(std::move(startRecord)); }

    std::shared_ptr<FakeSdk> sdk;
    tivra::Scene* scene = nullptr;
    Tivra3Runtime* runtime = nullptr;
    int64_t elapsedMs = 0;
    tivra::LogCapture log;
};

// Collects events of one type.
template <typename E>
struct Recorder {
    std::vector<E> seen;
    void On(const E& event) { seen.push_back(event); }
    void Listen(Tivra3Runtime& runtime, int type) { runtime.AddEventListener(type, {this, &Recorder::On}); }
};

}  // namespace Tivra3PrimeLegacy::testing
