/*
 * Builds the basketball scene in one pass and joins its parts with callbacks. BuildBasketballScene
 * makes the shared root, the arena, the hoop, the balls and the shooter, then the interface, and
 * the helpers above it each add one part. They share one BBArenaParts, which early steps fill and
 * later steps read, so the order of the calls matters. The callbacks reach the world, the screens,
 * the view and the balls through Refs that they test when called, and do nothing or return a fixed
 * fallback when the target is gone.
 */
#include "games/basketball/scene/bb_scene.h"

#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "games/basketball/arena/bb_arena_reactions.h"
#include "games/basketball/arena/bb_end_game_timelines.h"
#include "games/basketball/arena/bb_game_view.h"
#include "games/basketball/arena/bb_hoop_net.h"
#include "games/basketball/arena/bb_jersey_cam.h"
#include "games/basketball/arena/bb_start_menu_timelines.h"
#include "games/basketball/arena/bb_vfx.h"
#include "games/basketball/play/bb_hoop.h"
#include "games/basketball/play/bb_shot_mgr.h"
#include "games/basketball/ui/bb_builders.h"
#include "games/basketball/ui/bb_debug_menu.h"
#include "games/basketball/ui/bb_lens_flare.h"
#include "games/basketball/ui/bb_sound_table.h"
#include "games/basketball/ui/bb_start_logo.h"
#include "games/common/art/art_library.h"
#include "games/common/scene/card_scene_root.h"
#include "games/common/scene/card_theme.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/ui/tool_tip.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;

