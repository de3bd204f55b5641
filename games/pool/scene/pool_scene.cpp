#include "games/pool/scene/pool_scene.h"
#include "games/common/scene/place_button.h"
#include "games/common/world/game_contract.h"

#include <cstdlib>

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
#include "games/pool/scene/music_builder.h"
#include "games/pool/scene/scene_warm_up.h"
#include "games/pool/table/ball_texture.h"
#include "games/pool/table/render_order.h"
#include "games/pool/table/table_builder.h"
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
const Color kNeonPink = Color::Hex(0xff3fa4);
const Color kNeonCyan = Color::Hex(0x3ff0ff);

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

Ref<tivra::Label> Neon(Ui parent, const std::string& name, const std::string& text, float size, Color top, Color bottom,
                       Color glow) {
    auto label = TextLabel(parent, name, text, size, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::Black,
                           "League Spartan");
    label->effects.gradient = true;
    label->effects.gradientTop = top;
    label->effects.gradientBottom = bottom;
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = glow;
    label->effects.shadow = true;
    label->effects.shadowOffset = {0, -4};
    label->effects.shadowColor = Color(glow.r, glow.g, glow.b, 0.6f);
    label->effects.shadowSoftness = 0.9f;
    return label;
}

tivra::RectTransform& RectOf(const tivra::Ref<tivra::Button>& b) {
    return *b->Owner().GetComponent<tivra::RectTransform>();
}

using Tivra3PrimeCommon::PlaceButton;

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
    auto cueMaterial = tivra::LitMaterial::Make(Color::Hex(0xe3c28d), 0.3f);
    cueRenderer->material = cueMaterial;
    // The grip, a dark band, and the blue tip as their own pieces.
    auto grip = kit::Transformed(*kit::Cylinder(0.0122f, L * 0.3f, 24), kit::Place({0, L * 0.76f, 0}));
    tivra::SceneObject* gripObject = cue->CreateChild("Grip");
    auto* gripRenderer = gripObject->AddComponent<tivra::MeshRenderer>();
    gripRenderer->mesh = grip;
    gripRenderer->material = tivra::LitMaterial::Make(Color::Hex(0x1b1420), 0.8f);
    tivra::SceneObject* tip = cue->CreateChild("Tip");
    auto* tipRenderer = tip->AddComponent<tivra::MeshRenderer>();
    tipRenderer->mesh = kit::Transformed(*kit::Cylinder(0.0064f, 0.008f, 16, 0.002f), kit::Place({0, 0.004f, 0}));
    tipRenderer->material = tivra::LitMaterial::Make(Color::Hex(0x2f6fd6), 0.7f);
    tivra::SceneObject* ferrule = cue->CreateChild("Ferrule");
    auto* ferruleRenderer = ferrule->AddComponent<tivra::MeshRenderer>();
    ferruleRenderer->mesh = kit::Transformed(*kit::Cylinder(0.0065f, 0.022f, 16), kit::Place({0, 0.019f, 0}));
    ferruleRenderer->material = tivra::LitMaterial::Make(Color::Hex(0xf4f0e6), 0.3f);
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

void BuildHud(Ui canvas, PoolScreens& s) {
    Ui hud = canvas.Child("Hud");
    hud.Rect().Stretch();
    s.hud = Ref(hud.Object());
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
    auto* linePool = lines.Object()->AddComponent<Tivra3PrimeCommon::ObjectPool<ShotSummaryMessage>>();
    linePool->maxPoolSize = 6;
    linePool->build = [](tivra::SceneObject* parent) { return ShotSummaryMessage::Build(parent); };
    auto* summary = lines.Object()->AddComponent<ShotSummary>();
    summary->messages = Ref(linePool);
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

    // The cue controls: the power stick at the right, and along the foot pause, fine aim, spin and camera.
    Ui controls = hud.Child("Controls");
    controls.Rect().Stretch();
    s.controls = Ref(controls.Object());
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
    controls.Object()->SetActive(false);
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
    s.pauseButton = PlaceButton(hud, "PauseSpot", "II", false, {0, 0}, {20, 27}, {84, 70});

    Ui place = hud.Child("Place");
    place.Rect().Stretch();
    Ui placeSpot = place.Child("PlaceSpot");
    placeSpot.At({0.5f, 0}, {20, 62}, {260, 92});
    s.placeButton = placeSpot.PrimaryButton("PLACE");
    RectOf(s.placeButton).Stretch();
    Ui hint = place.Child("Hint");
    hint.At({0.5f, 0}, {0, 160}, {420, 40});
    TextLabel(hint, "Text", "Drag the cue ball where you want it", 17, Color(1, 1, 1, 0.85f), tivra::TextAlign::Center)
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
    hud.Object()->SetActive(false);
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

}  // namespace

void BuildPoolScene(tivra::Scene& scene) {
    Tivra3PrimeCommon::ArtLibrary::Configure(kBundle, 0.01f);
    ApplyPalette();
    tivra::SceneObject* root = scene.CreateObject("PoolGame");
    auto* world = Tivra3PrimeCommon::AddSceneRoot<PoolWorld>(*root);
    auto* sound = root->CreateChild("Sound")->AddComponent<Tivra3PrimeCommon::SoundPlayer>();
    sound->bundle = kBundle;
    // The effects: flat one-shots on the sound player's voices, loops and placed sounds on sources of their own.
    auto* effects = root->CreateChild("SFX")->AddComponent<SFXController>();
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
    world->audio.CoolableSound2DEvent.coolDown = 0.04f;
    world->audio.CoolableSound3DEvent.coolDown = 0.04f;
    effects->Attach(world->audio);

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
    auto* warmUp = cameraObject->AddComponent<SceneWarmUp>();
    warmUp->camera = Ref(camera);
    warmUp->floor = Ref(floor);
    warmUp->bundle = kBundle;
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
    // The tuning tools, switched off: F9 for bullet time, F10 for the collision marker.
    tivra::SceneObject* debug = scene.CreateObject("PhysicsDebug");
    auto* bulletTime = debug->AddComponent<BulletTimeDebug>();
    bulletTime->world = Ref(world);
    bulletTime->SetEnabled(false);
    auto* collision = debug->AddComponent<CollisionDebug>();
    collision->world = Ref(world);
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
    screens->bulletTime = Ref(bulletTime);
    screens->collisionDebug = Ref(collision);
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
    // Chaos: the labels over the bonus and the penalty pocket.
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
        screens->pocketLabels[size_t(i)] = label;
    }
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
    // The coaching hints, over the controls.
    Ui hintLayer = canvas.Child("Hints");
    hintLayer.Rect().Stretch();
    auto* hintPool = hintLayer.Object()->AddComponent<Tivra3PrimeCommon::ObjectPool<HintBubble>>();
    hintPool->maxPoolSize = 2;
    hintPool->build = [](tivra::SceneObject* parent) { return HintBubble::Build(parent); };
    auto* hints = hintLayer.Object()->AddComponent<GameplayHints>();
    hints->world = Ref(world);
    hints->screens = Ref(screens);
    hints->bubbles = Ref(hintPool);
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
    BuildStartScreen(canvas, *screens);
    BuildSummary(canvas, *screens);
    BuildPause(canvas, *screens);
    BuildHelp(canvas, *screens);
    screens->Wire();
}

}  // namespace Tivra3PrimePool
