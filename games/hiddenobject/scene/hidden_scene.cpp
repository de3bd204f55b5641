#include "games/hiddenobject/scene/hidden_scene.h"
#include "games/common/scene/place_button.h"

#include <functional>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/theme.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "framework/content/streaming_video_player.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/scene/card_scene_root.h"
#include "games/common/scene/card_theme.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/skip_overlay.h"
#include "games/hiddenobject/scene/help_pages.h"
#include "games/hiddenobject/ui/goal_slots.h"
#include "games/hiddenobject/ui/hidden_screens.h"
#include "games/hiddenobject/ui/hint_bubble.h"
#include "games/hiddenobject/ui/hint_pause_overlay.h"
#include "games/hiddenobject/ui/hud_layout.h"
#include "games/hiddenobject/ui/loading_overlay.h"
#include "games/hiddenobject/ui/magnifying_glass.h"
#include "games/hiddenobject/ui/menu_animation.h"
#include "games/hiddenobject/ui/minimap.h"
#include "games/hiddenobject/ui/narwhal_display.h"
#include "games/hiddenobject/ui/notifications.h"
#include "games/hiddenobject/ui/outro_panel.h"
#include "games/hiddenobject/ui/power_up_effect.h"
#include "games/hiddenobject/ui/round_indicator.h"
#include "games/hiddenobject/ui/texture_scroll.h"
#include "games/hiddenobject/ui/web_input_handler.h"
#include "games/hiddenobject/world/audio.h"
#include "games/hiddenobject/world/blur_controller.h"
#include "games/hiddenobject/world/camera_follower.h"
#include "games/hiddenobject/world/canvas_scaler.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/input_handler.h"
#include "games/hiddenobject/world/level_view.h"
#include "games/hiddenobject/world/warp_controller.h"

namespace Tivra3PrimeHiddenObject {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::ArtLibrary;
using Tivra3PrimeCommon::BigNumber;
using Tivra3PrimeCommon::TextLabel;

namespace {

constexpr const char* kBundle = "hiddenobjecttivra3prime_scene";
constexpr int kBackdropLayer = 1;

const tivra::BoxLook kPanel{.top = Color(0.05f, 0.27f, 0.42f, 0.94f),
                            .bottom = Color(0.02f, 0.12f, 0.24f, 0.94f),
                            .radius = 24,
                            .borderWidth = 2,
                            .border = Color(0.55f, 0.88f, 1, 0.55f),
                            .shadow = true,
                            .gloss = 0.08f};

using Tivra3PrimeCommon::PlaceButton;

void BuildStartScreen(Ui canvas, HiddenScreens& screens) {
    Ui start = canvas.Child("Start");
    start.Rect().Stretch();
    auto back = start.Add<tivra::Image>();
    back->sprite = ArtLibrary::Ui("bg_menu");
    back->preserveAspect = false;
    screens.startScreen = Ref(start.Object());
    // Bubbles and bits of the reef drift up behind the menu.
    Ui drift = start.Child("Drift");
    drift.Rect().Stretch();
    auto* animation = drift.Object()->AddComponent<MainMenuAnimation>();
    static const char* kDrifting[] = {"fx_bubble", "obj_starfish", "fx_bubble", "obj_bottle", "fx_bubble",
                                      "obj_conch", "fx_bubble",    "obj_key",   "fx_bubble"};
    for (int i = 0; i < 9; ++i) {
        Ui piece = drift.Child("Piece");
        const float size = i % 2 == 0 ? 34.0f + float(i % 3) * 10 : 54;
        piece.At({0.5f, 0}, {float((i * 137) % 520) - 260, -80}, {size, size});
        auto image = piece.Picture(ArtLibrary::Ui(kDrifting[i]), "Drift");
        image->raycastTarget = false;
        animation->elements.push_back(image);
    }
    animation->startY = -80;
    animation->endY = 1500;
    Ui column = start.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 1174});
    Ui logo = column.Child("LogoSpot");
    logo.At({0.5f, 0.5f}, {0, 250}, {500, 260});
    logo.Picture(ArtLibrary::Ui("logo"), "Logo")->raycastTarget = false;
    Ui mode = column.Child("Mode");
    mode.At({0.5f, 0.5f}, {0, 95}, {440, 40});
    screens.modeName = TextLabel(mode, "Text", "DIVE ROUNDS", 24, Color(0.8f, 0.95f, 1, 0.95f),
                                 tivra::TextAlign::Center, tivra::FontWeight::SemiBold, "League Spartan");
    static const char* kShown[] = {"obj_anchor", "obj_starfish", "powerup_goggles", "obj_conch", "bonus_pearl"};
    for (int i = 0; i < 5; ++i) {
        Ui b = column.Child("Piece");
        b.At({0.5f, 0.5f}, {float(i - 2) * 92, 0 - 12 * float(std::abs(i - 2))}, {80, 80});
        b.Picture(ArtLibrary::Ui(kShown[i]), "Face")->raycastTarget = false;
    }
    screens.playButton = PlaceButton(column, "PlaySpot", "PLAY", true, {0.5f, 0.5f}, {0, -200}, {330, 96});
    screens.howToPlayButton =
        PlaceButton(column, "HowToPlaySpot", "How to play", false, {0.5f, 0.5f}, {-108, -330}, {204, 76});
    screens.proTipsButton = PlaceButton(column, "ProTipsSpot", "Pro tips", false, {0.5f, 0.5f}, {108, -330}, {204, 76});
    screens.settingsButton = PlaceButton(column, "SettingsSpot", "Settings", false, {0.5f, 0.5f}, {0, -430}, {204, 70});
    // Once PLAY has started the game the menu takes no more touches, but keeps its look while the dive comes.
    for (const Ref<tivra::Button>& b :
         {screens.playButton, screens.howToPlayButton, screens.proTipsButton, screens.settingsButton}) {
        if (tivra::Button* button = b.TryGet()) {
            button->greyWhenDisabled = false;
        }
    }
    // On a wide screen the title and its pieces stand in the left half and the buttons in the right, larger.
    auto* layout = start.Object()->AddComponent<HudLayout>();
    layout->sideWidth = 340;
    layout->minScale = 1;
    layout->maxScale = 1.75f;
    auto place = [&](tivra::SceneObject* o, Vec2 offset, float half) {
        const Vec2 tall = o->GetComponent<tivra::RectTransform>()->anchoredPosition;
        layout->places.push_back({Ref(o), {0.5f, 0.5f}, {0.5f, 0.5f}, tall, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, half});
    };
    place(logo.Object(), {0, 180}, -0.5f);
    place(mode.Object(), {0, 22}, -0.5f);
    for (size_t i = 0, piece = 0; i < column.Object()->ChildCount(); ++i) {
        tivra::SceneObject* o = column.Object()->Child(i);
        if (o->Name() == "Piece") {
            const float k = float(piece++) - 2;
            place(o, {k * 92, -70 - 12 * std::abs(k)}, -0.5f);
        }
    }
    place(screens.playButton->Owner().Parent(), {0, 110}, 0.5f);
    place(screens.howToPlayButton->Owner().Parent(), {-108, -10}, 0.5f);
    place(screens.proTipsButton->Owner().Parent(), {108, -10}, 0.5f);
    place(screens.settingsButton->Owner().Parent(), {0, -110}, 0.5f);
    start.Object()->SetActive(false);
}

