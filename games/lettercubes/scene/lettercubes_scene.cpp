#include "games/lettercubes/scene/lettercubes_scene.h"

#include "engine/anim/animator.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/texture.h"
#include "engine/render3d/light.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "framework/pools/prefab.h"
#include "games/common/art/art_library.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/decor/play_sound_on_enable.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/hud_top_bar.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/scene/card_scene_root.h"
#include "games/common/scene/card_theme.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/ui/tool_tip.h"
#include "games/lettercubes/cards/stack_view.h"
#include "games/lettercubes/cards/stack_warm_up.h"
#include "games/lettercubes/scene/help_pages.h"
#include "games/lettercubes/scene/pieces.h"
#include "games/lettercubes/ui/backdrop.h"
#include "games/lettercubes/ui/cam_resize.h"
#include "games/lettercubes/ui/disable_on_scroll.h"
#include "games/lettercubes/ui/fireworks_manager.h"
#include "games/lettercubes/ui/lettercubes_screens.h"
#include "games/lettercubes/ui/licence_line.h"
#include "games/lettercubes/ui/swipe_hint.h"
#include "games/lettercubes/ui/timer.h"
#include "games/lettercubes/ui/word_list_scrollbar.h"
#include "games/lettercubes/world/game_proto_world.h"
#include "games/lettercubes/world/hotkeys.h"
#include "games/lettercubes/world/input_handler.h"

