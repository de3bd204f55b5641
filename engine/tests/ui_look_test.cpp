#include <algorithm>

#include "engine/tests/gfx_fixture.h"
#include "engine/text/font.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_line.h"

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

// Spreads the second texture coordinate's x from 0 to 1 over the painted vertices' span.
struct Ramp : VertexModifier {
    int calls = 0;
    void ModifyVertices(std::vector<Vertex>& vertices) override {
        calls++;
        float lo = 1e9f, hi = -1e9f;
        for (const Vertex& v : vertices) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
        for (Vertex& v : vertices)
            v.uv1 = {(v.position.x - lo) / (hi - lo), 0};
    }
};

// A vertex modifier sees every vertex the graphic paints and what it writes reaches the material's program; off,
// the graphic paints as before.
TEST_F(LookTest, AVertexModifierChangesWhatItsGraphicPaintsUpToTheMaterial) {
    if (!OpenDisplay(200, 200))
        return;
    Ui screen = Ui::Screen(*scene, "Canvas", {200, 200});
    Ui piece = screen.Child("Piece");
    piece.At({0.5f, 0.5f}, {0, 0}, {160, 100});
    Ref<Image> image = piece.Picture(nullptr);
    image->material = std::make_shared<Material>(
        Shader::Create("second uv", "void main() { fragColor = vec4(vUv1.x, 0.0, 1.0 - vUv1.x, 1.0); }"));
    Ramp* ramp = image->Owner().AddComponent<Ramp>();
    Step();
    Bitmap img = Frame();
    EXPECT_GT(ramp->calls, 0);
    EXPECT_LT(R(img.At(25, 100)), 30);
    EXPECT_GT(R(img.At(175, 100)), 225);
    EXPECT_NEAR(R(img.At(100, 100)), 128, 8);
    ramp->SetEnabled(false);
    img = Frame();
    EXPECT_LT(R(img.At(175, 100)), 5);  // the coordinate's default, 0, everywhere
    EXPECT_GT(B(img.At(175, 100)), 250);
}

// A path traced over a board: a line through the points, in the canvas's units, from one colour to another.
TEST_F(LookTest, AnInterfaceLineJoinsItsPointsAndLetsTouchesThrough) {
    if (!OpenDisplay(200, 200))
        return;
    Ui screen = Ui::Screen(*scene, "Canvas", {200, 200});
    screen.Add<Image>()->color = Color(0, 0, 0, 1);
    Ui board = screen.Child("Board").At({0.5f, 0.5f}, {0, 0}, {200, 200});
    Ref<UiLine> path = board.Add<UiLine>();
    path->points = {{-80, 50}, {0, 50}, {0, -50}};  // right along the top, then down the middle
    path->width = 10;
    path->color = Color(1, 0, 0, 1);
    path->endColor = Color(0, 0, 1, 1);
    Step();
    Bitmap img = Frame();
    Keep(img, "ui_line");
    EXPECT_GT(R(img.At(30, 50)), 200);     // near the first point: red
    EXPECT_GT(B(img.At(100, 140)), 150);   // near the last: blue
    EXPECT_EQ(img.At(120, 100) >> 8, 0u);  // beside the line: the background
    EXPECT_EQ(img.At(30, 150) >> 8, 0u);
    EXPECT_FALSE(path->raycastTarget);
}

// A line that keeps clear of its points: the letters standing on them show whole, the line runs between them.
TEST_F(LookTest, AnInterfaceLineWithAClearanceLeavesItsPointsBare) {
    if (!OpenDisplay(200, 200))
        return;
    Ui screen = Ui::Screen(*scene, "Canvas", {200, 200});
    screen.Add<Image>()->color = Color(0, 0, 0, 1);
    Ui board = screen.Child("Board").At({0.5f, 0.5f}, {0, 0}, {200, 200});
    Ref<UiLine> path = board.Add<UiLine>();
    path->points = {{-80, 50}, {0, 50}, {0, -50}, {0, -60}};  // the last segment is shorter than the clearance twice
    path->width = 10;
    path->color = Color(1, 0, 0, 1);
    path->clearance = 25;
    Step();
    Bitmap img = Frame();
    Keep(img, "ui_line_clearance");
    auto red = [&](int x, int y) { return R(img.At(x, y)) > 200; };
    EXPECT_TRUE(red(60, 50));    // between the first two points
    EXPECT_TRUE(red(100, 100));  // between the second and third
    EXPECT_FALSE(red(20, 50));   // at the first point and within the clearance of it
    EXPECT_FALSE(red(100, 50));  // at the corner
    EXPECT_FALSE(red(90, 50));
    EXPECT_FALSE(red(100, 62));
    EXPECT_FALSE(red(100, 150));  // at the third point
    EXPECT_FALSE(red(100, 155));  // the short last segment is not drawn
}

