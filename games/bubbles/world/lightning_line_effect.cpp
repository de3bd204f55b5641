/*
 * Draws a jagged line through a kept list of points, jittering it again at intervals while it
 * fades, and destroys the line's object when time runs out. StartEffect resets the clock that
 * Update advances, and Jag rebuilds the renderer's points from the kept path.
 */
#include "games/bubbles/world/lightning_line_effect.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/gfx/line_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBubblePopper {

void LightningLineEffect::SetPoints(const std::vector<glm::vec2>& bubbles) {
    points = bubbles;
    Jag();
}

void LightningLineEffect::StartEffect() {
    effectStarted = true;
    elapsedTime = 0;
    offsetChangeNumber = -1;
    // The step number is -1 here, so this zero-length update already jags the line and sets its
    // colours.
    Update(0);
}

void LightningLineEffect::Jag() {
    tivra::LineRenderer* line = lightningLine.TryGet();
    if (!line) {
        return;
    }
    // The points between the struck bubbles shift a little sideways.
    line->points.clear();
    // Three bubbles give five points: the struck ones stay exact and only the midpoints shift.
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 p = points[i];
        line->points.push_back({p.x, p.y, 0});
        if (i + 1 < points.size()) {
            const glm::vec2 q = points[i + 1];
            const glm::vec2 mid = (p + q) * 0.5f + glm::vec2(tivra::UnseededRandom::Range(-0.25f, 0.25f),
                                                             tivra::UnseededRandom::Range(-0.15f, 0.15f));
            line->points.push_back({mid.x, mid.y, 0});
        }
    }
}

bool LightningLineEffect::Update(float dt) {
    tivra::LineRenderer* line = lightningLine.TryGet();
    if (!line) {
        return false;
    }
    if (!effectStarted) {
        return true;
    }
    elapsedTime += dt;
    if (elapsedTime > effectTime) {
        tivra::Destroy(&line->Owner());
        // With the reference cleared, later updates stop at the first check.
        lightningLine = {};
        return false;
    }
    // With 0.1 second steps, 0.25 seconds gives step 2; a frame that skips several steps jags
    // once.
    const int k = int(elapsedTime / offsetChangeTime);
    if (k > offsetChangeNumber) {
        offsetChangeNumber = k;
        Jag();
    }
    const float alpha = alphaCurve(std::clamp(elapsedTime / effectTime, 0.0f, 1.0f));
    line->startColor = tivra::Color(0.85f, 0.97f, 1, alpha);
    line->endColor = tivra::Color(0.5f, 0.85f, 1, alpha);
    return true;
}

}  // namespace Tivra3PrimeBubblePopper
