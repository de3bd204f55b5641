#pragma once
// A running power-up's screen effect over the play area. `UIPowerUpBubbles` lets pictures (bubbles, sparkles)
// rise over the sea; `UIPowerUpGradient` adds coloured bars at the side edges that fade in with it. Once
// less time is left than a picture lives, no new one starts and the bars fade out, so that the effect has gone
// when its power-up ends; a power-up given its full time again brings them back. Where the pictures start and how
// fast they rise come from the engine's unseeded generator: they are looks, and no score reads them.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"

namespace tivra {
class Image;
}

namespace Tivra3PrimeHiddenObject {

class UIPowerUpBubbles : public tivra::Component {
public:
    tivra::SpritePtr sprite;
    float particleLifeTime = 1;  // seconds a picture lives
    float rate = 14;             // pictures a second while playing
    tivra::Vec2 size{18, 46};    // smallest and largest, in points
    tivra::Vec2 rise{220, 420};  // points a second
    tivra::Color tint = tivra::Color::White();

    // Follows its power-up's time every frame.
    virtual void OnPowerUpUpdate(double timeRemaining, double duration);
    virtual void StopParticles();
    virtual void ReplayParticles();
    bool ParticlesStopped() const { return particlesStoped; }
    int Alive() const;

protected:
    void OnUpdate() override;
    bool particlesStoped = false;

private:
    struct Particle {
        tivra::Ref<tivra::Image> image;
        float age = 0, life = 1, speed = 300, x = 0, y = 0, sway = 0;
    };
    void Spawn();
    std::vector<Particle> particles;
    float toEmit = 0;
};

class UIPowerUpGradient : public UIPowerUpBubbles {
public:
    std::vector<tivra::Ref<tivra::Image>> bars;
    tivra::Color color = tivra::Color::White();
    float fadeInTime = 0.3f;

    // The bars start clear and fade in to `color`.
    void Begin();
    void StopParticles() override;
    void ReplayParticles() override;

private:
    void FadeBars(tivra::Color to, float seconds);
};

}  // namespace Tivra3PrimeHiddenObject
