/*
 * Checks the framework's UI parts, using a small canvas with a panel that is built afresh for each
 * test. The popup tests open and close it and advance frames by hand to see the slide, the fade
 * and the end state; the others build further objects and mainly call the part under test
 * directly. Time scale, display size and the record of opened links outlive a single test, so the
 * tests set them back or clear them first.
 */
#include <gtest/gtest.h>

#include "engine/gfx/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/platform/android_link.h"
#include "framework/tests/framework_fixture.h"
#include "framework/ui/button_helpers.h"
#include "framework/ui/canvas_safe_area_bounds.h"
#include "framework/ui/formatted_text.h"
#include "framework/ui/grid_layout_fitter.h"
#include "framework/ui/on_load_reset_active.h"
#include "framework/ui/proto_ui_popup.h"

namespace TivProto {
namespace {

// Counts the calls of OnOpen, which comes once the opening animation has finished.
struct Popup : ProtoUIPopup {
    int opened = 0;
    void OnOpen() override { ++opened; }
};

class UiPartsTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The batch lives to the end of SetUp, so it spans both creating the objects and wiring
        // the popup's references.
        tivra::Engine::ActivationBatch batch;
        tivra::SceneObject* root = scene->CreateObject("Canvas");
        canvas = root->AddComponent<tivra::Canvas>();
        tivra::SceneObject* panelObject = root->CreateChild("Panel");
        panel = panelObject->AddComponent<tivra::RectTransform>();
        // A resting place other than zero shows whether the popup returns the panel to where it
        // stood.
        panel->anchoredPosition = {0, 100};
        group = panelObject->AddComponent<tivra::CanvasGroup>();
        popup = root->AddComponent<Popup>();
        popup->canvas = tivra::Ref<tivra::Canvas>(canvas);
        popup->popupTransform = tivra::Ref<tivra::RectTransform>(panel);
        popup->cg = tivra::Ref<tivra::CanvasGroup>(group);
    }
    tivra::Canvas* canvas = nullptr;
    tivra::RectTransform* panel = nullptr;
    tivra::CanvasGroup* group = nullptr;
    Popup* popup = nullptr;
};

TEST_F(UiPartsTest, APopupSlidesUpWhileFadingInAndBackDown) {
    canvas->SetEnabled(false);
    popup->OpenMenu();
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(panel->anchoredPosition, tivra::Vec2(0, 100 - 645));
    // Opened between frames, the first step had no frame time; the second frame shows the state at half time.
    Step(2, 0.1f);
    // The fade is linear but the slide eases out: at half time a quarter of the way is left, 645 *
    // 0.25 = 161.25.
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 100 - 161.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    Step(2, 0.1f);
    EXPECT_EQ(popup->opened, 1);
    EXPECT_EQ(panel->anchoredPosition, tivra::Vec2(0, 100));
    EXPECT_EQ(group->alpha, 1.0f);

    popup->CloseMenu(false);
    popup->OpenMenu();  // still open while closing: nothing
    popup->CloseMenu(false);
    Step(4, 0.1f);
    EXPECT_FALSE(popup->isMenuOpen);
    EXPECT_FALSE(canvas->Enabled());
    // The panel is back at its resting place, not left 645 below it, so the next opening starts
    // from the same position.
    EXPECT_EQ(panel->anchoredPosition, tivra::Vec2(0, 100));
}

TEST_F(UiPartsTest, AnInstantCloseStopsTheAnimationAndAPanelessPopupClosesAtOnce) {
    popup->OpenMenu();
    Step(1, 0.05f);
    popup->CloseMenu(true);
    EXPECT_FALSE(popup->isMenuOpen);
    Step(5, 0.1f);
    EXPECT_EQ(popup->opened, 0);  // the open animation did not run on
    EXPECT_FALSE(canvas->Enabled());

    // Without a panel there is nothing to animate, so even a close that is not asked to be instant
    // takes effect within the call.
    popup->popupTransform = {};
    popup->OpenMenu();
    EXPECT_TRUE(canvas->Enabled());
    popup->CloseMenu(false);
    EXPECT_FALSE(popup->isMenuOpen);
    EXPECT_EQ(popup->opened, 0);
}

