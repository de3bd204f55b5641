#pragma once
// The hazards of the rows as the physics sees them. Every vehicle, plough and train of the live rows is a kinematic
// body carrying a trigger box, and so are the side zones where moving water carries a penguin off; the penguin and
// each baby carry a kinematic body with a solid box of their own, since a trigger meets only colliders that have a
// body. Once a frame the run asks for them all to be put where they stand at the shared clock and steps the physics
// by a moment; each character's collider then knows the hazards it is inside, and the run decides what they mean.
//
// The boxes are the hit areas the rules give: a vehicle reaches 0.45 beyond its end cells, a train is 28 long, a
// row's hazards reach 0.42 either side of its line, and an edge zone starts where the penguin's (or a baby's)
// centre leaves the play area. An orca's blow hole is a trigger on its front cell, switched on while it blows.
// Ahead of every vehicle a front box, harmless, reaches a cell and a half along its way: a penguin that hops out of
// it forward or back has dodged the vehicle, and a car honks at the penguin as it meets its front.

#include <map>
#include <vector>

#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "games/penguin/world/game_logic.h"

namespace Tivra3PrimeGlaciby {

// A hazard's trigger box on a row: what it does to a character is the character's to say.
class HazardTrigger : public tivra::Component {
public:
    int row = 0;
    // The vehicle's place in its row's list: where two overlap, the first one counts.
    int order = 0;
};

// A car's or a train's box: whatever it meets is run over.
class DeathTrigger : public HazardTrigger {
public:
    bool _isTrain = false;
};

// A snow plough's blade, facing back down the rows: it pushes the penguin a row back and passes a baby by.
class PushTrigger : public HazardTrigger {};

// A side zone of moving water, where the ring carries a character off the play area; each character meets the
// zones of its own width.
class OutOfBoundsTrigger : public HazardTrigger {};

// An orca's front cell while it blows: it lifts only the penguin.
class OrcaBlowHoleTrigger : public HazardTrigger {};

// Harmless, just ahead of a vehicle along its way: a penguin that hops out of it has dodged the vehicle, and a car
// honks as it meets the penguin.
class MovingObstacleFrontTrigger : public HazardTrigger {
public:
    // What it sounds as it meets the penguin, or null.
    const char* _soundKey = nullptr;
};

// A character's body: the hazards it is inside now, in the order it met them.
class CharacterCollider : public tivra::Component, public tivra::ContactListener {
public:
    const std::vector<tivra::Ref<HazardTrigger>>& Inside() const { return inside; }
    // It stands just ahead of a vehicle's front.
    bool HasAnyObstacleInIt() const;
    // The vehicles' fronts it has met since the last `ForgetMet`.
    const std::vector<tivra::Ref<MovingObstacleFrontTrigger>>& MetFronts() const { return metFronts; }
    void ForgetMet() { metFronts.clear(); }

protected:
    void OnTriggerEnter(const tivra::Contact& contact) override;
    void OnTriggerExit(const tivra::Contact& contact) override;
    void OnDisable() override {
        inside.clear();
        metFronts.clear();
    }

private:
    std::vector<tivra::Ref<HazardTrigger>> inside;
    std::vector<tivra::Ref<MovingObstacleFrontTrigger>> metFronts;
};

class HazardTriggers : public tivra::Component, public HazardSensor {
public:
    // Layers of the physics this game takes: characters, the hazards both meet, and each one's edge zones.
    static constexpr int kPenguinLayer = 20;
    static constexpr int kBabyLayer = 21;
    static constexpr int kHazardLayer = 22;
    static constexpr int kPenguinEdgeLayer = 23;
    static constexpr int kBabyEdgeLayer = 24;
    // An orca's blow hole lifts only the penguin.
    static constexpr int kBlowHoleLayer = 25;

    void Sense(const GameLogic& game, float now) override;
    HazardContacts Of(int character) const override;
    // Forgets the bodies of an earlier run.
    void Clear();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // The bodies are objects under `root`, made and destroyed by this component alone.
    struct RowBodies {
        tivra::SceneObject* root = nullptr;
        std::vector<tivra::SceneObject*> vehicles;
        std::vector<tivra::SceneObject*> fronts;  // one a vehicle
        tivra::SceneObject* train = nullptr;
        std::vector<tivra::SceneObject*> edges;
        // One a floating tile, for the orcas among them.
        std::vector<tivra::SceneObject*> blowHoles;
    };

    tivra::SceneObject* Body(tivra::SceneObject& parent, const char* name, int layer, tivra::Vec3 size, bool trigger);
    void BuildRow(const RowLayout& row);
    void PlaceRow(const RowLayout& row, RowBodies& bodies, float now);
    tivra::SceneObject* Character(std::map<int, tivra::SceneObject*>& pool, int id, int layer, float halfWidth);

    // A child of this component's own object, so it cannot outlive the component.
    tivra::SceneObject* root = nullptr;
    std::map<int, RowBodies> rows;
    std::map<int, tivra::SceneObject*> characters;
};

}  // namespace Tivra3PrimeGlaciby