namespace {

// One name serves the shared art, the scene root and the crowd's loops, so all three look in the
// same bundle.
constexpr const char* kBundle = "basketballtivra3prime_scene";

// The settings screen reads the game's clock and pause budget; the game charges the pause itself.
class BBSettingsClock final : public Tivra3PrimeCommon::SettingsClock {
public:
    // Weak, so that the settings screen does not keep a finished game alive. Once the game is gone
    // the reads below give "not paused" and zero seconds.
    std::weak_ptr<BBGameController> game;
    bool IsPaused() const override {
        auto g = game.lock();
        // Paused means that pause time is left: with 12 seconds remaining this is true, and at 0
        // it turns false.
        return g && g->playerState.PauseTimeRemaining() > 0;
    }
    float GameTimeLeft() const override {
        auto g = game.lock();
        return g ? g->playerState.TimeRemainingUnprotected() : 0;
    }
    float PauseTimeLeft() const override {
        auto g = game.lock();
        return g ? g->playerState.PauseTimeRemaining() : 0;
    }
    // A constant that no pause uses up; the limit is the seconds given by PauseTimeLeft.
    int PausesLeft() const override { return 99; }
    void Pause() override {}
    void Resume() override {}
};

// Only stores a hook on the world; the ports are filled when the hook is called with a controller.
// The hook holds `world` by reference, which works because the world itself owns the hook, while
// the balls and the view are held as Refs and may go away earlier.
void WireGame(BBWorld& world, Ref<BBBallMgr> balls, Ref<BBGameView> view) {
    world.wireGame = [&world, balls, view](BBGameController& g) {
        if (BBBallMgr* b = balls.TryGet()) {
            // The ball manager gets the world's GameController and not `g`, so the world must have
            // stored the new controller before it runs this hook. Otherwise the balls would keep
            // the previous game, or none.
            b->game = world.GameController;
        }
        g.ports.countLiveBalls = [balls] { return balls ? balls->CountLiveBalls() : 0; };
        g.ports.prepBall = [balls, view](const std::shared_ptr<ShotDescr>& shot) {
            if (BBBallMgr* b = balls.TryGet()) {
                // The hand goes in as a function and not as a point, so its place can be read
                // again while the shooter moves. Without a view it is a point 1.5 above the
                // origin.
                b->PrepBall([view] { return view ? view->HandPoint() : tivra::Vec3(0, 1.5f, 0); }, shot);
            }
        };
        g.ports.launch = [balls](const BBShotParams& p) {
            // The release point is read from the spot, so a shot without one is not launched. The
            // BBShotMgr is a temporary, so its Spin is the default of 1 for each shot made this
            // way.
            if (BBBallMgr* b = balls.TryGet(); b && p.StartPoint) {
                BBShotMgr{}.TakeShot(*b, p, p.StartPoint->ApproxShootPoint);
            }
        };
        g.ports.ballPosition = [balls](int i) { return balls ? balls->BallPosition(i) : tivra::Vec3(0); };
        g.ports.setTimeScale = [](float scale) { tivra::Time::SetTimeScale(scale); };
    };
}

// Works in two halves: the options and the voice slider are complete before Build receives them,
// and the callbacks are then set on the screen that it returns.
void BuildSettings(Ui canvas, BBScreens& screens, BBWorld& world) {
    Tivra3PrimeCommon::SettingsScreenOptions options;
    // The budget is of time, not of pauses: the count never shows.
    options.pauseCountShownBelow = 0;
    options.pausedTitle = "PAUSED";
    options.notPausedTitle = "SETTINGS";
    // One clock at a time: the pause budget while it lasts, then the game's running clock.
    options.oneClock = true;
    options.clockText = [](float seconds) { return BBScreens::PauseClockText(seconds); };
    // Dragging the effects slider samples it at most once in 0.11 s, also while the pause holds the game still.
    options.sliderSoundCooldown = 0.11f;
    options.sliderSoundRealTime = true;
    // One clock object, owned by the callback below and shared by its copies. The callback hands
    // out a raw pointer to it, which is good only as long as a copy of that callback lives.
    auto clock = std::make_shared<BBSettingsClock>();
    options.clock = [clock, worldRef = Ref<BBWorld>(&world)]() -> Tivra3PrimeCommon::SettingsClock* {
        BBWorld* w = worldRef.TryGet();
        // With no world or no game there is no clock to show, and the caller gets null.
        if (!w || !w->GameController) {
            return nullptr;
        }
        // Set again on each call, because the world's controller changes from game to game; a
        // clock bound once would go on reading the first one.
        clock->game = w->GameController;
        return clock.get();
    };
    Ref<BBWorld> worldRef(&world);
    Ref<BBScreens> screensRef(&screens);
    // The announcer's volume under the sound's and the music's, with its own switch; moving it says a line at the
    // new level when none is being said.
    std::vector<Tivra3PrimeCommon::SettingSlider> voice{
        {.caption = "Voice",
         .get = [] { return BBScreens::VoiceVolume(); },
         .set =
             [screensRef](float value) {
                 // Reading the volume and the switch is a static call, but changing them goes
                 // through the screens, so a change has no effect once the screens are gone.
                 if (BBScreens* s = screensRef.TryGet()) {
                     s->SetVoiceVolume(value);
                 }
             },
         .on = [] { return BBScreens::VoiceEnabled(); },
         .switched =
             [screensRef](bool on) {
                 if (BBScreens* s = screensRef.TryGet()) {
                     s->SetVoiceEnabled(on);
                 }
             }},
    };
    auto* settings = Tivra3PrimeCommon::SettingsScreen::Build(canvas, options, {}, {}, {}, std::move(voice));
    settings->gameRunning = [worldRef] {
        BBWorld* w = worldRef.TryGet();
        // Both tests are needed: a stored controller alone does not count as a running game, for
        // the world must also be in its Game state.
        return w && w->GameController && w->State() == BBWorld::EState::Game;
    };
    settings->playSound = [screensRef](const char* key) {
        if (BBScreens* s = screensRef.TryGet()) {
            s->PlaySound(key);
        }
    };
    settings->onEndGame = [worldRef, settings] {
        // The settings close first, also when the world is gone, so the quit does not run under an
        // open settings screen. The raw `settings` pointer holds because the callback is stored in
        // that same screen and ends with it.
        settings->CloseQuietly();
        if (BBWorld* w = worldRef.TryGet()) {
            w->QuitGame();
        }
    };
    screens.settings = Ref<Tivra3PrimeCommon::SettingsScreen>(settings);
}

void BuildArenaReactions(tivra::SceneObject& court, const BBArenaParts& arena, BBWorld& world, BBScreens& screens) {
    // The arena's reactions to the crowd: the fans, the lamps and the camera flashes.
    auto* reactions = court.AddComponent<MetricReactiveBackgroundStatesController>();
    reactions->world = Ref(&world);
    reactions->crowd = arena.crowd;
    reactions->crowdLights = arena.standLights;
    for (const auto& l : arena.standLights) {
        // The lamps' brightness as built, one entry a lamp in the order of crowdLights. An empty
        // lamp still adds an entry, 1, because skipping it would shift the indices of all the
        // lamps after it.
        reactions->crowdLightBase.push_back(l ? l->intensity : 1.0f);
    }
    reactions->discoLights = arena.flashLights;
    reactions->flashes = arena.cameraFlashes;
    reactions->playSound = [screensRef = Ref(&screens)](const std::string& key, float delay) {
        BBScreens* s = screensRef.TryGet();
        // This calls the sound player directly in order to pass the delay on, so the key has to be
        // turned into a sound name here. A key without a sound gives an empty name and stays
        // silent.
        const std::string name = SoundFor(key);
        if (s && s->sound && !name.empty()) {
            s->sound->Play(name, delay);
        }
    };
}

void BuildMenuCharacter(const BBArenaParts& arena, BBScreens& screens, BBGameView& view) {
    // The shooter's ways on the start menu and at the end, with the ball it holds there.
    if (tivra::SceneObject* figure = arena.menuShooter.root.TryGet()) {
        tivra::SceneObject* menuBall = figure->CreateChild("Menu Ball");
        DressBall(*menuBall);
        auto* menuCharacter = figure->AddComponent<BBStartMenuCharacter>();
        menuCharacter->ball = Ref(menuBall);
        menuCharacter->playSound = [screensRef = Ref(&screens)](const std::string& key) {
            if (BBScreens* s = screensRef.TryGet()) {
                s->PlaySound(key);
            }
        };
        // The view gets a copy of the same callback. Without a menu figure this block is skipped,
        // and neither the view's sound nor its menuCharacter is set here.
        view.playSound = menuCharacter->playSound;
        view.menuCharacter = Ref(menuCharacter);
    }
}

// A sequence's stage: its own camera, lensed as the game's, which its sequences move.
tivra::Camera* BuildStageCamera(tivra::SceneObject& stage, const char* name, const BBArenaParts& arena) {
    tivra::SceneObject* object = stage.CreateChild(name);
    auto* camera = object->AddComponent<tivra::Camera>();
    // The lens is copied once, at build time, so a later change to the game's camera has to be
    // made on the stage cameras too. Without a game camera the new one keeps its defaults.
    if (const tivra::Camera* main = arena.camera.TryGet()) {
        camera->projection = main->projection;
        camera->fieldOfView = main->fieldOfView;
        camera->nearPlane = main->nearPlane;
        camera->farPlane = main->farPlane;
        camera->background = main->background;
        camera->depth = main->depth;
    }
    auto* look = object->AddComponent<BBSequenceCamera>();
    look->camera = Ref(camera);
    look->resize = arena.camResize;
    return camera;
}

// Both stages share the arena's figures and its main camera, and each adds its own camera and
// timelines. The world gets a Ref to each controller.
void BuildSequences(tivra::Scene& scene, const BBArenaParts& arena, BBWorld& world, BBGameView& view) {
    // The start menu's: the opening sweep and the menu's loop, with the menu's figure.
    tivra::SceneObject* startStage = scene.CreateObject("StartMenuTimelines");
    auto* menu = startStage->AddComponent<StartMenuTimelineController>();
    menu->world = Ref(&world);
    menu->StartMenuCamera = Ref(BuildStageCamera(*startStage, "StartMenuCamera", arena));
    menu->MainCamera = arena.camera;
    menu->startTimeline = Ref(startStage->AddComponent<BBTimeline>());
    menu->loopTimeline = Ref(startStage->AddComponent<BBTimeline>());
    menu->startMenuCharacter = arena.menuShooter.root;
    menu->playerCharacter = arena.shooter.root;
    world.StartMenuTimelines = Ref(menu);
    // The end's: happy or sad, then its loop, with the end's figure (the menu's, stood where the shooter stood).
    tivra::SceneObject* endStage = scene.CreateObject("EndGameTimelines");
    auto* end = endStage->AddComponent<EndGameTimelineController>();
    end->world = Ref(&world);
    end->EndGameCamera = Ref(BuildStageCamera(*endStage, "EndGameCamera", arena));
    end->MainCamera = arena.camera;
    end->startTimeline_Happy = Ref(endStage->AddComponent<BBTimeline>());
    end->startTimeline_Sad = Ref(endStage->AddComponent<BBTimeline>());
    end->loopTimeline = Ref(endStage->AddComponent<BBTimeline>());
    end->endGameCharacter = arena.menuShooter.root;
    // Read from the view at this moment, so BuildMenuCharacter has to run before this function; in
    // the other order the end would have an empty Ref and no motion for its figure.
    end->endGameMotion = view.menuCharacter;
    end->playerCharacter = arena.shooter.root;
    // The end's stage starts switched off, and its camera with it; the start menu's stage is left
    // on.
    endStage->SetActive(false);
    world.EndGameTimelines = Ref(end);
}

// Returns the manager because its work is not finished here: the menu's badges are added to it
// once the start screen exists.
BBSkinManager* BuildSkins(tivra::SceneObject& court, const BBArenaParts& arena, BBWorld& world, BBGameView& view) {
    // The skin: the marks in the free-throw circle by the manager, the banner's and the arena's paint by followers.
    auto* skins = court.AddComponent<BBSkinManager>();
    skins->ZorwickObjects = arena.zwObjects;
    skins->PNObjects = arena.pnObjects;
    world.SkinManager = Ref(skins);
    auto* palette = court.AddComponent<BBArenaPalette>();
    palette->skins = Ref(skins);
    palette->view = Ref(&view);
    auto* bannerMarks = court.AddComponent<BBSkinObjectActive>();
    bannerMarks->skins = Ref(skins);
    bannerMarks->ZW_Objects = arena.zwBanner;
    bannerMarks->PN_Objects = arena.pnBanner;
    return skins;
}

void BuildEffects(tivra::SceneObject& court, const BBArenaParts& arena, BBWorld& world, const Ref<BBBallMgr>& balls,
                  BBGameView& view) {
    // The balls' trails and the sparks, glowing over the arena.
    tivra::SceneObject* effects = court.CreateChild("Effects");
    auto* effectsLook = effects->AddComponent<tivra::MeshRenderer>();
    effectsLook->mesh = std::make_shared<tivra::Mesh>();
    // Additive and unlit, the effects add their colour to what is behind them, so they neither
    // receive nor cast shadows. Both faces are drawn, so a trail seen from behind does not vanish.
    auto glow = tivra::LitMaterial::Make(Color::White());
    glow->unlit = true;
    glow->mode = tivra::SurfaceMode::Additive;
    glow->doubleSided = true;
    glow->receiveShadows = false;
    effectsLook->material = glow;
    effectsLook->castShadows = false;
    auto* vfx = effects->AddComponent<BBVFXMgr>();
    vfx->world = Ref(&world);
    vfx->balls = balls;
    vfx->renderer = Ref(effectsLook);
    vfx->handPoint = [viewRef = Ref(&view)] { return viewRef ? viewRef->HandPoint() : tivra::Vec3(0, 1.5f, 0); };
    // A new ball of the infinite rack comes into its place in a burst of the rack's blue.
    view.rackView.refillEffect = [vfxRef = Ref(vfx)](tivra::Vec3 at) {
        if (BBVFXMgr* v = vfxRef.TryGet()) {
            v->TriggerOneShot(at, Color::Hex(0x6fd6ff));
        }
    };
    // Finds the first rack ball whose holder is shown. The holder is tested and not the regular
    // look, so a ball that wears another look still counts, while one under a hidden parent is
    // passed over. The list is copied into the callback; with no ball shown the answer is a fixed
    // point.
    vfx->rackBallPoint = [rackBalls = arena.rackBalls]() {
        for (const BBBallLooks& looks : rackBalls) {
            const tivra::SceneObject* holder = looks.regular ? looks.regular->Parent() : nullptr;
            if (holder && holder->ActiveInHierarchy()) {
                return holder->Position();
            }
        }
        return tivra::Vec3(0, 1, -5);
    };
}

// The jersey camera's picture over the rack's side, from the shooter's chest; the world puts it on air.
void BuildJerseyCam(tivra::SceneObject& court, Ui canvas, const BBArenaParts& arena, BBWorld& world, BBGameView& view) {
    const tivra::Camera* main = arena.camera.TryGet();
    // The jersey camera is built from the game's camera, so without one the whole part is left out
    // and world.JerseyCam stays unset here.
    if (!main) {
        return;
    }
    BBJerseyCam* cam = BBJerseyCam::Build(court, *main);
    // The frame round the picture and its caption with the on-air dot; the picture itself shows through.
    tivra::Ui frame = canvas.Child("JerseyCamFrame");
    tivra::RectTransform& rt = frame.Rect();
    rt.sizeDelta = {8, 8};
    rt.anchoredPosition = {0, 0};
    frame.Object()->AddComponent<tivra::CanvasGroup>()->blocksRaycasts = false;
    frame
        .Box({.top = Color(0, 0, 0, 0),
              .bottom = Color(0, 0, 0, 0),
              .radius = 6,
              .borderWidth = 4,
              .border = Color(1, 0.84f, 0.45f, 0.9f),
              .shadow = true})
        ->raycastTarget = false;
    tivra::Ui caption = frame.Child("Caption");
    caption.At({0, 1}, {0, 6}, {150, 26});
    caption.Rect().pivot = {0, 0};
    caption.Box({.top = Color(0.24f, 0.12f, 0.4f, 0.92f), .bottom = Color(0.09f, 0.05f, 0.18f, 0.92f), .radius = 8})
        ->raycastTarget = false;
    tivra::Ui dot = caption.Child("OnAir");
    dot.At({0, 0.5f}, {14, 0}, {10, 10});
    dot.Box({.top = Color::Hex(0xff4a4a), .bottom = Color::Hex(0xd11f1f), .radius = 5})->raycastTarget = false;
    tivra::Ui text = caption.Child("Text");
    text.Rect().Stretch(26, 0, 6, 0);
    Tivra3PrimeCommon::TextLabel(text, "Label", "JERSEY CAM", 15, Color::White(), tivra::TextAlign::Left);
    cam->frame = Ref(frame.Object());
    cam->Show(false);
    cam->chest = [v = Ref(&view)] {
        const BBGameView* gv = v.TryGet();
        const tivra::SceneObject* hop = gv ? gv->parts.shooter.hop.TryGet() : nullptr;
        const tivra::SceneObject* root = gv ? gv->parts.shooter.root.TryGet() : nullptr;
        // The offset, 1.45 up and 0.32 along the local z axis, is turned by the root's rotation,
        // so the point keeps its place on the body whichever way the shooter faces. The position
        // itself comes from the hop object. If either object is missing, a fixed point stands in.
        return hop && root ? hop->Position() + root->Rotation() * tivra::Vec3(0, 1.45f, 0.32f)
                           : tivra::Vec3(0, 1.45f, -5);
    };
    cam->rackOnLeft = [w = Ref(&world)] {
        const BBWorld* bw = w.TryGet();
        // Looked up on each call, because the current spot changes during a game. With no game or
        // no spot the answer is false.
        const BBStartPoint* spot = bw && bw->GameController ? bw->GameController->CurrentStartPoint() : nullptr;
        return spot && spot->IsRackOnLeft;
    };
    world.JerseyCam = Ref(cam);
}

void BuildLensFlares(Ui canvas, const BBArenaParts& arena, BBScreens& screens) {
    // The rafter lamps' glare, under everything of the interface.
    Ui flares = canvas.Child("LensFlares");
    flares.Rect().Stretch();
    flares.Object()->AddComponent<tivra::CanvasGroup>()->blocksRaycasts = false;
    for (const tivra::Vec3& lamp : arena.flareSources) {
        BBLensFlare* flare = BBLensFlare::Build(flares, lamp, Color::Hex(0xfff0c8));
        flare->camera = arena.camera;
        // Taken from the screens, so screens.canvas must be set before this function runs;
        // otherwise each flare would get an empty Ref.
        flare->canvas = screens.canvas;
    }
    // One root holds all the flares, so switching that object off hides them together. The debug
    // menu later takes this same list.
    screens.lensFlareRoots = {Ref(flares.Object())};
}

void BuildFlyoffs(Ui canvas, BBScreens& screens) {
    // The points on their way to the score, over the HUD.
    Ui flyLayer = canvas.Child("Flyoffs");
    flyLayer.Rect().Stretch();
    auto* flyoffs = flyLayer.Object()->AddComponent<FlyoffMgr>();
    flyoffs->manager = Ref(flyLayer.Object()->AddComponent<Tivra3PrimeCommon::FlyoffManager>());
    flyoffs->Configure();
    flyoffs->manager->playSound = [screensRef = Ref(&screens)](const std::string& key) {
        if (BBScreens* s = screensRef.TryGet()) {
            s->PlaySound(key);
        }
    };
    // Makes a function that finds the middle of one of the screens' anchors. It keeps a pointer to
    // the member and not the anchor's present value, so an anchor that is set or replaced later is
    // still found. A missing anchor, rectangle or canvas gives the fixed point.
    auto anchorPoint = [screensRef = Ref(&screens)](Ref<tivra::SceneObject> BBScreens::* anchor) {
        return [screensRef, anchor] {
            BBScreens* s = screensRef.TryGet();
            const tivra::SceneObject* a = s ? (s->*anchor).TryGet() : nullptr;
            const tivra::Canvas* c = s ? s->canvas.TryGet() : nullptr;
            const auto* rt = a ? a->GetComponent<tivra::RectTransform>() : nullptr;
            if (!rt || !c) {
                return tivra::Vec2(440, 1090);
            }
            const tivra::RectF r = rt->ScreenRect();
            // Takes the middle of the rectangle and divides by the canvas scale to get from screen
            // to canvas units: x 600 and width 120 at scale 2 give (600 + 60) / 2 = 330.
            return tivra::Vec2((r.x + r.width / 2) / c->ScaleFactor(), (r.y + r.height / 2) / c->ScaleFactor());
        };
    };
    flyoffs->scoreTarget = anchorPoint(&BBScreens::scoreAnchor);
    flyoffs->powerupTarget = anchorPoint(&BBScreens::powerupAnchor);
    flyoffs->logError = [](const std::string& message) { tivra::Log::Error(message); };
    screens.flyoffMgr = Ref(flyoffs);
    // The callouts must already be on the screens, which is why the scene builds the HUD first.
    // Without them the points still get their targets, but no callout is tied to the flyoffs.
    if (HUDCalloutController* callouts = screens.calloutController.TryGet()) {
        callouts->flyoffs = Ref(flyoffs);
        callouts->canvasPoint = [screensRef = Ref(&screens)](const tivra::SceneObject& holder) {
            BBScreens* s = screensRef.TryGet();
            const tivra::Canvas* c = s ? s->canvas.TryGet() : nullptr;
            const auto* rt = holder.GetComponent<tivra::RectTransform>();
            // A holder without a rectangle, or a lost canvas, gives this fixed point; otherwise
            // the sum is the same as for the anchors above.
            if (!rt || !c) {
                return tivra::Vec2(270, 700);
            }
            const tivra::RectF r = rt->ScreenRect();
            return tivra::Vec2((r.x + r.width / 2) / c->ScaleFactor(), (r.y + r.height / 2) / c->ScaleFactor());
        };
    }
}

void BuildCrowdAudio(BBScreens& screens) {
    // The crowd's murmur, cheers and groans.
    auto* crowd = screens.Owner().AddComponent<CrowdAudioMgr>();
    crowd->playSound = [screensRef = Ref(&screens)](const std::string& key) {
        if (BBScreens* s = screensRef.TryGet()) {
            s->PlaySound(key);
        }
    };
    crowd->loopClip = [](const std::string& key) -> std::shared_ptr<const tivra::AudioClip> {
        const std::string name = SoundFor(key);
        auto bundle = tivra::Bundles::Find(kBundle);
        // Three things can be lacking: a name for the key, the bundle, or the sound in it. Each
        // ends in null here, before Get is asked for a sound that the bundle does not have.
        if (name.empty() || !bundle || !bundle->HasSound(name)) {
            return nullptr;
        }
        return bundle->Get(tivra::SoundId{kBundle, name});
    };
    // Read on each call, so a move of the volume slider reaches the crowd without setting anything
    // again.
    crowd->effectsVolume = [] { return Tivra3PrimeCommon::SoundPlayer::SoundVolume; };
    screens.crowdAudio = Ref(crowd);
}

void BuildTooltips(Ui canvas, const BBArenaParts& arena, BBScreens& screens, TivProto::PoolsManager& pools) {
    // The hint bubbles, over the HUD and through to the court: a tip never takes a touch.
    Ui tips = canvas.Child("Tooltips");
    tips.Rect().Stretch();
    auto* hints = tips.Object()->AddComponent<Tivra3PrimeCommon::HintFXManager>();
    // A recipe and not a finished tip: the function builds one under whatever parent it is given,
    // and clears the touch targets as part of the building, so nothing has to be done to a tip
    // afterwards.
    hints->template_ToolTip = TivProto::MakePrefab("ToolTip", [cam = arena.camera](tivra::SceneObject* parent) {
        tivra::SceneObject* tip = Tivra3PrimeCommon::BuildToolTip(parent, {.closeButton = false}, cam);
        for (tivra::Graphic* graphic : tip->GetComponentsInChildren<tivra::Graphic>(true)) {
            graphic->raycastTarget = false;
        }
        return tip;
    });
    hints->pools = Ref(&pools);
    screens.hintFX = Ref(hints);
}

}  // namespace