// A power-up's screen effect: the grog's green edges and rising bubbles, the rusted clock's amber edges with a few
// slow bubbles, the goggles' sparkles.
UIPowerUp* BuildPowerUpEffect(tivra::SceneObject* root, PowerUpKind kind) {
    if (!root) {
        return nullptr;
    }
    Ui effect = Ui(root).Child("Effect");
    effect.Rect().Stretch();
    UIPowerUpBubbles* bubbles = nullptr;
    auto edges = [&](Color color) {
        auto* gradient = effect.Object()->AddComponent<UIPowerUpGradient>();
        gradient->color = color;
        for (int side = 0; side < 2; ++side) {
            Ui bar = effect.Child(side == 0 ? "LeftEdge" : "RightEdge");
            bar.At({float(side), 0.5f}, {0, 0}, {90, 0});
            bar.Rect().anchorMin = {float(side), 0};
            bar.Rect().anchorMax = {float(side), 1};
            bar.Rect().pivot = {0.5f, 0.5f};
            bar.Rect().anchoredPosition = {side == 0 ? 45.0f : -45.0f, 0};
            auto image = bar.Add<tivra::Image>();
            image->sprite = ArtLibrary::Ui("fx_edge");
            image->raycastTarget = false;
            if (side == 1) {
                bar.Object()->SetLocalRotation(tivra::AngleAxis(180, {0, 0, 1}));
            }
            gradient->bars.push_back(image);
        }
        return gradient;
    };
    switch (kind) {
        case PowerUpKind::Grog:
            bubbles = edges(Color(0.49f, 1, 0.69f, 0.8f));
            bubbles->sprite = ArtLibrary::Ui("fx_bubble");
            bubbles->tint = Color(0.8f, 1, 0.85f, 0.8f);
            break;
        case PowerUpKind::RustedClock:
            bubbles = edges(Color(1, 0.66f, 0.3f, 0.75f));
            bubbles->sprite = ArtLibrary::Ui("fx_bubble");
            bubbles->tint = Color(1, 0.9f, 0.75f, 0.6f);
            bubbles->rate = 4;
            bubbles->rise = {90, 160};
            break;
        case PowerUpKind::ScubaGoggles:
            bubbles = effect.Object()->AddComponent<UIPowerUpBubbles>();
            bubbles->sprite = ArtLibrary::Ui("fx_sparkle");
            bubbles->rate = 10;
            bubbles->size = {26, 54};
            bubbles->rise = {120, 260};
            break;
        default:
            tivra::Destroy(effect.Object());
            return nullptr;
    }
    return bubbles;
}

// One running power-up's bar: its picture in a ring that drains with its time, beating while it runs; its hide
// swells it a little and shrinks it away, and a bubble pops where it stood.
UIPowerUpBar* BuildPowerUpBar(tivra::SceneObject* display, HiddenScreens& screens) {
    Ui slot = Ui(display).Child("PowerUp");
    slot.At({0, 0.5f}, {2, 0}, {66, 66});
    slot.Box({.top = Color::Hex(0x1b5e8a),
              .bottom = Color::Hex(0x0b2f4f),
              .radius = 33,
              .borderWidth = 2,
              .border = Color::Hex(0x8fe3ff),
              .shadow = true});
    Ui pic = slot.Child("Picture");
    pic.Rect().Stretch(10, 10, 10, 10);
    auto icon = pic.Picture(nullptr, "Icon");
    icon->raycastTarget = false;
    icon->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui ring = slot.Child("Ring");
    ring.Rect().Stretch(0, 0, 0, 0);
    auto timer = ring.Add<tivra::Image>();
    timer->sprite = ArtLibrary::Ui("ui_ring");
    timer->fill = tivra::FillMethod::Radial360;
    timer->raycastTarget = false;

    auto pulse = std::make_shared<tivra::AnimationClip>();
    pulse->name = "Pulse";
    pulse->loop = true;
    pulse->length = 1;
    const tivra::AnimationCurve beat(
        {{0, 1, 0, 0}, {0.25f, 1.06f, 0, 0}, {0.5f, 1, 0, 0}, {0.75f, 0.94f, 0, 0}, {1, 1, 0, 0}});
    pulse->Track("", tivra::AnimatedProperty::ScaleX, beat).Track("", tivra::AnimatedProperty::ScaleY, beat);
    auto hide = std::make_shared<tivra::AnimationClip>();
    hide->name = UIPowerUpBar::HIDE;
    hide->length = 0.25f;
    const tivra::AnimationCurve away({{0, 1, 0, 0}, {0.08f, 1.15f, 0, 0}, {0.25f, 0, 0, 0}});
    hide->Track("", tivra::AnimatedProperty::ScaleX, away).Track("", tivra::AnimatedProperty::ScaleY, away);
    hide->Event(0.25f, "Anim_OnHidden");
    auto* animator = slot.Object()->AddComponent<tivra::Animator>();
    animator->unscaledTime = true;
    animator->controller = tivra::AnimatorController::Triggered({pulse, hide}, "Pulse");

    auto* bar = slot.Object()->AddComponent<UIPowerUpBar>();
    bar->animator = Ref(animator);
    bar->icon = icon;
    bar->timer = timer;
    if (HiddenWorld* w = screens.world.TryGet()) {
        bar->audioSO = &w->audio;
        bar->audioConfig = &w->audioConfig;
    }
    bar->popParticle = [](tivra::SceneObject* parent, Vec2 at) {
        Ui pop = Ui(parent).Child("PowerUpPop");
        pop.At({0, 0.5f}, at, {70, 70});
        pop.Rect().pivot = {0.5f, 0.5f};
        pop.Picture(ArtLibrary::Ui("fx_bubble"), "Pop")->raycastTarget = false;
        pop.Object()->AddComponent<UIPowerUpPop>();
    };
    return bar;
}

// The top bar: the clock, the treasures, the score, the pause button and the prize meter.
Ui BuildTopBar(Ui hud, HiddenScreens& screens) {
    Ui top = hud.Child("Top");
    top.At({0.5f, 1}, {0, -8}, {524, 140});
    top.Box(kPanel);
    Ui timeCaption = top.Child("TimeCaption");
    timeCaption.At({0, 1}, {12, -14}, {150, 26});
    TextLabel(timeCaption, "Text", "TIME", 17, Color(0.75f, 0.92f, 1, 0.85f), tivra::TextAlign::Center);
    Ui time = top.Child("Time");
    time.At({0, 1}, {12, -40}, {150, 60});
    screens.timeText =
        BigNumber(time, "Text", "5:00", 48, Color::White(), Color::Hex(0xbfe9ff), tivra::TextAlign::Center);
    Ui treasure = top.Child("Treasure");
    treasure.At({0.5f, 1}, {-44, -48}, {44, 44});
    treasure.Picture(ArtLibrary::Ui("bonus_pearl"), "Pearl")->raycastTarget = false;
    Ui special = top.Child("Special");
    special.At({0.5f, 1}, {20, -48}, {60, 44});
    screens.specialText = TextLabel(special, "Text", "0", 30, Color::Hex(0xffe9a6), tivra::TextAlign::Left);
    Ui scoreCaption = top.Child("ScoreCaption");
    scoreCaption.At({1, 1}, {-78, -14}, {170, 26});
    TextLabel(scoreCaption, "Text", "SCORE", 17, Color(0.75f, 0.92f, 1, 0.85f), tivra::TextAlign::Center);
    Ui score = top.Child("Score");
    score.At({1, 1}, {-78, -40}, {170, 60});
    screens.scoreText =
        BigNumber(score, "Text", "0", 48, Color::Hex(0xfff1a6), Color::Hex(0xffa726), tivra::TextAlign::Center);
    screens.pauseButton = PlaceButton(top, "PauseSpot", "II", false, {1, 1}, {-8, -36}, {64, 64});
    Ui meter = top.Child("PrizeMeter");
    meter.At({0.5f, 0}, {0, 14}, {480, 22});
    auto* prize = meter.Object()->AddComponent<Tivra3PrimeCommon::PrizeMeter>();
    meter.Box({.top = Color(0, 0, 0, 0.5f), .bottom = Color(0, 0, 0, 0.4f), .radius = 11});
    Ui fill = meter.Child("Fill");
    fill.Rect().Stretch(3, 3, 3, 3);
    auto fillImage = fill.Add<tivra::Image>();
    fillImage->sprite = ArtLibrary::Ui("ui_meter_fill");
    fillImage->fill = tivra::FillMethod::Horizontal;
    fillImage->fillAmount = 0;
    prize->fill = fillImage;
    Ui amount = meter.Child("Amount");
    amount.At({1, 0.5f}, {0, 0}, {80, 30});
    prize->amount = TextLabel(amount, "Text", "$0.00", 18, Color::Hex(0x7dffb0), tivra::TextAlign::Left);
    // The bar runs through every place the total passes; cleared, the meter gives its place back.
    prize->options.placeSteps = true;
    auto* payout = meter.Object()->AddComponent<Tivra3PrimeCommon::PayoutDisplay>();
    payout->meter = Ref(prize);
    payout->options.restoreOnClear = true;
    meter.Object()->SetActive(false);
    screens.prizeMeter = Ref(prize);
    screens.payoutDisplay = Ref(payout);
    return top;
}

