#include "games/cornhole/scene/screens_builder.h"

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
#include "games/common/input/pointer_forwarder.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/cornhole/rules/tuning_curves.h"
#include "games/cornhole/scene/dev_panel_builder.h"
#include "games/cornhole/scene/help_pages.h"
#include "games/cornhole/scene/panel_builder.h"
#include "games/cornhole/scene/pull_builder.h"
#include "games/cornhole/scene/tutorial_builder.h"
#include "games/cornhole/ui/combo_scoring_panel.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/hud_widgets.h"
#include "games/cornhole/ui/pull_widgets.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/voice_over_controller.h"

namespace Tivra3PrimeCornhole {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

namespace {

void ApplyPalette() {
    tivra::Theme& theme = tivra::Theme::Current();
    theme = tivra::Theme::Default();
    theme.panel.top = Color::Hex(0x2d5a2a);
    theme.panel.bottom = Color::Hex(0x183a1a);
    theme.panel.border = Color(1, 0.9f, 0.6f, 0.45f);
    theme.panel.borderWidth = 2;
    theme.row.top = Color::Hex(0x244a22);
    theme.row.bottom = Color::Hex(0x1a3818);
}

Ref<tivra::Button> Button(Ui parent, const std::string& name, const std::string& caption, bool primary, Vec2 anchor,
                          Vec2 offset, Vec2 size) {
    Ui spot = parent.Child(name);
    spot.At(anchor, offset, size);
    auto button = primary ? spot.PrimaryButton(caption) : spot.SecondaryButton(caption);
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    return button;
}

ControlInput* Catcher(Ui area, CornholeUI& ui, ControlInput::Kind kind) {
    auto image = area.Add<tivra::Image>();
    image->color = Color(0, 0, 0, 0);
    auto* input = area.Object()->AddComponent<ControlInput>();
    input->kind = kind;
    input->ui = Ref(&ui);
    area.Object()->AddComponent<Tivra3PrimeCommon::PointerForwarder>()->sink =
        Ref<Tivra3PrimeCommon::PointerSink>(input);
    return input;
}

Ref<tivra::Label> Display(Ui parent, const std::string& name, const std::string& text, float size, Color colour) {
    auto label = TextLabel(parent, name, text, size, colour, tivra::TextAlign::Center, tivra::FontWeight::Black,
                           "League Spartan");
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = Color(0.1f, 0.15f, 0.05f, 0.9f);
    label->effects.shadow = true;
    label->effects.shadowOffset = {0, -3};
    label->effects.shadowColor = Color(0, 0, 0, 0.5f);
    return label;
}

void BuildStart(Ui canvas, CornholeUI& ui) {
    Ui start = canvas.Child("StartScreen");
    start.Rect().Stretch();
    Ui plate = start.Child("Logo");
    plate.At({0.5f, 0.72f}, {0, 0}, {480, 260});
    plate.Picture(Tivra3PrimeCommon::ArtLibrary::Ui("cornhole_logo"), "Picture")->raycastTarget = false;
    plate.Object()->FindDeep("Picture")->GetComponent<tivra::RectTransform>()->Stretch();
    ui.logo = Ref(plate.Object());
    // What the title shows once the opening has run: the motto and every button.
    Ui buttons = start.Child("Buttons");
    buttons.Rect().Stretch();
    auto motto = Display(buttons, "Motto", "Toss the bag. Sink the hole. Beat Thokk.", 24, Color::Hex(0xfff6dc));
    motto->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0.72f}, {0, -160}, {500, 40});
    auto play = Button(buttons, "StartButton", "PLAY", true, {0.5f, 0.3f}, {0, 0}, {300, 84});
    play->onClick.Add(&ui, [&ui] { ui.StartPressed(); });
    auto help = Button(buttons, "HowToPlayButton", "HOW TO PLAY", false, {0.5f, 0.3f}, {0, -100}, {300, 64});
    help->onClick.Add(&ui, [&ui] { ui.HowToPlayPressed(); });
    auto tutorial = Button(buttons, "PlayTutorialButton", "TUTORIAL", false, {0.5f, 0.3f}, {0, -180}, {300, 64});
    tutorial->onClick.Add(&ui, [&ui] { ui.TutorialPressed(); });
    ui.tutorialRow = Ref(tutorial->Owner().Parent());
    auto tips = Button(buttons, "HowToPlayAdvancedButton", "ADVANCED TIPS", false, {0, 1}, {20, -60}, {210, 56});
    tips->onClick.Add(&ui, [&ui] { ui.AdvancedTipsPressed(); });
    ui.advancedRow = Ref(tips->Owner().Parent());
    auto settings = Button(buttons, "SettingsButton", "SETTINGS", false, {1, 1}, {-90, -60}, {160, 56});
    settings->onClick.Add(&ui, [&ui] { ui.SettingsPressed(); });
    ui.titleButtons = Ref(buttons.Object());
    // Over the opening: it goes straight to the title.
    auto skip = Button(start, "SkipButton", "SKIP", false, {1, 0}, {-90, 70}, {150, 56});
    skip->onClick.Add(&ui, [&ui] { ui.SkipOpeningCinematic(); });
    ui.skipButton = Ref(skip->Owner().Parent());
    start.Object()->SetActive(false);
    ui.startScreen = Ref(start.Object());
}