namespace Tivra3PrimeLexitileCubes {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeCommon::ArtLibrary;
using Tivra3PrimeCommon::TextLabel;

namespace {

constexpr const char* kBundle = "lettercubestivra3prime_scene";
constexpr int kBackdropLayer = 10;
const Color kGold = Color::Hex(0xffd66b);
// A word list inside its panel: the caption's band over it, the inset under it, and its rows' padding and gap.
constexpr float kWordsListTop = 26;
constexpr float kWordsListBottom = 8;
constexpr float kWordsListPadding = 2;
constexpr float kWordsListGap = 4;
// The hint bubble in the game's violet.
const Tivra3PrimeCommon::ToolTipOptions kToolTipLook{.frameSize = {420, 70},
                                                     .frameTop = Color::Hex(0xffffff),
                                                     .frameBottom = Color::Hex(0xe4dcff),
                                                     .frameBorder = Color::Hex(0x4b3aa8),
                                                     .arrow = Color::Hex(0xefe9ff),
                                                     .text = Color::Hex(0x24195c),
                                                     .closeButton = false};

ColorConfig& GameColors() {
    // The scheme lives for the program; a launch applies it again as its backdrop wakes.
    static ColorScheme scheme = ShippedColorScheme();
    static ColorConfig config;
    config.activeColorScheme = &scheme;
    return config;
}

// A label that takes its colour from the scheme, keeping its own alpha.
void Tinted(const Ref<tivra::Label>& label, ColorConfig::ColorType type) {
    if (tivra::Label* l = label.TryGet()) {
        auto* tint = l->Owner().AddComponent<ColorSchemeObject>();
        tint->colorType = type;
        tint->config = &GameColors();
        tint->setColor();
    }
}

// A panel of words under its caption, `height` high, that scrolls once they fill it; returns the list the
// words go into.
// The panel's height whose list shows `rows` whole rows of the word list, with the caption over them.
float WordsPanelHeight(int rows) {
    return kWordsListTop + kWordsListBottom + 2 * kWordsListPadding + float(rows) * kUsedWordRowHeight +
           float(rows - 1) * kWordsListGap;
}

Ui WordsPanel(Ui panel, const std::string& caption, float height) {
    panel.Height(height);
    panel.Box({.top = Color::Hex(0x241a5c, 0.94f),
               .bottom = Color::Hex(0x17113f, 0.94f),
               .radius = 18,
               .borderWidth = 1.5f,
               .border = Color(1, 1, 1, 0.14f)});
    Ui title = panel.Child("Caption");
    title.At({0, 1}, {18, -4}, {240, 24});
    title.Rect().pivot = {0, 1};
    Tinted(TextLabel(title, "Text", caption, 15, Color(1, 1, 1, 0.6f), tivra::TextAlign::Left),
           ColorConfig::ColorType::Accent3);
    Ui scroll = panel.Child("Scroll");
    scroll.Rect().Stretch(12, kWordsListBottom, 12, kWordsListTop);
    return scroll.ScrollView("Words",
                             {.gap = kWordsListGap, .padding = kWordsListPadding, .align = tivra::LayoutAlign::Start});
}

// Where the picture shows, read from its bundle page; none (whole tiles) when the page can't be read.
std::vector<tivra::RectF> DustParts(std::string_view name, const tivra::SpritePtr& sprite) {
    const auto bundle = tivra::Bundles::Find(kBundle);
    const tivra::SpriteEntry* entry = bundle ? bundle->FindSprite(name) : nullptr;
    if (!entry || !sprite) {
        return {};
    }
    try {
        const tivra::DecodedImage page = bundle->LoadPageImage(entry->page);
        return VisibleParts(page.rgba, page.width, page.height, sprite->rect);
    } catch (const std::exception& error) {
        tivra::Log::Warning(std::string("Dust veil drawn whole: ") + error.what());
        return {};
    }
}

void BuildBackdrop(tivra::Scene& scene, LetterCubesScreens& screens) {
    tivra::SceneObject* cameraObject = scene.CreateObject("BackdropCamera");
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Orthographic;
    camera->orthographicSize = 5;
    camera->depth = -1;
    camera->background = Color::Hex(0x0d0a26);
    camera->cullingMask = 1u << kBackdropLayer;
    // The backdrop's pixels are drawn on the driver's threads while the stack and the interface are worked out.
    camera->flushWhenDrawn = true;
    cameraObject->SetLocalPosition({0, 0, -10});

    tivra::SceneObject* back = scene.CreateObject("Backdrop");
    back->layer = kBackdropLayer;
    // Wide enough for any screen: 24 by 10 units behind everything.
    back->SetLocalScale(Vec3(24, 10, 1));
    auto* sprite = back->AddComponent<GlyphBackdropRenderer>();
    sprite->sprite = tivra::Sprite::FromTexture(tivra::Texture::White(), 1);
    sprite->sortingOrder = -100;
    auto* glyphs = back->AddComponent<GlyphMatManager>();
    glyphs->myRenderer = Ref(sprite);
    ColorConfig& colors = GameColors();
    glyphs->colorConfig = &colors;
    colors.Loaded();
    screens.glyphs = Ref(glyphs);

    // A veil of dust and small letters drifting up across the whole view.
    tivra::SceneObject* veil = scene.CreateObject("DustVeil");
    veil->layer = kBackdropLayer;
    veil->SetLocalScale(1.4f);
    auto* veilSprite = veil->AddComponent<DustVeilRenderer>();
    veilSprite->sprite = ArtLibrary::World("bg_dust");
    veilSprite->drawMode = tivra::SpriteDrawMode::Tiled;
    veilSprite->parts = DustParts("bg_dust", veilSprite->sprite);
    auto* drift = veil->AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
    drift->scrollVector = {0.01f, 0.03f};
    // Faint, over the glyph backdrop (-100) and under the specks (-50), in the backdrop's sorting layer.
    drift->color = Color(1, 1, 1, 0.16f);
    drift->sortingLayer = 0;
    drift->sortingOrder = -90;
    drift->coverView = Ref(camera);

    tivra::SceneObject* specks = scene.CreateObject("Specks");
    specks->layer = kBackdropLayer;
    specks->SetLocalPosition({0, -5.5f, 0});
    auto* particle = specks->AddComponent<tivra::ParticleSystem>();
    particle->loop = true;
    particle->playOnStart = true;
    particle->duration = 4;
    particle->rate = 5;
    particle->lifetime = {5, 8};
    particle->speed = {0.4f, 0.9f};
    particle->size = {0.04f, 0.1f};
    particle->direction = 90;
    particle->spread = 30;
    particle->emitRadius = 4;
    particle->endAlpha = 0;
    particle->sortingOrder = -50;
    auto* excitement = specks->AddComponent<EffectExcitementManager>();
    excitement->particle = Ref(particle);
    excitement->gameColors = &colors;
    screens.particles = Ref(excitement);
}

tivra::Camera* BuildCameraAndLights(tivra::Scene& scene) {
    tivra::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Perspective;
    camera->fieldOfView = 35;
    camera->nearPlane = 0.3f;
    camera->farPlane = 40;
    // The backdrop's camera clears; this one draws the stack over it.
    camera->clear = tivra::Camera::Clear::Nothing;
    camera->cullingMask = ~((1u << kBackdropLayer) | (1u << kTouchLayer));
    // And the stack's while the interface is.
    camera->flushWhenDrawn = true;
    cameraObject->SetPosition({3.3f, 4.3f, -5.4f});
    cameraObject->SetRotation(glm::quatLookAtLH(glm::normalize(Vec3(-3.3f, -4.3f, 5.4f)), Vec3(0, 1, 0)));

    tivra::SceneObject* lights = scene.CreateObject("Lights");
    auto* env = lights->AddComponent<tivra::Environment>();
    env->skyLight = Color::Hex(0xc9c2ff);
    env->groundLight = Color::Hex(0x3a2a60);
    env->ambientIntensity = 0.55f;
    env->drawSky = false;
    tivra::SceneObject* key = lights->CreateChild("Key");
    key->SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(-0.45f, -1, 0.6f)), Vec3(0, 1, 0)));
    auto* light = key->AddComponent<tivra::Light>();
    light->color = Color::Hex(0xfff4e0);
    light->intensity = 1.05f;
    light->shadowStrength = 0.45f;
    // The stack stands in the middle of the screen, a few hundred pixels across: a map of 1024 texels still gives
    // each of its pixels more than one, at a quarter of the depth drawn whenever the stack turns or a cube moves.
    light->shadowMapLimit = 1024;
    tivra::SceneObject* rim = lights->CreateChild("Rim");
    rim->SetLocalPosition({-2.5f, 2, 2.5f});
    auto* fill = rim->AddComponent<tivra::Light>();
    fill->type = tivra::Light::Type::Point;
    fill->color = Color::Hex(0xb38cff);
    fill->intensity = 0.8f;
    fill->range = 7;
    return camera;
}

