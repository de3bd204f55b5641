#include "games/pool/scene/pool_scene.h"
#include "games/common/scene/place_button.h"
#include "games/common/world/game_contract.h"

#include <cstdlib>
#include <iterator>

#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render3d/camera_rig.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/render_quality.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/score_display.h"
#include "games/common/systems/panel.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/settings_lines.h"
#include "games/common/ui/skip_overlay.h"
#include "games/pool/audio/music_controller.h"
#include "games/pool/audio/sfx_controller.h"
#include "games/pool/audio/table_ears.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/debug_tools.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/scene/camera_builder.h"
#include "games/pool/scene/hud_builder.h"
#include "games/pool/scene/music_builder.h"
#include "games/pool/scene/scene_looks.h"
#include "games/pool/scene/scene_warm_up.h"
#include "games/pool/table/ball_texture.h"
#include "games/pool/table/render_order.h"
#include "games/pool/table/table_builder.h"
#include "games/pool/table/under_table.h"
#include "games/pool/ui/ball_detail.h"
#include "games/pool/ui/ball_transparency.h"
#include "games/pool/ui/camera_controller.h"
#include "games/pool/ui/gameplay_hints.h"
#include "games/pool/ui/help_pictures.h"
#include "games/pool/ui/menu_intro.h"
#include "games/pool/ui/pool_screens.h"
#include "games/pool/ui/score_display.h"
#include "games/pool/ui/shot_summary.h"
#include "games/pool/ui/table_light.h"
#include "games/pool/ui/table_view.h"
#include "games/pool/ui/tooltip.h"
#include "games/pool/ui/zoom_slider.h"

