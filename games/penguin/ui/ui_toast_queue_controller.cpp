/*
 * The queue controller owns the order and the timing, while each toast moves itself and plays its
 * own animations. EnqueueToast shows a toast at once in its slot; OnUpdate promotes the front one
 * to current, renumbers the rest and counts only the current one down. When its time is up, Hide
 * runs a completion that frees the current place and puts the toast among the spares, from which
 * Spawn takes it again.
 */
#include "games/penguin/ui/ui_toast_queue_controller.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGlaciby {

void UIToastController::ListenToAnimator() {
    tivra::Animator* a = animator.TryGet();
    // A reused toast comes through Show again; remembering the animator keeps the handler from
    // being added twice.
    if (a && a != listening.TryGet()) {
        listening = tivra::Ref(a);
        a->OnEvent(this, "HandleHideComplete", [this](const tivra::Value&) { HandleHideComplete(); });
    }
}

bool UIToastController::AnimatorOn() const {
    const tivra::Animator* a = animator.TryGet();
    return a && a->IsActiveAndEnabled();
}

tivra::RectTransform* UIToastController::Rect() const {
    return Owner().GetComponent<tivra::RectTransform>();
}

void UIToastController::SetText(const std::string& value) {
    if (tivra::Label* l = text.TryGet()) {
        l->SetText(value);
    }
}

void UIToastController::SetOrder(int slot, bool updatePositionImmediately) {
    _order = slot;
    if (tivra::RectTransform* r = Rect(); r && updatePositionImmediately) {
        // Slots go downwards: slot 2 lies 2 * 160 + 10 = 330 layout units below the anchor.
        r->anchoredPosition = {0, -YOffset() * unitScale};
    }
}

void UIToastController::Show() {
    hiding = false;
    // A completion left from an earlier hide must not run for the toast's new message.
    _onHideComplete = {};
    ListenToAnimator();
    if (AnimatorOn()) {
        animator->Play("SpawnMessage");
    }
}

void UIToastController::Hide(std::function<void()> done) {
    _onHideComplete = std::move(done);
    if (!AnimatorOn()) {
        // No hide animation will report its end.
        HandleHideComplete();
        return;
    }
    // The queue calls Hide on every frame after the time is up; without this flag the animation
    // would start over each time.
    if (!hiding) {
        hiding = true;
        animator->Play("DespawnMessage");
    }
}

void UIToastController::Clear() {
    if (AnimatorOn()) {
        animator->Play("MessageClear");
    }
}

void UIToastController::HandleHideComplete() {
    hiding = false;
    // Taken out before it runs, so that the callback may show or hide this toast again without its
    // new state being overwritten.
    std::function<void()> done = std::move(_onHideComplete);
    _onHideComplete = {};
    if (done) {
        done();
    }
}

void UIToastController::OnUpdate() {
    if (tivra::RectTransform* r = Rect()) {
        const tivra::Vec2 target{0, -YOffset() * unitScale};
        // Covers a share of the remaining gap, 0.2 of it in a frame of 0.02 seconds; the clamp
        // prevents overshooting in frames longer than 0.1.
        const float k = std::clamp(tivra::Time::DeltaTime() * 10.0f, 0.0f, 1.0f);
        r->anchoredPosition += (target - r->anchoredPosition) * k;
    }
}

UIToastController* UIToastQueueController::Spawn() {
    // Spares whose toast no longer exists are dropped on the way.
    while (!spare.empty()) {
        tivra::Ref<UIToastController> reused = spare.back();
        spare.pop_back();
        if (UIToastController* c = reused.TryGet()) {
            c->Owner().SetActive(true);
            return c;
        }
    }
    return makeToast ? makeToast(Owner()) : nullptr;
}

void UIToastQueueController::Release(UIToastController& controller) {
    controller.Owner().SetActive(false);
    spare.push_back(tivra::Ref(&controller));
}

void UIToastQueueController::EnqueueToast(const std::string& message, float extraDuration) {
    UIToastController* c = Spawn();
    if (!c) {
        return;
    }
    float duration = toastDisplayTime;
    int slot = 0;
    if (_currentToast) {
        slot = int(_toastQueue.size()) + 1;
        // A longer queue shortens each new toast: with 2 waiting it gets 1.25 - 0.5 = 0.75
        // seconds, and from 4 waiting on the floor of 0.25. The extra duration is added after the
        // floor.
        duration = std::max(toastDisplayTime - float(_toastQueue.size()) * 0.25f, 0.25f);
    }
    c->SetText(message);
    c->SetOrder(slot, true);
    c->Show();
    _toastQueue.push_back({tivra::Ref(c), duration + extraDuration});
}

void UIToastQueueController::KillToasts() {
    if (_currentToast) {
        // Back in the queue, the current toast is cleared by the same loop as the others.
        _toastQueue.push_front(*_currentToast);
        _currentToast.reset();
    }
    for (Toast& t : _toastQueue) {
        if (UIToastController* c = t._controller.TryGet()) {
            // Before Release, which switches the object off: Clear plays only on an active
            // animator.
            c->Clear();
            Release(*c);
        }
    }
    _toastQueue.clear();
}

std::vector<UIToastQueueController::Entry> UIToastQueueController::Entries() const {
    std::vector<Entry> entries;
    auto add = [&entries](const Toast& t, bool onShow) {
        if (const UIToastController* c = t._controller.TryGet(); c && c->text.TryGet()) {
            entries.push_back({c->text->Text(), c->Order(), t._currentTime, onShow});
        }
    };
    if (_currentToast) {
        add(*_currentToast, true);
    }
    for (const Toast& t : _toastQueue) {
        add(t, false);
    }
    return entries;
}

void UIToastQueueController::OnUpdate() {
    if (!_currentToast) {
        if (_toastQueue.empty()) {
            return;
        }
        _currentToast = std::make_unique<Toast>(_toastQueue.front());
        _toastQueue.pop_front();
        if (onShown) {
            onShown();
        }
    }
    UIToastController* shown = _currentToast->_controller.TryGet();
    if (!shown) {
        _currentToast.reset();
        return;
    }
    // Not immediate: the toast's own update slides it to the new slot.
    shown->SetOrder(0, false);
    for (size_t k = 0; k < _toastQueue.size(); ++k) {
        if (UIToastController* c = _toastQueue[k]._controller.TryGet()) {
            c->SetOrder(int(k) + 1, false);
        }
    }
    _currentToast->_currentTime -= tivra::Time::DeltaTime();
    if (_currentToast->HasExpired()) {
        // With the animator off, the completion runs inside this call and resets _currentToast, so
        // nothing after it may use the current toast.
        shown->Hide([this, shown] {
            if (_currentToast && _currentToast->_controller.TryGet() == shown) {
                _currentToast.reset();
            }
            Release(*shown);
        });
    }
}

}  // namespace Tivra3PrimeGlaciby
