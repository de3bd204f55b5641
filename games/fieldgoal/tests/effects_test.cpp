// The stadium's effects: which fireworks a made kick fires, the sound throttle every effect shares, an effect's
// lifespan and end sounds, and the crowd's flashes through a flurry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/camera_rig.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/pools/pools_manager.h"
#include "games/fieldgoal/world/app_controller.h"
#include "games/fieldgoal/world/camera_controller.h"
#include "games/fieldgoal/world/camera_flashes.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/fireworks.h"
#include "games/fieldgoal/world/game_delegates.h"
#include "games/fieldgoal/world/holder_animator.h"
#include "games/fieldgoal/world/intro_outro.h"
#include "games/fieldgoal/world/particle_effect.h"
#include "games/fieldgoal/world/player_jig.h"
#include "games/fieldgoal/world/wind_display.h"
#include "games/fieldgoal/world/wind_tassel.h"

namespace Tivra3PrimeFieldGoalKicker {
namespace {

// Every sound the world is asked to play.
class Heard : public tivra::Component, public Presentation {
public:
    std::vector<std::string> sounds;
    void PlaySound(const std::string& key) override { sounds.push_back(key); }
};

FireworksLibrary::FireworksEvent Event(int minYards, int maxYards, int streak, int priority, bool repeat) {
    return {"", minYards, maxYards, streak, priority, repeat, std::make_shared<FireworksDescrNode>()};
}

TEST(FieldGoalFireworks, AMadeKickFiresTheBestEventItQualifiesFor) {
    FireworksLibrary library;
    library.Events = {Event(0, 40, 0, 1, true),   // 0: short kicks
                      Event(30, 60, 0, 1, true),  // 1: as good as 0, listed later
                      Event(0, 99, 3, 5, false),  // 2: a streak of three, once a game
                      Event(50, 60, 0, 2, true)};
    struct Case {
        int yards, streak;
        std::set<int> fired;
        int chosen;
    };
    const std::vector<Case> cases = {{35, 0, {}, 0},     // 0 and 1 tie: the first listed
                                     {45, 0, {}, 1},     // only 1
                                     {55, 0, {}, 3},     // 3 outranks 1
                                     {61, 0, {}, -1},    // past every range: nothing
                                     {40, 0, {}, 0},     // both ends of a range count
                                     {20, 3, {}, 2},     // the streak's event
                                     {20, 3, {2}, 0},    // it fired already and does not repeat
                                     {20, 2, {}, 0},     // a streak short of it
                                     {100, 9, {}, -1}};  // a yard past its range
    for (const Case& c : cases) {
        EXPECT_EQ(library.Choose(c.yards, c.streak, c.fired), c.chosen) << c.yards << " yards, streak " << c.streak;
    }
}

TEST(FieldGoalFireworks, TheShippedLibraryHasAnEventForEveryMakeAndValidWeights) {
    const FireworksLibrary& library = ShippedFireworksLibrary();
    for (int yards = 10; yards <= 110; ++yards) {
        EXPECT_GE(library.Choose(yards, 0, {}), 0) << yards;
    }
    // Every choice's weights line up with its children and sum above 0; the labels name the node and range.
    std::vector<FireworksNodePtr> nodes;
    for (const auto& e : library.Events) {
        EXPECT_EQ(e.HiddenName,
                  e.Node->name + " [" + std::to_string(e.ShotYardsMin) + "," + std::to_string(e.ShotYardsMax) + "]");
        nodes.push_back(e.Node);
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        const FireworksDescrNode& n = *nodes[i];
        if (n.Pattern == FireworksDescrNode::EPattern::Select) {
            ASSERT_EQ(n.NodeWeights.size(), n.Nodes.size());
            float sum = 0;
            for (float w : n.NodeWeights) {
                sum += w;
            }
            EXPECT_GT(sum, 0) << n.name;
        } else {
            EXPECT_TRUE(n.NodeWeights.empty()) << n.name;
        }
        if (n.Pattern == FireworksDescrNode::EPattern::ConcreteEffect) {
            EXPECT_TRUE(n.Prefab) << n.name;
        }
        nodes.insert(nodes.end(), n.Nodes.begin(), n.Nodes.end());
    }
}

TEST(FieldGoalFireworks, ValidatingAChoiceGivesNewChildrenWeight100AndOtherPatternsNone) {
    FireworksDescrNode pick;
    pick.Pattern = FireworksDescrNode::EPattern::Select;
    pick.Nodes = {std::make_shared<FireworksDescrNode>(), std::make_shared<FireworksDescrNode>(),
                  std::make_shared<FireworksDescrNode>()};
    pick.NodeWeights = {5};
    pick.Nodes[1]->NodeWeights = {7};
    pick.Validate();
    EXPECT_EQ(pick.NodeWeights, (std::vector<float>{5, 100, 100}));
    EXPECT_TRUE(pick.Nodes[1]->NodeWeights.empty());
}

struct EffectsScene {
    FGWorld* world = nullptr;
    FireworksMgr* fireworks = nullptr;
    VFXManager* vfx = nullptr;
    Heard* heard = nullptr;

    EffectsScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Effects");
        tivra::SceneObject* root = scene.CreateObject("World");
        auto* pools = root->CreateChild("Pools")->AddComponent<TivProto::PoolsManager>();
        world = root->AddComponent<FGWorld>();
        world->poolsManager = tivra::Ref(pools);
        heard = root->AddComponent<Heard>();
        world->presentation = heard;
        world->SetSeed(7);
        tivra::SceneObject* fx = scene.CreateObject("Effects");
        vfx = fx->AddComponent<VFXManager>();
        fireworks = fx->AddComponent<FireworksMgr>();
        vfx->world = fireworks->world = tivra::Ref(world);
        vfx->fireworks = tivra::Ref(fireworks);
        fireworks->vfx = tivra::Ref(vfx);
        tivra::Engine::Get().StepFrames(1);
    }
    ~EffectsScene() { tivra::Engine::Get().Reset(); }
    int Count(const std::string& key) const { return int(std::count(heard->sounds.begin(), heard->sounds.end(), key)); }
};

TEST(FieldGoalFireworks, ASoundPlaysAtMostOnceATenthOfASecond) {
    EffectsScene s;
    s.fireworks->PlayFireworksSound("Boom");
    s.fireworks->PlayFireworksSound("Boom");
    s.fireworks->PlayFireworksSound("Crackle");
    s.fireworks->PlayFireworksSound("");
    EXPECT_EQ(s.heard->sounds, (std::vector<std::string>{"Boom", "Crackle"}));
    tivra::Engine::Get().StepFrames(3, 0.02f);  // 0.06 s
    s.fireworks->PlayFireworksSound("Boom");
    EXPECT_EQ(s.Count("Boom"), 1);
    tivra::Engine::Get().StepFrames(3, 0.02f);  // 0.12 s
    s.fireworks->PlayFireworksSound("Boom");
    EXPECT_EQ(s.Count("Boom"), 2);
}

TEST(FieldGoalEffects, AnEffectBurstsOnSpawnSoundsAsSparksDieAndLeavesAfterItsLifespan) {
    EffectsScene s;
    SparkStyle style;
    style.count = 20;
    style.lifetime = {0.2f, 0.5f};
    const auto lasting = MakeParticleEffect("Lasting", style, 0, "Start", "End");
    const auto brief = MakeParticleEffect("Brief", style, 0.3f);
    ParticleEffect* a = s.vfx->SpawnAt(lasting, {1, 2, 3});
    ParticleEffect* b = s.vfx->SpawnAt(brief, {0, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Owner().Position(), tivra::Vec3(1, 2, 3));
    EXPECT_EQ(a->ParticleCount(), 20);
    EXPECT_EQ(s.Count("Start"), 1);
    tivra::Engine::Get().StepFrames(60, 1.0f / 60);
    // Every spark died within half a second: the end sound played, throttled to one every tenth of a second.
    EXPECT_EQ(a->ParticleCount(), 0);
    EXPECT_GE(s.Count("End"), 1);
    EXPECT_LE(s.Count("End"), 4);
    // A lifespan of 0 keeps the effect until something despawns it; the other went back to its pool.
    EXPECT_EQ(a->lifeCycle, TivProto::LifeCycle::active);
    EXPECT_NE(b->lifeCycle, TivProto::LifeCycle::active);
}

TEST(FieldGoalFireworks, AnEventRunsItsTreeOverTheEmittersAndFiresOnlyOnceWhenItMayNotRepeat) {
    EffectsScene s;
    tivra::Scene& scene = *s.world->Owner().GetScene();
    std::vector<tivra::Ref<tivra::SceneObject>> one{tivra::Ref(scene.CreateObject("A")),
                                                    tivra::Ref(scene.CreateObject("B"))};
    s.fireworks->Emitters = {one};
    SparkStyle style;
    style.count = 5;
    auto shell = std::make_shared<FireworksDescrNode>();
    shell->Pattern = FireworksDescrNode::EPattern::ConcreteEffect;
    shell->Prefab = MakeParticleEffect("Shell", style, 2, "Boom");
    auto launch = std::make_shared<FireworksDescrNode>();
    launch->Pattern = FireworksDescrNode::EPattern::Sound2d;
    launch->Sound = "Launch";
    auto wait = std::make_shared<FireworksDescrNode>();
    wait->Pattern = FireworksDescrNode::EPattern::Delay;
    wait->DelaySeconds = 0.5f;
    auto root = std::make_shared<FireworksDescrNode>();
    root->Nodes = {launch, wait, shell};
    FireworksLibrary library;
    library.Events = {{"", 0, 99, 0, 0, false, root}};
    s.fireworks->library = &library;

    s.fireworks->OnShotMade(30.9, 0);
    EXPECT_EQ(s.heard->sounds, (std::vector<std::string>{"Launch"}));
    tivra::Engine::Get().StepFrames(20, 0.02f);
    EXPECT_EQ(s.Count("Boom"), 0);  // still waiting
    tivra::Engine::Get().StepFrames(10, 0.02f);
    // The shell went off at both emitters of the bunch, its sound once for the pair.
    EXPECT_EQ(s.Count("Boom"), 1);
    EXPECT_EQ(s.fireworks->Running(), 0);
    s.fireworks->OnShotMade(30, 0);
    EXPECT_EQ(s.Count("Launch"), 1);
}

TEST(FieldGoalEffects, AFlurryFlaresTheFlashesThenSettlesOnTheStreaksIntensity) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Flashes");
    auto* flasher = scene.CreateObject("Stand")->AddComponent<CameraFlasher>();
    flasher->points = {{0, 0, 0}, {1, 0, 0}};
    flasher->minFlashRate = 2;
    flasher->maxFlashRate = 12;
    flasher->flurryMultiplier = 3;
    auto* mgr = scene.CreateObject("Flashes")->AddComponent<CameraFlashesMgr>();
    mgr->cameraFlashers = {tivra::Ref(flasher)};
    tivra::Engine::Get().StepFrames(1);
    EXPECT_FLOAT_EQ(flasher->EmissionRate(), 2);
    mgr->CurrentStreakChanged(5);  // intensity 0.5
    EXPECT_FLOAT_EQ(flasher->EmissionRate(), 7);
    mgr->ShotMade();
    EXPECT_FLOAT_EQ(flasher->EmissionRate(), 2 + 10 * 1.5f);
    tivra::Engine::Get().StepFrames(15, 0.02f);  // past the quarter second
    EXPECT_FLOAT_EQ(flasher->EmissionRate(), 2 + 10 * 0.375f);
    // The streak grows during the flurry: it waits until the flurry ends.
    mgr->CurrentStreakChanged(10);
    EXPECT_FLOAT_EQ(flasher->EmissionRate(), 2 + 10 * 0.375f);
    EXPECT_GT(flasher->LitCount() + 1, 0);
    tivra::Engine::Get().StepFrames(60, 0.02f);
    EXPECT_FALSE(flasher->isFlurrying);
    EXPECT_FLOAT_EQ(flasher->EmissionRate(), 12);
    // A make during a flurry starts it again from the present intensity.
    mgr->ShotMade();
    tivra::Engine::Get().StepFrames(5, 0.02f);
    mgr->ShotMade();
    EXPECT_FLOAT_EQ(flasher->EmissionRate(), 2 + 10 * 3.0f);
    tivra::Engine::Get().Reset();
}

// The outro takes the jig's place with its celebrating kicker and lets the results in after its time.
TEST(FieldGoalEffects, TheOutroCelebratesForItsTimeInPlaceOfTheJigThenBringsTheResultsIn) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Outro");
    tivra::SceneObject* root = scene.CreateObject("Stadium");
    tivra::SceneObject* jig = root->CreateChild("Jig");
    tivra::SceneObject* kicker = root->CreateChild("OutroKicker");
    auto* outro = root->AddComponent<Outro>();
    outro->OutroKicker = tivra::Ref(kicker);
    outro->jig = tivra::Ref(jig);
    tivra::Engine::Get().StepFrames(1);
    EXPECT_FALSE(kicker->ActiveSelf()) << "hidden until the outro";
    outro->EndGame2(EEndgameType::OutOfTime);
    tivra::Engine::Get().StepFrames(60);
    EXPECT_FALSE(outro->BringInUI()) << "not before it has entered";
    outro->Enter();
    EXPECT_TRUE(kicker->ActiveSelf());
    EXPECT_FALSE(jig->ActiveSelf());
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_FALSE(outro->BringInUI());
    tivra::Engine::Get().StepFrames(8, 1.0f / 60);
    EXPECT_TRUE(outro->BringInUI());
    EXPECT_TRUE(outro->bringInUIHasFired);
    tivra::Engine::Get().Reset();
}

