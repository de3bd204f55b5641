#pragma once
// The aim line and its reticle: the line runs from the muzzle along the predicted path of the shot, and the reticle
// rides on it where the finger points, a little ahead of it, so that the finger does not cover it.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "games/bubbles/rules/tuning.h"

namespace tivra {
class LineRenderer;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

class AimIndicator {
public:
    tivra::Ref<tivra::LineRenderer> lineRenderer;
    tivra::MaterialPtr defaultLineMaterial;
    tivra::Ref<tivra::SpriteRenderer> reticle;
    // The picture drawn inside the reticle.
    tivra::Ref<tivra::SpriteRenderer> shape;
    tivra::MaterialPtr defaultSpritesMaterial;
    const GridConfigSO* configSO = nullptr;

    // Colours the line, the reticle and its picture, clears the line, and shows it and the reticle.
    void Enable(tivra::Color color, tivra::SpritePtr innerSprite, tivra::MaterialPtr aimlineMaterialOverride,
                tivra::MaterialPtr spriteMaterialOverride);
    // Back to white and plain, the line cleared and hidden, the reticle hidden.
    void Disable();
    void SetColor(tivra::Color color, tivra::SpritePtr innerSprite, tivra::MaterialPtr aimlineMaterialOverride,
                  tivra::MaterialPtr spriteMaterialOverride);
    int PositionCount() const;
    void SetPositionCount(int count);
    bool Active() const;
    void SetPosition(int index, glm::vec2 point);
    void AddPosition(glm::vec2 point);
    std::vector<glm::vec2> Positions() const;
    // Moves the reticle to where it belongs on the line for the finger's world point.
    void AdjustReticle(glm::vec2 fingerWorldPoint);
    glm::vec2 CalculateReticlePosition(glm::vec2 fingerWorldPoint) const;
    // The reticle's place on a line of these points: with no offset the finger's projection onto the first
    // segment; with an offset and no direction the projection nearest the finger raised by the offset; with a
    // directional offset the finger carried the offset ahead along the line, the rest of the offset going on to
    // the next segment where it overshoots one.
    static glm::vec2 CalculateReticlePosition(const std::vector<glm::vec2>& points, glm::vec2 fingerWorldPoint,
                                              float offset, bool directionalOffset, glm::vec2 fallback);
};

}  // namespace Tivra3PrimeBubblePopper
