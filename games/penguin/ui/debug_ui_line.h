#pragma once
// A line drawn between two screen points over the HUD, for a developer to see a gesture or an aim: it shows at once
// and, after half a second, fades out over a second. Nothing in play draws one; it waits, hidden, on the HUD.

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeGlaciby {

class DebugUILine : public tivra::Component {
public:
    // Seconds the line stands before it fades, and its thickness in the parent's units.
    static constexpr float kHold = 0.5f;
    static constexpr float kThickness = 5;

    // Shows the line from `start` to `end` (screen pixels) and starts its fade again.
    void UpdatePosition(tivra::Vec2 start, tivra::Vec2 end);
    // The colour `remaining` seconds before the end of a fade of `duration` seconds: it leaves the start colour
    // slowly and reaches transparent black at the end.
    static tivra::Color FadedColor(tivra::Color start, float remaining, float duration);

protected:
    void OnCreate() override;

private:
    tivra::Routine Hide(float duration);

    tivra::Ref<tivra::RectTransform> _rt;
    tivra::Ref<tivra::Image> _image;
    tivra::Color _startColor = tivra::Color::White();
    tivra::Color _clearColor{0, 0, 0, 0};
    tivra::RoutineHandle _hideCoroutine;
};

}  // namespace Tivra3PrimeGlaciby
