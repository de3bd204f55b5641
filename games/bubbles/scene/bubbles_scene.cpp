#include "games/bubbles/scene/bubbles_scene.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/camera_shake.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "games/bubbles/scene/rules_pages.h"
#include "games/bubbles/ui/bubbles_screens.h"
#include "games/bubbles/ui/dialog_game_debug.h"
#include "games/bubbles/ui/how_to_play_score_page.h"
#include "games/bubbles/ui/menu_bubble_field.h"
#include "games/bubbles/ui/quota_panel.h"
#include "games/bubbles/ui/start_column_fit.h"
#include "games/bubbles/world/audio_controls.h"
#include "games/bubbles/world/board_view.h"
#include "games/bubbles/world/bubble_world.h"
#include "games/bubbles/world/camera_fit.h"
#include "games/bubbles/world/input_handler.h"
#include "games/bubbles/world/sound_table.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/hud_top_bar.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/layout/camera_fit.h"
#include "games/common/scene/board_camera.h"
#include "games/common/scene/card_scene_root.h"
#include "games/common/scene/card_theme.h"
#include "games/common/scene/place_button.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_lines.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/ui/skip_overlay.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::ArtLibrary;
using Tivra3PrimeCommon::TextLabel;

namespace {

constexpr const char* kBundle = "bubblestivra3prime_scene";
// A bubble's picture is 100 points and one world unit.
constexpr float kWorldUnitsPerPoint = 0.01f;
// The design's view: the frame and the rack on a 540 x 1170 screen, centred a little below the board's middle.
constexpr float kViewHalfHeight = 12.2f;
constexpr float kViewCentreY = -1.5f;

// A deep-water arcade: the shared theme with blue panels.
void ApplyPalette() {
    tivra::Theme& theme = Tivra3PrimeCommon::ApplyCardTheme(
        {.top = Color::Hex(0x15457a), .bottom = Color::Hex(0x0a2144), .border = Color(0.5f, 0.85f, 1, 0.4f)});
    theme.backdrop = Color(0.01f, 0.03f, 0.08f, 0.72f);
}

using Tivra3PrimeCommon::PlaceButton;

void BuildBoard(tivra::Scene& scene, BubblePopperWorld& world, BubblesScreens& screens) {
    const Tivra3PrimeCommon::BoardCamera boardCamera =
        Tivra3PrimeCommon::BuildBoardCamera(scene, kViewHalfHeight, Color::Hex(0x06162e));
    // The board's own fit replaces the card games' one.
    tivra::Destroy(boardCamera.fit);
    auto* fit = boardCamera.object->AddComponent<CameraController>();
    fit->GameCamera = Ref(boardCamera.camera);
    screens.cameraFit = Ref(fit);
    // Sprites of one drawing order sort along the diagonal, as the board's pieces were laid out to.
    boardCamera.camera->sortAxis = {1, 1, 1};
    auto* shake = boardCamera.object->AddComponent<tivra::CameraShake>();
    // The backdrop fills a wide window too: the portrait column keeps its place, the sides show the sea.
    tivra::SceneObject* backdrop = scene.CreateObject("Backdrop");
    backdrop->SetLocalPosition({0, kViewCentreY, 5});
    auto* back = backdrop->AddComponent<tivra::SpriteRenderer>();
    back->sprite = ArtLibrary::World("bg_board_zw");
    back->sortingOrder = -200;
    if (back->sprite) {
        const float cover = 2 * kViewHalfHeight / back->sprite->Size().y * 1.35f;
        backdrop->SetLocalScale(cover);
    }
    screens.backdrop = Ref(back);
    fit->backdrop = Ref(back);
    screens.camera = Ref(boardCamera.camera);

    auto* input = Tivra3PrimeCommon::BuildBoardInput<InputHandler>(scene, boardCamera.camera, {60, 60});
    input->world = &world;
    auto* area = input->Owner().AddComponent<tivra::Inspectable>();
    area->label = "Board";
    area->control = "area";
    auto* view = input->Owner().AddComponent<BoardView>();
    view->shake = Ref(shake);
    input->board = Ref(view);
    input->rackRadius = 1.9f;
    auto* powerups = input->Owner().AddComponent<UIPowerupsPanel>();
    powerups->world = &world;
    powerups->board = Ref(view);
    input->powerupsPanel = Ref(powerups);
    screens.board = Ref(view);
    screens.input = Ref(input);
    world.hopperCentre = {0, -8.9f};
}

void BuildHud(Ui canvas, BubblesScreens& screens) {
    // A portrait column of the design's height. On a lower screen it first gives up some of the board's height, so
    // that in a wide window its panels stay as wide as the board under them; below that it shrinks whole.
    Ui hud = canvas.Child("Hud");
    hud.At({0.5f, 0.5f}, {0, 0}, {540, 1170});
    auto* hudFit = hud.Object()->AddComponent<Tivra3PrimeCommon::FitHeight>();
    hudFit->shortest = 1000;
    hudFit->tallest = 1170;
    screens.hud = Ref(hud.Object());
    Ui top = hud.Child("Top");
    top.At({0.5f, 1}, {0, -12}, {516, 146});
    screens.hudTop = Ref(top.Object());
    top.Box(tivra::Theme::Current().panel);
    const auto bar = Tivra3PrimeCommon::BuildHudTopBar(top);
    screens.timer = Ref(bar.timer);
    screens.score = Ref(bar.score);
    auto* scorePanel = bar.score->Owner().AddComponent<UIScorePanel>();
    scorePanel->scoreLabel = Ref(bar.score);
    screens.scorePanel = Ref(scorePanel);
    auto* payout = bar.prizeMeter->Owner().AddComponent<Tivra3PrimeCommon::PayoutDisplay>();
    payout->meter = Ref(bar.prizeMeter);
    payout->options.ignoreWhileHidden = true;
    screens.payoutDisplay = Ref(payout);
    Ui emblem = top.Child("Emblem");
    emblem.Rect().Stretch(22, 10, 22, 106);
    screens.roundLabel = TextLabel(emblem, "Mode", "CLASSIC", 17, Color(0.75f, 0.92f, 1, 0.85f),
                                   tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    screens.emblem = Ref(emblem.Object());
    Ui timeEvent = top.Child("TimeEvent");
    timeEvent.At({0, 1}, {214, -52}, {120, 48});
    auto* clock = timeEvent.Object()->AddComponent<UITimePanel>();
    clock->timeLabel = Ref(bar.timer);
    clock->timeEventLabel = Tivra3PrimeCommon::BigNumber(timeEvent, "Text", "", 36, Color::White(),
                                                         Color(0.85f, 0.9f, 1), tivra::TextAlign::Left);
    clock->timeEventLabel->effects.gradient = false;
    clock->timeEventLabel->Owner().SetActive(false);
    screens.clockPanel = Ref(clock);

    // The round's colours under the panel, over the board.
    Ui colors = hud.Child("Colors");
    colors.At({0.5f, 1}, {0, -166}, {470, 46});
    auto* colorsPanel = colors.Object()->AddComponent<UIColorsPanel>();
    colorsPanel->backgroundEnabled = {.top = Color(0.08f, 0.22f, 0.42f, 0.9f),
                                      .bottom = Color(0.03f, 0.12f, 0.28f, 0.9f),
                                      .radius = 23,
                                      .borderWidth = 1.5f,
                                      .border = Color(0.5f, 0.85f, 1, 0.45f)};
    // The puzzle's quieter face.
    colorsPanel->backgroundDisabled = colorsPanel->backgroundEnabled;
    colorsPanel->backgroundDisabled.top = Color(0.05f, 0.12f, 0.24f, 0.5f);
    colorsPanel->backgroundDisabled.bottom = Color(0.02f, 0.07f, 0.16f, 0.5f);
    colorsPanel->background = colors.Box(colorsPanel->backgroundEnabled);
    colorsPanel->background->raycastTarget = false;
    Ui colorsCaption = colors.Child("Caption");
    colorsCaption.Rect().Stretch(18, 0, 340, 0);
    TextLabel(colorsCaption, "Text", "COLORS", 15, Color(0.75f, 0.92f, 1, 0.9f), tivra::TextAlign::Left,
              tivra::FontWeight::SemiBold);
    colorsPanel->txtRoot = Ref(colorsCaption.Object());
    // The puzzle's quiet face in place of the row.
    Ui puzzleNote = colors.Child("PuzzleNote");
    puzzleNote.Rect().Stretch(18, 0, 18, 0);
    TextLabel(puzzleNote, "Text", "CLEAR THE BOARD", 15, Color(0.75f, 0.92f, 1, 0.6f), tivra::TextAlign::Center,
              tivra::FontWeight::SemiBold);
    puzzleNote.Object()->SetActive(false);
    colorsPanel->bgDisabledPanelParent = Ref(puzzleNote.Object());
    Ui indicators = colors.Child("Indicators");
    indicators.Rect().Stretch(120, 0, 18, 0);
    indicators.Row({.gap = 6, .stretch = false, .fit = false});
    colorsPanel->indicatorsRoot = Ref(indicators.Object());
    colorsPanel->currentRound = [world = Ref(screens.world)]() -> const Match* {
        const BubblePopperWorld* w = world.TryGet();
        return w ? w->match.get() : nullptr;
    };
    screens.colorsPanel = Ref(colorsPanel);

    // The round's quota beside the rack.
    Ui corner = hud.Child("BesideRack");
    corner.Rect().anchorMin = {0, 0};
    corner.Rect().anchorMax = {1, 1};
    corner.Rect().sizeDelta = {0, 0};
    Ui quota = corner.Child("Quota");
    quota.At({0, 0}, {0, 0}, {146, 96});
    screens.quotaSpot = Ref(quota.Object());
    // What the panel's animations swell and shake, inside its place.
    Ui face = quota.Child("Face");
    face.Rect().Stretch();
    face.Box({.top = Color::Hex(0x15457a),
              .bottom = Color::Hex(0x0a2144),
              .radius = 20,
              .borderWidth = 2,
              .border = Color(0.5f, 0.85f, 1, 0.5f),
              .shadow = true});
    auto* panel = quota.Object()->AddComponent<UIQuotaPanel>();
    panel->content = Ref(face.Object());
    Ui glow = face.Child("Glow");
    glow.Rect().Stretch();
    panel->glow = glow.Box({.top = Color::White(), .bottom = Color::White(), .radius = 20});
    panel->glow->color = Color(1, 1, 1, 0);
    panel->glow->raycastTarget = false;
    Ui quotaCaption = face.Child("Caption");
    quotaCaption.Rect().Stretch(6, 54, 6, 8);
    screens.quotaCaption = TextLabel(quotaCaption, "Text", "POPS TO SAFETY", 15, Color(0.75f, 0.92f, 1, 0.9f),
                                     tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    panel->caption = screens.quotaCaption;
    Ui quotaValue = face.Child("Value");
    quotaValue.Rect().Stretch(6, 8, 6, 36);
    screens.quotaLabel = Tivra3PrimeCommon::BigNumber(quotaValue, "Text", "0", 34, Color::White(), Color::Hex(0xbfe9ff),
                                                      tivra::TextAlign::Center);
    panel->label = screens.quotaLabel;
    // Where every shot (or none) brings rows: a chevron pointing down in place of the count.
    Ui chevron = face.Child("Chevron");
    chevron.At({0.5f, 0}, {0, 10}, {46, 40});
    panel->chevronImage = chevron.Picture(ArtLibrary::Ui("quota_chevron"), "Rows");
    panel->chevronImage->raycastTarget = false;
    panel->chevronImage->preserveAspect = true;
    // Blitz: a bar running down to the next forced drop.
    Ui timerBar = face.Child("TimerBar");
    timerBar.Rect().Stretch(14, 20, 14, 56);
    timerBar.Box({.top = Color(0.02f, 0.08f, 0.2f, 1), .bottom = Color(0.04f, 0.14f, 0.3f, 1), .radius = 10})
        ->raycastTarget = false;
    Ui barFill = timerBar.Child("Fill");
    barFill.Rect().Stretch(3, 3, 3, 3);
    panel->timerFill = barFill.Add<tivra::Image>();
    panel->timerFill->sprite = ArtLibrary::Ui("bar_fill");
    panel->timerFill->type = tivra::SpriteDrawMode::Sliced;
    panel->timerFill->fill = tivra::FillMethod::Horizontal;
    panel->timerFill->raycastTarget = false;
    panel->timerBar = Ref(timerBar.Object());
    timerBar.Object()->SetActive(false);
    panel->chevronImage->Owner().SetActive(false);
    screens.quotaPanel = Ref(panel);

    screens.pauseButton = PlaceButton(corner, "PauseSpot", "Pause", false, {0, 0}, {0, 0}, {146, 72});
    screens.pauseSpot = Ref(screens.pauseButton->Owner().Parent());

    Ui message = hud.Child("Message");
    // Large and outlined, as it stands over the board's bubbles; a warning's "seconds" under its digits is a third
    // of its size.
    message.At({0.5f, 0.5f}, {0, 210}, {500, 130});
    auto messageLabel = Tivra3PrimeCommon::BigNumber(message, "Text", "", 60, Color::Hex(0xfff1a6),
                                                     Color::Hex(0xffa726), tivra::TextAlign::Center);
    messageLabel->effects.outlineWidth = 4;
    messageLabel->effects.outlineColor = Color::Hex(0x0a1f3d);
    // The clock shows and hides the line's label itself, so the label is what starts hidden.
    messageLabel->Owner().SetActive(false);
    bar.timer->message = messageLabel;
    auto* gameplayPanel = hud.Object()->AddComponent<UIGameplayPanel>();
    gameplayPanel->settingsButton = screens.pauseButton;
    // The pause buzzes after its own press.
    screens.pauseButton->Owner().AddComponent<ButtonHaptics>();
    gameplayPanel->panels = {Ref<UIView>(screens.colorsPanel.TryGet()), Ref<UIView>(screens.clockPanel.TryGet()),
                             Ref<UIView>(screens.scorePanel.TryGet())};
    screens.gameplayPanel = Ref(gameplayPanel);

    // The game's debug dialog, hidden, its list empty until the framework's debug tools fill it.
    Ui debugDialog = hud.Child("DebugDialog");
    debugDialog.Rect().Stretch();
    auto* dialog = debugDialog.Object()->AddComponent<DialogGameDebug>();
    Ui debugList = debugDialog.Child("List");
    debugList.Rect().Stretch();
    dialog->listParent = Ref<tivra::SceneObject>(debugList.Object());
    debugDialog.Object()->SetActive(false);
    hud.Object()->SetActive(false);
}

void BuildNotices(Ui canvas, BubblesScreens& screens) {
    Ui notice = canvas.Child("Notice");
    notice.At({0.5f, 0.5f}, {0, 120}, {470, 150});
    notice
        .Box({.top = Color(0.08f, 0.2f, 0.4f, 0.92f),
              .bottom = Color(0.03f, 0.1f, 0.24f, 0.92f),
              .radius = 28,
              .borderWidth = 2.5f,
              .border = Color::Hex(0x7fd6ff),
              .shadow = true})
        ->raycastTarget = false;
    Ui title = notice.Child("Title");
    title.Rect().Stretch(14, 70, 14, 12);
    screens.noticeTitle = Tivra3PrimeCommon::BigNumber(title, "Text", "", 38, Color::Hex(0xfff1a6),
                                                       Color::Hex(0xffa726), tivra::TextAlign::Center);
    Ui text = notice.Child("Text");
    text.Rect().Stretch(14, 14, 14, 78);
    screens.noticeText = TextLabel(text, "Text", "", 26, Color::White(), tivra::TextAlign::Center);
    Ui icons = notice.Child("Icons");
    icons.At({0.5f, 0}, {0, -24}, {300, 34});
    icons.Row({.gap = 6, .stretch = false, .fit = false});
    icons.Object()->SetActive(false);
    screens.noticeIcons = Ref(icons.Object());
    auto* colorBonus = notice.Object()->AddComponent<UIColorBonusMessage>();
    colorBonus->messageText = screens.noticeTitle;
    colorBonus->pointsText = screens.noticeText;
    colorBonus->iconRoot = screens.noticeIcons;
    colorBonus->configSO = [world = Ref(screens.world)]() -> const GridConfigSO* {
        const BubblePopperWorld* w = world.TryGet();
        return w && w->match ? &w->match->Config() : nullptr;
    };
    screens.ColorBonusMessage = Ref(colorBonus);
    auto* timeBonus = notice.Object()->AddComponent<UITimeBonusMessage>();
    timeBonus->messageText = screens.noticeTitle;
    timeBonus->secondsText = screens.noticeText;
    screens.TimeBonusMessage = Ref(timeBonus);
    notice.Object()->SetActive(false);
    screens.notice = Ref(notice.Object());

    // The shot's colour-clear counter stands over the notice.
    Ui counter = canvas.Child("ColorClearCounter");
    counter.At({0.5f, 0.5f}, {0, 236}, {400, 64});
    screens.counterLabel = Tivra3PrimeCommon::BigNumber(counter, "Text", "", 34, Color::White(), Color::Hex(0x7fd6ff),
                                                        tivra::TextAlign::Center);
    counter.Object()->SetActive(false);
    screens.counterBox = Ref(counter.Object());

    Ui over = canvas.Child("GameOver");
    over.At({0.5f, 0.5f}, {0, 20}, {520, 120});
    screens.primaryMessageText = Tivra3PrimeCommon::BigNumber(over, "Text", "", 64, Color::White(),
                                                              Color::Hex(0xff8a8a), tivra::TextAlign::Center);
    // The end's word stands over a full board of bright bubbles: a dark rim keeps it readable over any of them.
    screens.primaryMessageText->effects.outlineWidth = 5;
    screens.primaryMessageText->effects.outlineColor = Color::Hex(0x4a0f1e);
    over.Object()->SetActive(false);
    screens.primaryMessage = Ref(over.Object());
}

// A button of the game's own that sounds through the audio channel when clicked.
void MakeAudible(tivra::Button* button, BubblesScreens& screens, const char* sound) {
    BubblePopperWorld* world = screens.world.TryGet();
    if (!button || !world) {
        return;
    }
    tivra::Engine::ActivationBatch batch;
    auto* audible = button->Owner().AddComponent<AudibleButton>();
    audible->button = Ref(button);
    audible->audioSO = &world->audioSO;
    audible->sound = sound;
}

void BuildStartScreen(Ui canvas, BubblesScreens& screens) {
    Ui start = canvas.Child("Start");
    screens.startScreen = Ref(start.Object());
    // The logo, the bubbles and the buttons stand in one portrait column, which gives up its room above the logo
    // on a low screen before it shrinks whole.
    Ui column = start.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 1000});
    column.Object()->AddComponent<StartColumnFit>();
    Ui logo = column.Child("LogoSpot");
    logo.At({0.5f, 0.5f}, {0, 180}, {480, 190});
    screens.logo = logo.Picture(ArtLibrary::Ui("logo_zw"), "Logo");
    screens.logo->raycastTarget = false;
    // A few of the game's bubbles under the title, playing the demo: a red shot pops the two reds, a bomb the rest.
    auto* field = column.Object()->AddComponent<MenuBubbleField>();
    static const char* kRow[] = {"bubble_red", "bubble_red", "bubble_blue", "bubble_green", "bubble_yellow"};
    for (int i = 0; i < 5; ++i) {
        Ui b = column.Child("Bubble");
        const Vec2 at{float(i - 2) * 78, 20 - 14 * float(std::abs(i - 2))};
        b.At({0.5f, 0.5f}, at, {72, 72});
        field->row.push_back(b.Picture(ArtLibrary::Ui(kRow[i]), "Face"));
        field->row.back()->raycastTarget = false;
        field->places.push_back(at);
    }
    auto piece = [&](const char* name, const char* sprite, float size) {
        Ui p = column.Child(name);
        p.At({0.5f, 0.5f}, field->launch, {size, size});
        auto image = p.Picture(ArtLibrary::Ui(sprite), "Face");
        image->raycastTarget = false;
        image->color.a = 0;
        return image;
    };
    field->shot = piece("Shot", "bubble_red", 72);
    field->bomb = piece("Bomb", "powerup_bomb", 72);
    field->blast = piece("Blast", "pop_ring", 120);
    Ref<BubblesScreens> owner(&screens);
    field->playSound = [owner](const char* key) {
        if (BubblesScreens* s = owner.TryGet()) {
            s->PlaySound(key);
        }
    };
    field->Pose(0);
    screens.menuField = Ref(field);
    Ui mode = column.Child("Mode");
    mode.At({0.5f, 0.5f}, {0, -112}, {420, 40});
    screens.modeName = TextLabel(mode, "Text", "CLASSIC", 24, Color(0.75f, 0.92f, 1, 0.95f), tivra::TextAlign::Center,
                                 tivra::FontWeight::SemiBold, "League Spartan");
    screens.playButton = PlaceButton(column, "PlaySpot", "PLAY", true, {0.5f, 0.5f}, {0, -269}, {330, 96});
    screens.howToPlayButton =
        PlaceButton(column, "HowToPlaySpot", "How to play", false, {0.5f, 0.5f}, {-108, -372}, {204, 76});
    screens.proTipsButton = PlaceButton(column, "ProTipsSpot", "Pro tips", false, {0.5f, 0.5f}, {108, -372}, {204, 76});
    screens.settingsButton = PlaceButton(column, "SettingsSpot", "Settings", false, {0.5f, 0.5f}, {0, -456}, {204, 76});
    auto* panel = start.Object()->AddComponent<UIMainMenuPanel>();
    panel->startButton = screens.playButton;
    panel->htpButton = screens.howToPlayButton;
    panel->proTipsButton = screens.proTipsButton;
    panel->settingsButton = screens.settingsButton;
    auto* group = start.Object()->AddComponent<tivra::CanvasGroup>();
    group->interactable = false;
    panel->mainButtonsGroup = Ref(group);
    panel->bodyGroup = Ref(column.Object());
    panel->animator_BubbleField = Ref(field);
    // The menu's buttons buzz through the panel, before their actions, rather than after them as the others do.
    for (tivra::Button* b : {panel->startButton.TryGet(), panel->htpButton.TryGet(), panel->proTipsButton.TryGet(),
                             panel->settingsButton.TryGet()}) {
        b->Owner().AddComponent<ButtonHaptics>();
    }
    MakeAudible(panel->startButton.TryGet(), screens, "SoundStartButton");
    MakeAudible(panel->htpButton.TryGet(), screens, "SoundHowToPlayButton");
    MakeAudible(panel->proTipsButton.TryGet(), screens, "SoundHowToPlayButton");
    panel->logoHolder = screens.logo;
    screens.mainMenu = Ref(panel);
    start.Object()->SetActive(false);
}

void BuildPopups(Ui canvas, BubblesScreens& screens) {
    Ui popup = canvas.Modal("ModePopup");
    popup.At({0.5f, 0.5f}, {0, 0}, {470, 380});
    popup.Column({.gap = 18, .padding = 30});
    auto* modePopup = popup.Object()->Parent()->AddComponent<UIGameModePopup>();
    modePopup->titleLabel = popup.Title("MODE");
    modePopup->titleLabel->style.size = 36;
    modePopup->textLabel = popup.Text("", 21);
    modePopup->textLabel->style.align = tivra::TextAlign::Center;
    modePopup->closeButtons = {popup.PrimaryButton("GOT IT")};
    modePopup->closeButtons[0]->Owner().AddComponent<ButtonHaptics>();
    modePopup->body = Ref(popup.Object());
    screens.modePopup = Ref(modePopup);
    screens.popup = Ref(popup.Object()->Parent());
    popup.Object()->Parent()->SetActive(false);
    if (BubblePopperWorld* world = screens.world.TryGet()) {
        // The popup chimes each time it comes up.
        tivra::Engine::ActivationBatch batch;
        auto* chime = popup.Object()->Parent()->AddComponent<AudioTrigger>();
        chime->audioSO = &world->audioSO;
        chime->sound = kAudioConfig.SoundPopupMessage;
        popup.Object()->Parent()->AddComponent<AudioOnEnable>();
    }

    // The tutorial: its panel stands high so the rack and the slots it points at stay in view under the dim.
    Ui tutorial = canvas.Modal("Tutorial");
    Ui dim(tutorial.Object()->Parent());
    for (int i = 0; i < 8; ++i) {
        screens.highlights.push_back(Ref(BubblesScreens::MakeHighlight(dim.Object())));
    }
    Ui pointer = dim.Child("Pointer");
    pointer.At({0, 0}, {0, 0}, {72, 72});
    pointer.Rect().pivot = {0.5f, 0.5f};
    pointer.Picture(ArtLibrary::Ui("reticle"), "Finger")->raycastTarget = false;
    pointer.Object()->SetActive(false);
    screens.tutorialPointer = Ref(pointer.Object());
    // Low and wide, so that it covers little of the board wherever its page puts it.
    tutorial.At({0.5f, 0.5f}, {0, 150}, {500, 300});
    tutorial.Column({.gap = 8, .padding = 18});
    screens.tutorialCounter = tutorial.Caption("1 / 5");
    screens.tutorialTitle = tutorial.Title("HOW TO PLAY");
    screens.tutorialTitle->style.size = 30;
    screens.tutorialText = tutorial.Text("", 20);
    screens.tutorialText->style.align = tivra::TextAlign::Center;
    Ui buttons = tutorial.Child("Buttons");
    buttons.Height(60);
    buttons.Row({.gap = 16, .fit = false});
    auto* bar = buttons.Object()->AddComponent<UITutorialInputPanel>();
    bar->skipButton = buttons.SecondaryButton("SKIP");
    bar->continueButtons = {buttons.PrimaryButton("CONTINUE")};
    // SKIP buzzes after its own action.
    bar->skipButton->Owner().AddComponent<ButtonHaptics>();
    // The two share the panel's width: SKIP the smaller part, CONTINUE the larger.
    Ui(&bar->skipButton->Owner()).Width(156);
    Ui(&bar->continueButtons[0]->Owner()).Width(240);
    screens.inputPanel = Ref(bar);
    screens.tutorial = Ref(dim.Object());
    screens.textRoot = Ref(tutorial.Object());
    dim.Object()->SetActive(false);

    Ui round = canvas.Modal("RoundSummary");
    round.At({0.5f, 0.5f}, {0, 0}, {470, 560});
    round.Column({.gap = 14, .padding = 30});
    auto* summary = round.Object()->Parent()->AddComponent<UIRoundSummaryPanel>();
    summary->title = round.Title("Round 1 / 2");
    summary->title->style.size = 34;
    summary->time = round.Text("round time  <b>00:00 / 05:00", 18);
    summary->time->style.align = tivra::TextAlign::Center;
    // The round's breakdown: three lines, each with what it counts under it.
    for (int i = 0; i < 3; ++i) {
        summary->scoreLabels.push_back(round.Text("Points", 22));
        summary->scoreLabels.back()->style.align = tivra::TextAlign::Center;
    }
    round.Caption("TOTAL")->style.align = tivra::TextAlign::Center;
    summary->finalScoreText = round.Title("0");
    summary->finalScoreText->style.size = 48;
    summary->playAgainButton = round.PrimaryButton("NEXT ROUND");
    summary->submitButton = round.SecondaryButton("SUBMIT NOW");
    summary->playAgainButton->onClick.Add(summary, &UIRoundSummaryPanel::OnPlayAgainClicked);
    summary->submitButton->onClick.Add(summary, &UIRoundSummaryPanel::OnSubmitClicked);
    screens.roundSummary = Ref(summary);
    // Whole on a low screen (a phone on its side).
    auto* fit = round.Object()->Parent()->AddComponent<Tivra3PrimeCommon::FitPanel>();
    fit->panel = Ref(round.Object());
    fit->wideGrowth = 1;
    round.Object()->Parent()->SetActive(false);
}

// The scoring page: its numbers are the entry's own, the points of a shot's first bubbles, the combo of a shot
// that clears colours and the share of the score the colours cleared by the end add.
void AddScoringPage(BubblesScreens& screens, Tivra3PrimeCommon::HowToPlayPager& pager) {
    Ui picture = pager.AddPage("SCORING", "");
    tivra::SceneObject* page = picture.Object()->Parent();
    auto* scoring = page->AddComponent<UIHowToPlayScorePage>();
    scoring->world = screens.world;
    scoring->clusterTemplate =
        "Each bubble of a shot scores more than the one before: <b>{cluster}</b> for the first "
        "three. Clear colours for a combo in one shot, and a share of your score at the end.";
    for (size_t i = 0; i < page->ChildCount(); ++i) {
        if (page->Child(i)->Name() == "Body") {
            scoring->clusterText = Ref(page->Child(i)->GetComponent<tivra::Label>());
        }
    }
    auto column = [&](const char* name, float left, float right, const std::string& caption) {
        Ui part = picture.Child(name);
        part.Rect().Stretch(left, 0, right, 0);
        Ui head = part.Child("Caption");
        head.At({0.5f, 1}, {0, -16}, {190, 30});
        TextLabel(head, "Text", caption, 17, Color::Hex(0xffc53d), tivra::TextAlign::Center, tivra::FontWeight::Bold);
        Ui lines = part.Child("Lines");
        lines.Rect().Stretch(0, 0, 0, 40);
        auto label = TextLabel(lines, "Text", "-", 17, Color(1, 1, 1, 0.92f), tivra::TextAlign::Center);
        label->style.valign = tivra::TextVAlign::Top;
        return label;
    };
    scoring->shotBonusText = {column("ShotBonus", 0, 205, "IN ONE SHOT"), "colors  <b>+points</b>\n"};
    scoring->totalBonusText = {column("TotalBonus", 205, 0, "BY THE END"), "colors  <b>+points%</b>\n"};
    // Written at once too, for the page that opens first.
    scoring->SetClusterText();
    scoring->SetShotBonus();
    scoring->SetTotalBonus();
}

// A page's picture of the game's own bubbles with its move: the build's clip of it once that plays, else its own
// animation, idle until the page shows and then looping.
void AddMovingPage(BubblesScreens& screens, Tivra3PrimeCommon::HowToPlayPager& pager, const RulesPage& page,
                   const std::function<tivra::AnimationClip(Ui)>& picture) {
    Ui art = pager.AddPage(page.title, page.text);
    auto idle = std::make_shared<tivra::AnimationClip>();
    idle->name = "Idle";
    tivra::AnimationClip clip = picture(art);
    clip.name = "Play";
    clip.loop = true;
    auto* animator = art.Object()->AddComponent<tivra::Animator>();
    animator->unscaledTime = true;
    animator->controller =
        tivra::AnimatorController::Triggered({idle, std::make_shared<tivra::AnimationClip>(std::move(clip))}, "Idle");
    auto* shown = pager.pages.back()->AddComponent<Tivra3PrimeCommon::HelpPageVideo>();
    shown->animator = Ref(animator);
    shown->AttachClip(art, kRulesClipSize, page.video,
                      {.top = Color::Hex(0x15457a),
                       .bottom = Color::Hex(0x0a2144),
                       .radius = 14,
                       .borderWidth = 2,
                       .border = Color(0.5f, 0.85f, 1, 0.5f)});
    screens.helpPages.back() = Ref(shown);
}

// The rules' pages for the mode, each showing its move with the game's own bubbles; the scoring page's numbers
// are the entry's own.
void BuildHowToPlay(BubblesScreens& screens, EGameMode mode) {
    Tivra3PrimeCommon::HowToPlayPager* pager = screens.howToPlay.TryGet();
    if (!pager) {
        return;
    }
    pager->ClearPages();
    screens.helpPages.clear();
    for (const int index : ShippedModeTuning().GetHowToPlayPrefab(mode, false).pages) {
        screens.helpPages.emplace_back();
        if (index < 0) {
            AddScoringPage(screens, *pager);
        } else {
            AddMovingPage(screens, *pager, RulesPageAt(index),
                          [index](Ui art) { return BuildRulesPicture(art, index); });
        }
    }
}

// The pro tips: advice for a better score, each page showing it with the game's own bubbles.
void BuildProTips(BubblesScreens& screens, EGameMode mode) {
    Tivra3PrimeCommon::HowToPlayPager* pager = screens.howToPlay.TryGet();
    if (!pager) {
        return;
    }
    pager->ClearPages();
    screens.helpPages.clear();
    for (const int index : ShippedModeTuning().GetHowToPlayPrefab(mode, true).pages) {
        screens.helpPages.emplace_back();
        AddMovingPage(screens, *pager, TipsPageAt(index), [index](Ui art) { return BuildTipsPicture(art, index); });
    }
}

// Above the rules' window, shown when it opens over the pause screen: the pause time left, or once that has run
// out the game time, which runs again.
void BuildPagerClock(BubblesScreens& screens) {
    Tivra3PrimeCommon::HowToPlayPager* pager = screens.howToPlay.TryGet();
    if (!pager || !pager->panel) {
        return;
    }
    Ui clock = Ui(pager->panel.TryGet()).Child("TimePanel");
    clock.At({0.5f, 1}, {0, 38}, {300, 56});
    clock
        .Box({.top = Color::Hex(0x15457a),
              .bottom = Color::Hex(0x0a2144),
              .radius = 22,
              .borderWidth = 2,
              .border = Color(0.5f, 0.85f, 1, 0.6f),
              .shadow = true})
        ->raycastTarget = false;
    auto variant = [&](const char* name, const char* caption, Color colour, Ref<tivra::Label>& time) {
        Ui part = clock.Child(name);
        part.Rect().Stretch();
        Ui left = part.Child("Caption");
        left.Rect().Stretch(16, 0, 130, 0);
        TextLabel(left, "Text", caption, 17, Color(0.75f, 0.92f, 1, 0.95f), tivra::TextAlign::Left,
                  tivra::FontWeight::SemiBold);
        Ui right = part.Child("Time");
        right.Rect().Stretch(170, 0, 16, 0);
        time = TextLabel(right, "Text", "00:00", 28, colour, tivra::TextAlign::Right, tivra::FontWeight::Black,
                         "League Spartan");
        return Ref(part.Object());
    };
    UIHowToPlayPanel* panel = screens.howToPlayPanel.TryGet();
    panel->pausedGO = variant("Paused", "PAUSE TIME", Color::White(), panel->pausedTimeLabel);
    panel->notPausedGO = variant("NotPaused", "GAME TIME", Color::Hex(0xff8a80), panel->notPausedTimeLabel);
    panel->notPausedGO->SetActive(false);
    panel->timePanel = Ref(clock.Object());
    clock.Object()->SetActive(false);
}

}  // namespace

