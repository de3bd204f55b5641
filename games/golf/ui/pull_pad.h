#pragma once
// The pull area's touch surface under the swing meter and the putt control: it hands each press, drag step and
// release to the round's swing and putting control, and tells it where the pull area and its full-pull marker
// stand on screen. It keeps no model of the stroke: the meter's needle, the fill and every display read the
// round's pull. The handle is placed where the round says, in the pad's own space (canvas units from its centre).
// A pull keeps the pad's place on screen as it stood when the pull began, so that nothing the interface does while
// the finger is down (the canvas rescaling under the overpull's glow) moves the area the pull is measured against.

#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace tivra {
class Label;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class GWorld;
class GameController;

class PullPad : public tivra::Component,
                public tivra::PointerDownHandler,
                public tivra::DragHandler,
                public tivra::PointerUpHandler {
public:
    // Canvas units from the pull area down to the full-pull marker.
    static constexpr float kFullPull = 240;

    bool puttMode = false;
    float rainbowWidth = 0.18f;
    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::RectTransform> fill, needle, band, meter;
    tivra::Ref<tivra::Label> caption;

    // Whether a finger holds the pad in a pull the round has engaged.
    bool Held() const;
    // Where the pull area rests in the pad's space, where its full-pull marker stands, and where the round has put
    // the handle (the area itself at rest).
    tivra::Vec2 RestPoint() const { return restPoint; }
    tivra::Vec2 MaxPullPoint() const { return restPoint - tivra::Vec2(0, kFullPull); }
    tivra::Vec2 HandlePoint() const;
    tivra::Vec2 restPoint{0, 70};

    // Binds the round's swing and putting control to this pad's area and handle.
    void Attach(GameController& controller);

    // A pad-space point on screen (as it stood when the pull began, while one is held), and a screen point in the
    // pad's space as laid out now.
    tivra::Vec2 ToScreen(tivra::Vec2 local) const;
    tivra::Vec2 ToLocal(tivra::Vec2 screen) const;

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;

protected:
    void OnUpdate() override;

private:
    GameController* Controller() const;
    // The pad's space to the screen: as it stood when the pull began while one is held, else as laid out now.
    tivra::Mat4 Matrix(tivra::Vec2& centre) const;
    struct Geometry {
        tivra::Mat4 matrix{1};
        tivra::Vec2 centre{0};
    };
    std::optional<Geometry> held;
    bool pressed = false;
    bool putting = false;  // the press began a putt's pull
};

}  // namespace Tivra3PrimeGolf
