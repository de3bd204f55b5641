// The screens' touch catchers, the scroll view that tells of its drags, the debug log of what a press hits, and
// the pool the tokens and slots are made ahead in.

#include "tournament/mode/input_forwarders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "tournament/mode/simple_pool.h"

namespace TivSuperTournament {
namespace {

using tivra::Input;
using tivra::TouchPhase;

// Drives a 540 by 960 screen with synthetic touches and mouse presses, and checks what the touch
// catcher in its top half and the scroll view in its bottom half report. SetUp starts from a reset
// engine and input, loads the scene and keeps raw pointers to its two forwarders; TearDown unloads
// it. Input is changed first and a frame stepped after it, so the events arrive while the frame
// runs. The last two tests borrow the same scene as a home for a group of graphics and for pooled
// objects.
struct ForwarderFixture : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        Input::Reset();
        tivra::InterfaceSystem::Install();
        tivra::Display::SetSize(540, 960);
        auto& scenes = tivra::Engine::Get().Scenes();
        scenes.Register("ForwarderTest", [](tivra::Scene& scene) {
            tivra::Ui canvas = tivra::Ui::Screen(scene, "Canvas", {540, 960});
            tivra::Ui catcher = canvas.Child("Catcher");
            catcher.Rect().Stretch(0, 480, 0, 0);  // the top half
            catcher.Add<STInputForwarder>();
            // The bottom half scrolls a list twice its height.
            tivra::Ui view = canvas.Child("View");
            // The fourth inset holds the top edge 480 down, as the catcher's second holds its
            // bottom edge 480 up. The halves meet without overlapping: a touch at y 200 falls on
            // the catcher, one at y 900 on the view.
            view.Rect().Stretch(0, 0, 0, 480);
            view.Add<tivra::Image>()->color = tivra::Color::Clear();
            tivra::Ui content = view.Child("Content");
            // With both anchors on the view's top left corner, sizeDelta is the content's whole
            // size: 960 high in a view of 480, which leaves 480 to scroll. Moving the list up
            // raises anchoredPosition.y.
            content.Rect().anchorMin = content.Rect().anchorMax = {0, 1};
            content.Rect().pivot = {0, 1};
            content.Rect().sizeDelta = {540, 960};
            view.Add<ScrollRectInputForwarder>()->content = tivra::Ref<tivra::RectTransform>(&content.Rect());
        });
        scene = &scenes.LoadNow("ForwarderTest", tivra::LoadMode::Additive);
        Step(2);
        // front() needs at least one of each, which the builder above guarantees. Both pointers
        // belong to the scene and are dead once TearDown unloads it.
        catcher = scene->FindComponents<STInputForwarder>().front();
        scroll = scene->FindComponents<ScrollRectInputForwarder>().front();
    }
    void TearDown() override {
        tivra::Engine::Get().Scenes().Unload("ForwarderTest");
        Step(2);
        tivra::Engine::Get().Reset();
    }
    static void Step(int frames = 1) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }
    // A finger from one point to another (pixels from the top left), a few steps on the way.
    static void Drag(float x, float fromY, float toY) {
        Input::Touch(0, TouchPhase::Down, x, fromY);
        Step();
        // Six equal moves, a frame apart: from 900 to 600 the finger passes 850, 800 and so on.
        // The sixth already lands on toY, so letting go adds no jump.
        for (int i = 1; i <= 6; ++i) {
            Input::Touch(0, TouchPhase::Move, x, fromY + (toY - fromY) * static_cast<float>(i) / 6);
            Step();
        }
        Input::Touch(0, TouchPhase::Up, x, toY);
        Step();
    }

    tivra::Scene* scene = nullptr;
    STInputForwarder* catcher = nullptr;
    ScrollRectInputForwarder* scroll = nullptr;
};

TEST_F(ForwarderFixture, TheCatcherRaisesAnEventForEachThingAFingerDoesOnIt) {
    std::vector<std::string> seen;
    auto record = [&](tivra::Event<tivra::PointerEvent&>& event, const char* name) {
        event.Add([&seen, name](tivra::PointerEvent&) {
            // Only a change of name is kept, so the drag events of several moves in a row count as
            // one entry and the expected list doesn't depend on how many there were.
            if (seen.empty() || seen.back() != name) {
                seen.push_back(name);
            }
        });
    };
    record(catcher->PointerDown, "down");
    record(catcher->PointerUp, "up");
    record(catcher->PointerClicked, "click");
    record(catcher->BeginDrag, "begin");
    record(catcher->Drag, "drag");
    record(catcher->EndDrag, "end");

    Input::Touch(0, TouchPhase::Down, 270, 200);
    Step();
    Input::Touch(0, TouchPhase::Up, 270, 200);
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));

    seen.clear();
    Drag(270, 100, 400);
    // A press that turns into a drag raises no click, and the release is told before the drag's
    // end. The path from 100 to 400 stays within the catcher's 480.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
    // Nothing is drawn, yet it is what the finger hits.
    EXPECT_EQ(tivra::EventSystem::Raycast({270, 760}), &catcher->Owner());
}