// The steps lean on one another: the arena's parts are filled before the view takes them, the view
// exists before the steps that receive it, and the canvas exists before the interface is put on
// it. Check what a step reads before moving it.
void BuildBasketballScene(tivra::Scene& scene) {
    // The shared screens' pictures (the end card's sparkles, the pager's pips) come from the game's bundle.
    Tivra3PrimeCommon::ArtLibrary::Configure(kBundle, 0.01f);
    tivra::Theme& theme = Tivra3PrimeCommon::ApplyCardTheme(
        {.top = Color::Hex(0x4a2a7a), .bottom = Color::Hex(0x1c0f36), .border = Color(1, 0.84f, 0.45f, 0.55f)});
    // ApplyCardTheme returns a reference, so this changes the theme itself and not a copy.
    theme.backdrop = Color(0.04f, 0.02f, 0.1f, 0.7f);
    // The physics world is reached through one global Get and can still hold what an earlier scene
    // left. It is cleared before the court's settings and bodies go in; a reset after them could
    // wipe what was just set.
    tivra::PhysicsWorld::Get().Reset();
    ConfigureCourtPhysics();
    const auto parts = Tivra3PrimeCommon::BuildCardSceneRoot<BBWorld, BBScreens>(scene, "Basketball", kBundle);
    BBWorld* world = parts.world;
    BBScreens* screens = parts.screens;
    screens->world = Ref(world);
    screens->sound = Ref(parts.sound);
    world->presentation = screens;

    BBArenaParts arena;
    BuildArenaView(scene, arena);
    tivra::SceneObject* court = scene.CreateObject("Arena");
    BuildArenaCourt(*court, arena);
    const BBHoopBuild hoop = BuildHoopPhysics(*court);
    Ref<BBBallMgr> balls = BuildBalls(*court, 3);
    balls->basket = hoop.basket;
    // The balls' knocks on the board, the rim and the floor, the swish and the make, and the roar of a hot ball.
    balls->playSound = [screensRef = Ref(screens)](const std::string& key) {
        if (BBScreens* s = screensRef.TryGet()) {
            s->PlaySound(key);
        }
    };
    // Looks are added in the order of the balls, so the two lists match index by index. If there
    // is a net, it is told of each ball here, and a ball made later would need the same two steps.
    for (const auto& ball : balls->Balls) {
        arena.ballLooks.push_back(DressBall(ball->Owner()));
        if (BBHoopNet* net = arena.hoopNet.TryGet()) {
            net->RegisterBall(*ball);
        }
    }
    BuildShooterAndRack(*court, arena, BBDataLocker::kMaxBallsPerRack);
    BuildArenaReactions(*court, arena, *world, *screens);
    auto* view = court->AddComponent<BBGameView>();
    view->world = Ref(world);
    view->balls = balls;
    // This is a copy, so what the view needs from `arena` has to be filled in before this line; a
    // part added later would not reach the view.
    view->parts = arena;
    world->BallMgr = balls;
    world->view = Ref(view);
    BuildMenuCharacter(arena, *screens, *view);
    BuildSequences(scene, arena, *world, *view);
    BBSkinManager* skins = BuildSkins(*court, arena, *world, *view);
    BuildEffects(*court, arena, *world, balls, *view);
    screens->view = Ref(view);
    WireGame(*world, balls, Ref(view));

    Ui canvas = Ui::Screen(scene, "Canvas");
    screens->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    // Later children of the canvas are drawn over earlier ones, so the order of the calls from
    // here on is the order of the layers, with the flares at the bottom and the wait wheel over
    // the end screen.
    BuildLensFlares(canvas, arena, *screens);
    BuildHud(canvas, *screens);
    BuildJerseyCam(*court, canvas, arena, *world, *view);
    BuildFlyoffs(canvas, *screens);
    BuildCrowdAudio(*screens);
    BuildTooltips(canvas, arena, *screens, *parts.pools);
    BuildStartScreen(canvas, *screens);
    // Each skin's badge on the menu is drawn only in its skin.
    if (BBStartLogo* logo = screens->startLogo.TryGet()) {
        // Finds the picture of the child named "Badge" under a logo's holder. A missing holder,
        // child or picture gives an empty Ref, so each skin's list still has one entry.
        const auto badge = [](const Ref<tivra::SceneObject>& holder) {
            tivra::SceneObject* b = holder ? holder->Find("Badge") : nullptr;
            return Ref<tivra::Component>(b ? b->GetComponent<tivra::Image>() : nullptr);
        };
        skins->ZorwickSpriteRenderer = {badge(logo->_zwLogoAnimCon)};
        skins->PNSpriteRenderer = {badge(logo->_pnLogoAnimCon)};
    }
    // Over the court and the menu, under the popups and the wait wheel; it never takes a touch.
    screens->blackOut = Ref(BBBlackOut::Build(canvas));
    screens->blackOut->cg_BlackOut->blocksRaycasts = false;
    screens->blackOut->cg_BlackOut->interactable = false;
    screens->pager = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(canvas));
    screens->BuildRulesPages(0);
    BuildSettings(canvas, *screens, *world);
    BuildEndScreen(canvas, *screens);
    screens->loading = Ref(Tivra3PrimeCommon::LoadingIcon::Build(canvas));
    // The tester's overlay, only under its runtime setting.
    if (PerformanceDebugMenu* debug = PerformanceDebugMenu::Build(canvas)) {
        world->debugMenuSpawner = Ref<TivProto::DebugMenuSpawner>(debug->Owner().AddComponent<BBallDebugMenuSpawner>());
        // Asks the world for its present game each time, and gives an empty text between games.
        debug->channelsText = [worldRef = Ref(world)]() -> std::string {
            BBWorld* w = worldRef.TryGet();
            return w && w->GameController ? w->GameController->excitement.DebugText() : std::string();
        };
        // The light is found by its name, so renaming "Arena Key Light" where it is made would
        // leave this list with one empty Ref and no error.
        debug->realtimeLights = {
            Ref(scene.Find("Arena Key Light") ? scene.Find("Arena Key Light")->GetComponent<tivra::Light>() : nullptr)};
        debug->crowdLightRoots = arena.standLights;
        // The stand lamps and the flash lights go into one list, so the debug menu handles them as
        // a single group.
        debug->crowdLightRoots.insert(debug->crowdLightRoots.end(), arena.flashLights.begin(), arena.flashLights.end());
        debug->crowdCardRoots = arena.crowd;
        debug->lensFlareRoots = screens->lensFlareRoots;
    }
}

}  // namespace Tivra3PrimeBasketball
