// The pooled bubble: the pool made ahead and reused, the colour announcements the census counts, drawing orders,
// trails and overlays, and the behaviour chain the powerups wrap it in.

#include <stdexcept>

#include "games/bubbles/tests/rules_fixture.h"

namespace Tivra3PrimeBubblePopper {
namespace {

using BubbleTest = RulesFixture;

TEST_F(BubbleTest, ThePoolIsMadeAheadAndABubbleGivenBackIsTheNextTakenFreshlyPlain) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    BubbleFactory& factory = B().Factory();
    EXPECT_EQ(factory.Created(), BubbleFactory::kWarmUpCount);
    EXPECT_EQ(factory.Pooled(), BubbleFactory::kWarmUpCount);
    // Handed out in the order they were made.
    Bubble& first = factory.SpawnBubble({1, 2});
    EXPECT_EQ(first.Id(), 0);
    EXPECT_EQ(first.ColorId, -1);
    EXPECT_EQ(first.position, glm::vec2(1, 2));
    // Coloured, given a collectable and a multiplier, attached, then given back.
    first.Initialize(1);
    EXPECT_EQ(first.Sprite, "bubble_blue");
    EXPECT_EQ(first.trailColor, match->Config().ColorOf(1));
    Collectable(first.Id(), *match->Config().GetPowerupDefinition(EPowerup::Bomb));
    Apply(first.Id(), EPowerup::Multiplier);
    first.AttachToGrid({2, 3}, GetNeighbors);
    first.HitVelocity = {1, 1};
    ASSERT_EQ(first.ScoreMultiplier(), 1);
    first.ReturnObject(first);
    EXPECT_FALSE(first.CollectableId);
    EXPECT_FALSE(first.circleCollider.enabled);
    EXPECT_TRUE(first.overlayHandler.Overlays().empty());
    // The same object comes back with a plain behaviour: no decorator survives into its next use.
    Bubble& again = factory.SpawnBubble({0, 0});
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.ColorId, -1);
    EXPECT_EQ(again.ScoreMultiplier(), 0);
    EXPECT_EQ(again.ChainLength(), 0);
    EXPECT_EQ(again.HitVelocity, glm::vec2(0, 0));
    EXPECT_EQ(factory.Created(), BubbleFactory::kWarmUpCount) << "nothing new was made";
    EXPECT_EQ(again.Sprite, "") << "no face until it is coloured";
    // A bomb's face is its picture for the level it had; a clone stands where the other stands with its face,
    // uncoloured.
    again.Initialize(0);
    Apply(again.Id(), EPowerup::Bomb);
    EXPECT_EQ(again.Sprite, match->Config().GetPowerupDefinition(EPowerup::Bomb)->Color.GetLeveledSprite(0));
    again.localScale = 0.75f;
    again.position = {3, 4};
    Bubble& clone = factory.CloneBubble(again);
    EXPECT_EQ(clone.position, again.position);
    EXPECT_FLOAT_EQ(clone.localScale, 0.75f);
    EXPECT_EQ(clone.Sprite, again.Sprite);
    EXPECT_EQ(clone.ColorId, -1);
}

TEST_F(BubbleTest, EachColourIsCountedOnceWhenGivenAndOnceWhenItGoes) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int c0 = B().CensusCount(0), c2 = B().CensusCount(2);
    Bubble& b = B().Factory().SpawnBubble({0, 0});
    EXPECT_EQ(B().CensusCount(0), c0) << "an uncoloured bubble is not counted";
    b.Initialize(0);
    EXPECT_EQ(B().CensusCount(0), c0 + 1);
    b.OverrideColor(2, false, false);
    EXPECT_EQ(B().CensusCount(0), c0);
    EXPECT_EQ(B().CensusCount(2), c2 + 1);
    // A powerup's colourless id is not counted; going back to a colour only adds that colour.
    const int bomb = match->Config().GetPowerupDefinition(EPowerup::Bomb)->Id;
    b.projectileEffect = PowerupEffect{bomb, EPowerup::Bomb};
    b.OverrideColor(bomb, true, true);
    EXPECT_EQ(B().CensusCount(2), c2);
    EXPECT_FALSE(b.projectileEffect) << "the effect was asked to go";
    b.OverrideColor(0, false, false);
    EXPECT_EQ(B().CensusCount(0), c0 + 1);
}

