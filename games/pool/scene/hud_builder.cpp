#include "games/pool/scene/hud_builder.h"

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/theme.h"
#include "games/common/scene/place_button.h"
#include "games/common/systems/object_pool.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/labels.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/scene/scene_looks.h"
#include "games/pool/ui/pool_screens.h"
#include "games/pool/ui/score_display.h"
#include "games/pool/ui/shot_summary.h"
#include "games/pool/ui/zoom_slider.h"

namespace Tivra3PrimePool {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::PlaceButton;
using Tivra3PrimeCommon::TextLabel;

namespace {

tivra::RectTransform& RectOf(const tivra::Ref<tivra::Button>& b) {
    return *b->Owner().GetComponent<tivra::RectTransform>();
}

// The engine's slider, handed over to one that glows while it is held.
ZoomSlider* GlowingSlider(Ref<tivra::Slider> built, Ui glow) {
    tivra::Slider& plain = *built;
    auto* slider = plain.Owner().AddComponent<ZoomSlider>();
    slider->minValue = plain.minValue;
    slider->maxValue = plain.maxValue;
    slider->fill = plain.fill;
    slider->handle = plain.handle;
    slider->SetValue(plain.Value(), false);
    slider->glow = Ref(glow.Object()->GetComponent<tivra::RoundedBox>());
    tivra::Destroy(&plain);
    return slider;
}

// The band and the number's disc of a striped ball's icon of that diameter, shown by the icon's colouring.
void IconStripe(Ui icon, float size) {
    Ui band = icon.Child("Stripe");
    band.At({0.5f, 0.5f}, {0, 0}, {size * 0.93f, size * 0.52f});
    band.Box({.top = Color::White(), .bottom = Color::White(), .radius = size * 0.26f});
    band.Object()->SetActive(false);
    Ui disc = icon.Child("Disc");
    disc.At({0.5f, 0.5f}, {0, 0}, {size * 0.5f, size * 0.5f});
    disc.Box({.top = Color::Hex(0xfbf8f0), .bottom = Color::Hex(0xe2ddd0), .radius = size * 0.25f});
    disc.Object()->SetActive(false);
}
// The panel at the top: the time, the score, the lives, the table's state and the balls still to sink.
void BuildTopPanel(Ui hud, PoolScreens& s) {
    Ui top = hud.Child("Top");
    top.At({0.5f, 1}, {0, -10}, {520, 140});
    top.Box({.top = Color::Hex(0x2a1850, 0.94f),
             .bottom = Color::Hex(0x120a28, 0.94f),
             .radius = 24,
             .borderWidth = 2,
             .border = Color(kNeonPink.r, kNeonPink.g, kNeonPink.b, 0.55f),
             .shadow = true});
    Ui time = top.Child("Time");
    time.Rect().Stretch(20, 56, 340, 10);
    TextLabel(time, "Caption", "TIME", 15, Color(1, 1, 1, 0.7f), tivra::TextAlign::Left)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(0, 48, 0, 0);
    Ui clock = time.Child("Clock");
    clock.Rect().Stretch(0, 0, 0, 20);
    s.timeLabel = TextLabel(clock, "Timer", "5:00", 44, Color::White(), tivra::TextAlign::Left,
                            tivra::FontWeight::Black, "League Spartan");
    Ui scoreBlock = top.Child("Score");
    scoreBlock.Rect().Stretch(330, 56, 20, 10);
    TextLabel(scoreBlock, "Caption", "SCORE", 15, Color(1, 1, 1, 0.7f), tivra::TextAlign::Right)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(0, 48, 0, 0);
    Ui points = scoreBlock.Child("Value");
    points.Rect().Stretch(0, 0, 0, 20);
    auto scoreLabel = TextLabel(points, "Points", "0", 44, Color::White(), tivra::TextAlign::Right,
                                tivra::FontWeight::Black, "League Spartan");
    scoreLabel->effects.gradient = true;
    scoreLabel->effects.gradientTop = Color::Hex(0xfff1a6);
    scoreLabel->effects.gradientBottom = Color::Hex(0xffa726);
    auto* score = scoreBlock.Object()->AddComponent<UIScoreDisplay>();
    score->numberLabel = scoreLabel;
    s.score = Ref(score);
    Ui middle = top.Child("Middle");
    middle.Rect().Stretch(190, 56, 190, 12);
    s.livesLabel = TextLabel(middle, "Lives", "LIVES 5", 20, Color::Hex(0xff8fb8), tivra::TextAlign::Center,
                             tivra::FontWeight::Black, "League Spartan");
    Ui info = top.Child("Info");
    info.Rect().Stretch(16, 36, 16, 84);
    s.infoLabel =
        TextLabel(info, "Text", "OPEN TABLE", 15, kNeonCyan, tivra::TextAlign::Center, tivra::FontWeight::Bold);
    s.infoLabel->style.wrap = false;
    // The balls still to sink, as small balls along the panel's foot.
    Ui row = top.Child("Balls");
    row.Rect().Stretch(14, 6, 14, 106);
    for (int i = 0; i < 15; ++i) {
        Ui ball = row.Child("Ball");
        ball.At({0, 0.5f}, {14 + float(i) * 32, 0}, {28, 28});
        tivra::BoxLook look{.top = Color::White(),
                            .bottom = Color::White(),
                            .radius = 14,
                            .shadow = true,
                            .shadowOffset = {0, -2},
                            .shadowBlur = 3};
        auto face = ball.Box(look);
        IconStripe(ball, 28);
        auto number =
            TextLabel(ball, "Number", "", 13, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::Black);
        s.hudBalls.push_back({Ref(ball.Object()), face, number});
        ball.Object()->SetActive(false);
    }
    // The ring round the listed ball the cue aims at.
    Ui mark = row.Child("AimedBall");
    mark.At({0, 0.5f}, {14, 0}, {34, 34});
    // A disc a little larger than the ball, drawn behind it: a ring round the ball.
    s.listHighlight = mark.Box({.top = Color::White(), .bottom = Color::White(), .radius = 17});
    mark.Object()->SetSiblingIndex(0);
    mark.Object()->SetActive(false);
}

// Under the panel: the quick-shot meter, the streak badge, the balls of the break, the shot's lines and the big
// words.
void BuildBadges(Ui hud, PoolScreens& s) {
    // The quick-shot bonus on offer, and the streak.
    Ui quick = hud.Child("Quick");
    quick.At({0.5f, 1}, {-120, -170}, {240, 40});
    quick.Box({.top = Color::Hex(0x120a28, 0.85f), .bottom = Color::Hex(0x120a28, 0.85f), .radius = 20});
    Ui quickBar = quick.Child("Fill");
    quickBar.Rect().Stretch(6, 6, 6, 6);
    auto fill = quickBar.Add<tivra::Image>();
    fill->color = Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.35f);
    fill->fill = tivra::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    s.quickFill = fill;
    s.quickPanel = Ref(quick.Object());
    s.quickLabel = TextLabel(quick, "Text", "", 16, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::Black);
    s.quickShotDisplay.numberLabel = s.quickLabel;
    s.quickShotDisplay.filledImage = s.quickFill;
    s.quickShotDisplay.panel = s.quickPanel;
    s.timerDisplay.timerLabel = s.timeLabel;
    // The streak badge: a neon pill whose colours follow the streak, popping in and swelling at each pot.
    Ui streak = hud.Child("Streak");
    streak.At({0.5f, 1}, {130, -170}, {190, 40});
    auto streakGlow = streak.Box({.top = Color::Hex(0x3a2a00, 0.9f),
                                  .bottom = Color::Hex(0x1c1400, 0.9f),
                                  .radius = 20,
                                  .borderWidth = 2.5f,
                                  .border = Color::Hex(0xffb300)});
    streak.Object()->AddComponent<tivra::CanvasGroup>();
    s.streakLabel = TextLabel(streak, "Text", "", 20, Color::Hex(0xffd34d), tivra::TextAlign::Center,
                              tivra::FontWeight::Black, "League Spartan");
    s.streakLabel->effects.outlineWidth = 2;
    s.streakDisplay.badge = Ref(streak.Object());
    s.streakDisplay.glowImage = streakGlow;
    s.streakDisplay.text = s.streakLabel;
    streak.Object()->SetActive(false);
    // The balls that dropped on the break, shown while the table rests after it.
    Ui sunk = hud.Child("OpenTable");
    sunk.At({0.5f, 1}, {0, -212}, {360, 40});
    sunk.Box({.top = Color::Hex(0x120a28, 0.9f),
              .bottom = Color::Hex(0x0c0820, 0.9f),
              .radius = 20,
              .borderWidth = 1.5f,
              .border = Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.6f)});
    Ui sunkCaption = sunk.Child("Caption");
    sunkCaption.Rect().Stretch(14, 0, 250, 0);
    TextLabel(sunkCaption, "Text", "ON THE BREAK", 15, kNeonCyan, tivra::TextAlign::Left, tivra::FontWeight::Black);
    for (int i = 0; i < 7; ++i) {
        Ui ball = sunk.Child("Ball");
        ball.At({0, 0.5f}, {132 + float(i) * 32, 0}, {28, 28});
        auto face = ball.Box({.top = Color::White(), .bottom = Color::White(), .radius = 14, .shadow = true});
        IconStripe(ball, 28);
        auto number =
            TextLabel(ball, "Number", "", 13, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::Black);
        s.openTablePanel.icons.push_back(Ref(ball.Object()));
        s.openTablePanel.faces.push_back(face);
        s.openTablePanel.numbers.push_back(number);
        ball.Object()->SetActive(false);
    }
    s.openTablePanel.sunkBallsPanel = Ref(sunk.Object());
    sunk.Object()->SetActive(false);
    Ui lines = hud.Child("Notifications");
    lines.At({0.5f, 1}, {0, -280}, {470, 200});
    s.notifications = Ref(lines.Object());
    auto* linePool = lines.Object()->AddComponent<UIShotSummaryMessageFactory>();
    linePool->messageParent = Ref(lines.Object());
    linePool->maxPoolSize = 6;
    linePool->build = [](tivra::SceneObject* parent) { return ShotSummaryMessage::Build(parent); };
    auto* summary = lines.Object()->AddComponent<ShotSummary>();
    summary->messages = Ref<Tivra3PrimeCommon::ObjectPool<ShotSummaryMessage>>(linePool);
    // Lines drop in large under the badges, then shrink into the list below, at the right and clear of the power
    // stick.
    summary->listRight = 200;
    summary->dropTo = 38;
    summary->listTop = 84;
    summary->distanceBetweenTwoMessages = 42;
    // Three or more waiting come half as fast again; five or more, twice as fast.
    summary->animationSpeedUpThresholds = {{2, 1.5f}, {4, 2.0f}};
    const Color gold = Color::Hex(0xffd34d), red = Color::Hex(0xff8a9a);
    const Color cyanRim = Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.6f), redRim = Color::Hex(0xff5a72, 0.8f);
    summary->colours = {{NotificationType::Good, cyanRim, true, gold},
                        {NotificationType::GoodDoublePoints, cyanRim, true, gold},
                        {NotificationType::Foul, redRim, true, red},
                        {NotificationType::Penalty, redRim, true, red},
                        {NotificationType::LoseLife, redRim, true, red},
                        {NotificationType::Neutral, Color::Clear(), false, Color::White()}};
    summary->timeScale = [screens = Ref(&s)] {
        const PoolScreens* p = screens.TryGet();
        const PoolWorld* w = p ? p->world.TryGet() : nullptr;
        return w ? w->timer.TimeScaleValue.Value() : 1.0;
    };
    s.shotSummary = Ref(summary);
    Ui message = hud.Child("Message");
    // A little under the middle, clear of the shot's lines above it.
    message.At({0.5f, 0.5f}, {0, 40}, {500, 220});
    s.messageLabel = Neon(message, "Text", "", 56, Color::Hex(0xfff1a6), Color::Hex(0xffa726), Color::Hex(0x3a0a30));
    s.messageLabel->Owner().SetActive(false);
}

