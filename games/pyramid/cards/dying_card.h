#pragma once
// A matched stone's end: once its flight has landed it swells a little and turns to dust. Enabled exactly while
// the stone is killed; an undo that brings the stone back ends it.

#include "engine/scene/component.h"

namespace Tivra3PrimeStonerise {

class DyingCard : public tivra::Component {
public:
    float crumbleTime = 0.22f;

    // The crumble starts after `delay` seconds (the flight to its match).
    void Begin(float delay);
    void End() { SetEnabled(false); }
    // The stone's size and opacity now; Gone once it has turned to dust.
    float Scale() const { return scale; }
    float Alpha() const { return alpha; }
    bool Gone() const { return gone; }
    // Between the landing and the dust: how much of the glow is left.
    float GlowLeft() const { return 1 - std::min(1.0f, std::max(0.0f, age - delay) / crumbleTime); }

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    float delay = 0;
    float age = 0;
    float scale = 1;
    float alpha = 1;
    bool gone = false;
};

}  // namespace Tivra3PrimeStonerise
