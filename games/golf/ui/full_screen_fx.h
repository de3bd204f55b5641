#pragma once
// The warning over the whole screen while the swing is pulled too far: a red glow at the screen's edges that pulses,
// shown exactly while the player holds the pull past the full pull's mark. While it shows, the interface's canvas
// matches the screen's height on screens 9:16 or wider and its width on narrower ones, so that the glow meets the
// edges; the canvas takes its own match back once the glow hides. (The pull pad keeps the geometry its pull started
// with, so the switch never moves the pull area a pull is measured against.)

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/golf/world/golf_world.h"

namespace tivra {
class Canvas;
class CanvasGroup;
}  // namespace tivra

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
    // The canvas's match between width (0) and height (1) while the overlay shows, for a screen's aspect.
    static float CanvasMatch(float aspect) { return aspect >= 0.5625f ? 1.0f : 0.0f; }
    // The glow's opacity over one pulse (0..1 of it): up and down again.
    static float PulseAlpha(float phase);

    static FullScreenFX* Build(tivra::Ui canvas, GWorld& world);
    bool Shown() const;

protected:
    void OnLateUpdate() override;
    void OnDisable() override { RestoreCanvas(); }

private:
    // Sets the canvas's match for the screen, keeping the canvas's own to give back, and gives it back.
    void MatchCanvas();
    void RestoreCanvas();

    float overFor = 0, phase = 0;
    tivra::Ref<tivra::Canvas> matched;
    float ownMatch = 0.5f;
};

}  // namespace Tivra3PrimeGolf