// The power stick at the right, its fill, number and handle, and the arrow that shows the way to pull.
void BuildPowerStick(Ui controls, PoolScreens& s) {
    Ui stick = controls.Child("PowerStick");
    // At the screen's edge and narrow, so that it hides no ball (the table is framed clear of it). It stands over
    // the cue: near opaque, a butt that runs out under it shows through nothing.
    stick.At({1, 0.5f}, {-6, -40}, {56, 560});
    stick.Box({.top = Color::Hex(0x1a1036, 0.95f),
               .bottom = Color::Hex(0x0c0820, 0.95f),
               .radius = 34,
               .borderWidth = 2,
               .border = Color(kNeonPink.r, kNeonPink.g, kNeonPink.b, 0.7f)});
    Ui stickFill = stick.Child("Fill");
    stickFill.Rect().Stretch(8, 8, 8, 8);
    auto power = stickFill.Add<tivra::Image>();
    power->color = Color::Hex(0xff3fa4, 0.85f);
    power->fill = tivra::FillMethod::Vertical;
    power->fillReverse = true;
    power->fillAmount = 0;
    power->raycastTarget = false;
    s.powerFill = power;
    s.pullLabel =
        TextLabel(stick, "Label", "PULL", 14, Color(1, 1, 1, 0.8f), tivra::TextAlign::Center, tivra::FontWeight::Black);
    s.pullLabel->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 1}, {0, 0}, {56, 44});  // the top
    s.powerNumber = TextLabel(stick, "Power", "0", 22, Color::White(), tivra::TextAlign::Center,
                              tivra::FontWeight::Black, "League Spartan");
    s.powerNumber->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 1}, {0, 0}, {56, 44});
    // The handle the finger pulls down the stick, and under it at rest an arrow that bobs the way to pull.
    Ui handle = stick.Child("Handle");
    handle.At({0.5f, 1}, {0, -PoolScreens::kHandleRest}, {42, 18});
    handle.Rect().pivot = {0.5f, 0.5f};  // its middle on the point the finger has pulled it to
    handle
        .Box({.top = Color::Hex(0xff8ccd),
              .bottom = Color::Hex(0xd8318d),
              .radius = 9,
              .borderWidth = 1.5f,
              .border = Color(1, 1, 1, 0.75f),
              .shadow = true})
        ->raycastTarget = false;
    s.powerHandle = Ref(handle.Object());
    Ui arrow = stick.Child("Arrow");
    arrow.At({0.5f, 1}, {0, -PoolScreens::kHandleRest - PoolScreens::kArrowBelowHandle}, {30, 20});
    arrow.Rect().pivot = {0.5f, 0.5f};
    for (const float side : {-1.0f, 1.0f}) {
        // Two strokes meeting at the bottom: a chevron pointing down.
        Ui stroke = arrow.Child("Stroke");
        stroke.At({0.5f, 0.5f}, {side * 5.5f, 0}, {16, 4.5f});
        stroke.Box({.top = Color(1, 1, 1, 0.85f), .bottom = Color(1, 1, 1, 0.85f), .radius = 2.25f})->raycastTarget =
            false;
        stroke.Object()->SetLocalRotation(tivra::AngleAxis(side * 40, {0, 0, 1}));
    }
    s.powerArrow = Ref(arrow.Object());
    // A dark rim keeps the number apart from the pink fill under it.
    s.powerNumber->effects.outlineWidth = 2.5f;
    s.powerNumber->effects.outlineColor = Color::Hex(0x2a0620);
    s.powerNumber->Owner().SetActive(false);
    auto* powerInput = stick.Object()->AddComponent<PowerStick>();
    powerInput->screens = Ref(&s);
    s.powerBar = Ref(stick.Object());
}

