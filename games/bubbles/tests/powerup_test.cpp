// The powerups on a shot: the bomb's blast, the lightning's strike, the wild bubble's colour, the grease's slide
// and the levels they report when they stack.

#include <set>

#include "games/bubbles/tests/rules_fixture.h"
#include "games/bubbles/world/board_view.h"

namespace Tivra3PrimeBubblePopper {
namespace {

using PowerupTest = RulesFixture;

TEST_F(PowerupTest, ABombBlastsEveryBubbleWithinItsRadiusWhateverItsColour) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    FillRows(4);
    const int top = Top();
    const size_t before = B().Store().size();
    const std::optional<BubbleId> shot = match->CurrentBubble(true);
    ASSERT_TRUE(shot);
    B().OverrideColor(*shot, match->Config().GetPowerupDefinition(EPowerup::Bomb)->Id, true);
    EXPECT_EQ(Apply(*shot, EPowerup::Bomb), 1);
    std::vector<float> shakes;
    match->events.shake = [&](EPowerup, float strength) { shakes.push_back(strength); };
    // Under the middle of the block: the shot attaches below row top-3 and takes its neighbours with it.
    ShootAt({4, top - 4});
    // Radius 1: the shot and the two it touches above (the row under is empty), and whatever hung only from them.
    const size_t left = B().Store().size();
    EXPECT_LE(left, before - 2);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_FLOAT_EQ(shakes[0], 0.15f);
    // A second bomb on one bubble makes radius 2 and reports level 2; its shake is 2 x 2 x 0.15.
    const std::optional<BubbleId> next = match->CurrentBubble(true);
    ASSERT_TRUE(next);
    B().OverrideColor(*next, match->Config().GetPowerupDefinition(EPowerup::Bomb)->Id, true);
    Apply(*next, EPowerup::Bomb);
    EXPECT_EQ(Apply(*next, EPowerup::Bomb), 2);
    EXPECT_EQ(B().Get(*next).PowerupLevel(), 2);
}

TEST_F(PowerupTest, ABombInAFullBoardTakesItselfAndItsSixNeighbours) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    FillRows(6);
    const int top = Top();
    // Put the bomb into the block by hand: a hole at (4, top - 2) that the bomb fills.
    B().DetachFromGrid(*B().TryGetBubble({4, top - 2}));
    const BubbleId bomb = B().NewBubble(B().GridToWorld({4, top - 2}));
    B().Initialize(bomb, match->Config().GetPowerupDefinition(EPowerup::Bomb)->Id);
    Apply(bomb, EPowerup::Bomb);
    std::vector<std::pair<std::string, float>> placed;
    match->events.placeEffect = [&](const ParticleEffectTemplate& e, glm::vec2 at, float scale) {
        EXPECT_EQ(at, B().GridToWorld({4, top - 2})) << "placed where the bomb went off";
        placed.emplace_back(e.sprite, scale);
    };
    const ShotResolution r = B().HandleBubbleReachingGrid(bomb, B().GridToWorld({4, top - 2}));
    EXPECT_EQ(r.Matches.size(), 7u) << "the bomb and its six neighbours";
    // Its flash at one and a half times its size, its smoke 1.2 times the radius wide.
    const auto& bombPowerup = static_cast<const Bomb&>(match->PowerupFor(EPowerup::Bomb));
    const std::vector<std::pair<std::string, float>> expected{{bombPowerup.bombExplosion.sprite, 1.5f},
                                                              {bombPowerup.bombSmoke.sprite, 1.2f}};
    EXPECT_EQ(placed, expected);
}

