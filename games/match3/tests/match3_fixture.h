#pragma once
// A scene with the match-3 model on its root object "Model" and the legacy runtime, a fake SDK, and helpers that
// start a run from record keys, play it in frames of game time and send the view's input messages.

#include <initializer_list>
#include <string>
#include <utility>

#include "games/match3/rules/model.h"
#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeMatch3::testing {

using Tivra3PrimeLegacy::testing::Recorder;

// A world with or without the first-game tour.
class TestWorld : public ModelWorld {
public:
    bool tour = false;
    bool HasFirstGameTour() const override { return tour; }
};

class Match3Fixture : public Tivra3PrimeLegacy::testing::RuntimeFixture {
protected:
    using Keys = std::initializer_list<std::pair<const char*, tivra::Value>>;

    // Join keys, then start keys (the seed is 7 unless given).
    void StartGame(Keys join, Keys start, bool tour = false) {
        sdk->gameName = "match3tivra3prime";
        for (auto& [k, v] : join) {
            sdk->joinRecord[k] = v;
        }
        model = scene->CreateObject(Model::OBJECT_NAME)->AddComponent<Model>();
        MakeRuntime();
        world.tour = tour;
        model->SetWorld(&world);
        tivra::Value record = tivra::Value::MakeObject();
        record["Seed"] = 7;
        for (auto& [k, v] : start) {
            record[k] = v;
        }
        ends.Listen(*runtime, Tivra3PrimeLegacy::Tivra3GameEventsTypes::endOfGameEventType);
        Start(std::move(record));
    }

    // Frames of 20 ms until the game time reaches `ms` (or the run has ended and `untilEnd`).
    void PlayUntil(int ms) {
        while (Time() < ms) {
            Frame(20);
        }
    }
    void PlayToEnd(int limitMs = 400000) {
        while (ends.seen.empty() && Time() < limitMs) {
            Frame(20);
        }
    }
    int Time() { return runtime->GetScheduler().GetCurrentTime(); }
    GameplayModel& Play() { return model->Gameplay(); }
    BoardModel& TheBoard() { return *model->Gameplay()._board; }
    GemModel* GemAt(int x, int y) { return TheBoard().GetSpace(x, y)->Gem; }
    bool Idle() { return TheBoard().IsIdle(); }
    void WaitIdle() {
        for (int i = 0; i < 1000 && !(Idle() && ends.seen.empty() && Time() > 2600); ++i) {
            Frame(20);
        }
    }

    void Swap(int x, int y, int dx, int dy) {
        auto message = std::make_shared<GemSwapInputMessage>();
        message->Init(GemAt(x, y)->GemID, dx, dy, std::make_shared<PointerEventData>());
        runtime->Send(message);
        Frame(20);
    }
    void Send(std::shared_ptr<Tivra3PrimeLegacy::InputMessage> message) {
        runtime->Send(std::move(message));
        Frame(20);
    }

    int SubmittedScore() const { return sdk->submissions.empty() ? -1 : sdk->submissions[0].score; }
    std::string KeyStat(const std::string& name) const {
        for (const auto& s : sdk->submissions.at(0).stats) {
            if (s.name == name) {
                return s.value;
            }
        }
        return "";
    }
    int SubScore(const std::string& name) const {
        for (const auto& s : sdk->submissions.at(0).subScores) {
            if (s.name == name) {
                return s.value;
            }
        }
        return -1;
    }

    Model* model = nullptr;
    TestWorld world;
    Recorder<Tivra3PrimeLegacy::EndOfGameEvent> ends;
};

}  // namespace Tivra3PrimeMatch3::testing
