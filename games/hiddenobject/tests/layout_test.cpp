// The heads-up display on screens of every shape: over the play column on a tall one, beside it on a wide one,
// whole, apart and large enough to read.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <glm/common.hpp>
#include <string>
#include <vector>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/testing/screen_layout.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/hiddenobject/tests/host_fixture.h"
#include "games/hiddenobject/ui/hint_bubble.h"
#include "games/hiddenobject/ui/hud_layout.h"
#include "games/hiddenobject/ui/magnifying_glass.h"
#include "games/hiddenobject/ui/notifications.h"
#include "games/hiddenobject/world/modes.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeHiddenObject {
namespace {

// A bubble about an object in the sea, as the hints put it up: with its arrow, standing by its target.
HintBubble ObjectHint(std::optional<glm::vec2> target) {
    HintBubble b;
    b.text = "Tap the glowing object!";
    b.target = target;
    b.showArrow = true;
    b.followTarget = false;
    b.closeButton = false;
    return b;
}

using namespace Testing;
using Tivra3PrimeAPI::Testing::Player;

struct HiddenLayout : ::testing::Test {
    void SetUp() override { Register(); }
};

tivra::RectF ScreenRectOf(tivra::SceneObject* o) {
    return o->GetComponent<tivra::RectTransform>()->ScreenRect();
}

std::string ShownKeyOf(const HiddenWorld& w) {
    const HintSO* h = w.hints.ShownHint();
    return h ? h->StorageKey : "";
}

bool Apart(const tivra::RectF& a, const tivra::RectF& b) {
    return a.XMax() <= b.x + 0.5f || b.XMax() <= a.x + 0.5f || a.YMax() <= b.y + 0.5f || b.YMax() <= a.y + 0.5f;
}

TEST_F(HiddenLayout, AWideScreenSetsTheDisplayBesideTheColumnAndATallOneOverIt) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 960}, std::pair{540, 1260},
                                        std::pair{960, 540}, std::pair{1170, 540}, std::pair{960, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
        ASSERT_TRUE(IntoPlay(player));
        player.Step(30);
        HiddenScreens* screens = Find<HiddenScreens>();
        ASSERT_TRUE(screens && screens->column && screens->hud);
        const bool wide = width > height;
        EXPECT_EQ(screens->layout->Wide(), wide);
        const tivra::RectF column = ScreenRectOf(screens->column.TryGet());
        const tivra::RectF screen{0, 0, float(width), float(height)};
        std::vector<std::pair<std::string, tivra::RectF>> pieces;
        for (const char* name : {"Top", "Track", "Bottom", "Minimap"}) {
            tivra::SceneObject* o = screens->hud->Find(name);
            ASSERT_TRUE(o) << name;
            pieces.emplace_back(name, ScreenRectOf(o));
        }
        for (const auto& [name, r] : pieces) {
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.XMax() <= screen.width + 0.5f &&
                        r.YMax() <= screen.height + 0.5f)
                << name << " is cut off";
            if (wide) {
                // Beside the column, the clock's side to its left and the goals' to its right.
                if (name == "Bottom") {
                    EXPECT_GE(r.x, column.XMax() - 0.5f) << name;
                } else {
                    EXPECT_LE(r.XMax(), column.x + 0.5f) << name;
                }
            } else {
                EXPECT_TRUE(r.x >= column.x - 0.5f && r.XMax() <= column.XMax() + 0.5f) << name;
            }
        }
        // The mouse player's camera controls stand beside the column, never over the sea floor's objects: a tall
        // screen without the room beside its column has none.
        const float perUnit = std::min(float(width) / 540, float(height) / 1174);
        const bool room = wide || (float(width) / perUnit - 540) / 2 >= 56;
        for (const char* name : {"CameraControls/Zoom", "CameraControls/Pan"}) {
            tivra::SceneObject* o = screens->hud->Find(name);
            ASSERT_TRUE(o) << name;
            EXPECT_EQ(o->ActiveInHierarchy(), room) << name;
            if (!room) {
                continue;
            }
            const tivra::RectF r = ScreenRectOf(o);
            EXPECT_TRUE(r.x >= -0.5f && r.XMax() <= screen.width + 0.5f) << name << " is cut off";
            EXPECT_TRUE(r.XMax() <= column.x + 0.5f || r.x >= column.XMax() - 0.5f) << name << " lies over the sea";
            pieces.emplace_back(name, r);
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                EXPECT_TRUE(Apart(pieces[i].second, pieces[j].second))
                    << pieces[i].first << " and " << pieces[j].first << " overlap";
            }
        }
        // The clock's digits keep a readable size: at least what a phone's tall screen gives them.
        const tivra::Value time = player.Find("TIME");
        ASSERT_FALSE(time.IsNull());
        EXPECT_GE(time["rect"][3].AsDouble(), 11.0);
        // The play column keeps its shape, so a seed's goals are the same on every screen. On a wide one it is drawn
        // larger than the screen's height, its top and foot past the screen's edges, while the sea where taps land
        // stays whole on the screen; on 16:9 that sea fills the height, half as large again as a column that fitted.
        EXPECT_NEAR(column.width / column.height, 540.0f / 1174.0f, 0.01f);
        const tivra::RectF sea = ScreenRectOf(&screens->input->Owner());
        EXPECT_TRUE(sea.y >= -0.5f && sea.YMax() <= float(height) + 0.5f) << "the sea is cut off";
        if (wide) {
            EXPECT_NEAR(column.height, float(height) * screens->layout->Zoom(), 1.0f);
            EXPECT_NEAR(column.y + column.height / 2, float(height) / 2, 1.0f);
        }
        if (width == 1170) {
            EXPECT_GT(column.width, 1.4f * float(height) * 540 / 1174);
            EXPECT_GT(sea.height, 0.97f * float(height));
        }
        // A hint about a thing at the sea's edge, standing by it, keeps inside the column over the sea.
        tivra::SceneObject* bubble = screens->hintBubble.TryGet();
        ASSERT_TRUE(bubble);
        for (const float x : {20.0f, 520.0f}) {
            screens->ShowHint({.text = "A power-up! Tap it to use it.",
                               .target = glm::vec2(x, 600),
                               .showArrow = true,
                               .followTarget = false});
            player.Step(30);
            ASSERT_TRUE(bubble->ActiveInHierarchy());
            const tivra::RectF tip = ScreenRectOf(bubble);
            EXPECT_TRUE(tip.x >= column.x - 0.5f && tip.XMax() <= column.XMax() + 0.5f)
                << "the hint reaches out of the column: " << tip.x << ".." << tip.XMax() << " in " << column.x << ".."
                << column.XMax();
        }
    }
}

