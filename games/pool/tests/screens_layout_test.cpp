// The screens as a player sees them on a low, wide window and on a tall one: the start screen, the pause panel and
// the results stay whole; the pause panel counts down the pause left; the pause button goes when the game ends; each
// result's name stands on its value's line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/gfx/display.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/testing/screen_layout.h"
#include "games/pool/rules/game_mode.h"
#include "games/pool/tests/launch_fixture.h"
#include "games/pool/tests/shot_planner.h"
#include "games/pool/ui/camera_controller.h"
#include "games/pool/ui/gameplay_hints.h"
#include "games/pool/ui/pool_screens.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;

struct Box {
    float x, y, w, h;
    float Bottom() const { return y + h; }
    float Middle() const { return y + h / 2; }
};

Box BoxOf(const Value& node) {
    const Value& r = node["rect"];
    return {float(r[0].AsDouble()), float(r[1].AsDouble()), float(r[2].AsDouble()), float(r[3].AsDouble())};
}

bool Apart(const Box& a, const Box& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.Bottom() <= b.y || b.Bottom() <= a.y;
}

// Where a screen object stands, from the top left.
Box ScreenBox(const tivra::SceneObject* o) {
    const tivra::RectTransform* r = o ? o->GetComponent<tivra::RectTransform>() : nullptr;
    if (!r) {
        return {};
    }
    const tivra::RectF shown = r->ScreenRect();
    return {shown.x, float(tivra::Display::Height()) - shown.YMax(), shown.width, shown.height};
}

// The table's outside, the rails included, from its middle.
constexpr float kRailsX = TableInfo::kHalfWidth + TableInfo::kCushionDepth + TableInfo::kRailWidth;
constexpr float kRailsZ = TableInfo::kHalfLength + TableInfo::kCushionDepth + TableInfo::kRailWidth;