// The cue's foot row: the zoom and the two looks behind the cue, fine aim, spin, the camera and its state.
void BuildCueFoot(Ui controls, PoolScreens& s) {
    // Behind the cue: the camera's zoom along its curves, and the two ways of looking (from the cue ball, or
    // along the struck ball's path).
    Ui view3d = controls.Child("PerspectiveControls");
    view3d.At({0.5f, 0}, {-40, 128}, {420, 64});
    // Near opaque: the cue rising towards the camera shows through nothing laid over it.
    view3d.Box({.top = Color::Hex(0x1a1036, 0.95f), .bottom = Color::Hex(0x0c0820, 0.95f), .radius = 32});
    Ui zoom = view3d.Child("Zoom");
    zoom.At({0, 0.5f}, {20, 0}, {200, 48});
    // Its rim glows while a finger holds it.
    Ui zoomGlow = zoom.Child("Glow");
    zoomGlow.Rect().Stretch(-6, -4, -6, -4);
    zoomGlow
        .Box({.top = Color::Hex(0x1a1036),
              .bottom = Color::Hex(0x0c0820),
              .radius = 28,
              .borderWidth = 3,
              .border = Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.95f)})
        ->raycastTarget = false;
    zoomGlow.Object()->SetActive(false);
    s.zoomSlider = GlowingSlider(zoom.Slider(0, 1, 0.35f), zoomGlow);
    s.zoomSlider->label = "Zoom";
    s.cuePanButton = PlaceButton(view3d, "CueSpot", "CUE", false, {1, 0.5f}, {-118, 0}, {100, 56});
    s.targetPanButton = PlaceButton(view3d, "BallSpot", "BALL", false, {1, 0.5f}, {-12, 0}, {100, 56});
    s.perspectiveControls = Ref(view3d.Object());
    view3d.Object()->SetActive(false);
    Ui foot = controls.Child("Foot");
    foot.At({0.5f, 0}, {0, 14}, {520, 96});
    s.leftButton = PlaceButton(foot, "LeftSpot", "<", false, {0, 0.5f}, {120, 0}, {70, 70});
    s.rightButton = PlaceButton(foot, "RightSpot", ">", false, {0, 0.5f}, {332, 0}, {70, 70});
    Ui spin = foot.Child("Spin");
    spin.At({0, 0.5f}, {217, 0}, {88, 88});
    spin.Box({.top = Color::Hex(0xf7f4ea),
              .bottom = Color::Hex(0xcfc9ba),
              .radius = 44,
              .borderWidth = 2,
              .border = Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.8f),
              .shadow = true});
    Ui dot = spin.Child("Dot");
    dot.At({0.5f, 0.5f}, {0, 0}, {20, 20});
    dot.Box({.top = Color::Hex(0xd8262a), .bottom = Color::Hex(0xa01c20), .radius = 10});
    s.spinDot = dot.Add<tivra::Image>();
    s.spinDot->color = Color(0, 0, 0, 0);
    s.spinDot->raycastTarget = false;
    auto* spinInput = spin.Object()->AddComponent<SpinPad>();
    spinInput->screens = Ref(&s);
    s.spinPad = Ref(spin.Object());
    // The camera button's glow grows with every shot taken without it.
    Ui cameraGlow = foot.Child("CameraGlow");
    cameraGlow.At({1, 0.5f}, {-2, 0}, {106, 86});
    s.cameraGlow = cameraGlow.Box({.top = Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0),
                                   .bottom = Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0),
                                   .radius = 30,
                                   .borderWidth = 4,
                                   .border = Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0)});
    s.cameraGlow->raycastTarget = false;
    s.cameraButton = PlaceButton(foot, "CameraSpot", "3D", false, {1, 0.5f}, {-10, 0}, {90, 70});
    Ui cameraState = controls.Child("CameraState");
    cameraState.At({0.5f, 0}, {0, 138}, {380, 56});
    cameraState.Add<tivra::Image>()->color = Color(0, 0, 0, 0);
    // A dark pill under the words, so that they read over the white aiming line and the bright cloth.
    Ui pill = cameraState.Child("Pill");
    pill.At({0.5f, 0.5f}, {0, 0}, {250, 36});
    pill.Box({.top = Color::Hex(0x1a1036, 0.75f), .bottom = Color::Hex(0x0c0820, 0.75f), .radius = 18})->raycastTarget =
        false;
    s.cameraStateLabel = TextLabel(pill, "Text", PoolScreens::kCameraStateText2D, 16, Color(1, 1, 1, 0.85f),
                                   tivra::TextAlign::Center, tivra::FontWeight::Bold);
    s.cameraStateButton = cameraState.Add<tivra::Button>();
}

