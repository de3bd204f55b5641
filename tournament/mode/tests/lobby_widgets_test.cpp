// The tournament instance's label: a tap copies its text and says so for a second and a half, a repeated tap
// starting that time again; the label stays hidden unless the scene shows it.

#include "tournament/mode/lobby_widgets.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/ui.h"

namespace TivSuperTournament {
namespace {

// Builds two labels that differ only in their shown flag, then taps the visible one twice, a
// second apart, and follows its text through virtual frames. The hidden one is there to show that
// it switches its own object off.
TEST(LabelTournamentInstanceID, ATapCopiesTheIdAndSaysSoUntilASecondAndAHalfAfterTheLastTap) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    auto& scenes = tivra::Engine::Get().Scenes();
    scenes.Register("InstanceLabel", [](tivra::Scene& scene) {
        tivra::Ui canvas = tivra::Ui::Screen(scene);
        for (const char* name : {"Shown", "Hidden"}) {
            tivra::Ui line = canvas.Child(name);
            auto* id = line.Add<LabelTournamentInstanceID>().TryGet();
            id->label = line.Add<tivra::Label>();
            id->currentLabel = "ST-4411";
            // Set while the scene is being built, because the label reads it at its start.
            id->shown = std::string(name) == "Shown";
        }
    });
    tivra::Scene& scene = scenes.LoadNow("InstanceLabel", tivra::LoadMode::Additive);
    tivra::Engine::Get().StepFrames(2, 1.0f / 60);
    LabelTournamentInstanceID* shown = nullptr;
    LabelTournamentInstanceID* hidden = nullptr;
    // The argument true brings in switched-off objects; without it the hidden label, already off
    // by now, would not be found.
    for (auto* id : scene.FindComponents<LabelTournamentInstanceID>(true)) {
        (id->shown ? shown : hidden) = id;
    }
    ASSERT_TRUE(shown && hidden);
    EXPECT_FALSE(hidden->Owner().ActiveSelf()) << "hidden from its start unless the scene shows it";
    EXPECT_EQ(shown->label->PlainText(), "ST-4411");

    // Emptied first, so that an id left from earlier can't pass for the copy.
    tivra::Display::SetClipboardText("");
    shown->CopyToClipboard();
    EXPECT_EQ(tivra::Display::ClipboardText(), "ST-4411");
    EXPECT_EQ(shown->label->PlainText(), LabelTournamentInstanceID::kCopied);
    tivra::Engine::Get().StepFrames(60, 1.0f / 60);
    shown->CopyToClipboard();
    // Two seconds after the first tap but one after the second: the first tap's time would have
    // run out at 1.5.
    tivra::Engine::Get().StepFrames(60, 1.0f / 60);
    EXPECT_EQ(shown->label->PlainText(), LabelTournamentInstanceID::kCopied) << "the second tap's time runs";
    // Now 100 frames, about 1.67 seconds, after the second tap.
    tivra::Engine::Get().StepFrames(40, 1.0f / 60);
    EXPECT_EQ(shown->label->PlainText(), "ST-4411");
    scenes.Unload("InstanceLabel");
    tivra::Engine::Get().StepFrames(2);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace TivSuperTournament
