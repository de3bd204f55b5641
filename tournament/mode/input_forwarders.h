#pragma once
// Touch surfaces of the tournament's screens that pass their pointer events on to whoever listens: an invisible
// catcher (the lobby's background, the prize reveal's field), the standings' scroll view that also tells of its
// drags; the switch of a token's graphics as a group; and the debug tools' report of what a press hit.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_view.h"

namespace TivSuperTournament {

// Draws nothing, yet takes touches over its rectangle and raises an event for each.
class STInputForwarder : public tivra::Graphic,
                         public tivra::PointerDownHandler,
                         public tivra::PointerUpHandler,
                         public tivra::PointerClickHandler,
                         public tivra::BeginDragHandler,
                         public tivra::DragHandler,
                         public tivra::EndDragHandler {
public:
    tivra::Event<tivra::PointerEvent&> PointerDown, PointerUp, PointerClicked, BeginDrag, Drag, EndDrag;

    void PaintRect(tivra::Painter&, const tivra::Mat4&, tivra::RectF, float) override {}
    void OnPointerDown(tivra::PointerEvent& event) override { PointerDown.Raise(event); }
    void OnPointerUp(tivra::PointerEvent& event) override { PointerUp.Raise(event); }
    void OnPointerClick(tivra::PointerEvent& event) override { PointerClicked.Raise(event); }
    void OnBeginDrag(tivra::PointerEvent& event) override { BeginDrag.Raise(event); }
    void OnDrag(tivra::PointerEvent& event) override { Drag.Raise(event); }
    void OnEndDrag(tivra::PointerEvent& event) override { EndDrag.Raise(event); }
};

// A scroll view that, after scrolling, tells of the drag's start and of each step.
class ScrollRectInputForwarder : public tivra::ScrollView {
public:
    tivra::Event<tivra::PointerEvent&> BeginDrag, Drag;

    void OnBeginDrag(tivra::PointerEvent& event) override {
        tivra::ScrollView::OnBeginDrag(event);
        BeginDrag.Raise(event);
    }
    void OnDrag(tivra::PointerEvent& event) override {
        tivra::ScrollView::OnDrag(event);
        Drag.Raise(event);
    }
};

// Switches a set of drawn things on or off together: a token scrolled out of the grid's view draws nothing.
class GraphicGroup : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::Renderer>> graphics;
    bool IsActive() const { return isActive; }
    // Nothing when already so; else every graphic of the set is switched on or off.
    void SetEnable(bool enable);
    // Takes every drawn thing under the object into the set, switched-off objects' too.
    void GetAllRenderers();

private:
    bool isActive = true;
};

// Under the debug tools: every press of the primary button logs "Hit: " and the paths of everything of the
// interface under it that takes touches, front-most first.
class UIRaycastTest : public tivra::Component {
protected:
    void OnUpdate() override;
};

}  // namespace TivSuperTournament