// The heads-up bar (clock, ring, score, meter) and the game's emblem under it.
void BuildHudTop(Ui hud, LetterCubesScreens& screens) {
    Ui top = hud.Child("Top");
    top.At({0.5f, 1}, {0, -14}, {512, 150});
    top.Box(tivra::Theme::Current().panel);
    screens.hudTop = Ref(top.Object());
    const auto bar = Tivra3PrimeCommon::BuildHudTopBar(top, {.clockText = "4:00"});
    // This game's own clock drives the label: whole seconds, its warnings and its countdown.
    bar.timer->frozen = true;
    screens.timerCanvas = Ref(bar.timer->label->Owner().AddComponent<tivra::Canvas>());
    auto* timer = top.Object()->AddComponent<Timer>();
    timer->txt_TimeLeft = bar.timer->label;
    // Beside the figures, a ring that empties with the time left: a faint track under the filled part.
    Ui ringSpot = top.Child("TimeRing");
    ringSpot.At({0, 1}, {138, -46}, {40, 40});
    Ui track = ringSpot.Child("Track");
    track.Fill();
    auto trackImage = track.Picture(ArtLibrary::Ui("clock_ring"), "Track");
    trackImage->raycastTarget = false;
    trackImage->color = Color(1, 1, 1, 0.16f);
    Ui ring = ringSpot.Child("Fill");
    ring.Fill();
    timer->img_Fill = ring.Picture(ArtLibrary::Ui("clock_ring"), "Ring");
    timer->img_Fill->raycastTarget = false;
    timer->img_Fill->color = kGold;
    timer->img_Fill->fill = tivra::FillMethod::Radial360;
    screens.gameClock = Ref(timer);
    // Points that land count up evenly over half a second, however few they are.
    bar.score->countSpeed = 2;
    bar.score->evenCount = true;
    screens.score = Ref(bar.score);
    // The meter climbs place by place, a step for each payout passed.
    bar.prizeMeter->options.placeSteps = true;
    screens.prizeMeter = Ref(bar.prizeMeter);
    Ui emblem = top.Child("Emblem");
    emblem.Rect().Stretch(22, 10, 22, 106);
    TextLabel(emblem, "Motto", "Spell words on the cubes before they crumble", 16, Color(1, 1, 1, 0.65f),
              tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    screens.emblem = Ref(emblem.Object());
}

// The words played, a short list that a tap opens wider.
void BuildWordList(Ui hud, LetterCubesScreens& screens) {
    Ui list = hud.Child("WordList");
    screens.wordContainerRoot = Ref(WordsPanel(list, "WORDS", 96).Object());
    list.At({0.5f, 1}, {0, -176}, {512, 96});
    list.Rect().pivot = {0.5f, 1};
    screens.wordScroller = Ref(list.Object());
    // A short touch on the list opens it wider or closes it, and so does a flick shorter than a tenth of a second; a
    // scroll does not.
    auto toggle = list.Add<tivra::Button>();
    toggle->label = "Words played";
    // It takes no click while the list scrolls, and looks no different for it.
    toggle->greyWhenDisabled = false;
    toggle->onClick.Add(&screens, [s = Ref(&screens)] {
        if (LetterCubesScreens* screens = s.TryGet()) {
            screens->ToggleTray();
        }
    });
    auto guard = list.Add<DisableOnScroll>();
    guard->hud = Ref(&screens);
    guard->button = toggle;
    if (auto* scroller = list.Object()->GetComponentInChildren<tivra::ScrollView>(true)) {
        scroller->onBeginDrag.Add(guard.TryGet(), &DisableOnScroll::SetStartDragTime);
        scroller->onEndDrag.Add(guard.TryGet(), &DisableOnScroll::CheckEndDragTime);
    }
}

// The stack's marker, and the messages over it: the light one and the timer's big one.
void BuildHudMessages(Ui hud, LetterCubesScreens& screens) {
    // The stack stands under this marker.
    Ui centre = hud.Child("CubeCenter");
    centre.At({0.5f, 0.5f}, {0, 20}, {10, 10});
    screens.cubeCenter = Ref(centre.Object());

    Ui light = hud.Child("LightMessage");
    light.At({0.5f, 1}, {0, -300}, {500, 50});
    screens.basicMessageLight = TextLabel(light, "Text", "", 26, kGold, tivra::TextAlign::Center);
    screens.basicMessageLight->effects.outlineWidth = 3;
    screens.basicMessageLight->effects.outlineColor = Color::Hex(0x1b1240);
    screens.basicMessageLight->Owner().SetActive(false);

    Ui big = hud.Child("TimerMessage");
    big.At({0.5f, 0.5f}, {0, 60}, {520, 200});
    screens.timerMessage = Tivra3PrimeCommon::BigNumber(big, "Text", "", 56, Color::Hex(0xfff1a6), Color::Hex(0xffa726),
                                                        tivra::TextAlign::Center);
    screens.timerMessage->effects.outlineWidth = 4;
    screens.timerMessage->effects.outlineColor = Color::Hex(0x1b1240);
    screens.timerMessage->Owner().SetActive(false);
}

// The bottom: the word's score and bonus, the tray of tiles, and the buttons.
void BuildHudBottom(Ui hud, LetterCubesScreens& screens) {
    Ui bottom = hud.Child("Bottom");
    bottom.At({0.5f, 0}, {0, 0}, {540, 330});
    bottom.Rect().pivot = {0.5f, 0};
    screens.hudBottom = Ref(bottom.Object());
    Ui score = bottom.Child("WordScore");
    score.At({0.5f, 0}, {0, 262}, {200, 54});
    screens.wordScoreText = Tivra3PrimeCommon::BigNumber(score, "Text", "", 44, Color::Hex(0xfff1a6),
                                                         Color::Hex(0xffa726), tivra::TextAlign::Center);
    auto mark = [&](const char* name, const char* text, Color colour) {
        Ui m = bottom.Child(name);
        m.At({0.5f, 0}, {150, 266}, {150, 40});
        m.Box({.top = colour, .bottom = colour * 0.8f, .radius = 20, .shadow = true})->raycastTarget = false;
        TextLabel(m, "Text", text, 18, Color::White(), tivra::TextAlign::Center);
        m.Object()->SetActive(false);
        return Ref(m.Object());
    };
    screens.doubleWordMark = mark("DoubleWord", "DOUBLE WORD", Color::Hex(0xd9487f, 1));
    screens.tripleWordMark = mark("TripleWord", "TRIPLE WORD", Color::Hex(0xe0541f, 1));

    Ui tray = bottom.Child("Tray");
    tray.At({0.5f, 0}, {0, 150}, {470, 78});
    tray.Box({.top = Color::Hex(0x120c33, 0.85f),
              .bottom = Color::Hex(0x1d1550, 0.85f),
              .radius = 16,
              .borderWidth = 1.5f,
              .border = Color(1, 1, 1, 0.12f)});
    screens.tray = Ref(tray.Object());
    for (int n = 0; n < 8; ++n) {
        Ui slot = tray.Child("Slot");
        slot.At({0.5f, 0.5f}, {-196 + 56 * float(n), 0}, {52, 62});
        slot.Box({.top = Color(1, 1, 1, 0.06f), .bottom = Color(1, 1, 1, 0.03f), .radius = 10})->raycastTarget = false;
        screens.wordTrayTiles.emplace_back(slot.Object());
    }
    Ui tiles = tray.Child("Tiles");
    tiles.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    screens.tileParent = Ref(tiles.Object());

    Ui buttons = bottom.Child("Buttons");
    buttons.At({0.5f, 0}, {0, 40}, {510, 96});
    auto place = [&](const char* name, float x, float w, bool primary, const char* caption) {
        Ui spot = buttons.Child(name);
        spot.At({0, 0.5f}, {x, 0}, {w, 86});
        auto b = primary ? spot.PrimaryButton(caption) : spot.SecondaryButton(caption);
        b->Owner().GetComponent<tivra::RectTransform>()->Stretch();
        return b;
    };
    screens.buttonSettings = place("SettingsSpot", 0, 86, false, "");
    {
        Ui icon(&screens.buttonSettings->Owner());
        Ui pic = icon.Child("Icon");
        pic.At({0.5f, 0.5f}, {0, 2}, {40, 40});
        screens.gearArt = ArtLibrary::Ui("icon_settings");
        screens.menuArt = ArtLibrary::Ui("icon_menu");
        screens.img_settingsButton = pic.Picture(screens.gearArt, "Icon");
        screens.img_settingsButton->raycastTarget = false;
        screens.ShowSettingsIcon(false);
    }
    screens.buttonClear = place("ClearSpot", 96, 112, false, "Clear");
    screens.buttonUndo = place("UndoSpot", 218, 112, false, "Undo");
    screens.buttonSubmit = place("SubmitSpot", 340, 170, true, "SUBMIT");

    Ui licence = hud.Child("Licence");
    licence.At({0.5f, 0}, {0, 14}, {520, 22});
    screens.spots.licence = Ref(licence.Object());
    auto* line = licence.Object()->AddComponent<LicenceLine>();
    line->licenceText = TextLabel(licence, "Text", "{0}", 15, Color(1, 1, 1, 0.5f), tivra::TextAlign::Center,
                                  tivra::FontWeight::Regular);
    line->dictionaryLegalese = DictionaryLegalese();
    screens.licenceLine = Ref(line);
}

void BuildHud(Ui canvas, LetterCubesScreens& screens) {
    Ui hud = canvas.Child("Hud");
    hud.Rect().Stretch();
    screens.hud = Ref(hud.Object());

    BuildHudTop(hud, screens);
    BuildWordList(hud, screens);
    BuildHudMessages(hud, screens);
    BuildHudBottom(hud, screens);

    // The hints: a pointing hand at the stack, and a swipe across it.
    Ui pointy = hud.Child("PointyHint");
    pointy.At({0, 0}, {0, 0}, {96, 110});
    pointy.Picture(ArtLibrary::Ui("hand_point"), "Hand")->raycastTarget = false;
    pointy.Object()->SetActive(false);
    screens.pointyHint = Ref(pointy.Object());
    Ui swipeSpot = hud.Child("SwipeHint");
    swipeSpot.At({0.5f, 0.5f}, {0, -170}, {300, 110});
    screens.spots.swipe = Ref(swipeSpot.Object());
    Ui swipe = swipeSpot.Child("Swipe");
    swipe.At({0.5f, 0.5f}, {0, 0}, {300, 110});
    swipe.Picture(ArtLibrary::Ui("swipe_arrows"), "Arrows")->raycastTarget = false;
    Ui swipeText = swipe.Child("Text");
    swipeText.At({0.5f, 0}, {0, -6}, {300, 30});
    auto swipeLabel =
        TextLabel(swipeText, "Label", "Swipe to turn the cubes", 20, Color::White(), tivra::TextAlign::Center);
    swipeLabel->effects.outlineWidth = 2;
    swipeLabel->effects.outlineColor = Color::Hex(0x1b1240);
    swipe.Add<tivra::CanvasGroup>()->blocksRaycasts = false;
    screens.swipeHint = Ref(swipe.Object()->AddComponent<SwipeHint>());
    swipe.Object()->SetActive(false);
    hud.Object()->SetActive(false);
}

// A word of the title in the game's tiles, centred in `title` at height `y`; the tiles' kinds run through the
// game's bonuses from `firstKind` on.
void TitleRow(Ui title, LetterCubesScreens& screens, const std::string& word, size_t firstKind, float y) {
    static const LexitileCubeType kInds[] = {LexitileCubeType::normal, LexitileCubeType::doubleLetter,
                                             LexitileCubeType::normal, LexitileCubeType::tripleLetter,
                                             LexitileCubeType::normal, LexitileCubeType::doubleWord};
    const float middle = float(word.size() - 1) / 2;
    for (size_t n = 0; n < word.size(); ++n) {
        tivra::SceneObject* tile = BuildTile(title.Object(), kInds[(n + firstKind) % 6], word[n], 1.3f);
        tile->GetComponent<tivra::RectTransform>()->anchoredPosition = {(float(n) - middle) * 76, y};
        screens.introParts.emplace_back(tile);
    }
}

void BuildStartScreen(Ui canvas, LetterCubesScreens& screens) {
    Ui start = canvas.Child("Start");
    start.Rect().Stretch();
    screens.startScreen = Ref(start.Object());
    Ui logo = start.Child("Logo");
    logo.At({0.5f, 0.5f}, {0, 230}, {220, 230});
    logo.Picture(ArtLibrary::Ui("logo_cube"), "Cube")->raycastTarget = false;
    screens.introParts.emplace_back(logo.Object());
    screens.spots.logo = Ref(logo.Object());
    // The title in the game's own tiles.
    Ui title = start.Child("Title");
    title.At({0.5f, 0.5f}, {0, 40}, {0, 0});
    screens.spots.title = Ref(title.Object());
    TitleRow(title, screens, "LETTER", 0, 44);
    TitleRow(title, screens, "CUBES", 3, -50);
    Ui motto = start.Child("Motto");
    motto.At({0.5f, 0.5f}, {0, -110}, {460, 40});
    screens.spots.motto = Ref(motto.Object());
    TextLabel(motto, "Text", "W O R D S   O N   T H E   S T A C K", 18, Color(1, 1, 1, 0.75f), tivra::TextAlign::Center,
              tivra::FontWeight::SemiBold);
    Ui play = start.Child("PlaySpot");
    play.At({0.5f, 0.27f}, {0, 0}, {330, 96});
    screens.spots.play = Ref(play.Object());
    screens.playButton = play.PrimaryButton("PLAY");
    screens.playButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui row = start.Child("More");
    row.At({0.5f, 0.155f}, {0, 0}, {420, 76});
    screens.spots.more = Ref(row.Object());
    auto half = [&](const char* name, float left, float right, const char* caption) {
        Ui spot = row.Child(name);
        spot.Rect().Stretch(left, 0, right, 0);
        auto button = spot.SecondaryButton(caption);
        button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
        return button;
    };
    screens.howToPlayButton = half("HowToPlaySpot", 0, 216, "How to play");
    screens.startSettingsButton = half("SettingsSpot", 216, 0, "Settings");
    start.Object()->SetActive(false);
}

void BuildEndScreen(Ui canvas, LetterCubesScreens& screens) {
    Tivra3PrimeCommon::EndScreenOptions options;
    options.rows = {"Game Score", "Time Bonus"};
    options.finalCaption = "Final Score";
    // The card fits what it holds: the two rows of a game with a time bonus grow it.
    options.size = {470, 480};
    // A tap that finishes the counting early shows the values in plain digits.
    options.plainWhenFinishedEarly = true;
    options.newDailySound = "SoundNewDailyHighScoreReached";
    options.newLifetimeSound = "SoundNewLifetimeHighScoreReached";
    options.panel = {.top = Color::Hex(0x3a2a8c),
                     .bottom = Color::Hex(0x1b1250),
                     .radius = 30,
                     .borderWidth = 2.5f,
                     .border = Color::Hex(0xa99bff),
                     .shadow = true};
    auto* end = Tivra3PrimeCommon::EndScreen::Build(canvas, options);
    screens.endScreen = Ref(end);
    // The results come up with their own flourish.
    auto* flourish = end->Owner().AddComponent<Tivra3PrimeCommon::PlaySoundOnEnable>();
    flourish->soundToPlay = "SoundResultsScreenMenuSounds";
    flourish->play = [s = Ref(&screens)](const std::string& key) {
        if (LetterCubesScreens* screens = s.TryGet()) {
            screens->World<GameProtoWorld>().PlayNamedSound(key);
        }
    };
    // The game's words, best first, under the scores on the card.
    Ui card(end->Owner().Find("Card"));
    Ui words = card.Child("YourWords");
    // Its view holds five whole rows, so that none stands cut at its foot while the list lies at its top.
    screens.resultsWordsContent = Ref(WordsPanel(words, "YOUR WORDS", WordsPanelHeight(5)).Object());
    // More words than the card shows: a bar at the list's right edge and an arrow under it say so.
    auto* scrollbar = words.Object()->AddComponent<WordListScrollbar>();
    scrollbar->view = Ref(screens.resultsWordsContent->Parent()->GetComponent<tivra::ScrollView>());
    Ui track = words.Child("Scrollbar");
    track.Rect().anchorMin = {1, 0};
    track.Rect().anchorMax = {1, 1};
    track.Rect().pivot = {1, 0.5f};
    track.Rect().sizeDelta = {6, -38};
    track.Rect().anchoredPosition = {-5, -9};
    track.Box({.top = Color(1, 1, 1, 0.12f), .bottom = Color(1, 1, 1, 0.12f), .radius = 3})->raycastTarget = false;
    Ui handle = track.Child("Handle");
    handle.Box({.top = Color::Hex(0xffd66b, 0.9f), .bottom = Color::Hex(0xffd66b, 0.9f), .radius = 3})->raycastTarget =
        false;
    scrollbar->scrollbarGO = Ref(track.Object());
    scrollbar->handle = Ref(&handle.Rect());
    Ui more = words.Child("MoreWords");
    more.At({0.5f, 0}, {0, -6}, {40, 20});
    more.Picture(ArtLibrary::Ui("list_more_arrow"), "Arrow")->raycastTarget = false;
    scrollbar->wordListArrowGO = Ref(more.Object());
    track.Object()->SetActive(false);
    more.Object()->SetActive(false);
}

// On a screen wider than high the interface is drawn for a landscape phone: the clock, the tray and the buttons in a
// column at the left, the words played at the right, and the stack between them; the start screen's logo and title
// at the left of its buttons.
void LayOut(LetterCubesScreens& screens, bool landscape) {
    if (!landscape) {
        return;
    }
    if (tivra::Canvas* c = screens.canvas.TryGet()) {
        c->referenceResolution = {1170, 540};
    }
    auto place = [](const Ref<tivra::SceneObject>& spot, Vec2 anchor, Vec2 offset, Vec2 size) {
        if (tivra::SceneObject* o = spot.TryGet()) {
            o->GetComponent<tivra::RectTransform>()->Place(anchor, offset, size);
        }
    };
    place(screens.hudTop, {0, 1}, {24, -14}, {512, 150});
    place(screens.hudBottom, {0, 0}, {4, 0}, {540, 330});
    place(screens.wordScroller, {1, 1}, {-24, -14}, {260, 300});
    place(screens.cubeCenter, {0.5f, 0.5f}, {140, -24}, {10, 10});
    place(screens.spots.licence, {1, 0}, {-14, 10}, {560, 22});
    place(screens.spots.swipe, {0.5f, 0.5f}, {140, -200}, {300, 110});
    if (screens.basicMessageLight) {
        place(Ref(screens.basicMessageLight->Owner().Parent()), {0.5f, 1}, {140, -30}, {500, 50});
    }
    if (screens.timerMessage) {
        place(Ref(screens.timerMessage->Owner().Parent()), {0.5f, 0.5f}, {140, 40}, {520, 200});
    }
    place(screens.spots.logo, {0.5f, 0.5f}, {-300, 110}, {200, 210});
    place(screens.spots.title, {0.5f, 0.5f}, {-300, -80}, {0, 0});
    place(screens.spots.motto, {0.5f, 0.5f}, {-300, -210}, {460, 40});
    place(screens.spots.play, {0.5f, 0.5f}, {280, 50}, {330, 96});
    place(screens.spots.more, {0.5f, 0.5f}, {280, -70}, {420, 76});
    if (Tivra3PrimeCommon::EndScreen* end = screens.endScreen.TryGet()) {
        end->SetLandscape(true);
        // The card with the game's words is taller than a landscape screen: it stands a quarter smaller.
        if (tivra::SceneObject* card = end->Owner().Find("Card")) {
            card->SetLocalScale(0.74f);
        }
    }
}

}  // namespace

