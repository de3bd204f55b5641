// The screens' bases of the hidden-object game: the controller that picks its panel by the screen's orientation,
// and the wait a skip cuts short. Run on a bare scene with the virtual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/hiddenobject/rules/score.h"
#include "games/hiddenobject/ui/goal_icon.h"
#include "games/hiddenobject/ui/summary_lines.h"
#include "games/hiddenobject/world/ui_framework.h"

namespace Tivra3PrimeHiddenObject {
namespace {

struct UIFrameworkTest : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Screens");
        host = scene->CreateObject("Host")->AddComponent<Host>();
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }

    struct Host : tivra::Component {};
    struct Model : UIPanelDM {
        int value = 0;
    };
    struct Shown : UIPanel<Model> {};
    tivra::Scene* scene = nullptr;
    Host* host = nullptr;
};

TEST_F(UIFrameworkTest, AnOrientationControllerShowsItsUprightPanelAndHidesBoth) {
    auto make = [&](const char* name) {
        tivra::SceneObject* o = scene->CreateObject(name);
        o->SetActive(false);
        return o->AddComponent<Shown>();
    };
    Shown* upright = make("Portrait");
    Shown* sideways = make("Landscape");
    auto* controller = scene->CreateObject("Controller")->AddComponent<UIControllerOrientation<Shown, Model>>();
    controller->view = tivra::Ref(upright);
    controller->viewLandscape = tivra::Ref(sideways);
    EXPECT_FALSE(controller->IsVisible());
    controller->EngageController(Model{.value = 4});
    EXPECT_TRUE(upright->IsVisible());
    EXPECT_FALSE(sideways->IsVisible());
    EXPECT_EQ(upright->dataModel.value, 4);
    // Visible while either panel shows; disengaging hides both.
    upright->Hide();
    sideways->Show();
    EXPECT_TRUE(controller->IsVisible());
    controller->DisengageController();
    EXPECT_FALSE(upright->IsVisible());
    EXPECT_FALSE(sideways->IsVisible());
    EXPECT_FALSE(controller->IsVisible());
}

