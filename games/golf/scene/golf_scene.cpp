#include "games/golf/scene/golf_scene.h"

#include "engine/gfx/camera.h"
#include "engine/render3d/blob_shadow.h"
#include "engine/render3d/camera_rig.h"
#include "engine/render3d/light.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/render_quality.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "framework/content/video_preload_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/payout_display.h"
#include "games/common/world/mesh_warm_up.h"
#include "games/golf/flow/golf_local_storage.h"
#include "games/golf/presentation/aim_indicator.h"
#include "games/golf/presentation/ball_trail.h"
#include "games/golf/presentation/biome_view.h"
#include "games/golf/presentation/cinema_rigs.h"
#include "games/golf/presentation/cloud_shadows.h"
#include "games/golf/presentation/club.h"
#include "games/golf/presentation/course_dressing.h"
#include "games/golf/presentation/course_view.h"
#include "games/golf/presentation/flag_view.h"
#include "games/golf/presentation/golf_camera.h"
#include "games/golf/presentation/golf_effects.h"
#include "games/golf/presentation/golf_meshes.h"
#include "games/golf/presentation/golf_sounds.h"
#include "games/golf/presentation/golfer.h"
#include "games/golf/presentation/target_view.h"
#include "games/golf/presentation/terrain_tiles.h"
#include "games/golf/presentation/wind_view.h"
#include "games/golf/scene/planning_input.h"
#include "games/golf/ui/aim_point_indicator.h"
#include "games/golf/ui/aim_touch.h"
#include "games/golf/ui/execute_hud.h"
#include "games/golf/ui/golf_callouts.h"
#include "games/golf/ui/golf_hints.h"
#include "games/golf/ui/golf_screens.h"
#include "games/golf/ui/overpull_ring.h"
#include "games/golf/ui/payout_meter.h"
#include "games/golf/ui/play_sound_intro.h"
#include "games/golf/ui/stance_slider.h"
#include "games/golf/ui/start_screen.h"
#include "games/golf/ui/world_plates.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {
namespace {

namespace kit = tivra::meshkit;
using tivra::Color;
using tivra::Ref;

tivra::SceneObject* Solid(tivra::SceneObject* parent, const std::string& name, tivra::MeshPtr mesh, Color color,
                          float roughness = 0.8f) {
    return MeshChild(*parent, name, std::move(mesh), tivra::LitMaterial::Make(color, roughness));
}

void BuildCourse(tivra::Scene& scene, CourseView& view) {
    tivra::SceneObject* course = scene.CreateObject("Course");
    // The hole's own objects, shown or hidden together; the ball and the golfer stand beside them.
    tivra::SceneObject* holeRoot = course->CreateChild("Hole");
    view.holeRoot = Ref(holeRoot);
    // A soft fill over the hole for looking at it on its own while it is made; the round switches it off.
    tivra::SceneObject* fill = holeRoot->CreateChild("EditorOnlyLight");
    fill->SetLocalPosition({0, 60, 0});
    auto* fillLight = fill->AddComponent<tivra::Light>();
    fillLight->type = tivra::Light::Type::Point;
    fillLight->range = 200;
    fillLight->intensity = 0.4f;
    view.editorOnlyLight = Ref(fill);
    tivra::SceneObject* terrain = Solid(holeRoot, "Terrain", kit::Plane({1, 1}), Color::White(), 0.95f);
    terrain->GetComponent<tivra::MeshRenderer>()->castShadows = false;
    // Its colours are its vertices' alone: no picture to read at each of its many pixels.
    terrain->GetComponent<tivra::MeshRenderer>()->material->untexturedProgram = true;
    // Dull, its colours on a 4 m grid: its diffuse light from the vertices too, what changes with the eye and the
    // shadows at every pixel.
    terrain->GetComponent<tivra::MeshRenderer>()->material->vertexDiffuse = true;
    terrain->AddComponent<TerrainTiles>();
    view.terrain = Ref(terrain);
    tivra::SceneObject* water =
        Solid(holeRoot, "Water", kit::Plane({700, 700}, 4, 4), Color::Hex(0x2f7fb8, 0.82f), 0.15f);
    auto* waterRenderer = water->GetComponent<tivra::MeshRenderer>();
    waterRenderer->material->mode = tivra::SurfaceMode::Transparent;
    // Clear at the shore, deepening over the first metre and a half (read from the camera's kept depth).
    waterRenderer->material->depthFade = 1.5f;
    waterRenderer->castShadows = false;
    view.water = Ref(water);
    view.trees = Ref(Solid(holeRoot, "Trees", kit::Sphere(0.01f, 4, 2), Color::White(), 0.9f));
    tivra::SceneObject* xray =
        Solid(holeRoot, "XRayTrees", kit::Sphere(0.01f, 4, 2), Color::Hex(0xffffff, 0.28f), 0.9f);
    xray->GetComponent<tivra::MeshRenderer>()->material->mode = tivra::SurfaceMode::Transparent;
    xray->GetComponent<tivra::MeshRenderer>()->castShadows = false;
    view.xrayTrees = Ref(xray);
    tivra::SceneObject* bounds = Solid(holeRoot, "Bounds", kit::Sphere(0.01f, 4, 2), Color::Hex(0xf4f4f4), 0.6f);
    bounds->GetComponent<tivra::MeshRenderer>()->castShadows = false;
    view.bounds = Ref(bounds);
    tivra::SceneObject* cartPaths = Solid(holeRoot, "CartPaths", kit::Sphere(0.001f, 4, 2), Color::Hex(0x9a9384), 1.0f);
    cartPaths->GetComponent<tivra::MeshRenderer>()->castShadows = false;
    cartPaths->GetComponent<tivra::MeshRenderer>()->material->doubleSided = true;
    cartPaths->GetComponent<tivra::MeshRenderer>()->material->rim = 0;
    view.cartPaths = Ref(cartPaths);
    tivra::SceneObject* flag = holeRoot->CreateChild("Flag");
    Solid(flag, "Pole", kit::Cylinder(0.02f, 2.3f, 8), Color::Hex(0xf4f4f4), 0.4f)
        ->SetLocalPosition({0, FlagView::kPoleMiddle, 0});
    // The cloth hangs from a pivot on the pole, so that it swings about the pole in the wind.
    tivra::SceneObject* clothPivot = flag->CreateChild("ClothPivot");
    clothPivot->SetLocalPosition({0, FlagView::kClothHeight, 0});
    Solid(clothPivot, "Cloth", kit::RoundedBox({0.62f, 0.4f, 0.02f}, 0.01f), Color::Hex(0xe8413c))
        ->SetLocalPosition({0.32f, 0, 0});
    view.flag = Ref(flag);
    // The cup: its textured square laid on the green and the liner under it (both built for each pin), and the hole
    // cut through the ground above the liner.
    tivra::SceneObject* cup = Solid(holeRoot, "Cup", kit::Cylinder(0.108f, 0.01f, 24), Color::White(), 0.9f);
    auto* cupRenderer = cup->GetComponent<tivra::MeshRenderer>();
    cupRenderer->castShadows = false;
    cupRenderer->material->texture = FlagView::CupTexture();
    cupRenderer->material->mode = tivra::SurfaceMode::Transparent;
    view.cup = Ref(cup);
    tivra::SceneObject* liner = Solid(cup, "CupLiner", kit::Sphere(0.001f, 4, 2), Color::White(), 1.0f);
    auto* linerRenderer = liner->GetComponent<tivra::MeshRenderer>();
    linerRenderer->castShadows = false;
    linerRenderer->material->doubleSided = true;
    linerRenderer->material->rim = 0;
    view.cupLiner = Ref(liner);
    cup->AddComponent<HolePositionToMat>()->terrainMat = terrain->GetComponent<tivra::MeshRenderer>()->material;
    // The ball at twice its physical radius, so that it reads on a phone.
    tivra::SceneObject* ball =
        Solid(course, "Ball", kit::Sphere(GolfPhysics::kBallRadiusDisplay * 2, 16, 10), Color::White(), 0.35f);
    ball->AddComponent<tivra::BlobShadow>();
    view.ball = Ref(ball);
    view.trail = Ref(BallTrail::Build(*course));
    view.trail->world = view.world;
    // The golfer's characters are made once the skin is known.
    tivra::SceneObject* golfer = course->CreateChild("Golfer");
    golfer->AddComponent<Golfer>();
    view.golfer = Ref(golfer);
}

void BuildAimIndicator(tivra::Scene& scene, GWorld& world) {
    tivra::SceneObject* object = scene.CreateObject("AimIndicator");
    auto* aim = object->AddComponent<AimIndicator>();
    aim->world = Ref(&world);
    auto glow = [](tivra::SceneObject* o, Color color) {
        auto* renderer = o->GetComponent<tivra::MeshRenderer>();
        renderer->material->unlit = true;
        renderer->material->mode = tivra::SurfaceMode::Transparent;
        renderer->castShadows = false;
        renderer->material->baseColor = color;
    };
    tivra::SceneObject* ring = Solid(object, "AimRing", kit::Torus(1.5f, 0.12f, 40, 8), Color::White());
    glow(ring, Color(1, 1, 1, 0.9f));
    aim->ring = Ref(ring);
    tivra::SceneObject* flight = Solid(object, "FlightLine", kit::Sphere(0.001f, 4, 2), Color::White());
    glow(flight, Color(1, 1, 1, 0.75f));
    aim->flight = Ref(flight);
    tivra::SceneObject* roll = Solid(object, "RollLine", kit::Sphere(0.001f, 4, 2), Color::White());
    glow(roll, Color::Hex(0xffe066, 0.8f));
    aim->roll = Ref(roll);
}

// What the scene's builders make and later wire together; all of it lives in the scene being built.
struct GolfSceneParts {
    GWorld* world = nullptr;
    Tivra3PrimeCommon::SoundPlayer* soundPlayer = nullptr;
    tivra::Environment* environment = nullptr;
    tivra::SceneObject* lightParent = nullptr;
    tivra::Light* sun = nullptr;
    tivra::Light* moon = nullptr;
    CourseView* view = nullptr;
    AimPointIndicator* aimMarks = nullptr;
    TargetView* targets = nullptr;
    VFXMgr* effects = nullptr;
    BiomeMgr* biomes = nullptr;
    FlagView* flagWind = nullptr;
    WindScript* wind = nullptr;
    TeeMarkers* teeMarkers = nullptr;
    BirdParticleController* birds = nullptr;
    DayNightController* dayNight = nullptr;
    tivra::Camera* camera = nullptr;
    GolfCamera* golfCamera = nullptr;
    CinemaRigWrapper* cinematics = nullptr;
    GolfScreens* screens = nullptr;
};

// In the tropics the flag flies a sunny yellow and the golfer wears a straw-coloured cap.
void RemapTropical(const Ref<BiomeMgr>& biomes, tivra::SceneObject* object, Color tropical) {
    auto* renderer = object ? object->GetComponent<tivra::MeshRenderer>() : nullptr;
    BiomeMgr* manager = biomes.TryGet();
    if (!renderer || !manager) {
        return;
    }
    auto* remapper = object->AddComponent<BiomeMaterialRemapper>();
    remapper->tropicalMaterialRemaps.push_back({renderer->material, tivra::LitMaterial::Make(tropical, 0.8f)});
    remapper->Bind(*manager);
}

void BuildWorldAndSound(tivra::Scene& scene, GolfSceneParts& parts) {
    Tivra3PrimeCommon::ArtLibrary::Configure(kGolfBundle, 0.01f);
    tivra::SceneObject* root = scene.CreateObject("GolfGame");
    // Prepares the rules pages' clips of the entry's mode as the assets come, and only those; play releases them.
    root->CreateChild("VideoPreloader")->AddComponent<TivProto::VideoPreloadManager>()->legacyHandling = false;
    parts.world = root->AddComponent<GWorld>();
    parts.soundPlayer = root->CreateChild("Sound")->AddComponent<Tivra3PrimeCommon::SoundPlayer>();
    parts.soundPlayer->bundle = kGolfBundle;
    auto* sounds = root->CreateChild("GolfSounds")->AddComponent<GolfSounds>();
    sounds->player = Ref(parts.soundPlayer);
    sounds->world = Ref(parts.world);
}

void BuildSkyAndLights(tivra::Scene& scene, GolfSceneParts& parts) {
    tivra::SceneObject* sky = scene.CreateObject("Sky");
    auto* environment = sky->AddComponent<tivra::Environment>();
    environment->skyTop = Color::Hex(0x3d7fd0);
    environment->skyHorizon = Color::Hex(0xd8ecff);
    environment->skyBottom = Color::Hex(0x6f8a5a);
    environment->skyLight = Color::Hex(0xd6e8ff);
    environment->groundLight = Color::Hex(0x4d6a3a);
    environment->fogColor = Color::Hex(0xcfe4f7);
    environment->fogStart = 220;
    environment->fogEnd = 900;
    parts.environment = environment;
    // The trees cast their shadows all the way down the hole, as far as the fog lets the camera see.
    tivra::RenderQuality quality = tivra::RenderQuality::Current();
    quality.shadowDistance = environment->fogEnd;
    tivra::RenderQuality::Set(quality);
    // The sun and the moon turn together through the day; at noon the sun stands where it is set here.
    tivra::SceneObject* lightParent = scene.CreateObject("LightParent");
    lightParent->SetRotation(glm::quat(glm::radians(tivra::Vec3(0, 0, 270))));
    tivra::SceneObject* sun = scene.CreateObject("Sun");
    sun->SetRotation(glm::quat(glm::radians(tivra::Vec3(52, 35, 0))));
    sun->SetParent(lightParent, true);
    auto* light = sun->AddComponent<tivra::Light>();
    light->color = Color::Hex(0xfff3de);
    light->intensity = 1.05f;
    // The still casters' depth (the trees, the flag's pole) is made with the map in the load, not in a frame of the
    // start screen.
    light->stillCastersMapEarly = true;
    tivra::SceneObject* moonObject = scene.CreateObject("Moon");
    moonObject->SetRotation(glm::quat(glm::radians(tivra::Vec3(40, 215, 0))));
    moonObject->SetParent(lightParent, true);
    auto* moon = moonObject->AddComponent<tivra::Light>();
    moon->color = Color::Hex(0x9fb4e8);
    moon->intensity = 0.35f;
    moonObject->SetActive(false);
    parts.lightParent = lightParent;
    parts.sun = light;
    parts.moon = moon;
}

void BuildCourseViews(tivra::Scene& scene, GolfSceneParts& parts) {
    GWorld* world = parts.world;
    auto* view = scene.CreateObject("CourseView")->AddComponent<CourseView>();
    view->world = Ref(world);
    view->environment = Ref(parts.environment);
    BuildCourse(scene, *view);
    BuildAimIndicator(scene, *world);
    parts.view = view;
    parts.aimMarks = AimPointIndicator::Build(scene, *world);
    parts.targets = scene.CreateObject("Targets")->AddComponent<TargetView>();
    parts.targets->world = Ref(world);
    parts.effects = scene.CreateObject("VFXMgr")->AddComponent<VFXMgr>();
    parts.effects->world = Ref(world);
    parts.effects->player = Ref(parts.soundPlayer);
    auto* biomes = scene.CreateObject("BiomeMgr")->AddComponent<BiomeMgr>();
    biomes->world = Ref(world);
    biomes->hub = world->delegates;
    biomes->environment = Ref(parts.environment);
    biomes->water = view->water;
    biomes->bundle = kGolfBundle;
    parts.biomes = biomes;
    RemapTropical(Ref(biomes), view->flag.TryGet() ? view->flag->FindDeep("Cloth") : nullptr, Color::Hex(0xffc21a));
    auto* flagWind = scene.CreateObject("FlagWind")->AddComponent<FlagView>();
    flagWind->world = Ref(world);
    flagWind->flag = view->flag;
    flagWind->cloth = Ref(view->flag.TryGet() ? view->flag->FindDeep("ClothPivot") : nullptr);
    flagWind->pole = Ref(view->flag.TryGet() ? view->flag->FindDeep("Pole") : nullptr);
    flagWind->bundle = kGolfBundle;
    parts.flagWind = flagWind;
    parts.wind = scene.CreateObject("Wind")->AddComponent<WindScript>();
    parts.wind->world = Ref(world);
    parts.wind->bundle = kGolfBundle;
}

void BuildDressing(tivra::Scene& scene, GolfSceneParts& parts) {
    tivra::SceneObject* dressing = scene.CreateObject("Dressing");
    parts.teeMarkers = TeeMarkers::Build(*dressing);
    parts.birds = BirdParticleController::Build(*dressing);
    auto* dayNight = dressing->AddComponent<DayNightController>();
    dayNight->WindDirrection = Ref(parts.wind);
    dayNight->LightParent = Ref(parts.lightParent);
    dayNight->SunLight = Ref(parts.sun);
    dayNight->MoonLight = Ref(parts.moon);
    dayNight->environment = Ref(parts.environment);
    // Until the first hole brings its biome, the day's sky is the one the scene starts with.
    dayNight->SkyColorDay = parts.environment->skyTop;
    dayNight->GroundColorDay = parts.environment->groundLight;
    dayNight->FogColorDay = parts.environment->fogColor;
    // Under rain the sun is veiled and the sky and the ground go grey.
    dayNight->DaySunColorInRain = Color::Hex(0xb9c3cf);
    dayNight->AfternoonSunColorInRain = Color::Hex(0xa9aab4);
    dayNight->MoonLightColorInRain = Color::Hex(0x7c879e);
    dayNight->SkyColorDayInRain = Color::Hex(0x7a8794);
    dayNight->GroundColorDayInRain = Color::Hex(0x44523d);
    // Fair-weather clouds over a third of the sky, warmer underneath toward the afternoon; under rain a grey
    // overcast closes most of it.
    dayNight->CloudeDay = Color(1, 1, 1, 0.36f);
    dayNight->CloudeShadowDay = Color::Hex(0xb4bfd0);
    dayNight->CloudeShadowAfternoon = Color::Hex(0xc2aea6);
    dayNight->CloudeColorNight = Color::Hex(0x3a4258);
    dayNight->CloudeShadowColorNight = Color::Hex(0x1c2130);
    dayNight->CloudeDayInRain = Color(0.66f, 0.69f, 0.73f, 0.82f);
    dayNight->CloudeShadowDayInRain = Color::Hex(0x5d6570);
    dayNight->CloudeShadowAfternoonInRain = Color::Hex(0x5a5d66);
    dayNight->CloudeColorNightInRain = Color::Hex(0x2b303a);
    dayNight->CloudeShadowColorNightInRain = Color::Hex(0x161a20);
    parts.biomes->hub->biomeChanged.Subscribe([dn = Ref(dayNight)](const BiomeTuning& biome) {
        if (DayNightController* d = dn.TryGet()) {
            d->OnBiomeChanged(biome);
        }
    });
    parts.dayNight = dayNight;
    auto* clouds = dressing->AddComponent<CloudShadows>();
    clouds->wind = Ref(parts.wind);
    // Light shadows: the course's paint still reads through them.
    parts.wind->shadowPower = 0.35f;
    clouds->terrain = parts.view->terrain;
}

void BuildMainCamera(tivra::Scene& scene, GolfSceneParts& parts) {
    tivra::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    parts.flagWind->camera = Ref(cameraObject);
    parts.effects->camera = Ref(cameraObject);
    if (BallTrail* trail = parts.view->trail.TryGet()) {
        trail->camera = Ref(cameraObject);
    }
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Perspective;
    camera->fieldOfView = 50;
    camera->nearPlane = 0.1f;
    camera->farPlane = 1500;
    camera->background = Color::Hex(0xd8ecff);
    // Rain falls in two sheets before the camera, shown only when the day brings rain.
    for (const char* name : {"Rain", "Rain2"}) {
        std::vector<kit::Part> streaks;
        for (int i = 0; i < 60; ++i) {
            const float x = float((i * 37) % 23) - 11, z = 3 + float((i * 53) % 19), y = float((i * 29) % 11) - 5;
            streaks.push_back({kit::Cylinder(0.008f, 0.7f, 4), kit::Place({x * (name[4] ? 0.7f : 1.0f), y, z})});
        }
        tivra::SceneObject* rain = Solid(cameraObject, name, kit::Merge(streaks), Color::Hex(0xcfdcea, 0.5f), 0.2f);
        rain->GetComponent<tivra::MeshRenderer>()->material->mode = tivra::SurfaceMode::Transparent;
        rain->GetComponent<tivra::MeshRenderer>()->castShadows = false;
        rain->SetActive(false);
        (name[4] ? parts.dayNight->rainParticle2 : parts.dayNight->rainParticle) = Ref(rain);
    }
    auto* rig = cameraObject->AddComponent<tivra::CameraRig>();
    auto* golfCamera = cameraObject->AddComponent<GolfCamera>();
    golfCamera->world = Ref(parts.world);
    golfCamera->rig = Ref(rig);
    golfCamera->camera = Ref(camera);
    cameraObject->AddComponent<CamDepthEnable>()->cam = Ref(camera);
    cameraObject->AddComponent<Tivra3PrimeCommon::MeshWarmUp>()->camera = Ref(camera);
    parts.camera = camera;
    parts.golfCamera = golfCamera;

    // The cinematic rigs, lent the main camera while they play.
    auto* cinematics = scene.CreateObject("CinemaRigs")->AddComponent<CinemaRigWrapper>();
    cinematics->world = Ref(parts.world);
    cinematics->camera = Ref(golfCamera);
    cinematics->view = Ref(parts.view);
    cinematics->playMusic = [player = Ref(parts.soundPlayer)](const std::string& music) {
        if (Tivra3PrimeCommon::SoundPlayer* p = player.TryGet()) {
            p->PlayMusic(music);
        }
    };
    parts.cinematics = cinematics;
}

void BuildInterface(tivra::Scene& scene, GolfSceneParts& parts) {
    tivra::Ui canvas = tivra::Ui::Screen(scene);
    GolfScreens* screens = GolfScreens::Build(canvas, *parts.world, *parts.camera);
    parts.screens = screens;
    screens->executeHud->sounds = Ref(parts.soundPlayer);
    screens->stance->sounds = Ref(parts.soundPlayer);
    screens->sounds = Ref(parts.soundPlayer);
    PlayPayoutSounds(*screens->payout, Ref(parts.soundPlayer));
    screens->startScreen->logoSound->sounds = Ref(parts.soundPlayer);
    screens->rigs = Ref(parts.cinematics);
    screens->startScreen->rigs = Ref(parts.cinematics);
    // The course behind the interface takes the planning drags beside its taps.
    if (tivra::SceneObject* course = canvas.Object()->FindDeep("AimTouch")) {
        auto* planning = course->AddComponent<PlanningInput>();
        planning->world = Ref(parts.world);
        planning->camera = Ref(parts.camera);
        planning->golfCamera = Ref(parts.golfCamera);
    }
    // A tap on a golfer of the avatar choice picks it, as its button does.
    parts.cinematics->golferTapped = [start = screens->startScreen](int index) {
        if (StartScreen* s = start.TryGet()) {
            if (index == 0) {
                s->OnClick_Female();
            } else {
                s->OnClick_Male();
            }
        }
    };
    // The end screen chooses the golfer's reaction as it lays out its card.
    parts.cinematics->endReaction = [screens = Ref(screens)]() -> std::optional<int> {
        const GolfScreens* s = screens.TryGet();
        if (!s || !s->EndLayout()) {
            return std::nullopt;
        }
        return int(s->EndLayout()->reaction);
    };
    if (tivra::SceneObject* plates = canvas.Object()->FindDeep("WorldPlates")) {
        if (auto* p = plates->GetComponent<WorldPlates>()) {
            p->indicator = Ref(parts.aimMarks);
        }
    }
    parts.aimMarks->pad = screens->pad;
    if (GolfHints* h = screens->hints.TryGet()) {
        h->indicator = Ref(parts.aimMarks);
    }
    if (tivra::SceneObject* touch = canvas.Object()->FindDeep("AimTouch")) {
        if (auto* t = touch->GetComponent<AimTouch>()) {
            t->overpull = Ref(OverpullRing::Build(scene, *parts.world));
        }
    }
    if (Tivra3PrimeCommon::FlyoffManager* flyoffs = screens->callouts->flyoffs.TryGet()) {
        flyoffs->playSound = [player = Ref(parts.soundPlayer)](const std::string& key) {
            if (Tivra3PrimeCommon::SoundPlayer* p = player.TryGet()) {
                p->Play(key);
            }
        };
    }
}

// The golfer's characters, made once the skin is known, and their cues from the round.
void AttachGolfer(Golfer& golfer, GWorld& world, const Ref<BiomeMgr>& biomes, GameController& controller,
                  const Ref<GolfScreens>& screens, const Ref<VFXMgr>& effects) {
    // The golfer's swing clips raise the swing's events and show the strike at the club head.
    golfer.world = Ref(&world);
    golfer.effects = effects;
    controller.SetSwingClipsAttached(true);
    golfer.Initialize(world.config->Skin(), GolfLocalStorage::PlayerAvatarIndex(), controller.State());
    // The swing trails take the colour the swing meter gives the power.
    const auto powerColor = [screens]() {
        const GolfScreens* s = screens.TryGet();
        const ExecuteHUD* hud = s ? s->executeHud.TryGet() : nullptr;
        const tivra::Graphic* first =
            hud && !hud->img_PowerColorize.empty() ? hud->img_PowerColorize.front().TryGet() : nullptr;
        return first ? first->color : Color::White();
    };
    // On the tropical course every character wears a straw-coloured cap.
    for (tivra::SceneObject* character : golfer.AllCharacters()) {
        RemapTropical(biomes, character ? character->FindDeep("Cap") : nullptr, Color::Hex(0xe9d29a));
        if (character) {
            Club::FitTrails(*character, world, world.config->Skin(), powerColor);
        }
    }
    const Ref<Golfer> self(&golfer);
    controller.gameControllerStateChanged.Subscribe([self](EState state) {
        if (Golfer* g = self.TryGet()) {
            g->OnGameStateChanged(state);
        }
    });
    controller.workingClubChanged.Subscribe([self](int, const ClubTuning& club, const ClubSubTuning&) {
        if (Golfer* g = self.TryGet()) {
            g->OnWorkingClubChanged(club.clubVisState);
        }
    });
    // The course begun, the choice is final: the chosen character stays and the others go.
    controller.Delegates().lockCharacter.Subscribe([self] {
        if (Golfer* g = self.TryGet()) {
            g->OnPlayerAvatarIndexChanged(GolfLocalStorage::PlayerAvatarIndex());
            g->LockCharacter();
        }
    });
}

// Once the round's controller exists, every view listens to it.
void WireController(const GolfSceneParts& parts) {
    parts.world->controllerReady.Add(
        [view = Ref(parts.view), targets = Ref(parts.targets), effects = Ref(parts.effects), wind = Ref(parts.wind),
         teeMarkers = Ref(parts.teeMarkers), birds = Ref(parts.birds), dayNight = Ref(parts.dayNight),
         golfCamera = Ref(parts.golfCamera), screens = Ref(parts.screens), world = Ref(parts.world),
         biomes = Ref(parts.biomes)](GameController& controller) {
            Golfer* golfer = view.TryGet() && view->golfer.TryGet() ? view->golfer->GetComponent<Golfer>() : nullptr;
            if (golfer && world.TryGet()) {
                AttachGolfer(*golfer, *world, biomes, controller, screens, effects);
            }
            if (WindScript* w = wind.TryGet()) {
                w->Attach(controller);
                w->ReadWindLoopsAhead();
            }
            if (const StartScreen* start = screens.TryGet() ? screens->startScreen.TryGet() : nullptr) {
                if (const PlaySoundAnimationEventIntro* logo = start->logoSound.TryGet()) {
                    logo->ReadAhead();
                }
            }
            if (TeeMarkers* t = teeMarkers.TryGet(); t && world.TryGet()) {
                t->UpdateSkin(world->config->Skin());
                t->Attach(controller);
            }
            if (BirdParticleController* b = birds.TryGet()) {
                b->Attach(controller);
            }
            if (DayNightController* d = dayNight.TryGet()) {
                d->Attach(controller);
            }
            // Each hole stands in its biome: its scenery, sky, light, fog, water and ambient sound.
            if (BiomeMgr* b = biomes.TryGet()) {
                b->Attach(controller);
                b->ReadAmbienceAhead();
            }
            if (VFXMgr* e = effects.TryGet()) {
                e->Attach(controller);
            }
            if (CourseView* v = view.TryGet()) {
                v->Attach(controller);
            }
            if (TargetView* t = targets.TryGet()) {
                t->Attach(controller);
            }
            if (GolfCamera* c = golfCamera.TryGet()) {
                c->Attach(controller);
                // The golfer as the putting camera sees him: an upright body of 0.25 m about its stand.
                if (golfer) {
                    c->golferHides = [g = Ref(golfer)](Vec3 from, Vec3 to, float radius) {
                        const Golfer* who = g.TryGet();
                        const tivra::SceneObject* body = who ? who->CurrentCharacter() : nullptr;
                        if (!body || !body->ActiveInHierarchy()) {
                            return false;
                        }
                        const Vec3 feet = body->Position();
                        return GolfCamera::SegmentDistance(from, to, feet + Vec3(0, 0.25f, 0),
                                                           feet + Vec3(0, 1.6f, 0)) < radius + 0.25f;
                    };
                }
            }
            if (GolfScreens* s = screens.TryGet()) {
                s->Attach(controller);
            }
        });
}

}  // namespace

void BuildGolfScene(tivra::Scene& scene) {
    GolfSceneParts parts;
    BuildWorldAndSound(scene, parts);
    BuildSkyAndLights(scene, parts);
    BuildCourseViews(scene, parts);
    BuildDressing(scene, parts);
    BuildMainCamera(scene, parts);
    BuildInterface(scene, parts);
    WireController(parts);
}

}  // namespace Tivra3PrimeGolf
