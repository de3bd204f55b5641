#include "games/bubbles/ui/start_column_fit.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeBubblePopper {

void StartColumnFit::OnLateUpdate() {
    auto* own = GetComponent<tivra::RectTransform>();
    tivra::SceneObject* parent = Owner().Parent();
    auto* outer = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    if (!own || !outer || tallest <= shortest) {
        return;
    }
    const float room = std::max(outer->Rect().height - 2 * margin, 1.0f);
    const float height = std::clamp(room, shortest, tallest);
    // The content's middle, `drift` below the column's on a tall screen, rises to the pivot as the room goes; the
    // pivot stays at the screen's middle, so whatever the scale the content stays whole.
    const float d = drift * (tallest - height) / (tallest - shortest);
    own->sizeDelta.y = height;
    own->pivot.y = 0.5f - d / height;
    const float scale = std::min(1.0f, room / height);
    if (Owner().LocalScale().x != scale) {
        Owner().SetLocalScale(scale);
    }
}

}  // namespace Tivra3PrimeBubblePopper
