#pragma once
// The warning over the whole screen while the swing is pulled too far: a red glow at the screen's edges that pulses,
// shown exactly while the player holds the pull past the full pull's mark.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/golf/world/golf_world.h"

namespace tivra {
class CanvasGroup;
}

namespace Tivra3PrimeGolf {

class PullPad;

class FullScreenFX : public tivra::Component {
public:
    tivra::Ref<GWorld> world;
    tivra::Ref<PullPad> pad;
    tivra::Ref<tivra::SceneObject> powerupFXHolder;
    tivra::Ref<tivra::CanvasGroup> group;
    tivra::Vec2 pulseTimeRange{0.6f, 0.3f};  // slowest and fastest pulse, seconds

    // Shown exactly while the swing is engaged and pulled too far.
    static bool Visible(EState state, bool overpulled);
    // How the overlay scales to the screen: wider than 9:16 it matches the height, narrower the width.
    static tivra::Vec3 GetUIObjectScale(float aspect, float rectHeight, float referenceHeight);
    // The glow's opacity over one pulse (0..1 of it): up and down again.
    static float PulseAlpha(float phase);

    static FullScreenFX* Build(tivra::Ui canvas, GWorld& world);
    bool Shown() const;

protected:
    void OnLateUpdate() override;

private:
    float overFor = 0, phase = 0;
};

}  // namespace Tivra3PrimeGolf
