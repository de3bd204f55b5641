#pragma once
// Drags on a reel while a tip waits for it: the reel follows the finger up or down by up to a face, and when the
// finger lets go (a few frames later, as a flick settles) a drag of a quarter face or more tips the die up or down;
// a shorter one snaps back and uses nothing. Reels that can't be tipped take no drag.

#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeSlotsDice {

class ReelDrag : public tivra::Component,
                 public tivra::BeginDragHandler,
                 public tivra::DragHandler,
                 public tivra::EndDragHandler {
public:
    // The strip's faces and the height of one in the reel's own units.
    int stripLength = 8;
    float faceHeight = 124;
    // Frames from the finger's release to the tip.
    int endFrameDelay = 10;
    std::function<bool()> canDrag;
    // The drag's start and end, in the reel's units (up positive), for the input report.
    std::function<void(float y)> onStart, onRelease;
    // Where the reel stands while dragged, in the reel's units.
    std::function<void(float offset)> onMove;
    // The tip that the release makes: +1 up, -1 down, 0 none.
    std::function<void(int direction)> onEnd;

    // Where the finger was for the last start or release, in screen pixels from the lower left.
    tivra::Vec2 Position() const { return position; }

    // The strip fraction a drag of dy units moves the reel, within a face either way.
    float Offset(float dy) const;
    // What a drag of dy units does when it ends.
    int Direction(float dy) const;

    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;

protected:
    void OnUpdate() override;

private:
    float LocalY(const tivra::PointerEvent& event, bool press) const;
    bool dragging = false;
    float startY = 0, dy = 0;
    tivra::Vec2 position{0};
    int queuedEnd = -1;
};

}  // namespace Tivra3PrimeSlotsDice
