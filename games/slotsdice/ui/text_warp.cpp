/*
 * Bends text by hooking a label's glyph modifier, which shifts and turns the four corners of one
 * letter at a time. Enabling installs the hook and disabling clears it. In between, the hook reads
 * the label's current layout on each call, so changed text is warped by its new bounds without
 * enabling again.
 */
#include "games/slotsdice/ui/text_warp.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"

namespace Tivra3PrimeSlotsDice {

tivra::AnimationCurve TextWarp::CopyAnimationCurve(const tivra::AnimationCurve& curve) {
    return tivra::AnimationCurve(curve.Keys());
}

tivra::Label* TextWarp::Target() {
    if (!m_TextComponent) {
        m_TextComponent = Owner().GetComponent<tivra::Label>();
    }
    return m_TextComponent.TryGet();
}

void TextWarp::Warp(tivra::Vec2 (&corners)[4], float baseline, float minX, float maxX) const {
    const float width = maxX - minX;
    // Text without width has no position along the curve, and dividing by it would fail, so the
    // corners stay as they are.
    if (width <= 0) {
        return;
    }
    // The middle of the letter's foot on its baseline, as the letter's origin.
    const tivra::Vec2 foot((corners[0].x + corners[1].x) / 2, baseline);
    // For text from 10 to 110, a foot at 35 gives 0.25, where the default curve has a key of 2, so
    // the letter rises by 2 * CurveScale.
    const float x0 = (foot.x - minX) / width;
    const float y0 = VertexCurve.Evaluate(x0) * CurveScale;
    const float y1 = VertexCurve.Evaluate(x0 + 0.0001f) * CurveScale;
    // The slope a little ahead of the letter turns it.
    const float angle = std::atan2(y1 - y0, width * 0.0001f);
    const float c = std::cos(angle), s = std::sin(angle);
    for (tivra::Vec2& corner : corners) {
        const tivra::Vec2 d = corner - foot;
        // The turn is about the foot, and the lift y0 is added after it, so the letter rises
        // straight up whatever its angle.
        corner = tivra::Vec2(d.x * c - d.y * s, d.x * s + d.y * c + y0) + foot;
    }
}

void TextWarp::OnEnable() {
    tivra::Label* label = Target();
    if (!label) {
        return;
    }
    // The closure is stored in the label and can outlast this component, so it holds a reference
    // that it checks on each call.
    tivra::Ref<TextWarp> self(this);
    label->glyphModifier = [self, label](size_t glyph, tivra::Vec2(&corners)[4]) {
        const TextWarp* warp = self.TryGet();
        if (!warp) {
            return;
        }
        const tivra::TextLayout& layout = label->Layout();
        if (glyph >= layout.glyphs.size()) {
            return;
        }
        warp->Warp(corners, layout.glyphs[glyph].pen.y, layout.bounds.x, layout.bounds.x + layout.bounds.width);
    };
}

void TextWarp::OnDisable() {
    if (tivra::Label* label = m_TextComponent.TryGet()) {
        label->glyphModifier = nullptr;
    }
}

}  // namespace Tivra3PrimeSlotsDice
