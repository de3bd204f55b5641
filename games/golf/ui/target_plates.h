#pragma once
// A plate over each range target of the hole: the most it can pay while it waits, then the points it paid, on a
// backing that turns opaque once the target is collected. The plates come and go with the hole's targets.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/golf/world/golf_world.h"

namespace tivra {
class Camera;
class Label;
class RoundedBox;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class TargetPlate {
public:
    enum class EState : int { Idle = 0, Collected = 1 };
    static constexpr float kIdleAlpha = 0.4f;

    Vec3 position{0};
    ETargetType type = ETargetType::Bounce1;
    EState state = EState::Idle;
    std::string scoreTxt;
    tivra::Ref<tivra::SceneObject> root;
    tivra::Ref<tivra::Label> label;
    tivra::Ref<tivra::RoundedBox> background;

    // Shows the most the target can pay, by any of its three ways.
    void Bind(const RangeTarget& target);
    void Collected(int points);
    // The backing's opacity in a state; a state outside the two is an argument error.
    static float BackgroundAlpha(EState state);
    bool Is(const RangeTarget& target) const;
};

class TargetPlateMgr : public tivra::Component {
public:
    static constexpr float kPlateHeight = 2.5f;  // metres above the target's centre

    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::Camera> camera;

    static TargetPlateMgr* Build(tivra::Ui canvas, GWorld& world, tivra::Camera& camera);
    void Attach(GameController& controller);
    const std::vector<TargetPlate>& Plates() const { return plates; }
    // Whether the plates show in a state of the round; `kept` leaves them as they are.
    static std::optional<bool> ShownIn(EState state);

protected:
    void OnLateUpdate() override;

private:
    void Registered(const RangeTarget& target);
    void Unregistered(const RangeTarget& target);
    void Collected(const RangeTarget& target, int points);

    tivra::Ref<tivra::SceneObject> layer;
    std::vector<TargetPlate> plates;
    bool shown = false;
};

}  // namespace Tivra3PrimeGolf