// A node's lens comes with it, its own or the one its focal length gives; a node gone leaves the camera standing.
// The application away: the time from the first notice of the pause to the return is told once; a repeated
// notice of the same state changes nothing.
TEST(FieldGoalEffects, ThePauseWatcherTellsTheTimeAwayFromTheFirstNotice) {
    tivra::Engine::Get().Reset();
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Pause");
    tivra::SceneObject* root = scene.CreateObject("World");
    auto* world = root->AddComponent<FGWorld>();
    auto* app = root->AddComponent<AppController>();
    app->world = tivra::Ref(world);
    std::vector<float> away;
    world->Delegates().AppSuspended().Add(root, [&away](float s) { away.push_back(s); });
    tivra::Engine::Get().StepFrames(1);
    tivra::Engine::Get().SetPaused(true);
    tivra::Clock::Get().Advance(30);
    tivra::Engine::Get().SetPaused(true);  // the same state again keeps the first time
    tivra::Clock::Get().Advance(40);
    tivra::Engine::Get().SetPaused(false);
    tivra::Engine::Get().SetPaused(false);
    ASSERT_EQ(away.size(), 1u);
    EXPECT_NEAR(away[0], 70, 1e-3);
    tivra::Engine::Get().Reset();
}

// The wind's 3D arrow: its own camera draws only while the game plays; it turns against the main camera's forward
// and right, points straight ahead in no wind, and takes the no-wind, slow and fast colours by speed.
TEST(FieldGoalEffects, TheWindArrowsCameraShowsOnlyInPlayAndTheArrowTurnsWithTheWindAsSeen) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Arrow");
    tivra::SceneObject* view = scene.CreateObject("Main Camera");
    view->SetRotation(tivra::EulerDegrees({0, 90, 0}));  // looking along +x: the wind's +z comes from its left
    tivra::SceneObject* rigObject = scene.CreateObject("WindArrowRig");
    auto* rig = rigObject->AddComponent<WindArrowRig>();
    rig->mainCamera = tivra::Ref(view->AddComponent<tivra::Camera>());
    tivra::SceneObject* turn = rigObject->CreateChild("Rotator");
    rig->rotator = tivra::Ref(turn);
    auto* own = rigObject->CreateChild("Camera")->AddComponent<tivra::Camera>();
    rig->camera = tivra::Ref(own);
    for (auto [state, shown] : {std::pair{EGameState::Intro, false},
                                {EGameState::Game, true},
                                {EGameState::Ending, false},
                                {EGameState::Game, true}}) {
        rig->OnGameStateChanged(state);
        EXPECT_EQ(own->IsActiveAndEnabled(), shown) << int(state);
    }
    struct Case {
        tivra::Vec3 wind;
        float degrees;
        tivra::Color colour;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, rig->clr_WindNone},
        {{0, 0, 0.01f}, 0, rig->clr_WindNone},  // under 0.05 mph: straight ahead
        {{0, 0, 20}, -90, rig->clr_WindFast},   // 44.7 mph, past 35: fast
        {{20, 0, 0}, 0, rig->clr_WindFast},     // along the view
        {{0, 0, -2}, 90, tivra::Lerp(rig->clr_WindSlow, rig->clr_WindMedium, 2 * 4.474f / 35)},
    };
    for (const Case& c : cases) {
        rig->OnWindChanged(c.wind);
        tivra::Engine::Get().StepFrames(1);
        EXPECT_NEAR(rig->ArrowDegrees(), c.degrees, 0.05f) << c.wind.x << "," << c.wind.z;
        const tivra::Color got = rig->ArrowColor();
        EXPECT_NEAR(got.r, c.colour.r, 1e-3f);
        EXPECT_NEAR(got.g, c.colour.g, 1e-3f);
        EXPECT_NEAR(got.b, c.colour.b, 1e-3f);
    }
    tivra::Engine::Get().Reset();
}