void BuildBubblesScene(tivra::Scene& scene) {
    ArtLibrary::Configure(kBundle, kWorldUnitsPerPoint);
    ApplyPalette();
    const auto parts =
        Tivra3PrimeCommon::BuildCardSceneRoot<BubblePopperWorld, BubblesScreens>(scene, "BubblePopper", kBundle);
    BubblePopperWorld* world = parts.world;
    BubblesScreens* screens = parts.screens;
    screens->world = Ref(world);
    screens->sound = Ref(parts.sound);
    {
        // The stems of play's music sit beside the sound player; a set change plays its fill through it.
        auto* music = parts.sound->Owner().CreateChild("GameplayMusic")->AddComponent<GameplayMusicController>();
        music->bundle = kBundle;
        Ref<Tivra3PrimeCommon::SoundPlayer> player(parts.sound);
        music->playFill = [player](const std::string& key) {
            Tivra3PrimeCommon::SoundPlayer* p = player.TryGet();
            tivra::AudioSource* s = p ? p->Play(SoundAssetFor(key)) : nullptr;
            return s && s->Clip() ? s->Clip()->Length() : 0.0;
        };
        // The pause tune of single-track play is the sound player's one music track.
        music->playPauseTune = [player] {
            if (Tivra3PrimeCommon::SoundPlayer* p = player.TryGet()) {
                p->PlayMusic(MusicAssetFor("MusicPauseScreen"));
            }
        };
        music->stopPauseTune = [player] {
            if (Tivra3PrimeCommon::SoundPlayer* p = player.TryGet()) {
                p->StopMusic();
            }
        };
        screens->gameplayMusic = Ref(music);
    }
    world->presentation = screens;
    // The one player of the audio channel of play, beside the screens' sound player. The channel lives in the
    // world at the scene's root, so it outlasts the controller below it.
    {
        tivra::Engine::ActivationBatch batch;
        auto* sfx = parts.sound->Owner().AddComponent<SFXController>();
        sfx->soundManager = Ref(parts.sound);
        sfx->audioSO = &world->audioSO;
    }

    BuildBoard(scene, *world, *screens);
    Ui canvas = Ui::Screen(scene, "Canvas");
    screens->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    BuildHud(canvas, *screens);
    Ui flyouts = canvas.Child("Flyouts");
    flyouts.Rect().Stretch();
    screens->flyouts = flyouts.Add<Tivra3PrimeCommon::ScoreFlyouts>();
    BuildNotices(canvas, *screens);
    BuildStartScreen(canvas, *screens);
    Ui effects = canvas.Child("Effects");
    effects.Rect().Stretch();
    screens->outroPanel = effects.Add<UIOutroPanel>();
    screens->fireworks = effects.Add<Tivra3PrimeCommon::Fireworks>();
    screens->fireworksEffect = effects.Add<FireworksEffect>();
    screens->fireworksEffect->winParticle = screens->fireworksEffect->loseParticle = screens->fireworks;
    // The mode's popup and the tutorial stand under the rules' window and the pause screen: a pause that comes
    // while one shows (the app sent to the background) is seen over it.
    BuildPopups(canvas, *screens);
    screens->howToPlay = Tivra3PrimeCommon::HowToPlayPager::Build(canvas);
    screens->howToPlayPanel = Ref(screens->howToPlay->Owner().AddComponent<UIHowToPlayPanel>());
    screens->howToPlayPanel->pager = screens->howToPlay;
    BuildPagerClock(*screens);
    screens->buildHowToPlay = BuildHowToPlay;
    screens->buildProTips = BuildProTips;
    BuildHowToPlay(*screens, EGameMode::Standard);
    // The player's own choice: the rack's bubbles in colour order, from the next load on.
    Ref<BubblePopperWorld> owner(world);
    Tivra3PrimeCommon::SettingSwitch sortHopper{
        .caption = "Sort hopper by colour",
        .get = [] { return Tivra3PrimeCommon::StoredSettings::GetFlag(PlayerFlags::kSortHopper, 0); },
        .set =
            [owner](bool on) {
                Tivra3PrimeCommon::StoredSettings::SetInt(PlayerFlags::kSortHopper, on ? 1 : 0);
                if (BubblePopperWorld* w = owner.TryGet(); w && w->match) {
                    w->match->GetHopper().sortByColor = on;
                }
            },
    };
    // During play the pause screen opens the rules and the tips over itself.
    Ref<BubblesScreens> shown(screens);
    auto instructions = [shown](bool tips) {
        return [shown, tips] {
            if (BubblesScreens* s = shown.TryGet()) {
                s->OpenInstructionsFromPause(tips);
            }
        };
    };
    std::vector<Tivra3PrimeCommon::SettingButton> pauseButtons{
        {.caption = "How to Play", .press = instructions(false), .inMenu = false},
        {.caption = "Pro Tips", .press = instructions(true), .inMenu = false},
    };
    // The vibration switch is kept under the game's own key, and switching it on confirms with a light buzz.
    Tivra3PrimeCommon::SettingsScreenOptions settingsOptions;
    settingsOptions.hapticsKey = PlayerFlags::kHaptics;
    settingsOptions.hapticsVibration = Tivra3PrimeAPI::Tivra3VibrationType::Light;
    settingsOptions.choiceSound = nullptr;
    screens->settings = Tivra3PrimeCommon::SettingsScreen::Build(canvas, settingsOptions, {}, {std::move(sortHopper)},
                                                                 std::move(pauseButtons));
    screens->confirm = Tivra3PrimeCommon::ConfirmPopup::Build(
        canvas,
        {.name = "EndEarly", .text = "Your score counts as it stands: the bonuses of a cleared board are lost."});
    screens->skipOverlay = UISkipOverlay::Build(canvas, "Tap to skip");
    Tivra3PrimeCommon::LoadingIcon::Build(canvas);
}

}  // namespace Tivra3PrimeBubblePopper
