#include "games/cornhole/scene/cornhole_scene.h"

#include "engine/gfx/camera.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/camera_rig.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/scene/bag_builder.h"
#include "games/cornhole/scene/cinematics_builder.h"
#include "games/cornhole/scene/field_builder.h"
#include "games/cornhole/scene/screens_builder.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/camera_controller.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/game_state.h"
#include "games/cornhole/world/hint_manager.h"
#include "games/cornhole/world/main_camera.h"
#include "games/cornhole/world/opponent_emotes.h"
#include "games/cornhole/world/trajectory_display.h"
#include "games/cornhole/world/tutorial_controller.h"
#include "games/cornhole/world/ui_delegates.h"
#include "games/cornhole/world/vfx_manager.h"
#include "games/cornhole/world/voice_over_controller.h"

namespace Tivra3PrimeCornhole {

namespace {

constexpr const char* kBundle = "cornholetivra3prime_scene";
// The longest move of a body in one inner step of the physics: a fifth of a sphere's radius, in centimetres.
constexpr float kMaxInnerMove = 0.5f;

void BuildCamera(tivra::Scene& scene, CHWorld& world) {
    tivra::SceneObject* object = scene.CreateObject("Main Camera");
    object->tag = "MainCamera";
    auto* camera = object->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Perspective;
    camera->fieldOfView = 42;
    camera->nearPlane = 5;
    camera->farPlane = 9000;
    camera->background = tivra::Color::Hex(0x9fc6ee);
    auto* rig = object->AddComponent<tivra::CameraRig>();
    auto* controller = world.Owner().CreateChild("MainCamera")->AddComponent<MainCameraController>();
    controller->rig = tivra::Ref(rig);
    controller->camera = tivra::Ref(camera);
    controller->world = &world;
    // The title's and the ending's scenes look through their own camera, which stands at their animated eye; its
    // lens stands a little behind the eye, further on screens narrower than the field was framed for.
    tivra::SceneObject* cinema = scene.CreateObject("CinemaCamera");
    auto* driver = cinema->AddComponent<CameraController>();
    tivra::SceneObject* lens = cinema->CreateChild("Lens");
    lens->SetLocalPosition({0, 0, -40});
    auto* lensCamera = lens->AddComponent<tivra::Camera>();
    lensCamera->projection = tivra::Camera::Projection::Perspective;
    lensCamera->fieldOfView = camera->fieldOfView;
    lensCamera->nearPlane = camera->nearPlane;
    lensCamera->farPlane = camera->farPlane;
    lensCamera->background = camera->background;
    lens->AddComponent<CamResize>()->cam = tivra::Ref(lensCamera);
    driver->CameraComp = tivra::Ref(lensCamera);
    cinema->SetActive(false);
    controller->cinemaCamera = tivra::Ref(driver);
    controller->Build();
    world.mainCamera = tivra::Ref(controller);
}

// The two arcs: the player's in the field's gold, the opponent's in his orange, each a round line from the hand to
// where it meets the board, a ring there with an arrow pointing on, and a thinner line on to its resting place. None
// casts a shadow.
tivra::Ref<TrajectoryDisplaySub> BuildArc(tivra::SceneObject* root, CHWorld& world, const char* name, bool opponent,
                                          tivra::Color colour) {
    tivra::SceneObject* holder = root->CreateChild(name);
    auto* sub = holder->AddComponent<TrajectoryDisplaySub>();
    sub->world = &world;
    sub->IsOpponentDisplay = opponent;
    auto material = tivra::LitMaterial::Make(colour, 0.4f);
    material->emissive = colour * 0.45f;
    auto make = [&](const char* n, tivra::MeshPtr mesh) {
        tivra::SceneObject* o = holder->CreateChild(n);
        auto* r = o->AddComponent<tivra::MeshRenderer>();
        r->mesh = mesh ? mesh : std::make_shared<tivra::Mesh>();
        r->material = material;
        r->castShadows = false;
        o->SetActive(false);
        return r;
    };
    sub->MainTrajectoryLine = tivra::Ref(make("MainTrajectoryLine", nullptr));
    sub->mainLineRadius = 1.2f;
    sub->ImpactLine = tivra::Ref(make("ImpactLine", nullptr));
    sub->impactLineRadius = 0.8f;
    sub->ImpactLocation = tivra::Ref(&make("ImpactLocation", tivra::meshkit::Torus(9, 1.2f, 32, 8))->Owner());
    // The arrow looks back at the arc's start: its tip points on, along its own -z.
    auto cone = tivra::meshkit::Transformed(*tivra::meshkit::Cone(3.5f, 9, 16),
                                            tivra::meshkit::Place(tivra::Vec3(0), tivra::Vec3(-90, 0, 0)));
    sub->TrajectoryEndArrow = tivra::Ref(&make("TrajectoryEndArrow", cone)->Owner());
    return tivra::Ref(sub);
}

void BuildTrajectory(tivra::Scene& scene, CHWorld& world) {
    tivra::SceneObject* root = scene.CreateObject("TrajectoryDisplay");
    auto* display = root->AddComponent<TrajectoryDisplay>();
    display->world = &world;
    display->PlayerAimDisplay = BuildArc(root, world, "PlayerAimDisplay", false, tivra::Color::Hex(0xfff1a6));
    display->OpponentAimDisplay = BuildArc(root, world, "OpponentAimDisplay", true, tivra::Color::Hex(0xd8842a));
    display->Listen();
}

}  // namespace

std::shared_ptr<Tivra3PrimeAPI::Tivra3PrimeQualitySetting> MakeCornholeQualitySetting() {
    auto q = std::make_shared<Tivra3PrimeAPI::Tivra3PrimeQualitySetting>();
    q->m_antiAliasing = 4;
    q->m_shadowQuality = 2;
    q->m_shadowResolution = 1;
    q->m_shadowDistance = 2500;
    q->m_targetFramerate = 60;
    // The field is in centimetres: gravity, the bounce threshold, the sleep energy and the contact offset with it.
    q->HasGravityOverride = true;
    q->Gravity = {0, -981, 0};
    q->HasFixedDeltaTimeOverride = true;
    q->FixedDeltaTimeOverride = 0.02f;
    q->AutoSimulatePhysics = true;
    q->BounceThreshold = 20;
    q->SleepThreshold = 50;
    q->DefaultContactOffset = 0.6f;
    q->DefaultSolverIterations = 8;
    q->DefaultSolverVelocityIterations = 2;
    q->DefaultMaxAngularSpeed = 50;
    // A bag's spheres never meet each other: each bag has a layer of its own, 16 to 27.
    for (int layer = 16; layer < 28; ++layer) {
        q->PhysicsLayerPairsToIgnore.push_back(layer);
        q->PhysicsLayerPairsToIgnore.push_back(layer);
    }
    return q;
}

void BuildCornholeScene(tivra::Scene& scene) {
    tivra::PhysicsWorld::Get().SetMaxInnerMove(kMaxInnerMove);
    Tivra3PrimeCommon::ArtLibrary::Configure(kBundle, 1.0f);
    tivra::SceneObject* root = scene.CreateObject("CHWorld");
    auto* world = root->AddComponent<CHWorld>();
    root->AddComponent<TivProto::PoolsManager>();
    world->gameState = tivra::Ref(root->CreateChild("GameState")->AddComponent<GameState>());
    world->gameDelegates = tivra::Ref(root->CreateChild("GameDelegates")->AddComponent<GameDelegates>());
    world->uiDelegates = tivra::Ref(root->CreateChild("UIDelegates")->AddComponent<UIDelegates>());
    world->gameController = tivra::Ref(root->CreateChild("GameController")->AddComponent<GameController>());
    world->gameController->ListenToInterface(*world->uiDelegates);
    world->tutorial = tivra::Ref(root->CreateChild("TutorialController")->AddComponent<TutorialController>());
    auto* sound = root->CreateChild("Sound")->AddComponent<Tivra3PrimeCommon::SoundPlayer>();
    sound->bundle = kBundle;
    world->sound = tivra::Ref(sound);
    world->ReadAmbienceAhead();
    auto* vo = root->CreateChild("VoiceOverController")->AddComponent<VoiceOverController>();
    vo->world = tivra::Ref(world);
    world->voiceOver = tivra::Ref(vo);
    auto* audio = root->CreateChild("AudioController")->AddComponent<AudioController>();
    audio->world = tivra::Ref(world);
    audio->Listen();
    world->audio = tivra::Ref(audio);
    auto* hints = root->CreateChild("HintManager")->AddComponent<HintManager>();
    hints->world = tivra::Ref(world);
    hints->Listen();
    world->hints = tivra::Ref(hints);
    // Under the root with the pools that spawn them, so that they go down with it.
    tivra::SceneObject* bags = root->CreateChild("Bags");
    tivra::Ref<tivra::SceneObject> bagParent(bags);
    // Bags come from the world's pools, each a new one (a released bag is never spawned again).
    world->BagPrefab = TivProto::MakePrefab(
        "Bag", [](tivra::SceneObject* parent) -> tivra::SceneObject* { return &MakeBagTemplate(*parent)->Owner(); });
    tivra::Ref<TivProto::PoolsManager> pools(root->GetComponent<TivProto::PoolsManager>());
    tivra::Ref<CHWorld> bagWorld(world);
    world->spawnBag = [bagParent, bagWorld, pools]() -> Bag* {
        tivra::SceneObject* parent = bagParent.TryGet();
        CHWorld* w = bagWorld.TryGet();
        if (!parent || !w || !pools) {
            return nullptr;
        }
        return pools->Spawn<Bag>(w->BagPrefab, [](Bag* bag) { bag->world = bag->World(); }, parent).poolObject();
    };
    BuildCamera(scene, *world);
    auto* emotes = root->CreateChild("OpponentEmoteController")->AddComponent<OpponentEmoteController>();
    emotes->Listen(*world);
    world->opponentEmotes = tivra::Ref(emotes);
    world->vfxManager = tivra::Ref(root->CreateChild("VFXManager")->AddComponent<VFXManager>());
    BuildField(scene, *world);
    BuildTrajectory(scene, *world);
    BuildCinematics(scene, *world);
    BuildScreens(scene, *world);
}

}  // namespace Tivra3PrimeCornhole
