/*
 * Puts the whole playable scene together in one pass: the world and its controller, the stadium's
 * parts, the effects, then the canvas with its screens. The builders share no globals. Each fills
 * references on the `FieldGoalScreens` object it is given, and later steps read what earlier ones
 * stored there or on the world. Order therefore matters: the skin manager exists before the title
 * asks for it, the help pager before its pages, and `Wire()` comes after every reference is set.
 * Button handlers reach the world and the screens through references they test at the moment of
 * the click.
 */
#include "games/fieldgoal/scene/fieldgoal_scene.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "framework/util/proto_convert.h"
#include "games/common/art/art_library.h"
#include "games/common/decor/play_sound_on_enable.h"
#include "games/common/scene/card_scene_root.h"
#include "games/common/scene/card_theme.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/flyoff_manager.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"
#include "games/fieldgoal/rules/tuning.h"
#include "games/fieldgoal/scene/hud_builder.h"
#include "games/fieldgoal/scene/stadium.h"
#include "games/fieldgoal/ui/fieldgoal_screens.h"
#include "games/fieldgoal/ui/flyoff_tuning.h"
#include "games/fieldgoal/ui/rules_pictures.h"
#include "games/fieldgoal/world/app_controller.h"
#include "games/fieldgoal/world/camera_controller.h"
#include "games/fieldgoal/world/camera_flashes.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/fireworks.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/game_delegates.h"
#include "games/fieldgoal/world/goal.h"
#include "games/fieldgoal/world/holder_animator.h"
#include "games/fieldgoal/world/intro_outro.h"
#include "games/fieldgoal/world/particle_effect.h"
#include "games/fieldgoal/world/pigeon.h"
#include "games/fieldgoal/world/player_jig.h"
#include "games/fieldgoal/world/powerup_cards.h"
#include "games/fieldgoal/world/powerup_mgr.h"
#include "games/fieldgoal/world/stadium_skin.h"
#include "games/fieldgoal/world/wind_display.h"
#include "games/fieldgoal/world/wind_tassel.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using Tivra3PrimeCommon::BigNumber;
using Tivra3PrimeCommon::TextLabel;

