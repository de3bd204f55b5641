#include "games/penguin/ui/ui_toast_queue_controller.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGlaciby {

void UIToastController::ListenToAnimator() {
    tivra::Animator* a = animator.TryGet();
    if (a && a != listening) {
        listening = a;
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
    order = slot;
    if (tivra::RectTransform* r = Rect(); r && updatePositionImmediately) {
        r->anchoredPosition = {0, -YOffset() * unitScale};
    }
}

void UIToastController::Show() {
    hiding = false;
    onHideComplete = {};
    ListenToAnimator();
    if (AnimatorOn()) {
        animator->Play("SpawnMessage");
    }
}

void UIToastController::Hide(std::function<void()> done) {
    onHideComplete = std::move(done);
    if (!AnimatorOn()) {
        // No hide animation will report its end.
        HandleHideComplete();
        return;
    }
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
    std::function<void()> done = std::move(onHideComplete);
    onHideComplete = {};
    if (done) {
        done();
    }
}

void UIToastController::OnUpdate() {
    if (tivra::RectTransform* r = Rect()) {
        const tivra::Vec2 target{0, -YOffset() * unitScale};
        const float k = std::clamp(tivra::Time::DeltaTime() * 10.0f, 0.0f, 1.0f);
        r->anchoredPosition += (target - r->anchoredPosition) * k;
    }
}

UIToastController* UIToastQueueController::Spawn() {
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
    float duration = displayTime;
    int slot = 0;
    if (current) {
        slot = int(queue.size()) + 1;
        duration = std::max(displayTime - float(queue.size()) * 0.25f, 0.25f);
    }
    c->SetText(message);
    c->SetOrder(slot, true);
    c->Show();
    queue.push_back({tivra::Ref(c), duration + extraDuration});
}

void UIToastQueueController::KillToasts() {
    if (current) {
        queue.push_front(*current);
        current.reset();
    }
    for (Toast& t : queue) {
        if (UIToastController* c = t.controller.TryGet()) {
            c->Clear();
            Release(*c);
        }
    }
    queue.clear();
}

std::vector<UIToastQueueController::Entry> UIToastQueueController::Entries() const {
    std::vector<Entry> entries;
    auto add = [&entries](const Toast& t, bool onShow) {
        if (const UIToastController* c = t.controller.TryGet(); c && c->text.TryGet()) {
            entries.push_back({c->text->Text(), c->Order(), t.timeLeft, onShow});
        }
    };
    if (current) {
        add(*current, true);
    }
    for (const Toast& t : queue) {
        add(t, false);
    }
    return entries;
}

void UIToastQueueController::OnUpdate() {
    if (!current) {
        if (queue.empty()) {
            return;
        }
        current = std::make_unique<Toast>(queue.front());
        queue.pop_front();
        if (onShown) {
            onShown();
        }
    }
    UIToastController* shown = current->controller.TryGet();
    if (!shown) {
        current.reset();
        return;
    }
    shown->SetOrder(0, false);
    for (size_t k = 0; k < queue.size(); ++k) {
        if (UIToastController* c = queue[k].controller.TryGet()) {
            c->SetOrder(int(k) + 1, false);
        }
    }
    current->timeLeft -= tivra::Time::DeltaTime();
    if (current->timeLeft <= 0) {
        shown->Hide([this, shown] {
            if (current && current->controller.TryGet() == shown) {
                current.reset();
            }
            Release(*shown);
        });
    }
}

}  // namespace Tivra3PrimeGlaciby