namespace Tivra3PrimePool {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeCommon::TextLabel;
namespace kit = tivra::meshkit;

namespace {

constexpr const char* kBundle = "pooltivra3prime_scene";

// A dim hall with neon: the shared theme with the hall's palette.
void ApplyPalette() {
    tivra::Theme& theme = tivra::Theme::Current();
    theme = tivra::Theme::Default();
    theme.panel.top = Color::Hex(0x2a1850);
    theme.panel.bottom = Color::Hex(0x140c2c);
    theme.panel.border = Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.45f);
    theme.panel.borderWidth = 2;
    theme.row.top = Color::Hex(0x1d1240);
    theme.row.bottom = Color::Hex(0x170e34);
}

using Tivra3PrimeCommon::PlaceButton;

tivra::SceneObject* Glow(tivra::SceneObject* parent, const char* name, tivra::MeshPtr mesh, Color colour) {
    tivra::SceneObject* o = parent->CreateChild(name);
    auto* r = o->AddComponent<tivra::MeshRenderer>();
    r->mesh = std::move(mesh);
    auto m = tivra::LitMaterial::Make(colour, 0.5f);
    m->unlit = true;
    m->mode = tivra::SurfaceMode::Additive;
    r->material = m;
    r->castShadows = false;
    // The aiming guides draw after the balls that fade out of the way, so a see-through ball never dims them.
    o->AddComponent<MaterialRenderOrderOverride>()->indexOverrideValue = kAimGuideQueue;
    o->SetActive(false);
    return o;
}

// A flat marker on the cloth, drawn by a sprite among the 3D pass's see-through things: its material's queue puts it
// with the aiming guides, after the balls that fade out of their way. Its size is the ring's radius on the cloth.
tivra::SceneObject* ClothMarker(tivra::SceneObject* parent, const char* name, const tivra::TexturePtr& ring,
                                float radius, Color colour) {
    tivra::SceneObject* o = parent->CreateChild(name);
    // The sprite's upright plane laid flat on the cloth.
    o->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
    auto* r = o->AddComponent<tivra::SpriteRenderer>();
    r->sprite = tivra::Sprite::FromTexture(ring, float(ring->Width()) * kGlowRingRadius / (2 * radius));
    r->color = colour;
    r->material = std::make_shared<tivra::Material>();
    r->material->blend = tivra::BlendMode::Additive;
    o->AddComponent<SpriteMaterialRenderOrderOverride>()->indexOverrideValue = kAimGuideQueue;
    o->AddComponent<SpriteOrderOverrideTool>();
    o->SetActive(false);
    return o;
}

void BuildTableView(tivra::Scene& scene, PoolWorld& world, TableView& view) {
    tivra::SceneObject* root = &view.Owner();
    // The cue: a tapered shaft with its tip, ferrule, a wrapped grip and a weighted butt, along +y from the tip.
    const float L = 1.45f;
    auto cueMesh = kit::Lathe({{0, 0},
                               {0.0062f, 0},
                               {0.0062f, 0.008f},
                               {0.0064f, 0.008f},
                               {0.0064f, 0.03f},
                               {0.0066f, 0.03f},
                               {0.0095f, L * 0.55f},
                               {0.0112f, L * 0.6f},
                               {0.0118f, L * 0.9f},
                               {0.0132f, L * 0.92f},
                               {0.0135f, L * 0.995f},
                               {0.0, L}},
                              24);
    kit::Paint(*cueMesh, Color::White());
    tivra::SceneObject* cue = root->CreateChild("Cue");
    auto* cueRenderer = cue->AddComponent<tivra::MeshRenderer>();
    cueRenderer->mesh = cueMesh;
    auto cueMaterial = HallMaterial(Color::Hex(0xe3c28d), 0.3f);
    cueRenderer->material = cueMaterial;
    // The grip, a dark band, and the blue tip as their own pieces.
    auto grip = kit::Transformed(*kit::Cylinder(0.0122f, L * 0.3f, 24), kit::Place({0, L * 0.76f, 0}));
    tivra::SceneObject* gripObject = cue->CreateChild("Grip");
    auto* gripRenderer = gripObject->AddComponent<tivra::MeshRenderer>();
    gripRenderer->mesh = grip;
    gripRenderer->material = HallMaterial(Color::Hex(0x1b1420), 0.8f);
    tivra::SceneObject* tip = cue->CreateChild("Tip");
    auto* tipRenderer = tip->AddComponent<tivra::MeshRenderer>();
    tipRenderer->mesh = kit::Transformed(*kit::Cylinder(0.0064f, 0.008f, 16, 0.002f), kit::Place({0, 0.004f, 0}));
    tipRenderer->material = HallMaterial(Color::Hex(0x2f6fd6), 0.7f);
    tivra::SceneObject* ferrule = cue->CreateChild("Ferrule");
    auto* ferruleRenderer = ferrule->AddComponent<tivra::MeshRenderer>();
    ferruleRenderer->mesh = kit::Transformed(*kit::Cylinder(0.0065f, 0.022f, 16), kit::Place({0, 0.019f, 0}));
    ferruleRenderer->material = HallMaterial(Color::Hex(0xf4f0e6), 0.3f);
    // The cue swings about its ball: its pieces take their lights for the whole table and keep their shaders.
    for (tivra::MeshRenderer* r : {cueRenderer, gripRenderer, tipRenderer, ferruleRenderer}) {
        r->lightBounds = PlayArea(L);
    }
    cue->SetActive(false);
    view.cue = Ref(cue);

    auto bar = kit::RoundedBox({1, 0.002f, 1}, 0);
    view.aimLine = Ref(Glow(root, "AimLine", bar, Color(1, 1, 1, 0.8f)));
    view.objectLine = Ref(Glow(root, "ObjectLine", bar, Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.9f)));
    view.cueLine = Ref(Glow(root, "CueLine", bar, Color(1, 1, 1, 0.45f)));
    view.ghost = Ref(Glow(root, "Ghost", kit::Torus(TableInfo::kBallRadius, 0.0022f, 40, 8), Color(1, 1, 1, 0.9f)));
    // The rebound off a cushion: a fan widening from the ghost ball, unit long along its z.
    auto fan = std::make_shared<tivra::Mesh>();
    fan->positions = {{0, 0, 0}, {-0.5f, 0, 1}, {0.5f, 0, 1}};
    fan->normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    fan->colors = {Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0.05f), Color(1, 1, 1, 0.05f)};
    fan->indices = {0, 1, 2, 0, 2, 1};
    fan->Changed();
    view.railFan = Ref(Glow(root, "RailFan", fan, Color(1, 1, 1, 0.6f)));
    view.targetMarker = Ref(ClothMarker(root, "StruckBallMarker", GlowRingTexture(), TableInfo::kBallRadius * 1.25f,
                                        Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.9f)));
    // The arrow strips along the lines, an arrow a tile, and the shine that runs along each.
    const tivra::TexturePtr arrow = ArrowTexture();
    const tivra::TexturePtr shine = ShineTexture();
    const AimLineTuning tuning;
    for (const char* name : {"MainLineArrows", "ReflectionArrows", "TargetLineArrows"}) {
        tivra::SceneObject* strip = ClothMarker(root, name, arrow, 1, Color::White());
        auto* sprite = strip->GetComponent<tivra::SpriteRenderer>();
        sprite->sprite = tivra::Sprite::FromTexture(arrow, float(arrow->Height()) / tuning.arrowTile);
        sprite->drawMode = tivra::SpriteDrawMode::Tiled;
        view.arrowStrips.push_back(Ref(strip));
        tivra::SceneObject* spot = ClothMarker(root, "ArrowShine", shine, 1, Color::White());
        spot->GetComponent<tivra::SpriteRenderer>()->sprite =
            tivra::Sprite::FromTexture(shine, float(shine->Width()) / (tuning.arrowWidth * 1.4f));
        view.arrowShines.push_back(Ref(spot));
    }
    const tivra::TexturePtr ring = GlowRingTexture();
    for (int i = 0; i < 15; ++i) {
        view.targetRings.push_back(
            Ref(ClothMarker(root, "TargetRing", ring, TableInfo::kBallRadius * 1.35f, Color(1, 0.95f, 0.6f, 0.85f))));
    }
    view.handRing = Ref(ClothMarker(root, "HandRing", ring, TableInfo::kBallRadius * 1.6f,
                                    Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.95f)));
    view.rotationMarker = Ref(ClothMarker(root, "RotationMarker", RotationArrowTexture(), TableInfo::kBallRadius * 2.2f,
                                          Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.9f)));
    // The ball in hand's spot: corner brackets round a cross, a little wider than the ball.
    const float crossRadius = TableInfo::kBallRadius * 2.6f * kGlowRingRadius / 0.8f;
    view.placementCross = Ref(ClothMarker(root, "PlacementCross", PlacementCrossTexture(), crossRadius,
                                          Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 1)));
    // Before the rack is broken the ball goes behind the head string: that end of the cloth glows faintly, its
    // edge on the string a brighter line.
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    const tivra::TexturePtr plain = tivra::Texture::FromPixels(4, 4, tivra::TextureFormat::Rgba8, white, "pool_plain");
    const float kitchenLength = TableInfo::HeadSpot().z + TableInfo::kHalfLength;
    tivra::SceneObject* area =
        ClothMarker(root, "MoveArea", plain, 1, Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.1f));
    area->GetComponent<tivra::SpriteRenderer>()->sprite = tivra::Sprite::FromTexture(plain, 4);
    area->SetLocalPosition({0, 0.0015f, -TableInfo::kHalfLength + kitchenLength / 2});
    area->SetLocalScale({TableInfo::kHalfWidth * 2, kitchenLength, 1});
    tivra::SceneObject* string =
        ClothMarker(area, "HeadString", plain, 1, Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.55f));
    string->GetComponent<tivra::SpriteRenderer>()->sprite = tivra::Sprite::FromTexture(plain, 4);
    string->SetLocalRotation(glm::quat(1, 0, 0, 0));
    string->SetLocalPosition({0, 0.5f, -0.001f});
    string->SetLocalScale({1, 0.006f / kitchenLength, 1});
    string->SetActive(true);
    view.moveArea = Ref(area);
    // The light that flashes over the cloth after a pot, a foul and at the end.
    const tivra::TexturePtr wash = TableLightTexture();
    tivra::SceneObject* washObject = ClothMarker(root, "TableLight", wash, 1, Color(0, 1, 0, 0));
    washObject->GetComponent<tivra::SpriteRenderer>()->sprite = tivra::Sprite::FromTexture(wash, float(wash->Width()));
    washObject->SetLocalPosition({0, 0.001f, 0});
    washObject->SetLocalScale({TableInfo::kHalfWidth * 2, TableInfo::kHalfLength, 1});
    auto* tableLight = root->AddComponent<TableLight>();
    tableLight->world = Ref(&world);
    tableLight->light = Ref(washObject->GetComponent<tivra::SpriteRenderer>());
    view.world = Ref(&world);
    (void)scene;
}

