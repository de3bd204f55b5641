#include "engine/tests/gfx_fixture.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"

namespace tivra::testing {
namespace {

using LookTest = GfxTest;

// Counts the pixels of a box (from the top left) that pass a test.
template <typename F>
int Count(const Bitmap& img, RectF box, F test) {
    int n = 0;
    for (int y = int(box.y); y < int(box.YMax()); ++y)
        for (int x = int(box.x); x < int(box.XMax()); ++x)
            n += test(img.At(x, y)) ? 1 : 0;
    return n;
}

TEST_F(LookTest, PrimaryButtonIsARaisedYellowPillWithDarkText) {
    if (!OpenDisplay(540, 300))
        return;
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 300});
    screen.Add<Image>()->color = Color::Hex(0x0e5a52);
    Ref<Button> play = screen.PrimaryButton("PLAY");
    play->Owner().GetComponent<RectTransform>()->sizeDelta = {360, 92};
    Step();
    Bitmap img = Frame();
    Keep(img, "button");
    // The button spans x 90..450 and y 104..196 from the top; its lip is the bottom 7 pixels.
    auto yellow = [](uint32_t p) { return R(p) > 230 && G(p) > 150 && G(p) < 235 && B(p) < 120; };
    auto dark = [](uint32_t p) { return R(p) < 110 && G(p) < 70 && B(p) < 40; };
    auto orange = [](uint32_t p) { return R(p) > 180 && G(p) > 90 && G(p) < 140 && B(p) < 40; };
    EXPECT_TRUE(yellow(img.At(110, 150)));
    // The caption is dark and inside the face.
    EXPECT_GT(Count(img, {200, 120, 140, 60}, dark), 800);
    EXPECT_EQ(Count(img, {0, 0, 540, 90}, dark), 0);
    // Lighter at the top than at the bottom, and a darker lip below the face.
    EXPECT_GT(G(img.At(110, 115)), G(img.At(110, 180)));
    EXPECT_TRUE(orange(img.At(270, 193)));
    // Rounded: the very corner shows the background, a little inside is the face.
    EXPECT_FALSE(yellow(img.At(91, 105)));
    // A soft shadow falls below the button.
    uint32_t below = img.At(270, 200), far = img.At(270, 260);
    EXPECT_LT(G(below), G(far));
}

TEST_F(LookTest, AScrollViewShowsItsContentInsideItsRectangleOnly) {
    if (!OpenDisplay(540, 300))
        return;
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 300});
    screen.Add<Image>()->color = Color::Hex(0x0e5a52);
    // The view's own graphic is clear: it takes touches, and its rectangle is the mask.
    Ui list = screen.Child("List").At({0.5f, 0.5f}, {0, 0}, {300, 100}).ScrollView("List");
    for (int i = 0; i < 3; ++i)
        list.Child("Row").Height(80).Add<Image>()->color = Color::Hex(0xffd23c);
    Step();
    Bitmap img = Frame();
    Keep(img, "scroll_view");
    auto yellow = [](uint32_t p) { return R(p) > 230 && G(p) > 180 && B(p) < 100; };
    // Inside the view the rows show; above and below it the taller content is cut off.
    EXPECT_TRUE(yellow(img.At(270, 130)));
    EXPECT_GT(Count(img, {120, 100, 300, 100}, yellow), 20000);
    EXPECT_EQ(Count(img, {120, 0, 300, 95}, yellow), 0);
    EXPECT_EQ(Count(img, {120, 205, 300, 95}, yellow), 0);
}

// Builds screens like the shared look and keeps them for people to look at.
TEST_F(LookTest, ScreensOfTheSharedThemeDraw) {
    if (!OpenDisplay(540, 1170))
        return;
    Ui screen = Ui::Screen(*scene);
    screen.Add<Image>()->color = Color::Hex(0x0f5c55);
    Ref<Label> title = screen.Child("Logo").At({0.5f, 0.62f}, {0, 0}, {500, 120}).Title("KLONDIKE");
    title->style.size = 100;
    screen.Child("Sub").At({0.5f, 0.56f}, {0, 0}, {500, 40}).Text("S O L I T A I R E", 22)->color =
        Color::Hex(0xbfe6dc);
    screen.Child("Play").At({0.5f, 0.27f}, {0, 0}, {360, 92}).PrimaryButton("PLAY");
    Ui row = screen.Child("Row").At({0.5f, 0.17f}, {0, 0}, {420, 64}).Row({.gap = 20, .fit = false});
    row.SecondaryButton("How to play");
    row.SecondaryButton("Settings");
    Step();
    Keep(Frame(), "look_start");

    Ui modal = screen.Modal("End").Column({.gap = 16, .padding = 28});
    modal.Title("SOLVED!");
    modal.ScoreRow("BASE SCORE", "1,610");
    modal.ScoreRow("REDRAW PENALTY", "<color=#ff6b8b>-20</color>");
    modal.ScoreRow("TIME BONUS", "126");
    modal.Caption("FINAL SCORE")->style.align = TextAlign::Center;
    Ref<Label> total = modal.Title("1,716");
    total->style.size = 90;
    modal.Badge("Best today!");
    modal.PrimaryButton("SUBMIT");
    Step();
    Bitmap img = Frame();
    Keep(img, "look_end");
    // The panel is dark navy where nothing else is drawn over it.
    EXPECT_LT(R(img.At(60, 585)) + G(img.At(60, 585)), B(img.At(60, 585)) * 2);
}

}  // namespace
}  // namespace tivra::testing
