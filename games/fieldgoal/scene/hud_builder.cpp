/*
 * Builds the HUD's object tree under a canvas and hands references to its pieces to
 * FieldGoalScreens, ShotHUD and the panels, which drive them later. BuildHud is the entry: it
 * makes the root, calls the other builders, then subscribes the panels to the world's delegates.
 * The world, canvas, wind arrow rig and power-ups are read from the screens object while building,
 * so they must be set in it beforehand. Pieces that belong to one moment of play are built
 * switched off, and so is the root at the end.
 */
#include "games/fieldgoal/scene/hud_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui_line.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/decor/play_sound_on_enable.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/prize_meter_bar.h"
#include "games/common/input/pointer_forwarder.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/tool_tip.h"
#include "games/fieldgoal/rules/tuning.h"
#include "games/fieldgoal/ui/callout_mgr.h"
#include "games/fieldgoal/ui/fieldgoal_screens.h"
#include "games/fieldgoal/ui/hud.h"
#include "games/fieldgoal/ui/inactivity_helper.h"
#include "games/fieldgoal/ui/input_forwarder.h"
#include "games/fieldgoal/ui/layout_widgets.h"
#include "games/fieldgoal/ui/position_as_uv1.h"
#include "games/fieldgoal/ui/powerup_btn.h"
#include "games/fieldgoal/ui/powerup_panel.h"
#include "games/fieldgoal/ui/pull_link.h"
#include "games/fieldgoal/ui/shot_hud.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/wind_display.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::BigNumber;
using Tivra3PrimeCommon::TextLabel;