// The round's track: the narwhal swims from the start to the bubble as the round's time runs.
Ui BuildRoundTrack(Ui hud, HiddenScreens& screens) {
    Ui track = hud.Child("Track");
    track.At({0.5f, 1}, {0, -156}, {480, 40});
    track.Box({.top = Color(0.02f, 0.15f, 0.3f, 0.75f),
               .bottom = Color(0.01f, 0.08f, 0.18f, 0.75f),
               .radius = 20,
               .borderWidth = 1.5f,
               .border = Color(0.55f, 0.88f, 1, 0.4f)});
    Ui narwhal = track.Child("Narwhal");
    narwhal.At({0.5f, 0.5f}, {-210, 0}, {64, 40});
    screens.narwhal = narwhal.Picture(ArtLibrary::Ui("ui_narwhal"), "Narwhal");
    screens.narwhal->raycastTarget = false;
    Ui end = track.Child("End");
    end.At({1, 0.5f}, {-4, 0}, {34, 34});
    end.Picture(ArtLibrary::Ui("fx_bubble"), "Bubble")->raycastTarget = false;
    Ui bonus = track.Child("Bonus");
    bonus.At({0.5f, 0.5f}, {0, -40}, {200, 36});
    screens.bonusText =
        BigNumber(bonus, "Text", "+ 0", 30, Color::Hex(0xfff1a6), Color::Hex(0xffa726), tivra::TextAlign::Center);
    screens.bonusText->Owner().SetActive(false);
    screens.track = Ref(track.Object());
    auto* display = track.Object()->AddComponent<UINarwhalDisplay>();
    display->narwhalImage = screens.narwhal;
    display->scoreText = screens.bonusText;
    screens.narwhalDisplay = Ref(display);
    return track;
}

// The goal strip and the mode button.
Ui BuildGoalStrip(Ui hud, HiddenScreens& screens) {
    Ui bottom = hud.Child("Bottom");
    bottom.At({0.5f, 0}, {0, 8}, {532, 172});
    bottom.Box(kPanel);
    Ui strip = bottom.Child("Goals");
    strip.At({0, 0.5f}, {6, 0}, {400, 160});
    screens.strip = Ref(strip.Object());
    // The path's cards come out from under the strip's left end and go back in at its right, clear of the button.
    Ui cards = strip.Child("Cards");
    cards.Rect().Stretch();
    cards.Object()->AddComponent<tivra::Mask>()->showGraphic = false;
    screens.cardArea = Ref(cards.Object());
    // The goals' icons and their slots in the strip share the strip's rectangle; the slots a set is presented in
    // stand over the sea, in the panel's frame, so that they grow with it on a wide screen.
    Ui round = strip.Child("GoalsRound");
    round.Rect().Stretch();
    round.Object()->AddComponent<GoalSlotsLayout>();
    screens.goalsRoundRoot = Ref(round.Object());
    Ui icons = strip.Child("GoalsIcons");
    icons.Rect().Stretch();
    screens.goalsRoot = Ref(icons.Object());
    Ui present = bottom.Child("GoalsPresent");
    present.At({0.5f, 0.5f}, {0, 500}, {400, 160});
    present.Object()->AddComponent<GoalSlotsLayout>()->balanced = true;
    screens.goalsPresentRoot = Ref(present.Object());
    Ui modeSpot = bottom.Child("ModeSpot");
    modeSpot.At({1, 0.5f}, {-10, -14}, {112, 84});
    auto modeButton = modeSpot.PrimaryButton("SKIP");
    modeButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    screens.modeButton = modeButton;
    screens.modeCaption = modeButton->Owner().GetComponentInChildren<tivra::Label>();
    return bottom;
}

// The map of the camera's range, its locator the part in view.
Ui BuildMinimap(Ui hud, HiddenScreens& screens) {
    Ui map = hud.Child("Minimap");
    map.At({1, 1}, {-14, -232}, {104, 104});
    auto mapGroup = map.Add<tivra::CanvasGroup>();
    // The map is only looked at: taps pass through it to the sea floor.
    map.Box({.top = Color(0.05f, 0.27f, 0.42f, 0.9f),
             .bottom = Color(0.02f, 0.12f, 0.24f, 0.9f),
             .radius = 14,
             .borderWidth = 2,
             .border = Color(0.55f, 0.88f, 1, 0.55f),
             .shadow = true})
        ->raycastTarget = false;
    Ui mapPicture = map.Child("Map");
    mapPicture.Rect().Stretch(6, 6, 6, 6);
    auto floor = mapPicture.Add<tivra::Image>();
    floor->sprite = ArtLibrary::Ui("ui_minimap");
    floor->preserveAspect = false;
    floor->raycastTarget = false;
    Ui seen = mapPicture.Child("Locator");
    seen.At({0.5f, 0.5f}, {0, 0}, {92, 92});
    // An outline of four bars, so that the map shows through it.
    auto seenTint = seen.Add<tivra::Image>();
    seenTint->color = Color(0.56f, 0.89f, 1, 0.16f);
    seenTint->raycastTarget = false;
    const Vec2 lows[4] = {{0, 0}, {0, 1}, {0, 0}, {1, 0}}, highs[4] = {{1, 0}, {1, 1}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        Ui bar = seen.Child("Edge");
        tivra::RectTransform& r = bar.Rect();
        r.anchorMin = lows[i];
        r.anchorMax = highs[i];
        r.pivot = {0.5f, 0.5f};
        r.anchoredPosition = {0, 0};
        r.sizeDelta = {3, 3};
        auto edge = bar.Add<tivra::Image>();
        edge->color = Color::Hex(0x8fe3ff);
        edge->raycastTarget = false;
    }
    auto* minimap = map.Object()->AddComponent<UiMinimap>();
    minimap->world = screens.world;
    minimap->minimap = Ref(mapPicture.Object());
    minimap->locator = Ref(seen.Object());
    minimap->group = mapGroup;
    screens.minimapRoot = Ref(map.Object());
    return map;
}

