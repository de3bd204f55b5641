#pragma once
// Short notices at the top of the HUD ("Promo Ticket collected!", "<name> has finished!"): they stack in slots
// under one another, the top one counts down and leaves through its hide animation, and the rest move up. A toast
// whose animator is off has no hide animation to wait for, so it goes as soon as its time is up.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeGlaciby {

class UIToastController : public tivra::Component {
public:
    static constexpr int TOP_PADDING = 10;
    static constexpr int TOAST_HEIGHT = 150;
    static constexpr int TOAST_SPACING = 10;

    tivra::Ref<tivra::Label> text;
    tivra::Ref<tivra::Animator> animator;
    // Layout units to the canvas's: the slots are laid out for a toast 150 high.
    float unitScale = 1;

    void SetText(const std::string& value);
    // Stores the slot; immediately also puts the toast there at once.
    void SetOrder(int order, bool updatePositionImmediately);
    int Order() const { return _order; }
    float YOffset() const { return float(_order * (TOAST_HEIGHT + TOAST_SPACING) + TOP_PADDING); }
    void Show();
    // Plays the hide; `done` runs once when it has ended. Asking again while it runs changes nothing.
    void Hide(std::function<void()> done);
    void Clear();
    // The hide animation's end: runs the stored completion and puts the toast away.
    void HandleHideComplete();
    bool Hiding() const { return hiding; }

protected:
    void OnUpdate() override;

private:
    bool AnimatorOn() const;
    void ListenToAnimator();
    tivra::RectTransform* Rect() const;

    int _order = 0;
    bool hiding = false;
    std::function<void()> _onHideComplete;
    tivra::Ref<tivra::Animator> listening;
};

class UIToastQueueController : public tivra::Component {
public:
    float toastDisplayTime = 1.25f;
    // Makes a fresh toast under the queue's object.
    std::function<UIToastController*(tivra::SceneObject& parent)> makeToast;
    // Plays as a toast comes up.
    std::function<void()> onShown;

    void EnqueueToast(const std::string& message, float extraDuration);
    void KillToasts();

    // The toasts on screen, the one on show first.
    struct Entry {
        std::string text;
        int slot = 0;
        float timeLeft = 0;
        bool onShow = false;
    };
    std::vector<Entry> Entries() const;

protected:
    void OnUpdate() override;

private:
    struct Toast {
        tivra::Ref<UIToastController> _controller;
        float _currentTime = 0;
        bool HasExpired() const { return _currentTime <= 0; }
    };

    UIToastController* Spawn();
    void Release(UIToastController& controller);

    std::deque<Toast> _toastQueue;
    std::unique_ptr<Toast> _currentToast;
    // Toasts that have left, kept for reuse.
    std::vector<tivra::Ref<UIToastController>> spare;
};

}  // namespace Tivra3PrimeGlaciby
