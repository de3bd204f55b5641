// The board and the heads-up display on every shape of screen, a portrait column that a wide window shows whole with
// the sea at its sides; the start screen's column; the tutorial's panel beside what its page is about; and the
// quota's panel, which counts the popping shots still asked for.

#include <gtest/gtest.h>

#include "engine/gfx/trail_renderer.h"

#include <algorithm>

#include "engine/gfx/display.h"
#include "engine/gfx/material.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/bubbles/tests/host_fixture.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/ui/skip_overlay.h"

namespace Tivra3PrimeBubblePopper {
namespace {

using namespace Testing;
using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

struct Box {
    float left, top, right, bottom;
    float CentreX() const { return (left + right) / 2; }
    float CentreY() const { return (top + bottom) / 2; }
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// An interface element's box in the pipe's pixels (from the top left).
Box ElementBox(const tivra::SceneObject* o) {
    const tivra::RectF r = o->GetComponent<tivra::RectTransform>()->ScreenRect();
    const float h = float(tivra::Display::Height());
    return {r.x, h - r.y - r.height, r.x + r.width, h - r.y};
}

// The frame with its walls and the rack under it, on screen.
Box BoardBox(const BubblesScreens& screens, const BubblePopperWorld& world) {
    const auto a = ScreenPoint(screens, {world.frame.left - 0.36f, world.frame.top + 0.45f, 0});
    const auto b = ScreenPoint(screens, {world.frame.right + 0.36f, world.hopperCentre.y - 2.0f, 0});
    return {a.first, a.second, b.first, b.second};
}

Box NodeBox(const Value& node) {
    const auto& r = node["rect"].AsArray();
    return {float(r[0].AsDouble()), float(r[1].AsDouble()), float(r[0].AsDouble() + r[2].AsDouble()),
            float(r[1].AsDouble() + r[3].AsDouble())};
}

Value ControlNode(Player& player, const std::string& label) {
    Value found;
    for (const Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == label && node.Find("control")) {
            found = node;
        }
    }
    return found;
}

void ExpectOnScreen(const Box& b, float w, float h, const char* what) {
    EXPECT_GE(b.left, -1) << what;
    EXPECT_LE(b.right, w + 1) << what;
    EXPECT_GE(b.top, -1) << what;
    EXPECT_LE(b.bottom, h + 1) << what;
}

struct Shape {
    int width, height;
};
const Shape kShapes[] = {{540, 960}, {960, 540}, {540, 1260}, {1170, 540}, {720, 960}, {1280, 720}};

struct BubblesLayout : ::testing::Test {
    Player player;
    BubblePopperWorld* world = nullptr;
    BubblesScreens* screens = nullptr;
    void SetUp() override { Register(); }

    void IntoPlay(const Value& join, const Value& start = Record({{"Seed", 11}, {"T", "300"}})) {
        ASSERT_TRUE(Launched(player, kGame, join, start));
        player.Step(60);
        ASSERT_TRUE(player.Tap("PLAY"));
        player.Step(120);
        world = Find<BubblePopperWorld>();
        screens = Find<BubblesScreens>();
        ASSERT_TRUE(world && screens && world->match);
        // A mode's popup comes first, whatever the rules' setting.
        if (screens->popup && screens->popup->ActiveSelf()) {
            ASSERT_TRUE(player.Tap("GOT IT"));
            player.Step(60);
        }
        ASSERT_EQ(world->CurrentPhase(), BubblePopperWorld::Phase::Playing);
    }
    // Shoots at the cell where the current bubble makes its largest group; true once the shot has landed and the
    // next may go.
    bool Shoot() {
        Match& m = *world->match;
        const std::optional<BubbleId> current = m.CurrentBubble(false);
        const std::optional<Cell> cell =
            current ? BestCell(m.GetBoard(), m.GetBoard().Get(*current).ColorId) : std::nullopt;
        const glm::vec2 muzzle = m.GetHopper().centre + glm::vec2(0, m.GetHopper().distance);
        player.Tap(AimPoint(*screens, *world, cell ? m.GetBoard().GridToWorld(*cell) - muzzle : glm::vec2(0, 1)));
        bool flew = false;
        for (int i = 0; i < 600 && world->CurrentPhase() == BubblePopperWorld::Phase::Playing; ++i) {
            player.Step(1);
            flew = flew || m.IsBubbleMoving();
            if (flew && !m.IsBubbleMoving() && m.IsInputAllowed()) {
                break;
            }
        }
        return flew;
    }
};

TEST_F(BubblesLayout, TheBoardStandsUnderThePanelInTheColumnOnEveryShapeOfScreen) {
    IntoPlay(Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}}));
    for (const Shape shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        player.Session().Resize(shape.width, shape.height);
        player.Step(30);
        const float w = float(shape.width), h = float(shape.height);
        const Box board = BoardBox(*screens, *world);
        const Box top = ElementBox(screens->hudTop.TryGet());
        const Box quota = ElementBox(screens->quotaSpot.TryGet());
        const Value pause = ControlNode(player, "Pause");
        ASSERT_FALSE(pause.IsNull());
        const Box pauseBox = NodeBox(pause);
        ExpectOnScreen(board, w, h, "board");
        ExpectOnScreen(top, w, h, "top panel");
        ExpectOnScreen(quota, w, h, "quota");
        ExpectOnScreen(pauseBox, w, h, "pause");
        EXPECT_FALSE(quota.Overlaps(pauseBox));
        // One column in the middle: the board under the top panel and about as wide, the quota and pause beside
        // the rack inside the frame.
        EXPECT_NEAR(board.CentreX(), w / 2, 2);
        EXPECT_NEAR(top.CentreX(), w / 2, 2);
        EXPECT_GT(board.top, top.bottom - 1);
        EXPECT_NEAR(board.right - board.left, top.right - top.left, (top.right - top.left) * 0.2f);
        EXPECT_GT(quota.left, ScreenPoint(*screens, {world->hopperCentre.x, 0, 0}).first);
        EXPECT_LT(quota.right, board.right);
        // The column fills the height of a low screen: the board and the panel over it take nearly all of it.
        EXPECT_GT(board.bottom - top.top, h * 0.9f);
        // The board takes an aimed shot in every shape, and the pause button opens the pause screen.
        EXPECT_TRUE(Shoot());
        ASSERT_EQ(world->CurrentPhase(), BubblePopperWorld::Phase::Playing);
        player.Tap(Player::Centre(pause));
        player.Step(20);
        ASSERT_TRUE(screens->settings->IsOpen());
        screens->settings->Close();
        player.Step(20);
    }
}

