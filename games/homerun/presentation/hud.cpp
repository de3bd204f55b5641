/*
 * Builds the derby's in-play display on a canvas and drives it each frame from the running play
 * loop. Building makes the parts once and leaves the display hidden; a countdown or the in-game
 * switch then shows it. From there the update polls the loop for outs, powerups, ball and bases,
 * while the game's calls push flyouts, scores, sounds and cutscenes in from outside. The root, the
 * playing state and the field are looked up again at the moment of use, so a missing one makes a
 * call do nothing or give a harmless default. Banners and tray are placed later than they are
 * built, because their places are measured from the field's camera in the view of play.
 */
#include "games/homerun/presentation/hud.h"

#include "games/homerun/presentation/derby_animation_events.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/theme.h"
#include "games/common/appkit/notch_handler.h"
#include "games/common/appkit/sprite_state.h"
#include "games/common/appkit/ui_gradient.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/hud_top_bar.h"
#include "games/common/input/input_forwarder.h"
#include "games/common/ui/labels.h"
#include "games/homerun/field/layout.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeBaseball {

using tivra::Color;
using tivra::Ui;
using tivra::Vec2;

namespace {

// The field behind the display: a press there swings the bat, at once (the press, not the release, is the tap).
class HitArea : public tivra::Component, public tivra::PointerDownHandler {
public:
    tivra::Ref<SystemManager> root;
    tivra::Ref<IngamePlayingState> playing;
    // The root gets the position before the press is reported, so the pointer it holds is already
    // this tap's when `HitPressed` runs.
    void OnPointerDown(tivra::PointerEvent& event) override {
        if (SystemManager* r = root.TryGet()) {
            r->SetPointer(Tivra3PrimeCommon::TouchPoint{event.position.x, event.position.y});
        }
        if (IngamePlayingState* p = playing.TryGet()) {
            p->HitPressed();
        }
    }
};

// A box whose radius decides its shape: 34 across with radius 17 is a full circle, as for the
// lamp, while 30 across with radius 4 is a square with softened corners, as for the bases. The
// white border comes with either.
tivra::RoundedBox* Disc(Ui parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size, Color colour, float radius) {
    Ui ui = parent.Child(name);
    ui.At(anchor, at, size);
    tivra::BoxLook look{
        .top = colour, .bottom = colour, .radius = radius, .borderWidth = 2.5f, .border = Color(1, 1, 1, 0.85f)};
    return ui.Box(look).TryGet();
}

// Indexed by a powerup's kind modulo 4, as `kPowerupColours` is, so the two tables must keep the
// same length and order: kind 2 shows "x2" on the third colour.
const char* const kPowerupTexts[] = {"HR", "LOAD", "x2", "+5s"};
// The tray: its places' spacing, its depth and its lift off the bottom edge, and the room kept round it.
constexpr float kTrayStep = 115, kColumnStep = 105, kTrayHeight = 100, kTrayLift = 70, kTrayMargin = 10;
const uint32_t kPowerupColours[] = {0xe23b3b, 0x2e9e5b, 0xd9a21b, 0x1f9fb5};

}  // namespace

// Makes one reusable flyout, inactive until `Activate` is called on it. The kind decides which
// component is added, and so which class the returned reference really points to. The sizes follow
// the letters: at size 60 the box is 96 high and the outline 6 wide.
tivra::Ref<HudFlyout> DerbyHud::MakeFlyout(Ui parent, const char* name, Vec2 at, float size, Color colour,
                                           bool goToScore, FlyoutStyleKind kind) {
    Ui ui = parent.Child(name);
    ui.At({0.5f, 0.5f}, at, {500, size * 1.6f});
    auto label = Tivra3PrimeCommon::TextLabel(ui, "Text", "", size, colour, tivra::TextAlign::Center,
                                              tivra::FontWeight::Black, "League Spartan");
    label->effects.outlineWidth = size / 10;
    label->effects.outlineColor = Color::Hex(0x10203a);
    HudFlyout* flyout = kind == FlyoutStyleKind::Pulsing      ? ui.Object()->AddComponent<FlyoutPulsing>()
                        : kind == FlyoutStyleKind::Persistent ? ui.Object()->AddComponent<FlyoutPersistent>()
                                                              : ui.Object()->AddComponent<HudFlyout>();
    flyout->text = label;
    flyout->colour = colour;
    flyout->SetStart(at);
    flyout->m_goToScore = goToScore;
    flyout->scoreAt = {190, 520};
    ui.Object()->SetActive(false);
    return tivra::Ref(flyout);
}