// The four callouts, stacked under the display: the rounds' and the end's, the power-ups' (their picture over
// their words), the warnings' and the countdown's, each on a soft band so that it reads over any sea floor.
void BuildCallouts(Ui hud, HiddenScreens& screens) {
    Ui calloutsRoot = hud.Child("Callouts");
    calloutsRoot.Rect().Stretch();
    auto* notifications = calloutsRoot.Object()->AddComponent<UINotifications>();
    notifications->top = 346;  // under the round's map
    struct CalloutLook {
        const char* name;
        float size, textHeight, pictureHeight;
        bool quick;
    };
    const CalloutLook looks[4] = {{"SubCallout", 50, 76, 0, false},
                                  {"PowerUpCallout", 42, 64, 86, false},
                                  {"TextCallout", 42, 64, 0, false},
                                  {"QuickCallout", 96, 112, 0, true}};
    for (size_t i = 0; i < 4; ++i) {
        const CalloutLook& look = looks[i];
        UIMessage& c = *notifications->messages[i];
        Ui box = calloutsRoot.Child(look.name);
        box.At({0.5f, 1}, {0, 0}, {look.quick ? 200.0f : 470.0f, look.textHeight});
        c.group = Ref(box.Add<tivra::CanvasGroup>().TryGet());
        Ui band = box.Child("Band");
        band.At({0.5f, 0}, {0, 4}, {look.quick ? 180.0f : 450.0f, look.textHeight - 8});
        band.Rect().anchorMin = {0.5f, 0};
        band.Rect().anchorMax = {0.5f, 0};
        band.Rect().pivot = {0.5f, 0};
        band.Box({.top = Color(0.01f, 0.09f, 0.2f, 0.62f),
                  .bottom = Color(0.01f, 0.05f, 0.13f, 0.62f),
                  .radius = (look.textHeight - 8) * 0.5f,
                  .borderWidth = 2,
                  .border = Color(0.55f, 0.88f, 1, 0.45f)})
            ->raycastTarget = false;
        Ui image = box.Child("Picture");
        image.At({0.5f, 1}, {0, 0}, {84, 84});
        image.Rect().pivot = {0.5f, 1};
        c.spriteDisplay = image.Picture(nullptr, "Picture");
        c.spriteDisplay->raycastTarget = false;
        c.spriteDisplay->preserveAspect = true;
        image.Object()->SetActive(false);
        Ui words = box.Child("Text");
        words.At({0.5f, 0}, {0, 0}, {470, look.textHeight});
        words.Rect().anchorMin = {0, 0};
        words.Rect().anchorMax = {1, 0};
        words.Rect().pivot = {0.5f, 0};
        words.Rect().sizeDelta = {0, look.textHeight};
        c.textDisplay =
            BigNumber(words, "Text", "", look.size, Color::White(), Color::Hex(0x8fe3ff), tivra::TextAlign::Center);
        c.textHeight = look.textHeight;
        c.pictureHeight = look.pictureHeight;
        c.quickShow = look.quick;
        c.notification = Ref(box.Object());
        box.Object()->SetActive(false);
    }
    screens.notifications = Ref(notifications);
}

// The shade that holds the game while a hint explains, and the hint's bubble, pointing at what it talks about.
UIHint* BuildHintBubble(Ui hud);

void BuildHintPanel(Ui hud, HiddenScreens& screens, HudLayout& layout) {
    // The shade that holds the game while a hint explains, under the hint's bubble.
    Ui shade = hud.Child("HintPause");
    shade.Rect().Stretch();
    auto shadeImage = shade.Add<tivra::Image>();
    shadeImage->color = Color(0, 0.03f, 0.08f, 0.45f);
    screens.hintPause = Ref(shade.Object()->AddComponent<UIHintPauseOverlay>());
    Ui shadeText = shade.Child("Text");
    shadeText.At({0.5f, 0}, {0, 226}, {280, 52});
    shadeText
        .Box({.top = Color(0.02f, 0.12f, 0.24f, 0.85f),
              .bottom = Color(0.01f, 0.07f, 0.16f, 0.85f),
              .radius = 26,
              .borderWidth = 2,
              .border = Color(0.55f, 0.88f, 1, 0.6f)})
        ->raycastTarget = false;
    TextLabel(shadeText, "Text", "Tap to carry on", 23, Color::White(), tivra::TextAlign::Center,
              tivra::FontWeight::SemiBold);
    layout.scaled.push_back(Ref(shadeText.Object()));
    shade.Object()->SetActive(false);
    // The hints' bubbles, pointing at what they talk about: one made now, more while every one is in use.
    UIHint* first = BuildHintBubble(hud);
    screens.hintFactory.Adopt(first);
    screens.shownHint = Ref(first);
    screens.hintText = first->text;
    screens.hintClose = first->closeToolTipButton;
    screens.hintArrow = first->obj_Arrow;
    screens.hintBubble = Ref(&first->Owner());
    Ref<tivra::SceneObject> parent(hud.Object());
    Ref<tivra::SceneObject> after(&first->Owner());
    screens.hintFactory.create = [parent, after]() -> UIHint* {
        tivra::SceneObject* p = parent.TryGet();
        if (!p) {
            return nullptr;
        }
        UIHint* made = BuildHintBubble(Ui(p));
        // Drawn where the first is, under what the display draws over the hints.
        if (const tivra::SceneObject* a = after.TryGet()) {
            made->Owner().SetSiblingIndex(a->SiblingIndex() + 1);
        }
        return made;
    };
}

// One hint bubble, hidden: its frame, its text, its OK button and its arrow.
UIHint* BuildHintBubble(Ui hud) {
    Ui hint = hud.Child("Hint");
    hint.At({0, 0}, {270, 600}, {360, 110});
    hint.Rect().pivot = {0.5f, 0.5f};
    // Taps on the bubble's body reach the sea floor beneath it; only its OK button takes them.
    hint.Box({.top = Color::Hex(0xfdf6e3),
              .bottom = Color::Hex(0xeadfc0),
              .radius = 22,
              .borderWidth = 3,
              .border = Color::Hex(0x7dffb0),
              .shadow = true})
        ->raycastTarget = false;
    Ui hintText = hint.Child("Text");
    hintText.Rect().Stretch(18, 10, 70, 10);
    auto* bubble = hint.Object()->AddComponent<UIHint>();
    bubble->text = TextLabel(hintText, "Text", "", 19, Color::Hex(0x0b2f4f), tivra::TextAlign::Left);
    bubble->closeToolTipButton = PlaceButton(hint, "CloseSpot", "OK", false, {1, 0.5f}, {-8, 0}, {58, 58});
    Ui arrow = hint.Child("Arrow");
    arrow.At({0.5f, 0.5f}, {0, -58}, {26, 18});
    arrow.Picture(ArtLibrary::Ui("ui_hint_arrow"), "Arrow")->raycastTarget = false;
    bubble->obj_Arrow = Ref(arrow.Object());
    hint.Add<tivra::CanvasGroup>();
    hint.Object()->SetActive(false);
    return bubble;
}

// A camera slider of the mouse player's controls: a bar turned upright, its value growing upwards.
Ref<UISlider> CameraSlider(Ui parent, const std::string& name, float minValue, float maxValue, float length) {
    Ui s = parent.Child(name);
    s.At({0.5f, 0.5f}, {0, 0}, {length, 40});
    s.Object()->SetLocalRotation(tivra::AngleAxis(90, {0, 0, 1}));
    s.Add<tivra::Image>()->color = Color::Clear();
    Ui track = s.Child("Track");
    track.Rect().anchorMin = {0, 0.5f};
    track.Rect().anchorMax = {1, 0.5f};
    track.Rect().sizeDelta = {0, 12};
    track
        .Box({.top = Color(0.02f, 0.12f, 0.24f, 0.85f),
              .bottom = Color(0.01f, 0.07f, 0.16f, 0.85f),
              .radius = 6,
              .borderWidth = 2,
              .border = Color(0.55f, 0.88f, 1, 0.5f)})
        ->raycastTarget = false;
    Ui handle = s.Child("Handle");
    handle.Rect().sizeDelta = {30, -6};
    handle.Rect().anchorMin = {0, 0};
    handle.Rect().anchorMax = {0, 1};
    handle
        .Box({.top = Color::Hex(0x8fe3ff),
              .bottom = Color::Hex(0x3aa7d8),
              .radius = 14,
              .borderWidth = 2,
              .border = Color(1, 1, 1, 0.7f),
              .shadow = true})
        ->raycastTarget = false;
    auto slider = s.Add<UISlider>();
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->handle = &handle.Rect();
    slider->label = name;
    slider->SetValue(minValue, false);
    return slider;
}

