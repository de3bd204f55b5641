#pragma once
// The aiming reticles. `ReticleController` is the ring riding the power bar's needle: it glows while the needle
// climbs, shines gold over the swish centre, and leaves a ghost where the last shot was let go, which fades as the
// next aim begins. `ReticleTargetController` brackets the swish centre: its size, colour and glow follow the aim.
// The game's rules never call them; `BBReticleBinding` drives both from what the bar shows.

#include <memory>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/ui.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

class PowerBarController;

class ReticleController : public tivra::Component {
public:
    enum class ReticleState { Normal = 0, Glow = 1, Perfect = 2, Ghost = 3, FadeGhost = 4 };

    tivra::Ref<tivra::Graphic> ring, glow, ghost;
    ReticleState currentReticleState = ReticleState::Normal;
    bool isShowingGhost = false;

    // A ring on `needle`, its ghost on `track`.
    static ReticleController* Build(tivra::Ui needle, tivra::Ui track);
    // Nothing when `s` is the current state.
    void SetState(ReticleState s);
    // The animation's parameters as they stand.
    bool GlowOn() const { return glowOn; }
    bool PerfectOn() const { return perfectOn; }
    float GhostAlpha() const { return ghostAlpha; }

protected:
    void OnUpdate() override;

private:
    bool glowOn = false, perfectOn = false, ghostShown = false;
    float glowLevel = 0, perfectLevel = 0, ghostAlpha = 0, pulse = 0;
};

class ReticleTargetController : public tivra::Component {
public:
    tivra::Color clr_Base = tivra::Color::Hex(0xfff6a0), clr_Gray = tivra::Color(0.6f, 0.6f, 0.65f, 0.7f);
    tivra::Ref<tivra::RectTransform> sizingRoot;
    float minSize = 24, maxSize = 40;
    // Every graphic among its children, gathered at its creation.
    std::vector<tivra::Ref<tivra::Graphic>> imgs;

    static ReticleTargetController* Build(tivra::Ui parent);
    void ReColor(bool active);
    // Both sides of the sizing root at `minSize` + clamp(t, 0, 1) × (`maxSize` − `minSize`).
    void SetSize(float t);
    void SetGlow(bool on);
    bool GlowOn() const { return glowOn; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool glowOn = false;
    float glowLevel = 0;
    tivra::Ref<tivra::Graphic> halo;
};

// The reticles' binding to the bar: while aiming the ring glows, gold over the swish centre; a release leaves its
// ghost, which fades at the next aim; the target grows as the needle nears the centre and greys out when the bands
// are hidden.
class BBReticleBinding : public tivra::Component {
public:
    std::weak_ptr<BBGameController> game;
    tivra::Ref<PowerBarController> bar;
    tivra::Ref<ReticleController> reticle;
    tivra::Ref<ReticleTargetController> target;

protected:
    void OnUpdate() override;

private:
    bool wasAiming = false;
};

}  // namespace Tivra3PrimeBasketball
