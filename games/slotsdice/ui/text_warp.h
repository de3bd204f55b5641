#pragma once
// Bends a label's line along a curve: each letter stands on `VertexCurve` (over the text's width, 0 at its left
// edge and 1 at its right) times `CurveScale`, turned to the curve's slope. The label keeps its text, style and
// layout; only where its glyphs are drawn moves.

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeSlotsDice {

class TextWarp : public tivra::Component {
public:
    tivra::Ref<tivra::Label> m_TextComponent;  // unset: the label on this object
    tivra::AnimationCurve VertexCurve{{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}}};
    float CurveScale = 1;

    // A new curve with the same keys.
    static tivra::AnimationCurve CopyAnimationCurve(const tivra::AnimationCurve& curve);
    // Moves one letter's corners (counter-clockwise from the lower left) onto the curve: `baseline` is the height
    // of its line's baseline, the text spans `minX` to `maxX`.
    void Warp(tivra::Vec2 (&corners)[4], float baseline, float minX, float maxX) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    tivra::Label* Target();
};

}  // namespace Tivra3PrimeSlotsDice
