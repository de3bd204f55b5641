/*
 * Finds what the local penguin and its babies touch by copying the run into physics boxes. Sense
 * places a box for each hazard and character at the given time, with x along the row and the row
 * index as z, and then runs one tiny physics step. The step's enter and exit events fill the lists
 * in each CharacterCollider, and Of turns one character's lists into flags. Its answers therefore
 * describe the latest Sense. Automatic stepping stays off from OnCreate to OnDestroy, because a
 * step outside Sense would change the lists at the wrong moment.
 */
#include "games/penguin/world/hazard_triggers.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace Tivra3PrimeGlaciby {

namespace {

// Sets both the penguin's box and how far out its edge zones start. The two uses cancel out, so
// the zone is met by the penguin's centre; a separate width for either would shift that point.
constexpr float kPenguinHalfWidth = 0.3f;
constexpr float kBabyHalfWidth = 0.2f;
// A vehicle's reach beyond the centres of its end cells, and a train's length.
constexpr float kVehicleReach = 0.45f;
constexpr float kTrainLength = 28.0f;
// How far a vehicle's front box reaches ahead of the vehicle's own reach.
constexpr float kFrontLength = 1.5f;
// A row's hazards reach this far either side of its line; between two rows a penguin is in neither.
constexpr float kRowReach = 0.42f;
// A character is a line across its row: only how far along it is matters.
constexpr float kCharacterDepth = 0.002f;
// The edge zones reach far out along the ring.
constexpr float kEdgeLength = 60.0f;
// Narrower than a cell, so that only a penguin standing on the hole is inside it.
constexpr float kBlowHoleWidth = 0.5f;
// Cells are centred on whole numbers, so the play area runs from -0.5 to its width less a half: a
// width of 9 would end at 8.5.
constexpr float kPlayRight = float(GameConstants::PlaygroundWidth) - 0.5f;

// Null when the other collider is gone or its object carries no hazard; both callers cope with
// that.
HazardTrigger* TriggerOf(const tivra::Contact& contact) {
    tivra::Collider* other = contact.other.TryGet();
    return other ? other->Owner().GetComponent<HazardTrigger>() : nullptr;
}

}  // namespace

// A front box goes into two lists: inside, which it leaves on exit, and metFronts, which keeps it
// until ForgetMet even if it has been left.
void CharacterCollider::OnTriggerEnter(const tivra::Contact& contact) {
    if (HazardTrigger* trigger = TriggerOf(contact)) {
        inside.push_back(tivra::Ref(trigger));
        if (auto* front = dynamic_cast<MovingObstacleFrontTrigger*>(trigger)) {
            metFronts.push_back(tivra::Ref(front));
        }
    }
}

void CharacterCollider::OnTriggerExit(const tivra::Contact& contact) {
    HazardTrigger* trigger = TriggerOf(contact);
    // Clears out references to destroyed triggers along the way. If the other collider is already
    // gone, trigger is null and just those dead references are removed.
    std::erase_if(inside, [trigger](const tivra::Ref<HazardTrigger>& t) {
        HazardTrigger* live = t.TryGet();
        return !live || live == trigger;
    });
}

// Looks at front boxes alone; a vehicle, train or edge the character is in does not count.
// Inactive boxes are passed over, so a row just taken away has no effect even if no exit event
// came for it.
bool CharacterCollider::HasAnyObstacleInIt() const {
    return std::any_of(inside.begin(), inside.end(), [](const tivra::Ref<HazardTrigger>& ref) {
        const HazardTrigger* t = ref.TryGet();
        return t && t->Owner().ActiveInHierarchy() && dynamic_cast<const MovingObstacleFrontTrigger*>(t);
    });
}

void HazardTriggers::OnCreate() {
    tivra::PhysicsWorld& physics = tivra::PhysicsWorld::Get();
    // Nothing else of the run is in the physics, and it steps only when the run asks.
    physics.SetAutoSimulation(false);
    // First each pair among these layers is switched off, then the five wanted ones are switched
    // on. Characters thus never meet each other, hazards never meet hazards, each kind of
    // character meets the edges made for its own width, and babies do not meet blow holes.
    const int layers[] = {kPenguinLayer, kBabyLayer, kHazardLayer, kPenguinEdgeLayer, kBabyEdgeLayer, kBlowHoleLayer};
    for (int a : layers) {
        for (int b : layers) {
            physics.SetLayerCollision(a, b, false);
        }
    }
    physics.SetLayerCollision(kPenguinLayer, kHazardLayer, true);
    physics.SetLayerCollision(kBabyLayer, kHazardLayer, true);
    physics.SetLayerCollision(kPenguinLayer, kPenguinEdgeLayer, true);
    physics.SetLayerCollision(kBabyLayer, kBabyEdgeLayer, true);
    physics.SetLayerCollision(kPenguinLayer, kBlowHoleLayer, true);
    // Parent of the row and character bodies; Sense returns early while it is missing.
    root = Owner().CreateChild("HazardBodies");
}

