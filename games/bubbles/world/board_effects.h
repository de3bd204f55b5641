#pragma once
// The board's effects that follow the play: the glows behind the board in the colour of the bubble in the launcher,
// and the trail behind a flying bubble.

#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/material.h"
#include "games/bubbles/rules/bubble.h"

namespace tivra {
class SpriteRenderer;
class TrailRenderer;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

// Two glow layers behind the board: a wash over the whole well and a pool over the launcher. They take the colour of
// the launcher's bubble (a powerup bubble's is its powerup's) at its own strengths and material, and fade to the
// default colour, clear white, when the launcher is empty or the game has ended.
class BoardBackgroundEffects {
public:
    tivra::Ref<tivra::SpriteRenderer> background, foreground;
    tivra::Color defaultColor{1, 1, 1, 0};
    tivra::MaterialPtr defaultMaterial;
    // The material a colour's look names (none: the default one).
    std::function<tivra::MaterialPtr(const std::string&)> materialNamed;
    static constexpr float kFadeTime = 0.1f;
    // The strengths of a colour without a look of its own.
    static constexpr float kBackgroundGlowAlpha = 1, kForegroundGlowAlpha = 0.5f;

    // Starts following the launcher from its bubble now.
    void InitializeSystem(const GridConfigSO& config, const Bubble* current);
    // Stops following and fades to the default colour.
    void DeinitializeSystem();
    bool IsInitialized() const { return initialized; }
    // The launcher took a new bubble, or none: the running fade stops and a new one starts.
    void OnCurrentBubbleChanged(const Bubble* bubble);
    // Each frame: the fade closes its share of what is left.
    void Update(float dt);
    bool Fading() const { return elapsed >= 0; }

private:
    void StartFade();
    const GridConfigSO* config = nullptr;
    bool initialized = false;
    tivra::Color backTarget{1, 1, 1, 0}, frontTarget{1, 1, 1, 0};
    float elapsed = -1;
};

// The trail behind a flying bubble: the standard one, or a powerup's replacement, drawn as the bubble's trail
// state says (emitting, drawing order, look), with a point at every bounce.
class BubbleTrail {
public:
    tivra::Ref<tivra::TrailRenderer> trail;
    bool IsTrailVisible() const;
    // This trail has no particles of its own.
    bool IsParticleVisible() const { return false; }
    int SortingOrder() const;
    void SetSortingOrder(int order);
    void EnableEmission();
    void SetColor(tivra::Color colour);
    void AddPosition(glm::vec2 point);
    // Stops emitting; `clear` removes the points at once, `detach` leaves them to fade away by themselves.
    void DisableEmmision(bool clear, bool detach);
};

}  // namespace Tivra3PrimeBubblePopper
