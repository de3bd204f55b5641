#include "games/freecell/scene/freecell_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/texture.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "framework/content/streaming_video_player.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/cards/card_value.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/layout/camera_fit.h"
#include "games/common/scene/board_camera.h"
#include "games/common/scene/card_scene_root.h"
#include "games/common/scene/card_theme.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/panel_entrance.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/freecell/cards/board_view.h"
#include "games/freecell/scene/help_pages.h"
#include "games/freecell/ui/color_scheme.h"
#include "games/freecell/ui/freecell_screens.h"
#include "games/freecell/ui/freecell_ui.h"
#include "games/freecell/ui/glyph_background.h"
#include "games/freecell/ui/help_clip.h"
#include "games/freecell/ui/menu_intro.h"
#include "games/freecell/world/game_proto_world.h"
#include "games/freecell/world/input_handler.h"

namespace Tivra3PrimeSolitaireFreecell {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

constexpr const char* kBundle = "freecelltivra3prime_scene";
// A card's face is 80 points wide and 0.56 world units.
constexpr float kWorldUnitsPerPoint = 0.56f / 80;

const Color kInk = Color::Hex(0x0a1630);
const Color kGlow = Color::Hex(0x7ff3e0);

// Deep indigo and teal for this game: the shared theme with its own palette.
void ApplyPalette() {
    Tivra3PrimeCommon::ApplyCardTheme(
        {.top = Color::Hex(0x1d2a63), .bottom = Color::Hex(0x0f1638), .border = Color(0.5f, 0.95f, 0.9f, 0.35f)});
}

// The shared labels, centred unless told otherwise.
Ref<tivra::Label> Words(Ui parent, const std::string& name, const std::string& text, float size, Color color,
                        tivra::TextAlign align = tivra::TextAlign::Center,
                        tivra::FontWeight weight = tivra::FontWeight::Bold) {
    return Tivra3PrimeCommon::TextLabel(parent, name, text, size, color, align, weight);
}

// Big display type with a cool gradient and a soft drop.
Ref<tivra::Label> Display(Ui parent, const std::string& name, const std::string& text, float size, Color top,
                          Color bottom, tivra::TextAlign align = tivra::TextAlign::Center) {
    return Tivra3PrimeCommon::BigNumber(parent, name, text, size, top, bottom, align);
}

Ref<tivra::Button> ButtonAt(Ui parent, const std::string& spot, bool primary, const std::string& caption) {
    Ui place = parent.Child(spot);
    auto button = primary ? place.PrimaryButton(caption) : place.SecondaryButton(caption);
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    return button;
}

// An icon button of the HUD: the picture above its caption.
Ref<tivra::Button> HudButton(Ui bar, const std::string& name, const char* icon, const std::string& caption, Vec2 anchor,
                             Vec2 offset) {
    Ui spot = bar.Child(name + "Spot");
    spot.At(anchor, offset, {118, 84});
    auto button = spot.SecondaryButton("");
    button->label = caption;
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui face(&button->Owner());
    Ui picture = face.Child("Icon");
    picture.At({0.5f, 1}, {0, -8}, {38, 38});
    picture.Picture(ArtLibrary::Ui(icon), "Picture")->raycastTarget = false;
    Words(face, "Caption", caption, 16, Color::White())
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(4, 4, 4, 52);
    return button;
}

// Paints an object in a colour of the scheme in use.
void Scheme(FreecellScreens& screens, tivra::SceneObject& object, ColorType type) {
    auto* paint = object.AddComponent<ColorSchemeObject>();
    paint->colorType = type;
    paint->Use(screens.colors);
}

// The lattice's shade between its lines; the backdrop's colours are raised by as much to read as chosen.
constexpr float kLatticeGrey = 0.68f;

// One tile of the backdrop's lattice: fine teal rules round its edge and a small diamond at its heart, light on
// a mid grey so that the mesh's colours show through darker between the lines. It repeats every way.
tivra::TexturePtr LatticeTile() {
    const int n = 128;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = (float(x) + 0.5f) / float(n), v = (float(y) + 0.5f) / float(n);
            const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
            const float rule = 1 - tivra::Clamp01((edge * float(n) - 0.6f) / 1.2f);
            const float diamond = std::abs(u - 0.5f) + std::abs(v - 0.5f);
            const float mark = 1 - tivra::Clamp01(std::abs(diamond - 0.07f) * float(n) / 1.6f);
            uint8_t* p = &px[size_t(y * n + x) * 4];
            const float lift = 0.7f * std::max(rule, 0.55f * mark);
            p[0] = uint8_t(std::lround(255 * (kLatticeGrey + (0.86f - kLatticeGrey) * lift)));
            p[1] = uint8_t(std::lround(255 * (kLatticeGrey + (1.0f - kLatticeGrey) * lift)));
            p[2] = uint8_t(std::lround(255 * (kLatticeGrey + (0.97f - kLatticeGrey) * lift)));
            p[3] = 255;
        }
    }
    auto texture = tivra::Texture::FromPixels(n, n, tivra::TextureFormat::Rgba8, std::move(px), "freecell lattice");
    texture->SetWrap(tivra::TextureWrap::Repeat);
    return texture;
}