void HazardTriggers::OnDestroy() {
    // The physics world is shared, so its automatic stepping is given back.
    tivra::PhysicsWorld::Get().SetAutoSimulation(true);
}

void HazardTriggers::Clear() {
    for (auto& [index, bodies] : rows) {
        // Switched off before being destroyed: Of and HasAnyObstacleInIt skip inactive objects, so
        // the body stops counting at once, whenever the destruction takes effect.
        bodies.root->SetActive(false);
        tivra::Destroy(bodies.root);
    }
    rows.clear();
    for (auto& [id, object] : characters) {
        object->SetActive(false);
        tivra::Destroy(object);
    }
    characters.clear();
}

// Makes a kinematic box without gravity, which moves only when its position is set. It is not
// placed here, so the caller has to do that before the next physics step.
tivra::SceneObject* HazardTriggers::Body(tivra::SceneObject& parent, const char* name, int layer, tivra::Vec3 size,
                                         bool trigger) {
    tivra::SceneObject* object = parent.CreateChild(name);
    object->layer = layer;
    auto* body = object->AddComponent<tivra::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* box = object->AddComponent<tivra::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return object;
}

void HazardTriggers::BuildRow(const RowLayout& row) {
    RowBodies bodies;
    bodies.root = root->CreateChild("Row");
    if (row.kind == RowKind::Road) {
        // A vehicle of size 3 gets a box 2 + 0.9 = 2.9 long. Vehicles and fronts are added in
        // step, so index k in either list means row.vehicles[k]; PlaceRow relies on that.
        for (size_t k = 0; k < row.vehicles.size(); ++k) {
            const Vehicle& v = row.vehicles[k];
            tivra::SceneObject* object = Body(*bodies.root, "Vehicle", kHazardLayer,
                                              {float(v.size - 1) + 2 * kVehicleReach, 1, 2 * kRowReach}, true);
            // Size 5 is the plough, which pushes; other sizes kill. Of tells the two apart by this
            // trigger type.
            HazardTrigger* trigger = v.size == 5 ? static_cast<HazardTrigger*>(object->AddComponent<PushTrigger>())
                                                 : object->AddComponent<DeathTrigger>();
            trigger->row = row.index;
            trigger->order = int(k);
            bodies.vehicles.push_back(object);
            tivra::SceneObject* front =
                Body(*bodies.root, "Front", kHazardLayer, {kFrontLength, 1, 2 * kRowReach}, true);
            auto* ahead = front->AddComponent<MovingObstacleFrontTrigger>();
            ahead->row = row.index;
            ahead->order = int(k);
            // Cars honk; a plough's blade has its own sound when it pushes.
            ahead->_soundKey = v.size == 5 ? nullptr : "SoundCarHonk";
            bodies.fronts.push_back(front);
        }
    } else if (row.kind == RowKind::Rails) {
        bodies.train = Body(*bodies.root, "Train", kHazardLayer, {kTrainLength, 1, 2 * kRowReach}, true);
        auto* trigger = bodies.train->AddComponent<DeathTrigger>();
        trigger->_isTrain = true;
        trigger->row = row.index;
        // Stays off until PlaceRow finds the train active, so it cannot hit anyone from an unset
        // position.
        bodies.train->SetActive(false);
    } else if (row.kind == RowKind::MovingWater) {
        // Each character meets the zones of its own width, which begin where its centre leaves the play area.
        const struct {
            int layer;
            float halfWidth;
        } kinds[] = {{kPenguinEdgeLayer, kPenguinHalfWidth}, {kBabyEdgeLayer, kBabyHalfWidth}};
        for (const auto& k : kinds) {
            for (const float side : {-1.0f, 1.0f}) {
                tivra::SceneObject* object = Body(*bodies.root, "Edge", k.layer, {kEdgeLength, 1, 2 * kRowReach}, true);
                auto* trigger = object->AddComponent<OutOfBoundsTrigger>();
                trigger->row = row.index;
                // For the penguin's left zone the inner border is -0.5 - 0.3 = -0.8, and the box,
                // 60 long, is centred at -30.8. A penguin at -0.5 reaches to -0.8 and just touches
                // it. The zones do not move, so they are placed here once.
                const float inner = side < 0 ? -0.5f - k.halfWidth : kPlayRight + k.halfWidth;
                object->GetComponent<tivra::Rigidbody>()->SetPosition(
                    {inner + side * kEdgeLength / 2, 0.5f, float(row.index)});
                bodies.edges.push_back(object);
            }
        }
        for (const FloatingTile& tile : row.floatingTiles) {
            tivra::SceneObject* hole = nullptr;
            if (tile.orca) {
                hole = Body(*bodies.root, "BlowHole", kBlowHoleLayer, {kBlowHoleWidth, 1, 2 * kRowReach}, true);
                auto* trigger = hole->AddComponent<OrcaBlowHoleTrigger>();
                trigger->row = row.index;
                hole->SetActive(false);
            }
            // A tile without an orca adds a null, which keeps the list in step with
            // row.floatingTiles.
            bodies.blowHoles.push_back(hole);
        }
    }
    rows[row.index] = bodies;
}