TEST_F(PowerupTest, LightningStrikesUpTheColumnItHitsPoppingOnlyWhatIsOnItsPath) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    FillRows(5);
    const int top = Top();
    const BubbleId bolt = B().NewBubble(B().GridToWorld({5, top - 5}));
    B().Initialize(bolt, match->Config().GetPowerupDefinition(EPowerup::Lightning)->Id);
    EXPECT_EQ(Apply(bolt, EPowerup::Lightning), 1);
    std::vector<glm::vec2> line;
    std::vector<glm::vec2> impacts;
    match->events.placeLine = [&](const LineEffectTemplate&, const std::vector<glm::vec2>& points) { line = points; };
    match->events.placeEffect = [&](const ParticleEffectTemplate&, glm::vec2 at, float) { impacts.push_back(at); };
    const ShotResolution r = B().HandleBubbleReachingGrid(bolt, B().GridToWorld({5, top - 5}));
    // "LightningDistance" 3: the shot and three struck bubbles, each one row higher than the last.
    ASSERT_EQ(r.Matches.size(), 4u);
    for (size_t i = 1; i < r.matchPlaces.size(); ++i) {
        EXPECT_GT(r.matchPlaces[i].first.y, r.matchPlaces[i - 1].first.y);
    }
    // The bolt runs from the shot through what it struck, in strike order; the flash stands at the shot.
    std::vector<glm::vec2> struck;
    for (const auto& [at, color] : r.matchPlaces) {
        struck.push_back(at);
    }
    EXPECT_EQ(line, struck);
    EXPECT_EQ(impacts, std::vector<glm::vec2>{B().GridToWorld({5, top - 5})});
}

TEST_F(PowerupTest, AWildBubbleTakesTheColourItStopsAgainstAndPopsThatGroup) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int top = Top();
    PlaceBubble({4, top}, 2);
    PlaceBubble({5, top}, 2);
    PlaceBubble({8, top}, 1);
    const std::optional<BubbleId> shot = match->CurrentBubble(true);
    ASSERT_TRUE(shot);
    B().OverrideColor(*shot, match->Config().GetPowerupDefinition(EPowerup::Wild)->Id, true);
    EXPECT_EQ(Apply(*shot, EPowerup::Wild), 1);
    ShootAt({4, top - 1});
    // The two greens and the wild shot, now green, pop together: 10 + 20 + 30.
    EXPECT_EQ(match->GetScore().GetRoundScore().BaseScore, 60);
    EXPECT_FALSE(B().TryGetBubble({4, top}));
}

// The wild shot that takes a colour without popping stays on the board as a plain bubble of that colour: its
// powerup's aura goes with the powerup's face.
TEST_F(PowerupTest, AWildBubbleThatTakesAColourLosesItsPowerupsAura) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int top = Top();
    PlaceBubble({4, top}, 1);
    const std::optional<BubbleId> shot = match->CurrentBubble(true);
    ASSERT_TRUE(shot);
    B().OverrideColor(*shot, match->Config().GetPowerupDefinition(EPowerup::Wild)->Id, true);
    Apply(*shot, EPowerup::Wild);
    ASSERT_TRUE(B().Get(*shot).projectileEffect);
    ShootAt({4, top - 1});
    ASSERT_TRUE(B().TryGetBubble(B().Get(*shot).GridPosition) == shot) << "the wild shot stays on the board";
    EXPECT_EQ(B().Get(*shot).ColorId, 1);
    EXPECT_FALSE(B().Get(*shot).projectileEffect);
}

TEST_F(PowerupTest, AGreasedShotSlidesUpIntoTheFreeCellAboveWhereItTouches) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    FillRows(3);
    const int top = Top();
    // A gap in the block's lowest row; the shot comes up under it and first meets the bubble beside the gap.
    const Cell gap{4, top - 2};
    B().DetachFromGrid(*B().TryGetBubble(gap));
    const Cell under{4, top - 3};
    const std::optional<BubbleId> shot = match->CurrentBubble(true);
    ASSERT_TRUE(shot);
    Apply(*shot, EPowerup::Grease);
    // A colour the block has none of, so that nothing pops.
    B().OverrideColor(*shot, 3, false);
    ShootAt(under);
    // A plain shot would stick where it touched, under the block; the greased one glides up into the gap.
    EXPECT_FALSE(B().TryGetBubble(under));
    const std::optional<BubbleId> filled = B().TryGetBubble(gap);
    ASSERT_TRUE(filled);
    EXPECT_EQ(*filled, *shot);
}