// Must run once `root` and `playing` are set, since the hit area takes its own copies of both
// references here. The pause button and the clock differ: they read the hud's members when they
// are used. Children made later stand over earlier ones, so the order of the parts below is also
// their depth.
void DerbyHud::Build(Ui canvas) {
    Ui hudUi = canvas.Child("Hud");
    hud = tivra::Ref(hudUi.Object());
    // The display keeps clear of a notch and the system bars; the field behind it still fills the screen.
    hudUi.Object()->AddComponent<Tivra3PrimeAppKit::NotchHandler>();
    // The swing area first, so that every button stands over it. It catches touches and paints nothing: a clear
    // box over the whole screen would still be blended into every pixel each frame.
    Ui hit = hudUi.Child("HitArea");
    hit.Fill();
    hit.Add<Tivra3PrimeCommon::InputCatcher>();
    auto* area = hit.Object()->AddComponent<HitArea>();
    area->root = root;
    area->playing = playing;

    Ui top = hudUi.Child("Top");
    top.At({0.5f, 1}, {0, -14}, {512, 150});
    top.Box(tivra::Theme::Current().panel);
    const auto bar = Tivra3PrimeCommon::BuildHudTopBar(top, {.clockText = "1:30"});
    timer = tivra::Ref(bar.timer);
    score = tivra::Ref(bar.score);
    prizeMeter = tivra::Ref(bar.prizeMeter);
    Ui bubble = top.Child("PrizeBubbleAnchor");
    bubble.At({0.5f, 1}, {0, -8}, {100, 100});
    m_gildburstAnchor = tivra::Ref(bubble.Object());
    Tivra3PrimeCommon::ClockWarnings warnings;
    warnings.TimeWarnings = {60, 30, 10, 5, 4, 3, 2, 1};
    warnings.sounds = {};
    warnings.countdownSound = "";
    // The clock's colours are the warning styles' (below), not the family clock's own.
    warnings.StartYellowTextIndex = warnings.StartRedTextIndex = int(warnings.TimeWarnings.size());
    warnings.timesUp = "";
    timer->UseWarnings(warnings);
    // Needs `timer` to be set, because the warning styles take over the clock's label.
    BuildTimerWarnings();
    auto self = tivra::Ref<DerbyHud>(this);
    // The closure holds a reference and not `this`, so it may outlive the hud. Without a hud, a
    // root or a play loop it gives -1 in place of a time.
    timer->timeLeft = [self]() -> float {
        DerbyHud* h = self.TryGet();
        SystemManager* r = h ? h->root.TryGet() : nullptr;
        // Before the clock starts it shows the game's configured length (half a second for the daily swing).
        return r && r->playLoop ? r->playLoop->TimeRemaining() : -1.0f;
    };
    // The clock itself stays silent; the warning styles play their sound through the audio manager
    // instead.
    timer->playSound = [](const char*) {};

    Ui pause = hudUi.Child("PauseSpot");
    pause.At({1, 1}, {-52, -200}, {80, 80});
    pauseButton = pause.SecondaryButton("II");
    pauseButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    pauseButton->onClick.Add(this, [this] {
        if (IngamePlayingState* p = playing.TryGet()) {
            p->PausePressed();
        }
    });

    // The outs: one marker a possible out, filled red as outs are made.
    Ui outs = hudUi.Child("Outs");
    outs.At({0, 1}, {24, -196}, {240, 60});
    Tivra3PrimeCommon::TextLabel(outs, "Caption", "OUTS", 18, Color(1, 1, 1, 0.9f), tivra::TextAlign::Left);
    auto* row = outs.Object()->AddComponent<OutsUI>();
    row->m_indicatorParent = tivra::Ref(outs.Object());
    // Makes marker number `i`, counted from 0. The first stands at 82, past the caption, and the
    // rest follow 30 apart, so the fifth is at 202.
    row->m_outIndicatorPrefab = [](Ui parent, int i) {
        const tivra::SpritePtr open = Tivra3PrimeCommon::ArtLibrary::Ui("out_open");
        const tivra::SpritePtr marked = Tivra3PrimeCommon::ArtLibrary::Ui("out_marked");
        Ui marker = parent.Child("Out");
        marker.At({0, 0.5f}, {82 + 30 * float(i), 0}, {26, 26});
        auto* image = marker.Object()->AddComponent<tivra::Image>();
        image->sprite = open;
        image->raycastTarget = false;
        auto* state = marker.Object()->AddComponent<Tivra3PrimeAppKit::SpriteState>();
        // The order matters: state 0 is the open picture and state 1 the marked one.
        state->states = {open, marked};
        state->imageComponent = tivra::Ref(image);
        return state;
    };
    outsUI = tivra::Ref(row);
    BuildDiamond(hudUi);
    BuildTray(hudUi);
    BuildHitIndicator(hudUi);

    BuildGettingReady(hudUi);

    // Six, to match the clamp to 0 to 5 in `Flyout`. The start given here is a placeholder, since
    // `Flyout` moves the one it uses to its board when there is a field.
    for (int i = 0; i < 6; ++i) {
        billboardFlyouts[size_t(i)] = MakeFlyout(hudUi, "BillboardFlyout", {0, 0}, 60, Color::Hex(0x8dffb0), true);
    }
    runFlyout = MakeFlyout(hudUi, "RunFlyout", {0, -40}, 52, Color::Hex(0xfff1a6), true);
    homerunFlyout = MakeFlyout(hudUi, "HomeRunFlyout", {0, 200}, 84, Color::Hex(0xffd54a), false);
    homerunScoreFlyout = MakeFlyout(hudUi, "HomeRunScoreFlyout", {0, 110}, 64, Color::Hex(0xfff1a6), true);
    streakFlyout =
        MakeFlyout(hudUi, "StreakFlyout", {0, 290}, 48, Color::Hex(0xff8a65), false, FlyoutStyleKind::Pulsing);
    grandSlamFlyout = MakeFlyout(hudUi, "GrandSlamFlyout", {0, 200}, 84, Color::Hex(0xffd54a), false);
    grandSlamScoreFlyout = MakeFlyout(hudUi, "GrandSlamScoreFlyout", {0, 110}, 64, Color::Hex(0xfff1a6), true);
    timeFlyout = MakeFlyout(hudUi, "TimeFlyout", {-120, 330}, 44, Color::Hex(0x7ff0ff), false);
    strikeFlyout =
        MakeFlyout(hudUi, "StrikeFlyout", {0, 160}, 96, Color::Hex(0xff6b6b), false, FlyoutStyleKind::Pulsing);
    powerupScoreFlyout = MakeFlyout(hudUi, "PowerupScoreFlyout", {0, 60}, 56, Color::Hex(0x7ff0ff), true);
    perfectGameFlyout = MakeFlyout(hudUi, "PerfectGameFlyout", {0, 220}, 76, Color::Hex(0xffd54a), false);
    perfectGameScoreFlyout = MakeFlyout(hudUi, "PerfectGameScoreFlyout", {0, 130}, 64, Color::Hex(0xfff1a6), false);
    // The large banners stay longer and drift 30 upwards. `PlaceBanners` counts on that same 30
    // when it keeps them clear of the boards, so the two numbers change together.
    for (auto* f : {&homerunFlyout, &grandSlamFlyout, &strikeFlyout, &perfectGameFlyout}) {
        (*f)->m_lifeTime = 1.6f;
        (*f)->m_endPoint = {0, 30};
    }
    // Has to follow the loop above, which has just given the perfect game banner 1.6.
    perfectGameFlyout->m_lifeTime = perfectGameScoreFlyout->m_lifeTime = 3;
    // Away from a right-handed batter; it crosses over for a left-hander.
    multiplierBanner = tivra::Ref(dynamic_cast<FlyoutPersistent*>(
        MakeFlyout(hudUi, "ScoreMultiplier", {150, 330}, 40, Color::Hex(0xffd54a), false, FlyoutStyleKind::Persistent)
            .TryGet()));
    multiplierBanner->m_lifeTime = 0.35f;
    multiplierBanner->m_endPoint = {-20, 0};
    // Hidden until `IngameUI` or a countdown turns it on. `OnUpdate` leaves the display alone
    // until then.
    hudUi.Object()->SetActive(false);
}