// The backdrop: a wide sheet facing the camera in rows, which the background paints with its sky, and the
// lattice drifting slowly across it.
void BuildBackdrop(tivra::SceneObject& parent, GlyphBackground& glyphs) {
    const Vec2 size{32, 30};
    const float tile = 1.3f;
    auto mesh = std::make_shared<tivra::Mesh>();
    mesh->name = "backdrop";
    const int columns = 2, rows = 31;
    for (int row = 0; row < rows; ++row) {
        const float y = size.y * 0.5f - size.y * float(row) / float(rows - 1);
        for (int col = 0; col < columns; ++col) {
            const float x = -size.x * 0.5f + size.x * float(col) / float(columns - 1);
            mesh->AddVertex({x, y, 0}, {0, 0, -1}, {(x + size.x * 0.5f) / tile, (y + size.y * 0.5f) / tile});
        }
    }
    for (int row = 0; row + 1 < rows; ++row) {
        const uint32_t a = uint32_t(row * columns);
        mesh->AddQuad(a, a + 1, a + 1 + uint32_t(columns), a + uint32_t(columns));
    }
    mesh->Changed();
    glyphs.backdrop = mesh;
    glyphs.backdropGrey = kLatticeGrey;
    auto material = tivra::LitMaterial::Make(Color::White());
    material->texture = LatticeTile();
    material->unlit = true;
    material->doubleSided = true;
    material->receiveShadows = false;
    tivra::SceneObject* sheet = parent.CreateChild("Sheet");
    sheet->SetLocalPosition({0, 0, 6});
    auto* renderer = sheet->AddComponent<tivra::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = material;
    renderer->castShadows = false;
    auto* drift = sheet->AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
    glyphs.driftVector = {0.018f, 0.011f};
    drift->scrollVector = glyphs.driftVector;
    glyphs.drift = Ref(drift);
}