TEST_F(HiddenLayout, TheStartScreenStandsWholeInEveryShapeWithButtonsLargeEnoughToTouch) {
    using Tivra3PrimeCommon::Testing::ShownRect;
    const std::vector<std::string> buttons = {"PLAY", "How to play", "Pro tips", "Settings"};
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 960}, std::pair{540, 1260},
                                        std::pair{960, 540}, std::pair{1170, 540}, std::pair{960, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        player.Boot();
        player.Launch(kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(60);
        std::vector<ShownRect> shown = Tivra3PrimeCommon::Testing::ShownRects(player, buttons);
        HiddenScreens* screens = Find<HiddenScreens>();
        ASSERT_TRUE(screens && screens->startScreen);
        for (const char* art : {"Column/LogoSpot", "Column/Mode"}) {
            tivra::SceneObject* o = screens->startScreen->Find(art);
            ASSERT_TRUE(o) << art;
            const tivra::RectF r = ScreenRectOf(o);
            shown.push_back({art, r.x, float(height) - r.YMax(), r.width, r.height});
        }
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(shown, width, height);
        for (size_t i = 0; i < buttons.size() && i < shown.size(); ++i) {
            EXPECT_GE(shown[i].height, 55.5f) << shown[i].what;
        }
    }
}

// The path's cards in the strip, held FASTER or not: no card covers another, a card released right after another
// waits at the strip's start for room, and what shows of a card never reaches under the mode button.
TEST_F(HiddenLayout, PathCardsKeepApartAndNeverSlideUnderTheModeButton) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathMode}}), Record({{"Seed", 5}})));
        ASSERT_TRUE(IntoPlay(player));
        HiddenWorld* w = Find<HiddenWorld>();
        HiddenScreens* screens = Find<HiddenScreens>();
        auto* path = dynamic_cast<MeanderModeSO*>(w->mode.get());
        ASSERT_TRUE(path && screens->cardArea && screens->modeButton);
        const tivra::RectF button = ScreenRectOf(&screens->modeButton->Owner());
        const std::pair<float, float> press{button.x + button.width / 2,
                                            float(height) - (button.y + button.height / 2)};
        int most = 0;
        bool held = false;
        for (int frame = 0; frame < 120 * 60 && !path->gameEnded; ++frame) {
            // FASTER held for twenty seconds, let go for ten.
            const bool hold = frame % 1800 < 1200;
            if (hold != held) {
                player.Session().Touch(hold ? "down" : "up", press.first, press.second);
                held = hold;
            }
            player.Step(1);
            const tivra::RectF area = ScreenRectOf(screens->cardArea.TryGet());
            std::vector<tivra::RectF> shown;
            for (size_t i = 0; i < screens->cardArea->ChildCount(); ++i) {
                const tivra::RectF r = ScreenRectOf(screens->cardArea->Child(i));
                const float left = std::max(r.x, area.x), right = std::min(r.XMax(), area.XMax());
                if (right - left > 0.5f) {
                    shown.push_back({left, r.y, right - left, r.height});
                }
            }
            most = std::max(most, int(shown.size()));
            for (size_t i = 0; i < shown.size(); ++i) {
                ASSERT_TRUE(Apart(shown[i], button)) << "a card under the button at frame " << frame;
                for (size_t j = i + 1; j < shown.size(); ++j) {
                    ASSERT_TRUE(Apart(shown[i], shown[j])) << "cards overlap at frame " << frame;
                }
            }
            for (size_t i = 1; i < path->movingGoals.size(); ++i) {
                ASSERT_GE(path->movingGoals[i - 1].x - path->movingGoals[i].x, path->cardWidth + path->cardGap - 0.01f);
            }
        }
        if (held) {
            player.Session().Touch("up", press.first, press.second);
        }
        EXPECT_GE(most, 2) << "the strip showed several cards at once";
    }
}

