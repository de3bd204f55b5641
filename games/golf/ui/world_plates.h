#pragma once
// The plates pinned over the course: the aim point's distance and rise from the ball while the player plans, the
// flag's distance and rise from the ball (with an edge marker when the flag is off screen), and where the ball is
// while planning (an edge marker when it is out of sight). Each is placed every frame after the camera has moved,
// through the exact projection of `AimTouch`, so a plate's place has the same bits on every processor.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/golf/world/golf_world.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeGolf {

class AimPointIndicator;

class WorldPlates : public tivra::Component {
public:
    // The plate's text for a distance in metres (yards) and a rise in metres (feet; an arrow beyond half a foot).
    static std::string YardsText(float metres);
    static int Feet(float metres);
    // Which plates a state of the round shows; `kept` leaves a plate as it is.
    enum class Seen { Hidden, Shown, Kept };
    struct Visibility {
        Seen aim, ball, flag;
    };
    static Visibility For(EState state);
    // Where the aim's plate stands: at the rings' edge (of that size round the aim) towards the camera.
    static Vec3 AimPlatePoint(Vec3 aim, Vec3 cameraForward, float dynamicSizeFinal, float fixedRadius);
    // A screen point pulled back onto the edge of a rect of that size around its centre; true when it was outside.
    static bool ClampToEdge(tivra::Vec2& point, tivra::Vec2 half);
    // The least gap, in canvas points, between a plate and what it keeps clear of.
    static constexpr float kPlateGap = 6;
    // The edge marker's tail turns toward its point: the angle (degrees about z) of the plate's place from the
    // screen's centre, plus 90, so that a tail hanging down at 0 points along it.
    static float TailAngle(tivra::Vec2 fromCentre) { return std::atan2(fromCentre.y, fromCentre.x) * 57.29578f + 90; }
    // Turns the tail (the pivot at the edge marker's centre that carries its tip) by that angle, on every placing;
    // it shows only with the marker, while on the screen the full plate hangs its own pointer at its point.
    static void TurnTail(tivra::SceneObject& tail, tivra::Vec2 fromCentre);
    // How far `moved` goes up (or down, when negative) to clear `fixed` by the gap; 0 when they are apart. It goes
    // the way it already lies from `fixed`'s centre, or down only when `downOnly` (from a panel along the top).
    static float ClearanceShift(const tivra::RectF& fixed, const tivra::RectF& moved, bool downOnly);

    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::Camera> camera;
    // The aim marks on the course: the aim's plate stands at the edge of their rings nearest the camera.
    tivra::Ref<AimPointIndicator> indicator;
    tivra::Ref<tivra::SceneObject> aimPlate, flagPlate, ballPlate, flagMini, flagFull, ballMini, ballFull;
    tivra::Ref<tivra::SceneObject> flagTail, ballTail;
    tivra::Ref<tivra::Label> aimDistance, aimRise, flagDistance, flagRise;
    tivra::Ref<tivra::SceneObject> aimUp, aimDown, flagUp, flagDown;
    // What stands along the top of the screen (the heads-up line, the settings button): the flag's and the ball's
    // plates step down below them, as they step clear of the aim's plate.
    std::vector<tivra::Ref<tivra::SceneObject>> keepClearOf;

    static WorldPlates* Build(tivra::Ui canvas, GWorld& world, tivra::Camera& camera);

protected:
    void OnLateUpdate() override;

private:
    // Places a plate's pivot over a world point; false when the point is behind the camera.
    bool Place(tivra::SceneObject& plate, Vec3 point, bool clamp, tivra::SceneObject* full, tivra::SceneObject* mini,
               tivra::SceneObject* tail = nullptr);
    void Apply(EState state);
    // Steps a shown plate clear of the aim's plate and of everything in `keepClearOf`.
    void KeepClear(tivra::SceneObject& plate, bool besideAim);
    // A plate's rect in canvas points from the screen's lower left, as `Place` put it.
    static tivra::RectF PlacedRect(const tivra::RectTransform& rect);
    bool aimShown = false, flagShown = false, ballShown = false;
};

}  // namespace Tivra3PrimeGolf
