/*
 * Shows messages one at a time on a single view. A message arriving at an idle handler goes
 * straight to the view; a later one waits in the queue and speeds up the rest. Update runs the
 * view's time down, and the wrapped OnFinish then leads back into OnFinishShowing, which starts
 * the oldest waiting message or goes idle.
 */
#include "games/bubbles/ui/queued_message_handler.h"

#include <algorithm>
#include <utility>

namespace Tivra3PrimeBubblePopper {

void UIMessage::Show(UIMessageData shown) {
    data = std::move(shown);
    active = true;
    speed = data.InitialSpeed;
    left = showSeconds;
    if (onDisplay) {
        onDisplay(data, data.QuickShow.value_or(quickShow));
    }
    if (data.OnShow) {
        data.OnShow();
    }
}

void UIMessage::Hide() {
    data.OnShow = nullptr;
    data.OnSpeedChanged = nullptr;
    data.OnFinish = nullptr;
    active = false;
}

void UIMessage::Update(float dt) {
    if (!active) {
        return;
    }
    // Speed scales the time used up: a 1 second message at speed 1.5 is gone after about 0.67
    // seconds.
    left -= dt * speed;
    if (left <= 0) {
        Anim_ShowingFinished();
    }
}

void UIMessage::Anim_ShowingFinished() {
    // Cleared before the callback, since a message shown from inside it sets the flag again.
    active = false;
    // The callback may show the next message on this view at once.
    if (std::function<void()> finish = std::exchange(data.OnFinish, nullptr)) {
        finish();
    }
}

void UIMessage::TryIncreaseSpeed(float raised) {
    if (raised <= speed) {
        return;
    }
    speed = raised;
    if (data.OnSpeedChanged) {
        data.OnSpeedChanged(raised);
    }
}

void QueuedMessageHandler::ShowMessage(UIMessageData data) {
    if (!active) {
        ShowNewMessage(std::move(data));
        return;
    }
    messageQueue.push_back(std::move(data));
    // With 0.1 per message and a cap of 0.5, two waiting messages give 1.2, and five or more give
    // 1.5.
    const float speed = 1 + std::min(extraSpeedPerQueuedMessage * float(messageQueue.size()), extraSpeedCap);
    for (UIMessageData& waiting : messageQueue) {
        waiting.InitialSpeed = std::max(waiting.InitialSpeed, speed);
    }
    // While a finish callback runs, the view is already free but the handler still active, so a
    // message sent then only queues.
    if (message.IsActive()) {
        message.TryIncreaseSpeed(speed);
    }
}

void QueuedMessageHandler::ShowNewMessage(UIMessageData data) {
    if (!active) {
        active = true;
        if (fade) {
            fade(1, fadeInTime);
        }
    }
    // The message's own callback runs first and the queue moves on after it. The lambda keeps a
    // raw `this`, so the handler must stay at its address while a message is showing.
    data.OnFinish = [own = std::move(data.OnFinish), this] {
        if (own) {
            own();
        }
        OnFinishShowing();
    };
    message.Show(std::move(data));
}

void QueuedMessageHandler::OnFinishShowing() {
    if (!messageQueue.empty()) {
        UIMessageData next = std::move(messageQueue.front());
        messageQueue.pop_front();
        ShowNewMessage(std::move(next));
        return;
    }
    active = false;
    if (fade) {
        fade(0, fadeOutTime);
    }
}

// Dropped messages never get their OnFinish, and no fade is played.
void QueuedMessageHandler::Reset() {
    active = false;
    messageQueue.clear();
    message.Hide();
}

}  // namespace Tivra3PrimeBubblePopper