// The world: camera, the glyph background and the layer the board is built on.
void BuildTable(tivra::Scene& scene, FreecellScreens& screens) {
    const Tivra3PrimeCommon::BoardCamera boardCamera =
        Tivra3PrimeCommon::BuildBoardCamera(scene, 4.5f, Color::Hex(0x070b22));
    tivra::Camera* camera = boardCamera.camera;
    Tivra3PrimeCommon::CameraFit* fit = boardCamera.fit;
    // The top of the view stays put: taller screens gain room below the board.
    fit->options.gameCenterPortraitMode = {0, 4.5f, 0};
    // Landscape: the HUD's panel stands at the left, its buttons in a row under the cells, and the board, 7.6 units
    // from the foundations to the extra cells, fills the room to the panel's right (about 920 of a phone's 1170
    // pixels): on a screen 2.1 times as wide as high the view shows 2.33 units above and below its centre, with its
    // top at 2.69 over the top row, and stands 120 pixels' worth left of the board's middle (x 0). A squarer screen
    // (16:9, 4:3) widens the view, keeps that proportion and lowers the board towards the middle of its taller view:
    // half height = 4.5 x mult - 2.17, camera x = -1.03 - 2 x (mult - 1), y = 0.36 - (mult - 1).
    fit->options.landscapeOffset = {-1.03f, 0.36f, -2.17f};
    fit->options.gameCenterLandscapeMode = {2.0f, 1.0f, 0};
    fit->options.aspectLandscapeMode = 2.1f;
    fit->options.intermediateAbove = 1.0f;
    fit->options.landscapeAbove = 1.0f;
    screens.camera = Ref(camera);
    screens.cameraFit = Ref(fit);

    tivra::SceneObject* back = scene.CreateObject("Background");
    back->SetLocalPosition({0, 0, 5});
    auto* sky = back->AddComponent<tivra::SpriteRenderer>();
    sky->sprite = ArtLibrary::World("bg_glyphs");
    sky->sortingOrder = -100;
    if (sky->sprite && sky->sprite->Size().y > 0) {
        back->SetLocalScale(26.0f / sky->sprite->Size().y);
    }
    auto* glyphs = back->AddComponent<GlyphBackground>();
    glyphs->sky = Ref(sky);
    glyphs->camera = Ref(camera);
    BuildBackdrop(*scene.CreateObject("Backdrop"), *glyphs);
    // A loose grid of glyphs, each with its own phase and pace: the same field on every launch.
    const char* names[] = {"glyph_ring", "glyph_star", "glyph_wave", "glyph_key"};
    tivra::SceneObject* field = scene.CreateObject("Glyphs");
    field->SetLocalPosition({0, 0, 4});
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 7; ++col) {
            const int k = row * 7 + col;
            tivra::SceneObject* g = field->CreateChild("Glyph");
            const tivra::Vec3 at{(float(col) - 3) * 2.1f + (row % 2 ? 1.05f : 0), 5.2f - float(row) * 1.6f, 0};
            g->SetLocalPosition(at);
            auto* r = g->AddComponent<tivra::SpriteRenderer>();
            r->sprite = ArtLibrary::World(names[(k * 7 + row) % 4]);
            r->sortingOrder = -90;
            g->SetLocalScale(0.7f + 0.25f * float((k * 5) % 4) / 3);
            g->SetLocalRotation(tivra::AngleAxis(float((k * 37) % 360), tivra::Vec3(0, 0, 1)));
            glyphs->glyphs.push_back({Ref(r), at, 0.18f + 0.1f * float((k * 3) % 5) / 4, float(k) * 0.77f,
                                      0.7f + 0.3f * float((k * 11) % 7) / 6});
        }
    }
    screens.background = Ref(glyphs);

    // The table itself takes touches: a press anywhere hurries the deal and skips the end.
    auto* input = Tivra3PrimeCommon::BuildBoardInput<InputHandler>(scene, camera, {60, 60});
    tivra::SceneObject* board = &input->Owner();
    screens.boardRoot = Ref(board);
    screens.input = Ref(input);
}

