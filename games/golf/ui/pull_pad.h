#pragma once
// The swing meter and the putt control: a pad the player presses and pulls down. For a swing, how far the pull
// goes is the power, and a needle swings across the meter while the pull is held: where it stands when the finger
// lets go is the timing error, its green band the timing that hits the line. Sideways pull twists the shot. For a
// putt the pull's length is the putt's length and its sideways lean turns it off the line to the cup.

#include <functional>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace tivra {
class RoundedBox;
class Label;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class PullPad : public tivra::Component,
                public tivra::PointerDownHandler,
                public tivra::DragHandler,
                public tivra::PointerUpHandler {
public:
    // Canvas units of a full pull, and of a sideways lean that twists fully.
    static constexpr float kFullPull = 240;
    static constexpr float kFullLean = 160;

    bool puttMode = false;
    float needleSpeed = 1.1f;  // full sweeps a second
    float rainbowWidth = 0.18f;
    std::function<void()> pressed;
    std::function<void(float pull, float needle, float lean)> released;

    tivra::Ref<tivra::RectTransform> fill, needle, band, meter;
    tivra::Ref<tivra::Label> caption;

    bool Held() const { return held; }
    float Pull() const { return pull; }
    // The pull's share of a full pull before it is held at 1; past `kOverpull` the swing is pulled too far.
    float RawPull() const { return rawPull; }
    float Lean() const { return lean; }
    static constexpr float kOverpull = 1.08f;
    bool Overpulled() const { return held && !puttMode && rawPull > kOverpull; }
    float Needle() const { return needleValue; }
    // In the pad's own space (canvas units from its centre): where the pull began, where the finger is now, and
    // where the pull area rests before any press.
    tivra::Vec2 PressPoint() const { return held ? pressLocal : RestPoint(); }
    tivra::Vec2 FingerPoint() const { return fingerLocal; }
    tivra::Vec2 RestPoint() const { return restPoint; }
    tivra::Vec2 restPoint{0, 70};
    // The needle's place from -1 (left) to 1 (right) after `seconds` of swinging: a steady sweep across and back.
    static float NeedleAt(float seconds, float speed);

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;

protected:
    void OnUpdate() override;

private:
    void Track(tivra::Vec2 position);
    bool held = false;
    tivra::Vec2 pressAt{0};
    tivra::Vec2 pressLocal{0}, fingerLocal{0};
    tivra::Vec2 ToLocal(tivra::Vec2 screen) const;
    float pull = 0, rawPull = 0, lean = 0, needleTime = 0, needleValue = 0;
};

}  // namespace Tivra3PrimeGolf