// The mouse player's camera controls beside the play area: zoom in, the zoom slider and zoom out on the right,
// fitted one above another about the slider; the pan slider on the left.
void BuildCameraControls(Ui hud, HiddenScreens& screens, HudLayout& layout) {
    Ui controls = hud.Child("CameraControls");
    controls.Rect().Stretch();
    // Beside the column, clear of the sea floor's objects: right and left of it on a tall screen with the room,
    // both left of it on a wide one.
    Ui zoom = controls.Child("Zoom");
    zoom.At({1, 0.5f}, {30, 40}, {52, 292});
    Ui zoomBar = zoom.Child("ZoomBar");
    zoomBar.Rect().Stretch(0, 56, 0, 56);
    auto zoomSlider = CameraSlider(zoomBar, "zoomSlider", 0, 1, 180);
    Ui in = zoom.Child("ZoomIn");
    in.Rect().Stretch();
    Ui out = zoom.Child("ZoomOut");
    out.Rect().Stretch();
    auto* adjuster = zoom.Object()->AddComponent<LayoutAdjuster>();
    adjuster->top = &in.Rect();
    adjuster->mid = &zoomBar.Rect();
    adjuster->bot = &out.Rect();
    adjuster->Adjust();
    auto zoomIn = PlaceButton(in, "ZoomInSpot", "+", false, {0.5f, 0.5f}, {0, 0}, {48, 48});
    auto zoomOut = PlaceButton(out, "ZoomOutSpot", "-", false, {0.5f, 0.5f}, {0, 0}, {48, 48});
    zoomIn->label = "Zoom in";
    zoomOut->label = "Zoom out";
    Ui pan = controls.Child("Pan");
    pan.At({0, 0.5f}, {-30, 40}, {52, 240});
    auto panSlider = CameraSlider(pan, "panSlider", -1, 1, 230);
    auto* web = controls.Object()->AddComponent<WebInputHandler>();
    web->world = screens.world;
    web->input = screens.input;
    web->zoomInButton = zoomIn;
    web->zoomOutButton = zoomOut;
    web->zoomSlider = zoomSlider;
    web->panSlider = panSlider;
    web->panMoveRect = Ref(panSlider->Owner().GetComponent<tivra::RectTransform>());
    web->panHandle = panSlider->handle;
    web->fixedPositionParent = Ref(controls.Object());
    screens.cameraControls = Ref(web);
    // The zoom buttons click and the sliders tick as the player moves them, no more than twice a second.
    AudioSO* audio = screens.world ? &screens.world->audio : nullptr;
    for (tivra::Button* button : {zoomIn.TryGet(), zoomOut.TryGet()}) {
        auto* audible = button->Owner().AddComponent<AudibleButton>();
        audible->button = Ref(button);
        audible->sound = "SoundButton";
        audible->audioSO = audio;
    }
    for (UISlider* slider : {zoomSlider.TryGet(), panSlider.TryGet()}) {
        auto* audible = slider->Owner().AddComponent<AudibleSlider>();
        audible->slider = Ref<tivra::Slider>(slider);
        audible->sound = "SoundSlider";
        audible->audioSO = audio;
    }
    layout.places.push_back({Ref(zoom.Object()), {1, 0.5f}, {0.5f, 0.5f}, {30, 40}, {0, 0.5f}, {1, 0.5f}, {-16, 0}});
    layout.places.push_back({Ref(pan.Object()), {0, 0.5f}, {0.5f, 0.5f}, {-30, 40}, {0, 0.5f}, {1, 0.5f}, {-84, 0}});
    layout.besideOnly = {Ref(zoom.Object()), Ref(pan.Object())};
}

void BuildHud(Ui column, HiddenScreens& screens, HudLayout& layout) {
    Ui hud = column.Child("Hud");
    hud.Rect().Stretch();
    screens.hud = Ref(hud.Object());

    // The running power-ups' screen effects, over the sea and under the display's panels.
    Ui effects = hud.Child("PowerUpEffects");
    effects.Rect().Stretch();
    screens.powerUpEffects = Ref(effects.Object());

    Ui top = BuildTopBar(hud, screens);
    Ui track = BuildRoundTrack(hud, screens);
    Ui dots = hud.Child("RoundDots");
    dots.At({0.5f, 1}, {0, -202}, {300, 24});
    screens.roundIndicator = Ref(dots.Object()->AddComponent<UIRoundIndicator>());

    Ui bottom = BuildGoalStrip(hud, screens);
    Ui bubble = hud.Child("ScoreBubble");
    bubble.At({0, 0}, {414, 158}, {96, 96});
    bubble.Picture(ArtLibrary::Ui("fx_bubble"), "Bubble")->raycastTarget = false;
    Ui bubbleValue = bubble.Child("Value");
    bubbleValue.Rect().Stretch();
    screens.bubbleText = TextLabel(bubbleValue, "Text", "0", 26, Color::Hex(0xc8ffd8), tivra::TextAlign::Center);
    // The round's points read over the clear bubble on light sand as well as on the strip's navy.
    screens.bubbleText->effects.outlineWidth = 3;
    screens.bubbleText->effects.outlineColor = Color::Hex(0x06304a);
    screens.bubbleText->effects.shadow = true;
    bubble.Object()->SetActive(false);
    screens.bubble = Ref(bubble.Object());

    Ui map = BuildMinimap(hud, screens);

    Ui powerUps = hud.Child("PowerUps");
    powerUps.At({0, 0}, {16, 194}, {300, 70});
    screens.powerUpBar = Ref(powerUps.Object());
    auto* display = powerUps.Object()->AddComponent<UIPowerupsDisplay>();
    display->effectRoot = Ref(effects.Object());
    display->displayTemplate = [owner = Ref(&screens)](tivra::SceneObject* root) -> UIPowerUpBar* {
        HiddenScreens* s = owner.TryGet();
        return s ? BuildPowerUpBar(root, *s) : nullptr;
    };
    display->visualEffect = BuildPowerUpEffect;
    screens.powerupsDisplay = Ref(display);

    BuildCameraControls(hud, screens, layout);
    BuildCallouts(hud, screens);
    BuildHintPanel(hud, screens, layout);

    // On a wide screen the clock, score, track and power-ups stand left of the column and the goal strip right.
    constexpr float kTopRight = -16, kTopMiddle = kTopRight - 262;
    layout.sideWidth = 548;
    layout.places.insert(
        layout.places.begin(),
        {
            {Ref(top.Object()), {0.5f, 1}, {0.5f, 1}, {0, -8}, {0, 1}, {1, 1}, {kTopRight, -24}},
            {Ref(track.Object()), {0.5f, 1}, {0.5f, 1}, {0, -156}, {0, 1}, {0.5f, 1}, {kTopMiddle, -188}},
            {Ref(dots.Object()), {0.5f, 1}, {0.5f, 1}, {0, -202}, {0, 1}, {0.5f, 1}, {kTopMiddle, -284}},
            {Ref(powerUps.Object()), {0, 0}, {0, 0}, {16, 194}, {0, 0}, {1, 0}, {kTopRight, 24}},
            {Ref(bottom.Object()), {0.5f, 0}, {0.5f, 0}, {0, 8}, {1, 0.5f}, {0, 0.5f}, {16, 0}},
            {Ref(bubble.Object()), {0, 0}, {0, 0}, {414, 158}, {1, 0.5f}, {0, 0}, {426, 64}},
            {Ref(map.Object()), {1, 1}, {1, 1}, {-14, -232}, {0, 0}, {1, 0}, {kTopRight, 112}},
        });
    hud.Object()->SetActive(false);
}

// The mouse's magnifier: a round glass over the play column showing a second camera's larger picture of it.
UIMagnifyingGlass* BuildMagnifier(Ui column, Ui play, HiddenWorld* world, tivra::Camera* camera) {
    tivra::SceneObject* lensObject = camera->Owner().CreateChild("LensCamera");
    auto* lens = lensObject->AddComponent<tivra::Camera>();
    lens->projection = tivra::Camera::Projection::Perspective;
    lens->fieldOfView = camera->fieldOfView;
    lens->nearPlane = camera->nearPlane;
    lens->farPlane = camera->farPlane;
    lens->background = camera->background;
    lens->cullingMask = camera->cullingMask;
    lens->depth = camera->depth - 1;
    lens->SetEnabled(false);
    Ui root = column.Child("Magnifier");
    root.Rect().Stretch();
    Ui glass = root.Child("Glass");
    glass.At({0.5f, 0.5f}, {0, 0}, {240, 240});
    auto shape = glass.Add<tivra::Image>();
    shape->sprite = ArtLibrary::Ui("ui_lens");
    shape->raycastTarget = false;
    glass.Object()->AddComponent<tivra::Mask>()->showGraphic = false;
    Ui picture = glass.Child("Picture");
    auto image = picture.Add<tivra::Image>();
    image->raycastTarget = false;
    Ui rim = glass.Child("Rim");
    rim.Rect().Stretch(-12, -12, -12, -12);
    rim.Picture(ArtLibrary::Ui("ui_lens_rim"), "Rim")->raycastTarget = false;
    glass.Object()->SetActive(false);
    auto* magnifier = root.Object()->AddComponent<UIMagnifyingGlass>();
    magnifier->world = Ref(world);
    magnifier->inputRect = Ref(play.Object());
    magnifier->columnRect = Ref(column.Object());
    magnifier->frameRect = Ref(glass.Object());
    magnifier->textureRect = image;
    magnifier->gameCamera = Ref(camera);
    magnifier->lensCamera = Ref(lens);
    return magnifier;
}

