// The frame's layout, which sizes the bubbles to the walls, and the two lines across the board's foot: the losing
// line's colours and pulse, and where the drop line stands, how strong it shows and what its markers take.

#include <gtest/gtest.h>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/bubbles/rules/layout.h"
#include "games/bubbles/tests/rules_fixture.h"
#include "games/bubbles/world/drop_line.h"

namespace Tivra3PrimeBubblePopper {
namespace {

using tivra::Color;

// The expected sizes are the width between the walls divided by 10.5: (11 - 0.5) / 10.5 = 1, (22 -
// 1) / 10.5 = 2 and (8.5 - 0.1) / 10.5 = 0.8.
TEST(BubblesLayoutController, SizesTheBubblesToTheWallsAndHangsTheGridInTheCorner) {
    struct Case {
        float width, wall, size;
    };
    for (const Case c : {Case{11, 0.25f, 1}, Case{22, 0.5f, 2}, Case{8.5f, 0.05f, 0.8f}}) {
        SCOPED_TRACE(c.width);
        GridConfigSO config;
        LayoutController layout;
        // The background stands off the origin so that mirroring shows: at width 11 the right wall
        // is at 1 + 5.375 = 6.375 and the first at -6.375, whereas the background's own left edge
        // would put it at -4.375.
        layout.gridBackground.position = {1, 2};
        layout.gridBackground.size = {c.width, 16};
        layout.SideWalls = {Wall{{0, 0, 3}, {c.wall, 16}}, Wall{{0, 0, 3}, {c.wall, 16}}};
        layout.TopWall.scale = {c.width, 0.5f};
        layout.configSO = &config;
        layout.InitializeSystem();
        EXPECT_TRUE(layout.IsInitialized);
        EXPECT_NEAR(layout.BubbleSize(), c.size, 1e-5);
        EXPECT_NEAR(config.BubbleSize, c.size, 1e-5) << "the grid's configuration keeps the size";
        EXPECT_NEAR(config.BubbleMoveSize(), 0.6f * c.size, 1e-5);
        // The first wall stands mirrored about the origin, the other on the background's right edge.
        EXPECT_NEAR(layout.SideWalls[0].position.x, -(1 + (c.width - c.wall) / 2), 1e-5);
        EXPECT_NEAR(layout.SideWalls[1].position.x, 1 + (c.width - c.wall) / 2, 1e-5);
        EXPECT_FLOAT_EQ(layout.SideWalls[1].position.z, 3) << "the walls keep their depth";
        EXPECT_NEAR(layout.TopWall.position.y, 2 + (16 - 0.5f) / 2, 1e-5);
        EXPECT_FLOAT_EQ(layout.TopWall.position.z, 3);
        const glm::vec3 corner = layout.GridPosition();
        // The cell's centre lies half a wall and half a bubble in from each wall's centre. At
        // width 11 that gives x = -6.375 + 0.625 = -5.75 and y = 9.75 - 0.75 = 9.
        EXPECT_NEAR(corner.x, layout.SideWalls[0].position.x + (c.size + c.wall) / 2, 1e-5);
        EXPECT_NEAR(corner.y, layout.TopWall.position.y - (c.size + 0.5f) / 2, 1e-5);
    }
}

// The frame is 5.25 + 5.25 = 10.5 wide, which gives a size of exactly 1, so the frame and size
// checks allow no tolerance.
TEST(BubblesLayoutController, TheGamesFrameHoldsBubblesOfOne) {
    const LayoutController layout = BoardLayout();
    const Frame f = layout.GetFrame();
    EXPECT_EQ(f.left, -5.25f);
    EXPECT_EQ(f.right, 5.25f);
    EXPECT_EQ(f.top, 6.8f);
    EXPECT_EQ(layout.BubbleSize(), 1.0f);
    EXPECT_EQ(BubbleSizeToFit(f), 1.0f);
    // The top-left cell's centre sits half a bubble inside the frame's corner.
    EXPECT_FLOAT_EQ(layout.GridPosition().x, f.left + 0.5f);
    EXPECT_FLOAT_EQ(layout.GridPosition().y, f.top - 0.5f);
}

// Joins a losing line and a drop line to sprites in a scene of their own. No match exists after
// SetUp, so a test that needs the board has to make one first.
class BubblesLines : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Lines");
        losingSprite = scene.CreateObject("LosingLine")->AddComponent<tivra::SpriteRenderer>();
        lineSprite = scene.CreateObject("DropLine")->AddComponent<tivra::SpriteRenderer>();
        marker = scene.CreateObject("Marker")->AddComponent<tivra::SpriteRenderer>();
        losing.spriteRenderer = tivra::Ref(losingSprite);
        // The index is the state: 0 is the bubble at the line and the last entry is the board with
        // the most room, so the order of the colours matters.
        losing.states = {kRed, kYellow, kBlue};
        losing.pulseColor = kWhite;
        drop.line = tivra::Ref(lineSprite);
        // The drop line sets the losing line's state through this pointer. The losing line is
        // declared before the drop line and so is destroyed after it.
        drop.losingLine = &losing;
        drop.indicators = {tivra::Ref(marker)};
        drop.quotaBackground = [] { return kQuota; };
        drop.speed = 2;
        // The board is looked up at each call, so this can be set before MakeMatch and gives null
        // until there is a match.
        drop.grid = [this]() -> const GameGrid* { return match ? &match->GetBoard() : nullptr; };
        // Reads the member at each call, which lets a test change the hopper's count between two
        // adjustments.
        drop.hopperBubblesCount = [this] { return hopperBubbles; };
    }
    static constexpr Color kRed{1, 0, 0, 1}, kYellow{1, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};
    static constexpr Color kQuota{0.2f, 0.4f, 0.6f, 1};
    // Compares each channel within 1e-4, since eased colours come out of float arithmetic.
    static void ExpectColor(Color got, Color want) {
        EXPECT_NEAR(got.r, want.r, 1e-4);
        EXPECT_NEAR(got.g, want.g, 1e-4);
        EXPECT_NEAR(got.b, want.b, 1e-4);
        EXPECT_NEAR(got.a, want.a, 1e-4);
    }
    tivra::SpriteRenderer* losingSprite = nullptr;
    tivra::SpriteRenderer* lineSprite = nullptr;
    tivra::SpriteRenderer* marker = nullptr;
    LosingLine losing;
    DropLine drop;
    int hopperBubbles = 4;
};

