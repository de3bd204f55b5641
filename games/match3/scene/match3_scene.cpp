#include "games/match3/scene/match3_scene.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/theme.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "framework/content/video_preload_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/hud/hud_top_bar.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/input/pointer_forwarder.h"
#include "games/common/layout/camera_fit.h"
#include "games/common/scene/board_camera.h"
#include "games/common/scene/card_theme.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/legacy_launch.h"
#include "games/common/world/while_alive.h"
#include "games/match3/rules/model.h"
#include "games/match3/ui/diorama_controller.h"
#include "games/match3/ui/game_tour.h"
#include "games/match3/ui/gap_mask_glows.h"
#include "games/match3/ui/help_screen.h"
#include "games/match3/ui/hint.h"
#include "games/match3/ui/how_to_play.h"
#include "games/match3/ui/hud.h"
#include "games/match3/ui/hud_burst.h"
#include "games/match3/ui/layout_based_rect_transfer.h"
#include "games/match3/ui/match3_score_display.h"
#include "games/match3/ui/match3_screens.h"
#include "games/match3/ui/rules_pages.h"
#include "games/match3/ui/sequence_manager.h"
#include "games/match3/ui/settings_screen.h"
#include "games/match3/ui/shape_display_ui.h"
#include "games/match3/ui/simple_movement.h"
#include "games/match3/ui/skill_bar.h"
#include "games/match3/ui/timer.h"
#include "games/match3/ui/tool_tip_arrow.h"
#include "games/match3/world/board_actions.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/game_proto_world.h"
#include "games/match3/world/hud_color_system.h"
#include "games/match3/world/model_host.h"
#include "games/match3/world/particle_attractor.h"
#include "games/match3/world/pointy_finger_cursor.h"
#include "games/match3/world/rotate_z.h"
#include "games/match3/world/scroll_uv.h"
#include "games/match3/world/sprite_mover.h"
#include "legacy/runtime.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeMatch3 {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeCommon::ArtLibrary;
using Tivra3PrimeCommon::BigNumber;
using Tivra3PrimeCommon::TextLabel;