TEST_F(UiPartsTest, TimeScaleZeroHoldsAScaledPopupButNotAnUnscaledOne) {
    tivra::Time::SetTimeScale(0);
    popup->OpenMenu();
    Step(10, 0.1f);
    EXPECT_EQ(popup->opened, 0);
    // An open popup ignores OpenMenu, so it has to be closed before it can be opened on the other
    // clock.
    popup->CloseMenu(true);
    popup->useUnscaledTime = true;
    popup->OpenMenu();
    Step(4, 0.1f);
    EXPECT_EQ(popup->opened, 1);
    tivra::Time::SetTimeScale(1);
}

TEST_F(UiPartsTest, FormattedLabelsAndCounting) {
    tivra::SceneObject* object = scene->CreateObject("Score");
    auto* label = object->AddComponent<tivra::Label>();
    auto* text = object->AddComponent<FormattedText>();
    text->OnValidate();
    text->format = "{0:N0} pts";
    text->UpdateText(1240);
    EXPECT_EQ(label->Text(), "1,240 pts");
    // Overwritten behind the component's back, so that a needless write would show.
    label->SetText("changed");
    text->UpdateText(1240);
    EXPECT_EQ(label->Text(), "changed");  // the same number is not shown again
    text->format = "{0";
    // The number is a new one, since a repeated one is not written. The unclosed brace ends up as
    // the object's name and a message on the label.
    text->UpdateText(5);
    EXPECT_EQ(label->Text(), "Score-BAD FORMAT STRING");

    text->format = "{0:0}";
    auto* number = object->AddComponent<FormattedNumber>();
    number->formattedTextComp = tivra::Ref<FormattedText>(text);
    number->AdjustScaleWhileActive = true;
    number->SetTarget(100, false);
    EXPECT_EQ(object->LocalScale(), tivra::Vec3(1.2f));
    // Half a second into the count the value is only bounded loosely, which leaves the shape of
    // the curve open; 40 more frames bring it to the target.
    Step(30, 1.0f / 60);
    EXPECT_GT(number->currentValue, 10);
    EXPECT_LT(number->currentValue, 90);
    Step(40, 1.0f / 60);
    EXPECT_EQ(number->currentValue, 100);
    EXPECT_EQ(label->Text(), "100");
    EXPECT_EQ(object->LocalScale(), tivra::Vec3(1));
    // A snap during a count stops it on the new value at the resting scale.
    number->SetTarget(500, false);
    Step(10, 1.0f / 60);
    number->SetTarget(7, true);
    EXPECT_EQ(label->Text(), "7");
    EXPECT_EQ(object->LocalScale(), tivra::Vec3(1));
    // The interrupted count must not resume and run on towards 500.
    Step(60, 1.0f / 60);
    EXPECT_EQ(number->currentValue, 7);
}

TEST_F(UiPartsTest, GridCellsFillTheHeightWithFullRows) {
    tivra::SceneObject* object = scene->CreateObject("Grid");
    auto* rect = object->AddComponent<tivra::RectTransform>();
    rect->sizeDelta = {300, 500};
    auto* grid = object->AddComponent<tivra::LayoutGroup>();
    grid->kind = tivra::LayoutGroup::Kind::Grid;
    grid->columns = 3;
    grid->gap = 20;
    auto* fitter = object->AddComponent<GridLayoutFitter>();
    for (int i = 0; i < 2; ++i) {
        object->CreateChild("Cell");
    }
    grid->cellSize = {80, 80};
    fitter->RefreshLayout();  // no full row: unchanged
    EXPECT_EQ(grid->cellSize, tivra::Vec2(80, 80));
    for (int i = 0; i < 5; ++i) {
        object->CreateChild("Cell");
    }
    // Seven cells in three columns make two full rows, and the odd cell's row is not counted: (500
    // - 20) / 2 = 240.
    fitter->RefreshLayout();
    EXPECT_EQ(grid->cellSize.y, 240.0f);
    // The padding drops its fraction towards zero: 12.9 gives 12 and -3.7 gives -3, where rounding
    // down would give -4.
    fitter->RefreshLayout(50, 60, {4, 6}, {12.9f, -3.7f});
    EXPECT_EQ(grid->padding.left, 12.0f);
    EXPECT_EQ(grid->padding.top, -3.0f);
    EXPECT_EQ(grid->cellSize, tivra::Vec2(50, 60));
}