TEST_F(LookTest, AButtonThatTakesNoPressTurnsGreyAndComesBackInItsOwnColours) {
    if (!OpenDisplay(540, 300))
        return;
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 300});
    screen.Add<Image>()->color = Color::Hex(0x0e5a52);
    Ref<Button> play = screen.Child("Left").At({0.25f, 0.5f}, {0, 0}, {240, 92}).PrimaryButton("PLAY");
    Ref<Button> undo = screen.Child("Right").At({0.75f, 0.5f}, {0, 0}, {240, 92}).SecondaryButton("Undo");
    auto face = [](const Bitmap& img, int x) { return img.At(x, 140); };
    auto coloured = [](uint32_t p) { return std::max({R(p), G(p), B(p)}) - std::min({R(p), G(p), B(p)}) > 60; };
    auto caption = [](const Bitmap& img, int x0) {
        int bright = 0;
        for (int y = 120; y < 170; ++y)
            for (int x = x0; x < x0 + 120; ++x)
                bright = std::max(bright, R(img.At(x, y)));
        return bright;
    };
    Step();
    Bitmap before = Frame();
    ASSERT_TRUE(coloured(face(before, 50))) << "yellow face";
    ASSERT_TRUE(coloured(face(before, 320))) << "blue face";

    undo->interactable = false;
    Step();
    EXPECT_TRUE(undo->LooksDisabled());
    EXPECT_FALSE(play->LooksDisabled());
    Bitmap grey = Frame();
    Keep(grey, "button_disabled");
    EXPECT_TRUE(coloured(face(grey, 50))) << "the pressable button keeps its colour";
    EXPECT_FALSE(coloured(face(grey, 320))) << "the other one is grey";
    EXPECT_LT(G(face(grey, 320)) + B(face(grey, 320)), G(face(before, 320)) + B(face(before, 320)));
    EXPECT_LT(caption(grey, 345), caption(before, 345) - 40) << "its white caption dims";
    // A press neither squashes nor clicks it.
    int clicks = 0;
    undo->onClick.Add(undo.Get(), [&] { clicks += 1; });
    Input::Touch(0, TouchPhase::Down, 405, 150);
    Step(5);
    EXPECT_EQ(undo->Owner().LocalScale(), Vec3(1, 1, 1));
    Input::Touch(0, TouchPhase::Up, 405, 150);
    Step();
    EXPECT_EQ(clicks, 0);

    undo->interactable = true;
    Step();
    EXPECT_FALSE(undo->LooksDisabled());
    Bitmap after = Frame();
    EXPECT_EQ(face(after, 320), face(before, 320));
    EXPECT_EQ(caption(after, 345), caption(before, 345));

    // Grey again, with a caption colour the game changes while grey: back to pressable, the game's colour stays.
    undo->interactable = false;
    Step();
    Label* text = undo->Owner().GetComponentInChildren<Label>();
    text->color = Color::Hex(0xffd23c);
    undo->interactable = true;
    Step();
    EXPECT_EQ(text->color, Color::Hex(0xffd23c));
    // A button whose game shows the state itself stays as it is.
    play->greyWhenDisabled = false;
    play->interactable = false;
    Step();
    EXPECT_FALSE(play->LooksDisabled());
    EXPECT_EQ(face(Frame(), 50), face(before, 50));
}

// A caption shrunk with its screen (a portrait column in a low landscape window) keeps every letter, though thin
// stems such as the "I" of "TIME" are narrower than a pixel there: "TIME" shows about a stem's ink more than "TME".
TEST_F(LookTest, SmallCaptionsKeepTheirThinLetters) {
    if (!OpenDisplay(1170, 540))
        return;
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 1170});
    screen.Object()->GetComponent<Canvas>()->matchWidthOrHeight = 1;
    screen.Add<Image>()->color = Color::Hex(0x1d2a63);
    struct Case {
        float size, x;
        FontWeight weight;
    };
    const Case cases[] = {{18, 28, FontWeight::Regular},    {18, 28.6f, FontWeight::Regular},
                          {18, 29.2f, FontWeight::Regular}, {18, 29.8f, FontWeight::Regular},
                          {17, 30.5f, FontWeight::Regular}, {16, 31.3f, FontWeight::Regular},
                          {18, 28.3f, FontWeight::Medium},  {18, 29.5f, FontWeight::SemiBold}};
    std::vector<Ref<Label>> labels;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        for (int side = 0; side < 2; ++side) {
            Ref<Label> l = screen.Child("Caption")
                               .At({0, 1}, {c.x + 240.0f * float(side), -60.0f - 60 * float(i)}, {160, 30})
                               .Text(side == 0 ? "TIME" : "TME", c.size);
            l->style.align = TextAlign::Left;
            l->style.weight = c.weight;
            labels.push_back(l);
        }
    }
    Step();
    Bitmap img = Frame();
    Keep(img, "small_captions");
    // The ink above the background within a label's rectangle, in screen pixels from the top left.
    auto ink = [&](const Label& label) {
        const RectTransform* rt = label.Owner().GetComponent<RectTransform>();
        const RectF r = rt->Rect();
        const Vec4 low = rt->ScreenMatrix() * Vec4(r.x, r.y, 0, 1),
                   high = rt->ScreenMatrix() * Vec4(r.XMax(), r.YMax(), 0, 1);
        int sum = 0;
        for (int y = int(540 - high.y) - 1; y < int(540 - low.y) + 1; ++y)
            for (int x = int(low.x) - 1; x < int(high.x) + 1; ++x)
                sum += std::max(0, R(img.At(x, y)) - 0x1d);
        return sum;
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A stem of the cap height, a pixel wide and fully inked: about 0.7 x the size on screen x 226.
        const float stem = 0.7f * cases[i].size * 540 / 1170 * 226;
        EXPECT_GT(float(ink(*labels[2 * i]) - ink(*labels[2 * i + 1])), 0.25f * stem)
            << "size " << cases[i].size << " at x " << cases[i].x;
    }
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