void BuildModeCard(PoolScreens& s, const std::string& mode);

void BuildStartScreen(Ui canvas, PoolScreens& s) {
    Ui start = canvas.Child("Start");
    start.Rect().Stretch();
    s.startScreen = Ref(start.Object());
    Ui shade = start.Child("Shade");
    shade.Rect().Stretch();
    shade.Box({.top = Color::Hex(0x0a0616, 0.15f), .bottom = Color::Hex(0x0a0616, 0.85f), .radius = 0});
    // The logo, the sign and the buttons stand in one portrait column that shrinks whole on a low screen.
    Ui column = start.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 790});
    column.Object()->AddComponent<Tivra3PrimeCommon::FitHeight>()->margin = 12;
    Ui logo = column.Child("Logo");
    logo.At({0.5f, 0.5f}, {0, 275}, {520, 220});
    logo.Picture(Tivra3PrimeCommon::ArtLibrary::Ui("pool_logo"), "Picture")->raycastTarget = false;
    Ui sub = column.Child("Mode");
    sub.At({0.5f, 0.5f}, {0, 125}, {440, 70});
    s.modeTitle = Neon(sub, "Text", "8-BALL", 50, Color::Hex(0xc8fbff), kNeonCyan, Color::Hex(0x06304a));
    // The motto and the buttons sweep in together at the end of the opening.
    Ui menu = column.Child("Menu");
    menu.Rect().Stretch();
    MenuIntro* intro = shade.Object()->AddComponent<MenuIntro>();
    intro->logo = Ref(logo.Object()->AddComponent<tivra::CanvasGroup>());
    intro->sign = Ref(sub.Object()->AddComponent<tivra::CanvasGroup>());
    intro->buttons = Ref(menu.Object()->AddComponent<tivra::CanvasGroup>());
    intro->playLoopingSound = [&s](const std::string& key, SoundCallback callback) {
        if (PoolWorld* w = s.world.TryGet()) {
            w->audio.Sound2DLoopingEvent.Raise(key, callback);
        }
    };
    intro->playSound = [&s](const std::string& key) { s.Sound(key, 1); };
    s.menuIntro = Ref(intro);
    Ui motto = menu.Child("Motto");
    motto.At({0.5f, 0.5f}, {0, 69}, {460, 40});
    TextLabel(motto, "Text", "Clear the table before the clock runs out", 18, Color(1, 1, 1, 0.8f),
              tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    // The mode's card, between the motto and PLAY; filled for the mode when the start screen shows.
    Ui card = menu.Child("ModeCard");
    card.At({0.5f, 0.5f}, {0, -58}, {440, 140});
    s.modeCard = Ref(card.Object());
    s.buildModeCard = BuildModeCard;
    s.playButton = PlaceButton(menu, "PlaySpot", "PLAY", true, {0.5f, 0.5f}, {0, -204}, {330, 96});
    // Under PLAY, the rules and the settings side by side, as every game of the family has them.
    s.helpButton = PlaceButton(menu, "HowToPlaySpot", "How to play", false, {0.5f, 0.5f}, {-97, -321}, {184, 72});
    s.settingsButton = PlaceButton(menu, "SettingsSpot", "Settings", false, {0.5f, 0.5f}, {97, -321}, {184, 72});
    if (tivra::Button* settings = s.settingsButton.TryGet()) {
        intro->menuButton = Ref(settings->Owner().AddComponent<tivra::CanvasGroup>());
    }
    // Where PLAY stood, while a first start's card plays: three dots that brighten in turn.
    Ui dots = menu.Child("LoadingDots");
    dots.At({0.5f, 0.5f}, {0, -204}, {330, 96});
    for (int i = 0; i < 3; ++i) {
        Ui dot = dots.Child("Dot");
        dot.At({0.5f, 0.5f}, {float(i - 1) * 44, 0}, {24, 24});
        dot.Box({.top = Color::Hex(0xc8fbff), .bottom = kNeonCyan, .radius = 12, .shadow = true})->raycastTarget =
            false;
    }
    dots.Object()->SetActive(false);
    s.loadingDots = Ref(dots.Object());
    // Over the whole start screen, faded in as a first start's card has played.
    Ui dark = start.Child("DarkOverlay");
    dark.Rect().Stretch();
    dark.Add<tivra::Image>()->color = Color::Hex(0x05030c);
    auto* darkGroup = dark.Object()->AddComponent<tivra::CanvasGroup>();
    darkGroup->alpha = 0;
    dark.Object()->SetActive(false);
    s.darkOverlay = Ref(darkGroup);
    // Over everything of the start screen while the opening plays, so that a press there only cuts it short.
    intro->skipPanel = Tivra3PrimeCommon::SkipOverlay::Build(start, "");
    start.Object()->SetActive(false);

    Ui wait = canvas.Child("Wait");
    wait.At({0.5f, 0.5f}, {0, -120}, {360, 80});
    wait.Box(tivra::Theme::Current().panel);
    TextLabel(wait, "Text", "Racking the balls...", 22, Color::White(), tivra::TextAlign::Center);
    wait.Object()->SetActive(false);
    s.waitPopup = Ref(wait.Object());
}

