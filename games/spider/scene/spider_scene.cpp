/*
 * Builds the spider game's scene in code: the camera and table in world space, then a canvas
 * holding the HUD, the start, end, card, help and settings screens. BuildSpiderScene runs the
 * helpers in a fixed order, and they share one SpiderScreens object that collects references to
 * what they make. Later steps lean on earlier ones through it, as the backdrop reads the patterns
 * and the stacked screens need the screen stack. The board needs a running game and the rules
 * pages depend on the mode, so BuildBoard and BuildPages are stored there as callbacks.
 */
#include "games/spider/scene/spider_scene.h"

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/cards/card_face.h"
#include "games/common/cards/card_value.h"
#include "games/common/decor/curve_text.h"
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
#include "games/common/ui/fireworks.h"
#include "games/common/ui/fly_out_ui_image.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/screen_stack.h"
#include "games/common/ui/settings_screen.h"
#include "games/spider/cards/board_view.h"
#include "games/spider/hud/hero_spider.h"
#include "games/spider/ui/backdrop_shade.h"
#include "games/spider/ui/bg_pattern.h"
#include "games/spider/ui/help_screen.h"
#include "games/spider/ui/logo_anim_player.h"
#include "games/spider/ui/spider_screens.h"
#include "games/spider/ui/spider_ui.h"
#include "games/spider/ui/vfx_setting_check.h"
#include "games/spider/world/game_proto_world.h"
#include "games/spider/world/input_handler.h"

