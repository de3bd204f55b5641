#pragma once
// The court's touch surface behind the HUD: a press, drag and release on it reach the world, in screen pixels.
// Over it, the drag area's ring shows where to hold while a shot can start, and on the press slides into the power
// bar's needle.

#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "games/basketball/core/bb_world.h"

namespace Tivra3PrimeBasketball {

class BBCourtSurface : public tivra::Component,
                       public tivra::PointerDownHandler,
                       public tivra::PointerUpHandler,
                       public tivra::DragHandler {
public:
    tivra::Ref<BBWorld> world;
    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;

private:
    int finger = -1;
};

class BBDragAreaView : public tivra::Component {
public:
    std::weak_ptr<BBGameController> game;
    tivra::Ref<tivra::SceneObject> ring;
    // The needle's place as an offset of the ring from its home, where the ring goes as an aim begins.
    std::function<tivra::Vec2()> reticle;
    // Seconds of the slide into the needle.
    static constexpr float kHandOver = 0.4f;

    // Whether the ring should show: before the first rack, live or between racks, not aiming, input not held back,
    // and a shot can start.
    static bool ShouldShow(const BBGameController& game);
    bool IsDragAreaVisible() const { return isDragAreaVisible; }
    void ShowDragArea();
    void HideDragArea();
    // As HideDragArea, sliding the ring into the reticle.
    void HideDragArea(std::function<tivra::Vec2()> towards);

protected:
    void OnUpdate() override;

private:
    bool isDragAreaVisible = false;
    std::function<tivra::Vec2()> refReticle;
    float handOverTime = -1;
    tivra::Vec2 handOverFrom{0, 0};
    float alpha = 0, breathe = 0;
};

}  // namespace Tivra3PrimeBasketball
