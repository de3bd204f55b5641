#include "games/penguin/scene/penguin_scene.h"
#include "games/common/scene/place_button.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "framework/core/tivra3prime_shader_prewarm.h"
#include "games/common/art/art_library.h"
#include "games/common/decor/curve_text.h"
#include "games/common/decor/play_sound_on_enable.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/prize_meter_bar.h"
#include "games/common/scene/card_scene_root.h"
#include "games/common/scene/card_theme.h"
#include "games/common/services/stored_settings.h"
#include "games/common/tournament/super_tournament_game.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/screen_stack.h"
#include "games/common/ui/settings_screen.h"
#include "games/penguin/scene/help_pages.h"
#include "games/penguin/ui/dialog_game_debug.h"
#include "games/penguin/ui/extraction_button.h"
#include "games/penguin/ui/glacier_shade.h"
#include "games/penguin/ui/help_screen.h"
#include "games/penguin/ui/how_to_play.h"
#include "games/penguin/ui/how_to_play_splash.h"
#include "games/penguin/ui/penguin_screens.h"
#include "games/penguin/ui/shader_preloader.h"
#include "games/penguin/ui/snowfall.h"
#include "games/penguin/ui/start_screen.h"
#include "games/penguin/ui/ui_toast_queue_controller.h"
#include "games/penguin/world/ambient_sound_controller.h"
#include "games/penguin/world/camera_controller.h"
#include "games/penguin/world/character_manager.h"
#include "games/penguin/world/game_proto_world.h"
#include "games/penguin/world/haptics.h"
#include "games/penguin/world/input_handler.h"
#include "games/penguin/world/models.h"
#include "games/penguin/world/playground_view.h"