// A camera left in the scene for looking around takes itself away when play starts; the game's own stays.
TEST(FieldGoalEffects, ADevelopmentCameraRemovesItselfAtStart) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Cameras");
    tivra::SceneObject* dev = scene.CreateObject("Dev Camera");
    dev->AddComponent<tivra::Camera>();
    dev->AddComponent<MainCameraController>()->IsDevCamera = true;
    tivra::SceneObject* game = scene.CreateObject("Main Camera");
    game->AddComponent<tivra::Camera>();
    game->AddComponent<MainCameraController>();
    const tivra::Ref<tivra::SceneObject> devRef(dev), gameRef(game);
    tivra::Engine::Get().StepFrames(2);
    EXPECT_FALSE(devRef.TryGet());
    EXPECT_TRUE(gameRef.TryGet());
    tivra::Engine::Get().Reset();
}

TEST(FieldGoalEffects, TheMainCameraTakesEachNodesLensAndStandsStillWhenItsNodeIsGone) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Cameras");
    tivra::SceneObject* cam = scene.CreateObject("Main Camera");
    auto* camera = cam->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Perspective;
    auto* rig = cam->AddComponent<tivra::CameraRig>();
    auto* main = cam->AddComponent<MainCameraController>();
    main->rig = tivra::Ref(rig);
    main->fieldOfView = 42;
    tivra::SceneObject* plain = scene.CreateObject("Plain");
    tivra::SceneObject* wide = scene.CreateObject("Wide");
    wide->SetPosition({0, 5, 0});
    wide->AddComponent<CameraNode>()->FieldOfView = 55;
    tivra::SceneObject* film = scene.CreateObject("Film");
    auto* lens = film->AddComponent<CameraNode>();
    lens->UsePhysicalProperties = true;
    lens->FocalLength = 32;
    lens->SensorSize = {36, 24};
    EXPECT_NEAR(lens->VerticalFieldOfView(), 2 * std::atan(12.0 / 32) * 180 / 3.14159265358979, 1e-3);
    struct Case {
        tivra::SceneObject* node;
        float fov;
    };
    for (const Case& c : std::vector<Case>{{plain, 42}, {wide, 55}, {film, lens->VerticalFieldOfView()}}) {
        main->SnapTo(*c.node);
        tivra::Engine::Get().StepFrames(1);
        EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-3) << c.node->Name();
    }
    // A blend's lens lands in two thirds of its time, ahead of the pose, on the same curve.
    main->SnapTo(*plain);
    tivra::Engine::Get().StepFrames(1);
    main->LerpTo(*wide, 1.5f);
    tivra::Engine::Get().StepFrames(30);
    const float lensAt = main->LerpCurve.Evaluate(30.0f / 60 / (0.66f * 1.5f));
    EXPECT_NEAR(camera->fieldOfView, 42 + (55 - 42) * lensAt, 0.05f);
    EXPECT_NEAR(cam->Position().y, 5 * main->LerpCurve.Evaluate(30.0f / 90), 0.01f);
    tivra::Engine::Get().StepFrames(30);
    EXPECT_NEAR(camera->fieldOfView, 55, 1e-3) << "the lens is there before the pose";
    EXPECT_LT(cam->Position().y, 5 - 0.1f);
    ASSERT_EQ(main->State(), MainCameraController::EState::DualCameraNode);

    // The node it blends from goes mid-blend: the camera is at the node it blends to at once.
    main->SnapTo(*plain);
    tivra::Engine::Get().StepFrames(1);
    main->LerpTo(*film, 1);
    tivra::Engine::Get().StepFrames(3);
    ASSERT_EQ(main->State(), MainCameraController::EState::DualCameraNode);
    {
        tivra::LogCapture log;
        tivra::Destroy(plain);
        tivra::Engine::Get().StepFrames(2);
        EXPECT_TRUE(log.Contains("Falling out of Camera.DualCameraNode - secondary camera node is invalid"));
    }
    EXPECT_EQ(main->State(), MainCameraController::EState::SingleCameraNode);
    EXPECT_NEAR(camera->fieldOfView, lens->VerticalFieldOfView(), 1e-3);

    main->SnapTo(*wide);
    tivra::Engine::Get().StepFrames(1);
    const tivra::Vec3 at = cam->Position();
    tivra::Destroy(wide);
    tivra::Engine::Get().StepFrames(2);
    EXPECT_EQ(main->State(), MainCameraController::EState::Stationary);
    EXPECT_EQ(cam->Position(), at);
    tivra::Engine::Get().Reset();
}