namespace {

constexpr const char* kBundle = "match3tivra3prime_scene";
constexpr float kWorldUnitsPerPoint = 0.01f;
// The board's centre and its largest side in the world, on a tall screen and a wide one alike.
constexpr float kBoardCentreY = 0.05f;
constexpr float kMaxBoardSide = 5.0f;
// Where the top of the largest board's frame stands in the world.
constexpr float kFrameTopInWorld = kBoardCentreY + kMaxBoardSide / 2 + Match3Screens::kBoardFrameRim;
const Color kPanelTop = Color::Hex(0x27408f);
const Color kPanelBottom = Color::Hex(0x131f55);
const Color kBorder = Color(0.6f, 0.75f, 1, 0.45f);
const Color kGold = Color::Hex(0xffd54a);
const Color kGoldDeep = Color::Hex(0xf08a12);
const Color kTrackTop = Color::Hex(0x141c48);
const Color kTrackBottom = Color::Hex(0x0a0e24);
const Color kPowerFill = Color::Hex(0x7dffb8);
const Color kCaption = Color(0.85f, 0.9f, 1, 0.8f);

void ApplyPalette() {
    tivra::Theme& theme = Tivra3PrimeCommon::ApplyCardTheme(
        {.top = Color::Hex(0x27408f), .bottom = Color::Hex(0x131f55), .border = Color(0.7f, 0.8f, 1, 0.35f)});
    theme.backdrop = Color(0.02f, 0.03f, 0.1f, 0.72f);
}

tivra::BoxLook Panel(float radius = 24) {
    return {.top = kPanelTop,
            .bottom = kPanelBottom,
            .radius = radius,
            .borderWidth = 2,
            .border = kBorder,
            .shadow = true,
            .gloss = 0.08f};
}

Ref<tivra::Button> Button(Ui parent, const std::string& name, const std::string& caption, bool primary, Vec2 anchor,
                          Vec2 offset, Vec2 size) {
    Ui spot = parent.Child(name);
    spot.At(anchor, offset, size);
    auto button = primary ? spot.PrimaryButton(caption) : spot.SecondaryButton(caption);
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    return button;
}

Ref<tivra::Label> Big(Ui parent, const std::string& name, const std::string& text, float size, Color top, Color bottom,
                      tivra::TextAlign align = tivra::TextAlign::Center) {
    auto label = BigNumber(parent, name, text, size, top, bottom, align);
    label->effects.outlineWidth = 4;
    label->effects.outlineColor = Color::Hex(0x0a1030);
    return label;
}

// The element follows the camera's orientation between its own place and the placeholder's.
void Transfer(Ui element, Ui landscape, Match3Screens& screens) {
    auto* transfer = element.Object()->AddComponent<LayoutBasedRectTransfer>();
    transfer->landscapeRectTransform = Ref(&landscape.Rect());
    transfer->screens = Ref(&screens);
}

UIBasicMessage MakeBanner(Ui parent, const std::string& name, Vec2 at, Vec2 size, float fontSize) {
    Ui spot = parent.Child(name);
    spot.At({0.5f, 0.5f}, at, size);
    UIBasicMessage banner;
    banner.messageLabel = Big(spot, "Text", "", fontSize, Color::White(), Color::Hex(0xbfe0ff));
    banner.messageLabel->raycastTarget = false;
    banner.messageLabel->Owner().SetActive(false);
    banner.SetStartSize();
    return banner;
}

// The night sky behind the board: a picture a level and the wrapping mode's, turned and scaled by the diorama to
// cover the view, and the warp's stars streaming out between them.
void BuildDiorama(tivra::Scene& scene, Match3Screens& screens) {
    tivra::SceneObject* root = scene.CreateObject("Diorama");
    auto* diorama = root->AddComponent<DioramaController>();
    tivra::SceneObject* scaler = root->CreateChild("Scaler");
    diorama->scaler = Ref(scaler);
    auto picture = [scaler](const std::string& name) {
        tivra::SceneObject* o = scaler->CreateChild(name);
        auto* background = o->AddComponent<DioramaBackground>();
        auto* r = o->CreateChild("Picture")->AddComponent<tivra::SpriteRenderer>();
        r->sprite = ArtLibrary::World(name);
        r->sortingOrder = -1000;
        background->picture = Ref(r);
        o->SetActive(false);
        return Ref(background);
    };
    for (int i = 0; i < 7; ++i) {
        diorama->backgrounds.push_back(picture("bg_" + std::to_string(i)));
    }
    diorama->wrappingBackground = picture("bg_wrap");
    // A nearer, fainter veil of dust streams slowly sideways over whichever picture shows.
    {
        tivra::SceneObject* veil = scaler->CreateChild("NearDust");
        auto* r = veil->AddComponent<tivra::SpriteRenderer>();
        r->sprite = ArtLibrary::World("bg_stardust");
        r->drawMode = tivra::SpriteDrawMode::Tiled;
        r->color = Color(1, 1, 1, 0.22f);
        r->sortingOrder = -999;
        veil->SetLocalScale(1.6f);
        r->size = {5.4f / 1.6f, 11.7f / 1.6f};
        auto* scroll = veil->AddComponent<ScrollUV>();
        scroll->ScrollSpeed = 0.012f;
        scroll->MyRenderer = Ref(r);
    }
    // The first time each picture comes in, a few of its brightest stars collapse into themselves and burst.
    auto burst = [](const char* name, int count, float lasts, Vec2 speed, std::vector<Color> palette) {
        return TivProto::MakePrefab(name, [=](tivra::SceneObject* parent) {
            tivra::SceneObject* o = parent->CreateChild(name);
            auto* fx = o->AddComponent<tivra::ParticleSystem>();
            fx->loop = false;
            fx->duration = lasts;
            fx->rate = 0;
            fx->bursts = {{.time = 0, .count = count}};
            fx->lifetime = {lasts * 0.5f, lasts};
            fx->speed = {speed.x, speed.y};
            fx->size = {0.04f, 0.1f};
            fx->endSize = 0.2f;
            fx->endAlpha = 0;
            fx->palette = palette;
            fx->sprite = ArtLibrary::World("fx_glow");
            fx->sortingOrder = -997;
            return o;
        });
    };
    const TivProto::PrefabPtr starWarp = burst("StarWarp", 10, 0.5f, {0.2f, 0.6f}, {Color::Hex(0xbfe0ff)});
    const TivProto::PrefabPtr explosion =
        burst("StarBurst", 22, 0.9f, {0.8f, 2.2f}, {Color::White(), Color::Hex(0xbfe0ff), Color::Hex(0xfff0a8)});
    const Vec2 stars[] = {{-2.2f, 3.6f}, {2.6f, 1.4f}, {-1.4f, -3.1f}};
    std::vector<tivra::Ref<DioramaBackground>> all = diorama->backgrounds;
    all.push_back(diorama->wrappingBackground);
    for (const tivra::Ref<DioramaBackground>& background : all) {
        for (const Vec2& at : stars) {
            tivra::SceneObject* star = background->Owner().CreateChild("CollapsingStar");
            auto* r = star->AddComponent<tivra::SpriteRenderer>();
            r->sprite = ArtLibrary::World("fx_glow");
            r->color = Color(0.85f, 0.93f, 1, 0.9f);
            r->sortingOrder = -998;
            star->SetLocalPosition({at.x, at.y, 0});
            star->SetLocalScale(0.45f);
            auto* attractor = star->AddComponent<ParticleAttractor>();
            attractor->minTimer = 1.5f;
            attractor->maxTimer = 4;
            attractor->warpParticleSystem = starWarp;
            attractor->ExplosionParticleSystem = explosion;
        }
    }
    // A veil of star dust drifting slowly across every picture.
    tivra::SceneObject* dust = scene.CreateObject("StarDust");
    auto* dustSprite = dust->AddComponent<tivra::SpriteRenderer>();
    dustSprite->sprite = ArtLibrary::World("bg_stardust");
    dustSprite->drawMode = tivra::SpriteDrawMode::Tiled;
    dustSprite->color = Color(1, 1, 1, 0.55f);
    dustSprite->sortingOrder = -995;
    auto* drift = dust->AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
    drift->scrollVector = {0.015f, 0.04f};
    drift->coverView = screens.camera;
    // Now and then a shooting star crosses the sky, high from the right, under the drifting dust.
    {
        tivra::SceneObject* sky = root->CreateChild("ShootingStar");
        tivra::SceneObject* star = sky->CreateChild("Star");
        auto* streak = star->AddComponent<tivra::SpriteRenderer>();
        streak->sprite = ArtLibrary::World("fx_comet");
        streak->color = Color(1, 1, 1, 0.6f);
        streak->sortingOrder = -996;
        auto* mover = sky->AddComponent<SpriteMover>();
        mover->sprite = Ref(star);
        mover->startPosition = {5.5f, 5.0f, 0};
        mover->endPosition = {-5.5f, 1.5f, 0};
        mover->animationDuration = 1.4f;
        mover->waitDuration = 10.6f;
        const tivra::Vec3 way = mover->endPosition - mover->startPosition;
        // The picture's head points up: turned to lead the way it flies, and drawn long and thin.
        star->SetLocalRotation(tivra::AngleAxis(std::atan2(-way.x, way.y) * 180.0f / 3.14159265f, {0, 0, 1}));
        star->SetLocalScale({0.35f, 1.1f, 1});
        star->SetLocalPosition(mover->startPosition);
    }
    tivra::SceneObject* warp = root->CreateChild("Warp");
    auto* fx = warp->AddComponent<tivra::ParticleSystem>();
    fx->rate = 1.6f;
    fx->lifetime = {0.5f, 0.8f};
    fx->speed = {2.0f, 7.0f};
    fx->size = {0.04f, 0.09f};
    fx->endSize = 4.5f;
    fx->endAlpha = 0;
    fx->spread = 360;
    fx->emitRadius = 0.15f;
    fx->palette = {Color::White(), Color::Hex(0xbff4ff), Color::Hex(0xfff0b8), Color::Hex(0xd8c8ff)};
    fx->maxParticles = 500;
    fx->sortingOrder = -990;
    warp->SetActive(false);
    diorama->warpFX = Ref(fx);
    diorama->smoothCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // A stage's wrap rushes most of the way in its first half and settles.
    diorama->warpCurve = tivra::AnimationCurve({{0, 0, 0, 2.2f}, {0.55f, 0.9f, 0.6f, 0.6f}, {1, 1, 0, 0}});
    // At rest the picture eases back a little from the stage's far end and returns, every hundred seconds.
    diorama->scrubCurve = tivra::AnimationCurve({{0, 1, 0, 0}, {0.5f, 0.55f, 0, 0}, {1, 1, 0, 0}});
    diorama->camera = screens.camera;
    screens.diorama = Ref(diorama);
}

void BuildBoard(tivra::Scene& scene, GameProtoWorld& world, Match3Screens& screens) {
    const Tivra3PrimeCommon::BoardCamera boardCamera =
        Tivra3PrimeCommon::BuildBoardCamera(scene, 5.85f, Color::Hex(0x05142e));
    boardCamera.fit->options.size = 5.85f;
    boardCamera.fit->options.aspectPortraitMode = 540.0f / 1170.0f;
    // A portrait screen wider than the design (9:16, 3:4) closes in on the board by up to a fifth, which the
    // column's 1170 points have room for: the board then spans nearly the width of a 9:16 screen.
    boardCamera.fit->options.portraitZoomMax = 1.2f;
    // Closing in or drawing back pivots on the top of the board's frame, so that the frame's top keeps its share of
    // the screen's height: on a short 9:16 screen the board then stays clear of the multiplier's strip above it.
    boardCamera.fit->options.gameCenterPortraitMode = {0, kFrameTopInWorld, 0};
    // A landscape screen of 4:3 or wider has the room to stand the heads-up column beside the board; a squarer
    // one keeps the tall screen's column, the sky at its sides.
    boardCamera.fit->options.landscapeAbove = 1.32f;
    // The screens set the landscape framing for the shape of the screen (Match3Screens::RunModeChange).
    boardCamera.fit->options.aspectLandscapeMode = 540.0f / 1170.0f;
    boardCamera.fit->options.landscapeOffset = {0, 0, 0};
    boardCamera.fit->onModeChange = Tivra3PrimeCommon::WhileAlive(
        &screens, [](Match3Screens& s, Tivra3PrimeCommon::ScreenShape shape) { s.RunModeChange(shape); });
    world.camera = Ref(boardCamera.camera);
    world.camResize = Ref(boardCamera.fit);
    screens.camera = Ref(boardCamera.camera);
    screens.camResize = Ref(boardCamera.fit);

    BuildDiorama(scene, screens);

    tivra::SceneObject* board = scene.CreateObject("Board");
    world.boardRoot = Ref(board);
    auto* input = board->AddComponent<InputHandler>();
    auto* forwarder = board->AddComponent<Tivra3PrimeCommon::PointerForwarder>();
    forwarder->sink = Ref<Tivra3PrimeCommon::PointerSink>(input);
    board->AddComponent<tivra::BoxCollider2D>()->size = {20, 20};
    input->OnClick.push_back(Tivra3PrimeCommon::WhileAlive(&screens, [](Match3Screens& s) { s.OnBoardClick(); }));
    world.gemsWarehouse = Ref(board->AddComponent<GemsWarehouse>());
    world.blocksWarehouse = Ref(board->AddComponent<BlocksWarehouse>());
    world.VFXManager = Ref(board->AddComponent<BoardEffects>());
    world.VFXManager->pools = screens.pools;
    board->AddComponent<GemSwapAction>();
    board->AddComponent<SimpleMatchAction>();
    board->AddComponent<CascadeMessageScoreAction>();
    board->AddComponent<UpdateScoreAction>();
    board->AddComponent<LevelCompleteAction>();
    board->AddComponent<NoMoreMovesLeftExplodeAction>();
    board->AddComponent<NoMoreMovesLeftFillBoardAction>();
    board->AddComponent<TimesUpAction>();
    board->AddComponent<TooltipAction>();
    board->AddComponent<ReminderAction>();
    board->AddComponent<BoardIntroAction>();
    board->AddComponent<GemsFallAction>();
    board->AddComponent<HypercubeMatchAction>();
    board->AddComponent<HypercubeExplosionAction>();
    board->AddComponent<HypercubeXSpecialComboAction>();
    board->AddComponent<PowerGemMatchAction>();
    board->AddComponent<PowerGemExplosionAction>();
    board->AddComponent<PowerStarComboAction>();
    board->AddComponent<RocketGemMatchAction>();
    board->AddComponent<RocketGemExplosionAction>();
    board->AddComponent<StarGemMatchAction>();
    board->AddComponent<StarGemExplosionAction>();

    for (auto* which : {&screens.hintArrow, &screens.tooltipArrow}) {
        tivra::SceneObject* o = scene.CreateObject(which == &screens.hintArrow ? "HintArrow" : "TooltipArrow");
        auto* r = o->AddComponent<tivra::SpriteRenderer>();
        r->sprite = ArtLibrary::World(which == &screens.hintArrow ? "hint_arrow" : "hint_arrow_passive");
        r->sortingOrder = 40;
        o->AddComponent<ToolTipArrow>();
        o->SetActive(false);
        *which = Ref(r);
    }
    {
        // The dashed ring the legacy rules mark the hint's gem with, turning slowly.
        tivra::SceneObject* o = scene.CreateObject("Hint");
        auto* r = o->AddComponent<tivra::SpriteRenderer>();
        r->sprite = ArtLibrary::World("hint_ring");
        r->sortingOrder = 40;
        o->AddComponent<RotateZ>()->rotSpeed = 3;
        screens.hint = Ref(o->AddComponent<Hint>());
        o->SetActive(false);
    }

    // The finger that follows a held pointer over the board in the tools' own runs.
    tivra::SceneObject* finger = scene.CreateObject("PointyFingerCursor");
    auto* cursor = finger->AddComponent<PointyFingerCursor>();
    tivra::SceneObject* fingerPicture = finger->CreateChild("Cursor");
    auto* fingerSprite = fingerPicture->AddComponent<tivra::SpriteRenderer>();
    fingerSprite->sprite = ArtLibrary::World("pointer_hand");
    fingerSprite->sortingOrder = 60;
    fingerPicture->SetActive(false);
    cursor->cursorObject = Ref(fingerPicture);
}

tivra::SceneObject* BuildToolTip(tivra::SceneObject* parent);

// What the heads-up display's later steps read of the pieces the earlier ones built. It lives only while BuildHud
// runs, when everything it points at stands.
struct HudPlates {
    tivra::SceneObject* top = nullptr;
    tivra::SceneObject* clockSpot = nullptr;
    tivra::SceneObject* timeBlock = nullptr;
    tivra::SceneObject* scoreBlock = nullptr;
    tivra::SceneObject* strip = nullptr;
    tivra::SceneObject* blocks = nullptr;
    tivra::SceneObject* middle = nullptr;
    tivra::SceneObject* barFrame = nullptr;
    tivra::SceneObject* power = nullptr;
    tivra::SceneObject* powerTrack = nullptr;
    tivra::SceneObject* infoBar = nullptr;
    tivra::SceneObject* timerBottom = nullptr;
    tivra::SceneObject* endlessParty = nullptr;
    Ref<tivra::Image> levelFill;
    Ref<tivra::Image> powerFill;
    Ref<tivra::Label> bottomClock;
    Tivra3PrimeCommon::ScoreDisplay* scoreLandscape = nullptr;
};

// A score display on its spot, its label pulsing as scores arrive.
ScoreDisplay* AddScoreDisplay(Ui spot, const Ref<tivra::Label>& label) {
    auto* score = spot.Object()->AddComponent<ScoreDisplay>();
    score->label = label;
    score->flyoutTarget = Ref(spot.Object());
    auto* pulse = label->Owner().AddComponent<tivra::Animator>();
    pulse->controller = ScoreDisplay::BuildAnimation();
    score->flyoutScoreAnimator = Ref(pulse);
    return score;
}

// A clock's warnings and beats, on its label.
Ref<Timer> AddTimer(const Ref<tivra::Label>& label) {
    tivra::SceneObject& o = label->Owner();
    auto* anim = o.AddComponent<tivra::Animator>();
    anim->controller = Timer::BuildAnimation();
    auto* timer = o.AddComponent<Timer>();
    timer->txt_TimeLeft = label;
    timer->anim = Ref(anim);
    timer->TimeWarnings = {30, 10, 5, 4, 3, 2, 1};
    timer->CountdownStartSeconds = 5;
    return Ref(timer);
}

// The panel at the top: the clock, the level, the score and the prize meter.
void BuildTopPanel(Ui hud, Match3Screens& screens, HudPlates& plates) {
    Ui top = hud.Child("Top");
    top.At({0.5f, 1}, {0, -12}, {516, 150});
    top.Box(Panel(26));
    screens.topPanel = Ref(top.Object());
    Ui timeBlock = top.Child("Time");
    timeBlock.Rect().Stretch(22, 56, 330, 12);
    TextLabel(timeBlock, "Caption", "TIME", 16, kCaption, tivra::TextAlign::Left)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(0, 54, 0, 0);
    Ui clockSpot = timeBlock.Child("Clock");
    clockSpot.Rect().Stretch(0, 0, 0, 22);
    // Its own drawing layer, raised above the pause screen while it is open.
    screens.clockLayer = clockSpot.Add<tivra::Canvas>();
    screens.clock = Big(clockSpot, "Timer", "3:00", 46, Color::White(), Color::Hex(0xcfe4ff), tivra::TextAlign::Left);
    screens.timer = AddTimer(screens.clock);

    Ui levelBlock = top.Child("Level");
    levelBlock.Rect().Stretch(200, 56, 200, 12);
    screens.levelContainer = Ref(levelBlock.Object());
    TextLabel(levelBlock, "Caption", "LEVEL", 16, kCaption, tivra::TextAlign::Center)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(0, 54, 0, 0);
    Ui levelSpot = levelBlock.Child("Value");
    levelSpot.Rect().Stretch(0, 0, 0, 22);
    screens.level = Big(levelSpot, "Number", "1", 40, kGold, kGoldDeep);
    // A level reached: a gold ring swells from the number and sparks fly out all round.
    Ui levelUp = levelSpot.Child("LevelUpFX");
    levelUp.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    levelUp.Object()->SetAsFirstSibling();  // behind the number
    screens.fxLevelUp = levelUp.Add<HudBurst>();
    screens.fxLevelUp->options = {.sparks = 12,
                                  .life = 0.8f,
                                  .speedMin = 60,
                                  .speedMax = 110,
                                  .sparkSize = 26,
                                  .emitRadius = 26,
                                  .ringSize = 110,
                                  .colours = {kGold, Color::White(), Color::Hex(0xffb84a)}};

    Ui scoreBlock = top.Child("Score");
    scoreBlock.Rect().Stretch(300, 56, 22, 12);
    TextLabel(scoreBlock, "Caption", "SCORE", 16, kCaption, tivra::TextAlign::Right)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(0, 54, 0, 0);
    Ui scoreSpot = scoreBlock.Child("Value");
    scoreSpot.Rect().Stretch(0, 0, 0, 22);
    auto scoreLabel = Big(scoreSpot, "Points", "0", 46, Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Right);
    auto* score = AddScoreDisplay(scoreSpot, scoreLabel);
    score->UpdateScoreNow(0);
    screens.score = Ref(score);

    auto* prize = Tivra3PrimeCommon::BuildPrizeMeterBar(top, {.bottom = 12,
                                                              .top = 108,
                                                              .trackInset = 4,
                                                              .amountWidth = 120,
                                                              .radius = 10,
                                                              .trackTop = Color::Hex(0x0a1030),
                                                              .trackBottom = Color::Hex(0x141c48),
                                                              .fill = kGold,
                                                              .amountSize = 24,
                                                              .amount = Color::Hex(0x7dffb0)});
    screens.prizeMeter = Ref(prize);
    plates.top = top.Object();
    plates.clockSpot = clockSpot.Object();
    plates.timeBlock = timeBlock.Object();
    plates.scoreBlock = scoreBlock.Object();
}

// The level bar in the multiplier's panel, drawn in the bar's own units and fitted to the panel by the HUD: the
// bar between the wrapping mode's stage pips, its fill and the under-fill trailing it, the turbo mode's division
// marks and the check marks of the divisions passed.
void BuildLevelBar(Ui middle, HUD& hudBars, HudPlates& plates) {
    Ui spot = middle.Child("LevelBarSpot");
    spot.Rect().Stretch(14, 8, 14, 54);
    Ui units = spot.Child("Stages");
    units.At({0.5f, 0.5f}, {0, 0}, {HUD::kBarUnitsWidth, 32});
    units.Rect().pivot = {0.5f, 0.5f};
    hudBars.barUnits = Ref(units.Object()->GetComponent<tivra::RectTransform>());
    // The stages passed left of the bar and those to come right of it, a pip each.
    auto pipRow = [&](const char* name, float side, Color colour) {
        Ui row = units.Child(name);
        row.At({0.5f, 0.5f}, {side * 265, 0}, {0, 28});
        row.Rect().pivot = {side < 0 ? 0.0f : 1.0f, 0.5f};
        for (int i = 0; i < 6; ++i) {
            Ui pip = row.Child("Pip");
            const float centre = 10 + 20 * float(i) + 10;
            pip.At({side < 0 ? 0.0f : 1.0f, 0.5f}, {side < 0 ? centre : -centre, 0}, {22, 30});
            pip.Rect().pivot = {0.5f, 0.5f};
            auto dot = pip.Picture(ArtLibrary::Ui("fx_glow"), "Dot");
            dot->color = colour;
            dot->raycastTarget = false;
        }
        row.Object()->SetActive(false);
        return Ref(row.Object()->GetComponent<tivra::RectTransform>());
    };
    hudBars.PipsLeft = pipRow("PipsLeft", -1, Color::Hex(0x5ef2ff));
    hudBars.PipsRight = pipRow("PipsRight", 1, Color(1, 1, 1, 0.55f));
    Ui container = units.Child("LevelBar");
    container.At({0.5f, 0.5f}, {0, 0}, {400, 32});
    container.Rect().pivot = {0.5f, 0.5f};
    hudBars.progressBarContainer = Ref(container.Object()->GetComponent<tivra::RectTransform>());
    Ui frame = container.Child("Frame");
    frame.Rect().Stretch();
    frame.Box({.top = kTrackTop, .bottom = kTrackBottom, .radius = 16});
    hudBars.progressBarFrame = Ref(frame.Object()->GetComponent<tivra::RectTransform>());
    // The pale under-bar trails the bar by a second, so a charge shows how far it went.
    Ui barUnder = container.Child("UnderFill");
    barUnder.Rect().Stretch(4, 4, 4, 4);
    auto under = barUnder.Add<tivra::Image>();
    under->color = Color(1, 0.96f, 0.78f, 0.45f);
    under->fill = tivra::FillMethod::Horizontal;
    under->fillAmount = 0;
    under->raycastTarget = false;
    hudBars.progressBarUnderFill = under;
    Ui barFill = container.Child("Fill");
    barFill.Rect().Stretch(4, 4, 4, 4);
    auto fill = barFill.Add<tivra::Image>();
    fill->color = kGold;
    fill->fill = tivra::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    hudBars.progressBarFill = fill;
    // The turbo mode's divisions (five at most): a mark closing each, and a check mark on it once the bar has passed
    // it.
    for (int i = 0; i < 5; ++i) {
        Ui mark = container.Child("Divider");
        mark.At({0, 0.5f}, {0, 0}, {14, 44});
        mark.Rect().pivot = {0.5f, 0.5f};
        auto image = mark.Add<tivra::Image>();
        image->color = Color(1, 1, 1, 0.8f);
        image->raycastTarget = false;
        mark.Object()->SetActive(false);
        hudBars.progressBarDividers.push_back(image);
    }
    for (int i = 0; i < 5; ++i) {
        Ui check = container.Child("CheckMark");
        check.At({0, 0.5f}, {0, 0}, {64, 64});
        check.Rect().pivot = {0.5f, 0.5f};
        auto image = check.Add<tivra::Image>();
        image->sprite = ArtLibrary::Ui("check_mark");
        image->raycastTarget = false;
        check.Object()->SetLocalScale({0, 0, 1});
        check.Object()->SetActive(false);
        hudBars.progressBarCheckMarks.push_back(image);
    }
    plates.barFrame = frame.Object();
    plates.levelFill = fill;
}

// The strip under the panel: the gold blocks, the multiplier with the level bar, party time.
void BuildStrip(Ui hud, Match3Screens& screens, HUD& hudBars, HudPlates& plates) {
    // The strip under the panel: gold panels left, the multiplier and level bar in the middle, party time right.
    Ui strip = hud.Child("Strip");
    strip.At({0.5f, 1}, {0, -172}, {516, 74});
    screens.strip = Ref(strip.Object());
    Ui blocks = strip.Child("Blocks");
    blocks.At({0, 0.5f}, {8, 0}, {140, 70});
    blocks.Box(Panel(20));
    screens.blocksContainer = Ref(blocks.Object());
    // The gold panel's glow, the icon and the count of the panels left, shown where the bar counts them.
    Ui blockGlow = blocks.Child("IconGlow");
    blockGlow.At({0, 0.5f}, {-2, 0}, {70, 70});
    auto glow = blockGlow.Picture(ArtLibrary::Ui("fx_glow"), "Glow");
    glow->color = Color(1, 0.85f, 0.35f, 0.45f);
    glow->raycastTarget = false;
    hudBars.imgs_NonLegacyFX.push_back(glow);
    Ui blockIcon = blocks.Child("Icon");
    blockIcon.At({0, 0.5f}, {10, 0}, {46, 46});
    blockIcon.Picture(ArtLibrary::Ui("block_gold"), "Block")->raycastTarget = false;
    hudBars.BlocksIcon = Ref(blockIcon.Object());
    Ui blockCount = blocks.Child("Count");
    blockCount.Rect().Stretch(64, 6, 12, 6);
    hudBars.blocksLeftText = Big(blockCount, "Number", "0", 36, kGold, kGoldDeep, tivra::TextAlign::Left);
    Ui spawn = blocks.Child("SpawnTimer");
    spawn.Rect().Stretch(64, 6, 12, 58);
    spawn.Box({.top = Color::Hex(0x0a1030), .bottom = Color::Hex(0x141c48), .radius = 3});
    Ui spawnFillArea = spawn.Child("Fill");
    spawnFillArea.Rect().Stretch(1, 1, 1, 1);
    auto spawnFill = spawnFillArea.Add<tivra::Image>();
    spawnFill->color = kGold;
    spawnFill->fill = tivra::FillMethod::Horizontal;
    spawnFill->fillAmount = 0;
    spawnFill->raycastTarget = false;
    hudBars.spawnBlockTimerFill = spawnFill;
    hudBars.spawnBlockTimerContainer = Ref(spawn.Object());
    spawn.Object()->SetActive(false);
    blocks.Object()->SetActive(false);

    Ui middle = strip.Child("Multiplier");
    middle.At({0.5f, 0.5f}, {0, 0}, {180, 70});
    middle.Box(Panel(20));
    screens.multiplierPanel = Ref(middle.Object());
    Ui multSpot = middle.Child("Value");
    multSpot.Rect().Stretch(8, 20, 8, 4);
    screens.multiplier = Big(multSpot, "Text", "x1", 34, Color::Hex(0x9df0ff), Color::Hex(0x3a8cff));
    // A rising multiplier throws bright sparks upwards; a falling one lets dim ones drop.
    Ui multiplierUp = multSpot.Child("MultiplierUpFX");
    multiplierUp.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    multiplierUp.Object()->SetAsFirstSibling();  // behind the text
    screens.fxMultiplierUp = multiplierUp.Add<HudBurst>();
    screens.fxMultiplierUp->options = {.sparks = 10,
                                       .life = 0.6f,
                                       .speedMin = 60,
                                       .speedMax = 120,
                                       .direction = 90,
                                       .spread = 160,
                                       .gravity = 90,
                                       .sparkSize = 22,
                                       .emitRadius = 22,
                                       .colours = {Color::Hex(0x9df0ff), Color::White(), Color::Hex(0x7ee081)}};
    Ui multiplierDown = multSpot.Child("MultiplierDownFX");
    multiplierDown.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    multiplierDown.Object()->SetAsFirstSibling();
    screens.fxMultiplierDown = multiplierDown.Add<HudBurst>();
    screens.fxMultiplierDown->options = {.sparks = 8,
                                         .life = 0.6f,
                                         .speedMin = 30,
                                         .speedMax = 60,
                                         .direction = -90,
                                         .spread = 140,
                                         .gravity = 120,
                                         .sparkSize = 20,
                                         .emitRadius = 14,
                                         .colours = {Color::Hex(0x8a90a0), Color::Hex(0x5a6aa0)}};
    BuildLevelBar(middle, hudBars, plates);

    Ui party = strip.Child("Party");
    party.At({1, 0.5f}, {-8, 0}, {160, 70});
    party.Box({.top = Color::Hex(0xff5ac8),
               .bottom = Color::Hex(0x7a108f),
               .radius = 20,
               .borderWidth = 2,
               .border = Color(1, 0.8f, 1, 0.6f),
               .shadow = true});
    screens.partyContainer = Ref(party.Object());
    Ui partyText = party.Child("Counter");
    partyText.Rect().Stretch(8, 18, 8, 4);
    screens.partyCounter = Big(partyText, "Text", "0", 30, Color::White(), Color::Hex(0xffd0f0));
    // In the endless party time at the end the counter gives way to an endless sign.
    Ui endless = party.Child("Endless");
    endless.Rect().Stretch(8, 18, 8, 4);
    Big(endless, "Text", "\u221e", 30, Color::White(), Color::Hex(0xffd0f0));
    endless.Object()->SetActive(false);
    plates.endlessParty = endless.Object();
    Ui partyBar = party.Child("Bar");
    partyBar.Rect().Stretch(14, 8, 14, 54);
    auto partyFill = partyBar.Add<tivra::Image>();
    partyFill->color = Color::White();
    partyFill->fill = tivra::FillMethod::Horizontal;
    partyFill->raycastTarget = false;
    screens.partyFill = partyFill;
    party.Object()->SetActive(false);
    plates.strip = strip.Object();
    plates.blocks = blocks.Object();
    plates.middle = middle.Object();
}

// The row of shapes: the colours in play.
void BuildShapes(Ui hud, Match3Screens& screens) {
    Ui shapeRow = hud.Child("Shapes");
    shapeRow.At({0.5f, 0}, {0, 140}, {7 * 40 + 24, 48});
    shapeRow.Box(Panel(20));
    auto* display = shapeRow.Object()->AddComponent<ShapeDisplayUI>();
    for (int i = 0; i < 7; ++i) {
        Ui shape = shapeRow.Child("Shape");
        shape.At({0.5f, 0.5f}, {float(i - 3) * 40, 0}, {34, 34});
        // A colour out of play: its silhouette over a faint ring.
        Ui overlay = shape.Child("Out");
        overlay.At({0.5f, 0.5f}, {0, 0}, {42, 42});
        overlay.Rect().pivot = {0.5f, 0.5f};
        auto ring = overlay.Picture(ArtLibrary::Ui("fx_glow"), "Ring");
        ring->color = Color(0.75f, 0.8f, 0.95f, 0.55f);
        ring->raycastTarget = false;
        overlay.Object()->SetActive(false);
        display->allGemColorsGlowShapes.push_back(Ref(overlay.Object()));
        // The skin's gem, from its bundle once the assets are ready.
        auto picture = shape.Picture(nullptr, "Picture");
        picture->raycastTarget = false;
        display->allGemColorsShapes.push_back(picture);
    }
    screens.shapeDisplay = Ref(display);
    shapeRow.Object()->SetActive(false);
}

// Over the whole view: the tooltips, the glows and the messages over the board.
void BuildBoardOverlays(Ui canvas, Match3Screens& screens) {
    // The tooltips, over the whole view: each opens at its anchor, on the board or in the heads-up display.
    Ui tips = canvas.Child("Tooltips");
    tips.Rect().Stretch();
    auto hints = tips.Add<Tivra3PrimeCommon::HintFXManager>();
    hints->pools = screens.pools;
    hints->template_ToolTip =
        TivProto::MakePrefab("ToolTip", [](tivra::SceneObject* parent) { return BuildToolTip(parent); });
    screens.hintFX = hints;

    Ui glowLayer = canvas.Child("Glows");
    glowLayer.Rect().Stretch();
    auto glows = glowLayer.Add<GapMaskGlowsUI>();
    glows->slate = Ref(glowLayer.Object());
    glows->glowTemplate = ArtLibrary::Ui("fx_glow");
    glows->screens = Ref(&screens);
    // A glow speeds up on its way, shows at once and fades a little as it lands, and grows out of nothing past its
    // size to shrink into its target.
    glows->moveCurve =
        tivra::AnimationCurve({{.time = 0, .value = 0, .outTangent = 0}, {.time = 1, .value = 1, .inTangent = 2}});
    glows->alphaCurve =
        tivra::AnimationCurve({{.time = 0, .value = 1}, {.time = 0.8f, .value = 1}, {.time = 1, .value = 0.6f}});
    glows->scaleCurve = tivra::AnimationCurve({{.time = 0, .value = 0.05f, .outTangent = 3.6f},
                                               {.time = 0.5f, .value = 1.25f},
                                               {.time = 1, .value = 0.05f, .inTangent = -3.6f}});
    screens.gapMaskGlows = glows;

    // Messages over the board: over the column's middle on a tall screen, and on a wide one over the board, whose
    // centre stands half the column's width right of the screen's centre.
    Ui messages = canvas.Child("BoardMessages");
    messages.Rect().anchorMin = {0.5f, 0};
    messages.Rect().anchorMax = {0.5f, 1};
    messages.Rect().sizeDelta = {540, 0};
    screens.boardMessages = Ref(messages.Object());
    Ui messagesLandscape = canvas.Child("BoardMessagesLandscape");
    messagesLandscape.Rect().anchorMin = {0.5f, 0};
    messagesLandscape.Rect().anchorMax = {0.5f, 1};
    messagesLandscape.Rect().sizeDelta = {1000, 0};
    messagesLandscape.Rect().anchoredPosition = {699.0f / 2, 0};
    Transfer(messages, messagesLandscape, screens);
    screens.OnBoardMessage = MakeBanner(messages, "BoardMessage", {0, 10}, {520, 200}, 64);
    screens.OnBoardMessageCountdown = MakeBanner(messages, "Countdown", {0, 10}, {300, 200}, 120);
    screens.uiMessage = MakeBanner(messages, "HudMessage", {0, 330}, {520, 110}, 44);
    screens.scoreMessageCallout = MakeBanner(messages, "Callout", {0, -340}, {520, 80}, 36);
}

// A score fly-out: the points in heavy type with a dark outline, a soft glow behind them for a bonus. It eases out
// of where it was won and into the score as it flies.
TivProto::PrefabPtr ScoreFlyoutTemplate(const std::string& name) {
    return TivProto::MakePrefab(name, [name](tivra::SceneObject* parent) {
        Ui root = Ui(parent).Child(name);
        root.Rect().anchorMin = root.Rect().anchorMax = {0, 0};
        root.Rect().sizeDelta = {220, 64};
        root.Add<tivra::CanvasGroup>()->blocksRaycasts = false;
        Ui glow = root.Child("Bonus");
        glow.At({0.5f, 0.5f}, {0, 0}, {200, 120});
        auto picture = glow.Picture(ArtLibrary::Ui("fx_glow"), "Glow");
        picture->Owner().GetComponent<tivra::RectTransform>()->Stretch();
        picture->color = Color(0.55f, 1, 0.55f, 0.55f);
        picture->raycastTarget = false;
        Ui words = root.Child("Text");
        words.Rect().Stretch();
        auto* label = words.Object()->AddComponent<tivra::Label>();
        label->style.family = "League Spartan";
        label->style.weight = tivra::FontWeight::Black;
        label->style.size = 40;
        label->style.align = tivra::TextAlign::Center;
        label->style.valign = tivra::TextVAlign::Middle;
        label->style.wrap = false;
        label->effects.outlineWidth = 3;
        label->effects.outlineColor = Color::Hex(0x0b2a24);
        label->effects.shadow = true;
        label->raycastTarget = false;
        auto* animator = root.Object()->AddComponent<tivra::Animator>();
        animator->controller = ScoreFlyout::BuildAnimation();
        auto* flyout = root.Object()->AddComponent<ScoreFlyout>();
        flyout->text = Ref(label);
        flyout->fxBonus = Ref(glow.Object());
        flyout->xCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
        // Slow to leave, quick to land: the points lift off and arc into the score.
        flyout->yCurve = tivra::AnimationCurve();
        flyout->yCurve.AddKey({.time = 0, .value = 0, .outTangent = 0});
        flyout->yCurve.AddKey({.time = 1, .value = 1, .inTangent = 2});
        return root.Object();
    });
}

// The fly-outs draw on a layer over the heads-up display; the skin's templates make them.
void BuildScoreFlyouts(Ui canvas, GameProtoWorld& world) {
    Ui layer = canvas.Child("Flyouts");
    layer.Rect().Stretch();
    world.skin.FlyoutPositiveTemplate = ScoreFlyoutTemplate("FlyoutPositive");
    world.skin.FlyoutNegativeTemplate = ScoreFlyoutTemplate("FlyoutNegative");
    if (BoardEffects* fx = world.VFXManager.TryGet()) {
        fx->flyoutLayer = Ref(layer.Object());
    }
}

// The bottom row: the hint, the powerup meter with its skill bar and button, and the settings.
void BuildPowerRow(Ui hud, Match3Screens& screens, HUD& hudBars, HudPlates& plates) {
    // The bottom row: the hint, the powerup meter with its button, and the settings.
    screens.hintButton = Button(hud, "HintSpot", "Hint", false, {0, 0}, {16, 44}, {128, 76});
    screens.settingsButton = Button(hud, "SettingsSpot", "Pause", false, {1, 0}, {-16, 44}, {128, 76});
    Ui power = hud.Child("PowerUp");
    power.At({0.5f, 0}, {0, 34}, {224, 96});
    power.Box(Panel(24));
    screens.powerUpMeterContainer = Ref(power.Object());
    Ui powerTrack = power.Child("Track");
    powerTrack.Rect().Stretch(84, 36, 16, 36);
    powerTrack.Box({.top = kTrackTop, .bottom = kTrackBottom, .radius = 10});
    Ui powerFillArea = powerTrack.Child("Fill");
    powerFillArea.Rect().Stretch(2, 2, 2, 2);
    auto powerFill = powerFillArea.Add<tivra::Image>();
    powerFill->color = kPowerFill;
    powerFill->fill = tivra::FillMethod::Horizontal;
    powerFill->fillAmount = 0;
    powerFill->raycastTarget = false;
    hudBars.powerUpMeterFill = powerFill;
    // The skill bar over the meter: a shimmer for each charge, and five glows and a ring that pulse when it is full.
    Ui barAnim = powerTrack.Child("SkillBar");
    barAnim.Rect().Stretch();
    Ref<SkillBar> bar = barAnim.Add<SkillBar>();
    Ref<SkillBarAnimEvents> barEvents = barAnim.Add<SkillBarAnimEvents>();
    barEvents->skillBar = bar;
    bar->animCon = Ref(barAnim.Object());
    Ui ring = barAnim.Child("ReadyRing");
    ring.Rect().Stretch(-18, -16, -18, -16);
    auto ringImage = ring.Add<tivra::Image>();
    ringImage->sprite = ArtLibrary::Ui("fx_glow");
    ringImage->color = Color(0.6f, 1, 0.8f, 0);
    ringImage->raycastTarget = false;
    bar->readyRing = ringImage;
    ring.Object()->SetActive(false);
    Ui shimmer = barAnim.Child("Shimmer");
    shimmer.At({0, 0.5f}, {0, 0}, {40, 34});
    shimmer.Rect().pivot = {0.5f, 0.5f};
    auto shimmerImage = shimmer.Add<tivra::Image>();
    shimmerImage->sprite = ArtLibrary::Ui("fx_glow");
    shimmerImage->raycastTarget = false;
    bar->shimmer = shimmerImage;
    shimmer.Object()->SetActive(false);
    for (int i = 0; i < 5; ++i) {
        Ui glow = barAnim.Child("PreviewGlow");
        glow.At({(float(i) + 0.5f) / 5, 0.5f}, {0, 0}, {26, 26});
        glow.Rect().pivot = {0.5f, 0.5f};
        auto g = glow.Picture(ArtLibrary::Ui("fx_glow"), "Picture");
        g->raycastTarget = false;
        bar->powerupPreviewGlows.push_back(g);
        g->Owner().SetActive(false);
    }
    hudBars.skillBar = bar;
    TextLabel(power, "Caption", "POWER", 16, kCaption, tivra::TextAlign::Left)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(88, 62, 10, 10);
    Ui buttonSpot = power.Child("ButtonSpot");
    buttonSpot.At({0, 0.5f}, {8, 0}, {72, 72});
    buttonSpot.Box({.top = Color::Hex(0x3ad08a),
                    .bottom = Color::Hex(0x0a6a4a),
                    .radius = 36,
                    .borderWidth = 3,
                    .border = Color(1, 1, 1, 0.7f),
                    .shadow = true});
    auto powerButton = buttonSpot.Add<tivra::Button>();
    powerButton->label = "Powerup";
    powerButton->interactable = false;
    hudBars.powerUpButton = powerButton;
    Ui icon = buttonSpot.Child("Icon");
    icon.At({0.5f, 0.5f}, {0, 0}, {48, 48});
    // The chosen powerup's icon, shown once the meter first fills.
    hudBars.powerUpButtonImage = icon.Picture(ArtLibrary::Ui("icon_upgrade"), "Icon");
    hudBars.powerUpButtonImage->raycastTarget = false;
    hudBars.powerUpButtonImage->Owner().SetActive(false);
    plates.power = power.Object();
    plates.powerTrack = powerTrack.Object();
    plates.powerFill = powerFill;
}

// The colour groups the schemes tint.
void TintGroups(Match3Screens& screens, HUD& hudBars, const HudPlates& plates) {
    Ui top(plates.top), strip(plates.strip), blocks(plates.blocks), middle(plates.middle);
    Ui barFrame(plates.barFrame), power(plates.power), powerTrack(plates.powerTrack), clockSpot(plates.clockSpot);
    const Ref<tivra::Image> levelFill = plates.levelFill, powerFill = plates.powerFill;
    // The colour groups the schemes tint: the top panel, the strip's panels, the level bar, the powerup meter and
    // the clock. A panel takes a colour at its top and half of it at its bottom.
    auto group = [](Ui at, std::vector<Ref<tivra::Renderer>> cover, Color coverBase,
                    std::vector<Ref<tivra::Renderer>> backing = {}, Color backingBase = Color::White()) {
        Ref<HudColorSystem> g = at.Add<HudColorSystem>();
        g->coverImages = std::move(cover);
        g->CoverBaseColor = coverBase;
        g->backingImages = std::move(backing);
        g->BackingBaseColor = backingBase;
        return g;
    };
    auto box = [](Ui at) { return Ref<tivra::Renderer>(at.Object()->GetComponent<tivra::RoundedBox>()); };
    hudBars.upperHudColors = group(top, {box(top)}, kPanelTop);
    hudBars.upperHudAltColors = group(strip, {box(blocks), box(middle)}, kPanelTop);
    hudBars.lowerHudColors =
        group(barFrame, {Ref<tivra::Renderer>(levelFill.TryGet())}, kGold, {box(barFrame)}, kTrackTop);
    hudBars.skillBarColors =
        group(power, {Ref<tivra::Renderer>(powerFill.TryGet())}, kPowerFill, {box(powerTrack)}, kTrackTop);
    hudBars.timerWingColors = group(clockSpot, {Ref<tivra::Renderer>(screens.clock.TryGet())}, Color::White());
}

// The powerup reminder and its pointer, and the wide screen's score bar and clock beside the board.
void BuildHudAside(Ui hud, Match3Screens& screens, HudPlates& plates) {
    // The powerup reminder.
    Ui reminder = hud.Child("Reminder");
    reminder.At({0.5f, 0}, {0, 228}, {420, 80});
    reminder.Box(Panel(18));
    screens.reminderText = TextLabel(reminder, "Text", "", 22, Color::White(), tivra::TextAlign::Center);
    screens.reminderText->Owner().GetComponent<tivra::RectTransform>()->Stretch(12, 6, 12, 6);
    reminder.Add<tivra::CanvasGroup>();
    screens.reminder = Ref(reminder.Object());
    reminder.Object()->SetActive(false);
    Ui pointer = hud.Child("Pointer");
    pointer.At({0.5f, 0}, {70, 130}, {70, 86});
    pointer.Picture(ArtLibrary::Ui("pointer_hand"), "Hand")->raycastTarget = false;
    screens.pointer = Ref(pointer.Object());
    pointer.Object()->SetActive(false);

    // The frame's half of the display beside the board on a wide screen: the score's information bar in the
    // column's middle and the clock at its foot, over the hint and pause buttons. Hidden until the frame shows them.
    Ui infoBar = hud.Child("InfoBarLandscape");
    infoBar.At({0.5f, 0.5f}, {0, 60}, {420, 140});
    infoBar.Box(Panel(26));
    TextLabel(infoBar, "Caption", "SCORE", 18, kCaption, tivra::TextAlign::Center)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(0, 96, 0, 14);
    Ui infoScore = infoBar.Child("Value");
    infoScore.Rect().Stretch(16, 14, 16, 40);
    auto* scoreLandscape =
        AddScoreDisplay(infoScore, Big(infoScore, "Points", "0", 64, Color::Hex(0xfff1a6), kGoldDeep));
    scoreLandscape->UpdateScoreNow(0);
    infoBar.Object()->SetActive(false);
    Ui timerBottom = hud.Child("TimerBottom");
    timerBottom.At({0.5f, 0}, {0, 210}, {300, 110});
    timerBottom.Box(Panel(26));
    TextLabel(timerBottom, "Caption", "TIME", 18, kCaption, tivra::TextAlign::Center)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(0, 72, 0, 10);
    // The plate's own drawing layer, raised above the pause screen like the top clock's.
    screens.clockLayerLandscape = timerBottom.Add<tivra::Canvas>();
    Ui bottomClock = timerBottom.Child("Clock");
    bottomClock.Rect().Stretch(12, 10, 12, 34);
    auto bottomClockLabel = Big(bottomClock, "Timer", "3:00", 58, Color::White(), Color::Hex(0xcfe4ff));
    AddTimer(bottomClockLabel);
    timerBottom.Object()->SetActive(false);
    plates.infoBar = infoBar.Object();
    plates.timerBottom = timerBottom.Object();
    plates.bottomClock = bottomClockLabel;
    plates.scoreLandscape = scoreLandscape;
}

void BuildHud(Ui canvas, Match3Screens& screens) {
    Ui hud = canvas.Child("Hud");
    hud.Rect().anchorMin = {0.5f, 0};
    hud.Rect().anchorMax = {0.5f, 1};
    hud.Rect().sizeDelta = {540, 0};
    screens.hudRoot = Ref(hud.Object());
    hud.Add<tivra::CanvasGroup>();  // its "Clear" fades it at the end
    // On a wide screen the column stands at the left edge, beside the board.
    Ui hudLandscape = canvas.Child("HudLandscape");
    // A quarter larger there: 1170 points high once scaled, its middle at the margin plus half its width.
    hudLandscape.Rect().anchorMin = hudLandscape.Rect().anchorMax = {0, 0.5f};
    hudLandscape.Rect().sizeDelta = {540, 1170 / 1.25f};
    hudLandscape.Rect().anchoredPosition = {12 + 1.25f * 270, 0};
    hudLandscape.Object()->SetLocalScale(1.25f);
    Transfer(hud, hudLandscape, screens);

    // The display's bars, meters and colour groups, and its animation: the bar's charges, the spawn timer's beat.
    Ref<HUD> hudBars = hud.Add<HUD>();
    screens.hud = hudBars;
    HudPlates plates;
    BuildTopPanel(hud, screens, plates);
    BuildStrip(hud, screens, *hudBars, plates);
    BuildShapes(hud, screens);
    BuildBoardOverlays(canvas, screens);
    BuildPowerRow(hud, screens, *hudBars, plates);
    TintGroups(screens, *hudBars, plates);
    auto* anim = hud.Object()->AddComponent<tivra::Animator>();
    anim->unscaledTime = false;
    anim->controller = HUD::BuildAnimation("Strip/Multiplier/LevelBarSpot/Stages/LevelBar", "Strip/Blocks/SpawnTimer");
    hudBars->anim = Ref(anim);
    BuildHudAside(hud, screens, plates);
    if (GameProtoWorld* w = screens.world.TryGet()) {
        w->frameTexts = {.infoBarObject = Ref(plates.scoreBlock),
                         .infoBarObjectLandscape = Ref(plates.infoBar),
                         .timerTopObject = Ref(plates.timeBlock),
                         .timerBottomObject = Ref(plates.timerBottom),
                         .timerTop = screens.clock,
                         .timerBottom = plates.bottomClock,
                         .scoreDisplay = screens.score,
                         .scoreDisplayLandscape = Ref(plates.scoreLandscape),
                         .roundNumberText = screens.level,
                         .txtScoreMultiplier = screens.multiplier,
                         .infiniteHpertimeObjects = {Ref(plates.endlessParty)},
                         .progressBarFill = hudBars->progressBarFill,
                         .blocksLeftParent = screens.blocksContainer};
    }
    hud.Object()->SetActive(false);
}

void BuildStartScreen(Ui canvas, Match3Screens& screens) {
    Ui start = canvas.Child("Start");
    start.Rect().anchorMin = {0.5f, 0};
    start.Rect().anchorMax = {0.5f, 1};
    start.Rect().sizeDelta = {540, 0};
    screens.startScreen = Ref(start.Object());
    // Under everything else of the screen, the whole of it takes a first tap.
    Ui anywhere = start.Child("Anywhere");
    anywhere.Rect().Stretch();
    anywhere.Add<tivra::Image>()->color = Color::Clear();
    screens._anywhereButton = anywhere.Add<tivra::Button>();
    anywhere.Object()->SetAsFirstSibling();
    Ui gems = start.Child("Gems");
    gems.At({0.5f, 0.5f}, {0, 250}, {460, 200});
    Ui logo = start.Child("LogoSpot");
    logo.At({0.5f, 0.5f}, {0, 20}, {480, 220});
    const Vec2 at[] = {{-160, -20}, {-80, 40}, {0, 70}, {80, 40}, {160, -20}, {-40, -50}, {40, -50}};
    for (int i = 0; i < 7; ++i) {
        Ui g = gems.Child("Gem");
        g.At({0.5f, 0.5f}, at[i], {96, 96});
        // The skin's gem, from its bundle once the assets are ready.
        auto picture = g.Picture(nullptr, "Picture");
        picture->raycastTarget = false;
        screens.startGems.push_back(picture);
        g.Object()->SetLocalRotation(tivra::AngleAxis(float(i * 11 - 30), {0, 0, 1}));
        // Each time the start screen shows, the gems fly out of the logo to their places, fading in, and then float
        // about them.
        auto* drift = g.Object()->AddComponent<SimpleMovement>();
        drift->moveRange = {8, 10};
        drift->addRotation = 12;
        drift->speed = 1.1f + 0.13f * float(i);
        drift->StartTarget = Ref(&logo.Rect());
        drift->flyInTime = 0.6f;
        drift->fadeTime = 0.4f;
    }
    screens.startSpots.gems = Ref(gems.Object());
    screens.logo = logo.Picture(ArtLibrary::Ui("logo_jwl"), "Logo");
    screens.logo->raycastTarget = false;
    screens.startSpots.logo = Ref(logo.Object());
    screens.playButton = Button(start, "PlaySpot", "PLAY", true, {0.5f, 0.27f}, {0, 0}, {330, 96});
    screens.howToPlayButton =
        Button(start, "HowToPlaySpot", "How to play", false, {0.5f, 0.165f}, {-106, 0}, {204, 76});
    screens.startSettingsButton = Button(start, "SettingsSpot", "Settings", false, {0.5f, 0.165f}, {108, 0}, {204, 76});
    screens.howToWinButton = Button(start, "HowToWinSpot", "How to win", false, {0.5f, 0.085f}, {0, 0}, {204, 68});
    auto spot = [](const Ref<tivra::Button>& b) { return Ref(b->Owner().Parent()); };
    screens.startSpots.play = spot(screens.playButton);
    screens.startSpots.howToPlay = spot(screens.howToPlayButton);
    screens.startSpots.settings = spot(screens.startSettingsButton);
    screens.startSpots.howToWin = spot(screens.howToWinButton);
    Ui badge = Ui(screens.howToWinButton->Owner().Parent()).Child("Badge");
    badge.At({1, 1}, {10, 12}, {56, 26});
    badge.Box({.top = Color::Hex(0x3ad08a), .bottom = Color::Hex(0x16a060), .radius = 13, .shadow = true});
    TextLabel(badge, "Text", "NEW", 16, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::ExtraBold);
    screens.howToWinBadge = Ref(badge.Object());
    start.Object()->SetActive(false);
}

// The tooltip bubble: a cream frame over a small turned square that points at its anchor.
tivra::SceneObject* BuildToolTip(tivra::SceneObject* parent) {
    Ui root(parent->CreateChild("ToolTip"));
    root.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* tip = root.Object()->AddComponent<Tivra3PrimeCommon::UIToolTip>();
    tip->options.mainCameraByDefault = true;
    tip->group = root.Add<tivra::CanvasGroup>();
    auto* animator = root.Object()->AddComponent<tivra::Animator>();
    animator->controller = Tivra3PrimeCommon::UIToolTip::MakeController();
    animator->unscaledTime = true;
    tip->animator = Ref(animator);
    Ui mirror = root.Child("Mirror");
    mirror.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    tip->obj_Mirror = Ref(mirror.Object());
    Ui arrow = mirror.Child("Arrow");
    arrow.At({0.5f, 0.5f}, {0, 24}, {24, 24});
    arrow.Box({.top = Color::Hex(0xfff4d6),
               .bottom = Color::Hex(0xfff4d6),
               .radius = 3,
               .borderWidth = 2.5f,
               .border = Color::Hex(0x8a5a14)});
    arrow.Object()->SetLocalRotation(tivra::AngleAxis(45, {0, 0, 1}));
    Ui holder = mirror.Child("FrameHolder");
    holder.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    tip->obj_ToolTipFrameHolder = Ref(holder.Object());
    Ui frame = holder.Child("Frame");
    frame.At({0.5f, 0.5f}, {0, 0}, {440, 86});
    frame.Rect().pivot = {0.5f, 0};
    frame.Box({.top = Color::Hex(0xfff4d6),
               .bottom = Color::Hex(0xf1d9a6),
               .radius = 18,
               .borderWidth = 2.5f,
               .border = Color::Hex(0x8a5a14),
               .shadow = true});
    tip->obj_ToolTipFrame = Ref(&frame.Rect());
    tip->txt_ToolTip =
        TextLabel(frame, "Text", "", 20, Color::Hex(0x3a1e06), tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    tip->txt_ToolTip->Owner().GetComponent<tivra::RectTransform>()->Stretch(16, 8, 16, 8);
    return root.Object();
}

// A glowing outline that fits any rectangle.
void OutlineFrame(Ui spot) {
    auto frame = spot.Add<tivra::Image>();
    frame->sprite = ArtLibrary::Ui("tour_frame");
    frame->type = tivra::SpriteDrawMode::Sliced;
    frame->raycastTarget = false;
}

void BuildTour(Ui canvas, Match3Screens& screens) {
    Ui tour = canvas.Child("Tour");
    tour.Rect().Stretch();
    auto* gameTour = tour.Object()->AddComponent<GameTour>();
    gameTour->ui = Ref(&screens);
    screens.gameTour = Ref(gameTour);
    auto dim = tour.Add<tivra::Image>();
    dim->color = Color(0, 0, 0.05f, 0.75f);
    gameTour->dimImage = Ref(dim);
    Ui highlight = tour.Child("Highlight");
    highlight.At({0, 0}, {270, 585}, {200, 100});
    OutlineFrame(highlight);
    gameTour->highlightGroup = Ref(highlight.Add<tivra::CanvasGroup>());
    gameTour->highlightTransform = Ref(highlight.Object());
    // A ring for each gold block: a board's worth made ahead, more on demand.
    gameTour->highlightTemplate = [parent = Ref(tour.Object())]() -> tivra::SceneObject* {
        if (!parent) {
            return nullptr;
        }
        return tivra::Instantiate([&] {
            Ui h = Ui(parent.TryGet()).Child("BlockHighlight");
            h.At({0, 0}, {0, 0}, {50, 50});
            OutlineFrame(h);
            h.Add<tivra::CanvasGroup>();
            h.Add<TourHighlight>();
            h.Object()->SetActive(false);
            return h.Object();
        });
    };
    for (int i = 0; i < 24; ++i) {
        gameTour->highlightPoolRefs.emplace_back(gameTour->highlightTemplate());
    }
    Ui pointer = tour.Child("Pointer");
    pointer.At({0, 0}, {0, 0}, {90, 110});
    pointer.Picture(ArtLibrary::Ui("pointer_hand"), "Hand")->raycastTarget = false;
    gameTour->pointerTransform = Ref(pointer.Object());
    pointer.Object()->SetActive(false);
    Ui box = tour.Child("TextBox");
    box.At({0, 0}, {270, 585}, {400, 100});
    box.Box(Panel(20));
    gameTour->text =
        TextLabel(box, "Text", "", 21, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    gameTour->text->Owner().GetComponent<tivra::RectTransform>()->Stretch(14, 8, 14, 8);
    gameTour->textGroup = Ref(box.Add<tivra::CanvasGroup>());
    gameTour->textTransform = Ref(box.Object());
    Ui buttons = tour.Child("Buttons");
    buttons.At({0.5f, 0}, {0, 150}, {500, 80});
    // On a wide screen the buttons stand in the heads-up column, clear of the board.
    Ui buttonsLandscape = tour.Child("ButtonsLandscape");
    buttonsLandscape.Rect().anchorMin = buttonsLandscape.Rect().anchorMax = {0, 0.5f};
    buttonsLandscape.Rect().anchoredPosition = {12 + 1.25f * 270, -40};
    buttonsLandscape.Rect().sizeDelta = {500, 80};
    buttonsLandscape.Object()->SetLocalScale(1.25f);
    Transfer(buttons, buttonsLandscape, screens);
    gameTour->skipAllButton = Button(buttons, "SkipSpot", "Skip All", false, {0, 0.5f}, {20, 0}, {190, 70});
    gameTour->nextButton = Button(buttons, "NextSpot", "Next", true, {1, 0.5f}, {-20, 0}, {190, 70});
    tour.Object()->SetActive(false);
}

// The plain help screen: the game in a few lines over a shade, closed by its corner button or by OK.
void BuildHelpScreen(Ui canvas, Match3Screens& screens) {
    Ui help = canvas.Child("Help");
    help.Rect().Stretch();
    auto shade = help.Add<tivra::Image>();
    shade->color = Color(0, 0, 0, 0.6f);
    Ui panel = help.Child("Panel");
    panel.At({0.5f, 0.5f}, {0, 0}, {470, 480});
    panel.Box(Panel(26));
    TextLabel(panel, "Title", "HELP", 34, kGold, tivra::TextAlign::Center, tivra::FontWeight::Black)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(20, 400, 20, 24);
    TextLabel(panel, "Body",
              "Drag a gem onto a neighbour to swap them. Three or more of a colour in a row clear and score; four or "
              "more make special gems.\n\nFill the power meter for a powerup, and score all you can before the "
              "clock runs out.",
              21, Color(1, 1, 1, 0.92f), tivra::TextAlign::Center)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(28, 120, 28, 90);
    auto* screen = help.Object()->AddComponent<HelpScreen>();
    Ui corner = panel.Child("CloseSpot");
    corner.At({1, 1}, {-8, -8}, {64, 64});
    auto x = corner.SecondaryButton("X");
    x->label = "Close";
    x->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    screen->closeButtons.push_back(x);
    screen->closeButtons.push_back(Button(panel, "OkSpot", "OK", true, {0.5f, 0}, {0, 28}, {200, 70}));
    screen->WireButtons();
    screens.helpScreen = Ref(screen);
    help.Object()->SetActive(false);
}

// The game's side of the settings panel: its title and message, its two clocks (one at a time, in the middle), the
// pause-state lines that show where the player may pause, and the volume switches' pictures of on and off.
void BuildSettingsScreen(Match3Screens& screens) {
    Tivra3PrimeCommon::SettingsScreen* common = screens.settings.TryGet();
    if (!common) {
        return;
    }
    auto* game = common->Owner().AddComponent<SettingsScreen>();
    game->screen = Ref(common);
    game->titleText = common->title;
    game->messageText = common->body;
    game->inMenuTimer = screens.inMenuTimer;
    if (tivra::Label* pause = common->pauseClock.TryGet()) {
        auto* timer = pause->Owner().AddComponent<InMenuTimer>();
        timer->timerText = Ref(pause);
        game->pauseTimer = Ref(timer);
    }
    if (tivra::SceneObject* side = common->pauseClockSide.TryGet()) {
        side->GetComponent<tivra::RectTransform>()->Stretch();
    }
    if (tivra::SceneObject* panelObject = common->panel.TryGet()) {
        Ui block = Ui(panelObject).Child("PauseState");
        block.Column({.gap = 4});
        game->txt_PauseTitle = block.Text("GAME PAUSED", 22);
        game->txt_PauseBody = block.Text("When pause time expires, game timer will resume.", 16);
        game->txt_NotPausedBody = block.Text("Your game is still running.", 16);
        for (tivra::Label* l :
             {game->txt_PauseTitle.TryGet(), game->txt_PauseBody.TryGet(), game->txt_NotPausedBody.TryGet()}) {
            l->style.align = tivra::TextAlign::Center;
        }
        if (tivra::SceneObject* clocks = common->clocks.TryGet()) {
            block.Object()->SetSiblingIndex(clocks->SiblingIndex() + 1);
        }
        block.Object()->SetActive(false);
        game->PauseHandlerParent = Ref(block.Object());
    }
    // Each volume switch shows a sounding picture while on and a silent one while off, at the end of its caption.
    auto groups = [](tivra::Toggle* toggle, const char* on, const char* off) -> Ref<ToggleExtention> {
        if (!toggle) {
            return {};
        }
        auto* extention = toggle->Owner().AddComponent<ToggleExtention>();
        extention->toggle = Ref(toggle);
        Ui row(&toggle->Owner());
        for (const char* picture : {on, off}) {
            Ui spot = row.Child(picture);
            spot.At({1, 0.5f}, {-12, 0}, {26, 26});
            spot.Picture(ArtLibrary::Ui(picture))->raycastTarget = false;
            (picture == on ? extention->onGroup : extention->offGroup).push_back(Ref(spot.Object()));
        }
        return Ref(extention);
    };
    game->soundToggleGroups = groups(common->soundToggle.TryGet(), "icon_sound_on", "icon_sound_off");
    game->musicToggleGroups = groups(common->musicToggle.TryGet(), "icon_music_on", "icon_music_off");
    screens.settingsScreen = Ref(game);
}

void BuildScreens(Ui canvas, Match3Screens& screens) {
    screens.howToPlay = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(
        canvas, {.size = {490, 700}, .pageSound = "SoundGeneralButtonTap1", .hidePreviousOnFirstPage = true}));
    screens.howToWin = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(
        canvas, {.size = {490, 700}, .pageSound = "SoundGeneralButtonTap1", .hidePreviousOnFirstPage = true}));
    screens.howToPlayScreen = Ref(HowToPlay::Attach(*screens.howToPlay, HowToPlayPageSets(), false));
    screens.howToWinScreen = Ref(HowToPlay::Attach(*screens.howToWin, HowToWinPageSets(), true));
    screens.settings = Ref(Tivra3PrimeCommon::SettingsScreen::Build(
        canvas, {.reducedEffectsSwitch = false,
                 .effectsCaption = "Shine effects",
                 .pauses = false,
                 .runningBody = SettingsScreen::EvenLines(SettingsScreen::GetMessage(0)),
                 .runningClock = true,
                 .runningTitle = SettingsScreen::GetTitle(0),
                 .hapticsWarningWhenUnavailable = true,
                 .fullEffectsKey = "VfxSetting",
                 .endGameSound = "SoundSettingsMenuClose"}));
    // The build's name reads at the family's smallest size, 15 points rather than the shared 13 (a name too long
    // for the line still shrinks to fit it).
    if (tivra::Label* clock = screens.settings ? screens.settings->gameClock.TryGet() : nullptr) {
        auto* copy = clock->Owner().AddComponent<InMenuTimer>();
        copy->timerText = Ref(clock);
        screens.inMenuTimer = Ref(copy);
    }
    if (Tivra3PrimeCommon::SettingsScreen* settings = screens.settings.TryGet(); settings && settings->buildLabel) {
        settings->buildLabel->style.size = 15;
    }
    BuildSettingsScreen(screens);
    Tivra3PrimeCommon::EndScreenOptions end;
    end.rows = {"Base Score", "Special Gems", "Combos"};
    end.finalCaption = "Final Score";
    end.size = {486, 660};
    // A second, the screen's own sound, and three quarters of a second more before the first line counts.
    end.firstWait = 1.75f;
    end.subtotalSound = "SoundShowScore";
    end.finalSound = "SoundScoreTally";
    end.newDailySound = "SoundDailyHigh";
    end.newLifetimeSound = "SoundLifetimeHigh";
    end.newBestShown = true;
    screens.endScreen = Ref(Tivra3PrimeCommon::EndScreen::Build(canvas, end));
    // The best scores stay blank until they are known: a 0 there reads as a best counting up from nothing.
    for (tivra::Label* best : {screens.endScreen->dailyBest.TryGet(), screens.endScreen->lifetimeBest.TryGet()}) {
        if (best) {
            best->SetText("");
        }
    }
    screens.loading = Ref(Tivra3PrimeCommon::LoadingIcon::Build(canvas));
    BuildHelpScreen(canvas, screens);
}

}  // namespace