// Works out positions from the time alone, not from the last position, so a long or skipped frame
// leaves no drift.
void HazardTriggers::PlaceRow(const RowLayout& row, RowBodies& bodies, float now) {
    for (size_t k = 0; k < bodies.vehicles.size() && k < row.vehicles.size(); ++k) {
        const Vehicle& v = row.vehicles[k];
        // From the first cell's centre to the middle of the vehicle: size 3 at x 4 gives 5, and
        // the box covers 3.55 to 6.45.
        const float centre = row.VehicleX(v, now) + float(v.size - 1) / 2;
        bodies.vehicles[k]->GetComponent<tivra::Rigidbody>()->SetPosition({centre, 0.5f, float(row.index)});
        if (k < bodies.fronts.size()) {
            // Along the way the vehicle goes, from where its reach ends.
            const float half = float(v.size - 1) / 2 + kVehicleReach + kFrontLength / 2;
            // For that vehicle half is 1 + 0.45 + 0.75 = 2.2. Going right, the front is centred at
            // 7.2 and covers 6.45 to 7.95, starting where the vehicle's box ends; going left, it
            // is centred at 2.8.
            const float ahead = row._currentObstacleSpeed < 0 ? centre - half : centre + half;
            bodies.fronts[k]->GetComponent<tivra::Rigidbody>()->SetPosition({ahead, 0.5f, float(row.index)});
        }
    }
    for (size_t k = 0; k < bodies.blowHoles.size() && k < row.floatingTiles.size(); ++k) {
        tivra::SceneObject* hole = bodies.blowHoles[k];
        if (!hole) {
            continue;
        }
        // The front cell in the water's direction; it switches on while the orca blows.
        const FloatingTile& tile = row.floatingTiles[k];
        const bool blowing = row.OrcaBlowing(tile, now);
        hole->SetActive(blowing);
        if (blowing) {
            // The tile is taken as three cells long: with firstCell 4 the hole is on cell 4 when
            // the water runs left and on cell 6 otherwise.
            const int cell = row._currentWaterSpeed < 0 ? tile.firstCell : tile.firstCell + 2;
            hole->GetComponent<tivra::Rigidbody>()->SetPosition({row.TileWorldX(cell, now), 0.5f, float(row.index)});
        }
    }
    if (bodies.train) {
        const bool active = row.TrainActive(now);
        bodies.train->SetActive(active);
        if (active) {
            const float front = row.TrainX(now);
            // TrainX is the nose, and the box trails behind it. A nose at 10 going right gives a
            // centre of -4 and a box from -18 to 10.
            const float centre = row._trainSpeed > 0 ? front - kTrainLength / 2 : front + kTrainLength / 2;
            bodies.train->GetComponent<tivra::Rigidbody>()->SetPosition({centre, 0.5f, float(row.index)});
        }
    }
}

tivra::SceneObject* HazardTriggers::Character(std::map<int, tivra::SceneObject*>& pool, int id, int layer,
                                              float halfWidth) {
    // An id keeps its body from one Sense to the next, and with it the list of what it is inside.
    // Making a new one each time would turn every lasting contact into a fresh entry.
    if (auto found = pool.find(id); found != pool.end()) {
        return found->second;
    }
    tivra::SceneObject* object = Body(*root, "Character", layer, {2 * halfWidth, 1, kCharacterDepth}, false);
    object->AddComponent<CharacterCollider>();
    pool[id] = object;
    return object;
}