namespace {

// One look shared by the top bar, the strike panel and the prize meter, so a change here shows in
// all three.
const tivra::BoxLook kPanel{.top = Color(0.09f, 0.2f, 0.42f, 0.92f),
                            .bottom = Color(0.04f, 0.1f, 0.24f, 0.92f),
                            .radius = 18,
                            .borderWidth = 2,
                            .border = Color(1, 0.84f, 0.3f, 0.6f),
                            .shadow = true};

tivra::RectTransform* RectOf(Ui ui) {
    return &ui.Rect();
}

// Placed by its middle: `centre` is where the middle stands from the anchor.
void At(Ui ui, Vec2 anchor, Vec2 centre, Vec2 size) {
    // With the pivot in the middle the box spreads evenly about `centre`. The clock, at {95, 8}
    // and 150 by 60, runs from 20 to 170 across from the bar's left edge, and from 22 below to 38
    // above its middle height.
    ui.At(anchor, centre, size);
    ui.Rect().pivot = {0.5f, 0.5f};
}

// A piece the kick's display places by its middle.
tivra::RectTransform* Centred(Ui ui) {
    // Touches the pivot only; position and size stay as the caller left them. The pointer is not
    // owning, and callers wrap it in a Ref.
    ui.Rect().pivot = {0.5f, 0.5f};
    return &ui.Rect();
}

// A sound the piece plays each time it is shown.
void OnShowPlay(Ui piece, FieldGoalScreens& screens, const char* key) {
    auto sound = piece.Add<Tivra3PrimeCommon::PlaySoundOnEnable>();
    sound->soundToPlay = key;
    // The callback holds a checked reference, not a bare pointer, so if the screens object goes
    // first the sound is skipped and nothing dangling is called.
    sound->play = [self = Ref(&screens)](const std::string& k) {
        if (FieldGoalScreens* s = self.TryGet()) {
            s->PlaySound(k);
        }
    };
}

// The veil's streaks: soft bands of light of different widths across a picture that wraps, brighter at its top and
// bottom edges than in the middle, where the kick is.
tivra::TexturePtr FunnelPicture() {
    constexpr int kWide = 128, kHigh = 64;
    // Every byte starts at 255 and the loop writes alpha alone, so the picture is pure white and
    // takes whatever colour the image showing it is given.
    std::vector<uint8_t> pixels(size_t(kWide) * kHigh * 4, 255);
    // Each band is its centre column, its softness in columns, and its peak strength. At a
    // distance equal to the softness the strength has fallen to about 0.37 of the peak.
    const float bands[][3] = {{10, 3, 0.9f}, {31, 6, 0.5f}, {52, 2, 1}, {77, 8, 0.4f}, {96, 3, 0.8f}, {117, 5, 0.6f}};
    for (int y = 0; y < kHigh; ++y) {
        // Runs from 1 at the first and last rows to nearly 0 at the middle ones: row 0 gives 1,
        // row 31 gives about 0.016.
        const float edge = std::abs(float(y) / float(kHigh - 1) - 0.5f) * 2;
        for (int x = 0; x < kWide; ++x) {
            float a = 0;
            for (const auto& b : bands) {
                float d = std::abs(float(x) - b[0]);
                // Distance is measured the short way round the picture, so a band near one side
                // carries on at the other and no seam shows when it repeats. Column 0 is 117 from
                // the band at 117, but 11 going round.
                d = std::min(d, kWide - d);
                // The strongest band wins instead of the bands adding up, which keeps the strength
                // at 1 or below, so the alpha written below cannot overflow its byte.
                a = std::max(a, b[2] * std::exp(-d * d / (b[1] * b[1])));
            }
            uint8_t* px = &pixels[(size_t(y) * kWide + size_t(x)) * 4];
            // At the top row the full-strength band at column 52 gets 255; near the middle row the
            // same column gets about 63, a quarter, so the veil stays faint there without
            // vanishing.
            px[3] = uint8_t(255 * a * (0.25f + 0.75f * edge * edge));
        }
    }
    auto t = tivra::Texture::FromPixels(kWide, kHigh, tivra::TextureFormat::Rgba8, std::move(pixels), "fg_funnel");
    // Sliding moves the coordinates past the picture's edge; repeating brings the streaks round
    // again where clamping would smear the last column.
    t->SetWrap(tivra::TextureWrap::Repeat);
    return t;
}

void BuildTopBar(Ui hud, FieldGoalHud& counters, FieldGoalScreens& screens) {
    // Narrower than the narrowest canvas (a 9:21 screen's is about 520 wide) and shallow enough to leave a clear
    // gap above the second row on every shape.
    Ui bar = hud.Child("TopBar");
    // On a canvas 520 wide this leaves 16 at each side. The bar covers 18 to 122 below the top
    // edge, and the wind panel and settings button start at 162, so the gap is 40.
    At(bar, {0.5f, 1}, {0, -70}, {488, 104});
    bar.Box(kPanel);
    Ui clock = bar.Child("Clock");
    At(clock, {0, 0.5f}, {95, 8}, {150, 60});
    counters.txt_TimeLeft =
        BigNumber(clock, "Text", "2:00", 46, Color::White(), Color::Hex(0xcfe3ff), tivra::TextAlign::Center);
    Ui clockCaption = bar.Child("ClockCaption");
    At(clockCaption, {0, 0.5f}, {95, -32}, {150, 24});
    TextLabel(clockCaption, "Text", "TIME", 16, Color(1, 1, 1, 0.7f), tivra::TextAlign::Center);
    screens.timeTarget = Ref(RectOf(clock));
    // An empty marker: it draws nothing and only gives the fly-off a starting position, 18 below
    // the clock's middle.
    Ui origin = bar.Child("TimeFlyoffOrigin");
    At(origin, {0, 0.5f}, {95, -10}, {10, 10});
    screens.timeFlyoffOrigin = Ref(RectOf(origin));
    Ui score = bar.Child("Score");
    At(score, {1, 0.5f}, {-100, 8}, {180, 60});
    counters.txt_Score =
        BigNumber(score, "Text", "0", 50, Color::Hex(0xfff3a0), Color::Hex(0xffb300), tivra::TextAlign::Center);
    Ui scoreCaption = bar.Child("ScoreCaption");
    At(scoreCaption, {1, 0.5f}, {-100, -32}, {180, 24});
    TextLabel(scoreCaption, "Text", "SCORE", 16, Color(1, 1, 1, 0.7f), tivra::TextAlign::Center);
    screens.scoreTarget = Ref(RectOf(score));
    Ui kicks = bar.Child("Kicks");
    At(kicks, {0.5f, 0.5f}, {0, 0}, {120, 90});
    Ui kickIndex = kicks.Child("Index");
    At(kickIndex, {0.5f, 0.5f}, {0, 12}, {120, 50});
    auto* kicksPanel = kicks.Object()->AddComponent<KicksRemainingPanel>();
    kicksPanel->kickIndexTxt =
        BigNumber(kickIndex, "Text", "1", 40, Color::White(), Color::Hex(0xcfe3ff), tivra::TextAlign::Center);
    Ui kickCount = kicks.Child("Count");
    At(kickCount, {0.5f, 0.5f}, {0, -26}, {120, 26});
    kicksPanel->kickCountTxt =
        TextLabel(kickCount, "Text", "of 16", 18, Color(1, 1, 1, 0.8f), tivra::TextAlign::Center);
    // BuildHud goes through this reference to subscribe the panel, so this builder has to run
    // before that step. The same holds for the wind and strike panels.
    screens.kicksPanel = Ref(kicksPanel);
    kicks.Object()->SetActive(false);
}

void BuildSidePanels(Ui hud, FieldGoalHud& counters, FieldGoalScreens& screens) {
    Ui wind = hud.Child("Wind");
    At(wind, {0, 1}, {182, -204}, {156, 84});
    auto* windPanel = wind.Object()->AddComponent<WindPanel>();
    windPanel->Background = wind.Box({.top = Color::Hex(0x2e7d32),
                                      .bottom = Color::Hex(0x1b5e20),
                                      .radius = 16,
                                      .borderWidth = 2,
                                      .border = Color(1, 1, 1, 0.5f),
                                      .shadow = true});
    // A gloss over the panel's upper half, brightest at its top: drawn by a material from where each vertex
    // stands in the gloss's own bounds.
    Ui sheen = wind.Child("Sheen");
    // The 42 is half the panel's height of 84, which keeps the gloss to one half. If the panel's
    // height changes, this has to change with it.
    sheen.Rect().Stretch(10, 42, 10, 6);
    tivra::Ref<tivra::Image> gloss = sheen.Picture(nullptr, "Gloss");
    gloss->raycastTarget = false;
    // Alpha grows with the square of the height: 0.06 halfway up and 0.24 at the top. The shader
    // reads the second texture coordinate, which the PositionAsUV1 component added below supplies,
    // so the two must stay together.
    gloss->material = std::make_shared<tivra::Material>(tivra::Shader::Create(
        "wind panel gloss", "void main() { fragColor = vec4(1.0, 1.0, 1.0, 0.24 * vUv1.y * vUv1.y); }"));
    gloss->Owner().AddComponent<PositionAsUV1>();
    // The panel first shows in the frame that begins play: its program is made ready in the load.
    tivra::Graphics::WarmUpAlso(gloss->material, tivra::Texture::White());
    Ui arrows = wind.Child("Arrows");
    At(arrows, {0, 0.5f}, {34, 8}, {44, 16});
    arrows.Box({.top = Color::White(), .bottom = Color::Hex(0xdddddd), .radius = 6});
    // A square turned by 45 degrees, centred on the bar's right end. Its corner stands about 12.7
    // beyond the end and makes the arrow's point. As a child of the bar it turns with it.
    Ui head = arrows.Child("Head");
    At(head, {1, 0.5f}, {0, 0}, {18, 18});
    head.Box({.top = Color::White(), .bottom = Color::Hex(0xdddddd), .radius = 3});
    head.Object()->SetLocalRotation(tivra::EulerDegrees({0, 0, 45}));
    windPanel->WindArrows = Ref(RectOf(arrows));
    Ui windText = wind.Child("Speed");
    At(windText, {1, 0.5f}, {-48, 10}, {96, 36});
    windPanel->WindTxt = TextLabel(windText, "Text", "0.0 mph", 20, Color::White(), tivra::TextAlign::Center);
    Ui streak = wind.Child("Streak");
    At(streak, {0.5f, 0}, {0, 20}, {150, 26});
    windPanel->StreakTxt = TextLabel(streak, "Text", "", 16, Color::Hex(0xfff3a0), tivra::TextAlign::Center);
    screens.windPanel = Ref(windPanel);
    wind.Object()->SetActive(false);
    // Under the panel, the place where the wind's 3D arrow is drawn by its own camera.
    Ui arrowView = hud.Child("WindArrowView");
    At(arrowView, {0, 1}, {182, -300}, {150, 96});
    // The rig may be absent, and then the slot is still built but nobody is told of it. The rig
    // must be in the screens object before this runs, since the slot is handed over only here.
    if (WindArrowRig* rig = screens.windArrow.TryGet()) {
        rig->viewSlot = Ref(RectOf(arrowView));
    }
    Ui strikes = hud.Child("Strikes");
    At(strikes, {1, 1}, {-112, -190}, {200, 52});
    strikes.Box(kPanel);
    auto* panel = strikes.Object()->AddComponent<StrikePanel>();
    panel->Background = Ref(RectOf(strikes));
    // The icons the limit allows in a row from the left, laid out whenever the limit changes.
    auto* row = strikes.Object()->AddComponent<tivra::LayoutGroup>();
    row->kind = tivra::LayoutGroup::Kind::Row;
    row->gap = 8;
    row->padding = {.left = 9, .right = 9, .top = 11, .bottom = 11};
    row->stretchChildren = false;
    // The group is left disabled and is handed to the refresher, so it does not lay the row out on
    // its own.
    row->SetEnabled(false);
    auto* refresh = strikes.Object()->AddComponent<LayoutGroupRefresh>();
    refresh->layoutGroup = Ref(row);
    panel->layoutRefresh = Ref(refresh);
    for (int i = 0; i < 5; ++i) {
        Ui slot = strikes.Child("Slot" + std::to_string(i));
        // With the layout group off, these are the slots' starting places, and they match what the
        // row gives for five: the first middle is 9 + 15 = 24, the step is 30 + 8 = 38, and the
        // last slot ends at 191, 9 short of the edge.
        At(slot, {0, 0.5f}, {24 + 38.0f * float(i), 0}, {30, 30});
        auto* size = slot.Object()->AddComponent<tivra::LayoutElement>();
        size->preferredWidth = size->preferredHeight = 30;
        slot.Box({.top = Color(1, 1, 1, 0.15f), .bottom = Color(1, 1, 1, 0.1f), .radius = 15});
        Ui cross = slot.Child("Miss");
        cross.Rect().Stretch();
        TextLabel(cross, "Text", "X", 24, Color::Hex(0xff5252), tivra::TextAlign::Center, tivra::FontWeight::Black);
        cross.Object()->SetActive(false);
        auto* single = slot.Object()->AddComponent<StrikePanelSingle>();
        // The slot's disc stays visible as the empty place, while only the cross is handed over as
        // the icon to switch on. Icons are added from left to right, so their index is their place
        // in the row.
        single->icon = Ref(cross.Object());
        panel->StrikeIcons.push_back(Ref(single));
    }
    screens.strikePanel = Ref(panel);
    strikes.Object()->SetActive(false);
}

void BuildCallouts(Ui hud, FieldGoalScreens& screens) {
    Ui column = hud.Child("Callouts");
    At(column, {0.5f, 0.72f}, {0, 0}, {520, 10});
    auto* mgr = column.Object()->AddComponent<CalloutMgr>();
    mgr->tuning = &ShippedTuning();
    // Banners are indexed directly by callout type, and type 0 gets none: banners[0] keeps its
    // default, so whoever looks one up must allow for an empty entry. All are built on the same
    // spot in the column.
    for (int type = 1; type < CalloutMgr::kKinds; ++type) {
        Ui holder = column.Child("Callout" + std::to_string(type));
        At(holder, {0.5f, 0.5f}, {0, 0}, {520, 110});
        Ui text = holder.Child("Text");
        text.Rect().Stretch();
        auto label = BigNumber(text, "Label", "", type == int(ECalloutType::KickMade) ? 56 : 44, Color::White(),
                               Color::Hex(0xffe082), tivra::TextAlign::Center);
        label->effects.outlineWidth = 4;
        label->effects.outlineColor = Color::Hex(0x0b1a33);
        mgr->banners[size_t(type)].holder = Ref(holder.Object());
        mgr->banners[size_t(type)].text = label;
        holder.Object()->SetActive(false);
    }
    screens.callouts = Ref(mgr);
}

// Builds everything the player aims with and gives it to one ShotHUD component. World and canvas
// are copied from the screens object here, so setting them there afterwards would not reach the
// ShotHUD.
void BuildShotHud(Ui hud, FieldGoalScreens& screens, GameController& controller) {
    Ui layer = hud.Child("ShotHUD");
    layer.Rect().Stretch();
    auto* shot = layer.Object()->AddComponent<ShotHUD>();
    shot->controller = Ref(&controller);
    shot->world = screens.world;
    shot->canvas = screens.canvas;
    shot->preShotTime = ShippedTuning().PreShotTime;
    // The guides: three rings about the ball, at thirds of the longest pull, each an arc.
    Ui guides = layer.Child("Guides");
    // A root of no size is a single point. The rings are centred on it, so moving the root moves
    // all three together. Their alphas step down outwards: 0.5, 0.42, 0.34.
    At(guides, {0, 0}, {0, 0}, {0, 0});
    for (int ring = 0; ring < 3; ++ring) {
        Ui arc = guides.Child("Guide");
        At(arc, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* line = arc.Object()->AddComponent<tivra::UiLine>();
        line->color = Color(1, 1, 1, 0.5f - 0.08f * float(ring));
        line->width = 5;
        shot->Guides.push_back(Ref(line));
    }
    shot->GuideRoot = Ref(Centred(guides));
    // The pull's rubber band, outlined, from the pull area to the football; its ends are set below.
    Ui band = layer.Child("PullLink");
    At(band, {0, 0}, {0, 0}, {10, 10});
    auto* link = band.Object()->AddComponent<PullLink>();
    link->color = Color(1, 0.62f, 0.1f, 0.85f);
    Ui outline = band.Child("Outline");
    outline.Rect().Stretch();
    auto* line = outline.Object()->AddComponent<tivra::UiLine>();
    line->color = Color(0.45f, 0.2f, 0.02f, 0.9f);
    line->width = 3;
    link->LineRenderer = Ref(line);
    shot->band = Ref(Centred(band));
    shot->pullLink = Ref(link);
    // The pull area: a ring over the ball where a press starts the pull.
    Ui area = layer.Child("PullArea");
    At(area, {0, 0}, {270, 400}, {240, 240});
    // Invisible on purpose: alpha 0 hides it, but it still takes presses over the full 240 square,
    // 60 beyond the visible disc on each side. The disc's own box has its raycast turned off so
    // that it does not take the press instead.
    auto catcher = area.Add<tivra::Image>();
    catcher->color = Color(0, 0, 0, 0);
    auto* forwarder = area.Object()->AddComponent<InputForwarder>();
    // Presses go straight to the controller through its PointerSink side; the ShotHUD is not in
    // that path.
    forwarder->sink = Ref<Tivra3PrimeCommon::PointerSink>(&controller);
    auto* inspect = area.Object()->AddComponent<tivra::Inspectable>();
    inspect->label = "PullArea";
    inspect->control = "area";
    Ui view = area.Child("View");
    At(view, {0.5f, 0.5f}, {0, 0}, {120, 120});
    view.Box({.top = Color(1, 1, 1, 0.18f), .bottom = Color(1, 1, 1, 0.08f), .radius = 60})->raycastTarget = false;
    // Its rim: a circle line of 32 points.
    Ui rim = view.Child("Rim");
    At(rim, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* rimLine = rim.Object()->AddComponent<tivra::UiLine>();
    rimLine->color = Color(1, 0.9f, 0.4f, 0.9f);
    rimLine->width = 4;
    rimLine->loop = true;
    auto* circle = rim.Object()->AddComponent<AutoLine>();
    // 58 plus half the line's width of 4 comes to 60, the radius of the disc, so the rim's outer
    // edge meets the disc's edge. Keep the three in step.
    circle->Radius = 58;
    circle->lineRenderer = Ref(rimLine);
    Ui hint = view.Child("Hint");
    At(hint, {0.5f, 0}, {0, -30}, {200, 30});
    TextLabel(hint, "Text", "PULL DOWN", 20, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::Black);
    shot->PullArea = Ref(Centred(area));
    shot->PullAreaView = Ref(view.Object());
    Ui aim = layer.Child("Aim");
    At(aim, {0, 0}, {0, 0}, {0, 0});
    Ui jig = aim.Child("RainbowJig");
    // The jig is a point of no size, and the arrow's middle stands 150 above it, so the arrow
    // spans 40 to 260 from that point. Turning the jig swings the arrow around it instead of
    // spinning it in place.
    At(jig, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Ui arrow = jig.Child("Rainbow");
    At(arrow, {0.5f, 0.5f}, {0, 150}, {16, 220});
    arrow.Box({.top = Color(1, 1, 1, 0.0f), .bottom = Color(1, 0.9f, 0.3f, 0.8f), .radius = 8})->raycastTarget = false;
    shot->RainbowJig = Ref(RectOf(jig));
    shot->RainbowRoot = Ref(aim.Object());
    // The football being pulled: the handle, and the ball on it while the pull is live.
    Ui handle = layer.Child("PullIndicator");
    At(handle, {0, 0}, {270, 300}, {70, 44});
    Ui football = handle.Child("Football2");
    football.Rect().Stretch();
    football
        .Box({.top = Color::Hex(0x9c5a2e),
              .bottom = Color::Hex(0x6d3a18),
              .radius = 22,
              .borderWidth = 3,
              .border = Color::White(),
              .shadow = true})
        ->raycastTarget = false;
    shot->Football2 = Ref(football.Object());
    shot->PullIndicator = Ref(Centred(handle));
    // Set only now because the handle is made after the band; both ends must exist before the link
    // can refer to them.
    link->LinkStart = shot->PullArea;
    link->LinkEnd = shot->PullIndicator;
    // The needle's dial near the foot of the screen: an arc, its centre marked, the needle across it.
    Ui dial = layer.Child("dial");
    At(dial, {0.5f, 0}, {0, 400}, {380, 150});
    // Seventeen ticks at even fractions of the curve. They take their places from the ShotHUD's
    // own ellipse, so they follow it if its shape changes, and the 1.05 sets them just outside it.
    // Tick 8, at one half, is the larger golden centre mark.
    for (int k = 0; k <= 16; ++k) {
        Ui tick = dial.Child("Tick");
        const Vec2 p = shot->OuterEllipse.GetRelativePoint(float(k) / 16) * 1.05f;
        At(tick, {0.5f, 0}, p, {k == 8 ? 12.0f : 6.0f, k == 8 ? 30.0f : 16.0f});
        tick.Box({.top = k == 8 ? Color::Hex(0xffd54f) : Color(1, 1, 1, 0.7f),
                  .bottom = k == 8 ? Color::Hex(0xffa000) : Color(1, 1, 1, 0.5f),
                  .radius = 3})
            ->raycastTarget = false;
        // Leans each tick outwards along the arc: 70 degrees at the first, 35 at tick 4, upright
        // at tick 8, and -70 at the last.
        tick.Object()->SetLocalRotation(tivra::EulerDegrees({0, 0, 70 - (float(k) / 16) * 140}));
    }
    Ui perfect = dial.Child("Perfect");
    At(perfect, {0.5f, 0}, {0, 160}, {200, 40});
    BigNumber(perfect, "Text", "PERFECT!", 30, Color::Hex(0xfff59d), Color::Hex(0xffb300), tivra::TextAlign::Center);
    perfect.Object()->SetActive(false);
    shot->PerfectIndicator = Ref(perfect.Object());
    Ui needle = dial.Child("Needle");
    At(needle, {0.5f, 0}, {0, 0}, {8, 50});
    needle.Box({.top = Color::Hex(0xff5252), .bottom = Color::Hex(0xd50000), .radius = 4})->raycastTarget = false;
    shot->Needle = Ref(Centred(needle));
    shot->dial = Ref(dial.Object());
    screens.shotHud = Ref(shot);
    // Left to the end so that the state is applied with every piece above already attached.
    shot->SetState(ShotHUD::EState::Idle);
}

}  // namespace

// The hint that shows a player who lets the first free seconds run out where to pull.
void BuildIdleHint(Ui hud, FieldGoalScreens& screens) {
    Ui hint = hud.Child("IdleHint");
    hint.Rect().Stretch();
    Ui pointer = hint.Child("Pointer");
    // The same spot the pull handle is built at, so the hint begins over the football. The hint's
    // root covers the whole HUD and only this pointer is handed over as the part to place by the
    // ball.
    At(pointer, {0, 0}, {270, 300}, {150, 56});
    pointer.Rect().pivot = {0.5f, 0.5f};
    pointer
        .Box({.top = Color::Hex(0xfff176),
              .bottom = Color::Hex(0xffb300),
              .radius = 28,
              .borderWidth = 3,
              .border = Color::White(),
              .shadow = true})
        ->raycastTarget = false;
    Ui hintText = pointer.Child("Text");
    hintText.Rect().Stretch();
    TextLabel(hintText, "Label", "PULL DOWN", 22, Color::Hex(0x3a2100), tivra::TextAlign::Center,
              tivra::FontWeight::Black);
    auto* idle = hint.Object()->AddComponent<InactivityHelper>();
    idle->rt = Ref(&hint.Rect());
    idle->ballHelperRoot = Ref(&pointer.Rect());
    idle->world = screens.world;
    // Without a world the hint is still built, but it hears no game events.
    if (FGWorld* w = screens.world.TryGet()) {
        idle->Listen(w->Delegates());
    }
    screens.idleHint = Ref(idle);
    OnShowPlay(hint, screens, "SoundHintPop");
    hint.Object()->SetActive(false);
}

// The HUD's tool-tips, pooled under their own layer; nothing in play opens one, the HUD's clearing clears them.
void BuildToolTips(Ui hud, FieldGoalScreens& screens) {
    Ui tips = hud.Child("ToolTips");
    tips.Rect().Stretch();
    auto* hints = tips.Object()->AddComponent<Tivra3PrimeCommon::HintFXManager>();
    // The function captures nothing and builds a whole tip under the parent it is given, so it can
    // be run again for each new copy.
    hints->template_ToolTip = TivProto::MakePrefab("ToolTip", [](tivra::SceneObject* parent) {
        return Tivra3PrimeCommon::BuildToolTip(parent, {.frameSize = {300, 90}});
    });
    if (const FGWorld* w = screens.world.TryGet()) {
        hints->pools = w->poolsManager;
    }
    screens.hintFX = Ref(hints);
}

// Meant to run once for a screens object: the veils and slots are appended to its lists, so a
// second run would leave the old entries in front of the new. The builders for the shot display,
// top bar and side panels must come before the subscriptions, which use the panels they store.
void BuildHud(Ui canvas, FieldGoalScreens& screens, GameController& controller) {
    Ui hud = canvas.Child("Hud");
    hud.Rect().Stretch();
    auto* counters = hud.Object()->AddComponent<FieldGoalHud>();
    screens.counters = Ref(counters);
    Ui tint = hud.Child("PowerupTint");
    tint.Rect().Stretch();
    auto tintImage = tint.Add<tivra::Image>();
    tintImage->color = Color(0, 0, 0, 0);
    // The tint covers the whole HUD, so with raycasts on it could take the presses meant for the
    // pull area. The veils turn theirs off for the same reason.
    tintImage->raycastTarget = false;
    screens.tint = tintImage;
    // Two veils of light streaks over the tint, sliding across it, the second the other way and slower.
    const tivra::SpritePtr streaks = tivra::Sprite::FromTexture(FunnelPicture());
    for (int i = 0; i < 2; ++i) {
        Ui funnel = tint.Child(i == 0 ? "Funnel1" : "Funnel2");
        funnel.Rect().Stretch();
        auto image = funnel.Add<tivra::Image>();
        image->sprite = streaks;
        image->color = Color(1, 1, 1, 0);
        image->raycastTarget = false;
        auto scroll = funnel.Add<Tivra3PrimeCommon::MaterialBasicScroll>();
        // The sliding follows the game's scaled time, so it slows or stops along with play.
        scroll->unscaledTime = false;
        // Both lists grow together, so one index gives a veil's image and its scroll.
        screens.funnels.push_back(image);
        screens.funnelScrolls.push_back(scroll);
    }
    tint.Object()->SetActive(false);
    BuildShotHud(hud, screens, controller);
    BuildTopBar(hud, *counters, screens);
    BuildSidePanels(hud, *counters, screens);
    if (FGWorld* w = screens.world.TryGet()) {
        // These references were filled by the two builders just above and are used here without a
        // check. Only the world is allowed to be missing, and then the panels receive no events.
        screens.strikePanel->world = screens.world;
        screens.strikePanel->Listen(w->Delegates());
        screens.kicksPanel->world = screens.world;
        screens.kicksPanel->Listen(w->Delegates());
        screens.windPanel->world = screens.world;
        screens.windPanel->Listen(w->Delegates());
    }
    BuildCallouts(hud, screens);
    // The prize the score holds now, in payout mode, stepping through every place it passes.
    Ui meter = hud.Child("PrizeMeter");
    At(meter, {0.5f, 1}, {0, -268}, {516, 44});
    meter.Box(kPanel)->raycastTarget = false;
    auto* prizeMeter = Tivra3PrimeCommon::BuildPrizeMeterBar(meter, Color::Hex(0xffd23f));
    prizeMeter->options.placeSteps = true;
    screens.prizeMeter = Ref(prizeMeter);
    meter.Object()->SetActive(false);
    Ui message = hud.Child("Message");
    At(message, {0.5f, 0.56f}, {0, 0}, {520, 120});
    auto label = BigNumber(message, "Text", "", 52, Color::White(), Color::Hex(0xffe082), tivra::TextAlign::Center);
    label->effects.outlineWidth = 4;
    label->effects.outlineColor = Color::Hex(0x0b1a33);
    screens.message = label;
    // What is switched off is the label's own object, not the Message holder, so showing the
    // message means activating the label's owner.
    label->Owner().SetActive(false);
    Ui gear = hud.Child("SettingsButton");
    At(gear, {0, 1}, {52, -192}, {72, 60});
    auto button = gear.SecondaryButton("II");
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    tivra::Ref<FieldGoalScreens> self(&screens);
    button->onClick.Add(&screens, [self] {
        // Both the screens object and its world are looked up at the press, so a press after
        // either has gone does nothing.
        if (FieldGoalScreens* s = self.TryGet(); s && s->world) {
            s->world->SettingsPressed();
        }
    });
    counters->settingsButton = Ref(gear.Object());
    // The power-up slots down the right side, clear of the ball and the pull under it, on a panel that shows once
    // play begins and takes no touches before it or after the end.
    auto* panel = hud.Child("PowerupPanel").Object()->AddComponent<PowerupPanel>();
    panel->world = screens.world;
    if (FGWorld* w = screens.world.TryGet()) {
        panel->Listen(w->Delegates());
    }
    for (int slot = 0; slot < 3; ++slot) {
        Ui spot = hud.Child("PowerupSlot" + std::to_string(slot));
        panel->groups.push_back(Ref(spot.Object()->AddComponent<tivra::CanvasGroup>()));
        // Called inside the loop so that each newly added group takes on the panel's present state
        // at once, before play has sent any event.
        panel->Refresh();
        // The slots stand at heights 560, 468 and 376, with 12 between them. Their left edge is
        // 130 from the canvas's right; on a canvas 520 wide that is 390, exactly where the pull
        // area ends. Wider slots would cover part of it there.
        At(spot, {1, 0}, {-70, 560.0f - 92.0f * float(slot)}, {120, 80});
        auto b = spot.SecondaryButton("SLOT");
        b->Owner().GetComponent<tivra::RectTransform>()->Stretch();
        // The slot number is captured by value, so each button keeps its own; a reference would
        // outlive the loop's variable.
        b->onClick.Add(&controller, [gc = Ref(&controller), slot] {
            if (GameController* c = gc.TryGet()) {
                c->UsePowerupSlot(slot);
            }
        });
        b->greyWhenDisabled = false;
        screens.slotButtons.push_back(Ref(&b->Owner()));
        auto* caption = b->Owner().GetComponentInChildren<tivra::Label>();
        if (caption) {
            caption->style.size = 18;
            caption->effects.outlineWidth = 2;
        }
        // An entry is added even when the button has no label, which keeps the index equal to the
        // slot number. Users of the list must allow for an empty one.
        screens.slotCaptions.push_back(Ref(caption));
        // The time an active power-up has left, a bar along the button's foot.
        Ui track = Ui(&b->Owner()).Child("FillTrack");
        // Sized by anchors alone: 80% of the button's width and 12% of its height, so 96 by 9.6 on
        // a slot of 120 by 80. The zero size delta adds nothing to that.
        track.Rect().anchorMin = {0.1f, 0.08f};
        track.Rect().anchorMax = {0.9f, 0.2f};
        track.Rect().sizeDelta = {0, 0};
        track.Box({.top = Color(0, 0, 0, 0.35f), .bottom = Color(0, 0, 0, 0.35f), .radius = 4})->raycastTarget = false;
        Ui fill = track.Child("Fill");
        fill.Rect().anchorMin = {0, 0};
        fill.Rect().anchorMax = {1, 1};
        fill.Rect().sizeDelta = {0, 0};
        auto bar = fill.Box({.top = Color::White(), .bottom = Color::White(), .radius = 4});
        bar->raycastTarget = false;
        // The component sits on the outer spot, not on the button it controls. Hiding the button
        // through `face` therefore leaves the component's own object active.
        auto btn = spot.Add<PowerupBtn>();
        btn->Slot = slot;
        // Copied at build time, so the power-ups must already be set in the screens object.
        btn->powerups = screens.powerups;
        btn->ButtonComp = b;
        btn->face = Ref(&b->Owner());
        btn->img_Fill = Ref(&fill.Rect());
        btn->fillBox = bar;
        btn->txt_whiteName = Ref(caption);
        screens.slotBtns.push_back(btn);
        b->Owner().SetActive(false);
    }
    BuildIdleHint(hud, screens);
    BuildToolTips(hud, screens);
    screens.hud = Ref(hud.Object());
    // Hides everything at once. Showing the root later does not reveal the pieces switched off on
    // their own, such as the callouts, the panels and the slot buttons; each still needs its own
    // switch.
    hud.Object()->SetActive(false);
}

}  // namespace Tivra3PrimeFieldGoalKicker
