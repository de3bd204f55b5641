/*
 * Switches a screen's root element on and off and runs the stored hide action at most once. Both
 * Show overloads end in ForceShow unless a subclass overrides the plain one, and Hide runs the
 * action after ForceHide. A missing root is tolerated throughout, and two helpers for labels and
 * screen positions follow.
 */
#include "games/lettergrid/ui/window.h"

#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeLexitileJumblex {

void Window::OnCreate() {
    if (tivra::SceneObject* root = _window.TryGet()) {
        root->SetActive(_isOpenOnStart);
    }
    Init();
}

void Window::Show() {
    ForceShow();
}

void Window::Show(std::function<void()> onHide) {
    // Replaces an action that has not run yet; the earlier one is dropped without being called.
    OnHide = std::move(onHide);
    Show();
}

void Window::Hide() {
    ForceHide();
    if (OnHide) {
        // The action is taken out and the member emptied before the call, so the action may itself
        // call Show with a new hide action. Emptying it afterwards would wipe that new one.
        auto action = std::move(OnHide);
        OnHide = nullptr;
        action();
    }
}

void Window::ForceShow() {
    if (tivra::SceneObject* root = _window.TryGet()) {
        root->SetActive(true);
    }
}

// Leaves OnHide in place, so the action still waits for the next Hide.
void Window::ForceHide() {
    if (tivra::SceneObject* root = _window.TryGet()) {
        root->SetActive(false);
    }
}

bool Window::IsShown() const {
    const tivra::SceneObject* root = _window.TryGet();
    return root && root->ActiveSelf();
}

void SetLabelColor(tivra::Label& label, tivra::Color color) {
    label.style.color = color;
    label.color = color;
}

tivra::Vec2 ScreenCentre(const tivra::SceneObject& element) {
    const auto* rect = element.GetComponent<tivra::RectTransform>();
    if (!rect) {
        return {0, 0};
    }
    const tivra::RectF r = rect->Rect();
    // The rectangle's middle in local units goes through the matrix: x = -50 with width 100 gives
    // 0.
    const tivra::Vec4 p = rect->ScreenMatrix() * tivra::Vec4(r.x + r.width / 2, r.y + r.height / 2, 0, 1);
    return {p.x, p.y};
}

}  // namespace Tivra3PrimeLexitileJumblex