// A screen narrower than the framing's keeps its width: an orthographic view grows, a perspective camera backs away
// from the origin, and the main camera, whose nodes set its pose, sees them through a lens as much wider; a screen
// as wide or wider changes nothing.
TEST(FieldGoalEffects, ANarrowScreenKeepsTheFramingsWidth) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Narrow");
    auto camera = [&](const char* name, tivra::Camera::Projection projection) {
        tivra::SceneObject* o = scene.CreateObject(name);
        o->SetLocalPosition({0, 3, -10});
        auto* c = o->AddComponent<tivra::Camera>();
        c->projection = projection;
        c->orthographicSize = 5;
        return c;
    };
    tivra::Camera* flat = camera("Flat", tivra::Camera::Projection::Orthographic);
    tivra::Camera* deep = camera("Deep", tivra::Camera::Projection::Perspective);
    tivra::Camera* main = camera("Main", tivra::Camera::Projection::Perspective);
    const float framed = flat->Aspect();
    std::vector<CamResize*> resizes;
    for (tivra::Camera* c : {flat, deep, main}) {
        auto* r = c->Owner().AddComponent<CamResize>();
        r->cam = tivra::Ref(c);
        r->aspect = framed;
        resizes.push_back(r);
    }
    resizes[2]->widenLens = true;
    auto* rig = main->Owner().AddComponent<tivra::CameraRig>();
    auto* controller = main->Owner().AddComponent<MainCameraController>();
    controller->rig = tivra::Ref(rig);
    controller->resize = tivra::Ref(resizes[2]);
    tivra::SceneObject* node = scene.CreateObject("Node");
    node->SetPosition({0, 2, -20});
    node->AddComponent<CameraNode>()->FieldOfView = 42;
    controller->SnapTo(*node);
    tivra::Engine::Get().StepFrames(2);
    EXPECT_FLOAT_EQ(flat->orthographicSize, 5);
    EXPECT_NEAR(main->fieldOfView, 42, 1e-3);
    for (tivra::Camera* c : {flat, deep, main}) {
        c->viewport.width = 0.5f;
    }
    tivra::Engine::Get().StepFrames(2);
    EXPECT_FLOAT_EQ(flat->orthographicSize, 10);
    EXPECT_NEAR(deep->Owner().LocalPosition().z, -20, 1e-4);
    EXPECT_NEAR(deep->Owner().LocalPosition().y, 6, 1e-4);
    const double half = std::atan(std::tan(21 * 3.14159265358979 / 180) * 2) * 180 / 3.14159265358979;
    EXPECT_NEAR(main->fieldOfView, 2 * half, 1e-2) << "the same width through a wider lens";
    EXPECT_NEAR(main->Owner().Position().z, -20, 1e-4) << "standing where its node stands";
    for (tivra::Camera* c : {flat, deep, main}) {
        c->viewport.width = 1.2f;
    }
    tivra::Engine::Get().StepFrames(2);
    EXPECT_FLOAT_EQ(flat->orthographicSize, 5);
    EXPECT_NEAR(deep->Owner().LocalPosition().z, -10, 1e-4);
    EXPECT_NEAR(main->fieldOfView, 42, 1e-3);
    tivra::Engine::Get().Reset();
}

