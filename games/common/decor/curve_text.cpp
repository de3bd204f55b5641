#include "games/common/decor/curve_text.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"

namespace Tivra3PrimeCommon {

tivra::Label* CurveText::Target() {
    if (!textMesh) {
        textMesh = Owner().GetComponent<tivra::Label>();
    }
    return textMesh.TryGet();
}

tivra::Vec2 CurveText::RotatePoint(tivra::Vec2 pos, tivra::Vec2 center, float rotation, float width) const {
    const float usable = width - std::sqrt(margins.x * margins.x + margins.y * margins.y + margins.z * margins.z +
                                           margins.w * margins.w);
    const float r = centerOffset.y < 0 ? -rotation : rotation;
    const float angle = usable != 0 ? r * 3.14159265f / 180 / usable : 0;
    const float c = std::cos(angle), s = std::sin(angle);
    const tivra::Vec2 d = pos - center;
    return {center.x + (d.x * c - d.y * s), center.y + (d.x * s + d.y * c)};
}

tivra::Vec2 CurveText::RotatePointUnscaled(tivra::Vec2 pos, tivra::Vec2 center, float rotation) const {
    const float angle = (centerOffset.y < 0 ? -rotation : rotation) * 3.14159265f / 180;
    const float c = std::cos(angle), s = std::sin(angle);
    const tivra::Vec2 d = pos - center;
    return {center.x + (d.x * c - d.y * s), center.y + (d.x * s + d.y * c)};
}

void CurveText::Warp(size_t index, tivra::Vec2 (&v)[4], float width, float time) const {
    // Slant.
    const float h = horizontalSkew, sk = verticalSkew;
    v[0] += tivra::Vec2(-2 * h, -2 * sk);
    v[1] += tivra::Vec2(2 * h, -2 * sk);
    v[2] += tivra::Vec2(2 * h, 2 * sk);
    v[3] += tivra::Vec2(-2 * h, 2 * sk);
    // Onto the arc, about the middle of the letter's foot.
    const float rotation = lineRotation == 0 ? 0.001f : lineRotation;
    tivra::Vec2 pivot = (v[0] + v[3]) * 0.5f;
    const float p = pivot.x;
    tivra::Vec2 relative[4];
    for (int k = 0; k < 4; ++k) {
        relative[k] = v[k] - pivot;
    }
    const float squeeze = 1 - rotation / 360;
    pivot.x *= squeeze * squeeze;
    pivot = RotatePoint(pivot, {centerOffset.x, centerOffset.y}, p * rotation, width);
    for (int k = 0; k < 4; ++k) {
        v[k] = RotatePoint(relative[k], {0, 0}, p * angleRoate * rotation, width) + pivot;
    }
    // A turn of its own about the letter's centre, the same until the text is enabled again.
    if (maxRotation > 0) {
        const float theta = randomFrequency * 10 + enableTime + randomFrequency * randomFrequency * float(index);
        const float turn = maxRotation * std::sin(theta) * (0.3f * std::sin(6 * theta) + 0.7f);
        const tivra::Vec2 middle = (v[0] + v[2]) * 0.5f;
        for (auto& corner : v) {
            corner = RotatePointUnscaled(corner, middle, turn);
        }
    }
    // Bobbing along the letter's own upright edge, each letter `animFrequency` radians behind the one before.
    if (animMagnitude != 0 && animVertices) {
        const tivra::Vec2 up = v[1] - v[0];
        const float lift = std::sin(time * animSpeed + animFrequency * float(index)) * animMagnitude;
        for (auto& corner : v) {
            corner += up * lift;
        }
    }
}

void CurveText::OnEnable() {
    enableTime = float(tivra::Time::UnscaledNow());
    tivra::Label* label = Target();
    if (!label) {
        return;
    }
    tivra::Ref<CurveText> self(this);
    label->glyphModifier = [self, label](size_t glyph, tivra::Vec2(&corners)[4]) {
        const CurveText* curve = self.TryGet();
        if (!curve) {
            return;
        }
        const tivra::RectF rect = label->Rect();
        const tivra::Vec2 centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
        // The painter's corners run counter-clockwise from the lower left; the warp takes them as
        // bottom-left, top-left, top-right, bottom-right.
        tivra::Vec2 quad[4] = {corners[0] - centre, corners[3] - centre, corners[2] - centre, corners[1] - centre};
        curve->Warp(glyph, quad, rect.width, float(tivra::Time::Now()));
        corners[0] = quad[0] + centre;
        corners[3] = quad[1] + centre;
        corners[2] = quad[2] + centre;
        corners[1] = quad[3] + centre;
    };
}

void CurveText::OnDisable() {
    if (tivra::Label* label = textMesh.TryGet()) {
        label->glyphModifier = nullptr;
    }
}

}  // namespace Tivra3PrimeCommon
