/*
 * Shows, sizes and places the list's bar after each frame's updates. Overflowing compares the
 * content's height with the view's, and OnLateUpdate uses the answer to switch the bar and lay out
 * its handle. The arrow then copies the bar's state, so it has to be handled last.
 */
#include "games/lettercubes/ui/word_list_scrollbar.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace Tivra3PrimeLexitileCubes {

namespace {

// Less than this beyond the view is no overflow: a row's rounding, not a word out of sight.
constexpr float kOverflowSlack = 1;

}  // namespace

bool WordListScrollbar::Overflowing() const {
    const tivra::ScrollView* v = view.TryGet();
    const tivra::RectTransform* box = v ? v->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::RectTransform* content = v ? v->content.TryGet() : nullptr;
    return box && content && content->Size().y > box->Size().y + kOverflowSlack;
}

void WordListScrollbar::OnLateUpdate() {
    tivra::SceneObject* bar = scrollbarGO.TryGet();
    if (!bar) {
        return;
    }
    const bool overflowing = Overflowing();
    bar->SetActive(overflowing);
    if (tivra::RectTransform* h = handle.TryGet(); h && overflowing) {
        // No null checks are needed here: Overflowing is true only when the view, its rectangle
        // and its content exist.
        const tivra::ScrollView& v = *view;
        const float shown = v.Owner().GetComponent<tivra::RectTransform>()->Size().y;
        const float share = std::clamp(shown / v.content->Size().y, 0.1f, 1.0f);
        const float scrolled = std::clamp(v.NormalizedPosition().y, 0.0f, 1.0f);
        // A view of 400 over 1000 gives share 0.4; scrolled halfway, top is 1 - 0.5 * 0.6 = 0.7
        // and the handle spans 0.3 to 0.7. The lower limit of 0.1 keeps it visible on long lists.
        const float top = 1 - scrolled * (1 - share);
        h->anchorMin = {0, top - share};
        h->anchorMax = {1, top};
        h->sizeDelta = {0, 0};
        h->anchoredPosition = {0, 0};
    }
    if (tivra::SceneObject* arrow = wordListArrowGO.TryGet()) {
        // Asking for the hierarchy's state also hides the arrow when a parent of the bar is off.
        arrow->SetActive(bar->ActiveInHierarchy());
    }
}

}  // namespace Tivra3PrimeLexitileCubes