// Makes both countdown displays whatever the mode is, each with its own number label and each
// inactive. `GettingReady` picks between them at the time of the countdown, so the mode need not
// be known while building.
void DerbyHud::BuildGettingReady(Ui hudUi) {
    // The usual display: the number alone over the field.
    Ui count = hudUi.Child("Countdown");
    count.At({0.5f, 0.5f}, {0, 140}, {400, 240});
    auto* usual = count.Object()->AddComponent<GettingReadyUI>();
    usual->m_countdownText = Tivra3PrimeCommon::BigNumber(count, "Number", "", 190, Color::Hex(0xfff1a6),
                                                          Color::Hex(0xffa726), tivra::TextAlign::Center);
    count.Object()->SetActive(false);
    m_gettingReadyUI = tivra::Ref(usual);

    // The daily swing's own: a plate that names the one swing above a smaller number.
    Ui daily = hudUi.Child("CountdownDailySwing");
    daily.At({0.5f, 0.5f}, {0, 150}, {440, 330});
    daily
        .Box({.top = Color::Hex(0x1d3c78).WithAlpha(0.88f),
              .bottom = Color::Hex(0x0e1f45).WithAlpha(0.88f),
              .radius = 36,
              .borderWidth = 4,
              .border = Color::Hex(0xffd54a)})
        ->raycastTarget = false;
    // A warm light in the plate's middle, behind the number, dark towards its corners.
    Ui glow = daily.Child("Glow");
    glow.Fill();
    auto* light = glow.Object()->AddComponent<Tivra3PrimeAppKit::UIGradient>();
    light->raycastTarget = false;
    const Color warm = Color::Hex(0xffd54a);
    // Nine colours for three rows of three: the corners are clear, the middles of the edges 0.10
    // or 0.12 strong, and the centre 0.38.
    light->m_colors = {Color::Clear(),        warm.WithAlpha(0.10f), Color::Clear(),
                       warm.WithAlpha(0.12f), warm.WithAlpha(0.38f), warm.WithAlpha(0.12f),
                       Color::Clear(),        warm.WithAlpha(0.10f), Color::Clear()};
    Ui header = daily.Child("Header");
    header.At({0.5f, 1}, {0, -44}, {400, 60});
    dailyHeader = Tivra3PrimeCommon::TextLabel(header, "Text", "DAILY SWING", 44, Color::Hex(0xffd54a),
                                               tivra::TextAlign::Center, tivra::FontWeight::Black);
    Ui body = daily.Child("Body");
    body.At({0.5f, 0}, {0, 40}, {400, 44});
    dailyBody = Tivra3PrimeCommon::TextLabel(body, "Text", "One pitch. Make it count!", 24, Color(1, 1, 1, 0.92f),
                                             tivra::TextAlign::Center);
    Ui number = daily.Child("Count");
    number.At({0.5f, 0.5f}, {0, 0}, {300, 170});
    auto* dailyUi = daily.Object()->AddComponent<GettingReadyUI>();
    dailyUi->m_countdownText = Tivra3PrimeCommon::BigNumber(number, "Number", "", 140, Color::Hex(0xfff1a6),
                                                            Color::Hex(0xffa726), tivra::TextAlign::Center);
    daily.Object()->SetActive(false);
    m_gettingReadyUI_DailySwing = tivra::Ref(dailyUi);
}

// The mode is asked for on each call and not stored, so a change of mode takes effect with the
// next countdown. Without a root the usual display is the answer.
GettingReadyUI* DerbyHud::GettingReady() {
    const SystemManager* r = root.TryGet();
    const bool daily = r && r->Mode() == GameModeType::DailySwing;
    return daily ? m_gettingReadyUI_DailySwing.TryGet() : m_gettingReadyUI.TryGet();
}

// Looks at the displays' own active flags and not at whether they can be seen. `IngameUI` uses the
// answer to decide whether the hud itself stays on, so it must not depend on the hud being on
// already.
bool DerbyHud::CountdownShown() const {
    for (const auto* display : {&m_gettingReadyUI, &m_gettingReadyUI_DailySwing}) {
        if (const GettingReadyUI* ui = display->TryGet(); ui && ui->Owner().ActiveSelf()) {
            return true;
        }
    }
    return false;
}