namespace Tivra3PrimeGlaciby {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::BigNumber;
using Tivra3PrimeCommon::StoredSettings;
using Tivra3PrimeCommon::TextLabel;

namespace {

constexpr const char* kBundle = "penguintivra3prime_scene";

const Color kIce = Color::Hex(0xbfeaff);
const Color kGold = Color::Hex(0xffe27a);
const Color kGoldDeep = Color::Hex(0xffa726);

tivra::BoxLook PanelLook(float alpha = 0.9f) {
    return {.top = Color(0.11f, 0.3f, 0.56f, alpha),
            .bottom = Color(0.05f, 0.15f, 0.34f, alpha),
            .radius = 26,
            .borderWidth = 2.5f,
            .border = Color(0.66f, 0.89f, 1, 0.7f),
            .shadow = true};
}

using Tivra3PrimeCommon::PlaceButton;

tivra::Camera* Build3D(tivra::Scene& scene, GameProtoWorld& world, PenguinScreens& screens) {
    tivra::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Orthographic;
    camera->orthographicSize = CameraController::kOrthographicSize;
    camera->nearPlane = 0.1f;
    camera->farPlane = 80;
    camera->background = Color::Hex(0x9fd3f2);
    // Looking down the lanes from behind and to the right, so the rows run up the screen leaning right.
    const tivra::Vec3 look = -PlaygroundView::CameraOffset();
    const float yaw = glm::degrees(std::atan2(look.x, look.z));
    const float pitch = glm::degrees(std::atan2(-look.y, std::sqrt(look.x * look.x + look.z * look.z)));
    cameraObject->SetRotation(tivra::EulerDegrees({pitch, yaw, 0}));
    cameraObject->SetPosition(PlaygroundView::CameraOffset() + tivra::Vec3(5.5f, 0, 1.5f));

    tivra::SceneObject* sun = scene.CreateObject("Sun");
    sun->SetRotation(tivra::EulerDegrees({52, -35, 0}));
    auto* light = sun->AddComponent<tivra::Light>();
    light->intensity = 1.05f;
    light->color = Color::Hex(0xfff6e8);
    light->shadowStrength = 0.45f;
    // Everything on the rows moves every frame, which would redraw a shadow map each frame: the penguins' blob
    // shadows ground them instead.
    light->castShadows = false;
    auto* env = sun->AddComponent<tivra::Environment>();
    env->skyLight = Color::Hex(0xd4ecff);
    env->groundLight = Color::Hex(0x8fb3d9);
    env->ambientIntensity = 0.62f;
    env->skyTop = Color::Hex(0x5fa8e0);
    env->skyHorizon = Color::Hex(0xd9f0ff);
    env->skyBottom = Color::Hex(0xeaf6ff);

    tivra::SceneObject* playground = scene.CreateObject("Playground");
    auto* view = playground->AddComponent<PlaygroundView>();
    view->world = Ref(&world);
    view->camera = Ref(camera);
    view->cameraController = Ref(cameraObject->AddComponent<CameraController>());
    view->sun = Ref(light);
    view->environment = Ref(env);
    auto* ambient = playground->CreateChild("Ambient")->AddComponent<AmbientSoundController>();
    ambient->sound = screens.sound;
    view->AmbientSound = Ref(ambient);
    // A crossing's light rings its warning on the game's sounds, at their volume.
    view->startTrainWarningLoop = [screensRef = Ref(&screens)]() -> tivra::AudioSource* {
        PenguinScreens* s = screensRef.TryGet();
        return s ? s->PlayOn("SoundTrainWarningLoop", 1) : nullptr;
    };
    screens.view = Ref(view);
    return camera;
}

void BuildStartScreen(Ui canvas, PenguinScreens& screens) {
    Ui start = canvas.Child("Start");
    start.Rect().Stretch();
    screens.startBackdrop = start.Box({.top = Color::Hex(0x2f7fc4), .bottom = Color::Hex(0xcdeeff), .radius = 0});
    screens.startScreen = Ref(start.Object());
    // Depth behind the column: snowy hills along the foot of the screen, the far ones fainter, and flakes drifting
    // down.
    const struct {
        float x, width, height;
        float alpha;
    } hills[] = {{0.12f, 700, 300, 0.55f}, {0.9f, 760, 360, 0.5f}, {0.45f, 1100, 230, 0.9f}};
    for (const auto& h : hills) {
        Ui hill = start.Child("Hill");
        hill.At({h.x, 0}, {0, -h.height / 2}, {h.width, h.height});
        hill.Box({.top = Color(0.97f, 0.99f, 1, h.alpha),
                  .bottom = Color(0.86f, 0.93f, 1, h.alpha),
                  .radius = h.height / 2})
            ->raycastTarget = false;
    }
    Ui snow = start.Child("Snowfall");
    snow.Rect().Stretch();
    auto* snowfall = snow.Object()->AddComponent<Snowfall>();
    for (int k = 0; k < 28; ++k) {
        // Spread by a fixed pattern: the flakes look scattered and every launch looks the same.
        const float a = float((k * 37) % 28) / 28.0f, b = float((k * 11) % 28) / 28.0f;
        const float size = 5.0f + float((k * 7) % 5) * 2;
        Ui flake = snow.Child("Flake");
        flake.At({0, 0}, {0, 0}, {size, size});
        flake.Box({.top = Color(1, 1, 1, 0.85f), .bottom = Color(0.9f, 0.96f, 1, 0.85f), .radius = size / 2})
            ->raycastTarget = false;
        snowfall->flakes.push_back({.rect = Ref(&flake.Rect()),
                                    .x = a,
                                    .y = b,
                                    .speed = 0.03f + 0.03f * float((k * 5) % 7) / 7.0f,
                                    .sway = 6 + float(k % 4) * 3,
                                    .phase = float(k) * 1.7f});
    }
    Ui column = start.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 1000});
    column.Object()->AddComponent<Tivra3PrimeCommon::FitHeight>()->margin = 10;
    // A penguin of the game's own shapes over a floe.
    Ui floe = column.Child("Floe");
    floe.At({0.5f, 0.5f}, {0, 150}, {360, 70});
    floe.Box({.top = Color::Hex(0xffffff), .bottom = Color::Hex(0xa9d8f5), .radius = 35, .shadow = true})
        ->raycastTarget = false;
    auto part = [&](const char* name, Vec2 at, Vec2 size, Color top, Color bottom, float radius) {
        Ui p = column.Child(name);
        p.At({0.5f, 0.5f}, at, size);
        p.Box({.top = top, .bottom = bottom, .radius = radius})->raycastTarget = false;
    };
    part("Body", {0, 250}, {150, 190}, Color::Hex(0x34466e), Color::Hex(0x1a2440), 75);
    part("Belly", {0, 236}, {100, 140}, Color::Hex(0xffffff), Color::Hex(0xdce8f5), 50);
    part("EyeLeft", {-24, 310}, {18, 18}, Color::Hex(0x111111), Color::Hex(0x111111), 9);
    part("EyeRight", {24, 310}, {18, 18}, Color::Hex(0x111111), Color::Hex(0x111111), 9);
    part("Beak", {0, 288}, {40, 22}, Color::Hex(0xffb53d), Color::Hex(0xf08a1c), 11);
    part("FootLeft", {-32, 158}, {46, 18}, Color::Hex(0xffb53d), Color::Hex(0xf08a1c), 9);
    part("FootRight", {32, 158}, {46, 18}, Color::Hex(0xffb53d), Color::Hex(0xf08a1c), 9);
    Ui title = column.Child("Title");
    title.At({0.5f, 0.5f}, {0, 30}, {520, 110});
    screens.title = BigNumber(title, "Text", "FLOE HOPPER", 68, kGold, kGoldDeep, tivra::TextAlign::Center);
    // The title arches over the subtitle like a banner, its letters bobbing.
    auto* arch = screens.title->Owner().AddComponent<Tivra3PrimeCommon::CurveText>();
    arch->centerOffset = {0, -260, 0};
    arch->lineRotation = 22;
    arch->animMagnitude = 0.035f;
    arch->animSpeed = 3;
    Ui subtitle = column.Child("Subtitle");
    subtitle.At({0.5f, 0.5f}, {0, -40}, {480, 40});
    TextLabel(subtitle, "Text", "H O P   T H E   G L A C I E R", 22, Color(1, 1, 1, 0.95f), tivra::TextAlign::Center,
              tivra::FontWeight::SemiBold);
    Ref<tivra::Button> play = PlaceButton(column, "PlaySpot", "PLAY", true, {0.5f, 0.5f}, {0, -250}, {330, 96});
    Ref<tivra::Button> rules =
        PlaceButton(column, "HowToPlaySpot", "How to play", false, {0.5f, 0.5f}, {-108, -385}, {204, 76});
    Ref<tivra::Button> settings =
        PlaceButton(column, "SettingsSpot", "Settings", false, {0.5f, 0.5f}, {108, -385}, {204, 76});
    screens.helpButton = PlaceButton(column, "HelpSpot", "Help", false, {0.5f, 0.5f}, {0, -468}, {170, 60});
    start.Object()->SetActive(false);
    // A screen of the menu's stack (the stack is set once it is made): its column grows in, steps back while the
    // rules cover it and shrinks away.
    screens.startUi = Tivra3PrimeCommon::StackScreen<StartScreen>(*start.Object(), "Column", {});
    screens.startUi->_buttonStart = play;
    screens.startUi->_buttonHTP = rules;
    screens.startUi->_buttonSettings = settings;
}

