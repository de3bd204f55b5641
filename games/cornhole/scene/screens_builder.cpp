#include "games/cornhole/scene/screens_builder.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"
#include "games/common/decor/play_sound_on_enable.h"
#include "games/common/input/input_forwarder.h"
#include "games/common/input/pointer_forwarder.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/cornhole/rules/tuning_curves.h"
#include "games/cornhole/scene/dev_panel_builder.h"
#include "games/cornhole/scene/help_pages.h"
#include "games/cornhole/scene/panel_builder.h"
#include "games/cornhole/scene/pull_builder.h"
#include "games/cornhole/scene/screens/screens.h"
#include "games/cornhole/scene/tutorial_builder.h"
#include "games/cornhole/ui/aim_markers.h"
#include "games/cornhole/ui/combo_scoring_panel.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/flyoff_mgr.h"
#include "games/cornhole/ui/hud_widgets.h"
#include "games/cornhole/ui/impact_point_color.h"
#include "games/cornhole/ui/opponent_cam_pip.h"
#include "games/cornhole/ui/pull_widgets.h"
#include "games/cornhole/ui/ui_manager.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/opponent_camera.h"
#include "games/cornhole/world/voice_over_controller.h"

namespace Tivra3PrimeCornhole {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Screens;

namespace {

// The fly-offs travel over everything of the game but the shared screens.
void BuildFlyoffs(Ui canvas, CornholeUI& ui) {
    Ui layer = canvas.Child("Flyoffs");
    layer.Fill();
    ui.flyoffs = layer.Add<Tivra3PrimeCommon::FlyoffManager>();
    ui.flyoffs->library = ShippedFlyoffLibrary();
    // The turn totals start well apart, in sizes from 42 (20 points or fewer) to 84 (80 or more).
    ui.flyoffs->preferredDist = ui.flyoffs->targetDist = 160;
    ui.flyoffs->preferredRange = ui.flyoffs->targetRange = {40, 100};
    ui.flyoffs->adjustSpringCurve = tivra::AnimationCurve::Linear(0, 20, 100, 5);
    ui.flyoffs->fontSizeMinMax = {42, 84};
    ui.flyoffMgr = layer.Add<FlyoffMgr>();
    ui.flyoffMgr->flyoffs = ui.flyoffs;
    // The end of the tutorial takes every fly-off still waiting or on its way, telling no one.
    if (CHWorld* w = ui.world.TryGet()) {
        w->Delegates().TutorialComplete.Add(ui.flyoffMgr.TryGet(), [f = ui.flyoffMgr] {
            if (FlyoffMgr* m = f.TryGet()) {
                m->AbortAllFlyoffs();
            }
        });
    }
    ui.flyoffs->playSound = [w = ui.world](const std::string& key) {
        if (CHWorld* world = w.TryGet()) {
            world->PlaySound(key);
        }
    };
}

// The results' animator: "SpawnDaily" and "SpawnLifeTime" call out the best score's row that the game beat, its
// value swelling and settling.
tivra::Animator* BestScoreCallouts(Tivra3PrimeCommon::EndScreen& end) {
    tivra::SceneObject& root = end.Owner();
    const std::string base = root.Path() + "/";
    auto clip = [&](const char* name, const tivra::Ref<tivra::Label>& value) {
        auto c = std::make_shared<tivra::AnimationClip>();
        c->name = name;
        c->length = 0.5f;
        if (const tivra::Label* label = value.TryGet()) {
            const std::string path = label->Owner().Path().substr(base.size());
            const tivra::AnimationCurve swell({{0, 1, 0, 0}, {0.18f, 1.45f, 0, 0}, {0.5f, 1, 0, 0}});
            c->Track(path, tivra::AnimatedProperty::ScaleX, swell);
            c->Track(path, tivra::AnimatedProperty::ScaleY, swell);
        }
        return c;
    };
    auto idle = std::make_shared<tivra::AnimationClip>();
    idle->name = "Idle";
    idle->length = 0.01f;
    auto* animator = root.AddComponent<tivra::Animator>();
    animator->controller = tivra::AnimatorController::Triggered(
        {idle, clip("SpawnDaily", end.dailyBest), clip("SpawnLifeTime", end.lifetimeBest)}, "Idle");
    animator->unscaledTime = true;
    return animator;
}

// Thokk's picture-in-picture: a frame at each side of the screen, his camera drawing inside the shown one.
void BuildOpponentCamPip(Ui canvas, CornholeUI& ui, CHWorld& world) {
    Ui pipLayer = canvas.Child("OpponentCamPip");
    pipLayer.Rect().Stretch();
    auto* pip = pipLayer.Object()->AddComponent<OpponentCamPip>();
    pip->world = ui.world;
    pip->rect = Ref(pipLayer.Object()->GetComponent<tivra::RectTransform>());
    pip->canvasRect = Ref(canvas.Object()->GetComponent<tivra::RectTransform>());
    auto frame = [&pipLayer](const char* name, float side) {
        Ui f = pipLayer.Child(name);
        f.At({side, 0.36f}, {side < 0.5f ? 16.0f : -16.0f, 0}, {196, 236});
        f.Box({.top = Color(0, 0, 0, 0),
               .bottom = Color(0, 0, 0, 0),
               .radius = 18,
               .borderWidth = 5,
               .border = Color::Hex(0xf6d37a),
               .shadow = true});
        Ui tag = f.Child("Name");
        tag.At({0.5f, 0}, {0, 0}, {120, 30});
        tag.Box({.top = Color::Hex(0xf6d37a), .bottom = Color::Hex(0xd89a36), .radius = 12});
        TextLabel(tag, "Label", "THOKK", 18, Color::Hex(0x3a2008), tivra::TextAlign::Center)
            ->Owner()
            .GetComponent<tivra::RectTransform>()
            ->Stretch();
        return Ref(f.Object());
    };
    pip->LeftCamPip = frame("LeftCamPip", 0);
    pip->RightCamPip = frame("RightCamPip", 1);
    if (OpponentJig* thokk = world.opponentJig.TryGet(); thokk && !thokk->OpponentsCamerasNodes.empty()) {
        if (OpponentCamera* cam = thokk->OpponentsCamerasNodes[0].TryGet()) {
            pip->pipCamera = cam->camera;
        }
    }
    pip->Listen();
    ui.opponentCamPip = Ref(pip);
}

// The mark on the board under the aim ring, shown with the ring; it takes the ring's rim colour in the flight.
void BuildImpactPoint(tivra::Scene& scene, CHWorld& world, CornholeUI& ui) {
    // Its animator stands on a holder that stays on while the mark comes and goes.
    tivra::SceneObject* holder = scene.CreateObject("ThrowPoint");
    tivra::SceneObject* mark = holder->CreateChild("ImpactPoint");
    auto* r = mark->AddComponent<tivra::MeshRenderer>();
    r->mesh = tivra::meshkit::Cylinder(7, 0.4f, 32);
    r->material = tivra::LitMaterial::Make(Color(0, 0, 0, 0));
    r->material->unlit = true;
    r->material->mode = tivra::SurfaceMode::Transparent;
    r->material->receiveShadows = false;
    r->castShadows = false;
    auto* tint = mark->AddComponent<ImpactPointColor>();
    tint->world = Ref(&world);
    tint->mesh = Ref(r);
    tint->refImage = Ref(ui.aimMarker->GetComponent<tivra::RoundedBox>());
    tint->Listen();
    mark->SetActive(false);
    ui.impactPoint = Ref(mark);
    auto* point = holder->AddComponent<ThrowPoint>();
    point->world = Ref(&world);
    auto* animator = holder->AddComponent<tivra::Animator>();
    animator->controller = AimPoint::Clips("ImpactPoint", 0.35f, false);
    point->AnimatorComp = Ref(animator);
    point->Listen();
    ui.throwPoint = Ref(point);
}

// The stack that the full-screen panels open on, a stack screen on each, and the touch plane in front of them all,
// which stays off.
void BuildScreenStack(Ui canvas, CornholeUI& ui) {
    ui.uiManager = Ref(canvas.Object()->AddComponent<UIManager>());
    auto face = [&ui](tivra::SceneObject* panel) {
        auto* screen = panel->CreateChild("StackScreen")->AddComponent<CHScreen>();
        screen->manager = ui.uiManager;
        return Ref(screen);
    };
    ui.startScreenUi = face(ui.startScreen.TryGet());
    ui.endScreenUi = face(&ui.endScreen->Owner());
    ui.settingsUi = face(&ui.settings->Owner());
    ui.howToPlayUi = face(&ui.howToPlay->Owner());
    ui.howToPlay2Ui = face(&ui.howToPlayAdvanced->Owner());
    Ui black = canvas.Child("cg_FadeToBlack");
    black.Rect().Stretch();
    auto fill = black.Box({.top = Color::Black(), .bottom = Color::Black()});
    fill->raycastTarget = false;
    auto* group = black.Object()->AddComponent<tivra::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    ui.cg_FadeToBlack = Ref(group);
    Ui front = canvas.Child("FrontInputPlane");
    front.Rect().Stretch();
    ui.FrontInputPlane = Ref(front.Object()->AddComponent<Tivra3PrimeCommon::InputForwarder>());
    ui.RearInputPlane->Owner().SetActive(true);
    front.Object()->SetActive(false);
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
    ui->RearInputPlane = Ref(rear.Object()->GetComponent<Tivra3PrimeCommon::InputForwarder>());
    BuildHud(canvas, *ui);
    BuildControls(canvas, *ui);
    // The aim ring lies on the field, under the heads-up display when the board stands behind it.
    ui->aimMarker->Parent()->SetSiblingIndex(1);
    BuildImpactPoint(scene, world, *ui);
    BuildCallouts(canvas, *ui);
    BuildComboPanel(canvas, *ui);
    BuildFlyoffs(canvas, *ui);
    BuildOpponentCamPip(canvas, *ui, world);
    ui->comboScoring->flyoffs = ui->flyoffMgr;
    BuildStart(canvas, *ui);
    BuildTutorial(canvas, *ui, world);
    // The rules' last page offers the tutorial; the corner button closes them. A page turned to comes in from the
    // side it was turned from.
    Tivra3PrimeCommon::HowToPlayOptions rules;
    rules.slideIn = true;
    Tivra3PrimeCommon::HowToPlayOptions tips = rules;
    rules.last = "TUTORIAL";
    ui->howToPlay = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(canvas, rules));
    AddHelpPages(*ui->howToPlay);
    ui->howToPlayAdvanced = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(canvas, tips));
    AddAdvancedTips(*ui->howToPlayAdvanced);
    // Either set of pages opens with the panels' sound, however it is opened.
    auto openSound = [ui](Tivra3PrimeCommon::HowToPlayPager& pager) {
        auto* sound = pager.Owner().AddComponent<Tivra3PrimeCommon::PlaySoundOnEnable>();
        sound->soundToPlay = "SoundSettingsMenuOpen";
        sound->play = [world = ui->world](const std::string& key) {
            if (CHWorld* w = world.TryGet()) {
                w->PlaySound(key);
            }
        };
        return Ref(sound);
    };
    ui->howToPlayOpenSound = openSound(*ui->howToPlay);
    ui->howToPlay2OpenSound = openSound(*ui->howToPlayAdvanced);
    // The game's clock is real time and keeps running while the screen is open, as the game is timed.
    // The announcer's volume under the sound's and the music's, with its own switch.
    std::vector<Tivra3PrimeCommon::SettingSlider> voice{{.caption = "Voice",
                                                         .get = [] { return VoiceVolume(); },
                                                         .set = [](float v) { SetVoiceVolume(v); },
                                                         .sound = "SoundSoundFXSlider",
                                                         .on = [] { return VoiceEnabled(); },
                                                         .switched = [](bool on) { SetVoiceEnabled(on); }}};
    // In play the settings open the rules and the advanced tips over themselves.
    std::vector<Tivra3PrimeCommon::SettingButton> rulesButtons{
        {.caption = "How to Play", .press = [ui] { ui->SettingsHowToPlayPressed(false); }, .inMenu = false},
        {.caption = "Advanced Tips", .press = [ui] { ui->SettingsHowToPlayPressed(true); }, .inMenu = false}};
    Tivra3PrimeCommon::SettingsScreenOptions settingsOptions{.pauses = false,
                                                             .runningClock = true,
                                                             .runningTitle = "End Early?",
                                                             .buttonSound = "SoundHowToPlayButton",
                                                             .choiceSound = nullptr};
    // The vibration switch is offered where the device lets the game vibrate; elsewhere the line says why.
    settingsOptions.hapticsWarningWhenUnavailable = true;
    ui->settings = Ref(Tivra3PrimeCommon::SettingsScreen::Build(canvas, settingsOptions, {}, {},
                                                                std::move(rulesButtons), std::move(voice)));
    ui->settings->haptics.available = [] { return Haptics::GlobalHapticsEnabled(); };
    Tivra3PrimeCommon::EndScreenOptions end;
    end.rows = {"Round 1", "Round 2", "Round 3", "Round 4", "Round 5", "Round 6"};
    end.finalCaption = "  Total Score";
    end.firstWait = 0.65f;
    end.countTime = 1.5f;
    // Each value eases up to its total and settles on it.
    end.countCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    end.rowWait = 0.6f;
    // The best scores come first, the card hidden meanwhile; a round of 0 doesn't hold the next; the best scores
    // count once the total has landed, a new one reading the total and its row called out as it counts.
    end.bestScoresFirst = true;
    end.zeroRowsWait = false;
    end.bestAfterFinal = 0.3f;
    // Every count ticks the tally (the interface's own ticker, through the screen's loops).
    end.subtotalSound = end.finalSound = end.bestSound = "ScoreCountup";
    end.bestCountTime = 0.6f;
    end.newLifetimeCountTime = 1.2f;
    end.newBestShown = true;
    end.bestScores = [w = Ref(&world)]() -> std::optional<std::pair<float, float>> {
        CHWorld* cw = w.TryGet();
        if (!cw || !cw->highScores.IsLoaded()) {
            return std::nullopt;
        }
        return std::pair{cw->highScores.GetDailyHighScore(), cw->highScores.GetLifetimeHighScore()};
    };
    end.newDailySound = nullptr;
    end.newLifetimeSound = nullptr;
    ui->endScreen = Ref(Tivra3PrimeCommon::EndScreen::Build(canvas, end));
    ui->endScreenAnimCon = Ref(BestScoreCallouts(*ui->endScreen));
    auto skipEnding = Button(canvas, "EndingSkipButton", "SKIP", false, {1, 0}, {-90, 70}, {150, 56});
    skipEnding->onClick.Add(ui, [ui] { ui->SkipEndingCinematic(); });
    ui->endingSkipButton = Ref(skipEnding->Owner().Parent());
    ui->endingSkipButton->SetActive(false);
    ui->loadingIcon = Ref(Tivra3PrimeCommon::LoadingIcon::Build(canvas));
    BuildDevShotPanel(canvas, *ui);
    BuildTripleClickHUD(canvas, *ui);
    BuildScreenStack(canvas, *ui);
    ui->Wire();
    return ui;
}

}  // namespace Tivra3PrimeCornhole