TEST_F(BubblesLines, TheLosingLineEasesToItsStateAndPulsesOnlyAtTheLine) {
    losing.SetState(7, 0.1f);
    EXPECT_EQ(losing.currentState, 2) << "a state past the list is its last";
    losing.Update(0.05f);
    ExpectColor(losing.Shown(), Color(0.5f, 0.5f, 1, 1));  // half way from white
    losing.Update(0.05f);
    ExpectColor(losing.Shown(), kBlue);
    // State 2 is away from the line, so the tween ends with the colour and no pulse follows.
    EXPECT_FALSE(losing.isTweening);

    losing.SetState(-3, 0.1f);
    EXPECT_EQ(losing.currentState, 0);
    losing.Update(0.1f);
    ExpectColor(losing.Shown(), kRed);
    EXPECT_TRUE(losing.isTweening) << "a bubble at the line pulses once the colour is reached";
    // The pulse takes half a second from red to white and as long back, so green stands at 0.5
    // after a quarter second.
    losing.Update(0.25f);
    const Color halfway = losing.Shown();
    EXPECT_NEAR(halfway.g, 0.5f, 1e-4) << "eased in and out: half the way at half the time";
    // Asking for the state it has does not start the pulse again.
    losing.SetState(0, 0.1f);
    EXPECT_TRUE(losing.isTweening);
    // The pulse has now run 0.25 + 0.25 s and is at its white peak. Had the repeated SetState
    // begun it again, the colour would still be short of white.
    losing.Update(0.25f);
    ExpectColor(losing.Shown(), kWhite);
    losing.Update(0.5f);
    ExpectColor(losing.Shown(), kRed);
    // With a duration of zero the colour is there at once, with no Update between.
    losing.SetState(1, 0);
    EXPECT_FALSE(losing.isTweening) << "another state cancels the pulse";
    ExpectColor(losing.Shown(), kYellow);
}