namespace Tivra3PrimeSpider {

using tivra::Ref;
using tivra::Ui;
using Tivra3PrimeCommon::ArtLibrary;
using Tivra3PrimeCommon::BigNumber;
using Tivra3PrimeCommon::TextLabel;

namespace {

// One name serves both the art library and the scene root in BuildSpiderScene, so the two cannot
// drift apart.
constexpr const char* kBundle = "spidertivra3prime_scene";
// A card's face is 80 points wide and 0.5 world units at a column scale of 1.
constexpr float kWorldUnitsPerPoint = 0.5f / 80;

// Violet night for this game: the shared theme with its own palette.
void ApplyPalette() {
    // Must run before a helper reads Theme::Current(): the HUD panel, the card screen and the
    // clock pictures take their panel style from the theme at the moment they are built, so a
    // palette set later would not reach styles already copied into them by then.
    Tivra3PrimeCommon::ApplyCardTheme({.top = tivra::Color::Hex(0x33215f),
                                       .bottom = tivra::Color::Hex(0x1c1238),
                                       .border = tivra::Color(1, 1, 1, 0.16f)});
}

// One of the background's patterns: with full effects a repeating tile drifting over the view, else the still
// picture of the same pattern.
tivra::SceneObject* PatternObject(tivra::SceneObject& parent, const std::string& name, const char* tile,
                                  const char* still, tivra::Vec2 drift, tivra::Camera& camera, SpiderScreens& screens) {
    // Both versions are built side by side under one parent, whatever the effects setting is now.
    // Their LayerVFXSettingCheck flags are opposite, so one of the pair suits the setting either
    // way and a change of setting needs no rebuilding.
    tivra::SceneObject* object = parent.CreateChild(name);
    tivra::SceneObject* moving = object->CreateChild("Drift");
    moving->SetLocalPosition({0, 0, 5});  // behind the board
    auto* tiles = moving->AddComponent<tivra::SpriteRenderer>();
    tiles->sprite = ArtLibrary::World(tile);
    tiles->drawMode = tivra::SpriteDrawMode::Tiled;
    // Sorting orders stack the table from the back: the background at -110, both versions of a
    // pattern at -100, the panel under the draw piles at -50. A new layer has to fit between these
    // numbers.
    tiles->sortingOrder = -100;
    auto* scroll = moving->AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
    // The scroll is given the camera because the tiles have to cover what it sees, not a fixed
    // area, while drift shifts them.
    scroll->coverView = Ref(&camera);
    scroll->scrollVector = drift;
    moving->AddComponent<LayerVFXSettingCheck>()->_isFullVFX = true;
    tivra::SceneObject* resting = object->CreateChild("Still");
    auto* picture = resting->AddComponent<tivra::SpriteRenderer>();
    picture->sprite = ArtLibrary::World(still);
    picture->sortingOrder = -100;
    resting->AddComponent<LayerVFXSettingCheck>()->_isFullVFX = false;
    // These two lists feed BuildBackdrop: the still picture is dimmed as a sprite, the drifting
    // one through its scroll component. A pattern left out of them would stay bright while the
    // rest of the table dims.
    screens.stillPatterns.push_back(Ref(picture));
    screens.driftPatterns.push_back(Ref(moving));
    return object;
}

// The table's light: dim behind the start screen, coming up as it opens ("Show"), full as play starts
// ("MenuEnd"), lower again behind the end of a game ("GameEnd"). Without a start screen it stays full.
void BuildBackdrop(tivra::Scene& scene, SpiderScreens& screens) {
    using tivra::AnimationCurve;
    // Reads the pattern lists and the background reference as they stand now and copies them into
    // the shade, so it has to run after both patterns and the background exist. One added later
    // would not be dimmed.
    tivra::SceneObject* object = scene.CreateObject("Backdrop");
    auto* shade = object->AddComponent<BackdropShade>();
    shade->sprites = screens.stillPatterns;
    shade->sprites.push_back(screens.background);
    for (const auto& drift : screens.driftPatterns) {
        // The list holds the "Drift" objects, not their parents, which is why the scroll component
        // is found directly on them.
        shade->drifts.push_back(Ref(drift->GetComponent<Tivra3PrimeCommon::MaterialBasicScroll>()));
    }
    // The empty path addresses the animator's own object, where BackdropShade sits beside it. The
    // track finds its target by the text "brightness", so renaming that property means changing
    // this string too.
    auto clip = [](const char* name, float length, AnimationCurve curve) {
        auto c = std::make_shared<tivra::AnimationClip>();
        c->name = name;
        c->length = length;
        c->Track("", "brightness", std::move(curve));
        return c;
    };
    // Shared by neighbouring clips so that the light does not jump between them: "Show" rises from
    // 0.35 to 0.8, "MenuEnd" goes on from 0.8 to 1, and "GameEnd" starts from that 1 and falls to
    // 0.7. Change a level here rather than in one clip.
    constexpr float kMenu = 0.8f, kEnd = 0.7f;
    auto* animator = object->AddComponent<tivra::Animator>();
    animator->controller =
        tivra::AnimatorController::Triggered({clip("Lit", 0.01f, AnimationCurve::Constant(0, 0.01f, 1)),
                                              clip("Show", 0.8f, AnimationCurve::EaseInOut(0, 0.35f, 0.8f, kMenu)),
                                              clip("MenuEnd", 0.7f, AnimationCurve::EaseInOut(0, kMenu, 0.7f, 1)),
                                              clip("GameEnd", 0.9f, AnimationCurve::EaseInOut(0, 1, 0.9f, kEnd))},
                                             "Lit");
    // The fades run on real time, so slowing or stopping the game's time does not freeze them
    // halfway. The other animators of this scene are set the same way.
    animator->unscaledTime = true;
    screens.bgAnimator = Ref(animator);
}

// The world: camera, background with its pattern, the board's root and the spiders above it.
void BuildTable(tivra::Scene& scene, SpiderScreens& screens) {
    // The camera comes first because the patterns, the culling mask and the board's input below
    // all take it.
    const Tivra3PrimeCommon::BoardCamera boardCamera =
        Tivra3PrimeCommon::BuildBoardCamera(scene, 4.5f, tivra::Color::Hex(0x120b29));
    tivra::Camera* camera = boardCamera.camera;
    Tivra3PrimeCommon::CameraFit* fit = boardCamera.fit;
    // The design anchors the top of the view: taller screens gain table below the board.
    fit->options.gameCenterPortraitMode = {0, 4.5f, 0};
    fit->options.landscapeOffset = {0, 0.15f, -1.5f};
    screens.camera = Ref(camera);
    screens.cameraFit = Ref(fit);

    tivra::SceneObject* bg = scene.CreateObject("Background");
    auto* background = bg->AddComponent<tivra::SpriteRenderer>();
    background->sprite = ArtLibrary::World("bg_scheme1");
    background->sortingOrder = -110;
    screens.background = Ref(background);
    // Objects on the hidden effects' layer are never drawn.
    camera->cullingMask &= ~(1u << LayerMaskTags::HiddenVFX);
    tivra::SceneObject* pat = scene.CreateObject("Pattern");
    auto* pattern = pat->AddComponent<BGPattern>();
    pattern->_tilePattern =
        Ref(PatternObject(*pat, "Tile", "pattern_tile_repeat", "pattern_tile", {0.03f, 0.015f}, *camera, screens));
    pattern->_cobwebPattern = Ref(
        PatternObject(*pat, "Cobweb", "pattern_cobweb_repeat", "pattern_cobweb", {-0.012f, 0.02f}, *camera, screens));
    // Chosen after both references are set, so that the choice between tile and cobweb has both
    // objects to work on.
    pattern->SetPattern(BGPattern::BGPatternType::Tile);
    screens.pattern = Ref(pattern);
    // Placed here because it needs the background and both patterns, which are complete only now.
    BuildBackdrop(scene, screens);

    // The table itself takes touches, for a double tap that undoes.
    auto* input = Tivra3PrimeCommon::BuildBoardInput<InputHandler>(scene, camera, {40, 40});
    // The object that takes the table's touches is also the board's root: BuildBoard later adds
    // the BoardView to this same object and hands it to the InputHandler.
    tivra::SceneObject* board = &input->Owner();
    screens.boardRoot = Ref(board);
    screens.input = Ref(input);

    // The spider of the HUD drops into the middle of the score panel; the others hang in a row under it.
    tivra::SceneObject* hudSpider = scene.CreateObject("HudSpider");
    auto* spider = hudSpider->AddComponent<HeroSpider>();
    // The HUD's spider is built with 0.5 and 150, the row's spiders in BuildBoard with 0.3 and a
    // number from 120 up to under 128, so the two groups do not share a value.
    spider->Build(0.5f, 150);
    screens.hudSpider = Ref(spider);
    // Left empty here, since the number of spiders depends on the game's configuration. BuildBoard
    // fills it.
    screens.spiderRow = Ref(scene.CreateObject("SpiderRow"));
    // The panel under the draw piles, in the world so that the piles lie on it; it follows the HUD's panel.
    tivra::SceneObject* piles = scene.CreateObject("DrawPilePanel");
    auto* pilePanel = piles->AddComponent<tivra::SpriteRenderer>();
    pilePanel->sprite = ArtLibrary::World("pile_panel");
    pilePanel->drawMode = tivra::SpriteDrawMode::Sliced;
    pilePanel->sortingOrder = -50;
    // Starts hidden, so the start screen does not show an empty panel on the table.
    piles->SetActive(false);
    screens.pilePanel = Ref(pilePanel);
}

// Makes a holder with a button stretched over it and returns the button, not the holder. The split
// matters: the holder carries the place on screen, and one of the two can be scaled by an
// animation while the other is scaled for the screen's shape. Callers that need the holder reach
// it with Owner().Parent(), as the play and skip buttons do. The anchor is also the point of the
// holder that is placed, so {1, 0} with {-24, 28} keeps its lower right corner inside the screen.
Ref<tivra::Button> Spot(Ui parent, const std::string& name, tivra::Vec2 anchor, tivra::Vec2 at, tivra::Vec2 size,
                        const std::string& text, bool primary) {
    Ui spot = parent.Child(name);
    spot.At(anchor, at, size);
    Ref<tivra::Button> button = primary ? spot.PrimaryButton(text) : spot.SecondaryButton(text);
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    return button;
}

// The picture banner over the board, under the message line: it pops in, stands and fades, or clears at once.
void BuildBanner(Ui hud, SpiderScreens& screens) {
    using tivra::AnimatedProperty;
    using tivra::AnimationCurve;
    // Sits in the HUD near the middle of the view, so it hides and fades along with the HUD as
    // well as by its own group.
    Ui spot = hud.Child("FlyOut");
    spot.At({0.5f, 0.5f}, {0, 10}, {360, 104});
    tivra::SceneObject* object = spot.Object();
    auto* group = object->AddComponent<tivra::CanvasGroup>();
    // Starts invisible and lets touches through, so that the banner does not cover the board while
    // it waits or while it shows. The pictures below turn off their own touches for the same
    // reason.
    group->alpha = 0;
    group->blocksRaycasts = false;
    object->AddComponent<Tivra3PrimeCommon::GroupAlpha>()->group = Ref(group);
    auto* banner = object->AddComponent<Tivra3PrimeCommon::FlyOutUIImage>();
    banner->praiseHidesMoments = true;
    // Makes one stretched, inactive picture. The pictures share the banner's place, so having two
    // active at once would draw them over each other.
    auto picture = [&spot](const char* name) {
        auto image = spot.Picture(ArtLibrary::Ui(name), name);
        image->raycastTarget = false;
        image->Owner().GetComponent<tivra::RectTransform>()->Stretch();
        image->Owner().SetActive(false);
        return image;
    };
    // One picture a step of praise; a step of none shows nothing, so the first is never reached.
    for (const char* name :
         {"banner_praise_1", "banner_praise_1", "banner_praise_2", "banner_praise_3", "banner_praise_4"}) {
        // The position in the list is the step of praise, which is why the first name appears
        // twice: step 1 takes images[1], banner_praise_1, and step 4 takes images[4],
        // banner_praise_4. Removing the extra entry would shift the others by one.
        banner->images.push_back(picture(name));
    }
    banner->gameOverImage = picture("banner_game_over");
    banner->timerStartImage = picture("banner_timer_start");
    auto clip = [](const char* name, float length) {
        auto c = std::make_shared<tivra::AnimationClip>();
        c->name = name;
        c->length = length;
        return c;
    };
    auto display = clip("Display", 1.9f);
    // Grows from 0.4 past full size to 1.08 at 0.22 seconds and settles at 1 by 0.34. The last key
    // at 1.9 holds the size until the clip ends.
    const AnimationCurve pop({{0, 0.4f, 0, 6}, {0.22f, 1.08f, 0, 0}, {0.34f, 1, 0, 0}, {1.9f, 1, 0, 0}});
    display->Track("", AnimatedProperty::ScaleX, pop);
    display->Track("", AnimatedProperty::ScaleY, pop);
    // Full by 0.15 seconds, held to 1.4, gone at 1.9, where the clip ends. The banner is therefore
    // invisible again without a second clip being started.
    display->Track("", "alpha", AnimationCurve({{0, 0, 0, 0}, {0.15f, 1, 0, 0}, {1.4f, 1, 0, 0}, {1.9f, 0, 0, 0}}));
    auto clear = clip("Clear", 0.15f);
    // For cutting a banner short: it animates the alpha alone, so the size is left to stand while
    // the picture fades within 0.15 seconds.
    clear->Track("", "alpha", AnimationCurve::EaseInOut(0, 1, 0.15f, 0));
    auto hidden = clip("Hidden", 0.01f);
    hidden->Track("", "alpha", AnimationCurve::Constant(0, 0.01f, 0));
    auto* animator = object->AddComponent<tivra::Animator>();
    // "Hidden" is the starting state and holds the alpha at 0, so nothing flashes up before the
    // first message.
    animator->controller = tivra::AnimatorController::Triggered({display, clear, hidden}, "Hidden");
    animator->unscaledTime = true;
    banner->anim = Ref(animator);
    screens.flyOutMessage = Ref(banner);
}

// As the game starts the panel settles into place and the buttons pop up, the whole HUD fading in.
void BuildHudEntrance(Ui hud, SpiderScreens& screens) {
    using tivra::AnimatedProperty;
    using tivra::AnimationCurve;
    // The clips below name their targets by path from this object: "Top/Panel", "UndoSpot" and
    // "PauseSpot" are the names given in BuildHud. Renaming or moving one of those children means
    // changing the paths here as well, or the entrance no longer finds it.
    tivra::SceneObject* object = hud.Object();
    auto* group = object->AddComponent<tivra::CanvasGroup>();
    object->AddComponent<Tivra3PrimeCommon::GroupAlpha>()->group = Ref(group);
    auto clip = [](const char* name, float length) {
        auto c = std::make_shared<tivra::AnimationClip>();
        c->name = name;
        c->length = length;
        return c;
    };
    auto scale = [](tivra::AnimationClip& c, const std::string& path, const AnimationCurve& curve) {
        c.Track(path, AnimatedProperty::ScaleX, curve);
        c.Track(path, AnimatedProperty::ScaleY, curve);
    };
    auto show = clip("ShowButtons", 0.5f);
    scale(*show, "Top/Panel", AnimationCurve({{0, 0.88f, 0, 1.5f}, {0.25f, 1.02f, 0, 0}, {0.35f, 1, 0, 0}}));
    // The buttons stay at size 0 for the first 0.12 seconds, pass full size at 1.08 by 0.36 and
    // rest at 1 from 0.5, so they pop up a moment after the panel, which has settled by 0.35.
    const AnimationCurve pop({{0, 0, 0, 0}, {0.12f, 0, 0, 9}, {0.36f, 1.08f, 0, 0}, {0.5f, 1, 0, 0}});
    for (const char* button : {"UndoSpot", "PauseSpot"}) {
        scale(*show, button, pop);
    }
    // The fade ends at 0.25 seconds, before the buttons reach full size, so their overshoot is
    // seen at full strength.
    show->Track("", "alpha", AnimationCurve::EaseInOut(0, 0, 0.25f, 1));
    // The resting state sets the same three scales and the alpha that "ShowButtons" moves. It is
    // also the starting state, so the HUD looks complete even when the entrance is not played.
    auto shown = clip("Shown", 0.01f);
    for (const char* part : {"Top/Panel", "UndoSpot", "PauseSpot"}) {
        scale(*shown, part, AnimationCurve::Constant(0, 0.01f, 1));
    }
    shown->Track("", "alpha", AnimationCurve::Constant(0, 0.01f, 1));
    auto* animator = object->AddComponent<tivra::Animator>();
    animator->controller = tivra::AnimatorController::Triggered({show, shown}, "Shown");
    animator->unscaledTime = true;
    screens.hudAnim = Ref(animator);
}

// Builds the HUD with its children first and the entrance after them, then leaves the whole of it
// inactive until play. Places for parts that change size come as pairs, an outer spot and an inner
// part: the screen's shape scales one and the entrance animation the other. With both on the same
// object, one would overwrite the other's scale.
void BuildHud(Ui canvas, SpiderScreens& screens) {
    Ui hud = canvas.Child("Hud");
    screens.hud = Ref(hud.Object());
    // The panel's place, which the HUD's scale by aspect resizes; the panel in it comes in with the HUD.
    Ui topSpot = hud.Child("Top");
    topSpot.At({0.5f, 1}, {0, -14}, {512, 150});
    Ui top = topSpot.Child("Panel");
    // The panel hangs in "Top" rather than being it: hudAspectScaleTransforms takes "Top", the
    // entrance animates "Top/Panel".
    top.Box(tivra::Theme::Current().panel);
    screens.hudTop = Ref(topSpot.Object());
    const auto bar = Tivra3PrimeCommon::BuildHudTopBar(top, {.clockText = "10:00",
                                                             .clockBottom = tivra::Color::Hex(0xe6dcff),
                                                             .trackTop = tivra::Color::Hex(0x0d0820),
                                                             .trackBottom = tivra::Color::Hex(0x1d1440)});
    screens.timer = Ref(bar.timer);
    screens.score = Ref(bar.score);
    bar.score->format = [](int shown) { return std::to_string(shown); };  // plain digits ("1234")
    screens.prizeMeter = Ref(bar.prizeMeter);
    Ui emblem = top.Child("Emblem");
    // The numbers are insets from the panel's edges, left first and right third, so the emblem's
    // area follows the panel if its size changes.
    emblem.Rect().Stretch(22, 10, 90, 106);
    screens.emblemText = TextLabel(emblem, "Motto", "Build runs of one suit from King down to Ace", 16,
                                   tivra::Color(1, 1, 1, 0.65f), tivra::TextAlign::Left, tivra::FontWeight::SemiBold);
    screens.emblem = Ref(emblem.Object());

    Ui messageSpot = hud.Child("Message");
    messageSpot.At({0.5f, 0.5f}, {0, 120}, {500, 180});
    auto messageLabel = BigNumber(messageSpot, "Text", "", 50, tivra::Color::Hex(0xfff1a6), tivra::Color::Hex(0xffa726),
                                  tivra::TextAlign::Center);
    messageLabel->effects.outlineWidth = 4;
    messageLabel->effects.outlineColor = tivra::Color::Hex(0x1b1030);
    // The line shows and hides itself; its holder stays active.
    messageLabel->Owner().SetActive(false);
    screens.message = messageLabel;

    // The draw piles lie on this panel, between the buttons and the board.
    Ui panel = hud.Child("DrawPilePanel");
    panel.At({0.5f, 0}, {0, 120}, {340, 104});
    // This one draws nothing. It marks the place in the HUD's layout that the world's pilePanel
    // sprite follows, so move the panel here and not in BuildTable.
    screens.drawPanel = Ref(panel.Object());

    screens.undoButton = Spot(hud, "UndoSpot", {0, 0}, {24, 28}, {150, 76}, "Undo", false);
    // A group of its own lets the undo button be dimmed apart from the rest of the HUD, whose
    // group fades everything in it together.
    screens.undoButton->Owner().AddComponent<tivra::CanvasGroup>();
    screens.pauseButton = Spot(hud, "PauseSpot", {1, 0}, {-24, 28}, {150, 76}, "Pause", false);
    // The quick help sits between the clock and the score.
    screens.helpButton = Spot(top, "HelpSpot", {0.5f, 1}, {0, -14}, {54, 54}, "?", false);
    // The face shows just "?", so the button's label is set in words; the label is separate from
    // the drawn text, as with the card screen's scrim, which has a label and no text.
    screens.helpButton->label = "Help";
    BuildBanner(hud, screens);
    BuildHudEntrance(hud, screens);
    // On wide screens the panel and the buttons give the board a little more of the low view.
    screens.hudAspectScaleRanges = {{1.0f, 1.0f}, {1.4f, 0.92f}, {1.78f, 0.86f}, {2.4f, 0.8f}};
    // For the two buttons this takes the button itself, not its spot, because the entrance
    // animates the spots.
    screens.hudAspectScaleTransforms = {Ref(topSpot.Object()), Ref(&screens.undoButton->Owner()),
                                        Ref(&screens.pauseButton->Owner())};
    // So does the message line over the board.
    screens.CalloutAspectScaleRanges = {{1.0f, 1.0f}, {1.78f, 0.85f}};
    screens.CalloutAspectScaleTransforms = {Ref(messageSpot.Object())};

    // The first-time tips: a bubble over the board.
    Ui tip = hud.Child("Tip");
    tip.At({0, 0}, {0, 0}, {330, 96});
    auto bubble = tip.Picture(ArtLibrary::Ui("tip_bubble"), "Bubble");
    bubble->type = tivra::SpriteDrawMode::Sliced;
    bubble->preserveAspect = false;
    bubble->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    // The bubble and its arrow take no touches, so a tip lying over the board does not stop the
    // player from making the move it describes.
    bubble->raycastTarget = false;
    Ui tipTextSpot = tip.Child("TextSpot");
    tipTextSpot.Rect().Stretch(22, 16, 22, 18);
    screens.tipText = TextLabel(tipTextSpot, "Text", "", 19, tivra::Color::Hex(0x3b2300), tivra::TextAlign::Center);
    Ui arrow = tip.Child("Arrow");
    // Anchored to the middle of the bubble's lower edge and let down 9 points, so that most of the
    // arrow overlaps the bubble and its tip sticks out below.
    arrow.At({0.5f, 0}, {0, -9}, {40, 26});
    arrow.Picture(ArtLibrary::Ui("tip_arrow"), "Arrow")->raycastTarget = false;
    screens.tipArrow = Ref(arrow.Object());
    tip.Object()->SetActive(false);
    screens.tip = Ref(tip.Object());
    hud.Object()->SetActive(false);
}

// The logo pops in after the web and stands until play starts, then grows away and fades; the end of its
// entrance closes the intro.
void BuildLogoIntro(tivra::SceneObject& logo, SpiderScreens& screens) {
    using tivra::AnimatedProperty;
    using tivra::AnimationCurve;
    // The animation works on the logo picture, while AspectScaleTransforms scales the "LogoSpot"
    // around it, so the pop and the fit to the screen multiply instead of overwriting each other.
    auto* group = logo.AddComponent<tivra::CanvasGroup>();
    group->blocksRaycasts = false;
    logo.AddComponent<Tivra3PrimeCommon::GroupAlpha>()->group = Ref(group);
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
    // The starting state shows the logo at full size and strength, so it stands there even if the
    // intro is not played.
    auto shown = clip("Shown", 0.01f);
    scale(*shown, AnimationCurve::Constant(0, 0.01f, 1));
    shown->Track("", "alpha", AnimationCurve::Constant(0, 0.01f, 1));
    auto show = clip("Show", 1.25f);
    // Held small for 0.3 seconds, while the alpha below is also 0, to leave the web time on its
    // own. It then grows to 1.08 at 0.62 and settles at 1 by 0.78.
    scale(*show, AnimationCurve({{0, 0.5f, 0, 0}, {0.3f, 0.5f, 0, 0}, {0.62f, 1.08f, 0, 0}, {0.78f, 1, 0, 0}}));
    show->Track("", "alpha", AnimationCurve({{0, 0, 0, 0}, {0.3f, 0, 0, 0}, {0.5f, 1, 0, 0}}));
    // Set at the very end of the clip, 0.47 seconds after the logo has come to rest, which gives a
    // short pause before the intro closes. The receiver is found by this text, so the two names
    // must stay the same. If the clip's length changes, move the event with it.
    show->Event(1.25f, "AnimEvent_StartAnimComplete");
    auto hide = clip("Hide", 0.3f);
    scale(*hide, AnimationCurve::EaseInOut(0, 1, 0.3f, 1.15f));
    hide->Track("", "alpha", AnimationCurve::EaseInOut(0, 1, 0.3f, 0));
    auto* animator = logo.AddComponent<tivra::Animator>();
    animator->controller = tivra::AnimatorController::Triggered({shown, show, hide}, "Shown");
    animator->unscaledTime = true;
    screens.logoAnimator = Ref(animator);
}

// Builds the title, the buttons and the intro, and stores the spots so that the screens can place
// them again for the screen's shape. It needs screens.screenStack to be set already, because the
// start screen is put on that stack at the end.
void BuildStartScreen(Ui canvas, SpiderScreens& screens) {
    Ui start = canvas.Child("Start");
    screens.startScreen = Ref(start.Object());
    Ui web = start.Child("WebSpot");
    web.At({0.5f, 0.5f}, {0, 250}, {480, 480});
    auto webPicture = web.Picture(ArtLibrary::Ui("start_web"), "Web");
    webPicture->raycastTarget = false;
    Ui mascot = web.Child("Mascot");
    mascot.At({0.5f, 0.5f}, {70, 20}, {150, 150});
    // Its thread runs up out of the view, so that it drops and falls on it.
    Ui thread = mascot.Child("Thread");
    // Hung by its top, 600 points above the mascot's upper edge and 620 long, so its last 20
    // points lie behind the spider and no gap opens between them.
    thread.At({0.5f, 1}, {0, 600}, {4, 620});
    auto threadPicture = thread.Picture(ArtLibrary::Ui("spider_thread"), "Thread");
    threadPicture->preserveAspect = false;
    threadPicture->raycastTarget = false;
    // Earlier siblings are drawn first, so the thread stays behind the spider's body.
    thread.Object()->SetAsFirstSibling();
    mascot.Picture(ArtLibrary::Ui("spider_body"), "Spider")->color = tivra::Color::Hex(0x8a5cf0);
    screens.startSpider = Ref(mascot.Object());
    // The player sits on the web's spot and gets the mascot and the web picture separately, so
    // that it can move one without the other although the mascot hangs inside the spot.
    auto* logoAnim = web.Object()->AddComponent<LogoAnimPlayer>();
    logoAnim->spider = Ref(mascot.Object());
    logoAnim->web = Ref(&webPicture->Owner());
    screens.logoAnim = Ref(logoAnim);
    screens.startWebSpot = Ref(web.Object());
    Ui logo = start.Child("LogoSpot");
    logo.At({0.5f, 0.5f}, {0, -20}, {440, 178});
    screens.logo = logo.Picture(ArtLibrary::Ui("logo"), "Logo");
    screens.logo->raycastTarget = false;
    BuildLogoIntro(screens.logo->Owner(), screens);
    screens.startLogoSpot = Ref(logo.Object());
    Ui mode = start.Child("ModeSpot");
    mode.At({0.5f, 0.5f}, {0, -125}, {440, 36});
    screens.modeLabel = TextLabel(mode, "Mode", "ONE SUIT", 20, tivra::Color::Hex(0xe2d4ff), tivra::TextAlign::Center);
    screens.startModeSpot = Ref(mode.Object());
    // The mode's name sags under the logo like a thread of web, its letters swaying a little.
    auto* sag = screens.modeLabel->Owner().AddComponent<Tivra3PrimeCommon::CurveText>();
    // The offset puts the centre of the curve above the text, so the middle of the line hangs low.
    // The end screen's title uses a negative one, -200, and arches upwards instead.
    sag->centerOffset = {0, 260, 0};
    sag->lineRotation = 34;
    sag->animMagnitude = 0.03f;
    sag->animSpeed = 2.5f;
    // The height is a share of the screen, not a distance: on a view 1000 points tall this button
    // sits at 270 and the row under it at 155, so the gap between them shrinks on lower screens.
    // The scaling further down makes up for that.
    screens.playButton = Spot(start, "PlaySpot", {0.5f, 0.27f}, {0, 0}, {330, 96}, "PLAY", true);
    screens.startPlaySpot = Ref(screens.playButton->Owner().Parent());
    Ui row = start.Child("More");
    row.At({0.5f, 0.155f}, {0, 0}, {440, 76});
    screens.startMoreRow = Ref(row.Object());
    Ui left = row.Child("HowToPlaySpot");
    // The three buttons share the row's 440 points by insets from left and right: 0 to 144, 150 to
    // 290 and 296 to 440, which leaves gaps of 6. If the row's width changes, the insets have to
    // change with it.
    left.Rect().Stretch(0, 0, 296, 0);
    screens.howToPlayButton = left.SecondaryButton("How to play");
    screens.howToPlayButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui middle = row.Child("CardsSpot");
    middle.Rect().Stretch(150, 0, 150, 0);
    screens.cardStyleButton = middle.SecondaryButton("Cards");
    screens.cardStyleButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui right = row.Child("SettingsSpot");
    right.Rect().Stretch(296, 0, 0, 0);
    screens.settingsButton = right.SecondaryButton("Settings");
    screens.settingsButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    // Skips the intro; it stands only while the intro plays.
    screens.skipButton = Spot(start, "SkipSpot", {1, 0}, {-20, 24}, {124, 60}, "Skip", false);
    // Hides the holder, not the button, so showing it again also has to go through the parent.
    screens.skipButton->Owner().Parent()->SetActive(false);
    // Screens less tall for their width shrink the title and the buttons a little, so that they keep apart.
    screens.AspectScaleRanges = {{0.6f, 1.0f}, {0.75f, 0.88f}, {1.0f, 0.84f}, {1.3f, 0.86f}, {1.6f, 1.0f}};
    screens.AspectScaleTransforms = {{Ref(logo.Object()), 1.0f},
                                     {Ref(mode.Object()), 1.0f},
                                     {screens.startPlaySpot, 0.6f},
                                     {Ref(row.Object()), 0.6f}};
    screens.startUiScreen = Tivra3PrimeCommon::StackScreen(*start.Object(), "", screens.screenStack);
    // Switched off last, when the screen is complete and on the stack. Nothing in this scene's
    // construction turns it on.
    start.Object()->SetActive(false);
}

// A small face-up card of the interface, for the card-style screen and the help pages.
void MiniFace(Ui parent, int value, tivra::Vec2 at, tivra::Vec2 size, bool large) {
    Ui card = parent.Child("Card");
    card.At({0.5f, 0.5f}, at, size);
    auto image = card.Add<tivra::Image>();
    image->sprite = ArtLibrary::Ui("card_face");
    image->preserveAspect = false;
    // The card's pictures take no touches, so that a tap on a sample card reaches what it lies on,
    // such as the button of a card style.
    image->raycastTarget = false;
    const tivra::Color ink =
        Tivra3PrimeCommon::IsRed(value) ? tivra::Color::Hex(0xe0344f) : tivra::Color::Hex(0x1d2340);
    static const char* suits[] = {"suit_clubs", "suit_diamonds", "suit_hearts", "suit_spades"};
    // The measures below are drawn for a card 78 points wide and scaled from there. The help
    // pages' 62-point card gives about 0.79, so its rank of 20 comes out near 16; the card
    // screen's 88-point card gives about 1.13, so a large rank of 28 comes out near 32.
    const float k = size.x / 78;
    Ui corner = card.Child("Rank");
    corner.At({0, 1}, {4 * k, -2 * k}, {(large ? 40 : 30) * k, (large ? 34 : 26) * k});
    TextLabel(corner, "Text", Tivra3PrimeCommon::RankShort(Tivra3PrimeCommon::RankOf(value)), (large ? 28 : 20) * k,
              ink, tivra::TextAlign::Center);
    Ui pip = card.Child("Suit");
    pip.At({1, 1}, {-6 * k, -6 * k}, {(large ? 22 : 16) * k, (large ? 22 : 16) * k});
    // SuitOf is used as an index into suits, so the order of that table, clubs, diamonds, hearts,
    // spades, has to follow the numbering of the suits in the card values.
    pip.Picture(ArtLibrary::Ui(suits[Tivra3PrimeCommon::SuitOf(value)]), "Pip")->raycastTarget = false;
    Ui big = card.Child("Big");
    big.At({0.5f, 0.5f}, {0, -8 * k}, {38 * k, 38 * k});
    big.Picture(ArtLibrary::Ui(suits[Tivra3PrimeCommon::SuitOf(value)]), "Pip")->raycastTarget = false;
}

// A column of the help pictures: face-down cards, then face-up values, each a step lower.
void MiniColumn(Ui parent, tivra::Vec2 top, int down, const std::vector<int>& up, const char* back) {
    // The given top is the centre of the first card, and later cards are drawn over earlier ones.
    // With a top of 45, two cards down and a queen up, the backs lie at 45 and 33 and the queen at
    // 21. No cards down, or an empty list, simply leaves that part out.
    const tivra::Vec2 size{62, 88};
    float y = top.y;
    for (int i = 0; i < down; ++i) {
        Ui card = parent.Child("Back");
        card.At({0.5f, 0.5f}, {top.x, y}, size);
        card.Picture(ArtLibrary::Ui(back), "Back")->raycastTarget = false;
        y -= 12;
    }
    for (int value : up) {
        MiniFace(parent, value, {top.x, y}, size, false);
        // Face-up cards are spaced twice as far as backs, so that the rank and suit at the top of
        // a covered card remain readable.
        y -= 24;
    }
}

// The HUD's clock as a picture for the pages: the time left and, in gold beside it, what it is worth.
void ClockPicture(Ui parent, const char* time, const char* worth) {
    // Both texts are shown as given; nothing is worked out from the time, so a caller has to keep
    // the two in agreement.
    Ui clock = parent.Child("Clock");
    clock.At({0.5f, 0.5f}, {-40, 0}, {210, 110});
    clock.Box(tivra::Theme::Current().panel);
    Ui caption = clock.Child("Caption");
    caption.At({0, 1}, {18, -10}, {100, 24});
    TextLabel(caption, "Text", "TIME", 16, tivra::Color(1, 1, 1, 0.75f), tivra::TextAlign::Left,
              tivra::FontWeight::ExtraBold);
    Ui value = clock.Child("Value");
    value.At({0, 0}, {18, 12}, {180, 64});
    BigNumber(value, "Text", time, 50, tivra::Color::White(), tivra::Color::Hex(0xd9ccff), tivra::TextAlign::Left);
    Ui gain = parent.Child("Worth");
    gain.At({0.5f, 0.5f}, {125, 0}, {120, 64});
    BigNumber(gain, "Text", worth, 40, tivra::Color::Hex(0xfff1a6), tivra::Color::Hex(0xffa726),
              tivra::TextAlign::Center);
}

void BuildCardScreen(Ui canvas, SpiderScreens& screens) {
    Ui root = canvas.Child("CardScreen");
    root.Rect().Stretch();
    screens.cardScreen = Ref(root.Object());
    Ui scrim = root.Child("Scrim");
    // The scrim covers the whole screen and comes before the panel, so the panel is drawn over it.
    // Its button turns a tap beside the panel into a way to close.
    scrim.Rect().Stretch();
    auto shade = scrim.Add<tivra::Image>();
    shade->color = tivra::Color(0.03f, 0.01f, 0.08f, 0.6f);
    auto* scrimButton = scrim.Object()->AddComponent<tivra::Button>();
    scrimButton->label = "Close";
    screens.cardScreenScrim = Ref(scrimButton);
    // The panel grows to take the layout row when the screen opens before a first game.
    Ui panel = root.Child("Panel");
    panel.At({0.5f, 0.5f}, {0, 0}, {470, 540});
    panel.Box(tivra::Theme::Current().panel);
    Ui titleSpot = panel.Child("TitleSpot");
    titleSpot.At({0.5f, 1}, {0, -40}, {420, 60});
    screens.cardScreenTitle = BigNumber(titleSpot, "Title", "Card style", 40, tivra::Color::Hex(0xfff1a6),
                                        tivra::Color::Hex(0xffa726), tivra::TextAlign::Center);
    const char* names[] = {"Classic", "Large"};
    for (int style = 0; style < 2; ++style) {
        Ui choice = panel.Child(std::string("Style") + names[style]);
        // Two boxes of 180 points centred 105 to either side of the middle, which leaves 30 points
        // between them.
        choice.At({0.5f, 1}, {style == 0 ? -105.0f : 105.0f, -120}, {180, 220});
        choice.Box({.top = tivra::Color::Hex(0x2a1d52), .bottom = tivra::Color::Hex(0x1a1135), .radius = 18});
        // A king with a queen on it, as the style lies in a column.
        MiniFace(choice, 51, {0, 38}, {88, 123}, style == 1);
        MiniFace(choice, 50, {0, 2}, {88, 123}, style == 1);
        Ui caption = choice.Child("Caption");
        caption.At({0.5f, 0}, {0, 12}, {170, 30});
        TextLabel(caption, "Text", names[style], 20, tivra::Color::White(), tivra::TextAlign::Center);
        auto* button = choice.Object()->AddComponent<tivra::Button>();
        button->label = names[style];
        choice.Object()->AddComponent<tivra::CanvasGroup>();
        // The position in this list is the number of the style, 0 for Classic and 1 for Large, the
        // same test that chooses the large ranks above.
        screens.cardStyleChoices.push_back(Ref(button));
    }
    Ui layout = panel.Child("Layout");
    // Measured from the panel's top, this row takes 372 to 448. At the panel's height of 540 the
    // close button, 40 from the bottom and 84 tall, takes 416 to 500, so the two would overlap;
    // the panel has to be taller whenever the row is shown. The button is tied to the bottom edge
    // and moves down as it grows.
    layout.At({0.5f, 1}, {0, -372}, {420, 76});
    Ui portrait = layout.Child("PortraitSpot");
    portrait.Rect().Stretch(0, 0, 216, 0);
    // Portrait goes in first and Landscape second, the same order as the layout choice of the
    // settings screen.
    screens.layoutChoices.push_back(portrait.SecondaryButton("Portrait"));
    Ui landscape = layout.Child("LandscapeSpot");
    landscape.Rect().Stretch(216, 0, 0, 0);
    screens.layoutChoices.push_back(landscape.SecondaryButton("Landscape"));
    for (auto& b : screens.layoutChoices) {
        b->Owner().GetComponent<tivra::RectTransform>()->Stretch();
        b->Owner().AddComponent<tivra::CanvasGroup>();
    }
    screens.layoutRow = Ref(layout.Object());
    screens.cardScreenClose = Spot(panel, "CloseSpot", {0.5f, 0}, {0, 40}, {300, 84}, "Close", true);
    screens.cardUiScreen = Tivra3PrimeCommon::StackScreen(*root.Object(), "Panel", screens.screenStack);
    root.Object()->SetActive(false);
}

void BuildPauseScreen(Ui canvas, SpiderScreens& screens) {
    // The names come from the settings themselves, so their order here is the numbering in which
    // the style is stored.
    Tivra3PrimeCommon::SettingChoice cards;
    cards.caption = "Cards";
    for (const char* name : PlayerSettings::kCardStyleNames) {
        cards.values.emplace_back(name);
    }
    Tivra3PrimeCommon::SettingChoice layout;
    layout.caption = "Layout";
    layout.values = {"Portrait", "Landscape"};
    // The card style and the layout sound their own choice.
    screens.settings = Tivra3PrimeCommon::SettingsScreen::Build(
        canvas, {.reducedEffectsSwitch = false, .oneClock = true, .choiceSound = nullptr}, {cards, layout});
    // Built after the settings screen on the same canvas, so that the question is drawn over it.
    screens.confirm = Tivra3PrimeCommon::ConfirmPopup::Build(
        canvas, {.name = "EndEarly",
                 .text = "Your score counts as it stands, with the time bonus for the sequences you completed."});
}

// The pages of the rules for a mode, each with a picture made of the game's own cards; two more for the bonus
// column when the entry has one.
void BuildPages(SpiderScreens& screens, int gameMode, bool bonusColumn) {
    // Can be run again for another mode. It clears the pager first, so pages do not pile up, and
    // does nothing if the pager does not exist. Four pages belong to each set; modes 1 and 2 add
    // one, and the bonus column adds two, so mode 0 with the column gives six and mode 1 with it
    // seven. Other mode numbers get the common pages.
    Tivra3PrimeCommon::HowToPlayPager* pager = screens.howToPlay.TryGet();
    if (!pager) {
        return;
    }
    pager->ClearPages();
    const char* back = "card_back_pn";
    // A suit's thirteen values follow each other, so from the king at 51 each step down is one
    // rank less: 48 is the ten, 45 the seven, 40 the two and 39 the ace.
    constexpr int K = 51, Q = 50, J = 49, T = 48, N9 = 47, N8 = 46;
    {
        Ui p = pager->AddPage("BUILD DOWN",
                              "Drop a card on any card one rank higher. Cards of one suit in order move together.");
        MiniColumn(p, {-110, 45}, 2, {Q}, back);
        MiniColumn(p, {0, 45}, 1, {J, T, N9}, back);
        MiniColumn(p, {110, 45}, 3, {K}, back);
    }
    {
        Ui p = pager->AddPage("COMPLETE A SEQUENCE",
                              "A full run from King down to Ace, one suit, leaves the table and scores. The card "
                              "under it turns up.");
        // Seven cards, king down to seven, stand for the run. At 24 points a card they reach from
        // 62 down to -82; all thirteen would hang to -226.
        MiniColumn(p, {-40, 62}, 0, {K, Q, J, T, N9, N8, 45}, back);
        Ui spider = p.Child("Spider");
        spider.At({0.5f, 0.5f}, {110, 10}, {110, 110});
        spider.Picture(ArtLibrary::Ui("spider_body"), "Spider")->color = tivra::Color::Hex(0x5b3fa8);
    }
    {
        Ui p = pager->AddPage("DRAW PILES",
                              "Tap a draw pile to deal one card onto every column, empty ones too. Dealt cards "
                              "come face up and score nothing.");
        for (int i = 0; i < 4; ++i) {
            Ui pile = p.Child("Pile");
            // Four backs 34 points apart, at -120, -86, -52 and -18. A card is 62 wide, so they
            // overlap like a fanned row of piles.
            pile.At({0.5f, 0.5f}, {-120.0f + 34 * float(i), 10}, {62, 88});
            pile.Picture(ArtLibrary::Ui(back), "Back")->raycastTarget = false;
        }
        MiniFace(p, 44, {90, 10}, {62, 88}, false);
        // Spades only, the suit that every game deals, one-suit ones included.
        MiniFace(p, 40, {150, 0}, {62, 88}, false);
    }
    if (gameMode == 1) {
        Ui p =
            pager->AddPage("TURBO", "Runs clear faster and the clock is shorter: every second left adds to the bonus.");
        ClockPicture(p, "5:00", "FAST");
    } else if (gameMode == 2) {
        Ui p =
            pager->AddPage("TODAY'S DEAL", "Everyone plays the same deal today. Beat the clock and your best score.");
        Ui day = p.Child("Day");
        day.At({0.5f, 0.5f}, {-70, 0}, {120, 130});
        day.Box(
            {.top = tivra::Color::Hex(0xfdfbff), .bottom = tivra::Color::Hex(0xe3dcf5), .radius = 16, .shadow = true});
        Ui band = day.Child("Band");
        band.At({0.5f, 1}, {0, 0}, {120, 36});
        band.Box({.top = tivra::Color::Hex(0xff6b7d), .bottom = tivra::Color::Hex(0xd94560), .radius = 16});
        TextLabel(band, "Text", "TODAY", 17, tivra::Color::White(), tivra::TextAlign::Center,
                  tivra::FontWeight::ExtraBold);
        Ui number = day.Child("Number");
        number.At({0.5f, 0}, {0, 8}, {120, 86});
        TextLabel(number, "Text", "1", 56, tivra::Color::Hex(0x2a1d52), tivra::TextAlign::Center,
                  tivra::FontWeight::Black, "League Spartan");
        // Made after the calendar sheet, so the king and queen are drawn over its edge.
        MiniFace(p, K, {60, 14}, {62, 88}, false);
        MiniFace(p, Q, {100, -6}, {62, 88}, false);
    }
    if (bonusColumn) {
        {
            Ui p = pager->AddPage("THE BONUS COLUMN",
                                  "The golden column starts empty. Drag any card or run into it when you are stuck.");
            Ui slot = p.Child("Slot");
            slot.At({0.5f, 0.5f}, {60, 10}, {80, 112});
            slot.Picture(ArtLibrary::Ui("bonus_slot"), "Slot")->raycastTarget = false;
            MiniColumn(p, {-80, 60}, 2, {J, T}, back);
        }
        {
            Ui p = pager->AddPage("KEEP IT EMPTY",
                                  "Win without ever using the bonus column and it pays a bonus at the end.");
            // The column left empty keeps its tick; one that took a card wears the cross.
            Ui unused = p.Child("Unused");
            unused.At({0.5f, 0.5f}, {-70, 10}, {80, 112});
            unused.Picture(ArtLibrary::Ui("bonus_slot"), "Slot")->raycastTarget = false;
            // Placed on the same centre as the slot and added later, so the tick lies in the
            // middle of the empty column. The cross on the other side is set off to the upper or
            // lower corner instead, leaving the ten's rank in view.
            Ui check = p.Child("Check");
            check.At({0.5f, 0.5f}, {-70, 10}, {56, 56});
            check.Picture(ArtLibrary::Ui("bonus_check"), "Check")->raycastTarget = false;
            Ui used = p.Child("Used");
            used.At({0.5f, 0.5f}, {70, 10}, {80, 112});
            used.Picture(ArtLibrary::Ui("bonus_slot"), "Slot")->raycastTarget = false;
            MiniFace(p, T, {70, 10}, {62, 88}, false);
            Ui cross = p.Child("Cross");
            cross.At({0.5f, 0.5f}, {92, -30}, {56, 56});
            cross.Picture(ArtLibrary::Ui("bonus_cross"), "Cross")->raycastTarget = false;
        }
    }
    {
        Ui p = pager->AddPage("BEAT THE CLOCK",
                              "Points for every card turned up and every sequence. Finish early: the seconds left add "
                              "a time bonus.");
        // The two texts agree at one point a second: 2:05 is 2 x 60 + 5 = 125 seconds. If the rate
        // of the time bonus changes, this picture has to change with it.
        ClockPicture(p, "2:05", "+125");
    }
}

// The quick help of a game in progress, on its own pager: how to move, deal, undo and score.
void BuildHelpScreen(Ui canvas, SpiderScreens& screens) {
    // A second pager keeps these pages out of reach of BuildPages, which clears the other one when
    // the mode changes. These are made once and hold for the modes alike.
    auto* pager = Tivra3PrimeCommon::HowToPlayPager::Build(canvas, {.size = {460, 560}, .last = "Got it"});
    // Both pagers come from the same builder on the same canvas, so this one gets a name to tell
    // them apart.
    pager->Owner().SetName("Help");
    // The panel's close buttons close it with the settings menu's sound: the pager's own close stays silent.
    pager->options.closeSound = nullptr;
    const char* back = "card_back_pn";
    constexpr int K = 51, Q = 50, J = 49;
    {
        Ui p = pager->AddPage("QUICK HELP",
                              "Drag a card with the run under it onto a card one rank higher. Tap a draw pile to "
                              "deal a card onto every column.");
        MiniColumn(p, {-60, 10}, 2, {K, Q}, back);
        MiniColumn(p, {60, 10}, 1, {J}, back);
    }
    pager->AddPage("TAKING BACK",
                   "Undo takes back your last move. With a mouse the right button undoes too, and so does a double "
                   "tap on the table.");
    pager->AddPage("SCORING",
                   "Every card turned up and every sequence scores. An unused bonus column and the seconds left add "
                   "bonuses at the end.");
    auto* help = pager->Owner().AddComponent<HelpScreen>();
    help->pager = Ref(pager);
    help->closeButtons = {pager->closeButton};
    // Runs last because it works with the pager and the close buttons assigned just above.
    help->Init();
    screens.help = Ref(help);
}

// Sets up the common end screen for this game's four scores, then adds what is particular to it:
// the arched title and the offer to play again. The captions' order is the order of the rows, so
// code that fills the rows by position depends on it.
void BuildEndScreen(Ui canvas, SpiderScreens& screens) {
    screens.endScreen = Tivra3PrimeCommon::EndScreen::Build(
        canvas, {.rows = {"Reveal Score", "Sequence Score", "Bonus Column Score", "Time Bonus"},
                 .finalCaption = "Final Score",
                 .size = {470, 716},
                 .panel = {.top = tivra::Color::Hex(0x3a2670),
                           .bottom = tivra::Color::Hex(0x1d1240),
                           .radius = 30,
                           .borderWidth = 2.5f,
                           .border = tivra::Color::Hex(0xb49bff),
                           .shadow = true},
                 .detailSize = 19,  // the rate after a count, at 80%, still 15 points
                 // On a wide screen the rows stand beside the totals, low enough to keep their size there.
                 .wideSize = {660, 430},
                 .newBestShown = true,
                 .bestScoresFirst = true,
                 .showWhileWaiting = true,
                 .newDailySound = "SoundNewDailyHighScoreReached",
                 .newLifetimeSound = "SoundNewLifetimeHighScoreReached",
                 // A won game of a suit scores about 1,600: its sparkles come thick.
                 .popIn = true,
                 .celebration = {.rateMin = 2, .rateMax = 16, .scoreMin = 200, .scoreMax = 1600},
                 .fitBeside = true});
    // The title arches like a banner over the panel and its letters bob.
    auto* arch = screens.endScreen->title->Owner().AddComponent<Tivra3PrimeCommon::CurveText>();
    arch->centerOffset = {0, -200, 0};
    arch->lineRotation = 22;
    arch->animMagnitude = 0.04f;
    arch->animSpeed = 3.5f;
    // Four rows, the final score and both best scores need a taller panel, a little lower, between the title
    // and the submit button; the screens place it by the screen's shape.
    Ui layer(&screens.endScreen->Owner());
    // Looked up by name inside the end screen and skipped if no such child is found. The size
    // repeats the one given to Build above; change them together.
    if (tivra::SceneObject* card = layer.Object()->Find("Card")) {
        card->GetComponent<tivra::RectTransform>()->Place({0.5f, 0.5f}, {0, 6}, {470, 716});
    }
    // The quick re-entry, under the submit button, shown only when the tournament offers it.
    Ui offer = layer.Child("PlayAgain");
    offer.At({0.5f, 0}, {0, 40}, {340, 62});
    Ui button = offer.Child("ButtonSpot");
    // The offer is 340 points wide: the button takes 0 to 230 and the price 240 to 340.
    button.Rect().Stretch(0, 0, 110, 0);
    screens.playAgainButton = button.SecondaryButton("Play Again");
    screens.playAgainButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui price = offer.Child("Price");
    price.Rect().Stretch(240, 0, 0, 0);
    screens.playAgainMessage = TextLabel(price, "Text", "", 24, tivra::Color::Hex(0x5ee08a), tivra::TextAlign::Center,
                                         tivra::FontWeight::ExtraBold);
    offer.Object()->SetActive(false);
    screens.playAgainParent = Ref(offer.Object());
    // The offer is a child of the end screen, not of the card, so moving the card does not carry
    // it along. Listing it here lets the end screen arrange it with the card.
    screens.endScreen->besideCard.push_back(Ref(offer.Object()));
}

// Runs as a callback, once the world has a game. It returns without building anything when the
// board's root, the spider row or the current game is absent. It adds and does not replace: a
// second run on the same table would put another BoardView on the root and more spiders in the
// row.
void BuildBoard(SpiderScreens& screens) {
    GameProtoWorld& world = screens.World<GameProtoWorld>();
    tivra::SceneObject* root = screens.boardRoot.TryGet();
    tivra::SceneObject* row = screens.spiderRow.TryGet();
    if (!root || !row || !world.currentGame) {
        return;
    }
    auto* board = root->AddComponent<BoardView>();
    // The board gets functions rather than the objects, so it asks the world for the current game
    // and its data whenever it needs them and picks up a new game without being rebuilt. They hold
    // the world's address, so the world has to outlive the board.
    board->Build([w = &world] { return w->currentGame.get(); }, [w = &world] { return w->DataConfig.get(); },
                 world.globalConfig, world.CurrentLayout());
    // Read afresh at each call, with 1 (on) as the default, so a change of the effects setting
    // takes hold without touching the board.
    board->fullEffects = [] { return PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1); };
    screens.board = Ref(board);
    if (InputHandler* input = screens.input.TryGet()) {
        input->board = Ref(board);
        input->SetWorld(world);
    }
    // One spider for each sequence but the last, each with a random place in the order of display.
    const int count = std::max(0, int(world.DataConfig->MaxSequences) - 1);
    for (int k = 0; k < count; ++k) {
        tivra::SceneObject* object = row->CreateChild("HeroSpider");
        auto* spider = object->AddComponent<HeroSpider>();
        spider->Order = tivra::UnseededRandom::Range(0, 999);
        // A random order of 0 gives 120 and one of 999 gives 127, so the second argument follows
        // the order of display in coarse steps and stays under the 150 of the HUD's spider.
        spider->Build(0.3f, 120 + spider->Order / 125);
        spider->dropHeight = 1.2f;
        screens.boardSpiders.push_back(Ref(spider));
    }
    // Placed after the loop, when the list is complete, because the layout of the row depends on
    // how many spiders there are.
    screens.PlaceBoardSpiders(world.CurrentLayout());
}

}  // namespace

