// What a throw in flight answers on the field: a bag through the hole is heard with its owner's sound, any bag
// coming near the board ends the follow camera's chase for either side's throw, and the developer's throw leaves at
// once with no errors and no grade.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/cornhole/physics/bag.h"
#include "games/cornhole/tests/host_fixture.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

// The score change is raised by hand on the world's delegate, so no bag has to fly: the last bag
// in AllBags only lends its owner, which each case sets before raising.
TEST(CornholeThrowEvents, ABagThroughTheHoleIsHeardWithItsOwnersSound) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    CHWorld& w = *World();
    ASSERT_FALSE(Controller()->AllBags.empty());
    Bag& bag = *Controller()->AllBags.back();
    std::vector<std::string> heard;
    w.soundHeard = [&](const std::string& key) { heard.push_back(key); };
    struct Case {
        EOwner owner;
        EScoreState before, after;
        const char* sound;  // none when null
    };
    // The sound belongs to the step into Holed, from NoScore, Board or Floored alike, and the
    // owner picks which one. Leaving the board or landing on it is silent here, and so is Holed to
    // Holed, so a bag already in is not heard twice.
    const Case cases[] = {
        {EOwner::Player, EScoreState::Board, EScoreState::Holed, "BagInHole"},
        {EOwner::Opponent, EScoreState::NoScore, EScoreState::Holed, "ThokkBagInHole"},
        {EOwner::Player, EScoreState::Floored, EScoreState::Holed, "BagInHole"},
        {EOwner::Player, EScoreState::NoScore, EScoreState::Board, nullptr},
        {EOwner::Opponent, EScoreState::Board, EScoreState::Floored, nullptr},
        {EOwner::Player, EScoreState::Holed, EScoreState::Holed, nullptr},
    };
    for (const Case& c : cases) {
        // Emptied for each case, since the check compares the whole list: one sound too many fails
        // as surely as a missing one.
        heard.clear();
        bag.owner = c.owner;
        w.Delegates().BagScoreStateChanged.Raise(tivra::Ref<Bag>(&bag), c.before, c.after);
        if (c.sound) {
            EXPECT_EQ(heard, std::vector<std::string>{c.sound}) << int(c.before) << " -> " << int(c.after);
        } else {
            EXPECT_TRUE(heard.empty()) << int(c.before) << " -> " << int(c.after);
        }
    }
    bag.owner = EOwner::Player;
    // The hook holds a reference to the local list, so it is taken off before that list goes out
    // of scope.
    w.soundHeard = nullptr;
}

TEST(CornholeThrowEvents, TheDevelopersThrowLeavesAtOnceAndABagNearTheBoardEndsTheChase) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    GameController& c = *Controller();
    ThrowData& t = *World()->State().CurrentPlayerThrow.Get();
    // Both errors start away from 0, so the zeros read after the throw show that the injected
    // throw cleared them.
    t.SetAimError(0.3f);
    t.SetPowerError(-0.2f);
    c.InjectThrow();
    player.Step();
    ASSERT_EQ(c.State(), EState::LiveThrow) << "no grade, no pre-throw wait";
    EXPECT_EQ(t.AimError(), 0.0f);
    EXPECT_EQ(t.PowerError(), 0.0f);
    EXPECT_EQ(c.FollowCamState(), EFollowCamState::PreFollow);
    // The camera takes a second frame to go from PreFollow to Follow, and the chase must be on
    // before the event can be seen to end it.
    player.Step();
    ASSERT_EQ(c.FollowCamState(), EFollowCamState::Follow);
    // Another bag than the flying one: any bag near the board counts.
    World()->Delegates().BagNearBoard.Raise(tivra::Ref<Bag>());
    EXPECT_EQ(c.FollowCamState(), EFollowCamState::PostFollow);
}

TEST(CornholeThrowEvents, ABagNearTheBoardEndsTheChaseOfTheOpponentsThrow) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 2}}), EState::LiveOpponentThrow));
    GameController& c = *Controller();
    // The wait is bounded at 300 frames, and the assertion after it tells a chase that began from
    // a wait that ran out.
    for (int frame = 0; frame < 300 && c.FollowCamState() != EFollowCamState::Follow; ++frame) {
        player.Step();
    }
    ASSERT_EQ(c.FollowCamState(), EFollowCamState::Follow);
    // Still the opponent's live throw, so the change that follows comes from the event and not
    // from the turn ending.
    ASSERT_EQ(c.State(), EState::LiveOpponentThrow);
    World()->Delegates().BagNearBoard.Raise(tivra::Ref<Bag>());
    EXPECT_EQ(c.FollowCamState(), EFollowCamState::PostFollow);
}

// A flip turns the held bag over in the hand over a quarter second, from the side it showed to the other.
TEST(CornholeThrowEvents, AFlippedBagTurnsOverInTheHand) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    GameController& c = *Controller();
    c.OnExecuteButtonClicked();
    player.Step(30);
    ASSERT_EQ(c.State(), EState::ThrowIdle);
    Bag& bag = *c.AllBags.back();
    // The bag's own up axis in world space, kept from before the flip as the measure for both
    // later checks.
    const tivra::Vec3 up = bag.Owner().TransformDirection({0, 1, 0});
    c.InjectBagFlip();
    player.Step();
    // The offset runs up to 0 as the bag turns. At -120 it has turned 60 of its 180 degrees, and
    // the cosine of 60 is 0.5, the limit of the dot product below.
    EXPECT_LT(bag.heldRollOffset, -120.0f) << "just begun, it still shows nearly the old side";
    const tivra::Vec3 early = bag.Owner().TransformDirection({0, 1, 0});
    EXPECT_GT(glm::dot(early, up), 0.5f);
    player.Step(20);
    EXPECT_EQ(bag.heldRollOffset, 0.0f);
    // A dot product under -0.9 means more than about 154 degrees from the old up.
    EXPECT_LT(glm::dot(bag.Owner().TransformDirection({0, 1, 0}), up), -0.9f) << "turned over";
}

TEST(CornholeThrowEvents, TheTutorialTakesNoDevelopersThrow) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(AtTheTitle(player));
    ASSERT_TRUE(IntoTheTutorial(player));
    // AimingIdle is the state from which the injected throw leaves in a normal game, so a refusal
    // here is due to the tutorial.
    ASSERT_TRUE(StepUntil(player, EState::AimingIdle, 20));
    Controller()->InjectThrow();
    // Three frames, where a normal game is in LiveThrow after one.
    player.Step(3);
    EXPECT_NE(Controller()->State(), EState::LiveThrow);
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