void BuildHud(Ui canvas, FreecellScreens& screens) {
    Ui hud = canvas.Child("Hud");
    screens.hud = Ref(hud.Object());
    Ui top = hud.Child("Top");
    top.At({0.5f, 1}, {0, -12}, {516, 150});
    top.Box(tivra::Theme::Current().panel);
    Scheme(screens, *top.Object(), ColorType::Background1);
    screens.hudTop = Ref(top.Object());
    Ui time = top.Child("Time");
    screens.hudTime = Ref(time.Object());
    time.Rect().Stretch(22, 52, 0, 10);
    time.Rect().anchorMax = {0.5f, 1};
    screens.clockCaption = Words(time, "Caption", "TIME", 16, Color(1, 1, 1, 0.7f), tivra::TextAlign::Left);
    screens.clockCaption->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 60, 0, 0);
    Ui clockSpot = time.Child("Clock");
    clockSpot.Rect().Stretch(0, 0, 0, 22);
    screens.clock =
        Display(clockSpot, "Timer", "5:00", 52, Color::White(), Color::Hex(0xcfe9ff), tivra::TextAlign::Left);
    screens.timer = clockSpot.Add<Tivra3PrimeCommon::GameTimerDisplay>();
    screens.timer->label = screens.clock;
    Ui scoreBlock = top.Child("Score");
    screens.hudScore = Ref(scoreBlock.Object());
    scoreBlock.Rect().Stretch(0, 52, 22, 10);
    scoreBlock.Rect().anchorMin = {0.5f, 0};
    auto scoreCaption = Words(scoreBlock, "Caption", "SCORE", 16, Color(1, 1, 1, 0.7f), tivra::TextAlign::Right);
    scoreCaption->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 60, 0, 0);
    Scheme(screens, scoreCaption->Owner(), ColorType::MainText);
    Ui value = scoreBlock.Child("Value");
    value.Rect().Stretch(0, 0, 0, 22);
    auto points =
        Display(value, "Points", "0", 52, Color::Hex(0xfff6c8), Color::Hex(0xffc53d), tivra::TextAlign::Right);
    auto* score = scoreBlock.Object()->AddComponent<Tivra3PrimeCommon::ScoreDisplay>();
    score->label = points;
    score->format = [](int shown) { return std::to_string(shown); };  // plain digits, as the other card games' HUDs
    score->UpdateScoreNow(0);
    screens.score = Ref(score);
    screens.scoreTarget = Ref(value.Object());

    Ui meter = top.Child("PrizeMeter");
    screens.hudMeter = Ref(meter.Object());
    meter.Rect().Stretch(22, 12, 22, 104);
    Ui track = meter.Child("Track");
    track.Rect().Stretch(0, 2, 130, 2);
    track.Box({.top = Color::Hex(0x070b22), .bottom = Color::Hex(0x131c46), .radius = 11});
    Ui fillArea = track.Child("Fill");
    fillArea.Rect().Stretch(2, 2, 2, 2);
    auto fill = fillArea.Add<tivra::Image>();
    fill->color = kGlow;
    Scheme(screens, fill->Owner(), ColorType::Button1);
    fill->fill = tivra::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    auto amount =
        Words(meter, "Prize", "$0.00", 26, Color::Hex(0x8cf5a8), tivra::TextAlign::Right, tivra::FontWeight::ExtraBold);
    auto* prize = meter.Object()->AddComponent<Tivra3PrimeCommon::PrizeMeter>();
    // The bar runs through every place passed on the way, a step at a time.
    prize->options.stepFill = true;
    prize->fill = fill;
    prize->amount = amount;
    meter.Object()->SetActive(false);
    screens.prizeMeter = Ref(prize);
    Ui emblem = top.Child("Emblem");
    emblem.Rect().Stretch(22, 8, 22, 106);
    auto motto = Words(emblem, "Motto", "Every card home before the clock runs out", 16, Color(1, 1, 1, 0.65f),
                       tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    Scheme(screens, motto->Owner(), ColorType::MainText);
    screens.emblem = Ref(emblem.Object());

    Ui clockMessage = hud.Child("ClockMessage");
    clockMessage.At({0.5f, 0.5f}, {0, 120}, {500, 200});
    auto big = Display(clockMessage, "Text", "", 56, Color::Hex(0xfff6c8), Color::Hex(0xffc53d));
    big->effects.outlineWidth = 4;
    big->effects.outlineColor = kInk;
    // Each line shows and hides itself; its holder stays active.
    big->Owner().SetActive(false);
    screens.clockMessage = big;
    Ui light = hud.Child("Message");
    light.At({0.5f, 0.5f}, {0, -40}, {500, 180});
    auto message = Display(light, "Text", "", 40, Color::Hex(0xfff6c8), kGlow);
    message->effects.outlineWidth = 4;
    message->effects.outlineColor = kInk;
    message->Owner().SetActive(false);
    screens.lightMessage = message;

    Ui bottom = hud.Child("Bottom");
    bottom.At({0.5f, 0}, {0, 12}, {516, 92});
    screens.hudBottom = Ref(bottom.Object());
    screens.undoButton = HudButton(bottom, "Undo", "icon_undo", "Undo", {0, 0.5f}, {0, 0});
    screens.shortcutButton = HudButton(bottom, "Home", "icon_home", "Home", {0.5f, 0.5f}, {-66, 0});
    screens.hudSettingsButton = HudButton(bottom, "Settings", "icon_settings", "Settings", {0.5f, 0.5f}, {66, 0});
    screens.endButton = HudButton(bottom, "End", "icon_close", "End", {1, 0.5f}, {0, 0});
    // The bars come in from the edges when the game begins.
    auto* entrance = hud.Object()->AddComponent<MenuIntro>();
    entrance->partTime = 0.45f;
    entrance->parts = {{Ref(top.Object()), {0, 220}, 0, false}, {Ref(bottom.Object()), {0, -160}, 0.12f, false}};
    screens.hudEntrance = Ref(entrance);
    hud.Object()->SetActive(false);
}

