#pragma once
// A scene with the match-3 model on its root object "Model" and the legacy runtime, a fake SDK, and helpers that
// start a run from record keys, play it in frames of game time and send the view's input messages.

#include <initializer_list>
#include <string>
#include <utility>

#include "games/match3/rules/context.h"
#include "games/match3/rules/model.h"
#include "games/match3/world/model_host.h"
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
        model = &scene->CreateObject(Model::kObjectName)->AddComponent<ModelHost>()->GetModel();
        MakeRuntime();
        world.tour = tour;
        model->SetWorld(&world);
        tivra::Value record = tivra::Value::MakeObject();
        record["Seed"] = 7;
        for (auto& [k, v] : start) {
            record[k] = v;
        }
        ends.seen.clear();
        log.Clear();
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

    // Plays the hint's swap whenever the board rests, until the run ends; returns the swaps sent.
    // Like the view, it acts once the model has said the board rests.
    int PlayByHints(int limitMs = 600000, int everyMs = 200) {
        int swaps = 0;
        int next = 0;
        Recorder<BoardIdleEvent> rests;
        rests.seen.push_back(BoardIdleEvent(false));
        rests.Listen(*runtime, BoardIdleEvent::ID);
        while (ends.seen.empty() && Time() < limitMs) {
            if (Time() >= next && !model->GameIsOver() && model->IsTourComplete && Idle() && !rests.seen.empty()) {
                rests.seen.clear();
                PowerUpModel& powerUps = *Play()._powerUpModel;
                if (powerUps.GetCurrentPowerUpState() == PowerUpState::Ready) {
                    // Spends a ready powerup on the gem in the middle of the board.
                    auto select = std::make_shared<GemSelectInputMessage>();
                    select->Init(GemAt(Constants().BOARD_COLUMNS / 2, 2)->GemID, std::make_shared<PointerEventData>());
                    runtime->Send(select);
                    runtime->Send(std::make_shared<PowerUpPressedInputMessage>());
                    next = Time() + everyMs;
                } else if (auto hint = model->GetHint()) {
                    int dx = hint->SwapDirection == SuggestedSwapDirection::Right  ? 1
                             : hint->SwapDirection == SuggestedSwapDirection::Left ? -1
                                                                                   : 0;
                    int dy = hint->SwapDirection == SuggestedSwapDirection::Up     ? 1
                             : hint->SwapDirection == SuggestedSwapDirection::Down ? -1
                                                                                   : 0;
                    auto message = std::make_shared<GemSwapInputMessage>();
                    message->Init(hint->GemId, dx, dy, std::make_shared<PointerEventData>());
                    runtime->Send(message);
                    ++swaps;
                    next = Time() + everyMs;
                }
            }
            Frame(20);
        }
        return swaps;
    }
    // Errors and exceptions, but for the telemetry's note on an input without a touch (the powerup button's).
    int ErrorLines() const {
        int n = 0;
        for (const auto& line : log.Lines()) {
            bool bad = line.level == tivra::LogLevel::Error || line.level == tivra::LogLevel::Exception;
            n += bad && line.text.find("no pointer event data") == std::string::npos ? 1 : 0;
        }
        return n;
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

    // The model of the ModelHost on the fixture's scene, which the fixture keeps for the whole test.
    Model* model = nullptr;
    TestWorld world;
    Recorder<Tivra3PrimeLegacy::EndOfGameEvent> ends;
};

}  // namespace Tivra3PrimeMatch3::testing
