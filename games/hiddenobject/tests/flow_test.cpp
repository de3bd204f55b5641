// The flow's machine through whole entries: its states follow one another from the menu to the return to the
// host, each switched on exactly while it is current, and the end of a game takes the road its reason asks for.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/hiddenobject/tests/host_fixture.h"
#include "games/hiddenobject/world/game_states.h"

namespace Tivra3PrimeHiddenObject {
namespace {

using namespace Testing;
using Tivra3PrimeAPI::Testing::Player;

struct HiddenFlow : ::testing::Test {
    void SetUp() override { Register(); }
};

HiddenWorld& W() {
    return *Find<HiddenWorld>();
}

std::string NameOf(const IState* state) {
    if (!state) {
        return "none";
    }
    if (dynamic_cast<const WaitForJoinRecordState*>(state)) {
        return "join";
    }
    if (dynamic_cast<const MenuState*>(state)) {
        return "menu";
    }
    if (dynamic_cast<const InitializeGameState*>(state)) {
        return "setup";
    }
    if (dynamic_cast<const GamePlayState*>(state)) {
        return "play";
    }
    if (dynamic_cast<const OutroSequenceState*>(state)) {
        return "outro";
    }
    if (dynamic_cast<const DeinitializeGameState*>(state)) {
        return "teardown";
    }
    if (dynamic_cast<const SummaryState*>(state)) {
        return "summary";
    }
    return "other";
}

// Watches the machine frame by frame: the states it went through, in order, and whether any state other than the
// current one was ever switched on.
struct FlowWatch {
    std::vector<std::string> seen;
    int strayStates = 0;

    void Look() {
        HiddenObjectStateMachine* machine = W().Machine();
        ASSERT_NE(machine, nullptr);
        const IState* current = machine->CurrentState();
        for (const IState* state : machine->AvailableStates()) {
            const auto* component = dynamic_cast<const MonoState*>(state);
            strayStates += component && component->Enabled() != (state == current);
        }
        const std::string name = NameOf(current);
        if (seen.empty() || seen.back() != name) {
            seen.push_back(name);
        }
    }
    template <typename F>
    bool StepUntil(Player& player, double seconds, F condition) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            Look();
            if (condition()) {
                return true;
            }
            player.Step(1);
        }
        Look();
        return condition();
    }
};

// An aborted game goes from play to the outro in the frame it ends, without the end's show; a tap on the skip
// overlay during the outro's wait moves on at once and the wait does not fire again; SUBMIT (once, however often
// it is pressed) returns to the host half a second later. The states are on exactly while current all the way.
TEST_F(HiddenFlow, AnAbortedGameSkipsTheEndShowAndEveryStateRunsOnlyWhileCurrent) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage().SetInt(MenuState::tutorialKey, 1,
                                                                      Tivra3PrimeAPI::StorageScope::None);
    HiddenWorld& w = W();
    // A state type the machine does not hold changes nothing.
    w.Machine()->ChangeToState<BaseState>();
    FlowWatch watch;
    watch.StepUntil(player, 1, [] { return false; });
    EXPECT_EQ(watch.seen, std::vector<std::string>{"menu"});
    w.StartPressed();
    ASSERT_TRUE(watch.StepUntil(player, 60, [&] { return w.flow.RoundInProgress.Value(); }));

    w.AbortPressed();
    watch.Look();
    EXPECT_EQ(w.flow.EndReason.Value(), int(EndReason::Abort));
    EXPECT_EQ(NameOf(w.Machine()->CurrentState()), "outro") << "no end show for an aborted game";
    auto* outro = w.GetState<OutroSequenceState>();
    ASSERT_TRUE(outro->Waiting());
    player.Step(2);
    w.SkipPressed();
    EXPECT_FALSE(outro->Waiting());
    ASSERT_TRUE(watch.StepUntil(player, 5, [&] { return NameOf(w.Machine()->CurrentState()) == "summary"; }));
    // Long past the outro's wait, nothing goes back to the tear-down.
    watch.StepUntil(player, 3, [] { return false; });
    ASSERT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_TRUE(player.Score()["aborted"].AsString() == "True" || player.Score()["aborted"].BoolOr(false));

    w.SubmitPressed();
    w.SubmitPressed();
    watch.StepUntil(player, 0.4, [] { return false; });
    EXPECT_TRUE(player.Called("returnToContainer").empty()) << "the return waits half a second";
    // The tear-down's steps take no frame: the skip lands on the summary at once.
    EXPECT_EQ(watch.seen, (std::vector<std::string>{"menu", "setup", "play", "outro", "summary"}));
    EXPECT_EQ(watch.strayStates, 0);
    // The world goes with the scene once the host has the screen back.
    EXPECT_TRUE(player.Until("returnToContainer", 2));
    EXPECT_EQ(player.Called("returnToContainer").size(), 1u);
}

// A game the clock ends starts the end's show in the frame it ends (only a paying entry waits on its meter first),
// goes to the outro as the show is over, and is handed over as not aborted.
TEST_F(HiddenFlow, ATimedOutGameShowsItsEndAtOnceAndIsNotAborted) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"T", "8"}})));
    Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage().SetInt(MenuState::tutorialKey, 1,
                                                                      Tivra3PrimeAPI::StorageScope::None);
    HiddenWorld& w = W();
    player.Step(10);
    w.StartPressed();
    FlowWatch watch;
    ASSERT_TRUE(watch.StepUntil(player, 90, [&] { return w.flow.EndReason.Value() != 0; }));
    EXPECT_EQ(w.flow.EndReason.Value(), int(EndReason::Timeout));
    int frames = 0;
    while (NameOf(w.Machine()->CurrentState()) == "play" && frames < 600) {
        player.Step(1);
        ++frames;
    }
    const int show = int(w.tuning->endSequenceDuration * 60);
    EXPECT_NEAR(frames, show, 2) << "the end's show, and nothing before it";
    ASSERT_TRUE(watch.StepUntil(player, 10, [&] { return !player.Called("scoreUpdate").empty(); }));
    EXPECT_FALSE(player.Score()["aborted"].AsString() == "True" || player.Score()["aborted"].BoolOr(false));
    EXPECT_EQ(watch.strayStates, 0);
}

}  // namespace
}  // namespace Tivra3PrimeHiddenObject