// The summary on a wide screen: the card's rows beside its totals, the title and SUBMIT beside the card, all whole
// and apart, with the rows' captions at a readable size (one long column made them a third smaller).
TEST_F(HiddenLayout, TheSummaryOnAWideScreenStandsInTwoColumnsWithReadableRows) {
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{960, 720}, std::pair{540, 960}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
        ASSERT_TRUE(IntoPlay(player));
        ASSERT_TRUE(TapControl(player, "II"));
        player.Step(10);
        ASSERT_TRUE(TapControl(player, "End Game"));
        for (int i = 0; i < 60 && player.Find("SUBMIT").IsNull(); ++i) {
            player.Step(30);
        }
        player.Step(240);
        HiddenScreens* screens = Find<HiddenScreens>();
        ASSERT_TRUE(screens->endScreen);
        tivra::SceneObject* end = &screens->endScreen->Owner();
        std::vector<ShownRect> shown;
        for (const char* spot : {"Card", "TitleSpot", "SubmitSpot"}) {
            const tivra::RectF r = ScreenRectOf(end->Find(spot));
            shown.push_back({spot, r.x, float(height) - r.YMax(), r.width, r.height});
        }
        if (width > height) {
            ExpectWholeAndApart({shown[0], shown[2]}, width, height);
            ExpectWholeAndApart({shown[0], shown[1]}, width, height);
            // The first score row and the final score stand side by side.
            const tivra::RectF row = ScreenRectOf(screens->endScreen->values[0]->Owner().Parent());
            const tivra::RectF total = ScreenRectOf(screens->endScreen->finalValue->Owner().Parent());
            EXPECT_LE(row.XMax(), total.x + 0.5f);
        }
        // A row caption's size on the screen, in pixels.
        tivra::Label* caption = screens->endScreen->values[0]->Owner().Parent()->GetComponentInChildren<tivra::Label>();
        ASSERT_TRUE(caption);
        auto* rect = caption->Owner().GetComponent<tivra::RectTransform>();
        const float pixels = caption->style.size * rect->ScreenRect().height / rect->Rect().height;
        EXPECT_GE(pixels, 12.0f) << caption->Text();
    }
}

TEST_F(HiddenLayout, ThePauseWindowsBuildLineIsOneLineWhateverItsLength) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    ASSERT_TRUE(IntoPlay(player));
    ASSERT_TRUE(TapControl(player, "II"));
    player.Step(10);
    HiddenScreens* screens = Find<HiddenScreens>();
    tivra::Label* build = screens->settings->buildLabel.TryGet();
    ASSERT_TRUE(build);
    // A build name long enough to wrap a line that wraps, then a short one: the line keeps its height.
    build->SetText("Build: " + std::string(120, 'x'));
    player.Step(2);
    const float longHeight = ScreenRectOf(&build->Owner()).height;
    build->SetText("Build: x");
    player.Step(2);
    EXPECT_NEAR(ScreenRectOf(&build->Owner()).height, longHeight, 0.5f);
}

// On a wide screen the rules and pro tips grow with the room the screen gives them, so that their words stay
// readable (15 pixels or more on a phone held sideways); on a phone held upright they keep their size.
TEST_F(HiddenLayout, TheRulesAndProTipsGrowOnAWideScreen) {
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{960, 720}, std::pair{540, 960}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
        player.Step(30);
        ASSERT_TRUE(TapControl(player, "Pro tips"));
        player.Step(30);
        HiddenScreens* screens = Find<HiddenScreens>();
        ASSERT_TRUE(screens && screens->proTips && screens->proTips->IsOpen());
        tivra::SceneObject* panel = screens->proTips->panel.TryGet();
        ASSERT_TRUE(panel);
        const tivra::RectF r = ScreenRectOf(panel);
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.XMax() <= float(width) + 0.5f && r.YMax() <= float(height) + 0.5f)
            << "the panel is cut off";
        // The smallest words on the panel, in pixels.
        float smallest = 1e9f;
        for (tivra::Label* label : panel->GetComponentsInChildren<tivra::Label>()) {
            auto* rect = label->Owner().GetComponent<tivra::RectTransform>();
            if (!label->Text().empty() && rect->Rect().height > 0) {
                smallest = std::min(smallest, label->style.size * rect->ScreenRect().height / rect->Rect().height);
            }
        }
        if (width > height) {
            EXPECT_GE(smallest, width * 9 >= height * 16 ? 15.0f : 12.0f);
        } else {
            EXPECT_NEAR(panel->LocalScale().x, 1.0f, 1e-4f) << "upright, the panel keeps its size";
        }
    }
}