// Makes the small field with its three bases, and ties the diamond and its animation events to
// each other by a reference in both directions.
void DerbyHud::BuildDiamond(Ui hudUi) {
    Ui box = hudUi.Child("Diamond");
    box.At({1, 1}, {-170, -215}, {120, 120});
    auto plate = box.Box({.top = Color::Hex(0x173463).WithAlpha(0.55f),
                          .bottom = Color::Hex(0x0b1a38).WithAlpha(0.55f),
                          .radius = 60,
                          .borderWidth = 2,
                          .border = Color(1, 1, 1, 0.25f)});
    plate->raycastTarget = false;
    auto* ui = box.Object()->AddComponent<DiamondUI>();
    ui->plate = plate;
    auto* events = box.Object()->AddComponent<DerbyAnimationEvents>();
    events->diamond = tivra::Ref(ui);
    ui->events = tivra::Ref(events);
    // Right, top, left: first, second and third base, in the same order as the `loaded` flags that
    // `OnUpdate` passes. Reordering one without the other would light the wrong base.
    const Vec2 places[] = {{34, 0}, {0, 34}, {-34, 0}};
    for (int b = 0; b < 3; ++b) {
        tivra::RoundedBox* outline = Disc(box, "Outline", {0.5f, 0.5f}, places[b], {30, 30}, Color(1, 1, 1, 0.15f), 4);
        outline->Owner().SetLocalRotation(tivra::EulerDegrees({0, 0, 45}));
        outline->raycastTarget = false;
        ui->m_baseOutlines.push_back(tivra::Ref(outline));
        // Made after its outline and in the same place, so it covers the outline when lit and
        // leaves the faint square when it is not.
        tivra::RoundedBox* marker = Disc(box, "Base", {0.5f, 0.5f}, places[b], {30, 30}, Color::Hex(0xffd54a), 4);
        marker->Owner().SetLocalRotation(tivra::EulerDegrees({0, 0, 45}));
        marker->raycastTarget = false;
        BaseUI base;
        base.m_baseImage = tivra::Ref(marker);
        ui->m_baseUIS.push_back(base);
    }
    Ui logo = box.Child("Logo");
    logo.At({0.5f, 0.5f}, {0, 0}, {120, 30});
    Tivra3PrimeCommon::TextLabel(logo, "Text", "HR DERBY", 14, Color(1, 1, 1, 0.7f), tivra::TextAlign::Center);
    ui->m_logo = tivra::Ref(logo.Object());
    // Comes after the loop, as it needs the list of bases filled.
    ui->SetBases(false);
    diamond = tivra::Ref(ui);
}

void DerbyHud::BuildTray(Ui hudUi) {
    // A glowing frame round the whole screen while a powerup waits in the tray, behind the buttons.
    Ui vignette = hudUi.Child("PowerupVignette");
    vignette.Fill();
    vignette
        .Box({.top = Color::Clear(),
              .bottom = Color::Clear(),
              .radius = 28,
              .borderWidth = 10,
              .border = Color::Hex(0x7ff0ff).WithAlpha(0.45f)})
        ->raycastTarget = false;
    m_powerupVignette = tivra::Ref(vignette.Object());
    vignette.Object()->SetActive(false);
    Ui tray = hudUi.Child("PowerupTray");
    // The row under the middle of the screen is a first guess with the same numbers as the tray's
    // constants; `PlaceTray` confirms it or turns it into a column once the field is in the view
    // of play.
    tray.At({0.5f, 0}, {0, 70}, {360, 100});
    trayRoot = tivra::Ref(tray.Object());
    for (int i = 0; i < 3; ++i) {
        Ui slot = tray.Child("PowerupButton");
        // Places 0, 1 and 2 stand at -115, 0 and 115. Buttons 96 wide leave a gap of 19 between
        // neighbours, and the three take 326 of the tray's 360.
        slot.At({0.5f, 0.5f}, {float(i - 1) * kTrayStep, 0}, {96, 96});
        auto face = slot.Box({.top = Color(1, 1, 1, 0.12f),
                              .bottom = Color(1, 1, 1, 0.06f),
                              .radius = 48,
                              .borderWidth = 3,
                              .border = Color(1, 1, 1, 0.5f)});
        trayFaces[size_t(i)] = face;
        auto* button = slot.Object()->AddComponent<tivra::Button>();
        // The place is captured by value, so each button keeps its own number after the loop has
        // ended.
        button->onClick.Add(this, [this, i] { PowerupPressed(i); });
        trayButtons[size_t(i)] = tivra::Ref(button);
        trayLabels[size_t(i)] = Tivra3PrimeCommon::TextLabel(slot, "Icon", "", 30, Color::White(),
                                                             tivra::TextAlign::Center, tivra::FontWeight::Black);
    }
}

// Turns a point of the field into canvas units measured from the canvas's centre. The screen
// position becomes a fraction of the display, is shifted by a half and scaled to the canvas: 810
// on a display 1080 wide is 0.75, so on a canvas 540 wide it lands at 0.25 times 540, which is
// 135. Without a field the centre is returned.
Vec2 DerbyHud::CanvasPoint(tivra::Vec3 world) const {
    const FieldView* view = field.TryGet();
    if (!view) {
        return {0, 0};
    }
    const Vec2 screen = view->ToScreen(world);
    const tivra::RectTransform* rect = hud->GetComponent<tivra::RectTransform>();
    const Vec2 size = rect ? rect->Size() : Vec2(540, 1170);
    // Without a main camera the display counts as being as large as the canvas, so screen units
    // then pass as canvas units.
    const Vec2 display = tivra::Camera::Main() ? tivra::Camera::Main()->TargetSize() : size;
    return {(screen.x / display.x - 0.5f) * size.x, (screen.y / display.y - 0.5f) * size.y};
}

