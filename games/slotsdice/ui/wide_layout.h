#pragma once
// A portrait column whose parts stand one under another, rearranged side by side in a window wider than high so
// that its text keeps its size: each part has a place for either shape, and the column takes the size of the
// shape in use (the column's FitHeight then shrinks it to the screen, width included). Columns listed as mirrors
// (layers that must line up with it) take the same size.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

class WideLayout : public tivra::Component {
public:
    struct Place {
        tivra::Vec2 anchor{0.5f, 1};
        tivra::Vec2 offset{0, 0};
    };
    struct Part {
        tivra::Ref<tivra::RectTransform> rect;
        Place portrait, landscape;
    };
    std::vector<Part> parts;
    std::vector<tivra::Ref<tivra::RectTransform>> mirrors;
    tivra::Vec2 portraitSize{540, 960};
    tivra::Vec2 landscapeSize{1080, 580};

    // Whether the column's parent is wider than high.
    bool Wide() const;

protected:
    // Before the FitHeight on the same object, so that it fits the size chosen this frame.
    void OnLateUpdate() override;

private:
    int applied = -1;
};

}  // namespace Tivra3PrimeSlotsDice