// A hint's bubble never covers a callout: it takes the other side of its object when that side is clear, else it
// stands past the callout's edge with no arrow; once the callout has gone it stands by its object again.
TEST_F(HiddenLayout, AHintsBubbleKeepsClearOfACallout) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
        ASSERT_TRUE(IntoPlay(player));
        HiddenScreens* screens = Find<HiddenScreens>();
        ASSERT_TRUE(screens && screens->hintBubble && screens->notifications && screens->hintArrow);
        tivra::SceneObject* roundCallout = screens->notifications->Panel(CalloutKind::Sub);
        tivra::SceneObject* powerCallout = screens->notifications->Panel(CalloutKind::PowerUp);
        ASSERT_TRUE(roundCallout && powerCallout);
        // The first round has begun and its own callout has gone.
        HiddenWorld* w = Find<HiddenWorld>();
        ASSERT_TRUE(w);
        for (int i = 0; i < 30 * 60 && !w->flow.RoundInProgress.Value(); ++i) {
            player.Step(1);
        }
        ASSERT_TRUE(w->flow.RoundInProgress.Value());
        player.Step(120);
        struct Case {
            std::optional<glm::vec2> target;  // column pixels
            std::optional<bool> arrow;        // whether the arrow still reaches its target; unset, either
        };
        // About the interface (the column's middle), just under the callout, and right behind it (where the bubble,
        // larger on a wide screen, may stand past the callout's edge with its arrow or without).
        const Case cases[] = {{std::nullopt, false},
                              {glm::vec2{270, 600}, true},
                              {glm::vec2{270, 790}, width < height ? std::optional<bool>(false) : std::nullopt}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.target ? std::to_string(c.target->y) : "no target");
            screens->ShowCallout("Round 2", false);
            screens->ShowHint(ObjectHint(c.target));
            player.Step(20);  // the callout has grown to its full size
            ASSERT_TRUE(roundCallout->ActiveSelf());
            const tivra::RectF bubble = ScreenRectOf(screens->hintBubble.TryGet());
            EXPECT_TRUE(Apart(bubble, ScreenRectOf(roundCallout)));
            if (c.arrow) {
                EXPECT_EQ(screens->hintArrow->ActiveSelf(), *c.arrow);
            }
            screens->CloseHint();
        }
        // A power-up's callout shows with the round's: both stand apart, and the bubble keeps clear of both.
        screens->ShowCallout("Last Round!", false);
        screens->ShowPowerUpCallout("Points x3", "powerup_grog");
        screens->ShowHint(ObjectHint(glm::vec2{270, 600}));
        player.Step(20);
        ASSERT_TRUE(roundCallout->ActiveSelf() && powerCallout->ActiveSelf());
        const tivra::RectF round = ScreenRectOf(roundCallout);
        const tivra::RectF power = ScreenRectOf(powerCallout);
        EXPECT_TRUE(Apart(round, power));
        const tivra::RectF bubble = ScreenRectOf(screens->hintBubble.TryGet());
        EXPECT_TRUE(Apart(bubble, round) && Apart(bubble, power));
        EXPECT_FALSE(player.Find("Last Round!").IsNull());
        EXPECT_FALSE(player.Find("Points x3").IsNull());
        screens->CloseHint();
        player.Step(120);

        // Under an object just below the callout while it shows, and over it as usual once it has gone.
        screens->ShowCallout("Round 2", false);
        screens->ShowHint(ObjectHint(glm::vec2{270, 700}));
        player.Step(2);
        const float during = ScreenRectOf(screens->hintBubble.TryGet()).Center().y;
        player.Step(120);
        ASSERT_FALSE(roundCallout->ActiveSelf());
        const float after = ScreenRectOf(screens->hintBubble.TryGet()).Center().y;
        EXPECT_GT(after, during) << "screen pixels grow upwards: the bubble is back above its object";
        EXPECT_TRUE(screens->hintArrow->ActiveSelf());
        screens->CloseHint();
    }
}