// The return tray's lane past the foot rail, where the potted balls lie, on the screen from above.
Box TrayBox(const tivra::Camera& camera) {
    const std::vector<tivra::Vec3> tray = PoolWorld::TrayPoints();
    constexpr float kR = TableInfo::kBallRadius;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const tivra::Vec3& p : tray) {
        for (const tivra::Vec3 d :
             {tivra::Vec3(-kR, kR, -kR), tivra::Vec3(kR, kR, -kR), tivra::Vec3(-kR, kR, kR), tivra::Vec3(kR, kR, kR)}) {
            const auto [x, y] = ScreenPoint(camera, p + d);
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

struct PoolScreensLayout : PoolLaunchFixture, ::testing::WithParamInterface<std::pair<int, int>> {
    int width = 0, height = 0;
    // The node that shows this, which must lie whole on the screen.
    Box Shown(const std::string& labelOrText) {
        const Value node = player.Find(labelOrText);
        EXPECT_FALSE(node.IsNull()) << labelOrText << " is not on screen";
        if (node.IsNull()) {
            return {};
        }
        const Box b = BoxOf(node);
        EXPECT_GE(b.x, 0) << labelOrText;
        EXPECT_GE(b.y, 0) << labelOrText;
        EXPECT_LE(b.x + b.w, float(width) + 0.5f) << labelOrText;
        EXPECT_LE(b.Bottom(), float(height) + 0.5f) << labelOrText;
        return b;
    }
    void ScreensStayWhole();
    void StartScreenStaysWhole(PoolScreens* screens, bool wide);
    void SettingsFromTheStartScreen(PoolScreens* screens, bool wide);
    void BallInHandCardStaysClear(PoolWorld* world);
    void PauseStaysWhole(PoolScreens* screens, bool wide);
    void ResultsStayWhole(PoolScreens* screens, PoolWorld* world);
};

TEST_P(PoolScreensLayout, TheScreensStayWholeAndThePauseButtonGoesWithTheGame) {
    ScreensStayWhole();
}

// A screen narrower than the portrait column: the start, the pause panel and the results shrink to its width.
struct PoolScreensNarrow : PoolScreensLayout {};

TEST_P(PoolScreensNarrow, TheScreensStayWholeAndThePauseButtonGoesWithTheGame) {
    ScreensStayWhole();
}

void PoolScreensLayout::ScreensStayWhole() {
    std::tie(width, height) = GetParam();
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    ASSERT_NO_FATAL_FAILURE(Launch("Pool", start));
    player.Session().Resize(width, height);
    player.Step(300);  // the opening sweeps the sign and the buttons in
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens && screens->startScreen.TryGet());
    const bool wide = width > height;
    ASSERT_NO_FATAL_FAILURE(StartScreenStaysWhole(screens, wide));
    ASSERT_NO_FATAL_FAILURE(SettingsFromTheStartScreen(screens, wide));
    PoolWorld* world = Play();
    ASSERT_TRUE(world);
    ASSERT_NO_FATAL_FAILURE(BallInHandCardStaysClear(world));
    ASSERT_NO_FATAL_FAILURE(PauseStaysWhole(screens, wide));
    ASSERT_NO_FATAL_FAILURE(ResultsStayWhole(screens, world));
}

void PoolScreensLayout::StartScreenStaysWhole(PoolScreens* screens, bool wide) {
    // The start screen: the logo, the sign, the motto and the two buttons, one under the other; on a wide screen the
    // buttons stand beside the rest, PLAY still a good touch target.
    const tivra::SceneObject* logo = screens->startScreen.TryGet()->FindDeep("Logo");
    ASSERT_TRUE(logo);
    const tivra::RectF shownLogo = logo->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_GE(shownLogo.x, 0);
    EXPECT_GE(shownLogo.y, 0);
    EXPECT_LE(shownLogo.x + shownLogo.width, float(width) + 0.5f);
    EXPECT_LE(shownLogo.y + shownLogo.height, float(height) + 0.5f);
    const Box sign = Shown("8-BALL");
    const Box motto = Shown("Clear the table before the clock runs out");
    const Box play = Shown("PLAY");
    const Box help = Shown("How to play");
    EXPECT_LE(sign.Bottom(), motto.y);
    if (wide) {
        EXPECT_LE(std::max(motto.x + motto.w, sign.x + sign.w), std::min(play.x, help.x));
        EXPECT_LE(shownLogo.x + shownLogo.width, std::min(play.x, help.x));
        EXPECT_GE(play.h, 56);
    } else {
        EXPECT_LE(motto.Bottom(), play.y);
    }
    EXPECT_LE(play.Bottom(), help.y) << "PLAY stands over How to play";
    // The mode's card: its balls under the motto, or beside it under the buttons in a wide window.
    const Box card = Shown("SOLIDS OR STRIPES, THEN THE 8-BALL");
    EXPECT_FALSE(player.Find("15").IsNull()) << "the stripes' row";
    if (wide) {
        EXPECT_GE(card.y, help.Bottom());
        EXPECT_GE(card.x, motto.x + motto.w);
    } else {
        EXPECT_GE(card.y, motto.Bottom());
        EXPECT_LE(card.Bottom(), play.y);
    }
    const Box settings = Shown("Settings");
    EXPECT_LE(play.Bottom(), settings.y) << "and over Settings, beside it";
    EXPECT_LE(help.x + help.w, settings.x);
}

void PoolScreensLayout::SettingsFromTheStartScreen(PoolScreens* screens, bool wide) {
    // The settings from the start screen: the same lines, closed with Close, and nothing paused.
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(30);
    const Box title = Shown("SETTINGS");
    const Box back = Shown("Close");
    EXPECT_LE(title.Bottom(), back.y);
    // It reads as it is named, though the panel was hidden when its caption changed.
    const tivra::Label* backCaption =
        screens->resumeButton.TryGet()->Owner().GetComponentInChildren<tivra::Label>(true);
    ASSERT_TRUE(backCaption);
    EXPECT_EQ(backCaption->Text(), "Close");
    EXPECT_FALSE(player.Find("Sound volume").IsNull());
    EXPECT_TRUE(player.Find("End Game").IsNull()) << "no game to end yet";
    // The panel is as tall as its lines: the build line follows Close, with no band left by the pause's own lines.
    const auto buildLine = [&] {
        for (const Value& node : player.Nodes()) {
            if (node["text"].StringOr("").rfind("Build: ", 0) == 0) {
                return BoxOf(node);
            }
        }
        ADD_FAILURE() << "no build line";
        return Box{};
    };
    const Box build = buildLine();
    // In a wide window it follows the taller of the two columns: the switches, beside Close.
    EXPECT_LT(build.y - (wide ? std::max(back.Bottom(), Shown("Rotation controls").Bottom()) : back.Bottom()), 40);
    const tivra::RectF panel =
        screens->pauseScreen.TryGet()->Find("Fit")->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_LT(float(height) - panel.y - build.Bottom(), 60) << "an empty band under Close";
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(30);
    EXPECT_TRUE(player.Find("SETTINGS").IsNull());
}

void PoolScreensLayout::BallInHandCardStaysClear(PoolWorld* world) {
    for (int i = 0; i < 200 && !world->ballInHand; ++i) {
        player.Step(6);  // through the break
    }
    player.Step(30);
    // The first ball in hand explains itself in a card clear of the button over the cue ball and of PLACE; where
    // the table lies across, the card lies across too, centred at the foot.
    // After the 8-ball break the ball may go anywhere, and the card does not speak of the line.
    const Box explain = Shown(PoolScreens::kExplainAnywhere);
    const auto apart = [](const Box& a, const Box& b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.Bottom() <= b.y || b.Bottom() <= a.y;
    };
    EXPECT_TRUE(apart(explain, Shown("PICK UP")));
    EXPECT_TRUE(apart(explain, Shown("PLACE")));
    if (width > height) {
        // Under the table: its middle where the table lies right of the heads-up panel in its corner, and within its
        // length where it lies under the panel across the window.
        const CameraController* cameras = FindInScenes<CameraController>();
        for (int i = 0; i < 400 && (cameras->IsBlending() || cameras->ActiveView() != "TopDown"); ++i) {
            player.Step(2);
        }
        const tivra::Camera& camera = *FindInScenes<PoolScreens>()->camera.TryGet();
        const auto [middle, unused] = ScreenPoint(camera, tivra::Vec3(0));
        const float headX = ScreenPoint(camera, tivra::Vec3(0, 0, -kRailsZ)).first;
        const float footX = ScreenPoint(camera, tivra::Vec3(0, 0, kRailsZ)).first;
        EXPECT_GT(explain.w, 2 * explain.h);
        if (FindInScenes<PoolScreens>()->tableUnder) {
            EXPECT_GE(explain.x, std::min(headX, footX));
            EXPECT_LE(explain.x + explain.w, std::max(headX, footX));
        } else {
            EXPECT_NEAR(explain.x + explain.w / 2, middle, 0.05f * float(width));
        }
        EXPECT_GT(explain.y, 0.6f * float(height));
    }
}

void PoolScreensLayout::PauseStaysWhole(PoolScreens* screens, bool wide) {
    ASSERT_TRUE(player.Tap("II"));
    player.Step(60);
    // The pause the player has left, in whole minutes and seconds.
    bool countdown = false;
    for (const Value& node : player.Nodes()) {
        const std::string text = node["text"].StringOr("");
        countdown = countdown || (text.rfind("Resume in ", 0) == 0 && text.size() == 15 && text[12] == ':');
    }
    EXPECT_TRUE(countdown);
    const Box paused = Shown("GAME PAUSED");
    const Box resume = Shown("Resume");
    const Box end = Shown("End Game");
    EXPECT_LE(paused.Bottom(), resume.y);
    EXPECT_LE(resume.Bottom(), end.y);
    // A wide window sets the panel's two columns side by side, as the family's pause does: the sound, music and
    // switches on the left, How to play, Resume and End Game beside them from the same height, the whole panel
    // wider than tall and within the window. A tall one keeps the one column.
    const Box sound = Shown("Sound");
    const Box rotation = Shown("Rotation controls");
    const Box rules = Shown("How to play");
    const tivra::RectF pausePanel =
        screens->pauseScreen.TryGet()->Find("Fit")->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_LE(pausePanel.height, float(height) + 0.5f);
    if (wide) {
        EXPECT_GE(rules.x, rotation.x + rotation.w) << "the buttons beside the switches";
        EXPECT_LT(rules.y, rotation.y) << "both columns start under the title";
        EXPECT_LE(std::abs(rules.y - sound.y), 40) << "both columns start under the title";
        EXPECT_GT(pausePanel.width, pausePanel.height);
        EXPECT_GE(resume.h, 56) << "the panel at nearly its full size";
    } else {
        EXPECT_LE(rotation.Bottom(), rules.y);
        EXPECT_LE(rules.Bottom(), resume.y);
    }
}

void PoolScreensLayout::ResultsStayWhole(PoolScreens* screens, PoolWorld* world) {
    ASSERT_TRUE(player.Tap("End Game"));
    // Through the outro nothing is left to pause.
    int outro = 0;
    for (int i = 0; i < 600 && player.Called("scoreUpdate").empty(); ++i) {
        player.Step(2);
        if (world->State() == FlowState::OutroSequence) {
            ++outro;
            EXPECT_TRUE(player.Find("II").IsNull()) << "the pause button during the outro";
        }
    }
    EXPECT_GT(outro, 10);
    ASSERT_FALSE(player.Called("scoreUpdate").empty());
    // The results at their fullest: every line of the mode and both best scores, brought in at once.
    SummaryModel full;
    full.lines = {{"Balls Pocketed", "7 x 200 pts", 1400, true},    {"8-ball Score", "", 1000, true},
                  {"Penalties", "1 x -100 pts", -100, true},        {"Lives Bonus", "2 x 200 pts", 400, false},
                  {"Streak Bonus", "Longest streak 4", 300, false}, {"Quick Shot Bonus", "Average 3 s", 90, false}};
    full.totalScore = 3090;
    full.dailyHighscore = 2000;
    full.lifetimeHighscore = 5000;
    screens->ShowSummary(full);
    player.Step(60);
    player.Tap(std::pair<float, float>{float(width) / 2, float(height) / 2});
    player.Step(30);

    // The results: every row's name on its value's line; the rows reaching down to the final score, then the best
    // scores and SUBMIT, or in a wide window the final score beside the rows.
    std::vector<Box> names, values, details;
    for (const Value& node : player.Nodes()) {
        const std::string path = node["path"].StringOr("");
        if (path.find("Summary/") == std::string::npos || path.find("/Row/") == std::string::npos) {
            continue;
        }
        if (path.find("/Name") != std::string::npos) {
            names.push_back(BoxOf(node));
        } else if (path.find("/Value") != std::string::npos) {
            values.push_back(BoxOf(node));
        } else if (path.find("/Detail") != std::string::npos) {
            details.push_back(BoxOf(node));
        }
    }
    ASSERT_EQ(names.size(), 6u);
    ASSERT_EQ(values.size(), 6u);
    ASSERT_EQ(details.size(), 5u);
    // A line with a figure under its name has its value between the two.
    for (size_t i = 0, detail = 0; i < names.size(); ++i) {
        if (detail < details.size() && details[detail].y > names[i].y && details[detail].y < names[i].Bottom() + 10) {
            EXPECT_GT(values[i].Middle(), names[i].y) << "row " << i;
            EXPECT_LT(values[i].Middle(), details[detail++].Bottom()) << "row " << i;
        } else {
            EXPECT_NEAR(names[i].Middle(), values[i].Middle(), 5) << "row " << i;
        }
    }
    Shown("Balls Pocketed");
    Shown("Quick Shot Bonus");
    const Box caption = Shown("FINAL SCORE");
    const Box submit = Shown("SUBMIT");
    const Box today = Shown("BEST TODAY");
    EXPECT_GT(submit.y, caption.Bottom());
    EXPECT_GT(today.y, caption.Bottom());
    EXPECT_GT(submit.y, today.Bottom());
    if (width > height) {
        // Wide: the rows on the left, the final score, the best scores and SUBMIT beside them on the right, and the
        // rows shrunk less than a tall column would be: each at least 40 pixels high.
        EXPECT_GT(caption.x, values.back().x + values.back().w);
        EXPECT_GT(submit.x, values.back().x + values.back().w);
        const float rowPitch = (names.back().Middle() - names.front().Middle()) / 5;
        EXPECT_GE(rowPitch, 40);
        // A score of nothing shows neither badge nor best scores: the final score stands in the upper half of the
        // room over SUBMIT, not low under an empty band.
        SummaryModel nothing;
        nothing.lines = {{"Penalties", "1 x -100 pts", -100, true}, {"Streak Bonus", "", 0, false}};
        screens->ShowSummary(nothing);
        player.Step(60);
        player.Tap(std::pair<float, float>{float(width) / 2, float(height) / 2});
        player.Step(30);
        EXPECT_TRUE(player.Find("BEST TODAY").IsNull());
        const Box card = ScreenBox(screens->summaryScreen.TryGet()->Find("Column/Panel"));
        const Box lone = Shown("FINAL SCORE");
        const Box send = Shown("SUBMIT");
        EXPECT_LT(lone.y - card.y, (send.y - card.y) / 2) << "an empty band over the final score";
        return;
    }
    const float rowPitch = (names.back().Middle() - names.front().Middle()) / 5;
    EXPECT_GT(caption.y, names.back().Bottom());
    EXPECT_LT(caption.y - names.back().Middle(), rowPitch) << "no empty band between the rows and the final score";
}

// The view from above lies the table along the window's longer side, every pocket on screen, and the table fills
// much of that side (a low, wide window leaves it the height between the panel and the controls); it comes back the
// same way round after a shot.
TEST_P(PoolScreensLayout, TheTableFromAboveLiesAlongTheLongerSide) {
    std::tie(width, height) = GetParam();
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    ASSERT_NO_FATAL_FAILURE(Launch("Pool", start));
    player.Session().Resize(width, height);
    player.Step(60);
    PoolWorld* world = Play();
    ASSERT_TRUE(world);
    for (int i = 0; i < 200 && !world->ballInHand; ++i) {
        player.Step(6);
    }
    // PLACE and its hint stand whole and apart.
    Tivra3PrimeCommon::Testing::ExpectWholeAndApart(
        Tivra3PrimeCommon::Testing::ShownRects(player, {"PLACE", "Drag the cue ball where you want it"}), width,
        height);
    ASSERT_TRUE(player.Tap("PLACE"));
    CameraController* cameras = FindInScenes<CameraController>();
    const tivra::Camera& camera = *FindInScenes<PoolScreens>()->camera.TryGet();
    auto span = [&] {
        player.Step(60);
        for (int i = 0; i < 400 && (cameras->IsBlending() || cameras->ActiveView() != "TopDown"); ++i) {
            player.Step(2);
        }
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (int p = 0; p < TableInfo::kPocketCount; ++p) {
            const auto [x, y] = ScreenPoint(camera, TableInfo::PocketCentre(p));
            EXPECT_TRUE(x >= 0 && y >= 0 && x <= float(width) && y <= float(height)) << "pocket " << p;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        return std::pair(maxX - minX, maxY - minY);
    };
    const auto [across, down] = span();
    const bool wide = width > height;
    EXPECT_GT(wide ? across : down, 0.38f * float(std::max(width, height)));
    if (wide && width * 9 >= height * 16) {
        // Beside the panel in its corner the table takes the window's height: it was a band under the panel.
        EXPECT_GT(across, 0.45f * float(width));
    }
    EXPECT_GT(wide ? across : down, wide ? down : across);
    // No pocket lies under the heads-up panel or the controls at the foot (in screen pixels from the top left).
    std::vector<std::pair<std::string, Box>> covers;
    const tivra::SceneObject* hud = FindInScenes<PoolScreens>()->hud.TryGet();
    const tivra::SceneObject* top = hud ? hud->Find("Top") : nullptr;
    ASSERT_TRUE(top);
    const tivra::RectF panel = top->GetComponent<tivra::RectTransform>()->ScreenRect();
    covers.push_back({"the heads-up panel", {panel.x, float(height) - panel.YMax(), panel.width, panel.height}});
    for (const char* control : {"<", ">", "3D"}) {
        covers.push_back({control, BoxOf(player.Find(control))});
    }
    for (int p = 0; p < TableInfo::kPocketCount; ++p) {
        const auto [x, y] = ScreenPoint(camera, TableInfo::PocketCentre(p));
        for (const auto& [what, box] : covers) {
            EXPECT_FALSE(x > box.x && x < box.x + box.w && y > box.y && y < box.Bottom())
                << "pocket " << p << " lies under " << what << " at " << width << "x" << height;
        }
    }
    if (wide) {
        // Where the table lies across, nothing lies on its rails either: the panel once hid the far one, and the
        // power stick stands beside the table.
        covers.push_back({"the power stick", BoxOf(player.Find("Power stick"))});
        constexpr float kOutX = TableInfo::kHalfWidth + TableInfo::kCushionDepth + TableInfo::kRailWidth;
        constexpr float kOutZ = TableInfo::kHalfLength + TableInfo::kCushionDepth + TableInfo::kRailWidth;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const tivra::Vec3 corner : {tivra::Vec3(-kOutX, 0, -kOutZ), tivra::Vec3(kOutX, 0, -kOutZ),
                                         tivra::Vec3(-kOutX, 0, kOutZ), tivra::Vec3(kOutX, 0, kOutZ)}) {
            const auto [x, y] = ScreenPoint(camera, corner);
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        for (const auto& [what, box] : covers) {
            EXPECT_TRUE(maxX <= box.x || minX >= box.x + box.w || maxY <= box.y || minY >= box.Bottom())
                << "the table's rails lie under " << what << " at " << width << "x" << height;
        }
    }
    // The head end, where the cue ball starts, stays on the same side after a shot.
    const auto [hx, hy] = ScreenPoint(camera, TableInfo::HeadSpot());
    PlayShotByTouches(player, *world, PlanShot(*world));
    for (int i = 0; i < 600 && !world->CanShoot() && !world->GameEnded(); ++i) {
        player.Step(6);
    }
    span();
    const auto [hx2, hy2] = ScreenPoint(camera, TableInfo::HeadSpot());
    EXPECT_NEAR(hx2, hx, 0.1f * float(width));
    EXPECT_NEAR(hy2, hy, 0.1f * float(height));
}

// The fine-aim hint points at its caption from above and covers none of the controls at the foot, the caption
// included; on an upright phone the power stick stands clear of the table's right rail.
struct PoolScreensHint : PoolScreensLayout {};

TEST_P(PoolScreensHint, TheHintAndThePowerStickLieOnNothing) {
    std::tie(width, height) = GetParam();
    Value start = Value::MakeObject();
    start["Seed"] = 5;
    ASSERT_NO_FATAL_FAILURE(Launch("_NINEBALL", start));
    player.Session().Resize(width, height);
    player.Step(60);
    PoolWorld* world = Play();
    ASSERT_TRUE(world);
    for (int i = 0; i < 300 && !world->ballInHand; ++i) {
        player.Step(6);
    }
    ASSERT_TRUE(player.Tap("PLACE"));
    player.Step(90);
    for (int i = 0; i < 60 * 6 && player.Find(GameplayHints::kFineHint).IsNull(); ++i) {
        player.Step(1);
    }
    player.Step(30);  // the bubble opens
    const Box hint = Shown(GameplayHints::kFineHint);
    const auto apart = [](const Box& a, const Box& b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.Bottom() <= b.y || b.Bottom() <= a.y;
    };
    for (const char* control : {"<", ">", "3D", "-  Tap to fine tune   -"}) {
        EXPECT_TRUE(apart(hint, Shown(control))) << "the hint lies on " << control << " at " << width << "x" << height;
    }
    PoolScreens* screens = FindInScenes<PoolScreens>();
    const tivra::SceneObject* spin = screens->spinPad.TryGet();
    ASSERT_TRUE(spin);
    const tivra::RectF pad = spin->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_TRUE(apart(hint, {pad.x, float(height) - pad.YMax(), pad.width, pad.height})) << "the hint lies on the spin";
    // The panel of the balls a break pocketed, shown as the table rests after it, lies on nothing round it: not on
    // the potted balls' row, the table, the quick-shot meter, the heads-up panel or the power stick.
    {
        UIOpenTablePanel& panel = screens->openTablePanel;
        panel.Setup();
        for (const int ball : {9, 12, 3}) {
            panel.BallGetsToPocket(ball);
        }
        panel.BallsStoppedMoving(false);
        player.Step(2);
        const tivra::SceneObject* shown = panel.sunkBallsPanel.TryGet();
        ASSERT_TRUE(shown && shown->ActiveInHierarchy());
        const Box sunk = ScreenBox(shown);
        EXPECT_TRUE(sunk.x >= 0 && sunk.y >= 0 && sunk.x + sunk.w <= float(width) && sunk.Bottom() <= float(height))
            << "the break's panel leaves the screen at " << width << "x" << height;
        const tivra::Camera& camera = *screens->camera.TryGet();
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const tivra::Vec3 corner : {tivra::Vec3(-kRailsX, 0, -kRailsZ), tivra::Vec3(kRailsX, 0, -kRailsZ),
                                         tivra::Vec3(-kRailsX, 0, kRailsZ), tivra::Vec3(kRailsX, 0, kRailsZ)}) {
            const auto [x, y] = ScreenPoint(camera, corner);
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        for (const auto& [what, cover] :
             {std::pair{"the potted balls' row", TrayBox(camera)},
              std::pair{"the table", Box{minX, minY, maxX - minX, maxY - minY}},
              std::pair{"the quick-shot meter", ScreenBox(screens->quickPanel.TryGet())},
              std::pair{"the heads-up panel", ScreenBox(screens->hud.TryGet()->Find("Top"))},
              std::pair{"the power stick", Shown("Power stick")}}) {
            EXPECT_GT(cover.w, 0) << what;
            EXPECT_TRUE(apart(sunk, cover)) << "the break's panel lies on " << what << " at " << width << "x" << height;
        }
        panel.Hide();
        player.Step(2);
    }
    if (width > height) {
        return;  // wide windows are measured with the table across
    }
    // Upright, from above: the power stick stands clear of the table's right rail, and the row of potted balls in
    // the return tray past the foot rail clear of the quick-shot meter and the panel over it.
    const tivra::Camera& camera = *FindInScenes<PoolScreens>()->camera.TryGet();
    float maxX = -1e9f;
    for (const tivra::Vec3 corner : {tivra::Vec3(-kRailsX, 0, -kRailsZ), tivra::Vec3(kRailsX, 0, -kRailsZ),
                                     tivra::Vec3(-kRailsX, 0, kRailsZ), tivra::Vec3(kRailsX, 0, kRailsZ)}) {
        maxX = std::max(maxX, ScreenPoint(camera, corner).first);
    }
    EXPECT_LE(maxX, Shown("Power stick").x) << "the power stick lies on the right rail at " << width << "x" << height;
    const Box tray = TrayBox(camera);
    for (const auto& [what, cover] : {std::pair{"the quick-shot meter", ScreenBox(screens->quickPanel.TryGet())},
                                      std::pair{"the heads-up panel", ScreenBox(screens->hud.TryGet()->Find("Top"))}}) {
        EXPECT_GT(cover.w, 0) << what;
        EXPECT_TRUE(apart(tray, cover)) << "the potted balls' row lies under " << what << " at " << width << "x"
                                        << height;
    }
}

// Chaos marks its bonus and its penalty pocket with a tag on the cloth: whichever pockets they are, the tag stands
// clear of the row of potted balls past the foot rail and of the quick-shot meter.
TEST_P(PoolScreensHint, ThePocketTagsStandClearOfThePottedBalls) {
    std::tie(width, height) = GetParam();
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    ASSERT_NO_FATAL_FAILURE(Launch("_BONUSPOCKET", start));
    player.Session().Resize(width, height);
    player.Step(60);
    PoolWorld* world = Play();
    ASSERT_TRUE(world);
    for (int i = 0; i < 400 && !(world->CanShoot() && world->cueVisible); ++i) {
        player.Step(6);
    }
    CameraController* cameras = FindInScenes<CameraController>();
    for (int i = 0; i < 400 && (cameras->IsBlending() || cameras->ActiveView() != "TopDown"); ++i) {
        player.Step(2);
    }
    PoolScreens* screens = FindInScenes<PoolScreens>();
    auto* chaos = dynamic_cast<PoolChaosGameMode*>(world->mode.get());
    ASSERT_TRUE(chaos);
    const tivra::Camera& camera = *screens->camera.TryGet();
    const Box tray = TrayBox(camera);
    const Box meter = ScreenBox(screens->quickPanel.TryGet());
    ASSERT_GT(meter.w, 0);
    std::vector<bool> seen(TableInfo::kPocketCount, false);
    for (int draw = 0; draw < 80 && std::count(seen.begin(), seen.end(), false) > 0; ++draw) {
        chaos->RandomisePockets();
        player.Step(2);
        for (size_t i = 0; i < screens->pocketLabels.size(); ++i) {
            tivra::Label* label = screens->pocketLabels[i].TryGet();
            ASSERT_TRUE(label && label->Owner().ActiveInHierarchy()) << "tag " << i;
            const int pocket = i == 0 ? world->BonusPocket() : world->PenaltyPocket();
            seen[size_t(pocket)] = true;
            // The words themselves, in the middle of their tag.
            const Box place = ScreenBox(&label->Owner());
            const tivra::RectF words = label->Layout().bounds;
            const float k = screens->canvas.TryGet()->ScaleFactor();
            const Box tag{place.x + place.w / 2 - words.width * k / 2, place.Middle() - words.height * k / 2,
                          words.width * k, words.height * k};
            EXPECT_TRUE(Apart(tag, tray))
                << "the tag of pocket " << pocket << " lies on the potted balls at " << width << "x" << height;
            EXPECT_TRUE(Apart(tag, meter)) << "the tag of pocket " << pocket << " lies on the quick-shot meter";
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << "every pocket is drawn in time";
}

INSTANTIATE_TEST_SUITE_P(Windows, PoolScreensHint,
                         ::testing::Values(std::pair{540, 960}, std::pair{540, 1170}, std::pair{540, 1260},
                                           std::pair{720, 960}, std::pair{1170, 540}, std::pair{960, 720}));

INSTANTIATE_TEST_SUITE_P(Windows, PoolScreensLayout,
                         ::testing::Values(std::pair{540, 1170}, std::pair{1170, 540}, std::pair{1280, 720},
                                           std::pair{960, 720}));
INSTANTIATE_TEST_SUITE_P(Windows, PoolScreensNarrow, ::testing::Values(std::pair{330, 1290}, std::pair{540, 1260}));

}  // namespace
}  // namespace Tivra3PrimePool::testing