TEST_F(BubbleTest, AttachingDrawsTheBubbleUnderTheFlightAndLetsAReplacementTrailFadeAway) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    Bubble& b = B().Factory().SpawnBubble({0, 0});
    b.Initialize(1);
    EXPECT_EQ(b.SortingOrder(), GridConstants::DEFAULT_BUBBLE_SORTING_INDEX);
    // A greased bubble: its marker goes as it attaches, a collectable's mark and a multiplier's stay.
    Apply(b.Id(), EPowerup::Multiplier);
    Apply(b.Id(), EPowerup::Grease);
    ASSERT_EQ(b.overlayHandler.Overlays().size(), 2u);
    EXPECT_EQ(b.overlayHandler.Overlays()[0].sortingOrder, GridConstants::DEFAULT_BUBBLE_SORTING_INDEX + 1);
    ASSERT_TRUE(b.TrailOverride);
    b.MoveStarted({0, 2});
    EXPECT_EQ(b.MoveDirection(), glm::vec2(0, 1)) << "the direction is kept at unit length";
    EXPECT_TRUE(b.TrailRenderer().emitting);
    EXPECT_EQ(b.TrailRenderer().sortingOrder, 4);
    EXPECT_FALSE(b.defaultTrail.emitting) << "the replacement trail flies, not the standard one";
    b.AttachToGrid({1, 1}, GetNeighbors);
    EXPECT_EQ(b.SortingOrder(), GridConstants::GRID_BUBBLE_SORTING_INDEX);
    ASSERT_EQ(b.overlayHandler.Overlays().size(), 1u);
    EXPECT_EQ(b.overlayHandler.Overlays()[0].sortingOrder, -4);
    EXPECT_FALSE(b.TrailOverride) << "the replacement trail is let go";
    EXPECT_FALSE(b.defaultTrail.emitting);
    EXPECT_EQ(b.MoveDirection(), glm::vec2(0, 0));
    b.SetSortingOrder(-5);
    EXPECT_EQ(b.overlayHandler.Overlays()[0].sortingOrder, -4);
    // An effect of the same id is kept, another one replaces it, none removes it.
    b.OverrideEffect(PowerupEffect{-99, EPowerup::Bomb});
    b.OverrideEffect(PowerupEffect{-99, EPowerup::Lightning});
    EXPECT_EQ(b.projectileEffect->kind, EPowerup::Bomb);
    b.OverrideEffect(PowerupEffect{-96, EPowerup::Lightning});
    EXPECT_EQ(b.projectileEffect->kind, EPowerup::Lightning);
    b.OverrideEffect(std::nullopt);
    EXPECT_FALSE(b.projectileEffect);
}

TEST_F(BubbleTest, StackedPowerupsAddUpFromTheInsideOutAndTheOutermostProjectileDecides) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    const int distance = match->Config().LightningDistance;
    const struct {
        std::vector<EPowerup> chain;
        int multiplier, level, radius, lightning;
        std::optional<EPowerup> decides;
    } cases[] = {
        {{EPowerup::Multiplier, EPowerup::Multiplier}, 2, 0, 0, 0, std::nullopt},
        {{EPowerup::Bomb, EPowerup::Lightning}, 0, 2, 1, distance, EPowerup::Lightning},
        {{EPowerup::Lightning, EPowerup::Bomb, EPowerup::Multiplier}, 1, 2, 1, distance, EPowerup::Bomb},
        {{EPowerup::Bomb, EPowerup::Wild, EPowerup::Grease}, 0, 1, 1, 0, EPowerup::Wild},
    };
    for (const auto& c : cases) {
        Bubble& b = B().Factory().SpawnBubble({0, 0});
        b.Initialize(0);
        for (EPowerup kind : c.chain) {
            Apply(b.Id(), kind);
        }
        EXPECT_EQ(b.ScoreMultiplier(), c.multiplier);
        EXPECT_EQ(b.PowerupLevel(), c.level);
        EXPECT_EQ(b.BombRadius(), c.radius);
        EXPECT_EQ(b.LightnigDistance(), c.lightning);
        EXPECT_EQ(b.Projectile(), c.decides);
        EXPECT_EQ(b.ChainLength(), int(c.chain.size()));
        b.ReturnObject(b);
    }
}

// A level past the pictures there are shows the nearest one.
TEST(BubblesPowerupColor, ALevelsPictureIsTheNearestThereIs) {
    PowerupColor look;
    EXPECT_EQ(look.GetLeveledSprite(1), "");
    look.levelSprites = {"one", "two", "three"};
    for (const auto& [level, sprite] : {std::pair{-1, "one"}, {0, "one"}, {2, "three"}, {7, "three"}}) {
        EXPECT_EQ(look.GetLeveledSprite(level), sprite) << level;
    }
}

TEST_F(BubbleTest, AModifierLetGoOnAnEmptyPositionWaitsForTheNextBubbleAndAClockGoesOnNothing) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    Hopper& hopper = match->GetHopper();
    const int slot = hopper.PositionIndex();
    const BubbleId loaded = *hopper.DetachCurrentBubble();
    B().Free(loaded);
    HopperPosition position{hopper, B(), slot};
    Powerup& multiplier = match->PowerupFor(EPowerup::Multiplier);
    EXPECT_FALSE(multiplier.CanAttachTo(position)) << "the inventory never offers it an empty position";
    multiplier.AttachTo(position);
    EXPECT_EQ(hopper.QueuedPowerups(slot), 1);
    // A projectile brings a bubble of its own there, which takes the waiting multiplier.
    Powerup& bomb = match->PowerupFor(EPowerup::Bomb);
    ASSERT_TRUE(bomb.CanAttachTo(position));
    bomb.AttachTo(position);
    const std::optional<BubbleId> made = hopper.SlotBubble(slot);
    ASSERT_TRUE(made);
    EXPECT_EQ(B().Get(*made).ColorId, match->Config().GetPowerupDefinition(EPowerup::Bomb)->Id);
    EXPECT_EQ(B().Get(*made).ScoreMultiplier(), 1);
    EXPECT_EQ(B().Get(*made).BombRadius(), 1);
    EXPECT_EQ(hopper.QueuedPowerups(slot), 0);
    // The clock acts only when collected.
    Powerup& clockPowerup = match->PowerupFor(EPowerup::Clock);
    EXPECT_FALSE(clockPowerup.CanAttachTo(position));
    EXPECT_THROW(clockPowerup.AttachTo(B().Get(*made)), std::logic_error);
    EXPECT_THROW(clockPowerup.AttachTo(position), std::logic_error);
    const double before = clock.remaining;
    clockPowerup.HandleCollected();
    EXPECT_DOUBLE_EQ(clock.remaining, before + double(int(settings->ClockPowerupTimeBonus)));
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