// The bubbles come from a pool: one that opens while the last is still shrinking away is a second bubble, both on
// screen for that moment; once a bubble has shrunk away it goes back and the next hint takes it again. A second
// bubble's OK closes it too, and the magnifier keeps off it as off the first.
TEST_F(HiddenLayout, AHintsBubbleComesFromThePoolAndAnotherOpensWhileOneShrinksAway) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    for (const std::unique_ptr<HintSO>& h : HintsOfMode(kRoundMode)) {
        Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage().SetInt(
            UIHintsPanel::ShownKey(h->StorageKey), h->ShowTimesTotal, Tivra3PrimeAPI::StorageScope::None);
    }
    ASSERT_TRUE(IntoPlay(player));
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens);
    ASSERT_EQ(screens->hintFactory.Instances().size(), 1u);
    HintBubble bubble = ObjectHint(glm::vec2{270, 600});
    bubble.seconds = 0;
    screens->ShowHint(bubble);
    UIHint* first = screens->shownHint.TryGet();
    player.Step(30);
    screens->CloseHint();
    player.Step(2);
    bubble.closeButton = true;
    screens->ShowHint(bubble);
    UIHint* second = screens->shownHint.TryGet();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "the first is still shrinking away";
    EXPECT_EQ(screens->hintFactory.Instances().size(), 2u);
    EXPECT_TRUE(first->Owner().ActiveSelf());
    UIMagnifyingGlass* glass = Find<UIMagnifyingGlass>();
    ASSERT_TRUE(glass);
    EXPECT_TRUE(std::any_of(glass->clearOf.begin(), glass->clearOf.end(),
                            [&](const tivra::Ref<tivra::SceneObject>& o) { return o.TryGet() == &second->Owner(); }));
    player.Step(30);
    EXPECT_FALSE(first->Owner().ActiveSelf()) << "shrunk away, back in the pool";
    EXPECT_TRUE(first->InPool());
    // The second's OK closes it.
    ASSERT_TRUE(second->closeToolTipButton);
    second->closeToolTipButton->onClick.Raise();
    EXPECT_FALSE(screens->HintOpen());
    player.Step(30);
    screens->ShowHint(bubble);
    EXPECT_TRUE(screens->shownHint.TryGet() == first || screens->shownHint.TryGet() == second);
    EXPECT_EQ(screens->hintFactory.Instances().size(), 2u) << "an idle bubble is taken again";
}

// A bubble's own time: 0 keeps it up (and its early-close test unasked) until something else closes it, and a time
// below 0 closes it on its first frame.
TEST_F(HiddenLayout, AHintsBubbleWithNoTimeStaysAndOneWithLessThanNoneGoesAtOnce) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    // The game's own hints have all been seen enough: only this bubble shows.
    for (const std::unique_ptr<HintSO>& h : HintsOfMode(kRoundMode)) {
        Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage().SetInt(
            UIHintsPanel::ShownKey(h->StorageKey), h->ShowTimesTotal, Tivra3PrimeAPI::StorageScope::None);
    }
    ASSERT_TRUE(IntoPlay(player));
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens);
    HintBubble bubble = ObjectHint(glm::vec2{270, 600});
    bubble.seconds = 0;
    screens->ShowHint(bubble);
    player.Step(10 * 60);
    EXPECT_TRUE(screens->HintOpen());
    screens->CloseHint();
    EXPECT_FALSE(screens->HintOpen());
    player.Step(30);
    EXPECT_FALSE(screens->hintBubble->ActiveSelf()) << "it has shrunk away";
    bubble.seconds = -1;
    screens->ShowHint(bubble);
    EXPECT_TRUE(screens->HintOpen());
    player.Step(2);
    EXPECT_FALSE(screens->HintOpen());
}