// A marker a turn: the player's round and blue, the opponent's square and green, filled once thrown, ringed while
// it is the turn in play.
TurnMarker* MakeTurnMarker(tivra::SceneObject* row, const EOwner* side) {
    Ui cell = Ui(row).Child(side ? "TurnMarker" : "Spacer");
    cell.Size({side ? 18.0f : 9.0f, 16});
    if (!side) {
        return nullptr;
    }
    const bool player = *side == EOwner::Player;
    const Color tint = player ? Color::Hex(0x6db3ff) : Color::Hex(0x62d890);
    Ui ring = cell.Child("Highlight");
    ring.At({0.5f, 0.5f}, {0, 0}, {20, 20});
    ring.Box({.top = Color::Clear(),
              .bottom = Color::Clear(),
              .radius = player ? 10.0f : 4.0f,
              .borderWidth = 2,
              .border = Color::Hex(0xfff1a6)})
        ->raycastTarget = false;
    ring.Object()->SetActive(false);
    Ui face = cell.Child("Base");
    face.At({0.5f, 0.5f}, {0, 0}, {14, 14});
    auto box = face.Box({.top = Color::White(),
                         .bottom = Color(0.85f, 0.85f, 0.85f),
                         .radius = player ? 7.0f : 2.0f,
                         .borderWidth = 2,
                         .border = Color(0, 0, 0, 0.35f)});
    box->raycastTarget = false;
    auto* marker = cell.Object()->AddComponent<TurnMarker>();
    marker->baseImage = box;
    marker->HighlightObject = Ref(ring.Object());
    marker->usedColor = tint;
    marker->unusedColor = tint.WithAlpha(0.25f);
    marker->SetIsUsed(false);
    return marker;
}

void BuildRoundTurns(Ui top, CornholeUI& ui) {
    Ui display = top.Child("RoundTurnDisplay");
    display.At({0.5f, 0}, {50, 6}, {380, 34});
    auto* turns = display.Object()->AddComponent<RoundTurnDisplay>();
    turns->world = ui.world;
    auto caption =
        TextLabel(display, "Caption", "ROUND", 15, Color::White(), tivra::TextAlign::Right, tivra::FontWeight::Bold);
    caption->Owner().GetComponent<tivra::RectTransform>()->Place({0, 0.5f}, {0, 0}, {64, 20});
    turns->RoundTxt = Display(display, "RoundTxt", "1/2", 20, Color::White());
    turns->RoundTxt->Owner().GetComponent<tivra::RectTransform>()->Place({0, 0.5f}, {70, 0}, {56, 28});
    for (int side = 0; side < 2; ++side) {
        Ui row = display.Child(side == 0 ? "PlayerMarkerParent" : "OpponentMarkerParent");
        row.At({0, side == 0 ? 1.0f : 0.0f}, {140, 0}, {230, 16})
            .Row({.gap = 2, .align = tivra::LayoutAlign::Start, .stretch = false, .fit = false});
        (side == 0 ? turns->PlayerMarkerParent : turns->OpponentMarkerParent) = Ref(row.Object());
    }
    turns->makeMarker = MakeTurnMarker;
    turns->Listen();
}

