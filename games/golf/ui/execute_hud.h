#pragma once
// The swing meter's face over the pull pad: the needle swinging along a curved arc between two ellipse edges, the
// perfect zone's glow while the needle is near the centre, the error arrows fading in on the side it strays to,
// the two perfect arrows' pulse and the power read-out in percent with its colours. It computes nothing of the shot:
// it reads the pad's needle and pull and draws them.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "games/golf/ui/ellipse_segment.h"

namespace tivra {
class Graphic;
class Label;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class GWorld;
class PullPad;

class ExecuteHUD : public tivra::Component {
public:
    enum class ExecuteState { Idle, ShortPull, ValidPull, Overpull };

    EllipseSegment OuterEllipse, InnerEllipse;
    tivra::Ref<tivra::RectTransform> Wagger;
    tivra::Ref<tivra::Graphic> PerfectIndicator, PerfectL, PerfectR, img_ErrorL, img_ErrorR, img_PowerFullColorize;
    tivra::Ref<tivra::Label> PowerText;
    tivra::Ref<tivra::SceneObject> TopElements;
    tivra::Ref<PullPad> pad;
    tivra::Ref<GWorld> world;

    tivra::Color clr_Zero{0.2f, 0.2f, 0.2f, 1};
    tivra::Color clr_PowerUnder[2] = {{0.55f, 0.75f, 1, 1}, {1, 0.88f, 0.4f, 1}};
    tivra::Color clr_Perfect{0.49f, 1, 0.42f, 1};
    tivra::Color clr_PerfectArrow{0.75f, 1, 0, 1};
    tivra::Color clr_PowerOver[2] = {{1, 0.6f, 0.2f, 1}, {1, 0.2f, 0.15f, 1}};
    // Pulls shorter than this share of a full pull show the curve's lowest power.
    float shortPull = 0.1f;

    struct Placement {
        tivra::Vec3 position;
        float degrees;
        float length;
    };
    // Where the needle stands for n in -1..1 (0 the centre): midway between the two edges, turned along the line
    // joining them and as long as that line.
    static Placement PlaceNeedle(const EllipseSegment& inner, const EllipseSegment& outer, float n);
    // The perfect glow's alpha near the centre (below 0 when hidden) and the error arrow's alpha on the side of n.
    static float PerfectGlowAlpha(float n);
    static float ErrorAlpha(float n);
    struct PowerLook {
        std::string text;
        tivra::Color color;
    };
    // The read-out of a power between the curve's first (min0) and last (max0) values.
    PowerLook PowerReadout(float power, float min0, float max0) const;

    float NeedlePosition() const { return needlePosition; }
    void SetNeedlePosition(float n);
    // Lights the error arrow on the left (true) or right with alpha `amt`, and clears the other.
    void SetError(bool leftOrRight, float amt);
    void PulsePerfectIndicator();
    void ShowPower(float power, ExecuteState state);
    float PerfectTimeAccum() const { return perfectTimeAccum; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float needlePosition = 0;
    float perfectTimeAccum = 1;
    bool wasInZone = false;
};

}  // namespace Tivra3PrimeGolf