// On a phone whose notch and home bar eat into the screen, the display's top and foot keep inside the safe area,
// and move back once it is the whole screen again; the play column itself does not move.
TEST_F(HiddenLayout, TheDisplayKeepsInsideTheSafeArea) {
    Player player({.width = 1170, .height = 2532});
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    ASSERT_TRUE(IntoPlay(player));
    player.Step(2);
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens && screens->hud && screens->column);
    tivra::SceneObject* top = screens->hud->Find("Top");
    tivra::SceneObject* bottom = screens->hud->Find("Bottom");
    ASSERT_TRUE(top && bottom);
    const tivra::RectF column = ScreenRectOf(screens->column.TryGet());
    const float topBefore = ScreenRectOf(top).YMax(), footBefore = ScreenRectOf(bottom).y;
    ASSERT_GT(topBefore, 2532 - 141.0f) << "the bar would stand under the notch";
    ASSERT_LT(footBefore, 102.0f) << "and the strip over the home bar";
    tivra::Display::SetSafeArea({0, 102, 1170, 2532 - 102 - 141});
    player.Step(2);
    EXPECT_LE(ScreenRectOf(top).YMax(), 2532 - 141.0f + 0.5f);
    EXPECT_GE(ScreenRectOf(bottom).y, 102.0f - 0.5f);
    EXPECT_GT(ScreenRectOf(top).YMax(), 2532 - 141.0f - 30) << "just below the notch, not further";
    // The callouts come down with the display, clear of the map above them.
    screens->ShowCallout("Round 2", false);
    player.Step(20);
    tivra::SceneObject* map = screens->hud->Find("Minimap");
    ASSERT_TRUE(map);
    EXPECT_LE(ScreenRectOf(screens->notifications->Panel(CalloutKind::Sub)).YMax(), ScreenRectOf(map).y + 0.5f);
    // A mistake's flyout flies to the clock for as long as on a phone without a notch, since its seconds are
    // charged as it lands.
    auto flightFrames = [&] {
        bool landed = false;
        screens->Flyout({270, 600}, FlyoutTarget::Time, "-6", [&] { landed = true; });
        int frames = 0;
        while (!landed && frames < 600) {
            player.Step(1);
            ++frames;
        }
        return frames;
    };
    const int notched = flightFrames();
    const tivra::RectF after = ScreenRectOf(screens->column.TryGet());
    EXPECT_NEAR(after.y, column.y, 0.5f);
    EXPECT_NEAR(after.height, column.height, 0.5f);
    tivra::Display::ResetSafeArea();
    player.Step(2);
    EXPECT_NEAR(ScreenRectOf(top).YMax(), topBefore, 0.5f);
    EXPECT_NEAR(ScreenRectOf(bottom).y, footBefore, 0.5f);
    EXPECT_EQ(flightFrames(), notched);
}

