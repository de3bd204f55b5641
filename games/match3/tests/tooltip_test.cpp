// The first-game tooltips open at their anchors: the hint's above the hint button, the gold panels' under their
// counter, a match tooltip under the board with the arrow over its gem; each on the screen, in either shape.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/ui/hint.h"
#include "games/match3/ui/tool_tip_arrow.h"
#include "games/match3/world/board_actions.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;

struct Box {
    float left, top, right, bottom;
    float CentreX() const { return (left + right) / 2; }
    float CentreY() const { return (top + bottom) / 2; }
};

Box NodeBox(const tivra::Value& node) {
    const auto& r = node["rect"].AsArray();
    return {float(r[0].AsDouble()), float(r[1].AsDouble()), float(r[0].AsDouble() + r[2].AsDouble()),
            float(r[1].AsDouble() + r[3].AsDouble())};
}

TEST(Match3Tooltips, EachTypeOpensAtItsAnchor) {
    Player player;
    Register();
    player.Boot();
    // The Blocks preset's rules: gold panels, the powerup and the hint button.
    player.Launch(kGame, Record({{"L", "0"}}),
                  Record({{"Seed", 7}, {"PU", "1"}, {"D", "1"}, {"PT", "10"}, {"BS", "15,20,25,30,35"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    PressIntoPlay(player);
    Match3Screens* screens = Find<Match3Screens>();
    GameProtoWorld* world = GameProtoWorld::Find();
    for (int i = 0; i < 900 && !(world->currentGame && world->currentGame->gemSwapHandler->inputsEnabled); ++i) {
        player.Step(1);
    }
    auto bubble = [&player](const std::string& text) {
        for (const tivra::Value& node : player.Nodes()) {
            if (node["text"].StringOr("") == text) {
                return node;
            }
        }
        return tivra::Value();
    };
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{1170, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        player.Session().Resize(width, height);
        player.Step(10);
        struct Case {
            TooltipType type;
            std::string text, anchor;
            bool above;  // the bubble above its anchor, else below it
        };
        for (const Case& c :
             {Case{TooltipType::PressHint, "Press 'Hint' if unable to find a swappable gem", "Hint", true},
              Case{TooltipType::DestroyBlock, "Destroy gold blocks to tick away at this counter", "", false}}) {
            screens->ShowTooltip(c.type, "", SuggestedSwapDirection::None);
            player.Step(30);
            const tivra::Value node = bubble(c.text);
            ASSERT_FALSE(node.IsNull()) << c.text;
            const Box tip = NodeBox(node);
            EXPECT_GE(tip.left, 0);
            EXPECT_LE(tip.right, float(width));
            EXPECT_GE(tip.top, 0);
            EXPECT_LE(tip.bottom, float(height));
            if (!c.anchor.empty()) {
                tivra::Value button;
                for (const tivra::Value& n : player.Nodes()) {
                    if (n["label"].StringOr("") == c.anchor) {
                        button = n;
                    }
                }
                ASSERT_FALSE(button.IsNull()) << c.anchor;
                const Box anchor = NodeBox(button);
                EXPECT_LT(tip.bottom, anchor.top) << c.text;
                EXPECT_LT(std::abs(tip.CentreX() - anchor.CentreX()), 260) << c.text;
            } else {
                // The gold panels' counter stands at the top: the bubble hangs under it.
                tivra::Value counter;
                for (const tivra::Value& n : player.Nodes()) {
                    if (n["path"].StringOr("").ends_with("Blocks/Count/Number")) {
                        counter = n;
                    }
                }
                ASSERT_FALSE(counter.IsNull());
                EXPECT_GT(tip.top, NodeBox(counter).CentreY()) << c.text;
                EXPECT_LT(tip.top, NodeBox(counter).bottom + 120) << c.text;
            }
            screens->HideTooltips();
            player.Step(30);
            EXPECT_TRUE(bubble(c.text).IsNull()) << c.text;
        }
        // A match tooltip: the arrow over its gem, the bubble by the board's lower edge.
        const std::string id = world->currentGame->GetGemId(3, 4);
        screens->ShowTooltip(TooltipType::Match3, id, SuggestedSwapDirection::Right);
        player.Step(30);
        const tivra::Value node = bubble("Swap an adjacent gem to make a match of 3");
        ASSERT_FALSE(node.IsNull());
        const Box tip = NodeBox(node);
        EXPECT_GE(tip.top, 0);
        EXPECT_LE(tip.bottom, float(height));
        const auto lowest = GemOnScreen(3, 0);
        EXPECT_NEAR(tip.CentreX(), GemOnScreen(3, 0).first + (GemOnScreen(4, 0).first - lowest.first) / 2, 40);
        tivra::SpriteRenderer* arrow = screens->tooltipArrow.TryGet();
        ASSERT_TRUE(arrow && arrow->Owner().ActiveSelf());
        const tivra::Vec3 at = arrow->Owner().Position(), gem = world->CellToWorld(3, 4);
        EXPECT_NEAR(at.x, gem.x, 1e-3f);
        EXPECT_NEAR(at.y, gem.y, 1e-3f);
        screens->HideTooltips();
        player.Step(30);
        EXPECT_FALSE(arrow->Owner().ActiveSelf());
    }
}

// Each tooltip type shows its own text, and a type past the list none; the arrow of a regular hint hides itself
// once the hint's visible time (2.5 s) is over, to the whole millisecond with halves to the even one, where a
// tooltip's arrow stays until it is hidden.
TEST(Match3Tooltips, TextsAndTheArrowsOwnHide) {
    EXPECT_STREQ(TooltipAction::TextFor(TooltipType::Match3), "Swap an adjacent gem to make a match of 3");
    EXPECT_STREQ(TooltipAction::TextFor(TooltipType::PartyTimeActive),
                 "Make matches quickly during Party Time to maximize your point multiplier");
    EXPECT_STREQ(TooltipAction::TextFor(TooltipType::WrapIncreasesScore),
                 "Every board wrap increases all points earned");
    EXPECT_STREQ(TooltipAction::TextFor(TooltipType::None), "");
    EXPECT_STREQ(TooltipAction::TextFor(TooltipType(40)), "");
    for (const auto& [seconds, ms] : {std::pair{2.5f, 2500}, std::pair{0.0625f, 62}, std::pair{0.1875f, 188}}) {
        EXPECT_EQ(ToolTipArrow::HideDelayMilliseconds(seconds), ms) << seconds;
    }

    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(UntilBoardRests(player));
    Match3Screens* screens = Find<Match3Screens>();
    GameProtoWorld* world = GameProtoWorld::Find();
    ToolTipArrow* arrow = screens->TooltipArrow();
    ASSERT_TRUE(arrow && world);
    ASSERT_FLOAT_EQ(world->tuning.HintVisibleDuration, 2.5f);
    arrow->SetPositionInCells(2, 5);
    const tivra::Vec3 at = arrow->Owner().Position(), cell = world->CellToWorld(2, 5);
    EXPECT_NEAR(at.x, cell.x, 1e-3f);
    EXPECT_NEAR(at.y, cell.y, 1e-3f);
    EXPECT_NEAR(arrow->Owner().LocalScale().x, world->CellSize().x, 1e-4f);

    arrow->Display(true);
    player.Step(138);  // 2.3 s
    EXPECT_TRUE(arrow->IsShown());
    EXPECT_TRUE(arrow->Owner().ActiveSelf());
    player.Step(24);  // 2.7 s
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_FALSE(arrow->Owner().ActiveSelf());

    // A tooltip's arrow, shown over a regular hint's, cancels its pending hide.
    arrow->Display(true);
    player.Step(30);
    arrow->Display(false);
    player.Step(240);
    EXPECT_TRUE(arrow->IsShown());
    arrow->Hide();
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_FALSE(arrow->Owner().ActiveSelf());
}

// Under the legacy rules a board left idle shows the hint as a ring on its gem (the other rules point its swap with
// the arrow), and the ring hides itself after the hint's visible time; hidden early and shown again, it is hidden
// only by its new hide.
TEST(Match3Tooltips, TheLegacyHintRingShowsOnItsGemAndHidesByItsOwnTime) {
    for (const char* legacy : {"1", "0"}) {
        SCOPED_TRACE(std::string("L ") + legacy);
        Player player;
        Register();
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"L", legacy}}), Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        ASSERT_TRUE(UntilBoardRests(player));
        Match3Screens* screens = Find<Match3Screens>();
        GameProtoWorld* world = GameProtoWorld::Find();
        Hint* ring = screens->hint.TryGet();
        ToolTipArrow* arrow = screens->HintArrow();
        ASSERT_TRUE(ring && arrow && world);
        for (int i = 0; i < 60 * 20 && !screens->IsHintShown(); ++i) {
            player.Step(1);
        }
        ASSERT_TRUE(screens->IsHintShown());
        Hint* shown = std::string(legacy) == "1" ? ring : nullptr;
        EXPECT_EQ(ring->IsShown(), shown != nullptr);
        EXPECT_EQ(arrow->IsShown(), shown == nullptr);
        tivra::SceneObject& marker = shown ? ring->Owner() : arrow->Owner();
        // On one of the board's cells.
        const GameModelConstants& k = *Model::GameModelConstants();
        bool onCell = false;
        for (int column = 0; column < k.BOARD_COLUMNS; ++column) {
            for (int row = 0; row < k.BOARD_ROWS; ++row) {
                const tivra::Vec3 cell = world->CellToWorld(float(column), float(row));
                onCell = onCell || (std::abs(marker.Position().x - cell.x) < 1e-3f &&
                                    std::abs(marker.Position().y - cell.y) < 1e-3f);
            }
        }
        EXPECT_TRUE(onCell);
        player.Step(60 * 3);
        EXPECT_FALSE(screens->IsHintShown()) << "gone after its 2.5 s";
    }

    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"L", "1"}}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    Hint* ring = Find<Match3Screens>()->hint.TryGet();
    ASSERT_TRUE(ring);
    ring->Display();
    player.Step(60);
    ring->Hide();
    EXPECT_FALSE(ring->Owner().ActiveSelf());
    ring->Display();
    player.Step(120);  // past the first showing's 2.5 s
    EXPECT_TRUE(ring->IsShown());
    player.Step(40);
    EXPECT_FALSE(ring->IsShown());
    EXPECT_FALSE(ring->Owner().ActiveSelf());
}