// The start screen is one column in every shape, whole on the screen, and PLAY starts the game in a wide window.
TEST_F(BubblesLayout, TheStartScreenIsOneColumnOnEveryShapeOfScreen) {
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}}), Record({{"Seed", 11}})));
    player.Step(60);
    screens = Find<BubblesScreens>();
    ASSERT_TRUE(screens && screens->logo);
    for (const Shape shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        player.Session().Resize(shape.width, shape.height);
        player.Step(10);
        const float w = float(shape.width), h = float(shape.height);
        const Box logo = ElementBox(&screens->logo->Owner());
        const Box play = ElementBox(&screens->playButton->Owner());
        const Box settings = ElementBox(&screens->settingsButton->Owner());
        const Box bubble = ElementBox(&screens->menuField->row[2]->Owner());
        for (const Box& b : {logo, play, settings, bubble}) {
            ExpectOnScreen(b, w, h, "start screen");
        }
        EXPECT_NEAR(logo.CentreX(), w / 2, 2);
        EXPECT_NEAR(play.CentreX(), w / 2, 2);
        EXPECT_LT(logo.bottom, bubble.top);
        EXPECT_LT(bubble.bottom, play.top);
        EXPECT_LT(play.bottom, settings.top);
        // A low window gives up the room above the logo before the column shrinks: PLAY stays a good target.
        EXPECT_GE(play.bottom - play.top, 56);
    }
    player.Session().Resize(1170, 540);
    player.Step(10);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(120);
    world = Find<BubblePopperWorld>();
    ASSERT_TRUE(world);
    EXPECT_EQ(world->CurrentPhase(), BubblePopperWorld::Phase::Playing);
}

