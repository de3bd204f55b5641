// The error window's two forms: what each shows, what its buttons do, and how its foot closes up under a code line
// of the build hash alone.

#include "tournament/mode/tournament_windows.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"

namespace TivSuperTournament {
namespace {

struct ErrorWindowFixture : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        auto& scenes = tivra::Engine::Get().Scenes();
        scenes.Register("ErrorWindowTest",
                        [](tivra::Scene& scene) { SuperTournamentErrorWindow::Build(tivra::Ui::Screen(scene)); });
        scene = &scenes.LoadNow("ErrorWindowTest", tivra::LoadMode::Additive);
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        window = scene->FindComponents<SuperTournamentErrorWindow>(true).front();
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }

    float Foot() const { return window->Layout->padding.bottom; }

    tivra::Scene* scene = nullptr;
    SuperTournamentErrorWindow* window = nullptr;
};

TEST_F(ErrorWindowFixture, ACodelessErrorAndAWarningCloseUpTheFootAndContinueRunsNoRetry) {
    ASSERT_TRUE(window->Layout.TryGet());
    int retries = 0;
    window->ShowErrorWindow("Something broke", "NGS004", "details", [&] { ++retries; }, "");
    const float built = Foot();
    EXPECT_GT(built, 25.0f);
    EXPECT_EQ(window->ErrorCodeTxt->Text().rfind("ERROR CODE NGS004\n", 0), 0u);
    EXPECT_TRUE(window->RetryButton->Owner().ActiveSelf());
    EXPECT_TRUE(window->QuitButton->Owner().ActiveSelf());

    window->ShowErrorWindow("Something broke", "", "details", nullptr, "");
    EXPECT_FLOAT_EQ(Foot(), built - 25);
    EXPECT_FALSE(window->RetryButton->Owner().ActiveSelf()) << "no retry action, no Retry";

    // A warning after an error that had a retry action: Continue closes the window and runs nothing.
    window->ShowErrorWindow("Something broke", "NGS004", "details", [&] { ++retries; }, "");
    EXPECT_FLOAT_EQ(Foot(), built);
    window->ShowWarningMessage("Oops", "GTO004");
    EXPECT_FLOAT_EQ(Foot(), built - 25);
    EXPECT_EQ(window->RetryButtonText->Text(), "Continue");
    EXPECT_FALSE(window->QuitButton->Owner().ActiveSelf());
    window->RetryButton->onClick.Raise();
    EXPECT_EQ(retries, 0);
    EXPECT_FALSE(window->IsOpen());
}

}  // namespace
}  // namespace TivSuperTournament