// A bomb let go on a hopper position whose bubble was fired brings a bomb bubble of its own there, ready to be shot,
// rather than being lost from its slot.
TEST_F(PowerupTest, AProjectileOnAFiredHopperPositionBringsItsOwnBubble) {
    const int top = StartOnATopRowOfFive();
    const PowerupDefinition& bomb = *match->Config().GetPowerupDefinition(EPowerup::Bomb);
    Collectable(*B().TryGetBubble({4, top}), bomb);
    LoadColor(0);
    ShootAt({4, top - 1});
    ASSERT_TRUE(match->Inventory()[0]);
    ASSERT_EQ(*match->Inventory()[0], bomb.Id);
    const Hopper& hopper = match->GetHopper();
    int fired = -1;
    for (int i = 0; i < hopper.SlotCount() && fired < 0; ++i) {
        fired = hopper.SlotBubble(i) ? -1 : i;
    }
    ASSERT_GE(fired, 0) << "the shot left its position empty";
    const int before = hopper.OccupiedCount();
    EXPECT_TRUE(match->CanAttach(0, fired));
    ASSERT_TRUE(match->UsePowerup(0, fired));
    EXPECT_FALSE(match->Inventory()[0]) << "the bomb left its slot";
    const std::optional<BubbleId> made = hopper.SlotBubble(fired);
    ASSERT_TRUE(made) << "and brought its bubble";
    EXPECT_EQ(B().Get(*made).ColorId, bomb.Id);
    EXPECT_EQ(B().Get(*made).Count(EPowerup::Bomb), 1);
    EXPECT_EQ(hopper.OccupiedCount(), before + 1);
    EXPECT_EQ(match->GetHopper().HopperBubblesCount(), before + 1);
}

// A projectile put on a rack bubble throws the bubble's old face off the rack, unless the bubble already is that
// powerup's bubble; a wild one throws it off even from a wild bubble.
TEST_F(PowerupTest, AProjectileThrowsTheOldFaceOffTheRackUnlessItIsItsOwn) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int top = Top();
    const PowerupDefinition& bomb = *match->Config().GetPowerupDefinition(EPowerup::Bomb);
    const PowerupDefinition& wild = *match->Config().GetPowerupDefinition(EPowerup::Wild);
    // A top row of six in the shot's colour, the cells over the shot carrying the bomb and a wild one, and a bubble
    // of another colour that keeps the board from being cleared.
    for (int x = 0; x < 7; ++x) {
        const Cell cell{x == 6 ? 8 : x, top};
        const BubbleId id = B().NewBubble(B().GridToWorld(cell));
        B().Initialize(id, x == 6 ? 1 : 0);
        B().AttachToGrid(id, cell, B().GridToWorld(cell));
        if (x >= 3 && x < 6) {
            Collectable(id, x == 4 ? bomb : wild);
        }
    }
    LoadColor(0);
    ShootAt({4, top - 1});
    const auto slotOf = [&](int id) {
        for (size_t i = 0; i < match->Inventory().size(); ++i) {
            if (match->Inventory()[i] == id) {
                return int(i);
            }
        }
        return -1;
    };
    const int bombSlot = slotOf(bomb.Id), wildSlot = slotOf(wild.Id);
    ASSERT_GE(bombSlot, 0);
    ASSERT_GE(wildSlot, 0);
    const Hopper& hopper = match->GetHopper();
    std::vector<int> held;
    for (int i = 0; i < hopper.SlotCount(); ++i) {
        if (hopper.SlotBubble(i)) {
            held.push_back(i);
        }
    }
    ASSERT_GE(held.size(), 2u);
    std::vector<int> thrown;
    match->events.bubbleReplaced = [&](int slot, int) { thrown.push_back(slot); };
    const struct {
        int inventorySlot;
        const PowerupDefinition& on;
        int hopperSlot;
    } cases[] = {{bombSlot, bomb, held[0]}, {wildSlot, wild, held[1]}};
    for (const auto& c : cases) {
        const BubbleId b = *hopper.SlotBubble(c.hopperSlot);
        B().OverrideColor(b, c.on.Id, true);
        Apply(b, c.on.Powerup);
        ASSERT_TRUE(match->UsePowerup(c.inventorySlot, c.hopperSlot));
    }
    EXPECT_EQ(thrown, std::vector<int>{held[1]}) << "only the wild bubble's face is thrown off";
}

