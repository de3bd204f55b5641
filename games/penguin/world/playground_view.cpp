/*
 * Turns the state of a run into scene objects, frame by frame. `OnLateUpdate` drives it: a run it
 * has not seen before goes through `Attach`, then the rows in view are brought up to date and
 * posed, followed by the player's penguin, the cash-out ring, the babies, the rivals, the
 * collectables and the camera. The run decides what happens and this code reads it; what it hands
 * back is the character views it sets on the controllers. Rows, their pieces and the babies are
 * recycled through spare lists, so whatever can differ from one use to the next has to be set
 * again after one is taken. Rows the run no longer holds are drawn from copies taken when they
 * were built.
 */
#include "games/penguin/world/playground_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/render3d/blob_shadow.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/inspect.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/penguin/world/ambient_sound_controller.h"
#include "games/penguin/world/camera_controller.h"
#include "games/penguin/world/game_logic.h"
#include "games/penguin/world/game_proto_world.h"
#include "games/penguin/world/models.h"

namespace Tivra3PrimeGlaciby {

using tivra::Color;
using tivra::SceneObject;
using tivra::Vec3;

namespace {

SceneObject* Put(SceneObject* parent, const char* name, const Model& model, Vec3 at = Vec3(0), Vec3 euler = Vec3(0),
                 Vec3 scale = Vec3(1)) {
    return PutModel(parent, name, model, at, euler, scale);
}

// Names a piece for the screen reader's view of the world, which sees the pieces that draw: the label goes on the
// first model the object holds. Touches go to the play area, never to a piece itself.
void NamePiece(SceneObject* o, std::string label) {
    const auto renderers = o->GetComponentsInChildren<tivra::MeshRenderer>();
    // An object that holds no model carries the label itself.
    SceneObject* drawn = renderers.empty() ? o : &renderers.front()->Owner();
    auto* piece = drawn->AddComponent<tivra::Inspectable>();
    piece->label = std::move(label);
    piece->takesTouches = false;
}

// Each segment covers 360 / 24 = 15 degrees, so a hold filled to 0.5 lights 12 of them.
constexpr int kRingSegments = 24;

// The middle of a row's twelve columns, where its ground and edges stand.
constexpr float kRowCentre = 5.5f;
// The most a floating ice block turns from square, in degrees: turned no further, it stays inside its own cell.
constexpr float kIceBlockTurn = 8.0f;

// The penguin stands a little taller than a cell is wide, so it reads at arm's length.
constexpr float kPenguinScale = 1.35f;

// The still pieces of a row that share a model, merged into one mesh: a row is then a handful of renderers.
class Batch {
public:
    // Pieces are grouped by the address of their model, not by its content, and the group keeps
    // that pointer: the model has to outlive the call to `Build`.
    void Add(const Model& model, Vec3 at, Vec3 euler = Vec3(0), Vec3 scale = Vec3(1)) {
        for (auto& [m, parts] : groups) {
            if (m == &model) {
                parts.push_back({model.mesh, tivra::meshkit::Place(at, euler, scale)});
                return;
            }
        }
        groups.push_back({&model, {{model.mesh, tivra::meshkit::Place(at, euler, scale)}}});
    }
    // Makes one child a model, so a batch of twelve pieces of two models costs two renderers. The
    // groups are not emptied, so a second call would lay everything again.
    void Build(SceneObject* parent) {
        for (auto& [model, parts] : groups) {
            SceneObject* o = parent->CreateChild("Batch");
            auto* r = o->AddComponent<tivra::MeshRenderer>();
            // A lone piece that is not moved, turned or scaled shares its model's mesh; anything
            // else needs a merged mesh with the placements worked in.
            r->mesh = parts.size() == 1 && parts[0].matrix == glm::mat4(1) ? model->mesh : tivra::meshkit::Merge(parts);
            r->material = model->material;
        }
    }

private:
    std::vector<std::pair<const Model*, std::vector<tivra::meshkit::Part>>> groups;
};

}  // namespace

Vec3 PlaygroundView::CameraOffset() {
    return CameraController::kFollowOffset;
}

void PlaygroundView::SetMovingObstaclesVisibility(bool visible) {
    if (CameraController* c = cameraController.TryGet()) {
        c->SetMovingObstaclesVisibility(visible);
    }
}

// The penguin is made at the scene's own level, not under the rows: `rowsRoot` only leads to the
// scene, and must therefore exist before the first penguin is made. The scarf, the ice block and
// the death marker are left for the caller to add to those that need them.
PlaygroundView::Penguin PlaygroundView::MakePenguin(const PenguinParts& p, const char* name) {
    Penguin out;
    out.root = rowsRoot->GetScene()->CreateObject(name);
    const PenguinRig rig = BuildPenguinRig(out.root, p);
    out.model = rig.model;
    out.flipperLeft = rig.flipperLeft;
    out.flipperRight = rig.flipperRight;
    auto* shadow = out.root->AddComponent<tivra::BlobShadow>();
    shadow->radius = 0.38f;
    shadow->groundHeight = 0.15f;
    return out;
}

// Moves the view over to a run. The lasting objects (shelf, rows' root, penguin, ring, spare
// babies) are made once, behind checks that they do not exist yet; everything tied to one run is
// dropped or reset each time. The order counts: the shelf comes before the old rows are released
// onto it, and the rows' root before the penguin is made through it.
void PlaygroundView::Attach(GameLogic& run) {
    logic = &run;
    if (CameraController* cam = cameraController.TryGet()) {
        cam->Attach(run);
        cam->SetTarget(&run.Local());
    }
    if (!shelf) {
        // The shelf is an inactive parent, so whatever is put on it stays out of the picture until
        // a row takes it back.
        shelf = Owner().CreateChild("Shelf");
        shelf->SetActive(false);
    }
    // The old run's rows go to the spare lists before the map is emptied, as the map's views hold
    // the pointers needed to put them away.
    for (auto& [index, view] : rows) {
        ReleaseRow(view, view.kind);
    }
    rows.clear();
    // The copies go by row index, and the same index is a different row in another run.
    seen.clear();
    // The rows released above did not take back their sounds one by one as `SyncRows` does, so all
    // of them are dropped here together.
    if (AmbientSoundController* a = AmbientSound.TryGet()) {
        a->Clear();
    }

    if (!rowsRoot) {
        rowsRoot = Owner().CreateChild("Rows");
    }
    if (!local.root) {
        local = MakePenguin(Models::Get().penguin, "Penguin");
        penguin = local.root;
        NamePiece(local.root, "Penguin");
        // The run is heard from the player's penguin.
        local.root->AddComponent<tivra::AudioListener>();
        local.frozen = Put(local.root, "Frozen", Models::Get().frozen, {0, 0.55f, 0});
        local.frozen->SetActive(false);
        splash = Put(&Owner(), "Splash", Models::Get().splash);
        splash->SetActive(false);
        featherBurst = Owner().CreateChild("FeatherBurst");
        for (int k = 0; k < kFeathers; ++k) {
            feathers.push_back(Put(featherBurst, "Feather", Models::Get().feather));
        }
        // Hidden at first; `ApplySkin` at the end of this method decides whether it is worn.
        local.scarf = Put(local.model, "Scarf", Models::Get().scarf, {0, 0.64f, 0.02f}, {8, 0, 0});
        local.scarf->SetActive(false);
        const Models& models = Models::Get();
        ring.root = local.root->CreateChild("CashOutRing");
        ring.root->SetLocalPosition({0, 0.06f, 0});
        ring.track = Put(ring.root, "Track", models.ringTrack);
        for (int k = 0; k < kRingSegments; ++k) {
            // Clockwise from the front, as seen from above.
            const float a = float(k) / float(kRingSegments) * 6.2831853f;
            // Segment 6 of 24 has an angle of a quarter turn: it lies at x 0.82, z 0, and is
            // turned 90 degrees. The filled and the red segment share each place, and
            // `UpdateCashOutRing` shows at most one of the two.
            const Vec3 at{0.82f * std::sin(a), 0.04f, 0.82f * std::cos(a)};
            const Vec3 turn{0, a * 57.29578f, 0};
            ring.fill.push_back(Put(ring.root, "Fill", models.ringFill, at, turn));
            ring.red.push_back(Put(ring.root, "Red", models.ringRed, at, turn));
        }
        ring.root->SetActive(false);
        // These babies are made ahead so that one joining the line does not build its models in
        // the middle of play. `UpdateFollowers` makes more when the list runs out.
        for (int i = 0; i < GameLogic::kFollowerSlots + 4; ++i) {
            spareBabies.push_back(MakeBaby());
        }
    }
    // Each run's penguin starts afresh: standing, alive, its model shown, its fall's effects put away.
    local.model->SetActive(true);
    splash->SetActive(false);
    featherBurst->SetActive(false);
    // A new view each run leaves no animation or ring state behind from the last one, while the
    // models it drives are kept.
    localView = std::make_shared<LocalPlayerCharacterView>();
    localView->characterMovementDuration = run.Tuning().CharacterMovementDuration;
    localView->_extractionRingGO = ring.root;
    localView->Initialize(local.model, local.model->Find("Body"), local.root->GetComponent<tivra::BlobShadow>());
    localView->Director().splashEffectGameObject = splash;
    localView->Director().featherBurstEffectGameObject = featherBurst;
    // Lets the view ask which floating model lies at a cell. The answer is the same object
    // `UpdateRow` poses, which is what allows `UpdatePenguin` to make it dip on a landing.
    localView->platformAt = [this](int column, int row) { return PlatformAt(column, row); };
    // The controller keeps a weak pointer only, so `localView` is what keeps the view alive
    // between frames.
    run.Local().SetView(localView);
    // Only the views go: the rivals' penguins stay in `rivals`, and `UpdateRivals` gives them new
    // views for the new run's controllers.
    rivalViews.clear();
    // An earlier run's babies go back, as their leaders went with that run.
    for (auto& [key, baby] : babies) {
        // The babies are keyed by the address of their leader, which means nothing once that
        // leader's run is replaced; they are hidden, parted from their views and put with the
        // spare ones.
        baby.penguin.root->SetActive(false);
        baby.blue->SetActive(false);
        baby.pink->SetActive(false);
        baby.view.reset();
        spareBabies.push_back(baby);
    }
    babies.clear();
    // Dips still under way belong to the old run's tiles. With `lastPlatform` forgotten as well,
    // the first floating tile of the new run counts as a landing.
    bounces.clear();
    lastPlatform = nullptr;
    // Each collectable gets its object now, hidden; `UpdateCollectables` shows and places it
    // later, finding it by the collectable's id.
    for (const auto& collectable : run.Collectables()) {
        const CollectableControllerBase& c = *collectable;
        const Models& m = Models::Get();
        SceneObject* o = rowsRoot->CreateChild(c.kind == CollectableKind::Egg    ? "Egg"
                                               : c.kind == CollectableKind::Nest ? "Nest"
                                                                                 : "PromoTicket");
        const Model& model = c.kind == CollectableKind::Egg    ? m.egg
                             : c.kind == CollectableKind::Nest ? m.nest
                                                               : m.ticket;
        // The nest's model sits at 0.2 above the ground, half the height of an egg or a ticket.
        SceneObject* mesh = Put(o, "Model", model, {0, c.kind == CollectableKind::Nest ? 0.2f : 0.4f, 0});
        std::unique_ptr<CollectableView> view;
        if (c.kind == CollectableKind::Nest) {
            auto nest = std::make_unique<NestView>();
            nest->_glowVFX = Put(o, "Glow", m.nestGlow, {0, 0.17f, 0});
            nest->SetGlowVisible(false);
            view = std::move(nest);
        } else if (c.kind == CollectableKind::PromoTicket) {
            auto ticket = std::make_unique<PromoTicketCollectableView>();
            ticket->_meshGO = mesh;
            view = std::move(ticket);
        } else {
            view = std::make_unique<EggCollectableView>();
        }
        view->root = o;
        NamePiece(o, o->Name());
        o->SetActive(false);
        collectables[c.id] = std::move(view);
    }
    // With no world or no data locker to ask, the ordinary light is used and the scarf stays off.
    const GameProtoWorld* w = world.TryGet();
    ApplySkin(w && w->DataLocker && w->DataLocker->IsZwSkin());
    SyncRows();
    UpdatePenguin(0);
}

// The row models are chosen once, on first use, for the way the camera faces at that moment; a
// camera turned later does not change them. Without a camera the shared models are used, through a
// pointer whose deleter does nothing because `Models::Get()` keeps owning them.
const Models& PlaygroundView::RowModels() {
    if (!rowModels) {
        const tivra::Camera* c = camera.TryGet();
        rowModels = c ? std::make_shared<const Models>(Models::SeenFrom(-c->Owner().TransformDirection(Vec3(0, 0, 1))))
                      : std::shared_ptr<const Models>(&Models::Get(), [](const Models*) {});
    }
    return *rowModels;
}

const Model& PlaygroundView::Facing(const Model& model, float yaw) {
    const tivra::Camera* c = camera.TryGet();
    if (!c || !model.mesh) {
        return model;
    }
    auto [found, fresh] = facingModels.try_emplace({model.mesh.get(), int(std::lround(yaw))});
    if (fresh) {
        found->second = FacingTurned(model, -c->Owner().TransformDirection(Vec3(0, 0, 1)), yaw);
    }
    return found->second;
}

// Lays a strip of ground as up to three renderers, the middle and its ends, so that an end out of
// the picture need not be drawn with the rest. The mesh is cut once and its parts are shared by
// all strips of it. The cache goes by the mesh alone and keeps the material it first came with, so
// one mesh is expected to mean one material.
SceneObject* PlaygroundView::PutGround(SceneObject* parent, const char* name, const Model& model, Vec3 at) {
    auto [found, fresh] = groundParts.try_emplace(model.mesh.get());
    if (fresh) {
        // Cut where the ground's rounded ends begin: nearly all of its triangles are in them.
        const std::array<tivra::MeshPtr, 3> parts = SplitEnds(*model.mesh, Models::kGroundWidth * 0.4f);
        for (size_t k = 0; k < parts.size(); ++k) {
            found->second[k] = Model{parts[k], model.material};
        }
    }
    SceneObject* holder = parent->CreateChild(name);
    holder->SetLocalPosition(at);
    for (const Model& part : found->second) {
        // A cut may leave a part with no triangles; it gets no renderer.
        if (!part.mesh->indices.empty()) {
            Put(holder, part.mesh == found->second[0].mesh ? "Middle" : "End", part);
        }
    }
    return holder;
}

// Takes a spare piece made under the same key, or makes one. The key must tell apart everything
// `make` builds differently, since a spare one is handed over without calling it. A reused piece
// keeps the pose and the shown or hidden children of its last use, so callers set whatever varies
// from row to row.
SceneObject* PlaygroundView::Piece(SceneObject* parent, const std::string& key,
                                   const std::function<SceneObject*(SceneObject*)>& make) {
    std::vector<SceneObject*>& spare = sparePieces[key];
    if (!spare.empty()) {
        SceneObject* piece = spare.back();
        spare.pop_back();
        piece->SetParent(parent);
        piece->SetActive(true);
        return piece;
    }
    SceneObject* piece = make(parent);
    // This entry marks the object as a recycled piece: `ReleaseRow` looks here to tell pieces from
    // ground that belongs to the row's root.
    pieceKeys[piece] = key;
    return piece;
}

// Puts a row away: its pieces onto the shelf under their keys, its root into the spare list of its
// kind. A view whose root is already gone is left alone. Afterwards the view's other pointers
// refer to shelved pieces, so callers drop the view.
void PlaygroundView::ReleaseRow(RowView& view, RowKind kind) {
    if (!view.root) {
        return;
    }
    // Stopped first, so that the train warning does not sound on for a row no longer in view.
    view.trafficLight.StopLoop();
    // Pieces go back on the shelf; the ground stays with a row whose ground never changes, and the snow, laid
    // out anew for every row, goes.
    const bool keepsGround = kind != RowKind::Land && kind != RowKind::StartLine;
    // The children are listed before any is moved: giving one a new parent changes the list being
    // walked, and some would be skipped.
    std::vector<SceneObject*> children;
    for (size_t k = 0; k < view.root->ChildCount(); ++k) {
        children.push_back(view.root->Child(k));
    }
    for (SceneObject* child : children) {
        if (auto key = pieceKeys.find(child); key != pieceKeys.end()) {
            child->SetActive(false);
            child->SetParent(shelf);
            // The entry in `pieceKeys` stays, so that the piece is known again the next time it is
            // released.
            sparePieces[key->second].push_back(child);
        } else if (!keepsGround) {
            // Out of sight at once: the row may be laid out again before the frame ends.
            child->SetActive(false);
            tivra::Destroy(child);
        }
    }
    view.root->SetActive(false);
    spareRows[kind].push_back(view.root);
    view.root = nullptr;
}

size_t PlaygroundView::SpareRows() const {
    size_t n = 0;
    for (const auto& [kind, spare] : spareRows) {
        n += spare.size();
    }
    return n;
}

// Finds what a row looks like: the run's own layout while the row is live, else the copy taken
// when it was built, else nothing. The result is borrowed from one of the two. Comparing it with
// the live row, as `BuildRow` and `UpdateRow` do, tells which one it is.
const RowLayout* PlaygroundView::Layout(int index) const {
    if (const RowLayout* live = logic->Ground().Row(index)) {
        return live;
    }
    // Behind the first row laid out before the start the snow runs on as it began: the rows before the start
    // mirrored about it, all of them the same clear snow.
    constexpr int kFirst = -GameConstants::PreviousVisibleRowCount;
    // The mirroring, with numbers: if `kFirst` were -8, row -10 would be drawn from row 2 * -8 +
    // 10 = -6, and row -9 from row -7.
    const auto it = seen.find(index < kFirst ? 2 * kFirst - index : index);
    return it != seen.end() ? &it->second : nullptr;
}

// Makes a row's view: its root, its ground if the root is new, its pieces and its edges. What
// moves on the row gets its place from `UpdateRow`, so a row should be updated before it is drawn.
void PlaygroundView::BuildRow(int index) {
    const RowLayout* row = Layout(index);
    if (!row) {
        return;
    }
    // A live row is copied here, as it stands when built, so that it can still be drawn after the
    // run retires it. A row already drawn from its copy has nothing to store.
    if (row == logic->Ground().Row(index)) {
        seen.insert_or_assign(index, *row);
    }
    RowView view;
    // Roads hum with traffic and the water laps while any row of them is live.
    view.ambientKey = row->kind == RowKind::Road                                            ? "SoundRoadAmbience"
                      : row->kind == RowKind::MovingWater || row->kind == RowKind::IceWater ? "SoundWaterAmbience"
                                                                                            : "";
    if (AmbientSoundController* a = AmbientSound.TryGet()) {
        // `SyncRows` takes the same key back when the row leaves, so additions and removals stay
        // paired. Rows without a sound pass an empty key both times.
        a->AddAmbientSound(view.ambientKey);
    }
    view.kind = row->kind;
    // A row of the same kind put away earlier keeps its ground when that is the same for every row of its kind.
    std::vector<SceneObject*>& spare = spareRows[row->kind];
    // The builders below lay the fixed ground on a fresh root only; a spare root still has it, and
    // laying it again would double it.
    const bool fresh = spare.empty();
    if (fresh) {
        view.root = rowsRoot->CreateChild("Row");
        rowsMade += 1;
    } else {
        view.root = spare.back();
        spare.pop_back();
        view.root->SetActive(true);
    }
    // Rows are one unit deep, so a row's index is also its z.
    view.root->SetLocalPosition({0, 0, float(index)});
    switch (row->kind) {
        case RowKind::Land:
        case RowKind::StartLine:
            BuildGroundRow(view, *row, index);
            break;
        case RowKind::Road:
            BuildRoadRow(view, *row, fresh);
            break;
        case RowKind::Rails:
            BuildRailsRow(view, *row, fresh);
            break;
        case RowKind::IceWater:
            BuildIceRow(view, *row, fresh);
            break;
        case RowKind::MovingWater:
            BuildWaterRow(view, *row, fresh);
            break;
    }
    BuildRowEdges(view, *row);
    rows[index] = view;
}

// Lays out a row of snow with what stands on it. There is no `fresh` here, because every part is a
// piece: a spare root comes back empty and is filled again for the row at hand.
void PlaygroundView::BuildGroundRow(RowView& view, const RowLayout& row, int index) {
    const Models& m = RowModels();
    SceneObject* r = view.root;
    // The snow and what stands on it are copies of their models, put away with the row for the next: each model's
    // copies in view draw in one call, and those out of the picture (most of the trees and rocks beyond the lanes)
    // are not drawn at all.
    auto put = [&](const std::string& key, const Model& model, Vec3 at, Vec3 euler = Vec3(0)) {
        SceneObject* piece = Piece(r, key, [&](SceneObject* p) { return Put(p, key.c_str(), model); });
        // The pose is set outside `make` because a spare piece still stands where its last row had
        // it.
        piece->SetLocalPosition(at);
        piece->SetLocalRotation(tivra::EulerDegrees(euler));
    };
    // Even rows get the other snow, which makes stripes; the test on the lowest bit holds for the
    // negative rows before the start too.
    const bool alt = !(index & 1);
    SceneObject* snow = Piece(r, alt ? "SnowAlt" : "Snow", [&](SceneObject* p) {
        return PutGround(p, alt ? "SnowAlt" : "Snow", alt ? m.snowAlt : m.snow);
    });
    snow->SetLocalPosition({kRowCentre, -0.15f, 0});
    for (const PlacedTemplate& o : row.obstacles) {
        const size_t look = size_t(o.templateIndex) % 3;
        // The turn comes from the column, so a row built again looks the same: column 8 gives 8 *
        // 47 = 376, that is 16 degrees.
        put(tivra::Format("Obstacle/{0}", int(look)), m.obstacles[look], {float(o.column), 0, 0},
            {0, float(o.column * 47 % 360), 0});
    }
    for (int x : row.chasms) {
        put("Chasm", m.chasm, {float(x), -0.14f, 0});
    }
    for (const PlacedTemplate& d : row.decorations) {
        const size_t look = size_t(d.templateIndex) % 2;
        put(tivra::Format("Decoration/{0}", int(look)), m.decorations[look], {float(d.column), 0, 0.2f});
    }
    for (const PlacedTemplate& d : row.outOfBoundsDecorations) {
        const size_t look = size_t(d.templateIndex) % 2;
        put(tivra::Format("Beyond/{0}", int(look)), m.outOfBoundsDecorations[look], {float(d.column), 0, 0});
    }
    if (row._tileRow && row._tileRow->finishLine) {
        // One piece a column, set back and forward in turn: column 0 at z -0.25, column 1 at 0.25,
        // and so on across the twelve.
        for (int x = 0; x < 12; ++x) {
            put("Finish", m.finish, {float(x), 0.01f, (x & 1) ? 0.25f : -0.25f});
        }
    }
    if (row.kind == RowKind::StartLine) {
        // Both lines lie at the same place in any start row, so a spare one needs no new position.
        // Which of them shows is settled by `UpdateRow`.
        view.startLine._stopLineGO = Piece(
            r, "StopLine", [&](SceneObject* p) { return Put(p, "StopLine", m.startStop, {kRowCentre, 0.01f, 0.42f}); });
        view.startLine._goLineGO =
            Piece(r, "GoLine", [&](SceneObject* p) { return Put(p, "GoLine", m.startGo, {kRowCentre, 0.01f, 0.42f}); });
        view.startLine.SetStopLineVisible(false);
    }
}

// Puts a road's vehicles on the row, in the order of `row.vehicles`: `UpdateRow` pairs the two
// lists by index, so none may be left out or moved.
void PlaygroundView::BuildRoadRow(RowView& view, const RowLayout& row, bool fresh) {
    const Models& m = RowModels();
    SceneObject* r = view.root;
    if (fresh) {
        PutGround(r, "Road", m.road, {kRowCentre, -0.12f, 0});
    }
    for (const Vehicle& v : row.vehicles) {
        // A size of 1 is a small car in one of two looks and 3 is a truck; any other size is drawn
        // as the plough.
        const Model& model = v.size == 1 ? m.carsSmall[size_t(v.templateIndex) % 2] : v.size == 3 ? m.truck : m.plough;
        // Vehicles face their way of travel; the model's length runs along its x.
        const float yaw = row._currentObstacleSpeed < 0 ? 180.0f : 0.0f;
        // The yaw belongs in the key because the mesh from `Facing` is made for one yaw: a vehicle
        // going left cannot stand in for one going right.
        const std::string key = tivra::Format("Vehicle/{0}/{1}/{2}", v.size, v.templateIndex % 2, int(yaw));
        view.vehicles.push_back(Piece(r, key, [&](SceneObject* p) {
            SceneObject* holder = p->CreateChild("Vehicle");
            // The holder stands on the vehicle's first cell and the model is moved to the middle
            // of its length: a truck of size 3 sits (3 - 1) * 0.5 = 1 column further along.
            Put(holder, "Model", Facing(model, yaw), {float(v.size - 1) * 0.5f, 0, 0}, {0, yaw, 0})->layer =
                GameConstants::kMovingObstaclesLayer;
            return holder;
        }));
    }
}

// Lays rails with one train and one traffic light. The sleepers are the same in each rails row, so
// they are merged into one mesh that stays with the root.
void PlaygroundView::BuildRailsRow(RowView& view, const RowLayout& row, bool fresh) {
    const Models& m = RowModels();
    SceneObject* r = view.root;
    if (fresh) {
        PutGround(r, "Rails", m.rails, {kRowCentre, -0.11f, 0});
        Batch batch;
        for (int x = Models::kGroundFirst; x <= Models::kGroundLast; ++x) {
            batch.Add(m.sleeper, {float(x), 0.02f, 0});
        }
        batch.Build(r);
    }
    const float yaw = row._trainSpeed > 0 ? 0.0f : 180.0f;
    view.train = Piece(r, tivra::Format("Train/{0}", int(yaw)), [&](SceneObject* p) {
        SceneObject* train = Put(p, "Train", Facing(m.train, yaw), {0, 0, 0}, {0, yaw, 0});
        train->layer = GameConstants::kMovingObstaclesLayer;
        return train;
    });
    // The red lamp must be the first child and the green the second: they are fetched by those
    // numbers below, from a spare light as well as a new one.
    SceneObject* light = Piece(r, "TrafficLight", [&](SceneObject* p) {
        SceneObject* pole = Put(p, "TrafficLight", m.lightPole);
        Put(pole, "Red", m.lightRed, {0, 1.42f, -0.1f});
        Put(pole, "Green", m.lightGreen, {0, 1.2f, -0.1f});
        return pole;
    });
    // Set on every use, as the light's column differs from row to row.
    light->SetLocalPosition({row.trafficLightX, 0, 0.45f});
    view.trafficLight.StopLoop();
    view.trafficLight = TrafficLightView{};
    view.trafficLight._redLightGO = light->Child(0);
    view.trafficLight._greenLightGO = light->Child(1);
    // The callbacks hold a checked reference to this view and give no sound, or an infinite
    // distance, once it is gone.
    view.trafficLight.startLoop = [self = tivra::Ref<PlaygroundView>(this)]() -> tivra::AudioSource* {
        PlaygroundView* v = self.TryGet();
        return v && v->startTrainWarningLoop ? v->startTrainWarningLoop() : nullptr;
    };
    // The light's place is copied into the callback, so the callback does not depend on the layout
    // staying where it is. The distance is measured on the ground to the player's own penguin,
    // also while a rival is being watched.
    const float lightX = row.trafficLightX, lightZ = float(row.index);
    view.trafficLight.distanceToLocal = [self = tivra::Ref<PlaygroundView>(this), lightX, lightZ] {
        const PlaygroundView* v = self.TryGet();
        if (!v || !v->logic) {
            return std::numeric_limits<float>::infinity();
        }
        const tivra::Vec3 at = v->logic->Local().Position();
        return std::hypot(lightX - at.x, lightZ - at.z);
    };
}

// Sets the ice blocks on their water, in the order of `row._iceBlocks`, which `UpdateRow` relies
// on. Each block is a holder with a model inside: the holder takes the place and the shrinking,
// the model its turn, its sinking and the dip of a landing, so that neither overwrites the other.
void PlaygroundView::BuildIceRow(RowView& view, const RowLayout& row, bool fresh) {
    const Models& m = RowModels();
    SceneObject* r = view.root;
    if (fresh) {
        Put(r, "Water", m.iceWater, {kRowCentre, -0.2f, 0});
    }
    for (const PlacedTemplate& b : row._iceBlocks) {
        const size_t look = size_t(b.templateIndex) % 2;
        view.ice.push_back(Piece(r, tivra::Format("IceBlock/{0}", int(look)), [&](SceneObject* p) {
            SceneObject* holder = p->CreateChild("IceBlock");
            Put(holder, "Model", m.iceBlocks[look]);
            return holder;
        }));
        view.ice.back()->SetLocalPosition({float(b.column), -0.08f, 0});
        // Each block lies at a slight angle of its own, for looks only: from its place, so the view draws on no
        // stream. A square turned further would reach into the next cell or row and hide where the water is.
        const float turn = HashRnd(uint32_t(row.index)).GetRange(uint32_t(b.column), -kIceBlockTurn, kIceBlockTurn);
        view.ice.back()->Child(0)->SetLocalRotation(tivra::EulerDegrees({0, turn, 0}));
    }
}

// Fills a row of moving water with logs and orcas, in the order of `row.floatingTiles`. Direction
// is part of an orca's key but not of a log's, as only the orca is turned.
void PlaygroundView::BuildWaterRow(RowView& view, const RowLayout& row, bool fresh) {
    const Models& m = RowModels();
    SceneObject* r = view.root;
    if (fresh) {
        Put(r, "Water", m.water, {kRowCentre, -0.2f, 0});
        Put(r, "Glints", m.waterGlints, {kRowCentre, -0.13f, 0});
    }
    // Done for a reused row too, since its water still scrolls at the speed of the row that had it
    // before.
    ApplyWaterSpeedToMaterial(*r, row._currentWaterSpeed);
    for (const FloatingTile& t : row.floatingTiles) {
        const Model& model = t.orca ? m.orca : t.size == 3 ? m.logTriple : m.logDouble;
        const bool back = row._currentWaterSpeed < 0;
        const std::string key = t.orca ? tivra::Format("Orca/{0}", back ? 1 : 0) : tivra::Format("Log/{0}", t.size);
        SceneObject* holder = Piece(r, key, [&](SceneObject* p) {
            SceneObject* h = p->CreateChild(t.orca ? "Orca" : "Log");
            const float yaw = t.orca && back ? 180.0f : 0.0f;
            SceneObject* body = Put(h, "Model", t.orca ? Facing(model, yaw) : model, {0, 0, 0}, {0, yaw, 0});
            if (t.orca) {
                Put(body, "Patches", Facing(m.orcaPatches, yaw));
                Put(body, "Saddle", Facing(m.orcaSaddle, yaw), {0.15f, 0.28f, 0});
                // The spray has to stay the holder's second child, after the body: it is fetched
                // by that number below.
                Put(h, "Spray", m.spray, {back ? 0.0f : 2.0f, 0, 0});
            }
            return h;
        });
        SceneObject* spray = t.orca ? holder->Child(1) : nullptr;
        if (spray) {
            // An orca put away while blowing would otherwise come back with its spray showing.
            spray->SetActive(false);
        }
        // A log adds a null, so that `sprays` and `floating` keep the same index for the same
        // tile.
        view.sprays.push_back(spray);
        view.floating.push_back(holder);
    }
}

// Makes the water's surface run with what floats on it, and its glints at half that speed, for
// some depth. At 2 columns a second the water scrolls 2 * 0.5 = 1 tile a second and the glints
// half a tile. The scrolling component is added on first use and only given a new speed after
// that.
void PlaygroundView::ApplyWaterSpeedToMaterial(SceneObject& row, double speed) {
    // A texture's tile is two columns of the ring, so a scroll of half a tile a second moves a column a second.
    const double scrollSpeed = kWaterSpeedScale * speed, noiseScrollSpeed = kWaterSpeedScale * speed * 0.5;
    for (const auto& [name, columnsPerSecond] :
         {std::pair{"Water", scrollSpeed}, std::pair{"Glints", noiseScrollSpeed}}) {
        SceneObject* surface = row.Find(name);
        if (!surface) {
            continue;
        }
        auto* scroll = surface->GetComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
        if (!scroll) {
            scroll = surface->AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
            scroll->unscaledTime = false;
        }
        scroll->scrollVector = {0, float(columnsPerSecond * 0.5)};
    }
}

// Adds the edges that depend on a row's neighbours. They are pieces and not part of the kept
// ground, because a spare root may next serve in another place of its run of rows. Snow has no
// edge of its own.
void PlaygroundView::BuildRowEdges(const RowView& view, const RowLayout& row) {
    const Models& m = RowModels();
    SceneObject* r = view.root;
    // A run of rows of one kind shows its edges: its first row the near one, its last the far one (a row alone
    // both), and a road's lane lines run only between two of its rows.
    const RowVariant variant = row.Variant();
    const bool nearEdge = variant == RowVariant::Start || variant == RowVariant::Single;
    const bool farEdge = variant == RowVariant::End || variant == RowVariant::Single;
    const bool water = row.kind == RowKind::IceWater || row.kind == RowKind::MovingWater;
    const Model* edge = row.kind == RowKind::Road    ? &m.kerb
                        : row.kind == RowKind::Rails ? &m.ballast
                        : water                      ? &m.bank
                                                     : nullptr;
    if (edge) {
        const float height = row.kind == RowKind::Road ? 0.0f : row.kind == RowKind::Rails ? 0.0f : -0.1f;
        const std::string kind = row.kind == RowKind::Road ? "Kerb" : row.kind == RowKind::Rails ? "Ballast" : "Bank";
        for (const auto [shown, z] : {std::pair{nearEdge, -0.46f}, std::pair{farEdge, 0.46f}}) {
            if (shown) {
                SceneObject* piece =
                    Piece(r, "Edge/" + kind, [&](SceneObject* p) { return PutGround(p, kind.c_str(), *edge); });
                piece->SetLocalPosition({kRowCentre, height, z});
            }
        }
    }
    // The lines lie on the border with the next row, at z 0.5, so each border is drawn once, by
    // the nearer of its two rows; the last row of a road has no road beyond it.
    if (row.kind == RowKind::Road && !farEdge) {
        SceneObject* lines = Piece(r, "RoadLines", [&](SceneObject* p) {
            SceneObject* holder = p->CreateChild("RoadLines");
            Batch batch;
            for (int x = Models::kGroundFirst + 1; x < Models::kGroundLast; x += 2) {
                batch.Add(m.roadLine, {float(x), 0.01f, 0});
            }
            batch.Build(holder);
            return holder;
        });
        lines->SetLocalPosition({0, 0, 0.5f});
    }
}

// Brings the rows in the scene into line with those that should be seen: the live ones, and the
// retired ones near the penguin in view. Rows already built are left as they are, also when they
// pass from live to retired.
void PlaygroundView::SyncRows() {
    std::vector<int> live = logic->Ground().LiveRows();
    // Rows retired round the penguin in view (the watched rival while spectating) are drawn from their copies.
    const int watched = logic->Spectating() ? logic->SpectatedRemote() : -1;
    const PlayerCharacterControllerBase& c =
        watched >= 0 ? static_cast<const PlayerCharacterControllerBase&>(*logic->Remotes()[size_t(watched)])
                     : logic->Local();
    // The nearest row, with a half going up: z 4.4 gives row 4 and z 4.5 gives row 5.
    const int focus = int(std::floor(c.Position().z + 0.5f));
    for (int index = focus - kSeenBehind; index <= focus + kSeenAhead; ++index) {
        // Only rows that are not live are added, so no index is in the list twice; one without a
        // copy is left out.
        if (!logic->Ground().Row(index) && Layout(index)) {
            live.push_back(index);
        }
    }
    // The binary search below needs the list in order.
    std::sort(live.begin(), live.end());
    for (auto it = rows.begin(); it != rows.end();) {
        if (!std::binary_search(live.begin(), live.end(), it->first)) {
            if (AmbientSoundController* a = AmbientSound.TryGet()) {
                a->RemoveAmbientSound(it->second.ambientKey);
            }
            // Rows leave before new ones are built, so their roots and pieces can be used again in
            // this same call.
            ReleaseRow(it->second, it->second.kind);
            it = rows.erase(it);
        } else {
            ++it;
        }
    }
    for (int index : live) {
        if (!rows.count(index)) {
            BuildRow(index);
        }
    }
    SyncShadedLanes();
}

// Shades the ground on both sides of the lanes wherever there is snow. Merging is the costly part,
// so it is done again only when the set of snow rows has changed.
void PlaygroundView::SyncShadedLanes() {
    std::vector<int> snow;
    for (const auto& [index, view] : rows) {
        if (view.kind == RowKind::Land || view.kind == RowKind::StartLine) {
            snow.push_back(index);
        }
    }
    if (shadedLanes && snow == shadedRows) {
        return;
    }
    shadedRows = std::move(snow);
    if (!shadedLanes) {
        shadedLanes = Put(rowsRoot, "ShadedLanes", RowModels().edge);
    }
    // The lanes beyond the twelve columns of every row of snow are shaded (nobody hops there), as one mesh: their
    // strips never overlap, and their material draws before anything else blended, as each row's did.
    const Models& m = RowModels();
    // Half the ground's width less half of the twelve columns is what is left on each side. With a
    // ground 30 wide that would be 9: the strips' middles would then be at x -0.5 - 4.5 = -5 and
    // 11.5 + 4.5 = 16.
    const float edge = Models::kGroundWidth / 2 - 6;
    std::vector<tivra::meshkit::Part> strips;
    for (int index : shadedRows) {
        for (const float x : {-0.5f - edge * 0.5f, 11.5f + edge * 0.5f}) {
            strips.push_back({m.edge.mesh, tivra::meshkit::Place({x, 0.01f, float(index)})});
        }
    }
    auto* r = shadedLanes->GetComponent<tivra::MeshRenderer>();
    // With no snow in view the renderer gets no mesh, and nothing is merged from an empty list.
    r->mesh = strips.empty() ? nullptr : tivra::meshkit::Merge(strips);
}

// Poses what moves on one row at the run's time `now`. It changes existing pieces only; which rows
// exist is the business of `SyncRows`.
void PlaygroundView::UpdateRow(int index, RowView& view, float now) {
    const RowLayout* row = Layout(index);
    if (!row) {
        return;
    }
    // A retired row's ice stands as it was last seen: nobody may hop there any more. A live row answers for what
    // moves on it; a retired one's copy moves on as it would have.
    const bool retired = row != logic->Ground().Row(index);
    // For a retired row this is null, and the casts below then give null as well, which sends each
    // case to the layout's own formula for the time `now`.
    const TileRowBase* live = retired ? nullptr : logic->Ground().TryGetRowController(index);
    switch (row->kind) {
        case RowKind::Road: {
            const auto* road = dynamic_cast<const RoadTileRow*>(live);
            // Both sizes bound the loop, so the view and the layout may differ in length without a
            // piece or an entry being read past its end.
            for (size_t k = 0; k < view.vehicles.size() && k < row->vehicles.size(); ++k) {
                const Vehicle& v = row->vehicles[k];
                view.vehicles[k]->SetLocalPosition(
                    {road ? road->GetObstaclePosition(v.startColumn).x : row->VehicleX(v, now), 0, 0});
            }
            break;
        }
        case RowKind::Rails: {
            const auto* rails = dynamic_cast<const RailsTileRow*>(live);
            const double speed = row->_trainSpeed, interval = row->_trainSpawnInterval;
            // The train is placed even while hidden, so it is already where it belongs in the
            // frame it appears.
            view.train->SetActive(rails ? rails->GetTrainIsActive(speed, interval) : row->TrainActive(now));
            view.train->SetLocalPosition({rails ? rails->GetTrainXPosition(speed, interval) : row->TrainX(now), 0, 0});
            const bool red = rails ? rails->GetTrafficLightIsRed(speed, interval) : row->TrafficLightRed(now);
            view.trafficLight.SetState(red ? TrafficLightView::EState::Red : TrafficLightView::EState::Green);
            break;
        }
        case RowKind::IceWater:
            for (size_t k = 0; k < view.ice.size() && k < row->_iceBlocks.size() && !retired; ++k) {
                const int column = row->_iceBlocks[k].column;
                const float decay = logic->IceDecay(index, column);
                const bool sunk = logic->IsSunk(index, column);
                // Sunk blocks are hidden, not released: the list must keep its order, and a block
                // that is no longer sunk shows again.
                view.ice[k]->SetActive(!sunk);
                // A cracking block sinks a little and shrinks as it decays; a penguin on it goes down with it.
                view.ice[k]->SetLocalPosition({float(column), -0.08f, 0});
                // At a decay of 0.5 the block is 1 - 0.125 = 0.875 as wide and deep, and its model
                // lies 0.05 lower; at 1 it is down to 0.75 and lies 0.1 lower.
                view.ice[k]->SetLocalScale(Vec3(1 - 0.25f * decay, 1, 1 - 0.25f * decay));
                SceneObject* model = view.ice[k]->Child(0);
                model->SetLocalPosition({0, -0.1f * decay - BounceDip(model), 0});
            }
            break;
        case RowKind::MovingWater: {
            const auto* water = dynamic_cast<const MovingWaterTileRow*>(live);
            for (size_t k = 0; k < view.floating.size() && k < row->floatingTiles.size(); ++k) {
                const FloatingTile& t = row->floatingTiles[k];
                // The holder drifts with the water and the model inside it dips, so the two
                // movements do not disturb each other.
                view.floating[k]->SetLocalPosition(
                    {water ? water->GetBridgeWorldPosition(t.firstCell).x : row->FloatingTileX(t, now), 0, 0});
                SceneObject* model = view.floating[k]->Child(0);
                model->SetLocalPosition({0, -BounceDip(model), 0});
                if (view.sprays[k]) {
                    // A live orca shows its own state; a retired row's copy blows on as it would have.
                    const OrcaTileController* orca = water ? logic->OrcaAt(index, t.firstCell) : nullptr;
                    view.sprays[k]->SetActive(orca ? orca->View().SprayShown() : row->OrcaBlowing(t, now));
                }
            }
            break;
        }
        default:
            // Plain snow arrives here too; only a start row has a stop line to switch.
            if (view.startLine._stopLineGO) {
                const auto* line = dynamic_cast<const StartLineTileRow*>(live);
                const bool started = line ? line->State() == StartLineTileRow::EState::Start : logic->GameStarted();
                view.startLine.SetStopLineVisible(!started);
                view.startLine.SetGoLineVisible(started);
            }
            break;
    }
}

// Gives the light and sky colours of a skin. The values are listed in the order of the struct's
// fields, so a field added or moved there has to be matched in both tables.
const PlaygroundView::SkinLight& PlaygroundView::LightOf(bool zw) {
    static const SkinLight kNoon{Color::Hex(0xfff6e8),
                                 Color::Hex(0x9fd3f2),
                                 Color::Hex(0xd4ecff),
                                 Color::Hex(0x8fb3d9),
                                 Color::Hex(0x5fa8e0),
                                 Color::Hex(0xd9f0ff),
                                 Color::Hex(0xeaf6ff),
                                 0.8f,
                                 0.45f};
    static const SkinLight kDusk{Color::Hex(0xffad86),
                                 Color::Hex(0x6f72b8),
                                 Color::Hex(0xa99cf2),
                                 Color::Hex(0x6d68a8),
                                 Color::Hex(0x3b3f8f),
                                 Color::Hex(0xf0a8a2),
                                 Color::Hex(0xffd9c4),
                                 0.8f,
                                 0.5f};
    return zw ? kDusk : kNoon;
}

// Applies one skin to the sun, the sky, the camera's background and the penguin's scarf. Each is
// looked up on its own, so a scene without one of them still gets the others.
void PlaygroundView::ApplySkin(bool zw) {
    const SkinLight& look = LightOf(zw);
    if (tivra::Light* l = sun.TryGet()) {
        l->color = look.light;
        l->intensity = look.intensity;
    }
    if (tivra::Environment* e = environment.TryGet()) {
        e->skyLight = look.skyLight;
        e->groundLight = look.groundLight;
        e->skyTop = look.skyTop;
        e->skyHorizon = look.skyHorizon;
        e->skyBottom = look.skyBottom;
        e->ambientIntensity = look.ambient;
    }
    if (tivra::Camera* c = camera.TryGet()) {
        c->background = look.background;
    }
    if (local.scarf) {
        local.scarf->SetActive(zw);
    }
}

// Draws the cash-out ring from what the penguin's view says of the hold; no progress is kept here.
void PlaygroundView::UpdateCashOutRing() {
    if (!ring.root) {
        return;
    }
    // The penguin's view holds the ring: shown while CASH OUT is held, filled as far as the hold, red once the
    // penguin fell holding it.
    const LocalPlayerCharacterView& view = *localView;
    const float fill = view.RingFill();
    // A hold that has not filled anything yet shows no ring, not even its track.
    const bool shown = view.RingShown() && fill > 0;
    ring.root->SetActive(shown);
    if (!shown) {
        return;
    }
    // It grows in over the first third of the hold.
    ring.root->SetLocalScale(Vec3(0.7f + 0.3f * view.RingOpacity()));
    // The fill is rounded to whole segments: 0.3 * 24 = 7.2 lights 7. Below about 0.02 it rounds
    // to none, and the track shows alone.
    const int lit = int(std::lround(fill * float(kRingSegments)));
    for (int k = 0; k < kRingSegments; ++k) {
        ring.fill[size_t(k)]->SetActive(!view.RingRed() && k < lit);
        ring.red[size_t(k)]->SetActive(view.RingRed() && k < lit);
    }
    // A fall while holding darkens the track under the red.
    if (auto* track = ring.track->GetComponent<tivra::MeshRenderer>()) {
        // The track is kept from run to run, so its plain white has to be put back once the ring
        // is no longer red.
        track->tint = view.RingRed() ? view.RingBackingColor() : Color::White();
    }
}

namespace {

// How far a penguin's fall has played: 0 as it starts, 1 once it is over (and for one that is not falling).
float FallProgress(const PlayerCharacterControllerBase& c) {
    // With 0.9 of the 1.2 seconds left the fall has played 1 - 0.75 = 0.25. A time below 0 means
    // that no fall is playing, which counts as over.
    return c.IsDead() && c.DeathCompleteIn() >= 0
               ? std::clamp(1 - c.DeathCompleteIn() / PlayerCharacterControllerBase::kDeathSeconds, 0.0f, 1.0f)
               : 1.0f;
}

}  // namespace

// Moves and ends the splash and the feathers of the player's fall. They are switched on by the
// view's director, which was given both objects in `Attach`; here they follow the fall's progress
// and are put away before it is complete.
void PlaygroundView::UpdateFallEffects() {
    if (!splash) {
        return;
    }
    const PlayerCharacterControllerBase& c = logic->Local();
    const float t = FallProgress(c);
    // Water: a ring spreads from where the penguin went in, once its fall has switched the splash on.
    if (splash->ActiveSelf() && (!c.IsDead() || t >= 0.7f || c.DeathAnimationComplete())) {
        splash->SetActive(false);
    }
    if (splash->ActiveSelf()) {
        splash->SetPosition({c.Position().x, -0.1f, c.Position().z});
        // The ring grows evenly with the fall: 0.6 wide at the start and 0.6 + 1.1 = 1.7 halfway,
        // its height unchanged.
        splash->SetLocalScale(Vec3(0.6f + 2.2f * t, 1, 0.6f + 2.2f * t));
    }
    // A crash, a chasm or a puff: feathers burst out, rise and drift down.
    if (featherBurst->ActiveSelf() && (!c.IsDead() || t >= 0.85f)) {
        featherBurst->SetActive(false);
    }
    if (!featherBurst->ActiveSelf()) {
        return;
    }
    for (size_t k = 0; k < feathers.size(); ++k) {
        SceneObject* f = feathers[k];
        // Every second and third feather of a group of three is moved on by 0.3 and 0.6 of a step,
        // so the burst does not look like a regular star.
        const float angle = 6.2831853f * (float(k) + 0.3f * float(k % 3)) / float(feathers.size());
        // Fast at first, then slowing: halfway through the fall a feather has gone 1.4 * 0.75 =
        // 1.05 of its 1.4.
        const float out = 1.4f * (1 - (1 - t) * (1 - t));
        // Rises from 0.35 to about 0.58 when the fall has played some 0.42, then sinks; the lower
        // bound of 0.05 keeps a feather above the ground.
        const float up = 0.35f + 1.1f * t - 1.3f * t * t;
        f->SetPosition(
            {c.Position().x + std::cos(angle) * out, std::max(0.05f, up), c.Position().z + std::sin(angle) * out});
        f->SetLocalRotation(tivra::EulerDegrees({40 * std::sin(t * 9 + float(k)), angle * 57.29578f + 300 * t, 0}));
    }
}

// Finds the floating model at a cell: an ice block still up, a log or an orca, else null. It looks
// at live rows only, as nobody lands on a retired one. The inner model is returned, not its
// holder, because `UpdateRow` asks `BounceDip` about that same object and the addresses must
// match.
tivra::SceneObject* PlaygroundView::PlatformAt(int column, int row) {
    const auto it = rows.find(row);
    const RowLayout* layout = logic ? logic->Ground().Row(row) : nullptr;
    if (it == rows.end() || !layout) {
        return nullptr;
    }
    RowView& view = it->second;
    if (layout->kind == RowKind::IceWater) {
        for (size_t k = 0; k < view.ice.size() && k < layout->_iceBlocks.size(); ++k) {
            if (layout->_iceBlocks[k].column == column && !logic->IsSunk(row, column)) {
                return view.ice[k]->Child(0);
            }
        }
    } else if (layout->kind == RowKind::MovingWater) {
        if (const FloatingTile* tile = layout->FloatingTileAt(column)) {
            // The tile's place in the layout's list is also its index in the view's, as
            // `BuildWaterRow` added one holder a tile in that order.
            const size_t k = size_t(tile - layout->floatingTiles.data());
            if (k < view.floating.size()) {
                return view.floating[k]->Child(0);
            }
        }
    }
    return nullptr;
}

// How far a piece is pressed down just now: half a sine wave, 0 at the landing, 0.09 at the middle
// of `kBounceSeconds` and 0 again at its end. The result is positive downwards, so callers
// subtract it. A dip that has run out is removed on being asked about.
float PlaygroundView::BounceDip(const SceneObject* piece) {
    const auto it = bounces.find(piece);
    if (it == bounces.end()) {
        return 0;
    }
    if (it->second >= kBounceSeconds) {
        bounces.erase(it);
        return 0;
    }
    return 0.09f * std::sin(it->second / kBounceSeconds * 3.14159265f);
}

// Poses the player's penguin: its controller gives the place, its view an offset and a facing, and
// the director's pose the rise, lean, scale and flap. The view is updated before any of them is
// read, so that they all belong to this frame.
void PlaygroundView::UpdatePenguin(float now) {
    const PlayerCharacterControllerBase& c = logic->Local();
    const float dt = tivra::Time::DeltaTime();
    localView->Update(dt);
    // The dips are advanced once a frame, here, and before a new one is added, so that a new one
    // starts from 0.
    for (auto& [piece, t] : bounces) {
        t += dt;
    }
    // The tile the penguin has just landed on dips under it.
    if (const SceneObject* platform = localView->FloatingPlatform(); platform != lastPlatform) {
        lastPlatform = platform;
        if (platform) {
            bounces[platform] = 0;
        }
    }
    const PenguinAnimDirector& director = localView->Director();
    const PenguinPose pose = director.Pose(now);
    Vec3 p = c.Position() + localView->LocalPosition();
    p.y += pose.rise;
    // A negative `ice` means there is no ice block; from 0 up it is the block's scale.
    local.frozen->SetActive(pose.ice >= 0);
    if (pose.ice >= 0) {
        local.frozen->SetLocalScale(Vec3(pose.ice));
    }
    UpdateFallEffects();
    local.root->SetPosition(p);
    localView->SetWorldPosition(p);
    local.model->SetLocalRotation(tivra::EulerDegrees({pose.lean, localView->Yaw() + pose.yaw, 0}));
    local.model->SetLocalScale(pose.scale * kPenguinScale * director.SortingScale());
    // The flippers mirror each other, hence the opposite signs for the same flap.
    local.flipperLeft->SetLocalRotation(tivra::EulerDegrees({0, 0, -pose.flap}));
    local.flipperRight->SetLocalRotation(tivra::EulerDegrees({0, 0, pose.flap}));
}

// Makes a hidden baby with feathers in both colours, since the same baby may later serve a
// follower of either kind. The feathers hang from this view's object and not from the baby,
// because the baby is hidden in the moment its feathers have to show.
PlaygroundView::Baby PlaygroundView::MakeBaby() {
    Baby baby;
    baby.penguin = MakePenguin(Models::Get().baby, "Baby");
    baby.penguin.model->SetLocalScale(kPenguinScale);
    baby.penguin.root->SetActive(false);
    baby.blue = Owner().CreateChild("BabyFeathersBlue");
    baby.pink = Owner().CreateChild("BabyFeathersPink");
    for (int k = 0; k < kBabyFeathers; ++k) {
        Put(baby.blue, "BabyFeather", Models::Get().featherBlue);
        Put(baby.pink, "BabyFeather", Models::Get().featherPink);
    }
    baby.blue->SetActive(false);
    baby.pink->SetActive(false);
    return baby;
}

// Shows one follower with the baby lent to it. The flags in `b` hold what was seen last frame, so
// a hop, a rescue, a cash-out or a fall is started once, in the frame it is first seen, and not
// again while it lasts.
void PlaygroundView::ShowBaby(Baby& b, const PlayerCharacterControllerBase& c, const FollowerController& f, float now) {
    FollowerView& view = *b.view;
    const float dt = tivra::Time::DeltaTime();
    // The follower decides; its view plays each change as it comes.
    if (f.IsMoving() && !b.moving) {
        // The lower bound keeps a movement time tuned to 0 from giving the jump no length at all.
        view.PlayJump(std::max(logic->Tuning().CharacterMovementDuration, 1e-3f));
        // The yaw is in degrees and the view wants a direction on the ground: 0 gives (0, 1), up
        // the rows, and 90 gives (1, 0).
        view.LookAt({std::sin(f.Yaw() / 57.29578f), std::cos(f.Yaw() / 57.29578f)});
    }
    b.moving = f.IsMoving();
    if (f.IsRescued() && !b.rescued) {
        view.PlayRescue(FollowerController::kRescueSeconds);
    }
    b.rescued = f.IsRescued();
    if (f.IsExtracted() && !b.extracted) {
        view.PlayCashout();
    }
    b.extracted = f.IsExtracted();
    // A baby may be dead before its fall is shown; until then it is drawn standing.
    const bool fallen = f.IsDead() && f.DeathShown();
    if (fallen && !b.fallen) {
        view.PlayDeath();
        b.fallenFor = 0;
    }
    b.fallen = fallen;
    view.SetSuspendedOnAir(c.IsSuspendedOnAir() && !c.IsDead() && !f.IsRescued());
    // During a hop the facing set at its start is kept, and a baby being cashed out is left to its
    // view.
    if (!f.IsMoving() && !f.IsExtracted()) {
        view.LookAt({std::sin(f.Yaw() / 57.29578f), std::cos(f.Yaw() / 57.29578f)});
    }
    view.Update(dt);
    b.penguin.root->SetActive(!fallen);
    // A fallen baby bursts into its feathers, which rise and drift down.
    SceneObject* burst = f.BodyType() == EBodyType::Girl ? b.pink : b.blue;
    if (fallen) {
        b.fallenFor += dt;
        // The feathers show for 0.7 seconds, though the follower may be about for longer.
        burst->SetActive(b.fallenFor < 0.7f);
    }
    if (burst->ActiveSelf()) {
        const float t = b.fallenFor / 0.7f;
        for (size_t k = 0; k < burst->ChildCount(); ++k) {
            SceneObject* feather = burst->Child(k);
            // The follower's id turns the whole ring of feathers, so that babies falling one after
            // another do not burst alike.
            const float angle = 6.2831853f * float(k) / float(burst->ChildCount()) + float(f.Id());
            const float out = 0.7f * (1 - (1 - t) * (1 - t));
            // The height starts at 0.3, reaches 0.46 at t 0.4 and ends at 0.1.
            feather->SetPosition({f.Position().x + std::cos(angle) * out, std::max(0.05f, 0.3f + 0.8f * t - t * t),
                                  f.Position().z + std::sin(angle) * out});
            feather->SetLocalRotation(
                tivra::EulerDegrees({35 * std::sin(t * 8 + float(k)), angle * 57.29578f + 250 * t, 0}));
        }
    }
    // The id also shifts the clock, which keeps the babies of a line from moving in step.
    const PenguinPose pose = view.Director().Pose(now + float(f.Id()));
    Vec3 p = f.Position();
    // The babies hop lower than their leader.
    p.y += f.IsExtracted() ? view.Rise() : 0.6f * pose.rise;
    b.penguin.root->SetPosition(p);
    b.penguin.model->SetLocalRotation(tivra::EulerDegrees({pose.lean, view.Yaw() + pose.yaw, 0}));
    b.penguin.model->SetLocalScale(pose.scale * kPenguinScale);
    b.penguin.flipperLeft->SetLocalRotation(tivra::EulerDegrees({0, 0, -pose.flap}));
    b.penguin.flipperRight->SetLocalRotation(tivra::EulerDegrees({0, 0, pose.flap}));
}

// Matches each follower with a baby and keeps the match for as long as the follower is about.
// Babies in use move from the old map to `shown`; whatever is left in the old map has lost its
// follower and is put with the spare ones.
void PlaygroundView::UpdateFollowers(float now) {
    // The player's babies and each rival's, each shown by the baby it was first given.
    std::map<std::pair<const PlayerCharacterControllerBase*, int>, Baby> shown;
    std::vector<const PlayerCharacterControllerBase*> leaders{&logic->Local()};
    for (const auto& rival : logic->Remotes()) {
        leaders.push_back(rival.get());
    }
    const Models& m = Models::Get();
    for (const PlayerCharacterControllerBase* c : leaders) {
        // Both lists are searched under the same key, so a follower dropped from the line keeps
        // its baby and its animation.
        for (const std::vector<FollowerController>* line : {&c->Followers(), &c->Leaving()}) {
            for (const FollowerController& f : *line) {
                // The leader is part of the key because ids are told apart only within one
                // leader's babies.
                const auto key = std::make_pair(c, f.Id());
                auto it = babies.find(key);
                if (it == babies.end()) {
                    Baby baby;
                    if (spareBabies.empty()) {
                        baby = MakeBaby();
                    } else {
                        baby = spareBabies.back();
                        spareBabies.pop_back();
                    }
                    // The body is recycled but the view is new, so no animation of the last
                    // follower runs on.
                    baby.view = std::make_shared<FollowerView>();
                    FollowerView& view = *baby.view;
                    view._characterTransform = baby.penguin.model;
                    view._characterGO = baby.penguin.model;
                    view._featherBurstEffectBlueGameObject = baby.blue;
                    view._featherBurstEffectPinkGameObject = baby.pink;
                    SceneObject* model = baby.penguin.model;
                    // Makes an action that dresses this baby in a set of materials. It refers to
                    // the set instead of copying it, so the set must come from the shared models,
                    // which last longer than a baby's view. A part not found is passed over.
                    auto wear = [model](const PenguinParts& parts) {
                        return [model, &parts] {
                            for (const char* path : {"Body", "Head", "ShoulderLeft/Flipper", "ShoulderRight/Flipper"}) {
                                SceneObject* part = model->Find(path);
                                auto* r = part ? part->GetComponent<tivra::MeshRenderer>() : nullptr;
                                if (r) {
                                    r->material = std::string_view(path) == "Body"   ? parts.body.material
                                                  : std::string_view(path) == "Head" ? parts.head.material
                                                                                     : parts.flipperLeft.material;
                                }
                            }
                        };
                    };
                    view._availableMaterials = {wear(m.baby), wear(m.baby), wear(m.babyGirl)};
                    view._characterAnimator.mesh = model;
                    // Needed for a recycled baby even when it looks right: it may still wear the
                    // materials of its last follower. The first two entries above are the same
                    // look and the third is the girl's.
                    view.SetMeshMaterialType(int(f.BodyType()));
                    view.Clear();
                    // A spare baby still has the flags of its last follower; left set, they would
                    // keep `ShowBaby` from starting the new one's first hop or fall.
                    baby.moving = baby.rescued = baby.extracted = baby.fallen = false;
                    it = babies.emplace(key, std::move(baby)).first;
                }
                ShowBaby(it->second, *c, f, now);
                shown.emplace(key, std::move(it->second));
                // The entry goes as soon as its baby has moved on, otherwise the loop below would
                // put a baby in use among the spare ones.
                babies.erase(it);
            }
        }
    }
    // The babies no longer about go back for the next ones.
    for (auto& [key, baby] : babies) {
        baby.penguin.root->SetActive(false);
        baby.blue->SetActive(false);
        baby.pink->SetActive(false);
        baby.view.reset();
        spareBabies.push_back(baby);
    }
    // Comes last: the loop above still needs the old map to find the babies left over.
    babies = std::move(shown);
}

// Poses the rivals. `rivals`, `rivalViews` and the run's remotes go by the same index; the first
// two are filled up to the number of remotes, the penguins once and the views anew for each run.
void PlaygroundView::UpdateRivals(float now) {
    const auto& remotes = logic->Remotes();
    while (rivals.size() < remotes.size()) {
        Penguin p = MakePenguin(Models::Get().rival, "Rival");
        p.model->SetLocalScale(kPenguinScale);
        NamePiece(p.root, remotes[rivals.size()]->Name());
        p.frozen = Put(p.root, "Frozen", Models::Get().frozen, {0, 0.55f, 0});
        p.frozen->SetActive(false);
        p.deathMarker = Put(p.root, "DeathMarker", Models::Get().deathMarker);
        p.deathMarker->SetActive(false);
        rivals.push_back(p);
    }
    // Each run's rivals get views of their own, over the penguins the view keeps.
    while (rivalViews.size() < remotes.size()) {
        const size_t k = rivalViews.size();
        auto view = std::make_shared<RemoteCharacterView>();
        view->characterMovementDuration = logic->Tuning().CharacterMovementDuration;
        view->_deathMarker = rivals[k].deathMarker;
        // The model may still be hidden from a fall in an earlier run.
        rivals[k].model->SetActive(true);
        view->Initialize(rivals[k].model, rivals[k].model->Find("Body"),
                         rivals[k].root->GetComponent<tivra::BlobShadow>());
        // The view starts out facing the way its rival already faces.
        view->LookAt({std::sin(remotes[k]->Yaw() / 57.29578f), std::cos(remotes[k]->Yaw() / 57.29578f)});
        // As with the player's penguin, the controller's hold is weak and the list below keeps the
        // view alive.
        remotes[k]->SetView(view);
        rivalViews.push_back(std::move(view));
    }
    const float dt = tivra::Time::DeltaTime();
    for (size_t k = 0; k < remotes.size(); ++k) {
        const PlayerCharacterControllerBase& c = *remotes[k];
        RemoteCharacterView& view = *rivalViews[k];
        view.Update(dt);
        // The index shifts the clock, so rivals standing about do not move in step.
        const PenguinPose pose = view.Director().Pose(now + float(k));
        rivals[k].root->SetPosition(c.Position() + view.LocalPosition() + Vec3(0, pose.rise, 0));
        rivals[k].model->SetLocalRotation(tivra::EulerDegrees({pose.lean, view.Yaw() + pose.yaw, 0}));
        rivals[k].model->SetLocalScale(pose.scale * kPenguinScale);
        rivals[k].flipperLeft->SetLocalRotation(tivra::EulerDegrees({0, 0, -pose.flap}));
        rivals[k].flipperRight->SetLocalRotation(tivra::EulerDegrees({0, 0, pose.flap}));
        rivals[k].frozen->SetActive(pose.ice >= 0);
        // The negative value that stands for no ice must not become a scale, which would turn the
        // block inside out.
        rivals[k].frozen->SetLocalScale(Vec3(std::max(pose.ice, 0.0f)));
        // The marker lies on the ground where the rival went down, however far its fall sinks it.
        rivals[k].deathMarker->SetLocalPosition({0, 0.02f - pose.rise, 0});
    }
}

// Shows, hides and places the collectables that got a view in `Attach`; one without a view is
// passed over. Whether one is shown is asked of its view every frame.
void PlaygroundView::UpdateCollectables(float now) {
    for (const auto& collectable : logic->Collectables()) {
        const CollectableControllerBase& c = *collectable;
        const auto it = collectables.find(c.id);
        if (it == collectables.end()) {
            continue;
        }
        CollectableView& view = *it->second;
        const bool shown = view.Shown(c);
        view.root->SetActive(shown);
        if (!shown) {
            continue;
        }
        // The run's own place for the cell is used only on a live row that does not drift. On
        // moving water, or once the row is retired, the column itself is the x.
        const RowLayout* row = logic->Ground().Row(c.row);
        const float x =
            row && row->kind != RowKind::MovingWater ? logic->CellWorld({c.column, c.row}).x : float(c.column);
        view.root->SetLocalPosition({x, 0, float(c.row)});
        view.Update(c, now);
    }
}

// Tells the camera what to look at and then moves it. While a rival is watched the target is the
// rival; otherwise the kind of ending chosen here sets the framing.
void PlaygroundView::UpdateCamera(float dt) {
    CameraController* cam = cameraController.TryGet();
    if (!cam) {
        return;
    }
    // A fallen player may watch a rival; otherwise the view follows the player's own penguin and frames the end of
    // its run, each kind of end in its own way.
    const int watched = logic->Spectating() ? logic->SpectatedRemote() : -1;
    if (watched >= 0) {
        const ICameraTarget* rival = &*logic->Remotes()[size_t(watched)];
        // The target is set only when it changes, so the switch to a rival is not begun again in
        // each frame.
        if (cam->Target() != rival || !cam->InSpectatorMode()) {
            cam->SetSpectatorTarget(rival);
        }
    } else if (!cam->InSpectatorMode()) {
        const PlayerCharacterControllerBase& c = logic->Local();
        // -1 stands for a run still going on, with no ending to frame.
        int framing = -1;
        if (c.IsDead()) {
            switch (c.Death()) {
                case ECharacterAction::DeathByDrown:
                    framing = CameraController::Drown;
                    break;
                case ECharacterAction::DeathByCarCollision:
                    framing = CameraController::Car;
                    break;
                case ECharacterAction::DeathByTrainCollision:
                    framing = CameraController::Train;
                    break;
                case ECharacterAction::DeathByChasm:
                    framing = CameraController::Chasm;
                    break;
                default:
                    framing = CameraController::Other;
                    break;
            }
        } else if (c.IsExtracted()) {
            framing = CameraController::Extracted;
        }
        cam->SetEndOffsetIndex(framing);
        const GameProtoWorld* w = world.TryGet();
        cam->endCardOpen = w && w->CurrentPhase() == GameProtoWorld::Phase::EndScreen;
    }
    cam->UpdateCamera(dt);
}

// One frame of the picture. Without a world or a run it stops early and leaves the scene as it
// was. The rows are synced before they are posed, so new ones get their places at once, and the
// penguin follows the rows, so a dip begun by a landing is first seen in the next frame.
void PlaygroundView::OnLateUpdate() {
    GameProtoWorld* w = world.TryGet();
    if (!w || !w->currentGame) {
        return;
    }
    // A new run is recognised by its address alone, and attached before anything below reads from
    // it.
    if (logic != w->currentGame.get()) {
        Attach(*w->currentGame);
    }
    const float now = w->GameTime();
    SyncRows();
    for (auto& [index, view] : rows) {
        UpdateRow(index, view, now);
    }
    UpdatePenguin(now);
    UpdateCashOutRing();
    UpdateFollowers(now);
    UpdateRivals(now);
    UpdateCollectables(now);
    UpdateCamera(tivra::Time::DeltaTime());
}

}  // namespace Tivra3PrimeGlaciby