TEST_F(UiPartsTest, SafeAreaInsetsMarginsAndAspectLimits) {
    tivra::Display::SetSize(1000, 2000);
    tivra::Display::SetSafeArea({0, 100, 1000, 1800});  // 100 px bars at the top and bottom
    tivra::SceneObject* object = scene->CreateObject("Canvas")->CreateChild("Safe");
    auto* rect = object->AddComponent<tivra::RectTransform>();
    rect->Stretch();
    rect->sizeDelta = {500, 1000};  // half the screen's pixels in canvas units
    auto* bounds = object->AddComponent<CanvasSafeAreaBounds>();
    bounds->topMinimumSafeOffset = 80;
    bounds->parentScaler = tivra::Ref<tivra::Canvas>(canvas);
    bounds->SetSafeArea();
    // Bottom: 50 units of bar (above the minimum of 0); top: the 80-unit minimum beats the 50 of the bar.
    EXPECT_EQ(rect->sizeDelta, tivra::Vec2(0, -130));
    EXPECT_EQ(canvas->matchWidthOrHeight, 0.0f);  // 1000 / 1800 is below 0.5625
    tivra::Display::SetSize(4000, 1000);          // wider than 3 : 1
    tivra::Display::SetSafeArea({0, 0, 4000, 1000});
    // The first call replaced the canvas size held here with the insets, so it has to be set again
    // before the next one.
    rect->sizeDelta = {500, 1000};
    bounds->SetSafeArea();
    // Without bars nothing is taken off, and the 80-unit top minimum does not apply here either.
    EXPECT_EQ(rect->sizeDelta, tivra::Vec2(0, 0));
    EXPECT_EQ(canvas->matchWidthOrHeight, 1.0f);
    tivra::Display::ResetSafeArea();
    tivra::Display::SetSize(540, 1170);
}

TEST_F(UiPartsTest, GameplayButtonsHandOverTheReleaseAndLinksAreRecorded) {
    auto* button = scene->CreateObject("Play")->AddComponent<GameplayButton>();
    std::vector<tivra::Vec2> got;
    button->onClickWithData().Add(button, std::function<void(const tivra::PointerEvent&)>(
                                              [&](const tivra::PointerEvent& e) { got.push_back(e.position); }));
    tivra::PointerEvent release;
    release.position = {12, 34};
    // The release has to come before the click, because the click's handlers are given the
    // release's event.
    button->OnPointerUp(release);
    button->onClick.Raise();
    EXPECT_EQ(got, std::vector<tivra::Vec2>{tivra::Vec2(12, 34)});

    AndroidLink::ClearRecorded();
    // Of the two addresses only the web one reaches the record; the file address is dropped.
    URLOpener::OpenURL("https://example.org/rules");
    URLOpener::OpenURL("file:///etc/passwd");
    ASSERT_EQ(AndroidLink::Recorded().size(), 1u);
    EXPECT_EQ(AndroidLink::Recorded()[0].what, "https://example.org/rules");

    tivra::SceneObject* hidden = scene->CreateObject("Hidden");
    auto* reset = hidden->AddComponent<OnLoadResetActive>();
    // The component switches its own object off, yet still answers OnLoadScreenHide while inactive
    // and switches it on again.
    Step();
    EXPECT_FALSE(hidden->ActiveSelf());
    reset->OnLoadScreenHide();
    EXPECT_TRUE(hidden->ActiveSelf());
}

}  // namespace
}  // namespace TivProto
