#pragma once
// The putt's pull: over the pull pad while a putt waits or is pulled, the band from where the finger went down to
// the finger, and a fan of guide arcs below the pull area marking the pull lengths, the last at the full putt. It
// computes nothing of the putt: it reads the pad and draws.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
class UiLine;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class PullLink;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeGolf {

class GWorld;
class PullPad;
enum class EState : int;

class PuttingHUD : public tivra::Component {
public:
    enum class PuttingState : int { Idle = 0, ShortPull = 1, ValidPull = 2, InvalidPull = 3 };
    static constexpr int kGuidePoints = 33;

    tivra::Ref<GWorld> world;
    tivra::Ref<PullPad> pad;
    // The pull area's looks shared with the swing: at rest, and where a pull began; the handle under the finger.
    tivra::Ref<tivra::SceneObject> pullAreaAbstract, pullAreaConcrete, PullHandle;
    tivra::Ref<tivra::SceneObject> PullLink, GuideRoot;
    // The swing's own band and guides, kept out of the way of a putt.
    tivra::Ref<tivra::SceneObject> swingLink, swingGuides;
    std::vector<tivra::Ref<tivra::UiLine>> Guides;

    struct Parts {
        bool link, guides;
        bool operator==(const Parts&) const = default;
    };
    // Which parts show in a putting state; a state outside the enumeration throws std::out_of_range naming
    // "state".
    static Parts PartsFor(PuttingState state);
    // Whether the putting display shows in a game state: while the putt is introduced, waits and is pulled.
    static bool ShownIn(EState state);
    // Guide i of n for a full pull of m units: a 90-degree arc straight below, its radius m (i + 1) / n.
    static std::vector<tivra::Vec2> GuideArc(int i, int n, float m);

protected:
    void OnUpdate() override;

private:
    bool guidesDrawn = false;
    void DrawGuides();
};

}  // namespace Tivra3PrimeGolf
