/*
 * Bends a label's glyphs along an arc and can slant, turn and bob them, by changing each glyph's
 * four corners. While enabled, the component installs a modifier on the label that converts the
 * corners to centre-relative ones, passes them through Warp and converts them back. The array
 * methods apply the same per-character steps to whole texts. The arc relies on `width`, and the
 * slants on `lineHeight`, so both have to be set before those steps run.
 */
#include "games/common/decor/curve_text.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeCommon {

namespace {

constexpr float kPi = 3.14159265f;

tivra::Vec3 Direction(tivra::Vec3 from, tivra::Vec3 to) {
    const tivra::Vec3 d = to - from;
    const float length = glm::length(d);
    // Coinciding points give a zero vector instead of a division by zero, so a glyph without
    // extent gets no slant from that edge.
    return length < 0.00001f ? tivra::Vec3(0) : d / length;
}

}  // namespace

tivra::Label* CurveText::Target() {
    if (!textMesh) {
        textMesh = Owner().GetComponent<tivra::Label>();
    }
    if (!transf) {
        transf = Owner().GetComponent<tivra::RectTransform>();
    }
    return textMesh.TryGet();
}

// Callers pass distance times degrees, and dividing by the usable width makes it an angle: a
// letter 100 right of the middle, at 45 degrees and a width of 200 without margins, turns 100 * 45
// / 200 = 22.5 degrees. The sign flips for a centre below the text, so that the right end drops
// instead of rising. A usable width of 0 gives no turn.
tivra::Vec3 CurveText::RotatePoint(tivra::Vec3 point, tivra::Vec3 center, float rotation) {
    const float usable = width - std::sqrt(margins.x * margins.x + margins.y * margins.y + margins.z * margins.z +
                                           margins.w * margins.w);
    const float r = centerOffset.y < 0 ? -rotation : rotation;
    rotationRadians = usable != 0 ? r * kPi / 180 / usable : 0;
    cosTheta = std::cos(rotationRadians);
    sinTheta = std::sin(rotationRadians);
    const tivra::Vec3 d = point - center;
    return {center.x + d.x * cosTheta - d.y * sinTheta, center.y + d.x * sinTheta + d.y * cosTheta, point.z};
}

tivra::Vec3 CurveText::RotatePointUnscaled(tivra::Vec3 point, tivra::Vec3 center, float rotation) {
    rotationRadians = (centerOffset.y < 0 ? -rotation : rotation) * kPi / 180;
    cosTheta = std::cos(rotationRadians);
    sinTheta = std::sin(rotationRadians);
    const tivra::Vec3 d = point - center;
    return {center.x + d.x * cosTheta - d.y * sinTheta, center.y + d.x * sinTheta + d.y * cosTheta, point.z};
}

// Onto the arc about the middle of the letter's foot: its place and its own turn both grow with its distance from
// the label's middle.
void CurveText::ArcCharacter(tivra::Vec3* v, size_t c) {
    tivra::Vec3 pivot = (v[0] + v[3]) * 0.5f;
    // Taken before the squeeze below, so the angles follow the letter's place in the flat layout.
    const float g = pivot.x;
    tivra::Vec3 relative[4];
    for (int k = 0; k < 4; ++k) {
        relative[k] = v[k] - pivot;
    }
    // Pulls letters towards the middle as the arc gets steeper: at 45 degrees the factor is 0.875,
    // squared about 0.766, so a foot at x = 100 moves to about 76.6.
    const float squeeze = 1 - lineRotation / 360;
    pivot.x *= squeeze * squeeze;
    pivot = RotatePoint(pivot, centerOffset, g * lineRotation);
    for (int k = 0; k < 4; ++k) {
        // The corners turn about the letter's own foot and are then carried to its new place,
        // which keeps the letter's shape.
        v[k] = RotatePoint(relative[k], tivra::Vec3(0), g * angleRoate * lineRotation) + pivot;
    }
    // Warp does not size `pivots`, so an index beyond what the last ArcText allotted is simply not
    // recorded.
    if (c < pivots.size()) {
        pivots[c] = pivot;
    }
}

std::vector<tivra::Vec3> CurveText::ArcText(const std::vector<tivra::Vec3>& vertices) {
    std::vector<tivra::Vec3> v = vertices;
    if (lineRotation == 0) {
        lineRotation = 0.001f;
    }
    pivots.assign(v.size() / 4, tivra::Vec3(0));
    // Corners left over after the last full group of four are returned unchanged.
    for (size_t c = 0; c + 3 < v.size(); c += 4) {
        ArcCharacter(&v[c], c / 4);
    }
    return v;
}

void CurveText::SkewCharacter(tivra::Vec3* v) const {
    // Both directions are read before any corner moves, and from the letter as it stands, so the
    // slant follows a letter already turned by the arc.
    const tivra::Vec3 h = Direction(v[0], v[3]);
    const tivra::Vec3 e = Direction(v[0], v[1]);
    const tivra::Vec3 dv = e * lineHeight * verticalSkew;
    const tivra::Vec3 dh = h * lineHeight * horizontalSkew;
    // The slants act about the middle: with a line height of 20 and a horizontal skew of 0.1, the
    // top edge moves 2 forward and the bottom 2 back. The vertical skew likewise lowers the left
    // side and raises the right.
    v[0] -= dv + dh;
    v[1] += dh - dv;
    v[2] += dv + dh;
    v[3] += dv - dh;
}