namespace {

// The same key configures the art library and builds the scene root, so both calls below must keep
// using this one constant.
constexpr const char* kBundle = "fieldgoaltivra3prime_scene";

// The title: the game's name over the stadium, its description line, PLAY, the rules and the settings.
void BuildStartScreen(Ui canvas, FieldGoalScreens& screens) {
    Ui start = canvas.Child("Start");
    start.Rect().Stretch();
    start.Box({.top = Color(0.02f, 0.08f, 0.2f, 0.55f), .bottom = Color(0.02f, 0.1f, 0.05f, 0.2f), .radius = 0});
    // The name in each skin's colours: the day's gold, the night's neon violet with its glow.
    Ui title = start.Child("Title");
    title.At({0.5f, 0.74f}, {0, 0}, {520, 200});
    BigNumber(title, "Text", "FIELD\nGOAL", 86, Color::Hex(0xfff3a0), Color::Hex(0xffb300), tivra::TextAlign::Center);
    // Both titles fill the same rectangle, so only one may show at a time. The night one is
    // switched off below, which leaves the day's gold as the look before a skin is chosen.
    Ui nightTitle = start.Child("Title");
    nightTitle.At({0.5f, 0.74f}, {0, 0}, {520, 200});
    auto neon = BigNumber(nightTitle, "Text", "FIELD\nGOAL", 86, Color::Hex(0xf3e5ff), Color::Hex(0xd05cff),
                          tivra::TextAlign::Center);
    // The outline is set on this label alone; the day title keeps what `BigNumber` gives it.
    neon->effects.outlineWidth = 5;
    neon->effects.outlineColor = Color::Hex(0x3b0a66);
    nightTitle.Object()->SetActive(false);
    auto* titleSkin = start.Object()->AddComponent<Tivra3PrimeCommon::SkinObjectActive>();
    // The skin manager is taken from the world at this moment, so the world must already have it.
    // `BuildFieldGoalScene` sets it before calling here; a later assignment would not be picked up
    // by this line.
    if (const FGWorld* w = screens.world.TryGet()) {
        titleSkin->skins = w->skinManager;
    }
    // The day title goes in the `ZW_Objects` list and the night title in `PN_Objects`. Swapping
    // the two would show each name under the other skin.
    titleSkin->ZW_Objects.push_back(Ref(title.Object()));
    titleSkin->PN_Objects.push_back(Ref(nightTitle.Object()));
    Ui description = start.Child("Description");
    description.At({0.5f, 0.54f}, {0, 0}, {480, 50});
    screens.gameDescription =
        BigNumber(description, "Text", "", 34, Color::White(), Color::Hex(0xcfe3ff), tivra::TextAlign::Center);
    // The label starts empty and hidden. What is stored is the label itself, so whoever gives it
    // text must also switch its owner on.
    screens.gameDescription->Owner().SetActive(false);
    Ui tag = start.Child("Tagline");
    tag.At({0.5f, 0.6f}, {0, 0}, {480, 44});
    TextLabel(tag, "Text", "Pull back, watch the needle, split the uprights", 22, Color::White(),
              tivra::TextAlign::Center);
    // The handlers hold this reference rather than the plain pointer, and test it on every click:
    // if the screens or the world are gone, the click does nothing.
    tivra::Ref<FieldGoalScreens> self(&screens);
    Ui play = start.Child("PlaySpot");
    play.At({0.5f, 0.3f}, {0, 0}, {300, 84});
    auto playButton = play.PrimaryButton("PLAY");
    // The button stretches over its spot, so its size and place are changed on the spot (300 by 84
    // here) and not on the button. The other buttons of this screen work the same way.
    playButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    playButton->onClick.Add(&screens, [self] {
        if (FieldGoalScreens* s = self.TryGet(); s && s->world) {
            s->world->StartPressed();
        }
    });
    Ui rules = start.Child("RulesSpot");
    rules.At({0.5f, 0.2f}, {0, 0}, {240, 64});
    auto rulesButton = rules.SecondaryButton("HOW TO PLAY");
    rulesButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    rulesButton->onClick.Add(&screens, [self] {
        if (FieldGoalScreens* s = self.TryGet(); s && s->world) {
            // The sound comes first, then the world hears that the rules were opened, and last the
            // pager is shown.
            s->PlaySound(s->Keys().SoundHowToPlayButton);
            s->world->HowToPlayOpened();
            s->ShowHowToPlay();
        }
    });
    Ui gear = start.Child("SettingsSpot");
    // Anchored to the top right corner and offset 60 left and 70 down, so it keeps its distance
    // from that corner at any screen shape.
    gear.At({1, 1}, {-60, -70}, {84, 64});
    auto gearButton = gear.SecondaryButton("SETTINGS");
    gearButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    gearButton->onClick.Add(&screens, [self] {
        if (FieldGoalScreens* s = self.TryGet(); s && s->settings) {
            s->settings->Open();
        }
    });
    screens.startScreen = Ref(start.Object());
    // Built hidden. The reference stored just above is how the screens find it again to show it.
    start.Object()->SetActive(false);
}

// The daily kick's note: one kick, worth 1000; any of its buttons closes it.
void BuildDailyPopup(Ui canvas, FieldGoalScreens& screens) {
    Ui popup = canvas.Child("DailyKick");
    popup.At({0.5f, 0.5f}, {0, 60}, {440, 300});
    popup.Box({.top = Color::Hex(0x1a3a6b),
               .bottom = Color::Hex(0x0d1f3c),
               .radius = 24,
               .borderWidth = 3,
               .border = Color::Hex(0xffd54f),
               .shadow = true});
    Ui head = popup.Child("Title");
    head.At({0.5f, 1}, {0, -50}, {400, 60});
    BigNumber(head, "Text", "DAILY KICK", 44, Color::Hex(0xfff3a0), Color::Hex(0xffb300), tivra::TextAlign::Center);
    Ui body = popup.Child("Body");
    body.At({0.5f, 0.5f}, {0, 5}, {380, 90});
    TextLabel(body, "Text", "One kick a day. Make it and score 1000!", 24, Color::White(), tivra::TextAlign::Center);
    Ui spot = popup.Child("PlaySpot");
    spot.At({0.5f, 0}, {0, 55}, {220, 64});
    auto button = spot.PrimaryButton("KICK!");
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    tivra::Ref<FieldGoalScreens> self(&screens);
    button->onClick.Add(&screens, [self] {
        // The button goes through the screens' own method rather than switching the object off
        // here, so that closing the note has one path.
        if (FieldGoalScreens* s = self.TryGet()) {
            s->ShowDailyKickPopup(false);
        }
    });
    screens.dailyPopup = Ref(popup.Object());
    auto sound = popup.Add<Tivra3PrimeCommon::PlaySoundOnEnable>();
    // The key is written out here because `GlobalConfig` has no field for it. The component only
    // knows the key; the callback below hands it to the screens, which play it.
    sound->soundToPlay = "SoundDailyKickPopup";
    sound->play = [self](const std::string& key) {
        if (FieldGoalScreens* s = self.TryGet()) {
            s->PlaySound(key);
        }
    };
    popup.Object()->SetActive(false);
}

// Fills the pager with its five lessons. The pager must already be stored in `screens.howToPlay`;
// without one this returns quietly and no pages are made.
void BuildHowToPlay(FieldGoalScreens& screens) {
    Tivra3PrimeCommon::HowToPlayPager* pager = screens.howToPlay.TryGet();
    if (!pager) {
        return;
    }
    // The order of this table is the order in which the pages are added. Each row's clip picks
    // both the live picture and the streamed file, so the two stay on the same lesson.
    const struct {
        const char* title;
        const char* text;
        RulesClip clip;
    } pages[] = {
        {"PULL BACK", "Press on the ball and pull straight down. The further you pull, the harder the kick.",
         RulesClip::PullBack},
        {"AIM", "Lean the pull to the side to aim. Watch the wind: it carries the ball.", RulesClip::Aim},
        {"THE NEEDLE", "Let go as the needle crosses the middle. Dead on the middle is a CLEAN KICK.",
         RulesClip::Needle},
        {"STEP BACK",
         "Each kick made moves you back 5 yards; a miss moves you closer. Make kicks in a row for a "
         "streak.",
         RulesClip::StepBack},
        {"BEAT THE CLOCK", "Kick before time runs out. Kicks left over when you finish pay a time bonus.",
         RulesClip::BeatTheClock},
    };
    for (const auto& page : pages) {
        Ui picture = pager->AddPage(page.title, page.text);
        // The pieces play the page's lesson live until the build's clip of it streams over them.
        Tivra3PrimeCommon::HelpPageVideo::PlayLesson(picture, BuildRulesPicture(picture, page.clip), kRulesClipSize,
                                                     RulesClipFile(page.clip), RulesClipSlab());
    }
}

// Builds the results screen from a table of rows and the timing of their counting, then stores it
// for the screens to fill.
void BuildEndScreen(Ui canvas, FieldGoalScreens& screens) {
    Tivra3PrimeCommon::EndScreenOptions options;
    // Rows are referred to by their place, counted from 0: the time bonus is 3, the longest kick 4
    // and the longest streak 5. The suffixes pair with them by place too, so " yds" belongs to row
    // 4.
    options.rows = {"Kick Points", "Streak Points", "Bonus Points", "Time Bonus", "Longest Kick", "Longest Streak"};
    options.rowSuffixes = {"", "", "", "", " yds", ""};
    options.finalCaption = "Final Score";
    // The shipped configuration's keys: static data that outlives the screen.
    const GlobalConfig& sounds = ShippedGlobalConfig();
    options.submitSound = sounds.SoundSubmitScoreButton.c_str();
    options.subtotalSound = sounds.Sound_EndScreen_CountClick_Points1.c_str();
    options.finalSound = sounds.Sound_EndScreen_CountClick_FinalScore1.c_str();
    options.music = sounds.MusicResultsScreen.c_str();
    options.celebration = {.rateMin = 2, .rateMax = 14, .scoreMin = 1000, .scoreMax = 8000};
    // The point rows overlap, each counting for as long as its value asks; the time bonus holds the next for its
    // whole count. The longest kick and streak and the final score count together over all of it, the best scores
    // after them with their own click.
    options.countTimeByValue = [](int value) { return ScoreToCountUpTime(value); };
    // As a measure of the counting time: a value of 10000 is halfway to 20000, so it takes 0.25 +
    // 3.75 / 2 = 2.125 seconds.
    options.overlap = 0.6f;
    // Row 3 is the time bonus, and the summary rows start at 4, the longest kick. Adding or moving
    // a row above them means changing both numbers.
    options.overlapFullRows = {3};
    options.overlapSummaryFrom = 4;
    options.bestSound = sounds.Sound_EndScreen_CountClick_DailyLifetime1.c_str();
    options.newBestShown = true;
    auto* end = Tivra3PrimeCommon::EndScreen::Build(canvas, options);
    end->SetTitle("RESULTS");
    screens.endScreen = Ref(end);
}

// The effects: the made, missed and bird bursts, the fireworks over the stands and the crowd's flashes.
void BuildEffects(tivra::Scene& scene, FGWorld& world, FieldGoalScreens& screens, const StadiumParts& stadium) {
    tivra::SceneObject* root = scene.CreateObject("Effects");
    auto* vfx = root->AddComponent<VFXManager>();
    auto* fireworks = root->CreateChild("FireworksMgr")->AddComponent<FireworksMgr>();
    // The effects manager and the fireworks point at each other, so both are created before either
    // is wired.
    vfx->world = Ref(&world);
    vfx->fireworks = Ref(fireworks);
    fireworks->world = Ref(&world);
    fireworks->vfx = Ref(vfx);
    fireworks->Emitters = stadium.fireworkEmitters;
    const Color gold = Color::Hex(0xffd54f), white = Color::Hex(0xfffde7), grey = Color::Hex(0x9e9e9e);
    SparkStyle made;
    made.count = 36;
    made.speed = {3, 7};
    made.lifetime = {0.6f, 1.1f};
    made.size = 0.3f;
    made.spread = 70;
    made.gravity = {0, -6, 0};
    made.drag = 1.5f;
    made.palette = {gold, white, Color::Hex(0xffb300)};
    // In each of the three effects the last number is above the style's longest spark lifetime:
    // 1.4 against 1.1 here, 1.0 against 0.9 for a miss, 1.8 against 1.6 for the feathers. Look at
    // both when changing either.
    vfx->ShotMadeParticlesPrefab = MakeParticleEffect("ShotMadeParticles", made, 1.4f);
    // A copy of the made style, so the spread of 70 and the drag of 1.5 carry over: changing those
    // above changes the miss as well.
    SparkStyle missed = made;
    missed.count = 18;
    missed.speed = {1, 2.5f};
    missed.lifetime = {0.5f, 0.9f};
    missed.size = 0.35f;
    // The pull is upward here, so the grey puff drifts up like dust, where the made kick's sparks
    // fall.
    missed.gravity = {0, 0.5f, 0};
    missed.palette = {grey.WithAlpha(0.6f), Color::Hex(0xbdbdbd, 0.5f)};
    vfx->ShotMissedParticlesPrefab = MakeParticleEffect("ShotMissedParticles", missed, 1.0f);
    // Starts from the style's defaults and not from `made`, so it shares nothing with the two
    // bursts above.
    SparkStyle feathers;
    feathers.count = 30;
    feathers.speed = {2, 5};
    feathers.lifetime = {0.9f, 1.6f};
    feathers.size = 0.22f;
    feathers.endSize = 0.8f;
    feathers.spread = 180;
    feathers.gravity = {0, -1.5f, 0};
    feathers.drag = 2.2f;
    feathers.palette = {white, Color::Hex(0xcfd8dc), Color::Hex(0x90a4ae), Color::Hex(0xffab40)};
    vfx->PigeonExplosionPrefab = MakeParticleEffect("PigeonExplosion", feathers, 1.8f);
    auto* flashes = root->CreateChild("CameraFlashesMgr")->AddComponent<CameraFlashesMgr>();
    flashes->cameraFlashers = stadium.flashers;
    // The wind's streaks over the field, and its arrow high in the view, riding with the main camera.
    tivra::SceneObject* streaks = root->CreateChild("WindParticles");
    streaks->SetPosition({0, 0, -25});
    auto* particles = streaks->AddComponent<WindParticles>();
    // The tuning holds wind in miles per hour and the particles take metres per second: the
    // shipped 35 mph becomes about 15.6.
    particles->maxWindSpeed = TivProto::ProtoConvert::MilesPerHourToMetersPerSecond(ShippedTuning().WindRandMax);
    particles->minEmission = 4;
    particles->maxEmission = 40;
    particles->area = {50, 9, 80};
    screens.windParticles = Ref(particles);
    // The arrow stands below the field on a layer of its own, where its inset camera looks down on it; the
    // interface gives that camera its place on the screen (beside the wind panel).
    tivra::SceneObject* rig = root->CreateChild("WindArrowRig");
    rig->SetPosition({0, -300, 0});
    auto* arrow = rig->AddComponent<WindArrowRig>();
    arrow->mainCamera = Ref(stadium.camera);
    // Clears just the arrow's bit and leaves the stadium camera's other layers as they were, so
    // the arrow is drawn by its inset camera and not a second time in the view of play.
    stadium.camera->cullingMask &= ~(1u << WindArrowRig::kLayer);
    tivra::SceneObject* turn = rig->CreateChild("Rotator");
    // The layer is set on this object because it carries the mesh; the rig above it draws nothing
    // itself.
    turn->layer = WindArrowRig::kLayer;
    // A flat arrow lying level, pointing along the rig's forward axis.
    const std::vector<tivra::Vec2> outline = {{-0.05f, -0.22f}, {0.05f, -0.22f}, {0.05f, 0.02f}, {0.14f, 0.02f},
                                              {0, 0.22f},       {-0.14f, 0.02f}, {-0.05f, 0.02f}};
    auto* body = turn->AddComponent<tivra::MeshRenderer>();
    // The outline is drawn in x and y with its tip at y = 0.22. The quarter turn about x carries y
    // onto z, which lays the arrow flat with its tip forward.
    body->mesh = tivra::meshkit::Merge(
        {{tivra::meshkit::Extrude(outline, 0.05f, 0.012f), tivra::meshkit::Place({0, 0, 0}, {90, 0, 0})}});
    body->material = tivra::LitMaterial::Make(arrow->clr_WindNone, 0.4f);
    body->castShadows = false;
    arrow->rotator = Ref(turn);
    arrow->mesh = Ref(body);
    // Looking down on the arrow at 40 degrees from behind, as the view of play looks down the field.
    tivra::SceneObject* eye = rig->CreateChild("WindArrowCamera");
    eye->SetLocalRotation(tivra::EulerDegrees({40, 0, 0}));
    // Stepping back 0.95 along the camera's own turned axis keeps the arrow at the centre of the
    // view whatever the pitch. At 40 degrees this gives about 0.61 up and 0.73 back. The rotation
    // must be set first, as this line reads it.
    eye->SetLocalPosition(eye->LocalRotation() * tivra::Vec3(0, 0, -0.95f));
    auto* lens = eye->AddComponent<tivra::Camera>();
    lens->projection = tivra::Camera::Projection::Perspective;
    // At a distance of 0.95 an angle of 30 degrees spans about 0.51, enough for an arrow 0.44
    // long. The near and far planes, 0.3 and 3, lie well to either side of it.
    lens->fieldOfView = 30;
    lens->nearPlane = 0.3f;
    lens->farPlane = 3;
    // Clearing nothing leaves the stadium's picture behind the arrow. This needs the camera to
    // draw after the stadium's, hence its depth of one more.
    lens->clear = tivra::Camera::Clear::Nothing;
    lens->cullingMask = 1u << WindArrowRig::kLayer;
    lens->depth = stadium.camera->depth + 1;
    lens->inset = true;
    arrow->camera = Ref(lens);
    // The rig is switched off with the camera and the arrow under it, so neither draws until the
    // rig is switched on.
    rig->SetActive(false);
    screens.windArrow = Ref(arrow);
    screens.vfx = Ref(vfx);
    screens.fireworks = Ref(fireworks);
    screens.cameraFlashes = Ref(flashes);
}

}  // namespace