TEST_F(ForwarderFixture, TheListScrollsFirstAndThenTellsOfTheDrag) {
    auto* content = scroll->content.Get();
    const float start = content->anchoredPosition.y;
    int begins = 0, drags = 0;
    float movedAtFirstDrag = 0;
    scroll->BeginDrag.Add([&](tivra::PointerEvent&) { ++begins; });
    scroll->Drag.Add([&](tivra::PointerEvent&) {
        // Only the first drag event is sampled. Had it been raised before the list moved, the
        // difference would be 0; later events would hide that, as the list has moved by then.
        if (drags++ == 0) {
            movedAtFirstDrag = content->anchoredPosition.y - start;
        }
    });
    Drag(270, 900, 600);
    EXPECT_EQ(begins, 1);
    EXPECT_GE(drags, 1);
    EXPECT_GT(movedAtFirstDrag, 0) << "the drag was told of before the list moved";
    EXPECT_GT(content->anchoredPosition.y, start + 200);
}

TEST_F(ForwarderFixture, UnderTheDebugToolsAPressLogsWhatItHit) {
    catcher->Owner().AddComponent<UIRaycastTest>();
    tivra::Ui badge(catcher->Owner().CreateChild("Badge"));
    // The badge covers the whole catcher, so the press lies over both, and the child has to be
    // listed before its parent.
    badge.Rect().Stretch();
    badge.Add<tivra::Image>();
    Step();
    // Capturing starts after the set-up frame, so the lines counted below come from the press and
    // what follows it.
    tivra::LogCapture log;
    Input::MouseMove(270, 200);
    Input::MouseButtonChange(tivra::MouseButton::Left, true, 270, 200);
    Step();
    Input::MouseButtonChange(tivra::MouseButton::Left, false, 270, 200);
    Step(3);  // held and let go: logged once, for the press
    int hits = 0;
    for (const auto& line : log.Lines()) {
        hits += line.text.starts_with("Hit: ") ? 1 : 0;
    }
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(log.Contains("Hit: Canvas/Catcher/Badge, Canvas/Catcher")) << "everything under it, front first";
}

TEST_F(ForwarderFixture, AGroupSwitchesItsGraphicsTogetherAndOnlyWhenItsStateChanges) {
    tivra::Ui canvas(&catcher->Owner());
    tivra::Ui group = canvas.Child("Group");
    auto a = group.Child("A").Add<tivra::Image>();
    tivra::Ui hidden = group.Child("Hidden");
    auto b = hidden.Add<tivra::Image>();
    hidden.Object()->SetActive(false);
    auto* graphics = group.Add<GraphicGroup>().TryGet();
    graphics->GetAllRenderers();
    ASSERT_EQ(graphics->graphics.size(), 2u) << "a switched-off object's graphic belongs to the group too";
    EXPECT_TRUE(graphics->IsActive());

    // Switching one graphic behind the group's back makes a needless write visible: if
    // SetEnable(true) touched its graphics while the group was already on, this one would come
    // back.
    a->SetEnabled(false);  // switched elsewhere
    graphics->SetEnable(true);
    EXPECT_FALSE(a->Enabled()) << "the group was on already: nothing changes";
    graphics->SetEnable(false);
    EXPECT_FALSE(graphics->IsActive());
    EXPECT_FALSE(b->Enabled());
    // Off to on is a real change, so it reaches both graphics. The one switched off on its own
    // comes back too: the group doesn't remember that.
    graphics->SetEnable(true);
    EXPECT_TRUE(a->Enabled());
    EXPECT_TRUE(b->Enabled());
}

struct Pooled : tivra::Component {};

TEST_F(ForwarderFixture, ThePoolHandsOutWhatWaitsAndMakesMoreUnderItsOwnParent) {
    tivra::SceneObject* home = scene->CreateObject("Home");
    tivra::SceneObject* shown = scene->CreateObject("Shown");
    // Declared before the pool, whose maker writes to it by reference, so it outlives the pool.
    std::vector<tivra::SceneObject*> madeUnder;
    SuperTournamentSimplePool<Pooled> pool(
        [&](tivra::SceneObject& parent) {
            madeUnder.push_back(&parent);
            return parent.CreateChild("Item")->AddComponent<Pooled>();
        },
        2, *home);
    ASSERT_EQ(madeUnder.size(), 2u);
    EXPECT_EQ(pool.Idle(), 2u);
    ASSERT_EQ(home->ChildCount(), 2u);
    for (std::size_t i = 0; i < home->ChildCount(); ++i) {
        EXPECT_FALSE(home->Child(i)->ActiveSelf()) << "made ahead switched off";
    }

    Pooled* first = pool.Get(shown);
    Pooled* second = pool.Get(shown);
    EXPECT_EQ(pool.Idle(), 0u);
    EXPECT_TRUE(first->Owner().ActiveSelf());
    EXPECT_EQ(first->Owner().Parent(), shown);
    // An empty pool makes one under its own parent, then moves it.
    Pooled* third = pool.Get(shown);
    ASSERT_EQ(madeUnder.size(), 3u);
    EXPECT_EQ(madeUnder.back(), home);
    EXPECT_EQ(third->Owner().Parent(), shown);

    pool.Release(second);
    EXPECT_FALSE(second->Owner().ActiveSelf());
    EXPECT_EQ(second->Owner().Parent(), home);
    // Only this one is waiting, so Get has to return it rather than call the maker. A null parent
    // is accepted.
    EXPECT_EQ(pool.Get(nullptr), second) << "what was given back goes out first";
    pool.Release(second);

    // Refs, unlike the raw pointers, can be asked after Clear whether their object still exists.
    // Clear destroys what waits in the pool and leaves alone what has been handed out.
    tivra::Ref<Pooled> waiting(second), inUse(first);
    pool.Clear();
    Step();
    EXPECT_EQ(pool.Idle(), 0u);
    EXPECT_FALSE(waiting.TryGet());
    EXPECT_TRUE(inUse.TryGet());
}

}  // namespace
}  // namespace TivSuperTournament
