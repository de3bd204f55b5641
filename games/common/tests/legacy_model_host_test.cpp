// The shared host of a legacy game's model: the runtime's events of play reach the model through it once each,
// however often it is asked to listen, the end it hears is the one it names, and nothing reaches it once it has
// taken its listeners back or been destroyed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "games/common/world/legacy_model_host.h"
#include "legacy/game_input.h"
#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeCommon {
namespace {

using namespace Tivra3PrimeLegacy;

// Stands in for a game's model: each handler below appends one string, so the order and number of
// events can be compared as a plain list.
struct HeardModel {
    std::vector<std::string> heard;
};

// The template arguments name the model, the event taken as the end, and that event's type. With
// EndOfGameEvent named here, the animation start event that the test also dispatches must leave no
// entry.
class EndOfGameHost : public LegacyModelHost<HeardModel, EndOfGameEvent, Tivra3GameEventsTypes::endOfGameEventType> {
public:
    const std::vector<std::string>& Heard() const { return model.heard; }
    void Listen(Tivra3Runtime& runtime) { ListenOnce(runtime); }
    void Stop(Tivra3Runtime& runtime) { StopListening(runtime); }
    // Left empty so that this override starts no listening; the test picks the moment by calling
    // Listen.
    void OnComponentsInitialized() override {}

protected:
    void GameStarted(const GameStartedEvent&) override { model.heard.push_back("started"); }
    void InputReceived(const InputMessageEvent&) override { model.heard.push_back("input"); }
    // The event's value goes into the text, so the test checks what was carried as well as the
    // arrival: 5000 is heard as "reduced 5000".
    void DurationReduced(const ReduceGameDurationEvent& event) override {
        model.heard.push_back("reduced " + std::to_string(event.ReducedTime));
    }
    void GameEnded(const EndOfGameEvent&) override { model.heard.push_back("ended"); }
};

using LegacyModelHostTest = Tivra3PrimeLegacy::testing::RuntimeFixture;

TEST_F(LegacyModelHostTest, EachEventOfPlayReachesTheModelOnceUntilTheHostLetsGoOrGoes) {
    Tivra3Runtime& runtime = MakeRuntime();
    auto* host = scene->CreateObject("Model")->AddComponent<EndOfGameHost>();
    host->Listen(runtime);
    // The repeat is deliberate: were the handlers registered twice, one play would leave eight
    // entries instead of four.
    host->Listen(runtime);
    tivra::Value record = tivra::Value::MakeObject();
    const InputMessage message(1);
    const auto play = [&] {
        runtime.DispatchEvent(GameStartedEvent(record));
        runtime.DispatchEvent(InputMessageEvent(message));
        runtime.DispatchEvent(ReduceGameDurationEvent(5000));
        runtime.DispatchEvent(EndOfGameAnimationStartEvent(GameEndType::COMPLETE));
        runtime.DispatchEvent(EndOfGameEvent(GameEndType::COMPLETE, nullptr, 0, false));
    };
    play();
    EXPECT_EQ(host->Heard(), (std::vector<std::string>{"started", "input", "reduced 5000", "ended"}))
        << "one of each, and only the end it names";

    host->Stop(runtime);
    play();
    EXPECT_EQ(host->Heard().size(), 4u) << "nothing once it has taken its listeners back";
    host->Listen(runtime);
    host->Listen(runtime);
    play();
    EXPECT_EQ(host->Heard().size(), 8u) << "asked again, it listens again, once";

    // The second host is destroyed after it starts listening but before the next play. Its list is
    // read before StepFrames runs; after that step the test no longer touches the pointer.
    auto* gone = scene->CreateObject("Gone")->AddComponent<EndOfGameHost>();
    gone->Listen(runtime);
    tivra::Destroy(&gone->Owner());
    play();
    EXPECT_TRUE(gone->Heard().empty()) << "passed over from the moment it is destroyed";
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    play();
    // Eight entries stood before the second host came. The play after Destroy and the play after
    // the step add four each, which gives 16, so the first host is undisturbed by the other's end.
    EXPECT_EQ(host->Heard().size(), 16u);
}

}  // namespace
}  // namespace Tivra3PrimeCommon
