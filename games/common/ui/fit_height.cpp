/*
 * After the frame's updates, fits its own rectangle into the parent's, first by height if a range
 * is set, then by one uniform scale.
 */
#include "games/common/ui/fit_height.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeCommon {

void FitHeight::OnLateUpdate() {
    auto* own = GetComponent<tivra::RectTransform>();
    tivra::SceneObject* parent = Owner().Parent();
    auto* outer = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    if (!own || !outer || own->sizeDelta.y <= 0) {
        return;
    }
    const float room = outer->Rect().height - 2 * margin;
    if (tallest > shortest && shortest > 0) {
        const float height = std::clamp(room, shortest, tallest);
        if (own->sizeDelta.y != height) {
            own->sizeDelta.y = height;
        }
    }
    // A room of 600 for a height of 800 gives 0.75.
    float scale = std::clamp(room / own->sizeDelta.y, 0.1f, 1.0f);
    if (fitWidth && own->sizeDelta.x > 0) {
        // The height's scale is the upper limit, so the width can only shrink it further.
        scale = std::clamp((outer->Rect().width - 2 * margin) / own->sizeDelta.x, 0.1f, scale);
    }
    if (Owner().LocalScale().x != scale) {
        Owner().SetLocalScale(scale);
    }
}

}  // namespace Tivra3PrimeCommon