void BuildPause(Ui canvas, PoolScreens& s) {
    Ui panel = canvas.Modal("Pause");
    tivra::SceneObject* screen = panel.Object()->Parent();
    s.pauseScreen = Ref(screen);
    // The panel eases in by its own scale, so a holder of its size shrinks it whole on a low screen.
    Ui fit = Ui(screen).Child("Fit");
    fit.At({0.5f, 0.5f}, {0, 0},
           {Tivra3PrimeCommon::SettingsLook::kWidth,
            630 + Tivra3PrimeCommon::SettingsLook::kLineHeight + Tivra3PrimeCommon::SettingsLook::kGap});
    auto* fitPause = fit.Object()->AddComponent<Tivra3PrimeCommon::FitHeight>();
    fitPause->margin = 10;
    fitPause->fitWidth = true;
    panel.Object()->SetParent(fit.Object());
    panel.Rect().Stretch();
    // The family's pause and settings screen: the title, the pause left, the sound and music lines, vibration, the
    // rotation controls, the rules, resume and the end of the game, and the build.
    panel.Column({.gap = Tivra3PrimeCommon::SettingsLook::kGap,
                  .padding = Tivra3PrimeCommon::SettingsLook::kPadding,
                  .fit = false});
    s.pauseTitle = Tivra3PrimeCommon::SettingsTitle(panel, "GAME PAUSED");
    s.pauseClock = Tivra3PrimeCommon::SettingsBody(panel);
    s.soundSlider = Tivra3PrimeCommon::VolumeLine(panel, "Sound", s.soundToggle);
    s.musicSlider = Tivra3PrimeCommon::VolumeLine(panel, "Music", s.musicToggle);
    s.hapticToggle = panel.Toggle("Vibration", true);
    s.rotationToggle = panel.Toggle("Rotation controls", true);
    s.pauseHelpButton = panel.SecondaryButton("How to play");
    s.resumeButton = panel.PrimaryButton("Resume");
    s.endButton = panel.SecondaryButton("End Game");
    Tivra3PrimeCommon::BuildLine(panel);
    auto* animation = panel.Object()->AddComponent<Tivra3PrimeCommon::PanelAnimation>();
    animation->deactivateWhenHidden = false;
    s.pauseAnimation = Ref(animation);
    screen->SetActive(false);
}

// The rules of a mode, a page at a time: a title, the lines, and the moving picture of the table that shows them.
struct HelpPage {
    const char* title;
    const char* body;
    HelpClip clip;
};

std::vector<HelpPage> HelpPages(const std::string& mode) {
    if (mode == "9-Ball") {
        return {{"PLACE AND BREAK",
                 "Drag the cue ball behind the line, tap PLACE, then pull the power stick down and let go.",
                 HelpClip::Break},
                {"LOWEST BALL FIRST",
                 "Every shot must touch the lowest numbered ball first. Any ball it sends into a pocket scores.",
                 HelpClip::LowestFirst},
                {"LIVES",
                 "A foul costs a life: touching no ball, the wrong ball first, a miss, or the cue ball in a pocket.",
                 HelpClip::Foul},
                {"CLEAR THE TABLE",
                 "Pocket every ball before the clock runs out. Streaks and quick shots earn bonus points.",
                 HelpClip::NineBall}};
    }
    if (mode == "Chaos") {
        return {
            {"ANY BALL, ANY POCKET", "The break is made for you. Then any ball may be hit first and pocketed.",
             HelpClip::Break},
            {"BONUS POCKET", "The green pocket pays extra points. The red pocket pays nothing and ends your streak.",
             HelpClip::BonusPocket},
            {"POCKETS MOVE", "Every turn the red pocket turns green and a new red pocket is drawn.",
             HelpClip::PocketsMove},
            {"CLEAR THE TABLE", "Pocket every ball before the clock runs out. Fouls cost points, not lives.",
             HelpClip::GroupBall}};
    }
    return {
        {"AIM AND SHOOT", "Touch the table to aim. Pull the power stick down and let go to shoot.", HelpClip::Break},
        {"SOLIDS OR STRIPES", "Your first pocketed ball after the break picks your group: solids or stripes.",
         HelpClip::GroupBall},
        {"THE 8-BALL LAST", "Clear your group, then sink the 8-ball to win. Sinking it early ends the game.",
         HelpClip::EightBall},
        {"LIVES AND BONUSES", "Fouls cost lives. Streaks, quick shots and lives left earn bonus points.",
         HelpClip::Foul}};
}