// Called each frame but does its work once for a size. The heights it sets are canvas units from
// the centre, upwards positive, the same as `CanvasPoint` gives.
void DerbyHud::PlaceBanners() {
    const tivra::RectTransform* rect = hud->GetComponent<tivra::RectTransform>();
    const Vec2 size = rect ? rect->Size() : Vec2(540, 1170);
    // Measured from the view of play, once for each size of screen.
    if (!field || size == bannersPlacedFor || !field->InPlayView()) {
        return;
    }
    // Noted only after the checks above have passed, so a frame outside the view of play leaves
    // the size open and the next frame tries again.
    bannersPlacedFor = size;
    // The boards' band on the canvas, their frames included.
    const float halfBoard = 2 * Layout::kBillboardScale.y + 0.3f;
    // The camera decides how high the boards stand on the canvas, so their upper and lower edges
    // are projected rather than fixed. The first board stands for the whole row.
    const float boardsTop = CanvasPoint(Layout::BillboardSlot(0) + tivra::Vec3(0, halfBoard, 0)).y;
    const float boardsBottom = CanvasPoint(Layout::BillboardSlot(0) - tivra::Vec3(0, halfBoard, 0)).y;
    const float upperBottom = size.y / 2 - kUpperPartDepth;
    // A banner's letters reach about 0.42 of its size each way once grown (1.2 times); a pulsing one jumps in
    // larger for a moment. Each drifts up by its end point as it goes.
    constexpr float kMargin = 10, kBanner = 96 * 0.42f * 1.2f, kDrift = 30, kStreak = 48 * 0.42f * 1.2f;
    float main = 0;
    // `kBanner` comes to about 48.4, so the gap between the boards and the top bar must be at
    // least 116.8 high for a banner to go there.
    if (upperBottom - boardsTop >= 2 * (kBanner + kMargin)) {
        // The middle of the gap, lowered by 15 so that the drift of 30 is shared out on both sides
        // of it, but not so low that the letters reach down into the boards.
        main = std::max((upperBottom + boardsTop) / 2 - kDrift / 2, boardsTop + kBanner);
    } else {
        // Beneath the boards: the margin of 10, a third more than the letters' reach for the
        // pulsing banner's jump, which is about 64.4, and the drift of 30 put the centre some 104
        // below the boards' lower edge.
        main = boardsBottom - kMargin - 1.33f * kBanner - kDrift;
    }
    for (auto* f : {&homerunFlyout, &grandSlamFlyout, &strikeFlyout, &perfectGameFlyout}) {
        (*f)->SetStart({0, main});
    }
    // The points beneath the banner, and the streak above it where the room allows, else beneath the points.
    for (auto* f : {&homerunScoreFlyout, &grandSlamScoreFlyout, &perfectGameScoreFlyout}) {
        (*f)->SetStart({0, main - 95});
    }
    // `kStreak` is about 24.2, so the streak goes above when some 179 is free between the banner's
    // centre and the upper part. Otherwise it stands at 175 below that centre, 80 under the
    // points.
    const bool streakAbove = main + 85 + kStreak + 60 + kMargin <= upperBottom;
    streakFlyout->SetStart({0, streakAbove ? main + 85 : main - 175});
}

// Chooses between a row at the bottom and a column at the right edge, by whether the batter's feet
// would come down to the row. Like the banners it is settled once for a size, and only from the
// view of play.
void DerbyHud::PlaceTray() {
    const tivra::RectTransform* rect = hud->GetComponent<tivra::RectTransform>();
    const Vec2 size = rect ? rect->Size() : Vec2(540, 1170);
    tivra::SceneObject* tray = trayRoot.TryGet();
    if (!field || !tray || size == trayPlacedFor || !field->InPlayView()) {
        return;
    }
    trayPlacedFor = size;
    // The row's top edge (it stands on its bottom edge), from the canvas's centre; the batter's feet on either side
    // of the plate.
    const float rowTop = -size.y / 2 + kTrayLift + kTrayHeight;
    // Starts higher than the canvas reaches, its top being at half of this, so the first spot
    // measured replaces it. The lower of the batter's spots then decides, which keeps the tray in
    // one place for left- and right-handers.
    float feet = size.y;
    for (const tivra::Vec3& spot : Layout::kBatterSpots) {
        feet = std::min(feet, CanvasPoint(spot).y);
    }
    // On a canvas 1170 high the row's top is at -585 + 70 + 100 = -415, so feet lower than -405
    // turn the tray into a column.
    trayInColumn = feet < rowTop + kTrayMargin;
    Ui ui(tray);
    if (trayInColumn) {
        // Pinned by its lower right corner; its places a little closer, so the top one stays below the fielder.
        ui.At({1, 0}, {-kTrayMargin, kTrayLift - kTrayMargin}, {kTrayHeight, 3 * kColumnStep});
    } else {
        ui.At({0.5f, 0}, {0, kTrayLift}, {360, kTrayHeight});
    }
    for (int i = 0; i < 3; ++i) {
        tivra::Button* button = trayButtons[size_t(i)].TryGet();
        if (!button) {
            continue;
        }
        // In a row the places run left to right. In a column the sign is turned, so they run
        // downwards: place 0 is at 105, place 1 at 0 and place 2 at -105.
        const float along = float(i - 1) * (trayInColumn ? kColumnStep : kTrayStep);
        Ui(&button->Owner()).At({0.5f, 0.5f}, trayInColumn ? Vec2(0, -along) : Vec2(along, 0), {96, 96});
    }
}

void DerbyHud::BuildHitIndicator(Ui hudUi) {
    // The lamp stands on the left of the tray, where the thumb that taps does not cover it.
    Ui spot = hudUi.Child("HitIndicator");
    spot.At({0.5f, 0}, {-228, 70}, {44, 44});
    auto* indicator = spot.Object()->AddComponent<HitIndicatorUI>();
    indicator->m_indicator = tivra::Ref(Disc(spot, "Lamp", {0.5f, 0.5f}, {0, 0}, {34, 34}, indicator->m_badColor, 17));
    indicator->m_indicator->raycastTarget = false;
    // Set last, since the lamp must be in place before its state can be shown.
    indicator->SetIndicatorState(HitIndicatorUI::State::Off);
    hitIndicator = tivra::Ref(indicator);
}

// Asks the ball afresh each frame instead of waiting for an event, so the lamp turns as the ball
// enters and leaves the window. A ball that is missing, still held or already hit leaves it dark.
void DerbyHud::RefreshHitIndicator(PlayLoop& loop) {
    HitIndicatorUI* lamp = hitIndicator.TryGet();
    if (!lamp) {
        return;
    }
    // Dark between pitches; once the ball has left the pitcher's hand, good inside the window and bad outside it.
    Ball* ball = loop.Environment().GetBall();
    if (loop.State() != SubState::Pitch || !ball || ball->IsHeld() || ball->IsHit()) {
        lamp->SetIndicatorState(HitIndicatorUI::State::Off);
        return;
    }
    lamp->SetIndicatorState(ball->CanBeHit() ? HitIndicatorUI::State::Good : HitIndicatorUI::State::Bad);
}

void DerbyHud::PowerupPressed(int place) {
    if (IngamePlayingState* p = playing.TryGet()) {
        p->OnPowerupPressed(place);
    }
    // Redraws at once, so a powerup just used leaves the tray without waiting for the next update.
    RefreshTray();
}

