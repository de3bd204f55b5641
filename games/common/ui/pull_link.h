#pragma once
// The elastic band of a pull: a filled mesh from the pull's start to the finger, a round cap around each end and a
// waist that narrows the longer it is stretched, with its outline. Its stripes scroll along it faster the longer the
// pull, and its colour follows the pull's power. Everything is rebuilt from the two ends late in every frame; only
// the lists, the stripes' offset and the colour are kept between frames.

#include <functional>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace tivra {
class RectTransform;
class UiLine;
}  // namespace tivra

namespace Tivra3PrimeCommon {

class PullLink : public tivra::Graphic {
public:
    static constexpr int kArcPoints = 16;

    PullLink();
    PullLink(const PullLink&) = delete;

    // The two ends, siblings of the link's own rectangle under one anchor: the start cap goes round the first, the
    // end cap round the second.
    tivra::Ref<tivra::RectTransform> LinkStart, LinkEnd;
    tivra::Ref<tivra::UiLine> outline;
    float ARadius = 0, BRadius = 0;
    // The caps' arcs, in radians from the direction start to end.
    float AT0 = 0, AT1 = tivra::kPi, BT0 = tivra::kPi, BT1 = 2 * tivra::kPi;
    tivra::Color MeshStartColor{0, 0, 0, 1}, MeshEndColor{1, 0, 0, 1};
    tivra::AnimationCurve PullDistToScrollSpeed = tivra::AnimationCurve::Linear(0, 1, 5, 10);
    tivra::AnimationCurve SideAnimCurve;
    tivra::AnimationCurve PullDistToPullInCoef = tivra::AnimationCurve::Linear(0, 1, 500, 0.5f);
    float UVxScale = 5, UVyScale = 5;
    // The pull's power (0..1 and a little past), which colours the band; unset reads 0.
    std::function<float()> power;
    // How bright the stripes run over the band's colour.
    tivra::Color stripe = tivra::Color::White();
    float stripeAmount = 0.35f;

    // Work lists, cleared and refilled every frame, in the link's own space.
    std::vector<tivra::Vec3> Vertices;
    std::vector<uint32_t> Triangles;
    std::vector<tivra::Vec2> UVs;
    std::vector<tivra::Vec3> Normals;
    std::vector<tivra::Vec2> Points;  // the outline: start cap, first side, end cap, second side

    // Rebuilds the band between a and b (its own space) for a pull of power p, scrolling the stripes by dt.
    void Rebuild(tivra::Vec3 a, tivra::Vec3 b, float p, float dt);
    // The stripes' offset along the band and the band's colour, as the last rebuild left them.
    float TextureOffset() const { return textureOffset; }
    tivra::Color MeshColor() const { return meshColor; }

    void PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF rect, float alpha) override;

protected:
    void OnLateUpdate() override;

private:
    float textureOffset = 0;
    tivra::Color meshColor{0, 0, 0, 1};
};

}  // namespace Tivra3PrimeCommon