// The start screen's card of the mode: what its balls are, in a line or two of them.
void BuildModeCard(PoolScreens& s, const std::string& mode) {
    tivra::SceneObject* holder = s.modeCard.TryGet();
    if (!holder) {
        return;
    }
    // The last mode's face goes at the frame's end; it is hidden at once.
    for (size_t i = 0; i < holder->ChildCount(); ++i) {
        holder->Child(i)->SetActive(false);
        tivra::Destroy(holder->Child(i));
    }
    struct Row {
        std::vector<int> balls;
    };
    const char* caption = mode == "9-Ball"  ? "LOWEST NUMBER FIRST, EVERY SHOT"
                          : mode == "Chaos" ? "ANY BALL, ANY POCKET, ANY ORDER"
                                            : "SOLIDS OR STRIPES, THEN THE 8-BALL";
    const std::vector<Row> rows = mode == "9-Ball" ? std::vector<Row>{{{1, 2, 3, 4, 5, 6, 7, 8, 9}}}
                                  : mode == "Chaos"
                                      ? std::vector<Row>{{{3, 11, 6, 14, 1, 9, 12, 5}}}
                                      : std::vector<Row>{{{1, 2, 3, 4, 5, 6, 7}}, {{9, 10, 11, 12, 13, 14, 15}}};
    constexpr float kBall = 42, kStep = 46;
    const float height = 12 + 22 + 6 + float(rows.size()) * kStep + 8;
    if (auto* rect = holder->GetComponent<tivra::RectTransform>()) {
        rect->sizeDelta = {440, height};
    }
    Ui card(holder);
    Ui face = card.Child("Face");
    face.Rect().Stretch();
    face.Box({.top = Color::Hex(0x2a1850, 0.92f),
              .bottom = Color::Hex(0x140a2e, 0.92f),
              .radius = 22,
              .borderWidth = 2,
              .border = Color(kNeonCyan.r, kNeonCyan.g, kNeonCyan.b, 0.45f),
              .shadow = true})
        ->raycastTarget = false;
    Ui title = face.Child("Caption");
    title.At({0.5f, 1}, {0, -12}, {420, 22});
    auto label =
        TextLabel(title, "Text", caption, 15, Color::Hex(0x9fe8ff), tivra::TextAlign::Center, tivra::FontWeight::Black);
    label->style.characterSpacing = 1;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<int>& balls = rows[r].balls;
        const float y = height / 2 - 40 - kBall / 2 - float(r) * kStep;
        const float left = -float(balls.size() - 1) * kStep / 2;
        for (size_t i = 0; i < balls.size(); ++i) {
            HelpBall(face, balls[i], {left + float(i) * kStep, y}, kBall);
        }
    }
}

void BuildHelpPages(PoolScreens& s, const std::string& mode) {
    Tivra3PrimeCommon::HowToPlayPager* pager = s.howToPlay.TryGet();
    if (!pager) {
        return;
    }
    pager->ClearPages();
    for (const HelpPage& page : HelpPages(mode)) {
        Ui picture = pager->AddPage(page.title, page.body);
        // The table plays the page's move live, kept inside the picture, until the build's clip of it streams over
        // it; the clip starts with the page and stops as it goes.
        picture.Object()->AddComponent<tivra::Mask>()->showGraphic = false;
        auto idle = std::make_shared<tivra::AnimationClip>();
        idle->name = "Idle";
        auto motion = std::make_shared<tivra::AnimationClip>(BuildHelpPicture(picture, page.clip));
        motion->name = "Play";
        motion->loop = true;
        auto* animator = picture.Object()->AddComponent<tivra::Animator>();
        animator->unscaledTime = true;
        animator->controller = tivra::AnimatorController::Triggered({idle, motion}, "Idle");
        auto* video = picture.Object()->AddComponent<Tivra3PrimeCommon::HelpPageVideo>();
        video->start = Tivra3PrimeCommon::HelpPageVideo::Start::WhenEnabled;
        video->animator = Ref(animator);
        video->animateUntilVideo = true;
        video->AttachClip(picture, kHelpClipSize, HelpClipFile(page.clip), HelpClipSlab());
    }
}

void BuildHelp(Ui canvas, PoolScreens& s) {
    Tivra3PrimeCommon::HowToPlayOptions options;
    options.size = {490, 700};
    options.next = "Next";
    options.titleColour = Color::Hex(0xfff1a6);
    options.pipShown = Color::Hex(0x3ff0ff);
    options.pageSound = "button";
    options.closeSound = "menu_close";
    // Back is there from the second page on.
    options.hidePreviousOnFirstPage = true;
    // The rules pages turn on a horizontal swipe of up to half a second, a little slower than the family's.
    options.maxSwipeSeconds = 0.5f;
    auto* pager = Tivra3PrimeCommon::HowToPlayPager::Build(canvas, options);
    pager->playSound = [&s](const char* key) { s.Sound(key, 1); };
    // Turning a page, the last page's button and the corner's close each buzz the phone lightly.
    for (tivra::Button* b : {pager->nextButton.TryGet(), pager->previousButton.TryGet(), pager->closeButton.TryGet()}) {
        if (b) {
            b->onClick.Add(pager, [&s] { s.Vibrate(int(Tivra3PrimeAPI::Tivra3VibrationType::Light)); });
        }
    }
    s.howToPlay = Ref(pager);
    s.buildHelp = BuildHelpPages;
}

