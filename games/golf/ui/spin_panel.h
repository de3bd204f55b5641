#pragma once
// The spin pad: a ball face the player touches where the club should strike it. Across is side spin, up and down
// top and back spin; the marker sits at the spin the shot has, whoever set it (the pad, the stance slider or the
// shot's set-up). The pad only chooses: `spinChosen` hands the choice to whoever holds the shot.

#include <functional>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "framework/util/proto_utility.h"
#include "games/golf/course/golf_vector.h"

namespace tivra {
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class SpinPanel : public tivra::Component,
                  public tivra::PointerDownHandler,
                  public tivra::BeginDragHandler,
                  public tivra::DragHandler,
                  public tivra::EndDragHandler {
public:
    // The spin's own space: -1 to 1 on each axis.
    static constexpr TivProto::ProtoRect kSpinSpace{-1, -1, 2, 2};

    tivra::Ref<tivra::RectTransform> Pip;  // the marker, anchored inside the pad
    tivra::Ref<tivra::RectTransform> rectTransformComp;
    std::function<void(Vec2 spin)> spinChosen;

    // A point of the pad's rectangle as a spin, held to the spin space at the pad's edges.
    static Vec2 SpinAt(Vec2 local, TivProto::ProtoRect pad);
    // Where a spin sits in the pad, as a share of it (0..1 inside; not held).
    static Vec2 PipAnchor(Vec2 spin);

    void OnPointerDown(tivra::PointerEvent& event) override { Choose(event); }
    void OnBeginDrag(tivra::PointerEvent& event) override {}
    void OnDrag(tivra::PointerEvent& event) override { Choose(event); }
    void OnEndDrag(tivra::PointerEvent& event) override { Choose(event); }
    // The shot's spin changed: the marker moves to it.
    void OnCurrentSpinChanged(Vec2 spin);

protected:
    void OnStart() override;

private:
    void Choose(const tivra::PointerEvent& event);
};

}  // namespace Tivra3PrimeGolf
