#pragma once
// The power-up cards hung in the goal: a card shows the kick's power-up for its seconds, and a made kick whose
// crossing lies on it (or within a tenth of its size of it) collects it. The cards' timers stand still before the
// first kick and after the end.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/fieldgoal/rules/powerup_library.h"
#include "sdk/api/tivra3prime_random.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeFieldGoalKicker {

struct PowerupCard {
    tivra::Ref<tivra::SceneObject> object;  // its frame and face; shown while it offers a power-up
    tivra::Vec2 size{1.6f, 1.1f};           // metres, in the goal's plane
    bool active = false;
    PowerupTuning tuning;
    float timeAccum = 0;
    // The pickup timer: the remaining share (its bar shrinks from the right) over the elapsed one.
    tivra::Ref<tivra::SceneObject> mask_Positive, mask_Negative;
    float fill = 1;
    bool flickering = false;
    // The frame of a power-up kept in a slot, or of one that acts as it is picked up.
    tivra::Ref<tivra::SceneObject> activeFrame, passiveFrame;
    // "+{0}" with the power-up's free points, shown while they are what it would give.
    tivra::Ref<tivra::SceneObject> val_Points;
    bool isSubPoints = false;
};

class PowerupWHud : public tivra::Component {
public:
    std::vector<PowerupCard> Targets;
    // Whether the cards' timers run (not before the first kick, nor after the end).
    std::function<bool()> timersRun;
    // A card was picked up: its power-up and where it stands.
    std::function<void(const PowerupTuning&, tivra::Vec3 at)> onPickup;
    // A card's look follows its power-up.
    std::function<void(PowerupCard&)> onShown;
    // The player's strikes: a card of extra strikes offers its free points while there are none to take back.
    std::function<int()> strikes;
    // A ring that flashes where a kick went through dead centre, widening as it fades.
    tivra::Ref<tivra::SceneObject> DeadCenterIndicator;
    float deadCenterSeconds = 0.8f;

    // A free card: from `index` round the cards for an index among them; else one drawn by weight from the
    // secondary stream. -1 when all are busy.
    int GetAvailableTarget(int index, Tivra3PrimeAPI::Tivra3PrimeRandom* secondary);
    void Activate(int card, const PowerupTuning& tuning);
    bool HasTargetWithPowerup(EPowerupType type) const;
    void ClearAllTargets();
    // A made kick crossed the plane here: every card it lies on is collected.
    int PickupAt(tivra::Vec3 crossing);
    // A made kick through dead centre: the ring shows at its crossing.
    void ShowDeadCenter(tivra::Vec3 crossing);
    // Seconds since the ring showed; below 0 while it is not showing.
    float DeadCenterAge() const { return deadCenterAge; }

protected:
    void OnUpdate() override;

private:
    void Show(PowerupCard& card, bool shown);
    void ShowTimer(PowerupCard& card);
    void AnimateDeadCenter(float dt);
    float deadCenterAge = -1;
};

}  // namespace Tivra3PrimeFieldGoalKicker