void BuildSummary(Ui canvas, PoolScreens& s) {
    Ui end = canvas.Child("Summary");
    end.Rect().Stretch();
    s.summaryScreen = Ref(end.Object());
    Ui shade = end.Child("Shade");
    shade.Rect().Stretch();
    shade.Box({.top = Color::Hex(0x0a0616, 0.55f), .bottom = Color::Hex(0x0a0616, 0.92f), .radius = 0});
    // The title, the results and SUBMIT stand in one portrait column that shrinks whole on a low screen.
    Ui column = end.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 950});
    column.Object()->AddComponent<Tivra3PrimeCommon::FitHeight>()->margin = 10;
    Ui title = column.Child("Title");
    title.At({0.5f, 1}, {0, -40}, {520, 100});
    s.summaryTitle =
        Neon(title, "Text", "TABLE CLEARED!", 58, Color::Hex(0xfff1a6), Color::Hex(0xffa726), Color::Hex(0x3a0a30));
    Ui panel = column.Child("Panel");
    panel.At({0.5f, 0.5f}, {0, 20}, {480, kSummaryPanelHeight});
    panel.Box(tivra::Theme::Current().panel);
    for (int i = 0; i < 6; ++i) {
        Ui row = panel.Child("Row");
        row.At({0.5f, 1}, {0, -56 - float(i) * 70}, {440, 60});
        row.Box(tivra::Theme::Current().row);
        auto name = TextLabel(row, "Name", "", 18, Color::White(), tivra::TextAlign::Left, tivra::FontWeight::Bold);
        name->Owner().GetComponent<tivra::RectTransform>()->Stretch(18, 22, 150, 6);
        auto detail =
            TextLabel(row, "Detail", "", 14, Color(1, 1, 1, 0.6f), tivra::TextAlign::Left, tivra::FontWeight::Medium);
        detail->Owner().GetComponent<tivra::RectTransform>()->Stretch(18, 4, 150, 36);
        auto value = TextLabel(row, "Value", "", 26, Color::White(), tivra::TextAlign::Right, tivra::FontWeight::Black,
                               "League Spartan");
        value->Owner().GetComponent<tivra::RectTransform>()->Stretch(200, 6, 18, 6);
        s.summaryRows.push_back(Ref(row.Object()));
        s.summaryNames.push_back(name);
        s.summaryDetails.push_back(detail);
        s.summaryValues.push_back(value);
    }
    Ui caption = panel.Child("FinalCaption");
    caption.At({0.5f, 0}, {0, 200}, {400, 30});
    s.summaryCaption = Ref(caption.Object());
    TextLabel(caption, "Text", "FINAL SCORE", 17, Color::Hex(0x9fe8ff), tivra::TextAlign::Center,
              tivra::FontWeight::Black);
    Ui total = panel.Child("Total");
    total.At({0.5f, 0}, {0, 92}, {440, 100});
    s.summaryTotal = Neon(total, "Text", "0", 84, Color::Hex(0xfff1a6), Color::Hex(0xffa726), Color::Hex(0x3a0a30));
    Ui best = panel.Child("Best");
    best.At({0.5f, 0}, {0, 36}, {260, 44});
    best.Box(tivra::Theme::Current().badge);
    s.summaryBest = TextLabel(best, "Text", "", 18, Color::White(), tivra::TextAlign::Center);
    best.Object()->SetActive(false);
    // Today's best and the all-time best side by side at the panel's foot, a caption over each value and a gold
    // NEW beside a record this game set.
    Ui bests = panel.Child("Bests");
    bests.At({0.5f, 0}, {0, 16}, {440, 52});
    s.summaryBests = Ref(bests.Object());
    const char* bestCaptions[2] = {"BEST TODAY", "BEST EVER"};
    for (int i = 0; i < 2; ++i) {
        Ui half = bests.Child(i == 0 ? "Today" : "Ever");
        half.At({0.5f, 0.5f}, {i == 0 ? -112.0f : 112.0f, 0}, {212, 52});
        half.Box(tivra::Theme::Current().row);
        auto caption = TextLabel(half, "Caption", bestCaptions[i], 14, Color::Hex(0x9fe8ff), tivra::TextAlign::Left,
                                 tivra::FontWeight::Black);
        caption->style.characterSpacing = 1;
        caption->Owner().GetComponent<tivra::RectTransform>()->Stretch(12, 4, 70, 4);
        s.summaryBestValues[size_t(i)] = TextLabel(half, "Value", "0", 22, Color::White(), tivra::TextAlign::Right,
                                                   tivra::FontWeight::Black, "League Spartan");
        s.summaryBestValues[size_t(i)]->Owner().GetComponent<tivra::RectTransform>()->Stretch(96, 4, 12, 4);
        Ui mark = half.Child("New");
        mark.At({0, 1}, {26, 13}, {52, 24});  // on the half's top edge, clear of its caption
        mark.Box({.top = Color::Hex(0xffe27a), .bottom = Color::Hex(0xffa726), .radius = 12, .shadow = true});
        TextLabel(mark, "Text", "NEW", 14, Color::Hex(0x3a1a00), tivra::TextAlign::Center, tivra::FontWeight::Black);
        mark.Object()->SetActive(false);
        s.summaryBestMarks[size_t(i)] = Ref(mark.Object());
    }
    bests.Object()->SetActive(false);
    // The title stands in front of the panel, whose top reaches up under it.
    title.Object()->SetSiblingIndex(panel.Object()->SiblingIndex());
    // While the results come in, a tap anywhere brings them all at once; SUBMIT shows when they are up.
    s.summarySkip = Tivra3PrimeCommon::SkipOverlay::Build(end, "Tap to see all");
    s.submitButton = PlaceButton(column, "SubmitSpot", "SUBMIT", true, {0.5f, 0}, {0, 0}, {340, 96});
    end.Object()->SetActive(false);
}