void BuildPause(Ui canvas, HiddenScreens& screens) {
    // The family's settings screen in the game's words and sounds: "Game Paused" while the clock stands, and no
    // effects switch, which this game does not have.
    Tivra3PrimeCommon::SettingsScreenOptions options;
    options.title = "Settings";
    options.pausedTitle = "Game Paused";
    options.notPausedTitle = "Game <b>Not</b> Paused";
    options.effectsSwitch = false;
    options.openedFromMenuKey = nullptr;
    options.openSound = "SoundMenuOpen";
    options.closeSound = "SoundMenuClose";
    options.endGameSound = "SoundButton";
    options.buttonSound = "SoundButton";
    // The effects slider ticks as it moves, at most twice a second.
    options.sliderSound = "SoundSlider";
    options.sliderSoundCooldown = 0.5f;
    options.toggleOnSound = "SoundToggleOn";
    options.toggleOffSound = "SoundToggleOff";
    options.choiceSound = nullptr;
    screens.settings = Ref(Tivra3PrimeCommon::SettingsScreen::Build(canvas, options));
}

void BuildOverlays(Ui canvas, HiddenScreens& screens) {
    Ui dive = canvas.Child("Dive");
    dive.Rect().Stretch();
    auto deep = dive.Add<tivra::Image>();
    deep->sprite = ArtLibrary::Ui("bg_deep");
    deep->color = Color(1, 1, 1, 0);
    deep->raycastTarget = false;
    // The dive's bubbles rush past as the player goes down.
    auto* bubbles = dive.Object()->AddComponent<MainMenuAnimation>();
    for (int i = 0; i < 24; ++i) {
        Ui piece = dive.Child("Bubble");
        const float size = 24.0f + float((i * 7) % 5) * 12;
        piece.At({0.5f, 0}, {float((i * 211) % 900) - 450, -60}, {size, size});
        auto image = piece.Picture(ArtLibrary::Ui("fx_bubble"), "Bubble");
        image->raycastTarget = false;
        bubbles->elements.push_back(image);
    }
    bubbles->startY = -60;
    bubbles->endY = 2200;
    bubbles->minMoveTime = 0.9f;
    bubbles->maxMoveTime = 1.5f;
    bubbles->stagger = 0.04f;
    bubbles->turnRange = 30;
    dive.Object()->AddComponent<UILoadingFadeOut>();
    dive.Object()->SetActive(false);
    screens.dive = Ref(dive.Object());
    // While the level is laid out the diver sinks through the swell: three bands of water slide past each other
    // over the dive's deep blue, the nearest the fastest.
    Ui loading = canvas.Child("Loading");
    loading.Rect().Stretch();
    auto* swell = loading.Object()->AddComponent<UILoadingOverlay>();
    struct Band {
        float y, height, speed, heading;
        Color tint;
    };
    for (const Band& band : {Band{150, 150, 0.05f, 1, Color(0.55f, 0.85f, 1, 0.22f)},
                             Band{40, 170, 0.09f, -1, Color(0.45f, 0.78f, 0.98f, 0.3f)},
                             Band{-90, 190, 0.14f, 1, Color(0.62f, 0.9f, 1, 0.4f)}}) {
        Ui wave = loading.Child("Wave");
        wave.Rect().anchorMin = {0, 0.5f};
        wave.Rect().anchorMax = {1, 0.5f};
        wave.Rect().sizeDelta = {0, band.height};
        wave.Rect().anchoredPosition = {0, band.y};
        tivra::Ref<tivra::Image> image = wave.Picture(ArtLibrary::Ui("ui_wave"), "Wave");
        image->preserveAspect = false;
        image->raycastTarget = false;
        image->color = band.tint;
        swell->waves.push_back({image, band.speed, {band.heading, 0}});
    }
    swell->Init();
    Ui caption = loading.Child("Caption");
    caption.At({0.5f, 0.5f}, {0, -220}, {400, 60});
    TextLabel(caption, "Text", "Diving in...", 30, Color(0.8f, 0.95f, 1, 0.9f), tivra::TextAlign::Center);
    loading.Object()->SetActive(false);
    screens.loading = Ref(loading.Object());

    // Once the reef has been cleared away, the summary stands in the sunlit shallows of the start screen (the end
    // screen's own shade dims them).
    Ui shallows = canvas.Child("SummarySea");
    shallows.Rect().Stretch();
    auto sea = shallows.Add<tivra::Image>();
    sea->sprite = ArtLibrary::Ui("bg_menu");
    sea->preserveAspect = false;
    sea->raycastTarget = false;
    shallows.Object()->SetActive(false);
    screens.summarySea = Ref(shallows.Object());

    Ui outro = canvas.Child("Outro");
    outro.Rect().Stretch();
    auto shade = outro.Add<tivra::Image>();
    shade->color = Color(0, 0.04f, 0.1f, 0.6f);
    Ui panel = outro.Child("Panel");
    constexpr float kOutroHeight = 560;
    panel.At({0.5f, 0.5f}, {0, 0}, {480, kOutroHeight});
    panel.Box(kPanel);
    Ui title = panel.Child("Title");
    title.At({0.5f, 1}, {0, -20}, {440, 60});
    BigNumber(title, "Text", "YOUR CATCH", 44, Color::Hex(0xfff1a6), Color::Hex(0xffa726), tivra::TextAlign::Center);
    Ui netPicture = panel.Child("NetPicture");
    netPicture.At({0.5f, 0.5f}, {0, -20}, {440, 420});
    netPicture.Picture(ArtLibrary::Ui("ui_net"), "Net")->raycastTarget = false;
    Ui net = panel.Child("Net");
    net.At({0.5f, 0.5f}, {0, -20}, {440, 420});
    // The panel's two faces: netting hung down its sides while the catch is held, and a brass porthole either side
    // of the title looking out to sea once the net has let go. The outro shows the second.
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        Ui web = panel.Child(side == 0 ? "WebLeft" : "WebRight");
        web.At({0.5f, 0.5f}, {sign * 206, -20}, {40, 420});
        web.Picture(ArtLibrary::Ui("ui_net_side"), "Netting")->raycastTarget = false;
        screens.webSidePanels.emplace_back(web.Object());
        Ui porthole = panel.Child(side == 0 ? "PortholeLeft" : "PortholeRight");
        porthole.At({0.5f, 1}, {sign * 190, -46}, {72, 72});
        porthole.Picture(ArtLibrary::Ui("ui_porthole"), "Glass")->raycastTarget = false;
        porthole.Object()->SetActive(false);
        screens.portholes.emplace_back(porthole.Object());
    }
    outro.Object()->SetActive(false);
    screens.outro = Ref(outro.Object());
    auto* outroPanel = outro.Object()->AddComponent<UIOutroPanel>();
    outroPanel->dropTransform = Ref(net.Object());
    screens.outroPanel = Ref(outroPanel);

    // Over the outro the hint stands just under the catch's panel, clear of the goal strip; over the summary, at the
    // foot under SUBMIT.
    screens.skipOverlay = Tivra3PrimeCommon::SkipOverlay::Build(canvas, "Tap to skip");
    screens.skipOverlay->regularFromMiddle = true;
    screens.skipOverlay->regularOffset = -(kOutroHeight / 2 + 14 + 44);
}