TEST_F(UIFrameworkTest, ASkippedWaitCallsBackOneFrameLaterAndAnEmptyOneAtOnce) {
    Tivra3PrimeCommon::ObservableValue<bool> skipped;
    int calls = 0;
    // Not skipped and nothing to wait: in its first step.
    host->Start(CommonCoroutines::Wait(0, skipped, [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    // Skipped before it starts: exactly one frame later.
    skipped.SetValue(true);
    host->Start(CommonCoroutines::Wait(5, skipped, [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    Step(1);
    EXPECT_EQ(calls, 2);
    // Skipped on its way: one frame after the skip, long before its time.
    skipped.SetValue(false);
    host->Start(CommonCoroutines::Wait(5, skipped, [&] { ++calls; }));
    Step(10);
    EXPECT_EQ(calls, 2);
    skipped.SetValue(true);
    Step(1);
    EXPECT_EQ(calls, 2) << "the frame that sees the skip waits one more";
    Step(1);
    EXPECT_EQ(calls, 3);
    // Left alone it runs its time.
    skipped.SetValue(false);
    host->Start(CommonCoroutines::Wait(0.5f, skipped, [&] { ++calls; }));
    Step(29);
    EXPECT_EQ(calls, 3);
    Step(2);
    EXPECT_EQ(calls, 4);
}

// A timed routine reports the part of its time left each frame, 1 first and never 0; its threshold call comes with
// the first report at or below the threshold, or just before it completes; a time scale of 0 holds it.
TEST_F(UIFrameworkTest, ATimedRoutineReportsWhatIsLeftAndCallsItsThresholdOnce) {
    struct Case {
        float threshold;
        double timeScale;
        int thresholdAfterReports;  // -1: just before completing; 0: never within the frames run
        bool completes;
    };
    for (const Case& c :
         {Case{1.0f, 1, 1, true}, Case{0.5f, 1, 16, true}, Case{-1.0f, 1, -1, true}, Case{0.5f, 0, 0, false}}) {
        SCOPED_TRACE(c.threshold);
        std::vector<float> reports;
        std::vector<std::string> calls;
        host->Start(CommonCoroutines::TimeDurationThreshold(
            0.5f, c.timeScale, c.threshold, [&](float part) { reports.push_back(part); },
            [&] { calls.push_back("threshold@" + std::to_string(reports.size())); }, [&] { calls.push_back("done"); }));
        Step(40);
        ASSERT_FALSE(reports.empty());
        EXPECT_FLOAT_EQ(reports.front(), 1.0f);
        EXPECT_GT(reports.back(), 0.0f);
        if (!c.completes) {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(reports.size(), 41u) << "held, it reports every frame";
            host->StopAllRoutines();
            continue;
        }
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1], "done");
        const int at = c.thresholdAfterReports < 0 ? int(reports.size()) : c.thresholdAfterReports;
        EXPECT_EQ(calls[0], "threshold@" + std::to_string(at));
    }
}

// The summary's lines: a mistake penalty counts down to minus its seconds with an "s" after it, and the time bonus
// says what it was out of only in the round mode.
TEST(SummaryLines, EachLineCountsToItsPartOfTheScoreWithItsCount) {
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>());
    GameScore score;
    score.GoalObjectScore = TivProto::DataLockerInt(1234567);
    score.MistakePenalty = TivProto::DataLockerInt(12);
    score.TimeBonus = TivProto::DataLockerInt(300);
    UISummaryPanelDM data;
    data.Score = &score;
    data.goalsCompleted = 7;
    data.maxGoals = 9;
    data.mistakeCount = 3;
    data.roundMode = true;
    data.maxTimeBonus = 1500;
    const std::vector<UIScorePanelDM> lines = SummaryScoreLines(data);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].Title, "Goal Object Score");
    EXPECT_EQ(lines[0].TargetValue, 1234567);
    EXPECT_EQ(lines[0].DescriptionText(), "<B>7 / 9</B>");
    EXPECT_EQ(lines[3].Title, "Mistake Penalty");
    EXPECT_EQ(lines[3].TargetValue, -12);
    EXPECT_EQ(lines[3].Suffix, "s");
    EXPECT_EQ(lines[3].DescriptionText(), "<B>3</B>");
    EXPECT_EQ(lines[4].DescriptionText(), "<B>out of 1500</B>");
    EXPECT_EQ(lines[5].Title, "Perfect Game Bonus");
    EXPECT_EQ(lines[5].DescriptionText(), "");
    data.roundMode = false;
    EXPECT_EQ(SummaryScoreLines(data)[4].DescriptionText(), "") << "the path has no bonus to be out of";
    UIScorePanelDM both;
    both.DescriptionBold = "2";
    both.Separator = " ";
    both.Description = "found";
    EXPECT_EQ(both.DescriptionText(), "<B>2</B><size=80%> found");
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
}

// A goal icon built as the strip builds one: a group over it all, a background panel, the glow, the framed
// outline with its own group, and the marks' row.
struct GoalIconTest : UIFrameworkTest {
    template <typename Icon>
    Icon* Make() {
        tivra::Ui cell(scene->CreateObject("Goal"));
        cell.At({0.5f, 0.5f}, {0, 0}, {80, 80});
        auto* icon = cell.Object()->AddComponent<Icon>();
        icon->goalCanvasGroup = cell.Add<tivra::CanvasGroup>();
        tivra::Ui back = cell.Child("Background");
        back.Rect().Stretch();
        icon->background = back.Add<tivra::Image>();
        tivra::Ui glow = cell.Child("Fill");
        icon->fill = glow.Add<tivra::Image>();
        tivra::Ui outline = cell.Child("Outline");
        icon->outlineCanvasGroup = outline.Add<tivra::CanvasGroup>();
        icon->Outline = outline.Add<tivra::Image>();
        tivra::Ui picture = cell.Child("Picture");
        icon->goalImage = picture.Add<tivra::Image>();
        icon->indicatorsRoot = tivra::Ref(cell.Child("Marks").Object());
        icon->Initialize("obj_anchor", 1, 0, 7);
        return icon;
    }
    static bool Shown(const tivra::Ref<tivra::Image>& image) { return image->Owner().ActiveSelf(); }
};

TEST_F(GoalIconTest, AFadeBlendsItsGroupAndBackgroundOverItsTimeAndEndsOnItsTargets) {
    UIGoal* icon = Make<UIGoal>();
    auto* back = icon->background->Owner().GetComponent<tivra::RectTransform>();
    bool ended = false;
    icon->CanvasGroupFade(icon->outlineCanvasGroup, 0.2f, 1, {1, 1}, {1, 0.2f}, 0.5f, [&] { ended = true; });
    EXPECT_FLOAT_EQ(icon->outlineCanvasGroup->alpha, 0.2f) << "it starts from its first alpha at once";
    Step(15);  // a quarter of a second: halfway
    EXPECT_NEAR(icon->outlineCanvasGroup->alpha, 0.6f, 0.03f);
    EXPECT_NEAR(back->anchorMax.y, 0.6f, 0.03f);
    EXPECT_FALSE(ended);
    Step(16);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(icon->Fading());
    EXPECT_FLOAT_EQ(icon->outlineCanvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(back->anchorMax.y, 0.2f);
    EXPECT_FLOAT_EQ(icon->goalCanvasGroup->alpha, 0) << "the other group is left alone";

    // A fade of no time ends as it starts.
    ended = false;
    icon->CanvasGroupFade(icon->goalCanvasGroup, 0, 1, {1, 1}, {1, 1}, 0, [&] { ended = true; });
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(icon->goalCanvasGroup->alpha, 1);
}

TEST_F(GoalIconTest, AnEntranceFadesTheIconInThenItsFrameAsItDropsAndShowsTheMarksAtTheEnd) {
    UIGoal* icon = Make<UIGoal>();
    tivra::SceneObject* marks = icon->indicatorsRoot.TryGet();
    icon->GoalPresentStart(0.3f);
    EXPECT_TRUE(icon->Presenting());
    EXPECT_FALSE(marks->ActiveSelf());
    Step(20);
    EXPECT_FLOAT_EQ(icon->goalCanvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(icon->outlineCanvasGroup->alpha, 0) << "the frame waits for the drop";
    icon->GoalPresentEnd(0.4f);
    Step(12);
    EXPECT_TRUE(icon->Presenting());
    EXPECT_FALSE(marks->ActiveSelf()) << "the marks wait for the drop's end";
    EXPECT_GT(icon->outlineCanvasGroup->alpha, 0);
    Step(14);
    EXPECT_FALSE(icon->Presenting());
    EXPECT_TRUE(marks->ActiveSelf());
    EXPECT_FLOAT_EQ(icon->outlineCanvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(icon->background->Owner().GetComponent<tivra::RectTransform>()->anchorMax.y, 0.2f);

    // A fresh goal stops a fade still running and brings its alpha back.
    icon->GoalPresentEnd(1);
    icon->Initialize("obj_anchor", 1, 0, 8);
    EXPECT_FALSE(icon->Fading());
    Step(70);
    EXPECT_FLOAT_EQ(icon->outlineCanvasGroup->alpha, 0);
}

TEST_F(GoalIconTest, TheFillGlowsUntilTheGoalHasItsFinds) {
    UIGoal* one = Make<UIGoal>();
    EXPECT_TRUE(Shown(one->fill));
    one->UpdateIndicators(1);
    EXPECT_FALSE(Shown(one->fill));
    one->UpdateIndicators(0);
    EXPECT_TRUE(Shown(one->fill));
    one->UpdateIndicators(1);
    one->Initialize("obj_anchor", 1, 0, 9);
    EXPECT_TRUE(Shown(one->fill)) << "a fresh goal glows again";

    // A goal asking three finds glows until its third.
    auto* three = Make<UIGoalMeanderTwo>();
    three->goalCollectTimes = 3;
    three->Initialize("obj_anchor", 1, 0, 1);
    for (int finds : {0, 1, 2}) {
        three->UpdateIndicators(finds);
        EXPECT_TRUE(Shown(three->fill)) << finds;
    }
    three->UpdateIndicators(3);
    EXPECT_FALSE(Shown(three->fill));
}

}  // namespace
}  // namespace Tivra3PrimeHiddenObject