// The order of the calls matters. Art and palette come first, since the builders fetch sprites and
// the theme as they go; the screen stack comes before the screens that are put on it. On the
// canvas, later children are drawn over earlier ones, so the order of building is also the order
// of layers.
void BuildSpiderScene(tivra::Scene& scene) {
    ArtLibrary::Configure(kBundle, kWorldUnitsPerPoint);
    ApplyPalette();
    const auto parts =
        Tivra3PrimeCommon::BuildCardSceneRoot<GameProtoWorld, SpiderScreens, UI>(scene, "Spider", kBundle);
    auto* screens = parts.screens;
    screens->screenStack = Ref(screens->Owner().AddComponent<Tivra3PrimeCommon::ScreenStack>());

    BuildTable(scene, *screens);
    Ui canvas = Ui::Screen(scene, "Canvas");
    screens->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    BuildHud(canvas, *screens);
    Ui flyouts = canvas.Child("Flyouts");
    flyouts.Rect().Stretch();
    // Made after the HUD, so scores fly over it, and before the start and end screens, which cover
    // them.
    screens->flyouts = flyouts.Add<Tivra3PrimeCommon::ScoreFlyouts>();
    BuildStartScreen(canvas, *screens);
    BuildEndScreen(canvas, *screens);
    Ui effects = canvas.Child("Effects");
    effects.Rect().Stretch();
    // Between the end screen and the card screen, so the fireworks burst over the results but stay
    // under the windows opened later.
    screens->fireworks = effects.Add<Tivra3PrimeCommon::Fireworks>();
    BuildCardScreen(canvas, *screens);
    screens->howToPlay = Tivra3PrimeCommon::HowToPlayPager::Build(canvas, {.slideIn = true});
    // Fills the pager with the fullest set for mode 0 so that it is not empty before a mode is
    // known. It needs howToPlay from the line above, as BuildPages returns at once without it.
    BuildPages(*screens, 0, true);
    BuildHelpScreen(canvas, *screens);
    screens->buildPages = BuildPages;
    BuildPauseScreen(canvas, *screens);
    // Built last on the canvas, so the icon is drawn over whatever screen is waiting.
    screens->loading = Ref(Tivra3PrimeCommon::LoadingIcon::Build(canvas));
    screens->endScreen->loading = screens->loading;  // up while the end screen waits for the best scores
    // Stored and not called here, because there is no board to build until the world has a current
    // game.
    screens->buildBoard = BuildBoard;
}

}  // namespace Tivra3PrimeSpider