void BuildMatch3Scene(tivra::Scene& scene) {
    ArtLibrary::Configure(kBundle, kWorldUnitsPerPoint);
    ApplyPalette();
    scene.CreateObject(Tivra3PrimeLegacy::SingletonHelper::SelfAssignablePrefix() + "_TweenUtils")
        ->AddComponent<Tivra3PrimeLegacy::TweenUtils>();
    scene.CreateObject(Model::kObjectName)->AddComponent<ModelHost>();
    tivra::SceneObject* root = scene.CreateObject("Match3");
    auto* sound = root->CreateChild("Sound")->AddComponent<Tivra3PrimeCommon::SoundPlayer>();
    sound->bundle = kBundle;
    auto* world = root->AddComponent<GameProtoWorld>();
    world->sound = Ref(sound);
    world->tuning = {.HintIdleTime = 5,
                     .HintTooltipTime = 12,
                     .HintVisibleDuration = 2.5f,
                     .SecondsLeftForWarning = 10,
                     .TurboSecondsLeftForWarning = 5,
                     .BlockAttractFXThreshold = 3,
                     .LoopsToPlayPowerUpReadySound = 3};
    world->layoutConfigPortrait = {.BoardCenter = {0, kBoardCentreY},
                                   .MaxBoardSize = {kMaxBoardSide, kMaxBoardSide},
                                   .MatchTooltipOffset = {0, 20}};
    // The same board in the world on a wide screen, where the camera frames it beside the heads-up column.
    world->layoutConfigLandscape = {.BoardCenter = {0, kBoardCentreY},
                                    .MaxBoardSize = {kMaxBoardSide, kMaxBoardSide},
                                    .MatchTooltipOffset = {0, 20}};
    auto* pools = root->CreateChild("Pools")->AddComponent<TivProto::PoolsManager>();
    // Prepares the rules pages' clips once the pages are made; play releases them.
    auto* preloader = root->CreateChild("VideoPreloader")->AddComponent<TivProto::VideoPreloadManager>();
    preloader->legacyHandling = false;
    auto* screens = root->CreateChild("Screens")->AddComponent<Match3Screens>();
    screens->pools = Ref(pools);
    screens->videoPreloader = Ref(preloader);
    screens->world = Ref(world);
    world->presentation = screens;
    auto* sequences = root->AddComponent<SequenceManager>();
    sequences->ui = Ref(screens);
    screens->sequences = Ref(sequences);

    BuildBoard(scene, *world, *screens);
    Ui canvas = Ui::Screen(scene, "Canvas");
    screens->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    BuildHud(canvas, *screens);
    if (GapMaskGlowsUI* glows = screens->gapMaskGlows.TryGet()) {
        glows->topTarget = screens->blocksContainer;
        glows->bottomTarget = screens->powerUpMeterContainer;
        glows->Init();
    }
    BuildScoreFlyouts(canvas, *world);
    BuildStartScreen(canvas, *screens);
    BuildTour(canvas, *screens);
    BuildScreens(canvas, *screens);

    // Last, so that every component exists when the runtime initialises them.
    Tivra3PrimeCommon::UseSharedLaunchSteps(scene.CreateObject(Tivra3PrimeLegacy::Tivra3Runtime::OBJECT_NAME)
                                                ->AddComponent<Tivra3PrimeLegacy::Tivra3Runtime>()
                                                ->hostRoad);
}

}  // namespace Tivra3PrimeMatch3