// The rules on one page, over the start screen, closed by its button.
void BuildHelpScreen(Ui canvas, PenguinScreens& screens) {
    Ui help = canvas.Child("Help");
    help.Rect().Stretch();
    help.Object()->SetActive(false);
    Ui scrim = help.Child("Scrim");
    scrim.Rect().Stretch();
    // The backdrop dims the start screen and takes the touches that miss the panel.
    scrim.Box({.top = Color(0.02f, 0.08f, 0.18f, 0.72f), .bottom = Color(0.02f, 0.05f, 0.12f, 0.82f), .radius = 0});
    Ui panel = help.Child("Panel");
    panel.At({0.5f, 0.5f}, {0, 0}, {480, 760});
    panel.Box(PanelLook(0.96f));
    Ui title = panel.Child("Title");
    title.At({0.5f, 1}, {0, -28}, {440, 70});
    BigNumber(title, "Text", "HELP", 52, kGold, kGoldDeep, tivra::TextAlign::Center);
    const struct {
        const char* heading;
        const char* text;
    } sections[] = {
        {"HOP",
         "Tap to hop forward. Swipe left, right or back to hop that way, and keep your finger down after a "
         "swipe to keep going."},
        {"STAY ALIVE",
         "Cars run you over and ploughs push you back. Cross rails on green. On water, stand on logs, "
         "orcas and ice: ice cracks, and the current carries you off."},
        {"THE BLIZZARD", "Standing still lets the blizzard close in. Each new row buys a little time."},
        {"BABIES",
         "Pick up the egg and drop the baby at a nest for 25 points; each baby still behind you at the "
         "cash-out adds 5."},
        {"CASH OUT", "Hold CASH OUT for a second to bank your rows. A crash before that scores nothing."},
    };
    auto* screen = help.Object()->AddComponent<HelpScreen>();
    screen->panel = Ref(&panel.Rect());
    // Each heading with its text just under it, the sections evenly down the panel (in two columns on a wide
    // screen: the screen arranges them).
    for (const auto& section : sections) {
        // Placed by their top edges.
        Ui heading = panel.Child("Heading");
        heading.At({0.5f, 1}, {0, 0}, {420, 28});
        TextLabel(heading, "Text", section.heading, 20, kGold, tivra::TextAlign::Left, tivra::FontWeight::Bold);
        Ui text = panel.Child("Text");
        // The text hangs from just under its heading, whatever its number of lines.
        text.At({0.5f, 1}, {0, 0}, {420, 64});
        TextLabel(text, "Text", section.text, 16, Color::White(), tivra::TextAlign::Left)->style.valign =
            tivra::TextVAlign::Top;
        screen->sections.push_back({Ref(&heading.Rect()), Ref(&text.Rect())});
    }
    auto close = PlaceButton(panel, "CloseSpot", "Close", true, {0.5f, 0}, {0, HelpScreen::kCloseFromBottom},
                             {240, HelpScreen::kCloseHeight});
    screen->closeSpot = Ref(close->Owner().Parent()->GetComponent<tivra::RectTransform>());
    screen->closeButtons = {close};
    screen->Arrange(false);
    // Whatever the shape, the page shrinks rather than leave the screen.
    auto* fit = panel.Object()->AddComponent<Tivra3PrimeCommon::FitHeight>();
    fit->margin = 12;
    fit->fitWidth = true;
    screens.help = Ref(screen);
}

}  // namespace

UIToastController* BuildToast(Ui parent) {
    using tivra::AnimatedProperty;
    using tivra::AnimationCurve;
    const float unit = 96.0f / float(UIToastController::TOAST_HEIGHT);
    Ui toast = parent.Child("Toast");
    toast.At({0.5f, 1}, {0, 0}, {440, 96});
    toast.Rect().pivot = {0.5f, 1};
    toast.Box({.top = Color(1, 1, 1, 0.95f), .bottom = Color(0.84f, 0.93f, 1, 0.95f), .radius = 48, .shadow = true})
        ->raycastTarget = false;
    Ui text = toast.Child("Text");
    text.Rect().Stretch(20, 6, 20, 6);
    auto* controller = toast.Object()->AddComponent<UIToastController>();
    controller->unitScale = unit;
    controller->text =
        TextLabel(text, "Text", "", 24, Color::Hex(0x173a66), tivra::TextAlign::Center, tivra::FontWeight::Bold);
    auto* group = toast.Object()->AddComponent<tivra::CanvasGroup>();
    group->blocksRaycasts = false;
    toast.Object()->AddComponent<Tivra3PrimeCommon::GroupAlpha>()->group = Ref(group);
    auto clip = [](const char* name, float length) {
        auto c = std::make_shared<tivra::AnimationClip>();
        c->name = name;
        c->length = length;
        return c;
    };
    auto scale = [](tivra::AnimationClip& c, const AnimationCurve& curve) {
        c.Track("", AnimatedProperty::ScaleX, curve);
        c.Track("", AnimatedProperty::ScaleY, curve);
    };
    auto spawn = clip("SpawnMessage", 0.25f);
    scale(*spawn, AnimationCurve({{0, 0.7f, 0, 3}, {0.17f, 1.06f, 0, 0}, {0.25f, 1, 0, 0}}));
    spawn->Track("", "alpha", AnimationCurve::EaseInOut(0, 0, 0.15f, 1));
    auto despawn = clip("DespawnMessage", 0.2f);
    scale(*despawn, AnimationCurve::EaseInOut(0, 1, 0.2f, 0.85f));
    despawn->Track("", "alpha", AnimationCurve::EaseInOut(0, 1, 0.2f, 0));
    despawn->Event(0.2f, "HandleHideComplete");
    auto clear = clip("MessageClear", 0.1f);
    clear->Track("", "alpha", AnimationCurve::EaseInOut(0, 1, 0.1f, 0));
    auto* animator = toast.Object()->AddComponent<tivra::Animator>();
    animator->controller = tivra::AnimatorController::Triggered({spawn, despawn, clear}, "SpawnMessage");
    controller->animator = Ref(animator);
    return controller;
}