void BuildHud(Ui canvas, CornholeUI& ui) {
    Ui hud = canvas.Child("Hud");
    hud.Rect().Stretch();
    Ui top = hud.Child("Top");
    top.At({0.5f, 1}, {0, -62}, {520, 124});
    top.Box({.top = Color::Hex(0x2d5a2a).WithAlpha(0.92f),
             .bottom = Color::Hex(0x183a1a).WithAlpha(0.92f),
             .radius = 22,
             .borderWidth = 2,
             .border = Color(1, 0.9f, 0.6f, 0.45f),
             .shadow = true});
    ui.clockLabel = Display(top, "Clock", "15:00", 34, Color::White());
    ui.clockLabel->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0.5f}, {-20, 12}, {140, 50});
    ui.scoreLabel = Display(top, "Score", "0", 44, Color::Hex(0xfff1a6));
    ui.scoreLabel->Owner().GetComponent<tivra::RectTransform>()->Place({1, 0.5f}, {-100, 12}, {180, 56});
    auto* score = top.Object()->AddComponent<ScoreDisplay>();
    score->world = ui.world;
    score->ScoreTxt = ui.scoreLabel;
    score->FlyoutTarget = Ref(&ui.scoreLabel->Owner());
    // Bigger changes tick faster, so every count-up takes its half second.
    score->ScoreCountupPointsToInterval = Polyline({{0, 0.09f}, {200, 0.06f}, {1000, 0.04f}});
    score->paused = [u = Ref(&ui)] {
        const CornholeUI* root = u.TryGet();
        return root && root->SettingsOpen();
    };
    score->Listen();
    ui.roundLabel = Display(top, "Round", "", 18, Color::White());
    ui.roundLabel->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0}, {10, 10}, {380, 28});
    BuildRoundTurns(top, ui);
    auto settings = Button(top, "SettingsButton", "II", false, {0, 0.5f}, {48, 0}, {64, 64});
    settings->onClick.Add(&ui, [&ui] { ui.SettingsPressed(); });
    ui.settingsButton = Ref(&settings->Owner());
    // The turn's bonus: drawn for every turn and shown, never paid.
    Ui bonus = hud.Child("BonusThrowPanel");
    bonus.At({0.5f, 1}, {0, -180}, {300, 34});
    bonus.Box({.top = Color::Hex(0xf6d37a).WithAlpha(0.92f),
               .bottom = Color::Hex(0xd89a36).WithAlpha(0.92f),
               .radius = 18,
               .borderWidth = 2,
               .border = Color::Hex(0x7a4a1a)});
    ui.bonusLabel = TextLabel(bonus, "Bonus", "", 18, Color::Hex(0x3a2008), tivra::TextAlign::Center);
    ui.bonusLabel->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    hud.Object()->SetActive(false);
    ui.hud = Ref(hud.Object());
}

// Where the thrower stands in the box, along the foot of the screen below the throw controls.
void BuildPositionSlider(Ui canvas, CornholeUI& ui) {
    Ui plate = canvas.Child("PositionSlider");
    plate.At({0.5f, 0}, {0, 8}, {340, 80});
    plate
        .Box({.top = Color::Hex(0x2d5a2a).WithAlpha(0.85f),
              .bottom = Color::Hex(0x183a1a).WithAlpha(0.85f),
              .radius = 22,
              .borderWidth = 2,
              .border = Color(1, 0.9f, 0.6f, 0.45f)})
        ->raycastTarget = false;
    auto caption = TextLabel(plate, "Caption", "STANCE", 15, Color::Hex(0xfff1a6), tivra::TextAlign::Center,
                             tivra::FontWeight::Bold);
    caption->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 1}, {0, -4}, {200, 18});
    Ui spot = plate.Child("Spot");
    spot.At({0.5f, 0}, {0, 4}, {300, 56});
    auto slider = spot.Slider(-1, 1, 0);
    slider->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    auto* widget = plate.Object()->AddComponent<PositionSlider>();
    widget->world = ui.world;
    widget->SliderComp = slider;
    slider->onValueChanged.Add(widget, [widget](float v) { widget->UserChanged(v); });
    widget->Listen();
    plate.Object()->SetActive(false);
    ui.positionSlider = Ref(plate.Object());
}