// A page's clip: the build's video of it when there is one, else its own animation, idle until "Play" and then
// looping while the page shows. Pro tips follow the rules' pages in the build's clips.
tivra::Ref<Tivra3PrimeCommon::HelpPageVideo> Animate(Ui art, tivra::SceneObject* page, int index, bool tip) {
    auto idle = std::make_shared<tivra::AnimationClip>();
    idle->name = "Idle";
    tivra::AnimationClip clip = tip ? BuildProTipPicture(art, index) : BuildHelpPicture(art, index);
    clip.name = "Play";
    clip.loop = true;
    auto* animator = art.Object()->AddComponent<tivra::Animator>();
    animator->unscaledTime = true;
    animator->controller =
        tivra::AnimatorController::Triggered({idle, std::make_shared<tivra::AnimationClip>(std::move(clip))}, "Idle");
    auto* shown = page->AddComponent<Tivra3PrimeCommon::HelpPageVideo>();
    shown->animateUntilVideo = true;
    shown->animator = Ref(animator);
    shown->AttachClip(art, kHelpClipSize, tip ? ProTipAt(index).video : HelpPageAt(index).video, kHelpFrame);
    return Ref(shown);
}

// The rules' pages and the pro tips, drawn with the game's own pieces.
void BuildPages(HiddenScreens& screens, const std::string& mode) {
    // A mode's own page: a still of the reef in the frame the moving pictures play in, its pieces and extras on it.
    struct Piece {
        std::string sprite;
        Vec2 at;
        float size = 72;
    };
    auto page = [](Tivra3PrimeCommon::HowToPlayPager* pager, const std::string& title, const std::string& text,
                   const std::vector<Piece>& pieces, const std::function<void(Ui)>& extra = nullptr) {
        Ui picture = pager->AddPage(title, text);
        Ui frame = picture.Child("Still");
        frame.At({0.5f, 0.5f}, {0, 0}, {kHelpClipSize.x + 8, kHelpClipSize.y + 8});
        frame.Box(kHelpFrame)->raycastTarget = false;
        Ui art = frame.Child("Art");
        art.At({0.5f, 0.5f}, {0, 0}, kHelpClipSize);
        BuildHelpGround(art);
        if (extra) {
            extra(art);
        }
        for (const Piece& piece : pieces) {
            Ui b = art.Child("Piece");
            b.At({0.5f, 0.5f}, piece.at, {piece.size, piece.size});
            b.Picture(ArtLibrary::Ui(piece.sprite), "Face")->raycastTarget = false;
        }
    };
    // The narwhal's track across the top of the still, the bubble at its end.
    auto track = [](Ui art) {
        Ui bar = art.Child("Track");
        bar.At({0.5f, 0.5f}, {0, 62}, {360, 40});
        bar.Box({.top = Color(0.04f, 0.16f, 0.3f, 0.85f),
                 .bottom = Color(0.02f, 0.09f, 0.2f, 0.85f),
                 .radius = 20,
                 .borderWidth = 2,
                 .border = Color(0.55f, 0.88f, 1, 0.45f)})
            ->raycastTarget = false;
    };
    // FASTER, with a finger's ring held on it.
    auto faster = [](Ui art) {
        Ui button = art.Child("Faster");
        button.At({0.5f, 0.5f}, {-10, -10}, {150, 64});
        button
            .Box({.top = Color::Hex(0xffd45c),
                  .bottom = Color::Hex(0xf5a623),
                  .radius = 18,
                  .shadow = true,
                  .lip = 6,
                  .lipColor = Color::Hex(0xb86e0a)})
            ->raycastTarget = false;
        Ui caption = button.Child("Caption");
        caption.Rect().Stretch();
        TextLabel(caption, "Text", "FASTER", 26, Color::Hex(0x4a2a00), tivra::TextAlign::Center,
                  tivra::FontWeight::Black);
    };
    if (Tivra3PrimeCommon::HowToPlayPager* p = screens.howToPlay.TryGet()) {
        p->ClearPages();
        if (mode == kRoundMode) {
            page(p, "FIND THE GOALS",
                 "Each round shows a few objects in the strip below. Find one of each on the sea floor and tap it.",
                 {{"obj_anchor", {-65, 45}},
                  {"obj_key", {-10, -50}, 80},
                  {"obj_conch", {80, 40}},
                  {"ui_ring", {-10, -50}, 104}});
            page(p, "BEAT THE NARWHAL",
                 "The narwhal swims across the top as the round's time runs. Find every goal before it arrives for a "
                 "time bonus; SKIP moves on.",
                 {{"ui_narwhal", {-60, 62}, 72},
                  {"fx_bubble", {150, 62}, 48},
                  {"obj_anchor", {-70, -40}, 72},
                  {"obj_key", {30, -50}, 72}},
                 track);
        } else if (mode == kPathMode) {
            page(
                p, "GOALS DRIFT BY",
                "The camera glides along the reef. Goals drift through the strip below: tap one on the sea floor while "
                "its card is in the strip.",
                {{"obj_starfish", {-65, 45}},
                 {"obj_bell", {-10, -50}, 80},
                 {"obj_boot", {80, 40}},
                 {"ui_ring", {-10, -50}, 104}});
            page(p, "GO FASTER", "Hold FASTER to speed the camera up.",
                 {{"obj_bell", {-60, 50}, 72}, {"ui_ring", {62, -36}, 60}}, faster);
        } else {
            page(p, "FIND THEM ALL",
                 "Every goal is in the strip from the start. The camera circles the reef until each is found as many "
                 "times as its marks show.",
                 {{"obj_compass", {-65, 45}}, {"obj_wheel", {-10, -50}}, {"obj_bottle", {80, 40}}});
        }
        screens.helpPages.clear();
        for (int i = 0; i < HelpPageCount(); ++i) {
            Ui art = p->AddPage(HelpPageAt(i).title, HelpPageAt(i).text);
            screens.helpPages.push_back(Animate(art, p->pages.back().TryGet(), i, false));
        }
    }
    if (Tivra3PrimeCommon::HowToPlayPager* p = screens.proTips.TryGet()) {
        p->ClearPages();
        screens.tipPages.clear();
        for (int i = 0; i < ProTipCount(); ++i) {
            Ui art = p->AddPage(ProTipAt(i).title, ProTipAt(i).text);
            screens.tipPages.push_back(Animate(art, p->pages.back().TryGet(), i, true));
        }
    }
}

}  // namespace