void BuildLetterCubesScene(tivra::Scene& scene) {
    ArtLibrary::Configure(kBundle, 0.01f);
    Tivra3PrimeCommon::ApplyCardTheme(
        {.top = Color::Hex(0x2e2374), .bottom = Color::Hex(0x1a1248), .border = Color(1, 1, 1, 0.16f)});
    const auto parts =
        Tivra3PrimeCommon::BuildCardSceneRoot<GameProtoWorld, LetterCubesScreens>(scene, "LetterCubes", kBundle);
    LetterCubesScreens* screens = parts.screens;
    BuildBackdrop(scene, *screens);
    tivra::Camera* camera = BuildCameraAndLights(scene);
    screens->camera = Ref(camera);

    tivra::SceneObject* cubeRoot = scene.CreateObject("CubeRoot");
    auto* stack = cubeRoot->AddComponent<StackView>();
    // The camera frames the stack from where it was built; a landscape screen has room for a closer look.
    auto* framing = camera->Owner().AddComponent<CamResize>();
    framing->startPos = camera->Owner().Position();
    framing->baseFOV = camera->fieldOfView;
    framing->LandscapeFOV = 27;
    framing->cubeRoot = Ref(cubeRoot);
    screens->camResize = Ref(framing);
    stack->camera = Ref(camera);
    screens->stack = Ref(stack);
    cubeRoot->AddComponent<StackWarmUp>()->stack = Ref(stack);
    tivra::SceneObject* anchor = scene.CreateObject("TipAnchor");
    screens->tipAnchor = Ref(anchor);

    Ui canvas = Ui::Screen(scene, "Canvas");
    screens->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    // The play area takes the stack's touches under everything else.
    Ui touch = canvas.Child("PlayArea");
    touch.Rect().Stretch();
    touch.Add<tivra::Image>()->color = Color(0, 0, 0, 0);
    auto* input = touch.Object()->AddComponent<InputHandler>();
    input->stack = Ref(stack);
    input->SetWorld(*parts.world);
    screens->input = Ref(input);
    touch.Object()->AddComponent<Hotkeys>()->SetWorld(*parts.world);

    BuildHud(canvas, *screens);
    if (LicenceLine* line = screens->licenceLine.TryGet()) {
        line->SetWorld(*parts.world);
    }
    Ui flyouts = canvas.Child("Flyouts");
    flyouts.Rect().Stretch();
    screens->flyouts = flyouts.Add<Tivra3PrimeCommon::ScoreFlyouts>();
    auto times = flyouts.Add<Tivra3PrimeCommon::ScoreFlyouts>();
    times->options.textSize = 30;
    times->options.gain = Color::Hex(0x8fe3ff);
    times->options.text = [](int hundredths) {
        const double seconds = double(hundredths) / 100;
        return "+" + tivra::FormatNumber(seconds, seconds < 0.95 ? "0.0" : "0") + " sec";
    };
    screens->timeFlyouts = times;
    BuildStartScreen(canvas, *screens);
    BuildEndScreen(canvas, *screens);
    Ui effects = canvas.Child("Effects");
    effects.Rect().Stretch();
    screens->fireworks = effects.Add<FireWorksManager>();
    // The end's volleys quicken with their number, each burst of its own size, about the middle of the upper screen.
    Tivra3PrimeCommon::FireworksOptions& fw = screens->fireworks->options;
    fw.quickening = true;
    fw.areaMin = {150, 640};
    fw.areaMax = {390, 900};
    fw.scaleMin = 0.7f;
    fw.scaleMax = 1.2f;
    fw.sound = "FireworksPop";
    fw.volleySound = "FireworksBkd";
    Ui tips = canvas.Child("Tooltips");
    tips.Rect().Stretch();
    auto* hints = tips.Object()->AddComponent<Tivra3PrimeCommon::HintFXManager>();
    hints->template_ToolTip = TivProto::MakePrefab("ToolTip", [cam = Ref(camera)](tivra::SceneObject* parent) {
        // A tip may stand over the cubes: touches go through it to them, and it goes by itself.
        tivra::SceneObject* tip = Tivra3PrimeCommon::BuildToolTip(parent, kToolTipLook, cam);
        for (tivra::Graphic* graphic : tip->GetComponentsInChildren<tivra::Graphic>(true)) {
            graphic->raycastTarget = false;
        }
        return tip;
    });
    hints->pools = Ref(parts.pools);
    screens->hintFX = Ref(hints);
    // The pages' pips: the scheme's first accent, and its first button colour for the page shown. Their corner
    // button closes with the buttons' click, as their page buttons sound. Back stands only where there is a page
    // before.
    const ColorConfig& colors = GameColors();
    screens->howToPlay = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(
        canvas, {.size = {490, 700},
                 .screenMargin = 28,
                 .pip = colors.GetUpdatedColor(int(ColorConfig::ColorType::Accent1)),
                 .pipShown = colors.GetUpdatedColor(int(ColorConfig::ColorType::Button1)),
                 .closeSound = "SoundGeneralButtonSound",
                 .hidePreviousOnFirstPage = true}));
    screens->buildHowToPlay = [](LetterCubesScreens& s, LetterCubesScreens::GameRules rules,
                                 const DataLockerConfig& config) { BuildHowToPlay(s, rules, config); };
    // The vibration switch wherever the device may vibrate, and where it may not, a line that says so.
    screens->settings = Ref(Tivra3PrimeCommon::SettingsScreen::Build(
        canvas, {.pauses = false, .hapticsWarningWhenUnavailable = true, .resume = "Resume"}, {},
        {{.caption = "Double tap to submit",
          .get =
              [w = Ref(parts.world)] {
                  GameProtoWorld* world = w.TryGet();
                  return world && world->DoubleTapToSubmit();
              },
          .set = [](bool on) { PlayerSettings::SetFlag(PlayerSettings::kDoubleTapSettingKey, on); }}}));
    screens->loading = Ref(Tivra3PrimeCommon::LoadingIcon::Build(canvas));
    screens->layOut = LayOut;
    screens->buildTile = [](tivra::SceneObject* parent, LexitileCubeType kind, char letter) {
        return BuildTile(parent, kind, letter, 1);
    };
    screens->buildUsedWord = [w = Ref(parts.world)](tivra::SceneObject* parent, const UsedWordEntry& entry) {
        GameProtoWorld* world = w.TryGet();
        return BuildUsedWord(parent, entry, world ? world->globalConfig : ShippedGlobalConfig());
    };
}

}  // namespace Tivra3PrimeLexitileCubes