std::vector<tivra::Vec3> CurveText::skewCharacters(const std::vector<tivra::Vec3>& vertices) const {
    std::vector<tivra::Vec3> v = vertices;
    const size_t quads = v.size() / 4;
    if (lineHeight <= 0 || quads < 2) {
        return v;
    }
    for (size_t c = 0; c + 1 < quads; ++c) {
        SkewCharacter(&v[c * 4]);
    }
    return v;
}

void CurveText::TurnCharacter(tivra::Vec3* v, size_t c) {
    // Repeatable rather than random: the phase depends on the enabling time and the letter's
    // index, so the angle holds still between frames. At a frequency of 1, neighbours are 1 radian
    // apart.
    const float theta = RandomFrequency * 10 + enableTime + RandomFrequency * RandomFrequency * float(c);
    // The bracket stays between 0.4 and 1, so the turn never exceeds `maxRotation` either way.
    const float turn = maxRotation * std::sin(theta) * (0.3f * std::sin(6 * theta) + 0.7f);
    const tivra::Vec3 middle = (v[0] + v[2]) * 0.5f;
    for (int k = 0; k < 4; ++k) {
        v[k] = RotatePointUnscaled(v[k], middle, turn);
    }
}

std::vector<tivra::Vec3> CurveText::RandomRotateCharacters(const std::vector<tivra::Vec3>& vertices) {
    std::vector<tivra::Vec3> v = vertices;
    for (size_t c = 0; c + 3 < v.size(); c += 4) {
        TurnCharacter(&v[c], c / 4);
    }
    return v;
}

void CurveText::BobCharacter(tivra::Vec3* v, size_t c, float time) const {
    // The left edge after the earlier warps, so a letter bobs along its own upright and in
    // proportion to its height: a magnitude of 0.1 moves a letter 30 high by at most 3.
    const tivra::Vec3 up = v[1] - v[0];
    const float lift = std::sin(time * animSpeed + animFraquency * float(c)) * animMagnitude;
    for (int k = 0; k < 4; ++k) {
        v[k] += up * lift;
    }
}

std::vector<tivra::Vec3> CurveText::AnimateVerts(const std::vector<tivra::Vec3>& vertices) const {
    if (animMagnitude == 0 || !animVertices) {
        return vertices;
    }
    std::vector<tivra::Vec3> v = vertices;
    const float time = float(tivra::Time::UnscaledNow());
    for (size_t c = 0; c + 3 < v.size(); c += 4) {
        BobCharacter(&v[c], c / 4, time);
    }
    return v;
}

void CurveText::Warp(size_t index, tivra::Vec2 (&quad)[4], float labelWidth, float time, size_t count) {
    // Must come before the arc, whose rotation divides by the usable width.
    width = labelWidth;
    if (lineRotation == 0) {
        lineRotation = 0.001f;
    }
    tivra::Vec3 v[4];
    for (int k = 0; k < 4; ++k) {
        v[k] = tivra::Vec3(quad[k], 0);
    }
    // The arc comes first because it measures from the flat layout; the later steps take their
    // directions and middles from the corners it leaves.
    ArcCharacter(v, index);
    // The last character of the text is left unslanted, as is a text of one.
    if (lineHeight > 0 && count >= 2 && index + 1 < count) {
        SkewCharacter(v);
    }
    if (maxRotation > 0) {
        TurnCharacter(v, index);
    }
    if (animMagnitude != 0 && animVertices) {
        BobCharacter(v, index, time);
    }
    for (int k = 0; k < 4; ++k) {
        quad[k] = {v[k].x, v[k].y};
    }
}

void CurveText::OnEnable() {
    enableTime = float(tivra::Time::UnscaledNow());
    tivra::Label* label = Target();
    if (!label) {
        return;
    }
    // The label keeps this function, so it holds a checked reference to the component and does
    // nothing once that is gone.
    tivra::Ref<CurveText> self(this);
    label->glyphModifier = [self, label](size_t glyph, tivra::Vec2(&corners)[4]) {
        CurveText* curve = self.TryGet();
        if (!curve) {
            return;
        }
        const tivra::RectF rect = label->Rect();
        curve->height = rect.height;
        const tivra::TextLayout& layout = label->Layout();
        // Text without lines gives 0, which switches the slants off in Warp.
        curve->lineHeight = layout.lines.empty() ? 0 : layout.lines[0].ascent - layout.lines[0].descent;
        const tivra::Vec2 centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
        // The painter's corners run counter-clockwise from the lower left; the warp takes them as
        // bottom-left, top-left, top-right, bottom-right.
        tivra::Vec2 quad[4] = {corners[0] - centre, corners[3] - centre, corners[2] - centre, corners[1] - centre};
        curve->Warp(glyph, quad, rect.width, float(tivra::Time::UnscaledNow()), layout.glyphs.size());
        // Undoes the reordering above: corners 1 and 3 trade places again, and the centre is added
        // back.
        corners[0] = quad[0] + centre;
        corners[3] = quad[1] + centre;
        corners[2] = quad[2] + centre;
        corners[1] = quad[3] + centre;
    };
}

void CurveText::OnDisable() {
    // Uses the label already found and does not search for one, so disabling without a label does
    // nothing.
    if (tivra::Label* label = textMesh.TryGet()) {
        label->glyphModifier = nullptr;
    }
}

}  // namespace Tivra3PrimeCommon
