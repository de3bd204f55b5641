#include "games/klondike/scene/klondike_scene.h"

#include "engine/gfx/camera.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/modal.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "framework/content/streaming_video_player.h"
#include "framework/content/video_preload_manager.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/cards/card_face.h"
#include "games/common/cards/card_value.h"
#include "games/common/decor/curve_text.h"
#include "games/common/decor/play_sound_on_enable.h"
#include "games/common/decor/sprite_button.h"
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
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/selection_set.h"
#include "games/common/ui/settings_screen.h"
#include "games/klondike/cards/board_view.h"
#include "games/klondike/ui/how_to_play_video.h"
#include "games/klondike/ui/klondike_screens.h"
#include "games/klondike/ui/klondike_ui.h"
#include "games/klondike/ui/start_deck.h"
#include "games/klondike/ui/start_screen.h"
#include "games/klondike/world/game_proto_world.h"
#include "games/klondike/world/input_handler.h"

namespace Tivra3PrimeKlondike {

using tivra::Ref;
using tivra::Ui;
using Tivra3PrimeCommon::ArtLibrary;
using Tivra3PrimeCommon::TextLabel;

namespace {

// The emblem's motto, on one line, and in two even ones for the landscape plate.
constexpr const char* kMotto = "Clear the table before the clock runs out";
constexpr const char* kMottoTwoLines = "Clear the table before\nthe clock runs out";

constexpr const char* kBundle = "klondiketivra3prime_scene";
// A card's face is 80 points wide and 0.62 world units.
constexpr float kWorldUnitsPerPoint = 0.62f / 80;

// Green felt for this game: the shared theme with its own palette.
void ApplyPalette() {
    Tivra3PrimeCommon::ApplyCardTheme({.top = tivra::Color::Hex(0x0e4a3d),
                                       .bottom = tivra::Color::Hex(0x08302a),
                                       .border = tivra::Color(1, 1, 1, 0.14f)});
}

// The world: camera, felt and the layer the board is built on.
void BuildTable(tivra::Scene& scene, KlondikeScreens& screens, GameProtoWorld& world) {
    const Tivra3PrimeCommon::BoardCamera boardCamera =
        Tivra3PrimeCommon::BuildBoardCamera(scene, 4.5f, tivra::Color::Hex(0x06241d));
    tivra::Camera* camera = boardCamera.camera;
    // The start screen's 3D deck has a camera of its own.
    camera->cullingMask &= ~(1u << StartDeck::kLayer);
    Tivra3PrimeCommon::CameraFit* fit = boardCamera.fit;
    // The design anchors the top of the view: taller screens gain table below the board.
    fit->options.gameCenterPortraitMode = {0, 4.5f, 0};
    // Landscape: the start screen is laid out for a view that on a 16:9 screen shows 2.6 units above and below its
    // centre, with its top at 3, the camera 0.6 half-heights left of the table's middle; a narrower screen widens
    // it, and the centre keeps the top and that proportion: half height = 4.5 x mult - 1.9, camera x = -1.56 - 2.7 x
    // (mult - 1). In play the screens fit the table's view to the room beside the heads-up panel.
    fit->options.aspectLandscapeMode = 16.0f / 9.0f;
    fit->options.gameCenterLandscapeMode = {2.7f, 4.5f, 0};
    fit->options.landscapeOffset = {-1.56f, 0.4f, -1.9f};
    KlondikeScreens::TableParts parts;
    parts.camera = Ref(camera);
    parts.cameraFit = Ref(fit);

    tivra::SceneObject* felt = scene.CreateObject("Table");
    felt->SetLocalPosition({0, 0, 5});
    auto* background = felt->AddComponent<tivra::SpriteRenderer>();
    background->sprite = ArtLibrary::World("bg_felt_pn");
    background->sortingOrder = -100;
    felt->AddComponent<ColorSchemeObject>()->Use(world.colorConfig);
    parts.table = Ref(felt);

    // The table itself takes touches, for a double tap that undoes.
    auto* input = Tivra3PrimeCommon::BuildBoardInput<InputHandler>(scene, camera, {40, 40});
    tivra::SceneObject* board = &input->Owner();
    parts.boardRoot = Ref(board);
    parts.input = Ref(input);

    // The start screen's fan of aces.
    tivra::SceneObject* fan = scene.CreateObject("StartCards");
    fan->SetLocalPosition({0, 1.55f, 0});
    Tivra3PrimeCommon::CardFaceOptions options;
    options.size = {0.62f * 1.9f, 0.87f * 1.9f};
    options.rankSize = 0.38f;
    const int aces[] = {0, 13, 39, 26};
    for (int i = 0; i < 4; ++i) {
        tivra::SceneObject* card = fan->CreateChild("Ace");
        const float angle = (float(i) - 1.5f) * 13;
        card->SetLocalPosition({(float(i) - 1.5f) * 0.78f, -std::abs(float(i) - 1.5f) * 0.18f, -0.01f * float(i)});
        card->SetLocalRotation(tivra::AngleAxis(-angle, Vec3(0, 0, 1)));
        auto* face = card->AddComponent<Tivra3PrimeCommon::CardFace>();
        face->Build(options);
        face->SetCard(aces[i]);
        face->SetFaceDown(false, false);
        face->SetSortingOrder(10 + i);
    }
    // A tap on the fan fans the aces out and back.
    auto* touch = fan->AddComponent<tivra::BoxCollider2D>();
    touch->size = {3.6f, 2.0f};
    parts.fanButton = Ref(fan->AddComponent<Tivra3PrimeCommon::SpriteButton>());
    fan->SetActive(false);
    parts.startCards = Ref(fan);
    screens.AttachTable(parts);
}

void BuildHud(Ui canvas, KlondikeScreens& screens) {
    Ui hud = canvas.Child("Hud");
    KlondikeScreens::HudParts parts;
    parts.hud = Ref(hud.Object());
    Ui top = hud.Child("Top");
    top.At({0.5f, 1}, {0, -14}, {512, 150});
    top.Box(tivra::Theme::Current().panel);
    parts.hudTop = Ref(top.Object());
    const auto bar = Tivra3PrimeCommon::BuildHudTopBar(top);
    auto* timer = bar.timer;
    screens.timer = Ref(bar.timer);
    screens.score = Ref(bar.score);
    bar.score->format = [](int shown) { return std::to_string(shown); };  // plain digits ("1234")
    screens.prizeMeter = Ref(bar.prizeMeter);
    // The game's emblem, in the prize meter's place when the entry has no payouts.
    Ui emblem = top.Child("Emblem");
    emblem.Rect().Stretch(22, 10, 22, 106);
    TextLabel(emblem, "Motto", kMotto, 16, tivra::Color(1, 1, 1, 0.65f), tivra::TextAlign::Center,
              tivra::FontWeight::SemiBold);
    parts.emblem = Ref(emblem.Object());

    Ui message = hud.Child("Message");
    message.At({0.5f, 0.5f}, {0, 80}, {480, 160});
    auto messageLabel = Tivra3PrimeCommon::BigNumber(message, "Text", "", 54, tivra::Color::Hex(0xfff1a6),
                                                     tivra::Color::Hex(0xffa726), tivra::TextAlign::Center);
    messageLabel->effects.outlineWidth = 4;
    messageLabel->effects.outlineColor = tivra::Color::Hex(0x0b2a24);
    // The clock shows and hides the line itself; its holder stays active.
    messageLabel->Owner().SetActive(false);
    timer->message = messageLabel;
    // This game's clock says "1 Minute Left!" without a sound.
    timer->oneMinuteSound = false;

    Ui undo = hud.Child("UndoSpot");
    undo.At({0, 0}, {24, 28}, {170, 80});
    parts.undoButton = undo.SecondaryButton("Undo");
    parts.undoButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    // Undo's touch area reaches past its face into the corner, to the screen's edges and a little towards the
    // middle, so a thumb that lands short of the button still takes the move back. Nothing else lies there.
    Ui reach = Ui(&parts.undoButton->Owner()).Child("Reach");
    reach.Rect().Stretch(-24, -28, -12, 0);
    reach.Add<tivra::Image>()->color = tivra::Color(0, 0, 0, 0);
    Ui pause = hud.Child("PauseSpot");
    pause.At({1, 0}, {-24, 28}, {170, 80});
    parts.pauseButton = pause.SecondaryButton("Pause");
    parts.pauseButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    hud.Object()->SetActive(false);
    screens.AttachHud(parts);
}

void BuildPauseScreen(Ui canvas, KlondikeScreens& screens) {
    Tivra3PrimeCommon::SettingChoice cards;
    cards.caption = "Cards";
    for (const char* name : PlayerSettings::kCardStyleNames) {
        cards.values.emplace_back(name);
    }
    Tivra3PrimeCommon::SettingChoice layout;
    layout.caption = "Layout";
    layout.values = {"Portrait", "Landscape"};
    screens.settings = Tivra3PrimeCommon::SettingsScreen::Build(canvas, {.choiceSound = nullptr}, {cards, layout});
    // Card styles belong to the host's own skin; the screen turns on a phone, not in a web page.
    KlondikeScreens::PauseParts parts;
    parts.settingsTargets = {
        {.choice = KlondikeScreens::kCardsChoice, .platform = PN},
        {.choice = KlondikeScreens::kLayoutChoice, .device = Mobile},
    };
    parts.confirm = Tivra3PrimeCommon::ConfirmPopup::Build(
        canvas, {.name = "EndEarly", .text = "Your score counts as it stands, with a share of the time bonus."});
    screens.AttachPause(parts);
}

// A card drawn in the interface for the help pages: "card:N" shows card N face up, anything else is a picture.
void MiniCard(Ui parent, const std::string& what, Vec2 at, bool largeIndex = false) {
    Ui card = parent.Child("Card");
    card.At({0.5f, 0.5f}, at, {78, 110});
    const bool face = what.starts_with("card:");
    auto image = card.Add<tivra::Image>();
    image->sprite = ArtLibrary::Ui(face ? "card_face" : what);
    image->preserveAspect = true;
    image->raycastTarget = false;
    if (!face) {
        return;
    }
    const int value = std::stoi(what.substr(5));
    const tivra::Color ink =
        Tivra3PrimeCommon::IsRed(value) ? tivra::Color::Hex(0xe0344f) : tivra::Color::Hex(0x1d2340);
    // The large-index style reads at arm's length: bigger corner rank and suit.
    const float k = largeIndex ? 1.3f : 1.0f;
    Ui corner = card.Child("Rank");
    corner.At({0, 1}, {6 * k, -4}, {34 * k, 30 * k});
    TextLabel(corner, "Text", Tivra3PrimeCommon::RankShort(Tivra3PrimeCommon::RankOf(value)), 22 * k, ink,
              tivra::TextAlign::Center);
    static const char* suits[] = {"suit_clubs", "suit_diamonds", "suit_hearts", "suit_spades"};
    Ui small = card.Child("Suit");
    small.At({1, 1}, {-8, -8}, {18 * k, 18 * k});
    small.Picture(ArtLibrary::Ui(suits[Tivra3PrimeCommon::SuitOf(value)]), "Pip")->raycastTarget = false;
    Ui big = card.Child("Big");
    big.At({0.5f, 0.5f}, {0, -10}, {40, 40});
    big.Picture(ArtLibrary::Ui(suits[Tivra3PrimeCommon::SuitOf(value)]), "Pip")->raycastTarget = false;
}

void BuildStartScreen(Ui canvas, KlondikeScreens& screens) {
    Ui start = canvas.Child("Start");
    KlondikeScreens::StartParts parts;
    parts.startScreen = Ref(start.Object());
    auto* life = start.Object()->AddComponent<StartScreen>();
    parts.start = Ref(life);
    // The intro's sound: the skin's own, set when the skin is known.
    auto* introSound = start.Object()->AddComponent<Tivra3PrimeCommon::PlaySoundOnEnable>();
    introSound->playOnEnable = false;
    introSound->soundToPlay = "IntroAnim_Cardvale";
    life->introSound = Ref(introSound);
    auto rays = start.Picture(ArtLibrary::Ui("bg_rays"), "Rays");
    rays->preserveAspect = false;
    rays->raycastTarget = false;
    Ui logo = start.Child("LogoSpot");
    logo.At({0.5f, 0.5f}, {0, 30}, {440, 158});
    parts.logo = logo.Picture(ArtLibrary::Ui("logo_pn"), "Logo");
    parts.logo->raycastTarget = false;
    life->logo = logo.Object();
    // The 3D deck between the logo and the play button.
    Ui deckSpot = start.Child("DeckSpot");
    deckSpot.At({0.5f, 0.5f}, {0, -118}, {380, 170});
    auto deckPicture = deckSpot.Picture(nullptr, "Deck3D");
    deckPicture->raycastTarget = false;
    deckPicture->preserveAspect = false;
    deckSpot.Object()->SetSiblingIndex(logo.Object()->SiblingIndex());
    parts.startDeck =
        Ref(StartDeck::Build(*canvas.Object()->GetScene()->CreateObject("StartDeck"), deckPicture.TryGet()));
    Ui controls = start.Child("Controls");
    controls.Rect().Stretch();
    life->buttons = controls.Object();
    Ui play = controls.Child("PlaySpot");
    play.At({0.5f, 0.27f}, {0, 0}, {330, 96});
    parts.playButton = play.PrimaryButton("PLAY");
    parts.playButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui row = controls.Child("More");
    row.At({0.5f, 0.155f}, {0, 0}, {420, 76});
    Ui left = row.Child("HowToPlaySpot");
    left.Rect().Stretch(0, 0, 216, 0);
    parts.howToPlayButton = left.SecondaryButton("How to play");
    parts.howToPlayButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui right = row.Child("SettingsSpot");
    right.Rect().Stretch(216, 0, 0, 0);
    parts.settingsButton = right.SecondaryButton("Settings");
    parts.settingsButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui cards = controls.Child("CardsSpot");
    cards.At({0.5f, 0.075f}, {-108, 0}, {204, 64});
    parts.spots = {.deck = Ref(deckSpot.Object()),
                   .play = Ref(play.Object()),
                   .row = Ref(row.Object()),
                   .howToPlay = Ref(left.Object()),
                   .settings = Ref(right.Object()),
                   .cards = Ref(cards.Object())};
    parts.cardSelectButton = cards.SecondaryButton("Card style");
    parts.cardSelectButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();

    // The tool-tip over the settings button, for a player new to the game.
    Ui tipSpot = right.Child("ToolTipSpot");
    // Leaning right, clear of the card-style button below the row; its point touches the settings button from
    // below and the bubble keeps clear of it.
    tipSpot.At({0.5f, 0}, {22, -96}, {236, 100});
    Ui tip = tipSpot.Child("ToolTip");
    tip.Rect().Stretch();
    Ui bubble = tip.Child("Bubble");
    bubble.Rect().Stretch(0, 0, 0, 14);
    bubble
        .Box({.top = tivra::Color::Hex(0xfff6d8),
              .bottom = tivra::Color::Hex(0xffe29a),
              .radius = 18,
              .borderWidth = 2,
              .border = tivra::Color::Hex(0xb7791f),
              .shadow = true})
        ->raycastTarget = false;
    TextLabel(bubble, "Text", "New here? Sound, music and cards are in the settings.", 17, tivra::Color::Hex(0x3b2a0a),
              tivra::TextAlign::Center, tivra::FontWeight::SemiBold)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(14, 6, 14, 6);
    Ui point = tip.Child("Point");
    point.At({0.5f, 1}, {-22, -12}, {22, 22});
    point.Box({.top = tivra::Color::Hex(0xffe29a), .bottom = tivra::Color::Hex(0xffe29a), .radius = 3})->raycastTarget =
        false;
    point.Object()->SetLocalRotation(tivra::AngleAxis(45, Vec3(0, 0, 1)));
    point.Object()->SetSiblingIndex(0);
    tip.Object()->SetActive(false);
    life->toolTip = tip.Object();

    // The card-style popup: each style shown with two sample cards.
    Ui popup = canvas.Modal("CardStyle");
    popup.At({0.5f, 0.5f}, {0, 0}, {480, 560});
    popup.Column({.gap = 18, .padding = 28});
    popup.Title("CARD STYLE")->style.size = 34;
    popup.Text("Pick the cards that read best for you. You can change them in the settings at any time.", 18)
        ->style.align = tivra::TextAlign::Center;
    std::vector<std::string> names(std::begin(PlayerSettings::kCardStyleNames),
                                   std::end(PlayerSettings::kCardStyleNames));
    auto* selector = Tivra3PrimeCommon::SelectionSet::Build(popup, names, 250);
    // The chosen style stands out a little less than the family's usual, to keep clear of the panel's edge and of
    // Close under it.
    selector->chosenScale = 1.06f;
    for (size_t i = 0; i < names.size(); ++i) {
        Ui sample = selector->Content(i);
        MiniCard(sample, "card:12", {-26, 12}, i == 1);
        MiniCard(sample, "card:35", {26, -12}, i == 1);
        sample.Object()->SetActive(false);
        life->demoCards.emplace_back(sample.Object());
    }
    life->cardSelector = Ref(selector);
    life->cardPopupClose = popup.PrimaryButton("Close");
    life->cardPopup = Ref(popup.Object()->Parent());
    popup.Object()->Parent()->SetActive(false);
    start.Object()->SetActive(false);
    screens.AttachStart(parts);
}

// The pages of the rules, each with a picture made of the game's own cards.
void BuildHowToPlay(KlondikeScreens& screens, UI::GameRules rules) {
    Tivra3PrimeCommon::HowToPlayPager* pager = screens.howToPlay.TryGet();
    if (!pager) {
        return;
    }
    pager->ClearPages();
    // Each page draws its example with the game's cards, and plays its clip over the drawing once it has come.
    std::vector<tivra::Ref<TivProto::VideoPreloadBase>> clips;
    auto page = [pager, &clips](const std::string& title, const std::string& text,
                                const std::vector<std::pair<std::string, Vec2>>& cards, const std::string& clip) {
        Ui picture = pager->AddPage(title, text);
        for (const auto& [sprite, at] : cards) {
            MiniCard(picture, sprite, at);
        }
        HowToPlayVideo* video = HowToPlayVideo::Build(picture, clip + ".mp4");
        clips.emplace_back(video->videoPlayer.TryGet());
    };
    const std::string column = rules == UI::GameRules::AnyCard ? "Any card may start an empty column."
                                                               : "Only a King may start an empty column.";
    page("BUILD DOWN",
         "Move cards onto a card one rank higher of the other colour. A run of face-up cards moves together. " + column,
         {{"card:7", {-70, 30}}, {"card:32", {-70, -10}}, {"card_back_pn", {70, 30}}, {"card:51", {70, -10}}},
         rules == UI::GameRules::AnyCard ? "HowTo_BuildDownAnyCard" : "HowTo_BuildDown");
    page("FILL THE FOUNDATIONS",
         "Build each suit up from the Ace to the King on the four piles at the top. Tap a card to send it there.",
         {{"card:0", {-138, 0}}, {"card:13", {-46, 0}}, {"card:26", {46, 0}}, {"card:39", {138, 0}}},
         "HowTo_Foundations");
    page(rules == UI::GameRules::Daily ? "ONE CARD AT A TIME" : "THE STOCK",
         rules == UI::GameRules::Daily
             ? "Today's deal turns one card from the stock at a time, and every redeal costs points."
             : "Tap the stock to turn cards onto the waste. Two redeals are free; later ones cost points.",
         {{"card_back_pn", {-100, 0}}, {"card:4", {0, 0}}, {"card:22", {36, 0}}, {"card:36", {72, 0}}},
         rules == UI::GameRules::Daily ? "HowTo_StockOne" : "HowTo_StockThree");
    page("BEAT THE CLOCK",
         "Points for every card turned up and every card on a foundation. Finish early for a time bonus: every "
         "second left counts.",
         {{"card:12", {-46, 0}}, {"card:25", {46, 0}}}, "HowTo_Clock");
    // Either skin's list prepares the same clips: the pages are drawn with the skin's own cards.
    if (TivProto::VideoPreloadManager* preloader = screens.VideoPreloader().TryGet()) {
        preloader->preloadOptions = {{GameProtoWorld::PN_SKIN, clips}, {GameProtoWorld::ZW_SKIN, clips}};
    }
}

void BuildEndScreen(Ui canvas, KlondikeScreens& screens) {
    screens.endScreen = Tivra3PrimeCommon::EndScreen::Build(
        canvas, {.rows = {"Base Score", "Redraw Penalty", "Time Bonus"},
                 .finalCaption = "Final Score",
                 .size = {470, 620},
                 .detailSize = 19,  // the rate after a count, at 80%, still 15 points
                 .newBestShown = true,
                 .bestScoresFirst = true,
                 .showWhileWaiting = true,
                 // After the final score the two best scores count up in turn, without a sound of their own.
                 .bestSound = "",
                 .fitBeside = true});
    // The title arches and its letters bob.
    auto* curve = screens.endScreen->title->Owner().AddComponent<Tivra3PrimeCommon::CurveText>();
    // The centre sits close enough below that the turn along the arc makes up for the squeeze of the line:
    // the letters keep their spacing and fan out like a banner.
    curve->centerOffset = {0, -180, 0};
    curve->lineRotation = 24;
    curve->animMagnitude = 0.04f;
    curve->animSpeed = 4;
}

void BuildBoard(KlondikeScreens& screens) {
    GameProtoWorld& world = screens.World<GameProtoWorld>();
    const KlondikeScreens::TableParts table = screens.Table();
    tivra::SceneObject* root = table.boardRoot.TryGet();
    if (!root || !world.currentGame) {
        return;
    }
    auto* board = root->AddComponent<BoardView>();
    board->Build([w = &world] { return w->currentGame.get(); }, world.globalConfig);
    board->UseColors(world.colorConfig);
    board->fullEffects = [] { return PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1); };
    const int colorIndex = world.DataConfig ? int(world.DataConfig->ColorIndex) : 1;
    board->SetBack(KlondikeScreens::BackFor(world.isPN && colorIndex == 0 ? 1 : colorIndex));
    board->SetStyle(PlayerSettings::CardType(world.isPN));
    screens.AttachBoard(Ref(board));
    if (InputHandler* input = table.input.TryGet()) {
        input->board = Ref(board);
        input->SetWorld(world);
    }
}

// The screens' places for the shape of the screen: the heads-up plate, the start screen and the end screen.
void LayOutForShape(KlondikeScreens& screens, bool landscape) {
    const KlondikeScreens::HudParts hud = screens.Hud();
    if (tivra::SceneObject* top = hud.hudTop.TryGet()) {
        auto* rect = top->GetComponent<tivra::RectTransform>();
        if (landscape) {
            rect->Place({0, 1}, {16, -16}, {330, 150});
        } else {
            rect->Place({0.5f, 1}, {0, -14}, {512, 150});
        }
    }
    // The narrower landscape plate takes its motto in two even lines rather than leave one word alone.
    if (tivra::SceneObject* e = hud.emblem.TryGet()) {
        if (auto* motto = e->GetComponentInChildren<tivra::Label>(true)) {
            motto->SetText(landscape ? kMottoTwoLines : kMotto);
        }
    }
    // The start screen: one tall column in portrait; in landscape the deck stands beside the logo and the rules
    // and settings buttons flank PLAY. The card-style button keeps to its place under the rules button, as in
    // portrait, and the first-run tip to its place under the settings button.
    auto place = [](const tivra::Ref<tivra::SceneObject>& spot, tivra::Vec2 anchor, tivra::Vec2 offset,
                    tivra::Vec2 size) {
        if (tivra::SceneObject* o = spot.TryGet()) {
            o->GetComponent<tivra::RectTransform>()->Place(anchor, offset, size);
        }
    };
    auto stretch = [](const tivra::Ref<tivra::SceneObject>& spot, float left, float right) {
        if (tivra::SceneObject* o = spot.TryGet()) {
            o->GetComponent<tivra::RectTransform>()->Stretch(left, 0, right, 0);
        }
    };
    const KlondikeScreens::StartSpots s = screens.StartScreenParts().spots;
    // The row stands high enough to leave the first-run tip room under the settings button.
    if (landscape) {
        place(s.deck, {0.5f, 0.5f}, {-420, 24}, {300, 170});
        place(s.play, {0.5f, 0.24f}, {0, 0}, {330, 96});
        place(s.row, {0.5f, 0.24f}, {0, 0}, {830, 76});
        stretch(s.howToPlay, 0, 626);
        stretch(s.settings, 626, 0);
        place(s.cards, {0.5f, 0.24f}, {-313, -82}, {204, 64});
    } else {
        place(s.deck, {0.5f, 0.5f}, {0, -118}, {380, 170});
        place(s.play, {0.5f, 0.27f}, {0, 0}, {330, 96});
        place(s.row, {0.5f, 0.155f}, {0, 0}, {420, 76});
        stretch(s.howToPlay, 0, 216);
        stretch(s.settings, 216, 0);
        place(s.cards, {0.5f, 0.075f}, {-108, 0}, {204, 64});
    }
    if (Tivra3PrimeCommon::EndScreen* e = screens.endScreen.TryGet()) {
        e->SetLandscape(landscape);
    }
    // In landscape the HUD's messages stand 240 points lower than in portrait.
    if (const Tivra3PrimeCommon::GameTimerDisplay* t = screens.timer.TryGet(); t && t->message) {
        if (tivra::SceneObject* line = t->message->Owner().Parent()) {
            line->GetComponent<tivra::RectTransform>()->anchoredPosition = {0, landscape ? 80.0f - 240 : 80.0f};
        }
    }
}

}  // namespace