namespace {

// The HUD's panel: the distance, the time or score, the round's rank and its penguins, and the prize meter.
void BuildHudPanel(Ui column, PenguinScreens& screens) {
    Ui top = column.Child("Top");
    top.At({0.5f, 1}, {0, -14}, {516, 118});
    top.Box(PanelLook())->raycastTarget = false;
    Ui caption = top.Child("DistanceCaption");
    caption.Rect().Stretch(26, 70, 260, 12);
    screens.distanceCaption =
        TextLabel(caption, "Text", "DISTANCE", 17, kIce, tivra::TextAlign::Left, tivra::FontWeight::SemiBold);
    Ui value = top.Child("Distance");
    value.Rect().Stretch(24, 10, 260, 44);
    screens.distanceValue = BigNumber(value, "Text", "0", 54, Color::White(), kIce, tivra::TextAlign::Left);
    // It bumps from its left edge, where the number starts.
    screens.distanceValue->Owner().GetComponent<tivra::RectTransform>()->pivot = {0, 0.5f};
    auto* scoreDisplay = value.Object()->AddComponent<ScoreDisplay>();
    scoreDisplay->txt_Score = screens.distanceValue;
    screens.scoreDisplay = Ref(scoreDisplay);
    Ui timer = top.Child("TimeScore");
    timer.Rect().Stretch(180, 0, 136, 0);
    screens.timerGroup = Ref(timer.Object());
    Ui timerCaption = timer.Child("Caption");
    timerCaption.Rect().Stretch(0, 70, 0, 12);
    screens.timerCaption =
        TextLabel(timerCaption, "Text", "TIME SCORE", 17, kIce, tivra::TextAlign::Right, tivra::FontWeight::SemiBold);
    Ui timerValue = timer.Child("Value");
    timerValue.Rect().Stretch(0, 10, 0, 44);
    screens.timerValue = BigNumber(timerValue, "Text", "1,000", 46, kGold, kGoldDeep, tivra::TextAlign::Right);
    auto* timeScore = timer.Object()->AddComponent<Timer>();
    timeScore->_timeLabelTMP = screens.timerValue;
    screens.timer = Ref(timeScore);
    timer.Object()->SetActive(false);
    // A round's rank and its penguins still hopping, each under its caption; the screens set them side by side.
    const auto counter = [&top](const char* name, const char* title, const char* shown, Color from, Color to) {
        Ui group = top.Child(name);
        group.Rect().Stretch(180, 0, 136, 0);
        Ui groupCaption = group.Child("Caption");
        groupCaption.Rect().Stretch(0, 70, 0, 12);
        TextLabel(groupCaption, "Text", title, 17, kIce, tivra::TextAlign::Right, tivra::FontWeight::SemiBold);
        Ui groupValue = group.Child("Value");
        groupValue.Rect().Stretch(0, 10, 0, 44);
        auto label = BigNumber(groupValue, "Text", shown, 44, from, to, tivra::TextAlign::Right);
        auto* display = group.Object()->AddComponent<UICounterDisplay>();
        display->label = label;
        group.Object()->SetActive(false);
        return std::tuple{Ref(group.Object()), label, Ref(display)};
    };
    std::tie(screens.rankGroup, screens.rankValue, screens._rankDisplay) =
        counter("Rank", "RANK", "1<size=50%><voffset=15>st", kGold, kGoldDeep);
    screens._rankDisplay->Pattern = UICounterDisplay::EPattern::Xst;
    std::tie(screens.countGroup, screens.countValue, screens._penguinCountDisplay) =
        counter("Penguins", "PENGUINS", "1/1", Color::White(), kIce);
    screens.settingsButton = PlaceButton(top, "SettingsSpot", "II", false, {1, 0.5f}, {-52, 0}, {72, 72});
    screens.settingsButton->label = "Settings";

    // The prize the score holds now, in payout mode, stepping through every place it passes.
    Ui meter = column.Child("PrizeMeter");
    meter.At({0.5f, 1}, {0, -138}, {516, 44});
    meter.Box(PanelLook(0.85f))->raycastTarget = false;
    // The meter's immediate form: the bar stands at once at the progress the distance holds, and only the amount
    // counts to a new prize.
    auto* prizeMeter = Tivra3PrimeCommon::BuildPrizeMeterBar(meter, kGold);
    screens.prizeMeter = Ref(prizeMeter);
    meter.Object()->SetActive(false);
}

// The HUD's messages: the toasts, the banner, the falls' callouts and tips, the tap to start, the wait for the
// other players and the spectator's controls.
void BuildHudMessages(Ui column, PenguinScreens& screens) {
    // Toasts stack under the HUD's panel, each in its slot, and leave one after the other.
    Ui toasts = column.Child("Toasts");
    toasts.At({0.5f, 1}, {0, PenguinScreens::kToastsTop}, {440, 0});
    auto* queue = toasts.Object()->AddComponent<UIToastQueueController>();
    queue->toastDisplayTime = PenguinScreens::kToastDisplayTime;
    queue->makeToast = [](tivra::SceneObject& parent) { return BuildToast(Ui(&parent)); };
    queue->onShown = [s = Ref(&screens)] {
        if (PenguinScreens* p = s.TryGet()) {
            p->PlaySound("SoundToast");
        }
    };
    screens.toasts = Ref(queue);

    Ui banner = column.Child("Banner");
    banner.At({0.5f, 0.5f}, {0, 200}, {480, 220});
    screens.banner =
        BigNumber(banner, "Text", "", PenguinScreens::kBannerSize, kGold, kGoldDeep, tivra::TextAlign::Center);
    screens.banner->style.autoSize = true;
    screens.banner->style.minSize = 30;
    screens.banner->Owner().SetActive(false);
    auto* message = banner.Object()->AddComponent<UIBasicMessage>();
    message->label = screens.banner;
    message->MssgStartSize = PenguinScreens::kBannerSize;
    screens.uiMessage = Ref(message);

    // One callout for each way to fall, in the look of what did it: the chasm's dusk, the water's blue, the car's
    // red, the crossing's yellow and black, the blizzard's frost (which the feather burst shares).
    const struct {
        const char* name;
        Color top, bottom, textTop, textBottom;
    } callouts[] = {
        {"Chasm", Color::Hex(0x5b3a8c), Color::Hex(0x24123f), Color::Hex(0xf3e8ff), Color::Hex(0xc7a6ff)},
        {"Drown", Color::Hex(0x3aa6f0), Color::Hex(0x0f4f8a), Color::White(), Color::Hex(0xbfe6ff)},
        {"Car", Color::Hex(0xff7a45), Color::Hex(0xc0321a), Color::White(), Color::Hex(0xffd3c2)},
        {"Train", Color::Hex(0xffd84a), Color::Hex(0xe0a400), Color::Hex(0x3a2700), Color::Hex(0x1a1000)},
        {"Frozen", Color::Hex(0xf2fbff), Color::Hex(0x9fd8f5), Color::Hex(0x1d5f9c), Color::Hex(0x0b2f57)},
    };
    for (const auto& look : callouts) {
        Ui callout = column.Child(std::string("DeathCallout") + look.name);
        callout.At({0.5f, 0.5f}, {0, 300}, {500, 116});
        callout.Box({.top = look.top, .bottom = look.bottom, .radius = 58, .shadow = true})->raycastTarget = false;
        screens._deathCallouts.push_back(
            BigNumber(callout, "Text", "", 56, look.textTop, look.textBottom, tivra::TextAlign::Center));
        callout.Object()->SetActive(false);
    }

    Ui tip = column.Child("DeathTip");
    tip.At({0.5f, 0}, {0, 330}, {480, 150});
    tip.Box(PanelLook(0.92f))->raycastTarget = false;
    Ui tipText = tip.Child("Text");
    tipText.Rect().Stretch(22, 48, 22, 14);
    screens.tipText = TextLabel(tipText, "Text", "", 22, Color::White(), tivra::TextAlign::Center);
    Ui hint = tip.Child("CashOutHint");
    hint.Rect().Stretch(60, 12, 60, 104);
    hint.Box({.top = kGold, .bottom = kGoldDeep, .radius = 17})->raycastTarget = false;
    TextLabel(hint, "Text", "HOLD CASH OUT TO BANK IT", 16, Color::Hex(0x4a2a00), tivra::TextAlign::Center);
    screens.tipCashOutHint = Ref(hint.Object());
    auto* tipMessage = tip.Object()->AddComponent<UIDeathTipMessage>();
    tipMessage->text = screens.tipText;
    tipMessage->_extractionButtonGO = screens.tipCashOutHint;
    screens.deathTipMessage = Ref(tipMessage);
    tip.Object()->SetActive(false);
    screens.tipPanel = Ref(tip.Object());

    Ui tap = column.Child("TapToStart");
    tap.At({0.5f, 0}, {0, 340}, {420, 70});
    tap.Box({.top = Color(0, 0, 0, 0.35f), .bottom = Color(0, 0, 0, 0.45f), .radius = 35})->raycastTarget = false;
    TextLabel(tap, "Text", "Tap or swipe to start!", 26, Color::White(), tivra::TextAlign::Center);
    tap.Object()->SetActive(false);
    screens._tapToStartMessageGroup = Ref(tap.Object());

    Ui waiting = column.Child("WaitingForPlayers");
    waiting.At({0.5f, 0.5f}, {0, 60}, {440, 130});
    waiting.Box(PanelLook(0.9f))->raycastTarget = false;
    Ui waitingText = waiting.Child("Text");
    waitingText.Rect().Stretch(16, 10, 16, 10);
    screens._waitingForPlayersMessageTxt =
        TextLabel(waitingText, "Text", "Waiting for players...", 28, Color::White(), tivra::TextAlign::Center);
    waiting.Object()->SetActive(false);
    screens._waitingForPlayersMessageGO = Ref(waiting.Object());

    Ui spectator = column.Child("Spectating");
    spectator.At({0.5f, 0}, {0, 200}, {500, 64});
    // The same deep panel as the HUD's bar, so the watching controls read as part of the game's screens.
    spectator.Box(PanelLook(0.9f))->raycastTarget = false;
    TextLabel(spectator, "Text", "SPECTATING", 22, kIce, tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    // Either side of the title, the rival before and after the one watched; under it, back to the host.
    screens.SpectatorPrevButton = PlaceButton(spectator, "Prev", "Prev", false, {0, 0.5f}, {6, 0}, {116, 58});
    screens.SpectatorNextButton = PlaceButton(spectator, "Next", "Next", false, {1, 0.5f}, {-6, 0}, {116, 58});
    screens._buttonSpectatorExit = PlaceButton(spectator, "Leave", "Leave", true, {0.5f, 0.5f}, {0, -96}, {220, 64});
    spectator.Object()->SetActive(false);
    screens._spectatorModeGOs = Ref(spectator.Object());
}

// The rules' splash with its fingertip, the lost loot's popup and the cash-out button with its hint.
void BuildHudSplashAndCashOut(Ui column, PenguinScreens& screens) {
    // One splash a mode, each in the glacier's blue and the aurora's violet; the run's mode and skin pick one.
    // It stands high enough that on the tallest screens, where the view draws back, the penguin below it shows.
    Ui splash = column.Child("HowToPlaySplash");
    splash.At({0.5f, 0.5f}, {0, 150}, {470, 270});
    auto* splashes = splash.Object()->AddComponent<HowToPlaySplashUIController>();
    static const char* kTitles[] = {"HOP & CASH OUT", "DASH TO THE LINE", "LAST PENGUIN STANDING", "THE LONG DASH"};
    static const char* kTexts[] = {
        "Hop forward as far as you dare, then hold CASH OUT to bank your distance. Crash and it's all lost!",
        "Race to the finish line: the faster you get there, the more points you keep.",
        "Outlast every other penguin, then pass the furthest row any of them reached.",
        "Go as far as you can before the others: every row counts."};
    for (int mode = 0; mode < 4; ++mode) {
        Ui panel = splash.Child("Mode" + std::to_string(mode));
        panel.Rect().Stretch();
        auto* controller = panel.Object()->AddComponent<GameModeHowToPlayUIController>();
        for (const bool zw : {false, true}) {
            Ui look = panel.Child(zw ? "SkinZW" : "SkinPN");
            look.Rect().Stretch();
            tivra::BoxLook box = PanelLook(0.88f);
            box.top = zw ? Color(0.29f, 0.15f, 0.52f, 0.9f) : Color(0.11f, 0.3f, 0.56f, 0.88f);
            box.bottom = zw ? Color(0.1f, 0.42f, 0.45f, 0.9f) : Color(0.05f, 0.16f, 0.36f, 0.88f);
            look.Box(box)->raycastTarget = false;
            (zw ? controller->_zwObjects : controller->_pnObjects).push_back(look.Object());
        }
        Ui splashTitle = panel.Child("Title");
        splashTitle.Rect().Stretch(16, 200, 16, 14);
        BigNumber(splashTitle, "Text", kTitles[mode], 34, kGold, kGoldDeep, tivra::TextAlign::Center);
        Ui splashText = panel.Child("Text");
        splashText.Rect().Stretch(24, 84, 24, 76);
        TextLabel(splashText, "Text", kTexts[mode], 21, Color::White(), tivra::TextAlign::Center);
        // The touch under the words: a fingertip with its ripples, for the tap that starts the run, low enough that
        // the widest ripple stays clear of the last line.
        Ui touch = panel.Child("Touch");
        touch.At({0.5f, 0}, {0, 26}, {80, 80});
        for (int k = 0; k < 2; ++k) {
            Ui ripple = touch.Child("Ripple");
            ripple.At({0.5f, 0.5f}, {0, 0}, {72, 72});
            auto ring = ripple.Box({.top = Color(1, 1, 1, 0),
                                    .bottom = Color(1, 1, 1, 0),
                                    .radius = 48,
                                    .borderWidth = 4,
                                    .border = Color(1, 1, 1, 0.9f)});
            ring->raycastTarget = false;
            controller->ripples.push_back(ripple.Object());
        }
        Ui tipOfFinger = touch.Child("Fingertip");
        tipOfFinger.At({0.5f, 0.5f}, {0, 0}, {30, 30});
        tipOfFinger.Box({.top = Color::White(), .bottom = kIce, .radius = 15, .shadow = true})->raycastTarget = false;
        controller->_touchInputGO = Ref(touch.Object());
        touch.Object()->SetActive(false);
        panel.Object()->SetActive(false);
        splashes->_gameModeUIControllers.push_back(Ref(controller));
    }
    screens._howToPlaySplash = Ref(splashes);

    Ui loot = column.Child("LostLoot");
    loot.At({0.5f, 0.5f}, {0, 0}, {470, 240});
    loot.Box({.top = Color::Hex(0xffd76a),
              .bottom = Color::Hex(0xf29b1d),
              .radius = 30,
              .borderWidth = 3,
              .border = Color::White(),
              .shadow = true})
        ->raycastTarget = false;
    Ui lootTitle = loot.Child("Title");
    lootTitle.Rect().Stretch(16, 160, 16, 14);
    BigNumber(lootTitle, "Text", "PROMO TICKET", 40, Color::White(), Color::Hex(0xfff1c9), tivra::TextAlign::Center);
    Ui lootText = loot.Child("Text");
    lootText.Rect().Stretch(24, 20, 24, 90);
    screens.lostLootText = TextLabel(lootText, "Text", "", 24, Color::Hex(0x4a2a00), tivra::TextAlign::Center);
    loot.Object()->SetActive(false);
    screens._lostLootGO = Ref(loot.Object());
    // The popup's sound plays as it shows.
    auto* lootSound = loot.Object()->AddComponent<Tivra3PrimeCommon::PlaySoundOnEnable>();
    lootSound->soundToPlay = "SoundPopupOpen";
    lootSound->play = [screensRef = Ref(&screens)](const std::string& name) {
        if (PenguinScreens* s = screensRef.TryGet()) {
            s->PlaySound(name);
        }
    };

    // The cash-out button, on the side the player chose.
    Ui cash = column.Child("CashOut");
    cash.At({0, 0}, {100, 120}, {156, 156});
    screens.cashOutSpot = Ref(cash.Object());
    Ui face = cash.Child("Face");
    face.Rect().Stretch();
    face.Box({.top = Color::Hex(0x2ecf76),
              .bottom = Color::Hex(0x138a4a),
              .radius = 78,
              .borderWidth = 4,
              .border = Color::White(),
              .shadow = true,
              .lip = 6,
              .lipColor = Color::Hex(0x0b5c30),
              .gloss = 0.25f});
    Ui fill = face.Child("Fill");
    fill.Rect().anchorMin = {0, 0};
    fill.Rect().anchorMax = {1, 0};
    fill.Rect().pivot = {0.5f, 0};
    fill.Rect().sizeDelta = {-16, 0};
    fill.Rect().anchoredPosition = {0, 8};
    fill.Box({.top = Color(1, 0.92f, 0.45f, 0.85f), .bottom = Color(1, 0.75f, 0.2f, 0.85f), .radius = 60})
        ->raycastTarget = false;
    Ui label = face.Child("Caption");
    label.Rect().Stretch(8, 8, 8, 8);
    TextLabel(label, "Text", "CASH\nOUT", 28, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::Bold,
              "League Spartan");
    // The hint over the button: a tag and its point, bobbing down at it until the run starts.
    Ui arrow = cash.Child("PointerArrow");
    arrow.At({0.5f, 0.5f}, {0, 96}, {120, 56});
    Ui point = arrow.Child("Point");
    point.At({0.5f, 0}, {0, 6}, {22, 22});
    point.Box({.top = kGold, .bottom = kGoldDeep, .radius = 3})->raycastTarget = false;
    point.Object()->SetLocalRotation(tivra::EulerDegrees({0, 0, 45}));
    Ui tag = arrow.Child("Tag");
    tag.At({0.5f, 1}, {0, 0}, {120, 40});
    tag.Box({.top = kGold, .bottom = kGoldDeep, .radius = 20, .borderWidth = 2, .border = Color::White()})
        ->raycastTarget = false;
    Ui tagText = tag.Child("Text");
    tagText.Rect().Stretch();
    TextLabel(tagText, "Text", "HOLD", 20, Color::Hex(0x3a2100), tivra::TextAlign::Center,
              tivra::FontWeight::ExtraBold);
    arrow.Object()->SetActive(false);
    auto* hold = face.Object()->AddComponent<ExtractionButton>();
    hold->pointerArrowObject = Ref(arrow.Object());
    hold->_fillerImage = Ref(fill.Object()->GetComponent<tivra::RectTransform>());
    hold->face = Ref(face.Object());
    hold->root = Ref(cash.Object());
    hold->fullHeight = 140;
    screens.cashOut = Ref(hold);
    cash.Object()->SetActive(false);
}

void BuildHud(Ui canvas, PenguinScreens& screens) {
    Ui hud = canvas.Child("Hud");
    hud.Rect().Stretch();
    screens.hud = Ref(hud.Object());

    // The frost of the blizzard, over the playground and under the controls.
    Ui frost = hud.Child("Blizzard");
    frost.Rect().Stretch();
    auto frostImage = frost.Add<tivra::Image>();
    frostImage->color = Color(0.9f, 0.96f, 1, 0);
    frostImage->raycastTarget = false;
    frost.Object()->SetActive(false);
    screens.frost = frostImage;
    auto* overlay = screens.Owner().AddComponent<TimeoutOverlay>();
    overlay->frost = frostImage;
    screens._blizzardOverlay = Ref(overlay);

    // A developer's line between two screen points, hidden until something draws one.
    Ui debugLine = hud.Child("DebugLine");
    auto debugImage = debugLine.Add<tivra::Image>();
    debugImage->color = Color(1, 0.2f, 0.6f, 0.9f);
    debugImage->raycastTarget = false;
    screens.debugLine = Ref(debugLine.Object()->AddComponent<DebugUILine>());
    debugLine.Object()->SetActive(false);
    // The game's debug dialog, hidden, its list empty until the framework's debug tools fill it.
    Ui debugDialog = hud.Child("DebugDialog");
    debugDialog.Rect().Stretch();
    auto* dialog = debugDialog.Object()->AddComponent<DialogGameDebug>();
    Ui debugList = debugDialog.Child("List");
    debugList.Rect().Stretch();
    dialog->listParent = Ref<tivra::SceneObject>(debugList.Object());
    debugDialog.Object()->SetActive(false);

    Ui column = hud.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 1170});
    // On a lower screen the column first gives up its height, down to 1000, and only then shrinks whole, so that
    // the HUD's words stay as large as they can.
    auto* fit = column.Object()->AddComponent<Tivra3PrimeCommon::FitHeight>();
    fit->shortest = 1000;
    fit->tallest = 1170;
    BuildHudPanel(column, screens);
    BuildHudMessages(column, screens);
    BuildHudSplashAndCashOut(column, screens);