// A bordered box with a see-through face: the border is a ring, so the middle shows what lies behind it.
TEST_F(LookTest, ASeeThroughBoxShowsItsBorderOnlyRoundItsEdge) {
    if (!OpenDisplay(300, 200))
        return;
    Ui screen = Ui::Screen(*scene, "Canvas", {300, 200});
    screen.Add<Image>()->color = Color::Hex(0x0e5a52);
    BoxLook look;
    look.top = look.bottom = Color(1, 1, 1, 0.2f);
    look.radius = 20;
    look.border = Color::Hex(0xff2020);
    look.borderWidth = 6;
    screen.Child("Glass").At({0.5f, 0.5f}, {0, 0}, {200, 100}).Box(look);
    look.top = look.bottom = Color::Hex(0xffd23c);
    screen.Child("Solid").At({0.5f, 0.5f}, {0, 0}, {40, 40}).Box(look);
    Step();
    Bitmap img = Frame();
    Keep(img, "see_through_box");
    auto red = [](uint32_t p) { return R(p) > 200 && G(p) < 90 && B(p) < 90; };
    // The box spans x 50..250 and y 50..150: its left and top bands are red, its face the dim green behind it.
    EXPECT_TRUE(red(img.At(52, 100)));
    EXPECT_TRUE(red(img.At(150, 52)));
    uint32_t face = img.At(90, 100);
    EXPECT_FALSE(red(face));
    EXPECT_LT(R(face), 90);
    EXPECT_GT(G(face), R(face));
    // An opaque box looks as before: across its middle every pixel is red or yellow (both full red), with no seam of
    // the green showing between the ring and the face.
    EXPECT_EQ(Count(img, {131, 100, 38, 1}, [](uint32_t p) { return R(p) < 200; }), 0);
    EXPECT_TRUE(red(img.At(132, 100)));
    EXPECT_GT(G(img.At(150, 100)), 180);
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

TEST_F(LookTest, GlyphsMadeAheadDrawAsThoseMadeInTheFrame) {
    // A font read with no display makes its glyphs as it draws them; one read while a display is open has the
    // printable ASCII made off the main thread.
    Fonts::Clear();
    FontPtr inFrame = Fonts::Get("Inter", FontWeight::Bold);
    ASSERT_TRUE(inFrame) << "fonts-inter is not installed";
    EXPECT_EQ(inFrame->WaitForAhead(), 0u);
    if (!OpenDisplay(300, 120))
        return;
    Ui screen = Ui::Screen(*scene, "Canvas", {300, 120});
    screen.Add<Image>()->color = Color::Hex(0x0e5a52);
    auto caption = [&](const char* name) {
        Ref<Label> label = screen.Child(name).At({0.5f, 0.5f}, {0, 0}, {280, 100}).Text("Ag 19?", 64);
        label->style.weight = FontWeight::Bold;
        label->style.align = TextAlign::Center;
        return label;
    };
    Ref<Label> first = caption("InFrame");
    Step();
    Bitmap drawnInFrame = Frame();

    Fonts::Clear();
    FontPtr ahead = Fonts::Get("Inter", FontWeight::Bold);
    ASSERT_NE(ahead, inFrame);
    EXPECT_EQ(ahead->WaitForAhead(), 94u);
    // Its first page is made with them, before anything draws with it; the drawing then fills that page.
    ASSERT_EQ(ahead->Pages().size(), 1u);
    const Texture* firstPage = ahead->Pages().front().get();
    // The load's warm-up puts them all on that page, in their own order rather than the text's; the frame that
    // first draws them leaves the page as it is.
    ASSERT_TRUE(Graphics::WarmUp());
    EXPECT_EQ(ahead->WaitForAhead(), 0u) << "every glyph made ahead is on its page";
    const uint64_t placed = firstPage->Revision();
    first->Owner().SetActive(false);
    caption("Ahead");
    Step();
    Bitmap drawnAhead = Frame();
    Keep(drawnAhead, "glyphs_made_ahead");
    EXPECT_EQ(firstPage->Revision(), placed) << "the frame changed the page it draws with";
    ASSERT_EQ(drawnAhead.pixels.size(), drawnInFrame.pixels.size());
    EXPECT_TRUE(drawnAhead.pixels == drawnInFrame.pixels);
    ASSERT_EQ(ahead->Pages().size(), 1u);
    EXPECT_EQ(ahead->Pages().front().get(), firstPage);
    Fonts::Clear();
}

}  // namespace
}  // namespace tivra::testing