void BuildTooltip(Ui canvas, FreecellScreens& screens) {
    Ui tip = canvas.Child("Tooltip");
    tip.At({0, 0}, {270, 585}, {400, 130});
    tip.Box({.top = Color::Hex(0xfffbe9),
             .bottom = Color::Hex(0xf2e7c4),
             .radius = 18,
             .borderWidth = 2,
             .border = Color::Hex(0xc9a74a),
             .shadow = true});
    auto text = Words(tip, "Text", "", 19, kInk, tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    text->Owner().GetComponent<tivra::RectTransform>()->Stretch(22, 12, 40, 12);
    screens.tooltipText = text;
    // A round close button on the frame's corner; its touch area reaches past the frame.
    Ui corner = tip.Child("CloseSpot");
    corner.At({1, 1}, {-8, -8}, {56, 56});
    auto close = corner.SecondaryButton("");
    close->label = "Close tip";
    close->Owner().GetComponent<tivra::RectTransform>()->Stretch(10, 10, 10, 10);
    Ui cross(&close->Owner());
    Ui mark = cross.Child("Icon");
    mark.At({0.5f, 0.5f}, {0, 0}, {18, 18});
    mark.Picture(ArtLibrary::Ui("icon_close"), "Picture")->raycastTarget = false;
    screens.tooltipClose = close;
    Ui down = tip.Child("ArrowDown");
    down.At({0.5f, 0}, {0, -12}, {30, 24});
    down.Picture(ArtLibrary::Ui("tip_arrow_down"), "Arrow")->raycastTarget = false;
    Ui up = tip.Child("ArrowUp");
    up.At({0.5f, 1}, {0, 12}, {30, 24});
    up.Picture(ArtLibrary::Ui("tip_arrow_up"), "Arrow")->raycastTarget = false;
    screens.tooltipArrowDown = Ref(down.Object());
    screens.tooltipArrowUp = Ref(up.Object());
    screens.tooltip = Ref(tip.Object());
    tip.Object()->SetActive(false);
}

void BuildStartScreen(Ui canvas, FreecellScreens& screens) {
    Ui start = canvas.Child("Start");
    screens.startScreen = Ref(start.Object());
    // Soft rays behind the logo and the cells, larger than any screen so that their edge never shows.
    Ui rays = start.Child("RaysSpot");
    rays.At({0.5f, 0.5f}, {0, 200}, {1500, 1500});
    rays.Picture(ArtLibrary::Ui("start_rays"), "Rays")->raycastTarget = false;
    // Bursts behind the logo while the screen comes in; the background switch silences them.
    Ui sky = start.Child("Fireworks");
    sky.Rect().Stretch();
    auto fireworks = sky.Add<Tivra3PrimeCommon::Fireworks>();
    fireworks->options.areaMin = {90, 760};
    fireworks->options.areaMax = {450, 1000};
    fireworks->options.sound = nullptr;
    fireworks->options.sprite = "sparkle";
    fireworks->options.colours = {0x7ff3e0, 0xffd257, 0xff7eb6, 0xa98bff};
    fireworks->options.sparkSize = {16, 16};
    fireworks->options.life = 1.2f;
    screens.startFireworks = fireworks;
    auto* intro = start.Object()->AddComponent<MenuIntro>();
    auto part = [&](Ui spot, Vec2 from, float delay, bool pop) {
        spot.Add<tivra::CanvasGroup>();
        intro->parts.push_back({Ref(spot.Object()), from, delay, pop});
    };
    part(rays, {0, 0}, 0, false);
    // The art (cells, logo, line) and the buttons stand in one column that shrinks whole on a low screen; a wide
    // screen puts the two side by side (the screens' layout places them).
    Ui column = start.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {500, 880});
    auto* fit = column.Object()->AddComponent<Tivra3PrimeCommon::FitHeight>();
    fit->margin = 24;
    fit->fitWidth = true;
    fit->shortest = 880;
    fit->tallest = 960;
    screens.startColumn = Ref(fit);
    Ui art = column.Child("Art");
    art.At({0.5f, 1}, {0, 0}, {500, 600});
    Ui buttons = column.Child("Buttons");
    buttons.At({0.5f, 0}, {0, 0}, {500, 230});
    // Four free cells, each with a card lifted out of it.
    Ui hero = art.Child("HeroSpot");
    hero.At({0.5f, 0.5f}, {0, 191}, {500, 210});
    screens.hero = hero.Picture(ArtLibrary::Ui("start_hero"), "Cells");
    screens.hero->raycastTarget = false;
    part(hero, {0, 300}, 0.1f, true);
    Ui logo = art.Child("LogoSpot");
    logo.At({0.5f, 0.5f}, {0, -69}, {460, 340});
    screens.logo = logo.Picture(ArtLibrary::Ui("logo_freecell"), "Logo");
    screens.logo->raycastTarget = false;
    part(logo, {0, 260}, 0, true);
    Ui tag = art.Child("TagSpot");
    tag.At({0.5f, 0.5f}, {0, -266}, {500, 60});
    screens.tagline = Words(tag, "Tagline", "Four cells, eight columns, every card home.", 22, Color(1, 1, 1, 0.85f),
                            tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    Scheme(screens, screens.tagline->Owner(), ColorType::MainText);
    part(tag, {0, -30}, 0.35f, false);
    Ui play = buttons.Child("PlaySpot");
    play.At({0.5f, 0.5f}, {0, 63}, {330, 96});
    screens.playButton = ButtonAt(play, "Button", true, "PLAY");
    part(play, {0, -160}, 0.6f, true);
    Ui row = buttons.Child("More");
    row.At({0.5f, 0.5f}, {0, -77}, {440, 76});
    Ui left = row.Child("HowToPlay");
    left.Rect().Stretch(0, 0, 226, 0);
    screens.howToPlayButton = ButtonAt(left, "Button", false, "How to play");
    Ui right = row.Child("Settings");
    right.Rect().Stretch(226, 0, 0, 0);
    screens.settingsButton = ButtonAt(right, "Button", false, "Settings");
    part(row, {0, -200}, 0.8f, false);
    Ui skip = start.Child("SkipSpot");
    skip.At({1, 0}, {-20, 24}, {120, 60});
    screens.skipButton = skip.SecondaryButton("Skip");
    screens.skipButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    skip.Object()->SetActive(false);
    intro->skipButton = Ref(skip.Object());
    screens.menuIntro = Ref(intro);
    start.Object()->SetActive(false);
}

// The help of one game mode: 0 standard, 1 daily, 2 turbo. Each page's picture is made of the game's own cards and
// plays the move it teaches: the build's video of it once streamed in, the cards themselves until then.
void BuildHowToPlay(FreecellScreens& screens, int mode) {
    Tivra3PrimeCommon::HowToPlayPager* pager = screens.howToPlay.TryGet();
    if (!pager) {
        return;
    }
    pager->ClearPages();
    // The pips wear the scheme's colours: the page shown in the first button colour, the others in the accent.
    pager->options.pipShown = screens.colors->GetUpdatedColor(ColorType::Button1);
    pager->options.pip = screens.colors->GetUpdatedColor(ColorType::Accent1);
    for (const HelpPage& page : HelpPagesFor(mode)) {
        Ui picture = pager->AddPage(page.title, page.text);
        picture.Box({.top = Color(0, 0, 0, 0.25f), .bottom = Color(0, 0, 0, 0.15f), .radius = 20});
        Ui live = picture.Child("Cards");
        live.Rect().Stretch();
        BuildHelpPicture(live, page);
        Ui screen = picture.Child("Video");
        screen.At({0.5f, 0.5f}, {0, 0}, kHelpPictureSize);
        auto image = screen.Add<tivra::Image>();
        image->raycastTarget = false;
        screen.Object()->SetActive(false);
        auto* player = picture.Object()->AddComponent<TivProto::StreamingVideoPlayer>();
        player->videoFileName = page.video;
        player->videoDisplay = image;
        auto* video = picture.Object()->AddComponent<HelpVideo>();
        video->player = Ref(player);
        video->screen = Ref(screen.Object());
        video->live = Ref(live.Object());
    }
}

void BuildSettings(Ui canvas, FreecellScreens& screens) {
    Tivra3PrimeCommon::SettingSwitch leftHanded;
    leftHanded.caption = "Left-handed";
    screens.settings = Tivra3PrimeCommon::SettingsScreen::Build(canvas,
                                                                {.effectsCaption = "Still background",
                                                                 .effectsSwitchSound = false,
                                                                 .pauses = false,
                                                                 .fullEffectsKey = "BackgroundAnimationEnabled",
                                                                 .openedFromMenuKey = nullptr,
                                                                 .resumeInMenu = "Close",
                                                                 .choiceSound = nullptr},
                                                                {}, {leftHanded});
    screens.quit = Tivra3PrimeCommon::ConfirmPopup::Build(
        canvas, {.name = "Quit",
                 .text = "Your points count as they stand, with a share of the time bonus for the cards you freed.",
                 .confirm = "End Game",
                 .cancel = "Resume",
                 .size = {470, 440},
                 .confirmSound = "SoundSettingsMenuClose",
                 .showBuild = true});
}

void BuildEndScreen(Ui canvas, FreecellScreens& screens) {
    screens.endScreen = Tivra3PrimeCommon::EndScreen::Build(canvas, {.rows = {"Game Score", "Time Bonus"},
                                                                     .finalCaption = "Final Score",
                                                                     .size = {480, 600},
                                                                     .titleTop = Color::Hex(0xfff6c8),
                                                                     .titleBottom = Color::Hex(0xffc53d),
                                                                     .panel = {.top = Color::Hex(0x26357a),
                                                                               .bottom = Color::Hex(0x131b48),
                                                                               .radius = 30,
                                                                               .borderWidth = 2.5f,
                                                                               .border = Color(0.5f, 0.95f, 0.9f, 0.6f),
                                                                               .shadow = true},
                                                                     .detailSize = 19,
                                                                     .newBestShown = true,
                                                                     .bestScoresFirst = true,
                                                                     .music = nullptr,
                                                                     .fitBeside = true});
}

void BuildBoard(FreecellScreens& screens) {
    GameProtoWorld& world = screens.World<GameProtoWorld>();
    tivra::SceneObject* root = screens.boardRoot.TryGet();
    if (!root || !world.currentGame) {
        return;
    }
    auto* board = root->AddComponent<BoardView>();
    board->Build([w = &world] { return w->currentGame.get(); }, world.globalConfig);
    screens.board = Ref(board);
    if (InputHandler* input = screens.input.TryGet()) {
        input->board = Ref(board);
        input->SetWorld(world);
    }
    screens.SetLandscape(world.landscape);
}

}  // namespace

