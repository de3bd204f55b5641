// The board's answer to a landing shot: the push, its passing on through the bubbles behind, the recoil and the
// fall of dropped bubbles off the side walls.

#include <algorithm>

#include "games/bubbles/tests/rules_fixture.h"
#include "games/bubbles/world/hit_reaction.h"

namespace Tivra3PrimeBubblePopper {
namespace {

using HitReactionTest = RulesFixture;

glm::vec2 PushOf(const std::vector<std::pair<BubbleId, glm::vec2>>& pushes, BubbleId id) {
    for (const auto& [b, v] : pushes) {
        if (b == id) {
            return v;
        }
    }
    return {0, 0};
}

float Len(glm::vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A shot straight up into a bubble pushes it by the full power; one beside the landing point, which the shot meets
// side on, by a quarter; a bubble behind two pushed ones sums both pushes, and nothing is pushed back at the shot.
TEST_F(HitReactionTest, ThePushFallsOffSideOnAndAddsUpBehind) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int top = Top();
    // Row top - 1 is the landing row: the shot stops under (4, top) ... with a neighbour at (5, top - 1).
    const Cell ahead{4, top}, beside{5, top - 1};
    PlaceBubble(ahead, 0);
    PlaceBubble(beside, 1);
    const Cell land{4, top - 1};
    const glm::vec2 at = B().GridToWorld(land);
    const GridConfigSO& c = match->Config();
    const glm::vec2 up = SafeNormalize(B().GridToWorld(ahead) - at);
    const auto pushes = HitPush(B(), at, up, 1, c);
    const BubbleId a = *B().TryGetBubble(ahead), s = *B().TryGetBubble(beside);
    EXPECT_NEAR(Len(PushOf(pushes, a)), c.InitialHitPower, 1e-4) << "met square on";
    // The side bubble takes the quarter floor and a share of the push through its neighbour above it.
    const glm::vec2 direct = SafeNormalize(B().GridToWorld(beside) - at) * (c.InitialHitPower * 0.25f);
    EXPECT_GT(Len(PushOf(pushes, s)), Len(direct) - 1e-4f);
    // A greased shot pushes with its modifier.
    const auto greased = HitPush(B(), at, up, 0.35f, c);
    EXPECT_NEAR(Len(PushOf(greased, a)), c.InitialHitPower * 0.35f, 1e-4);

    // Two bubbles hit side by side and one behind both: it is pushed once for each path, along the shot, and
    // listed once.
    ClearBoard();
    PlaceBubble({4, top - 2}, 0);
    PlaceBubble({5, top - 2}, 0);
    PlaceBubble({4, top - 1}, 1);
    const glm::vec2 from = B().GridToWorld({4, top - 3}) + glm::vec2(0.25f, 0);
    const auto twice = HitPush(B(), from, {0, 1}, 1, c);
    const BubbleId mid = *B().TryGetBubble({4, top - 1});
    EXPECT_EQ(std::count_if(twice.begin(), twice.end(), [&](const auto& p) { return p.first == mid; }), 1);
    EXPECT_GT(PushOf(twice, mid).y, 0);
    EXPECT_EQ(twice.size(), 3u);
    for (const auto& [b, v] : twice) {
        EXPECT_GE(v.y, -1e-5f) << "no push travels back down towards the shot";
    }
}

// The system keeps each push on its bubble until the shot is resolved: a dropped bubble falls from its push, one
// that stays recoils and is back in its cell an eighth of a second later, and every push is spent.
TEST_F(HitReactionTest, DroppedBubblesFallFromTheirPushAndTheOthersRecoilOnce) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int top = Top();
    const Cell ahead{4, top}, beside{5, top - 1};
    PlaceBubble(ahead, 0);
    PlaceBubble(beside, 1);
    const BubbleId a = *B().TryGetBubble(ahead), s = *B().TryGetBubble(beside);
    Bubble& shot = B().Factory().SpawnBubble(B().GridToWorld({4, top - 1}));
    shot.MoveStarted(SafeNormalize(B().GridToWorld(ahead) - shot.position));
    const MoveEndResult result({Collider::Bubble, ahead}, shot.position, shot.MoveDirection(), 1);
    HitReactionSystem system;
    int dropped = 0;
    system.OnFreeBubbleDropped = [&] { dropped += 1; };
    system.OnBubbleReachedGrid(B(), shot, result);
    ASSERT_EQ(system.HitBubbles().size(), 2u);
    const glm::vec2 pushA = B().Get(a).HitVelocity, pushS = B().Get(s).HitVelocity;
    EXPECT_NEAR(Len(pushA), match->Config().InitialHitPower, 1e-4);
    // The bubble ahead drops; the one beside stays.
    ShotResolution resolution;
    resolution.Floaters = {a};
    resolution.floaterPlaces = {{B().GridToWorld(ahead), 0}};
    system.HandleMoveEndAnimations(B(), resolution);
    EXPECT_TRUE(system.HitBubbles().empty());
    ASSERT_EQ(system.FallingBubbles().size(), 1u);
    EXPECT_EQ(system.FallingBubbles()[0].body.velocity, pushA);
    EXPECT_EQ(B().Get(s).HitVelocity, glm::vec2(0, 0)) << "the push is spent on the recoil";
    ASSERT_EQ(system.Recoils().size(), 1u);
    system.Update(B(), kRecoilSeconds);
    const float reaction = match->Config().ReactionModifier;
    EXPECT_NEAR(system.RecoilOf(s, reaction).x, pushS.x * kRecoilSeconds * reaction, 1e-5);
    system.Update(B(), kRecoilReturnSeconds);
    EXPECT_EQ(system.RecoilOf(s, reaction), glm::vec2(0, 0));
    EXPECT_TRUE(system.Recoils().empty());
    // The fall runs in fixed steps until the bubble passes the losing line, which it crosses once.
    for (int i = 0; i < 2000 && !system.FallingBubbles().empty(); ++i) {
        system.Update(B(), 1.0f / 60);
    }
    EXPECT_TRUE(system.FallingBubbles().empty());
    EXPECT_EQ(dropped, 1);
}

TEST(BubblesHitReaction, ARecoilGoesOutAndIsBackInItsCellAnEighthOfASecondAfterTheLanding) {
    const glm::vec2 push{4, 0};
    EXPECT_EQ(RecoilOffset(push, 0.2f, 0), glm::vec2(0, 0));
    EXPECT_NEAR(RecoilOffset(push, 0.2f, kRecoilSeconds).x, 4 * 0.075f * 0.2f, 1e-6);
    EXPECT_GT(RecoilOffset(push, 0.2f, 0.1f).x, 0);
    EXPECT_EQ(RecoilOffset(push, 0.2f, 0.125f), glm::vec2(0, 0));
}

// A dropped bubble keeps 65 % of its speed off a side wall and cannot meet the same wall again before the other.
TEST(BubblesHitReaction, AFallingBubbleBouncesOffAWallAtTwoThirdsSpeedAndNotTwiceOffTheSame) {
    GridConfigSO c;
    const Frame frame;
    FallingBubble b;
    b.position = {frame.right - 0.6f, 0};
    b.velocity = {10, 0};
    StepFall(b, frame, 0.5f, c);
    EXPECT_EQ(b.lastWall, 1);
    EXPECT_NEAR(b.velocity.x, -10 * c.WallBounceModifier, 1e-4);
    EXPECT_LE(b.position.x, frame.right - 0.5f + 1e-4f);
    // Gravity comes once a step, whatever the step's length.
    EXPECT_NEAR(b.velocity.y, kGravity * c.GravityModifier, 1e-5);
    // Pushed back at the same wall, it passes it: only the other wall may turn it now.
    b.velocity = {10, 0};
    const float x = b.position.x;
    StepFall(b, frame, 0.5f, c);
    EXPECT_GT(b.position.x, x + 0.19f);
    EXPECT_EQ(b.velocity.x, 10);
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