// Copies the powerups held into the three buttons. Without a play loop the places are drawn empty
// and cannot be pressed.
void DerbyHud::RefreshTray() {
    SystemManager* r = root.TryGet();
    PlayLoop* loop = r ? r->playLoop.get() : nullptr;
    const float dt = tivra::Time::DeltaTime();
    for (int i = 0; i < 3; ++i) {
        const size_t k = size_t(i);
        const Powerup* held = loop ? loop->Powerups().Held(i) : nullptr;
        // Compared with the last refresh, so `trayHeld` must be written after this. The growing
        // starts over when an empty place is filled, not when one powerup directly takes another's
        // place.
        if (held && !trayHeld[k]) {
            trayScaleTimer[k] = 0;
        }
        trayHeld[k] = held != nullptr;
        trayScaleTimer[k] = std::min(m_scaleDuration, trayScaleTimer[k] + dt);
        trayLabels[k]->SetText(held ? kPowerupTexts[held->kind % 4] : "");
        // The label grows from nothing to full size over `m_scaleDuration`; halfway through, its
        // scale is 0.5. A duration of zero skips the growing and with it a division by zero.
        trayLabels[k]->Owner().SetLocalScale(held && m_scaleDuration > 0 ? trayScaleTimer[k] / m_scaleDuration : 1.0f);
        const Color c = held ? Color::Hex(kPowerupColours[held->kind % 4]) : Color(1, 1, 1, 0.1f);
        trayFaces[k]->look.top = c;
        trayFaces[k]->look.bottom = held ? c * 0.75f : Color(1, 1, 1, 0.05f);
        // A held powerup can only have come from a loop, so `loop` needs no check of its own here.
        trayButtons[k]->interactable = held && loop->Powerups().CanActivate(i);
    }
    // Comes last, as it reads the `trayHeld` flags written in the loop.
    SetPowerUpBackground();
}

void DerbyHud::SetPowerUpBackground() {
    const bool any = trayHeld[0] || trayHeld[1] || trayHeld[2];
    // Switches the frame only on a change, so the object is not set active again each frame.
    if (tivra::SceneObject* vignette = m_powerupVignette.TryGet(); vignette && vignette->ActiveSelf() != any) {
        vignette->SetActive(any);
    }
}

void DerbyHud::BuildTimerWarnings() {
    using Warning = TimerWarningUI::TimerWarningDefinition;
    timerWarnings.m_timerUI = timer->label;
    // Yellow from half a minute, then red with a pulse of light and a buzz each half second for the last ten.
    timerWarnings.m_warnings = {
        Warning{.m_warningAtTimeRemaining = 30, .m_color = Color::Hex(0xffd34d), .m_haptic = VibrationType::Warning},
        Warning{.m_warningAtTimeRemaining = 10,
                .m_color = Color::Hex(0xff5a6e),
                .m_sound = "GameTimeWarning",
                .m_haptic = VibrationType::LightImpact,
                .m_flashing = true,
                .m_flashDuration = 0.5f,
                .m_flashColor = Color(1, 0.55f, 0.55f)},
    };
    auto self = tivra::Ref<DerbyHud>(this);
    // Both callbacks look up the hud, the root and what they need at each call, so they do nothing
    // once one of these is gone.
    timerWarnings.playSound2d = [self](const std::string& sound) {
        DerbyHud* h = self.TryGet();
        SystemManager* r = h ? h->root.TryGet() : nullptr;
        if (Tivra3PrimeAppKit::AudioManager* audio = r ? r->m_audioManager.TryGet() : nullptr) {
            audio->PlaySound2d(sound);
        }
    };
    timerWarnings.haptic = [self](VibrationType type) {
        DerbyHud* h = self.TryGet();
        if (SystemManager* r = h ? h->root.TryGet() : nullptr; r && type != VibrationType::None) {
            r->Vibrate(type);
        }
    };
    // Started after the label, the styles and both callbacks are in place.
    timerWarnings.Start();
}

// The warnings advance only with a play loop, a game timer and a visible hud, so the -1 that the
// clock shows for a missing loop is not taken for a time running out.
void DerbyHud::OnLateUpdate() {
    SystemManager* r = root.TryGet();
    PlayLoop* loop = r ? r->playLoop.get() : nullptr;
    if (loop && loop->GameTimer() && hud->ActiveSelf()) {
        timerWarnings.UpdateWarning(loop->TimeRemaining(), tivra::Time::DeltaTime());
    }
}

void DerbyHud::RefreshOuts() {
    SystemManager* r = root.TryGet();
    PlayLoop* loop = r ? r->playLoop.get() : nullptr;
    OutsUI* row = outsUI.TryGet();
    if (!loop || !row) {
        return;
    }
    // The row is set up for the game's outs limit (again when it changes), then marks the outs made.
    const int limit = std::clamp(loop->Context().GetInt("cfg_gameOverCondition", 5), 1, 20);
    // The row's own marker count tells whether it fits the limit, which is kept from 1 to 20: a
    // setting of 0 gives one marker, a setting of 50 gives twenty. With the limit unchanged the
    // markers are touched only when the outs differ from those last shown.
    if (int(row->m_indicators.size()) != limit) {
        row->Init(limit, loop->Outs());
    } else if (loop->Outs() != outsShown) {
        row->UpdateUI(loop->Outs());
    }
    outsShown = loop->Outs();
}

void DerbyHud::OnUpdate() {
    // Runs before the checks below, so scores already waiting still reach the prize meter when the
    // loop has gone or the hud is hidden.
    StepMeterScores(tivra::Time::DeltaTime());
    SystemManager* r = root.TryGet();
    PlayLoop* loop = r ? r->playLoop.get() : nullptr;
    if (!loop || !hud->ActiveSelf()) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    RefreshOuts();
    RefreshTray();
    RefreshHitIndicator(*loop);
    PlaceBanners();
    PlaceTray();
    if (const Actor* batter = loop->Environment().Batter(); batter && multiplierBanner) {
        multiplierBanner->FollowHand(batter->handed);
    }
    // The diamond: a loaded base lit, each queued pop played in turn.
    BaseballBases& bases = loop->Environment().Bases();
    const std::array<bool, 3> loaded = {bases.Base(1).m_batter != nullptr, bases.Base(2).m_batter != nullptr,
                                        bases.Base(3).m_batter != nullptr};
    if (DiamondUI* d = diamond.TryGet()) {
        // A home run's runners circle the bases: each pops in and out in turn.
        d->m_homeRunOverride = loop->HomeRunHit();
        d->UpdateUI(bases.LoadedBaseCount(), loop->HomeRunHit(), loaded, dt);
    }
    // A board's points rise from the board itself.
    (void)dt;
}

