#pragma once
// The play area's touches: a press held still zooms in towards the finger, a drag pans (and a finger that rests
// after a drag may start a hold where it rests), two fingers pinch, and a tap that moved less than its threshold and
// started no hold or pinch goes to the world as a tap in column pixels. With a mouse, the right button toggles the zoom
// and the wheel runs as a drag up or down the level that slows down by itself. Distances are density-independent
// pixels, times seconds of real time.

#include <map>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "games/hiddenobject/rules/level.h"
#include "games/hiddenobject/rules/view.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

// Where the play column stands on a screen of this many pixels: the widest 0.46 column that fits, centred.
struct ColumnRect {
    glm::vec2 origin{0};
    glm::vec2 size{540, 1174};
    static ColumnRect For(glm::vec2 screen, glm::vec2 column);
    // A window wider than tall sets the display beside the column, so the column's top and foot, where a tall
    // screen's display lies over the sea, need not show: the column is drawn larger about its middle, up to the
    // size at which the sea between the top bar and the goal strip fills the screen's height, while the room at
    // each side keeps the display's width. 1 on a tall screen.
    static float Zoom(glm::vec2 screen, glm::vec2 column);
    glm::vec2 ToColumn(glm::vec2 screenPoint, glm::vec2 column) const;
};

// A running gesture: where its point is, how far it moved this frame, and what it has been used for. A gesture that
// has dragged is no longer taken for a pinch's leftover, and the other way round: turning to one kind forgets that it
// was used for the other only if it was never used for this one.
struct HoldEventData {
    glm::vec2 Position{0};
    glm::vec2 Delta{0};
    bool UsedToDrag = false;
    bool UsedToPinch = false;
    // A hold or a pinch started in it: the release that ends it is no tap.
    bool ZoomTriggered = false;

    bool Dragging() const { return dragging; }
    bool Pinching() const { return pinching; }
    void SetDragging(bool value);
    void SetPinching(bool value);

private:
    bool dragging = false;
    bool pinching = false;
};

// A tappable thing a tap met: how far its middle lies from the tap's ray and the priority of its kind.
struct ClickedObject {
    ColliderRef Interactable;
    float Distance = 0;
    int Value = 0;
};

// What a tap reaches of what it met, in the order met: the highest priority, then the nearest to the ray, and of
// those at the same distance the one met last. None when it met nothing.
std::optional<ClickedObject> ChooseClickedObject(const std::vector<ClickedObject>& met);

class InputHandler : public tivra::Component,
                     public tivra::PointerDownHandler,
                     public tivra::PointerUpHandler,
                     public tivra::PointerClickHandler,
                     public tivra::DragHandler {
public:
    tivra::Ref<HiddenWorld> world;
    // The screen's density over 160, read from the host as play begins.
    float dpiScale = 1;
    // The tuning's distances on this screen: a frame's movement that counts, the movement that starts a drag, and
    // the furthest a tap may end from its press.
    float dragThreshold = 0, inputChangeThreshold = 0, clickCancelDragThreshold = 0;

    // Play begins: the distances are fitted to the screen's density, the handler hears the pause window and takes
    // touches. Until then, and again after Deinitialize, the play area hears nothing.
    void Initialize();
    // Play is over: a running gesture ends and the handler stops listening.
    void Deinitialize();
    bool IsActive() const { return active; }

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnPointerClick(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void Cancel();
    // The screen's density over 160; a host that reports none gives 1, so the thresholds keep their sizes.
    static float DensityScale(float dpi);
    // Where the camera's ray through a column point meets the floor in front of the camera; false when it is parallel
    // to the floor or meets it behind the camera.
    static bool GetWorldPoint(const ViewCamera& camera, glm::vec2 columnPoint, glm::vec3& worldPoint);
    // A screen point (pixels from the lower left) in the play column's units, as the input log reports places.
    glm::vec2 Column(glm::vec2 screen) const;

protected:
    void OnUpdate() override;

private:
    enum class Gesture { None, Pending, Drag, Hold, Pinch, Scroll };
    glm::vec3 Viewport(glm::vec2 screen) const;
    // Play has not begun or is over, or the pause window is open: the play area hears nothing.
    bool Inactive() const;
    void End();
    // The wheel turned over the play area: it starts a drag, or feeds the running one, that slows down by itself.
    void OnScroll(HiddenWorld& w, glm::vec2 at, float wheel);
    // A frame of the wheel's drag, which ends once the wheel has rested or its push has died away.
    void Scroll(HiddenWorld& w);

    bool active = false;
    int pauseToken = -1;
    Gesture gesture = Gesture::None;
    std::map<int, glm::vec2> fingers;
    // Present while a gesture runs.
    std::optional<HoldEventData> holdEventData;
    glm::vec2 lastPointerDownPosition{0};
    glm::vec2 lastPosition{0};
    double lastPointerDownTime = 0;
    // When the gesture's present kind began, and whether its start has been told.
    double lastHoldStartedTime = 0;
    bool inputStartedSent = false;
    bool clickBlocked = false;
    // The finger rests after a drag: a hold may follow once the drag has decayed.
    bool afterDrag = false;
    double lastDragTime = 0;
    float lastPinchDistance = 0;
    double lastDragReport = 0;
    float accumulatedScroll = 0;
    double lastScrollTime = 0;
};

}  // namespace Tivra3PrimeHiddenObject
