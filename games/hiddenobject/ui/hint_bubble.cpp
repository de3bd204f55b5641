/*
 * Runs a hint bubble from its opening to its return to the pool. The factory hands out a bubble
 * already marked as taken, `ShowHint` fills and opens it, and `CountDown` must then be called each
 * frame for its time to pass. The ways of closing here meet in `CloseToolTip`, whose shrink ends
 * by raising `ReturnObject`; the listener added in `Adopt` then hides the bubble and frees it for
 * reuse.
 */
#include "games/hiddenobject/ui/hint_bubble.h"

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeHiddenObject {

using tivra::Color;

void UIHint::ShowHint(const HintBubble& bubble, bool pointUp, float scale) {
    shown = bubble;
    pointsUp = pointUp;
    if (tivra::Label* t = text.TryGet()) {
        t->SetText(bubble.text);
        // The text makes room for the button only where there is one.
        if (tivra::RectTransform* rt = t->Owner().GetComponent<tivra::RectTransform>()) {
            rt->Stretch(18, 10, bubble.closeButton ? 70.0f : 18.0f, 10);
        }
    }
    if (auto* box = Owner().GetComponent<tivra::RoundedBox>()) {
        box->look.border = bubble.positive ? Color::Hex(0x7dffb0) : Color::Hex(0xff8a8a);
    }
    // Only a bubble with a close button shows it; one without closes by a tap in the sea.
    if (tivra::Button* b = closeToolTipButton.TryGet()) {
        b->Owner().SetActive(bubble.closeButton);
    }
    open = true;
    wasTargetVisible = false;
    // A shrink left running would go on driving the scale and alpha, then return the reopened
    // bubble to the pool.
    closing.Kill();
    if (auto* group = Owner().GetComponent<tivra::CanvasGroup>()) {
        group->alpha = 1;
    }
    Owner().SetActive(true);
    Owner().SetLocalScale(0.7f * scale);
    opening = tivra::ScaleTo(&Owner(), {scale, scale, 1}, 0.2f).SetEase(tivra::Ease::OutBack);
    closeTime = bubble.seconds;
    shownFor = 0;
}

void UIHint::CloseToolTip() {
    if (!open || !Owner().ActiveSelf()) {
        return;
    }
    // Cleared before anything else, so a second call during the shrink, or from the close action
    // itself, returns at once.
    open = false;
    closeTime = -1;
    // It shrinks and fades as it goes, then leaves the screen and goes back to its pool.
    opening.Kill();
    tivra::Ref<UIHint> self(this);
    // Starting from the present scale avoids a jump when the opening is cut short: from 0.8 it
    // shrinks to 0.56.
    const float from = Owner().LocalScale().x;
    closing = tivra::TweenProgress(&Owner(), kCloseTime, [self, from](float t) {
        if (UIHint* h = self.TryGet()) {
            const float k = from * (1 - 0.3f * t);
            h->Owner().SetLocalScale({k, k, 1});
            if (auto* group = h->Owner().GetComponent<tivra::CanvasGroup>()) {
                group->alpha = 1 - t;
            }
        }
    });
    closing.OnComplete([self] {
        if (UIHint* h = self.TryGet()) {
            h->ReturnObject.Raise(h);
        }
    });
    if (onCloseAction) {
        // Runs as the shrink starts, not when it ends. The member is emptied first, so the action
        // runs once and may set a new one.
        const std::function<void()> action = std::move(onCloseAction);
        onCloseAction = nullptr;
        action();
    }
}

void UIHint::TryCloseTooltip() {
    if (open && !shown.closeButton && shownFor >= shown.minShowTime) {
        CloseToolTip();
    }
}

bool UIHint::CountDown(float dt, const std::function<bool()>& earlyCloseReason) {
    shownFor += dt;
    // Its time, and its early-close test, count only for a bubble that closes by itself.
    if (shown.seconds != 0) {
        // Tested before the frame is subtracted: 0.05 seconds at 0.02 a frame closes on the fourth
        // call.
        if (closeTime <= 0 || (earlyCloseReason && earlyCloseReason())) {
            CloseToolTip();
            return false;
        }
        closeTime -= dt;
    }
    return open;
}

void UIHint::ObjectActivated() {
    inPool = false;
    wasTargetVisible = false;
}

void UIHint::ObjectDeactivated() {
    inPool = true;
    open = false;
    target.reset();
    onCloseAction = nullptr;
    Owner().SetActive(false);
}

void UIHintFactory::Adopt(UIHint* hint) {
    hint->ReturnObject.Add(hint, [](UIHint* h) { h->ObjectDeactivated(); });
    pool.emplace_back(hint);
}

UIHint* UIHintFactory::GetInstance() {
    for (const tivra::Ref<UIHint>& h : pool) {
        // A bubble still shrinking is not yet in the pool, so it is passed over.
        if (UIHint* hint = h.TryGet(); hint && hint->InPool()) {
            hint->ObjectActivated();
            return hint;
        }
    }
    UIHint* made = create ? create() : nullptr;
    if (!made) {
        return nullptr;
    }
    Adopt(made);
    made->ObjectActivated();
    return made;
}

}  // namespace Tivra3PrimeHiddenObject