// Without a root the key itself is returned, so a label shows something rather than nothing.
std::string DerbyHud::Translate(const std::string& key) {
    SystemManager* r = root.TryGet();
    return r ? r->Translate(key) : key;
}

// Picks the flyout made for the kind, prepares it and starts it with the text. The flyouts are
// reused, so a second call for the same kind starts the same object again. `slot` and `style`
// matter for the boards alone.
void DerbyHud::Flyout(FlyoutKind kind, const std::string& text, int slot, FlyoutStyle style) {
    tivra::Ref<HudFlyout> f;
    switch (kind) {
        case FlyoutKind::Billboard: {
            f = billboardFlyouts[size_t(std::clamp(slot, 0, 5))];
            // The point three units above the board, on the canvas.
            if (field) {
                f->SetStart(CanvasPoint(Layout::BillboardSlot(slot) + tivra::Vec3(0, 3, 0)));
            }
            // Set on every use, since a board's flyout would otherwise keep the colour of its last
            // score.
            f->colour = style == FlyoutStyle::Negative ? Color::Hex(0xff8a65) : Color::Hex(0x8dffb0);
            break;
        }
        case FlyoutKind::Run:
            f = runFlyout;
            break;
        case FlyoutKind::HomeRun:
            f = homerunFlyout;
            break;
        case FlyoutKind::HomeRunScore:
            f = homerunScoreFlyout;
            break;
        case FlyoutKind::Streak:
            f = streakFlyout;
            break;
        case FlyoutKind::GrandSlam:
            f = grandSlamFlyout;
            break;
        case FlyoutKind::GrandSlamScore:
            f = grandSlamScoreFlyout;
            break;
        case FlyoutKind::Time:
            f = timeFlyout;
            break;
        case FlyoutKind::Strike:
            f = strikeFlyout;
            break;
        case FlyoutKind::PowerupScore:
            f = powerupScoreFlyout;
            break;
        case FlyoutKind::PerfectGame:
            f = perfectGameFlyout;
            break;
        case FlyoutKind::PerfectGameScore:
            f = perfectGameScoreFlyout;
            break;
    }
    if (HudFlyout* flyout = f.TryGet()) {
        flyout->Activate(text, kind == FlyoutKind::Time);
    }
}

bool DerbyHud::TimeFlyoutShowing() const {
    return timeFlyout && timeFlyout->Active();
}

// The score display gets its new target at once, while the meter's copy waits in a queue. A meter
// that is not showing gets no entry, so nothing piles up in rounds without prizes.
void DerbyHud::ScoreShown(int value) {
    if (Tivra3PrimeCommon::ScoreDisplay* s = score.TryGet()) {
        s->SetTarget(value);
    }
    if (Tivra3PrimeCommon::PrizeMeter* m = prizeMeter.TryGet(); m && m->Owner().ActiveInHierarchy()) {
        // The meter follows the score a fifth of a second behind; every change keeps its own wait.
        meterScores.emplace_back(0.2f, value);
    }
}

// Entries are added at the back with the same wait and count down together, so the front one is
// due first and checking it is enough. A long frame may release several, still in order.
void DerbyHud::StepMeterScores(float dt) {
    for (auto& pending : meterScores) {
        pending.first -= dt;
    }
    while (!meterScores.empty() && meterScores.front().first <= 0) {
        // Copied out before the entry is erased. An entry that falls due with the meter gone is
        // dropped.
        const int value = meterScores.front().second;
        meterScores.erase(meterScores.begin());
        if (Tivra3PrimeCommon::PrizeMeter* m = prizeMeter.TryGet()) {
            m->OnScoreDisplayChanged(value);
        }
    }
}

// The number passed in is not used; the row reads the outs from the play loop, so both ways of
// refreshing agree.
void DerbyHud::OutsChanged(int) {
    RefreshOuts();
}

// Shows the mode's display and hides the other, so a change of mode cannot leave both up. A value
// of 0 hides the display even when `shown` is true.
void DerbyHud::Countdown(int value, bool shown) {
    GettingReadyUI* wanted = GettingReady();
    for (auto* display : {&m_gettingReadyUI, &m_gettingReadyUI_DailySwing}) {
        if (GettingReadyUI* ui = display->TryGet()) {
            ui->Owner().SetActive(ui == wanted && shown && value > 0);
        }
    }
    if (!wanted) {
        return;
    }
    wanted->SetCountdownValue(value);
    // `wanted` is not null here, so a missing daily display cannot match it. The texts are
    // translated again at each count.
    if (wanted == m_gettingReadyUI_DailySwing.TryGet()) {
        dailyHeader->SetText(Translate("GettingReady_DailySwing_Header"));
        dailyBody->SetText(Translate("GettingReady_DailySwing_Body"));
    }
    if (shown && value > 0) {
        // The countdown may come before the in-game display, and its number lives inside the hud,
        // so the hud is turned on here. It is not turned off here; `IngameUI` decides that.
        hud->SetActive(true);
    }
}

void DerbyHud::PlayCutscene(const std::string& name) {
    if (FieldView* view = field.TryGet()) {
        view->PlayCutscene(name);
    }
}

void DerbyHud::StopCutscene() {
    if (FieldView* view = field.TryGet()) {
        view->StopCutscene();
    }
}

bool DerbyHud::CutsceneFinished() const {
    const FieldView* view = field.TryGet();
    // Without a field there is no cutscene to wait for, so the answer is finished and a caller
    // waiting for the end can go on.
    return !view || view->CutsceneFinished();
}