void BuildKlondikeScene(tivra::Scene& scene) {
    ArtLibrary::Configure(kBundle, kWorldUnitsPerPoint);
    ApplyPalette();
    const auto parts =
        Tivra3PrimeCommon::BuildCardSceneRoot<GameProtoWorld, KlondikeScreens, UI>(scene, "Klondike", kBundle);
    tivra::SceneObject* root = parts.root;
    auto* ui = parts.ui;
    auto* screens = parts.screens;

    BuildTable(scene, *screens, *parts.world);
    // The table hears presses before any game too: they hurry the start screen's entrance.
    screens->Table().input->SetWorld(*parts.world);
    Ui canvas = Ui::Screen(scene, "Canvas");
    screens->AttachCanvas(Ref(canvas.Object()->GetComponent<tivra::Canvas>()));
    Ui board = canvas.Child("BoardLayer");
    board.Rect().Stretch();
    BuildHud(canvas, *screens);
    // Where a variable-prize tournament shows this player's prize over the game: between Undo and Pause, or under
    // the heads-up plate on a wide screen.
    Ui bubblePortrait = canvas.Child("PrizeBubbleAnchor_Portrait");
    bubblePortrait.At({0.5f, 0}, {0, 34}, {100, 100});
    Ui bubbleLandscape = canvas.Child("PrizeBubbleAnchor_Landscape");
    bubbleLandscape.At({0, 1}, {131, -186}, {100, 100});
    parts.world->GildburstBubbleAnchor_Portrait = Ref(bubblePortrait.Object());
    parts.world->GildburstBubbleAnchor_Landscape = Ref(bubbleLandscape.Object());
    Ui flyouts = canvas.Child("Flyouts");
    flyouts.Rect().Stretch();
    screens->flyouts = flyouts.Add<Tivra3PrimeCommon::ScoreFlyouts>();
    BuildStartScreen(canvas, *screens);
    BuildEndScreen(canvas, *screens);
    Ui effects = canvas.Child("Effects");
    effects.Rect().Stretch();
    screens->fireworks = effects.Add<Tivra3PrimeCommon::Fireworks>();
    screens->howToPlay = Tivra3PrimeCommon::HowToPlayPager::Build(canvas);
    auto* preloader = root->CreateChild("VideoPreloader")->AddComponent<TivProto::VideoPreloadManager>();
    preloader->legacyHandling = false;
    screens->AttachVideoPreloader(Ref(preloader));
    BuildHowToPlay(*screens, UI::GameRules::Default);
    // The pages follow the rules of the entry, known once the join record has come.
    screens->buildHowToPlay = BuildHowToPlay;
    BuildPauseScreen(canvas, *screens);
    screens->loading = Tivra3PrimeCommon::LoadingIcon::Build(canvas);
    screens->endScreen->loading = screens->loading;  // up while the end screen waits for the best scores
    screens->buildBoard = BuildBoard;
    screens->layOut = LayOutForShape;
    (void)ui;
}

}  // namespace Tivra3PrimeKlondike