// A first game's tutorial: each page's panel stands clear of most of the board's bubbles (under them, or over the
// rack), whole on the screen, its rings on what the page is about, in a tall and in a wide window.
void WalkTheTutorial(Player& p, Shape shape) {
    {
        p.Boot();
        p.Session().Resize(shape.width, shape.height);
        p.Launch(kGame, Record({{"GM", "STANDARD"}}), Record({{"Seed", 11}, {"T", "300"}}));
        ASSERT_NE(p.Until("gameReady", 20), nullptr);
        p.Step(60);
        ASSERT_TRUE(p.Tap("PLAY"));
        // The rules' window of a first game, page by page, up to its last PLAY.
        for (int i = 0; i < 12 && !ControlNode(p, "Next").IsNull(); ++i) {
            p.Tap(Player::Centre(ControlNode(p, "Next")));
            p.Step(20);
        }
        const Value play = ControlNode(p, "PLAY");
        ASSERT_FALSE(play.IsNull());
        p.Tap(Player::Centre(play));
        p.Step(90);
        BubblePopperWorld* w = Find<BubblePopperWorld>();
        BubblesScreens* s = Find<BubblesScreens>();
        ASSERT_TRUE(w && s && w->match);
        if (s->popup && s->popup->ActiveSelf()) {
            ASSERT_TRUE(p.Tap("GOT IT"));
            p.Step(60);
        }
        ASSERT_TRUE(s->tutorial && s->tutorial->ActiveSelf());
        const float width = float(shape.width), height = float(shape.height);
        int pages = 0;
        while (s->tutorial->ActiveSelf() && pages < 10) {
            p.Step(70);
            ++pages;
            const Box panel = ElementBox(s->textRoot.TryGet());
            ExpectOnScreen(panel, width, height, "panel");
            // The highest and the lowest row of bubbles on screen.
            const GameGrid& b = w->match->GetBoard();
            float highest = height, lowest = 0;
            for (BubbleId id : b.GetRemainingBubbles()) {
                const Bubble& st = b.Get(id);
                if (st.circleCollider.enabled) {
                    const glm::vec2 at = b.GridPosition() + b.GridToLocal(st.GridPosition);
                    const float y = ScreenPoint(*s, {at.x, at.y, 0}).second;
                    highest = std::min(highest, y);
                    lowest = std::max(lowest, y);
                }
            }
            // The aim's ring stands on the launcher's muzzle, centred.
            if (s->tutorialTitle->Text() == "AIM AND SHOOT") {
                ASSERT_TRUE(s->highlights[0]->ActiveSelf());
                const Box ring = ElementBox(s->highlights[0].TryGet());
                const glm::vec2 muzzle = s->board->Muzzle();
                const auto at = ScreenPoint(*s, {muzzle.x, muzzle.y, 0});
                EXPECT_NEAR(ring.CentreX(), at.first, 2);
                EXPECT_NEAR(ring.CentreY(), at.second, 2);
            }
            // What the page rings stays in view.
            bool atRack = false;
            for (const auto& ring : s->highlights) {
                if (ring->ActiveSelf()) {
                    const Box r = ElementBox(ring.TryGet());
                    EXPECT_FALSE(r.Overlaps(panel)) << s->tutorialTitle->Text();
                    ExpectOnScreen(r, width, height, "ring");
                    atRack = atRack || r.top > lowest;
                }
            }
            if (s->tutorialPointer->ActiveSelf()) {
                ExpectOnScreen(ElementBox(s->tutorialPointer.TryGet()), width, height, "pointer");
            }
            // At most the lowest or the highest rows go under it (none when it stands beside the board).
            const Box board = BoardBox(*s, *w);
            const bool across = panel.left < board.right && board.left < panel.right;
            const float covered =
                across ? std::max(0.0f, std::min(panel.bottom, lowest) - std::max(panel.top, highest)) : 0.0f;
            EXPECT_LE(covered, (lowest - highest) * (atRack ? 0.5f : 0.2f)) << s->tutorialTitle->Text();
            const std::string title = s->tutorialTitle->Text();
            if (!p.Tap(s->inputPanel->continueButtons[0]->Owner().GetComponentInChildren<tivra::Label>()->Text())) {
                break;
            }
            p.Step(10);
            if (s->tutorial->ActiveSelf() && s->tutorialTitle->Text() == title) {
                ADD_FAILURE() << "the page did not move on";
                break;
            }
        }
        EXPECT_GE(pages, 4);
        EXPECT_FALSE(s->tutorial->ActiveSelf());
        EXPECT_EQ(w->CurrentPhase(), BubblePopperWorld::Phase::Playing);
    }
}

TEST_F(BubblesLayout, TheTutorialsPanelLeavesTheBoardInViewOnATallScreen) {
    WalkTheTutorial(player, {540, 1170});
}

// On a shorter phone the rack's lowest slot stands at the screen's foot: its ring and the finger stay on screen.
TEST_F(BubblesLayout, TheTutorialsPanelLeavesTheBoardInViewOnAShorterPhone) {
    WalkTheTutorial(player, {540, 960});
}

TEST_F(BubblesLayout, TheTutorialsPanelLeavesTheBoardInViewInAWideWindow) {
    WalkTheTutorial(player, {1170, 540});
}