void DerbyHud::PlaySoundAfter(const std::string& name, float delay, bool music) {
    SystemManager* r = root.TryGet();
    if (Tivra3PrimeAppKit::AudioManager* audio = r ? r->m_audioManager.TryGet() : nullptr) {
        if (music) {
            audio->PlayMusic(name, false, delay);
        } else {
            audio->PlaySound(name, 0, delay);
        }
    }
    // Stands outside the audio check, so the crowd reacts even without an audio manager.
    if (FieldView* view = field.TryGet(); view && name == "CrowdBoo") {
        view->Cheer(1, 1, 1, 4);
    }
}

// Returns a number by which `StopLoopingSound` ends this very playing, not another of the same
// name. Without an audio manager it returns 0 and stores nothing.
int DerbyHud::PlayLoopingSound(const std::string& name) {
    SystemManager* r = root.TryGet();
    Tivra3PrimeAppKit::AudioManager* audio = r ? r->m_audioManager.TryGet() : nullptr;
    if (!audio) {
        return 0;
    }
    const int handle = nextLoop++;
    loops[handle] = audio->PlaySound(name);
    return handle;
}

void DerbyHud::StopLoopingSound(int handle) {
    // A number that is unknown or already stopped is ignored, and erasing the entry makes a second
    // stop do nothing.
    if (auto it = loops.find(handle); it != loops.end()) {
        it->second.StopIfPlayingOrDelayed();
        loops.erase(it);
    }
}

// Sends a sound by its name: a stop command, a tune for the music stack, a sound the environment
// audio keeps, or else a plain one. The crowd's reaction is decided afterwards and does not depend
// on there being audio.
void DerbyHud::PlaySound(const std::string& name) {
    SystemManager* r = root.TryGet();
    if (Tivra3PrimeAppKit::AudioManager* audio = r ? r->m_audioManager.TryGet() : nullptr) {
        if (name == "StopPigeonFlap") {
            audio->StopSound("PigeonFlap");  // a pigeon's flight ended: its looping wings fall quiet
            return;
        }
        // Handed over before `PlayKept` is asked, so it works with the manager in use at this
        // moment.
        environmentAudio.audio = tivra::Ref(audio);
        // A search from the end that may start no later than position 0 can match only at the
        // front, so this is a test for a prefix: "Music_End" passes and "EndMusic_" does not.
        if (name.rfind("Music_", 0) == 0) {
            audio->PlayMusic(name, false, 0.6f);  // the end's tunes go on the music stack, after the sting
        } else if (!environmentAudio.PlayKept(name)) {
            audio->PlaySound(name);
        }
    }
    if (FieldView* view = field.TryGet()) {
        if (name == "CrowdBoo") {
            view->Cheer(1, 1, 1, 4);
        } else if (name.rfind("Hit_", 0) == 0 || name == "GrandSlamSting" || name.rfind("HomeRunStreak", 0) == 0) {
            view->Cheer(1, 1, 1, 4);
        }
    }
}

void DerbyHud::Effect(EffectEnum effect, std::optional<tivra::Vec3> at) {
    if (FieldView* view = field.TryGet()) {
        view->Effect(effect, at);
    }
}

void DerbyHud::ShakeCamera(bool homeRun) {
    if (FieldView* view = field.TryGet()) {
        view->ShakeCamera(homeRun);
    }
}

void DerbyHud::IngameUI(bool shown) {
    // Turning the in-game display off during a countdown leaves the hud on, as the number is its
    // child and would vanish with it.
    hud->SetActive(shown || CountdownShown());
    if (shown) {
        if (Tivra3PrimeCommon::PrizeMeter* m = prizeMeter.TryGet()) {
            if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
                if (const Tivra3PrimeAPI::TournamentInfo* info = sdk->GetTournamentInfo();
                    info && info->IsPayoutModeEnabled() && !m->Owner().ActiveSelf()) {
                    m->Owner().SetActive(true);
                    // Every change of place is run through, the bar filling or draining once a place.
                    m->options.placeSteps = true;
                    // The derby's own payout sounds: the top prize, a prize gained, a prize lost.
                    auto self = tivra::Ref<DerbyHud>(this);
                    m->playSound = [self](const char* key) {
                        DerbyHud* h = self.TryGet();
                        if (!h) {
                            return;
                        }
                        // Made a string so that the comparisons below are of the text and not of
                        // two pointers.
                        const std::string k = key;
                        h->PlaySoundAfter(k == "SoundPayoutMax"  ? "pn_payoutMax"
                                          : k == "SoundPayoutUp" ? "pn_payoutBump"
                                                                 : "pn_payoutDown",
                                          0, false);
                    };
                    // Comes after the options and the sound callback, so they hold from the
                    // meter's first step.
                    m->Initialize(info->payoutTable);
                }
            }
        }
    }
}

void DerbyHud::QueueBaseAnimation(int base, const std::string& name) {
    // The animation is only queued here; the diamond plays it from `UpdateUI` in the following
    // updates, while the hud is shown.
    if (DiamondUI* d = diamond.TryGet()) {
        d->QueueAnimation(base, name);
    }
}

void DerbyHud::MultiplierBanner(bool on, const std::string& text) {
    if (on) {
        multiplierBanner->Activate(text);
    } else {
        multiplierBanner->Return();
    }
}

bool DerbyHud::IsOffScreen(int actorId, tivra::Vec3 feet) const {
    const FieldView* view = field.TryGet();
    // Without a field nobody counts as off the screen.
    return view && view->IsOffScreen(actorId, feet);
}

// Takes down both countdown displays whatever the kind of ending. With them gone `CountdownShown`
// is false, so a later `IngameUI(false)` really hides the hud.
void DerbyHud::RoundEndBegan(EndGameType) {
    for (auto* display : {&m_gettingReadyUI, &m_gettingReadyUI_DailySwing}) {
        if (GettingReadyUI* ui = display->TryGet()) {
            ui->Owner().SetActive(false);
        }
    }
}

}  // namespace Tivra3PrimeBaseball