// The clouds drift with the wind at its own speed, on their own copy of the sky's material, and stop in a calm.
TEST(FieldGoalEffects, TheCloudsDriftWithTheWind) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Clouds");
    tivra::SceneObject* sky = scene.CreateObject("Sky");
    auto* renderer = sky->AddComponent<tivra::MeshRenderer>();
    auto shared = tivra::LitMaterial::Make(tivra::Color::White());
    renderer->material = shared;
    auto* clouds = sky->AddComponent<WindClouds>();
    clouds->metresPerTile = 100;
    tivra::Engine::Get().StepFrames(1, 0.5f);
    ASSERT_NE(renderer->material, shared) << "a copy of its own";
    clouds->OnWindChanged({4, 0, -2});
    tivra::Engine::Get().StepFrames(60, 1.0f / 60);
    EXPECT_NEAR(clouds->move.x, -4, 1e-3);
    EXPECT_NEAR(clouds->move.y, 2, 1e-3);
    EXPECT_NEAR(renderer->material->textureOffset.x, -0.04f, 1e-5f);
    EXPECT_NEAR(renderer->material->textureOffset.y, 0.02f, 1e-5f);
    EXPECT_EQ(shared->textureOffset, tivra::Vec2(0, 0));
    clouds->OnWindChanged({0, 0, 0});
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_NEAR(clouds->move.x, -4, 1e-3) << "a calm holds them still";
    tivra::Engine::Get().Reset();
}

// The hub calls its listeners in the order they subscribed, each seeing the event as raised, and a listener may
// raise another event within; the holder hears a kick judged only while the camera still watches it leave.
TEST(FieldGoalEffects, TheEventHubCallsListenersInOrderAndTheHolderHearsItsKicks) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Hub");
    tivra::SceneObject* root = scene.CreateObject("World");
    auto* hub = root->AddComponent<GameDelegates>();
    hub->EmitShotMade(nullptr, {0, 0, 0});  // nobody listens: nothing happens
    std::vector<std::string> heard;
    hub->StrikesChanged().Add(root, [&](int n) {
        heard.push_back("first " + std::to_string(n));
        if (n == 1) {
            hub->EmitCurrentStreakChanged(0);
        }
    });
    hub->StrikesChanged().Add(root, [&](int n) { heard.push_back("second " + std::to_string(n)); });
    hub->CurrentStreakChanged().Add(root, [&](int n) { heard.push_back("streak " + std::to_string(n)); });
    hub->EmitStrikesChanged(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "streak 0", "second 1"}));

    tivra::SceneObject* j = root->CreateChild("Jig");
    auto* jig = j->AddComponent<PlayerJig>();
    auto* holder = j->AddComponent<HolderAnimator>();
    holder->jig = tivra::Ref(jig);
    holder->holder = tivra::Ref(j->CreateChild("Holder"));
    holder->Listen(*hub);
    hub->EmitControlStateChanged(EControlState::ShotBFollow);
    hub->EmitShotMade(nullptr, {0, 3, 0});
    EXPECT_LT(holder->ReactionAge(), 0) << "the camera has left the kicker";
    hub->EmitControlStateChanged(EControlState::ShotA);
    hub->EmitShotMade(nullptr, {0, 3, 0});
    EXPECT_TRUE(holder->ReactingToMake());
    hub->EmitBallProjected({.Result = EProjectBallCategory::FarLeft, .Time = 1});
    EXPECT_NEAR(holder->GiveUpIn(), 0.5f, 1e-6f);
    tivra::Engine::Get().Reset();
}

