// Thokk's turn: a swung throw holds the bag until the swing's release and launches it from the hand's resting
// place; a turn whose swing cannot start (no throw animations) goes on after the pre-throw wait instead of hanging.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/opponent_avatar.h"
#include "games/cornhole/world/opponent_clips.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

// The shipped opponent, its throws' weights too (a throw's copy leaves its weight behind).
AITuning Shipped() {
    AITuning ai = ShippedAITuning();
    for (size_t i = 0; i < ai.Throws.size(); ++i) {
        ai.Throws[i].Weight = ShippedAITuning().Throws[i].Weight;
    }
    return ai;
}

// An opponent-first game played from the title on `ai`, up to the opponent's first pre-throw frame.
::testing::AssertionResult ToFirstOpponentThrow(Player& player, const AITuning& ai) {
    // The tuning is read when the game is populated, once PLAY is pressed.
    return PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 2}}), EState::PreOpponentThrow,
                            [&] { World()->aiTuning = &ai; });
}

TEST(CornholeOpponentTurn, ASwungThrowLeavesAtItsReleaseFromTheHandsRestingPlace) {
    Register();
    AITuning ai = Shipped();
    ai.OpponentThrowChance = 1;
    ai.PreAIThrowDuration = 0.05f;  // far shorter than the swing: only the release may launch the bag
    for (OpponentThrowAnimTuning& anim : ai.OpponentThrowAnimTunings) {
        anim.Duration = 1;
    }
    Player player;
    ASSERT_TRUE(ToFirstOpponentThrow(player, ai));
    OpponentJig& jig = *World()->opponentJig;
    EXPECT_TRUE(jig.ThrowAnimPlaying());
    ASSERT_TRUE(jig.AnimatorComp);
    // The hand's resting place, where the animations let the bag go.
    const tivra::Vec3 rest = jig.BagPoint->Parent()->TransformPoint(ai.OpponentThrowAnimTunings[0].ThrowPoint);
    EXPECT_LT(glm::length(jig.BagPoint->Position() - rest), 5.0f) << "the swing begins at rest";
    int released = 0, ended = 0;
    tivra::Vec3 releasedFrom(0);
    World()->Delegates().OpponentThrowAnimBag.Add(&jig, [&] {
        released += 1;
        releasedFrom = jig.BagPoint->Position();
    });
    World()->Delegates().OpponentThrowAnimEnd.Add(&jig, [&] { ended += 1; });
    player.Step(20);  // a third of the swing: wound up, still held
    const std::string clip = jig.AnimatorComp->CurrentState();
    EXPECT_TRUE(clip == "ThrowA" || clip == "ThrowB") << "his animator plays the chosen throw, not " << clip;
    EXPECT_EQ(Controller()->State(), EState::PreOpponentThrow);
    EXPECT_GT(glm::length(jig.BagPoint->Position() - rest), 5.0f) << "the hand swings back with the bag";
    EXPECT_TRUE(jig.BagInHand);
    ASSERT_TRUE(StepUntil(player, EState::LiveOpponentThrow, 1));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(ended, 0);
    EXPECT_LT(glm::length(releasedFrom - rest), 1e-3f) << "the bag leaves from the resting hand";
    EXPECT_FALSE(jig.BagInHand);
    player.Step(40);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(jig.ThrowAnimPlaying());
    EXPECT_EQ(jig.AnimatorComp->CurrentState(), "Idle");
}

// His clips: a throw bends the arm past a quarter turn and back to its rest; a throw that cuts a sad emote short
// throws from his body's rest, not from where the emote had sagged it.
TEST(CornholeOpponentTurn, HisClipsBendTheArmAllTheWayAndAThrowTakesTheBodyFromAnEmote) {
    Register();
    AITuning ai = Shipped();
    ai.OpponentThrowChance = 0;
    Player player;
    ASSERT_TRUE(ToFirstOpponentThrow(player, ai));
    OpponentJig& jig = *World()->opponentJig;
    tivra::SceneObject& model = jig.AnimatorComp->Owner();
    FigureJoint* arm = model.Find("ThrowArm")->GetComponent<FigureJoint>();
    ASSERT_NE(arm, nullptr);
    const tivra::Quat rest = arm->rest;
    ASSERT_TRUE(arm->SetAnimatedValue("Bend", -109));
    const tivra::Quat bent = rest * tivra::EulerDegrees(tivra::Vec3(-109, 0, 0));
    EXPECT_GT(std::fabs(glm::dot(arm->Owner().LocalRotation(), bent)), 0.99999f);

    jig.PlayEmoteAnim({"SadSpin"});
    player.Step(10);
    EXPECT_EQ(jig.AnimatorComp->CurrentState(), "SadSpin");
    EXPECT_LT(model.LocalPosition().y, -5.0f) << "he sags";
    jig.PrepareThrowAnim();
    ASSERT_TRUE(jig.PlayThrowAnim());
    player.Step(2);
    EXPECT_TRUE(jig.ThrowAnimPlaying());
    EXPECT_FLOAT_EQ(model.LocalPosition().y, 0);
    EXPECT_GT(std::fabs(model.LocalRotation().w), 0.99999f);
    for (int frame = 0; frame < 120 && jig.ThrowAnimPlaying(); ++frame) {
        player.Step();
    }
    EXPECT_EQ(jig.AnimatorComp->CurrentState(), "Idle");
    EXPECT_NEAR(arm->bend, 0, 1e-4f);
    EXPECT_GT(std::fabs(glm::dot(arm->Owner().LocalRotation(), rest)), 0.99999f);
}

