/*
 * Builds a hidden, full-size layer with a hint and holds one pending action for it. Covering
 * stores the action, places the hint and then shows the layer; a tap or a hide empties the slot
 * before the layer goes.
 */
#include "games/common/ui/skip_overlay.h"

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeCommon {

tivra::Ref<SkipOverlay> SkipOverlay::Build(tivra::Ui parent, const std::string& hintText) {
    tivra::Ui skip = parent.Child("Skip");
    skip.Rect().Stretch();
    skip.Add<tivra::Image>()->color = tivra::Color(0, 0, 0, 0);
    auto* overlay = skip.Object()->AddComponent<SkipOverlay>();
    tivra::Ui hint = skip.Child("Hint");
    hint.At({0.5f, 0}, {0, overlay->regularOffset}, {400, 44});
    overlay->hint = TextLabel(hint, "Text", hintText, 19, tivra::Color(1, 1, 1, 0.8f), tivra::TextAlign::Center);
    skip.Object()->SetActive(false);
    return tivra::Ref(overlay);
}

void SkipOverlay::CoverWithOverlay(std::function<void()> onTap, bool inSummary) {
    tapped = std::move(onTap);
    PlaceHint(inSummary);
    Show();
}

// Runs on every cover, so offsets changed after Build count from the next one.
void SkipOverlay::PlaceHint(bool inSummary) {
    if (tivra::Label* l = hint.TryGet()) {
        // The label sits inside the "Hint" box that Build positioned, so the box is moved, not the
        // label.
        if (auto* rect = l->Owner().Parent() ? l->Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr) {
            const float anchor = !inSummary && regularFromMiddle ? 0.5f : 0.0f;
            // Equal anchors keep the box's height fixed instead of stretching it.
            rect->anchorMin.y = rect->anchorMax.y = anchor;
            rect->anchoredPosition.y = inSummary ? summaryOffset : regularOffset;
        }
    }
}

void SkipOverlay::HideOverlay() {
    tapped = nullptr;
    Hide();
}

void SkipOverlay::OnPointerDown(tivra::PointerEvent&) {
    // Hidden at once, so a second tap cannot come; the action runs after, and may cover again.
    auto action = std::move(tapped);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    tapped = nullptr;
    Hide();
    if (action) {
        action();
    }
}

}  // namespace Tivra3PrimeCommon