// The quota panel shows the popping shots the hopper still asks for, counted up as the hopper loads, down with
// each popping shot, never below 0; sudden death shows its chevron instead and blitz its bar running down.
TEST_F(BubblesLayout, TheQuotaPanelCountsThePopsStillAskedFor) {
    IntoPlay(Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}, {"C", 3}}));
    Match& m = *world->match;
    UIQuotaPanel* panel = screens->quotaPanel.TryGet();
    ASSERT_TRUE(panel);
    ASSERT_GT(m.RoundQuota(), 0);
    EXPECT_FALSE(panel->ChevronShown());
    EXPECT_FALSE(panel->HasTimer());
    EXPECT_TRUE(screens->quotaLabel->Owner().ActiveInHierarchy());
    EXPECT_EQ(screens->quotaLabel->Text(), std::to_string(m.RoundQuota()));
    // The reload counts up to the quota: a fresh count starts at 1.
    panel->TriggerQuotaReload(4, 0.4f);
    player.Step(7);
    EXPECT_EQ(screens->quotaLabel->Text(), "1");
    player.Step(20);
    EXPECT_EQ(screens->quotaLabel->Text(), std::to_string(m.RoundQuota())) << "back to the match's own count";
    // A shot that pops takes one off.
    const std::optional<BubbleId> current = m.CurrentBubble(false);
    ASSERT_TRUE(current);
    int group = 0;
    const std::optional<Cell> cell = BestCell(m.GetBoard(), m.GetBoard().Get(*current).ColorId, &group);
    ASSERT_TRUE(cell);
    ASSERT_GE(group, 3) << "the seed's first bubble makes a group";
    const int quota = m.RoundQuota();
    const glm::vec2 muzzle = m.GetHopper().centre + glm::vec2(0, m.GetHopper().distance);
    player.Tap(AimPoint(*screens, *world, m.GetBoard().GridToWorld(*cell) - muzzle));
    for (int i = 0; i < 300 && (m.IsBubbleMoving() || !m.IsInputAllowed()); ++i) {
        player.Step(1);
    }
    player.Step(2);
    EXPECT_EQ(m.RoundQuotaCounter(), 1);
    EXPECT_EQ(screens->quotaLabel->Text(), std::to_string(std::max(0, quota - 1)));
    // Never below 0.
    panel->OnQuotaCounter(2, 5);
    EXPECT_EQ(screens->quotaLabel->Text(), "0");
}

// The glows behind the board take the colour of the bubble in the launcher within a tenth of a second, and go out
// when the game ends.
TEST_F(BubblesLayout, TheBoardGlowsInTheLaunchersColourUntilTheGameEnds) {
    IntoPlay(Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}, {"C", 3}}));
    Match& m = *world->match;
    BoardView& view = *screens->board;
    for (int shot = 0; shot < 2; ++shot) {
        player.Step(7);
        const std::optional<BubbleId> current = m.CurrentBubble(false);
        ASSERT_TRUE(current);
        const unsigned rgb = m.Config().ColorOf(m.GetBoard().Get(*current).ColorId);
        const tivra::Color back = view.GlowBack(), front = view.GlowFront();
        EXPECT_NEAR(back.r, float((rgb >> 16) & 0xff) / 255, 1e-3);
        EXPECT_NEAR(back.b, float(rgb & 0xff) / 255, 1e-3);
        EXPECT_NEAR(back.a, 1, 1e-3);
        EXPECT_NEAR(front.g, float((rgb >> 8) & 0xff) / 255, 1e-3);
        EXPECT_NEAR(front.a, 0.5f, 1e-3);
        // The launcher's emblem takes a light tint of the same colour, and shows no powerup in this skin.
        EXPECT_NEAR(view.EmblemColor().r, 0.35f + 0.65f * float((rgb >> 16) & 0xff) / 255, 2.5e-3);
        EXPECT_FALSE(view.EmblemShowsPowerup());
        ASSERT_TRUE(Shoot());
    }
    m.Abort();
    player.Step(10);
    EXPECT_NEAR(view.GlowBack().a, 0, 1e-3);
    EXPECT_NEAR(view.GlowFront().a, 0, 1e-3);
    EXPECT_EQ(view.EmblemColor().g, 1) << "white once the game is over";
}

