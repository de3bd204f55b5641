// The scorecard's row layouts and the aspect fitter that keeps a picture's shape over the whole screen.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/tests/framework_fixture.h"
#include "games/slotsdice/ui/aspect_fitter.h"
#include "games/slotsdice/ui/prefab_layout_ui.h"
#include "games/slotsdice/ui/swipe_button.h"
#include "games/slotsdice/ui/ui_container.h"

namespace Tivra3PrimeSlotsDice::testing {
namespace {

// Checks, on a scene with a screen canvas, which rows a layout builds and where, how the fitter
// sizes a rectangle, how swipes are classified and dispatched, and which container a group shows.
// Each fixture test hangs its own objects under the canvas that SetUp stores, then drives the
// components by direct calls and reads back their state. The swipe classification is a pure
// function of its arguments, so its test needs no scene and stands outside the fixture.
class Layouts : public TivProto::testing::FrameworkTest {
protected:
    // The base runs first because the canvas is made from the scene the base fixture provides.
    void SetUp() override {
        FrameworkTest::SetUp();
        canvas = tivra::Ui::Screen(*scene).Object();
    }
    // A layout of rows named as given, the second under a parent of its own.
    PrefabLayoutUI* MakeLayout(const std::vector<std::string>& names) {
        tivra::Ui root = tivra::Ui(canvas).Child("Layout");
        auto* layout = root.Object()->AddComponent<PrefabLayoutUI>();
        // Rows without a parent of their own go under the layout's own object, which is why the
        // first row's parent is later compared with the layout's owner.
        layout->m_layoutParent = tivra::Ref(root.Object());
        own = root.Child("OwnParent").Object();
        for (size_t i = 0; i < names.size(); ++i) {
            // The name is captured by value because build runs later, from Initialize, when the
            // caller's vector may no longer exist.
            PrefabLayoutGroup group{.m_prefabs = {.name = names[i], .build = [name = names[i]](tivra::Ui parent) {
                                                      return parent.Child(name).Object();
                                                  }}};
            if (i == 1) {
                group.m_parent = tivra::Ref(own);
            }
            layout->m_prefabs.push_back(group);
        }
        return layout;
    }
    tivra::SceneObject* canvas = nullptr;
    // Holds the second row's parent for the latest MakeLayout call; another call overwrites it, so
    // compare against it before making a second layout.
    tivra::SceneObject* own = nullptr;
};

// Names come in the order of Instances, so a comparison checks the rows' order as well as their
// presence.
std::vector<std::string> Names(const PrefabLayoutUI& layout) {
    std::vector<std::string> names;
    for (const auto& row : layout.Instances()) {
        names.push_back(row->Name());
    }
    return names;
}

TEST_F(Layouts, PairRowsAreBuiltOnlyWithPairsAndEveryRowHearsTheLayoutsEvents) {
    const std::vector<std::string> rows = {"SumRow", "FullHouseRow", "OnePairRow", "TwoPairRow"};
    PrefabLayoutUI* without = MakeLayout(rows);
    int populated = 0, refreshed = 0;
    without->OnPopulate.AddListener([&] { ++populated; });
    // With false the two pair rows are left out, so four names give two instances.
    without->Initialize(false);
    EXPECT_EQ(Names(*without), (std::vector<std::string>{"SumRow", "FullHouseRow"}));
    EXPECT_EQ(without->Instances()[1]->Parent(), own);  // a row with a parent of its own stands there
    EXPECT_EQ(without->Instances()[0]->Parent(), &without->Owner());
    EXPECT_EQ(populated, 1);
    // A second loading keeps the rows it built.
    without->Initialize(true);
    EXPECT_EQ(without->Instances().size(), 2u);
    EXPECT_EQ(populated, 1);

    // A fresh layout is needed here, since the first one ignores a later Initialize(true).
    PrefabLayoutUI* with = MakeLayout(rows);
    with->Initialize(true);
    EXPECT_EQ(Names(*with), rows);
    for (int i = 0; i < 2; ++i) {
        with->OnRefresh.AddListener([&] { ++refreshed; });
    }
    // One Invoke has to reach both listeners, hence a count of 2.
    with->OnRefresh.Invoke();
    EXPECT_EQ(refreshed, 2);
}

TEST_F(Layouts, TheFitterCoversItsTargetAtItsRatioAndOtherModesLeaveTheRectangleAlone) {
    tivra::Ui target = tivra::Ui(canvas).Child("Target");
    tivra::Ui fitted = tivra::Ui(canvas).Child("Fitted");
    fitted.At({0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* fitter = fitted.Object()->AddComponent<CustomAspectRatioFitter>();
    fitter->m_targetTransform = tivra::Ref(&target.Rect());
    fitter->aspectRatio(0.5f);
    struct Case {
        CustomAspectRatioFitter::AspectMode mode;
        tivra::Vec2 target, sizeDelta;
    };
    using M = CustomAspectRatioFitter::AspectMode;
    // The ratio is width over height, 0.5. A target of 1080 by 1920 needs height 1080 / 0.5 =
    // 2160, which covers 1920. At height 2400 that falls short, so the width becomes 2400 * 0.5 =
    // 1200. The stretched cases expect just the excess: 2160 - 1920 = 240 and 1200 - 1080 = 120.
    const Case cases[] = {
        // The smallest size at the ratio that covers the target (its anchors at one point, the size itself).
        {M::EnvelopeTarget, {1080, 1920}, {1080, 2160}},
        {M::EnvelopeTarget, {1080, 2400}, {1200, 2400}},
        // Stretched over the parent: short on height at this ratio it grows up and down, short on width sideways.
        {M::EnvelopeParent, {1080, 1920}, {0, 240}},
        {M::EnvelopeParent, {1080, 2400}, {120, 0}},
    };
    for (const Case& c : cases) {
        // The target gets its size before the mode is set, because the setter refits at once from
        // the size it finds. It must do so even when the mode is unchanged, as between the first
        // two cases.
        target.Rect().Resolve(tivra::RectF{0, 0, c.target.x, c.target.y}, tivra::Mat4(1));
        fitter->aspectMode(c.mode);
        EXPECT_EQ(fitted.Rect().sizeDelta, c.sizeDelta) << int(c.mode) << " " << c.target.y;
        if (c.mode == M::EnvelopeParent) {
            EXPECT_EQ(fitted.Rect().anchorMin, tivra::Vec2(0, 0));
            EXPECT_EQ(fitted.Rect().anchorMax, tivra::Vec2(1, 1));
        }
    }
    // A size that no fit above produces, so any refit in the steps below would show.
    fitted.Rect().sizeDelta = {7, 7};
    fitter->aspectMode(M::FitInParent);
    EXPECT_EQ(fitted.Rect().sizeDelta, tivra::Vec2(7, 7));
    // Without a target the target's envelope does nothing; switched off, no mode refits.
    fitter->m_targetTransform = {};
    fitter->aspectMode(M::EnvelopeTarget);
    EXPECT_EQ(fitted.Rect().sizeDelta, tivra::Vec2(7, 7));
    fitter->SetEnabled(false);
    fitter->aspectMode(M::EnvelopeParent);
    EXPECT_EQ(fitted.Rect().sizeDelta, tivra::Vec2(7, 7));
}

TEST_F(Layouts, FittingToTheMainCanvasTakesTheOutermostCanvasAsTheTarget) {
    tivra::Ui light = tivra::Ui(canvas).Child("Menu").Child("Light");
    auto* fitter = light.Object()->AddComponent<CustomAspectRatioFitter>();
    fitter->aspectRatio(540.0f / 1170.0f);
    fitter->aspectMode(CustomAspectRatioFitter::AspectMode::EnvelopeParent);
    light.Object()->AddComponent<FitToMainCanvas>();
    Step();
    // Light sits two levels below the canvas, so the target has to be the canvas's rectangle and
    // not that of its direct parent, Menu.
    EXPECT_EQ(fitter->m_targetTransform.TryGet(), canvas->GetComponent<tivra::RectTransform>());
}

TEST(Swipes, AreNamedByTheirMainDirectionAndLengthAndAnEvenSwipeIsVertical) {
    struct Case {
        tivra::Vec2 d;
        std::optional<SwipeType> type;
    };
    using S = SwipeType;
    // Length is measured along the main axis, not the diagonal: (0.15, 0.15) is about 0.21 long
    // yet counts as a short Up, since 0.15 is below 0.2. Reaching the long limit exactly is
    // enough, as (-0.2, 0.1) gives LeftLong. Positive y is up.
    const Case cases[] = {
        {{0.05f, 0.05f}, std::nullopt},  // inside the dead zone
        {{-0.15f, 0.05f}, S::Left},     {{-0.2f, 0.1f}, S::LeftLong},   {{0.15f, -0.1f}, S::Right},
        {{0.3f, 0.f}, S::RightLong},    {{0.f, 0.15f}, S::Up},          {{0.1f, 0.25f}, S::UpLong},
        {{0.f, -0.12f}, S::Down},       {{-0.1f, -0.2f}, S::DownLong},  {{0.15f, 0.15f}, S::Up},
        {{-0.15f, -0.15f}, S::Down},    {{0.25f, -0.25f}, S::DownLong},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwipeButton::Classify(c.d, 0.1f, 0.2f), c.type) << c.d.x << "," << c.d.y;
    }
}

// Takes the drags a forwarder passes on.
class DragRecorder : public tivra::Component, public tivra::BeginDragHandler, public tivra::EndDragHandler {
public:
    int begun = 0, ended = 0;
    void OnBeginDrag(tivra::PointerEvent&) override { ++begun; }
    void OnEndDrag(tivra::PointerEvent&) override { ++ended; }
};

TEST_F(Layouts, ASwipeButtonPassesItsDragOnAndRunsTheListenersOfItsSwipeInOrder) {
    tivra::Ui under = tivra::Ui(canvas).Child("Under");
    auto* recorder = under.Object()->AddComponent<DragRecorder>();
    tivra::Ui button = under.Child("Button");
    button.Rect().Resolve(tivra::RectF{0, 0, 100, 100}, tivra::Mat4(1));
    auto* swipe = button.Object()->AddComponent<SwipeButton>();
    swipe->m_deadZone = 10;
    swipe->m_longScrollLength = 40;
    std::vector<std::string> heard;
    swipe->AddScrollCallback(SwipeType::Right, [&] { heard.push_back("right 1"); });
    // The returned id, together with the swipe type, identifies the listener for removal.
    const int second = swipe->AddScrollCallback(SwipeType::Right, [&] { heard.push_back("right 2"); });
    swipe->AddScrollCallback(SwipeType::Right, [&] { heard.push_back("right 3"); });
    // Long swipes have listeners of their own; a long drag to the right doesn't run those of
    // Right.
    swipe->AddScrollCallback(SwipeType::RightLong, [&] { heard.push_back("right long"); });
    auto drag = [&](tivra::Vec2 from, tivra::Vec2 to) {
        tivra::PointerEvent e{.position = from, .pressPosition = from, .target = button.Object()};
        swipe->OnBeginDrag(e);
        e.position = to;
        swipe->OnEndDrag(e);
    };
    // Moves 25 to the right, past the dead zone of 10 but short of 40, so it is a plain Right.
    drag({20, 50}, {45, 55});
    EXPECT_EQ(heard, (std::vector<std::string>{"right 1", "right 2", "right 3"}));
    // Removing the middle listener must leave the other two in their order.
    swipe->RemoveScrollCallback(SwipeType::Right, second);
    heard.clear();
    drag({20, 50}, {25, 50});  // inside the dead zone
    // Moves 70 to the right, beyond 40, so it is RightLong; the next drag moves 20 and is Right
    // again.
    drag({10, 50}, {80, 60});
    drag({20, 50}, {40, 50});
    EXPECT_EQ(heard, (std::vector<std::string>{"right long", "right 1", "right 3"}));
    // Every drag still reached what lies beneath (the button's parent, with no targets listed).
    EXPECT_EQ(recorder->begun, 4);
    EXPECT_EQ(recorder->ended, 4);
}

class TallLayout : public UIContainer {};

TEST_F(Layouts, AContainerGroupShowsItsTallLayoutWhateverOrientationItIsGiven) {
    tivra::Ui root = tivra::Ui(canvas).Child("Screen");
    auto* group = root.Object()->AddComponent<UIContainerGroup<TallLayout>>();
    EXPECT_EQ(group->AC(), nullptr) << "no layouts yet";
    // Setting an orientation has to be harmless while the list of containers is still empty.
    group->SetOrientation(UIOrientation::Portrait);
    auto* tall = root.Child("Tall").Object()->AddComponent<TallLayout>();
    auto* wide = root.Child("Wide").Object()->AddComponent<TallLayout>();
    // Switched off beforehand, so finding it active later proves that the group turned it on.
    tall->Owner().SetActive(false);
    group->m_containers = {tivra::Ref(tall), tivra::Ref(wide)};
    // Landscape is requested, yet the group stays Portrait, shows the first container and switches
    // the second off.
    group->SetOrientation(UIOrientation::Landscape);
    EXPECT_EQ(group->Orientation(), UIOrientation::Portrait);
    EXPECT_EQ(group->AC(), tall);
    // The group itself converts to a pointer to the container it shows, the same one AC returns.
    EXPECT_EQ(static_cast<TallLayout*>(*group), tall);
    EXPECT_TRUE(tall->Owner().ActiveSelf());
    EXPECT_FALSE(wide->Owner().ActiveSelf());
}

}  // namespace
}  // namespace Tivra3PrimeSlotsDice::testing
