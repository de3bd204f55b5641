#include "games/cornhole/scene/field_builder.h"

#include "games/cornhole/world/crowd.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/exact_math.h"
#include "engine/gfx/camera.h"
#include "engine/physics/collider.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/field/deck_mesh.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/rules/field_layout.h"
#include "games/cornhole/scene/board_looks.h"
#include "games/cornhole/scene/figure_builder.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/game_state.h"
#include "games/cornhole/world/main_camera.h"
#include "games/cornhole/world/opponent_avatar.h"
#include "games/cornhole/world/opponent_camera.h"
#include "games/cornhole/world/opponent_clips.h"

namespace Tivra3PrimeCornhole {

using tivra::Color;
using tivra::SceneObject;
using tivra::Vec3;
namespace kit = tivra::meshkit;

namespace {

tivra::MeshRenderer* Draw(SceneObject* o, tivra::MeshPtr mesh, Color colour, float roughness = 0.7f) {
    auto* r = o->AddComponent<tivra::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = tivra::LitMaterial::Make(colour, roughness);
    return r;
}

// A box with its edges a little rounded, by its size: a rail's rounding is under a centimetre, a few pixels across
// at the thrower's feet, and two steps shade it as four do.
tivra::MeshPtr RoundedSolid(Vec3 size) {
    return kit::RoundedBox(size, std::min(1.5f, std::min(size.x, std::min(size.y, size.z)) * 0.3f), 2);
}

// A flat surface whose light changes slowly along it (the ground, cut finer than that; a board's deck): its light is
// worked out at its vertices, the casters' shadows on it still at every pixel.
void LitAtVertices(tivra::LitMaterial& m) {
    m.vertexLit = true;
    m.vertexLitUnderShadows = true;
}

SceneObject* Volume(SceneObject* parent, const char* name, BoardTrigger::EType type, Vec3 at, Vec3 size) {
    SceneObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    auto* box = o->AddComponent<tivra::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    o->AddComponent<BoardTrigger>()->Type = type;
    return o;
}

// Half the deck's rise from its front edge to its back edge.
constexpr float DeckRise() {
    return (FieldLayout::kBackHeight - FieldLayout::kFrontHeight) / 2;
}

struct BuiltBoard {
    SceneObject* root;
    SceneObject* deck;
    tivra::MeshRenderer* top;
    tivra::MeshRenderer* frame;
};

// A board: the sloped deck with its hole on a frame and legs. The deck's top and hole are its collider.
BuiltBoard BuildBoardBody(SceneObject* root, const FieldLayout& field, const BoardLook& look) {
    const float midHeight = (FieldLayout::kFrontHeight + FieldLayout::kBackHeight) / 2;
    SceneObject* deck = root->CreateChild("Deck");
    deck->SetLocalPosition({0, midHeight, 0});
    deck->SetLocalRotation(tivra::AngleAxis(-field.slopeDegrees, {1, 0, 0}));
    const float deckHalf = std::sqrt(field.halfLength * field.halfLength + DeckRise() * DeckRise());
    const DeckShape shape = MakeDeck(field.halfWidth, deckHalf, field.holeAlong, field.holeRadius, 1.3f);
    SceneObject* top = deck->CreateChild("DeckTop");
    auto mesh = std::make_shared<tivra::Mesh>();
    mesh->positions = shape.positions;
    mesh->normals = shape.normals;
    mesh->uvs = shape.uvs;
    mesh->indices = shape.indices;
    mesh->Changed();
    auto* topRenderer = Draw(top, mesh, look.deck, 0.55f);
    topRenderer->material->texture = look.Texture();
    // Flat, and from where the cameras stand its light runs nearly straight between its vertices.
    LitAtVertices(*topRenderer->material);
    auto* collider = top->AddComponent<tivra::MeshCollider>();
    collider->SetMesh(shape.positions, shape.indices);
    collider->SetMaterial({.bounce = 0, .friction = 0.45f, .bounceCombine = tivra::MaterialCombine::Minimum});
    // The frame under the deck's edges: its rails stand a little proud of the top. Each rail is a collider of its
    // own; the four are drawn as one mesh.
    const float w = field.halfWidth, l = deckHalf;
    struct Rail {
        const char* name;
        Vec3 at, size;
    };
    std::vector<kit::Part> rails;
    for (const Rail& rail : {Rail{"RailLeft", {-w - 1.2f, -4, 0}, {2.4f, 10, 2 * l + 4.8f}},
                             Rail{"RailRight", {w + 1.2f, -4, 0}, {2.4f, 10, 2 * l + 4.8f}},
                             Rail{"RailFront", {0, -4, -l - 1.2f}, {2 * w, 10, 2.4f}},
                             Rail{"RailBack", {0, -4, l + 1.2f}, {2 * w, 10, 2.4f}}}) {
        SceneObject* o = deck->CreateChild(rail.name);
        o->SetLocalPosition(rail.at);
        o->AddComponent<tivra::BoxCollider>()->SetSize(rail.size);
        rails.push_back({RoundedSolid(rail.size), kit::Place(rail.at)});
    }
    auto* frame = Draw(deck->CreateChild("Rails"), kit::Merge(rails), look.frame);
    // The board is hollow: under the hole it is dark, whatever lies on the ground below. Its edges lie under the
    // deck, and the hole shows little more than its middle: a rounding in one step.
    SceneObject* hollow = deck->CreateChild("Hollow");
    hollow->SetLocalPosition({0, -9, field.holeAlong});
    auto* dark = Draw(hollow, kit::RoundedBox({3 * field.holeRadius, 1, 3 * field.holeRadius}, 0.4f, 1),
                      Color::Hex(0x120c07), 1);
    dark->castShadows = false;
    // The back legs, from the rail down to the ground: one mesh for the two.
    auto leg = kit::RoundedBox({4, FieldLayout::kBackHeight - 6, 4}, 0.8f);
    std::vector<kit::Part> legs;
    for (float side : {-1.0f, 1.0f}) {
        legs.push_back({leg, kit::Place({side * (w - 4), FieldLayout::kBackHeight / 2 - 4, field.halfLength - 6})});
    }
    Draw(root->CreateChild("Legs"), kit::Merge(legs), look.frame.WithAlpha(1));
    return {root, deck, topRenderer, frame};
}

void BuildTargetBoard(tivra::Scene& scene, CHWorld& world, const FieldLayout& field) {
    SceneObject* root = scene.CreateObject("Board");
    auto* board = root->AddComponent<Board>();
    board->boardPosition = world.Tuning().BoardPositionMeters;
    BuiltBoard built = BuildBoardBody(root, field, BoardLooks().front());
    SceneObject* deck = built.deck;
    SceneObject* plane = deck->CreateChild("InteractionPlane");
    plane->SetLocalScale(Vec3(FieldLayout::kAimHalfAcross / 5, 1, FieldLayout::kAimHalfAlong / 5));
    const float deckHalf = std::sqrt(field.halfLength * field.halfLength + DeckRise() * DeckRise());
    SceneObject* edge = deck->CreateChild("TopEdge");
    edge->SetLocalPosition({0, 0, deckHalf});
    edge->SetLocalRotation(tivra::AngleAxis(180, {0, 1, 0}));
    SceneObject* mainRoot = edge->CreateChild("MainBoardRoot");
    SceneObject* look = deck->CreateChild("LookAtPoint");
    look->SetLocalPosition({0, 0, field.holeAlong * 0.35f});
    SceneObject* above = deck->CreateChild("AboveHoleTrigger");
    above->SetLocalPosition({0, 3.5f, field.holeAlong});
    auto* capsule = above->AddComponent<tivra::CapsuleCollider>();
    capsule->SetSize(field.holeRadius, 9 + 2 * field.holeRadius);
    capsule->SetTrigger(true);
    above->AddComponent<BoardTrigger>()->Type = BoardTrigger::EType::AboveHole;
    Volume(deck, "BelowHole", BoardTrigger::EType::BelowHole, {0, -16, field.holeAlong}, {30, 26, 30});
    Volume(deck, "OnBoard", BoardTrigger::EType::OnBoard, {0, 3, 0}, {2 * field.halfWidth, 6, 2 * deckHalf});
    Volume(root, "Near", BoardTrigger::EType::Near, {0, 60, -30}, {220, 160, 320});
    Volume(root, "VeryNear", BoardTrigger::EType::VeryNear, {0, 30, 0}, {110, 70, 180});
    board->MainBoardRoot = tivra::Ref(mainRoot);
    board->InteractionPlane = tivra::Ref(plane);
    board->LookAtPoint = tivra::Ref(look);
    board->AboveHoleTrigger = tivra::Ref(above);
    tivra::Ref<tivra::MeshRenderer> top(built.top), frame(built.frame);
    board->paintLook = [top, frame](const std::string& name) { PaintBoard(name, top, frame); };
    board->Listen(world.State(), world.Delegates());
    board->OnCurrentFieldSideChanged(EFieldSide::East);
    world.board = tivra::Ref(board);
}

void BuildNearBoard(tivra::Scene& scene, CHWorld& world, const FieldLayout& field) {
    SceneObject* root = scene.CreateObject("NearBoard");
    auto* near = root->AddComponent<NearBoard>();
    near->boardPosition = world.Tuning().BoardPositionMeters;
    BuiltBoard built = BuildBoardBody(root, field, BoardLooks().front());
    tivra::Ref<tivra::MeshRenderer> top(built.top), frame(built.frame);
    near->paintLook = [top, frame](const std::string& name) { PaintBoard(name, top, frame); };
    near->Listen(world.State(), world.Delegates());
    near->OnCurrentFieldSideChanged(EFieldSide::East);
    world.nearBoard = tivra::Ref(near);
}

SceneObject* BuildGround(tivra::Scene& scene) {
    SceneObject* ground = scene.CreateObject("Ground");
    ground->AddComponent<Ground>();
    SceneObject* floor = ground->CreateChild("Floor");
    floor->SetLocalPosition({0, -50, 0});
    auto* box = floor->AddComponent<tivra::BoxCollider>();
    box->SetSize({8000, 100, 8000});
    box->SetMaterial({.bounce = 0, .friction = 0.9f, .bounceCombine = tivra::MaterialCombine::Minimum});
    SceneObject* grass = ground->CreateChild("Grass");
    auto* g = Draw(grass, kit::Plane({5000, 5000}, 40, 40, {40, 40}), Color::Hex(0x5f9a3c), 0.95f);
    g->material->texture = GrassTexture();
    g->castShadows = false;
    // The ground lies under everything else: drawn after the rest of the opaque meshes, it is shaded only where
    // nothing stands on it (drawn in its turn by its middle's distance, it was shaded under all that stands beyond
    // its middle, the far board, the crowd, the fence and the trees, and then drawn over).
    g->material->renderQueue = tivra::kRenderQueueGeometry + 1;
    LitAtVertices(*g->material);
    // The lane between the boards: a mown strip.
    SceneObject* lane = ground->CreateChild("Lane");
    lane->SetLocalPosition({0, 0.2f, 0});
    auto* l = Draw(lane, kit::Plane({320, 1200}, 8, 24, {4, 14}), Color::Hex(0x77b24c), 0.95f);
    l->material->texture = GrassTexture();
    l->castShadows = false;
    l->material->renderQueue = tivra::kRenderQueueGeometry + 1;
    LitAtVertices(*l->material);
    BuildSurroundings(*ground);
    return ground;
}

void BuildLight(tivra::Scene& scene) {
    SceneObject* sky = scene.CreateObject("Sky");
    auto* env = sky->AddComponent<tivra::Environment>();
    env->skyLight = Color::Hex(0xcfe2ff);
    env->groundLight = Color::Hex(0x6d7a48);
    env->ambientIntensity = 0.55f;
    env->skyTop = Color::Hex(0x3f7fd6);
    env->skyHorizon = Color::Hex(0xd8ecff);
    env->skyBottom = Color::Hex(0x7f9c5a);
    env->fogColor = Color::Hex(0xcfe4f6);
    env->fogStart = 2200;
    env->fogEnd = 6000;
    SceneObject* key = scene.CreateObject("Sun");
    key->SetRotation(tivra::EulerDegrees({52, -35, 0}));
    auto* sun = key->AddComponent<tivra::Light>();
    sun->color = Color::Hex(0xfff1d8);
    sun->intensity = 1.05f;
    sun->shadowStrength = 0.6f;
    // The view over the thrower's shoulder and Thokk's close view each see a part of the field: the crowd behind
    // them and the far stands cast nothing either shows, and stay out of that camera's map.
    sun->castersOnlyIntoView = true;
    // The table camera cuts between shots while Thokk's close view shows: the map stands through them.
    sun->mapStandsThroughCuts = true;
}

// Thokk's picture-in-picture camera: in front of him and a little toward the middle of the field, on his head and
// shoulders. It draws only while its frame is shown.
void BuildOpponentCams(OpponentJig& thokk) {
    SceneObject* cams = thokk.Owner().CreateChild("OpponentEmoteCams");
    SceneObject* node = cams->CreateChild("OpponentCamera");
    auto* camera = node->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Perspective;
    camera->fieldOfView = 36;
    camera->nearPlane = 5;
    camera->farPlane = 4000;
    camera->depth = 1;
    camera->background = Color::Hex(0x9fc6ee);
    camera->SetEnabled(false);
    auto* pip = node->AddComponent<OpponentCamera>();
    pip->camera = tivra::Ref(camera);
    const Vec3 head(0, 180, 0);
    for (const auto& [side, x] : {std::pair{EBoardSide::Left, 45.0f}, std::pair{EBoardSide::Right, -45.0f}}) {
        const Vec3 at(x, 188, 125);
        pip->CamTunings.push_back({side, at, OpponentCamera::LookingAt(at, head)});
    }
    thokk.OpponentEmoteCams = tivra::Ref(cams);
    thokk.OpponentsCamerasNodes.emplace_back(pip);
    thokk.ListenToGameController();
    cams->SetActive(false);
}

// The bag Thokk's figure shows in its hand while the real one waits, hidden, in it: a filled square of his colour.
void BuildHandBag(OpponentJig& thokk, CHWorld& world) {
    SceneObject* point = thokk.BagPoint.TryGet();
    SceneObject* figure = thokk.AnimatorComp ? &thokk.AnimatorComp->Owner() : nullptr;
    if (!point || !figure) {
        return;
    }
    SceneObject* holder = point->CreateChild("HandBagHolder");
    auto* r = holder->AddComponent<tivra::MeshRenderer>();
    r->mesh = kit::RoundedBox({15, 3.5f, 15}, 1.5f);
    r->material = tivra::LitMaterial::Make(world.Tuning().BagMatAI, 0.9f);
    holder->SetActive(false);
    auto* avatar = figure->AddComponent<OpponentAvatar>();
    avatar->HandBagHolder = tivra::Ref(holder);
    avatar->Bind(thokk);
}

void BuildJigs(tivra::Scene& scene, CHWorld& world) {
    for (int who = 0; who < 2; ++who) {
        const bool player = who == 0;
        SceneObject* root = scene.CreateObject(player ? "PlayerJig" : "OpponentJig");
        CharacterJig* jig = player ? static_cast<CharacterJig*>(root->AddComponent<PlayerJig>())
                                   : static_cast<CharacterJig*>(root->AddComponent<OpponentJig>());
        SceneObject* translate = root->CreateChild("TranslateRoot");
        // Thokk's figure is a model of its own under the root that moves and turns him, so that it can be put away
        // while he is off the field and his clips can play on it; his hand point is part of it.
        SceneObject* model = player ? translate : translate->CreateChild("Model");
        BuildFigure(*model, player);
        if (!player) {
            auto* animator = model->AddComponent<tivra::Animator>();
            static_cast<OpponentJig*>(jig)->AnimatorComp = tivra::Ref(animator);
            if (SceneObject* arm = model->Find("ThrowArm")) {
                arm->AddComponent<FigureJoint>()->KeepRest();
            }
        }
        SceneObject* point = model->CreateChild("BagPoint");
        point->SetLocalPosition({player ? 22.0f : -22.0f, FieldLayout::kHandHeight, FieldLayout::kHandAhead});
        jig->BagPoint = tivra::Ref(point);
        jig->TranslateRoot = tivra::Ref(translate);
        jig->Listen(world);
        if (player) {
            auto* thrower = static_cast<PlayerJig*>(jig);
            SceneObject* mount = root->CreateChild("BehindPlayerCameraMount");
            thrower->behindPlayerCameraMount = tivra::Ref(mount);
            SceneObject* eye = mount->CreateChild(MainCameraController::kBehindPlayer);
            eye->SetLocalRotation(tivra::AngleAxis(thrower->CamPitch, {1, 0, 0}));
            thrower->BehindPlayerCameraNode = tivra::Ref(eye);
            world.playerJig = tivra::Ref(thrower);
        } else {
            world.opponentJig = tivra::Ref(static_cast<OpponentJig*>(jig));
            BuildOpponentCams(*static_cast<OpponentJig*>(jig));
            BuildHandBag(*static_cast<OpponentJig*>(jig), world);
        }
        jig->SetBoardAndFieldPosition(jig->GetBoardSide(), EFieldSide::East);
    }
}

}  // namespace

void BuildField(tivra::Scene& scene, CHWorld& world) {
    const FieldLayout field(world.Tuning());
    BuildLight(scene);
    SceneObject* ground = BuildGround(scene);
    auto* crowd = ground->AddComponent<CrowdController>();
    crowd->world = tivra::Ref(&world);
    crowd->Listen();
    world.crowd = tivra::Ref(crowd);
    BuildTargetBoard(scene, world, field);
    BuildNearBoard(scene, world, field);
    BuildJigs(scene, world);
}

}  // namespace Tivra3PrimeCornhole
