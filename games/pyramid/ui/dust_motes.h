#pragma once
// Motes of dust drifting up through the torchlight of the temple, swaying as they rise and fading in and out.
// Purely for the look: they take the engine's unseeded random numbers.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {
class SpriteRenderer;
}

namespace Tivra3PrimeStonerise {

class DustMotes : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::SpriteRenderer>> motes;
    // The box they drift through, in the temple's space.
    tivra::Vec2 area{5.4f, 11.7f};
    tivra::Vec2 riseSpeed{0.08f, 0.22f};
    float brightness = 0.35f;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    struct Mote {
        tivra::Vec2 at{0, 0};
        float speed = 0.1f;
        float phase = 0;
        float sway = 0.1f;
    };
    void Respawn(Mote& mote, bool anywhere);
    std::vector<Mote> state;
    float clock = 0;
};

}  // namespace Tivra3PrimeStonerise
