#include "games/common/systems/skip_overlay.h"

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeCommon {

void SkipOverlay::CoverWithOverlay(std::function<void()> onTap, bool inSummary) {
    tapped = std::move(onTap);
    if (tivra::Label* l = hint.TryGet()) {
        if (auto* rect = l->Owner().Parent() ? l->Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr) {
            rect->anchoredPosition.y = inSummary ? summaryOffset : regularOffset;
        }
    }
    Show();
}

void SkipOverlay::HideOverlay() {
    tapped = nullptr;
    Hide();
}

void SkipOverlay::OnPointerDown(tivra::PointerEvent&) {
    // Hidden at once, so a second tap cannot come; the action runs after, and may cover again.
    auto action = std::move(tapped);
    tapped = nullptr;
    Hide();
    if (action) {
        action();
    }
}

}  // namespace Tivra3PrimeCommon
