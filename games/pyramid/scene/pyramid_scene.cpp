#include "games/pyramid/scene/pyramid_scene.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "framework/content/streaming_video_player.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/hud_top_bar.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/layout/camera_fit.h"
#include "games/common/scene/board_camera.h"
#include "games/common/scene/card_scene_root.h"
#include "games/common/scene/card_theme.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fly_out_ui_image.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_lines.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/ui/tool_tip.h"
#include "games/pyramid/cards/board_view.h"
#include "games/pyramid/scene/rules_pages.h"
#include "games/pyramid/ui/dust_motes.h"
#include "games/pyramid/ui/glyph_mat_manager.h"
#include "games/pyramid/ui/how_to_play_page.h"
#include "games/pyramid/ui/pyramid_screens.h"
#include "games/pyramid/ui/start_intro.h"
#include "games/pyramid/world/game_proto_world.h"
#include "games/pyramid/world/input_handler.h"

namespace Tivra3PrimeStonerise {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeCommon::ArtLibrary;
using Tivra3PrimeCommon::TextLabel;

namespace {

constexpr const char* kBundle = "pyramidtivra3prime_scene";
// One world unit is 100 points of the screen.
constexpr float kWorldUnitsPerPoint = 0.01f;

const Color kGold = Color::Hex(0xffd54a);
const Color kGoldDeep = Color::Hex(0xf08a12);
const Color kSand = Color::Hex(0xffe9c0);

// A torch-lit temple: the shared theme with bronze panels.
void ApplyPalette() {
    tivra::Theme& theme = Tivra3PrimeCommon::ApplyCardTheme(
        {.top = Color::Hex(0x4a2a12), .bottom = Color::Hex(0x2a160a), .border = Color(1, 0.85f, 0.55f, 0.35f)});
    theme.row.top = Color::Hex(0x2e1a0c);
    theme.row.bottom = Color::Hex(0x24140a);
    theme.backdrop = Color(0.05f, 0.02f, 0, 0.72f);
    // Six score rows, the final score, a badge and two best scores fit the end screen's card.
    theme.rowHeight = 52;
}

// The shared display type with the temple's dark outline.
Ref<tivra::Label> BigText(Ui parent, const std::string& name, const std::string& text, float size, Color top,
                          Color bottom, tivra::TextAlign align = tivra::TextAlign::Center) {
    auto label = Tivra3PrimeCommon::BigNumber(parent, name, text, size, top, bottom, align);
    label->effects.outlineWidth = 4;
    label->effects.outlineColor = Color::Hex(0x2a1402);
    return label;
}

Ref<tivra::Button> Button(Ui parent, const std::string& name, const std::string& caption, bool primary, Vec2 anchor,
                          Vec2 offset, Vec2 size) {
    Ui spot = parent.Child(name);
    spot.At(anchor, offset, size);
    auto button = primary ? spot.PrimaryButton(caption) : spot.SecondaryButton(caption);
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    return button;
}

void BuildTable(tivra::Scene& scene, PyramidScreens& screens) {
    const Tivra3PrimeCommon::BoardCamera boardCamera =
        Tivra3PrimeCommon::BuildBoardCamera(scene, 5.85f, Color::Hex(0x1c0e05));
    tivra::Camera* camera = boardCamera.camera;
    Tivra3PrimeCommon::CameraFit* fit = boardCamera.fit;
    fit->options.size = 5.85f;
    // Upright, the view is at least 5.58 wide: the bottom row's 5.28 with 14 points of wall at each side on a
    // phone 540 wide (the row came within 6 pixels of the edges at 9:19.5 and 9:21).
    fit->options.aspectPortraitMode = 5.58f / (2 * 5.85f);
    // A wider upright screen (9:16, 3:4) closes in on the board, until it is 1.25 times as large, rather than leave
    // the sides empty. The heads-up panel and the buttons take a share of the screen's height, so the view closes in
    // about a point high on the board: the stones stay clear of the panel above and the buttons below.
    fit->options.portraitZoomMax = 1.25f;
    fit->options.portraitZoomCenter = tivra::Vec3(0, 3.45f, 0);
    // Landscape: the heads-up column stands at the left of the screen and the board fills the room to its right.
    // The stones, the stock with its count and the cell span y -2.6 .. 3.5 and x -2.7 .. 2.7; on a screen 1.32 wide
    // or wider the view shows 3.4 above and below y 0.45. The column takes 540 of the canvas's 1170 points of height
    // in width, so the camera stands 0.46 half heights left of the board to centre it in the room left. A narrower
    // screen widens the view to keep the board's width: half height = 5.85 x mult - 2.45, camera x = -1.57 - 2.7 x
    // (mult - 1).
    fit->options.aspectLandscapeMode = 1.32f;
    fit->options.gameCenterLandscapeMode = {2.7f, 0, 0};
    fit->options.landscapeOffset = {-1.57f, 0.45f, -2.45f};
    screens.camera = Ref(camera);

    tivra::SceneObject* temple = scene.CreateObject("Temple");
    auto* wall = temple->AddComponent<tivra::SpriteRenderer>();
    wall->sprite = ArtLibrary::World("bg_temple");
    wall->sortingOrder = -1000;
    screens.background = Ref(temple);
    // Carved signs drifting slowly across the wall, faint under the torchlight: a tile a size larger than the
    // view each way, slid by the scroll and wrapped every tile.
    tivra::SceneObject* veil = temple->CreateChild("GlyphVeil");
    auto* veilSprite = veil->AddComponent<tivra::SpriteRenderer>();
    veilSprite->sprite = ArtLibrary::World("bg_glyph_veil");
    veilSprite->drawMode = tivra::SpriteDrawMode::Tiled;
    if (veilSprite->sprite) {
        const Vec2 tile = veilSprite->sprite->Size();
        veilSprite->size = {5.4f + 2 * tile.x, 11.7f + 2 * tile.y};
        veil->SetLocalPosition({-tile.x * 0.5f, -tile.y * 0.5f, 0});
    }
    veilSprite->color = Color(1, 1, 1, 0.1f);
    veilSprite->sortingOrder = -995;
    auto* veilScroll = veil->AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
    veilScroll->scrollVector = {0.035f, 0.012f};
    screens.backgroundScroll = Ref(veilScroll);
    // The glyph glow behind the pyramid, brighter with every match.
    auto* glyphs = temple->AddComponent<GlyphMatManager>();
    const Vec3 glowAt[] = {{0, 1.6f, 0}, {-2.2f, 3.1f, 0}, {2.2f, 3.1f, 0}};
    const float glowSize[] = {4.2f, 1.6f, 1.6f};
    for (int i = 0; i < 3; ++i) {
        tivra::SceneObject* glow = temple->CreateChild("Glow");
        glow->SetLocalPosition(glowAt[i]);
        glow->SetLocalScale(glowSize[i]);
        auto* r = glow->AddComponent<tivra::SpriteRenderer>();
        r->sprite = ArtLibrary::World("glow");
        r->color = Color(1, 0.72f, 0.35f, 0.2f);
        r->sortingOrder = -990;
        glyphs->glows.emplace_back(r);
    }
    screens.glyphs = Ref(glyphs);
    // Dust drifting up through the torchlight, in front of the wall and behind the stones.
    auto* dust = temple->CreateChild("Dust")->AddComponent<DustMotes>();
    for (int i = 0; i < 18; ++i) {
        tivra::SceneObject* mote = dust->Owner().CreateChild("Mote");
        mote->SetLocalScale(0.12f + 0.02f * float(i % 4));
        auto* r = mote->AddComponent<tivra::SpriteRenderer>();
        r->sprite = ArtLibrary::World("glow");
        r->color = Color(1, 0.86f, 0.6f, 0);
        r->sortingOrder = -980;
        dust->motes.push_back(Ref(r));
    }

    // The table itself takes touches: a press anywhere hurries the deal or the end.
    auto* input = Tivra3PrimeCommon::BuildBoardInput<InputHandler>(scene, camera, {40, 40});
    tivra::SceneObject* board = &input->Owner();
    auto* view = board->AddComponent<BoardView>();
    screens.boardRoot = Ref(board);
    screens.cellHintAnchor = Ref(scene.CreateObject("CellHintAnchor"));
    screens.deckHintAnchor = Ref(scene.CreateObject("StockHintAnchor"));
    screens.board = Ref(view);
    screens.input = Ref(input);

    tivra::SceneObject* effects = scene.CreateObject("Effects");
    screens.effects = Ref(effects);
}

void BuildHud(Ui canvas, PyramidScreens& screens) {
    // A portrait column, centred in a window wider than the design.
    Ui hud = canvas.Child("Hud");
    hud.Rect().anchorMin = {0.5f, 0};
    hud.Rect().anchorMax = {0.5f, 1};
    hud.Rect().sizeDelta = {540, 0};
    hud.Add<tivra::CanvasGroup>();
    screens.hud = Ref(hud.Object());
    Ui top = hud.Child("Top");
    top.At({0.5f, 1}, {0, -12}, {516, 146});
    top.Box({.top = Color::Hex(0x4a2a12),
             .bottom = Color::Hex(0x24120a),
             .radius = 26,
             .borderWidth = 2,
             .border = Color(1, 0.82f, 0.5f, 0.45f),
             .shadow = true,
             .gloss = 0.08f});
    Ui timeBlock = top.Child("Time");
    timeBlock.Rect().Stretch(24, 46, 258, 12);
    TextLabel(timeBlock, "Caption", "TIME", 16, Color(1, 0.92f, 0.75f, 0.8f), tivra::TextAlign::Left)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(0, 60, 0, 0);
    Ui clockSpot = timeBlock.Child("Clock");
    clockSpot.Rect().Stretch(0, 0, 0, 22);
    clockSpot.Rect().pivot = {0.2f, 0.5f};
    // Its own drawing layer, raised above a popup while one is open.
    screens.timerCanvas = clockSpot.Add<tivra::Canvas>();
    screens.clock =
        BigText(clockSpot, "Timer", "4:00", 52, Color::White(), Color::Hex(0xffe2b0), tivra::TextAlign::Left);
    screens.timer = clockSpot.Add<Tivra3PrimeCommon::GameTimerDisplay>();
    screens.timer->label = screens.clock;
    // At the panel's foot, so that the study hint's arrow stands below the motto rather than on it.
    Ui clockAnchor = clockSpot.Child("HintAnchor");
    clockAnchor.At({0.5f, 0.5f}, {0, -74}, {0, 0});
    screens.clockHintAnchor = Ref(clockAnchor.Object());
    Ui scoreBlock = top.Child("Score");
    scoreBlock.Rect().Stretch(258, 46, 24, 12);
    TextLabel(scoreBlock, "Caption", "SCORE", 16, Color(1, 0.92f, 0.75f, 0.8f), tivra::TextAlign::Right)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(0, 60, 0, 0);
    Ui scoreSpot = scoreBlock.Child("Value");
    scoreSpot.Rect().Stretch(0, 0, 0, 22);
    auto scoreLabel = BigText(scoreSpot, "Points", "0", 52, Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Right);
    auto* score = scoreBlock.Object()->AddComponent<Tivra3PrimeCommon::ScoreDisplay>();
    score->label = scoreLabel;
    // Points count up over half a second and a loss shows at once; the number reads in plain digits and never
    // below 0, though a costly redraw may take the running score under it.
    score->countSpeed = 2;
    score->format = [](int shown) { return std::to_string(std::max(0, shown)); };
    score->UpdateScoreNow(0);
    screens.score = Ref(score);
    screens.scoreTarget = Ref(scoreSpot.Object());

    auto* prize = Tivra3PrimeCommon::BuildPrizeMeterBar(top, {.left = 24,
                                                              .bottom = 12,
                                                              .right = 24,
                                                              .top = 100,
                                                              .trackTop = Color::Hex(0x1a0c04),
                                                              .trackBottom = Color::Hex(0x2e180a),
                                                              .fill = kGold,
                                                              .amount = Color::Hex(0x7dffb0)});
    screens.prizeMeter = Ref(prize);
    Ui motto = top.Child("Motto");
    motto.Rect().Stretch(24, 8, 24, 104);
    TextLabel(motto, "Text", "Clear the top row before the sands run out", 16, Color(1, 0.92f, 0.75f, 0.7f),
              tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    screens.motto = Ref(motto.Object());

    // The clock's message line and the praise for a match, over the table below the pyramid.
    Ui message = hud.Child("Message");
    message.At({0.5f, 0.5f}, PyramidScreens::kMessageSpot,
               {PyramidScreens::kMessageWidth, PyramidScreens::kMessageHeight});
    screens.message = BigText(message, "Text", "", 52, Color::Hex(0xfff1a6), kGoldDeep);
    screens.message->Owner().SetActive(false);
    // The picture banner: praise by the match's strength, the clock's start and a game lost.
    Ui banner = hud.Child("FlyOut");
    banner.At({0.5f, 0.5f}, PyramidScreens::kBannerSpot, {322, 140});
    auto* flyOut = banner.Object()->AddComponent<Tivra3PrimeCommon::FlyOutUIImage>();
    auto bannerPicture = [&banner](const std::string& name) {
        tivra::Ref<tivra::Image> image = banner.Picture(ArtLibrary::Ui(name), name);
        image->raycastTarget = false;
        image->preserveAspect = true;
        image->Owner().SetActive(false);
        return image;
    };
    flyOut->images.emplace_back();  // a match below the first step earns no banner
    for (int level = 1; level <= 4; ++level) {
        flyOut->images.push_back(bannerPicture("banner_praise_" + std::to_string(level)));
    }
    flyOut->gameOverImage = bannerPicture("banner_game_over");
    flyOut->timerStartImage = bannerPicture("banner_timer_start");
    auto* bannerAnim = banner.Object()->AddComponent<tivra::Animator>();
    bannerAnim->controller = Tivra3PrimeCommon::FlyOutUIImage::MakeController(0.22f, 0.75f, 0.35f);
    flyOut->anim = tivra::Ref(bannerAnim);
    screens.flyOutMessage = Ref(flyOut);

    screens.undoButton = Button(hud, "UndoSpot", "Undo", false, {0, 0}, {22, 26}, {156, 76});
    screens.endGameButton = Button(hud, "EndSpot", "End", false, {0.5f, 0}, {0, 26}, {156, 76});
    Ui endAnchor = Ui(screens.endGameButton->Owner().Parent()).Child("HintAnchor");
    endAnchor.At({0.5f, 1}, {0, 6}, {0, 0});
    screens.endGameHintAnchor = Ref(endAnchor.Object());
    screens.settingsButton = Button(hud, "SettingsSpot", "Settings", false, {1, 0}, {-22, 26}, {156, 76});
    hud.Object()->SetActive(false);
}

void BuildStartScreen(Ui canvas, PyramidScreens& screens) {
    Ui start = canvas.Child("Start");
    screens.startScreen = Ref(start.Object());
    auto* intro = start.Object()->AddComponent<StartIntro>();
    screens.intro = Ref(intro);
    auto enter = [intro](Ui part, StartIntro::Motion motion, float at, float length) {
        intro->AddPart(part.Add<tivra::CanvasGroup>(), motion, at, length);
    };
    auto rays = start.Picture(ArtLibrary::Ui("bg_rays"), "Rays");
    rays->preserveAspect = false;
    rays->raycastTarget = false;
    intro->AddPart(Ref(rays->Owner().AddComponent<tivra::CanvasGroup>()), StartIntro::Motion::Fade, 0, 0.7f);
    Ui stones = start.Child("Stones");
    stones.At({0.5f, 0.5f}, {0, 235}, {460, 260});
    // The crown first, then the pairs from the outside in.
    enter(MiniStone(stones, "king_0", "", {0, 60}, 1.5f), StartIntro::Motion::Drop, 0.3f, 0.45f);
    enter(MiniStone(stones, "glyph_0", "backing_0", {-118, -10}, 1.35f), StartIntro::Motion::Drop, 0.5f, 0.45f);
    enter(MiniStone(stones, "glyph_0_match", "backing_0", {118, -10}, 1.35f), StartIntro::Motion::Drop, 0.62f, 0.45f);
    enter(MiniStone(stones, "glyph_4", "backing_4", {-60, -80}, 1.25f), StartIntro::Motion::Drop, 0.74f, 0.45f);
    enter(MiniStone(stones, "glyph_4_match", "backing_4", {60, -80}, 1.25f), StartIntro::Motion::Drop, 0.86f, 0.45f);
    Ui logo = start.Child("LogoSpot");
    logo.At({0.5f, 0.5f}, {0, -20}, {460, 200});
    logo.Picture(ArtLibrary::Ui("logo"), "Logo")->raycastTarget = false;
    enter(logo, StartIntro::Motion::Swell, 1.15f, 0.5f);
    screens.playButton = Button(start, "PlaySpot", "PLAY", true, {0.5f, 0.27f}, {0, 0}, {330, 96});
    screens.howToPlayButton =
        Button(start, "HowToPlaySpot", "How to play", false, {0.5f, 0.155f}, {-106, 0}, {204, 76});
    screens.startSettingsButton = Button(start, "SettingsSpot", "Settings", false, {0.5f, 0.155f}, {108, 0}, {204, 76});
    float at = 1.55f;
    for (auto button : {screens.playButton, screens.howToPlayButton, screens.startSettingsButton}) {
        intro->AddPart(Ref(button->Owner().Parent()->AddComponent<tivra::CanvasGroup>()), StartIntro::Motion::Rise, at,
                       0.4f);
        at += 0.12f;
    }
    // While the entrance plays, a tap here runs it through.
    screens.skipButton = Button(start, "SkipSpot", "Skip", false, {1, 0}, {-22, 26}, {128, 64});
    start.Object()->SetActive(false);
}

// The page's clip: the build's video of it when there is one, else its own animation, idle until "Play" and
// then looping while the page shows.
void Animate(Ui art, PyramidScreens& screens, tivra::SceneObject* page, int index) {
    auto idle = std::make_shared<tivra::AnimationClip>();
    idle->name = "Idle";
    tivra::AnimationClip clip = BuildRulesPicture(art, index);
    clip.name = "Play";
    clip.loop = true;
    auto* animator = art.Object()->AddComponent<tivra::Animator>();
    animator->unscaledTime = true;
    animator->controller =
        tivra::AnimatorController::Triggered({idle, std::make_shared<tivra::AnimationClip>(std::move(clip))}, "Idle");
    auto* shown = page->AddComponent<HowToPlayPage>();
    shown->animator = Ref(animator);
    // The video sits in a framed slab of its own over the stones, drawn when it plays.
    shown->AttachClip(art, kRulesClipSize, RulesPageAt(index).video,
                      {.top = Color::Hex(0x2a160a),
                       .bottom = Color::Hex(0x1f1007),
                       .radius = 14,
                       .borderWidth = 2,
                       .border = Color(1, 0.82f, 0.5f, 0.5f)});
    screens.helpPages.push_back(Ref(shown));
}

// The rules, each page with a picture made of the game's own stones that shows the move it tells of.
void BuildHowToPlay(Ui canvas, PyramidScreens& screens) {
    // A wide screen's canvas holds a phone's height, so the rules grow there to stand as large as the settings.
    auto* pager = Tivra3PrimeCommon::HowToPlayPager::Build(
        canvas, {.size = {490, 700}, .wideGrowth = 2.3f, .hidePreviousOnFirstPage = true});
    screens.howToPlay = Ref(pager);
    for (int i = 0; i < RulesPageCount(); ++i) {
        Ui art = pager->AddPage(RulesPageAt(i).title, RulesPageAt(i).text);
        Animate(art, screens, pager->pages.back().TryGet(), i);
    }
}

void BuildSettings(Ui canvas, PyramidScreens& screens) {
    screens.settings = Ref(Tivra3PrimeCommon::SettingsScreen::Build(canvas, {.pauses = false, .resume = "Close"}));
    screens.quitConfirm = Ref(Tivra3PrimeCommon::ConfirmPopup::Build(
        canvas, {.name = "EndEarly",
                 .text = "Your score counts as it stands, with the time bonus for the stones you have cleared.",
                 .size = {460, 420}}));
    // On a wide screen the canvas fits the screen's height to a phone's, so the panels grow further than the other
    // games' to stand as large on the screen, as far as they stay whole; on a squarer upright one (9:16, 3:4) they
    // grow to the family's size there.
    for (tivra::SceneObject* popup : {&screens.settings->Owner(), &screens.quitConfirm->Owner()}) {
        if (auto* fit = popup->GetComponent<Tivra3PrimeCommon::FitPanel>()) {
            fit->wideGrowth = 2.3f;
            fit->uprightAsFamily = true;
        }
    }
}

void BuildWaitAndTooltip(Ui canvas, PyramidScreens& screens) {
    Ui wait = canvas.Child("Wait");
    wait.At({0.5f, 0.5f}, {0, -120}, {320, 110});
    wait.Box({.top = Color::Hex(0x4a2a12),
              .bottom = Color::Hex(0x24120a),
              .radius = 24,
              .borderWidth = 2,
              .border = Color(1, 0.82f, 0.5f, 0.45f),
              .shadow = true});
    Ui spinner = wait.Child("Spinner");
    spinner.At({0, 0.5f}, {26, 0}, {54, 54});
    spinner.Picture(ArtLibrary::Ui("sparkle"), "Sparkle")->raycastTarget = false;
    screens.waitSpinner = Ref(spinner.Object());
    screens.waitLabel = TextLabel(wait, "Label", "Starting game...", 24, kSand, tivra::TextAlign::Left);
    screens.waitLabel->Owner().GetComponent<tivra::RectTransform>()->Stretch(104, 0, 12, 0);
    wait.Object()->SetActive(false);
    screens.waitPopup = Ref(wait.Object());

    // The hint tooltips: pooled bubbles spawned under the manager's layer, which fills the screen.
    Ui tips = canvas.Child("Tooltips");
    auto* hints = tips.Object()->AddComponent<Tivra3PrimeCommon::HintFXManager>();
    hints->template_ToolTip = TivProto::MakePrefab("ToolTip", [camera = screens.camera](tivra::SceneObject* parent) {
        // Wide and low: the bubbles over the pile stand close above the pyramid's free stones and keep their faces
        // in sight; a longer hint's words shrink a little to stay inside.
        tivra::SceneObject* tip = Tivra3PrimeCommon::BuildToolTip(
            parent, {.frameSize = {430, 56}, .textSize = 16, .textInset = {14, 6}}, camera);
        if (auto* t = tip->GetComponent<Tivra3PrimeCommon::UIToolTip>(); t && t->txt_ToolTip) {
            t->txt_ToolTip->style.autoSize = true;
            t->txt_ToolTip->style.minSize = 12;
        }
        return tip;
    });
    screens.hintFX = Ref(hints);
}

void BuildEndScreen(Ui canvas, PyramidScreens& screens) {
    Tivra3PrimeCommon::EndScreenOptions options;
    options.rows = {"Match Score", "Stones Remaining", "Redraw Cost", "Streak Bonus", "Completion Bonus", "Time Bonus"};
    options.finalCaption = "Final Score";
    options.size = {486, 720};
    options.panel = {.top = Color::Hex(0x4a2a12),
                     .bottom = Color::Hex(0x24120a),
                     .radius = 30,
                     .borderWidth = 2.5f,
                     .border = Color::Hex(0xe2b866),
                     .shadow = true};
    options.titleBottom = kGoldDeep;
    // The rates after the counts are drawn at 70%: from 22 points they stay readable.
    options.detailSize = 22;
    // On a wide screen the card stands in two columns, half as tall, so that it and its small lines draw larger.
    options.wideSize = {770, 480};
    options.wideDetailSize = 26;
    // The best scores come first, behind the wheel; a beaten one shows the new total beside its star, without a
    // sound of its own.
    options.newBestShown = true;
    options.bestScoresFirst = true;
    // After the final score the two best scores count up in turn, the daily one first, without a sound of their own.
    options.bestSound = "";
    // A tap that finishes the tally shows the lines it cut short in plain digits.
    options.plainWhenFinishedEarly = true;
    screens.endScreen = Ref(Tivra3PrimeCommon::EndScreen::Build(canvas, options));
    screens.endScreen->loading = Ref(Tivra3PrimeCommon::LoadingIcon::Build(canvas));
}

}  // namespace

void BuildPyramidScene(tivra::Scene& scene) {
    ArtLibrary::Configure(kBundle, kWorldUnitsPerPoint);
    ApplyPalette();
    const auto parts = Tivra3PrimeCommon::BuildCardSceneRoot<GameProtoWorld, PyramidScreens>(scene, "Pyramid", kBundle);
    auto* pools = parts.pools;
    auto* world = parts.world;
    auto* screens = parts.screens;

    BuildTable(scene, *screens);
    screens->input->SetWorld(*world);
    Ui canvas = Ui::Screen(scene, "Canvas");
    screens->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    BuildHud(canvas, *screens);
    Ui flyouts = canvas.Child("Flyouts");
    flyouts.Rect().Stretch();
    screens->flyouts = flyouts.Add<Tivra3PrimeCommon::ScoreFlyouts>();
    screens->flyouts->options.textSize = PyramidScreens::kFlyoutTextSize;
    screens->flyouts->options.rise = PyramidScreens::kFlyoutRise;
    BuildStartScreen(canvas, *screens);
    BuildEndScreen(canvas, *screens);
    BuildWaitAndTooltip(canvas, *screens);
    screens->hintFX->pools = Ref(pools);
    BuildHowToPlay(canvas, *screens);
    BuildSettings(canvas, *screens);
}

}  // namespace Tivra3PrimeStonerise