// An upright window wider than the column shows the sea floor on to its edges, in shade beyond the column; a
// phone's column alone and a wide window, whose display stands beside the column, keep the camera to the column.
TEST_F(HiddenLayout, AnUprightWindowsSidesShowTheSeaFloorInShade) {
    struct Case {
        int width, height;
        bool sides;
    };
    for (const Case& c : {Case{720, 960, true}, Case{540, 960, true}, Case{540, 1170, false}, Case{1170, 540, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Player player({.width = c.width, .height = c.height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
        ASSERT_TRUE(IntoPlay(player));
        player.Step(2);
        HiddenScreens* screens = Find<HiddenScreens>();
        ASSERT_TRUE(screens && screens->gameCamera && screens->column);
        const tivra::RectF view = screens->gameCamera->viewport;
        const tivra::RectF column = ScreenRectOf(screens->column.TryGet());
        tivra::SceneObject* left = screens->column->Parent()->Find("LeftShade");
        tivra::SceneObject* right = screens->column->Parent()->Find("RightShade");
        ASSERT_TRUE(left && right);
        EXPECT_EQ(left->ActiveSelf(), c.sides);
        EXPECT_EQ(right->ActiveSelf(), c.sides);
        if (c.sides) {
            EXPECT_NEAR(view.width, 1.0f, 1e-4f);
            // The shades end where the column begins, and the column keeps the height it has alone.
            EXPECT_NEAR(ScreenRectOf(left).XMax(), column.x, 1.0f);
            EXPECT_NEAR(ScreenRectOf(right).x, column.XMax(), 1.0f);
            EXPECT_NEAR(view.height * float(c.height), column.height, 1.0f);
        } else {
            EXPECT_NEAR(view.width * float(c.width), std::min(column.width, float(c.width)), 1.5f);
        }
    }
}

// The canvas matches the column's width on a screen narrower than the column and its height on a wider one, and a
// screen turned in play is fitted at the end of the next frame: the camera draws into the new column.
TEST_F(HiddenLayout, AScreenTurnedInPlayIsFittedByTheEndOfTheNextFrame) {
    Player player({.width = 500, .height = 1170});
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    ASSERT_TRUE(IntoPlay(player));
    player.Step(2);
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens && screens->gameCamera && screens->column);
    tivra::Canvas* canvas = screens->column->Parent()->GetComponent<tivra::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->matchWidthOrHeight, 0.0f);
    EXPECT_NEAR(screens->gameCamera->viewport.width, 1.0f, 1e-4f);
    tivra::Display::SetSize(1170, 540);
    player.Step(1);
    EXPECT_EQ(canvas->matchWidthOrHeight, 1.0f);
    const tivra::RectF view = screens->gameCamera->viewport;
    EXPECT_LT(view.width, 0.9f) << "the column alone, the display beside it";
    EXPECT_NEAR(view.x + view.width / 2, 0.5f, 0.1f);
}

// The four callouts stand in one stack: each that comes while others show takes the top and is put before them
// among its siblings, none covers another, one that shows takes new words in place, a one-character warning goes to
// the countdown's, and when one leaves those below it move up into its room.
TEST_F(HiddenLayout, TheCalloutsStackAndMoveUpAsOneLeaves) {
    Player player({.width = 540, .height = 960});
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens && screens->notifications);
    // The first round has begun and its own callout has gone.
    HiddenWorld* w = Find<HiddenWorld>();
    ASSERT_TRUE(w);
    for (int i = 0; i < 30 * 60 && !w->flow.RoundInProgress.Value(); ++i) {
        player.Step(1);
    }
    player.Step(120);
    UINotifications& n = *screens->notifications;
    ASSERT_FALSE(n.IsActive(CalloutKind::Sub));
    auto rectOf = [&](CalloutKind k) { return ScreenRectOf(n.Panel(k)); };

    screens->ShowCallout("Round 2", false);
    player.Step(5);
    screens->ShowPowerUpCallout("Points x3", "powerup_grog");
    player.Step(5);
    screens->ShowMessage("30 seconds left!", false);
    player.Step(5);
    screens->ShowMessage("3", true);
    player.Step(30);
    // Newest first, top to bottom, in sibling order too.
    const CalloutKind order[] = {CalloutKind::QuickText, CalloutKind::Text, CalloutKind::PowerUp, CalloutKind::Sub};
    for (size_t i = 0; i + 1 < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(n.IsActive(order[i]) && n.IsActive(order[i + 1]));
        EXPECT_LT(n.Panel(order[i])->SiblingIndex(), n.Panel(order[i + 1])->SiblingIndex());
        EXPECT_GE(rectOf(order[i]).y + 0.5f, rectOf(order[i + 1]).YMax()) << "stands above the next, apart";
    }
    EXPECT_FALSE(player.Find("3").IsNull());
    EXPECT_FALSE(player.Find("Points x3").IsNull());
    const float stackTop = rectOf(CalloutKind::QuickText).YMax();

    // Shown again while it shows: new words, same place.
    const float textAt = rectOf(CalloutKind::Text).Center().y;
    screens->ShowMessage("Time is running out!", false);
    player.Step(20);
    EXPECT_NEAR(rectOf(CalloutKind::Text).Center().y, textAt, 1.0f);
    EXPECT_FALSE(player.Find("Time is running out!").IsNull());
    EXPECT_TRUE(player.Find("30 seconds left!").IsNull());

    // The countdown leaves first; the warning below it moves up to the top, the rest after it.
    player.Step(45);
    EXPECT_FALSE(n.IsActive(CalloutKind::QuickText));
    EXPECT_NEAR(rectOf(CalloutKind::Text).YMax(), stackTop, 2.0f);
    EXPECT_GE(rectOf(CalloutKind::Text).y + 0.5f, rectOf(CalloutKind::PowerUp).YMax());
    // Then the round's and the power-up's; the last stays until its own time is up.
    player.Step(25);
    EXPECT_FALSE(n.IsActive(CalloutKind::Sub));
    EXPECT_FALSE(n.IsActive(CalloutKind::PowerUp));
    EXPECT_TRUE(n.IsActive(CalloutKind::Text));
    player.Step(60);
    EXPECT_FALSE(n.IsActive(CalloutKind::Text));
}

// While a round's goals are presented over the sea, a hint's bubble stands clear of every one of them, also of
// those still to fade in; once they have dropped into the strip it stands by its object again.
TEST_F(HiddenLayout, AHintsBubbleKeepsClearOfTheGoalsBeingPresented) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
        ASSERT_TRUE(IntoPlay(player));
        HiddenScreens* screens = Find<HiddenScreens>();
        HiddenWorld* w = Find<HiddenWorld>();
        ASSERT_TRUE(screens && w && screens->hintBubble && screens->hintArrow);
        // The first round's goals have just appeared, the first of them growing in over the sea.
        auto presenting = [&] {
            const auto& icons = screens->GoalIcons();
            return !icons.empty() && icons.front().group && icons.front().group->alpha > 0 &&
                   screens->goalsRoot->LocalScale().x > 1.01f;
        };
        for (int i = 0; i < 30 * 60 && !presenting(); ++i) {
            player.Step(1);
        }
        ASSERT_TRUE(presenting());
        const glm::vec2 column = w->tuning->column;
        // Just under the presented row, about the interface, and right behind the row.
        for (const std::optional<glm::vec2> target :
             {std::optional{glm::vec2{column.x * 0.5f, column.y * 0.38f}}, std::optional<glm::vec2>{},
              std::optional{glm::vec2{column.x * 0.5f, column.y * 0.45f}},
              std::optional{glm::vec2{column.x * 0.55f, column.y * 0.55f}},
              std::optional{glm::vec2{column.x * 0.55f, column.y * 0.6f}}}) {
            SCOPED_TRACE(target ? std::to_string(target->y) : "no target");
            screens->ShowHint(ObjectHint(target));
            player.Step(2);
            ASSERT_TRUE(presenting());
            const tivra::RectF bubble = ScreenRectOf(screens->hintBubble.TryGet());
            for (const GoalIcon& icon : screens->GoalIcons()) {
                EXPECT_TRUE(Apart(bubble, ScreenRectOf(icon.root.TryGet())));
            }
            screens->CloseHint();
        }
        // The goals stand in the strip: the bubble is back over its object, its arrow pointing at it.
        player.Step(150);
        screens->ShowHint(ObjectHint(glm::vec2{column.x * 0.5f, column.y * 0.45f}));
        player.Step(2);
        EXPECT_TRUE(screens->hintArrow->ActiveSelf());
        screens->CloseHint();
    }
}