// Expects to build everything itself from the scene it is given. The world, screens and controller
// come first because the stadium's parts, the effects and the interface are all handed references
// to them.
void BuildFieldGoalScene(tivra::Scene& scene) {
    Tivra3PrimeCommon::ArtLibrary::Configure(kBundle, 0.01f);
    // The theme comes back by reference, so the backdrop set next changes the theme in use. Both
    // are done before any of the interface is built.
    tivra::Theme& theme = Tivra3PrimeCommon::ApplyCardTheme(
        {.top = Color::Hex(0x17386b), .bottom = Color::Hex(0x0a1b38), .border = Color(1, 0.84f, 0.3f, 0.55f)});
    theme.backdrop = Color(0.02f, 0.04f, 0.1f, 0.7f);
    const auto parts = Tivra3PrimeCommon::BuildCardSceneRoot<FGWorld, FieldGoalScreens>(scene, "FieldGoal", kBundle);
    FGWorld* world = parts.world;
    FieldGoalScreens* screens = parts.screens;
    screens->world = Ref(world);
    screens->sound = Ref(parts.sound);
    world->presentation = screens;
    auto* controller = parts.root->AddComponent<GameController>();
    // The world and the controller each hold a reference to the other; the controller's remaining
    // references are filled in from the stadium below.
    world->controller = Ref(controller);
    controller->world = Ref(world);

    const StadiumParts stadium = BuildStadium(scene, false);
    controller->jig = Ref(stadium.jig);
    stadium.jig->world = Ref<TivProto::ProtoWorld>(world);
    // The jig joins the event hub here, ahead of the controller, the screens, the holder and the
    // outro. Moving this call changes who answers an event first.
    stadium.jig->Listen(world->Delegates());
    controller->goal = Ref(stadium.goal);
    controller->mainCamera = Ref(stadium.mainCamera);
    controller->camera = Ref(stadium.camera);
    controller->introCameraNode = Ref(stadium.introCameraNode);
    controller->cards = Ref(stadium.cards);
    // The cards ask for the strikes when they need them rather than keeping a count, so they
    // follow the game state. With the world gone the answer is 0.
    stadium.cards->strikes = [w = Ref(world)] {
        const FGWorld* fg = w.TryGet();
        return fg ? fg->gameState.Strikes() : 0;
    };
    controller->pigeons = Ref(stadium.pigeons);
    auto* powerups = parts.root->AddComponent<PowerupMgr>();
    controller->powerups = Ref(powerups);
    // Called once the controller has its power-up manager, which is set on the line before.
    controller->WirePowerups();
    screens->powerups = Ref(powerups);
    screens->camera = Ref(stadium.camera);
    tivra::Ref<FieldGoalScreens> screensRef(screens);
    powerups->onSlotsChanged = [screensRef] {
        if (FieldGoalScreens* s = screensRef.TryGet()) {
            s->PowerupsChanged();
        }
    };
    // A change in whether power-ups are enabled gets the same answer as a change in the slots, so
    // this must follow the assignment above.
    powerups->PowerupsEnabledChanged = powerups->onSlotsChanged;
    // The intro sits on the kicker's parent, as the outro does below, so both kickers must stand
    // under a parent object in the stadium.
    auto* intro = stadium.introKicker->Parent()->AddComponent<Intro>();
    intro->mainCamera = Ref(stadium.mainCamera);
    intro->IntroCameraNode = Ref(stadium.introCameraNode);
    intro->IntroKicker = Ref(stadium.introKicker);
    intro->introBall = Ref(stadium.introBall);
    controller->intro = Ref(intro);
    auto* outro = stadium.outroKicker->Parent()->AddComponent<Outro>();
    outro->world = Ref(world);
    outro->mainCamera = Ref(stadium.mainCamera);
    outro->CameraNode = Ref(stadium.outroCameraNode);
    outro->OutroKicker = Ref(stadium.outroKicker);
    // Who answers the game's events, in the order they were made.
    GameDelegates& hub = world->Delegates();
    controller->Listen(hub);
    screens->Listen(hub);
    // The holder is optional: a jig without this component simply leaves the event unanswered
    // there.
    if (auto* holder = stadium.jig->Owner().GetComponent<HolderAnimator>()) {
        holder->Listen(hub);
    }
    // The outro needs just the way the game ended, so the score is dropped here. It joins last,
    // after the controller and the screens.
    hub.EndGame2().Add(outro, [o = Ref(outro)](EEndgameType type, const GameScore&) {
        if (Outro* live = o.TryGet()) {
            live->EndGame2(type);
        }
    });
    outro->jig = Ref(&stadium.jig->Owner());
    controller->outro = Ref(outro);
    // The camera starts at the intro's place at once, with no travel from wherever the stadium
    // left it.
    stadium.mainCamera->SnapTo(*stadium.introCameraNode);
    // Must come before the stadium's skin just below and before the start screen's title, both of
    // which take this reference as they are built.
    world->skinManager = Ref(parts.root->AddComponent<Tivra3PrimeCommon::SkinManager>());
    auto* app = parts.root->AddComponent<AppController>();
    app->world = Ref(world);
    world->appController = Ref(app);
    auto* stadiumSkin = stadium.root->AddComponent<StadiumSkin>();
    stadiumSkin->skins = world->skinManager;
    stadiumSkin->paint = stadium.applySkin;
    screens->windClouds = Ref(stadium.clouds);
    BuildEffects(scene, *world, *screens, stadium);
    for (const Ref<WindTassel>& tassel : stadium.tassels) {
        // Each tassel reads the wind from the controller when it asks, so a new wind reaches it
        // with no further call. Without a controller it gets still air.
        tassel->wind = [gc = Ref(controller)] {
            const GameController* c = gc.TryGet();
            return c ? c->Wind() : tivra::Vec3(0, 0, 0);
        };
    }

    Ui canvas = Ui::Screen(scene, "Canvas");
    screens->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    auto* uiCamera = canvas.Object()->AddComponent<UICameraController>();
    // Uses the canvas reference stored two lines above, so that line has to stay ahead of this
    // one.
    uiCamera->CameraComp = screens->canvas;
    world->UICamera = Ref(uiCamera);
    BuildHud(canvas, *screens, *controller);
    Ui flyLayer = canvas.Child("Flyoffs");
    flyLayer.Rect().Stretch();
    screens->flyoffs = flyLayer.Add<Tivra3PrimeCommon::FlyoffManager>();
    // The manager is created empty on a layer covering the screen, then given this game's
    // fly-offs.
    UseFieldGoalFlyoffs(*screens->flyoffs);
    BuildStartScreen(canvas, *screens);
    BuildDailyPopup(canvas, *screens);
    // The pager is stored before its pages are built, since `BuildHowToPlay` finds it through the
    // screens.
    screens->howToPlay = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(canvas));
    BuildHowToPlay(*screens);
    Tivra3PrimeCommon::SettingsScreenOptions options;
    // These bare pointers stay valid because the shipped configuration is a static constant that
    // is not changed or destroyed while the game runs.
    options.closeSound = ShippedGlobalConfig().SoundSettingsMenuClose.c_str();
    options.sliderSound = ShippedGlobalConfig().SoundSoundFXSlider.c_str();
    options.effectsSwitch = false;
    options.oneClock = true;
    // Where the device cannot vibrate, the switch gives way to the line that says so.
    options.hapticsWarningWhenUnavailable = true;
    // "Game Paused" over the allowance left, in tenths of a second.
    options.pausedTitle = "Game Paused";
    // For example, 12.34 seconds left reads "12.3s Remaining".
    options.pauseClockText = [](float seconds) { return tivra::Format("{0:F1}s Remaining", seconds); };
    screens->settings = Ref(Tivra3PrimeCommon::SettingsScreen::Build(canvas, options));
    BuildEndScreen(canvas, *screens);
    screens->loading = Ref(Tivra3PrimeCommon::LoadingIcon::Build(canvas));
    // The frame-rate warning's light, in the top corner, while the stored switch is on.
    Ui flasher = canvas.Child("FrameRateFlasher");
    flasher.At({0, 1}, {12, -12}, {10, 10});
    auto flash = flasher.Add<tivra::Image>();
    flash->color = Color::Hex(0xff1744, 0.15f);
    // The light takes no touches, so a tap on that corner reaches what lies under it.
    flash->raycastTarget = false;
    screens->FrameRateFlasher = flash;
    // The switch is read once, as the scene is built; a later change of it needs the object
    // switched through `FrameRateFlasher`.
    flasher.Object()->SetActive(screens->FrameRateWarningEnabled());
    Ui fade = canvas.Child("Fade");
    fade.Rect().Stretch();
    auto black = fade.Add<tivra::Image>();
    // Fully opaque and left active, so the game opens on black until the fade is lifted.
    black->color = Color(0, 0, 0, 1);
    screens->fade = Ref(fade.Object());
    // Last, because by now every screen, effect and reference set in this function is in place for
    // it to use.
    screens->Wire();
}

}  // namespace Tivra3PrimeFieldGoalKicker
