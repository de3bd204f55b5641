/*
 * Fits a pointer effect to its target by taking the target's screen rectangle into the overlay's
 * space on each Place call. Just the reference is kept between calls, so Place has to be called
 * again to follow a target that moves, and it can switch a hidden effect back on.
 */
#include "games/slotsdice/ui/effect_positioner.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/slotsdice/ui/palette.h"

namespace Tivra3PrimeSlotsDice {

void EffectPositioner::SetReferenceTransform(tivra::RectTransform* target) {
    reference = tivra::Ref(target);
}

tivra::RectTransform* EffectPositioner::ReferenceTransform() const {
    return reference.TryGet();
}

void EffectPositioner::Place(tivra::RectTransform& space, float phase, float entrance, bool shown) {
    tivra::RectTransform* at = reference.TryGet();
    // A target that is hidden or not laid out yet has no present rectangle to follow, so the
    // effect waits out of sight.
    if (!shown || !at || !at->Owner().ActiveInHierarchy() || !at->laidOut) {
        Owner().SetActive(false);
        return;
    }
    const tivra::RectF screen = at->ScreenRect();
    const tivra::Vec2 low = space.ScreenToLocal({screen.x, screen.y});
    const tivra::Vec2 high = space.ScreenToLocal({screen.XMax(), screen.YMax()});
    const tivra::Vec2 size{high.x - low.x, high.y - low.y};
    const tivra::Vec2 centre{(low.x + high.x) / 2, (low.y + high.y) / 2};
    Owner().SetActive(true);
    // Grows from 0.4 to full size; half way through the entrance it stands at 0.7.
    Owner().SetLocalScale(0.4f + 0.6f * entrance);
    tivra::Ui ui(&Owner());
    if (ring) {
        // Both sides share the growth, so before scaling the ring stands 5 units clear at phase 0
        // and 13 at phase 1, while its alpha falls from 1 to 0.4 once the entrance is done.
        const float grow = 10 + 16 * phase;
        ui.At({0.5f, 0.5f}, centre, {size.x + grow, size.y + grow});
        for (size_t e = 0; e < Owner().ChildCount(); ++e) {
            if (auto* edge = Owner().Child(e)->GetComponent<tivra::RoundedBox>()) {
                edge->look.top = edge->look.bottom = kGold.WithAlpha((1 - 0.6f * phase) * entrance);
            }
        }
    } else {
        // Pointing down at the widget's top, dropping in as its stage starts.
        ui.At({0.5f, 0.5f}, {centre.x, high.y + 40 + 10 * phase + 30 * (1 - entrance)}, {60, 72});
    }
}

}  // namespace Tivra3PrimeSlotsDice
