// The prize bubble over a round's game: it steps away while one of the game's windows (its rules, its pause) is open
// over the play screen, so that it never covers the window's buttons, and comes back when the window closes.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/modal.h"
#include "engine/ui/ui.h"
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

}  // namespace
}  // namespace TivSuperTournament