// A powerup bubble in the launcher glows at its own strengths and in its own material, and aims with its icon in
// the reticle and its own line; a plain colour goes back to the plain look. A selected powerup rings the position
// it may go to in its own colour and material, and a refusal in plain red.
TEST_F(BubblesLayout, APowerupBubbleGlowsAimsAndRingsInItsOwnLook) {
    IntoPlay(Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}}), Record({{"Seed", 11}, {"T", "300"}, {"IPSC", 1}}));
    Match& m = *world->match;
    BoardView& view = *screens->board;
    const std::optional<BubbleId> current = m.CurrentBubble(false);
    ASSERT_TRUE(current);
    const PowerupDefinition* lightning = m.Config().GetPowerupDefinition(EPowerup::Lightning);
    ASSERT_TRUE(lightning);
    const BubbleColor& look = lightning->Color;
    ASSERT_NE(look.BackgroundGlowWhenActiveBubble.BackgroundGlowAlpha, 1)
        << "its strengths are its own, not the colours' defaults";
    const int plain = m.GetBoard().Get(*current).ColorId;
    const auto at = AimPoint(*screens, *world, {0.2f, 1});
    const auto additive = [](const tivra::Material* material) {
        return material && material->blend == tivra::BlendMode::Additive;
    };
    struct Case {
        int colorId;
        float back, front;
        bool additive;
    };
    for (const Case& c : {Case{lightning->Id, look.BackgroundGlowWhenActiveBubble.BackgroundGlowAlpha,
                               look.BackgroundGlowWhenActiveBubble.ForegroundGlowAlpha, true},
                          Case{plain, 1, 0.5f, false}}) {
        SCOPED_TRACE(c.colorId);
        m.GetBoard().Get(*current).ColorId = c.colorId;
        player.Step(7);
        const unsigned rgb = m.Config().ColorOf(c.colorId);
        EXPECT_NEAR(view.GlowBack().a, c.back, 1e-3);
        EXPECT_NEAR(view.GlowFront().a, c.front, 1e-3);
        EXPECT_NEAR(view.GlowBack().b, float(rgb & 0xff) / 255, 1e-3);
        EXPECT_EQ(additive(view.GlowMaterial()), c.additive);
        player.Session().Touch("down", at.first, at.second);
        player.Step(2);
        player.Session().Touch("move", at.first + 4, at.second);
        player.Step(2);
        ASSERT_TRUE(world->aiming);
        EXPECT_EQ(view.ReticleShowsPicture(), c.additive) << "a powerup's icon in the reticle";
        EXPECT_EQ(additive(view.AimLineMaterial()), c.additive);
        EXPECT_EQ(additive(view.ReticleMaterial()), c.additive);
        // Taken back below the launcher, the aim is called off without a shot.
        player.Session().Touch("move", at.first, at.second + 400);
        player.Step(2);
        player.Session().Touch("up", at.first, at.second + 400);
        player.Step(2);
        ASSERT_FALSE(m.IsBubbleMoving());
    }

    ASSERT_TRUE(m.Inventory()[0]) << "the start stock fills the slots";
    const BubbleColor* held = m.Config().GetColor(*m.Inventory()[0]);
    ASSERT_TRUE(held);
    const auto slot = ScreenPoint(*screens, {view.inventorySlots[0].x, view.inventorySlots[0].y, 0});
    player.Session().Touch("down", slot.first, slot.second);
    player.Step(2);
    ASSERT_GE(view.HoveredHopperSlot(), 0);
    ASSERT_TRUE(view.HoverAccepts()) << "a stored powerup may go on the bubble about to be shot";
    EXPECT_NEAR(view.HoverRingColor().r, float((held->rgb >> 16) & 0xff) / 255, 1e-3);
    EXPECT_NEAR(view.HoverRingColor().g, float((held->rgb >> 8) & 0xff) / 255, 1e-3);
    EXPECT_TRUE(additive(view.HoverRingMaterial()));
    view.SetHoverState(view.HoveredHopperSlot(), false, *m.Inventory()[0]);
    player.Step(1);
    EXPECT_NEAR(view.HoverRingColor().g, float(0x5a) / 255, 1e-3) << "a refusal is red";
    EXPECT_EQ(view.HoverRingMaterial(), nullptr);
}

// A lost game's bubbles fall off the board; a tap that skips the end takes the falling ones away with the board,
// so that none stands frozen over the summary.
TEST_F(BubblesLayout, SkippingTheEndTakesTheFallingBubblesAwayWithTheBoard) {
    IntoPlay(Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}}), Record({{"Seed", 11}, {"T", "3"}, {"BT", "0"}}));
    BoardView& view = *screens->board;
    for (int i = 0; i < 600 && !(world->CurrentPhase() == BubblePopperWorld::Phase::Outro &&
                                 view.EffectsShowing() > 20 && screens->skipOverlay->Owner().ActiveSelf());
         ++i) {
        player.Step(1);
    }
    ASSERT_EQ(world->CurrentPhase(), BubblePopperWorld::Phase::Outro);
    ASSERT_GT(view.EffectsShowing(), 20) << "the board's bubbles are falling";
    player.Tap(std::pair<float, float>{270, 480});
    player.Step(30);
    ASSERT_NE(world->CurrentPhase(), BubblePopperWorld::Phase::Outro) << "the tap skipped the end";
    EXPECT_EQ(view.EffectsShowing(), 0);
}

