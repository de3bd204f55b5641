/*
 * Runs a popup's opening and closing as two routines that move the same panel, so starting one
 * stops the other. OpenMenu enables the canvas before its slide, while a close leaves it on until
 * OnClose. Both slides work from initialAnchor and count time down from animationDuration, so u
 * falls from 1 toward 0. The exact end values are set after each loop, because the last frame
 * seldom lands on u = 0.
 */
#include "framework/ui/proto_ui_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"

namespace TivProto {

float ProtoUIPopup::FrameTime() const {
    return useUnscaledTime ? tivra::Time::UnscaledDeltaTime() : tivra::Time::DeltaTime();
}

void ProtoUIPopup::OpenMenu() {
    // The flag stays true through the closing slide and drops in OnClose, so a call made during
    // that slide does nothing.
    if (isMenuOpen) {
        return;
    }
    isMenuOpen = true;
    if (tivra::Canvas* c = canvas.TryGet()) {
        c->SetEnabled(true);
    }
    if (!popupTransform) {
        return;
    }
    openAnimationCoroutine.Stop();
    closeAnimationCoroutine.Stop();
    closeAnimationCoroutine = {};
    openAnimationCoroutine = Start(PlayOpenWindowAnimation());
}

void ProtoUIPopup::CloseMenu(bool instant) {
    if (instant || !popupTransform) {
        // Neither animation may run on after the popup is closed.
        openAnimationCoroutine.Stop();
        closeAnimationCoroutine.Stop();
        OnClose();
        return;
    }
    if (closeAnimationCoroutine.IsRunning()) {
        return;
    }
    openAnimationCoroutine.Stop();
    closeAnimationCoroutine = Start(PlayCloseWindowAnimation());
}

void ProtoUIPopup::OnClose() {
    closeAnimationCoroutine = {};
    if (tivra::Canvas* c = canvas.TryGet()) {
        c->SetEnabled(false);
    }
    isMenuOpen = false;
}

tivra::Routine ProtoUIPopup::PlayOpenWindowAnimation() {
    tivra::RectTransform* panel = popupTransform.TryGet();
    if (!panel) {
        co_return;
    }
    // FLT_MAX marks an anchor not yet captured. Later openings keep the first one, because a close
    // that cuts into an opening leaves the panel short of its place.
    if (tivra::Approximately(initialAnchor.y, FLT_MAX)) {
        initialAnchor = panel->anchoredPosition;
    }
    panel->anchoredPosition = initialAnchor - animationDelta;
    float t = animationDuration;
    while (t >= 0) {
        float u = t / animationDuration;
        if (tivra::RectTransform* p = popupTransform.TryGet()) {
            // Squaring u slows the panel as it arrives: with half the time left, an offset of 645
            // is down to 161.25 while alpha is 0.5.
            p->anchoredPosition = initialAnchor - animationDelta * std::min(u * u, 1.0f);
        }
        if (tivra::CanvasGroup* group = cg.TryGet()) {
            group->alpha = 1 - u;
        }
        t -= FrameTime();
        co_await tivra::NextFrame();
    }
    if (tivra::CanvasGroup* group = cg.TryGet()) {
        group->alpha = 1;
    }
    if (tivra::RectTransform* p = popupTransform.TryGet()) {
        p->anchoredPosition = initialAnchor;
    }
    OnOpen();
}

tivra::Routine ProtoUIPopup::PlayCloseWindowAnimation() {
    tivra::RectTransform* panel = popupTransform.TryGet();
    if (!panel) {
        OnClose();
        co_return;
    }
    // Taken from wherever the panel is now, so a close during the opening slide does not make it
    // jump.
    tivra::Vec2 start = panel->anchoredPosition;
    tivra::Vec2 closed = initialAnchor - animationDelta;
    float t = animationDuration;
    while (t >= 0) {
        float u = t / animationDuration;
        if (tivra::RectTransform* p = popupTransform.TryGet()) {
            p->anchoredPosition = closed + (start - closed) * std::min(std::sqrt(u), 1.0f);
        }
        if (tivra::CanvasGroup* group = cg.TryGet()) {
            group->alpha = u;
        }
        t -= FrameTime();
        co_await tivra::NextFrame();
    }
    if (tivra::RectTransform* p = popupTransform.TryGet()) {
        p->anchoredPosition = start;
    }
    if (tivra::CanvasGroup* group = cg.TryGet()) {
        group->alpha = 0;
    }
    OnClose();
}

}  // namespace TivProto