TEST_F(BubblesLines, AnInactiveLosingLineTakesItsColourAtOnce) {
    // The sprite is switched off before SetState, which then skips the 0.1 s ease; even state 0
    // starts no pulse here.
    losingSprite->Owner().SetActive(false);
    losing.SetState(0, 0.1f);
    ExpectColor(losing.Shown(), kRed);
    losing.Update(1);
    EXPECT_FALSE(losing.isTweening);
}

TEST_F(BubblesLines, TheDropLineStandsUnderTheDropAndWarnsWhenItReachesTheLosingLine) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int bottom = B().BottomRowIndex();
    PlaceBubble({3, bottom + 4}, 0);

    // Two rows to drop leave three before losing: the line stands a little under the bubble's foot after the drop.
    drop.TriggerLineAdjust(2, true);
    EXPECT_FALSE(drop.warningState);
    // The bubble at bottom + 4 comes to rest two rows lower, at bottom + 2. Its foot is half a
    // bubble under that cell's centre, and the line stands 0.05 below the foot.
    const float foot = B().GridToWorld({0, bottom + 2}).y - 0.5f;
    EXPECT_NEAR(lineSprite->Owner().LocalPosition().y, foot - 0.05f, 1e-5);
    EXPECT_EQ(losing.currentState, 2);
    ExpectColor(drop.Shown(), Color(1, 1, 1, 0.6f));  // four bubbles in the hopper
    // A step of no time still paints the markers, which take the quota's colour while there is no
    // warning.
    drop.Update(0);
    ExpectColor(marker->color, kQuota);

    // Five rows reach past the losing line: the line stops on it, and the markers take its colour.
    hopperBubbles = 120;
    // False makes the line glide to its new place, where true put it there at once. Only
    // targetPosition changes now; the sprite moves in Update.
    drop.TriggerLineAdjust(5, false);
    EXPECT_TRUE(drop.warningState);
    EXPECT_NEAR(drop.targetPosition.y, B().LosingLineY(), 1e-5);
    drop.Update(0.25f);
    EXPECT_NEAR(lineSprite->Owner().LocalPosition().y, foot - 0.05f - 0.5f, 1e-5) << "it glides at its speed";
    ExpectColor(drop.Shown(), Color(1, 1, 1, 0.3f));
    EXPECT_EQ(losing.currentState, 0);
    ExpectColor(marker->color, losing.Shown());
    // Four seconds at speed 2 allow 8 units of travel, more than is left, so this also shows that
    // the line stops without overshooting.
    for (int i = 0; i < 40; ++i) {
        drop.Update(0.1f);
    }
    EXPECT_NEAR(lineSprite->Owner().LocalPosition().y, B().LosingLineY(), 1e-5) << "and snaps there";

    // No rows to drop: the line is there but unseen.
    drop.TriggerLineAdjust(0, true);
    EXPECT_FLOAT_EQ(drop.Shown().a, 0);
}

TEST_F(BubblesLines, TheDropLineTakesTheQuotasColoursAndFadesWhenHidden) {
    Configure(R"({"GM":"STANDARD","C":3})");
    MakeMatch();
    StartRound();
    drop.TriggerLineAdjust(1, true);
    // The quota's colours are eased in over 0.2 s: the first 0.1 s shows a mix and the second
    // reaches failColor.
    drop.TriggerQuotaFailed();
    drop.Update(0.1f);
    EXPECT_GT(drop.Shown().r - drop.Shown().b, 0.05f) << "on its way to red";
    drop.Update(0.1f);
    ExpectColor(drop.Shown(), drop.failColor);
    drop.TriggerQuotaSucces();
    drop.Update(0.2f);
    ExpectColor(drop.Shown(), drop.successColor);
    // Reload returns the line to white at the hopper's opacity, 0.6 for the fixture's four
    // bubbles, and not to full strength.
    drop.TriggerQuotaReload();
    drop.Update(0.2f);
    ExpectColor(drop.Shown(), Color(1, 1, 1, 0.6f));
    // Hidden is true from the call on, while the fade itself needs updates; the loop gives it half
    // a second.
    drop.TriggerHide();
    EXPECT_TRUE(drop.Hidden());
    for (int i = 0; i < 10; ++i) {
        drop.Update(0.05f);
    }
    EXPECT_FLOAT_EQ(drop.Shown().a, 0);
    EXPECT_FLOAT_EQ(marker->color.a, 0) << "the markers go with it";
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