// The drop line eases to green when the quota is met and to red when it fails, over a fifth of a second, and back
// to its plain colour and strength as the hopper reloads.
TEST_F(BubblesLayout, TheDropLineTakesTheQuotasColourOverAFifthOfASecond) {
    IntoPlay(Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}}));
    BoardView& view = *screens->board;
    view.DropLine(2, true);
    const tivra::Color plain = view.DropLineColor();
    ASSERT_GT(plain.a, 0);
    for (const char* what : {"success", "failed"}) {
        SCOPED_TRACE(what);
        view.Quota(what);
        player.Step(6);
        const tivra::Color half = view.DropLineColor();
        player.Step(8);
        const tivra::Color done = view.DropLineColor();
        const bool green = std::string(what) == "success";
        EXPECT_NEAR(done.r, green ? float(0x6d) / 255 : 1, 1e-3);
        EXPECT_NEAR(done.g, green ? 1 : float(0x60) / 255, 1e-3);
        EXPECT_NEAR(done.a, (green ? view.dropLine.successColor : view.dropLine.failColor).a, 1e-3);
        EXPECT_GT(std::abs(half.b - done.b), 1e-3) << "still on its way after a tenth of a second";
        view.Quota("reload");
        player.Step(14);
        EXPECT_NEAR(view.DropLineColor().b, plain.b, 1e-3);
        EXPECT_NEAR(view.DropLineColor().a, plain.a, 1e-3);
    }
}

// The partner skin's emblem takes the loaded colour itself and shows the powerup the loaded bubble carries.
TEST_F(BubblesLayout, ThePartnerSkinsEmblemShowsThePowerupLoaded) {
    IntoPlay(Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}, {"SKIN", "PN"}}));
    Match& m = *world->match;
    BoardView& view = *screens->board;
    const std::optional<BubbleId> current = m.CurrentBubble(false);
    ASSERT_TRUE(current);
    const unsigned rgb = m.Config().ColorOf(m.GetBoard().Get(*current).ColorId);
    player.Step(2);
    EXPECT_NEAR(view.EmblemColor().b, float(rgb & 0xff) / 255, 1e-3);
    EXPECT_FALSE(view.EmblemShowsPowerup());
    m.PowerupFor(EPowerup::Multiplier).AttachTo(m.GetBoard().Get(*current));
    player.Step(2);
    EXPECT_TRUE(view.EmblemShowsPowerup());
    // The multiplier's own effect, in the loaded colour; none of the others.
    const tivra::SpriteRenderer& doubled = *view.logoPN.DoubleEffect;
    EXPECT_TRUE(doubled.Owner().ActiveSelf());
    EXPECT_NEAR(doubled.color.b, float(rgb & 0xff) / 255, 1e-3);
    for (const auto* other :
         {&view.logoPN.BombEffect, &view.logoPN.WildEffect, &view.logoPN.LightningEffect, &view.logoPN.GreaseEffect}) {
        EXPECT_FALSE((*other)->Owner().ActiveSelf());
    }
    EXPECT_FALSE(view.logoZW.IsVisible()) << "the house skin's logo stays away";
}

// The house skin's logo reads its colour as an HTML colour; anything else leaves it white.
TEST(BubblesLogo, ReadsHtmlColours) {
    const std::optional<tivra::Color> full = ParseHtmlColor("#FF8000");
    ASSERT_TRUE(full);
    EXPECT_NEAR(full->g, 128.0f / 255, 1e-6);
    EXPECT_EQ(full->a, 1.0f);
    const std::optional<tivra::Color> shortWithAlpha = ParseHtmlColor("#f008");
    ASSERT_TRUE(shortWithAlpha);
    EXPECT_EQ(shortWithAlpha->r, 1.0f);
    EXPECT_NEAR(shortWithAlpha->a, 136.0f / 255, 1e-6);
    for (const char* bad : {"", "#", "FF8000", "#FF800", "#GG8000", "#FF800000FF"}) {
        EXPECT_FALSE(ParseHtmlColor(bad)) << bad;
    }
}

// The flow's eight states stand on the world's object, and only the current one is on: in play, the play state.
TEST_F(BubblesLayout, OnlyTheCurrentStateOfTheFlowIsOn) {
    IntoPlay(Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}}));
    BubblePopperStateMachine* machine = world->FlowMachine();
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->AvailableStates().size(), 8u);
    ASSERT_TRUE(dynamic_cast<GamePlayState*>(machine->CurrentState()));
    for (IState* state : machine->AvailableStates()) {
        EXPECT_EQ(dynamic_cast<MonoState*>(state)->Enabled(), state == machine->CurrentState());
    }
}