void BuildSpinWindow(Ui hud, PoolScreens& s) {
    // The spin window over the controls: the cue ball drawn large, where the dot marks where the tip strikes it.
    // Over the whole heads-up display, which it dims; later screens (the pause, the results) stand over it.
    Ui spinWindow = Ui(hud.Object()->Parent()).Child("SpinWindow");
    spinWindow.Rect().Stretch();
    spinWindow.Add<tivra::Image>()->color = Color(0.02f, 0.01f, 0.05f, 0.78f);
    spinWindow.Object()->AddComponent<SpinWindowInput>()->screens = Ref(&s);
    // Its caption, ball and Done stand in one column that shrinks whole in a low window.
    Ui spinColumn = spinWindow.Child("Column");
    spinColumn.At({0.5f, 0.5f}, {0, 0}, {460, 620});
    spinColumn.Object()->AddComponent<Tivra3PrimeCommon::FitHeight>()->margin = 16;
    spinColumn.Box(tivra::Theme::Current().panel)->raycastTarget = false;
    Ui spinCaption = spinColumn.Child("Caption");
    spinCaption.At({0.5f, 1}, {0, -16}, {420, 60});
    TextLabel(spinCaption, "Text", "Drag the dot to strike the cue ball off centre", 19, Color(1, 1, 1, 0.9f),
              tivra::TextAlign::Center)
        ->style.wrap = true;
    Ui bigBall = spinColumn.Child("Ball");
    bigBall.At({0.5f, 0.5f}, {0, 30}, {320, 320});
    bigBall
        .Box({.top = Color::Hex(0xf7f4ea),
              .bottom = Color::Hex(0xcfc9ba),
              .radius = 160,
              .borderWidth = 4,
              .border = Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.9f),
              .shadow = true})
        ->raycastTarget = false;
    // Faint cross hairs through the centre, to aim the tip by.
    for (const Vec2 size : {Vec2(280, 2), Vec2(2, 280)}) {
        Ui hair = bigBall.Child("Hair");
        hair.At({0.5f, 0.5f}, {0, 0}, size);
        hair.Box({.top = Color(0.2f, 0.2f, 0.25f, 0.35f), .bottom = Color(0.2f, 0.2f, 0.25f, 0.35f), .radius = 1})
            ->raycastTarget = false;
    }
    Ui bigDot = bigBall.Child("Dot");
    bigDot.At({0.5f, 0.5f}, {0, 0}, {48, 48});
    bigDot.Box({.top = Color::Hex(0xd8262a), .bottom = Color::Hex(0xa01c20), .radius = 24, .shadow = true})
        ->raycastTarget = false;
    s.spinWindowDot = bigDot.Add<tivra::Image>();
    s.spinWindowDot->color = Color(0, 0, 0, 0);
    s.spinWindowDot->raycastTarget = false;
    s.spinWindowBall = Ref(bigBall.Object());
    s.spinDone = PlaceButton(spinColumn, "DoneSpot", "Done", true, {0.5f, 0}, {0, 24}, {240, 80});
    spinWindow.Object()->SetActive(false);
    s.spinWindow = Ref(spinWindow.Object());
}

