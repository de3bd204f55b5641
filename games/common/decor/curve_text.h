#pragma once
// Text bent along an arc, each letter optionally slanted, turned and bobbing: titles and banners. Sits on an object
// with a label and moves its glyphs as they are drawn, so the label keeps its text, style and layout.
//
// With the centre below the text (negative y) the line becomes an arch whose ends drop; above it, the ends
// rise. A letter at either edge of the usable width turns by half of `lineRotation`.
//
// The warps work on a character's four corners, bottom-left, top-left, top-right, bottom-right, relative to the
// label's centre, four to a character in the arrays below; each returns a new array and leaves its input as it was.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeCommon {

class CurveText : public tivra::Component {
public:
    tivra::Ref<tivra::Label> textMesh;        // unset: the label on this object
    tivra::Ref<tivra::RectTransform> transf;  // unset: the label's rectangle
    float lineRotation = 45;                  // degrees across the usable width; 0 is taken as 0.001
    float angleRoate = 1;                     // how much each letter turns with its place on the arc
    tivra::Vec3 centerOffset{0, -1, 0};       // the arc's centre, from the label's centre, in points
    // Slants, in units of the line's height: the top edge slides along the baseline, the right side rises.
    float horizontalSkew = 0, verticalSkew = 0;
    // A further turn of each letter about its own centre, up to `maxRotation` degrees (0: none), varying from
    // letter to letter by `RandomFrequency` and fixed from one enabling to the next.
    float maxRotation = 0;
    float RandomFrequency = 1;
    // The bobbing: its phase step from one letter to the next in radians, its height as a share of a letter's,
    // its speed; `animVertices` off holds it still.
    float animFraquency = 1;
    float animMagnitude = 0;
    bool animVertices = true;
    float animSpeed = 1;
    // The rectangle's size at the last warp, and the line's height (ascender less descender) the slants use.
    float width = 1, height = 1;
    float lineHeight = 0;
    // Margins of the label (left, top, right, bottom) taken off its width.
    tivra::Vec4 margins{0, 0, 0, 0};
    // One point per character from the last arc; the last turn computed, kept for inspection.
    std::vector<tivra::Vec3> pivots;
    float rotationRadians = 0, cosTheta = 1, sinTheta = 0;

    std::vector<tivra::Vec3> ArcText(const std::vector<tivra::Vec3>& vertices);
    // Every character but the last of the array; nothing with fewer than two or without a line height.
    std::vector<tivra::Vec3> skewCharacters(const std::vector<tivra::Vec3>& vertices) const;
    std::vector<tivra::Vec3> RandomRotateCharacters(const std::vector<tivra::Vec3>& vertices);
    // The bobbing at the unscaled time since start-up.
    std::vector<tivra::Vec3> AnimateVerts(const std::vector<tivra::Vec3>& vertices) const;
    // A turn about `center` in the x-y plane by `rotation` degrees spread over the usable width, or as it stands.
    tivra::Vec3 RotatePoint(tivra::Vec3 point, tivra::Vec3 center, float rotation);
    tivra::Vec3 RotatePointUnscaled(tivra::Vec3 point, tivra::Vec3 center, float rotation);

    // Letter `index` of `count` as it is drawn, relative to the label's centre: the arc, the slants, the turn and
    // the bobbing at `time` seconds. A count of 0 leaves the letter unslanted.
    void Warp(size_t index, tivra::Vec2 (&quad)[4], float labelWidth, float time, size_t count = 0);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    tivra::Label* Target();
    void ArcCharacter(tivra::Vec3* v, size_t c);
    void SkewCharacter(tivra::Vec3* v) const;
    void TurnCharacter(tivra::Vec3* v, size_t c);
    void BobCharacter(tivra::Vec3* v, size_t c, float time) const;
    float enableTime = 0;
};

}  // namespace Tivra3PrimeCommon