void BuildControls(Ui canvas, CornholeUI& ui) {
    Ui plate = canvas.Child("AimPointPlate");
    plate.At({0.5f, 0.5f}, {0, 40}, {540, 760});
    Catcher(plate, ui, ControlInput::Kind::AimPlate);
    // Just above the throw button at every shape, where the plate's foot would run under it at 3:4.
    ui.aimHint = Display(canvas, "AimHint", "Drag to aim", 22, Color::White());
    ui.aimHint->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0}, {0, 178}, {400, 36});
    ui.aimHint->raycastTarget = false;
    ui.aimHint->Owner().SetActive(false);
    plate.Object()->SetActive(false);
    ui.aimPlate = Ref(plate.Object());

    Ui marker = canvas.Child("AimPoint");
    marker.At({0, 0}, {0, 0}, {44, 44});
    marker.Box({.top = Color(1, 1, 1, 0.15f),
                .bottom = Color(1, 1, 1, 0.15f),
                .radius = 22,
                .borderWidth = 4,
                .border = Color::Hex(0xfff1a6)});
    // The ring shows where the bag lands; presses on it go through to the plate, which drags it.
    marker.Object()->GetComponent<tivra::RoundedBox>()->raycastTarget = false;
    marker.Object()->SetActive(false);
    ui.aimMarker = Ref(marker.Object());

    auto throwButton = Button(canvas, "ThrowButton", "THROW", true, {0.5f, 0}, {0, 90}, {260, 80});
    throwButton->onClick.Add(&ui, [&ui] { ui.ThrowPressed(); });
    throwButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    ui.throwButton = Ref(throwButton->Owner().Parent());
    ui.throwButton->SetActive(false);
    auto aimButton = Button(canvas, "AimButton", "AIM", false, {0, 0}, {80, 90}, {120, 64});
    aimButton->onClick.Add(&ui, [&ui] { ui.AimPressed(); });
    ui.aimButton = Ref(aimButton->Owner().Parent());
    ui.aimButton->SetActive(false);
    BuildPositionSlider(canvas, ui);
    Ui accel = canvas.Child("AccelButton");
    accel.At({1, 0}, {-80, 90}, {120, 64});
    Catcher(accel, ui, ControlInput::Kind::Accelerate);
    // Its look, which goes while the button can still be held (between the player's throws).
    Ui view = accel.Child("ViewRoot");
    view.Rect().Stretch();
    view.Box({.top = Color::Hex(0x6d7cff),
              .bottom = Color::Hex(0x4a55d8),
              .radius = 20,
              .borderWidth = 2,
              .border = Color(1, 1, 1, 0.5f),
              .shadow = true})
        ->raycastTarget = false;
    auto fast = Display(view, "Label", "FAST >>", 22, Color::White());
    fast->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    fast->raycastTarget = false;
    accel.Object()->SetActive(false);
    ui.accelView = Ref(view.Object());
    ui.accelButton = Ref(accel.Object());

    // The pull: the handle rests at the top of its track; pull it down for loft, aside for twist, and flick it up
    // through the gate as the marker on the bar comes to its line.
    Ui area = canvas.Child("H1PullArea");
    area.At({0.5f, 0}, {0, 215}, {540, 420});
    Ui track = area.Child("H1PullTrack");
    track.At({0.5f, 0.5f}, {0, -40}, {230, 230});
    track.Box({.top = Color(0, 0, 0, 0.18f),
               .bottom = Color(0, 0, 0, 0.32f),
               .radius = 30,
               .borderWidth = 2,
               .border = Color(1, 1, 1, 0.35f)});
    // The release line: the gate stands on it while a pull can throw.
    Ui gate = area.Child("H1GateLine");
    gate.At({0.5f, 0.5f}, {0, 150}, {300, 10});
    gate.Box({.top = Color(1, 1, 1, 0.22f), .bottom = Color(1, 1, 1, 0.12f), .radius = 5});
    auto gateLabel = Display(area, "GateLabel", "FLICK UP", 20, Color::Hex(0xfff1a6));
    gateLabel->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0.5f}, {0, 186}, {240, 30});
    Ui handle = track.Child("H1PullHandle");
    handle.At({0.5f, 0.5f}, {0, 115}, {96, 96});
    handle.Box({.top = Color::Hex(0xf26d4f),
                .bottom = Color::Hex(0xc43b28),
                .radius = 48,
                .borderWidth = 4,
                .border = Color::White(),
                .shadow = true});
    Catcher(handle, ui, ControlInput::Kind::PullHandle);
    area.Object()->SetActive(false);
    ui.pullArea = Ref(area.Object());
    ui.pullTrack = Ref(track.Object());
    ui.gate = Ref(gate.Object());
    ui.pullHandle = Ref(handle.Object());
    BuildPullWidgets(area, track, gate, handle, ui);
}

