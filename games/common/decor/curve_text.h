#pragma once
// Text bent along an arc, each letter optionally slanted and bobbing: titles and banners. Sits on an object with
// a label and moves its glyphs as they are drawn, so the label keeps its text, style and layout.
//
// With the centre below the text (negative y) the line becomes an arch whose ends drop; above it, the ends
// rise. A letter at either edge of the usable width turns by half of `lineRotation`.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeCommon {

class CurveText : public tivra::Component {
public:
    tivra::Ref<tivra::Label> textMesh;   // unset: the label on this object
    float lineRotation = 45;             // degrees across the usable width; 0 is taken as 0.001
    float angleRoate = 1;                // how much each letter turns with its place on the arc
    tivra::Vec3 centerOffset{0, -1, 0};  // the arc's centre, from the label's centre, in points
    float horizontalSkew = 0, verticalSkew = 0;
    float animMagnitude = 0, animSpeed = 1;
    // The bobbing's phase step from one letter to the next, in radians; `animVertices` off holds it still.
    float animFrequency = 1;
    bool animVertices = true;
    // A further turn of each letter about its own centre, up to `maxRotation` degrees (0: none), varying from
    // letter to letter by `randomFrequency` and fixed from one enabling to the next.
    float maxRotation = 0;
    float randomFrequency = 1;
    // Margins of the label (left, top, right, bottom) taken off its width.
    tivra::Vec4 margins{0, 0, 0, 0};

    // The letter quad's corners moved onto the arc: bottom-left, top-left, top-right, bottom-right, relative
    // to the label's centre. `width` is the label's; `time` in seconds drives the bobbing of letter `index`.
    void Warp(size_t index, tivra::Vec2 (&quad)[4], float width, float time) const;
    tivra::Vec2 RotatePoint(tivra::Vec2 pos, tivra::Vec2 center, float rotation, float width) const;
    // The same turn by `rotation` degrees as it stands, not spread over the width.
    tivra::Vec2 RotatePointUnscaled(tivra::Vec2 pos, tivra::Vec2 center, float rotation) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    tivra::Label* Target();
    float enableTime = 0;
};

}  // namespace Tivra3PrimeCommon
