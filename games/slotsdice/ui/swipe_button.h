#pragma once
// A forwarder that also reads a swipe: the drag it passes on is measured from where the finger went down to where
// it lifted, in the button's own rectangle, and named by its main direction and length. A swipe shorter than the
// dead zone is no swipe; one of equal travel across and up counts as up or down. Each kind has its own listeners,
// run in the order they were added.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "games/slotsdice/ui/input_event_forwarder.h"

namespace tivra {
class RectTransform;
}

namespace Tivra3PrimeSlotsDice {

enum class SwipeType { Left = 0, LeftLong = 1, Right = 2, RightLong = 3, Up = 4, UpLong = 5, Down = 6, DownLong = 7 };

class SwipeButton : public InputEventForwarder {
public:
    // In the rectangle's own units.
    float m_deadZone = 0.1f;
    float m_longScrollLength = 0.2f;

    // Returns the listener's id, by which it is removed.
    int AddScrollCallback(SwipeType swipeType, std::function<void()> action);
    void RemoveScrollCallback(SwipeType swipeType, int id);

    // The kind of a swipe of travel `d`, or none inside the dead zone.
    static std::optional<SwipeType> Classify(tivra::Vec2 d, float deadZone, float longLength);

    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;

private:
    struct Callback {
        int id;
        std::function<void()> action;
    };
    tivra::Vec2 Local(tivra::Vec2 screen);

    tivra::Vec2 m_touchStartPosition{0};
    // One list a kind, made when first needed.
    std::optional<std::array<std::vector<Callback>, 8>> m_scrollCallbacks;
    tivra::Ref<tivra::RectTransform> m_rect;
    int nextId = 1;
};

}  // namespace Tivra3PrimeSlotsDice