// The fly-offs travel over everything of the game but the shared screens.
void BuildFlyoffs(Ui canvas, CornholeUI& ui) {
    Ui layer = canvas.Child("Flyoffs");
    layer.Fill();
    ui.flyoffs = layer.Add<Tivra3PrimeCommon::FlyoffManager>();
    ui.flyoffs->library = ShippedFlyoffLibrary();
    ui.flyoffs->playSound = [w = ui.world](const std::string& key) {
        if (CHWorld* world = w.TryGet()) {
            world->PlaySound(key);
        }
    };
}

}  // namespace

CornholeUI* BuildScreens(tivra::Scene& scene, CHWorld& world) {
    ApplyPalette();
    Ui canvas = Ui::Screen(scene, "Canvas");
    auto* ui = canvas.Object()->AddComponent<CornholeUI>();
    ui->world = Ref(&world);
    ui->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    Ui rear = canvas.Child("RearInputPlane");
    rear.Rect().Stretch();
    Catcher(rear, *ui, ControlInput::Kind::Rear);
    BuildHud(canvas, *ui);
    BuildControls(canvas, *ui);
    // The aim ring lies on the field, under the heads-up display when the board stands behind it.
    ui->aimMarker->SetSiblingIndex(1);
    BuildCallouts(canvas, *ui);
    BuildComboPanel(canvas, *ui);
    BuildFlyoffs(canvas, *ui);
    ui->comboScoring->flyoffs = ui->flyoffs;
    BuildStart(canvas, *ui);
    BuildTutorial(canvas, *ui, world);
    // The rules' last page offers the tutorial; the corner button closes them.
    Tivra3PrimeCommon::HowToPlayOptions rules;
    rules.last = "TUTORIAL";
    ui->howToPlay = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(canvas, rules));
    AddHelpPages(*ui->howToPlay);
    ui->howToPlayAdvanced = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(canvas));
    AddAdvancedTips(*ui->howToPlayAdvanced);
    // The game's clock is real time and keeps running while the screen is open, as the game is timed.
    // The announcer's volume under the sound's and the music's, with its own switch.
    std::vector<Tivra3PrimeCommon::SettingSlider> voice{{.caption = "Voice",
                                                         .get = [] { return VoiceVolume(); },
                                                         .set = [](float v) { SetVoiceVolume(v); },
                                                         .sound = "SoundSoundFXSlider",
                                                         .on = [] { return VoiceEnabled(); },
                                                         .switched = [](bool on) { SetVoiceEnabled(on); }}};
    ui->settings = Ref(Tivra3PrimeCommon::SettingsScreen::Build(
        canvas, {.pauses = false, .runningClock = true, .runningTitle = "End Early?", .choiceSound = nullptr}, {}, {},
        {}, std::move(voice)));
    Tivra3PrimeCommon::EndScreenOptions end;
    end.rows = {"Round 1", "Round 2", "Round 3", "Round 4", "Round 5", "Round 6"};
    end.finalCaption = "  Total Score";
    end.firstWait = 0.65f;
    end.countTime = 1.5f;
    end.rowWait = 0.6f;
    end.newDailySound = "SoundGenericHighScoreReached";
    end.newLifetimeSound = "SoundGenericHighScoreReached";
    ui->endScreen = Ref(Tivra3PrimeCommon::EndScreen::Build(canvas, end));
    auto skipEnding = Button(canvas, "EndingSkipButton", "SKIP", false, {1, 0}, {-90, 70}, {150, 56});
    skipEnding->onClick.Add(ui, [ui] { ui->SkipEndingCinematic(); });
    ui->endingSkipButton = Ref(skipEnding->Owner().Parent());
    ui->endingSkipButton->SetActive(false);
    ui->loadingIcon = Ref(Tivra3PrimeCommon::LoadingIcon::Build(canvas));
    BuildDevShotPanel(canvas, *ui);
    ui->Wire();
    return ui;
}

}  // namespace Tivra3PrimeCornhole
