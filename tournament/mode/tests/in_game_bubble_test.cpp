// The prize bubble over a round's game: it steps away while one of the game's windows (its rules, its pause) is open
// over the play screen, so that it never covers the window's buttons, and comes back when the window closes; given an
// input forwarder it takes its taps from the forwarder's events.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/modal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "tournament/mode/input_forwarders.h"
#include "tournament/mode/prizes/gildburst_bubble.h"

namespace TivSuperTournament {
namespace {

TEST(InGameBubble, StepsAwayWhileAWindowOfTheGameIsOpen) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    auto& scenes = tivra::Engine::Get().Scenes();
    scenes.Register("BubbleGame", [](tivra::Scene& scene) {
        tivra::Ui canvas = tivra::Ui::Screen(scene);
        canvas.Child("Hud");
        Gildburst_HUD_Bubble::Build(canvas, 100);
        // The window's root holds the modal; its panel is what Modal hands back.
        canvas.Modal("Rules").Object()->Parent()->SetActive(false);
    });
    tivra::Scene& scene = scenes.LoadNow("BubbleGame", tivra::LoadMode::Additive);
    tivra::Engine::Get().StepFrames(2, 1.0f / 60);
    Gildburst_HUD_Bubble* hud = scene.FindComponents<Gildburst_HUD_Bubble>().front();
    tivra::SceneObject* rules = &scene.FindComponents<tivra::Modal>(true).front()->Owner();
    ASSERT_TRUE(hud && hud->bubble.TryGet() && rules);
    const tivra::SceneObject& bubble = hud->bubble->Owner();
    EXPECT_TRUE(bubble.ActiveInHierarchy()) << "over the play screen";
    rules->SetActive(true);
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_FALSE(bubble.ActiveInHierarchy()) << "under the rules window";
    rules->SetActive(false);
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_TRUE(bubble.ActiveInHierarchy()) << "back once it closed";
    scenes.Unload("BubbleGame");
    tivra::Engine::Get().StepFrames(2);
    tivra::Engine::Get().Reset();
}

// With a forwarder over the game the bubble's button stands idle: a press and release on the bubble taps it, one
// beside it or one that turns into a drag does not, and a drag taps it once each time it comes in.
TEST(InGameBubble, WithAForwarderItTakesPressesAndDragsOverIt) {
    using tivra::Input;
    using tivra::TouchPhase;
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    Input::Reset();
    tivra::InterfaceSystem::Install();
    tivra::Display::SetSize(540, 960);
    auto& scenes = tivra::Engine::Get().Scenes();
    scenes.Register("BubbleGame", [](tivra::Scene& scene) {
        tivra::Ui canvas = tivra::Ui::Screen(scene, "Canvas", {540, 960});
        Gildburst_HUD_Bubble::Build(canvas, 100);
        tivra::Ui catcher = canvas.Child("Catcher");
        catcher.Rect().Stretch();
        catcher.Add<STInputForwarder>();
    });
    tivra::Scene& scene = scenes.LoadNow("BubbleGame", tivra::LoadMode::Additive);
    const auto step = [](int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); };
    step(2);
    Gildburst_HUD_Bubble* hud = scene.FindComponents<Gildburst_HUD_Bubble>().front();
    ASSERT_TRUE(hud && hud->bubble.TryGet() && hud->button.TryGet());
    hud->bubble->SetValue(5, {}, false);
    int taps = 0, counted = 0, clicks = 0;
    hud->bubble->OnTapped.push_back([&] { ++taps; });
    hud->bubble->countTap = [&] { ++counted; };
    hud->button->onClick.Add([&] { ++clicks; });
    hud->SetEnabled(false);
    hud->inputForwarder = tivra::Ref(scene.FindComponents<STInputForwarder>().front());
    hud->SetEnabled(true);
    EXPECT_FALSE(hud->button->Enabled());

    const auto tap = [&](float x, float y) {
        Input::Touch(0, TouchPhase::Down, x, y);
        step(1);
        Input::Touch(0, TouchPhase::Up, x, y);
        step(1);
    };
    tap(270, 480);
    EXPECT_EQ(taps, 1) << "a tap on the bubble";
    EXPECT_EQ(counted, 1) << "counted as a bubble tap";
    tap(60, 100);
    EXPECT_EQ(taps, 1) << "a tap beside it";

    // From above it, down through it and out below it, and back up into it.
    Input::Touch(0, TouchPhase::Down, 270, 300);
    step(1);
    for (float y : {340.0f, 380.0f, 460.0f, 480.0f, 500.0f, 640.0f, 700.0f, 500.0f, 480.0f}) {
        Input::Touch(0, TouchPhase::Move, 270, y);
        step(1);
    }
    Input::Touch(0, TouchPhase::Up, 270, 480);
    step(1);
    EXPECT_EQ(taps, 3) << "a drag taps it once a way in, and its release over it is no tap";
    EXPECT_EQ(clicks, 0) << "the button stood idle";

    // Without the forwarder the button takes the taps again.
    hud->SetEnabled(false);
    hud->inputForwarder = {};
    hud->SetEnabled(true);
    EXPECT_TRUE(hud->button->Enabled());
    hud->button->onClick.Raise();
    EXPECT_EQ(taps, 4) << "the button's click taps it";

    scenes.Unload("BubbleGame");
    step(2);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace TivSuperTournament