TEST_F(PowerupTest, TheClockCannotBeStoredOrPutOnABubble) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3,"IPSC":1})");
    MakeMatch();
    StartRound();
    for (const auto& slot : match->Inventory()) {
        ASSERT_TRUE(slot);
        EXPECT_NE(*slot, match->Config().GetPowerupDefinition(EPowerup::Clock)->Id) << "never in the start stock";
    }
    EXPECT_FALSE(match->Config().GetPowerupDefinition(EPowerup::Clock)->CanBeAddedToInventory);
}

// A stacked powerup shows its level under the bubble: the outer bomb's or lightning's, else the multiplier's.
TEST_F(PowerupTest, TheBubbleShowsTheLevelOfItsOuterPowerup) {
    using P = EPowerup;
    const struct {
        std::vector<EPowerup> chain;
        int level;
    } cases[] = {
        {{}, 0},
        {{P::Bomb}, 1},
        {{P::Bomb, P::Bomb}, 2},
        {{P::Multiplier, P::Multiplier, P::Multiplier}, 3},
        {{P::Multiplier, P::Lightning, P::Lightning}, 2},
        {{P::Multiplier, P::Multiplier, P::Wild}, 2},
        {{P::Grease}, 0},
    };
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    for (const auto& c : cases) {
        const BubbleId id = B().NewBubble({0, 0});
        for (EPowerup kind : c.chain) {
            Apply(id, kind);
        }
        EXPECT_EQ(BoardView::PowerupLevelShown(B().Get(id)), c.level) << c.chain.size() << " powerups";
        B().Free(id);
    }
}

// The inventory's slots stand in floor(sqrt(count)) rows: four in two rows of two, nine in three of three, five in
// two rows of three and two.
TEST(BubblesInventoryLayout, TheSlotsStandInTheSquareRootOfTheirCountOfRows) {
    const struct {
        int count;
        int rows;
        int columns;
    } cases[] = {{4, 2, 2}, {9, 3, 3}, {5, 2, 3}, {1, 1, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        const std::vector<glm::vec2> places = BoardView::InventoryLayout(c.count, {-4, -8}, 1.25f);
        ASSERT_EQ(int(places.size()), c.count);
        std::set<float> xs, ys;
        for (const glm::vec2& p : places) {
            xs.insert(p.x);
            ys.insert(p.y);
        }
        EXPECT_EQ(int(ys.size()), c.rows) << c.count << " slots";
        EXPECT_EQ(int(xs.size()), c.columns) << c.count << " slots";
    }
    // The shipped four stand where the rack's panel is drawn for them, the first at the top left.
    const std::vector<glm::vec2> four = BoardView::InventoryLayout(4, {-4.25f, -8.1f}, 1.25f);
    EXPECT_EQ(four, (std::vector<glm::vec2>{{-4.25f, -8.1f}, {-3.0f, -8.1f}, {-4.25f, -9.35f}, {-3.0f, -9.35f}}));
}

TEST(BubblesPowerupAnnouncement, TheNameIsWrittenInAQuarterOfItsColourOverWhite) {
    EXPECT_EQ(AnnouncementColor(0x000000), "BFBFBF");
    EXPECT_EQ(AnnouncementColor(0xffffff), "FFFFFF");
    EXPECT_EQ(AnnouncementColor(0xff0000), "FFBFBF");
    EXPECT_EQ(AnnouncementColor(0x2080ff), "C7DFFF");
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
