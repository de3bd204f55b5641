#pragma once
// The rubber band of the pull: a mesh from the ball's pull area to the dragged football, a round cap at each end
// and a waist that pinches in as the pull grows, outlined, its stripes streaming faster the longer the pull. Rebuilt
// from its two ends late in every frame; drawn in the canvas under the football.

#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace tivra {
class RectTransform;
class UiLine;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

// Its own band rather than games/common's PullLink, which closes the band a pair of triangles short of the end cap
// and scrolls its stripes otherwise.
class PullLink : public tivra::Graphic {
public:
    static constexpr int kArcPoints = 16;

    PullLink() { raycastTarget = false; }

    // The ends: A at the pull area, B at the football. Both are siblings of the link's rectangle under one anchor.
    tivra::Ref<tivra::RectTransform> LinkStart, LinkEnd;
    tivra::Ref<tivra::UiLine> LineRenderer;
    float ARadius = 20, BRadius = 30;
    // The caps' arcs in radians from the direction A to B.
    float AT0 = 0, AT1 = tivra::kPi, BT0 = tivra::kPi, BT1 = 2 * tivra::kPi;
    tivra::AnimationCurve PullDistToScrollSpeed = tivra::AnimationCurve::Linear(0, 1, 5, 10);
    tivra::AnimationCurve SideAnimCurve;
    tivra::AnimationCurve PullDistToPullInCoef = tivra::AnimationCurve::Linear(0, 1, 500, 0.5f);
    float UVxScale = 5, UVyScale = 5;
    tivra::Color stripe = tivra::Color::Hex(0xffe082);

    // Work lists, cleared and refilled every frame: in the link's own space.
    std::vector<tivra::Vec3> Vertices;
    std::vector<uint32_t> Triangles;
    std::vector<tivra::Vec2> UVs;
    std::vector<tivra::Vec3> Normals;
    std::vector<tivra::Vec2> Points;  // the outline: cap A, side 1, cap B, side 2
    // The stripes' offset along the band, moved every frame by the scroll speed.
    float scrollOffset = 0;

    PullLink(const PullLink&) = delete;
    // Rebuilds the mesh from the two ends' present places; `dt` streams the stripes.
    void Rebuild(float dt);

    void PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF rect, float alpha) override;

protected:
    void OnLateUpdate() override;
};

}  // namespace Tivra3PrimeFieldGoalKicker
