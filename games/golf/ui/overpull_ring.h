#pragma once
// The ring round the ball at the farthest the club reaches: it lights up when the player aims past that reach, stays
// while they keep doing so and for a second after, then fades.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/golf/ui/proto_dynamic_mesh.h"
#include "games/golf/world/golf_world.h"

namespace tivra {
class MeshRenderer;
class Scene;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class OverpullRing : public tivra::Component {
public:
    float maxAlpha = 0.45f;
    float alphaUpSpeed = 10;      // per second
    float alphaDownSpeed = 0.5f;  // per second
    float duration = 1;           // seconds lit after the last overpull

    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::MeshRenderer> renderer;

    static OverpullRing* Build(tivra::Scene& scene, GWorld& world);
    // The reach's share at a vertical spin: from the club's factor at no spin towards its factor at full backspin
    // (below 0) or full topspin (above 0).
    static float SpinFactor(Vec3 backspinDistCoef, float spinY);
    // The aim was put past the club's reach.
    void AimPointPulledToMaxDistance();
    float Alpha() const { return alpha; }
    float InnerRadius() const { return inner; }

protected:
    void OnUpdate() override;

private:
    void Rebuild(const GameController& controller);
    ProtoDynamicMesh dm;
    double timeLastOverpulled = -1;
    float alpha = 0, inner = 0;
};

}  // namespace Tivra3PrimeGolf