void BuildHiddenObjectScene(tivra::Scene& scene) {
    ArtLibrary::Configure(kBundle, 0.01f);
    tivra::Theme& theme = Tivra3PrimeCommon::ApplyCardTheme(
        {.top = Color::Hex(0x0f4c75), .bottom = Color::Hex(0x072a44), .border = Color(0.55f, 0.88f, 1, 0.45f)});
    theme.backdrop = Color(0.0f, 0.04f, 0.1f, 0.72f);
    const auto parts =
        Tivra3PrimeCommon::BuildCardSceneRoot<HiddenWorld, HiddenScreens>(scene, "HiddenObject", kBundle);
    HiddenWorld* world = parts.world;
    HiddenScreens* screens = parts.screens;
    screens->world = Ref(world);
    screens->sound = Ref(parts.sound);
    world->presentation = screens;
    world->effects.audioMixer = &tivra::Audio::GetMixer();
    world->music.audioMixer = &tivra::Audio::GetMixer();

    // The sea beyond the column, then the game camera over the level.
    tivra::SceneObject* backCamera = scene.CreateObject("BackCamera");
    auto* back = backCamera->AddComponent<tivra::Camera>();
    back->depth = -10;
    back->background = Color::Hex(0x041a30);
    back->projection = tivra::Camera::Projection::Orthographic;
    back->orthographicSize = 5;
    back->cullingMask = 1u << kBackdropLayer;
    backCamera->SetLocalPosition({-1000, 0, -10});
    // Behind the column, the deep sea fills a wide window's sides.
    tivra::SceneObject* backdrop = scene.CreateObject("Backdrop");
    backdrop->layer = kBackdropLayer;
    backdrop->SetLocalPosition({-1000, 0, 0});
    auto* sea = backdrop->AddComponent<tivra::SpriteRenderer>();
    sea->sprite = ArtLibrary::World("bg_deep");
    tivra::RectF seaBounds;
    // Stretched across the widest window the back camera sees (10 units tall, up to 4 times as wide).
    if (sea->sprite && sea->LocalBounds(seaBounds) && seaBounds.height > 0 && seaBounds.width > 0) {
        backdrop->SetLocalScale({44 / seaBounds.width, 12 / seaBounds.height * 1.4f, 1});
    }
    tivra::SceneObject* cameraObject = scene.CreateObject("GameCamera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Perspective;
    camera->fieldOfView = world->tuning ? world->tuning->fieldOfView : 20;
    camera->nearPlane = 5;
    camera->farPlane = 400;
    camera->background = Color::Hex(0x0b3a5c);
    camera->cullingMask = ~(1u << kBackdropLayer);
    screens->gameCamera = Ref(camera);
    auto* blur = cameraObject->AddComponent<BlurController>();
    blur->world = Ref(world);
    blur->camera = Ref(camera);
    // The grog's ripple, off until the grog turns it on.
    auto* warpEffect = cameraObject->AddComponent<Warp>();
    warpEffect->camera = Ref(camera);
    warpEffect->blur = Ref(blur);
    warpEffect->warpShader = Warp::DistortionShader();
    warpEffect->SetEnabled(false);
    auto* warp = cameraObject->AddComponent<WarpController>();
    warp->warp = Ref(warpEffect);

    tivra::SceneObject* levelObject = scene.CreateObject("Level");
    auto* levelView = levelObject->AddComponent<LevelView>();
    levelView->world = Ref(world);
    world->levelView = Ref(levelView);

    Ui canvas = Ui::Screen(scene, "Canvas", {540, 1174});
    auto* follower = cameraObject->AddComponent<CameraFollower>();
    follower->world = Ref(world);
    follower->camera = Ref(camera);
    auto* fit = canvas.Object()->AddComponent<PlatformCanvasScalerHandler>();
    fit->world = Ref(world);
    fit->scaler = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    fit->gameCamera = Ref(camera);
    world->platformCanvasScaler = Ref(fit);

    // Beside an upright window's column the sea floor lies in shade, darker towards the window's edges, with a
    // faint rim where the column that takes the touches begins.
    std::vector<Ref<tivra::SceneObject>> sideShades;
    for (int side = 0; side < 2; ++side) {
        Ui shade = canvas.Child(side == 0 ? "LeftShade" : "RightShade");
        // From the canvas's edge to its middle, less the column's half width.
        shade.Rect().Stretch(side == 0 ? 0 : 270, 0, side == 0 ? 270 : 0, 0);
        shade.Rect().anchorMin = {side == 0 ? 0.0f : 0.5f, 0};
        shade.Rect().anchorMax = {side == 0 ? 0.5f : 1.0f, 1};
        auto dim = shade.Add<tivra::Image>();
        dim->color = Color(0.01f, 0.05f, 0.12f, 0.38f);
        dim->raycastTarget = false;
        Ui deeper = shade.Child("Edge");
        deeper.Rect().anchorMin = {float(side), 0};
        deeper.Rect().anchorMax = {float(side), 1};
        deeper.Rect().pivot = {float(side), 0.5f};
        deeper.Rect().anchoredPosition = {0, 0};
        deeper.Rect().sizeDelta = {90, 0};
        auto edge = deeper.Add<tivra::Image>();
        edge->sprite = ArtLibrary::Ui("fx_edge");
        edge->color = Color(0, 0.02f, 0.06f, 0.7f);
        edge->raycastTarget = false;
        if (side == 1) {
            deeper.Object()->SetLocalRotation(tivra::AngleAxis(180, {0, 0, 1}));
        }
        Ui rim = shade.Child("Rim");
        rim.Rect().anchorMin = {float(1 - side), 0};
        rim.Rect().anchorMax = {float(1 - side), 1};
        rim.Rect().pivot = {float(1 - side), 0.5f};
        rim.Rect().anchoredPosition = {0, 0};
        rim.Rect().sizeDelta = {3, 0};
        auto line = rim.Add<tivra::Image>();
        line->color = Color(0.55f, 0.88f, 1, 0.35f);
        line->raycastTarget = false;
        sideShades.push_back(Ref(shade.Object()));
    }
    Ui column = canvas.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 1174});
    screens->column = Ref(column.Object());
    Ui play = column.Child("PlayArea");
    play.Rect().Stretch(0, 190, 0, 200);
    auto catcher = play.Add<tivra::Image>();
    // A breath of shade, so that the area counts as seen and takes touches.
    catcher->color = Color(0, 0.02f, 0.05f, 0.02f);
    auto* input = play.Object()->AddComponent<InputHandler>();
    input->world = Ref(world);
    if (world) {
        world->inputHandler = Ref(input);
    }
    auto* area = play.Object()->AddComponent<tivra::Inspectable>();
    area->label = "Sea floor";
    area->control = "area";
    screens->input = Ref(input);
    auto* layout = column.Object()->AddComponent<HudLayout>();
    layout->column = Ref(column.Object());
    layout->zoomsColumn = true;
    layout->tallOnly = sideShades;
    layout->sideShownFrom = ShippedTuning().sideShownFrom;
    screens->layout = Ref(layout);
    // The glass magnifies the sea, so it lies under the display: the bars, the callouts and a hint's words that open
    // beside the pointer stay readable over it.
    UIMagnifyingGlass* glass = BuildMagnifier(column, play, world, camera);
    BuildHud(column, *screens, *layout);
    if (tivra::SceneObject* hud = screens->hud.TryGet()) {
        // A tournament's prize bubble stands upright in the gap above the goal strip, between the power-ups and the
        // round's score bubble over SKIP, a little smaller than elsewhere to fit it; it shows and hides with the
        // display, so it never stands over the start screen. A wide screen keeps the tournament's own spot.
        Ui spot = Ui(hud).Child("PrizeBubbleAnchor_Portrait");
        spot.At({0, 0}, {0, 0}, {100, 100});
        spot.Rect().pivot = {0.5f, 0.5f};
        spot.Rect().anchoredPosition = {366, 236};
        world->GildburstBubbleAnchor_Portrait = Ref(spot.Object());
        world->UseGildburstOverrideScale = true;
        world->GildburstOverrideScale = 0.85f;
        world->GildburstOverrideScale_Landscape = 1;
    }
    // The glass keeps off every hint bubble, those made later too.
    glass->clearOf = {screens->hintBubble};
    screens->hintFactory.create = [make = screens->hintFactory.create, keepOff = Ref(glass)]() -> UIHint* {
        UIHint* h = make ? make() : nullptr;
        if (UIMagnifyingGlass* g = keepOff.TryGet(); g && h) {
            g->clearOf.emplace_back(&h->Owner());
        }
        return h;
    };
    Ui flyouts = column.Child("Flyouts");
    flyouts.Rect().Stretch();
    screens->flyoutLayer = Ref(flyouts.Object());
    BuildStartScreen(canvas, *screens);
    Tivra3PrimeCommon::HowToPlayOptions pager;
    // The first page has no page before it: its Back button stands hidden there. A tap on the dimmed screen beside
    // the box closes it, as its corner button does.
    pager.hidePreviousOnFirstPage = true;
    pager.closeOnBackdrop = true;
    screens->howToPlay = Tivra3PrimeCommon::HowToPlayPager::Build(canvas, pager);
    screens->proTips = Tivra3PrimeCommon::HowToPlayPager::Build(canvas, pager);
    screens->buildPages = BuildPages;
    BuildPages(*screens, kRoundMode);
    BuildPause(canvas, *screens);
    BuildOverlays(canvas, *screens);
    Tivra3PrimeCommon::LoadingIcon::Build(canvas);
}

}  // namespace Tivra3PrimeHiddenObject