    // The words that rise where something happened on the glacier ("It's a boy!"): centred on a point in canvas
    // points from the HUD's lower left, which is the canvas's whatever the screen's shape.
    Ui fly = hud.Child("TextFlyout");
    fly.At({0, 0}, {-180, -30}, {360, 60});
    screens.textFlyout = BigNumber(fly, "Text", "", 36, kGold, kGoldDeep, tivra::TextAlign::Center);
    screens.textFlyout->Owner().SetActive(false);
    hud.Object()->SetActive(false);
}

// A mode's rules, each page with its flat picture and, over it once it plays, the build's clip of it.
void BuildHowToPlay(PenguinScreens& screens, GameModeKind mode) {
    Tivra3PrimeCommon::HowToPlayPager* pager = screens.howToPlay.TryGet();
    if (!pager) {
        return;
    }
    pager->ClearPages();
    screens.helpPages.clear();
    // Each skin's clips film the glacier in its own light.
    const GameProtoWorld* world = screens.world.TryGet();
    const bool zw = world && world->DataLocker && world->DataLocker->IsZwSkin();
    for (int index : HelpPagesFor(mode)) {
        const HelpPage& page = HelpPageAt(index);
        Ui art = pager->AddPage(page.title, page.text);
        BuildHelpPicture(art, index);
        auto* shown = pager->pages.back()->AddComponent<Tivra3PrimeCommon::HelpPageVideo>();
        shown->AttachClip(art, kHelpClipSize, HelpClipFile(index, zw),
                          {.top = Color::Hex(0x1d5a9a),
                           .bottom = Color::Hex(0x0b2a55),
                           .radius = 14,
                           .borderWidth = 2,
                           .border = Color(0.66f, 0.89f, 1, 0.5f)});
        screens.helpPages.push_back(Ref(shown));
    }
}

}  // namespace