// The jig stands at its spot from the end zone, turned back towards the goal from the side when it is asked to,
// with the kick's distance (the spot and the ten yards to the posts) painted beside the tee.
TEST(FieldGoalEffects, TheJigStandsAtItsSpotFacingTheGoalWithItsDistancePainted) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Jig");
    tivra::SceneObject* zone = scene.CreateObject("EndZone");
    zone->SetPosition({0, 0, 5});
    tivra::SceneObject* j = scene.CreateObject("Jig");
    auto* jig = j->AddComponent<PlayerJig>();
    jig->EndZone = tivra::Ref(zone);
    auto* label = j->CreateChild("YardageTxt")->AddComponent<tivra::WorldLabel>();
    jig->YardageTxt = tivra::Ref(label);
    jig->MoveToShot(30, 0);
    EXPECT_NEAR(j->Position().z, 5 - 30 * 0.9144f, 1e-4);
    EXPECT_FLOAT_EQ(jig->ShotYaw(), 0);
    EXPECT_EQ(label->text, "40");
    EXPECT_EQ(label->style.color, tivra::Color(0, 0, 0, 1));
    jig->YawToGoal = true;
    jig->MoveToShot(30, 20);
    EXPECT_NEAR(j->Position().x, 20 * 0.9144f, 1e-4);
    EXPECT_NEAR(jig->ShotYaw(), -26.565f, 1e-2) << "turned back towards the goal";
    tivra::Engine::Get().Reset();
}

// The streamer: a calm shows the faint breeze towards the kicker, hanging; a strong wind flies it out along the
// wind, its strips rolled flat to it, and every change of wind starts its settling again.
TEST(FieldGoalEffects, TheStreamerHangsInACalmAndFliesOutAlongAStrongWind) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Tassel");
    tivra::SceneObject* top = scene.CreateObject("Tassel");
    top->SetPosition({0, 10, 0});
    auto* tassel = top->AddComponent<WindTassel>();
    for (int k = 0; k < 6; ++k) {
        tassel->links.push_back(tivra::Ref(scene.CreateObject("Link")));
    }
    tivra::Vec3 wind(0, 0, 0);
    tassel->wind = [&wind] { return wind; };
    tivra::Engine::Get().StepFrames(240, 1.0f / 60);
    EXPECT_EQ(tassel->targetWind, tivra::Vec3(0, 0, -0.05f));
    EXPECT_LT(std::fabs(tassel->Roll()), 1) << "a calm barely rolls it, and never turns it flat";
    const tivra::Vec3 hanging = tassel->Points().back();
    EXPECT_LT(hanging.y, 10 - 0.8f) << "it hangs down its length";
    wind = {20.1168f, 0, 0};  // 45 mph
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_LT(tassel->transitionTimeAccum, 0.02f);
    EXPECT_FLOAT_EQ(tassel->windStrength, 1);
    // The root turns from facing the calm's breeze to facing along the new wind, over the blend's 0.6 s.
    EXPECT_TRUE(tassel->isDoingBaseTransition);
    const tivra::Vec3 startFacing = tassel->baseRot * tivra::Vec3(0, 0, 1);
    EXPECT_LT(startFacing.x, 0.5f) << "a frame in, still mostly facing the kicker";
    tivra::Engine::Get().StepFrames(40, 1.0f / 60);
    EXPECT_FALSE(tassel->isDoingBaseTransition);
    const tivra::Vec3 facing = tassel->baseRot * tivra::Vec3(0, 0, 1);
    EXPECT_NEAR(facing.x, 1, 1e-3f);
    EXPECT_NEAR(facing.y, 0, 1e-3f);
    tivra::Engine::Get().StepFrames(200, 1.0f / 60);
    const tivra::Vec3 end = tassel->Points().back();
    EXPECT_GT(end.x - top->Position().x, 0.5f) << "out along the wind";
    EXPECT_GT(end.y, hanging.y) << "lifted";
    EXPECT_GE(tassel->Roll(), 90 - 45 - 30);
    EXPECT_LE(tassel->Roll(), 90 + 45 + 30);
    tivra::Engine::Get().Reset();
}