// The ball in hand: PLACE with its hint, the pick-up button over the ball, and the first time's explanation.
void BuildPlacePanel(Ui canvas, Ui hud, PoolScreens& s) {
    Ui place = hud.Child("Place");
    place.Rect().Stretch();
    Ui placeSpot = place.Child("PlaceSpot");
    placeSpot.At({0.5f, 0}, {20, 62}, {260, 92});
    s.placeButton = placeSpot.PrimaryButton("PLACE");
    RectOf(s.placeButton).Stretch();
    Ui hint = place.Child("Hint");
    hint.At({0.5f, 0}, {0, 160}, {420, 40});
    TextLabel(hint, "Text", PoolScreens::kPlaceHintAnywhere, 17, Color(1, 1, 1, 0.85f), tivra::TextAlign::Center)
        ->style.wrap = true;
    place.Object()->SetActive(false);
    s.placePanel = Ref(place.Object());
    // The pick-up button that floats over the cue ball in hand.
    Ui pickUp = canvas.Child("PickUp");
    pickUp.At({0, 0}, {0, 0}, {150, 58});
    s.pickUpButton = pickUp.SecondaryButton("PICK UP");
    RectOf(s.pickUpButton).Stretch();
    pickUp.Object()->SetActive(false);
    // The first ball in hand explains itself over the table until the next touch.
    Ui explain = hud.Child("Explain");
    explain.Rect().Stretch();
    auto shade = explain.Add<tivra::Image>();
    shade->color = Color(0.02f, 0.01f, 0.05f, 0.55f);
    shade->raycastTarget = false;
    // High over the table, clear of the cue ball at its head and of the button over it.
    Ui card = explain.Child("Card");
    card.At({0.5f, 1}, {0, -160}, {420, 130});
    card.Box({.top = Color::Hex(0x2a1850, 0.96f),
              .bottom = Color::Hex(0x120a28, 0.96f),
              .radius = 24,
              .borderWidth = 2,
              .border = Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.7f),
              .shadow = true})
        ->raycastTarget = false;
    Ui explainText = card.Child("Text");
    explainText.Rect().Stretch(24, 16, 24, 16);
    auto explainLabel = TextLabel(explainText, "Text", PoolScreens::kExplainBehindTheLine, 20, Color::White(),
                                  tivra::TextAlign::Center, tivra::FontWeight::Bold);
    explainLabel->style.wrap = true;
    explainLabel->raycastTarget = false;
    explain.Object()->SetActive(false);
    s.explainOverlay = Ref(explain.Object());
}

}  // namespace

void BuildHud(Ui canvas, PoolScreens& s) {
    Ui hud = canvas.Child("Hud");
    hud.Rect().Stretch();
    s.hud = Ref(hud.Object());
    BuildTopPanel(hud, s);
    BuildBadges(hud, s);

    // The cue controls: the power stick at the right, and along the foot pause, fine aim, spin and camera.
    Ui controls = hud.Child("Controls");
    controls.Rect().Stretch();
    s.controls = Ref(controls.Object());
    BuildPowerStick(controls, s);
    BuildCueFoot(controls, s);
    controls.Object()->SetActive(false);
    BuildSpinWindow(hud, s);
    s.pauseButton = PlaceButton(hud, "PauseSpot", "II", false, {0, 0}, {20, 27}, {84, 70});

    BuildPlacePanel(canvas, hud, s);
    hud.Object()->SetActive(false);
}

}  // namespace Tivra3PrimePool