// The sound player and the effects on it: flat one-shots on its voices, loops and placed sounds on sources of
// their own, fed by the world's audio group.
Tivra3PrimeCommon::SoundPlayer* BuildSound(tivra::SceneObject& root, PoolWorld& world) {
    auto* sound = root.CreateChild("Sound")->AddComponent<Tivra3PrimeCommon::SoundPlayer>();
    sound->bundle = kBundle;
    // The effects: flat one-shots on the sound player's voices, loops and placed sounds on sources of their own.
    auto* effects = root.CreateChild("SFX")->AddComponent<SFXController>();
    effects->bundle = kBundle;
    effects->player = Ref(sound);
    // The crowd and the bar sit well under the table's clicks and the music, and fade in as play starts; the
    // neon's hum dies away as the buttons sweep in.
    effects->records = {
        {"hall_ambience", {.volume = 0.32f, .fadeIn = 1.5}},
        {"bar_ambience", {.volume = 0.22f, .fadeIn = 1.5}},
        {"neon_hum", {.volume = 0.5f, .fadeIn = 0.3, .fadeOut = 0.25}},
        {"tray_roll", {.volume = 0.7f}},
    };
    world.audio.CoolableSound2DEvent.coolDown = 0.04f;
    world.audio.CoolableSound3DEvent.coolDown = 0.04f;
    effects->Attach(world.audio);
    return sound;
}

// The tuning tools, switched off: F9 for bullet time, F10 for the collision marker.
void BuildPhysicsDebug(tivra::Scene& scene, PoolWorld& world, PoolScreens& screens) {
    tivra::SceneObject* debug = scene.CreateObject("PhysicsDebug");
    auto* bulletTime = debug->AddComponent<BulletTimeDebug>();
    bulletTime->world = Ref(&world);
    bulletTime->SetEnabled(false);
    auto* collision = debug->AddComponent<CollisionDebug>();
    collision->world = Ref(&world);
    tivra::SceneObject* marker = debug->CreateChild("CollisionMarker");
    auto* markerMesh = marker->AddComponent<tivra::MeshRenderer>();
    markerMesh->mesh = kit::Sphere(TableInfo::kBallRadius, 16, 8);
    markerMesh->material = tivra::LitMaterial::Make(Color(0, 1, 0, 0.45f));
    markerMesh->material->unlit = true;
    markerMesh->material->mode = tivra::SurfaceMode::Transparent;
    markerMesh->castShadows = false;
    marker->SetActive(false);
    collision->marker = Ref(marker);
    collision->SetEnabled(false);
    screens.bulletTime = Ref(bulletTime);
    screens.collisionDebug = Ref(collision);
}

// Chaos: the labels over the bonus and the penalty pocket.
void BuildPocketLabels(Ui canvas, PoolScreens& screens) {
    Ui pocketLabels = canvas.Child("PocketLabels");
    pocketLabels.Rect().Stretch();
    for (int i = 0; i < 2; ++i) {
        Ui tag = pocketLabels.Child(i == 0 ? "BonusLabel" : "PenaltyLabel");
        tag.At({0, 0}, {0, 0}, {220, 84});
        const bool bonus = i == 0;
        const NeonTextColorsLibrarySO& neon = NeonTextColorsLibrarySO::Pool();
        const NeonColorEntry& style = bonus ? neon.GetPositiveNeonColor(true) : neon.GetNegativeNeonColor(true);
        auto label =
            Neon(tag, "Text", bonus ? "Bonus!" : "No points!", 26, style.colour.text, style.colour.glow, style.outline);
        label->Owner().GetComponent<tivra::RectTransform>()->Stretch();
        tag.Object()->SetActive(false);
        screens.pocketLabels[size_t(i)] = label;
    }
}

// The coaching hints over the controls, and the tooltips over scene objects.
void BuildHintLayers(Ui canvas, PoolWorld& world, PoolScreens* screens) {
    // The coaching hints, over the controls.
    Ui hintLayer = canvas.Child("Hints");
    hintLayer.Rect().Stretch();
    auto* hintPool = hintLayer.Object()->AddComponent<UIHintsPanelFactory>();
    hintPool->maxPoolSize = 2;
    hintPool->build = [](tivra::SceneObject* parent) { return HintBubble::Build(parent); };
    auto* hints = hintLayer.Object()->AddComponent<GameplayHints>();
    hints->world = Ref(&world);
    hints->screens = Ref(screens);
    hints->bubbles = Ref<Tivra3PrimeCommon::ObjectPool<HintBubble>>(hintPool);
    hints->powerBarPoint = [screens] {
        // Down at the stick's side, half way up it: the bubble stands beside the stick, under the heads-up panel
        // on a low window too.
        const Vec2 c = screens->CanvasCentre(screens->powerBar.TryGet());
        return Vec2(c.x - 36, c.y);
    };
    hints->fineAdjustPoint = [screens] {
        // Down at "Tap to fine tune", from just above it, so the bubble leaves the caption it names in sight.
        const tivra::Button* b = screens->cameraStateButton.TryGet();
        return screens->CanvasCentre(b ? &b->Owner() : nullptr) + Vec2(0, 24);
    };
    screens->hints = Ref(hints);
    // Tooltips over scene objects, out of a pool, for whatever comes to open them.
    Ui tipLayer = canvas.Child("ToolTips");
    tipLayer.Rect().Stretch();
    auto* tips = tipLayer.Object()->AddComponent<Tivra3PrimeCommon::HintFXManager>();
    tips->pools = Ref(tipLayer.Object()->AddComponent<TivProto::PoolsManager>());
    tips->template_ToolTip = TivProto::MakePrefab("ToolTip", BuildToolTip);
    screens->toolTips = Ref(tips);
}

}  // namespace

