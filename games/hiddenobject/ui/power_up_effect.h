#pragma once
// The running power-ups on the display. `UIPowerupsDisplay` hears each power-up taken and gives it a bar (its
// picture in a ring that drains with its time and beats faster as the time runs out) and, for a kind that names
// one, a screen effect over the play area. Every piece is a `UIPowerUp`: it follows its power-up's time and ends
// when the power-up does. A bar plays its hide and pops with a bubble's sound, unless its power-up ended as it began
// (a second of a running kind only lengthens the first). `UIPowerUpBubbles` lets pictures (bubbles, sparkles) rise
// over the sea; `UIPowerUpGradient` adds coloured bars at the side edges that fade in with it. Once less time is
// left than a picture lives, no new one starts and the bars fade out, so that the effect has gone when its power-up
// ends; a power-up given its full time again brings them back. Where the pictures start and how fast they rise come
// from the engine's unseeded generator: they are looks, and no score reads them.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"
#include "games/hiddenobject/rules/content.h"
#include "games/hiddenobject/world/groups.h"

namespace tivra {
class Animator;
class Image;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class PowerUp;

// A piece of the display that lives exactly as long as its power-up.
class UIPowerUp : public tivra::Component {
public:
    // Follows `powerUp`: each of its updates reaches OnUpdate, its end OnDetach.
    virtual void Initialize(const std::string& sprite, PowerUp* powerUp);
    // The power-up ended: the piece stops following it and goes.
    virtual void OnDetach();
    // The time left and the whole, every frame while the power-up runs.
    virtual void OnUpdate(double timeRemaining, double duration) {}
    PowerUp* Followed() const { return powerUp.TryGet(); }

protected:
    using tivra::Component::OnUpdate;
    // Stops hearing the power-up, when it still exists.
    void StopFollowing();
    tivra::Ref<PowerUp> powerUp;
};

class UIPowerUpBar : public UIPowerUp {
public:
    static constexpr const char* HIDE = "Hide";
    static constexpr const char* SPEED = "Speed";
    // The bar's clips: a beat looping while it runs, and its hide, which ends in Anim_OnHidden.
    tivra::Ref<tivra::Animator> animator;
    tivra::Ref<tivra::Image> icon, timer;
    // Makes the pop where the bar stood, under its parent.
    std::function<void(tivra::SceneObject* parent, tivra::Vec2 at)> popParticle;
    AudioSO* audioSO = nullptr;
    const GlobalAudioConfig* audioConfig = nullptr;
    // The beat's speed from the share of the time spent.
    tivra::AnimationCurve pulseCurve = tivra::AnimationCurve::Linear(0, 0.6f, 1, 2.2f);
    // Unscaled seconds at which it came.
    double spawnTime = 0;

    void Initialize(const std::string& sprite, PowerUp* powerUp) override;
    void OnUpdate(double timeRemaining, double duration) override;
    void OnDetach() override;
    void Anim_OnHidden();
    bool Hiding() const { return hiding; }

protected:
    void OnDestroy() override;

private:
    LoopingSound loop;
    bool hiding = false;
};

class UIPowerUpBubbles : public UIPowerUp {
public:
    tivra::SpritePtr sprite;
    float particleLifeTime = 1;  // seconds a picture lives
    float rate = 14;             // pictures a second while playing
    tivra::Vec2 size{18, 46};    // smallest and largest, in points
    tivra::Vec2 rise{220, 420};  // points a second
    tivra::Color tint = tivra::Color::White();

    // The pictures stop once less time is left than the longest of them lives (`particleLifeTime`), and start again
    // when the time is given again.
    void OnUpdate(double timeRemaining, double duration) override;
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
    void Initialize(const std::string& sprite, PowerUp* powerUp) override;
    void StopParticles() override;
    void ReplayParticles() override;

private:
    void FadeBars(tivra::Color to, float seconds);
};

// The row of running power-ups on the display, shown and hidden with it.
class UIPowerupsDisplay : public tivra::Component {
public:
    // Where the screen effects go, over the play area.
    tivra::Ref<tivra::SceneObject> effectRoot;
    // Makes one bar under the display.
    std::function<UIPowerUpBar*(tivra::SceneObject* display)> displayTemplate;
    // Makes the screen effect a kind names under the effects' root; none for a kind without one.
    std::function<UIPowerUp*(tivra::SceneObject* root, PowerUpKind effect)> visualEffect;
    PowerUpSO* powerUpSO = nullptr;
    // Room each bar takes in the row.
    float barSpacing = 74;

    void OnShow();
    // Stops hearing, and what still shows ends with the display.
    void OnHide();
    void OnPowerUpActivated(PowerUp* power, std::string sprite);
    // The bars and the effects that show now.
    std::vector<UIPowerUpBar*> Bars() const;
    std::vector<UIPowerUp*> Effects() const;

protected:
    // Lays the bars out left to right in the order they came.
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::vector<tivra::Ref<UIPowerUpBar>> bars;
    std::vector<tivra::Ref<UIPowerUp>> effects;
    bool listening = false;
};

// The pop a bar leaves: a bubble that swells and fades, then goes.
class UIPowerUpPop : public tivra::Component {
public:
    float lifeTime = 0.3f;

protected:
    void OnUpdate() override;

private:
    float age = 0;
};

}  // namespace Tivra3PrimeHiddenObject