// The real bag in Thokk's hand is hidden while his figure shows its own; it is seen again as it leaves the hand.
TEST(CornholeOpponentTurn, HisFigureShowsABagInItsHandUntilTheRealOneIsThrown) {
    Register();
    for (const float chance : {1.0f, 0.0f}) {
        SCOPED_TRACE(chance == 1 ? "swung" : "without the swing");
        AITuning ai = Shipped();
        ai.OpponentThrowChance = chance;
        Player player;
        ASSERT_TRUE(ToFirstOpponentThrow(player, ai));
        OpponentJig& jig = *World()->opponentJig;
        OpponentAvatar* avatar = jig.Avatar();
        ASSERT_NE(avatar, nullptr);
        Bag* held = jig.BagInHand.TryGet();
        ASSERT_NE(held, nullptr);
        EXPECT_TRUE(held->meshHidden);
        EXPECT_TRUE(avatar->AnimatedBagShown());
        player.Step(5);
        EXPECT_TRUE(avatar->AnimatedBagShown()) << "the bag stays in his hand through the wind-up";
        ASSERT_TRUE(StepUntil(player, EState::LiveOpponentThrow, 3));
        EXPECT_FALSE(avatar->AnimatedBagShown());
        EXPECT_FALSE(held->meshHidden);
        player.Step(90);
        EXPECT_FALSE(avatar->AnimatedBagShown()) << "the clip's end leaves the hand empty";
    }
}

// The clips' events and the throw state show and hide the hand's bag; the jig's hiding and a bag taken from his
// hand hide it too, and the throw state does nothing on a figure without the avatar.
TEST(CornholeOpponentTurn, TheHandsBagFollowsTheClipsEventsAndTheJigsHiding) {
    Register();
    AITuning ai = Shipped();
    Player player;
    ASSERT_TRUE(ToFirstOpponentThrow(player, ai));
    OpponentJig& jig = *World()->opponentJig;
    OpponentAvatar& avatar = *jig.Avatar();
    tivra::SceneObject& figure = avatar.Owner();
    avatar.AE_DisableAnimatedBagActive();
    EXPECT_FALSE(avatar.AnimatedBagShown());
    OpponentThrowBehaviour::OnStateEnter(figure);
    EXPECT_TRUE(avatar.AnimatedBagShown());
    jig.ForceHideAnimatedBad();
    EXPECT_FALSE(avatar.AnimatedBagShown());
    avatar.AE_EnableAnimatedBagActive();
    OpponentThrowBehaviour::OnStateExit(figure);
    EXPECT_FALSE(avatar.AnimatedBagShown());
    avatar.AE_EnableAnimatedBagActive();
    tivra::SceneObject* bare = figure.CreateChild("Bare");
    OpponentThrowBehaviour::OnStateExit(*bare);
    EXPECT_TRUE(avatar.AnimatedBagShown()) << "only a figure with the avatar has a hand's bag";
    jig.ForgetBag();
    EXPECT_FALSE(avatar.AnimatedBagShown());
}

TEST(CornholeOpponentTurn, WithNoThrowAnimationsTheTurnGoesOnAfterThePreThrowWait) {
    Register();
    AITuning ai = Shipped();
    ai.OpponentThrowChance = 1;
    ai.OpponentThrowAnimTunings.clear();
    Player player;
    ASSERT_TRUE(ToFirstOpponentThrow(player, ai));
    EXPECT_FALSE(World()->opponentJig->ThrowAnimPlaying());
    EXPECT_TRUE(StepUntil(player, EState::LiveOpponentThrow, 2)) << "nothing would ever release the bag";
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