// The power-up's hint, shown by the game early in its first round, stands clear of the goals presented then.
TEST_F(HiddenLayout, ThePowerUpsHintKeepsClearOfTheGoalsBeingPresented) {
    int checked = 0;
    for (const int seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Player player({.width = 540, .height = 960});
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", seed}})));
        ASSERT_TRUE(IntoPlay(player));
        HiddenScreens* screens = Find<HiddenScreens>();
        HiddenWorld* w = Find<HiddenWorld>();
        float largest = 0;
        for (int i = 0; i < 20 * 60; ++i) {
            player.Step(1);
            const auto& icons = screens->GoalIcons();
            // Shown large over the sea, and as they begin to drop into the strip (later in the drop they may pass the
            // bubble on their way down).
            const float scale = icons.empty() ? 0 : screens->goalsRoot->LocalScale().x;
            largest = std::max(largest, scale);
            const bool presenting = !icons.empty() && icons.front().group && icons.front().group->alpha > 0.5f &&
                                    scale > 1.01f && scale >= largest * 0.95f;
            if (!presenting || !w->hints.BubbleShown() || ShownKeyOf(*w) != "HintPowerUp") {
                continue;
            }
            checked += 1;
            const tivra::RectF bubble = ScreenRectOf(screens->hintBubble.TryGet());
            for (const GoalIcon& icon : icons) {
                if (icon.group && icon.group->alpha > 0.5f) {
                    const tivra::RectF r = ScreenRectOf(icon.root.TryGet());
                    ASSERT_TRUE(Apart(bubble, r))
                        << "frame " << i << " bubble " << bubble.x << "," << bubble.y << " " << bubble.width << "x"
                        << bubble.height << " icon " << r.x << "," << r.y << " " << r.width << "x" << r.height
                        << " scale " << icon.root->LocalScale().x;
                }
            }
        }
    }
    EXPECT_GT(checked, 0) << "no seed showed the hint while goals were presented";
}

// Once in the strip, the twenty goals stand in rows that a player can tell apart on an upright phone and on a
// tablet: each picture at least 32 pixels across (they stood at 27 and 22), none over another or the mode button,
// all inside the strip's panel.
TEST_F(HiddenLayout, EveryGoalAtOnceReadsInTheStrip) {
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{540, 1260}, std::pair{720, 960}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathAllGoalsMode}}), Record({{"Seed", 11}, {"GCT", "2"}})));
        ASSERT_TRUE(IntoPlay(player));
        HiddenScreens* screens = Find<HiddenScreens>();
        const auto& icons = screens->GoalIcons();
        for (int i = 0; i < 30 * 60 && !(icons.size() == 20u && icons.back().group->alpha >= 1); ++i) {
            player.Step(1);
        }
        ASSERT_EQ(icons.size(), 20u);
        player.Step(240);  // they have dropped into the strip
        const tivra::RectF panel = ScreenRectOf(screens->strip->Parent());
        const tivra::RectF button = ScreenRectOf(&screens->modeButton->Owner());
        std::vector<tivra::RectF> cells;
        for (const GoalIcon& icon : icons) {
            const tivra::RectF cell = ScreenRectOf(icon.root.TryGet());
            const tivra::RectF picture = ScreenRectOf(&icon.picture->Owner());
            EXPECT_GE(std::min(picture.width, picture.height), 32.0f) << icon.goal->GoalInfo.Name;
            EXPECT_TRUE(cell.x >= panel.x && cell.XMax() <= panel.XMax() && cell.y >= panel.y &&
                        cell.YMax() <= panel.YMax())
                << icon.goal->GoalInfo.Name;
            EXPECT_FALSE(cell.Overlaps(button)) << icon.goal->GoalInfo.Name;
            for (const tivra::RectF& other : cells) {
                EXPECT_FALSE(cell.Overlaps(other)) << icon.goal->GoalInfo.Name;
            }
            cells.push_back(cell);
        }
    }
}

}  // namespace
}  // namespace Tivra3PrimeHiddenObject