// A bubble shows one marker from the overlay pool for each of its overlays; a greased bubble's marker goes as it
// joins the board and a freed bubble's markers go back to the pool, which was filled ahead.
TEST_F(BubblesLayout, OverlayMarkersComeFromThePoolAndFollowTheirBubble) {
    IntoPlay(Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}}), Record({{"Seed", 11}, {"T", "300"}, {"CM", 0}}));
    Match& m = *world->match;
    BoardView& view = *screens->board;
    GameGrid& board = m.GetBoard();
    EXPECT_GE(view.overlayFactory.Created(), OverlayFactory::kPrefill);
    const int made = view.overlayFactory.Created();
    const BubbleId id = board.NewBubble({0, 0});
    board.Initialize(id, 0);
    m.PowerupFor(EPowerup::Multiplier).AttachTo(board.Get(id));
    m.PowerupFor(EPowerup::Grease).AttachTo(board.Get(id));
    player.Step(1);
    EXPECT_EQ(view.OverlaysShown(id), 2);
    Cell free{0, board.TopRowIndex()};
    for (int i = 0; i < 200 && board.IsOccupied(free); ++i) {
        free = free.x < 9 ? Cell{free.x + 1, free.y} : Cell{0, free.y - 1};
    }
    ASSERT_FALSE(board.IsOccupied(free));
    board.AttachToGrid(id, free, board.GridToWorld(free));
    player.Step(1);
    EXPECT_EQ(view.OverlaysShown(id), 1) << "only the multiplier's stays";
    EXPECT_FALSE(view.EffectShown(id));
    // A bomb put on it brings its aura.
    m.PowerupFor(EPowerup::Bomb).AttachTo(board.Get(id));
    player.Step(1);
    EXPECT_TRUE(view.EffectShown(id));
    board.DetachFromGrid(id);
    board.Free(id);
    EXPECT_EQ(view.OverlaysShown(id), 0);
    EXPECT_EQ(view.overlayFactory.Created(), made) << "no marker was made during play";
}

// A shot's trail follows it; as it lands a plain trail goes at once, while a grease's wider trail is left to fade
// away by itself.
TEST_F(BubblesLayout, APlainTrailGoesAsTheShotLandsAndAGreasedOneFadesByItself) {
    IntoPlay(Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}}));
    Match& m = *world->match;
    BoardView& view = *screens->board;
    auto trails = [&] { return view.Owner().GetScene()->FindComponents<tivra::TrailRenderer>().size(); };
    const size_t before = trails();
    for (const bool greased : {false, true}) {
        SCOPED_TRACE(greased ? "greased" : "plain");
        player.Step(30);
        const std::optional<BubbleId> current = m.CurrentBubble(false);
        ASSERT_TRUE(current);
        if (greased) {
            m.PowerupFor(EPowerup::Grease).AttachTo(m.GetBoard().Get(*current));
        }
        const glm::vec2 muzzle = view.Muzzle();
        ASSERT_TRUE(m.Fire(muzzle, {0.2f, 1}));
        player.Step(4);
        EXPECT_TRUE(view.flightTrail.IsTrailVisible());
        EXPECT_FLOAT_EQ(view.flightTrail.trail->startWidth, greased ? 0.8f : 0.55f);
        for (int i = 0; i < 600 && m.IsBubbleMoving(); ++i) {
            player.Step(1);
        }
        EXPECT_FALSE(view.flightTrail.IsTrailVisible());
        EXPECT_EQ(trails(), greased ? before + 1 : before) << "only the greased trail stays behind to fade";
    }
}

// A finger on the slots' block picks the nearest slot, a held powerup's a third nearer than an empty one; a
// selected powerup rings the position it would go to (the loaded one for a tap, the one under a drag), green when
// it may go there, and the ring goes when it is let go away from the rack.
TEST_F(BubblesLayout, ASelectedPowerupRingsThePositionItWouldGoTo) {
    IntoPlay(Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}}), Record({{"Seed", 11}, {"T", "300"}, {"IPSC", 1}}));
    BoardView& view = *screens->board;
    const auto& slots = view.inventorySlots;
    const glm::vec2 between = (slots[0] + slots[1]) * 0.5f;
    EXPECT_EQ(view.InventorySlotAt(between, {std::nullopt, 5}), 1);
    EXPECT_EQ(view.InventorySlotAt(between, {5, std::nullopt}), 0);
    EXPECT_EQ(view.InventorySlotAt(between + glm::vec2(0.1f, 0), {5, 5}), 1) << "both held: the nearer";
    EXPECT_EQ(view.InventorySlotAt(slots[1] + glm::vec2(3, 0), {5, 5, 5, 5}), -1) << "off the block";

    Match& m = *world->match;
    ASSERT_TRUE(m.Inventory()[0]) << "the start stock fills the slots";
    const auto slot = ScreenPoint(*screens, {slots[0].x, slots[0].y, 0});
    player.Session().Touch("down", slot.first, slot.second);
    player.Step(2);
    EXPECT_EQ(view.HoveredHopperSlot(), m.GetHopper().PositionIndex());
    EXPECT_EQ(view.HoverAccepts(), m.CanAttach(0, m.GetHopper().PositionIndex()));
    // Dragged far up the board, no position is under it.
    player.Session().Touch("move", slot.first, slot.second - 200);
    player.Step(1);
    player.Session().Touch("move", 270, 300);
    player.Step(2);
    EXPECT_EQ(view.HoveredHopperSlot(), -1);
    player.Session().Touch("up", 270, 300);
    player.Step(2);
    EXPECT_EQ(view.HoveredHopperSlot(), -1);
    EXPECT_TRUE(m.Inventory()[0]) << "let go away from the rack, it goes back to its slot";
}