void BuildPoolScene(tivra::Scene& scene) {
    Tivra3PrimeCommon::ArtLibrary::Configure(kBundle, 0.01f);
    ApplyPalette();
    tivra::SceneObject* root = scene.CreateObject("PoolGame");
    auto* world = Tivra3PrimeCommon::AddSceneRoot<PoolWorld>(*root);
    auto* sound = BuildSound(*root, *world);

    BuiltTable built = BuildTable(scene);
    world->cloth = built.cloth;
    world->cushionCloth = built.cushionCloth;
    tivra::MeshRenderer* floor = BuildHall(scene);
    tivra::SceneObject* balls = scene.CreateObject("Balls");
    auto* table = balls->AddComponent<BallMovementSystem>();
    world->table = Ref(table);
    world->dynamicFrameRate = Ref(balls->AddComponent<DynamicPhysicsFrameRateSystem>());
    // The ghost preview's copies and their pool, for the tuning key.
    tivra::SceneObject* preview = scene.CreateObject("GhostCueBalls");
    auto* ghostFactory = preview->AddComponent<GhostCueBallFactory>();
    ghostFactory->build = [](tivra::SceneObject* parent) {
        GhostCueBall* ghost = GhostCueBall::Build(parent, TableInfo::kBallRadius);
        ghost->meshRenderer->lightBounds = PlayArea();
        return ghost;
    };
    auto* ghosts = preview->AddComponent<GhostCueBallSystem>();
    ghosts->ghostCueBallFactory = Ref(ghostFactory);
    world->ghostCueBall = Ref(ghosts);
    world->ballsParent = Ref(balls);
    world->pocketGlows = built.pocketGlows;
    world->pockets = built.pockets;

    tivra::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Perspective;
    camera->fieldOfView = 40;
    camera->nearPlane = 0.05f;
    camera->farPlane = 40;
    camera->background = Color::Hex(0x07060d);
    cameraObject->AddComponent<TableEars>();
    auto* rig = cameraObject->AddComponent<tivra::CameraRig>();
    if (UnderTable* under = built.underTable.TryGet()) {
        under->camera = Ref(camera);
    }
    auto* detail = cameraObject->AddComponent<BallDetail>();
    detail->camera = Ref(camera);
    detail->balls = Ref(balls);
    auto* warmUp = cameraObject->AddComponent<SceneWarmUp>();
    warmUp->camera = Ref(camera);
    warmUp->floor = Ref(floor);
    warmUp->bundle = kBundle;
    warmUp->readFirst.assign(std::begin(MenuIntro::kOpeningSounds), std::end(MenuIntro::kOpeningSounds));
    warmUp->cloth = built.clothRenderer;
    auto* cameras = root->CreateChild("CameraController")->AddComponent<CameraController>();
    cameras->activeCamera = Ref(camera);
    cameras->rig = Ref(rig);
    cameras->world = Ref(world);
    BuildCameraTargets(scene, *cameras, *world, built);

    auto* view = scene.CreateObject("TableView")->AddComponent<TableView>();
    BuildTableView(scene, *world, *view);

    auto* screens = root->CreateChild("Screens")->AddComponent<PoolScreens>();
    screens->world = Ref(world);
    screens->camera = Ref(camera);
    screens->cameras = Ref(cameras);
    cameras->viewChanged.Add(screens, &PoolScreens::CameraViewChanged);
    BuildPhysicsDebug(scene, *world, *screens);
    auto* transparency = view->Owner().AddComponent<BallTransparency>();
    transparency->world = Ref(world);
    transparency->cameras = Ref(cameras);
    screens->tableView = Ref(view);
    screens->sound = Ref(sound);
    screens->music = Ref(BuildMusic(*root, *world, kBundle));
    BuildFeedback(*root, *world);
    world->presentation = tivra::Ref<tivra::Component>(screens);

    Ui canvas = Ui::Screen(scene, "Canvas");
    screens->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    // Touches on the table aim, or move the cue ball in hand.
    Ui touch = canvas.Child("TableTouch");
    touch.Rect().Stretch();
    auto area = touch.Add<tivra::Image>();
    area->color = Color(0, 0, 0, 0);
    touch.Object()->AddComponent<TableTouchArea>()->screens = Ref(screens);
    BuildPocketLabels(canvas, *screens);
    BuildHud(canvas, *screens);
    Ui flyouts = canvas.Child("Flyouts");
    flyouts.Rect().Stretch();
    screens->flyoutLayer = Ref(flyouts.Object());
    Ui black = canvas.Child("Blackout");
    black.Rect().Stretch();
    auto blackout = black.Add<tivra::Image>();
    blackout->color = Color(0, 0, 0, 0);
    blackout->raycastTarget = false;
    black.Object()->SetActive(false);
    screens->blackout = blackout;
    screens->skipOverlay = Tivra3PrimeCommon::SkipOverlay::Build(canvas, "Tap to skip the break");
    BuildHintLayers(canvas, *world, screens);
    BuildStartScreen(canvas, *screens);
    BuildSummary(canvas, *screens);
    BuildPause(canvas, *screens);
    BuildHelp(canvas, *screens);
    screens->Wire();
}

}  // namespace Tivra3PrimePool