void BuildPenguinScene(tivra::Scene& scene) {
    Tivra3PrimeCommon::ArtLibrary::Configure(kBundle, 0.01f);
    tivra::Theme& theme = Tivra3PrimeCommon::ApplyCardTheme(
        {.top = Color::Hex(0x1d5a9a), .bottom = Color::Hex(0x0b2a55), .border = Color(0.66f, 0.89f, 1, 0.5f)});
    theme.backdrop = Color(0.02f, 0.06f, 0.14f, 0.7f);
    const auto parts = Tivra3PrimeCommon::BuildCardSceneRoot<GameProtoWorld, PenguinScreens>(scene, "Glaciby", kBundle);
    GameProtoWorld* world = parts.world;
    PenguinScreens* screens = parts.screens;
    screens->world = Ref(world);
    screens->sound = Ref(parts.sound);
    world->presentation = screens;
    auto* tournament =
        parts.root->CreateChild("SuperTournamentGame")->AddComponent<Tivra3PrimeCommon::SuperTournamentGame>();
    world->superTournamentGame = Ref(tournament);
    world->hazardTriggers = Ref(parts.root->CreateChild("Hazards")->AddComponent<HazardTriggers>());
    auto* characters = parts.root->CreateChild("CharacterManager")->AddComponent<CharacterManager>();
    characters->world = Ref(world);
    world->characterManager = Ref(characters);

    tivra::Camera* camera = Build3D(scene, *world, *screens);
    // While the game loads, each kind of the models' materials is drawn once out of sight, so that the first frames
    // of play prepare no shader; the preloader's object goes when the load screen hides.
    tivra::SceneObject* preload = parts.root->CreateChild("ShaderPreloader");
    preload->AddComponent<ShaderPreloader>()->camera = Ref(camera);
    auto* warm = preload->AddComponent<TivProto::Tivra3PrimeShaderPrewarm>();
    warm->hideOnLoadScreenHide = false;
    warm->verboseLogging = false;
    const Models& m = Models::Get();
    for (const Model* model : {&m.snow, &m.road, &m.rails, &m.water, &m.iceWater, &m.obstacles[0], &m.carsSmall[0],
                               &m.train, &m.iceBlocks[0], &m.logDouble, &m.orca, &m.penguin.body, &m.egg, &m.nest,
                               &m.nestGlow, &m.ticket, &m.ringFill, &m.splash, &m.feather}) {
        if (model->material) {
            warm->entries.push_back({.label = "model", .litMaterial = model->material});
        }
    }
    Ui canvas = Ui::Screen(scene, "Canvas");
    screens->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    // The play area behind everything takes the swipes.
    Ui area = canvas.Child("PlayArea");
    area.Rect().Stretch();
    area.Add<tivra::Image>()->color = Color(0, 0, 0, 0);
    auto* input = area.Object()->AddComponent<InputHandler>();
    input->world = Ref(world);
    world->inputHandler = Ref(input);
    // The veil over the glacier, under every screen; it never takes a touch.
    Ui shadeVeil = canvas.Child("GlacierShade");
    shadeVeil.Rect().Stretch();
    Ref<tivra::Image> veil = shadeVeil.Add<tivra::Image>();
    veil->color = Color(0, 0, 0, 0);
    veil->raycastTarget = false;
    auto* shade = shadeVeil.Object()->AddComponent<GlacierShade>();
    shade->veil = veil;
    auto* bgAnimator = shadeVeil.Object()->AddComponent<tivra::Animator>();
    bgAnimator->controller = GlacierShade::Controller();
    bgAnimator->unscaledTime = true;
    // The sequences around the run stand beside the scene root and hear the touches that skip or hurry them.
    auto* sequences = world->Owner().AddComponent<SequenceManager>();
    sequences->world = Ref(world);
    world->sequenceManager = Ref(sequences);
    sequences->BGAnimator = Ref(bgAnimator);
    input->OnMovementInputBeforeGameStarts.Add(sequences, &SequenceManager::OnClick);
    input->OnPointerDownAfterGameEnds.Add(sequences, &SequenceManager::OnClick);
    auto* inspect = area.Object()->AddComponent<tivra::Inspectable>();
    inspect->label = "Playground";
    inspect->control = "area";
    BuildHud(canvas, *screens);
    Ui flyouts = canvas.Child("Flyouts");
    flyouts.Rect().Stretch();
    screens->flyouts = flyouts.Add<Tivra3PrimeCommon::ScoreFlyouts>();
    // Points hop quickly to the score in the blizzard: half a second where they were won, half a second's flight.
    screens->flyouts->options.flightStart = 0.5f;
    screens->flyouts->options.flightTime = 0.5f;
    BuildStartScreen(canvas, *screens);
    BuildHelpScreen(canvas, *screens);
    screens->howToPlay = Tivra3PrimeCommon::HowToPlayPager::Build(canvas);
    // Only a flick turns the page: a touch of a quarter of a second or more over the pages is no swipe.
    screens->howToPlay->options.maxSwipeSeconds = 0.25f;
    // A page turned to comes in from its side: the next one from the right, the one before from the left.
    screens->howToPlay->options.slideIn = true;
    // A tap on the dimmed screen around the pages closes them, as their corner button does.
    screens->howToPlay->options.closeOnBackdrop = true;
    // The start screen and the pages over it are screens of one stack: the start screen's column grows in, steps
    // back while the pages cover it and shrinks away; the pages keep their own look.
    auto stack = Ref(screens->Owner().AddComponent<Tivra3PrimeCommon::ScreenStack>());
    world->UIManager = Ref<tivra::Component>(stack.TryGet());
    screens->startUi->manager = stack;
    auto* pages = screens->howToPlay->Owner().AddComponent<HowToPlay>();
    pages->manager = stack;
    pages->recordHowToPlayScreen = [worldRef = Ref(world)] {
        if (GameProtoWorld* w = worldRef.TryGet()) {
            w->Analytics().RecordHowToPlayScreen();
        }
    };
    screens->howToPlayUi = Ref(pages);
    screens->buildPages = BuildHowToPlay;
    BuildHowToPlay(*screens, GameModeKind::Infinite);
    Tivra3PrimeCommon::SettingsScreenOptions options;
    options.pauses = false;
    options.runningBody = "The blizzard doesn't wait: the game keeps running.";
    // Its own switches are the vibration and the cash-out side; each switch buzzes the phone the least.
    options.effectsSwitch = false;
    options.hapticsVibration = Tivra3PrimeAPI::Tivra3VibrationType::Tiny;
    // A phone that cannot vibrate is told so where the switch would be.
    options.hapticsWarningWhenUnavailable = true;
    // How far a swipe must go before it counts, in inches under the input's stored name.
    std::vector<Tivra3PrimeCommon::SettingSlider> sliders;
    sliders.push_back(
        {.caption = "Swipe distance",
         .min = PenguinScreens::kSwipeDistanceMin,
         .max = PenguinScreens::kSwipeDistanceMax,
         .get = [] { return InputHandler::StoredSwipeDistance(); },
         .set = [](float inches) { InputHandler::StoreSwipeDistance(inches); },
         .text = [](float inches) { return std::to_string(PenguinScreens::SwipeDistanceReading(inches)); },
         .sound = "SoundSoundFXSlider"});
    std::vector<Tivra3PrimeCommon::SettingSwitch> switches;
    tivra::Ref<GameProtoWorld> worldRef(world);
    switches.push_back(
        {.caption = "Cash-out button on the left",
         .get = [] { return StoredSettings::GetInt(PenguinScreens::kExtractionButtonToLeft, 1) == 1; },
         .set = [](bool on) { StoredSettings::SetInt(PenguinScreens::kExtractionButtonToLeft, on ? 1 : 0); },
         .shown =
             [worldRef] {
                 GameProtoWorld* w = worldRef.TryGet();
                 // Only the infinite run has a cash-out button, and only a touch screen's player holds it.
                 return InputHandler::TouchInputAllowed() &&
                        (!w || !w->DataLocker || w->DataLocker->Mode() == GameModeKind::Infinite);
             }});
    screens->settings = Tivra3PrimeCommon::SettingsScreen::Build(canvas, options, {}, switches, {}, sliders);
    // The vibration switch stands where the game's haptics may vibrate at all.
    screens->settings->haptics.available = [] { return Haptics::GlobalHapticsEnabled(); };
    screens->loading = Ref(Tivra3PrimeCommon::LoadingIcon::Build(canvas));
    screens->Wire();
    screens->settings->onClosed = [screensRef = Ref(screens)] {
        if (PenguinScreens* s = screensRef.TryGet()) {
            s->RefreshExtractionButtonPosition();
        }
    };
}

}  // namespace Tivra3PrimeGlaciby