// A reload shows its bubbles from the rack's bottom on, as the spin carries each past it.
TEST(BubblesRack, AReloadShowsItsBubblesFromTheBottomSlotOn) {
    EXPECT_EQ(BoardView::BottomSlot(8, 0), 4);
    EXPECT_EQ(BoardView::BottomSlot(6, 0), 3);
    // Slot 3 of 8 turned to the top: slot 7 is the lowest.
    EXPECT_EQ(BoardView::BottomSlot(8, -6.28318531f * 3 / 8), 7);
    EXPECT_EQ(BoardView::BottomSlot(0, 1), 0);
}

// A modifier put on an empty rack slot shows over it in its colour, once however many wait, until a bubble takes it.
TEST_F(BubblesLayout, APowerupWaitingOnAnEmptyRackSlotShowsOverIt) {
    IntoPlay(Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}}));
    Match& m = *world->match;
    BoardView& view = *screens->board;
    Hopper& hopper = m.GetHopper();
    const int slot = hopper.PositionIndex();
    const BubbleId fired = *hopper.DetachCurrentBubble();
    m.GetBoard().Free(fired);
    HopperPosition position{hopper, m.GetBoard(), slot};
    m.PowerupFor(EPowerup::Multiplier).AttachTo(position);
    player.Step(1);
    EXPECT_EQ(view.QueuedMarkersShown(slot), 1);
    m.PowerupFor(EPowerup::Multiplier).AttachTo(position);
    m.PowerupFor(EPowerup::Grease).AttachTo(position);
    player.Step(1);
    EXPECT_EQ(view.QueuedMarkersShown(slot), 2) << "one marker a powerup, its level beside it";
    const BubbleId arrived = m.GetBoard().NewBubble(hopper.SlotPosition(slot));
    m.GetBoard().Initialize(arrived, 0);
    ASSERT_TRUE(position.AttachBubble(arrived));
    player.Step(1);
    EXPECT_EQ(view.QueuedMarkersShown(slot), 0) << "the bubble took them";
    EXPECT_EQ(m.GetBoard().Get(arrived).Count(EPowerup::Multiplier), 2);
}

TEST_F(BubblesLayout, SuddenDeathShowsTheChevronAndBlitzItsBar) {
    IntoPlay(Record({{"GM", "SUDDEN"}, {"SKIPRULES", 1}}));
    UIQuotaPanel* panel = screens->quotaPanel.TryGet();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->ChevronShown());
    EXPECT_FALSE(screens->quotaLabel->Owner().ActiveInHierarchy());
    EXPECT_TRUE(panel->chevronImage->Owner().ActiveInHierarchy());
    EXPECT_EQ(screens->quotaCaption->Text(), "EVERY SHOT DROPS");
}

TEST_F(BubblesLayout, BlitzShowsItsBarRunningDownToTheNextDrop) {
    IntoPlay(Record({{"GM", "BLITZ"}, {"SKIPRULES", 1}}));
    UIQuotaPanel* panel = screens->quotaPanel.TryGet();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->HasTimer());
    EXPECT_FALSE(panel->ChevronShown());
    EXPECT_FALSE(screens->quotaLabel->Owner().ActiveInHierarchy());
    ASSERT_TRUE(panel->timerBar->ActiveInHierarchy());
    // A failure under a timer plays nothing.
    EXPECT_EQ(panel->TriggerQuotaFailed(), 0.0f);
    // The clock runs once the first shot is off; the bar runs down with it.
    ASSERT_TRUE(Shoot());
    const float before = panel->timerFill->fillAmount;
    player.Step(60);
    EXPECT_LT(panel->timerFill->fillAmount, before);
    EXPECT_NEAR(panel->timerFill->fillAmount, 1 - world->match->BlitzFraction(), 0.02f);
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