void BuildFreecellScene(tivra::Scene& scene) {
    ArtLibrary::Configure(kBundle, kWorldUnitsPerPoint);
    ApplyPalette();
    const auto parts =
        Tivra3PrimeCommon::BuildCardSceneRoot<GameProtoWorld, FreecellScreens, UI>(scene, "FreeCell", kBundle);
    auto* screens = parts.screens;

    BuildTable(scene, *screens);
    Ui canvas = Ui::Screen(scene, "Canvas");
    screens->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    BuildHud(canvas, *screens);
    Ui flyouts = canvas.Child("Flyouts");
    flyouts.Rect().Stretch();
    screens->flyouts = flyouts.Add<Tivra3PrimeCommon::ScoreFlyouts>();
    // Each change of the score is a fly-out of its own, a change of nothing too.
    screens->flyouts->options.mergeWindow = 0;
    screens->flyouts->options.showZero = true;
    screens->flyouts->options.spread = true;
    screens->flyouts->options.outline = kInk;
    BuildTooltip(canvas, *screens);
    BuildStartScreen(canvas, *screens);
    BuildEndScreen(canvas, *screens);
    Ui effects = canvas.Child("Effects");
    effects.Rect().Stretch();
    screens->fireworks = effects.Add<Tivra3PrimeCommon::Fireworks>();
    // The end's volleys quicken with their number, about the middle of the upper screen.
    Tivra3PrimeCommon::FireworksOptions& fw = screens->fireworks->options;
    fw.quickening = true;
    fw.areaMin = {150, 640};
    fw.areaMax = {390, 900};
    fw.scaleMin = 0.7f;
    fw.scaleMax = 1.2f;
    fw.sprite = "sparkle";
    fw.sparks = 22;
    fw.sparkSize = {20, 20};
    fw.colours = {0x7ff3e0, 0xffd257, 0xff7eb6, 0xa98bff};
    fw.sound = "FireworksPop";
    fw.volleySound = "FireworksBkd";
    screens->howToPlay =
        Tivra3PrimeCommon::HowToPlayPager::Build(canvas, {.size = {490, 680}, .hidePreviousOnFirstPage = true});
    BuildHowToPlay(*screens, 0);
    screens->buildHowToPlay = BuildHowToPlay;
    BuildSettings(canvas, *screens);
    // The popups rise into place as they open.
    Tivra3PrimeCommon::PanelEntrance::Add(screens->settings->Owner(), *screens->settings->panel);
    Tivra3PrimeCommon::PanelEntrance::Add(screens->quit->Owner(), *screens->quit->title->Owner().Parent());
    Tivra3PrimeCommon::PanelEntrance::Add(screens->howToPlay->Owner(), *screens->howToPlay->pagesRoot->Parent());
    // The popups' boxes wear the scheme's two background colours, the partner skin's plum among them.
    for (tivra::SceneObject* box : {screens->settings->panel.TryGet(), screens->quit->title->Owner().Parent(),
                                    screens->howToPlay->panel.TryGet(), screens->endScreen->Owner().Find("Card")}) {
        if (box && box->GetComponent<tivra::RoundedBox>()) {
            Scheme(*screens, *box, ColorType::Background1);
        }
    }
    screens->loading = Tivra3PrimeCommon::LoadingIcon::Build(canvas);
    screens->endScreen->loading = screens->loading;  // up while the end screen waits for the best scores
    // Last on the canvas, so that the clock lifted onto it is drawn above every popup.
    Ui timerLayer = canvas.Child("TimerLayer");
    timerLayer.Rect().Stretch();
    screens->timerCanvas = Ref(timerLayer.Object());
    screens->buildBoard = BuildBoard;
    // The partner skin goes without the game's own lines.
    screens->ZorwickHideObjects = {Ref(&screens->tagline->Owner()), screens->emblem};
    // Every secondary button wears the scheme's button colour, so that the partner's are plum too.
    const tivra::BoxLook& secondary = tivra::Theme::Current().secondary.look;
    for (tivra::Button* button : canvas.Object()->GetComponentsInChildren<tivra::Button>(true)) {
        auto* box = button->Owner().GetComponent<tivra::RoundedBox>();
        if (box && box->look.bottom == secondary.bottom && box->look.top == secondary.top) {
            Scheme(*screens, button->Owner(), ColorType::Button2);
        }
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
