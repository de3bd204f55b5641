// The error window's two forms: what each shows, what its buttons do, and how its foot closes up under a code line
// of the build hash alone; the message that slides in from below, stays its time and slides out again.

#include "tournament/mode/tournament_windows.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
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

TEST_F(ErrorWindowFixture, QuitReportsDetailsThenCodeAndOnlyItsOwnCodeTakesTheWindowDown) {
    // The first window names its own title; a later one without a title takes the window's default, not that one.
    window->ShowErrorWindow("Gone", "GRJ002", "rejected", nullptr, "Time ran out!");
    EXPECT_EQ(window->TitleTxt->Text(), "Time ran out!");
    std::vector<std::pair<std::string, std::string>> quits;
    window->QuitClicked.Add(
        [&](const std::string& details, const std::string& code) { quits.emplace_back(details, code); });
    window->ShowErrorWindow("Something broke", "NGS004", "no link", nullptr, "");
    EXPECT_EQ(window->TitleTxt->Text(), "Something went wrong");
    EXPECT_EQ(window->CurrentMessageType(), SuperTournamentErrorWindow::MessageType::Error);
    window->QuitButton->onClick.Raise();
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0], std::make_pair(std::string("no link"), std::string("NGS004")));
    EXPECT_TRUE(window->IsOpen()) << "Quit leaves the window up until the tournament ends";

    window->HideErrorWindowCodes({"NCO001", "GTO004"});
    EXPECT_TRUE(window->IsOpen());
    window->HideErrorWindowCodes({"NCO001", "NGS004"});
    EXPECT_FALSE(window->IsOpen());

    // The warning keeps its code unseen, and is taken down by it.
    window->ShowWarningMessage("Oops", "GTO004");
    EXPECT_EQ(window->ErrorCode(), "GTO004");
    EXPECT_EQ(window->ErrorCodeTxt->Text().find("GTO004"), std::string::npos);
    window->HideErrorWindowCodes({"GTO004"});
    EXPECT_FALSE(window->IsOpen());
}

struct GlobalMessageFixture : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        auto& scenes = tivra::Engine::Get().Scenes();
        scenes.Register("GlobalMessageTest",
                        [](tivra::Scene& scene) { SuperTournamentGlobalMessage::Build(tivra::Ui::Screen(scene)); });
        scene = &scenes.LoadNow("GlobalMessageTest", tivra::LoadMode::Additive);
        Step(1);
        message = scene->FindComponents<SuperTournamentGlobalMessage>(true).front();
        rest = Position();
    }
    void TearDown() override {
        tivra::Time::SetTimeScale(1);
        tivra::Engine::Get().Reset();
    }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }
    tivra::Vec2 Position() const {
        return message->_messageContainer->GetComponent<tivra::RectTransform>()->anchoredPosition;
    }
    float Alpha() const { return message->_messageCanvasGroup->alpha; }
    bool Shown() const { return message->_messageContainer->ActiveSelf(); }

    tivra::Scene* scene = nullptr;
    SuperTournamentGlobalMessage* message = nullptr;
    tivra::Vec2 rest;
};

TEST_F(GlobalMessageFixture, SlidesInStaysItsTimeAndSlidesOutByItself) {
    EXPECT_FALSE(Shown()) << "nothing shows at start";
    const float slide = message->_animationDuration;
    message->Show("ROUND ALREADY IN PROGRESS", 1.0f);
    Step(1);
    EXPECT_TRUE(Shown());
    EXPECT_LT(Position().y, rest.y) << "it comes from below";
    Step(static_cast<int>(slide * 60) + 2);
    EXPECT_FLOAT_EQ(Position().y, rest.y);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // It stays its time plus one slide from the call, then slides down and out.
    Step(static_cast<int>(1.0f * 60) - 6);
    EXPECT_TRUE(message->IsActive());
    Step(8);
    EXPECT_FALSE(message->IsActive());
    EXPECT_TRUE(Shown()) << "on its way out";
    const float leaving = Position().y;
    EXPECT_LE(leaving, rest.y);
    Step(static_cast<int>(slide * 60) + 2);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(GlobalMessageFixture, ANewMessageRestartsFromBelowAndATimeAlreadySpentClosesAtOnce) {
    message->Show("first", 2.0f);
    Step(5);
    const float partway = Position().y;
    message->Show("second", 0.5f);
    Step(1);
    EXPECT_EQ(message->_messageTxt->Text(), "second");
    EXPECT_LT(Position().y, partway) << "the new text starts again from below";
    // Its time counts from the second call: the first one's longer stay is gone.
    Step(static_cast<int>((message->_animationDuration + 0.5f) * 60) + 2);
    EXPECT_FALSE(message->IsActive());

    // A stay that leaves no time closes at once, without sliding out.
    message->Show("third", -message->_animationDuration - 1);
    Step(1);
    EXPECT_FALSE(message->IsActive());
    EXPECT_FALSE(Shown());
}

TEST_F(GlobalMessageFixture, TheSlidesRunUnderAHeldClockAndACloseMidwayLeavesFromWhereItStands) {
    tivra::Time::SetTimeScale(0);
    message->Show("held", 5.0f);
    Step(static_cast<int>(message->_animationDuration * 60) + 2);
    EXPECT_FLOAT_EQ(Position().y, rest.y) << "the slide in ran on the unscaled time";
    tivra::Time::SetTimeScale(1);

    // Closed a third of the way up: the slide out starts where the message stands, never at its resting place.
    message->Show("short", 0.1f - message->_animationDuration);
    int closedFrames = 0;
    for (int frame = 0; frame < 60 && Shown(); ++frame) {
        Step(1);
        if (!message->IsActive() && Shown()) {
            ++closedFrames;
            EXPECT_LT(Position().y, rest.y - 100) << "frame " << frame << " of the slide out";
        }
    }
    EXPECT_GT(closedFrames, 10);
    EXPECT_FALSE(Shown());
}

TEST(SafeExitWindow, KeepsItsDefaultReasonUntilShownAndStandsAtItsSizeInTheFrameItOpens) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    auto& scenes = tivra::Engine::Get().Scenes();
    scenes.Register("SafeExitTest",
                    [](tivra::Scene& scene) { SuperTournamentSafeExitWindow::Build(tivra::Ui::Screen(scene)); });
    tivra::Scene& scene = scenes.LoadNow("SafeExitTest", tivra::LoadMode::Additive);
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    auto* window = scene.FindComponents<SuperTournamentSafeExitWindow>(true).front();
    EXPECT_EQ(window->EndReason, SuperTournamentEndReason::NotEnoughPlayers);
    EXPECT_FALSE(window->IsOpen());

    // Laid out before any frame has run: the body already stands at the height of its three-line message.
    auto* body = window->MessageTxt->Owner().Parent()->GetComponent<tivra::RectTransform>();
    const float empty = body->Rect().height;
    window->Show("Time ran out!", "The tournament continued while \nyou were away, but your last score is \nlocked in.",
                 "View leaderboard", SuperTournamentEndReason::TimeOut);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->EndReason, SuperTournamentEndReason::TimeOut);
    EXPECT_EQ(window->ButtonLabelTxt->Text(), "View leaderboard");
    const float opened = body->Rect().height;
    EXPECT_GT(opened, empty);
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_FLOAT_EQ(body->Rect().height, opened);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace TivSuperTournament