// The upgrade's reminder grows in over a quarter of a second beside its pointer and fades out as it goes; a
// reminder of another powerup shows the pointer alone.
TEST(Match3Tooltips, TheReminderBoxGrowsInAndFadesOut) {
    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(UntilBoardRests(player));
    Match3Screens* screens = Find<Match3Screens>();
    ASSERT_TRUE(screens && screens->reminder && screens->pointer && screens->reminderText);
    tivra::SceneObject& box = *screens->reminder;
    const tivra::CanvasGroup* group = box.GetComponent<tivra::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    auto& runtime = *Tivra3PrimeLegacy::Tivra3Runtime::Find();
    runtime.DispatchEvent(ShowReminderEvent(PowerUpType::PartyTime));
    player.Step(1);
    EXPECT_TRUE(screens->pointer->ActiveSelf());
    EXPECT_FALSE(box.ActiveSelf());
    runtime.DispatchEvent(ShowReminderEvent(PowerUpType::GemUpgrade));
    player.Step(6);  // 0.1 s
    ASSERT_TRUE(box.ActiveSelf());
    EXPECT_EQ(screens->reminderText->Text(), "Double Tap a shape to upgrade");
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f);
    EXPECT_GT(box.LocalScale().x, 0.5f);
    EXPECT_LT(box.LocalScale().x, 1.0f);
    player.Step(12);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(box.LocalScale().x, 1.0f);
    runtime.DispatchEvent(HideReminderEvent());
    player.Step(6);
    EXPECT_FALSE(screens->pointer->ActiveSelf());
    ASSERT_TRUE(box.ActiveSelf());
    EXPECT_LT(group->alpha, 0.8f);
    EXPECT_LT(box.LocalScale().x, 1.0f);
    EXPECT_GT(box.LocalScale().x, 0.7f);
    player.Step(12);
    EXPECT_FALSE(box.ActiveSelf());
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