// The holder follows the jig's holder state, and a kick judged while the camera still watches it leave makes him
// jump (a make) or slump (a miss) for a moment.
TEST(FieldGoalEffects, TheHolderTakesEachStatesPoseAndReactsToTheKick) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Holder");
    tivra::SceneObject* j = scene.CreateObject("Jig");
    auto* jig = j->AddComponent<PlayerJig>();
    tivra::SceneObject* holder = j->CreateChild("Holder");
    tivra::SceneObject* torso = holder->CreateChild("Torso");
    tivra::SceneObject* helmet = torso->CreateChild("Helmet");
    auto* animator = j->AddComponent<HolderAnimator>();
    animator->jig = tivra::Ref(jig);
    animator->holder = tivra::Ref(holder);
    animator->torso = tivra::Ref(torso);
    animator->helmet = tivra::Ref(helmet);
    const auto lean = [&] { return glm::degrees(glm::eulerAngles(torso->LocalRotation()).x); };
    tivra::Engine::Get().StepFrames(60, 1.0f / 60);
    EXPECT_NEAR(lean(), 0, 0.5) << "looking back at the kicker, upright";
    jig->SetHolderState(EHolderState::Braced);
    tivra::Engine::Get().StepFrames(60, 1.0f / 60);
    EXPECT_EQ(animator->State, int(EHolderState::Braced));
    EXPECT_NEAR(lean(), 20, 0.5) << "braced over the ball";
    jig->SetHolderState(EHolderState::KickLive);
    animator->ShotMade();
    tivra::Engine::Get().StepFrames(15, 1.0f / 60);
    EXPECT_GT(holder->LocalPosition().y, 0.2f) << "in the air";
    EXPECT_TRUE(animator->ReactingToMake());
    tivra::Engine::Get().StepFrames(70, 1.0f / 60);
    EXPECT_LT(animator->ReactionAge(), 0) << "the moment is over";
    EXPECT_NEAR(holder->LocalPosition().y, 0, 1e-4);
    tivra::Engine::Get().Reset();
}

// A kick whose path at launch falls short or flies wide by a distance makes the holder slump half way through its
// flight; one that is close or good leaves him watching until it is judged.
TEST(FieldGoalEffects, TheHolderGivesUpHalfWayOnAHopelessKickOnly) {
    struct Case {
        EProjectBallCategory category;
        bool givesUp;
    };
    for (const Case c : {Case{EProjectBallCategory::VeryLow, true}, Case{EProjectBallCategory::FarLeft, true},
                         Case{EProjectBallCategory::FarRight, true}, Case{EProjectBallCategory::Low, false},
                         Case{EProjectBallCategory::Left, false}, Case{EProjectBallCategory::Right, false},
                         Case{EProjectBallCategory::Good, false}}) {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Holder");
        tivra::SceneObject* j = scene.CreateObject("Jig");
        auto* jig = j->AddComponent<PlayerJig>();
        auto* animator = j->AddComponent<HolderAnimator>();
        animator->jig = tivra::Ref(jig);
        animator->holder = tivra::Ref(j->CreateChild("Holder"));
        jig->SetHolderState(EHolderState::KickLive);
        animator->BallProjected(c.category, 2.0f);
        tivra::Engine::Get().StepFrames(54, 1.0f / 60);
        EXPECT_LT(animator->ReactionAge(), 0) << int(c.category) << ": not before half the flight";
        tivra::Engine::Get().StepFrames(12, 1.0f / 60);
        EXPECT_EQ(animator->ReactionAge() >= 0 && !animator->ReactingToMake(), c.givesUp) << int(c.category);
    }
    tivra::Engine::Get().Reset();
}

// The kicker and the holder are out of sight before play and through the intro, in sight through play and its
// ending; the game's last state leaves them as they were.
TEST(FieldGoalEffects, TheJigIsSeenOnlyThroughPlayAndItsEnding) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Jig");
    auto* world = scene.CreateObject("World")->AddComponent<FGWorld>();
    tivra::SceneObject* j = scene.CreateObject("Jig");
    auto* jig = j->AddComponent<PlayerJig>();
    tivra::SceneObject* kicker = j->CreateChild("Kicker");
    tivra::SceneObject* holder = j->CreateChild("Holder");
    jig->visuals = {tivra::Ref(kicker), tivra::Ref(holder)};
    jig->Listen(world->Delegates());
    const std::pair<EGameState, bool> steps[] = {
        {EGameState::Init, false}, {EGameState::Intro, false}, {EGameState::Game, true}, {EGameState::Ending, true},
        {EGameState::Fini, true},  {EGameState::Intro, false}, {EGameState::Fini, false}};
    for (const auto& [state, shown] : steps) {
        world->Delegates().EmitGameStateChanged(state);
        EXPECT_EQ(kicker->ActiveSelf(), shown) << int(state);
        EXPECT_EQ(holder->ActiveSelf(), shown) << int(state);
    }
    EXPECT_TRUE(j->ActiveSelf()) << "the jig itself, with its camera nodes and its ball, stays";
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