void HazardTriggers::Sense(const GameLogic& game, float now) {
    if (!root) {
        return;
    }
    // The rows of the window: new ones get their bodies, retired ones lose them.
    const std::vector<int> live = game.Ground().LiveRows();
    for (auto it = rows.begin(); it != rows.end();) {
        // The binary search needs LiveRows to be in ascending order.
        if (!std::binary_search(live.begin(), live.end(), it->first)) {
            it->second.root->SetActive(false);
            tivra::Destroy(it->second.root);
            it = rows.erase(it);
        } else {
            ++it;
        }
    }
    for (int index : live) {
        const RowLayout* row = game.Ground().Row(index);
        if (!row) {
            continue;
        }
        if (!rows.contains(index)) {
            BuildRow(*row);
        }
        PlaceRow(*row, rows[index], now);
    }
    // The penguin and the babies on its line, where they stand now.
    const PlayerCharacterControllerBase& local = game.Local();
    // Ids seen this time. A baby that has left the line is missing here, and its body is removed
    // below.
    std::map<int, bool> present{{GameLogic::kLocalCharacter, true}};
    Character(characters, GameLogic::kLocalCharacter, kPenguinLayer, kPenguinHalfWidth)
        ->GetComponent<tivra::Rigidbody>()
        ->SetPosition({local.Position().x, 0.5f, local.Position().z});
    for (const FollowerController& f : local.Followers()) {
        present[f.Id()] = true;
        Character(characters, f.Id(), kBabyLayer, kBabyHalfWidth)
            ->GetComponent<tivra::Rigidbody>()
            ->SetPosition({f.Position().x, 0.5f, f.Position().z});
    }
    for (auto it = characters.begin(); it != characters.end();) {
        if (!present.contains(it->first)) {
            it->second->SetActive(false);
            tivra::Destroy(it->second);
            it = characters.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [id, object] : characters) {
        // Has to come before the step: metFronts then holds just the fronts entered in this Sense,
        // so a honk is reported on entry and not for as long as the penguin stands there.
        object->GetComponent<CharacterCollider>()->ForgetMet();
    }
    // A moment of physics: nothing moves by itself, so this only finds who is inside what.
    tivra::PhysicsWorld::Get().Simulate(0.001f);
}

HazardContacts HazardTriggers::Of(int character) const {
    HazardContacts contacts;
    const auto found = characters.find(character);
    const CharacterCollider* collider = found != characters.end() && found->second->ActiveInHierarchy()
                                            ? found->second->GetComponent<CharacterCollider>()
                                            : nullptr;
    // An unknown or switched-off character gets the default contacts, as if it touched nothing.
    if (!collider) {
        return contacts;
    }
    // Where two vehicles overlap, the first of the row's list counts: a car runs the penguin over, a plough's
    // blade pushes it.
    const HazardTrigger* firstVehicle = nullptr;
    for (const tivra::Ref<HazardTrigger>& ref : collider->Inside()) {
        const HazardTrigger* t = ref.TryGet();
        if (!t || !t->Owner().ActiveInHierarchy()) {
            continue;
        }
        const auto* death = dynamic_cast<const DeathTrigger*>(t);
        if ((death && !death->_isTrain) || dynamic_cast<const PushTrigger*>(t)) {
            // The lowest order wins, whatever order the contacts came in. Inside a car of order 0
            // and a plough of order 1, only the car is reported. Trains, edges and blow holes are
            // set independently of this choice.
            if (!firstVehicle || t->order < firstVehicle->order) {
                firstVehicle = t;
            }
        } else if (death) {
            contacts.train = true;
        } else if (dynamic_cast<const OutOfBoundsTrigger*>(t)) {
            contacts.edge = true;
        } else if (dynamic_cast<const OrcaBlowHoleTrigger*>(t)) {
            contacts.blowHole = true;
        }
    }
    // Holds for as long as the character stays in front of a vehicle, unlike the honk below, which
    // comes from the fronts just entered.
    contacts.vehicleFront = collider->HasAnyObstacleInIt();
    for (const tivra::Ref<MovingObstacleFrontTrigger>& ref : collider->MetFronts()) {
        // The first front with a sound gives the honk; a plough's has none and is passed over.
        if (const MovingObstacleFrontTrigger* t = ref.TryGet(); t && t->_soundKey && !contacts.honk) {
            contacts.honk = t->_soundKey;
        }
    }
    if (firstVehicle) {
        (dynamic_cast<const PushTrigger*>(firstVehicle) ? contacts.plough : contacts.car) = true;
    }
    return contacts;
}

}  // namespace Tivra3PrimeGlaciby
